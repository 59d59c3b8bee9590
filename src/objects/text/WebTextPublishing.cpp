// The text object in a published page: the HTML fragment written by the
// rich-text HTML writer with its CSS and wrapper style, or the text rendered
// into a PNG, JPEG or GIF picture.

#include "objects/text/WebText.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "document/ZelvanDoc.h"
#include "foundation/Border.h"
#include "foundation/ColorFunctions.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/PictureWriter.h"
#include "foundation/SafePath.h"
#include "foundation/ShadowBlur.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"
#include "html/HtmlRichTextCtrl.h"
#include "html/PageWriteScope.h"
#include "html/RichTextLinkProperties.h"
#include "html/wxRichTextHTMLExHandler.h"
#include "objects/text/RichTextXmlReader.h"
#include "objects/text/WebTextRecordWriter.h"
#include "foundation/Style.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
std::atomic<unsigned long long> WebTextExportsWritten{0};

// The most characters the room texts are written in keeps between texts.
constexpr size_t WebTextWrittenRoomLimit = 1 << 16;

// Lends the markup writer a text is written with, set as a new one would be
// for it: each thread keeps one, as making one costs more than writing a
// short text. What one fragment leaves in it, its writing state and image
// files, the next fragment's start sets anew. A lend inside a lend gets a
// new writer.
class WebTextLentHandler
{
public:
    WebTextLentHandler(CZelvanDoc* document, int layoutMode, bool defragment)
    {
        thread_local Kept kept;
        wxRichTextHTMLExHandler* handler = &kept.Handler;
        if (kept.Lent)
        {
            m_own = std::make_unique<wxRichTextHTMLExHandler>(wxS("HTML"), wxS("html"), 3);
            handler = m_own.get();
        }
        else
        {
            kept.Lent = true;
            m_kept = &kept;
        }
        handler->SetFlags(128);
        handler->m_document = document;
        handler->m_layoutMode = layoutMode;
        handler->m_defragment = defragment;
        handler->m_runWords = nullptr;
        handler->m_tempFolder.clear();
        m_handler = handler;
    }
    ~WebTextLentHandler()
    {
        if (!m_kept)
            return;
        m_handler->m_document = nullptr;
        m_handler->m_runWords = nullptr;
        m_kept->Lent = false;
    }
    WebTextLentHandler(const WebTextLentHandler&) = delete;
    WebTextLentHandler& operator=(const WebTextLentHandler&) = delete;

    wxRichTextHTMLExHandler& operator*() const { return *m_handler; }
    wxRichTextHTMLExHandler* operator->() const { return m_handler; }

private:
    struct Kept
    {
        wxRichTextHTMLExHandler Handler{wxS("HTML"), wxS("html"), 3};
        bool Lent = false;
    };
    Kept* m_kept = nullptr;
    std::unique_ptr<wxRichTextHTMLExHandler> m_own;
    wxRichTextHTMLExHandler* m_handler = nullptr;
};

// The written HTML as bytes, when every character is ASCII (as a text's
// HTML is kept then); false, and ascii as it was, otherwise.
bool WebTextAsciiOf(const wxString& written, std::string& ascii)
{
    const wxStringCharType* characters = written.wx_str();
    const size_t length = written.length();
    if (!std::all_of(characters, characters + length, [](wxStringCharType c) { return static_cast<wxUint32>(c) < 0x80; }))
        return false;
    ascii.resize(length);
    std::transform(characters, characters + length, ascii.begin(), [](wxStringCharType c) { return static_cast<char>(c); });
    return true;
}

// Appends "#RRGGBB" of the colour, in upper-case digits.
void WebTextAppendHexColour(wxString& out, const wxColour& c)
{
    static const wchar_t digits[] = L"0123456789ABCDEF";
    const unsigned char parts[] = {c.Red(), c.Green(), c.Blue()};
    wchar_t text[7] = {L'#'};
    for (int i = 0; i < 3; ++i)
    {
        text[1 + 2 * i] = digits[parts[i] >> 4];
        text[2 + 2 * i] = digits[parts[i] & 15];
    }
    out.append(text, 7);
}

