/*
 * Keeps an element's attributes in two parallel lists and converts them from and to name="value"
 * text. Parsing fills the lists, decoding the values only on request, and rendering writes them
 * back with the values escaped. An index found in the name list is used directly in the value
 * list, so both must grow together and keep the same order. Single lookups scan the names, while
 * parsing a whole text goes through a temporary hash map.
 */
#include "foundation/XmlElement.h"

#include <wx/html/htmlpars.h>

#include <cwchar>
#include <string>
#include <unordered_map>

wxIMPLEMENT_DYNAMIC_CLASS(CXmlElement, wxObject);

namespace
{
int FindAttributeIndex(const wxArrayString& names, const wxString& name)
{
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].IsSameAs(name, false))
            return static_cast<int>(i);
    return -1;
}

// Attribute names compare without regard to case, as IsSameAs does.
std::wstring AttributeKey(const wxString& name)
{
    return name.Lower().ToStdWstring();
}

// Escapes a value for a double-quoted attribute.
wxString EscapeAttributeValue(const wxString& value)
{
    wxString out;
    out.reserve(value.length());
    for (wxUniChar ch : value)
    {
        switch (ch.GetValue())
        {
        // Each source character is looked at once, so the "&" that an escape adds is not escaped
        // again: a<b gives a&lt;b, not a&amp;lt;b.
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += ch; break;
        }
    }
    return out;
}

bool IsEntityChar(wxUniChar ch)
{
    const wxUniChar::value_type c = ch.GetValue();
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '_' || c == '#';
}

// "#233" or "#xE9" to its character; 0 when it is not a valid reference.
wchar_t DecodeNumericReference(const wxString& entity)
{
    // Expects the caller to have seen "#" at index 0; the digits start behind it, or behind the
    // "x".
    size_t pos = 1;
    unsigned base = 10;
    if (entity.length() > 1 && (entity[1] == 'x' || entity[1] == 'X'))
    {
        base = 16;
        pos = 2;
    }
    // A bare "#" or "#x" has no digits.
    if (pos >= entity.length())
        return 0;

    unsigned long code = 0;
    for (; pos < entity.length(); ++pos)
    {
        const wxUniChar::value_type c = entity[pos].GetValue();
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return 0;
        // For "#xE9" the code goes from 14 to 14 * 16 + 9 = 233.
        code = code * base + digit;
        // Testing after every digit keeps the code small enough that a long run of digits cannot
        // overflow it.
        if (code > 0x10FFFF)
            return 0;
    }
    // Surrogate values are not characters, and 0 is the failure result, so neither can be returned
    // as a decoded one.
    if (code == 0 || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return static_cast<wchar_t>(code);
}
} // namespace

CXmlElement::CXmlElement()
    : m_parent(nullptr)
    , m_childIndex(0)
{
}

CXmlElement::~CXmlElement()
{
    DeleteChildren();
}

void CXmlElement::DeleteChildren()
{
    // Iterative, so that no depth of tree can exhaust the stack.
    std::vector<CXmlElement*> pending;
    pending.swap(m_children);
    while (!pending.empty())
    {
        CXmlElement* element = pending.back();
        pending.pop_back();
        pending.insert(pending.end(), element->m_children.begin(), element->m_children.end());
        // The destructor calls DeleteChildren too; with the list left filled, it would delete
        // children that are already pending here.
        element->m_children.clear();
        delete element;
    }
}

wxString CXmlElement::GetAttribute(const wxString& name) const
{
    const int index = FindAttributeIndex(m_attributeNames, name);
    // The caller cannot tell a missing attribute from one with an empty value.
    return index < 0 ? wxString() : m_attributeValues[index];
}

void CXmlElement::SetAttribute(const wxString& name, const wxString& value)
{
    const int index = FindAttributeIndex(m_attributeNames, name);
    if (index >= 0)
    {
        m_attributeValues[index] = value;
        return;
    }
    m_attributeNames.Add(name);
    m_attributeValues.Add(value);
}

