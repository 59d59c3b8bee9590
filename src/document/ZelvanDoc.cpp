#include "document/ZelvanDoc.h"

wxIMPLEMENT_DYNAMIC_CLASS(CZelvanDoc, wxDocument);

CZelvanDoc::CZelvanDoc()
    : BodyVersion(BodyVersionCurrent)
    , LoadedVersion(BodyVersionCurrent)
{
}
