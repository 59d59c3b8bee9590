// Positioned object layout: the entries of a page or container, their
// wrappers and the stacking numbers.
#include "html/HtmlGenerator.h"
#include "foundation/HtmlFunctions.h"

#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "foundation/Geometry.h"
#include "foundation/UrlFunctions.h"
#include "html/HtmlObject.h"
#include "objects/forms/WebForm.h"

#include <cwchar>
#include <vector>

namespace
{
const wxString LayoutZIndexMark = "$Z_INDEX$";

// Decimal text of a number; the toolkit's formatting is several times
// slower, and every object of every page needs a handful of these.
// Writes the digits so that they end at end; where they start.
wxChar* LayoutDigits(int value, wxChar* end)
{
    wxChar* at = end;
    const bool negative = value < 0;
    unsigned int rest = negative ? 0u - static_cast<unsigned int>(value) : static_cast<unsigned int>(value);
    do
    {
        *--at = static_cast<wxChar>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (negative)
        *--at = '-';
    return at;
}

wxString LayoutDecimal(int value)
{
    wxChar digits[16];
    const wxChar* at = LayoutDigits(value, digits + 16);
    return wxString(at, static_cast<size_t>(digits + 16 - at));
}

// Appends the decimal text of a number without a string of its own.
void LayoutAppendDecimal(wxString& out, int value)
{
    wxChar digits[16];
    const wxChar* at = LayoutDigits(value, digits + 16);
    out.append(at, static_cast<size_t>(digits + 16 - at));
}

// Every $Z_INDEX$ in html replaced by the number, where it stands: the
// number has no "$", so the search goes on after it, as Replace does.
void LayoutNumberInPlace(wxString& html, int number)
{
    size_t found = html.find(LayoutZIndexMark);
    if (found == wxString::npos)
        return;
    const wxString digits = LayoutDecimal(number);
    while (found != wxString::npos)
    {
        html.replace(found, LayoutZIndexMark.length(), digits);
        found = html.find(LayoutZIndexMark, found + digits.length());
    }
}

// Appends html and a line end to out, every $LEFT$, $TOP$, $WIDTH$ and
// $HEIGHT$ in it replaced by the rectangle's figures and, given a number,
// every $Z_INDEX$ by it, in one pass. The marks have a "$" only at their ends
// and the figures none, so while no two marks share a "$" this is what
// replacing them one after the other gives (the stacking number first, as
// LayoutNumberInPlace does); when two do, the order decides, and nothing is
// appended and false returned.
bool LayoutAppendPlaced(wxString& out, const wxString& html, const wxRect& r, const int* zIndex = nullptr)
{
    struct Mark
    {
        const wxStringCharType* Text;
        size_t Length;
    };
    static const Mark marks[] = {{wxS("$LEFT$"), 6},  {wxS("$TOP$"), 5},      {wxS("$WIDTH$"), 7},
                                 {wxS("$HEIGHT$"), 8}, {wxS("$Z_INDEX$"), 9}};
    const int markCount = zIndex ? 5 : 4;
    struct Found
    {
        size_t At;
        int Mark;
    };
    thread_local std::vector<Found> found;
    found.clear();
    const wxStringCharType* text = html.wx_str();
    const size_t length = html.length();
    size_t at = 0;
    size_t sharedDollar = wxString::npos; // the closing "$" of the last mark
    while (at < length)
    {
        const wxStringCharType* dollar = std::wmemchr(text + at, wxS('$'), length - at);
        if (!dollar)
            break;
        at = static_cast<size_t>(dollar - text);
        int which = -1;
        for (int m = 0; m < markCount && which < 0; ++m)
            if (marks[m].Length <= length - at && std::wmemcmp(dollar, marks[m].Text, marks[m].Length) == 0)
                which = m;
        if (which < 0)
        {
            ++at;
            continue;
        }
        if (at == sharedDollar)
            return false;
        found.push_back(Found{at, which});
        // The closing "$" is looked at again: a mark starting there shares it.
        at += marks[which].Length - 1;
        sharedDollar = at;
    }
    if (found.empty())
    {
        out << html << wxS("\r\n");
        return true;
    }
    const int values[] = {r.x, r.y, r.width, r.height, zIndex ? *zIndex : 0};
    size_t from = 0;
    for (const Found& mark : found)
    {
        out.append(html, from, mark.At - from);
        LayoutAppendDecimal(out, values[mark.Mark]);
        from = mark.At + marks[mark.Mark].Length;
    }
    out.append(html, from, wxString::npos);
    out << wxS("\r\n");
    return true;
}

// The object's rectangle as the layout places it.
wxRect LayoutRect(CZelvanObject& object)
{
    wxRect rect = object.GetRealRect();
    NormalizeRect(rect);
    const int border = object.GetBorderWidth();
    if (border != 0)
    {
        rect.width -= 2 * border;
        rect.height -= 2 * border;
    }
    return rect;
}

bool LayoutIsMenuBar(CZelvanObject* object)
{
    // The classes are registered once, before any page is written.
    static const wxClassInfo* const info = wxClassInfo::FindClass(wxS("CWebMenuBar"));
    return info && object->IsKindOf(info);
}

CZelvanObject* LayoutFindContainer(CZelvanObjectList& objects, int id)
{
    for (CZelvanObject* object : objects)
        if (object && object->ObjectID == id)
            return object;
    return nullptr;
}
} // namespace

int CHtmlGenerator::s_ZIndex = 1;

void CHtmlGenerator::ResetZIndex()
{
    s_ZIndex = 0;
}

int CHtmlGenerator::NextZIndex()
{
    return s_ZIndex++;
}

void CHtmlGenerator::NumberPlaceholders(wxString& text)
{
    // One pass: each placeholder takes the next number in turn.
    size_t found = text.find(LayoutZIndexMark);
    if (found == wxString::npos)
        return;
    wxString result;
    result.reserve(text.length() + 16);
    size_t from = 0;
    while (found != wxString::npos)
    {
        result.append(text, from, found - from);
        result += LayoutDecimal(s_ZIndex++);
        from = found + LayoutZIndexMark.length();
        found = text.find(LayoutZIndexMark, from);
    }
    result.append(text, from, wxString::npos);
    text.swap(result);
}

void CHtmlGenerator::AddHTMLObject(wxString& html, wxRect& rect, wxString& backgroundColor,
                                   wxString& backgroundImage, int horizontalAlign, int verticalAlign, bool useDiv,
                                   bool isMenuBar, wxString& name, int opacity, bool visible, wxString& customStyle)
{
    CHtmlObject* entry = new CHtmlObject();
    // The fragment, name, colour and style are taken over, not copied: the
    // callers are done with them.
    entry->m_html.swap(html);
    entry->m_rect = rect;
    entry->m_backgroundColor.swap(backgroundColor);
    entry->m_backgroundImage = backgroundImage;
    entry->m_horizontalAlign = horizontalAlign;
    entry->m_verticalAlign = verticalAlign;
    entry->m_useDiv = useDiv;
    entry->m_isMenuBar = isMenuBar;
    entry->m_name.swap(name);
    entry->m_opacity = opacity;
    entry->m_visible = visible;
    entry->m_customStyle.swap(customStyle);
    m_objects.push_back(entry);
}

wxString CHtmlGenerator::RenderFixedPageLayout()
{
    LayOutEntries(m_body);
    return m_body;
}

void CHtmlGenerator::LayOutEntries(wxString& out)
{
    const bool cssInSubFolder = m_externalStyleSheet && !CZelvanObject::GetSafePublishSubFolder(wxS("x.css")).empty();
    // Room for every entry and its wrapper, so that the text grows once.
    size_t length = out.length();
    for (const CHtmlObject* entry : m_objects)
        length += entry->m_html.length() + 320;
    if (out.capacity() < length)
        out.reserve(length);
    for (CHtmlObject* entry : m_objects)
    {
        // The stacking number stays with the entry: laid out again, it
        // keeps its number.
        if (!entry->m_numbered)
        {
            entry->m_zIndex = s_ZIndex;
            entry->m_numbered = true;
        }
        const wxRect& r = entry->m_rect;
        if (!entry->m_useDiv && LayoutAppendPlaced(out, entry->m_html, r, &entry->m_zIndex))
        {
            ++s_ZIndex;
            continue;
        }
        LayoutNumberInPlace(entry->m_html, entry->m_zIndex);
        if (!entry->m_useDiv && LayoutAppendPlaced(out, entry->m_html, r))
        {
            ++s_ZIndex;
            continue;
        }
        wxString background;
        if (!entry->m_backgroundColor.empty())
            background << wxS("background-color:") << entry->m_backgroundColor << wxS(";");
        if (!entry->m_backgroundImage.empty())
        {
            wxString location;
            if (IsURL(entry->m_backgroundImage))
                location = entry->m_backgroundImage;
            else
            {
                wxString prefix = cssInSubFolder ? wxS("../") : wxS("");
                prefix += CZelvanObject::GetSafePublishSubFolder(entry->m_backgroundImage);
                if (!prefix.empty())
                    location << prefix << wxS("/");
                location << URLEncode(StripFileName(entry->m_backgroundImage));
            }
            background << wxS("background-image:url(") << location << wxS(");");
        }
        const wxChar* align = wxS("text-align:left;");
        if (entry->m_horizontalAlign == 1)
            align = wxS("text-align:center;");
        else if (entry->m_horizontalAlign == 2)
            align = wxS("text-align:right;");
        else if (entry->m_horizontalAlign == 3)
            align = wxS("text-align:justify;");

        if (entry->m_useDiv)
        {
            wxString opacity;
            if (entry->m_opacity != 100)
            {
                const double fraction = entry->m_opacity / 100.0;
                opacity = wxString::Format("opacity:%0.2f;-moz-opacity:%0.2f;-khtml-opacity:%0.2f;filter:alpha(opacity=%d);",
                                           fraction, fraction, fraction, entry->m_opacity);
            }
            out << wxS("<div id=\"zv_");
            AppendSafeAttribute(out, entry->m_name);
            out << wxS("\" style=\"margin:0;padding:0;position:absolute;left:");
            LayoutAppendDecimal(out, r.x);
            out << wxS("px;top:");
            LayoutAppendDecimal(out, r.y);
            out << wxS("px;width:");
            LayoutAppendDecimal(out, r.width);
            out << wxS("px;height:");
            LayoutAppendDecimal(out, r.height);
            out << wxS("px;") << background << opacity << (entry->m_visible ? wxS("") : wxS("visibility:hidden;"))
                << align << wxS("z-index:");
            LayoutAppendDecimal(out, s_ZIndex + (entry->m_isMenuBar ? 1000 : 0));
            out << wxS(";") << entry->m_customStyle << wxS("\">\r\n") << entry->m_html << wxS("</div>\r\n");
        }
        else
        {
            wxString html = entry->m_html;
            html.Replace(wxS("$LEFT$"), LayoutDecimal(r.x));
            html.Replace(wxS("$TOP$"), LayoutDecimal(r.y));
            html.Replace(wxS("$WIDTH$"), LayoutDecimal(r.width));
            html.Replace(wxS("$HEIGHT$"), LayoutDecimal(r.height));
            out << html << wxS("\r\n");
        }
        ++s_ZIndex;
    }
}

wxString CHtmlGenerator::RenderObjectHTML(CZelvanObject& object, CZelvanObjectList& objects)
{
    auto* form = wxDynamicCast(&object, CWebForm);
    if (!form)
        return object.GetHTMLCode(false);
    // The form finds members that are not on its page among these objects.
    form->RenderList = &objects;
    const wxString html = form->GetHTMLCode(false);
    form->RenderList = nullptr;
    return html;
}

wxString CHtmlGenerator::GetHTML(CZelvanPageItem* item, CZelvanObjectList& objects, wxPoint& offset,
                                 bool includeContained)
{
    for (CZelvanObject* object : objects)
    {
        if (!object)
            continue;
        wxRect rect = LayoutRect(*object);
        rect.x += offset.x;
        rect.y += offset.y;
        wxString html = RenderObjectHTML(*object, objects);
        wxString backgroundColor = object->GetBkColor();
        wxString backgroundImage = object->GetBkImage();
        if (!includeContained && (object->ContainerID != -1 || object->ReservedValue != -1))
            continue;
        bool visible = object->IsVisible();
        if (object->ContainerID != -1)
        {
            CZelvanObject* container = LayoutFindContainer(objects, object->ContainerID);
            if (!container && object->PageItem)
                container = LayoutFindContainer(object->PageItem->Page.Objects, object->ContainerID);
            if (container && !container->IsVisible())
                visible = true;
        }
        wxString name = object->Name;
        wxString customStyle = object->GetCustomStyle();
        AddHTMLObject(html, rect, backgroundColor, backgroundImage, object->GetHorizontalAlign(),
                      object->GetVerticalAlign(), object->UseDIV(), LayoutIsMenuBar(object), name,
                      object->GetOpacity(), visible, customStyle);
    }
    return RenderFixedPageLayout();
}
