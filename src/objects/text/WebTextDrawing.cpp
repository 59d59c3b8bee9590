// The text object on the canvas: its inner rectangle, layout, measuring and
// drawing.

#include "objects/text/WebText.h"

#include <wx/dc.h>
#include <wx/intl.h>

#include "foundation/ArchivedBounds.h"
#include "foundation/Border.h"
#include "foundation/KeptList.h"
#include "foundation/Style.h"
#include "document/ZelvanDoc.h"
#include "html/PageWriteScope.h"
#include "html/wxRichTextHTMLExHandler.h"
#include "objects/text/ListMarkers.h"
#include "objects/text/RichTextXmlReader.h"
#include "platform/PageFonts.h"
#include "platform/PageTextDC.h"
#include "platform/TextMeasurer.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace
{
// Drawings and heights kept per text: a drag alternates between two sizes.
constexpr size_t WebTextKeptDrawings = 2;
constexpr size_t WebTextKeptHeights = 4;

std::atomic<unsigned long long> WebTextLayouts{0};
std::atomic<unsigned long long> WebTextStylesDigests{0};
std::atomic<unsigned long long> WebTextContentDigests{0};

// The kind of surface the text measurer lays texts out on; it does not
// change while the program runs.
const CRecordedTextDrawing::Surface& WebTextMeasuringSurface()
{
    static const CRecordedTextDrawing::Surface measuring = [] {
        CTextMeasurer measurer;
        return measurer.IsOk() ? CRecordedTextDrawing::SurfaceOf(*measurer.GetDC()) : CRecordedTextDrawing::Surface();
    }();
    return measuring;
}

// A 64-bit digest of the values fed in, one multiply per value.
class WebTextDigest
{
public:
    void Add(unsigned long long value)
    {
        m_hash ^= value;
        m_hash *= 0x9E3779B97F4A7C15ULL;
        m_hash ^= m_hash >> 29;
    }
    void Add(const void* pointer) { Add(static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(pointer))); }
    void Add(double value)
    {
        unsigned long long bits = 0;
        static_assert(sizeof bits == sizeof value, "double is 64 bits");
        std::memcpy(&bits, &value, sizeof bits);
        Add(bits);
    }
    void Add(const wxString& text)
    {
        Add(static_cast<unsigned long long>(text.length()));
        for (const wxUniChar c : text)
            Add(static_cast<unsigned long long>(c.GetValue()));
    }
    void Add(const wxColour& colour) { Add(static_cast<unsigned long long>(colour.IsOk() ? colour.GetRGBA() : 1ULL << 40)); }
    void Add(const wxRichTextRange& range)
    {
        Add(static_cast<unsigned long long>(range.GetStart()));
        Add(static_cast<unsigned long long>(range.GetEnd()));
    }
    // What of the attributes changes how the text is laid out or looks.
    void Add(const wxRichTextAttr& a)
    {
        Add(static_cast<unsigned long long>(a.GetFlags()));
        Add(a.GetTextColour());
        Add(a.GetBackgroundColour());
        Add(static_cast<unsigned long long>(a.GetFontSize()));
        Add(static_cast<unsigned long long>(a.GetFontStyle()));
        Add(static_cast<unsigned long long>(a.GetFontWeight()));
        Add(static_cast<unsigned long long>(a.GetFontUnderlined()));
        Add(static_cast<unsigned long long>(a.GetFontFamily()));
        Add(static_cast<unsigned long long>(a.GetFontEncoding()));
        Add(a.GetFontFaceName());
        Add(static_cast<unsigned long long>(a.GetTextEffects()));
        Add(static_cast<unsigned long long>(a.GetTextEffectFlags()));
        Add(static_cast<unsigned long long>(a.GetAlignment()));
        Add(static_cast<unsigned long long>(a.GetLeftIndent()));
        Add(static_cast<unsigned long long>(a.GetLeftSubIndent()));
        Add(static_cast<unsigned long long>(a.GetRightIndent()));
        Add(static_cast<unsigned long long>(a.GetParagraphSpacingBefore()));
        Add(static_cast<unsigned long long>(a.GetParagraphSpacingAfter()));
        Add(static_cast<unsigned long long>(a.GetLineSpacing()));
        Add(static_cast<unsigned long long>(a.GetBulletStyle()));
        Add(static_cast<unsigned long long>(a.GetBulletNumber()));
        Add(a.GetBulletText());
        Add(a.GetBulletFont());
        Add(a.GetBulletName());
        Add(static_cast<unsigned long long>(a.GetTabs().GetCount()));
        for (size_t i = 0; i < a.GetTabs().GetCount(); ++i)
            Add(static_cast<unsigned long long>(a.GetTabs()[i]));
        Add(static_cast<unsigned long long>(a.GetOutlineLevel()));
        Add(static_cast<unsigned long long>(a.GetTextBoxAttr().IsDefault()));
        // What the page writes of it besides.
        Add(a.GetURL());
        Add(a.GetCharacterStyleName());
        Add(a.GetParagraphStyleName());
        Add(a.GetListStyleName());
    }
    // A run's properties: a link's target and class among them.
    void Add(const wxRichTextProperties& properties)
    {
        Add(static_cast<unsigned long long>(properties.GetCount()));
        for (size_t i = 0; i < properties.GetCount(); ++i)
        {
            Add(properties[i].GetName());
            Add(properties[i].MakeString());
        }
    }
    unsigned long long Value() const { return m_hash; }

private:
    unsigned long long m_hash = 0x243F6A8885A308D3ULL;
};

