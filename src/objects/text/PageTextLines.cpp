#include "objects/text/PageTextLines.h"

#include "foundation/KeptList.h"
#include "platform/PageFonts.h"
#include "platform/PageTextDC.h"
#include "platform/TextCase.h"
#include "platform/TextMeasurer.h"

#include <wx/dc.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>

namespace
{
// Widths are compared to a 128th of a pixel, below the browser's layout unit.
constexpr double PageTextLinesSlack = 1.0 / 128;
// Farther than any page reaches, and small enough that sums of a few such
// distances stay within int.
constexpr double PageTextLinesFarthest = 1 << 24;

// The widest the toolkit is asked to lay a text out: wider than any page,
// and far within int for the sums it makes of it.
constexpr double PageTextLinesWidest = 1 << 24;

int PageTextLinesToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN / 2, INT_MAX / 2));
}

// A box the toolkit draws nothing for and lays out as none: zero margins
// (every text object sets them) count as none.
bool PageTextLinesPlainBox(const wxRichTextAttr& attr)
{
    if (attr.HasBackgroundColour())
        return false;
    wxTextBoxAttr box = attr.GetTextBoxAttr();
    wxTextAttrDimensions& margins = box.GetMargins();
    for (wxTextAttrDimension* side : {&margins.GetLeft(), &margins.GetRight(), &margins.GetTop(), &margins.GetBottom()})
    {
        if (side->IsValid() && side->GetValue() != 0)
            return false;
        side->Reset();
    }
    return box.IsDefault();
}

// A run of plain text of a paragraph, as measured.
struct PageTextRun
{
    long Start = 0;   // in the paragraph's text
    long Length = 0;
    wxString Drawn;   // the text as the run draws it
    // In capitals: as the page shows them, and where each character's
    // capitals start there and where the last end (empty where each
    // character is one).
    wxString Capitals;
    std::vector<size_t> CapitalStarts;
    // The text as the page shows it, and where each character's part starts
    // in it (see CPageTextLines::Run); empty where it is Drawn.
    wxString Page;
    std::vector<size_t> PageStarts;
    wxFont Font;      // the page's font of the run
    int Ascent = 0;   // above the baseline, line gap included
    int Descent = 0;
    int LineGap = 0;
    bool Measured = false;
    // Marked raised or lowered, which the toolkit draws in a smaller font of
    // its own: drawn in Font (the page's), its baseline shifted down by
    // Shift where the page raises or lowers it.
    bool Scripted = false;
    double Shift = 0;
    // The font of the box the page sets a raised or lowered run in (its
    // size before the page makes it smaller).
    wxFont BoxFont;
    std::vector<bool> Tabs;       // which characters were tabs, where any was
    // Which tabs and spaces the browser collapses into the white space
    // beside them, where any.
    std::vector<bool> Collapsed;
    std::vector<double> Prefix;   // each prefix's width, when measured
    std::vector<CPageTextDC::FaceStretch> Faces;   // where other faces draw it
};

// The baseline shift the browser gives <sup> (up, negative) or <sub> in a
// parent font of the given pixel size: a third of the size and a pixel up,
// a fifth and a pixel down, in its 64ths of a pixel.
double PageTextLinesShift(double pixels, bool raised)
{
    const long long size = std::llround(std::clamp(pixels, 0.0, PageTextLinesFarthest) * 64);
    return raised ? -(static_cast<double>(size / 3) / 64 + 1) : static_cast<double>(size / 5) / 64 + 1;
}

// The run's text as the page shows it (Page and PageStarts): in its
// capitals, without what the browser collapses.
void PageTextLinesPageText(PageTextRun& run)
{
    run.Page.clear();
    run.PageStarts.clear();
    if (run.Collapsed.empty())
    {
        run.Page = run.Capitals;
        run.PageStarts = run.CapitalStarts;
        return;
    }
    const wxString& shown = run.Capitals.empty() ? run.Drawn : run.Capitals;
    const std::vector<size_t>& starts = run.CapitalStarts;
    run.PageStarts.reserve(run.Collapsed.size() + 1);
    for (size_t i = 0; i < run.Collapsed.size(); ++i)
    {
        run.PageStarts.push_back(run.Page.length());
        if (run.Collapsed[i])
            continue;
        const size_t from = starts.empty() ? i : starts[i];
        const size_t to = starts.empty() ? i + 1 : starts[i + 1];
        run.Page << shown.Mid(from, to - from);
    }
    run.PageStarts.push_back(run.Page.length());
}

// Whether the text run next to before (its neighbour after it) is laid out
// and drawn with it, as one: both hold text, in the same style. A family, a
// flag or a hand with its skin tone that a record keeps a character at a
// time is then shaped whole, as the browser shapes it (it sets the text of
// neighbouring elements in one font in one go).
bool PageTextLinesJoins(const wxRichTextObject& before, const wxRichTextObject& next)
{
    const auto* first = wxDynamicCast(&before, wxRichTextPlainText);
    const auto* second = wxDynamicCast(&next, wxRichTextPlainText);
    return first && second && !first->GetText().empty() && !second->GetText().empty() &&
           first->IsShown() == second->IsShown() && first->GetAttributes() == second->GetAttributes() &&
           first->GetProperties() == second->GetProperties();
}

// Appends the run after it to a run in the same style (see
// PageTextLinesJoins): its text, capitals and tabs.
void PageTextLinesAppend(PageTextRun& run, const PageTextRun& next)
{
    if (!run.Capitals.empty() || !next.Capitals.empty())
    {
        // Each character's capitals start where its run's put them, after
        // the capitals of the characters before.
        const wxString& own = run.Capitals.empty() ? run.Drawn : run.Capitals;
        const wxString& added = next.Capitals.empty() ? next.Drawn : next.Capitals;
        if (!run.CapitalStarts.empty() || !next.CapitalStarts.empty())
        {
            std::vector<size_t> starts;
            starts.reserve(static_cast<size_t>(run.Length + next.Length) + 1);
            for (size_t i = 0; i < static_cast<size_t>(run.Length); ++i)
                starts.push_back(run.CapitalStarts.empty() ? i : run.CapitalStarts[i]);
            for (size_t i = 0; i <= static_cast<size_t>(next.Length); ++i)
                starts.push_back(own.length() + (next.CapitalStarts.empty() ? i : next.CapitalStarts[i]));
            run.CapitalStarts = std::move(starts);
        }
        run.Capitals = own + added;
    }
    if (!run.Tabs.empty() || !next.Tabs.empty())
    {
        run.Tabs.resize(static_cast<size_t>(run.Length), false);
        std::vector<bool> tabs = next.Tabs;
        tabs.resize(static_cast<size_t>(next.Length), false);
        run.Tabs.insert(run.Tabs.end(), tabs.begin(), tabs.end());
    }
    run.Drawn += next.Drawn;
    run.Length += next.Length;
}

// The paragraph's runs when it holds text only, in order; false for
// anything else. With join, neighbours in the same style are one run.
template <typename MeasureRun>
bool PageTextLinesRuns(wxRichTextParagraph& paragraph, wxString& text, std::vector<PageTextRun>& runs, bool join,
                       bool& joined, MeasureRun measure)
{
    const long first = paragraph.GetRange().GetStart();
    // What each character is to the browser's white space: a tab, a space
    // the page writes as one (the last of a run: the others are
    // non-breaking), a line break, or anything else.
    enum Blank : unsigned char
    {
        NoBlank,
        TabBlank,
        SpaceBlank,
        BreakBlank
    };
    std::vector<Blank> blanks;
    // The child before, and whether it is the last of the runs.
    const wxRichTextObject* before = nullptr;
    bool beforeRun = false;
    for (wxRichTextObject* child : paragraph.GetChildren())
    {
        const bool joins = join && beforeRun && PageTextLinesJoins(*before, *child);
        before = child;
        beforeRun = false;
        auto* plain = wxDynamicCast(child, wxRichTextPlainText);
        if (!plain)
        {
            if (child->GetRange().GetLength() > 0)
                return false;
            continue;
        }
        const wxString& own = plain->GetText();
        if (own.empty())
            continue;
        if (child->GetRange().GetStart() - first != static_cast<long>(text.length()))
            return false;
        const wxRichTextAttr attr = paragraph.GetCombinedAttributes(plain->GetAttributes());
        const int effects = attr.HasTextEffects() ? attr.GetTextEffects() : 0;
        const wxFont font = CPageTextLines::PageFontOf(attr);
        if (!font.IsOk())
            return false;
        PageTextRun run;
        run.Start = static_cast<long>(text.length());
        run.Length = static_cast<long>(own.length());
        run.Font = font;
        // Struck through by its effects: its font, which draws a piece
        // that stands on its own, strikes it (see Draw).
        if (effects & wxTEXT_ATTR_EFFECT_STRIKETHROUGH)
            run.Font.SetStrikethrough(true);
        // The page sets raised and lowered text in <sup> and <sub>: a size
        // smaller (the size over 1.2), its baseline shifted by the size of
        // the text around it. The page's writer does so for the effect
        // alone: with any other (strikethrough, capitals, the other one)
        // the text is published, and so drawn, as it is.
        if (effects & (wxTEXT_ATTR_EFFECT_SUPERSCRIPT | wxTEXT_ATTR_EFFECT_SUBSCRIPT))
        {
            run.Scripted = true;
            if (effects == wxTEXT_ATTR_EFFECT_SUPERSCRIPT || effects == wxTEXT_ATTR_EFFECT_SUBSCRIPT)
            {
                const double points = font.GetFractionalPointSize();
                run.Shift = PageTextLinesShift(points * 96.0 / 72.0, effects == wxTEXT_ATTR_EFFECT_SUPERSCRIPT);
                run.BoxFont = run.Font;
                run.Font.SetFractionalPointSize(points / 1.2);
                if (!run.Font.IsOk())
                    return false;
            }
        }
        run.Drawn = own;
        run.Drawn.Replace(wxString(wxRichTextLineBreakChar), " ");
        // The page's text turns a tab into a space: so does the canvas.
        if (run.Drawn.find('\t') != wxString::npos)
            for (const wxUniChar c : run.Drawn)
                run.Tabs.push_back(c == '\t');
        run.Drawn.Replace("\t", " ");
        if (effects & wxTEXT_ATTR_EFFECT_CAPITALS)
        {
            // The toolkit draws the run in capitals of its own, by which
            // its pieces are known; the page shows the browser's, measured
            // and drawn in their place.
            std::vector<size_t> starts;
            run.Capitals = CTextCase::Upper(run.Drawn, &starts);
            run.Drawn.MakeUpper();
            if (run.Capitals == run.Drawn)
                run.Capitals.clear();
            else if (run.Capitals.length() != run.Drawn.length())
                run.CapitalStarts = std::move(starts);
        }
        for (size_t i = 0; i < own.length(); ++i)
        {
            const wxUniChar c = own[i];
            blanks.push_back(c == '\t'                                       ? TabBlank
                             : c == ' ' && (i + 1 == own.length() || own[i + 1] != ' ') ? SpaceBlank
                             : c == wxUniChar(wxRichTextLineBreakChar)       ? BreakBlank
                                                                             : NoBlank);
        }
        wxString spaced = own;
        spaced.Replace("\t", " ");
        text += spaced;
        beforeRun = true;
        if (joins && !runs.empty())
        {
            PageTextLinesAppend(runs.back(), run);
            joined = true;
        }
        else
            runs.push_back(run);
    }
    // The browser collapses each row of the tabs and spaces the page
    // writes (tabs as they are) into its first, and drops a row at a line's
    // start. A space it collapses comes first in a piece the toolkit draws
    // (after a tab, at a run's or a line's start).
    std::vector<bool> collapsed(blanks.size(), false);
    for (size_t a = 0; a < blanks.size();)
    {
        if (blanks[a] != TabBlank && blanks[a] != SpaceBlank)
        {
            ++a;
            continue;
        }
        const bool lineStart = a == 0 || blanks[a - 1] == BreakBlank;
        size_t b = a;
        for (; b < blanks.size() && (blanks[b] == TabBlank || blanks[b] == SpaceBlank); ++b)
            collapsed[b] = lineStart || b != a;
        a = b;
    }
    for (PageTextRun& run : runs)
    {
        const auto from = collapsed.begin() + run.Start;
        if (std::find(from, from + run.Length, true) != from + run.Length)
            run.Collapsed.assign(from, from + run.Length);
        PageTextLinesPageText(run);
        measure(run);
    }
    return true;
}

