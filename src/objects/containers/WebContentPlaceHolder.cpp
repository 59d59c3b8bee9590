#include "objects/containers/WebContentPlaceHolder.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebContentPlaceHolder, CZelvanObject);

CWebContentPlaceHolder::CWebContentPlaceHolder()
    : Overflow(OverflowExpand)
    , Alignment(0)
{
}

CWebContentPlaceHolder::CWebContentPlaceHolder(const wxRect& rect)
    : CZelvanObject(rect)
    , Overflow(OverflowExpand)
    , Alignment(0)
{
}

wxString CWebContentPlaceHolder::GetName()
{
    return "ContentPlaceHolder";
}