// A bulleted paragraph laid out and drawn where the page puts it: a list's
// items stand by the list's margin from the content of the list around it,
// so the text of an item starts at the sum of the margins of the lists it
// is in. For a drawing the toolkit's bullets are hidden: the markers are
// the browser's, drawn by CListMarkers. The attributes are put back when
// the scope ends.
class WebTextListIndents
{
public:
    enum Use
    {
        ForLayout,
        ForDrawing
    };
    explicit WebTextListIndents(wxRichTextBuffer& buffer, Use use = ForLayout)
        : m_items(CListMarkers::Find(buffer))
    {
        for (const CListMarkers::Item& item : m_items)
        {
            wxRichTextAttr& a = item.Paragraph->GetAttributes();
            m_kept.push_back(Kept{item.Paragraph, a.HasLeftIndent(), a.GetLeftIndent(), a.GetLeftSubIndent(),
                                  a.HasBulletStyle(), a.GetBulletStyle()});
            a.SetLeftIndent(item.Outer, item.Margin);
        }
        if (use != ForDrawing)
            return;
        // The items come in the paragraphs' order: a paragraph kept above
        // is the next item's.
        size_t next = 0;
        for (wxRichTextObject* child : buffer.GetChildren())
        {
            auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
            if (!paragraph)
                continue;
            const bool listed = next < m_items.size() && m_items[next].Paragraph == paragraph;
            if (listed)
                ++next;
            if (paragraph->GetCombinedAttributes().GetBulletStyle() == wxTEXT_ATTR_BULLET_STYLE_NONE)
                continue;
            wxRichTextAttr& a = paragraph->GetAttributes();
            if (!listed)
                m_kept.push_back(Kept{paragraph, a.HasLeftIndent(), a.GetLeftIndent(), a.GetLeftSubIndent(),
                                      a.HasBulletStyle(), a.GetBulletStyle()});
            a.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_NONE);
        }
    }
    ~WebTextListIndents()
    {
        for (const Kept& k : m_kept)
        {
            wxRichTextAttr& a = k.Paragraph->GetAttributes();
            if (k.HadIndent)
                a.SetLeftIndent(k.Indent, k.SubIndent);
            else
                a.SetFlags(a.GetFlags() & ~wxTEXT_ATTR_LEFT_INDENT);
            if (k.HadBullets)
                a.SetBulletStyle(k.Bullets);
            else
                a.SetFlags(a.GetFlags() & ~wxTEXT_ATTR_BULLET_STYLE);
        }
    }
    WebTextListIndents(const WebTextListIndents&) = delete;
    WebTextListIndents& operator=(const WebTextListIndents&) = delete;

    const std::vector<CListMarkers::Item>& Items() const { return m_items; }

private:
    struct Kept
    {
        wxRichTextParagraph* Paragraph;
        bool HadIndent;
        long Indent, SubIndent;
        bool HadBullets;
        int Bullets;
    };
    std::vector<CListMarkers::Item> m_items;
    std::vector<Kept> m_kept;
};

// Tells the page's lines which paragraphs are list items, and the font of
// the lists, while the items' indents are the lists'.
void WebTextListLines(CPageTextLines& lines, const WebTextListIndents& lists, wxRichTextBuffer& buffer,
                      bool defragment)
{
    std::vector<const wxRichTextObject*> items;
    items.reserve(lists.Items().size());
    for (const CListMarkers::Item& item : lists.Items())
        items.push_back(item.Paragraph);
    // The lists' font only matters where there are lists.
    const wxFont font = items.empty()
                            ? wxFont()
                            : CListMarkers::MarkerFont(wxRichTextHTMLExHandler::BaseStyle(buffer, defragment));
    lines.SetListItems(std::move(items), font);
}

// The width the text is laid out in: the box's, with the room the measuring
// context adds to every line (CPageTextDC::LineRoom) in the font of the
// text's first run.
// The room, kept per font (told by the style's font values, all a font is
// made from): every layout asks, three times.
int WebTextLineRoom(const wxRichTextAttr& style)
{
    if (!style.HasFont())
        return CPageTextDC::LineRoom(style.GetFont());
    struct Kept
    {
        CPageTextLines::StyleFont Key;
        int Room;
    };
    thread_local CKeptList<Kept> kept(64);
    const CPageTextLines::StyleFont key(style);
    if (const Kept* k = kept.Find([&](const Kept& k) { return k.Key == key; }))
        return k->Room;
    return kept.Add(Kept{key, CPageTextDC::LineRoom(style.GetFont())}).Room;
}

int WebTextLayoutWidth(wxRichTextBuffer& buffer, int width)
{
    for (wxRichTextObject* child : buffer.GetChildren())
    {
        auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
        if (!paragraph)
            continue;
        for (wxRichTextObject* run : paragraph->GetChildren())
            if (wxDynamicCast(run, wxRichTextPlainText))
                return width + WebTextLineRoom(paragraph->GetCombinedAttributes(run->GetAttributes()));
    }
    return width + WebTextLineRoom(buffer.GetBasicStyle());
}

// The buffer's layout is current: what the toolkit's layout leaves when it
// ends. Its invalid range is only the box's own to set.
struct WebTextLaidOutBox : wxRichTextParagraphLayoutBox
{
    static constexpr wxRichTextRange wxRichTextParagraphLayoutBox::*InvalidRange =
        &WebTextLaidOutBox::m_invalidRange;
};

void WebTextMarkLaidOut(wxRichTextBuffer& buffer)
{
    buffer.*WebTextLaidOutBox::InvalidRange = wxRICHTEXT_NONE;
}

// The toolkit's layout of a paragraph walks all its runs for every line it
// breaks, so that its time grows with runs times lines: a paragraph of
// tens of thousands of short runs takes minutes. Past this much of that
// work (runs times characters, at a width of 400 pixels, summed over all
// the text's paragraphs) a text is not laid out; about half a second of
// layout.
constexpr double WebTextMostLayoutWork = 2.5e8;

// The lines a paragraph breaks into at the width, for each 400 pixels of
// its characters' width.
double WebTextLinesAt(int width)
{
    return 400.0 / std::min(std::max(width, 40), 4000);
}

