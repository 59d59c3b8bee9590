// One effect record applied to the working picture.

#include "objects/images/WebImage.h"

void CWebImage::ApplyEffect(CEffect& effect, bool record)
{
    if (effect.Type == CEffect::TypeRotateLeft || effect.Type == CEffect::TypeRotateRight)
    {
        if (effect.Type == CEffect::TypeRotateLeft)
            Angle = Angle - 90 >= -179 ? Angle - 90 : Angle + 270;
        else
            Angle = Angle + 90 <= 180 ? Angle + 90 : Angle - 270;
        RefreshCache = true;
        ReflectionDirty = true;
        AssetsModified = true;
        const wxRect covered = GetPosition();
        if (covered.x < 0)
            Rect.x -= covered.x;
        if (covered.y < 0)
            Rect.y -= covered.y;
    }
    else
    {
        if (WorkingImage.Image.IsValid())
            effect.ApplyTo(WorkingImage.Image, Rect.GetSize());
        if (record)
        {
            Effects.Add(effect, 1);
            RefreshCache = true;
            ReflectionDirty = true;
            AssetsModified = true;
        }
    }
    WorkingImage.ResetCache();
    Invalidate();
}
