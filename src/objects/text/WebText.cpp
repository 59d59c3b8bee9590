#include "objects/text/WebText.h"

#include "document/ObjectFileRecord.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/richtext/richtextxml.h>
#include <wx/settings.h>
#include <wx/thread.h>

#include "document/DocumentSettings.h"
#include "document/ObjectKindRegistry.h"
#include "document/PageView.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/ColorFunctions.h"
#include "foundation/FileVersions.h"
#include "foundation/PictureHeader.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"
#include "foundation/ArchivedBounds.h"
#include "foundation/wxSerialize.h"
#include "objects/text/RichTextXmlReader.h"
#include "objects/text/RichTextXmlWriter.h"
#include "objects/text/WebTextReadingBuffer.h"
#include "objects/text/WebTextRecordWriter.h"
#include "html/HtmlRichTextCtrl.h"
#include "platform/TextMeasurer.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <string>
#include <cstring>
#include <utility>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(CWebText, CZelvanObject);

namespace
{
std::atomic<unsigned long long> WebTextRecordsVisited{0};

// The widest border the inspector sets.
constexpr int WebTextMaxBorderWidth = 99;

// A new text drawn with the text tool gets the application's default text.
bool WebTextFirstUse(CZelvanObject* object, CZelvanView* view)
{
    CWebText* text = wxDynamicCast(object, CWebText);
    CPageView* shown = CPageView::Of(view);
    if (!text || !shown || !shown->GetPageItem())
        return false;
    text->Initialize(CDocumentSettings::DefaultText ? CDocumentSettings::DefaultText()
                                                    : wxString(_("Double click to edit")),
                     view);
    return true;
}

// Takes out every picture inside the text that decoding could not keep
// within the pixel bound, in boxes and tables too. The reader only keeps a
// picture's bytes; they are decoded when the text is laid out, so this runs
// before that. A paragraph left empty keeps an empty run.
void WebTextDropUnboundedPictures(wxRichTextCompositeObject& parent)
{
    bool removed = false;
    wxRichTextObjectList::compatibility_iterator node = parent.GetChildren().GetFirst();
    while (node)
    {
        wxRichTextObject* child = node->GetData();
        node = node->GetNext();
        if (auto* picture = dynamic_cast<wxRichTextImage*>(child))
        {
            const wxRichTextImageBlock& block = picture->GetImageBlock();
            if (!IsPaintablePicture(block.GetData(), block.GetDataSize(), block.GetImageType()))
            {
                parent.RemoveChild(child, true);
                removed = true;
            }
        }
        else if (auto* composite = dynamic_cast<wxRichTextCompositeObject*>(child))
            WebTextDropUnboundedPictures(*composite);
    }
    auto* paragraph = dynamic_cast<wxRichTextParagraph*>(&parent);
    if (removed && paragraph && paragraph->GetChildCount() == 0)
        paragraph->AppendChild(new wxRichTextPlainText(wxEmptyString, paragraph));
}

// Takes the paragraphs out of the box (a text box, a table's cells in
// their order, a field), the box's own attributes under each paragraph's,
// and leaves the box empty.
void WebTextTakeParagraphs(wxRichTextCompositeObject& box, std::vector<wxRichTextParagraph*>& taken)
{
    wxRichTextAttr around = box.GetAttributes();
    around.GetTextBoxAttr().Reset();
    around.SetFlags(around.GetFlags() & ~wxTEXT_ATTR_BACKGROUND_COLOUR);
    while (wxRichTextObjectList::compatibility_iterator node = box.GetChildren().GetFirst())
    {
        wxRichTextObject* child = node->GetData();
        box.GetChildren().Erase(node);
        if (auto* paragraph = wxDynamicCast(child, wxRichTextParagraph))
        {
            wxRichTextAttr attributes = around;
            wxRichTextApplyStyle(attributes, paragraph->GetAttributes());
            paragraph->SetAttributes(attributes);
            taken.push_back(paragraph);
            continue;
        }
        if (auto* inner = wxDynamicCast(child, wxRichTextCompositeObject))
            WebTextTakeParagraphs(*inner, taken);
        delete child;
    }
}

// Sets the paragraphs of the boxes and tables inside the text's paragraphs
// among them, where each box stood: the page writes paragraphs of text and
// pictures, and the canvas then draws what the page shows. A paragraph
// that held a box goes on after the box's paragraphs.
void WebTextFlattenBoxes(wxRichTextParagraphLayoutBox& text)
{
    wxRichTextObjectList& paragraphs = text.GetChildren();
    bool flattened = false;
    for (wxRichTextObjectList::compatibility_iterator node = paragraphs.GetFirst(); node;)
    {
        wxRichTextObject* child = node->GetData();
        auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
        std::vector<wxRichTextParagraph*> taken;
        wxRichTextParagraph* rest = nullptr;
        if (!paragraph)
        {
            // A box among the paragraphs.
            if (auto* box = wxDynamicCast(child, wxRichTextCompositeObject))
                WebTextTakeParagraphs(*box, taken);
        }
        else
        {
            wxRichTextObjectList::compatibility_iterator at = paragraph->GetChildren().GetFirst();
            while (at && !at->GetData()->IsComposite())
                at = at->GetNext();
            if (!at)
            {
                node = node->GetNext();
                continue;
            }
            auto* box = wxDynamicCast(at->GetData(), wxRichTextCompositeObject);
            if (box)
                WebTextTakeParagraphs(*box, taken);
            // The runs after the box make a paragraph of their own.
            wxRichTextAttr own = paragraph->GetAttributes();
            rest = new wxRichTextParagraph(&text, &own);
            while (wxRichTextObjectList::compatibility_iterator next = at->GetNext())
            {
                wxRichTextObject* run = next->GetData();
                paragraph->GetChildren().Erase(next);
                rest->AppendChild(run);
            }
            wxRichTextObject* gone = at->GetData();
            paragraph->GetChildren().Erase(at);
            delete gone;
            if (rest->GetChildCount() == 0)
            {
                delete rest;
                rest = nullptr;
            }
        }
        flattened = true;
        if (rest)
            taken.push_back(rest);
        // Each taken paragraph is looked at in its turn: it may hold boxes.
        wxRichTextObjectList::compatibility_iterator after = node;
        for (wxRichTextParagraph* moved : taken)
        {
            moved->SetParent(&text);
            after = after->GetNext() ? paragraphs.Insert(after->GetNext(), moved) : paragraphs.Append(moved);
        }
        wxRichTextObjectList::compatibility_iterator next = node->GetNext();
        if (!paragraph || paragraph->GetChildCount() == 0)
        {
            if (paragraph && taken.empty())
                paragraph->AppendChild(new wxRichTextPlainText(wxEmptyString, paragraph));
            else
            {
                paragraphs.Erase(node);
                delete child;
            }
        }
        node = next;
    }
    // A text whose boxes held nothing keeps one paragraph.
    if (flattened && paragraphs.IsEmpty())
        text.AddParagraph(wxEmptyString);
}

// Gives a run that names one of the sheet's character styles that style's
// attributes again; a link keeps its link and stays blue and underlined.
void WebTextRestyleRun(wxRichTextObject& run, wxRichTextStyleSheet& sheet)
{
    wxRichTextAttr& attributes = run.GetAttributes();
    if (attributes.GetCharacterStyleName().empty())
        return;
    const wxString styleName = attributes.GetCharacterStyleName();
    wxRichTextCharacterStyleDefinition* style = sheet.FindCharacterStyle(styleName, true);
    if (!style)
        return;

    // The run keeps the style's name, so that the next rebuild of the sheet
    // reaches it again; a link keeps its address whatever the style says.
    const bool link = attributes.HasURL();
    const wxString url = link ? attributes.GetURL() : wxString();
    attributes = style->GetStyleMergedWithBase(&sheet);
    attributes.SetCharacterStyleName(styleName);
    if (!link)
        return;
    attributes.SetURL(url);
    attributes.SetTextColour(*wxBLUE);
    attributes.SetFontUnderlined(true);
}

// Each run read from a record as building the text gives it, before the
// visitor is told of it: styled again by the sheet handed since, cut where
// long.
class WebTextBuiltRuns : public RichTextXmlVisitor
{
public:
    WebTextBuiltRuns(wxRichTextBuffer& buffer, wxRichTextStyleSheet* sheet, RichTextXmlVisitor& visitor)
        : m_buffer(buffer), m_sheet(sheet), m_visitor(visitor)
    {
    }
    bool OnRun(wxRichTextParagraph& paragraph) override
    {
        wxRichTextObject* run = paragraph.GetChildren().GetLast()->GetData();
        if (m_sheet)
            WebTextRestyleRun(*run, *m_sheet);
        auto* text = wxDynamicCast(run, wxRichTextPlainText);
        if (text && text->GetText().length() > CHtmlRichTextCtrl::MaxRunLength)
            CHtmlRichTextCtrl::SplitLongRuns(m_buffer);
        return m_visitor.OnRun(paragraph);
    }
    bool OnParagraphEnd(wxRichTextParagraph& paragraph) override { return m_visitor.OnParagraphEnd(paragraph); }
    bool OnLayout(wxRichTextBuffer& buffer) override { return m_visitor.OnLayout(buffer); }

private:
    wxRichTextBuffer& m_buffer;
    wxRichTextStyleSheet* m_sheet;
    RichTextXmlVisitor& m_visitor;
};

bool WebTextLoadXml(wxRichTextBuffer& buffer, const void* data, size_t size)
{
    // Read in linear time: the toolkit's own loader is quadratic in the
    // length of one text node, such as a picture's data.
    const bool loaded = LoadRichTextXml(buffer, data, size);
    WebTextFlattenBoxes(buffer);
    WebTextDropUnboundedPictures(buffer);
    buffer.UpdateRanges();
    return loaded;
}

} // namespace

