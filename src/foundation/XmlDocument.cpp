/*
 * Turns XML text into a tree of elements under m_root and writes such a tree back. Load filters a
 * file's text and hands it to Parse, whose callbacks, driven by ReadTags, fill the element that
 * m_current points at; Store saves what Generate builds through AppendTag. Text stays escaped in
 * the tree: adding and setting escape it, GetChildElementData decodes it. Searches and walks share
 * the parent's m_childIndex, so a search moves the position of a walk over the same children.
 */
#include "foundation/XmlDocument.h"
#include "foundation/XmlFile.h"
#include "platform/AtomicFileWriter.h"

#include <wx/convauto.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <algorithm>
#include <string>

namespace
{
const wchar_t* const LineEnd = L"\r\n";

void AppendTabs(wxString& output, int count)
{
    // A negative count cast to size_t would ask for a huge run of tabs.
    if (count > 0)
        output.append(static_cast<size_t>(count), L'\t');
}

// Stored text is already escaped; a "<" or ">" in it can only come from a
// caller that set the text directly, and would break the markup.
void AppendStoredText(wxString& output, const wxString& text)
{
    // "&" passes unchanged because it starts the stored entities; escaping it again would turn
    // "&lt;" into "&amp;lt;".
    for (wxUniChar ch : text)
    {
        if (ch == '<')
            output += "&lt;";
        else if (ch == '>')
            output += "&gt;";
        else
            output += ch;
    }
}

} // namespace

CXmlDocument::CXmlDocument()
    : m_keepWhitespace(false)
    , m_depth(-1)
    , m_encoding("UTF-8")
    , m_current(&m_root)
{
}

CXmlDocument::~CXmlDocument() = default;

// m_root is a member, so it is reset field by field. Its name must end up empty: Parse takes that
// as the sign that the next opening tag is the root. m_rawXML, m_encoding and m_keepWhitespace are
// kept.
void CXmlDocument::DeleteContents()
{
    m_root.DeleteChildren();
    m_root.m_name.clear();
    m_root.m_attributes.clear();
    m_root.m_attributeNames.Clear();
    m_root.m_attributeValues.Clear();
    m_root.m_text.clear();
    m_root.m_parent = nullptr;
    m_root.m_childIndex = -1;
    m_current = &m_root;
}

bool CXmlDocument::Parse(const wxString& text)
{
    DeleteContents();
    m_rawXML = text;

    int depth = 0;
    size_t elements = 0;
    return ReadTags(
        text, m_keepWhitespace,
        [&](const wchar_t* run, size_t length) {
            // A later run replaces an earlier one: in "<a>x<b/>y</a>" the text of a is first x,
            // then y. An empty run assigns nothing.
            if (length > 0)
                m_current->m_text = wxString(run, length);
            if (!m_keepWhitespace)
                m_current->m_text.Trim(true).Trim(false);
        },
        [&](int kind, const wxString& inner) {
            if (kind == 0 || kind == 2)
            {
                CXmlElement* element = &m_root;
                // The first opening tag fills m_root itself and counts toward neither limit.
                // Closing the root leaves m_current there, so a later top-level element becomes
                // its child.
                if (!m_root.m_name.empty())
                {
                    // depth is the number of open elements below the root: 256 levels are
                    // accepted, and a tag that would open the 257th is refused.
                    if (depth >= MaxDepth || elements >= MaxElements)
                    {
                        DeleteContents();
                        return false;
                    }
                    element = new CXmlElement;
                    element->m_parent = m_current;
                    m_current->m_children.push_back(element);
                    m_current = element;
                    ++depth;
                    ++elements;
                }

                const size_t space = inner.find(L' ');
                if (space == wxString::npos)
                {
                    element->m_name = inner;
                }
                else
                {
                    element->m_name = inner.substr(0, space);
                    wxString attributes = inner.substr(space + 1);
                    attributes.Trim(true).Trim(false);
                    element->m_attributes = attributes;
                    if (!element->ParseAttributeText(attributes.wc_str(), true))
                    {
                        DeleteContents();
                        return false;
                    }
                }
            }
            // An empty tag was entered just above and is left at once. The root has no m_parent,
            // so a surplus closing tag cannot climb out of the tree or take depth below zero.
            if ((kind == 1 || kind == 2) && m_current->m_parent)
            {
                m_current = m_current->m_parent;
                --depth;
            }
            return true;
        });
}

// Judges each character by the one before it. "<br/>" collects "br/" and drops the slash at ">",
// giving 2 and "br"; "</b>" gives 1 and "b", as a slash right after "<" is not collected.
int CXmlDocument::ValidateTag(const wxString& tag, wxString& inner)
{
    inner.clear();
    if (tag.empty())
        return -1;

    int kind = 0;
    wchar_t previous = L' ';
    for (const wchar_t* p = tag.wc_str(); *p; ++p)
    {
        const wchar_t ch = *p;
        if (previous == L'<' && (ch == L'!' || ch == L'?'))
            return -1;
        if (previous == L'<' && ch == L'/')
        {
            kind = 1;
        }
        else if (previous == L'/' && ch == L'>')
        {
            // In "</>" the slash was not collected, so there is nothing to drop.
            if (!inner.empty())
                inner.RemoveLast();
            kind = 2;
        }
        else if (ch != L'<' && ch != L'>')
        {
            inner += ch;
        }
        previous = ch;
    }
    return kind;
}

