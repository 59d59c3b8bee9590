#include "platform/PageTextDC.h"

#include "platform/BlankDCImpl.h"

#include <wx/dcmemory.h>
#include <wx/fontutil.h>

#include <fontconfig/fontconfig.h>
#include <cairo-ft.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include "foundation/KeptList.h"
#include "platform/PageFonts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// One layout context for the page's text, glyphs unhinted.
PangoContext* PageTextContext()
{
    static PangoContext* context = CPageTextDC::NewPageContext(false);
    return context;
}

const PangoFontDescription* PageTextDescription(const wxFont& font)
{
    if (!font.IsOk())
        return nullptr;
    const wxNativeFontInfo* info = font.GetNativeFontInfo();
    return info ? info->description : nullptr;
}

struct LayoutDeleter
{
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};

using PageTextLayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

// The text laid out on one line in the font.
PageTextLayoutPtr PageTextNewLayout(const wxScopedCharBuffer& utf8, const wxFont& font)
{
    PangoContext* context = PageTextContext();
    const PangoFontDescription* description = PageTextDescription(font);
    if (!context || !description)
        return nullptr;
    PageTextLayoutPtr layout(pango_layout_new(context));
    pango_layout_set_font_description(layout.get(), description);
    pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
    pango_layout_set_auto_dir(layout.get(), FALSE);
    pango_layout_set_text(layout.get(), utf8.data(), static_cast<int>(utf8.length()));
    CPageTextDC::KeepOwnFace(layout.get(), font);
    CPageTextDC::ShowMissingAsEmptyBoxes(layout.get());
    return layout;
}

// The last texts laid out, told by their text and font: a text is measured
// several ways (its prefixes, its width, its faces) and asked for again by
// the next layout of it. Fonts are told apart as CPageFonts::SameFont
// tells them; an entry is held from then on by the font last asked with.
// A layout made before the font system changed is made anew.
struct PageTextKeptLayout
{
    wxString Text;
    wxFont Font;
    guint Serial = 0;
    PageTextLayoutPtr Layout;
};
constexpr size_t PageTextKeptLayouts = 16;
constexpr size_t PageTextLongestKept = 4096;

// The layout of the text in the font, owned by the kept ones; null for an
// unusable font.
PangoLayout* PageTextLayout(const wxString& text, const wxScopedCharBuffer& utf8, const wxFont& font)
{
    thread_local CKeptList<PageTextKeptLayout> kept(PageTextKeptLayouts);
    PangoContext* context = PageTextContext();
    if (!context || !PageTextDescription(font))
        return nullptr;
    const guint serial = pango_context_get_serial(context);
    if (PageTextKeptLayout* k = kept.Find([&](const PageTextKeptLayout& k) {
            return k.Serial == serial && k.Text == text && CPageFonts::SameFont(k.Font, font);
        }))
    {
        k->Font = font;
        return k->Layout.get();
    }
    PageTextLayoutPtr layout = PageTextNewLayout(utf8, font);
    if (!layout)
        return nullptr;
    // A long text is laid out once for each question: it is not kept.
    if (text.length() > PageTextLongestKept)
    {
        thread_local PageTextLayoutPtr last;
        last = std::move(layout);
        return last.get();
    }
    return kept.Add(PageTextKeptLayout{text, font, serial, std::move(layout)}).Layout.get();
}

class PageTextDCImpl : public CBlankDCImpl
{
public:
    explicit PageTextDCImpl(wxDC* owner)
        : CBlankDCImpl(owner)
    {
    }

    void SetFont(const wxFont& font) override { m_font = CPageFonts::PageFont(font); }
    void DoGetSize(int* width, int* height) const override
    {
        if (width)
            *width = 1;
        if (height)
            *height = 1;
    }

    void DoGetSizeMM(int* width, int* height) const override
    {
        if (width)
            *width = 0;
        if (height)
            *height = 0;
    }