REGISTER_OBJECT_KIND(CWebText, 16002, "Text", 1, WebTextFirstUse);

CWebText::CWebText()
{
    CommonConstruct();
}

CWebText::CWebText(const wxRect& rect)
    : CZelvanObject(rect)
{
    CommonConstruct();
}

void CWebText::GetOwnStyleClasses(wxArrayString& classes)
{
    if (m_publishAsImage)
    {
        GetStylesFromHTML(GetHTMLCode(false), classes);
        return;
    }
    // The classes are those of the page's links: a text with no link, no
    // code around it and no address to rewrite has none. The HTML is the
    // page's, written once (a text with pictures writes them each time).
    KeepExport(PageLayoutMode());
    if (BeforeTagHTML.empty() && AfterTagHTML.empty() && !KeptExportHas("<a href=") && !KeptExportHas("file://")
        && !KeptExportHas("smartlink://"))
        return;
    wxString html = KeptExportHTML();
    ReplaceFileLinks(html, false);
    ReplaceFileLinks(html, true);
    GetStylesFromHTML(BeforeTagHTML + html + AfterTagHTML, classes);
}

void CWebText::StyleSheetChanging()
{
    if (m_pending && m_pending->SheetHanded)
        BuildBuffer();
}

void CWebText::UpdateStyleSheet(wxRichTextStyleSheet* sheet)
{
    ForgetKeptDrawing();
    // A text not built yet takes its document's sheet when it is built; the
    // document warns it before the sheet changes again.
    if (m_pending && !m_pending->SheetHanded && sheet && sheet == m_pending->Sheet)
    {
        m_pending->Handed = sheet;
        m_pending->SheetHanded = true;
        return;
    }
    Buffer().SetStyleSheet(sheet);
    if (!sheet)
        return;

    for (wxRichTextObject* child : Buffer().GetChildren())
    {
        auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
        if (!paragraph)
            continue;
        for (wxRichTextObject* run : paragraph->GetChildren())
            WebTextRestyleRun(*run, *sheet);
    }
}

