#include "platform/PageTextPainter.h"

#include "foundation/KeptList.h"
#include "platform/GlyphMaskCache.h"
#include "platform/MaskBlend.h"
#include "platform/PageFonts.h"
#include "platform/PageTextDC.h"

#include <wx/dc.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include FT_OUTLINE_H
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <string>
#include <vector>

namespace
{
const PangoFontDescription* DescriptionOf(const wxFont& font)
{
    if (!font.IsOk())
        return nullptr;
    const wxNativeFontInfo* info = font.GetNativeFontInfo();
    return info ? info->description : nullptr;
}

// The font's size in pixels at 96 pixels per inch.
double PixelSizeOf(const PangoFontDescription* description)
{
    const double size = pango_font_description_get_size(description) / double(PANGO_SCALE);
    return pango_font_description_get_size_is_absolute(description) ? size : size * 96.0 / 72.0;
}

// How much the browser slants a face that has no italic of its own: a
// quarter of the height, to the right.
constexpr double BrowserSlant = 0.25;

// The font's glyphs as the browser makes them where the font system would
// make them otherwise; the caller destroys it. With rehint, hinted up and
// down as the browser hints every face it falls back to, where the font
// system asks for none for this face (fontconfig's own settings for some
// faces, such as the ideographs' fallback face). A face the font system
// thickens itself for bold gives its regular glyphs, which the browser
// thickens its own way (unthickened is then true); a face it slants itself
// for italic is slanted as the browser slants it, unhinted (slanted), as is
// an upright face where the text is italic. Null where the font's own glyphs
// stand.
cairo_scaled_font_t* BrowserScaled(PangoFont* font, bool rehint, bool italic, bool& unthickened, bool& slanted)
{
    unthickened = false;
    slanted = false;
    if (!PANGO_IS_FC_FONT(font) || !PANGO_IS_CAIRO_FONT(font))
        return nullptr;
    FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(font));
    if (!pattern)
        return nullptr;
    FcBool hinting = FcTrue;
    int style = FC_HINT_SLIGHT;
    const bool unhinted = (FcPatternGetBool(pattern, FC_HINTING, 0, &hinting) == FcResultMatch && !hinting) ||
                          (FcPatternGetInteger(pattern, FC_HINT_STYLE, 0, &style) == FcResultMatch &&
                           style == FC_HINT_NONE);
    const bool hint = rehint && unhinted;
    FcBool embolden = FcFalse;
    const bool emboldened = FcPatternGetBool(pattern, FC_EMBOLDEN, 0, &embolden) == FcResultMatch && embolden;
    FcMatrix* shape = nullptr;
    const bool shaped = FcPatternGetMatrix(pattern, FC_MATRIX, 0, &shape) == FcResultMatch && shape &&
                        shape->xy != 0 && shape->xx == 1 && shape->yy == 1 && shape->yx == 0;
    int slant = FC_SLANT_ROMAN;
    const bool upright =
        italic && !CPageTextDC::IsColourFace(font) &&
        (FcPatternGetInteger(pattern, FC_SLANT, 0, &slant) != FcResultMatch || slant == FC_SLANT_ROMAN);
    const bool oblique = shaped || upright;
    cairo_scaled_font_t* own = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
    if (!(hint || emboldened || oblique) || !own)
        return nullptr;
    FcPattern* changed = FcPatternDuplicate(pattern);
    if (!changed)
        return nullptr;
    if (hint)
    {
        FcPatternDel(changed, FC_HINTING);
        FcPatternAddBool(changed, FC_HINTING, FcTrue);
        FcPatternDel(changed, FC_HINT_STYLE);
        FcPatternAddInteger(changed, FC_HINT_STYLE, FC_HINT_SLIGHT);
    }
    if (emboldened)
    {
        FcPatternDel(changed, FC_EMBOLDEN);
        FcPatternAddBool(changed, FC_EMBOLDEN, FcFalse);
    }
    if (shaped)
        FcPatternDel(changed, FC_MATRIX);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(changed);
    FcPatternDestroy(changed);
    cairo_matrix_t matrix;
    cairo_matrix_t ctm;
    cairo_scaled_font_get_font_matrix(own, &matrix);
    cairo_scaled_font_get_ctm(own, &ctm);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_scaled_font_get_font_options(own, options);
    if (oblique)
    {
        // Font space runs down: the top of a letter, above its baseline,
        // goes right.
        matrix.xy = -BrowserSlant * matrix.yy;
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    }
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &matrix, &ctm, options);
    cairo_font_options_destroy(options);
    cairo_font_face_destroy(face);
    if (cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS)
    {
        cairo_scaled_font_destroy(scaled);
        return nullptr;
    }
    unthickened = emboldened;
    slanted = oblique;
    return scaled;
}

