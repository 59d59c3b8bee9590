/*
 * Reads an HTML page from a local file or the web on a worker thread and turns it into records of
 * page settings and objects, without making the objects themselves. Entry runs Read, which gets
 * the text and passes it to ImportHtml; that takes the head first and then walks the body by
 * absolute positions or, when the source has none, in reading order. Pictures and linked style
 * sheets are fetched between StartFetch and EndFetch, which share one budget of count, time and
 * bytes. The walks and parsers watch the stop flag. When an import was stopped or its downloads
 * grew too large, Entry drops everything gathered and leaves the reason in m_nResult.
 */
#include "html/ImportHtmlThread.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/uri.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <memory>
#include <string>

#include <stdlib.h>

#include "document/ZelvanImage.h"
#include "document/ZelvanPage.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/PictureHeader.h"
#include "foundation/SafePath.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"
#include "foundation/XmlFile.h"
#include "html/CssParser.h"
#include "platform/HttpClient.h"

using CImportElement = CHtmlParser::CHtmlElement;
using CImportNode = CHtmlParser::CHtmlNode;

namespace
{
// True for an http or https address with a host.
bool ImportIsWebAddress(const wxString& text)
{
    // A relative name such as "page.html" has no scheme and a "mailto:" link has no server, so
    // neither counts as a web address.
    const wxURI uri(text);
    const wxString scheme = uri.GetScheme().Lower();
    return (scheme == "http" || scheme == "https") && uri.HasServer() && !uri.GetServer().empty();
}

// Removes line feeds, carriage returns and blanks at both ends.
wxString ImportTrimText(const wxString& text)
{
    size_t first = 0;
    size_t last = text.length();
    auto blank = [](wxUniChar c) { return c == ' ' || c == '\r' || c == '\n'; };
    while (first < last && blank(text[first]))
        ++first;
    while (last > first && blank(text[last - 1]))
        --last;
    return text.Mid(first, last - first);
}

// Every run of white space becomes one blank, as a browser shows it.
wxString ImportCollapseSpaces(const wxString& text)
{
    wxString result;
    result.reserve(text.length());
    // Works within one string: "a", line feed, tab, "b" becomes "a b". Blanks that meet where two
    // strings are joined are dealt with in ImportHtmlFindObjectsFluid.
    bool inSpace = false;
    for (wxUniChar c : text)
    {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f')
        {
            if (!inSpace)
                result += ' ';
            inSpace = true;
            continue;
        }
        inSpace = false;
        result += c;
    }
    return result;
}

// The raw text of every text node below the node.
wxString ImportElementText(const CImportNode* node)
{
    wxString text;
    node->ExtractText(text);
    return text;
}

// The leading integer of a CSS length ("12px" gives 12), 0 when there is
// none, kept within the page dimension bound.
int ImportLeadingInteger(const wxString& value)
{
    const wxString text = value.Strip(wxString::both);
    size_t i = 0;
    bool negative = false;
    if (i < text.length() && (text[i] == '-' || text[i] == '+'))
    {
        negative = text[i] == '-';
        ++i;
    }
    long long number = 0;
    bool any = false;
    // Reading ends at the first character that is no digit: "-12.7px" gives -12, and "auto" gives
    // 0.
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        any = true;
        // Once the number is past the bound, further digits are read but no longer added, so a
        // very long row of digits cannot overflow it.
        if (number <= CZelvanPage::MaxPageDimension)
            number = number * 10 + (text[i].GetValue() - '0');
    }
    if (!any)
        return 0;
    if (number > CZelvanPage::MaxPageDimension)
        number = CZelvanPage::MaxPageDimension;
    return static_cast<int>(negative ? -number : number);
}

// Takes a long long because a field's offset is added to its form's position before the sum is
// brought into range.
int ImportClampPosition(long long value)
{
    if (value > CZelvanPage::MaxPageDimension)
        return CZelvanPage::MaxPageDimension;
    if (value < -CZelvanPage::MaxPageDimension)
        return -CZelvanPage::MaxPageDimension;
    return static_cast<int>(value);
}

// The size of the picture in the file when it decodes within the pixel
// bound of painted pictures; (0, 0) for anything else.
wxSize ImportDecodedPictureSize(const wxString& path)
{
    if (path.empty() || !wxFileName::FileExists(path))
        return wxSize(0, 0);
    wxLogNull quiet;
    wxFFileInputStream stream(path);
    if (!stream.IsOk())
        return wxSize(0, 0);
    // Quietly: a page naming a huge picture is no news for the user.
    wxImage image;
    if (!LoadBoundedPicture(image, stream, wxBITMAP_TYPE_ANY))
        return wxSize(0, 0);
    return image.GetSize();
}

