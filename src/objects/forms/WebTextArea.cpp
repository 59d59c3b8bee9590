#include "objects/forms/WebTextArea.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebTextArea, CZelvanObject);

CWebTextArea::CWebTextArea()
{
    CommonConstruct();
}

CWebTextArea::CWebTextArea(const wxRect& rect)
    : CZelvanObject(rect)
{
    CommonConstruct();
}

void CWebTextArea::CommonConstruct()
{
    static_cast<CFieldValidation&>(*this) = CFieldValidation();
    static_cast<CTextValidation&>(*this) = CTextValidation();
}

wxString CWebTextArea::GetName()
{
    return "TextArea";
}

int CWebTextArea::GetImageIndex()
{
    return 12;
}