// Adds the layout work of the box's paragraphs at the width, and of the
// paragraphs of the boxes and tables inside them, whose width is not known
// before they are laid out: they count as the narrowest. True as soon as
// the sum passes the bound.
bool WebTextAddLayoutWork(wxRichTextCompositeObject& box, double lines, double& work)
{
    constexpr double nested = 10.0;   // WebTextLinesAt(40)
    for (wxRichTextObject* child : box.GetChildren())
    {
        auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
        if (!paragraph)
        {
            // A table's cells, or a box among the paragraphs.
            auto* composite = wxDynamicCast(child, wxRichTextCompositeObject);
            if (composite && WebTextAddLayoutWork(*composite, nested, work))
                return true;
            continue;
        }
        const double runs = static_cast<double>(paragraph->GetChildCount());
        const double characters = static_cast<double>(paragraph->GetRange().GetLength());
        work += runs * characters * lines;
        if (work > WebTextMostLayoutWork)
            return true;
        for (wxRichTextObject* run : paragraph->GetChildren())
        {
            if (!run->IsComposite())
                continue;
            auto* inner = wxDynamicCast(run, wxRichTextCompositeObject);
            if (inner && WebTextAddLayoutWork(*inner, nested, work))
                return true;
        }
    }
    return false;
}

// The paragraphs are drawn in place: moved to the text's position for the
// drawing and back afterwards.
void WebTextMoveParagraphs(wxRichTextBuffer& buffer, const wxPoint& offset)
{
    for (wxRichTextObject* child : buffer.GetChildren())
    {
        if (auto* paragraph = wxDynamicCast(child, wxRichTextParagraph))
            paragraph->Move(paragraph->GetPosition() + offset);
    }
}
} // namespace

int CWebText::TextLayoutWidth(int width)
{
    // The room the text's first font adds is kept while the text is the
    // same (CheckKeptContent, asked first, forgets it).
    if (!m_lineRoomKnown)
    {
        m_lineRoom = WebTextLayoutWidth(Buffer(), 0);
        m_lineRoomKnown = true;
    }
    return ClampToInt(0LL + width + m_lineRoom);
}

bool CWebText::TooLongToLayOut(int width)
{
    double work = 0;
    // A text read and not built is weighed from its record, as its buffer
    // would be.
    if (m_pending && SummarizeRecord(false))
    {
        const double lines = WebTextLinesAt(width);
        for (const double paragraph : m_pending->Work)
        {
            work += paragraph * lines;
            if (work > WebTextMostLayoutWork)
                return true;
        }
        return false;
    }
    // A text whose work at the narrowest width is within the bound is
    // within it at every width: known while its content is the one kept
    // (as CheckKeptContent finds it).
    const bool kept = ContentStillKnown();
    if (kept && !(m_shortKnown && m_shortContent == m_keptContent))
    {
        double narrowest = 0;
        m_shortEverywhere = !WebTextAddLayoutWork(Buffer(), WebTextLinesAt(0), narrowest);
        m_shortContent = m_keptContent;
        m_shortKnown = true;
    }
    if (kept && m_shortEverywhere)
        return false;
    return WebTextAddLayoutWork(Buffer(), WebTextLinesAt(width), work);
}

namespace
{
// Bytes of a record below which a text is built to answer any use.
constexpr size_t WebTextShortRecord = 64 * 1024;

// Counts each paragraph's runs and characters, and notes whether one has a
// line spacing, the character styles and the links of the runs of text,
// dropping the runs once counted.
class WebTextRecordSummary : public RichTextXmlVisitor
{
public:
    WebTextRecordSummary(std::vector<double>& work, bool& lineSpacing, wxArrayString& styles,
                         std::vector<wxString>& links)
        : m_work(work), m_lineSpacing(lineSpacing), m_styles(styles), m_links(links)
    {
    }
    bool OnLayout(wxRichTextBuffer& buffer) override
    {
        const wxRichTextAttr& basic = buffer.GetBasicStyle();
        m_spacing = basic.HasLineSpacing() ? basic.GetLineSpacing() : 0;
        m_basicLink = basic.GetURL();
        return true;
    }
    bool OnRun(wxRichTextParagraph& paragraph) override
    {
        const wxRichTextAttr& own = paragraph.GetAttributes();
        const wxString& around = own.HasURL() ? own.GetURL() : m_basicLink;
        for (wxRichTextObject* run : paragraph.GetChildren())
        {
            ++m_runs;
            auto* text = wxDynamicCast(run, wxRichTextPlainText);
            if (!text)
            {
                m_characters += run->GetRange().GetLength();
                continue;
            }
            m_characters += static_cast<long>(text->GetText().length());
            if (text->GetText().empty())
                continue;
            const wxRichTextAttr& attributes = run->GetAttributes();
            const wxString& style = attributes.GetCharacterStyleName();
            if (!style.empty() && m_styles.Index(style) == wxNOT_FOUND)
                m_styles.Add(style);
            const wxString& link = attributes.HasURL() ? attributes.GetURL() : around;
            if (!link.empty() && m_seenLinks.insert(link.ToStdWstring()).second)
                m_links.push_back(link);
        }
        paragraph.DeleteChildren();
        return true;
    }
    bool OnParagraphEnd(wxRichTextParagraph& paragraph) override
    {
        OnRun(paragraph);
        // A paragraph's range holds its characters and its end.
        m_work.push_back(static_cast<double>(m_runs) * static_cast<double>(m_characters + 1));
        const wxRichTextAttr& own = paragraph.GetAttributes();
        const int combined = own.HasLineSpacing() ? own.GetLineSpacing() : m_spacing;
        if (combined != 0 && combined != 10)
            m_lineSpacing = true;
        m_runs = 0;
        m_characters = 0;
        return true;
    }

private:
    std::vector<double>& m_work;
    bool& m_lineSpacing;
    wxArrayString& m_styles;
    std::vector<wxString>& m_links;
    std::unordered_set<std::wstring> m_seenLinks;
    wxString m_basicLink;
    int m_spacing = 0;
    size_t m_runs = 0;
    long m_characters = 0;
};
} // namespace