// Whether the two fonts are drawn from one face: the same file and face
// within it.
bool SameFace(PangoFont* font, PangoFont* other)
{
    if (!font || !other || !PANGO_IS_FC_FONT(font) || !PANGO_IS_FC_FONT(other))
        return false;
    if (font == other)
        return true;
    FcPattern* a = pango_fc_font_get_pattern(PANGO_FC_FONT(font));
    FcPattern* b = pango_fc_font_get_pattern(PANGO_FC_FONT(other));
    FcChar8* fileA = nullptr;
    FcChar8* fileB = nullptr;
    int indexA = 0;
    int indexB = 0;
    return a && b && FcPatternGetString(a, FC_FILE, 0, &fileA) == FcResultMatch &&
           FcPatternGetString(b, FC_FILE, 0, &fileB) == FcResultMatch && FcStrCmp(fileA, fileB) == 0 &&
           FcPatternGetInteger(a, FC_INDEX, 0, &indexA) == FcPatternGetInteger(b, FC_INDEX, 0, &indexB) &&
           indexA == indexB;
}

// How much wider the browser makes a thickened letter's strokes, in pixels,
// for the font's size in pixels: a 24th of the size up to 9 pixels, a 32nd
// from 36 pixels on, in between the share going from one to the other
// evenly.
double ThickeningOf(double size)
{
    constexpr double smallSize = 9, largeSize = 36;
    constexpr double smallShare = 1.0 / 24, largeShare = 1.0 / 32;
    const double along = std::clamp((size - smallSize) / (largeSize - smallSize), 0.0, 1.0);
    return size * (smallShare + along * (largeShare - smallShare));
}

// Units of a thickened outline to the pixel (user space).
constexpr double OutlineUnits = 1024;

// The glyph's outline in the path (user space) widened by width on every
// side taken together (half of it on each), as a stroke of that width
// round it filled with it widens it, appended to to; false, adding
// nothing, where the outline cannot be widened so.
bool Widened(const cairo_path_t* path, double originX, double originY, double width,
             std::vector<cairo_path_data_t>& to)
{
    using Count = decltype(FT_Outline::n_points);
    using End = std::remove_pointer_t<decltype(FT_Outline::contours)>;
    std::vector<FT_Vector> points;
    std::vector<char> tags;
    std::vector<End> ends;
    auto unit = [](double value, double origin) {
        return static_cast<FT_Pos>(std::lround((value - origin) * OutlineUnits));
    };
    auto add = [&](const cairo_path_data_t& point, char tag) {
        // (A glyph lies within a few thousand pixels of its origin.)
        if (!(std::fabs(point.point.x - originX) < 1e6 && std::fabs(point.point.y - originY) < 1e6))
            return false;
        points.push_back({unit(point.point.x, originX), unit(point.point.y, originY)});
        tags.push_back(tag);
        return true;
    };
    // Ends the contour begun at start: its last point dropped where it
    // only comes back to its first (the outline closes each contour).
    std::size_t start = 0;
    auto close = [&]() {
        if (points.size() > start + 1 && tags.back() == FT_CURVE_TAG_ON && points.back().x == points[start].x &&
            points.back().y == points[start].y)
        {
            points.pop_back();
            tags.pop_back();
        }
        if (points.size() < start + 3)
        {
            points.resize(start);
            tags.resize(start);
            return;
        }
        ends.push_back(static_cast<End>(points.size() - 1));
        start = points.size();
    };
    for (int i = 0; i < path->num_data; i += path->data[i].header.length)
    {
        const cairo_path_data_t* data = &path->data[i];
        bool added = true;
        switch (data->header.type)
        {
        case CAIRO_PATH_MOVE_TO:
            close();
            added = add(data[1], FT_CURVE_TAG_ON);
            break;
        case CAIRO_PATH_LINE_TO:
            added = add(data[1], FT_CURVE_TAG_ON);
            break;
        case CAIRO_PATH_CURVE_TO:
            added = add(data[1], FT_CURVE_TAG_CUBIC) && add(data[2], FT_CURVE_TAG_CUBIC) &&
                    add(data[3], FT_CURVE_TAG_ON);
            break;
        case CAIRO_PATH_CLOSE_PATH:
            close();
            break;
        }
        if (!added || points.size() > static_cast<std::size_t>(std::numeric_limits<Count>::max()))
            return false;
    }
    close();
    if (ends.empty() || ends.size() > static_cast<std::size_t>(std::numeric_limits<Count>::max()))
        return true;
    FT_Outline outline{};
    outline.n_contours = static_cast<decltype(outline.n_contours)>(ends.size());
    outline.n_points = static_cast<Count>(points.size());
    outline.points = points.data();
    outline.tags = tags.data();
    outline.contours = ends.data();
    outline.flags = FT_OUTLINE_NONE;
    const FT_Pos strength = static_cast<FT_Pos>(std::lround(width * OutlineUnits));
    if (FT_Outline_Embolden(&outline, strength) != 0)
        return false;
    // Widened about its middle, not towards the right and down.
    FT_Outline_Translate(&outline, -strength / 2, -strength / 2);
    auto point = [&](std::size_t k) {
        cairo_path_data_t data;
        data.point.x = originX + static_cast<double>(points[k].x) / OutlineUnits;
        data.point.y = originY + static_cast<double>(points[k].y) / OutlineUnits;
        return data;
    };
    auto header = [&](cairo_path_data_type_t type, int length) {
        cairo_path_data_t data;
        data.header.type = type;
        data.header.length = length;
        to.push_back(data);
    };
    std::size_t first = 0;
    for (const auto end : ends)
    {
        const std::size_t last = static_cast<std::size_t>(end);
        header(CAIRO_PATH_MOVE_TO, 2);
        to.push_back(point(first));
        for (std::size_t k = first + 1; k <= last;)
            if (tags[k] == FT_CURVE_TAG_CUBIC && k + 1 <= last)
            {
                // The second control point, then the end: the contour's
                // first point where the curve closes it.
                header(CAIRO_PATH_CURVE_TO, 4);
                to.push_back(point(k));
                to.push_back(point(k + 1));
                to.push_back(point(k + 2 <= last ? k + 2 : first));
                k += 3;
            }
            else
            {
                header(CAIRO_PATH_LINE_TO, 2);
                to.push_back(point(k));
                ++k;
            }
        header(CAIRO_PATH_CLOSE_PATH, 1);
        first = last + 1;
    }
    return true;
}