    wxCoord GetCharHeight() const override { return CPageTextDC::Metrics(m_font).Height(); }
    wxCoord GetCharWidth() const override
    {
        return static_cast<wxCoord>(std::ceil(CPageTextDC::TextWidth("x", m_font) - 1e-3));
    }
    void DoGetFontMetrics(int* height, int* ascent, int* descent, int* internalLeading, int* externalLeading,
                          int* averageWidth) const override
    {
        const CPageTextDC::LineMetrics m = CPageTextDC::Metrics(m_font);
        if (height)
            *height = m.Height();
        if (ascent)
            *ascent = m.Ascent + m.LineGap;
        if (descent)
            *descent = m.Descent;
        if (internalLeading)
            *internalLeading = 0;
        if (externalLeading)
            *externalLeading = 0;
        if (averageWidth)
            *averageWidth = GetCharWidth();
    }
    void DoGetTextExtent(const wxString& string, wxCoord* x, wxCoord* y, wxCoord* descent = nullptr,
                         wxCoord* externalLeading = nullptr, const wxFont* theFont = nullptr) const override
    {
        const wxFont font = theFont ? CPageFonts::PageFont(*theFont) : m_font;
        const CPageTextDC::LineMetrics m = CPageTextDC::Metrics(font);
        if (x)
            *x = static_cast<wxCoord>(std::ceil(CPageTextDC::TextWidth(string, font) - 1e-3));
        if (y)
            *y = m.Height();
        // The line gap lies above the text, so that the baseline stands
        // where the browser puts it.
        if (descent)
            *descent = m.Descent;
        if (externalLeading)
            *externalLeading = 0;
    }
    bool DoGetPartialTextExtents(const wxString& given, wxArrayInt& widths) const override
    {
        const wxString text = CPageTextDC::SeparatorsAsSpaces(given);
        std::vector<double> fractional;
        if (!CPageTextDC::PrefixWidths(text, m_font, fractional))
            return false;
        // A space takes no room where it ends a line: the browser lets it
        // hang past the line's end. The room it takes before the next word
        // counts with that word, so that a line after the first is charged
        // for the space that ended the line before: every width starts at
        // that room, and the layout's width has it added (LineRoom).
        const int room = CPageTextDC::LineRoom(m_font);
        widths.clear();
        widths.reserve(fractional.size());
        for (size_t i = 0; i < fractional.size(); ++i)
        {
            const double width = text[i] == ' ' ? (i > 0 ? fractional[i - 1] : 0.0) : fractional[i];
            widths.push_back(room + static_cast<int>(std::ceil(width - 1e-3)));
        }
        return true;
    }
};
// The small kana, the prolonged sound marks and their halfwidth forms,
// which the strict line-breaking rules keep from starting a line.
bool PageTextSmallKana(wxUniChar c)
{
    const auto v = c.GetValue();
    switch (v)
    {
    case 0x3041: case 0x3043: case 0x3045: case 0x3047: case 0x3049: case 0x3063: case 0x3083: case 0x3085:
    case 0x3087: case 0x308E: case 0x3095: case 0x3096: case 0x30A1: case 0x30A3: case 0x30A5: case 0x30A7:
    case 0x30A9: case 0x30C3: case 0x30E3: case 0x30E5: case 0x30E7: case 0x30EE: case 0x30F5: case 0x30F6:
    case 0x30FC:
        return true;
    default:
        return (v >= 0x31F0 && v <= 0x31FF) || (v >= 0xFF67 && v <= 0xFF70);
    }
}

// A visible ASCII character: one the browser's own break table covers.
bool PageTextAsciiShown(wxUniChar c)
{
    return c.GetValue() >= 0x21 && c.GetValue() <= 0x7E;
}

bool PageTextAsciiAlphanumeric(wxUniChar c)
{
    const auto v = c.GetValue();
    return (v >= '0' && v <= '9') || (v >= 'a' && v <= 'z') || (v >= 'A' && v <= 'Z');
}

// Whether the browser lets a line start at after, following before (both
// visible ASCII), earlier the character before those: an opening bracket
// after most punctuation; anything but closing punctuation after "?"; most
// of all after "-", a figure only where a letter or figure stands before the
// hyphen (else it is a minus sign).
bool PageTextAsciiBreaks(wxUniChar earlier, char before, char after)
{
    static const std::string punctuation = "!\"#%&)*+,.:;=>\\]|}~";
    static const std::string afterQuestion = "#$%&(*+-0123456789<=>@[\\^_`{|~";
    static const std::string afterHyphen = "\"#%&'(*+-<=>@[\\^_`{|~";
    const bool word = (after >= 'a' && after <= 'z') || (after >= 'A' && after <= 'Z');
    if (before == '-')
    {
        if (after >= '0' && after <= '9')
            return PageTextAsciiAlphanumeric(earlier);
        return word || afterHyphen.find(after) != std::string::npos;
    }
    if (before == '?')
        return word || afterQuestion.find(after) != std::string::npos;
    return punctuation.find(before) != std::string::npos && std::string("(<[{").find(after) != std::string::npos;
}

// The most characters of a letter and its marks that are put together.
constexpr size_t PageTextLongestLetter = 16;

// The text with each letter and the combining marks after it that the
// font lacks made into the precomposed letter the font has, as the
// browser's shaper does (Vietnamese typed as letters and marks shows as
// typed precomposed); origins gives each of its characters the first
// character of its letter in text. False where nothing is made so.
bool PageTextComposed(const char* text, PangoFont* own, std::string& composed, std::vector<size_t>& origins)
{
    composed.clear();
    origins.clear();
    if (!text || !own)
        return false;
    bool changed = false;
    size_t index = 0;
    for (const char* at = text; *at;)
    {
        const char* start = at;
        const size_t first = index;
        bool lacking = !pango_font_has_char(own, g_utf8_get_char(at));
        at = g_utf8_next_char(at);
        ++index;
        while (*at && g_unichar_ismark(g_utf8_get_char(at)))
        {
            lacking = lacking || !pango_font_has_char(own, g_utf8_get_char(at));
            at = g_utf8_next_char(at);
            ++index;
        }
        // (A letter carries a few marks; a longer run of them is left as
        // it is, so that no text takes long to put in order.)
        if (lacking && index - first > 1 && index - first <= PageTextLongestLetter)
            if (gchar* made = g_utf8_normalize(start, at - start, G_NORMALIZE_NFC))
            {
                bool has = true;
                size_t count = 0;
                for (const char* c = made; *c && has; c = g_utf8_next_char(c), ++count)
                    has = pango_font_has_char(own, g_utf8_get_char(c));
                if (has && count < index - first)
                {
                    composed += made;
                    origins.insert(origins.end(), count, first);
                    changed = true;
                    g_free(made);
                    continue;
                }
                g_free(made);
            }
        composed.append(start, static_cast<size_t>(at - start));
        for (size_t k = first; k < index; ++k)
            origins.push_back(k);
    }
    return changed;
}

