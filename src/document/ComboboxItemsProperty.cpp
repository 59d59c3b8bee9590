#include "document/ComboboxItemsProperty.h"

#include "document/DocumentHost.h"
#include "document/ReadOnlyTextButtonEditor.h"
#include "objects/forms/ComboBoxItemsDlg.h"

#include <wx/intl.h>
#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxComboboxItemsProperty, wxArrayStringProperty, TextCtrlAndButton)

wxComboboxItemsProperty::wxComboboxItemsProperty(const wxString& label, const wxString& name,
                                                 const wxArrayString& value)
    : wxArrayStringProperty(label, name, value)
{
    SetEditor(wxPGReadOnlyTextButtonEditor::Get());
}

wxPGEditorDialogAdapter* wxComboboxItemsProperty::GetEditorDialog() const
{
    return nullptr;
}

bool wxComboboxItemsProperty::OnEvent(wxPropertyGrid* propgrid, wxWindow* /*primary*/, wxEvent& event)
{
    if (!propgrid->IsMainButtonEvent(event))
        return false;

    CComboBoxItemsDlg dialog(GetDocumentHost().GetDialogParent(), 10126, _("ComboBox Items"),
                             wxDefaultPosition, wxDefaultSize,
                             wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.m_arrItems = propgrid->GetUncommittedPropertyValue().GetArrayString();
    dialog.Centre(wxBOTH);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.OnOK();
    wxVariant items = WXVARIANT(dialog.m_arrItems);
    SetValueInEvent(items);
    return true;
}