// ---------------------------------------------------------------------------
// Construction and the simple answers

CWebText::~CWebText() = default;

wxRichTextBuffer& CWebText::Buffer()
{
    if (!m_text)
        BuildBuffer();
    if (m_ownUse == 0)
        m_contentKnown = false;
    return *m_text;
}

const wxRichTextBuffer& CWebText::Buffer() const
{
    if (!m_text)
        const_cast<CWebText*>(this)->BuildBuffer();
    return *m_text;
}

void CWebText::BuildBuffer()
{
    std::unique_ptr<PendingText> pending = std::move(m_pending);
    if (m_text && !pending)
        return;
    m_contentKnown = false;
    if (!m_text)
    {
        m_text = std::make_unique<wxRichTextBuffer>();
        m_text->SetMargins(0);
    }
    if (!pending)
        return;
    // As the record was read, without a page shown.
    SetBasicStyle(nullptr);
    if (pending->Sheet)
        m_text->SetStyleSheet(pending->Sheet);
    ReadTextXml(pending->Xml.data(), pending->Xml.size());
    if (pending->SheetHanded)
        UpdateStyleSheet(pending->Handed);
}

bool CWebText::PendingRecordHas(const char* word) const
{
    // The words a page write asks about, each many times: looked for once,
    // together in one pass. Each holds an "l"; the bytes around every "l"
    // of the record are compared.
    static const struct
    {
        const char* Word;
        size_t Length;
        size_t L; // where its "l" is
    } known[] = {{"url", 3, 2}, {"linespacing", 11, 0}, {"characterstyle", 14, 12}};
    size_t which = std::size(known);
    for (size_t i = 0; i < std::size(known); ++i)
        if (std::strcmp(known[i].Word, word) == 0)
            which = i;
    const std::string& xml = m_pending->Xml;
    if (which == std::size(known))
    {
        const size_t length = std::strlen(word);
        return length == 0 || memmem(xml.data(), xml.size(), word, length) != nullptr;
    }
    if (!m_pending->WordsKnown)
    {
        unsigned char held = 0;
        const char* const begin = xml.data();
        const char* const end = begin + xml.size();
        const unsigned char all = (1u << std::size(known)) - 1;
        for (const char* l = static_cast<const char*>(std::memchr(begin, 'l', xml.size())); l && held != all;
             l = static_cast<const char*>(std::memchr(l + 1, 'l', static_cast<size_t>(end - l - 1))))
            for (size_t i = 0; i < std::size(known); ++i)
            {
                if (static_cast<size_t>(l - begin) < known[i].L ||
                    static_cast<size_t>(end - l) < known[i].Length - known[i].L)
                    continue;
                // The byte next to the "l" first: most "l"s go no further.
                const char* const word = l - known[i].L;
                const size_t next = known[i].L + 1 < known[i].Length ? known[i].L + 1 : known[i].L - 1;
                if (word[next] == known[i].Word[next] && std::memcmp(word, known[i].Word, known[i].Length) == 0)
                    held |= static_cast<unsigned char>(1u << i);
            }
        m_pending->WordsHeld = held;
        m_pending->WordsKnown = true;
    }
    return (m_pending->WordsHeld >> which) & 1u;
}

