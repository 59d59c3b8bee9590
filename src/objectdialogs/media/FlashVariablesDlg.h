#pragma once

#include <wx/arrstr.h>

#include "foundation/ItemListDlg.h"

// "Flash Variables": a movie's variables as rows of names and values, with
// buttons to add, edit and remove them. Works on a copy: the opener fills
// EntryList, calls OnInitDialog, shows the dialog and on OK calls OnOK and
// takes EntryList back. Names and values are kept as typed.
class CFlashVariablesDlg : public CItemListDlg
{
public:
    CFlashVariablesDlg() = default;
    CFlashVariablesDlg(wxWindow* parent, wxWindowID id = 11038, const wxString& caption = wxEmptyString,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    void CreateControls() override;

    // One row per entry, split at its first "=" (an entry without one is
    // all name).
    void OnInitDialog();
    // Rebuilds EntryList from the rows, top to bottom.
    void OnOK();

    // Entries of name "=" value.
    wxArrayString EntryList;

protected:
    // Both open the name and value dialog; Add appends its pair, Edit
    // rewrites the row. Nothing is refused.
    void AddItem() override;
    void EditItem(long row) override;

private:
    wxDECLARE_DYNAMIC_CLASS(CFlashVariablesDlg);
};
