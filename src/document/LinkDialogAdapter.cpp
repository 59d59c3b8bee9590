/*
 * Passes the link row's button on to the hook CPropertyDialogs::EditLink and takes over Link when
 * it agrees.
 */
#include "document/LinkDialogAdapter.h"

#include "document/PropertyDialogs.h"

wxLinkDialogAdapter::wxLinkDialogAdapter()
    : UrlOnly(false)
{
}

bool wxLinkDialogAdapter::DoShowDialog(wxPropertyGrid* /*propGrid*/, wxPGProperty* /*property*/)
{
    if (!CPropertyDialogs::EditLink || !CPropertyDialogs::EditLink(Link, UrlOnly))
        return false;
    SetValue(Link);
    return true;
}