bool CWebText::SummarizeRecord(bool shortToo)
{
    if (!m_pending)
        return false;
    if (m_pending->Summarized)
        return m_pending->Visitable;
    // A short record drawn is built: going through it first would only add
    // to the work.
    if (!shortToo && m_pending->Xml.size() < WebTextShortRecord)
        return false;
    m_pending->Summarized = true;
    m_pending->Work.clear();
    m_pending->LineSpacing = false;
    m_pending->Styles.Clear();
    m_pending->Links.clear();
    WebTextRecordSummary summary(m_pending->Work, m_pending->LineSpacing, m_pending->Styles, m_pending->Links);
    m_pending->Visitable = VisitRecord(summary);
    if (!m_pending->Visitable)
    {
        m_pending->Work.clear();
        m_pending->Styles.Clear();
        m_pending->Links.clear();
    }
    return m_pending->Visitable;
}

double CWebText::LineBreakWidth(int width)
{
    return TextLayoutWidth(width) - (CWebText::TextLayoutWidth(width) - width);
}

wxRect CWebText::GetInnerRect(const wxRect& rect)
{
    wxRect inner = rect;
    // Inside the border, rounded or not, as the page's box holds its text.
    if (GetBorderStyle() != 0 && GetBorderWidth() > 0)
    {
        const int width = GetBorderWidth();
        inner.x += width;
        inner.y += width;
        inner.width -= 2 * width;
        inner.height -= 2 * width;
    }
    if (inner.width >= m_padding && inner.height >= m_padding)
    {
        inner.x += m_padding;
        inner.y += m_padding;
        inner.width -= 2 * m_padding;
        inner.height -= 2 * m_padding;
    }
    return inner;
}

void CWebText::Layout()
{
    const wxRect inner = GetInnerRect(Rect);
    if (inner.width <= 0 || inner.height <= 0)
        return;
    CTextMeasurer measurer;
    if (!measurer.IsOk())
        return;
    CheckKeptContent();
    const WebTextListIndents lists(Buffer());
    const double breakWidth = LineBreakWidth(inner.width);
    // A successful layout leaves the text clean.
    bool whole = false;
    WebTextListLines(m_lines, lists, Buffer(), m_defragment);
    ++WebTextLayouts;
    if (m_lines.LayOut(Buffer(), TextLayoutWidth(inner.width), breakWidth,
                       [&](int width) {
                           return measurer.LayoutBuffer(Buffer(), wxRect(0, 0, width, inner.height),
                                                        wxRICHTEXT_LAYOUT_SPECIFIED_RECT);
                       },
                       whole))
    {
        KeepLinesWhole(whole, CRecordedTextDrawing::SurfaceOf(*measurer.GetDC()));
        m_layoutKey.Surface = CRecordedTextDrawing::SurfaceOf(*measurer.GetDC());
        m_layoutKey.Size = inner.GetSize();
        m_layoutKey.Known = true;
    }
    else
    {
        m_layoutKey.Known = false;
        m_linesWhole = false;
    }
}

unsigned long long CWebText::ContentDigest()
{
    ++WebTextContentDigests;
    WebTextDigest digest;
    digest.Add(Buffer().GetBasicStyle());
    digest.Add(Buffer().GetDefaultStyle());
    digest.Add(Buffer().GetAttributes());
    digest.Add(Buffer().GetScale());
    digest.Add(Buffer().GetFontScale());
    digest.Add(Buffer().GetDimensionScale());
    digest.Add(static_cast<unsigned long long>(Buffer().GetLeftMargin()));
    digest.Add(static_cast<unsigned long long>(Buffer().GetRightMargin()));
    digest.Add(static_cast<unsigned long long>(Buffer().GetTopMargin()));
    digest.Add(static_cast<unsigned long long>(Buffer().GetBottomMargin()));
    digest.Add(Buffer().GetOwnRange());
    // The page sets lines apart in this mode, and the canvas's lines follow.
    digest.Add(static_cast<unsigned long long>(m_compatibility));
    // The first run's style as the base gives the list markers their font.
    digest.Add(static_cast<unsigned long long>(m_defragment));
    for (wxRichTextObject* child : Buffer().GetChildren())
    {
        digest.Add(child);
        digest.Add(child->GetClassInfo());
        digest.Add(child->GetRange());
        digest.Add(child->GetAttributes());
        auto* composite = wxDynamicCast(child, wxRichTextCompositeObject);
        if (!composite)
            continue;
        digest.Add(static_cast<unsigned long long>(composite->GetChildCount()));
        for (wxRichTextObject* run : composite->GetChildren())
        {
            digest.Add(run);
            digest.Add(run->GetClassInfo());
            digest.Add(run->GetRange());
            digest.Add(run->GetAttributes());
            digest.Add(run->GetProperties());
            if (auto* text = wxDynamicCast(run, wxRichTextPlainText))
                digest.Add(text->GetText());
        }
    }
    return digest.Value();
}

unsigned long long CWebText::LayoutsMade() { return WebTextLayouts; }

unsigned long long CWebText::StylesDigestsMade() { return WebTextStylesDigests; }

unsigned long long CWebText::ContentDigestsMade() { return WebTextContentDigests; }

