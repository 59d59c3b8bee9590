/*
 * Turns HTML text into a tree of nodes in one forward pass. Parse and its helpers pass a single
 * lookahead character along: each takes the current one and returns the first it did not use, with
 * 0 for the end. New nodes go to the end of the document's top-level list, and a closing tag then
 * moves everything after its element into that element, which is how nesting arises. The records
 * of open elements hold positions in that list and must stay in step with it. The Extract
 * functions share m_buffer, so each clears it first and copies its result out.
 */
#include "html/HtmlParser.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <utility>

namespace
{
// The start of every collection: enough for a typical name, value or body,
// so that most of them are collected without growing the buffer.
constexpr size_t HtmlParserBufferReserve = 256;

// Letter case of ASCII letters only; the terminators of raw bodies are ASCII.
wxUniChar HtmlParserAsciiUpper(wxUniChar c)
{
    const wxUniChar::value_type v = c.GetValue();
    return (v >= 'a' && v <= 'z') ? wxUniChar(v - 'a' + 'A') : c;
}

bool HtmlParserEndsWithNoCase(const wxString& text, const wxString& tail)
{
    if (text.length() < tail.length())
        return false;
    const size_t start = text.length() - tail.length();
    for (size_t i = 0; i < tail.length(); ++i)
    {
        if (HtmlParserAsciiUpper(text[start + i]) != HtmlParserAsciiUpper(tail[i]))
            return false;
    }
    return true;
}

// Opening and closing tags must build their key the same way, or "<DIV>" would not be found by
// "</div>".
std::wstring HtmlParserNameKey(const wxString& name)
{
    return name.Lower().ToStdWstring();
}
} // namespace

// ---------------------------------------------------------------------------
// Nodes

CHtmlParser::CHtmlNode::CHtmlNode()
    : m_parent(nullptr)
{
}

CHtmlParser::CHtmlNode::~CHtmlNode() = default;

void CHtmlParser::CHtmlNode::ExtractText(wxString&) const {}

void CHtmlParser::CHtmlNode::MakeRelative(int, int) {}

CHtmlParser::CHtmlText::CHtmlText(const wxString& text)
    : m_text(text)
{
}

CHtmlParser::CHtmlComment::CHtmlComment(const wxString& text)
    : m_text(text)
{
}

CHtmlParser::CSgmlComment::CSgmlComment(const wxString& text)
    : CHtmlComment(text)
{
}

CHtmlParser::CHtmlScript::CHtmlScript(const wxString& text)
    : m_text(text)
{
}

CHtmlParser::CHtmlStyleSheet::CHtmlStyleSheet(const wxString& text)
    : m_text(text)
{
}

CHtmlParser::CHtmlPHP::CHtmlPHP(const wxString& text)
    : m_text(text)
{
}

CHtmlParser::CHtmlElementClose::CHtmlElementClose(const wxString& name)
    : m_name(name)
{
}

CHtmlParser::CHtmlAttribute::CHtmlAttribute(const wxString& name, const wxString& value)
    : m_name(name)
    , m_value(value)
{
}

CHtmlParser::CHtmlAttribute* CHtmlParser::CHtmlAttributeCollection::GetAttribute(const wxString& name)
{
    // With duplicate names the first one wins: for "id=x ID=y" the result is x. The pointer leads
    // into the collection and is not a copy.
    for (CHtmlAttribute& attribute : m_attributes)
    {
        if (attribute.GetName().IsSameAs(name, false))
            return &attribute;
    }
    return nullptr;
}

const CHtmlParser::CHtmlAttribute* CHtmlParser::CHtmlAttributeCollection::GetAttribute(const wxString& name) const
{
    return const_cast<CHtmlAttributeCollection*>(this)->GetAttribute(name);
}

CHtmlParser::CHtmlNodeCollection::CHtmlNodeCollection(CHtmlElement* parent)
    : m_parent(parent)
{
}

CHtmlParser::CHtmlNodeCollection::~CHtmlNodeCollection()
{
    Clear();
}

// The collection takes ownership: Clear deletes the node later, so it must come from new and must
// not sit in a second collection.
void CHtmlParser::CHtmlNodeCollection::Add(CHtmlNode* node)
{
    node->SetParent(m_parent);
    m_nodes.push_back(node);
}

