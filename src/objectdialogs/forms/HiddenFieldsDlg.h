#pragma once

#include <wx/arrstr.h>

#include "foundation/ItemListDlg.h"

// "Hidden Fields": name and value pairs as rows of a list, with buttons to
// add, edit and remove them. Works on a copy: the opener fills hiddenFields,
// calls OnInitDialog, shows the dialog and on OK calls OnOK and takes
// hiddenFields back. Names and values are kept exactly as typed; making them
// safe for the page is the publisher's business.
class CHiddenFieldsDlg : public CItemListDlg
{
public:
    CHiddenFieldsDlg() = default;
    CHiddenFieldsDlg(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = wxEmptyString,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    void CreateControls() override;

    // One row per entry: the name and the value read with SplitText.
    void OnInitDialog();
    // Rebuilds hiddenFields from the rows, top to bottom.
    void OnOK();

    // The record of one pair: name, "|" and value. A bar inside the name or
    // the value is written as "\|", so the record reads back whole; a
    // backslash at the end of the value stays, one at the end of the name
    // cannot be read back and is dropped.
    static wxString JoinField(const wxString& name, const wxString& value);

    // Entries of name "|" value.
    wxArrayString hiddenFields;

protected:
    // Both open the name and value dialog; Add appends its pair, Edit
    // rewrites the row. Nothing is refused.
    void AddItem() override;
    void EditItem(long row) override;

private:
    wxDECLARE_DYNAMIC_CLASS(CHiddenFieldsDlg);
};
