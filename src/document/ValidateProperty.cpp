/*
 * Maps the object's numeric type to one of five validation kinds and passes the object, its
 * document and its page item to CPropertyDialogs::EditValidation, a callable that may be unset.
 * The result travels back unchanged through EditCollection, so true means the edit was confirmed.
 */
#include "document/ValidateProperty.h"

#include "document/PropertyDialogs.h"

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
    // Types 16005 and 16006 share one method and differ only in its flag: 16005 passes true, which
    // EditTextField turns into Validation::Editbox, while 16006 ends as Validation::TextArea. An
    // unlisted type changes nothing and returns false.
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

namespace
{
bool EditValidation(CPropertyDialogs::Validation kind, CZelvanObject* field, CZelvanDoc* document,
                    CZelvanPageItem* pageItem)
{
    // The tests run left to right, so field is dereferenced only when not null and an unset
    // callable gives false.
    return field && CPropertyDialogs::EditValidation &&
           CPropertyDialogs::EditValidation(kind, *field, document, pageItem);
}
} // namespace

bool wxValidateProperty::EditTextField(bool isEditbox)
{
    return EditValidation(isEditbox ? CPropertyDialogs::Validation::Editbox : CPropertyDialogs::Validation::TextArea,
                          Object, Document, PageItem);
}

bool wxValidateProperty::EditCheckbox()
{
    return EditValidation(CPropertyDialogs::Validation::Checkbox, Object, Document, PageItem);
}

bool wxValidateProperty::EditCombobox()
{
    return EditValidation(CPropertyDialogs::Validation::Combobox, Object, Document, PageItem);
}

bool wxValidateProperty::EditFileUpload()
{
    return EditValidation(CPropertyDialogs::Validation::FileUpload, Object, Document, PageItem);
}
