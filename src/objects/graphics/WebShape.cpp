/*
 * Paints a vector shape from an outline kept in OutlinePath, and also holds the pattern, gradient
 * and shadow helpers behind it. Draw passes to the DC version of DrawShape, which finds a graphics
 * context and limits it to the shown area; the context version then places the outline and paints
 * shadow, fill and border in that order. SetType builds the outline, so it has to run again after
 * a change to a field the outline is made from. RefreshCache and ShadowCacheRect decide when kept
 * shadow pictures are dropped, while AssetsModified marks the shape's published picture as out of
 * date. Clone and Serialize each list the fields by hand.
 */
#include "objects/graphics/WebShape.h"
#include "objects/graphics/PublishedPicture.h"

#include <wx/brush.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>

#include "document/DocumentSettings.h"
#include "document/ObjectFileRecord.h"
#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanImage.h"
#include "foundation/Geometry.h"
#include "foundation/GradientColor.h"
#include "foundation/PictureHeader.h"
#include "foundation/ShadowBlur.h"
#include "foundation/ArchivedBounds.h"
#include "foundation/wxSerialize.h"
#include "objects/graphics/KeptPictures.h"
#include "objects/graphics/PictureKey.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// Creation by class name goes through the default constructor, so that one must stay and must
// leave a complete shape.
wxIMPLEMENT_DYNAMIC_CLASS(CWebShape, CZelvanObject);

REGISTER_OBJECT_KIND(CWebShape, 16036, "Shape", 4, nullptr);

// GetShapeName looks names up by position. Too many strings would not compile, but too few would
// leave empty names at the end without an error.
const wxString CWebShape::g_szShapes[CWebShape::TypeCount] = {
    "Rectangle", "Round rect", "Ellipse", "Bowl Left", "Bowl Up", "Bowl Right", "Bowl Down",
    "Diamond", "Hexagon", "Octagon", "Parallelogram", "Triangle Left", "Triangle Up",
    "Triangle Right", "Triangle Down", "Trapezoid", "Arrow Left", "Arrow Up", "Arrow Right",
    "Arrow Down", "Blob", "Cloud", "Snow", "Donut", "Fat Arrow Left", "Fat Arrow Up",
    "Fat Arrow Right", "Fat Arrow Down", "Flag", "Flower", "Heart", "Flash", "Sign 1", "Sign 2",
    "Sign 3", "Sign 4", "Sign 5", "Sign 6", "Sign 7", "Sign 8", "Star (4 points)",
    "Star (5 points)", "Star (6 points)", "Star (7 points)", "Star (8 points)", "Star (9 points)",
    "Star (10 points)", "Star Burst 1", "Star Burst 2", "Talk Bubble 1", "Talk Bubble 2",
    "Talk Bubble 3", "Talk Bubble 4", "Talk Bubble 5", "Talk Bubble 6", "Talk Bubble 7", "Star",
    "Round corner", "Crown 1", "Crown 2", "Dart", "Kite", "Lightning", "Arrow", "Arrow Double",
    "Arrow Quad", "Arrow Notched", "Arrow Pentagon", "Arrow Chevron", "Cross 1", "Cross 2",
    "Cross 3", "Cross 4", "Cross 5", "Block Star 1", "Block Star 2", "Block Star 3",
    "Block Star 4", "Block Star 5", "Block Star 6", "Block 1", "Block 2", "Block 3", "Block 4",
    "Block 5", "Block 6", "Block 7", "Block 8", "Block 9", "Block 10", "Explosion 1",
    "Explosion 2", "Alternating Star",
};

const wxString CWebShape::g_szPatterns[CWebShape::PatternCount] = {
    "5%", "10%", "20%", "25%", "30%", "40%", "50%", "60%", "70%", "75%", "80%", "90%",
    "Light downward diagonal", "Light upward diagonal", "Dark downward diagonal",
    "Dark upward diagonal", "Wide downward diagonal", "Wide upward diagonal", "Light vertical",
    "Light horizontal", "Narrow vertical", "Narrow horizontal", "Dark vertical", "Dark horizontal",
    "Dashed downward diagonal", "Dashed upward diagonal", "Dashed horizontal", "Dashed vertical",
    "Small confetti", "Large confetti", "Zig zag", "Wave", "Diagonal brick", "Horizontal brick",
    "Weave", "Plaid", "Divot", "Dotted grid", "Dotted diamond", "Shingle", "Trellis", "Sphere",
    "Small grid", "Large grid", "Small checker board", "Large checker board", "Outlined diamond",
    "Solid diamond",
};

