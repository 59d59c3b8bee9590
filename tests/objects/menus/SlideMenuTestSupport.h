#pragma once

// Shared by the slide menu tests: a page holding one slide menu, and trees
// of headers and items.

#include "MenuBarTestSupport.h"

#include "objects/menus/WebSlideMenu.h"

// A document with a page "index" holding one slide menu named SlideMenu1.
struct SlideMenuOnPage
{
    explicit SlideMenuOnPage(const wxRect& rect = wxRect(10, 20, 150, 200))
    {
        wxString name = "index";
        page = doc.FindPageID(doc.AddPage(name, -1));
        menu = new CWebSlideMenu(rect);
        doc.Add(page, menu);
        menu->Name = "SlideMenu1";
    }
    CZelvanDoc doc;
    CZelvanPageItem* page = nullptr;
    CWebSlideMenu* menu = nullptr; // owned by the page
};

// A header: expanded ("1") or not, foldable or not, with its items.
inline CMenuBarItem SlideHeader(const wxString& label, const wxString& state = "1", const wxString& extra = "0",
                                std::initializer_list<CMenuBarItem> items = {})
{
    CMenuBarItem header = MenuItem(label, "PARENT", items);
    header.Target = state;
    header.Extra = extra;
    return header;
}

// The tree as text: headers as label(target,extra)[items], items as label=url.
inline std::string SlideTreeText(const CArrayMenuBarItem& items)
{
    std::string text;
    for (const CMenuBarItem& item : items)
    {
        text += item.Label.ToStdString();
        if (item.URL == "PARENT")
            text += "(" + item.Target.ToStdString() + "," + item.Extra.ToStdString() + ")";
        else if (!item.URL.empty())
            text += "=" + item.URL.ToStdString();
        if (!item.Items.IsEmpty())
            text += "[" + SlideTreeText(item.Items) + "]";
        text += ";";
    }
    return text;
}
