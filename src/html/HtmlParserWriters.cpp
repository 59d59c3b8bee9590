// The parsed nodes written back as HTML or XHTML, their plain text, and the
// pass that turns pixel positions and sizes into percentages.
#include "html/HtmlParser.h"

#include "foundation/ColorFunctions.h"
#include "foundation/StringFunctions.h"

#include <wx/arrstr.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
using CHtmlNodeW = CHtmlParser::CHtmlNode;
using CHtmlElementW = CHtmlParser::CHtmlElement;
using CHtmlNodeCollectionW = CHtmlParser::CHtmlNodeCollection;

// Elements that are written with a closing tag even when they are empty.
bool HtmlWriterAlwaysClosed(const wxString& lowerName)
{
    static const wchar_t* const names[] = {L"textarea", L"iframe", L"div", L"li", L"ul", L"h1", L"h2",
                                           L"h3",       L"h4",     L"h5",  L"h6", L"span"};
    for (const wchar_t* name : names)
    {
        if (lowerName == name)
            return true;
    }
    return false;
}

// "<" before an element's name. A name that starts with "!" or "?" was read
// after a blank ("< !x"); without the blank it would read back as a
// declaration or a PHP block.
void HtmlWriterOpenTag(wxString& out, const wxString& name)
{
    out << '<';
    if (!name.empty() && (name[0] == '!' || name[0] == '?'))
        out << ' ';
    out << name;
}

// Walks the nodes below a collection in document order with a stack of its
// own: enter(element) before an element's children, leave(element) after
// them, leaf(node) for every node that is not an element.
template <typename Enter, typename Leave, typename Leaf>
void HtmlWriterWalk(CHtmlNodeCollectionW& nodes, Enter enter, Leave leave, Leaf leaf)
{
    struct Frame
    {
        CHtmlNodeCollectionW* nodes;
        CHtmlElementW* element; // whose children these are; null for the start
        size_t next;
    };
    std::vector<Frame> stack;
    stack.push_back(Frame{&nodes, nullptr, 0});
    while (!stack.empty())
    {
        Frame& frame = stack.back();
        if (frame.next == frame.nodes->GetCount())
        {
            CHtmlElementW* element = frame.element;
            stack.pop_back();
            if (element)
                leave(*element);
            continue;
        }
        CHtmlNodeW* node = frame.nodes->Item(frame.next++);
        if (auto* element = dynamic_cast<CHtmlElementW*>(node))
        {
            enter(*element);
            if (element->GetChildren().IsEmpty())
                leave(*element);
            else
                stack.push_back(Frame{&element->GetChildren(), element, 0});
        }
        else
            leaf(*node);
    }
}

// A style value as WriteHTML stores it: lower case except the addresses
// inside url(...), which keep the case of their file names, and every ": "
// made ":".
wxString HtmlWriterStyleValue(const wxString& value)
{
    wxString result;
    result.reserve(value.length());
    const size_t length = value.length();
    bool inUrl = false;
    wxUniChar quote = 0;
    for (size_t i = 0; i < length; ++i)
    {
        const wxUniChar c = value[i];
        if (c == ' ' && i > 0 && value[i - 1] == ':')
            continue;
        if (inUrl)
        {
            if (quote != 0)
            {
                if (c == quote)
                    quote = 0;
            }
            else if (c == '"' || c == '\'')
                quote = c;
            else if (c == ')')
                inUrl = false;
            result += c;
            continue;
        }
        if ((c == 'u' || c == 'U') && i + 3 < length && (value[i + 1] == 'r' || value[i + 1] == 'R') &&
            (value[i + 2] == 'l' || value[i + 2] == 'L') && value[i + 3] == '(')
        {
            result += "url(";
            i += 3;
            inUrl = true;
            continue;
        }
        result += static_cast<wxChar>(wxTolower(static_cast<wxChar>(c)));
    }
    return result;
}