void CHtmlParser::CHtmlNodeCollection::Clear()
{
    // Children are taken out of their element before it is deleted, so
    // deleting a tree never recurses.
    std::vector<CHtmlNode*> pending;
    pending.swap(m_nodes);
    while (!pending.empty())
    {
        CHtmlNode* node = pending.back();
        pending.pop_back();
        if (auto* element = dynamic_cast<CHtmlElement*>(node))
        {
            std::vector<CHtmlNode*>& children = element->m_children.m_nodes;
            pending.insert(pending.end(), children.begin(), children.end());
            // The pending list owns the children now. Left here, they would be deleted a second
            // time by the destructor of the element's own collection.
            children.clear();
        }
        delete node;
    }
}

// Searches the top level and one level below, no deeper. A match on a child still returns the
// top-level element around it: looking for "img" in a link that holds an image returns the link.
CHtmlParser::CHtmlElement* CHtmlParser::CHtmlNodeCollection::FindElement(const wxString& name) const
{
    for (CHtmlNode* node : m_nodes)
    {
        auto* element = dynamic_cast<CHtmlElement*>(node);
        if (!element)
            continue;
        if (element->GetElementName().IsSameAs(name, false))
            return element;
        for (CHtmlNode* child : element->GetChildren().m_nodes)
        {
            auto* childElement = dynamic_cast<CHtmlElement*>(child);
            if (childElement && childElement->GetElementName().IsSameAs(name, false))
                return element;
        }
    }
    return nullptr;
}

CHtmlParser::CHtmlElement::CHtmlElement(const wxString& name)
    : selfClosed(false)
    , closed(false)
    , m_name(name)
    , m_children(this)
{
}

CHtmlParser::CHtmlElement::~CHtmlElement() = default;

wxString CHtmlParser::CHtmlElement::GetAttribute(const wxString& name) const
{
    const CHtmlAttribute* attribute = m_attributes.GetAttribute(name);
    return attribute ? attribute->GetValue() : wxString();
}

// ---------------------------------------------------------------------------
// Parser

CHtmlParser::CHtmlParser()
    : m_position(0)
{
}

CHtmlParser::~CHtmlParser() = default;

// Returns 0 at the end of the text and also once IsStopped reports true, so stopping unwinds each
// reading loop as if the input had ended. A NUL in the text looks the same to callers, except that
// m_position has moved past it.
wxUniChar CHtmlParser::GetChar()
{
    if (m_position >= m_text.length() || IsStopped())
        return 0;
    return m_text[m_position++];
}

wxUniChar CHtmlParser::SkipBlanks(wxUniChar c)
{
    while (c == ' ')
        c = GetChar();
    return c;
}

// The caller owns the returned document, which is not null even for empty text. If the run is
// stopped, it holds the nodes built so far. The state is reset at the start, so one parser can be
// used for several texts in turn.
CHtmlParser::CHtmlDocument* CHtmlParser::Parse(const wxString& text)
{
    m_text = text;
    m_position = 0;
    ForgetOpenElements();
    m_buffer.clear();
    m_buffer.reserve(HtmlParserBufferReserve);

    auto* document = new CHtmlDocument;
    wxUniChar c = GetChar();
    while (c != 0)
    {
        if (c != '<')
        {
            wxString body;
            c = ParseText(c, body);
            OnText(document, new CHtmlText(body));
            continue;
        }

        CHtmlNode* node = nullptr;
        c = ParseTag(node);
        // ParseTag leaves node null only when the input ends before a tag has begun; c is 0 then,
        // so this also ends the loop.
        if (!node)
            continue;
        // The casts rely on ParseTag producing just four kinds of node: closing tags, the two
        // comment types, of which one derives from the other, and elements. A new kind needs its
        // own case, or the default branch would treat it as an element.
        switch (node->GetType())
        {
        case CHtmlNode::ElementClose:
            OnElementClose(document, static_cast<CHtmlElementClose*>(node));
            break;
        case CHtmlNode::Comment:
        case CHtmlNode::SgmlComment:
            OnComment(document, static_cast<CHtmlComment*>(node));
            break;
        default:
        {
            auto* element = static_cast<CHtmlElement*>(node);
            OnElementOpen(document, element);
            if (!element->GetChildren().IsEmpty() || element->selfClosed || element->closed)
                break;
            // The bodies of these three elements are taken raw, so the "<" in "if (a<b)" does not
            // start a tag. The terminator is consumed with the body, so no closing tag will be
            // parsed; the one made up below moves the body node, added just before, into its
            // element.
            const wxString upper = element->GetElementName().Upper();
            wxString body;
            if (upper == L"PHP")
            {
                c = ExtractPHP(c, body);
                OnPHP(document, new CHtmlPHP(body));
            }
            else if (upper == L"SCRIPT")
            {
                c = ExtractScript(c, body);
                OnScript(document, new CHtmlScript(body));
            }
            else if (upper == L"STYLE")
            {
                c = ExtractStyle(c, body);
                OnStyleSheet(document, new CHtmlStyleSheet(body));
            }
            else
                break;
            OnElementClose(document, new CHtmlElementClose(element->GetElementName()));
            break;
        }
        }
    }

    // These records hold plain pointers to elements that belong to the caller from here on.
    ForgetOpenElements();
    m_text.clear();
    m_buffer.clear();
    m_buffer.shrink_to_fit();
    return document;
}