// The character of a run whose part of the page's text (starts as the run
// keeps them) holds the page's character at.
size_t PageTextLinesCharacterOf(const std::vector<size_t>& starts, size_t at)
{
    const auto after = std::upper_bound(starts.begin(), starts.end() - 1, at);
    return static_cast<size_t>(after - starts.begin()) - 1;
}

// What was measured of a run's text as the page shows it, as the run's
// characters: each ends where the last of its part does (one with none
// where the one before it ends), and a stretch in another face holds the
// characters whose parts it holds. Left as it is when the measure is not
// of that text (the run then counts as not measured).
void PageTextLinesByCharacter(const std::vector<size_t>& starts, std::vector<double>& prefix,
                              std::vector<CPageTextDC::FaceStretch>& faces)
{
    if (starts.size() < 2 || prefix.size() != starts.back())
        return;
    std::vector<double> own(starts.size() - 1, 0.0);
    for (size_t i = 0; i + 1 < starts.size(); ++i)
        if (starts[i + 1] > 0)
            own[i] = prefix[starts[i + 1] - 1];
    prefix.swap(own);
    for (CPageTextDC::FaceStretch& face : faces)
    {
        const size_t last = starts.back();
        const size_t from = std::min(face.From, last);
        const size_t to = std::min(face.To, last);
        face.From = from < last ? PageTextLinesCharacterOf(starts, from) : starts.size() - 1;
        face.To = to > 0 ? PageTextLinesCharacterOf(starts, to - 1) + 1 : 0;
    }
}
} // namespace

std::vector<CPageTextLines::Break> CPageTextLines::BreakText(const wxString& text, const std::vector<double>& ends,
                                                             double firstWidth, double otherWidth,
                                                             const std::vector<double>& hyphens)
{
    const long n = static_cast<long>(std::min(text.length(), ends.size()));
    if (n == 0)
        return std::vector<Break>(1);
    return BreakAt(text, ends, Openings(text, n), firstWidth, otherWidth, hyphens);
}

std::vector<bool> CPageTextLines::Openings(const wxString& text, long n)
{
    const wxUniChar lineBreak = wxRichTextLineBreakChar;
    // Where a line may start, by the Unicode rules, a line break read as
    // the line feed it is. A run of spaces is published as non-breaking
    // spaces and one space, which the rules break after as they break after
    // the run. Where the rules cannot be had, after spaces and line breaks.
    wxString ruled = text.Left(static_cast<size_t>(n));
    ruled.Replace(wxString(lineBreak), "\n");
    // The last texts' openings are kept: a text is broken again for every
    // width it is laid out at.
    struct KeptOpenings
    {
        wxString Text;
        std::vector<bool> Opens;
        bool Found = false;
    };
    thread_local CKeptList<KeptOpenings> kept(8);
    std::vector<bool> opens;
    bool found = false;
    if (const KeptOpenings* k = kept.Find([&](const KeptOpenings& k) { return k.Text == ruled; }))
    {
        opens = k->Opens;
        found = k->Found;
    }
    else
    {
        found = CPageTextDC::LineOpenings(ruled, opens);
        if (ruled.length() <= 4096)
            kept.Add(KeptOpenings{ruled, opens, found});
    }
    if (!found)
    {
        opens.assign(static_cast<size_t>(n) + 1, false);
        for (long i = 1; i < n; ++i)
            opens[static_cast<size_t>(i)] =
                (text[i - 1] == ' ' && text[i] != ' ') || text[i - 1] == lineBreak;
    }
    return opens;
}

std::vector<CPageTextLines::Break> CPageTextLines::BreakAt(const wxString& text, const std::vector<double>& ends,
                                                           const std::vector<bool>& opens, double firstWidth,
                                                           double otherWidth, const std::vector<double>& hyphens)
{
    const long n = static_cast<long>(std::min(text.length(), ends.size()));
    const wxUniChar lineBreak = wxRichTextLineBreakChar;
    auto endOf = [&](long i) { return i < 0 ? 0.0 : ends[static_cast<size_t>(i)]; };
    std::vector<Break> lines;
    if (n == 0)
    {
        lines.push_back(Break());
        return lines;
    }
    const wxUniChar softHyphen = 0xAD;
    long start = 0;
    while (start < n)
    {
        const double room = lines.empty() ? firstWidth : otherWidth;
        const double origin = endOf(start - 1);
        Break line;
        line.Start = start;
        line.End = start - 1;
        bool any = false;
        double widest = 0;
        long at = start;
        while (at < n)
        {
            // A piece that no line may break inside, with what ends it: a
            // line break, or the one space that hangs past a line's end.
            long next = at + 1;
            while (next < n && text[next - 1] != lineBreak && !opens[static_cast<size_t>(next)])
                ++next;
            long contentEnd = next;
            const bool forced = text[next - 1] == lineBreak;
            if (forced)
                --contentEnd;
            if (contentEnd > at && text[contentEnd - 1] == ' ')
                --contentEnd;
            // Broken after a soft hyphen, the line shows a hyphen there.
            const bool hyphen = !forced && next < n && contentEnd > at && text[contentEnd - 1] == softHyphen;
            const double plain = contentEnd > start ? endOf(contentEnd - 1) - origin : 0.0;
            double width = plain;
            if (hyphen && static_cast<size_t>(contentEnd - 1) < hyphens.size())
                width += hyphens[static_cast<size_t>(contentEnd - 1)];
            if (any && width > room + PageTextLinesSlack)
                break;
            any = true;
            line.End = next - 1;
            line.Hyphen = hyphen;
            widest = std::max(widest, plain);
            line.Width = std::max(widest, width);
            at = next;
            if (forced)
                break;
        }
        lines.push_back(line);
        start = line.End + 1;
    }
    return lines;
}

void CPageTextLines::SetListItems(std::vector<const wxRichTextObject*> items, const wxFont& font)
{
    m_items = std::move(items);
    m_listAbove = m_listBelow = 0;
    if (m_items.empty() || !font.IsOk())
        return;
    // Split as the browser splits a line's gap: half above (rounded down),
    // the rest below.
    const CPageTextDC::LineMetrics metrics = CPageTextDC::Metrics(font);
    // Held to a page's reach, so that a line grown by them stays within int.
    const int reach = static_cast<int>(PageTextLinesFarthest);
    const int gap = std::clamp(metrics.LineGap, 0, reach);
    m_listAbove = std::clamp(metrics.Ascent, 0, reach) + gap / 2;
    m_listBelow = std::clamp(metrics.Descent, 0, reach) + gap - gap / 2;
}

void CPageTextLines::Clear()
{
    m_pieces.clear();
    m_drawable = false;
    m_next = 0;
    m_laidWidth = std::numeric_limits<double>::quiet_NaN();
}

CPageTextLines::StyleFont::StyleFont(const wxRichTextAttr& style)
    : Flags(style.GetFlags() & wxTEXT_ATTR_FONT)
    , Size(style.GetFontSize())
    , Style(style.GetFontStyle())
    , Weight(style.GetFontWeight())
    , Underline(style.GetUnderlineType())
    , Strikethrough(style.GetFontStrikethrough())
    , Encoding(style.GetFontEncoding())
    , Family(style.GetFontFamily())
    , Face(style.GetFontFaceName())
{
}

