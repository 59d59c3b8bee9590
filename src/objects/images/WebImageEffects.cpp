// One effect record applied to the working picture.

#include "objects/images/WebImage.h"

#include <wx/intl.h>
#include <wx/log.h>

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
        // A list that asks for too much work is refused when it is read, so
        // it is never made here.
        // Nor one that would make drawing this picture take too long.
        const long long work =
            effect.GetWork(wxSize(WorkingImage.Image.GetWidth(), WorkingImage.Image.GetHeight()));
        if (record && (GetEffectListWork(Effects) + CEffect::GetWorkPerPixel(effect.Type) * MaxPaintPixels
                           > MaxEffectListWork ||
                       EffectWork + work > MaxEffectDrawingWork))
        {
            wxLogError(_("The effect \"%s\" is not applied: the image's effects would take too much work. "
                         "Remove some of its effects first."),
                       effect.GetName());
            return;
        }
        if (WorkingImage.Image.IsValid())
            effect.ApplyTo(WorkingImage.Image, Rect.GetSize());
        if (record)
        {
            EffectWork += work;
            Effects.Add(effect, 1);
            RefreshCache = true;
            ReflectionDirty = true;
            AssetsModified = true;
        }
    }
    WorkingImage.ResetCache();
    Invalidate();
}
