#include "document/ValidateProperty.h"

#include "document/ZelvanObject.h"

#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxValidateProperty, wxCollectionProperty, TextCtrlAndButton)

wxValidateProperty::wxValidateProperty(const wxString& label, const wxString& name)
    : wxCollectionProperty(label, name)
{
}

bool wxValidateProperty::EditCollection()
{
    if (!Object)
        return false;
    switch (ObjectType)
    {
    case 16005:
        return EditTextField(true);
    case 16006:
        return EditTextField(false);
    case 16007:
        return EditCheckbox();
    case 16009:
        return EditCombobox();
    case 16032:
        return EditFileUpload();
    default:
        return false;
    }
}