// Whether a failed fetch failed on its size limit.
bool ImportFetchTooLarge(const CHttpClient& client)
{
    // Relies on the wording of the client's error text. If that changes, EndFetch no longer sees
    // that the byte limit was reached.
    return client.GetError().StartsWith("the answer is larger than");
}

// Whether a link leads to a file on this computer, which publishing would
// copy: a "file:" address, also inside a popup link, in any letter case.
bool ImportIsFileLink(const wxString& link)
{
    // The lowered link serves for the test alone: whether a file is named matters here, not how it
    // is spelt.
    const wxString lower = link.Strip(wxString::both).Lower();
    return lower.StartsWith("file:") || !GetLinkedFile(lower).empty();
}

// The text of a style sheet element: its raw body.
wxString ImportStyleElementText(CImportElement* element)
{
    wxString css;
    const CHtmlParser::CHtmlNodeCollection& children = element->GetChildren();
    for (size_t i = 0; i < children.GetCount(); ++i)
        children.Item(i)->WriteHTML(css);
    return css;
}

// Whether fetched bytes are a text document that the HTML reader can take:
// no NUL byte and at least one tag opener.
bool ImportLooksLikeHtml(const std::string& body)
{
    // A page in UTF-16 is refused by this too, since its Latin letters contain NUL bytes.
    return body.find('\0') == std::string::npos && body.find('<') != std::string::npos;
}

wxString ImportDecodeBytes(const std::string& body)
{
    // UTF-8 is tried first and yields an empty string when the bytes are not valid. ISO 8859-1
    // then takes any byte: a lone 0xE9 becomes "é". A charset named in the page is not looked at.
    wxString text = wxString::FromUTF8(body.data(), body.size());
    if (text.empty() && !body.empty())
        text = wxString(body.data(), wxConvISO8859_1, body.size());
    return text;
}
} // namespace

CImportHtmlThread::CImportHtmlThread(const wxString& source, bool isLocalFile, CZelvanDoc* document,
                                     CZelvanPageItem* pageItem)
    : wxThread(wxTHREAD_JOINABLE)
    , m_strSource(source)
    , m_pDocument(document)
    , m_pPageItem(pageItem)
    , m_bLocalFile(isLocalFile)
    , m_nResult(ResultDone)
    , m_fluid(false)
    , m_truncated(false)
    , m_fetchCount(0)
    , m_downloaded(0)
    , m_fetchLimit(0)
    , m_stop(false)
    , m_cancelled(false)
    , m_downloadTooLarge(false)
{
}

CImportHtmlThread::~CImportHtmlThread() = default;

void CImportHtmlThread::RequestStop()
{
    // The walks end on m_stop, which the byte limit in StartFetch and EndFetch sets as well; there
    // m_cancelled stays as it was.
    m_cancelled = true;
    m_stop = true;
}

wxThread::ExitCode CImportHtmlThread::Entry()
{
    Read();
    // A stop ends the import with nothing to make.
    if (m_downloadTooLarge || IsStopRequested())
    {
        // A download that grew too large takes precedence over a stop when both happened. The
        // records are cleared so that no half-read page is built from them.
        m_nResult = m_downloadTooLarge ? ResultDownloadTooLarge : ResultStopped;
        m_objects.clear();
        m_page = CImportedPage();
    }
    return 0;
}

void CImportHtmlThread::Read()
{
    if (IsStopped())
        return;
    if (m_bLocalFile)
    {
        wxString text;
        bool opened = false;
        {
            // Keeps the log quiet just while the file is opened; a failure is reported through
            // m_nResult instead.
            wxLogNull quiet;
            if (wxFileName::FileExists(m_strSource))
            {
                wxXmlFile file(m_strSource);
                wxConvAuto conv;
                opened = file.Open(conv);
                text.swap(file.m_text);
            }
        }
        if (!opened)
        {
            m_nResult = ResultOpenFailed;
            return;
        }
        ImportHtml(text);
        return;
    }

    if (!ImportIsWebAddress(m_strSource))
    {
        m_nResult = ResultOpenFailed;
        return;
    }
    // The page itself is fetched without StartFetch, so it uses up neither the fetch count nor the
    // time budget. Its bytes are still charged by EndFetch.
    CHttpClient client;
    client.SetTimeout(FetchTimeoutSeconds);
    client.SetMaxSize(std::min(MaxSourceBytes, MaxDownloadBytes));
    // Must be the size given to the client, because EndFetch compares it with what is left of the
    // total.
    m_fetchLimit = std::min(MaxSourceBytes, MaxDownloadBytes);
    std::string body;
    const bool fetched = client.Get(m_strSource, body);
    // Called before the failure is handled: if the page broke the total limit, this sets
    // m_downloadTooLarge, and Entry reports that in place of ResultOpenFailed.
    EndFetch(client, fetched, body.size());
    if (!fetched)
    {
        m_nResult = ResultOpenFailed;
        return;
    }
    if (!ImportLooksLikeHtml(body))
    {
        m_nResult = ResultWrongFormat;
        return;
    }
    ImportHtml(ImportDecodeBytes(body));
}

