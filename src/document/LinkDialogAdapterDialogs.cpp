// The link row's dialog.

#include "document/LinkDialogAdapter.h"

#include "dialogs/LinkDlg.h"
#include "document/DocumentHost.h"
#include "document/ZelvanDoc.h"
#include "editor/ZelvanView.h"

#include <wx/intl.h>

bool wxLinkDialogAdapter::DoShowDialog(wxPropertyGrid* /*propGrid*/, wxPGProperty* /*property*/)
{
    // The shown view supplies both the document and the page item for the dialog.
    CZelvanView* view = GetDocumentHost().GetShownView();
    if (!view)
        return false;

    CLinkDlg dialog(GetDocumentHost().GetDialogParent(), false, UrlOnly, 10002, _("Link"));
    // Null when the view's document is of another class.
    dialog.m_pDocument = wxDynamicCast(view->GetDocument(), CZelvanDoc);
    dialog.m_pPageItem = view->m_pPageItem;
    dialog.m_strLink = Link;
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Called by hand before m_strLink is read back.
    dialog.OnOK();
    Link = dialog.m_strLink;
    // The property grid takes the result from the adapter's value, so setting Link alone would not
    // change the row.
    SetValue(Link);
    return true;
}