bool CXmlDocument::Load(const wxString& path)
{
    // This failure alone leaves the current tree standing; the later ones empty it.
    if (!wxFileName::FileExists(path))
        return false;

    const wxULongLong size = wxFileName::GetSize(path);
    if (size != wxInvalidSize && size > static_cast<unsigned long long>(wxXmlFile::MaxFileSize))
    {
        wxLogError(_("The file \"%s\" is too large to be read."), path);
        DeleteContents();
        return false;
    }

    wxString text;
    {
        wxXmlFile file(path);
        wxConvAuto conv;
        if (file.Open(conv))
            text.swap(file.m_text);
    }

    std::wstring cleaned;
    cleaned.reserve(text.length());
    // This strips element text as well, so m_keepWhitespace cannot preserve line breaks or tabs of
    // a loaded file; they survive only in text given to Parse directly.
    for (const wchar_t* p = text.wc_str(), *end = p + text.length(); p < end; ++p)
    {
        if (*p != L'\n' && *p != L'\r' && *p != L'\t')
            cleaned += *p;
    }
    text.clear();

    if (!Parse(wxString(cleaned)))
    {
        wxLogError(_("The file \"%s\" cannot be read: its elements are nested too deeply or are too many."),
                   path);
        return false;
    }
    return true;
}

wxString CXmlDocument::Generate()
{
    // Each opening tag raises m_depth before it is written, so -1 puts the root on level 0,
    // without a tab.
    m_depth = -1;
    wxString output;
    output << "<?xml version=\"1.0\" encoding=\"" << m_encoding << "\"?>" << LineEnd;
    AppendTag(&m_root, output);
    return output;
}

bool CXmlDocument::Store(const wxString& path)
{
    const wxString text = Generate();
    const wxScopedCharBuffer bytes = text.utf8_str();
    // The text holds at least the declaration, so zero bytes mean that the conversion failed.
    // Stopping here keeps an empty file from replacing the old one.
    if (bytes.length() == 0)
    {
        wxLogError(_("The file \"%s\" cannot be written: its text cannot be encoded."), path);
        return false;
    }

    if (!CAtomicFileWriter::WriteFile(path, bytes.data(), bytes.length()))
    {
        wxLogError(_("Cannot write the file \"%s\"."), path);
        return false;
    }
    return true;
}

// Opening tags are written on the way down, closing tags once the children are done. Each opening
// raises m_depth and each closing lowers it, so the walk ends on the level it began with;
// CreateTag relies on this, as it does not reset m_depth. AddElement sets no nesting limit, and
// the explicit stack keeps deep trees off the call stack.
void CXmlDocument::AppendTag(CXmlElement* element, wxString& output)
{
    // Iterative walk: each entry is an open element and its next child.
    std::vector<std::pair<CXmlElement*, size_t>> open;

    auto openElement = [&](CXmlElement* e) {
        ++m_depth;
        AppendTabs(output, m_depth);
        output << '<' << e->m_name;
        e->RenderAttributes();
        if (!e->m_attributes.empty())
            output << ' ' << e->m_attributes;
        output << '>';
        // On level 1, b with text x gives "<b>x</b>" on one line; without text the closing tag
        // gets its own line behind one tab, even when there are no children.
        if (!e->m_text.empty())
            AppendStoredText(output, e->m_text);
        else
            output << LineEnd;
        open.emplace_back(e, 0);
    };

    openElement(element);
    while (!open.empty())
    {
        auto& top = open.back();
        CXmlElement* e = top.first;
        if (top.second < e->m_children.size())
        {
            // The index is advanced before openElement, whose emplace_back may move the vector's
            // storage and leave top dangling; the next round fetches it anew.
            CXmlElement* child = e->m_children[top.second++];
            openElement(child);
            continue;
        }
        if (e->m_text.empty())
            AppendTabs(output, m_depth);
        output << "</" << e->m_name << '>' << LineEnd;
        --m_depth;
        open.pop_back();
    }
}

bool CXmlDocument::CreateTag(CXmlElement* element, wxString& output)
{
    output.clear();
    if (element)
        AppendTag(element, output);
    return true;
}

CXmlElement* CXmlDocument::GetFirstChild(CXmlElement* parent)
{
    if (!parent || parent->m_children.empty())
        return nullptr;
    parent->m_childIndex = 0;
    return parent->m_children[0];
}

// Goes on from wherever the cursor stands: after FindElement the walk continues behind the child
// found, and after a failed search (-1) it ends at once.
CXmlElement* CXmlDocument::GetNextSibling(CXmlElement* parent)
{
    if (!parent || parent->m_childIndex < 0)
        return nullptr;
    const size_t count = parent->m_children.size();
    const size_t next = static_cast<size_t>(parent->m_childIndex) + 1;
    if (next >= count)
    {
        parent->m_childIndex = static_cast<std::int32_t>(count);
        return nullptr;
    }
    parent->m_childIndex = static_cast<std::int32_t>(next);
    return parent->m_children[next];
}

