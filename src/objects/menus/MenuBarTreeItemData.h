#pragma once

#include <wx/treebase.h>

// The texts of one entry of the menu bar's item tree dialog.
class CMenuBarTreeItemData : public wxTreeItemData
{
public:
    CMenuBarTreeItemData(const wxString& label, const wxString& text, const wxString& link, const wxString& target);

    wxString Label;   // shown in the tree
    wxString Text;
    wxString Link;
    wxString Target;
};