namespace
{
// The 8 by 8 pattern bitmaps, row 0 first; bit 7 is the leftmost pixel and a
// set bit is a black pixel.
const unsigned char PatternRows[CWebShape::PatternCount][8] = {
    {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00}, {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},
    {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11}, {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88},
    {0x88, 0x44, 0x22, 0x11, 0x00, 0x00, 0x00, 0x00}, {0x30, 0x48, 0x84, 0x03, 0x30, 0x48, 0x84, 0x03},
    {0x40, 0x80, 0x40, 0x00, 0x08, 0x04, 0x08, 0x00}, {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00}, {0x55, 0xEE, 0x55, 0xBB, 0x55, 0xEE, 0x55, 0xBB},
    {0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88, 0x11}, {0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00},
    {0x11, 0x22, 0x44, 0x88, 0x00, 0x00, 0x00, 0x00}, {0x18, 0x00, 0x03, 0xA4, 0x18, 0x00, 0x03, 0xA4},
    {0xAA, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00}, {0x40, 0xFF, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40},
    {0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00, 0x88}, {0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD},
    {0x99, 0xCC, 0x66, 0x33, 0x99, 0xCC, 0x66, 0x33}, {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA},
    {0x00, 0x00, 0x00, 0xF0, 0x00, 0x00, 0x00, 0x0F}, {0x40, 0x80, 0x01, 0x03, 0x84, 0x48, 0x30, 0x20},
    {0x00, 0x88, 0x00, 0x02, 0x00, 0x88, 0x00, 0x20}, {0x33, 0x33, 0xCC, 0xCC, 0x33, 0x33, 0xCC, 0xCC},
    {0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88}, {0xFF, 0xDD, 0xFF, 0x77, 0xFF, 0xDD, 0xFF, 0x77},
    {0x66, 0xCC, 0x99, 0x33, 0x66, 0xCC, 0x99, 0x33}, {0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF},
    {0x08, 0x80, 0x80, 0x80, 0x80, 0x08, 0x08, 0x08}, {0x10, 0xFF, 0x01, 0x01, 0x01, 0xFF, 0x10, 0x10},
    {0x0C, 0x03, 0x80, 0x40, 0x40, 0xC0, 0x21, 0x12}, {0x78, 0x87, 0x87, 0x87, 0x87, 0x78, 0x78, 0x78},
    {0x44, 0xAA, 0x11, 0xAA, 0x44, 0xAA, 0x11, 0xAA}, {0xFF, 0xFD, 0xFF, 0xDF, 0xFF, 0xFD, 0xFF, 0xDF},
    {0x38, 0x1C, 0x0E, 0x07, 0x83, 0xC1, 0xE0, 0x70}, {0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66},
    {0x10, 0x02, 0x40, 0x08, 0x80, 0x04, 0x20, 0x01}, {0x82, 0x44, 0x2A, 0x11, 0x8A, 0x44, 0xA8, 0x11},
    {0x99, 0xFF, 0x66, 0xFF, 0x99, 0xFF, 0x66, 0xFF}, {0x22, 0x41, 0x80, 0x41, 0x22, 0x14, 0x08, 0x14},
    {0x15, 0xAA, 0x55, 0xAA, 0x51, 0xAA, 0x55, 0xAA}, {0xFE, 0xFF, 0xFF, 0xFF, 0xEF, 0xFF, 0xFF, 0xFF},
    {0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1, 0x83}, {0x00, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00},
    {0xD8, 0x1B, 0x03, 0x30, 0xB1, 0x8D, 0x0C, 0xC0}, {0x1E, 0x55, 0xAA, 0x55, 0xAA, 0x1E, 0x1E, 0x1E},
    {0x3E, 0xDD, 0x62, 0xE3, 0xE3, 0xDD, 0x26, 0x3E}, {0x00, 0x08, 0x1C, 0x3E, 0x7F, 0x3E, 0x1C, 0x08},
};

// The colour's red, green and blue with another alpha.
wxColour WithAlpha(const wxColour& colour, int alpha)
{
    // The cast keeps the low eight bits, so alpha must lie in 0 to 255; 256 would turn into 0.
    return wxColour(colour.Red(), colour.Green(), colour.Blue(), static_cast<unsigned char>(alpha));
}

// A gradient stop position the toolkit accepts.
double StopPosition(double position)
{
    return std::clamp(position, 0.0, 1.0);
}

} // namespace

CWebShape::CWebShape()
{
    CommonConstruct();
}

CWebShape::CWebShape(const wxRect& rect)
    : CZelvanObject(rect)
{
    CommonConstruct();
}

CWebShape::~CWebShape()
{
    // Kept pictures are filed under the object's address. Without this, a later shape at the same
    // address could be given the pictures of this one.
    CKeptPictures::Forget(this);
}

// Shared by both constructors. The sizes, radii and colours come first, because SetType builds the
// outline at once and the reserved colours repeat two of the values set above.
void CWebShape::CommonConstruct()
{
    HorizontalAlign = 1;
    VerticalAlign = 1;
    BackgroundColor = wxColour(217, 222, 229);
    GradientColor = wxColour(243, 245, 248);
    ShapeBorderColor = wxColour(187, 187, 187);
    ShapeBorderWidth = 1;
    ShapeType = TypeRectangle;
    FillKind = FillGradient;
    ReservedInteger = 0;
    CornerRadius = 20;
    GradientStyle = 0;
    Rotatable = true;
    // DrawShape divides the drawn size by this box to scale an outline that is not rounded, so
    // neither side may become zero.
    TableBoxWidth = 100;
    TableBoxHeight = 100;
    OutlineRect = wxRect(0, 0, 100, 100);
    PngOutput = true;
    ShadowEnabled = false;
    ShadowOffsetX = 0;
    ShadowOffsetY = 0;
    ShadowColor = wxColour(0, 0, 0);
    ShadowBlur = 10;
    ShadowOpacity = 50;
    StarRadius = 50;
    StarPoints = 10;
    ShapeBorderStyle = BorderSolid;
    ShapePatternStyle = 0;
    RoundedCorners = 3;
    ShapeOpacity = 100;
    PngMarker = 0;
    OutlinePath.reset();
    ImageFillBitmap.reset();
    ReservedFlag = true;
    SetType(TypeRectangle);
    // Even places take the border colour and odd ones the background: 0 border, 1 background, 2
    // border.
    for (int i = 0; i < 16; ++i)
        ReservedColors[i] = (i % 2 == 0) ? ShapeBorderColor : BackgroundColor;
    RefreshCache = true;
    HideOpacity = true;
}

wxString CWebShape::GetShapeName(int index)
{
    // An index outside the table gives an empty name instead of reading past its ends.
    if (index < 0 || index >= TypeCount)
        return wxString();
    return g_szShapes[index];
}

// Also called with the unchanged type, just to rebuild the outline. The type is stored before the
// path is built. The emptied ShadowCacheRect no longer fits a real size, so the next blurred
// shadow drops the kept pictures, whose key does not include the type.
void CWebShape::SetType(int type)
{
    OutlinePath.reset();
    ShapeType = type;
    InitializeGdiPlusPath();
    ShadowCacheRect = wxRect(0, 0, 0, 0);
}

wxString CWebShape::GetName()
{
    return "Shape";
}

int CWebShape::GetImageIndex()
{
    return 4;
}

void CWebShape::SetAngle(int angle)
{
    // The outline needs no rebuilding, since DrawShape turns the context and not the path.
    RefreshCache = true;
    Angle = NormalizeAngle(angle);
    AssetsModified = true;
}

// There is at most one asset, which is why the two methods below ignore their index.
int CWebShape::GetAssetCount()
{
    return ShapeBackgroundImage.empty() ? 0 : 1;
}

wxString CWebShape::GetAssetFileName(int)
{
    return ShapeBackgroundImage;
}

void CWebShape::SetAssetFileName(int, wxString& file)
{
    ShapeBackgroundImage = file;
    AssetsModified = true;
    FreeMemory();
}

int CWebShape::GetURLCount()
{
    // One link is reported even when Link is empty, so that SetURL can be used to fill it.
    return 1;
}

wxString CWebShape::GetURL(int)
{
    return Link;
}

void CWebShape::SetURL(int, wxString& url)
{
    Link = url;
}

void CWebShape::Draw(wxDC* dc)
{
    DrawShape(dc);
}

