#include "platform/PageTextPainter.h"

#include "platform/PageTextDC.h"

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
    // metrics, the glyphs hinted as the font system asks (lightly, up and
    // down).
    PangoContext* context = CPageTextDC::NewPageContext(true);
    if (!context)
        return false;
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
    if (cairo_t* cr = CairoOf(dc))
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