// Appends the number in decimal: every text's CSS writes a few, and the
// toolkit's formatting of each costs more than the rest of the rule.
void WebTextAppendNumber(wxString& out, int value)
{
    wchar_t digits[16];
    wchar_t* const end = digits + 16;
    wchar_t* at = end;
    unsigned int rest = value < 0 ? 0u - static_cast<unsigned int>(value) : static_cast<unsigned int>(value);
    do
    {
        *--at = static_cast<wchar_t>(L'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (value < 0)
        *--at = L'-';
    out.append(at, static_cast<size_t>(end - at));
}

// Appends "<w>px #RRGGBB <style>" of a border.
void WebTextAppendBorder(wxString& out, int width, const wxColour& colour, int style)
{
    WebTextAppendNumber(out, width);
    out << wxS("px ");
    WebTextAppendHexColour(out, colour.IsOk() ? colour : wxColour(0, 0, 0));
    // Every text's rule names its style: each name is made once.
    static const wxString names[] = {
        CBorder::GetStyleName(0), CBorder::GetStyleName(1), CBorder::GetStyleName(2),
        CBorder::GetStyleName(3), CBorder::GetStyleName(4), CBorder::GetStyleName(5),
        CBorder::GetStyleName(6), CBorder::GetStyleName(7), CBorder::GetStyleName(8)};
    static_assert(CBorder::StyleNone == 0 && CBorder::StyleOutset == 8, "a name for every style");
    out << wxS(" ");
    if (style >= CBorder::StyleNone && style <= CBorder::StyleOutset)
        out << names[style];
    else
        out << CBorder::GetStyleName(style);
}

// Appends "border:<w>px #RRGGBB <style>;" as the wrapper and the picture tag
// write it.
void WebTextAppendBorderDeclaration(wxString& out, int width, const wxColour& colour, int style)
{
    out << wxS("border:");
    WebTextAppendBorder(out, width, colour, style);
    out << wxS(";");
}

// The site address of a published file: its publish subfolder and its
// encoded name.
wxString WebTextSiteAddress(const wxString& fileName)
{
    const wxString subFolder = CZelvanObject::GetSafePublishSubFolder(fileName);
    const wxString name = URLEncode(StripFileName(fileName));
    return subFolder.empty() ? name : subFolder + "/" + name;
}

template <size_t N>
const char* WebTextWord(const char* const (&words)[N], int index)
{
    return index >= 0 && static_cast<size_t>(index) < N ? words[index] : "";
}
} // namespace

// ---------------------------------------------------------------------------
// Helpers

bool CWebText::HasLineSpacing()
{
    // A text read and not built answers from its record, which names every
    // line spacing the text has.
    if (m_pending && !m_pending->Summarized && !PendingRecordHas("linespacing"))
        return false;
    if (m_pending && SummarizeRecord(true))
        return m_pending->LineSpacing;
    if (ContentStillKnown())
        return KeptContentTraits().LineSpacing;
    return BuiltLineSpacing();
}

bool CWebText::BuiltLineSpacing() const
{
    // A paragraph's own spacing, else the text's: what its combined
    // attributes say, without combining them.
    const wxRichTextBuffer& buffer = Buffer();
    const wxRichTextAttr& basic = buffer.GetBasicStyle();
    const int spacing = basic.HasLineSpacing() ? basic.GetLineSpacing() : 0;
    for (wxRichTextObject* child : buffer.GetChildren())
    {
        auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
        if (!paragraph)
            continue;
        const wxRichTextAttr& own = paragraph->GetAttributes();
        const int combined = own.HasLineSpacing() ? own.GetLineSpacing() : spacing;
        if (combined != 0 && combined != 10)
            return true;
    }
    return false;
}

void CWebText::VerifyImageName()
{
    const wchar_t* extension;
    bool replace = m_imageFileName.empty();
    switch (m_imageType)
    {
    case 0:
        extension = L"png";
        replace = replace || m_imageFileName.Contains(".gif") || m_imageFileName.Contains(".jpg");
        break;
    case 2:
        extension = L"gif";
        replace = replace || m_imageFileName.Contains(".jpg") || m_imageFileName.Contains(".png");
        break;
    default:
        extension = L"jpg";
        replace = replace || m_imageFileName.Contains(".gif") || m_imageFileName.Contains(".png");
        break;
    }
    if (!replace)
        return;
    if (Document)
        m_imageFileName = Document->GetImageName(PageItem, extension);
    else
        m_imageFileName = wxString("img0001.") + extension;
}

unsigned long long CWebText::ExportsMade() { return WebTextExportsWritten; }

int CWebText::PageLayoutMode()
{
    return m_compatibility == 1 || HasLineSpacing() ? 1 : 0;
}

wxString CWebText::ExportHTML(int layoutMode)
{
    KeepExport(layoutMode);
    return KeptExportHTML();
}

wxString CWebText::KeptExportHTML() const
{
    if (!m_keptExport.IsAscii)
        return m_keptExport.Wide;
    const std::string& ascii = m_keptExport.Ascii;
    wxString html;
    html.reserve(ascii.size());
    wchar_t chunk[256];
    for (size_t at = 0; at < ascii.size();)
    {
        const size_t count = std::min(std::size(chunk), ascii.size() - at);
        for (size_t i = 0; i < count; ++i)
            chunk[i] = static_cast<unsigned char>(ascii[at + i]);
        html.append(chunk, count);
        at += count;
    }
    return html;
}

void CWebText::StoreExport(const wxString& written)
{
    thread_local std::string ascii;
    if (WebTextAsciiOf(written, ascii))
    {
        StoreAsciiExport(ascii.data(), ascii.size());
        if (ascii.capacity() > WebTextWrittenRoomLimit)
            std::string().swap(ascii);
        return;
    }
    m_keptExport.WordsAsked = 0;
    m_keptExport.WordsHeld = 0;
    m_keptExport.IsAscii = false;
    m_keptExport.Wide.assign(written);
    std::string().swap(m_keptExport.Ascii);
}

void CWebText::StoreAsciiExport(const char* html, size_t length)
{
    m_keptExport.WordsAsked = 0;
    m_keptExport.WordsHeld = 0;
    m_keptExport.IsAscii = true;
    m_keptExport.Ascii.assign(html, length);
    if (!m_keptExport.Wide.empty())
        wxString().swap(m_keptExport.Wide);
}

bool CWebText::KeptExportHas(const char* word)
{
    // A page write asks about a few words several times: each is looked
    // for once while the HTML stays.
    static const char* const known[] = {"<a href=", "file://", "smartlink://"};
    size_t which = std::size(known);
    for (size_t i = 0; i < std::size(known); ++i)
        if (std::strcmp(known[i], word) == 0)
            which = i;
    const unsigned bit = which < std::size(known) ? 1u << which : 0u;
    if (m_keptExport.WordsAsked & bit)
        return (m_keptExport.WordsHeld & bit) != 0;
    const bool has = m_keptExport.IsAscii ? m_keptExport.Ascii.find(word) != std::string::npos
                                          : m_keptExport.Wide.Contains(wxString::FromAscii(word));
    m_keptExport.WordsAsked |= static_cast<unsigned char>(bit);
    if (has)
        m_keptExport.WordsHeld |= static_cast<unsigned char>(bit);
    return has;
}

void CWebText::KeepExport(int layoutMode)
{
    // Writing its HTML changes nothing in the text.
    const OwnUse own(*this);
    // A text too long to lay out is written as paragraphs, which the
    // browser lays out.
    const wxSize inner = GetInnerRect(Rect).GetSize();
    if (layoutMode == 1 && TooLongToLayOut(inner.x))
        layoutMode = 0;
    // One read and not built is written from its record, never built whole.
    if (m_pending && layoutMode == 0 && ExportRecordHTML())
        return;
    const unsigned long long key = ExportKey(layoutMode, inner);
    if (m_keptExport.Known && m_keptExport.Key == key)
        return;
    // Lines placed one by one are those of the text's layout: the drawing's
    // when it was made as the page's, else one made here.
    if (layoutMode == 1 && !LaidOutForPage(inner))
        Layout();
    WebTextLentHandler handler(Document, layoutMode, m_defragment);
    m_keptExport.Known = false;
    // Written where the texts before were, then kept in a string of its
    // own size: every text of a site keeps its HTML.
    thread_local wxString written;
    handler->WriteFragment(&Buffer(), written);
    StoreExport(written);
    if (written.capacity() > WebTextWrittenRoomLimit)
        wxString().swap(written);
    ++WebTextExportsWritten;
    handler->DeleteTemporaryImages();
    // Pictures are written to files of their own at every export: only a
    // text without pictures is written once.
    m_keptExport.Known = handler->m_imageFiles.IsEmpty();
    m_keptExport.Key = key;
}

namespace
{
// Finds the style the fragment's font block is written from with
// defragment: the combined attributes of the first text run, else the
// text's basic style.
class WebTextRecordBase : public RichTextXmlVisitor
{
public:
    bool OnLayout(wxRichTextBuffer& buffer) override
    {
        Base = buffer.GetBasicStyle();
        return true;
    }
    bool OnRun(wxRichTextParagraph& paragraph) override
    {
        for (wxRichTextObject* run : paragraph.GetChildren())
        {
            auto* text = wxDynamicCast(run, wxRichTextPlainText);
            if (text && !text->GetText().empty())
            {
                Base = paragraph.GetCombinedAttributes(text->GetAttributes());
                Found = true;
                return false;
            }
        }
        paragraph.DeleteChildren();
        return true;
    }
    bool OnParagraphEnd(wxRichTextParagraph&) override { return true; }

    wxRichTextAttr Base;
    bool Found = false;
};
} // namespace

namespace
{
// A record cut apart at the text of its runs: the record with a zero byte
// where each run's text stood (its form), and where each text stood.
struct WebTextRecordCut
{
    std::string Form;
    size_t FormHash = 0;                          // of Form: forms are told apart by it first
    std::vector<std::pair<size_t, size_t>> Texts; // start and length in the record
};

// Whether a run's text, as the record holds it, is read as it stands and
// written so: printable ASCII with no markup character, quote, apostrophe
// or ampersand, no two blanks together, no blank first unless quoted (the
// reader takes the quotes around a text away; one starting with a blank it
// does not read unquoted), and short enough to stay one run.
bool WebTextPlainRunText(const char* text, size_t length, bool quoted)
{
    if (length > CHtmlRichTextCtrl::MaxRunLength || (text[0] == ' ' && !quoted))
        return false;
    unsigned char previous = 0;
    for (size_t i = 0; i < length; ++i)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c > 0x7E || c == '"' || c == '&' || c == '\'' || c == '<' || c == '>' ||
            (c == ' ' && previous == ' '))
            return false;
        previous = c;
    }
    return true;
}

