/*
 * Walks PHP text as a state machine: a step looks at the character at the given place, may change
 * m_mode, and answers how far to advance before the next step. Code, strings and heredocs have
 * their own step methods, while Step handles comments itself. An expression inside a string
 * switches back to code, and m_braces remembers which string to resume. Steps must follow the text
 * in order, since the mode, label and brace stack carry over.
 */
#include "foundation/PhpScanner.h"

namespace
{
bool PhpLabelStart(wxUniChar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c.GetValue() >= 0x80;
}

bool PhpLabelPart(wxUniChar c)
{
    return PhpLabelStart(c) || (c >= '0' && c <= '9');
}

bool PhpBlank(wxUniChar c)
{
    return c == ' ' || c == '\t';
}

// Answers 0 past the end, so looking ahead needs no length check.
wxUniChar PhpAt(const wxString& text, size_t at)
{
    return at < text.length() ? text[at] : wxUniChar(0);
}
} // namespace

// The place must lie inside the text, as the character there is read unchecked. Closed speaks of
// the latest step only, so it is reset first.
size_t CPhpScanner::Step(const wxString& text, size_t at)
{
    m_closed = false;
    switch (m_mode)
    {
    case Code:
        return StepCode(text, at);
    case Single:
    case Double:
    case Backtick:
        return StepString(text, at);
    case Heredoc:
    case Nowdoc:
        return StepDoc(text, at);
    case LineComment:
    {
        const wxUniChar c = text[at];
        if (c == '?' && PhpAt(text, at + 1) == '>')
        {
            m_mode = Code;
            m_closed = true;
            return 2;
        }
        if (c == '\n' || c == '\r')
            m_mode = Code;
        return 1;
    }
    case BlockComment:
        if (text[at] == '*' && PhpAt(text, at + 1) == '/')
        {
            m_mode = Code;
            return 2;
        }
        return 1;
    }
    return 1;
}

size_t CPhpScanner::StepCode(const wxString& text, size_t at)
{
    const wxUniChar c = text[at];
    const wxUniChar next = PhpAt(text, at + 1);
    // Characters from 0x80 up become 0, because narrowing could turn them into one of the cases:
    // U+0127 would become 0x27, a single quote.
    switch (static_cast<char>(c.GetValue() < 0x80 ? c.GetValue() : 0))
    {
    case '?':
        if (next == '>')
        {
            m_closed = true;
            m_braces.clear();
            return 2;
        }
        return 1;
    case '\'':
        m_mode = Single;
        return 1;
    case '"':
        m_mode = Double;
        return 1;
    case '`':
        m_mode = Backtick;
        return 1;
    case '#':
        // "#[" opens an attribute, which is code.
        if (next != '[')
            m_mode = LineComment;
        return 1;
    case '/':
        if (next == '/')
        {
            m_mode = LineComment;
            return 2;
        }
        if (next == '*')
        {
            m_mode = BlockComment;
            return 2;
        }
        return 1;
    case '{':
        if (!m_braces.empty())
            ++m_braces.back().depth;
        return 1;
    case '}':
        if (!m_braces.empty())
        {
            // An inner "{" raises the depth to 1 and its "}" lowers it to 0, so only the next "}"
            // gets here and resumes the string.
            if (m_braces.back().depth == 0)
            {
                m_mode = m_braces.back().mode;
                m_braces.pop_back();
                m_lineStart = false;
            }
            else
                --m_braces.back().depth;
        }
        return 1;
    case '<':
    {
        if (next != '<' || PhpAt(text, at + 2) != '<')
            return 1;
        // A heredoc or nowdoc opens: "<<<", blanks, the label (bare, in
        // double or in single quotes) and a line break.
        size_t i = at + 3;
        while (PhpBlank(PhpAt(text, i)))
            ++i;
        const wxUniChar quote = PhpAt(text, i);
        const bool quoted = quote == '"' || quote == '\'';
        if (quoted)
            ++i;
        const size_t start = i;
        if (!PhpLabelStart(PhpAt(text, i)))
            return 3;
        while (PhpLabelPart(PhpAt(text, i)))
            ++i;
        const wxString label = text.Mid(start, i - start);
        // The check also steps past the closing quote.
        if (quoted && PhpAt(text, i++) != quote)
            return 3;
        if (PhpAt(text, i) == '\r')
            ++i;
        if (PhpAt(text, i) != '\n')
            return 3;
        m_label = label;
        m_mode = quote == '\'' ? Nowdoc : Heredoc;
        m_lineStart = true;
        // For "<<<EOT" and a line feed at 0, i stops at 6 and the step takes 7.
        return i + 1 - at;
    }
    default:
        return 1;
    }
}

size_t CPhpScanner::StepString(const wxString& text, size_t at)
{
    const wxUniChar c = text[at];
    const wxUniChar next = PhpAt(text, at + 1);
    // An escaped character goes with its backslash, so an escaped quote cannot end the string. A
    // backslash at the end of the text counts as one.
    if (c == '\\')
        return next == 0 ? 1 : 2;
    if ((m_mode == Single && c == '\'') || (m_mode == Double && c == '"') || (m_mode == Backtick && c == '`'))
    {
        m_mode = Code;
        return 1;
    }
    if (m_mode != Single && ((c == '{' && next == '$') || (c == '$' && next == '{')))
    {
        m_braces.push_back({m_mode, 0});
        m_mode = Code;
        return 2;
    }
    return 1;
}

size_t CPhpScanner::StepDoc(const wxString& text, size_t at)
{
    if (m_lineStart)
    {
        size_t i = at;
        while (PhpBlank(PhpAt(text, i)))
            ++i;
        // The label may be indented but must end here: with the label EOT, a line starting "EOTX"
        // is still text.
        if (text.compare(i, m_label.length(), m_label) == 0 && !PhpLabelPart(PhpAt(text, i + m_label.length())))
        {
            const size_t end = i + m_label.length();
            m_mode = Code;
            m_lineStart = false;
            m_label.clear();
            return end - at;
        }
    }
    const wxUniChar c = text[at];
    const wxUniChar next = PhpAt(text, at + 1);
    if (c == '\n' || c == '\r')
    {
        m_lineStart = true;
        return 1;
    }
    if (!PhpBlank(c))
        m_lineStart = false;
    if (m_mode == Nowdoc)
        return 1;
    // A backslash before a line break is taken alone, so that the break gets its own step and sets
    // m_lineStart.
    if (c == '\\')
        return next == 0 || next == '\n' || next == '\r' ? 1 : 2;
    if ((c == '{' && next == '$') || (c == '$' && next == '{'))
    {
        m_braces.push_back({m_mode, 0});
        m_mode = Code;
        return 2;
    }
    return 1;
}

// Starts in code mode, so from must stand after the opening tag. The answer is the place of the
// "?", before the step over it is added.
size_t CPhpScanner::FindBlockEnd(const wxString& text, size_t from)
{
    CPhpScanner scanner;
    size_t at = from;
    while (at < text.length())
    {
        const size_t taken = scanner.Step(text, at);
        if (scanner.Closed())
            return at;
        at += taken == 0 ? 1 : taken;
    }
    return wxString::npos;
}