bool CWebText::WritesItsRecord() const
{
    if (!m_pending || m_text)
        return false;
    // The sheet handed since restyles only the runs that name a style.
    return !m_pending->SheetHanded || !PendingRecordHas("characterstyle");
}

bool CWebText::VisitRecord(RichTextXmlVisitor& visitor, const std::string* xml)
{
    if (!m_pending || m_text)
        return false;
    // As BuildBuffer builds the text.
    CWebTextReadingBuffer reading;
    wxRichTextBuffer& buffer = reading.Buffer();
    buffer.SetMargins(0);
    GiveBasicStyle(buffer, nullptr);
    if (m_pending->Sheet)
        buffer.SetStyleSheet(m_pending->Sheet);
    wxRichTextStyleSheet* restyle = nullptr;
    if (m_pending->SheetHanded)
    {
        buffer.SetStyleSheet(m_pending->Handed);
        restyle = m_pending->Handed;
    }
    RichTextXmlVisitor* told = &visitor;
    if (!xml && m_pending->WritingAlong)
    {
        m_pending->WritingAlong->HandRunsOn(&visitor);
        told = m_pending->WritingAlong;
    }
    WebTextBuiltRuns built(buffer, restyle, *told);
    const std::string& record = xml ? *xml : m_pending->Xml;
    ++WebTextRecordsVisited;
    return VisitRichTextXml(buffer, record.data(), record.size(), built);
}

