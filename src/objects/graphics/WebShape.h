#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "document/ZelvanObject.h"

#include <memory>

class CGradientColor;
class wxGraphicsContext;
class wxGraphicsGradientStops;
class wxGraphicsPath;

// A filled vector shape. Its outline is kept as one graphics path in the
// units of a small box and stretched over the rectangle it is drawn into;
// "Round rect" is built at its drawn pixel size so that its corners keep
// their radius. The painter is also used on its own: other objects build a
// temporary shape, set the fill and border fields, call SetType and
// DrawShape, and throw it away.
class CWebShape : public CZelvanObject
{
public:
    // Shape types with an outline.
    enum
    {
        TypeRectangle = 0,
        TypeRoundRect = 1,
        TypeRoundCorner = 57,
        TypeCount = 93
    };

    // Fill kinds; 5 and above fill nothing.
    enum
    {
        FillSolid = 0,
        FillGradient = 1,
        FillImage = 2,
        FillPattern = 3,
        FillMultiColorGradient = 4,
        FillTransparent = 5
    };

    // Border styles; 5 draws no border and insets the shape instead.
    enum
    {
        BorderSolid = 0,
        BorderDash = 1,
        BorderDot = 2,
        BorderDashDot = 3,
        BorderDashDotDot = 4,
        BorderInset = 5
    };

    static constexpr int PatternCount = 48;

    CWebShape();
    explicit CWebShape(const wxRect& rect);
    ~CWebShape() override;

    // Sets every default of a new shape, then builds the rectangle outline.
    void CommonConstruct();

    // Stores the type, rebuilds the outline and forgets the cached shadow.
    // A type without an outline leaves the shape empty.
    virtual void SetType(int type);

    // The name of a shape type; empty outside 0 to 92.
    static wxString GetShapeName(int index);

    // Paints fill, border and shadow into rect of the context; the context
    // keeps the rotation applied for the angle.
    void DrawShape(wxGraphicsContext* context, wxRect& rect);
    // The colour with the shape opacity as its alpha (unchanged at 100).
    wxColour GetAlphaColour(wxColour colour);
    // Fills stops from a preset, in order or mirrored; only for the
    // multicolour gradient fill.
    void SetInterpolationColors(wxGraphicsGradientStops& stops, CGradientColor* preset, bool mirrored);
    // The 8 by 8 bitmap of a pattern style, its white pixels in the fill
    // colour and its black ones in the second colour. A style outside 0 to
    // 47 only recolours the bitmap passed in.
    void LoadPattern(wxBitmap& bitmap, int style);
    // The drop shadow of an outline path.
    void DrawShadow(wxGraphicsContext* context, wxRect& rect, wxGraphicsPath* path);

    // Stored fields.
    wxString ImageName;             // file name of the published image
    int ShapeType;                  // index into g_szShapes
    wxColour ShapeBorderColor;
    int ShapeBorderWidth;           // pixels; 0 draws no border
    int FillKind;                   // FillSolid ... FillTransparent
    int ReservedInteger;
    int CornerRadius;               // "Round rect" and "Round corner"
    wxString ShapeBackgroundImage;  // image of FillImage
    wxString Link;
    wxString LinkTarget;
    wxString AlternateText;
    wxString InsideAnchorHTML;
    bool PngOutput;                 // publish as PNG, else GIF
    bool ShadowEnabled;
    int ShadowBlur;
    int StarRadius;
    int StarPoints;
    int ShapeBorderStyle;           // BorderSolid ... BorderInset
    int ShapePatternStyle;          // 0 to 47
    wxString ReservedString;
    int ShapeOpacity;               // percent, applied to every colour and the image
    int RoundedCorners;             // 1 top-left, 2 top-right, 4 bottom-right, 8 bottom-left
    int PngMarker;
    wxColour ReservedColors[16];
    bool ReservedFlag;

    // Run-time state of the outline and the painter.
    std::unique_ptr<wxGraphicsPath> OutlinePath;   // in table box units
    int TableBoxWidth;
    int TableBoxHeight;
    wxRect OutlineRect;                            // pixel size of the last rounded outline
    std::unique_ptr<wxBitmap> ImageFillBitmap;     // background image with the opacity applied
    wxBitmap ShadowBitmap;
    wxRect ShadowCacheRect;                        // all zero: no shadow cached

    static const wxString g_szShapes[TypeCount];
    static const wxString g_szPatterns[PatternCount];

private:
    // Builds the outline of the current type in OutlinePath.
    void InitializeGdiPlusPath();
    // The gradient fills of the two fill kinds, over the inset rectangle.
    void FillGradientPath(wxGraphicsContext* context, const wxGraphicsPath& path, int x, int y, int w, int h);
    // The background image tiled from the top-left corner of the outline.
    void FillImagePath(wxGraphicsContext* context, const wxGraphicsPath& path);

    wxDECLARE_DYNAMIC_CLASS(CWebShape);
};
