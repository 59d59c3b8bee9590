#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/geometry.h>
#include <wx/image.h>
#include <wx/string.h>

#include "document/ZelvanObject.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class CGradientColor;
class wxPropertyGrid;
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
        TypeStar = 56,
        TypeRoundCorner = 57,
        TypeAlternatingStar = 92,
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

    wxString GetName() override;
    int GetImageIndex() override;
    // Stores the angle as 0 to 359; the picture is to be drawn and
    // published again.
    void SetAngle(int angle) override;
    // The background image is the only asset.
    int GetAssetCount() override;
    wxString GetAssetFileName(int index) override;
    void SetAssetFileName(int index, wxString& file) override;
    // One link, whatever the index.
    int GetURLCount() override;
    wxString GetURL(int index) override;
    void SetURL(int index, wxString& url) override;
    // Handles 1 to 8 on the rectangle itself, none outside it.
    wxPoint GetHandle(int handle) override;
    void Draw(wxDC* dc) override;
    // A new size makes the picture stale.
    void MoveTo(const wxRect& rect, CZelvanView* view) override;
    void OnEditProperties() override;
    void OnEditHTML() override;
    // A copy with its own outline and its own picture name; it keeps the
    // identity and the events of this shape.
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool IncludePngFix() override;
    bool IncludePopupScript() override;
    bool Serialize(wxSerialize& archive) override;
    void SerializeFileContents(wxSerialize& archive) override;
    void GetGeneratedImageNames(wxArrayString& names) override;
    // The published rectangle: the shape turned by its angle, and with the
    // shadow the union with the shadow's rectangle.
    wxRect GetPosition() override;
    int GetExtraSpace() override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    // A new picture name from the document (none without one).
    void ResetUniqueName() override;
    // Writes the shape's picture (and a linked local file) into the folder;
    // with onlyModified only while its assets are modified.
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    wxString GetHTMLCode(bool innerOnly) override;
    void FreeMemory() override;

    // The canvas drawing: a graphics context on the DC; a stale picture
    // first forgets its cached shadow.
    void DrawShape(wxDC* dc);
    // Item 0: the rectangle turned by the angle; item 1: the shadow's
    // rectangle. True when the result has a positive size; another item
    // leaves rect as it was.
    bool GetItemRect(int item, wxRect& rect);
    // Renders the shape (unturned, then turned for PNG output) and writes
    // it as PNG or GIF at path; false when it has no paintable size or the
    // file cannot be written.
    bool Save(const wxString& path);
    // Shows the rows that apply to the fill kind and the shape type and
    // hides the others.
    void PropertyGridCleanup(wxPropertyGrid* grid);
    // Gives the shape a generated picture name of the output format's
    // extension unless it has one.
    void VerifyImageName();

    // The fill fields that the painter's inspector rows edit, the shape's
    // or another object's that paints through it.
    struct FillRowFields
    {
        wxColour& Background;
        int& FillKind;
        wxString& Image;
        wxColour& Second;       // the gradient and the pattern colour
        wxString& GradientName;
        int& GradientStyle;
        int& PatternStyle;
        int* ImageStyle;        // null: no "ImageStyle" row
    };
    // What applying a fill row changed beyond its field.
    enum
    {
        FillRowKind = 1,        // the rows shown depend on it
        FillRowPicture = 2      // the background picture is to be loaded again
    };
    // Appends the "Background" category with the fill rows; fillKinds are
    // the entries of "BackgroundFill".
    static void AppendFillRows(wxPropertyGridPage* page, const FillRowFields& fields,
                               std::initializer_list<const char*> fillKinds);
    // Shows the fill rows that the fill kind uses and hides the others.
    static void ShowFillRows(wxPropertyGrid* grid, int fillKind);
    // Takes a fill row into the fields, adding to changed what else it
    // changed; false for any other row.
    static bool ApplyFillRow(wxPGProperty* property, const FillRowFields& fields, int& changed);

    // A table of an outline, turned as its type needs.
    struct OutlineTable
    {
        std::vector<wxPoint> Points;
        bool Curves;   // first point, then triples of two controls and an end
    };
    // The point tables of a type, in the order they are added; none for
    // the primitives and the computed types.
    static std::vector<OutlineTable> GetOutlineTables(int type);
    // The vertices of "Star" or "Alternating Star"; clamps and stores the
    // star points (3 to 100) and the star radius (1 to 100).
    std::vector<wxPoint> GetStarVertices();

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
    // What the polygon's painter shares with this one.

    // The black and white 8 by 8 bitmap of a pattern style (a set bit is a
    // black pixel); an invalid image outside 0 to 47.
    static wxImage PatternImage(int style);
    // Gives the image's black pixels the second colour and every other pixel
    // the fill colour (white and black for invalid colours); alpha stays.
    static void ColourPattern(wxImage& image, const wxColour& fill, const wxColour& second);
    // Fills stops from a preset, in order or mirrored, each colour with the
    // opacity (percent) as its alpha; nothing without a preset.
    static void PresetStops(wxGraphicsGradientStops& stops, const CGradientColor* preset, bool mirrored,
                            int opacity);
    // The line of a linear gradient style 0 to 7 over (x, y, w, h) and
    // whether its colours run from the second to the first; false for the
    // other styles.
    static bool GradientLine(int style, int x, int y, int w, int h, wxPoint2DDouble& from, wxPoint2DDouble& to,
                             bool& reversed);
    // Fills the path with the bitmap tiled from the top-left corner of the
    // path's box (through a picture of the box's size).
    static void TileBitmapInPath(wxGraphicsContext* context, const wxGraphicsPath& path, const wxBitmap& tile);
    // The circle of the ellipse styles: its centre and a radius that
    // reaches the corners of (x, y, w, h).
    static void GradientCircle(int x, int y, int w, int h, wxPoint2DDouble& centre, int& radius);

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
    wxRect ShadowCacheRect;                        // size of the last shadow made; all zero: make it anew
    bool KeepShadow = false;                       // while the canvas draws: the shadow is kept (CKeptPictures)

    static const wxString g_szShapes[TypeCount];
    static const wxString g_szPatterns[PatternCount];

private:
    // Builds the outline of the current type in OutlinePath.
    void InitializeGdiPlusPath();
    // Adds one closed subpath of a table to the outline.
    void AddPoints(const wxPoint* points, int count, bool curves);
    // The gradient fills of the two fill kinds, over the inset rectangle.
    void FillGradientPath(wxGraphicsContext* context, const wxGraphicsPath& path, int x, int y, int w, int h);
    // The background image tiled from the top-left corner of the outline.
    void FillImagePath(wxGraphicsContext* context, const wxGraphicsPath& path);

    wxDECLARE_DYNAMIC_CLASS(CWebShape);
};