unsigned long long CWebText::RecordsGoneThrough() { return WebTextRecordsVisited; }

void CWebText::ReadTextXml(const void* data, size_t size)
{
    m_contentKnown = false;
    wxRichTextBuffer& buffer = *m_text;
    // A text the XML reader refuses leaves the buffer as the reader left it.
    // The reader clears the buffer and its commands itself.
    wxTextAttrDimensions& margins = buffer.GetAttributes().GetTextBoxAttr().GetMargins();
    if (size == 0)
    {
        buffer.ResetAndClearCommands();
        buffer.SetMargins(0);
    }
    else
    {
        // A margin the record does not give stays unset (0 to the layout),
        // so that the text writes the bytes it was read from; one it gives
        // but cannot be read is dropped, and the text saves the same way
        // from then on.
        margins.Reset();
        WebTextLoadXml(buffer, data, size);
    }
    CHtmlRichTextCtrl::SplitLongRuns(buffer);
    // A margin beyond the largest side is held to it, as the object's size
    // is.
    for (wxTextAttrDimension* margin : {&margins.GetLeft(), &margins.GetRight(), &margins.GetTop(), &margins.GetBottom()})
    {
        if (!margin->IsValid())
            continue;
        if (margin->GetValue() > MaxArchivedCoordinate || margin->GetValue() < -MaxArchivedCoordinate)
            margin->SetValue(std::clamp(margin->GetValue(), -MaxArchivedCoordinate, MaxArchivedCoordinate));
    }
}

void CWebText::CommonConstruct()
{
    m_backgroundImage = wxImage();
    m_html.clear();
    m_padding = 0;
    m_publishAsImage = false;
    m_includeTextInAlt = false;
    m_imageType = 0;
    m_imageFileName.clear();
    m_reservedColor = wxColour(255, 255, 255);
    m_reservedFlag = false;
    m_fixedHeight = false;
    // A buffer is made with no margins.
    if (m_text || m_pending)
        Buffer().SetMargins(0);
    m_textHeightValid = false;
    m_overflow = 1;
    m_compatibility = 0;
    m_defragment = false;
    m_textHeight = 0;

    HorizontalAlign = 0;
    VerticalAlign = 0;
    BackgroundMode = 2;
    BorderStyle = 3;
    BorderWidth = 0;
    BorderColor = wxColour(192, 192, 192);
    OuterHTMLOnly = true;
    View = nullptr;
    RefreshCache = true;
}

wxString CWebText::GetName() { return "Text"; }
int CWebText::GetImageIndex() { return 1; }

int CWebText::GetAssetCount() { return BackgroundImage.empty() ? 0 : 1; }
wxString CWebText::GetAssetFileName(int) { return BackgroundImage; }

void CWebText::SetAssetFileName(int, wxString& file)
{
    BackgroundImage = file;
    AssetsModified = true;
}

int CWebText::GetURLCount() { return ::GetURLCount(m_html); }
wxString CWebText::GetURL(int index) { return ::GetURL(m_html, index); }
void CWebText::SetURL(int index, wxString& url) { ::SetURL(m_html, index, url); }

void CWebText::GetStyles(wxArrayString& styles)
{
    // A text read and not built answers from its record, which names every
    // character style its runs have.
    if (m_pending && !m_pending->Summarized && !PendingRecordHas("characterstyle"))
        return;
    if (m_pending && KnowStylesAndLinks())
    {
        for (const wxString& name : m_pending->Styles)
            AddIfUnique(styles, name);
        return;
    }
    // A built text's are kept with what its content says.
    const bool known = ContentStillKnown();
    const wxArrayString built = known ? wxArrayString() : BuiltStyles();
    for (const wxString& name : known ? KeptContentTraits().Styles : built)
        AddIfUnique(styles, name);
}

