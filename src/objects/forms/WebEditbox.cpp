#include "objects/forms/WebEditbox.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebEditbox, CZelvanObject);

CWebEditbox::CWebEditbox()
{
    CommonConstruct();
}

CWebEditbox::CWebEditbox(const wxRect& rect)
    : CZelvanObject(rect)
{
    CommonConstruct();
}

void CWebEditbox::CommonConstruct()
{
    static_cast<CFieldValidation&>(*this) = CFieldValidation();
    static_cast<CTextValidation&>(*this) = CTextValidation();
}

wxString CWebEditbox::GetName()
{
    return "Editbox";
}

int CWebEditbox::GetImageIndex()
{
    return 11;
}