// Cuts the record at the text of its runs (an empty run stays in the
// form); false when a run holds text that is not plain
// (WebTextPlainRunText) or anything but its text, when a tag is not closed,
// when the record holds a zero byte or no run holds text.
bool WebTextCutRecord(const std::string& xml, WebTextRecordCut& cut)
{
    cut.Form.clear();
    cut.Texts.clear();
    const char* const begin = xml.data();
    const char* const end = begin + xml.size();
    if (xml.empty() || std::memchr(begin, '\0', xml.size()))
        return false;
    const char* copied = begin;
    // Each tag is gone through once: the next "<" found from inside it is
    // the next tag's, and its ">" is looked for before that.
    const char* next = static_cast<const char*>(std::memchr(begin, '<', xml.size()));
    while (const char* open = next)
    {
        next = static_cast<const char*>(std::memchr(open + 1, '<', static_cast<size_t>(end - open - 1)));
        const char* close = static_cast<const char*>(
            std::memchr(open + 1, '>', static_cast<size_t>((next ? next : end) - open - 1)));
        if (!close)
            return false;
        const char* at = close + 1;
        const bool runTag = close - open >= 5 && std::memcmp(open, "<text", 5) == 0 &&
                            (open[5] == '>' || open[5] == ' ') && close[-1] != '/';
        if (!runTag)
            continue;
        const char* text = at;
        const char* textEnd = next;
        if (!textEnd || end - textEnd < 7 || std::memcmp(textEnd, "</text>", 7) != 0)
            return false;
        // Text in quotes (as the writer keeps blanks at its ends): the
        // quotes stay in the form.
        const bool quoted = textEnd - text >= 2 && text[0] == '"' && textEnd[-1] == '"';
        const char* const words = quoted ? text + 1 : text;
        const char* const wordsEnd = quoted ? textEnd - 1 : textEnd;
        if (wordsEnd == words)
            continue;
        if (!WebTextPlainRunText(words, static_cast<size_t>(wordsEnd - words), quoted))
            return false;
        cut.Form.append(copied, words);
        cut.Form.push_back('\0');
        cut.Texts.emplace_back(static_cast<size_t>(words - begin), static_cast<size_t>(wordsEnd - words));
        copied = wordsEnd;
    }
    cut.Form.append(copied, end);
    cut.FormHash = std::hash<std::string>()(cut.Form);
    return !cut.Texts.empty();
}

// The HTML of a record form, in pieces between its runs' words, as the
// writer wrote them for the form's first text.
struct WebTextFormWritten
{
    unsigned long long Settings = 0; // what besides the record it was written from
    std::string Form;
    size_t FormHash = 0;
    bool Kept = false;               // false: the pieces could not be kept
    std::string Html;                // the pieces one after another
    std::vector<size_t> PieceEnds;   // one more than the form has texts
    // The character styles and links of its runs, once a text of the form
    // was gone through.
    bool Summarized = false;
    wxArrayString Styles;
    std::vector<wxString> Links;
};

// The character styles and links of a form's runs, the same for all its
// texts: the form keeps those of the first of its texts gone through and
// hands them to the others.
void WebTextFormKeepsSummary(WebTextFormWritten& form, const wxArrayString& styles, const std::vector<wxString>& links)
{
    form.Summarized = true;
    form.Styles = styles;
    form.Links = links;
}

void WebTextFormHandsSummary(const WebTextFormWritten& form, wxArrayString& styles, std::vector<wxString>& links,
                             bool& known)
{
    styles = form.Styles;
    links = form.Links;
    known = true;
}

// In a deque: the oldest goes without the others being moved (a form's
// styles are copied, not moved).
thread_local std::deque<WebTextFormWritten> WebTextForms;
// The most forms kept; the oldest goes first.
constexpr size_t WebTextFormsKept = 64;

