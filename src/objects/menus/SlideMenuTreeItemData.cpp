/*
 * Adds the extra text to a menu bar entry's four, so that copies and records of slide menu entries
 * keep it.
 */
#include "objects/menus/SlideMenuTreeItemData.h"

#include "foundation/MenuBarItem.h"
#include "objects/menus/WebSlideMenu.h"

CSlideMenuTreeItemData::CSlideMenuTreeItemData(const wxString& label, const wxString& text, const wxString& url,
                                               const wxString& target, const wxString& extra)
    : CMenuBarTreeItemData(label, text, url, target)
    , Extra(extra)
{
}

CSlideMenuTreeItemData::CSlideMenuTreeItemData(const CMenuBarItem& item)
    : CSlideMenuTreeItemData(item.Label, item.Text, item.URL, item.Target, item.Extra)
{
}

CMenuBarTreeItemData* CSlideMenuTreeItemData::Copy() const
{
    return new CSlideMenuTreeItemData(Label, Text, Link, Target, Extra);
}

void CSlideMenuTreeItemData::ToRecord(CMenuBarItem& item) const
{
    // The base call has to come first: it clears Extra, which is then set from this entry.
    CMenuBarTreeItemData::ToRecord(item);
    item.Extra = Extra;
}

bool CSlideMenuTreeItemData::IsHeader() const
{
    // The link alone marks a header, so changing Link can change the entry's kind.
    return Link == CWebSlideMenu::HeaderURL;
}
