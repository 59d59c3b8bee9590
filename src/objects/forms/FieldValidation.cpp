#include "objects/forms/FieldValidation.h"

#include "foundation/StringFunctions.h"
#include "foundation/wxSerialize.h"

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

void CFieldValidation::SerializeBubbleStyle(wxSerialize& archive)
{
    auto item = [&](auto& field) { archive.Transfer(field); };
    item(bubbleStyle.m_noHint);
    SerializeColor(archive, bubbleStyle.m_colorBorder);
    SerializeColor(archive, bubbleStyle.m_colorError);
    SerializeColor(archive, bubbleStyle.m_colorHint);
    SerializeColor(archive, bubbleStyle.m_colorText);
    item(bubbleStyle.m_effect);
    item(bubbleStyle.m_bubbleClass);
    item(bubbleStyle.m_fontSize);
    item(bubbleStyle.m_fontStyle);
    item(bubbleStyle.m_offsetX);
    item(bubbleStyle.m_offsetY);
    item(bubbleStyle.m_position);
    item(bubbleStyle.m_fontFamily);
}
