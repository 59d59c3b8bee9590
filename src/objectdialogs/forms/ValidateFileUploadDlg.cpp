/*
 * Lets the user set a file upload's validation mode, error text, required flag and permitted
 * extensions. The required flag travels through a validator, while the extensions are moved by
 * hand: OnInitDialog fills the list box from allowedExtensions, and the button handlers change the
 * list box and then call UpdateItems. The array therefore follows each edit at once and needs no
 * extra step on OK. The controls must exist before OnInitDialog runs.
 */
#include "objectdialogs/forms/ValidateFileUploadDlg.h"

#include "foundation/DialogFunctions.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/valgen.h>

namespace
{
enum
{
    // Given to both rows of the general box and to the extensions label; the event table routes
    // nothing by it.
    ID_UPLOAD_LABEL = 5105,
    ID_ADD = 11151,
    ID_EDIT = 11000,
    ID_REMOVE = 11152
};
}

wxIMPLEMENT_DYNAMIC_CLASS(CValidateFileUploadDlg, CValidateBaseDlg);

wxBEGIN_EVENT_TABLE(CValidateFileUploadDlg, CValidateBaseDlg)
    EVT_BUTTON(ID_ADD, CValidateFileUploadDlg::OnAddClick)
    EVT_BUTTON(ID_EDIT, CValidateFileUploadDlg::OnEditClick)
    EVT_BUTTON(ID_REMOVE, CValidateFileUploadDlg::OnRemoveClick)
wxEND_EVENT_TABLE()

CValidateFileUploadDlg::CValidateFileUploadDlg()
    : CValidateBaseDlg(3)
    , m_pExtensions(nullptr)
{
}

// Delegates first, so m_pExtensions is null before Create runs. Create is called from this body,
// where virtual calls already reach this class's overrides.
CValidateFileUploadDlg::CValidateFileUploadDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                               const wxPoint& pos, const wxSize& size, long style)
    : CValidateFileUploadDlg()
{
    Create(parent, id, caption, pos, size, style);
}

void CValidateFileUploadDlg::CreateControls()
{
    const int labelWidth = ConvertDialogToPixels(wxSize(50, -1)).x;
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;

    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxEXPAND | wxALL, 5);

    auto* general = new wxStaticBoxSizer(wxVERTICAL, this, _("General"));
    inner->Add(general, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    AddModeRow(general, ID_UPLOAD_LABEL);
    AddErrorRow(general, ID_UPLOAD_LABEL, _("&Error message:"), 238);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    general->Add(row, 0, wxEXPAND);
    auto* requiredBox = new wxCheckBox(this, wxID_ANY, _("Data required (the user must specify a filename)"));
    row->Add(requiredBox, 0, centred, 5);

    auto* extensions = new wxStaticBoxSizer(wxVERTICAL, this, _("Valid Extensions"));
    inner->Add(extensions, 1, wxEXPAND | wxALL, 5);
    row = new wxBoxSizer(wxHORIZONTAL);
    extensions->Add(row, 1, wxEXPAND);
    row->Add(new wxStaticText(this, ID_UPLOAD_LABEL, _("&Extensions:"), wxDefaultPosition, wxSize(labelWidth, -1)), 0,
             wxALL, 5);
    m_pExtensions = new wxListBox(this, wxID_ANY, wxDefaultPosition, ConvertDialogToPixels(wxSize(183, 84)), 0,
                                  nullptr, wxLB_SINGLE);
    row->Add(m_pExtensions, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    row->Add(buttons, 0, wxALL, 5);
    buttons->Add(new wxButton(this, ID_ADD, _("&Add...")), 0, wxEXPAND | wxALL, 5);
    buttons->Add(new wxButton(this, ID_EDIT, _("&Edit...")), 0, wxEXPAND | wxALL, 5);
    buttons->Add(new wxButton(this, ID_REMOVE, _("&Remove")), 0, wxEXPAND | wxALL, 5);

    AddStandardButtons(this, inner, 0);
    SetSizer(outer);

    // The validator keeps a pointer to the member, so the check box's state lands in it when the
    // dialog transfers its data.
    requiredBox->SetValidator(wxGenericValidator(&required));
}

// Clearing first keeps a second call from doubling the entries. The list box is sorted here, but
// allowedExtensions keeps its own order until the first add, edit or remove.
void CValidateFileUploadDlg::OnInitDialog()
{
    CValidateBaseDlg::OnInitDialog();
    m_pExtensions->Clear();
    for (const wxString& extension : allowedExtensions)
        InsertSorted(extension);
}

void CValidateFileUploadDlg::InsertSorted(const wxString& extension)
{
    unsigned int position = 0;
    const unsigned int count = m_pExtensions->GetCount();
    // Relies on the entries already being in order. Cmp is case-sensitive, so "PNG" goes before
    // "doc". Passing equal entries puts a duplicate after its twin: "jpg" into doc, jpg, png steps
    // over positions 0 and 1 and lands at 2.
    while (position < count && m_pExtensions->GetString(position).Cmp(extension) <= 0)
        ++position;
    m_pExtensions->Insert(extension, position);
}

void CValidateFileUploadDlg::UpdateItems()
{
    allowedExtensions = m_pExtensions->GetStrings();
}

void CValidateFileUploadDlg::OnAddClick(wxCommandEvent& /*event*/)
{
    const wxString extension = wxGetTextFromUser(_("Extension"), _("Add File Extension"), wxEmptyString, this,
                                                 wxDefaultCoord, wxDefaultCoord, true);
    // Cancelling and confirming an empty text both return an empty string, so either one leaves
    // the list alone.
    if (extension.empty())
        return;
    InsertSorted(extension);
    UpdateItems();
}

void CValidateFileUploadDlg::OnEditClick(wxCommandEvent& /*event*/)
{
    const int selection = m_pExtensions->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    const wxString extension = wxGetTextFromUser(_("Extension"), _("Edit File Extension"),
                                                 m_pExtensions->GetString(selection), this, wxDefaultCoord,
                                                 wxDefaultCoord, true);
    if (extension.empty())
        return;
    // The old entry goes first, while its index still holds; inserting first could shift it.
    // Changing "png" to "bmp" in doc, jpg, png deletes position 2 and inserts at 0.
    m_pExtensions->Delete(selection);
    InsertSorted(extension);
    UpdateItems();
}

void CValidateFileUploadDlg::OnRemoveClick(wxCommandEvent& /*event*/)
{
    const int selection = m_pExtensions->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    m_pExtensions->Delete(selection);
    UpdateItems();
}
