#include "objects/text/WebHtml.h"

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