void CImportHtmlThread::ImportHtml(const wxString& html)
{
    CHtmlParser parser;
    parser.SetStopFlag(&m_stop);
    // The document owns the nodes that all pointers below lead to, so it has to live until the end
    // of this method.
    std::unique_ptr<CHtmlParser::CHtmlDocument> document(parser.Parse(html));
    // A stopped parse may have read just part of the page, so nothing is taken from it.
    if (IsStopped())
        return;
    // Without an HTML element the import ends with no records, and m_nResult stays at ResultDone.
    CImportElement* root = document->GetNodes().FindElement("HTML");
    if (!root)
        return;

    if (CImportElement* head = root->GetChildren().FindElement("HEAD"))
    {
        const CHtmlParser::CHtmlNodeCollection& children = head->GetChildren();
        for (size_t i = 0; i < children.GetCount() && !IsStopped(); ++i)
        {
            auto* element = dynamic_cast<CImportElement*>(children.Item(i));
            if (!element)
                continue;
            const wxString name = element->GetElementName().Upper();
            if (name == "TITLE")
            {
                // The flag tells an empty title from a missing one; the other page fields work the
                // same way. When a tag comes twice, the later one replaces the value.
                m_page.hasTitle = true;
                m_page.title = ImportElementText(element);
            }
            else if (name == "META")
            {
                const wxString metaName = element->GetAttribute("NAME").Upper();
                const wxString content = element->GetAttribute("CONTENT");
                if (metaName == "AUTHOR")
                {
                    m_page.hasAuthor = true;
                    m_page.author = content;
                }
                else if (metaName == "DESCRIPTION")
                {
                    m_page.hasDescription = true;
                    m_page.description = content;
                }
                else if (metaName == "KEYWORDS")
                {
                    m_page.hasKeywords = true;
                    m_page.keywords = content;
                }
            }
            else if (name == "STYLE")
            {
                ImportStyleSheet(ImportStyleElementText(element));
            }
            else if (name == "LINK")
            {
                const wxString href = element->GetAttribute("href");
                if (href.empty())
                    continue;
                if (m_bLocalFile && !ImportIsWebAddress(href))
                {
                    // Empty when the name would lead out of the page's own folder or has a form
                    // that MakeAbsolute does not take.
                    const wxString path = MakeAbsolute(href);
                    wxLogNull quiet;
                    // When the size cannot be read, GetSize returns the largest possible value, so
                    // such a file is skipped as well.
                    if (path.empty() || !wxFileName::FileExists(path) ||
                        wxFileName::GetSize(path) > wxULongLong(MaxSourceBytes))
                        continue;
                    wxXmlFile file(path);
                    wxConvAuto conv;
                    if (file.Open(conv))
                        ImportStyleSheet(file.m_text);
                    continue;
                }
                // A style sheet on the web is fetched as a web address, never
                // looked for on this computer.
                wxString address = href;
                if (!m_bLocalFile)
                {
                    wxURI uri(href);
                    uri.Resolve(wxURI(m_strSource));
                    address = uri.BuildURI();
                }
                if (!ImportIsWebAddress(address))
                    continue;
                CHttpClient client;
                if (!StartFetch(client, MaxSourceBytes))
                    continue;
                std::string body;
                const bool fetched = client.Get(address, body);
                // Each Get after a successful StartFetch is followed by EndFetch, also when it
                // failed; otherwise the bytes would not be counted.
                EndFetch(client, fetched, body.size());
                // The test for a tag opener made on the page is left out here, as a style sheet
                // needs no "<".
                if (fetched && body.find('\0') == std::string::npos)
                    ImportStyleSheet(ImportDecodeBytes(body));
            }
        }
    }

    if (IsStopped())
        return;
    CImportElement* body = root->GetChildren().FindElement("BODY");
    // Chooses the walk for the whole body. ImportHtmlFindObjects looks for the same spelling in
    // the STYLE attributes, so the two texts have to change together.
    if (html.Contains("position:absolute"))
    {
        if (body)
            ImportHtmlFindObjects(body, -1, 0);
        return;
    }
    m_fluid = true;
    if (!body)
        return;
    m_strPendingText.clear();
    ImportHtmlFindObjectsFluid(body, 0);
    // Text after the last block is still pending when the walk ends; without this call it would be
    // lost.
    ImportHtmlAddText();
}

