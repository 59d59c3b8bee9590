/*
 * Builds a dialog in a fixed order: extra styles, window, controls, size limits from the sizer,
 * then position.
 */
#include "foundation/ZelvanDialog.h"

#include <wx/sizer.h>

wxIMPLEMENT_ABSTRACT_CLASS(CZelvanDialog, wxDialog);

bool CZelvanDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                           const wxSize& size, long style)
{
    // wxDialog starts with wxWS_EX_BLOCK_EVENTS; keep it.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS | wxWS_EX_VALIDATE_RECURSIVELY);
    if (!wxDialog::Create(parent, id, caption, pos, size, style, "dialog"))
        return false;
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    // Centring comes last because SetSizeHints can change the dialog's size.
    Centre(wxBOTH);
    return true;
}
