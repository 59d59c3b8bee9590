/*
 * Holds the texts of one tree entry and moves them between the entry and a menu item record.
 */
#include "objects/menus/MenuBarTreeItemData.h"

#include "foundation/MenuBarItem.h"

CMenuBarTreeItemData::CMenuBarTreeItemData(const wxString& label, const wxString& text, const wxString& link,
                                           const wxString& target)
    : Label(label)
    , Text(text)
    , Link(link)
    , Target(target)
{
}

CMenuBarTreeItemData::CMenuBarTreeItemData(const CMenuBarItem& item)
    : CMenuBarTreeItemData(item.Label, item.Text, item.URL, item.Target)
{
}

CMenuBarTreeItemData* CMenuBarTreeItemData::Copy() const
{
    // The caller owns the copy.
    return new CMenuBarTreeItemData(Label, Text, Link, Target);
}

void CMenuBarTreeItemData::ToRecord(CMenuBarItem& item) const
{
    item.Label = Label;
    item.URL = Link;
    item.Target = Target;
    // This entry has no extra text, so one left in a reused record is cleared; sub items stay
    // untouched.
    item.Extra.clear();
    item.Text = Text;
}