// Just the rules for body are used, and only after the sheet was read to its end. Case is kept
// because the path of a picture named in the rule can depend on it.
void CImportHtmlThread::ImportStyleSheet(const wxString& css)
{
    CCssParser parser;
    parser.m_bKeepCase = true;
    parser.SetStopFlag(&m_stop);
    wxString text = css;
    parser.Parse(text);
    if (!IsStopped() && parser.HasSection("body"))
        TakeBackground(parser);
}

void CImportHtmlThread::TakeBackground(CCssParser& parser)
{
    m_page.hasBackground = true;
    // The colour is made on the user interface thread from the rule.
    const wxString colour = parser.GetValue("body", "background-color");
    // Each sheet with a body rule adds an entry, an empty one when it names no colour, in the
    // order of the sheets. The position and repeat values below are replaced by the later sheet
    // instead.
    m_page.backgroundColors.Add(colour);

    const wxString image = ResolvePicture(parser.GetBackgroundImage("body"));
    m_page.backgroundImage = image;
    if (!image.empty())
        m_page.hasBackgroundImage = true;
    m_page.repeat = parser.GetBackgroundRepeat("body");
    m_page.horizontalAlignment = parser.GetBackgroundHorizontalAlignment("body");
    m_page.verticalAlignment = parser.GetBackgroundVerticalAlignment("body");
}

// Returns the record's place in m_objects, which fields use to refer to their form; records are
// just appended while the page is read, so the place stays right. Returns -1 when the list is
// full, and m_truncated then ends the walks.
int CImportHtmlThread::AddRecord(const CImportedObject& record)
{
    if (m_objects.size() >= static_cast<size_t>(MaxImportedObjects))
    {
        m_truncated = true;
        return -1;
    }
    m_objects.push_back(record);
    return static_cast<int>(m_objects.size()) - 1;
}

// Fills in everything but the rectangle and the form, which the callers set. The link is taken
// when the A element is the direct parent of the picture.
void CImportHtmlThread::TakeImage(CImportElement* image, CImportedObject& record)
{
    record.kind = CImportedObject::Image;
    record.fileName = ResolvePicture(image->GetAttribute("SRC"), &record.pictureSize);
    record.alternateText = image->GetAttribute("ALT");
    CImportElement* parent = image->GetParent();
    if (parent && parent->GetElementName().Upper() == "A")
    {
        record.link = ResolveLink(parent->GetAttribute("HREF"));
        record.linkTarget = parent->GetAttribute("TARGET");
    }
}

CImportElement* CImportHtmlThread::FindTag(CImportElement* element, const wxString& name)
{
    // Depth first, the element itself first, on a stack of our own.
    std::vector<CImportElement*> pending{element};
    while (!pending.empty())
    {
        CImportElement* current = pending.back();
        pending.pop_back();
        if (current->GetElementName().Upper() == name)
            return current;
        const CHtmlParser::CHtmlNodeCollection& children = current->GetChildren();
        // Pushed from last to first so that the first child is popped first: for P and then IMG, P
        // and all below it are searched before IMG.
        for (size_t i = children.GetCount(); i > 0; --i)
        {
            if (auto* child = dynamic_cast<CImportElement*>(children.Item(i - 1)))
                pending.push_back(child);
        }
    }
    return nullptr;
}