bool CPageTextLines::StyleFont::operator==(const StyleFont& other) const
{
    return Flags == other.Flags && Size == other.Size && Style == other.Style && Weight == other.Weight &&
           Underline == other.Underline && Strikethrough == other.Strikethrough && Encoding == other.Encoding &&
           Family == other.Family && Face == other.Face;
}

wxFont CPageTextLines::PageFontOf(const wxRichTextAttr& style)
{
    struct Kept
    {
        StyleFont Key;
        wxFont Page;
    };
    thread_local CKeptList<Kept> kept(64);
    const StyleFont key(style);
    if (const Kept* k = kept.Find([&](const Kept& k) { return k.Key == key; }))
        return k->Page;
    return kept.Add(Kept{key, CPageFonts::PageFont(style.GetFont())}).Page;
}

const CPageTextLines::KeptRun& CPageTextLines::Measure(const wxString& text, const wxFont& font)
{
    for (const KeptRun& kept : m_kept)
        if (kept.Text == text && CPageFonts::SameFont(kept.Font, font))
            return kept;
    // Kept within bounds: a text has a few runs.
    if (m_kept.size() >= 64)
        m_kept.clear();
    KeptRun run;
    run.Text = text;
    run.Font = font;
    run.Measured = CPageTextDC::PrefixWidths(text, font, run.Prefix) &&
                   CPageTextDC::FaceStretches(text, font, run.Faces);
    const CPageTextDC::LineMetrics m = CPageTextDC::Metrics(font);
    run.Ascent = m.Height() - m.Descent;
    run.Descent = m.Descent;
    run.LineGap = m.LineGap;
    m_kept.push_back(std::move(run));
    return m_kept.back();
}

bool CPageTextLines::Apply(wxRichTextBuffer& buffer, double width)
{
    Study(buffer);
    return Lay(buffer, width);
}

namespace
{
// While it lives, the line breaks in the buffer's runs are spaces: the
// toolkit lays out each line break by walking the paragraph's runs again.
class PageTextLinesHiddenBreaks
{
public:
    explicit PageTextLinesHiddenBreaks(wxRichTextBuffer& buffer)
    {
        const wxString lineBreak(wxRichTextLineBreakChar);
        for (wxRichTextObject* child : buffer.GetChildren())
            if (auto* paragraph = wxDynamicCast(child, wxRichTextParagraph))
                for (wxRichTextObject* run : paragraph->GetChildren())
                    if (auto* plain = wxDynamicCast(run, wxRichTextPlainText))
                        if (plain->GetText().find(lineBreak) != wxString::npos)
                        {
                            m_kept.emplace_back(plain, plain->GetText());
                            wxString spaced = plain->GetText();
                            spaced.Replace(lineBreak, " ");
                            plain->SetText(spaced);
                        }
    }
    ~PageTextLinesHiddenBreaks()
    {
        for (auto& kept : m_kept)
            kept.first->SetText(kept.second);
    }
    PageTextLinesHiddenBreaks(const PageTextLinesHiddenBreaks&) = delete;
    PageTextLinesHiddenBreaks& operator=(const PageTextLinesHiddenBreaks&) = delete;

private:
    std::vector<std::pair<wxRichTextPlainText*, wxString>> m_kept;
};
} // namespace

bool CPageTextLines::LayOut(wxRichTextBuffer& buffer, int layoutWidth, double width,
                            const std::function<bool(int)>& layout, bool& whole)
{
    whole = false;
    Study(buffer);
    if (AllWhole(buffer))
    {
        // As wide as the longest paragraph on one line or a little less (the
        // toolkit's whole pixels add up to more): wider, the toolkit lays
        // that paragraph out a second time at its own width.
        double longest = 0;
        for (const KeptParagraph& kept : m_paragraphs)
            longest = std::max(longest, std::floor(kept.Ends.empty() ? 0.0 : kept.Ends.back()) + kept.FirstStart +
                                            kept.RightIndent);
        if (!(longest < PageTextLinesWidest))
            longest = PageTextLinesWidest;
        const int wide = static_cast<int>(longest);
        if (wide > layoutWidth)
        {
            bool laid = false;
            {
                // Its lines are all broken here: the toolkit lays each
                // paragraph out as one line.
                const PageTextLinesHiddenBreaks hidden(buffer);
                laid = layout(wide);
            }
            if (laid && Lay(buffer, width))
            {
                FitWidths(buffer, layoutWidth);
                whole = true;
                return true;
            }
            // Laid out at the width after all.
            buffer.Invalidate(wxRICHTEXT_ALL);
        }
    }
    if (!layout(layoutWidth))
    {
        Clear();
        m_laid = false;
        m_whole = false;
        return false;
    }
    whole = Lay(buffer, width);
    return true;
}

bool CPageTextLines::AllUsable(const wxRichTextBuffer& buffer, bool whole) const
{
    if (m_paragraphs.size() != buffer.GetChildCount())
        return false;
    size_t i = 0;
    for (wxRichTextObject* child : buffer.GetChildren())
    {
        const KeptParagraph& kept = m_paragraphs[i++];
        if (kept.Paragraph != child || !wxDynamicCast(child, wxRichTextParagraph) || !kept.Usable ||
            (whole && !kept.Whole))
            return false;
    }
    return true;
}

bool CPageTextLines::AllWhole(const wxRichTextBuffer& buffer) const
{
    return PageTextLinesPlainBox(buffer.GetAttributes()) && AllUsable(buffer, true);
}

void CPageTextLines::FitWidths(wxRichTextBuffer& buffer, int layoutWidth)
{
    // A paragraph as wide as its widest line, the buffer as the width or its
    // widest paragraph.
    int widest = layoutWidth;
    size_t i = 0;
    for (wxRichTextObject* child : buffer.GetChildren())
    {
        if (i >= m_paragraphs.size())
            break;
        KeptParagraph& kept = m_paragraphs[i++];
        auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
        if (!paragraph)
            continue;
        int extent = 0;
        for (const wxRichTextLine* line : paragraph->GetLines())
            extent = std::max(extent, PageTextLinesToInt(0LL + line->GetPosition().x + line->GetSize().x));
        const wxSize size(std::min(paragraph->GetCachedSize().x, extent), paragraph->GetCachedSize().y);
        paragraph->SetCachedSize(size);
        kept.LaidSize = size;
        kept.LeftSize = size;
        widest = std::max(widest, size.x);
    }
    buffer.SetCachedSize(wxSize(widest, buffer.GetCachedSize().y));
    m_laidSize = buffer.GetCachedSize();
    m_leftSize = m_laidSize;
}

namespace
{
// Calls add with the start, end, top and height of each of the paragraph's
// lines.
template <typename Add> void PageTextLinesEachShape(const wxRichTextParagraph& paragraph, Add add)
{
    for (const wxRichTextLine* line : paragraph.GetLines())
    {
        add(line->GetRange().GetStart());
        add(line->GetRange().GetEnd());
        add(line->GetPosition().y);
        add(line->GetSize().y);
    }
}

// What else of a paragraph and its lines a laying sets: the paragraph's
// place, and each line's x, width, descent and the sizes kept for drawing it.
template <typename Add> void PageTextLinesEachPlace(const wxRichTextParagraph& paragraph, Add add)
{
    add(paragraph.GetPosition().x);
    add(paragraph.GetPosition().y);
    for (const wxRichTextLine* line : paragraph.GetLines())
    {
        add(line->GetPosition().x);
        add(line->GetSize().x);
        add(line->GetDescent());
#if wxRICHTEXT_USE_OPTIMIZED_LINE_DRAWING
        add(static_cast<long>(line->GetObjectSizes().GetCount()));
#endif
    }
}

void PageTextLinesShapes(const wxRichTextParagraph& paragraph, std::vector<long>& shapes)
{
    shapes.clear();
    PageTextLinesEachShape(paragraph, [&](long value) { shapes.push_back(value); });
}

void PageTextLinesPlaces(const wxRichTextParagraph& paragraph, std::vector<long>& places)
{
    places.clear();
    PageTextLinesEachPlace(paragraph, [&](long value) { places.push_back(value); });
}

// Whether each goes through the values kept, and no more.
template <typename Each> bool PageTextLinesSame(const wxRichTextParagraph& paragraph, const std::vector<long>& kept,
                                                Each each)
{
    size_t i = 0;
    bool same = true;
    each(paragraph, [&](long value) {
        same = same && i < kept.size() && kept[i] == value;
        ++i;
    });
    return same && i == kept.size();
}
} // namespace

bool CPageTextLines::LeftAsLaid(const wxRichTextBuffer& buffer) const
{
    size_t i = 0;
    for (wxRichTextObject* child : buffer.GetChildren())
    {
        const auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
        if (!paragraph || i >= m_paragraphs.size()
            || !PageTextLinesSame(*paragraph, m_paragraphs[i++].LaidPlaces,
                                  [](const wxRichTextParagraph& p, auto add) { PageTextLinesEachPlace(p, add); }))
            return false;
    }
    return i == m_paragraphs.size();
}

bool CPageTextLines::ApplyAgain(wxRichTextBuffer& buffer, double width)
{
    if (!m_laid || m_paragraphs.size() != buffer.GetChildCount())
        return false;
    size_t i = 0;
    for (wxRichTextObject* child : buffer.GetChildren())
    {
        const KeptParagraph& kept = m_paragraphs[i++];
        auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
        if (!paragraph || kept.Paragraph != child || !kept.Usable || !kept.Whole
            || !PageTextLinesSame(*paragraph, kept.LaidLines,
                                  [](const wxRichTextParagraph& p, auto add) { PageTextLinesEachShape(p, add); }))
            return false;
    }
    // Laid for this width and left as they were: laying them again would
    // leave them so, with the sizes they were left at.
    if (width == m_laidWidth && LeftAsLaid(buffer))
    {
        i = 0;
        for (wxRichTextObject* child : buffer.GetChildren())
            child->SetCachedSize(m_paragraphs[i++].LeftSize);
        buffer.SetCachedSize(m_leftSize);
        m_whole = m_laidLinesWhole && PageTextLinesPlainBox(buffer.GetAttributes());
        return m_whole;
    }
    i = 0;
    for (wxRichTextObject* child : buffer.GetChildren())
        child->SetCachedSize(m_paragraphs[i++].LaidSize);
    buffer.SetCachedSize(m_laidSize);
    return Lay(buffer, width);
}