unsigned long long CWebText::DocumentStylesDigest() const
{
    // Nothing of the site changes while a page is written: the styles are
    // digested once a write, for every text of the page.
    struct Kept
    {
        unsigned long long Write = 0;
        const CZelvanDoc* Document = nullptr;
        unsigned long long Value = 0;
    };
    thread_local Kept kept;
    const unsigned long long write = CPageWriteScope::Current();
    if (write != 0 && kept.Write == write && kept.Document == Document)
        return kept.Value;
    ++WebTextStylesDigests;
    WebTextDigest digest;
    digest.Add(static_cast<unsigned long long>(Document->Styles.GetCount()));
    for (const CStyle& style : Document->Styles)
        for (const wxString* field :
             {&style.Name, &style.Selector, &style.Bold, &style.Italic, &style.Underline, &style.StrikeOut})
            digest.Add(*field);
    kept.Write = write;
    kept.Document = Document;
    kept.Value = digest.Value();
    return kept.Value;
}

unsigned long long CWebText::ExportKey(int layoutMode, const wxSize& inner)
{
    // A page asks for the text's HTML several times while it is written.
    const unsigned long long write = CPageWriteScope::Current();
    ExportKeyInWrite& kept = m_exportKeyInWrite;
    if (write != 0 && kept.Write == write && kept.LayoutMode == layoutMode && kept.Inner == inner &&
        kept.Document == Document)
        return kept.Key;
    CheckKeptContent();
    WebTextDigest digest;
    digest.Add(m_keptContent);
    digest.Add(static_cast<unsigned long long>(layoutMode));
    // Lines placed one by one are placed in the box.
    if (layoutMode == 1)
    {
        digest.Add(static_cast<unsigned long long>(static_cast<long long>(inner.x)));
        digest.Add(static_cast<unsigned long long>(static_cast<long long>(inner.y)));
    }
    // Runs of a named style are written by what the document's says.
    digest.Add(Document);
    if (Document && KeptContentTraits().NamesStyle)
        digest.Add(DocumentStylesDigest());
    kept.Write = write;
    kept.LayoutMode = layoutMode;
    kept.Inner = inner;
    kept.Document = Document;
    kept.Key = digest.Value();
    return kept.Key;
}

bool CWebText::LaidOutForPage(const wxSize& inner)
{
    CheckKeptContent();
    LayoutKey page;
    page.Surface = WebTextMeasuringSurface();
    page.Size = inner;
    page.Known = page.Surface.Kind != nullptr;
    return m_layoutKey == page && !Buffer().IsDirty();
}

bool CWebText::ContentStillKnown() const
{
    return m_text && m_contentKnown && m_contentRevision == GetRevision() && m_contentModes[0] == m_compatibility
        && m_contentModes[1] == (m_defragment ? 1 : 0);
}

const CWebText::ContentTraits& CWebText::KeptContentTraits()
{
    if (m_contentTraits.Known && m_contentTraits.Content == m_keptContent)
        return m_contentTraits;
    const wxRichTextBuffer& buffer = std::as_const(*this).Buffer();
    bool named = !buffer.GetBasicStyle().GetCharacterStyleName().empty();
    for (wxRichTextObject* child : buffer.GetChildren())
    {
        if (named)
            break;
        named = !child->GetAttributes().GetCharacterStyleName().empty();
        if (auto* paragraph = wxDynamicCast(child, wxRichTextCompositeObject))
            for (wxRichTextObject* run : paragraph->GetChildren())
                named = named || !run->GetAttributes().GetCharacterStyleName().empty();
    }
    m_contentTraits.NamesStyle = named;
    m_contentTraits.LineSpacing = BuiltLineSpacing();
    m_contentTraits.Links = BuiltLinks();
    m_contentTraits.Styles = BuiltStyles();
    m_contentTraits.Content = m_keptContent;
    m_contentTraits.Known = true;
    return m_contentTraits;
}

void CWebText::CheckKeptContent()
{
    const OwnUse own(*this);
    if (ContentStillKnown())
        return;
    const unsigned long long content = ContentDigest();
    m_contentKnown = true;
    m_contentRevision = GetRevision();
    m_contentModes[0] = m_compatibility;
    m_contentModes[1] = m_defragment ? 1 : 0;
    if (content == m_keptContent)
        return;
    m_keptContent = content;
    // What else the content says is worked out when a page write asks.
    m_lines.SetLinesApart(m_compatibility == 1 || BuiltLineSpacing());
    m_keptDrawings.clear();
    m_keptHeights.clear();
    m_keptMeasures.clear();
    m_layoutKey.Known = false;
    m_lineRoomKnown = false;
    // The lines and their pieces were broken for the text as it was: a text
    // changed without asking for a layout gets one.
    m_lines.Clear();
    m_linesWhole = false;
    Buffer().Invalidate(wxRICHTEXT_ALL);
}

void CWebText::KeepLinesWhole(bool whole, const CRecordedTextDrawing::Surface& surface)
{
    m_linesWhole = whole;
    m_linesSurface = surface;
}

bool CWebText::RebreakLines(const CRecordedTextDrawing::Surface& surface, int width)
{
    if (!m_linesWhole || !m_linesSurface.SameScale(surface))
        return false;
    // Lines broken again by the page's rules are all a new width changes
    // of such a layout. They were studied with the lists' indents and
    // read no paragraph's style again.
    if (!m_lines.ApplyAgain(Buffer(), LineBreakWidth(width)))
    {
        m_linesWhole = false;
        Buffer().Invalidate(wxRICHTEXT_ALL);
        return false;
    }
    WebTextMarkLaidOut(Buffer());
    return true;
}

CRecordedTextDrawing::Measures& CWebText::KeptMeasures(const CRecordedTextDrawing::Surface& surface)
{
    for (auto& kept : m_keptMeasures)
        if (kept.first == surface)
            return kept.second;
    if (m_keptMeasures.size() >= 2)
        m_keptMeasures.erase(m_keptMeasures.begin());
    m_keptMeasures.emplace_back(surface, CRecordedTextDrawing::Measures());
    return m_keptMeasures.back().second;
}