// Turns the DC into a graphics context for the other DrawShape. A null DC draws nothing and leaves
// RefreshCache set for the next call.
void CWebShape::DrawShape(wxDC* dc)
{
    if (!dc)
        return;
    // A stale shape drops its kept pictures once. Clearing the flag lets the draws that follow use
    // what this one keeps.
    if (RefreshCache)
    {
        ShadowCacheRect = wxRect(0, 0, 0, 0);
        CKeptPictures::Forget(this);
        RefreshCache = false;
    }
    wxRect rect = Rect;
    // Only what the device shows is painted, so that a shadow is made at the
    // size it is drawn; the canvas keeps it.
    const wxRect shown = ZelvanImageShownArea(*dc);
    // Raised only around the drawing below and lowered at the end, so a return added in between
    // would leave it on.
    KeepShadow = true;
    if (auto* graphics = wxDynamicCast(dc, wxGCDC))
    {
        // The DC's own context, keeping its transformation.
        if (wxGraphicsContext* own = graphics->GetGraphicsContext())
        {
            // The inner DrawShape may rotate and clip the context, which belongs to the DC and
            // goes on being used. PopState undoes both; the context must not be deleted here.
            own->PushState();
            own->Clip(shown.x, shown.y, shown.width, shown.height);
            DrawShape(own, rect);
            own->PopState();
        }
    }
    else if (wxGraphicsContext* context = wxGraphicsContext::CreateFromUnknownDC(*dc))
    {
        context->Clip(shown.x, shown.y, shown.width, shown.height);
        DrawShape(context, rect);
        // This context was created here and is owned here. No state needs restoring, because it
        // ends with this draw.
        delete context;
    }
    KeepShadow = false;
}

void CWebShape::MoveTo(const wxRect& rect, CZelvanView* view)
{
    // Compared before the base class stores the new rectangle. A move from (10, 10) to (30, 10) at
    // the same size leaves both flags alone, so the shadow and the published picture stay valid.
    if (rect.width != Rect.width || rect.height != Rect.height)
    {
        RefreshCache = true;
        AssetsModified = true;
    }
    CZelvanObject::MoveTo(rect, view);
}

void CWebShape::OnEditProperties() {}

void CWebShape::FreeMemory()
{
    CKeptPictures::Forget(this);
}

void CWebShape::ResetUniqueName()
{
    ResetPictureName(*this, ImageName, PngOutput);
}

void CWebShape::GetGeneratedImageNames(wxArrayString& names)
{
    AddPictureName(ImageName, names);
}

// Fields are copied one by one, so a new field needs a line here as well as in Serialize.
// ImageName is left out on purpose, as the copy must not share the original's picture file.
CZelvanObject* CWebShape::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    auto* copy = new CWebShape(Rect);
    CloneBaseMembers(copy);
    copy->ShapeBorderColor = ShapeBorderColor;
    copy->GradientColor = GradientColor;
    copy->GradientStyle = GradientStyle;
    copy->ShapeBorderWidth = ShapeBorderWidth;
    copy->ShapeType = ShapeType;
    copy->FillKind = FillKind;
    copy->ReservedInteger = ReservedInteger;
    copy->CornerRadius = CornerRadius;
    copy->ShapeBackgroundImage = ShapeBackgroundImage;
    copy->AlternateText = AlternateText;
    copy->Link = Link;
    copy->LinkTarget = LinkTarget;
    copy->InsideAnchorHTML = InsideAnchorHTML;
    copy->Angle = Angle;
    copy->ShadowOffsetX = ShadowOffsetX;
    copy->ShadowOffsetY = ShadowOffsetY;
    copy->ShadowOpacity = ShadowOpacity;
    copy->ShadowColor = ShadowColor;
    copy->PngOutput = PngOutput;
    copy->ShadowEnabled = ShadowEnabled;
    copy->ShadowBlur = ShadowBlur;
    copy->ShapeOpacity = ShapeOpacity;
    copy->PngMarker = PngMarker;
    copy->GradientName = GradientName;
    copy->StarRadius = StarRadius;
    copy->StarPoints = StarPoints;
    copy->ShapeBorderStyle = ShapeBorderStyle;
    copy->ShapePatternStyle = ShapePatternStyle;
    copy->ReservedFlag = ReservedFlag;
    copy->ReservedString = ReservedString;
    copy->RoundedCorners = RoundedCorners;
    for (int i = 0; i < 16; ++i)
        copy->ReservedColors[i] = ReservedColors[i];
    // The events belong to the copy too.
    copy->Events = Events;
    // The constructor built a rectangle from default values. The outline is made anew once the
    // type, the radii and the star values have been copied.
    copy->SetType(copy->ShapeType);
    // Placed, the copy gets a picture name of its own.
    PlaceClone(copy, document, item);
    return copy;
}

// One list serves loading and saving, so its order is the file format: moving, dropping or
// inserting an entry shifts whatever follows when an existing file is read. If the base part
// fails, nothing of the shape is transferred and the result is false.
bool CWebShape::Serialize(wxSerialize& archive)
{
    const bool baseOk = CZelvanObject::Serialize(archive);
    const bool storing = archive.IsStoring();
    auto item = [&](auto& value) { archive.Transfer(value); };
    if (baseOk)
    {
        item(ImageName);
        item(ShapeType);
        SerializeColor(archive, ShapeBorderColor);
        SerializeColor(archive, GradientColor);
        item(GradientStyle);
        TransferBounded(archive, ShapeBorderWidth, 0, MaxArchivedSpacing);
        item(FillKind);
        item(ReservedInteger);
        TransferBounded(archive, CornerRadius, 0, MaxArchivedSpacing);
        SerializeObjectFileName(archive, Document, ShapeBackgroundImage);
        item(Link);
        item(LinkTarget);
        item(AlternateText);
        // Four integers keep their place in the format. Saving writes zeros, and loading reads the
        // values and throws them away.
        for (int i = 0; i < 4; ++i)
        {
            int dropped = 0;
            item(dropped);
        }
        item(InsideAnchorHTML);
        TransferBounded(archive, ShadowOffsetX, -MaxArchivedSpacing, MaxArchivedSpacing);
        TransferBounded(archive, ShadowOffsetY, -MaxArchivedSpacing, MaxArchivedSpacing);
        // The shadow's opacity has a byte's range, while ShapeOpacity further down is a
        // percentage.
        TransferBounded(archive, ShadowOpacity, 0, 255);
        SerializeColor(archive, ShadowColor);
        item(PngOutput);
        item(ShadowEnabled);
        TransferBounded(archive, ShadowBlur, 0, MaxArchivedBlur);
        TransferBounded(archive, StarRadius, 0, MaxArchivedSpacing);
        TransferBounded(archive, StarPoints, 0, MaxArchivedSpacing);
        item(ShapeBorderStyle);
        item(ShapePatternStyle);
        item(ReservedString);
        // The bound keeps the sum in GetAlphaColour within a byte: 100 * 255 / 100 is 255.
        TransferBounded(archive, ShapeOpacity, 0, 100);
        item(RoundedCorners);
        item(PngMarker);
        item(GradientName);
        for (wxColour& colour : ReservedColors)
            SerializeColor(archive, colour);
        item(ReservedFlag);
    }
    // Loading fills in plain fields only. A marker other than zero switches PNG output on, and
    // SetType then builds the outline for the type just read. This also runs after a failed base
    // part, so the shape still has its outline rebuilt.
    if (!storing)
    {
        if (PngMarker != 0)
            PngOutput = true;
        SetType(ShapeType);
    }
    return baseOk && archive.IsOk();
}

