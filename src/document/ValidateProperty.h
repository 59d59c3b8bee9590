#pragma once

#include <wx/propgrid/property.h>

class CZelvanDoc;
class CZelvanObject;
class CZelvanPageItem;

// "Validation" row: shows "(Collection)"; its button edits the validation
// settings of the object in the validation dialog of its kind.
class wxValidateProperty : public wxPGProperty
{
    WX_PG_DECLARE_PROPERTY_CLASS(wxValidateProperty)
public:
    wxValidateProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL);

    wxString ValueToString(wxVariant& value, int argFlags = 0) const override;
    // True when the dialog was confirmed; the settings are then copied back.
    bool OnEvent(wxPropertyGrid* propgrid, wxWindow* primary, wxEvent& event) override;

    int ObjectType;              // tool id of the object kind
    CZelvanObject* Object;       // not owned
    CZelvanDoc* Document;        // not owned
    CZelvanPageItem* PageItem;   // not owned

private:
    // Each opens the dialog for the object's kind; true on OK. A kind that
    // does not match the object leaves it alone.
    bool EditTextField(bool isEditbox);
    bool EditCheckbox();
    bool EditCombobox();
    bool EditFileUpload();
};