CXmlElement* CXmlDocument::FindElement(CXmlElement* parent, const wxString& name)
{
    if (!parent)
        return nullptr;
    parent->m_childIndex = -1;
    for (size_t i = 0; i < parent->m_children.size(); ++i)
    {
        if (parent->m_children[i]->m_name.IsSameAs(name, false))
        {
            parent->m_childIndex = static_cast<std::int32_t>(i);
            return parent->m_children[i];
        }
    }
    return nullptr;
}

// The text must come in plain, since an entity already in it would be escaped a second time.
// m_parent is not set here; the tree operations go by the parent passed to them.
CXmlElement* CXmlDocument::AddElement(CXmlElement* parent, const wxString& name,
                                      const wxString& text, const wxString& attributes)
{
    wxCHECK_MSG(parent, nullptr, "AddElement needs a parent");

    CXmlElement* element = new CXmlElement;
    element->m_name = name;
    element->m_name.Trim(true).Trim(false);
    if (!text.empty())
        element->m_text = EscapeXML(text, false);
    if (!attributes.empty())
    {
        element->m_attributes = attributes;
        element->ParseAttributes(attributes);
    }
    parent->m_children.push_back(element);
    return element;
}

wxString CXmlDocument::GetChildElementData(CXmlElement* parent, const wxString& name)
{
    CXmlElement* child = FindElement(parent, name);
    return child ? CXmlElement::UnescapeXML(child->m_text) : wxString();
}

// Empty text clears the child's text, whereas empty attributes leave its attributes as they are.
// The cursor ends at -1 when the child had to be added.
void CXmlDocument::SetChildElementData(CXmlElement* parent, const wxString& name,
                                       const wxString& text, const wxString& attributes)
{
    wxCHECK_RET(parent, "SetChildElementData needs a parent");

    CXmlElement* child = FindElement(parent, name);
    if (!child)
    {
        AddElement(parent, name, text, attributes);
        return;
    }
    child->m_text = text.empty() ? wxString() : EscapeXML(text, false);
    if (!attributes.empty())
    {
        child->m_attributes = attributes;
        child->ParseAttributes(attributes);
    }
}

void CXmlDocument::AddChild(CXmlElement* parent, CXmlElement* element)
{
    wxCHECK_RET(parent && element, "AddChild needs a parent and an element");
    parent->m_children.push_back(element);
}

// Matches by address among direct children; afterwards the caller owns the element. The cursor is
// not adjusted: with children a, b, c and the cursor on a, removing a makes GetNextSibling return
// c.
void CXmlDocument::RemoveChild(CXmlElement* parent, CXmlElement* element)
{
    if (!parent)
        return;
    auto& children = parent->m_children;
    auto found = std::find(children.begin(), children.end(), element);
    if (found != children.end())
        children.erase(found);
}

// Only children are compared, by address, so the parent passed in, and with it the root, is never
// deleted. The search overwrites the cursors of the elements it enters, so a walk over them has to
// start again.
bool CXmlDocument::DeleteElement(CXmlElement* element, CXmlElement* parent)
{
    if (!element)
        return false;
    if (!parent)
        parent = &m_root;

    // Depth-first search that keeps its place in each element's own cursor.
    std::vector<CXmlElement*> path;
    parent->m_childIndex = 0;
    path.push_back(parent);
    while (!path.empty())
    {
        CXmlElement* node = path.back();
        const std::int32_t index = node->m_childIndex;
        if (index < 0 || static_cast<size_t>(index) >= node->m_children.size())
        {
            // All children of this node are done, so the cursor one level up moves to its next
            // child.
            path.pop_back();
            if (!path.empty())
                ++path.back()->m_childIndex;
            continue;
        }
        CXmlElement* child = node->m_children[index];
        if (child == element)
        {
            node->m_children.erase(node->m_children.begin() + index);
            delete child;
            return true;
        }
        child->m_childIndex = 0;
        path.push_back(child);
    }
    return false;
}

wxString CXmlDocument::EscapeXML(const wxString& text, bool quotes)
{
    return EscapeXML(text.wc_str(), text.length(), quotes);
}

wxString CXmlDocument::EscapeXML(const wchar_t* text, size_t length, bool quotes)
{
    wxString out;
    out.reserve(length);
    if (!text)
        return out;

    for (const wchar_t* p = text; *p; ++p)
    {
        // Where wchar_t is signed, going through uint32_t keeps a negative value from widening
        // into a huge 64-bit number in the reference.
        const unsigned long code = static_cast<std::uint32_t>(*p);
        switch (code)
        {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"':
            if (quotes)
                out += "&quot;";
            else
                out += L'"';
            break;
        case '\'':
            if (quotes)
                out += "&apos;";
            else
                out += L'\'';
            break;
        default:
            // Character 233 becomes "&#233;", which keeps the result ASCII whatever encoding the
            // declaration names.
            if (code < 128)
                out += *p;
            else
                out << "&#" << code << ';';
            break;
        }
    }
    return out;
}
