#include "objects/text/WebHtml.h"

#include "dialogs/HtmlDlg.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebHtml, CZelvanObject);

CWebHtml::CWebHtml()
    : Type(CZelvanPage::PlacementAtObject)
{
}

CWebHtml::CWebHtml(const wxRect& rect)
    : CZelvanObject(rect)
    , Type(CZelvanPage::PlacementAtObject)
{
}

wxString CWebHtml::GetName()
{
    return "Html";
}

wxString CWebHtml::GetHTMLCode(bool)
{
    if (Type == CZelvanPage::PlacementAtObject || Type == CZelvanPage::PlacementAtObjectInBox)
        return HTML;
    return wxString();
}

bool CWebHtml::UseDIV()
{
    return Type == CZelvanPage::PlacementAtObjectInBox;
}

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