// Keeps the HTML written for a record, ASCII and given as its bytes, as the
// pieces around its runs' words, where the writer said it set them down:
// false unless the writer set down the words of every run the record was
// cut at, in order, each as it stands.
//
// Any other text of the form is then written as these pieces with its own
// words between them: the reader takes a run's plain words as they stand,
// and besides setting them down the writer asks of them only whether they
// are empty, plain or in capitals, which is the same for every text of the
// form (the cut takes plain words only; capitals are not as they stand).
bool WebTextSplitAtRuns(const std::string& html, const std::vector<RichTextRunWords>& runs,
                        const std::string& xml, const WebTextRecordCut& cut, WebTextFormWritten& form)
{
    form.Html.clear();
    form.PieceEnds.clear();
    if (runs.size() != cut.Texts.size())
        return false;
    size_t from = 0;
    for (size_t i = 0; i < runs.size(); ++i)
    {
        const RichTextRunWords& run = runs[i];
        const auto& text = cut.Texts[i];
        if (!run.AsHeld || run.Length != text.second || run.At < from || run.At > html.size() ||
            html.size() - run.At < run.Length || html.compare(run.At, run.Length, xml, text.first, text.second) != 0)
            return false;
        form.Html.append(html, from, run.At - from);
        form.PieceEnds.push_back(form.Html.size());
        from = run.At + run.Length;
    }
    form.Html.append(html, from, std::string::npos);
    form.PieceEnds.push_back(form.Html.size());
    return true;
}
} // namespace

bool CWebText::WriteRecordHTML(const std::string& xml, wxString& html, bool& pictures,
                               std::vector<RichTextRunWords>* runWords)
{
    WebTextLentHandler handler(Document, 0, m_defragment);
    handler->m_runWords = runWords;
    // With defragment the base is the first text run's, found first.
    WebTextRecordBase first;
    if (m_defragment && !VisitRecord(first, &xml) && !first.Found)
        return false;
    // The HTML is seldom longer than the record: room for it at once, not
    // grown and copied on the way (pages not written to take no memory).
    html.clear();
    html.reserve(xml.size());
    CWebTextRecordWriter writer(*handler, html, m_defragment ? &first.Base : nullptr);
    bool written = false;
    if (&xml == &m_pending->Xml && !m_pending->Summarized && CPageWriteScope::Current() != 0)
    {
        // A page write asks the text's styles and links after its HTML: the
        // summary of the record goes through it behind the writer, in the
        // one reading.
        m_pending->WritingAlong = &writer;
        SummarizeRecord(true);
        m_pending->WritingAlong = nullptr;
        written = m_pending->Visitable;
    }
    else
        written = VisitRecord(writer, &xml);
    if (!writer.End() || !written)
        return false;
    handler->DeleteTemporaryImages();
    pictures = !handler->m_imageFiles.IsEmpty();
    return true;
}

bool CWebText::ExportRecordByForm(unsigned long long settings, unsigned long long key)
{
    // Texts are written by form only while pages are written. A form is
    // written the same way while the sheets, the writer's choices, the
    // document and its styles stay as its settings name them, as a text's
    // own kept HTML is: the forms are kept from one page write to the next.
    if (CPageWriteScope::Current() == 0)
        return false;
    thread_local WebTextRecordCut cut;
    const std::string& xml = m_pending->Xml;
    if (!WebTextCutRecord(xml, cut))
        return false;
    std::deque<WebTextFormWritten>& forms = WebTextForms;
    WebTextFormWritten* found = nullptr;
    for (WebTextFormWritten& form : forms)
        if (form.Settings == settings && form.FormHash == cut.FormHash && form.Form == cut.Form)
        {
            found = &form;
            break;
        }
    if (!found)
    {
        // The form's first text: written whole, the writer telling where it
        // set down each run's words.
        thread_local std::vector<RichTextRunWords> runs;
        runs.clear();
        // Written where the texts before were, as KeepExport writes.
        thread_local wxString written;
        bool pictures = false;
        const bool made = WriteRecordHTML(xml, written, pictures, &runs);
        const auto letRoomGo = [] {
            if (written.capacity() > WebTextWrittenRoomLimit)
                wxString().swap(written);
        };
        if (!made)
        {
            letRoomGo();
            return false;
        }
        WebTextFormWritten form;
        if (forms.size() >= WebTextFormsKept)
        {
            // The oldest goes; the room of its strings serves the new form,
            // whose every field is set or emptied below.
            WebTextFormWritten& oldest = forms.front();
            form.Form.swap(oldest.Form);
            form.Html.swap(oldest.Html);
            form.PieceEnds.swap(oldest.PieceEnds);
            forms.pop_front();
            form.Html.clear();
            form.PieceEnds.clear();
        }
        form.Settings = settings;
        form.Form = cut.Form;
        form.FormHash = cut.FormHash;
        // The HTML as bytes, once: split at the runs and kept.
        thread_local std::string ascii;
        const bool isAscii = WebTextAsciiOf(written, ascii);
        form.Kept = !pictures && isAscii && WebTextSplitAtRuns(ascii, runs, xml, cut, form);
        if (m_pending->Summarized && m_pending->Visitable)
            WebTextFormKeepsSummary(form, m_pending->Styles, m_pending->Links);
        forms.push_back(std::move(form));
        if (isAscii)
            StoreAsciiExport(ascii.data(), ascii.size());
        else
            StoreExport(written);
        if (ascii.capacity() > WebTextWrittenRoomLimit)
            std::string().swap(ascii);
        letRoomGo();
        ++WebTextExportsWritten;
        m_keptExport.Known = !pictures;
        m_keptExport.Key = key;
        return true;
    }
    if (!found->Kept)
        return false;
    // The form's runs' styles and links are the text's.
    if (found->Summarized && !m_pending->Summarized && !m_pending->StylesAndLinksKnown)
        WebTextFormHandsSummary(*found, m_pending->Styles, m_pending->Links, m_pending->StylesAndLinksKnown);
    thread_local std::string html;
    size_t size = found->Html.size();
    for (const auto& text : cut.Texts)
        size += text.second;
    html.clear();
    html.reserve(size);
    size_t from = 0;
    for (size_t i = 0; i < cut.Texts.size(); ++i)
    {
        html.append(found->Html, from, found->PieceEnds[i] - from);
        html.append(xml, cut.Texts[i].first, cut.Texts[i].second);
        from = found->PieceEnds[i];
    }
    html.append(found->Html, from, std::string::npos);
    StoreAsciiExport(html.data(), html.size());
    if (html.capacity() > WebTextWrittenRoomLimit)
        std::string().swap(html);
    ++WebTextExportsWritten;
    m_keptExport.Known = true;
    m_keptExport.Key = key;
    return true;
}

