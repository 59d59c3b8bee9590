/*
 * Supplies the two things a field's validation settings need outside the dialogs: the support
 * files of the real-time bubble and the archiving of its look.
 */
#include "objects/forms/FieldValidation.h"

#include "foundation/ArchivedBounds.h"
#include "foundation/StringFunctions.h"
#include "foundation/wxSerialize.h"

void CFieldValidation::IncludeRealTimeFiles(wxArrayString& resources) const
{
    if (validationMode != 1)
        return;
    // jQuery goes in ahead of everything that follows, because the effect files need it when they
    // load.
    AddIfUnique(resources, "jquery-1.7.2.min.js");
    if (bubbleStyle.m_effect == 2)
    {
        // The slide effect is built on the effects core, so the core must come first in the list.
        AddIfUnique(resources, "jquery.effects.core.min.js");
        AddIfUnique(resources, "jquery.effects.slide.min.js");
    }
    AddIfUnique(resources, "zv.validation.css");
    AddIfUnique(resources, "zv.validation.js");
}

// The order of the calls is the record layout: moving one would make existing records read into
// the wrong fields.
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
    // The size and the offsets are held to ranges that hold every value the
    // bubble dialog sets.
    TransferBounded(archive, bubbleStyle.m_fontSize, 0, MaxArchivedFontSize);
    item(bubbleStyle.m_fontStyle);
    TransferBounded(archive, bubbleStyle.m_offsetX, -MaxArchivedSpacing, MaxArchivedSpacing);
    TransferBounded(archive, bubbleStyle.m_offsetY, -MaxArchivedSpacing, MaxArchivedSpacing);
    item(bubbleStyle.m_position);
    item(bubbleStyle.m_fontFamily);
}