// For each byte of the layout's text (and its end), the character of text
// it stands for: the layout's text is text itself, or text with letters
// made precomposed (PageTextComposed).
std::vector<size_t> PageTextCharsOfBytes(PangoLayout* layout, const wxScopedCharBuffer& utf8,
                                         const PangoFontDescription* description)
{
    const char* laid = pango_layout_get_text(layout);
    const size_t bytes = std::strlen(laid);
    std::vector<size_t> chars(bytes + 1, 0);
    std::vector<size_t> origins;
    if (bytes != utf8.length() || std::memcmp(laid, utf8.data(), bytes) != 0)
    {
        PangoFont* own = pango_context_load_font(pango_layout_get_context(layout), description);
        std::string composed;
        if (!PageTextComposed(utf8.data(), own, composed, origins) || composed != laid)
            origins.clear();
        if (own)
            g_object_unref(own);
    }
    size_t index = 0;
    for (size_t b = 0; b < bytes; ++b)
    {
        if ((static_cast<unsigned char>(laid[b]) & 0xC0) != 0x80 && b > 0)
            ++index;
        chars[b] = origins.empty() ? index : origins[std::min(index, origins.size() - 1)];
    }
    chars[bytes] = static_cast<size_t>(g_utf8_strlen(utf8.data(), static_cast<gssize>(utf8.length())));
    return chars;
}
} // namespace

CPageTextDC::CPageTextDC()
    : wxDC(new PageTextDCImpl(this))
{
}

namespace
{
// The face's line metrics, each part rounded on its own as the browser
// rounds them.
CPageTextDC::LineMetrics PageTextFaceMetrics(PangoFont* face)
{
    CPageTextDC::LineMetrics metrics;
    // A face of pictures at fixed sizes only (colour emoji): the font
    // system scales its metrics wrongly; the browser takes its strike's
    // metrics in proportion to the size asked for.
    FcBool outline = FcTrue;
    if (PANGO_IS_FC_FONT(face))
        if (FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(face)))
            FcPatternGetBool(pattern, FC_OUTLINE, 0, &outline);
    if (outline == FcFalse && PANGO_IS_CAIRO_FONT(face))
        if (cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(face)))
            if (cairo_scaled_font_get_type(scaled) == CAIRO_FONT_TYPE_FT)
            {
                bool strike = false;
                if (FT_Face ft = cairo_ft_scaled_font_lock_face(scaled))
                {
                    // The size the face is drawn at, not its strike's.
                    cairo_matrix_t size;
                    cairo_scaled_font_get_font_matrix(scaled, &size);
                    const double pixels = std::fabs(size.yy);
                    const FT_Size_Metrics& m = ft->size ? ft->size->metrics : FT_Size_Metrics{};
                    if (!FT_IS_SCALABLE(ft) && ft->size && m.y_ppem > 0 && pixels > 0)
                    {
                        const double scale = pixels / (m.y_ppem * 64.0);
                        const double ascent = m.ascender * scale;
                        const double descent = -m.descender * scale;
                        metrics.Ascent = static_cast<int>(std::lround(ascent));
                        metrics.Descent = static_cast<int>(std::lround(descent));
                        metrics.LineGap = std::max(0, static_cast<int>(std::lround(m.height * scale - ascent - descent)));
                        strike = true;
                    }
                    cairo_ft_scaled_font_unlock_face(scaled);
                }
                if (strike)
                    return metrics;
            }
    PangoFontMetrics* m = pango_font_get_metrics(face, nullptr);
    if (m)
    {
        // Each part rounded on its own, as the browser does.
        const double ascent = pango_font_metrics_get_ascent(m) / double(PANGO_SCALE);
        const double descent = pango_font_metrics_get_descent(m) / double(PANGO_SCALE);
        const double height = pango_font_metrics_get_height(m) / double(PANGO_SCALE);
        metrics.Ascent = static_cast<int>(std::lround(ascent));
        metrics.Descent = static_cast<int>(std::lround(descent));
        metrics.LineGap = std::max(0, static_cast<int>(std::lround(height - ascent - descent)));
        pango_font_metrics_unref(m);
    }
    return metrics;
}
} // namespace

CPageTextDC::LineMetrics CPageTextDC::Metrics(const wxFont& font)
{
    PangoContext* context = PageTextContext();
    const PangoFontDescription* description = PageTextDescription(font);
    if (!context || !description)
        return LineMetrics();
    // Every line and run asks: the answers are kept per font (told apart as
    // CPageFonts::SameFont tells them) and the font system's state.
    struct Kept
    {
        wxFont Font;
        guint Serial;
        LineMetrics Metrics;
    };
    thread_local CKeptList<Kept> kept(64);
    const guint serial = pango_context_get_serial(context);
    if (Kept* k = kept.Find([&](const Kept& k) { return k.Serial == serial && CPageFonts::SameFont(k.Font, font); }))
    {
        k->Font = font;
        return k->Metrics;
    }
    PangoFont* loaded = pango_context_load_font(context, description);
    if (!loaded)
        return LineMetrics();
    const LineMetrics metrics = PageTextFaceMetrics(loaded);
    g_object_unref(loaded);
    kept.Add(Kept{font, serial, metrics});
    return metrics;
}

