// The page's own code is edited in the page HTML dialog.

#include "document/ZelvanPage.h"

#include "document/DocumentDialogs.h"
#include "document/PageView.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"

void CZelvanPage::OnPageHTML()
{
    CZelvanDoc* doc = ParentDocument;
    if (!doc || !PageItem || !CDocumentDialogs::EditPageHtml)
        return;

    CDocumentDialogs::PageHtml texts;
    // The page as it is published, without its own six blocks: they are
    // the dialog's boxes.
    texts.Page = doc->GetPageHtmlWithoutOwnBlocks(*this, CPageView::ZelvanViewOf(doc->GetFirstView()));
    texts.StartOfPage = HtmlStartOfPage;
    texts.Head = HtmlHead;
    texts.InsideBodyTag = HtmlInsideBody;
    texts.AfterBody = HtmlAfterBody;
    texts.BeforeBodyEnd = HtmlBeforeBodyEnd;
    texts.EndOfPage = HtmlEndOfPage;
    if (!CDocumentDialogs::EditPageHtml(texts))
        return;

    const bool changed = HtmlStartOfPage != texts.StartOfPage || HtmlHead != texts.Head
        || HtmlInsideBody != texts.InsideBodyTag || HtmlAfterBody != texts.AfterBody
        || HtmlBeforeBodyEnd != texts.BeforeBodyEnd || HtmlEndOfPage != texts.EndOfPage;
    HtmlStartOfPage = texts.StartOfPage;
    HtmlHead = texts.Head;
    HtmlInsideBody = texts.InsideBodyTag;
    HtmlAfterBody = texts.AfterBody;
    HtmlBeforeBodyEnd = texts.BeforeBodyEnd;
    HtmlEndOfPage = texts.EndOfPage;
    // The newest undo snapshot must hold the page as it now is.
    if (changed)
        CheckPoint();
    doc->SetModified(PageItem);
}
