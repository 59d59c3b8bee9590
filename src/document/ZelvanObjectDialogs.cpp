// An object's own code is edited in the object HTML dialog.

#include "document/ZelvanObject.h"

#include "document/PropertyDialogs.h"

void CZelvanObject::OnEditHTML()
{
    // The dialog shows the after text in its cell field too; that copy is
    // not taken back.
    wxString afterTag = AfterTagHTML;
    CPropertyDialogs::EditObjectHtmlOf(*this, 0, afterTag, OuterHTMLOnly, false, true);
}
