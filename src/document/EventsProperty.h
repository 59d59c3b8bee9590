#pragma once

#include <wx/propgrid/property.h>

class CZelvanDoc;
class CZelvanObject;
class CZelvanPageItem;

// "Events" row: shows "(Collection)"; its button edits the events of the
// object, or of the page when there is no object, in the events dialog.
class wxEventsProperty : public wxPGProperty
{
    WX_PG_DECLARE_PROPERTY_CLASS(wxEventsProperty)
public:
    wxEventsProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL);

    wxString ValueToString(wxVariant& value, int argFlags = 0) const override;
    // True when the dialog was confirmed; the events are then replaced.
    bool OnEvent(wxPropertyGrid* propgrid, wxWindow* primary, wxEvent& event) override;

    int ObjectType;              // tool id of the object kind
    CZelvanObject* Object;       // null for the page's own events; not owned
    CZelvanDoc* Document;        // not owned
    CZelvanPageItem* PageItem;   // not owned
};
