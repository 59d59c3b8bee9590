// The events row's button opens the events dialog.

#include "document/EventsProperty.h"

#include "dialogs/EventsDlg.h"
#include "document/DocumentHost.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"

#include <wx/intl.h>

bool wxEventsProperty::EditCollection()
{
    // An object's events take precedence over the page's when both are set.
    CArrayOfEvents* events = Object ? &Object->Events : PageItem ? &PageItem->Page.Events : nullptr;
    if (!events)
        return false;

    CEventsDlg dialog(GetDocumentHost().GetDialogParent(), 10032, _("Events"));
    dialog.m_pDocument = Document;
    dialog.m_pPageItem = PageItem;
    dialog.m_nObjectType = ObjectType;
    // The dialog works on its own array, so leaving it without OK keeps the stored events as they
    // were.
    dialog.m_arrEvents = *events;
    dialog.Centre(wxBOTH);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Called by hand after the dialog has closed and before its array is read back.
    dialog.OnOK();
    *events = dialog.m_arrEvents;
    return true;
}