bool CPageTextDC::FaceStretches(const wxString& given, const wxFont& font, std::vector<FaceStretch>& stretches)
{
    const wxString text = SeparatorsAsSpaces(given);
    stretches.clear();
    if (text.empty())
        return PageTextDescription(font) != nullptr;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    PangoLayout* layout = PageTextLayout(text, utf8, font);
    if (!layout)
        return false;
    const LineMetrics own = Metrics(font);
    const std::vector<size_t> chars = PageTextCharsOfBytes(layout, utf8, PageTextDescription(font));
    auto charAt = [&](int byte) { return chars[std::min(static_cast<size_t>(byte), chars.size() - 1)]; };
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
    for (GSList* item = line ? line->runs : nullptr; item; item = item->next)
    {
        const auto* run = static_cast<const PangoGlyphItem*>(item->data);
        if (!run || !run->item || !run->item->analysis.font)
            continue;
        const int offset = run->item->offset;
        const int length = run->item->length;
        if (offset < 0 || length <= 0 || static_cast<size_t>(offset) + static_cast<size_t>(length) >= chars.size())
            continue;
        const LineMetrics face = PageTextFaceMetrics(run->item->analysis.font);
        if (face.Ascent == own.Ascent && face.Descent == own.Descent && face.LineGap == own.LineGap)
            continue;
        FaceStretch stretch;
        stretch.From = charAt(offset);
        stretch.To = charAt(offset + length);
        stretch.Metrics = face;
        stretches.push_back(stretch);
    }
    // The runs come in the line's order: in the text's order for these.
    std::sort(stretches.begin(), stretches.end(),
              [](const FaceStretch& a, const FaceStretch& b) { return a.From < b.From; });
    return true;
}

bool CPageTextDC::PrefixWidths(const wxString& given, const wxFont& font, std::vector<double>& widths)
{
    const wxString text = SeparatorsAsSpaces(given);
    widths.assign(text.length(), 0.0);
    if (text.empty())
        return PageTextDescription(font) != nullptr;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    PangoLayout* layout = PageTextLayout(text, utf8, font);
    if (!layout)
        return false;
    // The end of each cluster, given to every character it holds (a
    // cluster starts at its first character): the clusters' advances summed
    // in the text's order, so that a right-to-left run ends where its
    // characters end read in order, as a line breaker needs; characters are
    // found by their byte offsets.
    const std::vector<size_t> charAtByte = PageTextCharsOfBytes(layout, utf8, PageTextDescription(font));
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    std::vector<long long> clusterWidth(text.length(), -1);
    do
    {
        PangoRectangle logical;
        pango_layout_iter_get_cluster_extents(iter, nullptr, &logical);
        const int index = pango_layout_iter_get_index(iter);
        if (index >= 0 && static_cast<size_t>(index) + 1 < charAtByte.size())
        {
            const size_t c = charAtByte[static_cast<size_t>(index)];
            if (c < clusterWidth.size())
                clusterWidth[c] = std::max(0LL, clusterWidth[c]) + logical.width;
        }
    } while (pango_layout_iter_next_cluster(iter));
    pango_layout_iter_free(iter);
    long long sum = 0;
    for (size_t i = 0; i < widths.size(); ++i)
    {
        if (clusterWidth[i] >= 0)
            sum += clusterWidth[i];
        widths[i] = sum / double(PANGO_SCALE);
    }
    return true;
}

bool CPageTextDC::LineOpenings(const wxString& given, std::vector<bool>& opens)
{
    const wxString text = SeparatorsAsSpaces(given);
    const size_t length = text.length();
    opens.assign(length + 1, false);
    // The browser's default line breaking lets a line start with a small
    // kana or the long vowel mark as with any other kana: they are read as
    // a full-size one.
    wxString ruled = text;
    for (size_t i = 0; i < length; ++i)
        if (PageTextSmallKana(ruled[i]))
            ruled[i] = wxUniChar(0x30A2);
    const wxScopedCharBuffer utf8 = ruled.utf8_str();
    if (utf8.length() > static_cast<size_t>(G_MAXINT / 2) ||
        g_utf8_strlen(utf8.data(), static_cast<gssize>(utf8.length())) != static_cast<glong>(length))
        return false;
    std::vector<PangoLogAttr> attrs(length + 1);
    pango_get_log_attrs(utf8.data(), static_cast<int>(utf8.length()), -1, pango_language_get_default(), attrs.data(),
                        static_cast<int>(attrs.size()));
    for (size_t i = 0; i <= length; ++i)
        opens[i] = attrs[i].is_line_break != 0;
    // The browser lets a line start after any space, whatever stands
    // before it and after it (a closing quote, a space and an opening
    // bracket, which the Unicode rules keep together, included).
    for (size_t i = 1; i < length; ++i)
        if (text[i - 1] == ' ' && text[i] != ' ' && text[i] != '\n')
            opens[i] = true;
    // Between two visible ASCII characters the browser keeps to a table of
    // its own instead: a URL breaks after "?" and "-", never after "/", "&"
    // or "=".
    for (size_t i = 1; i < length; ++i)
    {
        const wxUniChar before = text[i - 1];
        const wxUniChar after = text[i];
        if (!PageTextAsciiShown(before) || !PageTextAsciiShown(after))
            continue;
        const wxUniChar earlier = i >= 2 ? text[i - 2] : wxUniChar(' ');
        opens[i] = PageTextAsciiBreaks(earlier, static_cast<char>(before.GetValue()),
                                       static_cast<char>(after.GetValue()));
    }
    return true;
}