unsigned long long CWebText::RecordSettings()
{
    std::hash<const void*> pointer;
    unsigned long long settings = 0x5245434F5244ULL;
    const auto add = [](unsigned long long& key, unsigned long long value) {
        key ^= value;
        key *= 0x9E3779B97F4A7C15ULL;
        key ^= key >> 29;
    };
    add(settings, pointer(m_pending->Sheet));
    add(settings, pointer(m_pending->Handed));
    add(settings, m_pending->SheetHanded);
    add(settings, m_defragment);
    add(settings, pointer(Document));
    if (Document && PendingRecordHas("characterstyle"))
        add(settings, DocumentStylesDigest());
    return settings;
}

bool CWebText::KnowStylesAndLinks()
{
    if (!m_pending)
        return false;
    if (m_pending->Summarized)
        return m_pending->Visitable;
    if (m_pending->StylesAndLinksKnown)
        return true;
    // The reader makes a run's plain words its text and nothing else: the
    // runs' character styles and links, and which runs hold text, are the
    // form's.
    thread_local WebTextRecordCut cut;
    if (CPageWriteScope::Current() == 0 || !WebTextCutRecord(m_pending->Xml, cut))
        return SummarizeRecord(true);
    const unsigned long long settings = RecordSettings();
    for (WebTextFormWritten& form : WebTextForms)
    {
        if (form.Settings != settings || form.FormHash != cut.FormHash || form.Form != cut.Form)
            continue;
        if (!form.Summarized)
        {
            if (!SummarizeRecord(true))
                return false;
            WebTextFormKeepsSummary(form, m_pending->Styles, m_pending->Links);
            return true;
        }
        WebTextFormHandsSummary(form, m_pending->Styles, m_pending->Links, m_pending->StylesAndLinksKnown);
        return true;
    }
    return SummarizeRecord(true);
}

bool CWebText::ExportRecordHTML()
{
    if (!m_pending || (m_pending->Summarized && !m_pending->Visitable))
        return false;
    if (!m_pending->DigestKnown)
    {
        m_pending->Digest = std::hash<std::string>()(m_pending->Xml);
        m_pending->DigestKnown = true;
    }
    // What the HTML is written from: the record and its settings.
    const unsigned long long settings = RecordSettings();
    const auto add = [](unsigned long long& key, unsigned long long value) {
        key ^= value;
        key *= 0x9E3779B97F4A7C15ULL;
        key ^= key >> 29;
    };
    unsigned long long key = settings;
    add(key, m_pending->Digest);
    if (m_keptExport.Known && m_keptExport.Key == key)
        return true;
    m_keptExport.Known = false;
    if (ExportRecordByForm(settings, key))
        return true;
    if (m_pending->Summarized && !m_pending->Visitable)
        return false;

    wxString html;
    bool pictures = false;
    if (!WriteRecordHTML(m_pending->Xml, html, pictures))
        return false;
    StoreExport(html);
    ++WebTextExportsWritten;
    m_keptExport.Known = !pictures;
    m_keptExport.Key = key;
    return true;
}

namespace
{
// A run's link as the page writes it: address, target and class.
struct WebTextLinkOf
{
    wxString Url;
    wxString Target;
    wxString Class;
    bool operator==(const WebTextLinkOf& other) const
    {
        return Url == other.Url && Target == other.Target && Class == other.Class;
    }
};

WebTextLinkOf WebTextRunLink(const wxRichTextObject& run)
{
    WebTextLinkOf link;
    if (!run.GetAttributes().HasURL())
        return link;
    link.Url = run.GetAttributes().GetURL();
    link.Target = CRichTextLinkProperties::GetTarget(run);
    link.Class = CRichTextLinkProperties::GetClass(run);
    return link;
}

bool WebTextBlank(const wxString& text)
{
    for (wxUniChar c : text)
        if (!wxIsspace(c))
            return false;
    return true;
}

// The boxes of the buffer's linked runs on its laid-out lines, moved by
// offset and kept within size.
void WebTextLinkBoxes(wxRichTextBuffer& buffer, wxDC& dc, const wxPoint& offset, const wxSize& size,
                      std::vector<CWebText::ImageLink>& links)
{
    for (wxRichTextObject* child : buffer.GetChildren())
    {
        auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
        if (!paragraph)
            continue;
        // Neighbouring runs of one link make one.
        std::vector<std::pair<wxRichTextRange, WebTextLinkOf>> groups;
        for (wxRichTextObject* run : paragraph->GetChildren())
        {
            const WebTextLinkOf link = WebTextRunLink(*run);
            if (link.Url.empty())
                continue;
            if (!groups.empty() && groups.back().second == link
                && groups.back().first.GetEnd() + 1 == run->GetRange().GetStart())
                groups.back().first.SetEnd(run->GetRange().GetEnd());
            else
                groups.emplace_back(run->GetRange(), link);
        }
        for (const auto& group : groups)
        {
            for (const wxRichTextLine* line : paragraph->GetLines())
            {
                const wxRichTextRange lineRange = line->GetAbsoluteRange();
                const long start = std::max(group.first.GetStart(), lineRange.GetStart());
                long end = std::min(group.first.GetEnd(), lineRange.GetEnd());
                // The blanks and the break that end the line take no room.
                while (end >= start && wxIsspace(paragraph->GetTextForRange(wxRichTextRange(end, end))[0]))
                    --end;
                if (end < start)
                    continue;
                // Measured as the page's lines measure it: each run's part
                // in the run's page font, from the line's start.
                const auto widthOf = [&](long from, long to) {
                    double sum = 0;
                    for (wxRichTextObject* run : paragraph->GetChildren())
                    {
                        const long first = std::max(from, run->GetRange().GetStart());
                        const long last = std::min(to, run->GetRange().GetEnd());
                        if (first > last)
                            continue;
                        dc.SetFont(CPageTextLines::PageFontOf(paragraph->GetCombinedAttributes(run->GetAttributes())));
                        wxCoord w = 0;
                        wxCoord h = 0;
                        dc.GetTextExtent(paragraph->GetTextForRange(wxRichTextRange(first, last)), &w, &h);
                        sum += w;
                    }
                    return static_cast<int>(std::lround(sum));
                };
                const int before = start > lineRange.GetStart() ? widthOf(lineRange.GetStart(), start - 1) : 0;
                const wxPoint at(line->GetAbsolutePosition().x + before, 0);
                const wxSize extent(widthOf(start, end), 0);
                const wxPoint top = line->GetAbsolutePosition();
                // One column more: the text ends within a pixel, which the
                // drawing then covers.
                wxRect box(at.x + offset.x, top.y + offset.y, extent.x + 1, line->GetSize().y);
                box.Intersect(wxRect(size));
                if (box.IsEmpty())
                    continue;
                CWebText::ImageLink found;
                found.Box = box;
                found.Url = group.second.Url;
                found.Target = group.second.Target;
                found.Class = group.second.Class;
                found.Text = paragraph->GetTextForRange(wxRichTextRange(start, end));
                links.push_back(found);
            }
        }
    }
}
} // namespace

