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
    required = false;
    errorText.clear();
    allowedExtensions.Clear();
    validationMode = 0;
    bubbleStyle = CBubbleStyle();
}

wxString CWebFileUpload::GetName()
{
    return "FileUpload";
}

int CWebFileUpload::GetImageIndex()
{
    return 14;
}
