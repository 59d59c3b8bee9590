// The fills other objects draw, painted by a temporary shape.
#include "document/FillEffect.h"
#include "foundation/Border.h"
#include "objects/graphics/WebShape.h"

#include <wx/graphics.h>

#include <algorithm>

namespace
{
void PaintFillEffect(wxGraphicsContext* context, const CFillEffect& fill)
{
    CWebShape shape;
    shape.Document = fill.Document;
    shape.BackgroundColor = fill.Colour;
    shape.GradientColor = fill.GradientColour;
    switch (fill.FillType)
    {
    case 0: shape.FillKind = CWebShape::FillSolid; break;
    case 1: // the object's background image, when the caller passes one
    case 2:
        shape.FillKind = CWebShape::FillImage;
        shape.ShapeBackgroundImage = fill.ImageFile;
        shape.HorizontalAlignment = fill.HorizontalAlignment;
        shape.VerticalAlignment = fill.VerticalAlignment;
        shape.Repeat = fill.Repeat;
        break;
    case 3: shape.FillKind = CWebShape::FillGradient; break;
    case 4: shape.FillKind = CWebShape::FillMultiColorGradient; break;
    case 5: shape.FillKind = CWebShape::FillPattern; break;
    case 6: shape.FillKind = 6; break;
    default: break;
    }
    shape.GradientStyle = fill.GradientStyle;
    shape.GradientName = fill.GradientName;
    shape.ShapePatternStyle = fill.PatternStyle;
    shape.Rect = wxRect(0, 0, fill.Width, fill.Height);

    int type = CWebShape::TypeRectangle;
    shape.ShapeBorderWidth = 0;
    // A rounded border in bands of colour is painted over the fill, which
    // reaches the box's rounded edge beneath it.
    CBorder bands;
    bands.SetWidth(fill.BorderWidth);
    bands.SetColor(fill.BorderColour);
    bands.SetStyle(fill.BorderStyle);
    bands.SetRadius(fill.BorderRadius);
    const bool banded = fill.BorderWidth > 0 && fill.BorderRadius > 0 && CBorder::DrawsRounded(fill.BorderStyle);
    if (banded)
    {
        shape.CornerRadius = fill.BorderRadius;
        shape.PngOutput = true;
        type = CWebShape::TypeRoundRect;
    }
    else if (fill.BorderWidth > 0 && fill.BorderStyle > 0)
    {
        shape.ShapeBorderWidth = fill.BorderWidth;
        shape.ShapeBorderColor = fill.BorderColour;
        if (fill.BorderStyle == 2)
            shape.ShapeBorderStyle = CWebShape::BorderDash;
        else if (fill.BorderStyle == 1)
            shape.ShapeBorderStyle = CWebShape::BorderDot;
        else
            shape.ShapeBorderStyle = CWebShape::BorderSolid;
        if (fill.BorderRadius > 0)
        {
            // The page's radius is the border's outer edge's; the outline
            // runs along the border's middle.
            shape.CornerRadius = std::max(0, fill.BorderRadius - fill.BorderWidth / 2);
            shape.PngOutput = true;
            type = CWebShape::TypeRoundRect;
        }
    }
    shape.SetType(type);

    wxRect area = shape.Rect;
    shape.DrawShape(context, area);
    if (banded)
        bands.DrawRounded(*context, shape.Rect);
}

// The objects' drawing paints its fills through the shape.
const bool FillEffectPainterFilled = []
{
    CFillEffect::Painter = &PaintFillEffect;
    return true;
}();
} // namespace