wxImage CWebText::RenderImage(std::vector<ImageLink>* links)
{
    const int width = std::max(1, Rect.width - 2 * BorderWidth);
    const int height = std::max(1, Rect.height - 2 * BorderWidth);
    if (!IsPaintableSize(width, height))
        return wxImage();

    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 255, 255, 255);
    image.InitAlpha();
    std::fill_n(image.GetAlpha(), static_cast<size_t>(width) * height, 0);
    wxBitmap bitmap(image);
    if (!bitmap.IsOk())
        return wxImage();
    {
        wxMemoryDC dc(bitmap);
        if (!dc.IsOk())
            return wxImage();
        if (m_imageType == 1)
        {
            dc.SetBrush(*wxWHITE_BRUSH);
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.DrawRectangle(0, 0, width, height);
        }
        // Drawn at the picture's origin and size, without its border: the
        // border is written as CSS on the picture's tag.
        const wxRect saved = Rect;
        const int savedBorder = BorderWidth;
        Rect = wxRect(0, 0, width, height);
        BorderWidth = 0;
        Buffer().Invalidate(wxRICHTEXT_ALL);
        Draw(&dc);
        if (links)
        {
            // Where Draw put the text: inside the padding, moved down by the
            // vertical alignment.
            wxRect text(0, 0, width, height);
            if (text.width >= m_padding && text.height >= m_padding)
                text.Deflate(m_padding);
            if (m_textHeight != 0 && m_textHeight < text.height)
            {
                if (VerticalAlign == 2)
                    text.y += text.height - m_textHeight;
                else if (VerticalAlign == 1)
                    text.y += (text.height - m_textHeight + 1) / 2;
            }
            WebTextLinkBoxes(Buffer(), dc, text.GetTopLeft(), wxSize(width, height), *links);
        }
        Rect = saved;
        BorderWidth = savedBorder;
        Buffer().Invalidate(wxRICHTEXT_ALL);
        dc.SelectObject(wxNullBitmap);
    }
    wxImage result = bitmap.ConvertToImage();
    // Where nothing was painted the picture stays white and fully
    // transparent; the surface's premultiplied pixels come back black.
    if (result.IsOk() && result.HasAlpha())
    {
        unsigned char* pixels = result.GetData();
        const unsigned char* alpha = result.GetAlpha();
        for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i)
        {
            if (alpha[i] == 0)
                pixels[3 * i] = pixels[3 * i + 1] = pixels[3 * i + 2] = 255;
        }
    }
    return result;
}

// ---------------------------------------------------------------------------
// The fragment, its CSS and its wrapper

bool CWebText::UseDIV()
{
    if (m_publishAsImage)
        return false;
    return CZelvanObject::UseDIV();
}

wxString CWebText::GetHTMLCode(bool innerOnly)
{
    wxString html;
    if (!m_publishAsImage)
    {
        KeepExport(PageLayoutMode());
        // Taken over, not copied.
        wxString exported = KeptExportHTML();
        html.swap(exported);
        // Only the addresses of files and pages are rewritten.
        const bool files = KeptExportHas("file://");
        if (files)
            ReplaceFileLinks(html, false);
        if (files || KeptExportHas("smartlink://"))
            ReplaceFileLinks(html, true);
    }
    else
    {
        // A box smaller than its border gets a picture tag of no size
        // rather than a negative one.
        const int d = Angle != 0 ? 0 : -2 * BorderWidth;
        const int width = std::max(0, Rect.width + d);
        const int height = std::max(0, Rect.height + d);
        VerifyImageName();
        wxString name = m_imageFileName;
        if (Document)
            name = Document->GetPreferredImageName(PageItem, name);
        // Linked text keeps its links: the picture inside the link, or an
        // image map; the picture then says its text.
        bool linked = false;
        const wxRichTextBuffer& buffer = std::as_const(*this).Buffer();
        for (wxRichTextObject* paragraph : buffer.GetChildren())
            if (auto* box = wxDynamicCast(paragraph, wxRichTextCompositeObject))
                for (wxRichTextObject* run : box->GetChildren())
                    linked = linked || !WebTextRunLink(*run).Url.empty();
        wxString image;
        image << "<img src=\"" << WebTextSiteAddress(name) << "\" id=\"" << ToSafeAttribute(Name) << "\" alt=\"";
        if (m_includeTextInAlt || linked)
        {
            try
            {
                wxString alt = buffer.GetText();
                alt.Replace("\n", " ");
                alt.Replace("\r", "");
                image << ToSafeAttribute(alt);
            }
            catch (...)
            {
            }
        }
        image << "\" ";
        if (!innerOnly)
        {
            image << " style=\"border-width:0;position:absolute;left:$LEFT$px;top:$TOP$px;width:"
                  << wxString::Format("%d", width) << "px;height:" << wxString::Format("%d", height) << "px;";
            if (!Visible)
                image << "visibility:hidden;";
            if (Angle == 0)
                WebTextAppendBorderDeclaration(image, BorderWidth, BorderColor, BorderStyle);
            image << "z-index:$Z_INDEX$;" << CustomStyleHTML << "\"";
            if (!InsideTagHTML.empty())
                image << " " << InsideTagHTML;
        }
        image << ">";
        html = linked ? ImageLinksMarkup(image) : image;
    }

    if (!innerOnly && (!BeforeTagHTML.empty() || !AfterTagHTML.empty()))
    {
        wxString result;
        result.reserve(BeforeTagHTML.length() + html.length() + AfterTagHTML.length());
        result << BeforeTagHTML << html << AfterTagHTML;
        html.swap(result);
    }
    return html;
}

