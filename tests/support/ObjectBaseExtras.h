#pragma once

// The end of every object's base record, which bodies before
// BodyVersionObjectBaseExtras lack, written by hand for record tests.

#include "document/ZelvanObject.h"
#include "support/ArchiveBytes.h"

inline ArchiveBytes::Bytes ObjectBaseExtras(const CZelvanObject& object)
{
    ArchiveBytes::Bytes bytes;
    ArchiveBytes::PutString(bytes, object.CustomStyleHTML);
    ArchiveBytes::PutInt(bytes, object.Opacity);
    ArchiveBytes::PutInt(bytes, object.BorderRadius);
    ArchiveBytes::PutInt(bytes, object.BoxShadowBlur);
    ArchiveBytes::PutInt(bytes, object.BoxShadowOffsetX);
    ArchiveBytes::PutInt(bytes, object.BoxShadowOffsetY);
    ArchiveBytes::PutColour(bytes, object.BoxShadowColor);
    ArchiveBytes::PutColour(bytes, object.GradientColor);
    ArchiveBytes::PutString(bytes, object.GradientName);
    ArchiveBytes::PutInt(bytes, object.GradientStyle);
    ArchiveBytes::PutBool(bytes, object.ImageWithColor);
    return bytes;
}