// The outlines of the glyphs in the context's font, each widened by width
// (ThickeningOf), appended to widened. The context's path is used up.
void ThickenedGlyphs(cairo_t* cr, const std::vector<cairo_glyph_t>& glyphs, double width,
                     std::vector<cairo_path_data_t>& widened)
{
    for (const cairo_glyph_t& glyph : glyphs)
    {
        cairo_new_path(cr);
        cairo_glyph_path(cr, &glyph, 1);
        cairo_path_t* outline = cairo_copy_path(cr);
        const std::size_t before = widened.size();
        if (outline->status != CAIRO_STATUS_SUCCESS || !Widened(outline, glyph.x, glyph.y, width, widened))
        {
            widened.resize(before);
            for (int i = 0; i < outline->num_data; ++i)
                widened.push_back(outline->data[i]);
        }
        cairo_path_destroy(outline);
    }
    cairo_new_path(cr);
}

// Glyphs shown from the pictures a face keeps for their size, in their
// font.
struct ShownGlyphs
{
    cairo_scaled_font_t* Font = nullptr;
    std::vector<cairo_glyph_t> Glyphs;
};

// Takes out of glyphs those that the font's face keeps a picture of at the
// font's size (its embedded bitmaps) where the font system has them used,
// as the browser shows them, into shown.
void TakeEmbeddedBitmaps(PangoFont* font, cairo_scaled_font_t* scaled, std::vector<cairo_glyph_t>& glyphs,
                         std::vector<ShownGlyphs>& shown)
{
    if (!PANGO_IS_FC_FONT(font) || cairo_scaled_font_get_type(scaled) != CAIRO_FONT_TYPE_FT)
        return;
    FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(font));
    FcBool bitmaps = FcFalse;
    // A face of coloured pictures is drawn from its pictures at any size.
    const bool colour = CPageTextDC::IsColourFace(font);
    if (!colour &&
        (!pattern || FcPatternGetBool(pattern, FC_EMBEDDED_BITMAP, 0, &bitmaps) != FcResultMatch || !bitmaps))
        return;
    FT_Face face = cairo_ft_scaled_font_lock_face(scaled);
    if (!face)
        return;
    // The face set to the font's size: pictures are used where the face
    // keeps them for that size in whole pixels, for the glyphs that load
    // as pictures.
    bool strike = colour;
    for (int k = 0; FT_HAS_FIXED_SIZES(face) && face->size && k < face->num_fixed_sizes; ++k)
        strike = strike || ((face->available_sizes[k].y_ppem + 32) >> 6) == face->size->metrics.y_ppem;
    std::vector<cairo_glyph_t> kept;
    ShownGlyphs taken;
    if (strike)
        for (const cairo_glyph_t& glyph : glyphs)
        {
            const bool picture = FT_Load_Glyph(face, static_cast<FT_UInt>(glyph.index), FT_LOAD_DEFAULT) == 0 &&
                                 face->glyph->format == FT_GLYPH_FORMAT_BITMAP;
            (picture ? taken.Glyphs : kept).push_back(glyph);
        }
    cairo_ft_scaled_font_unlock_face(scaled);
    if (taken.Glyphs.empty())
        return;
    taken.Font = cairo_scaled_font_reference(scaled);
    shown.push_back(std::move(taken));
    glyphs.swap(kept);
}