wxUniChar CHtmlParser::ParseText(wxUniChar c, wxString& text)
{
    // Text runs are found in the input and copied once.
    const size_t start = m_position - 1;
    while (c != 0 && c != '<')
        c = GetChar();
    // A "<" that ended the run has already been consumed, hence the minus one; the end of the text
    // consumes nothing. For "ab<i>" the start is 0 and m_position is 3 after the "<", so the end
    // is 2 and the text is "ab".
    const size_t end = c == 0 ? m_position : m_position - 1;
    // A NUL inside the text ends it there.
    text = m_text.Mid(start, end - start);
    if (c == 0 && !text.empty() && text.Last() == wxUniChar(0))
        text.RemoveLast();
    return c;
}

// Expects the "<" to be consumed already. The new node goes to the caller through the reference,
// and the result is the first character behind the tag.
wxUniChar CHtmlParser::ParseTag(CHtmlNode*& node)
{
    node = nullptr;
    wxUniChar c = GetChar();
    if (c == ' ')
        c = SkipBlanks(c);
    else if (c == '!')
    {
        c = GetChar();
        wxString text;
        if (c == '-')
        {
            c = GetChar();
            if (c == '-')
            {
                c = ExtractComment(GetChar(), text);
                node = new CHtmlComment(text);
                return c;
            }
        }
        c = ExtractSGMLComment(c, text);
        node = new CSgmlComment(text);
        return c;
    }
    else if (c == '?')
    {
        static const char php[] = "php";
        c = GetChar();
        // Skips the letters "php" in either case as far as they match, so "<?php" and the short
        // "<?" both give a php element. In "<?xml" nothing matches, and the body starts at the
        // "x".
        for (int matched = 0; matched < 3 && c != 0 && HtmlParserAsciiUpper(c) == HtmlParserAsciiUpper(php[matched]);
             ++matched)
            c = GetChar();
        node = new CHtmlElement(L"php");
        return c;
    }

    if (c == 0)
        return 0;

    if (c == '/')
    {
        c = SkipBlanks(GetChar());
        if (c == 0)
        {
            node = new CHtmlElementClose(wxString());
            return 0;
        }
        wxString name;
        c = SkipBlanks(ExtractName(c, name));
        if (c == '>')
            c = GetChar();
        node = new CHtmlElementClose(name);
        return c;
    }

    wxString name;
    c = SkipBlanks(ExtractName(c, name));
    auto* element = new CHtmlElement(name);
    node = element;
    CHtmlAttributeCollection& attributes = element->GetAttributes();
    while (c != 0)
    {
        if (c == '>')
        {
            c = GetChar();
            break;
        }
        wxString attributeName;
        c = SkipBlanks(ExtractName(SkipBlanks(c), attributeName));
        // A slash closes the element only directly before ">". That ">" is left in c, so the next
        // round of the loop consumes it and ends the tag.
        if (c == '/')
        {
            c = GetChar();
            if (c == '>')
                element->selfClosed = true;
        }
        else if (c == '=')
        {
            wxString value;
            bool selfClosing = false;
            c = SkipBlanks(ExtractValue(SkipBlanks(GetChar()), value, selfClosing));
            attributes.Add(attributeName, value);
            element->selfClosed = selfClosing;
        }
        else
            attributes.Add(attributeName, wxString());
    }
    return c;
}

wxUniChar CHtmlParser::ExtractName(wxUniChar c, wxString& name)
{
    m_buffer.clear();
    while (c != 0 && c != ' ' && c != '/' && c != '=' && c != '>')
    {
        m_buffer += c;
        c = GetChar();
    }
    name = m_buffer;
    return c;
}