void CPageTextLines::Study(wxRichTextBuffer& buffer)
{
    // Runs in one style are laid out together only where Draw draws the
    // lines, which draws them together too: the toolkit's drawing draws
    // (and places) each run on its own.
    if (Study(buffer, true) && !AllUsable(buffer, false))
        Study(buffer, false);
}

bool CPageTextLines::Study(wxRichTextBuffer& buffer, bool join)
{
    bool joined = false;
    m_paragraphs.clear();
    m_laid = false;
    m_whole = false;
    m_drawable = false;
    const int ppi = CTextMeasurer::GetPPI().x;
    auto pixels = [&](int tenths) { return wxRichTextObject::ConvertTenthsMMToPixels(ppi, tenths); };
    // List items come in the paragraphs' order.
    size_t nextItem = 0;
    for (wxRichTextObject* child : buffer.GetChildren())
    {
        m_paragraphs.emplace_back();
        KeptParagraph& kept = m_paragraphs.back();
        kept.Paragraph = child;
        if (nextItem < m_items.size() && m_items[nextItem] == child)
        {
            kept.Listed = m_listAbove + m_listBelow > 0;
            ++nextItem;
        }
        auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
        if (!paragraph)
            continue;
        std::vector<PageTextRun> runs;
        const bool plain = PageTextLinesRuns(*paragraph, kept.Text, runs, join, joined, [&](PageTextRun& run) {
            // The page's text where it is not the drawn one; a run the
            // browser collapses whole has its font's height and no width.
            const bool own = run.Page.empty() && run.PageStarts.empty();
            const KeptRun& measured = Measure(own || run.Page.empty() ? run.Drawn : run.Page, run.Font);
            run.Ascent = measured.Ascent;
            run.Descent = measured.Descent;
            run.LineGap = measured.LineGap;
            run.Measured = measured.Measured;
            run.Prefix = measured.Prefix;
            run.Faces = measured.Faces;
            if (!own && run.Page.empty())
            {
                run.Prefix.assign(static_cast<size_t>(run.Length), 0.0);
                run.Faces.clear();
            }
            else if (!run.PageStarts.empty())
                PageTextLinesByCharacter(run.PageStarts, run.Prefix, run.Faces);
        });
        if (!plain)
            continue;
        const wxRichTextAttr attr = paragraph->GetCombinedAttributes();
        const bool bulleted = attr.GetBulletStyle() != wxTEXT_ATTR_BULLET_STYLE_NONE;
        // The toolkit sizes a paragraph's box (drawn for a background or a
        // border), places a bullet and spreads a justified line by the width
        // it laid the text out in.
        kept.Whole = !(bulleted || attr.HasBackgroundColour() || !attr.GetTextBoxAttr().IsDefault() ||
                       attr.GetAlignment() == wxTEXT_ALIGNMENT_JUSTIFIED);
        const int leftIndent = pixels(attr.GetLeftIndent());
        const int subIndent = pixels(attr.GetLeftSubIndent());
        kept.RightIndent = pixels(attr.GetRightIndent());
        // A bullet without a sub-indent gets the toolkit's own room.
        if (bulleted && subIndent == 0)
            continue;
        kept.FirstStart = bulleted ? leftIndent + subIndent : leftIndent;
        kept.OtherStart = leftIndent + subIndent;
        kept.Alignment = attr.GetAlignment();

        // Where each character ends, run after run, unrounded.
        kept.Ends.assign(kept.Text.length(), 0.0);
        double x = 0;
        bool measured = true;
        for (const PageTextRun& run : runs)
        {
            if (!run.Measured || run.Prefix.size() != static_cast<size_t>(run.Length))
            {
                measured = false;
                break;
            }
            const std::vector<double>& prefix = run.Prefix;
            for (long i = 0; i < run.Length; ++i)
                kept.Ends[static_cast<size_t>(run.Start + i)] = x + prefix[static_cast<size_t>(i)];
            x += prefix.empty() ? 0.0 : prefix.back();
        }
        if (!measured)
            continue;
        // The directions of the paragraph's letters, a line break ending a
        // paragraph of them as it does in the page.
        {
            wxString directed = kept.Text;
            directed.Replace(wxString(wxRichTextLineBreakChar), "\n");
            if (!CPageTextDC::EmbeddingLevels(directed, kept.Levels))
                kept.Levels.clear();
        }
        // A soft hyphen shows as a hyphen of its run's font where it ends a
        // line.
        for (const PageTextRun& run : runs)
            for (long i = 0; i < run.Length; ++i)
                if (run.Drawn[static_cast<size_t>(i)] == wxUniChar(0xAD))
                {
                    kept.Hyphens.resize(kept.Text.length(), 0.0);
                    kept.Hyphens[static_cast<size_t>(run.Start + i)] =
                        CPageTextDC::TextWidth(CPageTextDC::HyphenText(), run.Font);
                }
        for (const PageTextRun& run : runs)
        {
            Run entry;
            entry.Start = run.Start;
            entry.Length = run.Length;
            entry.Drawn = run.Drawn;
            entry.Page = run.Page;
            entry.PageStarts = run.PageStarts;
            entry.Ascent = run.Ascent;
            entry.Descent = run.Descent;
            entry.Tabs = run.Tabs;
            // The browser's box of the run: half the line gap above its
            // ascent (rounded down), the rest below its descent.
            const int gap = std::max(0, run.LineGap);
            entry.Above = run.Ascent - gap + gap / 2;
            entry.Below = run.Descent + gap - gap / 2;
            entry.Shift = run.Shift;
            entry.PageFont = run.Font;
            if (run.Scripted)
            {
                entry.Font = run.Font;
                entry.BoxFont = run.BoxFont;
                kept.Raised = true;
            }
            // Letters in another face, whose box the browser's line holds
            // too: half its line gap above, the rest below.
            for (const CPageTextDC::FaceStretch& stretch : run.Faces)
            {
                const int faceGap = std::max(0, stretch.Metrics.LineGap);
                Run::Face face;
                face.From = run.Start + static_cast<long>(std::min<size_t>(stretch.From, run.Length));
                face.To = run.Start + static_cast<long>(std::min<size_t>(stretch.To, run.Length));
                face.Above = stretch.Metrics.Ascent + faceGap / 2;
                face.Below = stretch.Metrics.Descent + faceGap - faceGap / 2;
                if (face.From < face.To && (face.Above > entry.Above || face.Below > entry.Below))
                {
                    entry.Faces.push_back(face);
                    kept.Raised = true;
                }
            }
            kept.Runs.push_back(std::move(entry));
        }

        if (attr.HasLineSpacing() && attr.GetLineSpacing() > 0 && attr.HasFont())
        {
            // Held to a page's height, so that any spacing turns into an int.
            const double spacing =
                double(CPageTextDC::Metrics(PageFontOf(attr)).Height()) *
                (double(attr.GetLineSpacing()) / 10.0 - 1.0);
            kept.LineSpacing = static_cast<int>(std::clamp(spacing, -PageTextLinesFarthest, PageTextLinesFarthest));
        }
        kept.Usable = true;
    }
    return joined;
}

