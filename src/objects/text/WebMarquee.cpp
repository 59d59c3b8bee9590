#include "objects/text/WebMarquee.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebMarquee, CZelvanObject);

CWebMarquee::CWebMarquee() = default;

CWebMarquee::CWebMarquee(const wxRect& rect)
    : CZelvanObject(rect)
{
}
