// The page's own code is edited in the page HTML dialog.

#include "document/ZelvanPage.h"

#include "dialogs/PageHtmlDlg.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanView.h"

#include <wx/app.h>
#include <wx/intl.h>


void CZelvanPage::OnPageHTML()
{
    CZelvanDoc* doc = ParentDocument;
    if (!doc || !PageItem)
        return;

    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    CPageHtmlDlg dialog(parent, 10145, _("Page HTML"));

    // The page as it is published, without its own six blocks: they are
    // the dialog's boxes.
    dialog.m_pageHtml = doc->GetPageHtmlWithoutOwnBlocks(*this, dynamic_cast<CZelvanView*>(doc->GetFirstView()));

    dialog.m_startOfPage = HtmlStartOfPage;
    dialog.m_head = HtmlHead;
    dialog.m_insideBodyTag = HtmlInsideBody;
    dialog.m_afterBody = HtmlAfterBody;
    dialog.m_beforeBodyEnd = HtmlBeforeBodyEnd;
    dialog.m_endOfPage = HtmlEndOfPage;
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return;

    const bool changed = HtmlStartOfPage != dialog.m_startOfPage || HtmlHead != dialog.m_head
        || HtmlInsideBody != dialog.m_insideBodyTag || HtmlAfterBody != dialog.m_afterBody
        || HtmlBeforeBodyEnd != dialog.m_beforeBodyEnd || HtmlEndOfPage != dialog.m_endOfPage;
    HtmlStartOfPage = dialog.m_startOfPage;
    HtmlHead = dialog.m_head;
    HtmlInsideBody = dialog.m_insideBodyTag;
    HtmlAfterBody = dialog.m_afterBody;
    HtmlBeforeBodyEnd = dialog.m_beforeBodyEnd;
    HtmlEndOfPage = dialog.m_endOfPage;
    // The newest undo snapshot must hold the page as it now is.
    if (changed)
        CheckPoint();
    doc->SetModified(PageItem);
}
