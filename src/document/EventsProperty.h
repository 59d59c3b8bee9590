#pragma once

#include "document/CollectionProperty.h"

// "Events" row: shows "(Collection)"; its button edits the events of the
// object, or of the page when there is no object, in the events dialog.
class wxEventsProperty : public wxCollectionProperty
{
    WX_PG_DECLARE_PROPERTY_CLASS(wxEventsProperty)
public:
    wxEventsProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL);

protected:
    // True when the dialog was confirmed; the events are then replaced.
    bool EditCollection() override;
};