// Makes at most one object of each positioned element, judged by the first matching tag inside it;
// apart from a form's content, nothing below that element is walked again. The form argument is
// the place of the enclosing form in m_objects, or -1.
void CImportHtmlThread::ImportHtmlFindObjects(CImportElement* element, int form, int depth)
{
    if (depth > MaxNestingDepth || m_truncated || IsStopped())
        return;
    const CHtmlParser::CHtmlNodeCollection& children = element->GetChildren();
    for (size_t i = 0; i < children.GetCount() && !m_truncated && !IsStopped(); ++i)
    {
        auto* child = dynamic_cast<CImportElement*>(children.Item(i));
        if (!child)
            continue;
        const wxString style = child->GetAttribute("STYLE");
        // An element that is not positioned makes no object itself, but positioned ones may lie
        // below it.
        if (child->GetAttributes().GetCount() == 0 || !style.Contains("position:absolute"))
        {
            ImportHtmlFindObjects(child, form, depth + 1);
            continue;
        }

        CCssParser css;
        // "div" is merely the name under which the inline style is stored and read back; the
        // element's own tag plays no part.
        css.SplitAndAdd("div", style);
        long long left = ImportLeadingInteger(css.GetValue("div", "left"));
        long long top = ImportLeadingInteger(css.GetValue("div", "top"));
        // A missing or negative size becomes 0.
        const int width = std::max(0, ImportLeadingInteger(css.GetValue("div", "width")));
        const int height = std::max(0, ImportLeadingInteger(css.GetValue("div", "height")));
        // Fields are placed relative to their form, whose rectangle already holds page
        // coordinates. A field at 10, 5 in a form at 40, 100 lands at 50, 105.
        if (form >= 0)
        {
            left += m_objects[form].rect.x;
            top += m_objects[form].rect.y;
        }
        CImportedObject record;
        record.rect = wxRect(ImportClampPosition(left), ImportClampPosition(top), width, height);

        // A form is looked for first: a picture or a frame among its fields
        // must not turn the whole form into one object.
        if (CImportElement* formElement = FindTag(child, "FORM"))
        {
            record.kind = CImportedObject::Form;
            record.action = formElement->GetAttribute("ACTION");
            record.name = formElement->GetAttribute("NAME");
            record.encodingType = formElement->GetAttribute("ENCTYPE");
            record.acceptCharset = formElement->GetAttribute("ACCEPT-CHARSET");
            // 0 stands for POST and 1 for everything else, a missing METHOD included.
            record.method = formElement->GetAttribute("METHOD").Upper() == "POST" ? 0 : 1;
            // The form is added before its fields because they need its place. If the list is
            // full, the fields are left out with it.
            const int index = AddRecord(record);
            if (index >= 0)
                ImportHtmlFindObjects(formElement, index, depth + 1);
        }
        else if (CImportElement* image = FindTag(child, "IMG"))
        {
            TakeImage(image, record);
            record.form = form;
            AddRecord(record);
        }
        else if (CImportElement* frame = FindTag(child, "IFRAME"))
        {
            record.kind = CImportedObject::InlineFrame;
            record.form = form;
            record.link = frame->GetAttribute("SRC");
            record.name = frame->GetAttribute("NAME");
            AddRecord(record);
        }
        else if (CImportElement* input = FindTag(child, "INPUT"))
        {
            const wxString type = input->GetAttribute("TYPE").Upper();
            record.form = form;
            record.value = input->GetAttribute("VALUE");
            record.name = input->GetAttribute("NAME");
            // Button is the starting kind, which TEXT and FILE replace below. A buttonKind of 0 is
            // a checkbox, 1 a radio button and 2 a push button, whose buttonType is 1 for SUBMIT,
            // 2 for RESET and 0 for BUTTON. A type not listed, or none, makes no record.
            record.kind = CImportedObject::Button;
            if (type == "SUBMIT")
            {
                record.buttonKind = 2;
                record.buttonType = 1;
            }
            else if (type == "RESET")
            {
                record.buttonKind = 2;
                record.buttonType = 2;
            }
            else if (type == "BUTTON")
            {
                record.buttonKind = 2;
                record.buttonType = 0;
            }
            else if (type == "CHECKBOX")
                record.buttonKind = 0;
            else if (type == "RADIO")
                record.buttonKind = 1;
            else if (type == "TEXT")
                record.kind = CImportedObject::Editbox;
            else if (type == "FILE")
                record.kind = CImportedObject::FileUpload;
            else
                continue;
            input->WriteHTML(record.markup);
            AddRecord(record);
        }
        else if (CImportElement* textArea = FindTag(child, "TEXTAREA"))
        {
            record.kind = CImportedObject::TextArea;
            record.form = form;
            record.text = ImportElementText(textArea);
            record.name = textArea->GetAttribute("NAME");
            textArea->WriteHTML(record.markup);
            AddRecord(record);
        }
        else if (CImportElement* select = FindTag(child, "SELECT"))
        {
            record.kind = CImportedObject::Combobox;
            record.form = form;
            record.name = select->GetAttribute("NAME");
            const CHtmlParser::CHtmlNodeCollection& options = select->GetChildren();
            for (size_t n = 0; n < options.GetCount(); ++n)
            {
                auto* option = dynamic_cast<CImportElement*>(options.Item(n));
                if (!option)
                    continue;
                // An item is label, value and "No", divided by bars: an option Red with the VALUE
                // r gives "Red|r|No". Label and value are escaped, as a bar within them would
                // otherwise read as a divider.
                record.items.Add(EscapeItemField(ImportElementText(option)) + "|" +
                                 EscapeItemField(option->GetAttribute("VALUE")) + "|No");
            }
            select->WriteHTML(record.markup);
            AddRecord(record);
        }
        else if (CImportElement* button = FindTag(child, "BUTTON"))
        {
            record.kind = CImportedObject::Button;
            record.form = form;
            record.buttonKind = 2;
            record.buttonType = 0;
            record.value = ImportElementText(button);
            record.name = button->GetAttribute("NAME");
            button->WriteHTML(record.markup);
            AddRecord(record);
        }
        else
        {
            // Reached when none of the tags above was found. Only the text is taken, without the
            // markup inside, and an element with no text makes no object.
            const wxString text = ImportTrimText(ImportElementText(child));
            if (text.empty())
                continue;
            record.kind = CImportedObject::Text;
            record.form = form;
            record.text = FromSafeAttribute(text);
            AddRecord(record);
        }
    }
}