bool CPageTextDC::EmbeddingLevels(const wxString& text, std::vector<unsigned char>& levels)
{
    levels.assign(text.length(), 0);
    // Only right-to-left letters and marks raise a level.
    bool rightToLeft = false;
    for (const wxUniChar c : text)
    {
        const auto v = c.GetValue();
        if ((v >= 0x0590 && v <= 0x08FF) || (v >= 0xFB1D && v <= 0xFDFF) || (v >= 0xFE70 && v <= 0xFEFF) ||
            (v >= 0x10800 && v <= 0x10FFF) || (v >= 0x1E800 && v <= 0x1EFFF) || v == 0x200F || v == 0x202B ||
            v == 0x202E || v == 0x2067 || v == 0x061C)
        {
            rightToLeft = true;
            break;
        }
    }
    if (!rightToLeft)
        return false;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    if (utf8.length() > static_cast<size_t>(G_MAXINT / 2) ||
        g_utf8_strlen(utf8.data(), static_cast<gssize>(utf8.length())) != static_cast<glong>(text.length()))
        return false;
    PangoDirection base = PANGO_DIRECTION_LTR;
    guint8* found = pango_log2vis_get_embedding_levels(utf8.data(), static_cast<int>(utf8.length()), &base);
    if (!found)
        return false;
    bool raised = false;
    for (size_t i = 0; i < levels.size(); ++i)
    {
        levels[i] = found[i];
        raised = raised || found[i] != 0;
    }
    g_free(found);
    return raised;
}

bool CPageTextDC::MirroredAsLevels(const wxString& text, const std::vector<unsigned char>& levels,
                                   const wxFont& font, wxString& shown)
{
    if (levels.size() != text.length())
        return false;
    bool mirrorable = false;
    for (const wxUniChar c : text)
    {
        gunichar mirror = 0;
        if (g_unichar_get_mirror_char(static_cast<gunichar>(c.GetValue()), &mirror))
        {
            mirrorable = true;
            break;
        }
    }
    if (!mirrorable)
        return false;
    // Where the text holds nothing right to left, the font system sets it
    // all at level 0.
    std::vector<unsigned char> own;
    if (!EmbeddingLevels(text, own) || own.size() != text.length())
        own.assign(text.length(), 0);
    PangoContext* context = PageTextContext();
    const PangoFontDescription* description = PageTextDescription(font);
    PangoFont* loaded = nullptr;
    wxString result;
    for (size_t i = 0; i < text.length(); ++i)
    {
        const gunichar c = static_cast<gunichar>(text[i].GetValue());
        gunichar mirror = 0;
        if ((levels[i] % 2) == (own[i] % 2) || !g_unichar_get_mirror_char(c, &mirror))
            continue;
        if (!loaded && context && description)
            loaded = pango_context_load_font(context, description);
        if (loaded && pango_font_has_char(loaded, c) && !pango_font_has_char(loaded, mirror))
            continue;
        if (result.empty())
            result = text;
        result[i] = wxUniChar(static_cast<wxUint32>(mirror));
    }
    if (loaded)
        g_object_unref(loaded);
    if (result.empty())
        return false;
    shown = result;
    return true;
}

CPageTextDC::FaceBoldness CPageTextDC::BoldnessOf(PangoFont* face)
{
    if (!PANGO_IS_FC_FONT(face))
        return FaceBoldness::None;
    FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(face));
    if (!pattern)
        return FaceBoldness::None;
    FcBool emboldened = FcFalse;
    if (FcPatternGetBool(pattern, FC_EMBOLDEN, 0, &emboldened) == FcResultMatch && emboldened)
        return FaceBoldness::Emboldened;
    int weight = FC_WEIGHT_REGULAR;
    return FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight) == FcResultMatch && weight >= FC_WEIGHT_DEMIBOLD
               ? FaceBoldness::Own
               : FaceBoldness::Regular;
}

int CPageTextDC::LineRoom(const wxFont& font)
{
    return static_cast<int>(std::ceil(TextWidth(" ", CPageFonts::PageFont(font)) - 1e-3));
}

double CPageTextDC::TextWidth(const wxString& given, const wxFont& font)
{
    const wxString text = SeparatorsAsSpaces(given);
    if (text.empty())
        return 0;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    PangoLayout* layout = PageTextLayout(text, utf8, font);
    if (!layout)
        return 0;
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    return logical.width / double(PANGO_SCALE);
}

PangoContext* CPageTextDC::NewPageContext(bool hintVertically)
{
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* context = map ? pango_font_map_create_context(map) : nullptr;
    if (!context)
        return context;
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, hintVertically ? CAIRO_HINT_STYLE_SLIGHT : CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(context, 96);
    pango_context_set_round_glyph_positions(context, FALSE);
    // The page's text runs left to right, whatever its first letters: a
    // right-to-left stretch is turned within it, as the browser turns it.
    pango_context_set_base_dir(context, PANGO_DIRECTION_LTR);
    return context;
}

