#include "objects/forms/FieldValidation.h"

#include "foundation/StringFunctions.h"

void CFieldValidation::IncludeRealTimeFiles(wxArrayString& resources) const
{
    if (validationMode != 1)
        return;
    AddIfUnique(resources, "jquery-1.7.2.min.js");
    if (bubbleStyle.m_effect == 2)
    {
        AddIfUnique(resources, "jquery.effects.core.min.js");
        AddIfUnique(resources, "jquery.effects.slide.min.js");
    }
    AddIfUnique(resources, "zv.validation.css");
    AddIfUnique(resources, "zv.validation.js");
}