wxColour CWebShape::GetAlphaColour(wxColour colour)
{
    // At 100 the colour keeps the alpha it came with. Below that the alpha is replaced, not
    // multiplied: an opacity of 50 gives 50 * 255 / 100 = 127. An invalid colour is returned as it
    // is, for the caller to test.
    if (ShapeOpacity == 100 || !colour.IsOk())
        return colour;
    return WithAlpha(colour, ShapeOpacity * 255 / 100);
}

// The first and last colours become the ends of the gradient and the ones between are added at
// their positions. With a single colour both ends are the same and no inner stop is added. A
// missing or empty preset leaves stops untouched.
void CWebShape::PresetStops(wxGraphicsGradientStops& stops, const CGradientColor* preset, bool mirrored,
                            int opacity)
{
    if (!preset || preset->m_count <= 0)
        return;
    auto colour = [opacity](const wxColour& c) {
        return opacity == 100 || !c.IsOk() ? c : WithAlpha(c, opacity * 255 / 100);
    };
    // The count is capped so that a preset claiming more than MaxStops colours is not read beyond
    // that number.
    const int n = std::min(preset->m_count, static_cast<int>(CGradientColor::MaxStops));
    if (!mirrored)
    {
        stops.SetStartColour(colour(preset->m_colors[0]));
        stops.SetEndColour(colour(preset->m_colors[n - 1]));
        for (int j = 1; j <= n - 2; ++j)
            stops.Add(colour(preset->m_colors[j]), StopPosition(static_cast<float>(preset->m_positions[j])));
    }
    else
    {
        stops.SetStartColour(colour(preset->m_colors[n - 1]));
        stops.SetEndColour(colour(preset->m_colors[0]));
        // Runs backwards so that the mirrored positions still rise. With positions 0, 0.2, 0.6 and
        // 1, the third colour goes to 0.4 first and the second to 0.8 after it.
        for (int j = n - 2; j >= 1; --j)
            stops.Add(colour(preset->m_colors[j]), StopPosition(1.0 - static_cast<float>(preset->m_positions[j])));
    }
}

// Does nothing for the other fill kinds, so stops then keep the colours they were created with.
void CWebShape::SetInterpolationColors(wxGraphicsGradientStops& stops, CGradientColor* preset, bool mirrored)
{
    if (FillKind != FillMultiColorGradient)
        return;
    PresetStops(stops, preset, mirrored, ShapeOpacity);
}

wxImage CWebShape::PatternImage(int style)
{
    wxImage image;
    // An unknown style returns an image that is not Ok, which LoadPattern takes as the sign to
    // look for another source.
    if (style < 0 || style >= PatternCount)
        return image;
    image.Create(8, 8);
    for (int row = 0; row < 8; ++row)
    {
        for (int column = 0; column < 8; ++column)
        {
            // Column 0 tests the highest bit and column 7 the lowest, so a row of 0x81 is black at
            // both ends and white between.
            const bool black = (PatternRows[style][row] & (0x80 >> column)) != 0;
            const unsigned char value = black ? 0 : 255;
            image.SetRGB(column, row, value, value, value);
        }
    }
    return image;
}

// Recolours in place: black pixels take the second colour, others the fill colour. Run it once per
// image, since a second run would judge pixels already coloured. Missing colours fall back to
// white for the fill and black for the second.
void CWebShape::ColourPattern(wxImage& image, const wxColour& fillColour, const wxColour& secondColour)
{
    if (!image.IsOk())
        return;
    const wxColour fill = fillColour.IsOk() ? fillColour : wxColour(255, 255, 255);
    const wxColour second = secondColour.IsOk() ? secondColour : wxColour(0, 0, 0);
    for (int y = 0; y < image.GetHeight(); ++y)
    {
        for (int x = 0; x < image.GetWidth(); ++x)
        {
            const bool white = image.GetRed(x, y) != 0 || image.GetGreen(x, y) != 0 || image.GetBlue(x, y) != 0;
            const wxColour& colour = white ? fill : second;
            image.SetRGB(x, y, colour.Red(), colour.Green(), colour.Blue());
        }
    }
}

void CWebShape::LoadPattern(wxBitmap& bitmap, int style)
{
    wxImage image = PatternImage(style);
    // For an unknown style the bitmap passed in is recoloured instead. If that is empty too, as
    // when DrawShape calls, it stays empty and no fill is painted.
    if (!image.IsOk() && bitmap.IsOk())
        image = bitmap.ConvertToImage();
    if (!image.IsOk())
        return;
    ColourPattern(image, BackgroundColor, GradientColor);
    bitmap = wxBitmap(image);
}

// Handles styles 0 to 7, where two styles four apart share a line and differ in reversed: 0 and 4
// both run from top to bottom, but only 0 swaps the colours. For other styles it returns false and
// leaves the three results unset.
bool CWebShape::GradientLine(int style, int x, int y, int w, int h, wxPoint2DDouble& from, wxPoint2DDouble& to,
                             bool& reversed)
{
    switch (style)
    {
    case 0:
    case 4:
        from = wxPoint2DDouble(x, y);
        to = wxPoint2DDouble(x, y + h);
        break;
    case 1:
    case 5:
        from = wxPoint2DDouble(x, y);
        to = wxPoint2DDouble(x + w - 1, y + h);
        break;
    case 2:
    case 6:
        from = wxPoint2DDouble(x, y);
        to = wxPoint2DDouble(x + w, y);
        break;
    case 3:
    case 7:
        from = wxPoint2DDouble(x, y + h);
        to = wxPoint2DDouble(x + w, y);
        break;
    default:
        return false;
    }
    // Up, left and the two diagonals of 3 and 5 run from the second colour.
    reversed = style == 0 || style == 2 || style == 3 || style == 5;
    return true;
}