// Gathers text in m_strPendingText across nodes and nesting levels, so that a sentence broken up
// by links or spans stays one text object. ImportHtmlAddText turns what was gathered into a record
// when a block begins and once more at the end of the body.
void CImportHtmlThread::ImportHtmlFindObjectsFluid(CImportElement* element, int depth)
{
    if (depth > MaxNestingDepth || m_truncated || IsStopped())
        return;
    const CHtmlParser::CHtmlNodeCollection& children = element->GetChildren();
    for (size_t i = 0; i < children.GetCount() && !m_truncated && !IsStopped(); ++i)
    {
        CImportNode* node = children.Item(i);
        if (node->GetType() == CImportNode::Text)
        {
            // Blanks between words stay: white space becomes one blank,
            // and the pieces are trimmed only when a text object is made.
            const wxString piece = ImportCollapseSpaces(ImportElementText(node));
            // White space between tags does not start a new text.
            if (piece == " " && m_strPendingText.empty())
                continue;
            // Keeps a single blank where two pieces meet: "one " and " two" become "one two".
            if (piece.StartsWith(" ") && m_strPendingText.EndsWith(" "))
                m_strPendingText += piece.Mid(1);
            else
                m_strPendingText += piece;
            continue;
        }
        auto* child = dynamic_cast<CImportElement*>(node);
        if (!child)
            continue;
        const wxString name = child->GetElementName().Upper();
        if (name == "P" || name == "TABLE" || name == "DIV" || name == "ARTICLE" || name == "HEADER" ||
            name == "FOOTER" || name == "ASIDE" || name == "UL" || name == "OL")
        {
            // What came before the block becomes its own object first, so it stands ahead of the
            // block's content.
            ImportHtmlAddText();
            ImportHtmlFindObjectsFluid(child, depth + 1);
        }
        else if (name == "IMG")
        {
            CImportedObject record;
            // Content in reading order has no position in the source, so its records all start
            // with this same rectangle, and their order in m_objects carries the sequence.
            record.rect = wxRect(0, 0, 100, 100);
            TakeImage(child, record);
            AddRecord(record);
        }
        else if (name == "IFRAME" || name == "FORM" || name == "INPUT" || name == "SELECT" ||
                 name == "BUTTON" || name == "TEXTAREA" || name == "STYLE" || name == "SCRIPT" ||
                 name == "APPLET")
        {
            // Left out together with everything inside, so that script code, style rules and field
            // contents do not end up in the page's text.
            continue;
        }
        else if (name == "LI" || name == "H1" || name == "H2" || name == "H3" || name == "H4" ||
                 name == "HGROUP" || name == "A" || name == "SPAN")
        {
            // Walked without closing the pending text, so their words join the text around them.
            ImportHtmlFindObjectsFluid(child, depth + 1);
        }
        else
        {
            // Any other element, such as STRONG, gives its whole text in one piece and is not
            // walked further.
            const wxString piece = ImportTrimText(ImportCollapseSpaces(ImportElementText(child)));
            if (!piece.empty())
                m_strPendingText += piece;
        }
    }
}

