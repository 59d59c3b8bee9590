/*
 * Defines the shared painter pointer, null until a painter is installed.
 */
#include "document/FillEffect.h"

void (*CFillEffect::Painter)(wxGraphicsContext* context, const CFillEffect& fill) = nullptr;