void CWebText::ForgetKeptDrawing()
{
    // The buffer's layout is what it was: what was drawn or measured from
    // the text goes, and the next layout for another size is the toolkit's.
    m_keptDrawings.clear();
    m_keptHeights.clear();
    m_linesWhole = false;
}

wxSize CWebText::CalculateMinSize(wxDC* dc, int width)
{
    const OwnUse own(*this);
    int height = 10;
    if (dc && width > 0 && !TooLongToLayOut(width))
    {
        CheckKeptContent();
        const CRecordedTextDrawing::Surface surface = CRecordedTextDrawing::SurfaceOf(*dc);
        if (!FindKeptHeight(surface, width, height))
        {
            bool measured = false;
            if (RebreakLines(surface, width))
            {
                measured = true;
                height = Buffer().GetCachedSize().y;
            }
            else
            {
                try
                {
                    const WebTextListIndents lists(Buffer());
                    wxRichTextDrawingContext context(&Buffer());
                    const double breakWidth = LineBreakWidth(width);
                    bool whole = false;
                    WebTextListLines(m_lines, lists, Buffer(), m_defragment);
                    ++WebTextLayouts;
                    measured = m_lines.LayOut(
                        Buffer(), TextLayoutWidth(width), breakWidth,
                        [&](int layoutWidth) {
                            const wxRect rect(0, 0, layoutWidth, 9999);
                            bool done = false;
                            CRecordedTextDrawing::MeasureWith(*dc, KeptMeasures(surface), [&](wxDC& measuring) {
                                done = Buffer().Layout(measuring, context, rect, rect, wxRICHTEXT_FIXED_WIDTH);
                            });
                            return done;
                        },
                        whole);
                    if (measured)
                    {
                        KeepLinesWhole(whole, surface);
                        height = Buffer().GetCachedSize().y;
                    }
                    else
                        m_linesWhole = false;
                }
                catch (...)
                {
                    height = 10;
                    m_linesWhole = false;
                }
            }
            if (measured)
            {
                if (m_keptHeights.size() >= WebTextKeptHeights)
                    m_keptHeights.erase(m_keptHeights.begin());
                m_keptHeights.push_back(KeptHeight{surface, width, height});
            }
            // The text is laid out for the measure now: the next drawing
            // lays it out again for its own rectangle.
            m_layoutKey.Known = false;
            Buffer().Invalidate(wxRICHTEXT_ALL);
        }
    }
    m_textHeight = ClampToInt(0LL + height + 2LL * m_padding);
    return wxSize(std::max(2, 2 * m_padding), m_textHeight);
}

bool CWebText::CalculateKeptMinSize(int width, wxSize& size)
{
    const OwnUse own(*this);
    const CRecordedTextDrawing::Surface& measuring = WebTextMeasuringSurface();
    if (width <= 0 || !measuring.Kind)
        return false;
    CheckKeptContent();
    int height = 0;
    if (!FindKeptHeight(measuring, width, height))
        return false;
    m_textHeight = ClampToInt(0LL + height + 2LL * m_padding);
    size = wxSize(std::max(2, 2 * m_padding), m_textHeight);
    return true;
}

bool CWebText::FindKeptHeight(const CRecordedTextDrawing::Surface& surface, int width, int& height) const
{
    for (const KeptHeight& k : m_keptHeights)
        if (k.Width == width && k.Surface == surface)
        {
            height = k.Height;
            return true;
        }
    return false;
}

void CWebText::MoveTo(wxRect const& rect, CZelvanView* view)
{
    if (!InPlaceEditing && (rect.width != Rect.width || rect.height != Rect.height))
    {
        // Only the layout goes: the content stays known.
        const OwnUse own(*this);
        Buffer().Invalidate(wxRICHTEXT_ALL);
    }
    CZelvanObject::MoveTo(rect, view);
}