namespace
{
// The characters that make a cluster the browser spreads a justified line
// at on both sides, besides its spaces, when they start it: ideographs,
// kana and the signs among them, and the symbols and emoji it counts with
// them (a line of Chinese or Japanese is spread between its letters, an
// emoji sequence once, whatever it joins). Sorted, first and last included.
constexpr std::pair<wxUint32, wxUint32> PageTextLinesSpreadLetters[] = {
    {0x2C7, 0x2C7}, {0x2CA, 0x2CB}, {0x2D9, 0x2D9}, {0x2020, 0x2021}, {0x2030, 0x2030}, {0x203B, 0x203C},
    {0x2042, 0x2042}, {0x2047, 0x2049}, {0x2051, 0x2051}, {0x20DD, 0x20DE}, {0x2100, 0x2100}, {0x2103, 0x2103},
    {0x2105, 0x2105}, {0x2109, 0x210A}, {0x2113, 0x2113}, {0x2116, 0x2116}, {0x2121, 0x2121}, {0x212B, 0x212B},
    {0x213B, 0x213B}, {0x2150, 0x2152}, {0x2156, 0x215A}, {0x2160, 0x216B}, {0x2170, 0x217B}, {0x217F, 0x217F},
    {0x2189, 0x2189}, {0x2194, 0x2195}, {0x2307, 0x2307}, {0x2312, 0x2312}, {0x231A, 0x231B}, {0x23BE, 0x23CC},
    {0x23CE, 0x23CE}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0}, {0x23F3, 0x23F3}, {0x2423, 0x2423}, {0x2460, 0x2492},
    {0x249C, 0x24FF}, {0x25A0, 0x25A2}, {0x25AA, 0x25AB}, {0x25B1, 0x25B3}, {0x25B6, 0x25B7}, {0x25BC, 0x25BD},
    {0x25C0, 0x25C1}, {0x25C6, 0x25C7}, {0x25C9, 0x25C9}, {0x25CB, 0x25CC}, {0x25CE, 0x25D3}, {0x25E2, 0x25E6},
    {0x25EF, 0x25EF}, {0x25FD, 0x25FE}, {0x2600, 0x2603}, {0x2605, 0x2606}, {0x260E, 0x260E}, {0x2614, 0x2617},
    {0x261D, 0x261D}, {0x2620, 0x2620}, {0x2640, 0x2640}, {0x2642, 0x2642}, {0x2648, 0x2653}, {0x2660, 0x266F},
    {0x2672, 0x267D}, {0x267F, 0x267F}, {0x2693, 0x2693}, {0x2695, 0x2696}, {0x26A0, 0x26A1}, {0x26A7, 0x26A7},
    {0x26AA, 0x26AB}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5}, {0x26CE, 0x26CE}, {0x26D3, 0x26D4}, {0x26EA, 0x26EA},
    {0x26F2, 0x26F3}, {0x26F5, 0x26F5}, {0x26F9, 0x26FA}, {0x26FD, 0x26FD}, {0x2705, 0x2705}, {0x2708, 0x2708},
    {0x270A, 0x270D}, {0x2713, 0x2713}, {0x271A, 0x271A}, {0x2728, 0x2728}, {0x273F, 0x2740}, {0x2744, 0x2744},
    {0x274C, 0x274C}, {0x274E, 0x274E}, {0x2753, 0x2757}, {0x2763, 0x2764}, {0x2776, 0x277F}, {0x2795, 0x2797},
    {0x27A1, 0x27A1}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF}, {0x2B1A, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55},
    {0x2E80, 0x2FDF}, {0x2FF0, 0x302D}, {0x3031, 0x312F}, {0x3190, 0x31EF}, {0x3200, 0x9FFF}, {0xF860, 0xF862},
    {0xF900, 0xFAFF}, {0xFE10, 0xFE12}, {0xFE19, 0xFE19}, {0xFE30, 0xFE6F}, {0xFF00, 0xFF0C}, {0xFF0E, 0xFF1A},
    {0xFF1D, 0xFF1D}, {0xFF1F, 0xFF9F}, {0xFFA1, 0xFFEF}, {0x16FE0, 0x18AFF}, {0x1B000, 0x1B12F}, {0x1B170, 0x1B2FF},
    {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F100, 0x1F100}, {0x1F110, 0x1F129}, {0x1F130, 0x1F149},
    {0x1F150, 0x1F169}, {0x1F170, 0x1F189}, {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F1E6, 0x1F6FF},
    {0x1F7E0, 0x1F7EB}, {0x1F7F0, 0x1F7F0}, {0x1F900, 0x1F9FF}, {0x1FA70, 0x1FA7C}, {0x1FA80, 0x1FA8A},
    {0x1FA8E, 0x1FAC6}, {0x1FAC8, 0x1FADC}, {0x1FADF, 0x1FAEA}, {0x1FAEF, 0x1FAF8}, {0x20000, 0x2FFFF}};

bool PageTextLinesSpreadLetter(wxUniChar c)
{
    const wxUint32 v = c.GetValue();
    const auto* end = std::end(PageTextLinesSpreadLetters);
    const auto* found = std::upper_bound(std::begin(PageTextLinesSpreadLetters), end, v,
                                         [](wxUint32 value, const auto& range) { return value < range.first; });
    return found != std::begin(PageTextLinesSpreadLetters) && v <= (found - 1)->second;
}
} // namespace

void CPageTextLines::SpreadOpenings(const wxString& text, long start, long end, std::vector<int>& before,
                                    std::vector<int>& after)
{
    const size_t count = start >= 0 && end >= start && static_cast<size_t>(end) < text.length()
                             ? static_cast<size_t>(end - start + 1)
                             : 0;
    before.assign(count, 0);
    after.assign(count, 0);
    if (count == 0)
        return;
    const wxString line = text.Mid(static_cast<size_t>(start), count);
    std::vector<bool> starts;
    CPageTextDC::ClusterStarts(line, starts);
    bool opened = true;   // none before a line's first letter
    size_t last = count;  // the last character with room after it
    for (size_t k = 0; k < count;)
    {
        size_t next = k + 1;
        while (next < count && !starts[next])
            ++next;
        const wxUniChar first = line[k];
        // A no-break space is a word's end the browser spreads too. The
        // room after a cluster goes after its last character.
        if (first == ' ' || first == wxUniChar(0xA0))
        {
            after[next - 1] = 1;
            opened = true;
            last = next - 1;
        }
        else if (PageTextLinesSpreadLetter(first))
        {
            before[k] = opened ? 0 : 1;
            after[next - 1] = 1;
            opened = true;
            last = next - 1;
        }
        // (A character that takes no room leaves the openings as they are.)
        else if (!CPageTextDC::Ignorable(first))
            opened = false;
        k = next;
    }
    // None after the line's last letter.
    if (opened && last < count)
        after[last] = 0;
}

namespace
{
// A line's characters placed as the browser places them: each glyph's left
// edge from the line's start, and each character's level of direction.
struct PageTextPlacedLine
{
    const wxString* Text = nullptr;
    long Start = 0;
    std::vector<double> Left;
    std::vector<double> Width;
    std::vector<unsigned char> Levels;   // empty where all run left to right

    // The parts the characters from to to (included) are drawn in, each
    // drawn on its own from left to right, the font system turning only
    // what it finds right to left in it: each part's first character and
    // its x from the line's start.
    std::vector<std::pair<long, double>> Parts(long from, long to) const
    {
        constexpr double near = 1e-6;
        std::vector<std::pair<long, double>> parts;
        auto at = [&](long c) { return static_cast<size_t>(c - Start); };
        auto level = [&](long c) { return Levels.empty() ? 0 : Levels[at(c)]; };
        long group = from;
        auto close = [&](long last) {
            if (level(group) % 2 == 0)
            {
                parts.emplace_back(group, Left[at(group)]);
                return;
            }
            // A stretch turned right to left: the font system turns it
            // whole only where it finds it so on its own; the signs at its
            // ends that it would not turn stand alone.
            std::vector<unsigned char> own;
            const bool turned = CPageTextDC::EmbeddingLevels(
                Text->Mid(static_cast<size_t>(group), static_cast<size_t>(last - group + 1)), own);
            long first = group, end = last;
            if (turned && own.size() == static_cast<size_t>(last - group + 1))
            {
                while (first <= end && own[static_cast<size_t>(first - group)] % 2 == 0)
                    ++first;
                while (end >= first && own[static_cast<size_t>(end - group)] % 2 == 0)
                    --end;
            }
            else
                first = last + 1;
            for (long c = group; c < first && c <= last; ++c)
                parts.emplace_back(c, Left[at(c)]);
            if (first <= end)
            {
                double left = Left[at(first)];
                for (long c = first; c <= end; ++c)
                    left = std::min(left, Left[at(c)]);
                parts.emplace_back(first, left);
            }
            for (long c = std::max(first, end + 1); c <= last; ++c)
                parts.emplace_back(c, Left[at(c)]);
        };
        for (long c = from + 1; c <= to; ++c)
        {
            const bool odd = level(c) % 2 != 0;
            const bool goesOn = level(c) == level(c - 1) &&
                                (odd ? std::abs(Left[at(c)] + Width[at(c)] - Left[at(c - 1)]) < near
                                     : std::abs(Left[at(c - 1)] + Width[at(c - 1)] - Left[at(c)]) < near);
            if (!goesOn)
            {
                close(c - 1);
                group = c;
            }
        }
        close(to);
        return parts;
    }
};

// Places the characters start to end (included) of a paragraph's text,
// whose character i ends ends[i] from the paragraph's start, as a line:
// those up to contentEnd spread by spread over the line's openings (its
// spaces and no-break spaces, and its ideographs and kana on both sides, as
// the browser spreads them), and in the order their directions give, levels being the
// paragraph's (empty where it runs left to right alone), or the line's own
// where the line stands apart.
PageTextPlacedLine PageTextPlaceLine(const wxString& text, const std::vector<double>& ends,
                                     const std::vector<unsigned char>& levels, long start, long end, long contentEnd,
                                     double spread, bool apart)
{
    PageTextPlacedLine placed;
    placed.Text = &text;
    placed.Start = start;
    const size_t count = static_cast<size_t>(std::max(0L, end - start + 1));
    auto endOf = [&](long i) { return i < 0 ? 0.0 : ends[static_cast<size_t>(i)]; };
    const double lineStart = endOf(start - 1);
    // The openings before and after each character.
    std::vector<int> before, after;
    int openings = 0;
    if (spread > 0)
        CPageTextLines::SpreadOpenings(text, start, std::min(contentEnd, end), before, after);
    before.resize(count, 0);
    after.resize(count, 0);
    for (size_t k = 0; k < count; ++k)
        openings += before[k] + after[k];
    const double unit = openings > 0 ? spread / openings : 0.0;

    placed.Width.resize(count);
    for (size_t k = 0; k < count; ++k)
        placed.Width[k] = endOf(start + static_cast<long>(k)) - endOf(start + static_cast<long>(k) - 1);
    if (!levels.empty())
    {
        if (apart)
            CPageTextDC::EmbeddingLevels(text.Mid(static_cast<size_t>(start), count), placed.Levels);
        else if (levels.size() >= static_cast<size_t>(end + 1))
            placed.Levels.assign(levels.begin() + start, levels.begin() + end + 1);
        // The spaces that end the line go back to the paragraph's direction.
        if (placed.Levels.size() == count)
            for (long c = std::max(start, contentEnd + 1); c <= end; ++c)
                placed.Levels[static_cast<size_t>(c - start)] = 0;
        else
            placed.Levels.clear();
    }
    placed.Left.resize(count);
    if (placed.Levels.empty())
    {
        int opened = 0;
        for (size_t k = 0; k < count; ++k)
        {
            opened += before[k];
            placed.Left[k] = endOf(start + static_cast<long>(k) - 1) - lineStart + unit * opened;
            opened += after[k];
        }
        return placed;
    }
    // The characters in the order they are shown: each run of a level or
    // higher turned, from the highest level to the lowest odd one.
    std::vector<size_t> order(count);
    for (size_t k = 0; k < count; ++k)
        order[k] = k;
    unsigned char highest = 0, lowestOdd = 255;
    for (unsigned char l : placed.Levels)
    {
        highest = std::max(highest, l);
        if (l % 2)
            lowestOdd = std::min(lowestOdd, l);
    }
    for (int l = highest; l >= lowestOdd && l > 0; --l)
        for (size_t k = 0; k < count;)
        {
            if (placed.Levels[order[k]] < l)
            {
                ++k;
                continue;
            }
            size_t e = k;
            while (e < count && placed.Levels[order[e]] >= l)
                ++e;
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(k), order.begin() + static_cast<std::ptrdiff_t>(e));
            k = e;
        }
    double x = 0;
    for (size_t k : order)
    {
        const bool odd = placed.Levels[k] % 2 != 0;
        const double lead = unit * (odd ? after[k] : before[k]), trail = unit * (odd ? before[k] : after[k]);
        placed.Left[k] = x + lead;
        x += lead + placed.Width[k] + trail;
    }
    return placed;
}