// Adds the line's glyph outlines to the context's path, its left edge at x
// and its baseline at baseline, each run in its font hinted as the browser
// hints it (own: the font asked for, whose face the browser hints as the
// font system says; other faces it hints up and down); each glyph placed as
// the font system's own renderer places it, to the last bit. Where the text
// is bold, letters drawn regular are thickened as the browser thickens them;
// where it is italic, letters drawn upright are slanted as it slants them.
// Glyphs the browser shows from their face's pictures are left to shown
// instead.
void LinePath(cairo_t* cr, PangoLayoutLine* line, double x, double baseline, PangoFont* own, bool bold,
              bool italic, std::vector<ShownGlyphs>& shown)
{
    cairo_move_to(cr, x, baseline);
    double originX = x;
    double originY = baseline;
    cairo_get_current_point(cr, &originX, &originY);
    // Each run's glyphs in the font they are filled in; the thickened ones
    // are made first, so that each glyph's outline is read back alone.
    struct FilledRun
    {
        cairo_scaled_font_t* Font = nullptr;
        std::vector<cairo_glyph_t> Glyphs;
        bool Thickened = false;
    };
    std::vector<FilledRun> filled;
    int runX = 0;
    for (GSList* item = line ? line->runs : nullptr; item; item = item->next)
    {
        const auto* run = static_cast<const PangoGlyphItem*>(item->data);
        if (!run || !run->item || !run->glyphs)
            continue;
        PangoFont* font = run->item->analysis.font;
        const double baseX = originX + static_cast<double>(runX) / PANGO_SCALE;
        const double baseY = originY + static_cast<double>(-run->y_offset) / PANGO_SCALE;
        runX += pango_glyph_string_get_width(run->glyphs);
        if (!font || !PANGO_IS_CAIRO_FONT(font))
            continue;
        FilledRun laid;
        int position = 0;
        for (int i = 0; i < run->glyphs->num_glyphs; ++i)
        {
            const PangoGlyphInfo& info = run->glyphs->glyphs[i];
            if (info.glyph != PANGO_GLYPH_EMPTY && !(info.glyph & PANGO_GLYPH_UNKNOWN_FLAG))
                laid.Glyphs.push_back({info.glyph,
                                       baseX + static_cast<double>(position + info.geometry.x_offset) / PANGO_SCALE,
                                       info.geometry.y_offset == 0
                                           ? baseY
                                           : baseY + static_cast<double>(info.geometry.y_offset) / PANGO_SCALE});
            position += info.geometry.width;
        }
        bool unthickened = false;
        bool slanted = false;
        cairo_scaled_font_t* hinted = BrowserScaled(font, !SameFace(font, own), italic, unthickened, slanted);
        cairo_scaled_font_t* scaled = hinted ? hinted : pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
        // Where the text is bold, the browser thickens the letters of a face
        // drawn regular (one fallen back to, whose own bold the layout
        // leaves aside, or one the font system would thicken its own way);
        // they are filled from their outlines.
        // A coloured picture is never thickened; where the text is italic
        // the browser slants the picture itself, not its shape.
        const bool colour = CPageTextDC::IsColourFace(font);
        laid.Thickened =
            bold && !colour && (unthickened || CPageTextDC::BoldnessOf(font) == CPageTextDC::FaceBoldness::Regular);
        if (scaled && !laid.Glyphs.empty() && !laid.Thickened && (!slanted || colour))
            TakeEmbeddedBitmaps(font, scaled, laid.Glyphs, shown);
        if (scaled && !laid.Glyphs.empty())
        {
            laid.Font = cairo_scaled_font_reference(scaled);
            filled.push_back(std::move(laid));
        }
        if (hinted)
            cairo_scaled_font_destroy(hinted);
    }
    std::vector<cairo_path_data_t> widened;
    for (const FilledRun& run : filled)
        if (run.Thickened)
        {
            cairo_set_scaled_font(cr, run.Font);
            cairo_matrix_t size;
            cairo_scaled_font_get_font_matrix(run.Font, &size);
            ThickenedGlyphs(cr, run.Glyphs, ThickeningOf(std::hypot(size.yx, size.yy)), widened);
        }
    cairo_new_path(cr);
    for (FilledRun& run : filled)
    {
        if (!run.Thickened)
        {
            cairo_set_scaled_font(cr, run.Font);
            cairo_glyph_path(cr, run.Glyphs.data(), static_cast<int>(run.Glyphs.size()));
        }
        cairo_scaled_font_destroy(run.Font);
    }
    if (!widened.empty())
    {
        cairo_path_t path{CAIRO_STATUS_SUCCESS, widened.data(), static_cast<int>(widened.size())};
        cairo_append_path(cr, &path);
    }
}