void CImportHtmlThread::ImportHtmlAddText()
{
    const wxString text = ImportTrimText(m_strPendingText);
    // Cleared before anything else is decided, so the next block starts empty even when this text
    // held just blanks.
    m_strPendingText.clear();
    if (text.empty())
        return;
    CImportedObject record;
    record.kind = CImportedObject::Text;
    record.rect = wxRect(0, 0, 100, 100);
    record.text = FromSafeAttribute(text);
    AddRecord(record);
}

// Decides whether one more fetch may run, and with which limits. When the count or the time is
// used up, just this fetch is refused and the import goes on without it; when the bytes are used
// up, the whole import stops.
bool CImportHtmlThread::StartFetch(CHttpClient& client, size_t maxBytes)
{
    if (IsStopped())
        return false;
    const auto now = std::chrono::steady_clock::now();
    // The clock starts with the first fetch made through here, not with the import.
    if (m_fetchCount == 0)
        m_fetchStart = now;
    const long long spent = std::chrono::duration_cast<std::chrono::seconds>(now - m_fetchStart).count();
    if (m_fetchCount >= MaxFetches || spent >= FetchBudgetSeconds)
        return false;
    if (m_downloaded >= MaxDownloadBytes)
    {
        m_downloadTooLarge = true;
        m_stop = true;
        return false;
    }
    ++m_fetchCount;
    // The time budget also caps a single fetch: with 5 seconds left, the timeout is 5 at most. It
    // is at least 1, since a spent budget was turned away above.
    client.SetTimeout(static_cast<long>(std::min<long long>(FetchTimeoutSeconds, FetchBudgetSeconds - spent)));
    // The smaller of the file's own limit and the bytes left; kept so that EndFetch can tell which
    // of the two was reached.
    m_fetchLimit = std::min(maxBytes, MaxDownloadBytes - m_downloaded);
    client.SetMaxSize(m_fetchLimit);
    return true;
}

void CImportHtmlThread::EndFetch(const CHttpClient& client, bool ok, size_t bytes)
{
    if (ok)
    {
        // Capped so that m_downloaded does not pass MaxDownloadBytes; the unsigned subtractions
        // here and in StartFetch would otherwise wrap to huge values.
        m_downloaded += std::min(bytes, MaxDownloadBytes - m_downloaded);
        return;
    }
    // Too large for what was left of the import's bytes, not only for one
    // file: the import stops.
    if (ImportFetchTooLarge(client) && m_fetchLimit == MaxDownloadBytes - m_downloaded)
    {
        m_downloaded = MaxDownloadBytes;
        m_downloadTooLarge = true;
        m_stop = true;
    }
}

wxString CImportHtmlThread::MakeAbsolute(const wxString& path) const
{
    const wxString name = path.Strip(wxString::both);
    // Refuses absolute paths, home folders, backslashes and, through the colon, anything with a
    // scheme. An empty result means that no file is named.
    if (name.empty() || name.StartsWith("/") || name.StartsWith("~") || name.Contains("\\") || name.Contains(":"))
        return wxString();
    // "./a/./b" is "a/b"; every other component must be a safe name, so no
    // ".." and no empty component.
    wxString relative;
    // Empty parts are kept: "a//b" stays as it is and is refused by the join, instead of quietly
    // turning into "a/b".
    wxStringTokenizer parts(name, "/", wxTOKEN_RET_EMPTY_ALL);
    while (parts.HasMoreTokens())
    {
        const wxString part = parts.GetNextToken();
        if (part == ".")
            continue;
        if (!relative.empty())
            relative += "/";
        relative += part;
    }
    wxFileName source(m_strSource);
    source.MakeAbsolute();
    // For a page in /site, "img/./a.png" gives "/site/img/a.png".
    return SafeJoinRelativePath(source.GetPath(), relative);
}

wxString CImportHtmlThread::ResolveLink(const wxString& link) const
{
    if (link.empty() || ImportIsFileLink(link))
        return wxString();
    // A local page's link stays as written, even when relative; for a web page, one with a scheme
    // such as "mailto:" stays too, and the rest are resolved against the page.
    if (m_bLocalFile)
        return link;
    wxURI uri(link);
    if (uri.HasScheme())
        return link;
    uri.Resolve(wxURI(m_strSource));
    const wxString resolved = uri.BuildURI();
    // Resolving makes a new address, so the file test is made on it once more.
    return ImportIsFileLink(resolved) ? wxString() : resolved;
}