namespace
{
// The attributes of a link: its address (a file or a page of the site
// resolved as the text's links are), target and class.
wxString WebTextLinkAttributes(CZelvanObject& object, const wxString& url, const wxString& target,
                               const wxString& linkClass)
{
    wxString href = ToSafeAttribute(url) + "\"";
    object.ReplaceFileLinks(href, false);
    object.ReplaceFileLinks(href, true);
    wxString attributes = " href=\"" + href;
    if (!target.empty())
        attributes << " target=\"" << ToSafeAttribute(target) << "\"";
    if (!linkClass.empty())
        attributes << " class=\"" << ToSafeAttribute(linkClass) << "\"";
    return attributes;
}
} // namespace

wxString CWebText::ImageLinksMarkup(const wxString& image)
{
    // All of the text one link: the picture inside it.
    WebTextLinkOf only;
    bool whole = true;
    for (wxRichTextObject* paragraph : std::as_const(*this).Buffer().GetChildren())
        if (auto* box = wxDynamicCast(paragraph, wxRichTextCompositeObject))
            for (wxRichTextObject* run : box->GetChildren())
            {
                const WebTextLinkOf link = WebTextRunLink(*run);
                const wxRichTextPlainText* text = wxDynamicCast(run, wxRichTextPlainText);
                if (link.Url.empty() ? !(text && WebTextBlank(text->GetText())) : !(only.Url.empty() || only == link))
                    whole = false;
                if (!link.Url.empty())
                    only = link;
            }
    if (whole && !only.Url.empty())
        return "<a" + WebTextLinkAttributes(*this, only.Url, only.Target, only.Class) + ">" + image + "</a>";

    // Else an image map with a box a line of each link.
    std::vector<ImageLink> links;
    RenderImage(&links);
    const wxString map = Name + "_links";
    wxString markup = image;
    markup.insert(markup.find("\" ") + 1, " usemap=\"#" + ToSafeAttribute(map) + "\"");
    markup << "<map name=\"" << ToSafeAttribute(map) << "\">";
    for (const ImageLink& link : links)
        markup << wxString::Format("<area shape=\"rect\" coords=\"%d,%d,%d,%d\"", link.Box.x, link.Box.y,
                                   link.Box.x + link.Box.width, link.Box.y + link.Box.height)
               << WebTextLinkAttributes(*this, link.Url, link.Target, link.Class) << " alt=\""
               << ToSafeAttribute(link.Text) << "\">";
    markup << "</map>";
    return markup;
}

wxString CWebText::GetBoxRuleCSS(const wxString& selector)
{
    wxString css;
    // Room for the usual rule at once.
    css.reserve(selector.length() + 96);
    css << selector << wxS("\r\n");
    css << wxS("{\r\n");
    css << GetBackgroundHTML();
    css << wxS("   border: ");
    WebTextAppendBorder(css, BorderWidth, BorderColor, BorderStyle);
    css << wxS(";\r\n");
    if (BorderRadius != 0)
    {
        css << wxString::Format("   -moz-border-radius: %dpx;\r\n", BorderRadius);
        css << wxString::Format("   -webkit-border-radius: %dpx;\r\n", BorderRadius);
        css << wxString::Format("   border-radius: %dpx;\r\n", BorderRadius);
    }
    if (HorizontalAlign != 0)
    {
        const char* alignment = "left";
        if (HorizontalAlign == 1)
            alignment = "center";
        else if (HorizontalAlign == 2)
            alignment = "right";
        else if (HorizontalAlign == 3)
            alignment = "justify";
        css << wxS("   text-align: ") << alignment << wxS(";\r\n");
    }
    if (Opacity != 100)
        css << GetOpacityCSS(Opacity, false);
    css << GetBoxShadowCSS(BoxShadowOffsetX, BoxShadowOffsetY, BoxShadowBlur, BoxShadowColor, 255);
    css << wxS("}\r\n");
    return css;
}

wxString CWebText::GetCSS()
{
    if (m_publishAsImage)
        return wxString();
    wxString id;
    id.reserve(Name.length() + 3);
    id << wxS("zv_") << Name;
    wxString selector;
    selector.reserve(id.length() + 1);
    selector << wxS("#") << EscapeCssIdentifier(id);
    // The box rule becomes the text's CSS itself, not a copy of it.
    wxString css = Style.empty() ? GetBoxRuleCSS(selector) : wxString();
    if (m_compatibility == 1 || HasLineSpacing())
    {
        css << selector << wxS(" .optimize\r\n");
        css << wxS("{\r\n");
        css << wxS("   position: absolute;\r\n");
        css << wxS("   left: 0px;\r\n");
        css << wxS("   width: ");
        WebTextAppendNumber(css, std::max(0, Rect.width - 2 * BorderWidth));
        css << wxS("px;\r\n");
        // A line is one block: it never wraps inside it.
        css << wxS("   white-space: nowrap;\r\n");
        css << wxS("}\r\n");
    }
    return css;
}

wxString CWebText::GetCustomStyle()
{
    static const char* const repeatWords[] = {"repeat;", "repeat-x;", "repeat-y;", "no-repeat;"};
    static const char* const horizontalWords[] = {"left ", "center ", "right "};
    static const char* const verticalWords[] = {"top", "center", "bottom"};

    wxString style;
    if (BorderStyle != 0)
        WebTextAppendBorderDeclaration(style, BorderWidth, BorderColor, BorderStyle);
    switch (m_overflow)
    {
    case 1: style << wxS("overflow-y:hidden;"); break;
    case 2: style << wxS("overflow-y:scroll;"); break;
    case 3: style << wxS("overflow-y:auto;"); break;
    default: break;
    }
    if (BackgroundMode == 1)
    {
        wxString address;
        if (IsURL(BackgroundImage))
            address = EscapeCssUrl(BackgroundImage);
        else
        {
            address = WebTextSiteAddress(BackgroundImage);
            address.Replace("'", "%27");
        }
        style << wxS("background-image:url(") << address << wxS(")") << wxS(";background-repeat:")
              << WebTextWord(repeatWords, Repeat) << wxS("background-position:")
              << WebTextWord(horizontalWords, HorizontalAlignment) << WebTextWord(verticalWords, VerticalAlignment)
              << wxS(";");
    }
    else if (BackgroundMode == 2)
        style << wxS("background-color:transparent;");
    else
    {
        style << wxS("background-color:");
        WebTextAppendHexColour(style, BackgroundColor.IsOk() ? BackgroundColor : wxColour(255, 255, 255));
        style << wxS(";");
    }
    return style;
}

