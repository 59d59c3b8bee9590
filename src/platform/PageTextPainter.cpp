#include "platform/PageTextPainter.h"

#include <wx/dc.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace
{
// The cairo context beneath a drawing context, when it has one.
cairo_t* CairoOf(wxDC& dc)
{
#if wxUSE_CAIRO && wxUSE_GRAPHICS_CONTEXT
    wxGraphicsContext* context = dc.GetGraphicsContext();
    if (!context || context->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer())
        return nullptr;
    return static_cast<cairo_t*>(context->GetNativeContext());
#else
    (void)dc;
    return nullptr;
#endif
}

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

void SetSource(cairo_t* cr, const wxColour& colour)
{
    cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
}
} // namespace

bool CPageTextPainter::DrawText(wxDC& dc, const wxString& text, const wxFont& font, double x, double baseline,
                                const wxColour& colour)
{
    cairo_t* cr = CairoOf(dc);
    const PangoFontDescription* description = DescriptionOf(font);
    if (!cr || !description)
        return false;
    if (text.empty())
        return true;
    // A context of its own on the drawing thread's font map: the page's
    // metrics (unhinted, fractional), the glyphs hinted as the font system
    // asks (lightly, up and down), grey anti-aliasing.
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* context = map ? pango_font_map_create_context(map) : nullptr;
    if (!context)
        return false;
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(context, 96);
    pango_context_set_round_glyph_positions(context, FALSE);
    cairo_save(cr);
    pango_cairo_update_context(cr, context);
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, description);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    const wxScopedCharBuffer utf8 = text.utf8_str();
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.length()));
    SetSource(cr, colour);
    // The glyphs' outlines filled where they fall: the browser places each
    // glyph at its fraction of a pixel, while cairo's glyph cache would put
    // it on a whole pixel.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    cairo_new_path(cr);
    cairo_move_to(cr, x, baseline);
    pango_cairo_layout_line_path(cr, pango_layout_get_line_readonly(layout, 0));
    cairo_fill(cr);
    cairo_restore(cr);
    g_object_unref(layout);
    g_object_unref(context);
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
    if (width <= 0)
        return;
    const UnderlineRows rows = Underline(font);
    if (cairo_t* cr = CairoOf(dc))
    {
        cairo_save(cr);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
        cairo_new_path(cr);
        cairo_rectangle(cr, x, baseline + rows.Offset, width, rows.Thickness);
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
    dc.DrawRectangle(left, baseline + rows.Offset, right - left, rows.Thickness);
    dc.SetPen(pen);
    dc.SetBrush(brush);
}