void SetSource(cairo_t* cr, const wxColour& colour)
{
    cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
}
} // namespace

namespace
{
template <typename Value>
void Append(std::string& key, const Value& value)
{
    char bytes[sizeof(Value)];
    std::memcpy(bytes, &value, sizeof(Value));
    key.append(bytes, sizeof(Value));
}

// What decides a text's coverage: the font, the surface's font options,
// the drawing's fill rule and tolerance, the fractions of a pixel it starts
// at, and the text.
// The font's description written out, kept per font (told apart as
// CPageFonts::SameFont tells them).
const std::string& FontText(const wxFont& font, const PangoFontDescription* description)
{
    struct Kept
    {
        wxFont Font;
        std::string Text;
    };
    thread_local CKeptList<Kept> kept(64);
    if (Kept* k = kept.Find([&](const Kept& k) { return CPageFonts::SameFont(k.Font, font); }))
    {
        k->Font = font;
        return k->Text;
    }
    char* text = pango_font_description_to_string(description);
    Kept& added = kept.Add(Kept{font, text ? std::string(text) : std::string()});
    g_free(text);
    return added.Text;
}

std::string MaskKey(cairo_t* cr, const wxFont& wxfont, const PangoFontDescription* description,
                    const wxScopedCharBuffer& utf8, double fractionX, double fractionY)
{
    const std::string& font = FontText(wxfont, description);
    const std::size_t fontLength = font.size();
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_surface_get_font_options(cairo_get_target(cr), options);
    const unsigned long optionsHash = cairo_font_options_hash(options);
    cairo_font_options_destroy(options);
    std::string key;
    key.reserve(fontLength + utf8.length() + 64);
    Append(key, static_cast<std::uint64_t>(fontLength));
    key.append(font);
    Append(key, static_cast<std::uint64_t>(optionsHash));
    Append(key, static_cast<std::int32_t>(cairo_get_fill_rule(cr)));
    Append(key, cairo_get_tolerance(cr));
    Append(key, fractionX);
    Append(key, fractionY);
    key.append(utf8.data(), utf8.length());
    return key;
}

// Device coordinates beyond this stay out of the kept masks (their whole
// part would not fit an int).
constexpr double MaskablePosition = 1 << 24;

// The mask cut to the pixels it covers, its corner moved with it; null
// where it covers none.
cairo_surface_t* Trimmed(cairo_surface_t* mask, int& left, int& top)
{
    const int width = cairo_image_surface_get_width(mask);
    const int height = cairo_image_surface_get_height(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    const unsigned char* data = cairo_image_surface_get_data(mask);
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (data[static_cast<std::ptrdiff_t>(y) * stride + x])
            {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0)
    {
        cairo_surface_destroy(mask);
        return nullptr;
    }
    if (x0 == 0 && y0 == 0 && x1 == width - 1 && y1 == height - 1)
        return mask;
    cairo_surface_t* cut = cairo_image_surface_create(CAIRO_FORMAT_A8, x1 - x0 + 1, y1 - y0 + 1);
    if (cairo_surface_status(cut) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(cut);
        return mask;
    }
    cairo_surface_flush(cut);
    unsigned char* to = cairo_image_surface_get_data(cut);
    const int cutStride = cairo_image_surface_get_stride(cut);
    for (int y = y0; y <= y1; ++y)
        std::memcpy(to + static_cast<std::ptrdiff_t>(y - y0) * cutStride,
                    data + static_cast<std::ptrdiff_t>(y) * stride + x0, static_cast<std::size_t>(x1 - x0 + 1));
    cairo_surface_mark_dirty(cut);
    cairo_surface_destroy(mask);
    left += x0;
    top += y0;
    return cut;
}

// The path in the context (in device space) filled into a new A8 mask, its
// corner at (left, top) from (wholeX, wholeY); null where the path is empty
// or the mask would exceed the limit in bytes.
cairo_surface_t* FillMask(cairo_t* cr, double wholeX, double wholeY, std::size_t limit, int& left, int& top)
{
    cairo_path_t* path = cairo_copy_path(cr);
    if (path->status != CAIRO_STATUS_SUCCESS || path->num_data == 0)
    {
        cairo_path_destroy(path);
        return nullptr;
    }
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
    for (int i = 0; i < path->num_data; i += path->data[i].header.length)
        for (int k = 1; k < path->data[i].header.length; ++k)
        {
            const auto& point = path->data[i + k].point;
            minX = std::min(minX, point.x);
            minY = std::min(minY, point.y);
            maxX = std::max(maxX, point.x);
            maxY = std::max(maxY, point.y);
        }
    // A pixel of room round the points: anti-aliasing touches the pixels
    // the outline passes through, which lie within.
    const double spanX = std::ceil(maxX - wholeX) - std::floor(minX - wholeX) + 2;
    const double spanY = std::ceil(maxY - wholeY) - std::floor(minY - wholeY) + 2;
    if (!(minX <= maxX) || !(spanX > 0 && spanY > 0) || spanX > 32767 || spanY > 32767 ||
        (spanX + 4) * spanY > static_cast<double>(limit))
    {
        cairo_path_destroy(path);
        return nullptr;
    }
    left = static_cast<int>(std::floor(minX - wholeX)) - 1;
    top = static_cast<int>(std::floor(minY - wholeY)) - 1;
    const double shiftX = wholeX + left;
    const double shiftY = wholeY + top;
    for (int i = 0; i < path->num_data; i += path->data[i].header.length)
        for (int k = 1; k < path->data[i].header.length; ++k)
        {
            auto& point = path->data[i + k].point;
            point.x -= shiftX;
            point.y -= shiftY;
        }
    cairo_surface_t* mask =
        cairo_image_surface_create(CAIRO_FORMAT_A8, static_cast<int>(spanX), static_cast<int>(spanY));
    cairo_t* mcr = cairo_create(mask);
    cairo_set_antialias(mcr, cairo_get_antialias(cr));
    cairo_set_fill_rule(mcr, cairo_get_fill_rule(cr));
    cairo_set_tolerance(mcr, cairo_get_tolerance(cr));
    cairo_append_path(mcr, path);
    cairo_set_source_rgba(mcr, 0, 0, 0, 1);
    cairo_fill(mcr);
    const bool made = cairo_status(mcr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(mcr);
    cairo_path_destroy(path);
    cairo_surface_flush(mask);
    if (!made || cairo_surface_status(mask) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(mask);
        return nullptr;
    }
    return Trimmed(mask, left, top);
}

// False when the line's mask would certainly be too large to keep (FillMask
// refuses it), so that the outlines of a long or huge line are not made a
// second time for nothing. Only for a drawing without a turn.
bool MayBeKept(cairo_t* cr, PangoLayoutLine* line, std::size_t limit)
{
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    if (matrix.xy != 0 || matrix.yx != 0)
        return true;
    PangoRectangle ink;
    pango_layout_line_get_pixel_extents(line, &ink, nullptr);
    const double width = std::fabs(ink.width * matrix.xx) - 4;
    const double height = std::fabs(ink.height * matrix.yy) - 4;
    return width <= 32767 && height <= 32767 && width * height <= static_cast<double>(limit);
}

// The mask of all the line's glyphs, as FillMask makes it. The path is made
// on a context of its own over a surface without bounds: cairo leaves out of
// a path the glyphs that lie far outside the clip or the picture, and a kept
// mask serves later drawings however they are clipped. A line with glyphs
// shown from pictures is not kept: null, the outlines made then become the
// path of cr and the pictures go to shown.
cairo_surface_t* LineMask(cairo_t* cr, PangoLayoutLine* line, double x, double baseline, PangoFont* font, bool bold,
                          bool italic, double wholeX, double wholeY, std::size_t limit,
                          std::vector<ShownGlyphs>& shown, int& left, int& top)
{
    cairo_surface_t* unbounded = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr);
    cairo_t* own = cairo_create(unbounded);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    cairo_set_matrix(own, &matrix);
    cairo_set_antialias(own, cairo_get_antialias(cr));
    cairo_set_fill_rule(own, cairo_get_fill_rule(cr));
    cairo_set_tolerance(own, cairo_get_tolerance(cr));
    LinePath(own, line, x, baseline, font, bold, italic, shown);
    // The path read back in device space, where it is kept exactly.
    cairo_identity_matrix(own);
    cairo_surface_t* mask = nullptr;
    if (shown.empty())
        mask = FillMask(own, wholeX, wholeY, limit, left, top);
    else
    {
        cairo_path_t* path = cairo_copy_path(own);
        cairo_identity_matrix(cr);
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        cairo_set_matrix(cr, &matrix);
        cairo_path_destroy(path);
    }
    cairo_destroy(own);
    cairo_surface_destroy(unbounded);
    return mask;
}

} // namespace

bool CPageTextPainter::DrawText(wxDC& dc, const wxString& given, const wxFont& font, double x, double baseline,
                                const wxColour& colour)
{
    const wxString text = CPageTextDC::SeparatorsAsSpaces(given);
    cairo_t* cr = CMaskBlend::CairoOf(dc);
    const PangoFontDescription* description = DescriptionOf(font);
    if (!cr || !description)
        return false;
    if (text.empty())
        return true;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // A text drawn before at the same font and fraction of a pixel is
    // composited from its kept coverage: the same pixels as filling its
    // glyphs again.
    CGlyphMaskCache& cache = CGlyphMaskCache::Shared();
    double deviceX = x;
    double deviceY = baseline;
    cairo_user_to_device(cr, &deviceX, &deviceY);
    const double wholeX = std::floor(deviceX);
    const double wholeY = std::floor(deviceY);
    CMaskBlend target;
    const bool maskable = std::fabs(wholeX) < MaskablePosition && std::fabs(wholeY) < MaskablePosition &&
                          target.Find(cr);
    std::string key;
    bool kept = false;
    if (maskable)
    {
        key = MaskKey(cr, font, description, utf8, deviceX - wholeX, deviceY - wholeY);
        int left = 0;
        int top = 0;
        if (cairo_surface_t* mask = cache.Find(key, left, top))
        {
            const bool fits = target.Fits(mask, wholeX + left, wholeY + top);
            if (fits)
                target.Paint(cr, mask, wholeX + left, wholeY + top, colour);
            cairo_surface_destroy(mask);
            if (fits)
                return true;
            kept = true;
        }
    }
    // A context of its own on the drawing thread's font map: the page's
    // metrics, the glyphs hinted as the font system asks (lightly, up and
    // down).
    // Kept for the thread: each drawing sets it up for its own context.
    struct HintedContext
    {
        PangoContext* Context = CPageTextDC::NewPageContext(true);
        ~HintedContext()
        {
            if (Context)
                g_object_unref(Context);
        }
    };
    thread_local const HintedContext hinted;
    PangoContext* const context = hinted.Context;
    if (!context)
        return false;
    cairo_save(cr);
    pango_cairo_update_context(cr, context);
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, description);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    pango_layout_set_auto_dir(layout, FALSE);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.length()));
    CPageTextDC::KeepOwnFace(layout, font);
    CPageTextDC::ShowMissingAsEmptyBoxes(layout);
    SetSource(cr, colour);
    // The glyphs' outlines filled where they fall: the browser places each
    // glyph at its fraction of a pixel, while cairo's glyph cache would put
    // it on a whole pixel.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    PangoLayoutLine* const line = pango_layout_get_line_readonly(layout, 0);
    PangoFont* own = pango_context_load_font(context, description);
    const bool bold = pango_font_description_get_weight(description) >= PANGO_WEIGHT_SEMIBOLD;
    const bool italic = pango_font_description_get_style(description) != PANGO_STYLE_NORMAL;
    cairo_surface_t* mask = nullptr;
    int left = 0;
    int top = 0;
    std::vector<ShownGlyphs> shown;
    if (maskable && !kept && MayBeKept(cr, line, cache.ItemLimit()))
        mask = LineMask(cr, line, x, baseline, own, bold, italic, wholeX, wholeY, cache.ItemLimit(), shown, left, top);
    // A line not kept for its pictures has its path made already.
    const bool pathMade = !shown.empty();
    const bool fits = mask && target.Fits(mask, wholeX + left, wholeY + top);
    if (!fits)
    {
        if (!pathMade)
        {
            cairo_new_path(cr);
            LinePath(cr, line, x, baseline, own, bold, italic, shown);
        }
        cairo_fill(cr);
    }
    if (own)
        g_object_unref(own);
    cairo_new_path(cr);
    for (ShownGlyphs& pictures : shown)
    {
        cairo_set_scaled_font(cr, pictures.Font);
        cairo_show_glyphs(cr, pictures.Glyphs.data(), static_cast<int>(pictures.Glyphs.size()));
        cairo_scaled_font_destroy(pictures.Font);
    }
    cairo_restore(cr);
    if (mask)
    {
        if (fits)
            target.Paint(cr, mask, wholeX + left, wholeY + top, colour);
        cache.Keep(key, mask, left, top);
        cairo_surface_destroy(mask);
    }
    g_object_unref(layout);
    return true;
}

