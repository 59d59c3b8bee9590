/*
 * Forwards to a replaceable rule; without one, reports no change.
 */
#include "document/PageFormPlacement.h"

bool (*CPageFormPlacement::Rule)(CZelvanPage& page) = nullptr;

bool CPageFormPlacement::PlaceAll(CZelvanPage& page)
{
    return Rule && Rule(page);
}
