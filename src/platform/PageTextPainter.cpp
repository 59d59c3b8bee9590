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
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// The font's glyphs hinted up and down as the browser hints every face,
// where the font system asks for none for this face (fontconfig's own
// settings for some faces, such as the ideographs' fallback face); null
// where the font's own hinting stands. The caller destroys it.
cairo_scaled_font_t* BrowserHinted(PangoFont* font)
{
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
    cairo_scaled_font_t* own = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
    if (!unhinted || !own)
        return nullptr;
    FcPattern* hinted = FcPatternDuplicate(pattern);
    if (!hinted)
        return nullptr;
    FcPatternDel(hinted, FC_HINTING);
    FcPatternAddBool(hinted, FC_HINTING, FcTrue);
    FcPatternDel(hinted, FC_HINT_STYLE);
    FcPatternAddInteger(hinted, FC_HINT_STYLE, FC_HINT_SLIGHT);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(hinted);
    FcPatternDestroy(hinted);
    cairo_matrix_t matrix;
    cairo_matrix_t ctm;
    cairo_scaled_font_get_font_matrix(own, &matrix);
    cairo_scaled_font_get_ctm(own, &ctm);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_scaled_font_get_font_options(own, options);
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &matrix, &ctm, options);
    cairo_font_options_destroy(options);
    cairo_font_face_destroy(face);
    if (cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS)
    {
        cairo_scaled_font_destroy(scaled);
        return nullptr;
    }
    return scaled;
}

// Adds the line's glyph outlines to the context's path, its left edge at x
// and its baseline at baseline, each run in its font hinted as the browser
// hints it; each glyph placed as the font system's own renderer places it,
// to the last bit.
void LinePath(cairo_t* cr, PangoLayoutLine* line, double x, double baseline)
{
    cairo_move_to(cr, x, baseline);
    double originX = x;
    double originY = baseline;
    cairo_get_current_point(cr, &originX, &originY);
    int runX = 0;
    std::vector<cairo_glyph_t> glyphs;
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
        glyphs.clear();
        int position = 0;
        for (int i = 0; i < run->glyphs->num_glyphs; ++i)
        {
            const PangoGlyphInfo& info = run->glyphs->glyphs[i];
            if (info.glyph != PANGO_GLYPH_EMPTY && !(info.glyph & PANGO_GLYPH_UNKNOWN_FLAG))
                glyphs.push_back({info.glyph,
                                  baseX + static_cast<double>(position + info.geometry.x_offset) / PANGO_SCALE,
                                  info.geometry.y_offset == 0
                                      ? baseY
                                      : baseY + static_cast<double>(info.geometry.y_offset) / PANGO_SCALE});
            position += info.geometry.width;
        }
        cairo_scaled_font_t* hinted = BrowserHinted(font);
        cairo_scaled_font_t* scaled = hinted ? hinted : pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
        if (scaled && !glyphs.empty())
        {
            cairo_set_scaled_font(cr, scaled);
            cairo_glyph_path(cr, glyphs.data(), static_cast<int>(glyphs.size()));
        }
        if (hinted)
            cairo_scaled_font_destroy(hinted);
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

// The mask of all the line's glyphs, as FillMask makes it. The path is made
// on a context of its own over a surface without bounds: cairo leaves out of
// a path the glyphs that lie far outside the clip or the picture, and a kept
// mask serves later drawings however they are clipped.
cairo_surface_t* LineMask(cairo_t* cr, PangoLayoutLine* line, double x, double baseline, double wholeX,
                          double wholeY, std::size_t limit, int& left, int& top)
{
    cairo_surface_t* unbounded = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr);
    cairo_t* own = cairo_create(unbounded);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    cairo_set_matrix(own, &matrix);
    cairo_set_antialias(own, cairo_get_antialias(cr));
    cairo_set_fill_rule(own, cairo_get_fill_rule(cr));
    cairo_set_tolerance(own, cairo_get_tolerance(cr));
    LinePath(own, line, x, baseline);
    // The path read back in device space, where it is kept exactly.
    cairo_identity_matrix(own);
    cairo_surface_t* mask = FillMask(own, wholeX, wholeY, limit, left, top);
    cairo_destroy(own);
    cairo_surface_destroy(unbounded);
    return mask;
}

} // namespace

bool CPageTextPainter::DrawText(wxDC& dc, const wxString& text, const wxFont& font, double x, double baseline,
                                const wxColour& colour)
{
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
    cairo_surface_t* mask = nullptr;
    int left = 0;
    int top = 0;
    if (maskable && !kept)
        mask = LineMask(cr, line, x, baseline, wholeX, wholeY, cache.ItemLimit(), left, top);
    const bool fits = mask && target.Fits(mask, wholeX + left, wholeY + top);
    if (!fits)
    {
        cairo_new_path(cr);
        LinePath(cr, line, x, baseline);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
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

bool CPageTextPainter::DrawText(wxDC& dc, const wxString& text, double x, int baseline)
{
    if (text.empty() || dc.GetBackgroundMode() == wxBRUSHSTYLE_SOLID)
        return false;
    const wxFont font = dc.GetFont();
    const wxColour colour = dc.GetTextForeground().IsOk() ? dc.GetTextForeground() : *wxBLACK;
    if (!DrawText(dc, text, font, x, baseline, colour))
        return false;
    if (!font.GetUnderlined() && !font.GetStrikethrough())
        return true;
    const double width = CPageTextDC::TextWidth(text, font);
    if (font.GetUnderlined())
        DrawUnderline(dc, font, x, width, baseline, colour);
    if (font.GetStrikethrough())
    {
        // As thick as the underline, its middle a third of the ascent above
        // the baseline.
        const UnderlineRows rows = Underline(font);
        const double middle = baseline - CPageTextDC::Metrics(font).Ascent / 3.0;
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