// The whole number at the start of a text (blanks, an optional sign, then
// digits); 0 when there is none. Values beyond an int are held at its limits.
long long HtmlWriterLeadingNumber(const wxString& text)
{
    size_t i = 0;
    while (i < text.length() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.length() && (text[i] == '-' || text[i] == '+'))
    {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    const long long limit = std::numeric_limits<int>::max();
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        if (value <= limit)
            value = value * 10 + (text[i].GetValue() - '0');
    }
    if (value > limit)
        value = limit;
    return negative ? -value : value;
}

// The number as a percentage of the size: number x 100 / size, cut to a
// whole number, followed by "%"; 100% when the size is 0.
wxString HtmlWriterPercentText(const wxString& number, int size)
{
    int percent = 100;
    if (size != 0)
    {
        const double exact = std::trunc(static_cast<double>(HtmlWriterLeadingNumber(number)) * 100.0 / size);
        if (exact >= static_cast<double>(std::numeric_limits<int>::max()))
            percent = std::numeric_limits<int>::max();
        else if (exact <= static_cast<double>(std::numeric_limits<int>::min()))
            percent = std::numeric_limits<int>::min();
        else
            percent = static_cast<int>(exact);
    }
    return wxString::Format("%d%%", percent);
}

// A style value with its left, top, width and height declarations as
// percentages of the width or the height; every declaration ends in ";".
wxString HtmlWriterStyleRelative(const wxString& value, int width, int height)
{
    wxArrayString parts;
    Split(value, ";", parts);
    wxString result;
    result.reserve(value.length() + 8);
    for (const wxString& part : parts)
    {
        wxString property = part.BeforeFirst(':');
        property.Replace(" ", wxEmptyString);
        const bool horizontal = property == L"left" || property == L"width";
        const bool vertical = property == L"top" || property == L"height";
        if (!horizontal && !vertical)
        {
            result << part << ';';
            continue;
        }
        wxString number = part;
        number.Replace(property, wxEmptyString);
        number.Replace(":", wxEmptyString);
        number.Replace(" ", wxEmptyString);
        number.Replace("px", wxEmptyString);
        result << property << ':' << HtmlWriterPercentText(number, horizontal ? width : height) << ';';
    }
    return result;
}

// A width or height attribute as a percentage of the size.
wxString HtmlWriterSizeRelative(const wxString& value, int size)
{
    wxString number = value;
    number.Replace("px", wxEmptyString);
    return HtmlWriterPercentText(number, size);
}
} // namespace

// ---------------------------------------------------------------------------
// Simple nodes

void CHtmlParser::CHtmlText::WriteHTML(wxString& out)
{
    out += m_text;
}

void CHtmlParser::CHtmlText::WriteXML(wxString& out)
{
    out += m_text;
}

void CHtmlParser::CHtmlText::ExtractText(wxString& out) const
{
    out += m_text;
}

void CHtmlParser::CHtmlComment::WriteHTML(wxString& out)
{
    out << L"<!--" << m_text << L"-->";
}

void CHtmlParser::CHtmlComment::WriteXML(wxString& out)
{
    WriteHTML(out);
}

void CHtmlParser::CSgmlComment::WriteHTML(wxString& out)
{
    out << L"<!" << m_text;
    // A declaration cut off inside a quoted run gets its quote closed, so
    // that the ">" after it ends the declaration when it is read again.
    if (CountChars(m_text, '"') % 2 != 0)
        out << '"';
    out << '>';
}

void CHtmlParser::CSgmlComment::WriteXML(wxString& out)
{
    WriteHTML(out);
}

void CHtmlParser::CHtmlScript::WriteHTML(wxString& out)
{
    out += m_text;
}

void CHtmlParser::CHtmlScript::WriteXML(wxString& out)
{
    out += m_text;
}

void CHtmlParser::CHtmlStyleSheet::WriteHTML(wxString& out)
{
    out += m_text;
}

void CHtmlParser::CHtmlStyleSheet::WriteXML(wxString& out)
{
    out += m_text;
}

void CHtmlParser::CHtmlPHP::WriteHTML(wxString& out)
{
    out += m_text;
}

void CHtmlParser::CHtmlPHP::WriteXML(wxString& out)
{
    out += m_text;
}

