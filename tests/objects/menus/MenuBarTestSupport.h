#pragma once

// Shared by the menu bar tests: a page holding one menu bar, and the
// application's resources folder pointed at the shipped data or at a
// scratch copy for one test.

#include "app/ZelvanApp.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "objects/menus/WebMenuBar.h"
#include "support/PictureBytes.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <wx/dcmemory.h>

#include <filesystem>

// The shipped resources folder of the source tree.
inline wxString MenuBarShippedResources()
{
    return wxString(std::filesystem::canonical(ORVELLE_TEST_DATA_DIR "/../../resources").string());
}

// Points the application's resources folder at folder until the scope ends;
// publish subfolders: scripts to "js", pictures to "images", PDF to "files".
class MenuBarResourcesScope
{
public:
    explicit MenuBarResourcesScope(const wxString& folder)
    {
        PictureBytes::EnsureImageHandlers();
        m_app = GetZelvanApp();
        if (!m_app)
            return;
        m_saved = m_app->m_strResourcesDir;
        m_savedTypes = m_app->m_arrFileTypes;
        m_savedUsePageName = m_app->UsePageName;
        m_savedPrefix = m_app->ImagesPrefix;
        m_app->m_strResourcesDir = folder;
        m_app->m_arrFileTypes.Clear();
        for (const char* entry : {"js|js", "png|images", "gif|images", "jpg|images", "pdf|files"})
            m_app->m_arrFileTypes.Add(entry);
        m_app->UsePageName = false;
        m_app->ImagesPrefix = "img";
    }
    ~MenuBarResourcesScope()
    {
        if (!m_app)
            return;
        m_app->m_strResourcesDir = m_saved;
        m_app->m_arrFileTypes = m_savedTypes;
        m_app->UsePageName = m_savedUsePageName;
        m_app->ImagesPrefix = m_savedPrefix;
    }
    MenuBarResourcesScope(const MenuBarResourcesScope&) = delete;
    MenuBarResourcesScope& operator=(const MenuBarResourcesScope&) = delete;
    bool Ready() const { return m_app != nullptr; }

private:
    CZelvanApp* m_app = nullptr;
    wxString m_saved;
    wxArrayString m_savedTypes;
    bool m_savedUsePageName = false;
    wxString m_savedPrefix;
};

// A document with a page "index" holding one menu bar named MenuBar1.
struct MenuBarOnPage
{
    explicit MenuBarOnPage(const wxRect& rect = wxRect(10, 20, 200, 24))
    {
        wxString name = "index";
        page = doc.FindPageID(doc.AddPage(name, -1));
        bar = new CWebMenuBar(rect);
        doc.Add(page, bar);
        bar->Name = "MenuBar1";
    }
    CZelvanDoc doc;
    CZelvanPageItem* page = nullptr;
    CWebMenuBar* bar = nullptr; // owned by the page
};

// An item with a label, link and children.
inline CMenuBarItem MenuItem(const wxString& label, const wxString& link = wxString(),
                             std::initializer_list<CMenuBarItem> children = {})
{
    CMenuBarItem item;
    item.Label = label;
    item.URL = link;
    for (const CMenuBarItem& child : children)
        item.Items.Add(child);
    return item;
}

// Draws the object on white into a bitmap the size of its rectangle plus a
// margin.
inline wxImage DrawMenuObject(CZelvanObject& object, int margin)
{
    wxBitmap bitmap(object.Rect.GetRight() + margin, object.Rect.GetBottom() + margin, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    object.Draw(&dc);
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

inline wxColour MenuPixel(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}