namespace
{
// Puts the attribute over the bytes from start up to end of text into the
// list, which takes it.
void InsertOverRange(PangoAttrList* list, PangoAttribute* attribute, const char* text, const char* start,
                     const char* end)
{
    attribute->start_index = static_cast<guint>(start - text);
    attribute->end_index = static_cast<guint>(end - text);
    pango_attr_list_insert(list, attribute);
}
} // namespace

namespace
{
// Characters that never choose a face (Unicode's default-ignorable ones:
// zero-width spaces and joiners, variation selectors, direction marks): the
// browser shows them, or nothing, in the face of the letters around them.
bool PageTextIgnorable(gunichar c)
{
    return c == 0x00AD || c == 0x034F || c == 0x061C || (c >= 0x115F && c <= 0x1160) ||
           (c >= 0x17B4 && c <= 0x17B5) || (c >= 0x180B && c <= 0x180F) || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0x3164 ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || c == 0xFFA0 || (c >= 0xFFF0 && c <= 0xFFF8) ||
           (c >= 0x1BCA0 && c <= 0x1BCA3) || (c >= 0x1D173 && c <= 0x1D17A) || (c >= 0xE0000 && c <= 0xE0FFF);
}

// A pictograph shown as an emoji picture unless asked otherwise.
bool PageTextEmojiPictograph(gunichar c)
{
    return (c >= 0x1F1E6 && c <= 0x1F1FF) || (c >= 0x1F300 && c <= 0x1F64F) || (c >= 0x1F680 && c <= 0x1F6FF) ||
           (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x1FA70 && c <= 0x1FAFF) || c == 0x1F004 || c == 0x1F0CF ||
           c == 0x1F18E || (c >= 0x1F191 && c <= 0x1F19A);
}

// Whether the browser shows the cluster from from to to as an emoji
// picture: a pictograph, or any character asked for as one (the emoji
// variation selector, a keycap), and sequences joined by zero-width joiners.
bool PageTextEmojiCluster(const char* from, const char* to)
{
    for (const char* c = from; c < to; c = g_utf8_next_char(c))
    {
        const gunichar u = g_utf8_get_char(c);
        if (u == 0xFE0F || u == 0x20E3 || PageTextEmojiPictograph(u))
            return true;
    }
    return false;
}

// Where each cluster of the text (bytes long, length characters) starts,
// for each character and the text's end: a letter with its marks, an emoji
// sequence with its joiners and modifiers, a pair of regional indicators, a
// character with its variation selector.
std::vector<bool> PageTextClusterStarts(const char* text, int bytes, glong length, PangoLanguage* language)
{
    std::vector<PangoLogAttr> attrs(static_cast<size_t>(length) + 1);
    pango_get_log_attrs(text, bytes, -1, language, attrs.data(), static_cast<int>(attrs.size()));
    std::vector<bool> starts(attrs.size());
    for (size_t i = 0; i < attrs.size(); ++i)
        starts[i] = attrs[i].is_cursor_position != 0;
    return starts;
}

// Whether the face has every character of the cluster that chooses a face.
bool PageTextFaceHasCluster(PangoFont* face, const char* from, const char* to)
{
    for (const char* c = from; c < to; c = g_utf8_next_char(c))
    {
        const gunichar u = g_utf8_get_char(c);
        if (!PageTextIgnorable(u) && !pango_font_has_char(face, u))
            return false;
    }
    return true;
}

// The first face of the set that has the whole cluster; null for none.
PangoFont* PageTextFirstFaceWith(PangoFontset* faces, const char* from, const char* to)
{
    struct Search
    {
        const char* From;
        const char* To;
        PangoFont* Found;
    } search{from, to, nullptr};
    pango_fontset_foreach(
        faces,
        [](PangoFontset*, PangoFont* candidate, gpointer data) -> gboolean {
            auto* s = static_cast<Search*>(data);
            if (!PageTextFaceHasCluster(candidate, s->From, s->To))
                return FALSE;
            s->Found = candidate;
            return TRUE;
        },
        &search);
    return search.Found;
}

// The font of the description with another family; null where none loads.
PangoFont* PageTextFamilyFont(PangoContext* context, const PangoFontDescription* description, const char* family)
{
    PangoFontDescription* other = pango_font_description_copy(description);
    pango_font_description_set_family(other, family);
    PangoFont* font = pango_context_load_font(context, other);
    pango_font_description_free(other);
    return font;
}

// The family a face describes itself by.
std::string PageTextFaceFamily(PangoFont* face)
{
    std::string family;
    if (PangoFontDescription* described = face ? pango_font_describe(face) : nullptr)
    {
        if (const char* name = pango_font_description_get_family(described))
            family = name;
        pango_font_description_free(described);
    }
    return family;
}
} // namespace

bool CPageTextDC::ClusterStarts(const wxString& text, std::vector<bool>& starts)
{
    const size_t length = text.length();
    starts.assign(length, true);
    const wxScopedCharBuffer utf8 = text.utf8_str();
    if (utf8.length() > static_cast<size_t>(G_MAXINT / 2) ||
        g_utf8_strlen(utf8.data(), static_cast<gssize>(utf8.length())) != static_cast<glong>(length))
        return false;
    PangoContext* context = PageTextContext();
    std::vector<bool> found =
        PageTextClusterStarts(utf8.data(), static_cast<int>(utf8.length()), static_cast<glong>(length),
                              context ? pango_context_get_language(context) : pango_language_get_default());
    found.pop_back();
    starts = std::move(found);
    return true;
}

