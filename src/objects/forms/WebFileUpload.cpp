#include "objects/forms/WebFileUpload.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebFileUpload, CZelvanObject);

CWebFileUpload::CWebFileUpload()
{
    CommonConstruct();
}

CWebFileUpload::CWebFileUpload(const wxRect& rect)
    : CZelvanObject(rect)
{
    CommonConstruct();
}

void CWebFileUpload::CommonConstruct()
{
    static_cast<CFieldValidation&>(*this) = CFieldValidation();
    allowedExtensions.Clear();
}

wxString CWebFileUpload::GetName()
{
    return "FileUpload";
}

int CWebFileUpload::GetImageIndex()
{
    return 14;
}
