/*
 * Answers the base class's virtual calls with constants; the two text fields start empty and are
 * public.
 */
#include "objects/forms/WebHiddenField.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebHiddenField, CZelvanObject);

CWebHiddenField::CWebHiddenField() = default;

CWebHiddenField::~CWebHiddenField() = default;

wxString CWebHiddenField::GetName()
{
    return "HiddenField";
}

int CWebHiddenField::GetImageIndex()
{
    // The edit box's icon.
    return 11;
}
