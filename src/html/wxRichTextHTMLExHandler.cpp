/*
 * Turns a rich-text buffer into an HTML fragment, which a save collects in a string and writes to
 * the stream as UTF-8. WriteFragment picks a base style, which goes into an outer div, and writes
 * the buffer in one of two ways: paragraph by paragraph as flowing text, or line by line at the
 * canvas's positions when m_layoutMode is 1. Runs carry styles where they differ from the base.
 * Open lists, the indent table, the span and the paragraph's kept style live in members between
 * the Begin and End calls, so these must come in pairs and in order.
 */
#include "html/wxRichTextHTMLExHandler.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/mstream.h>
#include <wx/sstream.h>

#include <algorithm>
#include <iterator>

#include "document/ZelvanDoc.h"
#include "foundation/ColorFunctions.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/PictureHeader.h"
#include "foundation/StringFunctions.h"
#include "foundation/Style.h"
#include "html/RichTextLinkProperties.h"
#include "platform/PageTextDC.h"
#include "platform/TextCase.h"
#include "platform/TextMeasurer.h"
#include "platform/WorkFolder.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxRichTextHTMLExHandler, wxRichTextFileHandler);

// Shared by all handlers, so that pictures of two fragments written to the same folder in one run
// get different names.
int wxRichTextHTMLExHandler::sm_fileCounter = 1;