wxUniChar CHtmlParser::ExtractValue(wxUniChar c, wxString& value, bool& selfClosing)
{
    selfClosing = false;
    m_buffer.clear();
    if (c == '"' || c == '\'')
    {
        const wxUniChar quote = c;
        c = GetChar();
        while (c != 0 && c != quote)
        {
            m_buffer += c;
            c = GetChar();
        }
        value = m_buffer;
        return c == 0 ? wxUniChar(0) : GetChar();
    }
    while (c != 0 && c != ' ' && c != '>')
    {
        m_buffer += c;
        c = GetChar();
    }
    // An unquoted value takes in the slash of "/>", so it is cut off here: "src=a.png/>" gives
    // "a.png" and a self-closed element. A slash followed by a blank stays part of the value, and
    // so does one inside quotes.
    if (c == '>' && !m_buffer.empty() && m_buffer.Last() == '/')
    {
        m_buffer.RemoveLast();
        selfClosing = true;
    }
    value = m_buffer;
    return c;
}

wxUniChar CHtmlParser::ExtractComment(wxUniChar c, wxString& text)
{
    m_buffer.clear();
    while (c != 0)
    {
        // The dashes are collected like other text and recognised when the ">" arrives. For
        // "<!--a-->" the buffer holds "a--" at that point and is cut back to "a" below.
        const size_t n = m_buffer.length();
        if (c == '>' && n >= 2 && m_buffer[n - 2] == '-' && m_buffer[n - 1] == '-')
        {
            c = GetChar();
            break;
        }
        m_buffer += c;
        c = GetChar();
    }
    // The two dashes before ">" (or the last two characters of an unended
    // comment) are not part of the text.
    m_buffer.Truncate(m_buffer.length() >= 2 ? m_buffer.length() - 2 : 0);
    text = m_buffer;
    return c;
}

wxUniChar CHtmlParser::ExtractSGMLComment(wxUniChar c, wxString& text)
{
    m_buffer.clear();
    // A ">" between double quotes does not end the declaration, so quoted identifiers in a DOCTYPE
    // may contain one.
    bool quoted = false;
    while (c != 0)
    {
        if (c == '>' && !quoted)
        {
            c = GetChar();
            break;
        }
        if (c == '"')
            quoted = !quoted;
        m_buffer += c;
        c = GetChar();
    }
    text = m_buffer;
    return c;
}

wxUniChar CHtmlParser::ExtractPHP(wxUniChar c, wxString& body)
{
    return ExtractUntil("?>", body, c,
                        _("Parser error: PHP script not closed.\n\nPlease check all manually inserted HTML code for errors."));
}

wxUniChar CHtmlParser::ExtractScript(wxUniChar c, wxString& body)
{
    return ExtractUntil("</SCRIPT>", body, c,
                        _("Parser error: Script not closed.\n\nPlease check all manually inserted HTML code for errors."));
}

wxUniChar CHtmlParser::ExtractStyle(wxUniChar c, wxString& body)
{
    return ExtractUntil("</STYLE>", body, c,
                        _("Parser error: Style not closed.\n\nPlease check all manually inserted HTML code for errors."));
}

wxUniChar CHtmlParser::ExtractUntil(const wxString& terminator, wxString& body, wxUniChar c, const wxString& message)
{
    // Only style bodies know quotes: a terminator inside a quoted run does
    // not count there. A quote counts from the moment it is collected, so a
    // quote right after the terminator does not hide it.
    const bool trackQuotes = terminator != L"?>" && terminator != L"</SCRIPT>";
    bool inSingle = false;
    bool inDouble = false;
    wxUniChar previous = 0;

    // The last characters collected outside quotes, as many as the
    // terminator has, kept in a ring; "filled" counts the valid ones.
    const size_t length = terminator.length();
    std::vector<wxUniChar> window(length, wxUniChar(0));
    size_t start = 0;
    size_t filled = 0;

    m_buffer.clear();
    while (c != 0)
    {
        // The test runs before c is collected, so on a match c is the character after the
        // terminator and is returned unused. Example for "?>" in "a?>": the ring first holds "a"
        // and "?", then ">" replaces "a" and start becomes 1; read from there it spells "?>".
        if (!inSingle && !inDouble && filled == length)
        {
            bool match = true;
            // Only the collected side is raised to upper case, so terminators must be passed in
            // upper case.
            for (size_t i = 0; i < length && match; ++i)
                match = HtmlParserAsciiUpper(window[(start + i) % length]) == terminator[i];
            if (match)
                break;
        }
        // A quote after a backslash is escaped and does not open or close a run.
        if (trackQuotes && previous != '\\')
        {
            if (c == '"' && !inSingle)
                inDouble = !inDouble;
            else if (c == '\'' && !inDouble)
                inSingle = !inSingle;
        }
        m_buffer += c;
        // Restarting the ring for each character inside quotes keeps the "</style>" in
        // content:"</style>" from ever filling it.
        if (inSingle || inDouble)
        {
            start = 0;
            filled = 0;
        }
        if (filled == length)
        {
            window[start] = c;
            start = (start + 1) % length;
        }
        else
            window[(start + filled++) % length] = c;
        previous = c;
        c = GetChar();
    }

    // The buffer is tested again because the input may end right after the terminator, and then
    // the loop stops before the ring is compared. Without a terminator the body keeps all that was
    // collected, and the warning appears unless the run was stopped.
    if (HtmlParserEndsWithNoCase(m_buffer, terminator))
        m_buffer.Truncate(m_buffer.length() - length);
    else if (!IsStopped())
        wxLogWarning("%s", message);
    body = m_buffer;
    return c;
}