// The radius is half the diagonal, so the circle reaches the corners: 80 by 60 gives halves of 40
// and 30 and a radius of 50. The centre is put together from whole numbers and can lie a fraction
// of a pixel off the exact middle.
void CWebShape::GradientCircle(int x, int y, int w, int h, wxPoint2DDouble& centre, int& radius)
{
    const float halfW = w / 2.0f;
    const float halfH = h / 2.0f;
    radius = static_cast<int>(std::sqrt(halfW * halfW + halfH * halfH));
    const int left = static_cast<int>(x + halfW - radius);
    const int top = static_cast<int>(y + halfH - radius);
    centre = wxPoint2DDouble(left + radius, top + radius);
}

namespace
{
// The columns (or rows) of a shape's shadow that are made when only
// [shownStart, shownEnd) of length is shown: the main span around the shown
// part, with pad on each side, and where it stops short of an end, the pad
// at that end of the whole beside it (the blur runs from the end of each row
// into the start of the next).
struct ShapeShadowSpans
{
    struct Span
    {
        int Full;   // from the whole's start
        int Buffer; // in the picture made
        int Length;
    };

    // With length 1000, shown 400 to 500 and pad 20, the main span covers 380 to 520. The buffer
    // then holds 0 to 20, the main span and 980 to 1000, which makes 180 pixels instead of 1000.
    ShapeShadowSpans(int length, int shownStart, int shownEnd, int pad)
    {
        int start = std::max(0, shownStart - pad);
        int end = std::min(length, shownEnd + pad);
        // A main span that starts near an end is stretched to that end, so the piece taken there
        // cannot overlap it. With pad 20, a start of 40 becomes 0 while 41 stays.
        if (start <= 2 * pad)
            start = 0;
        if (end >= length - 2 * pad)
            end = length;
        int buffer = 0;
        if (start > 0)
        {
            Spans.push_back({0, 0, pad});
            buffer = pad;
        }
        Main = {start, buffer, std::max(0, end - start)};
        Spans.push_back(Main);
        buffer += Main.Length;
        if (end < length)
        {
            Spans.push_back({length - pad, buffer, pad});
            buffer += pad;
        }
        BufferLength = buffer;
    }

    // One to three spans in buffer order, lying side by side without gaps; BufferLength is the sum
    // of their lengths.
    std::vector<Span> Spans;
    Span Main{0, 0, 0};
    int BufferLength = 0;
};
} // namespace

// Expects the path already scaled but still at the origin, since the shape's position is added
// here from rect. A blurred shadow is painted into a picture, which may be kept for later draws;
// without blur the path is filled directly.
void CWebShape::DrawShadow(wxGraphicsContext* context, wxRect& rect, wxGraphicsPath* path)
{
    if (!context || !path || !ShadowEnabled || ShadowOpacity == 0)
        return;
    const wxColour colour = ShadowColor.IsOk() ? ShadowColor : wxColour(0, 0, 0);

    if (ShadowBlur == 0)
    {
        wxGraphicsMatrix matrix = context->CreateMatrix();
        matrix.Translate(static_cast<float>(ShadowOffsetX + rect.x), static_cast<float>(ShadowOffsetY + rect.y));
        wxGraphicsPath moved = context->CreatePath();
        moved.AddPath(*path);
        moved.Transform(matrix);
        context->SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
        context->FillPath(moved, wxODDEVEN_RULE);
        return;
    }

    // A blur read from a file may be far beyond what the inspector offers.
    const double blur = std::clamp(static_cast<double>(ShadowBlur), -1e6, 1e6);
    // The margin is the room the blur needs on each side. A blur of 10 gives 13.5, so a shape 100
    // wide gets a picture 127 wide.
    const double margin = blur > 0 ? (blur - 1) * 1.5 : blur * 1.5;
    const double fullWidth = rect.width + 2 * margin;
    const double fullHeight = rect.height + 2 * margin;
    // The sizes are still doubles here, so an extreme value is turned away before it is converted
    // to int.
    if (fullWidth < 1 || fullHeight < 1 || fullWidth > MaxPaintSide || fullHeight > MaxPaintSide)
        return;
    // The whole shadow picture, where it is drawn.
    const wxRect whole(static_cast<int>(rect.x - margin) + ShadowOffsetX, static_cast<int>(rect.y - margin) + ShadowOffsetY,
                       Round(fullWidth), Round(fullHeight));
    // Only the part the context shows is made. The blur runs along each row
    // into the next, then down each column into the next, and each of its
    // passes reaches one blur further: the part is made with room around it,
    // and with the first columns and rows of the whole before it, so that
    // what it shows is what the whole shadow shows there.
    double clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;
    context->GetClipBox(&clipX, &clipY, &clipWidth, &clipHeight);
    // Measured from the corner of the whole shadow. Without a usable clip box the whole is taken
    // as shown. The clip box is widened by a pixel or so on each side, so that rounding does not
    // cut off an edge.
    wxRect shown(0, 0, whole.width, whole.height);
    if (clipWidth > 0 && clipHeight > 0 && std::abs(clipX) < 1e9 && std::abs(clipY) < 1e9 && clipWidth < 1e9 &&
        clipHeight < 1e9)
        shown.Intersect(wxRect(static_cast<int>(std::floor(clipX)) - whole.x - 1,
                               static_cast<int>(std::floor(clipY)) - whole.y - 1, static_cast<int>(std::ceil(clipWidth)) + 3,
                               static_cast<int>(std::ceil(clipHeight)) + 3));
    if (shown.IsEmpty())
        return;
    // For a blur of 10 this is 2 * (4 * 10 + 2) = 84 pixels. Blurs below 3 are treated as 3, which
    // gives 28.
    const int pad = 2 * (4 * std::clamp(ShadowBlur, 3, MaxPaintSide) + 2);
    // GetRight and GetBottom name the last pixel inside, while the spans expect the end just past
    // it, hence the added one.
    const ShapeShadowSpans columns(whole.width, shown.x, shown.GetRight() + 1, pad);
    const ShapeShadowSpans rows(whole.height, shown.y, shown.GetBottom() + 1, pad);
    // The test applies to the reduced picture, so a large shadow of which little is shown can
    // still be made.
    if (!IsPaintableSize(columns.BufferLength, rows.BufferLength))
        return;
    const wxRect part(whole.x + columns.Main.Full, whole.y + rows.Main.Full, columns.Main.Length, rows.Main.Length);

    // The picture is kept, with every other kept picture, only while the
    // canvas draws the shape; a stale shape forgets it first.
    CPictureKey key;
    // Positions are taken relative to the whole shadow, so moving the shape with the same part in
    // view finds the same picture. A change that is not in the key, such as another type, has to
    // empty ShadowCacheRect instead.
    for (long long value : {static_cast<long long>(part.x) - whole.x, static_cast<long long>(part.y) - whole.y,
                            static_cast<long long>(part.width), static_cast<long long>(part.height),
                            static_cast<long long>(whole.width), static_cast<long long>(whole.height),
                            static_cast<long long>(ShadowBlur), static_cast<long long>(ShadowOpacity),
                            static_cast<long long>(colour.GetRGBA()), static_cast<long long>(Angle)})
        key.AddInt(value);
    // Comes before Find, because forgetting afterwards could remove the very picture that kept
    // points to.
    if (rect.width != ShadowCacheRect.width || rect.height != ShadowCacheRect.height)
        CKeptPictures::Forget(this);
    const wxBitmap* kept = KeepShadow ? CKeptPictures::Find(this, key.Get()) : nullptr;
    wxBitmap made;
    if (!kept)
    {
        wxImage shape = TransparentImage(columns.BufferLength, rows.BufferLength);
        if (!shape.IsOk())
            return;
        if (wxGraphicsContext* shadowContext = wxGraphicsContext::Create(shape))
        {
            shadowContext->SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
            // Each pairing of a column span with a row span is a cell of the buffer, up to nine in
            // all. The path is filled once per cell, clipped to it.
            for (const ShapeShadowSpans::Span& column : columns.Spans)
                for (const ShapeShadowSpans::Span& row : rows.Spans)
                {
                    shadowContext->PushState();
                    shadowContext->Clip(column.Buffer, row.Buffer, column.Length, row.Length);
                    wxGraphicsMatrix matrix = shadowContext->CreateMatrix();
                    // Moves the path so that the cell's part of the whole lands at its place in
                    // the buffer: a span taken from 380 and stored at 20 shifts by -360, plus the
                    // margin.
                    matrix.Translate(margin + column.Buffer - column.Full, margin + row.Buffer - row.Full);
                    wxGraphicsPath moved = shadowContext->CreatePath();
                    moved.AddPath(*path);
                    moved.Transform(matrix);
                    shadowContext->FillPath(moved, wxODDEVEN_RULE);
                    shadowContext->PopState();
                }
            // Deleting the context writes its drawing into the image, so this has to happen before
            // the blur reads it.
            delete shadowContext;
        }
        // The blur runs over the joined buffer, side pieces included, because they feed colour
        // into the main part. They are cut away afterwards, and what is left has the size of part.
        wxImage blurred = BlurredShadow(shape, ShadowOpacity, ShadowBlur, colour);
        if (columns.Spans.size() > 1 || rows.Spans.size() > 1)
            blurred = blurred.GetSubImage(wxRect(columns.Main.Buffer, rows.Main.Buffer, part.width, part.height));
        made = wxBitmap(blurred);
        ShadowCacheRect = rect;
        if (KeepShadow)
            kept = CKeptPictures::Keep(this, key.Get(), made);
    }
    // Falls back to the local bitmap when nothing is being kept.
    const wxBitmap& shadow = kept ? *kept : made;
    if (shadow.IsOk())
        context->DrawBitmap(shadow, part.x, part.y, shadow.GetWidth(), shadow.GetHeight());
}

