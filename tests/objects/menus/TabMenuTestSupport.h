#pragma once

// Shared by the tab menu tests: a page holding one tab menu, and theme
// folders of known pixels: each state of a picture is one plain colour.

#include "MenuBarTestSupport.h"

#include "objects/menus/WebTabMenu.h"

#include <wx/ffile.h>
#include <wx/filename.h>

// The colour of the state rows of a fixture picture: normal, hover and
// active, one set for the left picture and one for the right.
inline wxColour TabStateColour(bool left, int state)
{
    static const wxColour colours[2][3] = {{wxColour(200, 0, 0), wxColour(0, 200, 0), wxColour(0, 0, 200)},
                                           {wxColour(200, 200, 0), wxColour(0, 200, 200), wxColour(200, 0, 200)}};
    return colours[left ? 0 : 1][state];
}

// A picture whose rows of third t (0, 1, 2) have TabStateColour(left, t);
// rows past three thirds are black. Written as PNG under a ".gif" name, as
// the theme names its pictures; any format the toolkit reads is taken.
inline bool WriteTabPicture(const wxString& path, int width, int height, bool left)
{
    PictureBytes::EnsureImageHandlers();
    wxImage image(width, height);
    const int third = height / 3;
    for (int y = 0; y < height; ++y)
    {
        const wxColour c = third > 0 && y < 3 * third ? TabStateColour(left, y / third) : *wxBLACK;
        image.SetRGB(wxRect(0, y, width, 1), c.Red(), c.Green(), c.Blue());
    }
    return image.SaveFile(path, wxBITMAP_TYPE_PNG);
}

// A theme folder under root/tabmenu: the left and right pictures of the
// sizes (a size of 0 x 0 leaves the picture out), and themedata.ini when
// data is not empty.
inline bool WriteTabTheme(const wxString& root, const wxString& name, const wxSize& left, const wxSize& right,
                          const wxString& data = wxString())
{
    const wxString folder = root + "/tabmenu/" + name;
    if (!wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL))
        return false;
    if (left.x > 0 && !WriteTabPicture(folder + "/" + name + "left.gif", left.x, left.y, true))
        return false;
    if (right.x > 0 && !WriteTabPicture(folder + "/" + name + "right.gif", right.x, right.y, false))
        return false;
    if (data.empty())
        return true;
    wxFFile file(folder + "/themedata.ini", "wb");
    return file.IsOpened() && file.Write(data);
}

// A document with a page "index" holding one tab menu named TabMenu1, and a
// second page "about".
struct TabMenuOnPage
{
    explicit TabMenuOnPage(const wxRect& rect = wxRect(20, 30, 300, 40))
    {
        wxString name = "index";
        page = doc.FindPageID(doc.AddPage(name, -1));
        name = "about";
        about = doc.FindPageID(doc.AddPage(name, -1));
        menu = new CWebTabMenu(rect);
        doc.Add(page, menu);
        menu->Name = "TabMenu1";
    }
    static wxString PageLink(const CZelvanPageItem* item)
    {
        return wxString::Format("smartlink://page%05d", item->PageID);
    }

    CZelvanDoc doc;
    CZelvanPageItem* page = nullptr;
    CZelvanPageItem* about = nullptr;
    CWebTabMenu* menu = nullptr; // owned by the page
};

// The label font of the menu as the canvas draws it (96 dots per inch).
inline wxFont TabMenuFont(const CWebTabMenu& m)
{
    return wxFont(m.FontSize, wxFONTFAMILY_DEFAULT, m.Italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
                  m.Bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, m.Underline, m.FontName);
}