// ---------------------------------------------------------------------------
// Building the tree

void CHtmlParser::AddTopLevel(CHtmlDocument* document, CHtmlNode* node)
{
    document->GetNodes().Add(node);
}

void CHtmlParser::OnText(CHtmlDocument* document, CHtmlText* node)
{
    AddTopLevel(document, node);
}

void CHtmlParser::OnScript(CHtmlDocument* document, CHtmlScript* node)
{
    AddTopLevel(document, node);
}

void CHtmlParser::OnPHP(CHtmlDocument* document, CHtmlPHP* node)
{
    AddTopLevel(document, node);
}

void CHtmlParser::OnStyleSheet(CHtmlDocument* document, CHtmlStyleSheet* node)
{
    AddTopLevel(document, node);
}

// The record must be made before the node is added: the current count is the index the node is
// about to get. It also keeps a pointer to the list for its name, so the entries of m_openByName
// must neither move nor be erased while elements are open.
void CHtmlParser::OnElementOpen(CHtmlDocument* document, CHtmlElement* node)
{
    CHtmlNodeCollection& nodes = document->GetNodes();
    if (!node->selfClosed && !node->closed && node->GetChildren().IsEmpty())
    {
        std::vector<size_t>& sameName = m_openByName[HtmlParserNameKey(node->GetElementName())];
        sameName.push_back(m_open.size());
        m_open.push_back(OpenElement{nodes.GetCount(), node, &sameName});
    }
    AddTopLevel(document, node);
}

// The closing tag itself does not enter the tree. It is deleted here, so callers must not use it
// afterwards.
void CHtmlParser::OnElementClose(CHtmlDocument* document, CHtmlElementClose* node)
{
    MoveNodesDown(document->GetNodes(), node->GetName());
    delete node;
}

void CHtmlParser::OnComment(CHtmlDocument* document, CHtmlComment* node)
{
    AddTopLevel(document, node);
}

void CHtmlParser::OnSgmlComment(CHtmlDocument* document, CSgmlComment* node)
{
    AddTopLevel(document, node);
}

void CHtmlParser::ForgetOpenElements()
{
    m_open.clear();
    m_openByName.clear();
}

// Closes the most recently opened element of that name and makes the nodes after it its children.
// With the list div, text, b, text, closing "b" leaves div, text, b; closing "div" then leaves div
// alone, with text and b as children. A name that is not open changes nothing, so stray closing
// tags are ignored.
void CHtmlParser::MoveNodesDown(CHtmlNodeCollection& collection, const wxString& name)
{
    std::vector<CHtmlNode*>& nodes = collection.m_nodes;
    CHtmlElement* element = nullptr;
    size_t index = 0;

    const auto found = m_openByName.find(HtmlParserNameKey(name));
    if (found != m_openByName.end() && !found->second.empty())
    {
        const OpenElement& open = m_open[found->second.back()];
        // The record counts only if the list still holds that element at that place; otherwise the
        // closing tag has no effect.
        if (open.index < nodes.size() && nodes[open.index] == open.element)
        {
            element = open.element;
            index = open.index;
        }
    }
    if (!element)
        return;

    // The element and every open element after it stop being open: they
    // are closed or become children.
    while (!m_open.empty() && m_open.back().index >= index)
    {
        // Both lists grow in the same order, so the last entry for this name is the one that
        // belongs to the record being removed.
        m_open.back().sameName->pop_back();
        m_open.pop_back();
    }

    std::vector<CHtmlNode*>& children = element->GetChildren().m_nodes;
    children.reserve(children.size() + (nodes.size() - index - 1));
    for (size_t i = index + 1; i < nodes.size(); ++i)
    {
        nodes[i]->SetParent(element);
        children.push_back(nodes[i]);
    }
    // This drops the moved pointers without deleting the nodes, which the element owns now.
    // Indexes of elements still open stay valid, because they all lie before this one.
    nodes.resize(index + 1);
    element->closed = true;
}