// The browser's automatic underline: a tenth of the font size thick (whole
// pixels, at least one), and half its thickness (at least a pixel) below the
// baseline.
CPageTextPainter::UnderlineRows CPageTextPainter::Underline(const wxFont& font)
{
    UnderlineRows rows;
    const PangoFontDescription* description = DescriptionOf(font);
    if (!description)
        return rows;
    const double thickness = std::max(1.0, PixelSizeOf(description) / 10.0);
    rows.Thickness = std::max(1, static_cast<int>(thickness));
    rows.Offset = std::max(1, static_cast<int>(std::ceil(thickness / 2.0)));
    return rows;
}

void CPageTextPainter::DrawUnderline(wxDC& dc, const wxFont& font, double x, double width, int baseline,
                                     const wxColour& colour)
{
    const UnderlineRows rows = Underline(font);
    FillRow(dc, x, width, baseline + rows.Offset, rows.Thickness, colour);
}

bool CPageTextPainter::DrawText(wxDC& dc, const wxString& text, double x, int baseline, size_t bare,
                                const wxFont* decoration, int decorationBaseline)
{
    if (text.empty() || dc.GetBackgroundMode() == wxBRUSHSTYLE_SOLID)
        return false;
    const wxFont font = dc.GetFont();
    const wxColour colour = dc.GetTextForeground().IsOk() ? dc.GetTextForeground() : *wxBLACK;
    if (!DrawText(dc, text, font, x, baseline, colour))
        return false;
    if (!font.GetUnderlined() && !font.GetStrikethrough())
        return true;
    const double width = bare >= text.length() ? 0.0 : CPageTextDC::TextWidth(text.Left(text.length() - bare), font);
    const wxFont& rowsFont = decoration && decoration->IsOk() ? *decoration : font;
    const int rowsBaseline = decoration && decoration->IsOk() ? decorationBaseline : baseline;
    if (font.GetUnderlined())
        DrawUnderline(dc, rowsFont, x, width, rowsBaseline, colour);
    if (font.GetStrikethrough())
    {
        // As thick as the underline, its middle a third of the ascent above
        // the baseline.
        const UnderlineRows rows = Underline(rowsFont);
        const double middle = rowsBaseline - CPageTextDC::Metrics(rowsFont).Ascent / 3.0;
        FillRow(dc, x, width, static_cast<int>(std::floor(middle - rows.Thickness / 2.0)), rows.Thickness, colour);
    }
    return true;
}

void CPageTextPainter::FillRow(wxDC& dc, double x, double width, int top, int thickness, const wxColour& colour)
{
    if (width <= 0)
        return;
    if (cairo_t* cr = CMaskBlend::CairoOf(dc))
    {
        cairo_save(cr);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
        cairo_new_path(cr);
        cairo_rectangle(cr, x, top, width, thickness);
        SetSource(cr, colour);
        cairo_fill(cr);
        cairo_restore(cr);
        return;
    }
    const int left = static_cast<int>(std::lround(x));
    const int right = static_cast<int>(std::lround(x + width));
    if (right <= left)
        return;
    const wxPen pen = dc.GetPen();
    const wxBrush brush = dc.GetBrush();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour));
    dc.DrawRectangle(left, top, right - left, thickness);
    dc.SetPen(pen);
    dc.SetBrush(brush);
}