wxString CPageTextDC::SeparatorsAsSpaces(const wxString& text)
{
    wxString shown;
    for (size_t i = 0; i < text.length(); ++i)
        if (text[i] == wxUniChar(0x2028) || text[i] == wxUniChar(0x2029))
        {
            if (shown.empty())
                shown = text;
            shown[i] = ' ';
        }
    return shown.empty() ? text : shown;
}

bool CPageTextDC::Ignorable(wxUniChar c)
{
    return PageTextIgnorable(c.GetValue());
}

bool CPageTextDC::IsColourFace(PangoFont* face)
{
    FcBool colour = FcFalse;
    if (face && PANGO_IS_FC_FONT(face))
        if (FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(face)))
            FcPatternGetBool(pattern, FC_COLOR, 0, &colour);
    return colour == FcTrue;
}

void CPageTextDC::KeepOwnFace(PangoLayout* layout, const wxFont& font)
{
    const PangoFontDescription* description = PageTextDescription(font);
    if (!layout || !description)
        return;
    PangoContext* context = pango_layout_get_context(layout);
    const char* text = pango_layout_get_text(layout);
    bool lacking = false;
    PangoFont* own = nullptr;
    for (const char* at = text; *at && !lacking; at = g_utf8_next_char(at))
    {
        const gunichar c = g_utf8_get_char(at);
        if (c < 0x80 || PageTextIgnorable(c))
            continue;
        if (!own)
            own = pango_context_load_font(context, description);
        if (!own)
            return;
        lacking = !pango_font_has_char(own, c) || c == 0x20E3 || PageTextEmojiPictograph(c);
    }
    if (!lacking)
    {
        if (own)
            g_object_unref(own);
        return;
    }
    // Letters and marks the font lacks, where it has them precomposed.
    std::string composed;
    std::vector<size_t> origins;
    if (PageTextComposed(text, own, composed, origins))
    {
        pango_layout_set_text(layout, composed.c_str(), static_cast<int>(composed.size()));
        text = pango_layout_get_text(layout);
    }
    const int bytes = static_cast<int>(std::strlen(text));
    const glong length = g_utf8_strlen(text, bytes);
    // The browser picks one face for a whole cluster.
    const std::vector<bool> starts = PageTextClusterStarts(text, bytes, length, pango_context_get_language(context));
    // Each cluster is drawn in the first face that has it whole, as the
    // browser looks for one: the font itself, where a cluster is not an
    // emoji picture; the face of the generic family the page writes after
    // the font's family. In bold or italic text, a cluster whose first
    // letter the font has (a letter and marks the font lacks) then goes to
    // the font system's face for that generic family, in the font's weight
    // and style, as the browser's last resort (it asks for that letter in
    // the font's regular face first, and not again); any other to the
    // machine's faces in their standard order (the sans-serif ones first,
    // whatever the font's kind), which the browser asks for by character
    // alone. An emoji picture looks
    // in the emoji face first. Characters that choose no face stay with
    // their cluster, or with the font where they stand alone.
    PangoFont* emojiFace = nullptr;
    PangoFont* genericFace = nullptr;
    PangoFont* lastResort = nullptr;
    PangoFontset* standard = nullptr;
    bool loadedEmoji = false;
    bool loadedGeneric = false;
    bool loadedLastResort = false;
    const std::string ownFamily = PageTextFaceFamily(own);
    const char* family = pango_font_description_get_family(description);
    auto emoji = [&]() {
        if (!loadedEmoji)
        {
            loadedEmoji = true;
            emojiFace = PageTextFamilyFont(context, description, "emoji");
            if (emojiFace && !IsColourFace(emojiFace))
            {
                g_object_unref(emojiFace);
                emojiFace = nullptr;
            }
        }
        return emojiFace;
    };
    auto generic = [&]() {
        if (!loadedGeneric)
        {
            loadedGeneric = true;
            const wxString face = CPageFonts::GenericFace(wxString::FromUTF8(family ? family : ""));
            if (!face.empty())
                genericFace = PageTextFamilyFont(context, description, face.utf8_str().data());
            if (genericFace && PageTextFaceFamily(genericFace) == ownFamily)
            {
                g_object_unref(genericFace);
                genericFace = nullptr;
            }
        }
        return genericFace;
    };
    auto lastResortFace = [&]() {
        if (!loadedLastResort)
        {
            loadedLastResort = true;
            const wxString named = wxString::FromUTF8(family ? family : "");
            const wxString generic = CPageFonts::IsGenericFamily(named) ? named : CPageFonts::GenericFamily(named);
            lastResort = PageTextFamilyFont(context, description, generic.utf8_str().data());
        }
        return lastResort;
    };
    // Whether the font has the first character of the cluster that chooses
    // a face.
    auto ownLetter = [&](const char* from, const char* to) {
        for (const char* c = from; c < to; c = g_utf8_next_char(c))
            if (!PageTextIgnorable(g_utf8_get_char(c)))
                return pango_font_has_char(own, g_utf8_get_char(c)) != FALSE;
        return false;
    };
    auto standardFaces = [&]() {
        if (!standard)
        {
            PangoFontDescription* sans = pango_font_description_copy(description);
            pango_font_description_set_family(sans, "sans-serif");
            standard = pango_context_load_fontset(context, sans, pango_context_get_language(context));
            pango_font_description_free(sans);
        }
        return standard;
    };
    const bool bold = pango_font_description_get_weight(description) >= PANGO_WEIGHT_SEMIBOLD;
    const bool italic = pango_font_description_get_style(description) != PANGO_STYLE_NORMAL;
    PangoAttrList* list = pango_attr_list_new();
    // A bold or italic cluster in a face of the machine's standard order is
    // drawn, letter and marks alike, from that face's regular upright
    // letters, as wide as they are, and thickened or slanted (see the
    // painter): the browser asks the font system for a face by character
    // alone and makes up the style itself. The generic family's faces are
    // the page's own: their bold and italic letters are taken. A space
    // standing alone keeps the text's style (a bold space is wider).
    const char* plainFrom = nullptr;
    const char* plainTo = nullptr;
    auto endPlain = [&]() {
        if (plainFrom && bold)
            InsertOverRange(list, pango_attr_weight_new(PANGO_WEIGHT_NORMAL), text, plainFrom, plainTo);
        if (plainFrom && italic)
            InsertOverRange(list, pango_attr_style_new(PANGO_STYLE_NORMAL), text, plainFrom, plainTo);
        plainFrom = nullptr;
    };
    // Neighbouring clusters of one face make one stretch.
    const char* stretchFrom = nullptr;
    const char* stretchTo = nullptr;
    PangoFont* stretchFace = nullptr;
    auto endStretch = [&]() {
        if (stretchFrom && !stretchFace)
            InsertOverRange(list, pango_attr_fallback_new(FALSE), text, stretchFrom, stretchTo);
        else if (stretchFrom)
            InsertOverRange(list, pango_attr_family_new(PageTextFaceFamily(stretchFace).c_str()), text, stretchFrom,
                            stretchTo);
        stretchFrom = nullptr;
    };
    const char* at = text;
    for (glong i = 0; i < length;)
    {
        glong next = i + 1;
        while (next < length && !starts[static_cast<size_t>(next)])
            ++next;
        const char* from = at;
        const char* to = g_utf8_offset_to_pointer(from, next - i);
        i = next;
        at = to;
        // (A longer cluster than a letter carries is left to the font
        // system, so that no text takes long to put in order.)
        if (g_utf8_strlen(from, to - from) > static_cast<glong>(PageTextLongestLetter))
        {
            endStretch();
            continue;
        }
        const bool picture = PageTextEmojiCluster(from, to);
        PangoFont* face = nullptr;
        bool decided = false;
        if (!picture && PageTextFaceHasCluster(own, from, to))
            decided = true;
        if (!decided && picture && emoji() && PageTextFaceHasCluster(emojiFace, from, to))
            face = emojiFace, decided = true;
        if (!decided && generic() && PageTextFaceHasCluster(genericFace, from, to))
            face = genericFace, decided = true;
        if (!decided && !picture && (bold || italic) && ownLetter(from, to) && lastResortFace() &&
            PageTextFaceHasCluster(lastResort, from, to))
            face = lastResort, decided = true;
        if (!decided && standardFaces())
            if ((face = PageTextFirstFaceWith(standard, from, to)))
                decided = true;
        // An emoji picture no face has but the font itself.
        if (!decided && picture && PageTextFaceHasCluster(own, from, to))
            decided = true;
        if (!decided)
        {
            // No face has it whole: the font system's choice.
            endStretch();
            continue;
        }
        if (!stretchFrom || stretchTo != from || face != stretchFace)
        {
            endStretch();
            stretchFrom = from;
            stretchFace = face;
        }
        stretchTo = to;
        const bool space = g_utf8_next_char(from) == to && g_unichar_isspace(g_utf8_get_char(from));
        if ((bold || italic) && face && face != genericFace && face != lastResort && !IsColourFace(face) && !space)
        {
            if (!plainFrom || plainTo != from)
            {
                endPlain();
                plainFrom = from;
            }
            plainTo = to;
        }
    }
    endStretch();
    endPlain();
    if (emojiFace)
        g_object_unref(emojiFace);
    if (genericFace)
        g_object_unref(genericFace);
    if (lastResort)
        g_object_unref(lastResort);
    if (standard)
        g_object_unref(standard);
    pango_layout_set_attributes(layout, list);
    pango_attr_list_unref(list);
    g_object_unref(own);
}

void CPageTextDC::ShowMissingAsEmptyBoxes(PangoLayout* layout)
{
    if (!layout)
        return;
    // Laid out first: the lines' extents are reckoned from the glyphs as
    // changed here.
    for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next)
    {
        auto* line = static_cast<PangoLayoutLine*>(l->data);
        for (GSList* item = line ? line->runs : nullptr; item; item = item->next)
        {
            auto* run = static_cast<PangoGlyphItem*>(item->data);
            if (!run || !run->glyphs || !run->item || !run->item->analysis.font)
                continue;
            for (int i = 0; i < run->glyphs->num_glyphs; ++i)
            {
                PangoGlyphInfo& info = run->glyphs->glyphs[i];
                if (info.glyph == PANGO_GLYPH_EMPTY || !(info.glyph & PANGO_GLYPH_UNKNOWN_FLAG))
                    continue;
                PangoRectangle logical;
                pango_font_get_glyph_extents(run->item->analysis.font, 0, nullptr, &logical);
                info.glyph = 0;
                info.geometry.width = logical.width;
                info.geometry.x_offset = 0;
            }
        }
    }
}
