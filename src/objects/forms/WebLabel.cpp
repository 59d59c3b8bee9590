/*
 * Answers two virtual calls of the page-object base with constants and computes nothing.
 */
#include "objects/forms/WebLabel.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebLabel, CZelvanObject);

CWebLabel::CWebLabel() = default;

CWebLabel::~CWebLabel() = default;

wxString CWebLabel::GetName()
{
    return "Label";
}

int CWebLabel::GetImageIndex()
{
    // The rich-text object's icon.
    return 1;
}
