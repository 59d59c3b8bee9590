#pragma once

#include "document/CollectionProperty.h"

// "Validation" row: shows "(Collection)"; its button edits the validation
// settings of the object in the validation dialog of its kind.
class wxValidateProperty : public wxCollectionProperty
{
    WX_PG_DECLARE_PROPERTY_CLASS(wxValidateProperty)
public:
    wxValidateProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL);

protected:
    // True when the dialog was confirmed; the settings are then copied back.
    bool EditCollection() override;

private:
    // Each opens the dialog for the object's kind; true on OK. A kind that
    // does not match the object leaves it alone.
    bool EditTextField(bool isEditbox);
    bool EditCheckbox();
    bool EditCombobox();
    bool EditFileUpload();
};