void CWebText::Draw(wxDC* dc)
{
    if (!dc)
        return;
    const OwnUse own(*this);
    dc->SetClippingRegion(Rect);
    wxRect r = Rect;
    DrawBoxShadow(dc);
    // A rounded border is drawn with the fill, over the whole box; the text
    // stands inside either kind, as in the page's box.
    if (GetBorderStyle() != 0 && GetBorderWidth() > 0)
    {
        const int width = GetBorderWidth();
        if (BorderRadius == 0)
        {
            CBorder border;
            border.SetWidth(width);
            border.SetColor(GetBorderColor());
            border.SetStyle(GetBorderStyle());
            border.DrawOnBox(dc, r);
        }
        r.x += width;
        r.y += width;
        r.width -= 2 * width;
        r.height -= 2 * width;
    }
    if (InPlaceEditing)
    {
        dc->DestroyClippingRegion();
        return;
    }
    if (RefreshCache)
    {
        RefreshCache = false;
        ForgetKeptDrawing();
        MoveTo(Rect, View);
    }
    if (r.width >= m_padding && r.height >= m_padding)
    {
        r.x += m_padding;
        r.y += m_padding;
        r.width -= 2 * m_padding;
        r.height -= 2 * m_padding;
    }
    // A box too small for its border has no room for text or background; a
    // rounded border, drawn with its fill, still shows.
    if (r.width <= 0 || r.height <= 0)
    {
        if (BorderRadius != 0)
        {
            wxRect box = Rect;
            DrawFillEffect(dc, box);
        }
        dc->DestroyClippingRegion();
        return;
    }
    // A text too long to lay out is said instead; the page shows it in full.
    const bool tooLong = TooLongToLayOut(r.width);
    if (!m_textHeightValid && !tooLong)
    {
        m_textHeightValid = true;
        CalculateMinSize(dc, r.width);
    }
    // The text's height counts its padding on both sides.
    const int textHeight = m_textHeight - 2 * m_padding;
    if (m_textHeight != 0 && textHeight < r.height)
    {
        if (VerticalAlign == 2)
            r.y += r.height - textHeight;
        else if (VerticalAlign == 1)
            r.y += (r.height - textHeight + 1) / 2;  // the browser's half pixel down
    }
    // The text is laid out again when it asks for it, through what was
    // measured for it before; a drawing kept for the layout it then has is
    // played instead of drawing the text again. A text too long to lay out
    // is not asked (one read and not built stays so).
    const CRecordedTextDrawing::Surface surface = CRecordedTextDrawing::SurfaceOf(*dc);
    if (!tooLong)
        CheckKeptContent();
    // A layout made at another scale (a zoom) or for another size is made
    // again; one made for this size is kept while the text stays the same.
    if (!tooLong && m_layoutKey.Known && (!m_layoutKey.Surface.SameScale(surface) || m_layoutKey.Size != r.GetSize()))
        Buffer().Invalidate(wxRICHTEXT_ALL);
    if (!tooLong && Buffer().IsDirty())
    {
        LayoutKey layout;
        layout.Surface = surface;
        layout.Size = r.GetSize();
        layout.Known = true;
        m_layoutKey.Known = false;
        if (RebreakLines(surface, r.width))
            m_layoutKey = layout;
        else
        {
            try
            {
                const WebTextListIndents lists(Buffer());
                wxRichTextDrawingContext context(&Buffer());
                const double breakWidth = LineBreakWidth(r.width);
                bool whole = false;
                WebTextListLines(m_lines, lists, Buffer(), m_defragment);
                ++WebTextLayouts;
                const bool done = m_lines.LayOut(
                    Buffer(), TextLayoutWidth(r.width), breakWidth,
                    [&](int layoutWidth) {
                        const wxRect area(0, 0, layoutWidth, r.height);
                        bool laid = false;
                        CRecordedTextDrawing::MeasureWith(*dc, KeptMeasures(surface), [&](wxDC& measuring) {
                            laid = Buffer().Layout(measuring, context, area, area, wxRICHTEXT_LAYOUT_SPECIFIED_RECT);
                        });
                        return laid;
                    },
                    whole);
                if (done)
                {
                    KeepLinesWhole(whole, surface);
                    m_layoutKey = layout;
                }
                else
                    m_linesWhole = false;
            }
            catch (...)
            {
                m_linesWhole = false;
            }
        }
    }
    // Looked for by its lines only where the size alone finds none.
    unsigned long long lines = 0;
    const CRecordedTextDrawing* kept = tooLong ? nullptr : FindKeptDrawing(m_layoutKey, surface, r.GetSize(), 0);
    if (!tooLong && !kept && m_layoutKey.Known && !Buffer().IsDirty())
    {
        lines = LinesDigest(r.height);
        kept = FindKeptDrawing(m_layoutKey, surface, r.GetSize(), lines);
    }
    if (BorderRadius != 0)
    {
        wxRect box = Rect;
        DrawFillEffect(dc, box);
    }
    else
    {
        switch (BackgroundMode)
        {
        case 3:
        case 4:
        case 5:
        case 6:
            DrawFillEffect(dc, r);
            break;
        case 1:
            if (!BackgroundImage.empty())
                DrawBackgroundImageEx(dc, r, m_backgroundImage, BackgroundImage);
            break;
        case 0:
            dc->SetBrush(wxBrush(BackgroundColor.IsOk() ? BackgroundColor : *wxWHITE, wxBRUSHSTYLE_SOLID));
            dc->SetPen(*wxTRANSPARENT_PEN);
            dc->DrawRectangle(r);
            break;
        default:
            break;
        }
    }

    if (tooLong)
    {
        dc->SetFont(*wxNORMAL_FONT);
        dc->SetTextForeground(wxColour(128, 128, 128));
        dc->SetBackgroundMode(wxTRANSPARENT);
        dc->DrawText(_("This text is too long to show here; the published page shows it in full."), r.x, r.y);
    }
    else
        DrawLaidOutText(*dc, r, surface, kept, lines);
    dc->DestroyClippingRegion();
}

unsigned long long CWebText::LinesDigest(int height)
{
    if (!m_linesWhole)
        return 0;
    wxRichTextBuffer& buffer = Buffer();
    wxRichTextDrawingContext context(&buffer);
    wxRichTextAttr own(buffer.GetAttributes());
    buffer.AdjustAttributes(own, context);
    // A box or background of the text or a paragraph is drawn as wide as
    // the layout, whatever its lines.
    const auto plain = [](const wxRichTextAttr& a) {
        return !a.HasBackgroundColour() && a.GetTextBoxAttr().IsDefault();
    };
    if (!plain(own))
        return 0;
    WebTextDigest digest;
    // The lines a box of the height cuts off are not drawn: a box that
    // holds them all draws what any other such box draws.
    bool inside = true;
    const auto within = [&](int top, int bottom) { inside = inside && top >= 0 && bottom < height; };
    for (wxRichTextObject* child : buffer.GetChildren())
    {
        auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
        if (!paragraph)
            return 0;
        wxRichTextAttr style = paragraph->GetCombinedAttributes();
        paragraph->AdjustAttributes(style, context);
        if (!plain(style) || style.GetBulletStyle() != wxTEXT_ATTR_BULLET_STYLE_NONE
            || wxRichTextHTMLExHandler::IsListItem(style))
            return 0;
        const wxPoint at = paragraph->GetPosition();
        within(at.y, at.y + paragraph->GetCachedSize().y - 1);
        digest.Add(static_cast<unsigned long long>(paragraph->IsShown()));
        digest.Add(static_cast<unsigned long long>(static_cast<long long>(at.x)));
        digest.Add(static_cast<unsigned long long>(static_cast<long long>(at.y)));
        digest.Add(static_cast<unsigned long long>(paragraph->GetLines().size()));
        for (const wxRichTextLine* line : paragraph->GetLines())
        {
            const wxPoint place = line->GetPosition() + at;
            within(place.y, place.y + line->GetSize().y - 1);
            digest.Add(static_cast<unsigned long long>(static_cast<long long>(place.x)));
            digest.Add(static_cast<unsigned long long>(static_cast<long long>(place.y)));
            digest.Add(static_cast<unsigned long long>(static_cast<long long>(line->GetSize().x)));
            digest.Add(static_cast<unsigned long long>(static_cast<long long>(line->GetSize().y)));
            digest.Add(static_cast<unsigned long long>(static_cast<long long>(line->GetDescent())));
            digest.Add(line->GetAbsoluteRange());
        }
    }
    for (const CPageTextLines::Piece& piece : m_lines.Pieces())
    {
        digest.Add(piece.Text);
        digest.Add(static_cast<unsigned long long>(static_cast<long long>(piece.Top)));
        digest.Add(static_cast<unsigned long long>(static_cast<long long>(piece.Bottom)));
        digest.Add(piece.X);
        digest.Add(static_cast<unsigned long long>(piece.Parts.size()));
        for (const auto& part : piece.Parts)
        {
            digest.Add(static_cast<unsigned long long>(part.first));
            digest.Add(part.second);
        }
        digest.Add(static_cast<unsigned long long>(piece.Stands));
        digest.Add(static_cast<unsigned long long>(static_cast<long long>(piece.Baseline)));
        digest.Add(CPageFonts::FontDigest(piece.Font));
        digest.Add(static_cast<unsigned long long>(piece.Hyphen));
        digest.Add(piece.Shown);
    }
    digest.Add(static_cast<unsigned long long>(static_cast<long long>(inside ? -1 : height)));
    return digest.Value() != 0 ? digest.Value() : 1;
}

