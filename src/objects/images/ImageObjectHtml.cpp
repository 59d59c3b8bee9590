/*
 * Forwards to the shared object HTML dialog and returns its answer.
 */
#include "objects/images/ImageObjectHtml.h"

#include "document/PropertyDialogs.h"

bool EditImageObjectHtml(CZelvanObject& object, wxString& anchorHtml, bool linked)
{
    return CPropertyDialogs::EditObjectHtmlOf(object, 3, anchorHtml, false, linked, true);
}
