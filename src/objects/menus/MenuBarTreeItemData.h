#pragma once

#include <wx/treebase.h>

class CMenuBarItem;

// The texts of one entry of the menu bar's item tree dialog.
class CMenuBarTreeItemData : public wxTreeItemData
{
public:
    CMenuBarTreeItemData(const wxString& label, const wxString& text, const wxString& link, const wxString& target);
    // The texts of the record.
    explicit CMenuBarTreeItemData(const CMenuBarItem& item);

    // A copy of the texts, of this entry's own kind.
    virtual CMenuBarTreeItemData* Copy() const;
    // The texts into the record; the extra text comes back empty.
    virtual void ToRecord(CMenuBarItem& item) const;

    wxString Label;   // shown in the tree
    wxString Text;
    wxString Link;
    wxString Target;
};
