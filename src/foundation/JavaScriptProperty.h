#pragma once

#include <wx/string.h>

#include "foundation/ObjectArray.h"

// One parameter of a script-library entry: the values of the PARAM
// element's attributes of the same names, empty where an attribute is
// missing. Never stored.
class CJavaScriptProperty
{
public:
    CJavaScriptProperty() = default;
    CJavaScriptProperty(const CJavaScriptProperty& other) = default;
    CJavaScriptProperty& operator=(const CJavaScriptProperty& other) = default;
    virtual ~CJavaScriptProperty();

    wxString Name;  // "name"
    wxString Type;  // "type"
    wxString Var;   // "var"
    wxString Value; // "value"
    wxString Enum;  // "enum"
};

DECLARE_OBJECT_ARRAY(CJavaScriptProperty, CArrayJavaScriptProperty);
