#include "document/LinkDialogAdapter.h"

#include "dialogs/LinkDlg.h"
#include "document/DocumentHost.h"
#include "document/ZelvanDoc.h"
#include "document/PageView.h"

#include <wx/intl.h>

wxLinkDialogAdapter::wxLinkDialogAdapter()
    : UrlOnly(false)
{
}

bool wxLinkDialogAdapter::DoShowDialog(wxPropertyGrid* /*propGrid*/, wxPGProperty* /*property*/)
{
    CPageView* view = CPageView::Of(GetDocumentHost().GetShownView());
    if (!view)
        return false;

    CLinkDlg dialog(GetDocumentHost().GetDialogParent(), false, UrlOnly, 10002, _("Link"));
    dialog.m_pDocument = view->GetZelvanDoc();
    dialog.m_pPageItem = view->GetPageItem();
    dialog.m_strLink = Link;
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.OnOK();
    Link = dialog.m_strLink;
    SetValue(Link);
    return true;
}
