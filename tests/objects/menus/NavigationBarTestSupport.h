#pragma once

// Shared by the navigation bar tests: a page holding one bar, the shipped
// button pictures, and pictures of known pixels written to a folder.

#include "MenuBarTestSupport.h"

#include "objects/menus/WebNavigationBar.h"

#include <wx/dcmemory.h>

// A document with a page "index" holding one navigation bar named
// NavigationBar1, and a second page "about".
struct NavigationBarOnPage
{
    explicit NavigationBarOnPage(const wxRect& rect = wxRect(10, 20, 100, 26))
    {
        wxString name = "index";
        page = doc.FindPageID(doc.AddPage(name, -1));
        name = "about";
        about = doc.FindPageID(doc.AddPage(name, -1));
        bar = new CWebNavigationBar(rect);
        doc.Add(page, bar);
        bar->Name = "NavigationBar1";
    }
    wxString PageLink(CZelvanPageItem* item) const { return wxString::Format("smartlink://page%05d", item->PageID); }

    CZelvanDoc doc;
    CZelvanPageItem* page = nullptr;
    CZelvanPageItem* about = nullptr;
    CWebNavigationBar* bar = nullptr; // owned by the page
};

// A picture whose column x has the colour (x, 100, 200) and alpha alphaOf(x)
// (255 without alpha), written as PNG.
inline bool WriteColumnPicture(const wxString& path, int width, int height, bool alpha)
{
    PictureBytes::EnsureImageHandlers();
    wxImage image(width, height);
    if (alpha)
        image.InitAlpha();
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
        {
            image.SetRGB(x, y, static_cast<unsigned char>(x), 100, 200);
            if (alpha)
                image.SetAlpha(x, y, static_cast<unsigned char>(x % 2 ? 128 : 255));
        }
    return image.SaveFile(path, wxBITMAP_TYPE_PNG);
}

// A plain picture of one colour, written as PNG.
inline bool WriteSolidPicture(const wxString& path, int width, int height, const wxColour& colour)
{
    PictureBytes::EnsureImageHandlers();
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    return image.SaveFile(path, wxBITMAP_TYPE_PNG);
}

// Draws the bar on white into a bitmap the size of its rectangle plus a margin.
inline wxImage DrawNavigationBar(CWebNavigationBar& bar, int margin = 10)
{
    wxBitmap bitmap(bar.Rect.GetRight() + margin, bar.Rect.GetBottom() + margin, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    bar.Draw(&dc);
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}