// A piece's characters as drawn where some show as others: each of its
// parts (from pieceStart on, parts giving each part's first character in
// the paragraph's text) is drawn on its own in the font, and a character
// with a mirror image shows mirrored where the line's levels set it right
// to left. Empty where every character is drawn as it is.
wxString PageTextLinesShown(const CPageTextLines::Piece& piece, const wxFont& font, const PageTextPlacedLine& placed,
                            long pieceStart, const std::vector<std::pair<long, double>>& parts)
{
    if (placed.Levels.empty())
        return wxString();
    // The text as the drawing draws it: with the hyphen that a soft hyphen
    // ending the line shows.
    wxString drawn = piece.Text;
    if (piece.Hyphen && !drawn.empty() && drawn.Last() == wxUniChar(0xAD))
        drawn = drawn.Left(drawn.length() - 1) + CPageTextDC::HyphenText();
    const size_t length = drawn.length();
    wxString shown;
    for (size_t k = 0; k < parts.size(); ++k)
    {
        const size_t from = static_cast<size_t>(std::max(0L, parts[k].first - pieceStart));
        const size_t to = k + 1 < parts.size() ? static_cast<size_t>(std::max(0L, parts[k + 1].first - pieceStart))
                                               : length;
        const size_t first = static_cast<size_t>(pieceStart - placed.Start) + from;
        if (to <= from || to > length || first + (to - from) > placed.Levels.size())
            continue;
        const wxString part = drawn.Mid(from, to - from);
        const auto begin = placed.Levels.begin() + static_cast<std::ptrdiff_t>(first);
        const std::vector<unsigned char> levels(begin, begin + static_cast<std::ptrdiff_t>(to - from));
        wxString mirrored;
        if (!CPageTextDC::MirroredAsLevels(part, levels, font, mirrored))
            continue;
        if (shown.empty())
            shown = piece.Text;
        for (size_t i = 0; i < part.length(); ++i)
            if (mirrored[i] != part[i])
                shown[from + i] = mirrored[i];
    }
    return shown;
}

// The piece of a run (its first character the run's first) as the page
// shows it: each character as its part of the page's text (page and starts
// as the run keeps them), a mirrored bracket kept, its parts counted in
// them.
void PageTextLinesAsPage(const wxString& page, const std::vector<size_t>& starts, size_t first,
                         CPageTextLines::Piece& piece)
{
    const size_t n = piece.Text.length();
    if (starts.empty() ? first + n > page.length() : first + n >= starts.size())
        return;
    const bool mirrored = piece.Shown.length() == n;
    wxString shown;
    shown.reserve(n);
    for (size_t i = 0; i < n; ++i)
    {
        const size_t from = starts.empty() ? first + i : starts[first + i];
        const size_t to = starts.empty() ? first + i + 1 : starts[first + i + 1];
        if (mirrored && piece.Shown[i] != piece.Text[i] && to > from)
            shown << piece.Shown[i];
        else
            shown << page.Mid(from, to - from);
    }
    if (!starts.empty())
        for (std::pair<size_t, double>& part : piece.Parts)
            part.first = starts[first + std::min(part.first, n)] - starts[first];
    piece.Shown = shown;
}
} // namespace