namespace
{
const wxChar RichHtmlLineBreak = wxChar(0x1D);

// Appends a value placed inside a double-quoted attribute: a double quote
// would end the attribute early, so it is written as an entity.
void RichHtmlAppendAttributeValue(wxString& out, const wxString& value)
{
    // For the value a"b the loop appends a, then the entity, and sets from to 2; the rest, b,
    // follows after the loop. A value without a quote is appended whole by that last call. Other
    // characters, an ampersand among them, pass unchanged.
    size_t from = 0;
    for (size_t at = value.find(wxS('"')); at != wxString::npos; at = value.find(wxS('"'), from))
    {
        out.append(value, from, at - from);
        out << wxS("&quot;");
        from = at + 1;
    }
    out.append(value, from, wxString::npos);
}

wxString RichHtmlAttributeValue(const wxString& value)
{
    wxString result;
    RichHtmlAppendAttributeValue(result, value);
    return result;
}

// The families last written, by their faces: runs and texts of a few faces
// repeat them, and a face's family stays the same while the program runs
// (the font system's answer is kept for good the first time it is asked).
struct RichHtmlKeptFamily
{
    wxString Face;
    // The CSS text for the face with its double quotes already turned into entities, ready for a
    // style attribute.
    wxString Family;
};
struct RichHtmlKeptFamilies
{
    RichHtmlKeptFamily Kept[8];
    // How many slots are filled, 8 at most; the search looks no further.
    size_t Count = 0;
    size_t Next = 0; // the oldest, once all are taken
};
// One set per thread, so the slots need no lock.
thread_local RichHtmlKeptFamilies RichHtmlLastFamilies;

// Returns a reference into the thread's slots: it holds until a later call for a new face takes
// that slot over, so it is to be used at once, as the callers here do. The slots are filled in a
// ring: the ninth different face goes into slot 0 again, because Next has come round from 7 to 0
// while Count stays at 8.
const wxString& RichHtmlFontFamily(const wxTextAttr& style)
{
    RichHtmlKeptFamilies& kept = RichHtmlLastFamilies;
    const wxString& face = style.GetFontFaceName();
    for (size_t i = 0; i < kept.Count; ++i)
        if (kept.Kept[i].Face == face)
            return kept.Kept[i].Family;
    RichHtmlKeptFamily& written = kept.Kept[kept.Next];
    kept.Next = (kept.Next + 1) % std::size(kept.Kept);
    kept.Count = std::min(kept.Count + 1, std::size(kept.Kept));
    written.Family = RichHtmlAttributeValue(GetCssFontFamily(face, true));
    written.Face = face;
    return written.Family;
}

// The last point size the shared size table has a step for.
const int RichHtmlLastTableSize = 96;

// Appends the number in decimal: fragments write many, and formatting
// each would cost more than the rest of the run.
void RichHtmlAppendNumber(wxString& out, long long value)
{
    // Digits are set from the end backwards, so nothing has to be reversed: -305 stores 5, 0, 3
    // and then the sign. A long long takes at most 19 digits and a sign, which 24 places hold.
    wchar_t digits[24];
    wchar_t* const end = digits + 24;
    wchar_t* at = end;
    // The negation is done on the unsigned value, because the smallest long long has no positive
    // counterpart and negating it as a signed number would overflow.
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    // Runs at least once, so that 0 is written as a digit too.
    do
    {
        *--at = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--at = L'-';
    out.append(at, static_cast<size_t>(end - at));
}

// Appends the CSS pixel text of the style's font size, as the canvas draws
// it: the shared table up to its last step; a larger point size at 96
// pixels per inch, rounded (the table would give the 12 it starts from); a
// size set in pixels as it is.
void RichHtmlAppendPixelSize(wxString& out, const wxTextAttr& style)
{
    // For large sizes a point is 4/3 of a pixel, and the added 1 rounds to the nearest whole: 98
    // points give 393 / 3 = 131 (130.67), 100 points give 401 / 3 = 133 (133.33).
    const int size = style.GetFontSize();
    if (style.HasFontPixelSize())
        RichHtmlAppendNumber(out, size);
    else if (size <= RichHtmlLastTableSize)
        out << PointToPixel(size);
    else
        RichHtmlAppendNumber(out, (static_cast<long long>(size) * 4 + 1) / 3);
}

// Both the number and its unit count: 12 pixels and 12 points are different sizes.
bool RichHtmlSameSize(const wxTextAttr& first, const wxTextAttr& second)
{
    return first.GetFontSize() == second.GetFontSize() && first.HasFontPixelSize() == second.HasFontPixelSize();
}

// A weight counts only when the style sets one; semi-bold lies below wxFONTWEIGHT_BOLD and gets no
// tag.
bool RichHtmlBold(const wxTextAttr& style)
{
    return style.HasFontWeight() && style.GetFontWeight() >= wxFONTWEIGHT_BOLD;
}

bool RichHtmlItalic(const wxTextAttr& style)
{
    return style.HasFontItalic() && style.GetFontStyle() == wxFONTSTYLE_ITALIC;
}

bool RichHtmlUnderlined(const wxTextAttr& style)
{
    return style.HasFontUnderlined() && style.GetFontUnderlined();
}

// 0 stands for no effects, so callers can compare without asking first whether the style has any.
int RichHtmlEffects(const wxTextAttr& style)
{
    return style.HasTextEffects() ? style.GetTextEffects() : 0;
}

// Whether a style's flag is set, as IsTrue says, without converting a
// narrow literal at every call.
bool RichHtmlIsTrue(const wxString& text)
{
    static const wxString truth(wxS("true"));
    return text.IsSameAs(truth, false);
}

bool RichHtmlIsHeading(const wxString& name)
{
    // Compared a character at a time: a narrow literal would be converted
    // for each comparison.
    return name.length() == 2 && name[0] == wxS('h') && name[1] >= wxS('1') && name[1] <= wxS('6');
}

bool RichHtmlHasText(wxRichTextObject* child)
{
    auto* text = wxDynamicCast(child, wxRichTextPlainText);
    return text && !text->GetText().empty();
}

// Whether the text is written as it stands: printable ASCII that escaping
// leaves alone (no markup character, quote or ampersand, and no two blanks
// together, which become non-breaking spaces).
bool RichHtmlPlainText(const wxString& text)
{
    // Two blanks in a row make the text fail: "a b" passes, "a  b" stops at the second blank. The
    // line break character 0x1D lies below 0x20 and fails as well, so WriteChild sends such text
    // down the path that turns it into a tag. An empty text passes.
    wchar_t previous = 0;
    for (const wxUniChar character : text)
    {
        const wxUint32 code = character.GetValue();
        if (code < 0x20 || code > 0x7E || code == '"' || code == '&' || code == '\'' || code == '<' ||
            code == '>' || (code == ' ' && previous == ' '))
            return false;
        previous = static_cast<wchar_t>(code);
    }
    return true;
}

// A run's style as its paragraph combines it: the run's own over the
// paragraph's combined style, into a style kept for its strings' room.
void RichHtmlCombineRun(wxRichTextAttr& into, const wxRichTextAttr& paragraphStyle, const wxRichTextObject& run)
{
    // The copy comes first because applying adds to the style given; whatever the target held
    // before is replaced.
    into = paragraphStyle;
    wxRichTextApplyStyle(into, run.GetAttributes());
}

// The first non-empty text run of the paragraph, or null.
wxRichTextPlainText* RichHtmlFirstText(wxRichTextParagraph* paragraph)
{
    for (wxRichTextObject* child : paragraph->GetChildren())
    {
        if (RichHtmlHasText(child))
            return wxDynamicCast(child, wxRichTextPlainText);
    }
    return nullptr;
}
}  // namespace

// Starts in flowing mode without a document: until one is set, FindStyle finds nothing and named
// styles get their class or heading tag alone.
wxRichTextHTMLExHandler::wxRichTextHTMLExHandler(const wxString& name, const wxString& extension, int type)
    : wxRichTextFileHandler(name, extension, type)
    , m_document(nullptr)
    , m_layoutMode(0)
    , m_defragment(false)
    , m_buffer(nullptr)
    , m_spanOpen(false)
    , m_indentTableOpen(false)
    , m_openItems(0)
    , m_out(nullptr)
{
}

// Lower-casing makes the check ignore case: "Page.HTM" gives "htm" and is accepted.
bool wxRichTextHTMLExHandler::CanHandle(const wxString& fileName) const
{
    const wxString extension = wxFileName(fileName).GetExt().Lower();
    return extension == "html" || extension == "htm";
}

// Writing is all this handler does; a load reports failure and leaves buffer and stream untouched.
bool wxRichTextHTMLExHandler::DoLoadFile(wxRichTextBuffer*, wxInputStream&)
{
    return false;
}

// The style that runs are compared with and that goes into the outer div. With defragment it is
// the combined style of the first non-empty text run, so that text in that style needs no spans;
// paragraphs without text are passed over, and a buffer without any text falls back to its basic
// style.
wxRichTextAttr wxRichTextHTMLExHandler::BaseStyle(wxRichTextBuffer& buffer, bool defragment)
{
    if (defragment)
    {
        for (wxRichTextObject* child : buffer.GetChildren())
        {
            auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
            if (wxRichTextPlainText* first = paragraph ? RichHtmlFirstText(paragraph) : nullptr)
                return paragraph->GetCombinedAttributes(first->GetAttributes());
        }
    }
    return buffer.GetBasicStyle();
}

bool wxRichTextHTMLExHandler::DoSaveFile(wxRichTextBuffer* buffer, wxOutputStream& stream)
{
    wxString fragment;
    WriteFragment(buffer, fragment);
    // The length written is that of the converted bytes, since a character can take several of
    // them in UTF-8.
    const wxScopedCharBuffer bytes = fragment.mb_str(wxConvUTF8);
    stream.Write(bytes.data(), bytes.length());
    return true;
}

// In flowing mode a paragraph passes through BeginParagraph, WriteRun for its runs and
// EndParagraph, which learns whether a run wrote anything. Children of the buffer that are not
// paragraphs are skipped in both modes. The line mode reads lines and positions from the buffer,
// so the buffer must have been laid out before.
void wxRichTextHTMLExHandler::WriteFragment(wxRichTextBuffer* buffer, wxString& out)
{
    const wxRichTextAttr base = BaseStyle(*buffer, m_defragment);
    BeginFragment(buffer, out, base);
    if (m_layoutMode == 1)
        WriteLineLayout(base);
    else
    {
        for (wxRichTextObject* child : buffer->GetChildren())
        {
            auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
            if (!paragraph)
                continue;
            const wxRichTextAttr style = ParagraphStyle(paragraph);
            BeginParagraph(paragraph, style);
            bool written = false;
            for (wxRichTextObject* run : paragraph->GetChildren())
            {
                if (WriteRun(paragraph, run, base))
                    written = true;
            }
            EndParagraph(style, written);
        }
    }
    EndFragment();
}

// Holds pointers to buffer and out until EndFragment, so both must stay alive that long.
void wxRichTextHTMLExHandler::BeginFragment(wxRichTextBuffer* buffer, wxString& out, const wxRichTextAttr& base)
{
    m_buffer = buffer;
    // The kept style is found by the paragraph's address alone, and a paragraph of an earlier
    // fragment may have had the same address with other attributes.
    m_keptParagraph = nullptr;
    // Forgets the picture files of the fragment before. They have to be deleted before this point,
    // or their paths copied for the DeleteTemporaryImages that takes paths.
    m_imageFiles.Clear();
    out.clear();
    m_out = &out;

    // OutputFont writes nothing when the base sets no font; the flag lets EndFragment close the
    // div just when there is one.
    m_fontDivOpen = OutputFont(base);
    out << wxS("\n");

    m_spanOpen = false;
    m_indentTableOpen = false;
    m_openItems = 0;
    m_listIndents.clear();
    m_listKinds.clear();
    m_listTops.clear();
}

// Lists at the end of the buffer are still open here, since BeginBlock closes them only when a
// later block calls for it. They lie inside the font div and so are closed before it.
void wxRichTextHTMLExHandler::EndFragment()
{
    CloseLists(-1);
    if (m_fontDivOpen)
        *m_out << wxS("</div>\n");
    m_fontDivOpen = false;
    m_out = nullptr;
    m_buffer = nullptr;
    m_keptParagraph = nullptr;
}

wxRichTextAttr wxRichTextHTMLExHandler::ParagraphStyle(wxRichTextParagraph* paragraph)
{
    wxRichTextAttr style;
    ParagraphStyle(paragraph, style);
    return style;
}

// With m_defragment a paragraph that has text is begun in the style of its first text run, laid
// over the paragraph's own; otherwise in the paragraph's combined style. The result is a copy, so
// it survives when the kept style changes to that of another paragraph.
void wxRichTextHTMLExHandler::ParagraphStyle(wxRichTextParagraph* paragraph, wxRichTextAttr& style)
{
    const wxRichTextAttr& own = ParagraphRunStyle(paragraph);
    wxRichTextPlainText* first = m_defragment ? RichHtmlFirstText(paragraph) : nullptr;
    if (first)
        RichHtmlCombineRun(style, own, *first);
    else
        style = own;
}

void wxRichTextHTMLExHandler::BeginParagraph(wxRichTextParagraph* paragraph, const wxRichTextAttr& style)
{
    BeginParagraphFormatting(paragraph, style);
}

// Gives back whether the run put anything out; the null range stands for the whole run.
bool wxRichTextHTMLExHandler::WriteRun(wxRichTextParagraph* paragraph, wxRichTextObject* run,
                                       const wxRichTextAttr& base)
{
    return WriteChild(paragraph, run, base, nullptr);
}

// A paragraph without output gets a line break, because an empty div would have no height and the
// blank line would vanish. The style must be the one given to BeginParagraph, since EndBlock picks
// its closing tags by it.
void wxRichTextHTMLExHandler::EndParagraph(const wxRichTextAttr& style, bool written)
{
    m_keptParagraph = nullptr;
    if (!written)
        *m_out << wxS("<br>");
    EndParagraphFormatting(style);
}

void wxRichTextHTMLExHandler::WriteLineLayout(const wxRichTextAttr& base)
{
    const wxRichTextObjectList& paragraphs = m_buffer->GetChildren();
    for (auto at = paragraphs.begin(); at != paragraphs.end(); ++at)
    {
        auto* paragraph = wxDynamicCast(*at, wxRichTextParagraph);
        if (!paragraph)
            continue;
        m_keptParagraph = nullptr;
        // A reference to the kept style, not a copy: it stays right as long as nothing asks
        // ParagraphRunStyle for another paragraph before this one is done.
        const wxRichTextAttr& style = ParagraphRunStyle(paragraph);
        const wxRichTextObjectList& runs = paragraph->GetChildren();
        // A list item is one item whatever its lines: its lines flow in it,
        // each as high as the distance to the next line's top, so that they
        // stand where the canvas puts them.
        const bool item = IsListItem(style);
        // The top of the next paragraph, item or not, for the height of this item's last line; -1
        // when none follows.
        int nextTop = -1;
        if (item)
        {
            BeginBlock(paragraph, paragraph->GetLines().empty() ? nullptr : paragraph->GetLines().front(), style);
            auto next = at;
            for (++next; next != paragraphs.end() && nextTop < 0; ++next)
                if (auto* following = wxDynamicCast(*next, wxRichTextParagraph))
                    nextTop = LineTop(following, following->GetLines().empty() ? nullptr : following->GetLines().front());
        }
        // Lines and runs both follow the text: the runs that end before a
        // line are passed once, and a run that starts after it ends the
        // line's search, so that a long paragraph is written in linear time.
        auto first = runs.begin();
        const wxRichTextLineVector& lines = paragraph->GetLines();
        for (size_t index = 0; index < lines.size(); ++index)
        {
            wxRichTextLine* line = lines[index];
            const wxRichTextRange lineRange = line->GetAbsoluteRange();
            if (item)
            {
                const int top = LineTop(paragraph, line);
                // With this line's top at 40 and the next at 58 the height is 18, any gap between
                // paragraphs included. Where nothing follows, nextTop is -1 and the line's own
                // height is used.
                const int below = index + 1 < lines.size() ? LineTop(paragraph, lines[index + 1]) : nextTop;
                const int height = below > top ? below - top : line->GetSize().y;
                *m_out << wxS("<div style=\"height:");
                RichHtmlAppendNumber(*m_out, height);
                *m_out << wxS("px;white-space:nowrap;text-align:") << GetAlignment(style);
                if (style.GetAlignment() == wxTEXT_ALIGNMENT_JUSTIFIED && SpreadLine(paragraph, line))
                    *m_out << wxS(";text-align-last:justify");
                *m_out << wxS("\">");
                // A zero-width character of the item's own font on the first
                // line gives its line box the height of a line of that font,
                // the marker's, as when the item's text flows in it: a block
                // without one would be moved down below a taller marker.
                if (index == 0)
                    *m_out << wxS("&#xFEFF;");
            }
            else
                BeginLineFormatting(paragraph, line, style);
            bool written = false;
            while (first != runs.end() && (*first)->GetRange().GetEnd() < lineRange.GetStart())
                ++first;
            // The search starts at first without moving it, so a run that reaches over several
            // lines is taken again for the next one; WriteChild cuts out the part that belongs to
            // the line.
            for (auto next = first; next != runs.end(); ++next)
            {
                wxRichTextObject* run = *next;
                const wxRichTextRange& range = run->GetRange();
                if (range.GetStart() > lineRange.GetEnd())
                    break;
                // Empty runs have no characters to place and must not count as written.
                if (range.GetLength() <= 0 || range.GetEnd() < range.GetStart() ||
                    range.GetEnd() < lineRange.GetStart())
                    continue;
                if (WriteChild(paragraph, run, base, &lineRange))
                    written = true;
            }
            if (!written)
                *m_out << wxS("<br>");
            if (item)
                *m_out << wxS("</div>");
            else
                EndLineFormatting(style);
        }
        if (item)
            EndBlock(style);
    }
}

// The margin is counted from the enclosing list, in tenths of a millimetre. An item at 200 in a
// list at 100 gets 100; with a sub-indent of 120 it gets 120, the larger of the two.
long wxRichTextHTMLExHandler::ListMargin(const wxRichTextAttr& style, long enclosing)
{
    return std::max(style.GetLeftSubIndent(), style.GetLeftIndent() - enclosing);
}

// Both are needed: a bullet style at indent 0 is written as an ordinary block.
bool wxRichTextHTMLExHandler::IsListItem(const wxRichTextAttr& style)
{
    return style.HasLeftIndent() && style.GetLeftIndent() != 0 && style.HasBulletStyle();
}

// Yields the type attribute of an ordered list; an empty result makes TypeOfList write an
// unordered one. The first check that fits decides, and Arabic numbers count just together with
// the period flag.
wxString wxRichTextHTMLExHandler::ListType(const wxRichTextAttr& style)
{
    const int bullets = style.GetBulletStyle();
    if ((bullets & wxTEXT_ATTR_BULLET_STYLE_ARABIC) && (bullets & wxTEXT_ATTR_BULLET_STYLE_PERIOD))
        return "1";
    if (bullets & wxTEXT_ATTR_BULLET_STYLE_LETTERS_UPPER)
        return "A";
    if (bullets & wxTEXT_ATTR_BULLET_STYLE_LETTERS_LOWER)
        return "a";
    if (bullets & wxTEXT_ATTR_BULLET_STYLE_ROMAN_UPPER)
        return "I";
    if (bullets & wxTEXT_ATTR_BULLET_STYLE_ROMAN_LOWER)
        return "i";
    return wxString();
}

// Justified text leaves its last line unspread, and likewise a line that ends in a forced break.
// Null and a paragraph without lines give false; a line without text that is not the last gives
// true.
bool wxRichTextHTMLExHandler::SpreadLine(wxRichTextParagraph* paragraph, wxRichTextLine* line)
{
    const wxRichTextLineVector& lines = paragraph->GetLines();
    if (!line || lines.empty() || line == lines.back())
        return false;
    const wxString text = paragraph->GetTextForRange(line->GetAbsoluteRange());
    return text.empty() || text.Last() != RichHtmlLineBreak;
}

// A line's position is relative to its paragraph, hence the sum; without a line the paragraph's
// own top is returned.
int wxRichTextHTMLExHandler::LineTop(wxRichTextParagraph* paragraph, wxRichTextLine* line)
{
    return paragraph->GetPosition().y + (line ? line->GetPosition().y : 0);
}

// Writes one run or picture and tells whether anything was put out, which decides on the line
// break for empty blocks. A range limits the output to the characters of one line, in buffer
// positions with both ends included; null stands for the whole run. Pictures ignore the range.
bool wxRichTextHTMLExHandler::WriteChild(wxRichTextParagraph* paragraph, wxRichTextObject* child,
                                         const wxRichTextAttr& base, const wxRichTextRange* range)
{
    // A run is asked once what it is: text, or else maybe a picture.
    auto* run = wxDynamicCast(child, wxRichTextPlainText);
    if (!run)
    {
        auto* image = wxDynamicCast(child, wxRichTextImage);
        // A picture counts when it has a decoded bitmap or its stored bytes; with neither it is
        // passed over like an empty run.
        if (!image || (!image->GetImageCache().IsOk() && !image->GetImageBlock().IsOk()))
            return false;
        WriteImage(image);
        return true;
    }
    if (run->GetText().empty())
        return false;
    const wxString& whole = run->GetText();
    wxString part;
    const wxString* text = &whole;
    if (range)
    {
        // Positions become offsets into the run's text: a run at 10 to 19 on a line at 15 to 30
        // gives start 15, end 19 and offset 5, and so the five characters from the sixth on.
        const long start = std::max(range->GetStart(), run->GetRange().GetStart());
        const long end = std::min(range->GetEnd(), run->GetRange().GetEnd());
        const long offset = start - run->GetRange().GetStart();
        if (end < start || offset < 0 || offset >= static_cast<long>(whole.length()))
            return false;
        part = whole.Mid(static_cast<size_t>(offset), static_cast<size_t>(end - start + 1));
        // A line of its own that ends at a soft hyphen shows the hyphen
        // the canvas draws there: the browser breaks no line at it.
        if (end == range->GetEnd() && end < paragraph->GetRange().GetEnd() - 1 && !part.empty() &&
            part.Last() == wxUniChar(0xAD))
            part = part.Left(part.length() - 1) + CPageTextDC::HyphenText();
        text = &part;
    }

    // The run's own character attributes over its paragraph's, as the
    // toolkit combines them (the box attributes, which a run's formatting
    // does not read, apart).
    m_runStyle = ParagraphRunStyle(paragraph);
    m_runStyle.Apply(run->GetAttributes());
    // Refers to the member, so nothing up to EndCharacterFormatting may change m_runStyle; the
    // opening and closing tags are chosen from the same values.
    const wxTextAttr& style = m_runStyle;
    BeginCharacterFormatting(base, style, *run);
    if (RichHtmlEffects(style) & wxTEXT_ATTR_EFFECT_CAPITALS)
    {
        // The capitals are written into the text itself. A part already cut for the line is
        // converted in place; otherwise the whole run is, and text then points to the converted
        // copy.
        part = CTextCase::Upper(text != &part ? whole : part);
        text = &part;
    }
    const size_t wordsAt = m_out->length();
    // Tested after the cutting and the capitals, on the text that really goes out.
    const bool plain = RichHtmlPlainText(*text);
    if (plain)
        *m_out << *text;
    else
    {
        wxString escaped = EscapeText(*text);
        // Done after the escaping, which would otherwise turn the angle brackets of the tag into
        // entities. The apostrophe needs no entity in element text.
        escaped.Replace(wxString(RichHtmlLineBreak), wxS("<br>"));
        escaped.Replace(wxS("&apos;"), wxS("'"));
        *m_out << escaped;
    }
    // When m_runWords is set, it receives where in the output the run's text lies, without its
    // tags. The last value is true just when the run's own text went out unchanged: not cut to a
    // line, not capitalised, not escaped.
    if (m_runWords)
        m_runWords->push_back({wordsAt, m_out->length() - wordsAt, plain && text == &whole});
    EndCharacterFormatting(base, style);
    return true;
}

// The runs of a paragraph ask for the same style one after another, so the last one is kept. The
// style behind the returned reference changes when another paragraph is asked for.
const wxRichTextAttr& wxRichTextHTMLExHandler::ParagraphRunStyle(wxRichTextParagraph* paragraph)
{
    if (m_keptParagraph != paragraph)
    {
        m_keptParagraphStyle = paragraph->GetCombinedAttributes();
        m_keptParagraph = paragraph;
    }
    return m_keptParagraphStyle;
}

// Returns true when a div was opened, which the caller must then close; a style with no font
// attribute at all writes nothing. Colours are left out when unset or invalid.
bool wxRichTextHTMLExHandler::OutputFont(const wxTextAttr& style)
{
    if (!(style.GetFlags() & wxTEXT_ATTR_FONT))
        return false;
    wxString& out = *m_out;
    out << wxS("<div style=\"font-family:") << RichHtmlFontFamily(style) << wxS(";font-size:");
    RichHtmlAppendPixelSize(out, style);
    out << wxS("px;");
    if (style.HasTextColour() && style.GetTextColour().IsOk())
        out << wxS("color:") << RGB2String(style.GetTextColour()) << wxS(";");
    if (style.HasBackgroundColour() && style.GetBackgroundColour().IsOk())
        out << wxS("background-color:") << RGB2String(style.GetBackgroundColour()) << wxS(";");
    out << wxS("\">");
    return true;
}

int wxRichTextHTMLExHandler::TenthsToPixels(int tenths) const
{
    return CTextMeasurer::TenthsMMToPixels(tenths);
}

// Without a line the div flows and carries the alignment alone; with one it also gets the line's
// top and height in pixels from the buffer's layout.
void wxRichTextHTMLExHandler::WriteBlockDiv(wxRichTextParagraph* paragraph, wxRichTextLine* line,
                                            const wxRichTextAttr& style)
{
    const wxString alignment = GetAlignment(style);
    const bool justified = style.GetAlignment() == wxTEXT_ALIGNMENT_JUSTIFIED;
    wxString& out = *m_out;
    if (!line)
    {
        if (justified)
            out << wxS("<div align=\"") << alignment << wxS("\">");
        else
            out << wxS("<div style=\"text-align:") << alignment << wxS("\">");
        return;
    }
    const int top = paragraph->GetPosition().y + line->GetPosition().y;
    const int height = line->GetSize().y;
    out << wxS("<div class=\"optimize\" style=\"top:");
    RichHtmlAppendNumber(out, top);
    out << wxS("px;height:");
    RichHtmlAppendNumber(out, height);
    // A line of its own is the last line of its block: one the canvas
    // spreads is justified as a last line.
    if (justified && SpreadLine(paragraph, line))
        out << wxS("px;text-align-last:justify;\" align=\"") << alignment << wxS("\">");
    else if (justified)
        out << wxS("px;\" align=\"") << alignment << wxS("\">");
    else
        out << wxS("px;text-align:") << alignment << wxS("\">");
}

// Lists follow from the left indents: for items at 100, 200 and 100 the first opens a list, the
// second opens one in it, and the third closes the inner list and joins the outer one. A block
// that is no item closes the open lists and gets a div, with a table in it when it is indented.
void wxRichTextHTMLExHandler::BeginBlock(wxRichTextParagraph* paragraph, wxRichTextLine* line,
                                         const wxRichTextAttr& style)
{
    const bool indented = style.HasLeftIndent() && style.GetLeftIndent() != 0;
    if (IsListItem(style))
    {
        CloseLists(style.GetLeftIndent());
        if (m_listIndents.empty() || m_listIndents.back() < style.GetLeftIndent())
        {
            int top = LineTop(paragraph, line);
            for (int listTop : m_listTops)
                top -= listTop;
            wxString tag;
            // Must run before the pushes below: TypeOfList takes the enclosing indent from the top
            // of the stack and treats an empty stack as the outermost list.
            const int kind = TypeOfList(paragraph, style, tag);
            m_listIndents.push_back(style.GetLeftIndent());
            m_listKinds.push_back(kind);
            m_listTops.push_back(top);
            *m_out << tag;
        }
        // The item's alignment: lines laid out one by one carry their own.
        const wxString alignment = GetAlignment(style);
        if (m_layoutMode != 1 && alignment != wxS("left"))
            *m_out << wxS("   <li style=\"text-align:") << alignment << wxS("\">");
        else
            *m_out << wxS("   <li>");
        ++m_openItems;
        return;
    }
    CloseLists(-1);
    WriteBlockDiv(paragraph, line, style);
    // With a left indent of 100 and a sub-indent of -60 the empty cell takes 40 tenths of a
    // millimetre, where the later lines start, and SymbolicIndent moves the first line on by 60,
    // which is three non-breaking spaces.
    if (indented)
    {
        *m_out << wxString::Format(
            "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr><td width=\"%dpx\"></td><td>",
            TenthsToPixels(style.GetLeftIndent() + style.GetLeftSubIndent()));
        OutputFont(style);
        if (style.GetLeftSubIndent() < 0)
            *m_out << SymbolicIndent(-style.GetLeftSubIndent());
        m_indentTableOpen = true;
    }
}

// Closes what BeginBlock opened, so it needs the same style. The font div in the indent table is
// there only when the style has a font attribute, the very test OutputFont makes.
void wxRichTextHTMLExHandler::EndBlock(const wxRichTextAttr& style)
{
    if (m_indentTableOpen)
    {
        if (style.GetFlags() & wxTEXT_ATTR_FONT)
            *m_out << wxS("</div>");
        *m_out << wxS("</td></tr></table></div>\n");
        m_indentTableOpen = false;
    }
    else if (style.HasBulletStyle() && m_openItems > 0)
    {
        *m_out << wxS("</li>\n");
        --m_openItems;
    }
    else
    {
        *m_out << wxS("</div>\n");
    }
}

void wxRichTextHTMLExHandler::BeginParagraphFormatting(wxRichTextParagraph* paragraph, const wxRichTextAttr& style)
{
    BeginBlock(paragraph, nullptr, style);
}

void wxRichTextHTMLExHandler::EndParagraphFormatting(const wxRichTextAttr& style)
{
    EndBlock(style);
}

void wxRichTextHTMLExHandler::BeginLineFormatting(wxRichTextParagraph* paragraph, wxRichTextLine* line,
                                                  const wxRichTextAttr& style)
{
    BeginBlock(paragraph, line, style);
}

void wxRichTextHTMLExHandler::EndLineFormatting(const wxRichTextAttr& style)
{
    EndBlock(style);
}

// Closes the lists deeper than indent, innermost first; a list at exactly that indent stays open
// for its next item. The three stacks describe the same lists and must be popped together.
void wxRichTextHTMLExHandler::CloseLists(int indent)
{
    while (!m_listIndents.empty() && m_listIndents.back() > indent)
    {
        *m_out << (m_listKinds.back() == 1 ? wxS("</ul>\n") : wxS("</ol>\n"));
        m_listIndents.pop_back();
        m_listKinds.pop_back();
        m_listTops.pop_back();
    }
}

// Puts the list's opening tag into tag and returns its kind, 0 for ordered and 1 for unordered,
// from which CloseLists picks the closing tag.
int wxRichTextHTMLExHandler::TypeOfList(wxRichTextParagraph* paragraph, const wxRichTextAttr& style, wxString& tag)
{
    const int margin = TenthsToPixels(ListMargin(style, m_listIndents.empty() ? 0 : m_listIndents.back()));
    const wxString type = ListType(style);

    // Lines laid out one by one: the outermost list stands where its first
    // line does, as high as its items and as wide as the text; the lists in
    // it flow with its items.
    wxString positioned;
    if (m_layoutMode == 1 && m_listIndents.empty())
    {
        wxRichTextLine* first = paragraph->GetLines().empty() ? nullptr : paragraph->GetLines().front();
        const int top = LineTop(paragraph, first);
        // The block grows with each list item that follows directly: with top 100 and a last item
        // at 160 that is 20 high, bottom becomes 180 and the height 80.
        int bottom = top + paragraph->GetCachedSize().y;
        if (wxRichTextObjectList::compatibility_iterator node = m_buffer->GetChildren().Find(paragraph))
            for (node = node->GetNext(); node; node = node->GetNext())
            {
                auto* next = wxDynamicCast(node->GetData(), wxRichTextParagraph);
                // Combined afresh instead of through ParagraphRunStyle, which would overwrite the
                // kept style that the caller's style may refer to.
                if (!next || !IsListItem(next->GetCombinedAttributes()))
                    break;
                bottom = next->GetPosition().y + next->GetCachedSize().y;
            }
        positioned =
            wxString::Format("position:absolute;left:0px;right:0px;top:%dpx;height:%dpx;", top, bottom - top);
    }
    if (!type.empty())
    {
        tag = wxString::Format("<ol style=\"margin-left:%dpx;", margin) + positioned + "\" type=\"" + type +
              "\">\n";
        return 0;
    }
    tag = wxString::Format("<ul style=\"margin-left:%dpx;", margin) + positioned + "\">\n";
    return 1;
}

// Unset and default alignments count as left.
wxString wxRichTextHTMLExHandler::GetAlignment(const wxTextAttr& style)
{
    switch (style.GetAlignment())
    {
    case wxTEXT_ALIGNMENT_CENTRE:
        return wxS("center");
    case wxTEXT_ALIGNMENT_RIGHT:
        return wxS("right");
    case wxTEXT_ALIGNMENT_JUSTIFIED:
        return wxS("justify");
    default:
        return wxS("left");
    }
}

// One blank stands for each 20 tenths of a millimetre begun: 50 gives three. Zero or less gives
// none.
wxString wxRichTextHTMLExHandler::SymbolicIndent(int tenths)
{
    wxString result;
    for (int covered = 0; covered < tenths; covered += 20)
        result += "&nbsp;";
    return result;
}

// Matches the name or the selector without regard to case; the first hit counts. The pointer leads
// into the document's own styles and holds only while these stay unchanged.
const CStyle* wxRichTextHTMLExHandler::FindStyle(const wxString& name) const
{
    if (!m_document)
        return nullptr;
    for (const CStyle& style : m_document->Styles)
    {
        if (style.Name.CmpNoCase(name) == 0 || style.Selector.CmpNoCase(name) == 0)
            return &style;
    }
    return nullptr;
}

// Opens the run's tags in this order: heading or span, bold, italic, underline, strikethrough,
// superscript or subscript, link. EndCharacterFormatting undoes them in reverse with the same
// tests, so a condition changed here must be changed there too.
void wxRichTextHTMLExHandler::BeginCharacterFormatting(const wxRichTextAttr& base, const wxTextAttr& style,
                                                       const wxRichTextObject& run)
{
    wxString& out = *m_out;
    const wxString& name = style.GetCharacterStyleName();
    const int effects = RichHtmlEffects(style);
    const bool link = style.HasURL();
    // Cleared for each run, so that the end of this one cannot go by the style of the one before.
    m_runNamedStyle = nullptr;
    if (!name.empty() && name != base.GetCharacterStyleName())
    {
        if (RichHtmlIsHeading(name))
            out << wxS("<") << name << wxS(">");
        else
        {
            out << wxS("<span class=\"");
            RichHtmlAppendAttributeValue(out, name);
            out << wxS("\">");
        }
        m_spanOpen = true;
        m_runNamedStyle = FindStyle(name);
        // The class already brings what the named style sets, so a tag is added only for what the
        // run has beyond it. A style not found adds no tags.
        if (const CStyle* named = m_runNamedStyle)
        {
            if (RichHtmlBold(style) && !RichHtmlIsTrue(named->Bold))
                out << wxS("<strong>");
            if (RichHtmlItalic(style) && !RichHtmlIsTrue(named->Italic))
                out << wxS("<em>");
            if (RichHtmlUnderlined(style) && !RichHtmlIsTrue(named->Underline))
                out << wxS("<u>");
            if (effects == wxTEXT_ATTR_EFFECT_STRIKETHROUGH && !RichHtmlIsTrue(named->StrikeOut))
                out << wxS("<strike>");
        }
    }
    else
    {
        // The span is written where it starts and taken back when no
        // declaration follows.
        const size_t spanStart = out.length();
        out << wxS("<span style=\"");
        const size_t declarations = out.length();
        // What equals the base is inherited from the outer div and needs no declaration.
        if (style.GetFontFaceName() != base.GetFontFaceName())
            out << wxS("font-family:") << RichHtmlFontFamily(style) << wxS(";");
        if (!RichHtmlSameSize(style, base))
        {
            out << wxS("font-size:");
            RichHtmlAppendPixelSize(out, style);
            out << wxS("px;");
        }
        if (style.GetTextColour() != base.GetTextColour() && style.GetTextColour().IsOk())
            out << wxS("color:") << RGB2String(style.GetTextColour()) << wxS(";");
        if (style.GetBackgroundColour() != base.GetBackgroundColour() && style.GetBackgroundColour().IsOk())
            out << wxS("background-color:") << RGB2String(style.GetBackgroundColour()) << wxS(";");
        if (out.length() == declarations)
            out.erase(spanStart);
        else
        {
            out << wxS("\">");
            m_spanOpen = true;
        }
        if (RichHtmlBold(style))
            out << wxS("<strong>");
        if (RichHtmlItalic(style))
            out << wxS("<em>");
        // Browsers underline links by themselves, so a link gets no tag for it here.
        if (RichHtmlUnderlined(style) && !link)
            out << wxS("<u>");
        if (effects == wxTEXT_ATTR_EFFECT_STRIKETHROUGH)
            out << wxS("<strike>");
    }
    if (effects == wxTEXT_ATTR_EFFECT_SUPERSCRIPT)
        out << wxS("<sup>");
    if (effects == wxTEXT_ATTR_EFFECT_SUBSCRIPT)
        out << wxS("<sub>");
    if (link)
    {
        // The closing quote of a value is left out and supplied by whatever follows: the start of
        // the target, the start of the class, or the end of the tag. A new attribute must keep to
        // this.
        out << wxS("<a href=\"");
        RichHtmlAppendAttributeValue(out, style.GetURL());
        // A run without properties has neither a target nor a class.
        if (run.GetProperties().GetCount() != 0)
        {
            const wxString target = CRichTextLinkProperties::GetTarget(run);
            if (!target.empty())
            {
                out << wxS("\" target=\"");
                RichHtmlAppendAttributeValue(out, target);
            }
            const wxString linkClass = CRichTextLinkProperties::GetClass(run);
            if (!linkClass.empty())
            {
                out << wxS("\" class=\"");
                RichHtmlAppendAttributeValue(out, linkClass);
            }
        }
        out << wxS("\">");
    }
}

// Takes the same base and style as BeginCharacterFormatting. The named style comes from
// m_runNamedStyle and is not looked up again, so both ends decide from the same flags.
void wxRichTextHTMLExHandler::EndCharacterFormatting(const wxRichTextAttr& base, const wxTextAttr& style)
{
    wxString& out = *m_out;
    const wxString& name = style.GetCharacterStyleName();
    const int effects = RichHtmlEffects(style);
    const bool link = style.HasURL();
    if (link)
        out << wxS("</a>");
    if (effects == wxTEXT_ATTR_EFFECT_SUBSCRIPT)
        out << wxS("</sub>");
    if (effects == wxTEXT_ATTR_EFFECT_SUPERSCRIPT)
        out << wxS("</sup>");
    const bool named = !name.empty() && name != base.GetCharacterStyleName();
    if (named)
    {
        if (const CStyle* found = m_runNamedStyle)
        {
            if (effects == wxTEXT_ATTR_EFFECT_STRIKETHROUGH && !RichHtmlIsTrue(found->StrikeOut))
                out << wxS("</strike>");
            if (RichHtmlUnderlined(style) && !RichHtmlIsTrue(found->Underline))
                out << wxS("</u>");
            if (RichHtmlItalic(style) && !RichHtmlIsTrue(found->Italic))
                out << wxS("</em>");
            if (RichHtmlBold(style) && !RichHtmlIsTrue(found->Bold))
                out << wxS("</strong>");
        }
    }
    else
    {
        if (effects == wxTEXT_ATTR_EFFECT_STRIKETHROUGH)
            out << wxS("</strike>");
        if (RichHtmlUnderlined(style) && !link)
            out << wxS("</u>");
        if (RichHtmlItalic(style))
            out << wxS("</em>");
        if (RichHtmlBold(style))
            out << wxS("</strong>");
    }
    // A heading counts as an open span too; a run whose declarations were taken back has nothing
    // to close here.
    if (m_spanOpen)
    {
        m_spanOpen = false;
        if (named && RichHtmlIsHeading(name))
            out << wxS("</") << name << wxS(">");
        else
            out << wxS("</span>");
    }
}

// Saves the picture as a file and refers to it by URL. Without a readable picture or a folder the
// tag is still written, with "file:?" as its source.
void wxRichTextHTMLExHandler::WriteImage(wxRichTextImage* image)
{
    *m_out << wxS("<img src=\"");
    wxRichTextImageBlock& block = image->GetImageBlock();
    wxImage picture;
    // The decoded bitmap goes first, which saves decoding the bytes again.
    if (image->GetImageCache().IsOk())
        picture = image->GetImageCache().ConvertToImage();
    else if (block.IsOk())
    {
        // The text's own picture bytes, decoded under the limits site
        // pictures have.
        wxMemoryInputStream bytes(block.GetData(), block.GetDataSize());
        LoadBoundedPicture(picture, bytes, block.GetImageType());
    }
    // A picture that exists only as a bitmap is packed as PNG here, since the file below is
    // written from the block, which also gives the extension.
    if (picture.IsOk() && !block.IsOk())
        block.MakeImageBlock(picture, wxBITMAP_TYPE_PNG);
    // A folder set on the handler goes before the work folder; when both are empty no file is
    // written.
    const wxString folder = m_tempFolder.empty() ? CWorkFolder::GetRoot() : m_tempFolder;
    if (picture.IsOk() && block.IsOk() && !folder.empty())
    {
        // With the counter at 7 and a PNG block the file is named image7.png.
        const wxString path = wxString::Format("%s/image%d.%s", folder, sm_fileCounter, block.GetExtension());
        block.Write(path);
        m_imageFiles.Add(path);
        *m_out << wxFileSystem::FileNameToURL(wxFileName(path));
    }
    else
    {
        *m_out << wxS("file:?");
    }
    // Counts on even when no file was written.
    ++sm_fileCounter;
    *m_out << wxS("\" />");
}

// Works on the paths gathered since the last BeginFragment, so it has to be called before the next
// fragment starts.
bool wxRichTextHTMLExHandler::DeleteTemporaryImages()
{
    return DeleteTemporaryImages(GetFlags(), m_imageFiles);
}

// The memory flag goes first when both are set, and with neither nothing is removed. Disk files
// already gone are passed over.
bool wxRichTextHTMLExHandler::DeleteTemporaryImages(int flags, const wxArrayString& paths)
{
    for (const wxString& path : paths)
    {
        if (flags & wxRICHTEXT_HANDLER_SAVE_IMAGES_TO_MEMORY)
            wxMemoryFSHandler::RemoveFile(path);
        else if ((flags & wxRICHTEXT_HANDLER_SAVE_IMAGES_TO_FILES) && wxFileExists(path))
            wxRemoveFile(path);
    }
    return true;
}
