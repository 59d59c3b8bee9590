// One effect record applied to the working picture.

#include "objects/images/WebImage.h"

#include "foundation/ShadowBlur.h"

#include <algorithm>

namespace
{
// The fixed 3 × 3 kernels, row by row from the top.
long EffectEdgeKernel[9] = {-1, -1, -1, -1, 8, -1, -1, -1, -1};
long EffectBoxKernel[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
long EffectSoftenKernel[9] = {1, 1, 1, 1, 8, 1, 1, 1, 1};
long EffectSharpenKernel[9] = {-1, -1, -1, -1, 15, -1, -1, -1, -1};
long EffectEmbossKernel[9] = {0, 0, -1, 0, 0, 0, 1, 0, 0};

const wxColour EffectGrey128(128, 128, 128);

// Runs the operation of a type on the picture with the record's values;
// the record has been limited to its ranges already.
void RunEffectOperation(CImageEx& image, const CEffect& e, const wxSize& objectSize)
{
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    switch (e.Type)
    {
    case 0: image.Light(0, 25); break;
    case 1: image.Light(0, -25); break;
    case 2: image.Light(20, 0); break;
    case 3: image.Light(-20, 0); break;
    case 6: image.FlipHorizontal(); break;
    case 7: image.Flip(); break;
    case 8: image.GrayScale(); break;
    case 9: image.Negative(); break;
    case 10: image.Sepia(); break;
    case 11: image.Filter(EffectEdgeKernel, 3, -1, 255); break;
    case 12: image.Edge(2); break;
    case 13: image.Erode(2); break;
    case 14: image.Filter(EffectBoxKernel, 3, 9, 0); break;
    case 15: image.Filter(EffectSoftenKernel, 3, 16, 0); break;
    case 16: image.Filter(EffectSharpenKernel, 3, 7, 0); break;
    case 17: image.CircleTransform(3, 0, 100.0f); break;
    case 18: image.CircleTransform(1, 0, 100.0f); break;
    case 19: image.CircleTransform(0, 0, 100.0f); break;
    case 20: image.CircleTransform(2, 0, 100.0f); break;
    case 21: image.Jitter(2); break;
    case 22: image.Median(3); break;
    case 23: image.Noise(50); break;
    case 24:
        // A size read from a file may be anything: only a paintable one.
        if (IsPaintableSize(objectSize.GetWidth(), objectSize.GetHeight()))
            image.Resample(objectSize.GetWidth(), objectSize.GetHeight(), 0);
        break;
    case 25: image.Filter(EffectEmbossKernel, 3, 0, 127); break;
    case 27:
    {
        const wxColour hsl = CImageEx::RGBtoHSL(e.Color1.IsOk() ? e.Color1 : *wxWHITE);
        image.Colorize(hsl.Red(), hsl.Green(), 1.0f);
        break;
    }
    case 28:
    {
        // Kept inside the picture and at least one pixel each way.
        if (w <= 0 || h <= 0)
            break;
        const int left = std::clamp(e.P3, 0, w - 1);
        const int top = std::clamp(e.P4, 0, h - 1);
        const int right = std::clamp(e.P5, left + 1, w);
        const int bottom = std::clamp(e.P6, top + 1, h);
        image.Crop(left, top, right, bottom);
        break;
    }
    case 29: image.Pixelate(e.P1); break;
    case 30: image.OilPainting(e.P1, e.P2); break;
    case 31: image.SoftEdges(e.P1); break;
    case 32: image.InnerBevelFrame(e.P1, e.P2); break;
    case 33: image.Splash(e.P1); break;
    case 34: image.HueSaturation(e.P1, e.P2); break;
    case 35: image.FishEye(static_cast<double>(e.P1)); break;
    case 36: image.Metallic(0, 4, e.P1); break;
    case 37: image.Metallic(1, 4, e.P1); break;
    case 38: image.Metallic(2, 4, e.P1); break;
    case 39: image.OldPhoto(e.P1); break;
    case 40:
        image.Filter(EffectBoxKernel, 3, 9, 0);
        image.Filter(EffectBoxKernel, 3, 9, 0);
        break;
    case 41:
        image.Filter(EffectSharpenKernel, 3, 7, 0);
        image.Filter(EffectSharpenKernel, 3, 7, 0);
        break;
    case 42: image.MotionBlur(e.P1, e.P2); break;
    case 43: image.Psychedelic(e.P1, e.P2); break;
    case 44: image.Solarize(e.P1); break;
    case 45:
    case 46:
    case 47:
    case 48:
    case 49: image.RotateChannels(e.Type - 44); break;
    case 50: image.InvertLuminance(); break;
    case 51: image.Ripple(e.P1); break;
    case 52: image.MosaicTiles(e.P1, 0, 0, wxColour(192, 192, 192)); break;
    case 53: image.Sobel(true); break;
    case 54: image.Threshold(true, e.P1, 255, 0, *wxBLACK, *wxWHITE); break;
    case 55: image.Sketch(e.P1); break;
    case 56: image.BlackPencil(); break;
    case 57: image.WaterReflection(e.P2, e.P3, 100, e.P1); break;
    case 58: image.Laplace(); break;
    case 59: image.Impressionism(e.P1); break;
    case 60: image.GaussianBlur(e.P2); break;
    case 61: image.NeonGlow(e.Color1.IsOk() ? e.Color1 : *wxWHITE, e.P2, e.P1); break;
    case 62: image.Glow(e.P2, e.P1); break;
    case 63:
        if (e.Color1.IsOk() && e.Color2.IsOk())
            image.ReplaceColor(e.Color1, e.Color2, e.P1);
        break;
    case 66: image.Thermique(); break;
    case 67: image.Aquarelle(e.P1); break;
    case 68: image.Black(); break;
    case 69: image.Comic(1, 10); break;
    case 70: image.Diffuse(e.P1); break;
    case 71: image.EmbossMore(EffectGrey128, false); break;
    case 72: image.Emboss(EffectGrey128, true); break;
    case 73: image.EmbossMore(EffectGrey128, true); break;
    case 74: image.Flame(); break;
    case 75: image.Buttonize(e.P2, e.P3, e.P1); break;
    case 78:
        // Every piece needs a column and a row.
        image.Split(std::max(e.P1, 1), std::max(e.P2, 1), e.P3);
        break;
    case 79: image.Reflection(e.P1); break;
    default:
        // Stencil, Texture, Frame, Slice, Shape and unknown types change no pixel.
        break;
    }
}
} // namespace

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
        // Values from a file are limited to what the effect dialog allows.
        CEffect limited(effect);
        limited.ClampToRanges();
        if (WorkingImage.Image.IsValid())
            RunEffectOperation(WorkingImage.Image, limited, Rect.GetSize());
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