// Returns the path of a picture that decodes, and only then sets size to more than 0, 0. Otherwise
// the result is the address that was not fetched, the full path of a file that does not exist, or
// an empty string when the name is refused or the file does not decode.
wxString CImportHtmlThread::ResolvePicture(const wxString& path, wxSize* size)
{
    if (size)
        *size = wxSize(0, 0);
    if (path.empty())
        return path;
    wxString resolved = path;
    wxString local;
    // Can change resolved even when it returns false: for a web page it then holds the full
    // address, or nothing.
    const bool fetched = DownloadFileIfNeeded(resolved);
    if (fetched)
    {
        local = resolved;
    }
    else
    {
        // A web address that was not fetched names no file here.
        if (!m_bLocalFile || ImportIsWebAddress(resolved))
            return resolved;
        local = MakeAbsolute(resolved);
        // A missing file keeps its name, as an address that could not be
        // fetched does; nothing is read from it.
        if (local.empty() || !wxFileName::Exists(local))
            return local;
    }
    const wxSize decoded = ImportDecodedPictureSize(local);
    if (decoded.x <= 0 || decoded.y <= 0)
    {
        // Not a picture that can be shown: not taken, and a fetched copy
        // is not kept.
        if (fetched)
        {
            wxLogNull quiet;
            wxRemoveFile(local);
        }
        return wxString();
    }
    if (size)
        *size = decoded;
    return local;
}

// On true, path names the local copy. On false, a local page's path is unchanged, while a web
// page's path has become the full address, or is empty when that is no http or https address.
bool CImportHtmlThread::DownloadFileIfNeeded(wxString& path)
{
    wxString address = path.Strip(wxString::both);
    if (!m_bLocalFile)
    {
        // Everything a web page names is a web address, resolved against
        // the page's own; anything else (a "file:" address, another scheme)
        // names nothing that is read.
        wxURI uri(address);
        uri.Resolve(wxURI(m_strSource));
        address = uri.BuildURI();
        if (!ImportIsWebAddress(address))
        {
            path.clear();
            return false;
        }
        path = address;
    }
    else if (!ImportIsWebAddress(address))
    {
        return false;
    }

    CHttpClient client;
    // Asked before any folder is made, so an import with no fetch left creates none.
    if (!StartFetch(client, PictureMaxBytes))
        return false;
    // Made for the first picture and then shared by all pictures of this import.
    if (m_downloadFolder.empty())
    {
        const wxString parent = GetImportFolder();
        if (!MakeSureDirectoryPathExists(parent))
            return false;
        // mkdtemp writes the unique ending over the X letters in place, so it needs a string of
        // its own that can be changed. Imports running side by side thus get separate folders.
        std::string pattern((parent + "/page-XXXXXX").fn_str());
        if (!mkdtemp(pattern.data()))
            return false;
        m_downloadFolder = wxString(pattern.c_str(), *wxConvFileName);
    }

    // The file's own name from the address, as one safe name of this
    // import's folder, numbered when an earlier picture took it.
    const wxURI uri(address);
    // Unescaped before it is cut, so an encoded slash divides too: "/img/a%2Fb.png" gives "b.png".
    wxString name = wxURI::Unescape(uri.GetPath()).AfterLast('/');
    if (!IsSafePathComponent(name))
        name = "download";
    wxString candidate = name;
    for (int number = 1; wxFileName::Exists(m_downloadFolder + "/" + candidate); ++number)
    {
        // Each number stands for a name already taken; the bound ends the search after at most
        // MaxFetches of them.
        if (number > MaxFetches)
            return false;
        candidate = NumberedFileName(name, number);
    }
    const wxString local = SafeJoinPath(m_downloadFolder, candidate);
    if (local.empty())
        return false;

    const bool fetched = client.GetToFile(address, local);
    wxULongLong bytes = 0;
    if (fetched)
        bytes = wxFileName::GetSize(local);
    // Also called after a failure, so that a picture too large for the bytes left ends the import.
    // A size that cannot be read is charged as 0.
    EndFetch(client, fetched, bytes == wxInvalidSize ? 0 : static_cast<size_t>(bytes.GetValue()));
    if (!fetched)
        return false;
    path = local;
    return true;
}
