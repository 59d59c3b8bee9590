#pragma once

#include "document/ZelvanObject.h"

// The rich-text page object.
class CWebText : public CZelvanObject
{
public:
    CWebText();
    explicit CWebText(const wxRect& rect);

private:
    wxDECLARE_DYNAMIC_CLASS(CWebText);
};
