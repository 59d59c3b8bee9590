// The HTML object's code is edited in the snippet editor.

#include "objects/text/WebHtml.h"

#include "document/ZelvanDoc.h"

bool (*CWebHtml::EditHtmlText)(wxString& code) = nullptr;

void CWebHtml::OnEditProperties()
{
    wxString text = HTML;
    if (!EditHtmlText || !EditHtmlText(text))
        return;
    HTML = text;
    if (Document)
        Document->SetModified(PageItem);
}

void CWebHtml::OnEditHTML()
{
    OnEditProperties();
}
