#pragma once

#include <wx/propgrid/property.h>

class CZelvanDoc;
class CZelvanObject;
class CZelvanPageItem;

// Base of the rows that show "(Collection)" and edit the object's settings
// in a dialog behind their button; the text itself cannot be edited. A
// confirmed dialog reports an empty text as the row's new value, so that the
// inspector's change handling runs.
class wxCollectionProperty : public wxPGProperty
{
public:
    wxString ValueToString(wxVariant& value, int argFlags = 0) const override;
    // Opens the dialog on a click of the row's button; true when it was
    // confirmed.
    bool OnEvent(wxPropertyGrid* propgrid, wxWindow* primary, wxEvent& event) override;

    int ObjectType;              // tool id of the object kind
    CZelvanObject* Object;       // not owned
    CZelvanDoc* Document;        // not owned
    CZelvanPageItem* PageItem;   // not owned

protected:
    wxCollectionProperty(const wxString& label, const wxString& name);

    // Runs the row's dialog; true when it was confirmed and the settings
    // were copied back.
    virtual bool EditCollection() = 0;

private:
    wxDECLARE_ABSTRACT_CLASS(wxCollectionProperty);
};