void CHtmlParser::CHtmlElementClose::WriteHTML(wxString& out)
{
    out << L"</" << m_name.Lower() << '>';
}

void CHtmlParser::CHtmlElementClose::WriteXML(wxString& out)
{
    WriteHTML(out);
}

// ---------------------------------------------------------------------------
// Attributes

wxString CHtmlParser::CHtmlAttribute::ToString() const
{
    wxString out;
    AppendTo(out);
    return out;
}

void CHtmlParser::CHtmlAttribute::AppendTo(wxString& out) const
{
    out << m_name << '=';
    if (m_value.Find('"') == wxNOT_FOUND)
    {
        out << '"' << m_value << '"';
        return;
    }
    // A double quote inside the value would end it early: such a value is
    // written between apostrophes, or, when it holds both kinds of quote,
    // with its double quotes as character references.
    if (m_value.Find('\'') == wxNOT_FOUND)
    {
        out << '\'' << m_value << '\'';
        return;
    }
    wxString value = m_value;
    value.Replace("\"", "&quot;");
    out << '"' << value << '"';
}

// ---------------------------------------------------------------------------
// Elements

void CHtmlParser::CHtmlElement::WriteOpenHTML(wxString& out)
{
    for (CHtmlAttribute& attribute : m_attributes.m_attributes)
    {
        if (attribute.GetName().IsSameAs(L"style", false))
            attribute.SetValue(HtmlWriterStyleValue(attribute.GetValue()));
    }
    HtmlWriterOpenTag(out, m_name.Lower());
    for (const CHtmlAttribute& attribute : m_attributes.m_attributes)
    {
        out << ' ';
        attribute.AppendTo(out);
    }
    if (m_children.IsEmpty() && selfClosed)
        out << '/';
    out << '>';
}

void CHtmlParser::CHtmlElement::WriteCloseHTML(wxString& out) const
{
    const wxString name = m_name.Lower();
    // An empty element that was closed in the source keeps its closing tag:
    // without it, what follows would be read into it.
    if (!m_children.IsEmpty() || (!selfClosed && (closed || HtmlWriterAlwaysClosed(name))))
        out << L"</" << name << '>';
}

namespace
{
wxString HtmlWriterXmlName(const wxString& name)
{
    const wxString lower = name.Lower();
    if (lower == L"font")
        return L"span";
    if (lower == L"b")
        return L"strong";
    if (lower == L"i")
        return L"em";
    return lower;
}
} // namespace

void CHtmlParser::CHtmlElement::WriteOpenXML(wxString& out)
{
    std::vector<CHtmlAttribute>& attributes = m_attributes.m_attributes;
    const wxString lower = m_name.Lower();
    if (lower == L"font")
    {
        wxString declarations;
        std::vector<CHtmlAttribute> kept;
        kept.reserve(attributes.size());
        for (CHtmlAttribute& attribute : attributes)
        {
            if (attribute.GetName().IsSameAs(L"color", false))
                declarations << "color:" << attribute.GetValue() << ';';
            else if (attribute.GetName().IsSameAs(L"face", false))
                declarations << "font-family:" << GetCssFontFamily(attribute.GetValue(), true) << ';';
            else
                kept.push_back(attribute);
        }
        attributes.swap(kept);
        // The declarations join the first style attribute; a repeated style
        // attribute keeps its own value.
        bool styled = false;
        for (CHtmlAttribute& attribute : attributes)
        {
            if (attribute.GetName().IsSameAs(L"style", false))
            {
                wxString value = declarations + attribute.GetValue() + ";";
                value.Replace(";;", ";");
                attribute.SetValue(value);
                styled = true;
                break;
            }
        }
        if (!styled && !declarations.empty())
            attributes.emplace_back(L"style", declarations);
    }
    else if (lower == L"html")
    {
        // One namespace declaration: a second one would make the element
        // malformed.
        if (!m_attributes.GetAttribute(L"xmlns"))
            attributes.emplace_back(L"xmlns", "http://www.w3.org/1999/xhtml");
    }
    else if (lower == L"script")
    {
        std::vector<CHtmlAttribute> kept;
        kept.reserve(attributes.size());
        for (CHtmlAttribute& attribute : attributes)
        {
            if (!attribute.GetName().IsSameAs(L"language", false))
                kept.push_back(attribute);
        }
        attributes.swap(kept);
    }

    HtmlWriterOpenTag(out, HtmlWriterXmlName(m_name));
    for (const CHtmlAttribute& attribute : attributes)
    {
        out << ' ';
        attribute.AppendTo(out);
    }
    if (!m_children.IsEmpty())
        out << '>';
}

