/*
 * Maps an effect's type id to everything the program does with it: its name, its dialog rows, its
 * image operation and its estimated cost. The id indexes the name and work tables directly and is
 * searched for in the table of row sets, so all of these and the switch in RunEffectOperation must
 * agree on the numbering. The rows supply both the start values of a new record and the ranges to
 * which one is limited. ApplyTo and GetWork each limit a copy of the record first, so the estimate
 * describes the values that really run. Serialize chooses the stored fields by the range the id
 * falls in.
 */
#include "imaging/Effect.h"

#include "foundation/ShadowBlur.h"
#include "foundation/wxSerialize.h"
#include "imaging/ImageEx.h"
#include "imaging/ImagingSettings.h"

#include <wx/filename.h>

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(CEffect, wxObject);

namespace
{
// Position is the type id: entry 29 is "Pixelate" because case 29 below pixelates. Inserting a
// name in the middle would shift the names of the ids after it.
const char* const EffectNames[CEffect::TypeCount] = {
    "More Contrast", "Less Contrast", "More Brightness", "Less Brightness", "Rotate Left",
    "Rotate Right", "Flip Horizontal", "Flip Vertical", "Gray Scale", "Negative",
    "Sepia", "Edge", "Edge NonLinear", "Erode", "Blur",
    "Soften", "Sharpen", "Cylinder", "Pinch", "Punch",
    "Twirl", "Jitter", "Median", "Noise", "Resample",
    "Emboss", "Stencil", "Colorize", "Crop", "Pixelate",
    "Oil Painting", "Soft Edges", "Inner BevelFrame", "Splash", "Hue/Saturation",
    "FishEye", "Metallic", "Gold", "Ice", "Old Photo",
    "Blur More", "Sharpen More", "Motion Blur", "Psychedelic", "Solarize",
    "Rotate Channels", "Rotate Channels", "Rotate Channels", "Rotate Channels", "Rotate Channels",
    "Invert Luminance", "Ripple", "Mosaic Tiles", "Sobel", "Threshold",
    "Sketch", "Pencil", "Water Reflection", "Laplace", "Impressionism",
    "Gaussian Blur", "Neon Glow", "Glow", "Replace Color", "Texture",
    "Frame", "Thermique", "Aquarelle", "Black", "Comic",
    "Diffuse", "EmbossMore", "Engrave", "EngraveMore", "Flame",
    "Buttonize", "Slice", "Shape", "Split", "Reflection",
};

using EffectRow = CEffect::Parameter;

// A text row has no integer target, so its zero range is not applied and SetStartValues passes
// over it.
const EffectRow EffectRowsStencil[] = {{"Stencil", CEffect::FieldText, 0, 0, 0, 0}};
// Colour rows leave the integer columns at 0 and use only the last one; here the start colour is
// pure red.
const EffectRow EffectRowsColorize[] = {{"Color", CEffect::FieldColor1, 0, 0, 0, 0xFF0000}};
const EffectRow EffectRowsPixelate[] = {{"Pixel Size", CEffect::FieldP1, 2, 50, 4, 0}};
const EffectRow EffectRowsOilPainting[] = {{"Size", CEffect::FieldP1, 1, 8, 2, 0},
                                           {"Coarseness", CEffect::FieldP2, 3, 255, 50, 0}};
const EffectRow EffectRowsSoftEdges[] = {{"Width", CEffect::FieldP1, 0, 100, 10, 0}};
const EffectRow EffectRowsBevelFrame[] = {{"Width", CEffect::FieldP1, 2, 50, 20, 0},
                                          {"Smooth", CEffect::FieldP2, 0, 50, 10, 0}};
const EffectRow EffectRowsSplash[] = {{"Size", CEffect::FieldP1, 2, 50, 10, 0}};
const EffectRow EffectRowsHueSaturation[] = {{"Hue", CEffect::FieldP1, 0, 200, 100, 0},
                                             {"Saturation", CEffect::FieldP2, 0, 200, 100, 0}};
const EffectRow EffectRowsFishEye[] = {{"Value", CEffect::FieldP1, -255, 255, 0, 0}};
// One row array serves types 36, 37 and 38, so a changed range affects all three.
const EffectRow EffectRowsMetallic[] = {{"Value", CEffect::FieldP1, 0, 255, 0, 0}};
const EffectRow EffectRowsOldPhoto[] = {{"Value", CEffect::FieldP1, 0, 100, 20, 0}};
const EffectRow EffectRowsMotionBlur[] = {{"Angle", CEffect::FieldP1, 0, 360, 0, 0},
                                          {"Radius", CEffect::FieldP2, 0, 100, 10, 0}};
const EffectRow EffectRowsPsychedelic[] = {{"Value", CEffect::FieldP1, 0, 100, 50, 0},
                                           {"Frequency", CEffect::FieldP2, 0, 40, 20, 0}};
const EffectRow EffectRowsSolarize[] = {{"Value", CEffect::FieldP1, 0, 128, 64, 0}};
const EffectRow EffectRowsRipple[] = {{"Value", CEffect::FieldP1, 0, 100, 20, 0}};
const EffectRow EffectRowsMosaic[] = {{"Pixel Size", CEffect::FieldP1, 5, 100, 20, 0}};
const EffectRow EffectRowsThreshold[] = {{"Value", CEffect::FieldP1, 0, 255, 128, 0}};
const EffectRow EffectRowsSketch[] = {{"Value", CEffect::FieldP1, 0, 255, 128, 0}};
// Rows stand in dialog order, not field order: Distance is P2, Distortion P3 and Frequency P1. The
// target column ties a row to its field, so rows may be reordered without changing stored records.
const EffectRow EffectRowsWaterReflection[] = {{"Distance", CEffect::FieldP2, 0, 100, 100, 0},
                                               {"Distortion", CEffect::FieldP3, -100, 100, 0, 0},
                                               {"Frequency", CEffect::FieldP1, 1, 100, 10, 0}};
const EffectRow EffectRowsImpressionism[] = {{"Hue", CEffect::FieldP1, 0, 200, 30, 0}};
const EffectRow EffectRowsGaussianBlur[] = {{"Radius", CEffect::FieldP2, 5, 100, 8, 0}};
const EffectRow EffectRowsNeonGlow[] = {{"Color", CEffect::FieldColor1, 0, 0, 0, 0x8A2BE2},
                                        {"Radius", CEffect::FieldP2, 4, 200, 140, 0},
                                        {"Amount", CEffect::FieldP1, 0, 100, 20, 0}};
const EffectRow EffectRowsGlow[] = {{"Radius", CEffect::FieldP2, 4, 200, 140, 0},
                                    {"Amount", CEffect::FieldP1, 0, 100, 20, 0}};
const EffectRow EffectRowsReplaceColor[] = {{"Color", CEffect::FieldColor1, 0, 0, 0, 0xFFFFFF},
                                            {"New Color", CEffect::FieldColor2, 0, 0, 0, 0xC0C0C0},
                                            {"Tolerance", CEffect::FieldP1, 0, 255, 0, 0}};
const EffectRow EffectRowsAquarelle[] = {{"Value", CEffect::FieldP1, 0, 255, 5, 0}};
const EffectRow EffectRowsDiffuse[] = {{"Value", CEffect::FieldP1, 0, 255, 6, 0}};
// The operation takes these in another order: RunEffectOperation passes height, elevation, then
// angle.
const EffectRow EffectRowsButtonize[] = {{"Angle", CEffect::FieldP1, 0, 360, 135, 0},
                                         {"Height", CEffect::FieldP2, 0, 255, 20, 0},
                                         {"Elevation", CEffect::FieldP3, 0, 255, 10, 0}};
const EffectRow EffectRowsSlice[] = {{"X", CEffect::FieldP1, 0, 99, 3, 0},
                                     {"Y", CEffect::FieldP2, 0, 99, 3, 0}};
// The counts may be 0 here; RunEffectOperation raises them to 1 before splitting.
const EffectRow EffectRowsSplit[] = {{"Horizontal", CEffect::FieldP1, 0, 99, 3, 0},
                                     {"Vertical", CEffect::FieldP2, 0, 99, 3, 0},
                                     {"Space", CEffect::FieldP3, 0, 99, 5, 0}};
const EffectRow EffectRowsReflection[] = {{"Amount", CEffect::FieldP1, 0, 100, 80, 0}};

// Ties a type id to its rows. Rows points into the static arrays above and is not owned; it is
// null when Count is 0.
struct EffectRowSet
{
    int Type;
    const EffectRow* Rows;
    int Count;
};

// The array length is deduced from the argument, so Count follows when a row is added or removed.
template <size_t N> EffectRowSet EffectRowsOf(int type, const EffectRow (&rows)[N])
{
    return {type, rows, static_cast<int>(N)};
}

// Texture (64) has a dialog without rows.
const EffectRowSet EffectRowSets[] = {
    EffectRowsOf(26, EffectRowsStencil),       EffectRowsOf(27, EffectRowsColorize),
    EffectRowsOf(29, EffectRowsPixelate),      EffectRowsOf(30, EffectRowsOilPainting),
    EffectRowsOf(31, EffectRowsSoftEdges),     EffectRowsOf(32, EffectRowsBevelFrame),
    EffectRowsOf(33, EffectRowsSplash),        EffectRowsOf(34, EffectRowsHueSaturation),
    EffectRowsOf(35, EffectRowsFishEye),       EffectRowsOf(36, EffectRowsMetallic),
    EffectRowsOf(37, EffectRowsMetallic),      EffectRowsOf(38, EffectRowsMetallic),
    EffectRowsOf(39, EffectRowsOldPhoto),      EffectRowsOf(42, EffectRowsMotionBlur),
    EffectRowsOf(43, EffectRowsPsychedelic),   EffectRowsOf(44, EffectRowsSolarize),
    EffectRowsOf(51, EffectRowsRipple),        EffectRowsOf(52, EffectRowsMosaic),
    EffectRowsOf(54, EffectRowsThreshold),     EffectRowsOf(55, EffectRowsSketch),
    EffectRowsOf(57, EffectRowsWaterReflection), EffectRowsOf(59, EffectRowsImpressionism),
    EffectRowsOf(60, EffectRowsGaussianBlur),  EffectRowsOf(61, EffectRowsNeonGlow),
    EffectRowsOf(62, EffectRowsGlow),          EffectRowsOf(63, EffectRowsReplaceColor),
    {64, nullptr, 0},
    EffectRowsOf(67, EffectRowsAquarelle),     EffectRowsOf(70, EffectRowsDiffuse),
    EffectRowsOf(75, EffectRowsButtonize),     EffectRowsOf(76, EffectRowsSlice),
    EffectRowsOf(78, EffectRowsSplit),         EffectRowsOf(79, EffectRowsReflection),
};

// Returns a pointer into the static table, valid for the whole run. Null means the type has no
// entry, which differs from an entry with no rows: HasDialog relies on that difference for
// Texture.
const EffectRowSet* FindEffectRows(int type)
{
    for (const EffectRowSet& set : EffectRowSets)
    {
        if (set.Type == type)
            return &set;
    }
    return nullptr;
}

// Gives write access to the record field behind a row. Null marks colour and text targets, which
// is how SetStartValues and ClampToRanges tell them from integer rows. P5 and P6 have no Field
// value, so no row can set or limit them.
int* EffectIntegerField(CEffect& effect, CEffect::Field field)
{
    switch (field)
    {
    case CEffect::FieldP1: return &effect.P1;
    case CEffect::FieldP2: return &effect.P2;
    case CEffect::FieldP3: return &effect.P3;
    case CEffect::FieldP4: return &effect.P4;
    default: return nullptr;
    }
}

// Each cast keeps the low eight bits after the shift: 0x8A2BE2 becomes red 138, green 43, blue
// 226.
wxColour EffectColourOf(unsigned long rgb)
{
    return wxColour(static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8),
                    static_cast<unsigned char>(rgb));
}

