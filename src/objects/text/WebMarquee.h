#pragma once

#include "document/ZelvanObject.h"

// The scrolling-text page object.
class CWebMarquee : public CZelvanObject
{
public:
    CWebMarquee();
    explicit CWebMarquee(const wxRect& rect);

private:
    wxDECLARE_DYNAMIC_CLASS(CWebMarquee);
};