wxString CWebText::GetHeaderHTML() { return wxString(); }
wxString CWebText::GetBkColor() { return wxString(); }
wxString CWebText::GetBkImage() { return wxString(); }

// ---------------------------------------------------------------------------
// Files

bool CWebText::CopyObjectSpecificFiles(wxString& outputFolder, bool)
{
    // The page's HTML, written for the page before, names the files.
    KeepExport(PageLayoutMode());
    bool ok = !KeptExportHas("file://") || CopyLinkedFiles(KeptExportHTML(), outputFolder);

    if (m_publishAsImage)
    {
        VerifyImageName();
        const wxString subFolder = PrepareImagesFolder(outputFolder, m_imageFileName);
        wxString name = m_imageFileName;
        if (Document)
            name = Document->GetPreferredImageName(PageItem, name);
        const wxString folder = subFolder.empty() ? outputFolder : SafeJoinPath(outputFolder, subFolder);
        // The name comes from the project file: it must stay a single name
        // inside the output folder.
        const wxString path = folder.empty() ? wxString() : SafeJoinPath(folder, name);
        if (path.empty())
            return false;
        wxImage image = RenderImage();
        if (!image.IsOk())
            return false;
        wxBitmapType type = wxBITMAP_TYPE_PNG;
        if (m_imageType == 2)
            type = wxBITMAP_TYPE_GIF;
        else if (m_imageType == 1)
            type = wxBITMAP_TYPE_JPEG;
        return CPictureWriter::WriteFile(path, image, type) && ok;
    }

    if (!GenerateBackgroundImage(outputFolder))
        ok = false;
    if (!BackgroundImage.empty() && !IsURL(BackgroundImage))
        return CopyLinkedFile(outputFolder, "file://" + BackgroundImage) && ok;
    return ok;
}

// ---------------------------------------------------------------------------
// Page scripts

bool CWebText::LinksTo(const wxString& text)
{
    // A page write asks this of every text for each script the page may
    // need; a text without links is found to have none once a write.
    const unsigned long long write = CPageWriteScope::Current();
    if (write != 0 && m_withoutLinksInWrite == write)
        return false;
    // A text waiting to be built whose record holds no link has none.
    if (m_pending && !PendingRecordHas("url"))
    {
        m_withoutLinksInWrite = write;
        return false;
    }
    // One read and not built answers from its record.
    if (m_pending && KnowStylesAndLinks())
    {
        for (const wxString& link : m_pending->Links)
            if (link.Contains(text))
                return true;
        if (m_pending->Links.empty())
            m_withoutLinksInWrite = write;
        return false;
    }
    // A built text's links are kept with what its content says.
    const bool known = ContentStillKnown();
    const std::vector<wxString> built = known ? std::vector<wxString>() : BuiltLinks();
    const std::vector<wxString>& links = known ? KeptContentTraits().Links : built;
    for (const wxString& link : links)
        if (link.Contains(text))
            return true;
    if (links.empty())
        m_withoutLinksInWrite = write;
    return false;
}

std::vector<wxString> CWebText::BuiltLinks() const
{
    std::vector<wxString> links;
    const wxRichTextBuffer& buffer = Buffer();
    const wxString basic = buffer.GetBasicStyle().GetURL();
    for (wxRichTextObject* child : buffer.GetChildren())
    {
        auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
        if (!paragraph)
            continue;
        const wxRichTextAttr& own = paragraph->GetAttributes();
        const wxString& around = own.HasURL() ? own.GetURL() : basic;
        // The page writes the link of each run of text.
        for (wxRichTextObject* run : paragraph->GetChildren())
        {
            const wxRichTextAttr& attributes = run->GetAttributes();
            const wxString& url = attributes.HasURL() ? attributes.GetURL() : around;
            if (url.empty() || !wxDynamicCast(run, wxRichTextPlainText)
                || static_cast<wxRichTextPlainText*>(run)->GetText().empty())
                continue;
            if (std::find(links.begin(), links.end(), url) == links.end())
                links.push_back(url);
        }
    }
    return links;
}

namespace
{
// Whether code the user put around or inside the text's element holds text.
bool WebTextCodeHolds(const CZelvanObject& object, const wxString& text)
{
    // Most texts have no code of their own, and every page asks this of
    // each text a dozen times.
    if (object.BeforeTagHTML.empty() && object.AfterTagHTML.empty() && object.InsideTagHTML.empty() &&
        object.CustomStyleHTML.empty())
        return false;
    return object.BeforeTagHTML.Contains(text) || object.AfterTagHTML.Contains(text)
           || object.InsideTagHTML.Contains(text) || object.CustomStyleHTML.Contains(text);
}
} // namespace

// The page's scripts a text needs are those its links call, or the code
// around it: answered from them without writing the text.
bool CWebText::IncludePopupScript()
{
    static const wxString call = wxS("javascript:popupwnd(");
    return WebTextCodeHolds(*this, call) || LinksTo(call);
}

bool CWebText::IncludeEventAction(int action)
{
    // Every page asks every object about each action: the calls are made
    // once.
    static const wxString calls[] = {wxS("ShowObject('"), wxS("MoveObject('"), wxS("SetImage('"),
                                     wxS("PlayAudio('"), wxS("PauseAudio('"), wxS("StopAudio('")};
    const wxString* call = nullptr;
    switch (action)
    {
    case 0:
    case 1: call = &calls[0]; break;
    case 2: call = &calls[1]; break;
    case 3: call = &calls[2]; break;
    case 5: call = &calls[3]; break;
    case 6: call = &calls[4]; break;
    case 7: call = &calls[5]; break;
    default: return false;
    }
    return WebTextCodeHolds(*this, *call) || LinksTo(*call);
}

bool CWebText::IncludePngFix() { return false; }