// The fixed 3 × 3 kernels, row by row from the top.
long EffectEdgeKernel[9] = {-1, -1, -1, -1, 8, -1, -1, -1, -1};
// The weights sum to 9, the number the Filter calls pass after the kernel size. The soften kernel
// (16) and the sharpen kernel (15 - 8 = 7) match their calls in the same way, so change weights
// and call together.
long EffectBoxKernel[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
long EffectSoftenKernel[9] = {1, 1, 1, 1, 8, 1, 1, 1, 1};
long EffectSharpenKernel[9] = {-1, -1, -1, -1, 15, -1, -1, -1, -1};
long EffectEmbossKernel[9] = {0, 0, -1, 0, 0, 0, 1, 0, 0};

const wxColour EffectGrey128(128, 128, 128);

// The work per pixel of each type at its costliest values, measured and
// rounded up; one unit is about the time of the simplest point filters.
const unsigned short EffectWorkPerPixel[CEffect::TypeCount] = {
    3,   2,   1,   1,   0,   0,   3,   4,   2,   1,   // 0 to 9
    1,   17,  30,  33,  16,  11,  14,  17,  15,  14,  // 10 to 19
    17,  10,  100, 7,   5,   8,   0,   27,  1,   4,   // 20 to 29
    770, 133, 12,  7,   32,  10,  2,   3,   3,   6,   // 30 to 39
    16,  16,  168, 1,   2,   5,   5,   5,   5,   5,   // 40 to 49
    36,  82,  1,   42,  4,   63,  62,  75,  24,  230, // 50 to 59
    68,  111, 96,  8,   0,   0,   3,   2,   1,   9,   // 60 to 69
    5,   8,   4,   7,   2,   143, 0,   0,   2,   7,   // 70 to 79
};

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
    // Ids 4 and 5, the two rotations, have no case and reach the default, which leaves the picture
    // as it is.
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
    // The first argument selects the distortion and does not follow the order of the ids: types
    // 17, 18, 19 and 20 pass 3, 1, 0 and 2.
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
        // The converted colour carries hue in its red channel and saturation in its green one; the
        // third component is not passed on. An invalid colour is replaced by white before the
        // conversion.
        const wxColour hsl = CImageEx::RGBtoHSL(e.Color1.IsOk() ? e.Color1 : *wxWHITE);
        image.Colorize(hsl.Red(), hsl.Green(), 1.0f);
        break;
    }
    case 28:
    {
        // Kept inside the picture and at least one pixel each way.
        if (w <= 0 || h <= 0)
            break;
        // P3 to P6 are the left, top, right and bottom edges. No dialog row covers them, so
        // ClampToRanges has not limited them and it must happen here. With a width of 100 and P3 =
        // 150, left becomes 99 and right can only be 100, one column. The early exit for an empty
        // picture matters because std::clamp needs a lower bound not above the upper one.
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
    // The second pass filters the result of the first, which strengthens the effect of type 14;
    // type 41 does the same with the sharpen kernel.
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
    // Types 45 to 49 pass 1 to 5, so these five ids must stay consecutive.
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
    // Both colours must be valid, with no fallback to white as in Colorize and Neon Glow. Color2
    // is invalid in a new record, so without SetStartValues or a stored colour nothing is
    // replaced.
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

// A new record has no type, so it has no name and no rows and changes no pixel. Color2 starts as
// an invalid colour, unlike Color1, which starts white.
CEffect::CEffect()
    : Type(TypeNone), P1(0), P2(0), Color1(255, 255, 255), Color2(), P3(0), P4(0), P5(0), P6(0)
{
}

// Fields are copied by hand, and the wxObject base is built afresh. A new field must be added here
// and in operator=, or copies lose it, including the limited copy that ApplyTo runs.
CEffect::CEffect(const CEffect& other)
    : wxObject(), Type(other.Type), P1(other.P1), P2(other.P2), Color1(other.Color1), Color2(other.Color2),
      P3(other.P3), P4(other.P4), P5(other.P5), P6(other.P6), Text(other.Text)
{
}

CEffect& CEffect::operator=(const CEffect& other)
{
    if (this != &other)
    {
        Type = other.Type;
        P1 = other.P1;
        P2 = other.P2;
        Color1 = other.Color1;
        Color2 = other.Color2;
        P3 = other.P3;
        P4 = other.P4;
        P5 = other.P5;
        P6 = other.P6;
        Text = other.Text;
    }
    return *this;
}

CEffect::~CEffect() = default;

// The layout depends on the id: below 27 only the type, 27 one colour, 28 four integers, 29 to 38
// two integers, and from 39 on all fields. An Oil Painting is thus stored as 30, P1, P2. There is
// no upper limit on the id: one above 79 uses the full layout, and the lookups and the switch
// treat it as unknown.
bool CEffect::Serialize(wxSerialize& archive)
{
    // The type goes first because a reader needs it to know which fields follow.
    if (archive.IsStoring())
        archive << Type;
    else
        archive >> Type;
    // Also stops after a failed read, when Type cannot be relied on to choose a layout.
    if (!archive.IsOk() || Type < TypeColorize)
        return archive.IsOk();

    const bool storing = archive.IsStoring();
    // One lambda handles both directions, so the order of the calls below is the order for writing
    // and for reading alike.
    auto item = [&](int& value) {
        if (storing)
            archive << value;
        else
            archive >> value;
    };
    // Colorize and Crop also satisfy the Type <= 38 test further down, so they must be handled
    // before it.
    if (Type == TypeColorize)
    {
        SerializeColor(archive, Color1);
        return archive.IsOk();
    }
    if (Type == TypeCrop)
    {
        item(P3);
        item(P4);
        item(P5);
        item(P6);
        return archive.IsOk();
    }
    if (Type <= 38)
    {
        item(P1);
        item(P2);
        return archive.IsOk();
    }
    // P3 to P6 come before P1 and P2. This order is the stored format: changing it would make
    // existing data load into the wrong fields.
    item(P3);
    item(P4);
    item(P5);
    item(P6);
    item(P1);
    item(P2);
    SerializeColor(archive, Color1);
    SerializeColor(archive, Color2);
    if (storing)
        archive << Text;
    else
        archive >> Text;
    return archive.IsOk();
}

wxString CEffect::GetName() const
{
    return GetName(Type);
}

wxString CEffect::GetName(int type)
{
    // The same test keeps the index inside the table; a record of type -1 gets an empty name.
    if (type < 0 || type >= TypeCount)
        return wxString();
    return wxString(EffectNames[type]);
}

bool CEffect::HasDialog(int type)
{
    // Tests for an entry, not for rows, so Texture has a dialog although its row count is 0, while
    // Crop, which has no entry, has none.
    return type != TypeStencil && FindEffectRows(type) != nullptr;
}

const CEffect::Parameter* CEffect::GetParameters(int type, int& count)
{
    // The count is written in every case, so a caller's loop runs zero times for a null result.
    // Null does not mean that there is no dialog: Texture gives null as well.
    const EffectRowSet* set = FindEffectRows(type);
    count = set ? set->Count : 0;
    return set ? set->Rows : nullptr;
}

// Type must be set before the call, since it selects the rows. Fields without a row keep their
// value, apart from the two set at the end. Type 57 ends with P2 = 100, P3 = 0, P1 = 10 and P4 =
// 100.
void CEffect::SetStartValues()
{
    int count = 0;
    const Parameter* rows = GetParameters(Type, count);
    for (int i = 0; i < count; ++i)
    {
        const Parameter& row = rows[i];
        // The null test separates the row kinds: integer rows take Start, colour rows take
        // StartColour, and a text row matches no branch.
        if (int* value = EffectIntegerField(*this, row.Target))
            *value = row.Start;
        else if (row.Target == FieldColor1)
            Color1 = EffectColourOf(row.StartColour);
        else if (row.Target == FieldColor2)
            Color2 = EffectColourOf(row.StartColour);
    }
    if (Type == TypeWaterReflection)
        P4 = 100;
    else if (Type == TypeTexture)
        P1 = 255;
}

// Values are cut off, not wrapped: for Motion Blur an angle of 370 becomes 360 and a radius of 500
// becomes 100. Colours, text, P5 and P6 stay as they are. Each row's minimum must not exceed its
// maximum, as std::clamp requires.
void CEffect::ClampToRanges()
{
    int count = 0;
    const Parameter* rows = GetParameters(Type, count);
    for (int i = 0; i < count; ++i)
    {
        if (int* value = EffectIntegerField(*this, rows[i].Target))
            *value = std::clamp(*value, rows[i].Minimum, rows[i].Maximum);
    }
}

wxString CEffect::GetStencilFolder()
{
    // ResourcesFolder may be unset, so it is tested before it is called; both an unset hook and an
    // empty answer lead to an empty result.
    const wxString resources = CImagingSettings::ResourcesFolder ? CImagingSettings::ResourcesFolder() : wxString();
    if (resources.empty())
        return wxString();
    return wxFileName(resources, wxEmptyString).GetPath() + "/stencils";
}

void CEffect::ApplyTo(CImageEx& image, const wxSize& objectSize) const
{
    // Values from a file are limited to what the effect dialog allows.
    CEffect limited(*this);
    // Only the copy is limited, so this record keeps the values it was read with and would store
    // them unchanged.
    limited.ClampToRanges();
    RunEffectOperation(image, limited, objectSize);
}

int CEffect::GetWorkPerPixel(int type)
{
    return type >= 0 && type < TypeCount ? EffectWorkPerPixel[type] : 0;
}

// Multiplies work per pixel, share and pixel count. A Gaussian Blur of radius 8 on a million
// pixels gives 68 × 9/101 × 1,000,000, rounded up to 6,059,406.
long long CEffect::GetWork(const wxSize& picture) const
{
    CEffect limited(*this);
    limited.ClampToRanges();
    // The share of the costliest values' work, for the types whose work
    // grows with a window, a distance or a number of steps.
    double share = 1.0;
    // The divisors come from the row maxima, so a changed maximum in a row array needs the
    // matching divisor here; otherwise the share no longer reaches exactly 1 at the costliest
    // values.
    switch (Type)
    {
    case 30: // a (2 size + 1)² window and a histogram of coarseness + 1 bins
        // At the maxima, size 8 gives 17² = 289 and coarseness 255 gives 256 bins, 545 in all. The
        // start values 2 and 50 give 25 + 51 = 76, a share of about 0.14, or some 107 of the 770
        // units per pixel.
        share = ((2.0 * limited.P1 + 1) * (2.0 * limited.P1 + 1) + limited.P2 + 1) / (17.0 * 17.0 + 256.0);
        break;
    case 31: // one pass for each pixel of the width
        share = (limited.P1 + 1.0) / 101.0;
        break;
    case 42: // the pixels along twice the radius
        share = (2.0 * limited.P2 + 1) / 201.0;
        break;
    case 60: // a kernel as wide as the radius
        share = (limited.P2 + 1.0) / 101.0;
        break;
    // Both glows keep their radius in P2 with a maximum of 200; the start value 140 gives 141/201,
    // about 0.7.
    case 61:
    case 62:
        share = (limited.P2 + 1.0) / 201.0;
        break;
    default:
        break;
    }
    // Negative sides, as in wxDefaultSize, count as 0. Multiplying as double avoids integer
    // overflow: 100,000 × 100,000 does not fit a 32-bit int.
    const double pixels = static_cast<double>(std::max(picture.GetWidth(), 0)) * std::max(picture.GetHeight(), 0);
    const double work = std::ceil(GetWorkPerPixel(Type) * share * pixels);
    // The limit must come before the cast, because converting a double beyond the range of long
    // long is undefined. At 1e18 a caller can still add up nine such results without overflow.
    return static_cast<long long>(std::min(work, 1e18));
}

// The records' values play no part, only their types, and a repeated effect counts each time.
// Three Oil Paintings come to 2310 units per pixel and stay under the 3000 of MaxEffectListWork; a
// fourth makes 3080 and goes over. An empty list gives 0.
long long GetEffectListWork(const CArrayEffect& effects)
{
    long long work = 0;
    for (const CEffect& effect : effects)
        work += CEffect::GetWorkPerPixel(effect.Type) * MaxPaintPixels;
    return work;
}