bool CPageTextLines::Lay(wxRichTextBuffer& buffer, double width)
{
    Clear();
    // Every paragraph gets the page's lines (laid), and nothing else of the
    // layout depends on the width besides (whole).
    bool laid = true;
    bool whole = true;
    int shift = 0;
    // How far below the canvas's whole pixels the browser's lines run: a
    // line with raised or lowered text is as tall as a fraction of a pixel.
    double drift = 0;
    size_t index = 0;
    for (wxRichTextObject* child : buffer.GetChildren())
    {
        auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
        KeptParagraph* found = index < m_paragraphs.size() && m_paragraphs[index].Paragraph == child
            ? &m_paragraphs[index] : nullptr;
        ++index;
        if (!paragraph)
        {
            laid = false;
            continue;
        }
        if (shift != 0)
            paragraph->Move(wxPoint(paragraph->GetPosition().x,
                                    PageTextLinesToInt(static_cast<long long>(paragraph->GetPosition().y) + shift)));
        if (!found)
        {
            laid = false;
            continue;
        }
        KeptParagraph& kept = *found;
        if (!kept.Usable || paragraph->GetLines().empty())
        {
            laid = false;
            continue;
        }
        whole = whole && kept.Whole;
        const wxString& text = kept.Text;
        const std::vector<double>& ends = kept.Ends;
        const std::vector<Run>& runs = kept.Runs;
        const int firstStart = kept.FirstStart;
        const int otherStart = kept.OtherStart;
        const int rightIndent = kept.RightIndent;
        const int lineSpacing = kept.LineSpacing;

        // Where its lines may start is the same at every width.
        const long length = static_cast<long>(std::min(text.length(), ends.size()));
        if (length > 0 && !kept.OpensKnown)
        {
            kept.Opens = Openings(text, length);
            kept.OpensKnown = true;
        }
        const std::vector<Break> breaks = length == 0
            ? std::vector<Break>(1)
            : BreakAt(text, ends, kept.Opens, width - firstStart - rightIndent, width - otherStart - rightIndent,
                      kept.Hyphens);

        const wxRichTextLineVector& old = paragraph->GetLines();
        // Lines with raised or lowered text are always stacked again: the
        // toolkit's heights for them are not the browser's.
        bool same = old.size() == breaks.size() && !kept.Raised && !kept.Listed;
        for (size_t i = 0; same && i < breaks.size(); ++i)
            same = old[i]->GetRange().GetStart() == breaks[i].Start && old[i]->GetRange().GetEnd() == breaks[i].End;
        // Each line's baseline in the paragraph, in fractions, where it
        // holds raised or lowered text.
        std::vector<double> baselines;
        if (!same)
        {
            // New lines from the first line's top down: each as high as the
            // runs on it, then the line spacing, as the toolkit stacks them.
            long long oldTotal = 0;
            for (const wxRichTextLine* line : old)
                oldTotal += line->GetSize().y + lineSpacing;
            const int emptyHeight = old.front()->GetSize().y;
            const int emptyDescent = old.front()->GetDescent();
            long long y = old.front()->GetPosition().y;
            const long long first = y;
            // Where the browser's next line starts below the first line's
            // top, in fractions.
            double at = drift;
            long long newTotal = 0;
            // Lines and runs both go forward through the text: the runs on
            // a line start from the first that reaches it.
            size_t firstRun = 0;
            for (size_t i = 0; i < breaks.size(); ++i)
            {
                while (firstRun < runs.size() && runs[firstRun].Start + runs[firstRun].Length - 1 < breaks[i].Start)
                    ++firstRun;
                int ascent = 0, descent = 0;
                double above = -PageTextLinesFarthest, below = -PageTextLinesFarthest;
                for (size_t r = firstRun; r < runs.size() && runs[r].Start <= breaks[i].End; ++r)
                {
                    ascent = std::max(ascent, runs[r].Ascent);
                    descent = std::max(descent, runs[r].Descent);
                    above = std::max(above, runs[r].Above - runs[r].Shift);
                    below = std::max(below, runs[r].Below + runs[r].Shift);
                    for (const Run::Face& face : runs[r].Faces)
                        if (face.From <= breaks[i].End && face.To > breaks[i].Start)
                        {
                            above = std::max(above, face.Above - runs[r].Shift);
                            below = std::max(below, face.Below + runs[r].Shift);
                        }
                }
                int height = ascent + descent > 0 ? ascent + descent : emptyHeight;
                int lineDescent = ascent + descent > 0 ? descent : emptyDescent;
                // The first line of a list item holds the list's font (the
                // marker's) besides its text: it reaches as high and as low
                // as a line of that font at least.
                const bool listed = kept.Listed && i == 0;
                long long top = y;
                if (kept.Raised)
                {
                    // The browser's line box reaches from the highest box
                    // on the line to the lowest; its top stays in fractions
                    // from line to line (and from a paragraph before), the
                    // canvas's is that rounded.
                    if (!(above + below > 0))
                    {
                        above = emptyHeight - emptyDescent;
                        below = emptyDescent;
                    }
                    if (listed)
                    {
                        above = std::max(above, static_cast<double>(m_listAbove));
                        below = std::max(below, static_cast<double>(m_listBelow));
                    }
                    // A line set apart starts where the canvas's does.
                    const double from = m_apart ? static_cast<double>(y - first) : at;
                    top = m_apart ? y : first + (i == 0 ? 0 : std::llround(at));
                    const long long end =
                        m_apart ? y + static_cast<long long>(std::ceil(above + below - PageTextLinesSlack))
                                : first + std::llround(at + above + below);
                    const long long baseline = first + std::llround(from + above);
                    height = PageTextLinesToInt(std::max(0LL, end - top));
                    lineDescent = PageTextLinesToInt(std::clamp(end - baseline, 0LL, static_cast<long long>(height)));
                    baselines.push_back(static_cast<double>(first) + from + above);
                    at += above + below + lineSpacing;
                }
                else if (listed)
                {
                    // The text's box as the browser splits it, grown to the
                    // list font's: the baseline goes down by what it adds
                    // above, the descent by what it adds below.
                    if (!(above + below > 0))
                    {
                        above = height - lineDescent;
                        below = lineDescent;
                    }
                    const int higher = static_cast<int>(std::max(0.0, m_listAbove - above));
                    const int lower = static_cast<int>(std::max(0.0, m_listBelow - below));
                    height += higher + lower;
                    lineDescent += lower;
                }
                wxRichTextLine* line = paragraph->AllocateLine(static_cast<int>(i));
                line->SetRange(breaks[i].Start, breaks[i].End);
                line->SetPosition(wxPoint(i == 0 ? firstStart : otherStart, PageTextLinesToInt(top)));
                line->SetSize(wxSize(static_cast<int>(std::ceil(breaks[i].Width - PageTextLinesSlack)), height));
                line->SetDescent(lineDescent);
#if wxRICHTEXT_USE_OPTIMIZED_LINE_DRAWING
                line->GetObjectSizes().Clear();
#endif
                y += height + lineSpacing;
                newTotal += height + lineSpacing;
            }
            paragraph->ClearUnusedLines(static_cast<int>(breaks.size()));
            if (kept.Raised && !m_apart)
                drift = at - static_cast<double>(newTotal);
            const int delta = PageTextLinesToInt(newTotal - oldTotal);
            paragraph->SetCachedSize(
                wxSize(paragraph->GetCachedSize().x,
                       PageTextLinesToInt(static_cast<long long>(paragraph->GetCachedSize().y) + delta)));
            shift = PageTextLinesToInt(static_cast<long long>(shift) + delta);
        }

        // Each line placed by its fractional width, each piece of a run on
        // it where the browser puts it: in the order the paragraph's
        // directions give its letters, a justified line spread at its
        // openings.
        const wxRichTextLineVector& lines = paragraph->GetLines();
        const wxPoint origin = paragraph->GetPosition();
        size_t firstPiece = 0;
        for (size_t i = 0; i < breaks.size() && i < lines.size(); ++i)
        {
            const Break& b = breaks[i];
            const double room = width - (i == 0 ? firstStart : otherStart) - rightIndent;
            double lineX = i == 0 ? firstStart : otherStart;
            if (kept.Alignment == wxTEXT_ALIGNMENT_CENTRE)
                lineX += std::max(0.0, (room - b.Width) / 2);
            else if (kept.Alignment == wxTEXT_ALIGNMENT_RIGHT)
                lineX += std::max(0.0, room - b.Width);
            wxRichTextLine* line = lines[i];
            line->SetPosition(wxPoint(static_cast<int>(std::lround(lineX)), line->GetPosition().y));
            long contentEnd = b.End;
            while (contentEnd >= b.Start && (text[static_cast<size_t>(contentEnd)] == ' ' ||
                                             text[static_cast<size_t>(contentEnd)] == wxUniChar(wxRichTextLineBreakChar)))
                --contentEnd;
            const bool spread = kept.Alignment == wxTEXT_ALIGNMENT_JUSTIFIED && i + 1 < breaks.size() &&
                                text[static_cast<size_t>(b.End)] != wxUniChar(wxRichTextLineBreakChar);
            const PageTextPlacedLine placed =
                PageTextPlaceLine(text, ends, kept.Levels, b.Start, b.End, contentEnd, spread ? room - b.Width : 0.0,
                                  m_apart);
            while (firstPiece < runs.size() && runs[firstPiece].Start + runs[firstPiece].Length - 1 < b.Start)
                ++firstPiece;
            for (size_t r = firstPiece; r < runs.size() && runs[r].Start <= b.End; ++r)
            {
                const Run& run = runs[r];
                const long from = std::max(run.Start, b.Start);
                const long to = std::min(run.Start + run.Length - 1, b.End);
                if (from > to)
                    continue;
                Piece piece;
                piece.Top = origin.y + line->GetPosition().y;
                piece.Bottom = piece.Top + line->GetSize().y;
                if (i < baselines.size())
                {
                    piece.Stands = true;
                    piece.Baseline = PageTextLinesToInt(origin.y + std::llround(baselines[i] + run.Shift));
                    piece.Font = run.Font;
                    piece.BoxBaseline = PageTextLinesToInt(origin.y + std::llround(baselines[i]));
                    piece.BoxFont = run.BoxFont;
                }
                // The toolkit draws the text between tabs piece by piece:
                // each is a piece of its own here, placed where the page's
                // spaces put it.
                long pieceStart = from;
                auto keep = [&](long last) {
                    if (last < pieceStart)
                        return;
                    piece.Text = run.Drawn.Mid(static_cast<size_t>(pieceStart - run.Start),
                                               static_cast<size_t>(last - pieceStart + 1));
                    piece.Hyphen = b.Hyphen && last == b.End;
                    piece.Bare = last > contentEnd ? static_cast<size_t>(last - std::max(contentEnd, pieceStart - 1))
                                                   : 0;
                    const std::vector<std::pair<long, double>> parts = placed.Parts(pieceStart, last);
                    piece.X = origin.x + lineX + parts.front().second;
                    piece.Parts.clear();
                    for (size_t k = 1; k < parts.size(); ++k)
                        piece.Parts.emplace_back(static_cast<size_t>(parts[k].first - pieceStart),
                                                 origin.x + lineX + parts[k].second);
                    piece.Shown = PageTextLinesShown(piece, run.PageFont, placed, pieceStart, parts);
                    if (!run.Page.empty() || !run.PageStarts.empty())
                        PageTextLinesAsPage(run.Page, run.PageStarts, static_cast<size_t>(pieceStart - run.Start),
                                            piece);
                    m_pieces.push_back(piece);
                };
                for (long c = from; c <= to; ++c)
                    if (!run.Tabs.empty() && run.Tabs[static_cast<size_t>(c - run.Start)])
                    {
                        keep(c - 1);
                        pieceStart = c + 1;
                    }
                keep(to);
            }
        }
    }
    if (shift != 0)
        buffer.SetCachedSize(wxSize(buffer.GetCachedSize().x,
                                    PageTextLinesToInt(static_cast<long long>(buffer.GetCachedSize().y) + shift)));
    // What was left, for ApplyAgain.
    size_t left = 0;
    for (wxRichTextObject* child : buffer.GetChildren())
    {
        if (left >= m_paragraphs.size())
            break;
        KeptParagraph& kept = m_paragraphs[left++];
        kept.LaidSize = child->GetCachedSize();
        if (auto* paragraph = wxDynamicCast(child, wxRichTextParagraph))
            PageTextLinesShapes(*paragraph, kept.LaidLines);
    }
    m_laidSize = buffer.GetCachedSize();
    m_laid = true;
    // The browser's lines may end a fraction of a pixel below the canvas's:
    // the text is as tall as that rounded up, so that none of it is cut.
    // (Not part of what was left: laid again, the text adds it again.)
    wxRichTextObject* last = buffer.GetChildCount() > 0 ? buffer.GetChildren().GetLast()->GetData() : nullptr;
    if (drift > PageTextLinesSlack && last)
    {
        last->SetCachedSize(wxSize(last->GetCachedSize().x,
                                   PageTextLinesToInt(static_cast<long long>(last->GetCachedSize().y) + 1)));
        buffer.SetCachedSize(wxSize(buffer.GetCachedSize().x,
                                    PageTextLinesToInt(static_cast<long long>(buffer.GetCachedSize().y) + 1)));
    }
    whole = whole && laid;
    m_whole = whole && PageTextLinesPlainBox(buffer.GetAttributes());
    m_laidLinesWhole = whole;
    m_drawable = laid;
    m_laidWidth = width;
    m_leftSize = buffer.GetCachedSize();
    left = 0;
    for (wxRichTextObject* child : buffer.GetChildren())
    {
        if (left >= m_paragraphs.size())
            break;
        KeptParagraph& kept = m_paragraphs[left++];
        kept.LeftSize = child->GetCachedSize();
        if (auto* paragraph = wxDynamicCast(child, wxRichTextParagraph))
            PageTextLinesPlaces(*paragraph, kept.LaidPlaces);
        else
            kept.LaidPlaces.clear();
    }
    return m_whole;
}