// May leave a rotation on the context, so callers save the state before or discard the context
// after. Without an outline nothing is drawn, not even the shadow.
void CWebShape::DrawShape(wxGraphicsContext* context, wxRect& rect)
{
    if (!context || !OutlinePath)
        return;
    int x = rect.x, y = rect.y, w = rect.width, h = rect.height;

    // An inset border is not stroked; it only pushes the shape inwards. A width of 3 moves the
    // corner by 6 and takes 12 from each side length.
    if (ShapeBorderStyle == BorderInset && ShapeBorderWidth > 0)
    {
        ShapeBorderWidth = std::min(ShapeBorderWidth, 16);
        x += 2 * ShapeBorderWidth;
        y += 2 * ShapeBorderWidth;
        w -= 4 * ShapeBorderWidth;
        h -= 4 * ShapeBorderWidth;
    }
    if (Angle != 0)
    {
        // Turns about the middle of the rectangle: the last translation applies to the points
        // first, then the rotation, then the move back.
        const int cx = x + w / 2;
        const int cy = y + h / 2;
        context->Translate(cx, cy);
        context->Rotate(DegToRad(Angle));
        context->Translate(-cx, -cy);
    }
    // Taken after the inset but before the room for the border is removed, so the shadow picture
    // is measured on the larger rectangle.
    wxRect shadowRect(x, y, w, h);

    // A pen paints half its width on either side of the path, so the path shrinks to keep the
    // border inside the rectangle. A width of 4 takes 4 from each side length and moves the corner
    // by 2.
    if (ShapeBorderWidth == 1)
    {
        w -= 1;
        h -= 1;
    }
    else if (ShapeBorderWidth >= 2)
    {
        w -= ShapeBorderWidth;
        h -= ShapeBorderWidth;
        x = static_cast<int>(x + ShapeBorderWidth / 2.0);
        y = static_cast<int>(y + ShapeBorderWidth / 2.0);
    }
    if (w <= 0 || h <= 0)
        return;

    const bool rounded = ShapeType == TypeRoundRect || ShapeType == TypeRoundCorner;
    // Rounded outlines are built at their real size, because scaling would stretch the corners. A
    // new size is stored in OutlineRect before SetType builds the path again, and the rebuild may
    // leave none.
    if (rounded && (w != OutlineRect.width || h != OutlineRect.height))
    {
        OutlineRect = wxRect(x, y, w, h);
        SetType(ShapeType);
        if (!OutlinePath)
            return;
    }
    // Transform changes a path in place, so a copy is moved and OutlinePath stays as built for the
    // next draw.
    wxGraphicsPath path = context->CreatePath();
    path.AddPath(*OutlinePath);
    wxGraphicsPath shadowPath = context->CreatePath();
    {
        wxGraphicsMatrix matrix = context->CreateMatrix();
        wxGraphicsMatrix scale = context->CreateMatrix();
        // A rounded outline runs along the middle of its border, half a
        // pixel past the whole one where the border's width is odd.
        const double middle = rounded && ShapeBorderWidth > 0 && ShapeBorderWidth % 2 == 1 ? 0.5 : 0.0;
        matrix.Translate(x + middle, y + middle);
        if (!rounded)
        {
            // In a box 100 wide, a shape drawn 250 wide has a factor of 2.5, so the point 40 lands
            // at 100, and x is added after that.
            const double sx = static_cast<double>(w) / TableBoxWidth;
            const double sy = static_cast<double>(h) / TableBoxHeight;
            matrix.Scale(sx, sy);
            scale.Scale(sx, sy);
        }
        path.Transform(matrix);
        if (ShadowEnabled)
        {
            shadowPath.AddPath(*OutlinePath);
            // Scaled only, because DrawShadow adds the position itself. For a rounded shape the
            // matrix is still the identity, as its outline already has the right size.
            shadowPath.Transform(scale);
        }
    }

    if (ShadowEnabled)
        DrawShadow(context, shadowRect, &shadowPath);

    switch (FillKind)
    {
    case FillSolid:
    {
        const wxColour colour = GetAlphaColour(BackgroundColor);
        if (colour.IsOk())
        {
            context->SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
            context->FillPath(path, wxODDEVEN_RULE);
        }
        break;
    }
    case FillGradient:
    case FillMultiColorGradient:
        FillGradientPath(context, path, x, y, w, h);
        break;
    case FillImage:
        FillImagePath(context, path);
        break;
    case FillPattern:
    {
        // Starts empty, so a pattern style outside the table leaves the shape unfilled.
        wxBitmap pattern;
        LoadPattern(pattern, ShapePatternStyle);
        if (pattern.IsOk())
        {
            context->SetBrush(wxBrush(pattern));
            context->FillPath(path, wxODDEVEN_RULE);
        }
        break;
    }
    default:
        break;
    }

    // A round rectangle with a solid border gets no stroke here while PngOutput is off; other
    // border styles and shape types do.
    const bool hiddenRoundBorder = ShapeType == TypeRoundRect && ShapeBorderStyle == BorderSolid && !PngOutput;
    if (ShapeBorderWidth > 0 && ShapeBorderStyle != BorderInset && !hiddenRoundBorder && ShapeBorderColor.IsOk())
    {
        wxPenStyle style;
        switch (ShapeBorderStyle)
        {
        case BorderDash: style = wxPENSTYLE_SHORT_DASH; break;
        case BorderDot: style = wxPENSTYLE_DOT; break;
        case BorderDashDot: style = wxPENSTYLE_DOT_DASH; break;
        // The toolkit has no pen with two dots per dash, so long dashes are used.
        case BorderDashDotDot: style = wxPENSTYLE_LONG_DASH; break;
        default: style = wxPENSTYLE_SOLID; break;
        }
        wxPen pen(GetAlphaColour(ShapeBorderColor), ShapeBorderWidth, style);
        pen.SetJoin(ShapeType == TypeRectangle ? wxJOIN_MITER : wxJOIN_ROUND);
        pen.SetCap(wxCAP_BUTT);
        context->SetPen(pen);
        // DrawPath fills as well as strokes. With the fill's brush still set, the inside would be
        // painted twice, which shows on a translucent shape.
        context->SetBrush(*wxTRANSPARENT_BRUSH);
        // The outline lies where its border goes: the context's own
        // half-pixel shift for pens of odd width is not wanted on it.
        const bool offset = context->OffsetEnabled();
        if (rounded && offset)
            context->DisableOffset();
        context->DrawPath(path, wxODDEVEN_RULE);
        // Switched back on only if it was on before, so the context's setting is left as it was
        // found.
        if (rounded && offset)
            context->EnableOffset();
    }
}

