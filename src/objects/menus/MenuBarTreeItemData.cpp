#include "objects/menus/MenuBarTreeItemData.h"

CMenuBarTreeItemData::CMenuBarTreeItemData(const wxString& label, const wxString& text, const wxString& link,
                                           const wxString& target)
    : Label(label)
    , Text(text)
    , Link(link)
    , Target(target)
{
}