const CRecordedTextDrawing* CWebText::FindKeptDrawing(const LayoutKey& layout,
                                                     const CRecordedTextDrawing::Surface& surface, const wxSize& size,
                                                     unsigned long long lines)
{
    if (!layout.Known)
        return nullptr;
    for (KeptDrawing& k : m_keptDrawings)
    {
        if (k.Surface != surface)
            continue;
        if (k.Layout == layout && k.Size == size)
            return &k.Drawing;
        if (lines != 0 && k.Lines == lines)
        {
            // The layout for this size draws the same: the next paint at
            // this size finds it by the size alone.
            k.Layout = layout;
            k.Size = size;
            return &k.Drawing;
        }
    }
    return nullptr;
}

void CWebText::DrawLaidOutText(wxDC& dc, const wxRect& r, const CRecordedTextDrawing::Surface& surface,
                               const CRecordedTextDrawing* kept, unsigned long long lines)
{
    const wxPoint offset(r.x, r.y);
    if (kept)
    {
        kept->Play(dc, offset);
        return;
    }
    const WebTextListIndents lists(Buffer(), WebTextListIndents::ForDrawing);
    CListMarkers markers;
    // Markers are drawn, and so placed, only for list items.
    if (!lists.Items().empty())
        markers.SetBase(wxRichTextHTMLExHandler::BaseStyle(Buffer(), m_defragment));
    // With a layout known and current the drawing is recorded, kept and
    // played; a drawing that cannot be recorded is made directly.
    if (m_layoutKey.Known && !Buffer().IsDirty())
    {
        KeptDrawing recorded;
        recorded.Layout = m_layoutKey;
        recorded.Surface = surface;
        recorded.Size = r.GetSize();
        recorded.Lines = lines;
        const wxRect area(0, 0, r.width, r.height);
        // Each piece of text goes where the page's lines place it, and each
        // list's number where the browser sets it.
        m_lines.Rewind();
        wxDC* recording = nullptr;
        const bool done = recorded.Drawing.Record(
            dc,
            [&](wxDC& recorder) {
                recording = &recorder;
                wxRichTextDrawingContext context(&Buffer());
                // Paragraphs that all got the page's lines are drawn by
                // them, in time with the runs.
                if (!m_lines.Draw(Buffer(), recorder, context, area))
                    Buffer().Draw(recorder, context, Buffer().GetOwnRange(), wxRichTextSelection(), area, 0, 0);
                markers.Draw(recorder, lists.Items(), wxPoint());
            },
            &KeptMeasures(surface),
            [&](const wxString& text, int y, CRecordedTextDrawing::TextParts& parts,
                CRecordedTextDrawing::TextStand& stand) {
                if (markers.Place(text, y, parts))
                    return true;
                const CPageTextLines::Piece* piece = nullptr;
                if (!m_lines.Place(text, y, parts, piece))
                    return false;
                // A run's own background goes behind its text.
                if (piece && recording)
                    m_lines.DrawBackground(*recording, *piece, parts, y);
                if (piece && piece->Hyphen)
                    stand.Hyphen = CPageTextDC::HyphenText();
                if (piece)
                {
                    stand.Shown = piece->Shown;
                    stand.Bare = piece->Bare;
                }
                if (piece && piece->Stands)
                {
                    stand.Known = true;
                    stand.Baseline = piece->Baseline;
                    stand.Font = piece->Font;
                    stand.DecorationFont = piece->BoxFont;
                    stand.DecorationBaseline = piece->BoxBaseline;
                }
                return true;
            });
        if (done)
        {
            recorded.Drawing.Play(dc, offset);
            if (m_keptDrawings.size() >= WebTextKeptDrawings)
                m_keptDrawings.erase(m_keptDrawings.begin());
            m_keptDrawings.push_back(std::move(recorded));
            return;
        }
    }
    WebTextMoveParagraphs(Buffer(), offset);
    try
    {
        wxRichTextDrawingContext context(&Buffer());
        Buffer().Draw(dc, context, Buffer().GetOwnRange(), wxRichTextSelection(), r, 0, 0);
        markers.Draw(dc, lists.Items(), wxPoint());
    }
    catch (...)
    {
    }
    WebTextMoveParagraphs(Buffer(), -offset);
}