// Styles 0 to 7 are a single linear gradient, 8 to 11 two mirrored halves, 12 and 13 radial, and
// 14 to 16 layered effects. Other styles paint nothing.
void CWebShape::FillGradientPath(wxGraphicsContext* context, const wxGraphicsPath& path, int x, int y, int w, int h)
{
    CGradientColor* preset = nullptr;
    if (FillKind == FillMultiColorGradient)
    {
        // The lookup is a hook that may not be set. No hook, an unknown name and an empty preset
        // all end in the two-colour fallback.
        if (CDocumentSettings::GetGradientColor)
            preset = CDocumentSettings::GetGradientColor(GradientName);
        if (preset && preset->m_count <= 0)
            preset = nullptr;
    }
    wxColour a, b;
    if (preset)
    {
        a = GetAlphaColour(preset->m_colors[0]);
        b = GetAlphaColour(preset->m_colors[std::min(preset->m_count, static_cast<int>(CGradientColor::MaxStops)) - 1]);
    }
    else
    {
        // Without a preset the multicolour fill falls back to the two colours.
        a = GetAlphaColour(BackgroundColor);
        b = GetAlphaColour(GradientColor);
    }
    if (!a.IsOk() || !b.IsOk())
        return;
    // These remain the shape's own two colours even when a and b come from a preset.
    const wxColour fill = GetAlphaColour(BackgroundColor);
    const wxColour second = GetAlphaColour(GradientColor);

    // A linear brush from start to end colour, or from the preset's stops.
    auto linear = [&](double x1, double y1, double x2, double y2, const wxColour& from, const wxColour& to,
                      bool mirrored) {
        // The transparent colours are just initial values; SetInterpolationColors replaces both
        // ends. The from and to colours are ignored when there is a preset, so mirrored has to
        // carry the direction.
        if (preset)
        {
            wxGraphicsGradientStops stops(wxTransparentColour, wxTransparentColour);
            SetInterpolationColors(stops, preset, mirrored);
            return context->CreateLinearGradientBrush(x1, y1, x2, y2, stops);
        }
        return context->CreateLinearGradientBrush(x1, y1, x2, y2, from, to);
    };
    auto fillWith = [&](const wxGraphicsBrush& brush) {
        context->SetBrush(brush);
        context->FillPath(path, wxODDEVEN_RULE);
    };

    wxPoint2DDouble from, to;
    bool reversed = false;
    // Reversing swaps the two colours and mirrors the preset together, so both kinds of fill run
    // the same way.
    if (GradientLine(GradientStyle, x, y, w, h, from, to, reversed))
    {
        fillWith(linear(from.m_x, from.m_y, to.m_x, to.m_y, reversed ? b : a, reversed ? a : b, reversed));
        return;
    }
    switch (GradientStyle)
    {
    case 8:
    case 9:
    {
        // The upper half runs into the middle row, the lower half out of it.
        const bool swapped = GradientStyle == 9;
        if (swapped)
        {
            a = second;
            b = fill;
        }
        // For a height of 100 the upper half is clipped to 0 to 50 and the lower to 49 to 100. The
        // shared row prevents a gap in the middle.
        const int hh = h / 2;
        context->Clip(x, y, w, hh);
        fillWith(linear(x, y, x, y + h - hh - 1, b, a, !swapped));
        // Clips intersect, so the first has to go before the second is set; otherwise only the
        // shared row would be painted.
        context->ResetClip();
        context->Clip(x, y + hh - 1, w, hh + 1);
        fillWith(linear(x, y + hh - 1, x, y + h, a, b, swapped));
        context->ResetClip();
        break;
    }
    case 10:
    case 11:
    {
        const bool swapped = GradientStyle == 11;
        if (swapped)
        {
            a = second;
            b = fill;
        }
        // The same scheme from left to right. For a width of 100 the left half covers 0 to 50, and
        // the right one starts at 49 and reaches one pixel beyond the edge.
        const int ww = w / 2;
        context->Clip(x, y, ww, h);
        fillWith(linear(x, y, x + w - ww - 1, y, b, a, !swapped));
        context->ResetClip();
        context->Clip(x + ww - 1, y, ww + 2, h);
        fillWith(linear(x + ww - 1, y, x + w, y, a, b, swapped));
        context->ResetClip();
        break;
    }
    case 12:
    case 13:
    {
        const bool swapped = GradientStyle == 13;
        if (swapped)
        {
            a = second;
            b = fill;
        }
        wxPoint2DDouble centre;
        int g = 0;
        // The radius comes back in g and covers the corners, so the outer colour is reached there
        // and not at the nearer sides. Style 12 runs from a in the centre to b, 13 the other way
        // round.
        GradientCircle(x, y, w, h, centre, g);
        const double cx = centre.m_x;
        const double cy = centre.m_y;
        if (preset)
        {
            wxGraphicsGradientStops stops(wxTransparentColour, wxTransparentColour);
            SetInterpolationColors(stops, preset, swapped);
            fillWith(context->CreateRadialGradientBrush(cx, cy, cx, cy, g, stops));
        }
        else
            fillWith(context->CreateRadialGradientBrush(cx, cy, cx, cy, g, a, b));
        break;
    }
    case 14:
    {
        if (fill.IsOk())
            fillWith(context->CreateBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID)));
        if (!GradientColor.IsOk())
            break;
        context->Clip(x, y, w, h / 2);
        // A glaze over the solid fill, on the upper half only: the second colour fades from alpha
        // 150 to 50 and lets the fill show through.
        fillWith(context->CreateLinearGradientBrush(x, y, x, y + h - h / 2, WithAlpha(GradientColor, 150),
                                                    WithAlpha(GradientColor, 50)));
        context->ResetClip();
        break;
    }
    case 15:
    {
        if (fill.IsOk())
            fillWith(context->CreateBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID)));
        // Two stops share the position 0.5 and take effect in the order they are added, so the
        // colour jumps there from b at alpha 66 to a, which draws a hard line across the middle.
        wxGraphicsGradientStops stops(a, WithAlpha(b, 100));
        stops.Add(WithAlpha(b, 100), 0.0);
        stops.Add(WithAlpha(b, 66), 0.5);
        stops.Add(a, 0.5);
        stops.Add(WithAlpha(b, 50), 0.8);
        stops.Add(WithAlpha(b, 100), 1.0);
        fillWith(context->CreateLinearGradientBrush(x, y, x, y + h, stops));
        break;
    }
    case 16:
    {
        // The colour a already carries the opacity. Applying it again changes nothing, since the
        // alpha is set and not multiplied.
        fillWith(context->CreateBrush(wxBrush(GetAlphaColour(a), wxBRUSHSTYLE_SOLID)));
        wxGraphicsGradientStops stops(a, wxColour(255, 255, 255, 100));
        // The second colour is strong at the top, almost clear a quarter of the way down and
        // strong again at the bottom, laid over the solid fill.
        stops.Add(WithAlpha(b, 180), 0.0);
        stops.Add(WithAlpha(b, 10), 0.25);
        stops.Add(WithAlpha(b, 180), 1.0);
        fillWith(context->CreateLinearGradientBrush(x, y, x, y + h, stops));
        break;
    }
    default:
        break;
    }
}