wxArrayString CWebText::BuiltStyles() const
{
    wxArrayString styles;
    for (wxRichTextObject* child : Buffer().GetChildren())
    {
        auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
        if (!paragraph)
            continue;
        for (wxRichTextObject* run : paragraph->GetChildren())
        {
            auto* text = wxDynamicCast(run, wxRichTextPlainText);
            if (!text || text->GetText().empty())
                continue;
            const wxString& name = text->GetAttributes().GetCharacterStyleName();
            if (!name.empty())
                AddIfUnique(styles, name);
        }
    }
    return styles;
}

void CWebText::SetFillColor(wxColour& colour) { BackgroundColor = colour; }
void CWebText::OnEditProperties() {}

void CWebText::ResetUniqueName() { m_imageFileName.clear(); }

void CWebText::GetGeneratedImageNames(wxArrayString& names)
{
    if (!m_imageFileName.empty())
        names.Add(m_imageFileName);
}

void CWebText::FreeMemory()
{
    m_backgroundImage = wxImage();
    CZelvanObject::FreeMemory();
}

// ---------------------------------------------------------------------------
// The record

bool CWebText::Serialize(wxSerialize& archive)
{
    if (!CZelvanObject::Serialize(archive))
        return false;

    if (archive.IsStoring())
    {
        // A text never built writes the record it was read from.
        if (WritesItsRecord())
            archive.WriteRecord(m_pending->Xml.data(), m_pending->Xml.size());
        else
        {
            thread_local std::string xml;
            SaveRichTextXml(Buffer(), xml);
            archive.WriteRecord(xml.data(), xml.size());
        }
        SerializeObjectFileName(archive, Document, BackgroundImage);
        archive << m_publishAsImage << m_imageFileName;
        SerializeColor(archive, m_reservedColor);
        archive << m_reservedFlag << m_overflow << BorderWidth;
        SerializeColor(archive, BorderColor);
        archive << m_imageType << m_includeTextInAlt << m_compatibility << m_defragment;
        return archive.IsOk();
    }

    // A text read again over one still waiting is read over its buffer.
    if (m_pending)
        BuildBuffer();
    CPageView* shown = CPageView::Of(View);
    CZelvanDoc* doc = archive.Document ? archive.Document : Document;
    // A new text read without a page shown keeps its XML, once the reader
    // has taken it, and builds its buffer when it is first asked for.
    const bool keep = !m_text && !shown;
    if (!keep)
    {
        SetBasicStyle(shown ? shown->GetPageItem() : nullptr);
        if (doc)
            Buffer().SetStyleSheet(&doc->StyleSheet);
    }
    const wxUint8* data = nullptr;
    size_t size = 0;
    archive.ReadRecord(data, size);
    if (!archive.IsOk())
    {
        if (keep)
            SetBasicStyle(nullptr);
        if (keep && doc)
            Buffer().SetStyleSheet(&doc->StyleSheet);
        return false;
    }
    if (keep && (size == 0 || CheckRichTextXml(data, size)))
    {
        m_pending = std::make_unique<PendingText>();
        m_pending->Xml.assign(reinterpret_cast<const char*>(data), size);
        m_pending->Sheet = doc ? &doc->StyleSheet : nullptr;
    }
    else
    {
        if (!keep)
            ReadTextXml(data, size);
        else
        {
            SetBasicStyle(nullptr);
            if (doc)
                Buffer().SetStyleSheet(&doc->StyleSheet);
            // The reader's messages were given when it was tried.
            const wxLogNull quiet;
            ReadTextXml(data, size);
        }
    }
    SerializeObjectFileName(archive, Document, BackgroundImage);
    archive >> m_publishAsImage >> m_imageFileName;
    SerializeColor(archive, m_reservedColor);
    archive >> m_reservedFlag >> m_overflow >> BorderWidth;
    // A border wider than the inspector sets would overflow the size
    // arithmetic of drawing and publishing.
    BorderWidth = std::clamp(BorderWidth, 0, WebTextMaxBorderWidth);
    SerializeColor(archive, BorderColor);
    RefreshCache = true;
    const int version = GetArchiveBodyVersion(archive);
    if (version >= BodyVersionTextImageOptions)
    {
        archive >> m_imageType >> m_includeTextInAlt >> m_compatibility;
        if (version >= BodyVersionTextDefragment)
            archive >> m_defragment;
    }
    if (!archive.IsOk())
        return false;
    // Laid out when first drawn or measured.
    return true;
}