bool CXmlElement::ParseAttributes(const wchar_t* text)
{
    return ParseAttributeText(text, false);
}

// A name is the trimmed text up to the next "=", and its value lies between the next two double
// quotes. In a="1" B="2" the second round starts behind the quote after 1 and trims " B" to "B".
// Text with no further "=" is ignored.
bool CXmlElement::ParseAttributeText(const wchar_t* text, bool decodeValues)
{
    if (!text)
        return true;

    // Positions of the names held, so that a long attribute text is read in
    // time linear in its length.
    std::unordered_map<std::wstring, size_t> known;
    known.reserve(m_attributeNames.size());
    // emplace keeps the first position of a repeated key, which is the one FindAttributeIndex
    // would return.
    for (size_t i = 0; i < m_attributeNames.size(); ++i)
        known.emplace(AttributeKey(m_attributeNames[i]), i);

    const wchar_t* pos = text;
    while (*pos)
    {
        const wchar_t* equals = std::wcschr(pos, L'=');
        if (!equals)
            break;

        wxString name(pos, equals - pos);
        name.Trim(true).Trim(false);

        wxString value;
        bool last = false;
        const wchar_t* open = std::wcschr(equals + 1, L'"');
        if (!open)
        {
            // Without an opening quote the name is still stored, with an empty value.
            last = true;
        }
        else
        {
            const wchar_t* close = std::wcschr(open + 1, L'"');
            if (!close)
            {
                // An unclosed value takes the rest of the text.
                value = wxString(open + 1);
                last = true;
            }
            else
            {
                value = wxString(open + 1, close - open - 1);
                pos = close + 1;
            }
        }

        std::wstring key = AttributeKey(name);
        const auto found = known.find(key);
        // At the limit a known name can still get a new value; only a new name stops the parsing,
        // and the pairs stored before it stay.
        if (found == known.end() && m_attributeNames.size() >= MaxAttributes)
            return false;
        const wxString stored = decodeValues ? UnescapeXML(value) : value;
        if (found != known.end())
            m_attributeValues[found->second] = stored;
        else
        {
            // The size before the two Add calls is the index the new pair will get.
            known.emplace(std::move(key), m_attributeNames.size());
            m_attributeNames.Add(name);
            m_attributeValues.Add(stored);
        }
        if (last)
            break;
    }
    return true;
}

void CXmlElement::RenderAttributes()
{
    m_attributes.clear();
    for (size_t i = 0; i < m_attributeNames.size(); ++i)
    {
        m_attributes << m_attributeNames[i] << "=\"" << EscapeAttributeValue(m_attributeValues[i])
                     << "\" ";
    }
}

// Decodes in a single pass and does not read its own output again, so "&amp;lt;" becomes "&lt;"
// and not "<".
wxString CXmlElement::UnescapeXML(const wxString& text)
{
    if (text.find('&') == wxString::npos)
        return text;

    const wxHtmlEntitiesParser entities;
    wxString out;
    out.reserve(text.length());

    const size_t length = text.length();
    size_t i = 0;
    while (i < length)
    {
        const wxUniChar ch = text[i];
        if (ch != '&')
        {
            out += ch;
            ++i;
            continue;
        }

        // A reference is "&", a run of name characters and an optional ";".
        size_t end = i + 1;
        while (end < length && IsEntityChar(text[end]))
            ++end;
        const wxString entity = text.substr(i + 1, end - i - 1);
        // This always lies past i, even for a lone "&", so the loop moves on.
        const size_t next = (end < length && text[end] == ';') ? end + 1 : end;

        wchar_t decoded = 0;
        if (!entity.empty())
        {
            if (entity[0] == '#')
                decoded = DecodeNumericReference(entity);
            else if (entity == "apos")
                decoded = L'\'';
            else
                decoded = entities.GetEntityChar(entity);
        }

        // Zero means not decoded: the reference is then copied as it stands, with its ";" if it
        // has one.
        if (decoded)
            out += decoded;
        else
            out += text.substr(i, next - i);
        i = next;
    }
    return out;
}
