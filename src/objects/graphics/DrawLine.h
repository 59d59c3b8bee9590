#pragma once

#include "document/ZelvanObject.h"

// The arrowed line object.
class CDrawLine : public CZelvanObject
{
public:
    CDrawLine();
    explicit CDrawLine(const wxRect& rect);

    bool DrawsAllHandles() override { return true; }

private:
    wxDECLARE_DYNAMIC_CLASS(CDrawLine);
};