void CWebText::SerializeFileContents(wxSerialize& archive)
{
    CZelvanDoc* doc = archive.Document ? archive.Document : Document;
    if (!doc)
        return;
    if (archive.IsStoring())
        doc->StoreFile(archive, BackgroundImage);
    else
        BackgroundImage = doc->LoadFile(archive);
}

// ---------------------------------------------------------------------------
// Filling the text

wxString CWebText::DefaultFaceName(const CZelvanPage* page)
{
    if (page && !page->FontName.empty())
        return page->FontName;
    // A page's own default family.
    return wxS("Arial");
}

void CWebText::SetBasicStyle(CZelvanPageItem* item)
{
    GiveBasicStyle(Buffer(), item);
    ForgetKeptDrawing();
}

void CWebText::GiveBasicStyle(wxRichTextBuffer& buffer, CZelvanPageItem* item)
{
    const int size = item && item->Page.FontSize > 0 ? item->Page.FontSize : 0;
    const wxString face = DefaultFaceName(item ? &item->Page : nullptr);
    // Without the GUI part (a console run) there are no system fonts: the
    // text keeps its own attributes.
    const auto make = [size, &face](const wxFont* font, const wxColour* colour) {
        wxRichTextAttr attributes;
        if (font)
        {
            wxFont sized = *font;
            if (size > 0)
                sized.SetPointSize(size);
            attributes.SetFont(sized);
            // The family goes in by name: the system font's is a placeholder
            // ("Sans"), and a font object refuses a web-safe family that is
            // not installed here, which the visitor's browser draws all the
            // same.
            attributes.SetFontFaceName(face);
            attributes.SetTextColour(*colour);
        }
        attributes.SetAlignment(wxTEXT_ALIGNMENT_LEFT);
        attributes.SetParagraphSpacingBefore(0);
        attributes.SetParagraphSpacingAfter(0);
        return attributes;
    };
    if (!CTextMeasurer::IsAvailable())
    {
        buffer.SetBasicStyle(make(nullptr, nullptr));
        return;
    }
    const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    const wxColour colour = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    if (!wxThread::IsMain())
    {
        buffer.SetBasicStyle(make(&font, &colour));
        return;
    }
    // Every text read is given one, and taking a font's attributes asks the
    // font system for its family: on the main thread the styles made for the
    // system font in use are kept, each size, family and colour's once.
    struct Made
    {
        int Size = 0;
        wxString Face;
        wxColour Colour;
        wxRichTextAttr Attributes;
    };
    struct Kept
    {
        wxFont Font;
        std::vector<Made> Styles;
    };
    // Never freed: a font must not outlive the toolkit.
    static Kept* const kept = new Kept;
    if (!kept->Font.IsSameAs(font))
    {
        kept->Font = font;
        kept->Styles.clear();
    }
    auto found = std::find_if(kept->Styles.begin(), kept->Styles.end(), [&](const Made& made) {
        return made.Size == size && made.Face == face && made.Colour == colour;
    });
    if (found == kept->Styles.end())
    {
        // A few at most; pages set to many sizes keep the last.
        if (kept->Styles.size() >= 16)
            kept->Styles.clear();
        kept->Styles.push_back({size, face, colour, make(&font, &colour)});
        found = kept->Styles.end() - 1;
    }
    buffer.SetBasicStyle(found->Attributes);
}

