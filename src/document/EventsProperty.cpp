/*
 * Routes the events row's button to the hook CPropertyDialogs::EditEvents, together with the event
 * array the row stands for.
 */
#include "document/EventsProperty.h"

#include "document/PropertyDialogs.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"

#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxEventsProperty, wxCollectionProperty, TextCtrlAndButton)

wxEventsProperty::wxEventsProperty(const wxString& label, const wxString& name)
    : wxCollectionProperty(label, name)
{
}

bool wxEventsProperty::EditCollection()
{
    // With neither an object nor a page the pointer stays null, and the button reports no change.
    CArrayOfEvents* events = Object ? &Object->Events : PageItem ? &PageItem->Page.Events : nullptr;
    if (!events || !CPropertyDialogs::EditEvents)
        return false;
    return CPropertyDialogs::EditEvents(*events, Document, PageItem, ObjectType);
}
