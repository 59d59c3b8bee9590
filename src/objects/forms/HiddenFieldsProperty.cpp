#include "objects/forms/HiddenFieldsProperty.h"

#include <wx/intl.h>
#include <wx/propgrid/propgrid.h>

#include "document/DocumentHost.h"
#include "objects/forms/HiddenFieldsDlg.h"

wxPG_IMPLEMENT_PROPERTY_CLASS(wxHiddenFieldsProperty, wxArrayStringProperty, TextCtrlAndButton)

wxHiddenFieldsProperty::wxHiddenFieldsProperty(const wxString& label, const wxString& name,
                                               const wxArrayString& value)
    : wxArrayStringProperty(label, name, value)
{
    SetFlag(wxPG_PROP_READONLY);
}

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
