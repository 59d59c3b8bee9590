#include "objects/text/WebText.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebText, CZelvanObject);

CWebText::CWebText() = default;

CWebText::CWebText(const wxRect& rect)
    : CZelvanObject(rect)
{
}
