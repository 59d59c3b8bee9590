// The hidden fields row's button opens the kind's dialog.

#include "objects/forms/HiddenFieldsProperty.h"

#include <wx/intl.h>
#include <wx/propgrid/propgrid.h>

#include "document/DocumentHost.h"
#include "objectdialogs/forms/HiddenFieldsDlg.h"

bool wxHiddenFieldsProperty::OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event)
{
    if (!grid || !grid->IsMainButtonEvent(event))
        return false;
    const wxVariant current = grid->GetUncommittedPropertyValue();
    CHiddenFieldsDlg dialog(GetDocumentHost().GetDialogParent(), 11038, _("Hidden Fields"), wxDefaultPosition,
                            wxDefaultSize,
                            wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.hiddenFields = current.GetArrayString();
    dialog.CentreOnParent(wxBOTH);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.OnOK();
    wxVariant edited = wxVariant(dialog.hiddenFields);
    SetValueInEvent(edited);
    return true;
}
