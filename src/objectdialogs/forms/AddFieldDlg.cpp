/*
 * Builds a two-row form for a name and a value, with validators tying each text box directly to
 * its string member, so the class needs no transfer code of its own.
 */
#include "objectdialogs/forms/AddFieldDlg.h"

#include "foundation/DialogFunctions.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

namespace
{
enum
{
    ID_ADDFIELD_LABEL = 5105,
    ID_ADDFIELD_NAME = 11004,
    ID_ADDFIELD_VALUE = 11149
};
}

wxIMPLEMENT_DYNAMIC_CLASS(CAddFieldDlg, CZelvanDialog);

CAddFieldDlg::CAddFieldDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                           const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CAddFieldDlg::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    const int flags = wxALIGN_CENTER_VERTICAL | wxALL;
    // Only the width is converted from dialog units; a height of -1 leaves the box at its default
    // height.
    const wxSize boxSize(ConvertDialogToPixels(wxSize(160, -1)).x, -1);
    // Each entry pairs a label and control id with the member the box edits. The validator keeps
    // the member's address, not a copy, so the table itself may vanish when this method returns.
    const struct
    {
        wxString label;
        int id;
        wxString* field;
    } rows[] = {{_("&Name:"), ID_ADDFIELD_NAME, &fieldName}, {_("&Value:"), ID_ADDFIELD_VALUE, &fieldValue}};
    for (const auto& entry : rows)
    {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        outer->Add(row, 0, wxEXPAND);
        row->Add(new wxStaticText(this, ID_ADDFIELD_LABEL, entry.label, wxDefaultPosition, wxDefaultSize,
                                  wxALIGN_CENTRE_HORIZONTAL),
                 0, flags, 5);
        row->AddStretchSpacer(1);
        row->Add(new wxTextCtrl(this, entry.id, wxEmptyString, wxDefaultPosition, boxSize, 0,
                                wxGenericValidator(entry.field)),
                 0, flags, 5);
    }
    AddStandardButtons(this, outer, wxALL);
    // Enter in either box accepts the pair.
    if (auto* ok = wxDynamicCast(FindWindow(wxID_OK), wxButton))
        ok->SetDefault();
    SetSizer(outer);
}