void CWebText::SetInitialText(const wxString& text, CZelvanDoc* doc, CZelvanPageItem* item)
{
    SetBasicStyle(item);
    Buffer().SetDefaultStyle(wxRichTextAttr());
    Buffer().ResetAndClearCommands();
    Buffer().SetMargins(0);

    wxColour colour = item ? item->Page.DefaultTextColor : wxColour(0, 0, 0);
    if (!colour.IsOk())
        colour = wxColour(0, 0, 0);
    wxString plain = text;
    plain.Replace("\r\n", "\n");
    plain.Replace("\r", "\n");
    const bool hasFont = Buffer().GetBasicStyle().HasFont();
    if (hasFont)
        Buffer().BeginFont(Buffer().GetBasicStyle().GetFont());
    Buffer().BeginTextColour(colour);
    Buffer().InsertTextWithUndo(0, plain, nullptr, wxRICHTEXT_INSERT_WITH_PREVIOUS_PARAGRAPH_STYLE);
    Buffer().EndTextColour();
    if (hasFont)
        Buffer().EndFont();
    CHtmlRichTextCtrl::SplitLongRuns(Buffer());
    if (doc)
        Buffer().SetStyleSheet(&doc->StyleSheet);
}

void CWebText::Initialize(const wxString& text, CZelvanView* view)
{
    RefreshCache = true;
    InPlaceEditing = false;
    CPageView* shown = CPageView::Of(view);
    SetInitialText(text, shown ? shown->GetZelvanDoc() : Document, shown ? shown->GetPageItem() : PageItem);
    if (!view)
        return;
    if (Document)
        Buffer().SetStyleSheet(&Document->StyleSheet);
    View = view;
    MoveTo(Rect, view);
    Invalidate();
}

// ---------------------------------------------------------------------------
// Copies

CZelvanObject* CWebText::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    CWebText* copy = new CWebText(Rect);
    CloneBaseMembers(copy);
    CopyTextTo(copy);
    return PlaceClone(copy, document, item);
}

void CWebText::CopyTextTo(CWebText* copy)
{
    copy->m_html = m_html;
    copy->m_publishAsImage = m_publishAsImage;
    copy->m_imageType = m_imageType;
    copy->m_includeTextInAlt = m_includeTextInAlt;
    copy->m_compatibility = m_compatibility;
    copy->m_reservedColor = m_reservedColor;
    copy->m_reservedFlag = m_reservedFlag;
    copy->m_overflow = m_overflow;
    copy->m_padding = m_padding;
    copy->m_defragment = m_defragment;

    copy->SetBasicStyle(PageItem);
    copy->Buffer().SetDefaultStyle(wxRichTextAttr());
    copy->Buffer().SetStyleSheet(Buffer().GetStyleSheet());
    std::string xml;
    SaveRichTextXml(Buffer(), xml);
    if (!xml.empty())
        WebTextLoadXml(copy->Buffer(), xml.data(), xml.size());

}

// ---------------------------------------------------------------------------
// Local files

namespace
{
// The "file://" links of the object and of everything inside it.
void WebTextVisitLinks(wxRichTextObject& object, const CZelvanObject::LocalFileVisit& visit)
{
    wxRichTextAttr& attributes = object.GetAttributes();
    if (attributes.HasURL() && attributes.GetURL().Contains("file://"))
    {
        // Publishing copies the file after the first "file://".
        wxString file = GetLinkedFile(attributes.GetURL());
        const wxString before = file;
        if (!file.empty() && !visit(file))
        {
            attributes.SetURL(wxString());
            attributes.RemoveFlag(wxTEXT_ATTR_URL);
        }
        else if (file != before)
        {
            // Another file in its place; the rest of the link stays.
            wxString url = attributes.GetURL();
            url.Replace("file://" + before, "file://" + file, false);
            attributes.SetURL(url);
        }
    }
    if (auto* composite = wxDynamicCast(&object, wxRichTextCompositeObject))
    {
        for (wxRichTextObject* child : composite->GetChildren())
            WebTextVisitLinks(*child, visit);
    }
}
} // namespace

void CWebText::VisitLocalFiles(const LocalFileVisit& visit)
{
    CZelvanObject::VisitLocalFiles(visit);
    // A text waiting to be built whose record holds no link has none.
    if (m_pending && !PendingRecordHas("url"))
        return;
    WebTextVisitLinks(Buffer(), visit);
}