void CHtmlParser::CHtmlElement::WriteCloseXML(wxString& out) const
{
    const wxString name = HtmlWriterXmlName(m_name);
    if (!m_children.IsEmpty())
        out << L"</" << name << '>';
    else if (closed || HtmlWriterAlwaysClosed(name))
        out << L"></" << name << '>';
    else
        out << L"/>";
}

void CHtmlParser::CHtmlElement::WriteHTML(wxString& out)
{
    WriteOpenHTML(out);
    HtmlWriterWalk(
        m_children, [&out](CHtmlElement& element) { element.WriteOpenHTML(out); },
        [&out](CHtmlElement& element) { element.WriteCloseHTML(out); }, [&out](CHtmlNode& node) { node.WriteHTML(out); });
    WriteCloseHTML(out);
}

void CHtmlParser::CHtmlElement::WriteXML(wxString& out)
{
    WriteOpenXML(out);
    HtmlWriterWalk(
        m_children, [&out](CHtmlElement& element) { element.WriteOpenXML(out); },
        [&out](CHtmlElement& element) { element.WriteCloseXML(out); }, [&out](CHtmlNode& node) { node.WriteXML(out); });
    WriteCloseXML(out);
}

void CHtmlParser::CHtmlElement::ExtractText(wxString& out) const
{
    HtmlWriterWalk(
        const_cast<CHtmlNodeCollection&>(m_children), [](CHtmlElement&) {}, [](CHtmlElement&) {},
        [&out](CHtmlNode& node) { node.ExtractText(out); });
}

void CHtmlParser::CHtmlElement::ConvertToRelative(int width, int height)
{
    for (CHtmlAttribute& attribute : m_attributes.m_attributes)
    {
        const wxString name = attribute.GetName().Lower();
        if (name == L"style")
            attribute.SetValue(HtmlWriterStyleRelative(attribute.GetValue(), width, height));
        else if (name == L"width")
            attribute.SetValue(HtmlWriterSizeRelative(attribute.GetValue(), width));
        else if (name == L"height")
            attribute.SetValue(HtmlWriterSizeRelative(attribute.GetValue(), height));
    }
}

void CHtmlParser::CHtmlElement::MakeRelative(int width, int height)
{
    ConvertToRelative(width, height);
    // Inside the element every size becomes the whole of its container.
    HtmlWriterWalk(
        m_children, [](CHtmlElement& element) { element.ConvertToRelative(0, 0); }, [](CHtmlElement&) {},
        [](CHtmlNode& node) { node.MakeRelative(0, 0); });
}

// ---------------------------------------------------------------------------
// Collections

void CHtmlParser::CHtmlNodeCollection::WriteHTML(wxString& out)
{
    HtmlWriterWalk(
        *this, [&out](CHtmlElement& element) { element.WriteOpenHTML(out); },
        [&out](CHtmlElement& element) { element.WriteCloseHTML(out); }, [&out](CHtmlNode& node) { node.WriteHTML(out); });
}

void CHtmlParser::CHtmlNodeCollection::WriteXML(wxString& out)
{
    HtmlWriterWalk(
        *this, [&out](CHtmlElement& element) { element.WriteOpenXML(out); },
        [&out](CHtmlElement& element) { element.WriteCloseXML(out); }, [&out](CHtmlNode& node) { node.WriteXML(out); });
}

void CHtmlParser::CHtmlNodeCollection::MakeRelative(int width, int height)
{
    for (CHtmlNode* node : m_nodes)
        node->MakeRelative(width, height);
}
