#include "editor/BaseTool.h"

// Form membership of moved objects.

void CBaseTool::IntersectForm(CZelvanView*, CZelvanObject*)
{
}

bool CBaseTool::HighlightForm(CZelvanView*, CZelvanObject*)
{
    return false;
}