void CWebShape::FillImagePath(wxGraphicsContext* context, const wxGraphicsPath& path)
{
    if (!ImageFillBitmap)
    {
        wxImage image;
        // A picture that fails to load leaves ImageFillBitmap empty, so the shape goes unfilled
        // and the next draw tries again.
        if (!LoadBoundedPicture(image, ShapeBackgroundImage))
            return;
        if (ShapeOpacity != 100)
        {
            // The loop below needs an alpha channel. Existing alpha is scaled rather than
            // replaced, so transparent parts stay transparent: 200 at an opacity of 50 becomes
            // 100.
            if (!image.HasAlpha())
                image.InitAlpha();
            unsigned char* alpha = image.GetAlpha();
            // Widened before multiplying, so that the pixel count of a large picture does not
            // overflow an int.
            const size_t count = static_cast<size_t>(image.GetWidth()) * image.GetHeight();
            const int opacity = std::clamp(ShapeOpacity, 0, 100);
            for (size_t i = 0; i < count; ++i)
                alpha[i] = static_cast<unsigned char>(alpha[i] * opacity / 100);
        }
        ImageFillBitmap = std::make_unique<wxBitmap>(image);
    }
    if (ImageFillBitmap->IsOk())
        TileBitmapInPath(context, path, *ImageFillBitmap);
}

// Fills an image of its own, the size of the outline's box, and draws that in place. A bitmap
// brush used on the context directly would start its tiles at the context's origin, not at the
// shape's corner.
void CWebShape::TileBitmapInPath(wxGraphicsContext* context, const wxGraphicsPath& path, const wxBitmap& tile)
{
    double bx, by, bw, bh;
    path.GetBox(&bx, &by, &bw, &bh);
    const int width = static_cast<int>(bw);
    const int height = static_cast<int>(bh);
    if (!IsPaintableSize(width, height))
        return;

    // The image tiles from the top-left corner of the outline's box.
    wxImage tiles = TransparentImage(width, height);
    if (!tiles.IsOk())
        return;
    if (wxGraphicsContext* tileContext = wxGraphicsContext::Create(tiles))
    {
        wxGraphicsPath moved = tileContext->CreatePath();
        moved.AddPath(path);
        wxGraphicsMatrix matrix = tileContext->CreateMatrix();
        // The path arrives at its drawing position; the shift brings its box to the image's
        // corner, where the first tile starts.
        matrix.Translate(-bx, -by);
        moved.Transform(matrix);
        tileContext->SetBrush(wxBrush(tile));
        tileContext->FillPath(moved, wxODDEVEN_RULE);
        // As with the shadow, the drawing reaches the image when the context is deleted, so the
        // bitmap is made after that.
        delete tileContext;
    }
    const wxBitmap bitmap(tiles);
    context->DrawBitmap(bitmap, bx, by, bitmap.GetWidth(), bitmap.GetHeight());
}
