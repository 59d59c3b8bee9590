/*
 * Shows nine permission flags both as check boxes and as hexadecimal text, and carries an edit of
 * either one to the other. The nine bool members are the shared state: validators copy them to and
 * from the boxes, and one indexed lookup pairs each with its bit. A click reads the boxes and
 * rewrites the text; a text of three characters is parsed into the members and then shown in the
 * boxes. The handlers use the text control, so CreateControls must have run before OnInitDialog.
 */
#include "publish/FtpPermissionsDlg.h"

#include "foundation/DialogFunctions.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(CFtpPermissionsDlg, CZelvanDialog);

wxBEGIN_EVENT_TABLE(CFtpPermissionsDlg, CZelvanDialog)
    EVT_TEXT(CFtpPermissionsDlg::ID_PERMISSIONS_TEXT, CFtpPermissionsDlg::OnPermissionsTextUpdated)
    EVT_CHECKBOX(CFtpPermissionsDlg::ID_OWNER_READ, CFtpPermissionsDlg::OnCheckBoxClick)
    EVT_CHECKBOX(CFtpPermissionsDlg::ID_OWNER_WRITE, CFtpPermissionsDlg::OnCheckBoxClick)
    EVT_CHECKBOX(CFtpPermissionsDlg::ID_OWNER_EXECUTE, CFtpPermissionsDlg::OnCheckBoxClick)
    EVT_CHECKBOX(CFtpPermissionsDlg::ID_GROUP_READ, CFtpPermissionsDlg::OnCheckBoxClick)
    EVT_CHECKBOX(CFtpPermissionsDlg::ID_GROUP_WRITE, CFtpPermissionsDlg::OnCheckBoxClick)
    EVT_CHECKBOX(CFtpPermissionsDlg::ID_GROUP_EXECUTE, CFtpPermissionsDlg::OnCheckBoxClick)
    EVT_CHECKBOX(CFtpPermissionsDlg::ID_PUBLIC_READ, CFtpPermissionsDlg::OnCheckBoxClick)
    EVT_CHECKBOX(CFtpPermissionsDlg::ID_PUBLIC_WRITE, CFtpPermissionsDlg::OnCheckBoxClick)
    EVT_CHECKBOX(CFtpPermissionsDlg::ID_PUBLIC_EXECUTE, CFtpPermissionsDlg::OnCheckBoxClick)
wxEND_EVENT_TABLE()

CFtpPermissionsDlg::CFtpPermissionsDlg()
{
    Init();
}

CFtpPermissionsDlg::CFtpPermissionsDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                       const wxPoint& pos, const wxSize& size, long style)
{
    // Init comes before Create because it nulls the control pointer; run afterwards, it would lose
    // a control made in between.
    Init();
    Create(parent, id, caption, pos, size, style);
}

void CFtpPermissionsDlg::Init()
{
    m_pPermissionsText = nullptr;
    m_bPublicRead = m_bGroupRead = m_bOwnerRead = false;
    m_bPublicWrite = m_bGroupWrite = m_bOwnerWrite = false;
    m_bPublicExecute = m_bGroupExecute = m_bOwnerExecute = false;
}

// The order of both arrays must match the ids from ID_OWNER_READ on, since CreateControls adds the
// same index to that id. Index 4 is group write: bit 0x20, id 11018. The index is not checked, so
// callers must stay within 0 to 8.
bool* CFtpPermissionsDlg::ValueOfBit(int index, unsigned long& bit)
{
    bool* const values[9] = {&m_bOwnerRead,  &m_bOwnerWrite,  &m_bOwnerExecute,
                             &m_bGroupRead,  &m_bGroupWrite,  &m_bGroupExecute,
                             &m_bPublicRead, &m_bPublicWrite, &m_bPublicExecute};
    static const unsigned long bits[9] = {0x400, 0x200, 0x100, 0x40, 0x20, 0x10, 0x4, 0x2, 0x1};
    bit = bits[index];
    return values[index];
}

unsigned long CFtpPermissionsDlg::GetPermissions() const
{
    unsigned long permissions = 0;
    for (int i = 0; i < 9; ++i)
    {
        unsigned long bit = 0;
        if (*const_cast<CFtpPermissionsDlg*>(this)->ValueOfBit(i, bit))
            permissions |= bit;
    }
    return permissions;
}

void CFtpPermissionsDlg::SetPermissions(unsigned long permissions)
{
    // A bit that is absent clears its flag, and bits outside the nine are ignored: 0xF44 gives the
    // same flags as 0x744.
    for (int i = 0; i < 9; ++i)
    {
        unsigned long bit = 0;
        bool* value = ValueOfBit(i, bit);
        *value = (permissions & bit) != 0;
    }
}

void CFtpPermissionsDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* textRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(textRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    textRow->Add(new wxStaticText(this, wxID_STATIC, _("Permissions:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_pPermissionsText = new wxTextCtrl(this, ID_PERMISSIONS_TEXT, wxEmptyString, wxDefaultPosition,
                                        wxSize(ConvertDialogToPixels(wxSize(30, 0)).x, -1));
    textRow->Add(m_pPermissionsText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* boxRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(boxRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    const wxString titles[3] = {_("Owner"), _("Group"), _("Public")};
    const wxString labels[3] = {_("Read"), _("Write"), _("Execute")};
    for (int who = 0; who < 3; ++who)
    {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, titles[who]);
        boxRow->Add(box, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        for (int what = 0; what < 3; ++what)
        {
            const int index = who * 3 + what;
            unsigned long bit = 0;
            bool* value = ValueOfBit(index, bit);
            // The validator holds the member's address, so transfers in either direction work on
            // the dialog's own flags.
            box->Add(new wxCheckBox(box->GetStaticBox(), ID_OWNER_READ + index, labels[what], wxDefaultPosition,
                                    wxDefaultSize, 0, wxGenericValidator(value)),
                     0, wxALL, 5);
        }
    }
    AddStandardButtons(this, top, wxALL);
}

void CFtpPermissionsDlg::OnInitDialog()
{
    // The boxes are filled first because the click handler starts by reading them back; boxes
    // still unchecked would overwrite the values the opener set.
    TransferDataToWindow();
    wxCommandEvent event;
    OnCheckBoxClick(event);
}

void CFtpPermissionsDlg::OnCheckBoxClick(wxCommandEvent& event)
{
    TransferDataFromWindow();
    // Setting the text raises a text event, so OnPermissionsTextUpdated runs as a result. For
    // three digits it stores the same flags again, and the chain ends there because setting a
    // check box from code sends no click event. With all owner flags off the text is shorter, such
    // as 44, and that handler leaves the boxes alone.
    m_pPermissionsText->SetValue(wxString::Format("%lX", GetPermissions()));
    event.Skip();
}

void CFtpPermissionsDlg::OnPermissionsTextUpdated(wxCommandEvent& event)
{
    const wxString text = m_pPermissionsText->GetValue();
    if (text.length() == 3)
    {
        // As far as the text reads as a hexadecimal number; only the bits of
        // the three digits count.
        unsigned long value = 0;
        // For 7x5 the scan stops after one digit, so the value is 0x7: the public flags go on and
        // the others off. Without a leading digit the value is 0 and clears all nine.
        size_t end = 0;
        while (end < text.length() && wxIsxdigit(text[end]))
            ++end;
        text.Left(end).ToULong(&value, 16);
        SetPermissions(value);
        TransferDataToWindow();
    }
    event.Skip();
}
