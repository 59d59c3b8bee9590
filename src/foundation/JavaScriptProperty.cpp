/*
 * Gives the virtual destructor its single definition outside the header.
 */
#include "foundation/JavaScriptProperty.h"

CJavaScriptProperty::~CJavaScriptProperty() = default;