namespace
{
// While it lasts, a text run struck through by its effects (its own or the
// paragraph's) has the effect taken off and its font struck through.
class PageTextLinesStruckFont
{
public:
    PageTextLinesStruckFont(wxRichTextObject& run, const wxRichTextParagraph& paragraph)
    {
        if (!wxDynamicCast(&run, wxRichTextPlainText))
            return;
        const wxRichTextAttr combined = paragraph.GetCombinedAttributes(run.GetAttributes());
        if (!combined.HasTextEffects() || !(combined.GetTextEffects() & wxTEXT_ATTR_EFFECT_STRIKETHROUGH))
            return;
        m_run = &run;
        m_own = run.GetAttributes();
        wxRichTextAttr struck = m_own;
        struck.SetTextEffectFlags(struck.GetTextEffectFlags() | wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
        struck.SetTextEffects(combined.GetTextEffects() & ~wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
        struck.SetFontStrikethrough(true);
        run.SetAttributes(struck);
    }
    ~PageTextLinesStruckFont()
    {
        if (m_run)
            m_run->SetAttributes(m_own);
    }
    PageTextLinesStruckFont(const PageTextLinesStruckFont&) = delete;
    PageTextLinesStruckFont& operator=(const PageTextLinesStruckFont&) = delete;

private:
    wxRichTextObject* m_run = nullptr;
    wxRichTextAttr m_own;
};

// While it lasts, a text run with a background colour of its own has it
// taken off, so that the toolkit paints none; the colour is kept in
// drawing, for the pieces of the run to be filled as the page fills them.
class PageTextLinesOwnBackground
{
public:
    PageTextLinesOwnBackground(wxRichTextObject& run, wxColour& drawing)
        : m_drawing(drawing)
    {
        const wxRichTextAttr& own = run.GetAttributes();
        if (!wxDynamicCast(&run, wxRichTextPlainText) || !own.HasBackgroundColour() ||
            !own.GetBackgroundColour().IsOk())
            return;
        m_run = &run;
        m_own = own;
        m_drawing = own.GetBackgroundColour();
        wxRichTextAttr bare = own;
        bare.SetFlags(bare.GetFlags() & ~wxTEXT_ATTR_BACKGROUND_COLOUR);
        run.SetAttributes(bare);
    }
    ~PageTextLinesOwnBackground()
    {
        if (!m_run)
            return;
        m_run->SetAttributes(m_own);
        m_drawing = wxColour();
    }
    PageTextLinesOwnBackground(const PageTextLinesOwnBackground&) = delete;
    PageTextLinesOwnBackground& operator=(const PageTextLinesOwnBackground&) = delete;

private:
    wxColour& m_drawing;
    wxRichTextObject* m_run = nullptr;
    wxRichTextAttr m_own;
};
} // namespace

bool CPageTextLines::Draw(wxRichTextBuffer& buffer, wxDC& dc, wxRichTextDrawingContext& context, const wxRect& rect)
{
    if (!m_laid || !m_drawable || !AllUsable(buffer, false))
        return false;
    // As the buffer draws itself: its box, then each paragraph that the
    // rectangle reaches, its box and each of its lines that it reaches, run
    // by run; but the runs of a line are looked for from the first run that
    // reaches it on.
    context.SetLayingOut(false);
    if (!buffer.IsShown())
        return true;
    const wxRichTextRange range = buffer.GetOwnRange();
    const wxRichTextSelection selection;
    wxRichTextAttr own(buffer.GetAttributes());
    buffer.AdjustAttributes(own, context);
    wxRichTextObject::DrawBoxAttributes(dc, &buffer, own, wxRect(buffer.GetPosition(), buffer.GetCachedSize()), 0,
                                        &buffer);
    for (wxRichTextObject* child : buffer.GetChildren())
    {
        auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
        if (!paragraph || !paragraph->IsShown() || paragraph->GetRange().IsOutside(range))
            continue;
        const wxRect area(paragraph->GetPosition(), paragraph->GetCachedSize());
        if (area.GetTop() > rect.GetBottom())
            break;
        if (area.GetBottom() < rect.GetTop())
            continue;
        wxRichTextAttr attr = paragraph->GetCombinedAttributes();
        paragraph->AdjustAttributes(attr, context);
        wxRichTextObject::DrawBoxAttributes(dc, &buffer, attr, paragraph->GetRect(), 0);
        const wxRichTextObjectList& runs = paragraph->GetChildren();
        auto first = runs.begin();
        for (const wxRichTextLine* line : paragraph->GetLines())
        {
            const wxRichTextRange lineRange = line->GetAbsoluteRange();
            const wxPoint linePosition = line->GetPosition() + paragraph->GetPosition();
            if (linePosition.y + line->GetSize().y < rect.y || linePosition.y > rect.y + rect.height)
                continue;
            // Lines go forward through the runs: the ones before this line
            // are before every later one too.
            while (first != runs.end() && (*first)->GetRange().GetEnd() < lineRange.GetStart())
                ++first;
            wxPoint objectPosition = linePosition;
            for (auto node = first; node != runs.end(); ++node)
            {
                wxRichTextObject* run = *node;
                if ((!run->IsFloating() || !wxRichTextBuffer::GetFloatingLayoutMode()) &&
                    run->GetRange().GetLength() > 0 && !run->GetRange().IsOutside(lineRange) &&
                    !lineRange.IsOutside(range))
                {
                    // Runs in one style that the line holds are drawn as
                    // one run of their text, as they were laid out (Study).
                    std::unique_ptr<wxRichTextPlainText> joined;
                    for (auto next = node; ++next != runs.end() && PageTextLinesJoins(**node, **next) &&
                                           (*next)->GetRange().GetStart() <= lineRange.GetEnd();)
                    {
                        if (!joined)
                        {
                            joined = std::make_unique<wxRichTextPlainText>(*static_cast<wxRichTextPlainText*>(run));
                            joined->SetParent(paragraph);
                        }
                        joined->SetText(joined->GetText() + static_cast<wxRichTextPlainText*>(*next)->GetText());
                        joined->SetRange(wxRichTextRange(joined->GetRange().GetStart(), (*next)->GetRange().GetEnd()));
                        node = next;
                    }
                    if (joined)
                        run = joined.get();
                    wxRichTextRange objectRange(run->GetRange());
                    objectRange.LimitTo(lineRange);
                    wxSize objectSize;
                    if (run->IsTopLevel())
                    {
                        objectSize = run->GetCachedSize();
                        objectRange = run->GetOwnRange();
                    }
                    else
                    {
                        int descent = 0;
                        run->GetRangeSize(objectRange, objectSize, descent, dc, context, wxRICHTEXT_UNFORMATTED,
                                          objectPosition);
                    }
                    const wxRect runRect(objectPosition, wxSize(objectSize.x, line->GetSize().y));
                    // The toolkit strikes a run through with a line of its
                    // own at the run's place in the text's order, which a
                    // right-to-left line does not keep: the run is drawn in
                    // a struck font instead, whose pieces draw the line
                    // where they stand.
                    const PageTextLinesStruckFont struck(*run, *paragraph);
                    const PageTextLinesOwnBackground background(*run, m_background);
                    run->Draw(dc, context, objectRange, selection, runRect, line->GetDescent(), 0);
                    objectPosition.x += objectSize.x;
                }
                else if (run->GetRange().GetStart() > lineRange.GetEnd())
                    break;
            }
        }
    }
    return true;
}

bool CPageTextLines::Place(const wxString& text, int y, double& x)
{
    std::vector<std::pair<size_t, double>> parts;
    if (!Place(text, y, parts))
        return false;
    x = parts.front().second;
    return true;
}

bool CPageTextLines::Place(const wxString& text, int y, std::vector<std::pair<size_t, double>>& parts)
{
    const Piece* piece = nullptr;
    return Place(text, y, parts, piece);
}

bool CPageTextLines::Place(const wxString& text, int y, std::vector<std::pair<size_t, double>>& parts,
                           const Piece*& found)
{
    found = nullptr;
    for (size_t i = m_next; i < m_pieces.size(); ++i)
    {
        const Piece& piece = m_pieces[i];
        // The toolkit draws the text of a line with raised or lowered text
        // by its own heights, up to a line's height off the page's line.
        const int reach = piece.Stands ? piece.Bottom - piece.Top : 0;
        // Pieces follow the text down: none further on is drawn higher.
        if (piece.Top - reach > y)
            break;
        if (piece.Text == text && y >= piece.Top - reach && y <= piece.Bottom + reach)
        {
            parts.clear();
            parts.emplace_back(0, piece.X);
            parts.insert(parts.end(), piece.Parts.begin(), piece.Parts.end());
            m_next = i + 1;
            found = &piece;
            return true;
        }
    }
    return false;
}

void CPageTextLines::DrawBackground(wxDC& dc, const Piece& piece, const std::vector<std::pair<size_t, double>>& parts,
                                    int y) const
{
    if (!m_background.IsOk() || parts.empty() || m_pieces.empty() || &piece < m_pieces.data() ||
        &piece > &m_pieces.back())
        return;
    // The font and baseline the piece's text is drawn at: its own where it
    // stands apart, else the context's and its line's. The background of
    // raised or lowered text is its box's, on the line's baseline.
    const wxFont font = piece.Stands && piece.Font.IsOk() ? piece.Font : dc.GetFont();
    const bool boxed = piece.Stands && piece.BoxFont.IsOk();
    const CPageTextDC::LineMetrics metrics = CPageTextDC::Metrics(boxed ? piece.BoxFont : font);
    const int baseline = boxed           ? piece.BoxBaseline
                         : piece.Stands ? piece.Baseline
                                        : y + metrics.LineGap / 2 + metrics.Ascent;
    wxString text = piece.Shown.empty() ? piece.Text : piece.Shown;
    if (piece.Hyphen && !text.empty() && text.Last() == wxUniChar(0xAD))
        text = text.Left(text.length() - 1) + CPageTextDC::HyphenText();
    // The space that ends a line hangs past it, unpainted.
    const size_t index = static_cast<size_t>(&piece - m_pieces.data());
    const bool endsLine = index + 1 >= m_pieces.size() || m_pieces[index + 1].Top != piece.Top;
    if (endsLine && !text.empty() && (text.Last() == ' ' || text.Last() == '\t'))
        text.RemoveLast();
    const size_t from = std::min(parts.back().first, text.length());
    const double left = parts.front().second;
    const double right = parts.back().second + CPageTextDC::TextWidth(text.Mid(from), font);
    const int x0 = static_cast<int>(std::lround(left));
    const int x1 = static_cast<int>(std::lround(right));
    if (x1 <= x0)
        return;
    const wxPen pen = dc.GetPen();
    const wxBrush brush = dc.GetBrush();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(m_background));
    dc.DrawRectangle(x0, baseline - metrics.Ascent, x1 - x0, metrics.Ascent + metrics.Descent);
    dc.SetPen(pen);
    dc.SetBrush(brush);
}
