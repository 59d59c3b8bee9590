/*
 * Gives collection rows a fixed text and a button that runs the derived class's EditCollection.
 * The settings live in the object, so the row's own value carries no data.
 */
#include "document/CollectionProperty.h"

#include "document/ReadOnlyTextButtonEditor.h"

#include <wx/intl.h>
#include <wx/propgrid/propgrid.h>

wxIMPLEMENT_ABSTRACT_CLASS(wxCollectionProperty, wxPGProperty);

wxCollectionProperty::wxCollectionProperty(const wxString& label, const wxString& name)
    : wxPGProperty(label, name)
    , ObjectType(16003)
    , Object(nullptr)
    , Document(nullptr)
    , PageItem(nullptr)
{
    // The text only shows "(Collection)"; the button opens the dialog.
    SetEditor(wxPGReadOnlyTextButtonEditor::Get());
    // An empty string is still a value; a null variant would make the row count as unspecified.
    SetValue(wxString());
}

wxString wxCollectionProperty::ValueToString(wxVariant& /*value*/, int /*argFlags*/) const
{
    return _("(Collection)");
}

bool wxCollectionProperty::OnEvent(wxPropertyGrid* propgrid, wxWindow* /*primary*/, wxEvent& event)
{
    // The button test comes first, so other events do not open the dialog.
    if (!propgrid->IsMainButtonEvent(event) || !EditCollection())
        return false;
    wxVariant empty = wxString();
    SetValueInEvent(empty);
    return true;
}
