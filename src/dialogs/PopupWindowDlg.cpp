/*
 * Lets the user edit the placement and the feature flags of a popup window. Each control carries a
 * wxGenericValidator that points at one member of the dialog, so the validators move the values
 * between members and controls and no copying code is needed here. The constructor that takes a
 * parent sets the defaults first and then creates the window.
 */
#include "dialogs/PopupWindowDlg.h"

#include "foundation/DialogFunctions.h"

#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(CPopupWindowDlg, CZelvanDialog);

CPopupWindowDlg::CPopupWindowDlg()
    : m_bResizable(false)
    , m_bMenuBar(false)
    , m_bLocationBar(false)
    , m_bScrollbars(false)
    , m_bStatusBar(false)
    , m_bToolbar(false)
{
}

// Delegates to the default constructor, so the six flags are already false when Create runs.
CPopupWindowDlg::CPopupWindowDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                 const wxSize& size, long style)
    : CPopupWindowDlg()
{
    Create(parent, id, caption, pos, size, style);
}

void CPopupWindowDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* body = new wxBoxSizer(wxVERTICAL);
    top->Add(body, 1, wxEXPAND | wxALL, 5);

    auto* sizeBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Size and position"));
    body->Add(sizeBox, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    // Four columns hold two label and box pairs per row: Left and Width in the first row, Top and
    // Height in the second.
    auto* sizeGrid = new wxFlexGridSizer(4);
    sizeBox->Add(sizeGrid, 0, wxEXPAND);
    // The width is 50 dialog units turned into pixels, so it follows the dialog font; -1 keeps the
    // default height.
    const wxSize boxSize(ConvertDialogToPixels(wxSize(50, -1)).x, -1);
    // The validator keeps the address of the field, so the field must live as long as the control;
    // members of the dialog do.
    auto addText = [&](const wxString& label, wxString* field) {
        sizeGrid->Add(new wxStaticText(sizeBox->GetStaticBox(), wxID_STATIC, label), 0,
                      wxALIGN_CENTER_VERTICAL | wxALL, 5);
        auto* text = new wxTextCtrl(sizeBox->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition, boxSize,
                                    0, wxGenericValidator(field));
        sizeGrid->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };
    addText(_("&Left:"), &m_strLeft);
    addText(_("&Width:"), &m_strWidth);
    addText(_("&Top:"), &m_strTop);
    addText(_("&Height:"), &m_strHeight);

    auto* optionsBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Options"));
    body->Add(optionsBox, 0, wxEXPAND | wxALL, 5);
    // Two columns, filled row by row: the order of the addCheck calls decides which options stand
    // side by side.
    auto* optionsGrid = new wxFlexGridSizer(2);
    optionsBox->Add(optionsGrid, 0, wxEXPAND);
    auto addCheck = [&](const wxString& label, bool* field) {
        optionsGrid->Add(new wxCheckBox(optionsBox->GetStaticBox(), wxID_ANY, label, wxDefaultPosition,
                                        wxDefaultSize, 0, wxGenericValidator(field)),
                         0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };
    addCheck(_("&Menu Bar"), &m_bMenuBar);
    addCheck(_("&Status Bar"), &m_bStatusBar);
    addCheck(_("Scroll&bars"), &m_bScrollbars);
    addCheck(_("T&ool Bar"), &m_bToolbar);
    addCheck(_("Lo&cation Bar"), &m_bLocationBar);
    addCheck(_("&Resizable"), &m_bResizable);

    AddStandardButtons(this, body, wxTOP);
}
