// The HTML object's code is edited in the HTML dialog.

#include "objects/text/WebHtml.h"

#include "dialogs/HtmlDlg.h"
#include "document/ZelvanDoc.h"

void CWebHtml::OnEditProperties()
{
    wxString text = HTML;
    if (!EditHtmlText(text))
        return;
    HTML = text;
    if (Document)
        Document->SetModified(PageItem);
}

void CWebHtml::OnEditHTML()
{
    OnEditProperties();
}
