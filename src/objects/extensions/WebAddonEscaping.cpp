// The extension object's values put into its sections: each occurrence of a
// variable token is replaced by the value escaped for the place where the
// section has it. The section's text is walked as a browser's parser reads
// it (element text, comments, attribute values with their character
// references, the script of a script element, an event attribute or a
// "javascript:" address, JSON, import maps and blocks of markup in script
// elements, style sheets and style attributes, SVG and MathML content with
// its CDATA sections and the tags that leave it, the script data states,
// "srcdoc" documents, an XML document's declarations) and, on a page the
// server runs, as PHP reads its blocks.
// Where the walk cannot tell what the text is (a script's text, an
// element's or an attribute's name, an end tag that may close elements it
// does not follow, a block opened by "<?" alone), or no escape keeps a
// value in its place, the text is refused. A test checks the walk against
// a parser that follows HTML's rules on generated templates.
#include "objects/extensions/WebAddon.h"

#include "foundation/HtmlFunctions.h"
#include "foundation/PhpScanner.h"
#include "foundation/UrlFunctions.h"

#include <wx/html/htmlpars.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
// How an attribute value is quoted.
enum class AddonPlace
{
    AttributeDouble,
    AttributeSingle,
    AttributeUnquoted
};

bool AddonIsAsciiLetter(wxUniChar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool AddonIsAsciiDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

bool AddonIsAsciiAlnum(wxUniChar c)
{
    return AddonIsAsciiLetter(c) || AddonIsAsciiDigit(c);
}

bool AddonIsBlank(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool AddonStartsWithNoCase(const wxString& text, size_t at, const wxString& what)
{
    return at + what.length() <= text.length() && text.Mid(at, what.length()).IsSameAs(what, false);
}

wxUniChar AddonAt(const wxString& text, size_t at)
{
    return at < text.length() ? text[at] : wxUniChar(0);
}

// --- Character references ------------------------------------------------------

// The named references that stand for ASCII characters.
struct AddonNamedReference
{
    const char* name;
    const char* text;
};

const AddonNamedReference AddonAsciiReferences[] = {
    {"Tab;", "\t"},      {"NewLine;", "\n"},   {"excl;", "!"},       {"quot;", "\""},     {"QUOT;", "\""},
    {"num;", "#"},       {"dollar;", "$"},     {"percnt;", "%"},     {"amp;", "&"},       {"AMP;", "&"},
    {"apos;", "'"},      {"lpar;", "("},       {"rpar;", ")"},       {"ast;", "*"},       {"midast;", "*"},
    {"plus;", "+"},      {"comma;", ","},      {"period;", "."},     {"sol;", "/"},       {"colon;", ":"},
    {"semi;", ";"},      {"lt;", "<"},         {"LT;", "<"},         {"equals;", "="},    {"gt;", ">"},
    {"GT;", ">"},        {"quest;", "?"},      {"commat;", "@"},     {"lsqb;", "["},      {"lbrack;", "["},
    {"bsol;", "\\"},     {"rsqb;", "]"},       {"rbrack;", "]"},     {"Hat;", "^"},       {"lowbar;", "_"},
    {"UnderBar;", "_"},  {"grave;", "`"},      {"DiacriticalGrave;", "`"}, {"lcub;", "{"}, {"lbrace;", "{"},
    {"verbar;", "|"},    {"vert;", "|"},       {"VerticalLine;", "|"}, {"rcub;", "}"},    {"rbrace;", "}"},
    {"fjlig;", "fj"},
    // The old forms without the semicolon.
    {"quot", "\""},      {"QUOT", "\""},       {"amp", "&"},         {"AMP", "&"},        {"lt", "<"},
    {"LT", "<"},         {"gt", ">"},          {"GT", ">"},
};

// The names a browser also reads without their semicolon.
const char* const AddonLegacyReferences[] = {
    "AElig",  "AMP",    "Aacute", "Acirc",  "Agrave", "Aring",  "Atilde", "Auml",   "COPY",   "Ccedil", "ETH",
    "Eacute", "Ecirc",  "Egrave", "Euml",   "GT",     "Iacute", "Icirc",  "Igrave", "Iuml",   "LT",     "Ntilde",
    "Oacute", "Ocirc",  "Ograve", "Oslash", "Otilde", "Ouml",   "QUOT",   "REG",    "THORN",  "Uacute", "Ucirc",
    "Ugrave", "Uuml",   "Yacute", "aacute", "acirc",  "acute",  "aelig",  "agrave", "amp",    "aring",  "atilde",
    "auml",   "brvbar", "ccedil", "cedil",  "cent",   "copy",   "curren", "deg",    "divide", "eacute", "ecirc",
    "egrave", "eth",    "euml",   "frac12", "frac14", "frac34", "gt",     "iacute", "icirc",  "iexcl",  "igrave",
    "iquest", "iuml",   "laquo",  "lt",     "macr",   "micro",  "middot", "nbsp",   "not",    "ntilde", "oacute",
    "ocirc",  "ograve", "ordf",   "ordm",   "oslash", "otilde", "ouml",   "para",   "plusmn", "pound",  "quot",
    "raquo",  "reg",    "sect",   "shy",    "sup1",   "sup2",   "sup3",   "szlig",  "thorn",  "times",  "uacute",
    "ucirc",  "ugrave", "uml",    "uuml",   "yacute", "yen",    "yuml"};

// The text a named reference stands for ("name;" or a name of the old form
// without it); false when this program does not know the name. Names of
// ASCII characters come from the table above, the others from the
// toolkit's table of HTML's named characters.
bool AddonNamedReferenceText(const wxString& name, wxString& text)
{
    for (const AddonNamedReference& reference : AddonAsciiReferences)
        if (name == reference.name)
        {
            text = wxString::FromAscii(reference.text);
            return true;
        }
    wxString bare = name;
    bare.EndsWith(";", &bare);
    // The old forms in capitals are the same characters.
    if (bare == "COPY" || bare == "REG")
        bare.MakeLower();
    static const wxHtmlEntitiesParser entities;
    const wxChar c = bare.empty() || bare[0] == '#' ? 0 : entities.GetEntityChar(bare);
    if (c == 0)
        return false;
    text = wxString(c);
    return true;
}

// Decodes the character reference that starts at text[at] ("&"): decoded
// gets its text, length how many characters it spans. False when no
// reference starts there (the text stands as it is). A name followed by ";"
// that this program does not know may stand for any character, a blank or
// a letter (exact false): decoded is then U+FFFD.
bool AddonReadReference(const wxString& text, size_t at, bool inAttribute, wxString& decoded, size_t& length,
                        bool& exact)
{
    exact = true;
    const wxUniChar first = AddonAt(text, at + 1);
    if (first == '#')
    {
        size_t i = at + 2;
        const bool hex = AddonAt(text, i) == 'x' || AddonAt(text, i) == 'X';
        if (hex)
            ++i;
        const size_t digitsStart = i;
        unsigned long code = 0;
        for (;; ++i)
        {
            const wxUniChar c = AddonAt(text, i);
            int digit = -1;
            if (AddonIsAsciiDigit(c))
                digit = static_cast<int>(c.GetValue() - '0');
            else if (hex && c >= 'a' && c <= 'f')
                digit = static_cast<int>(c.GetValue() - 'a' + 10);
            else if (hex && c >= 'A' && c <= 'F')
                digit = static_cast<int>(c.GetValue() - 'A' + 10);
            if (digit < 0)
                break;
            code = std::min<unsigned long>(code * (hex ? 16 : 10) + static_cast<unsigned long>(digit), 0x110000);
        }
        if (i == digitsStart)
            return false;
        if (AddonAt(text, i) == ';')
            ++i;
        length = i - at;
        const bool replaced = code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ||
                              (code >= 0x80 && code <= 0x9F);
        decoded = wxString(wxUniChar(static_cast<wxUint32>(replaced ? 0xFFFD : code)));
        return true;
    }
    if (!AddonIsAsciiAlnum(first))
        return false;
    size_t end = at + 1;
    while (AddonIsAsciiAlnum(AddonAt(text, end)) && end < at + 40)
        ++end;
    if (AddonAt(text, end) == ';')
    {
        // Only the whole name can be read with its semicolon.
        if (AddonNamedReferenceText(text.Mid(at + 1, end + 1 - (at + 1)), decoded))
        {
            length = end + 1 - at;
            return true;
        }
        decoded = wxString(wxUniChar(0xFFFD));
        length = end + 1 - at;
        exact = false;
        return true;
    }
    // Without one, the longest old form that starts the name; inside an
    // attribute value, not when "=", a letter or a digit follows it.
    size_t longest = 0;
    for (const char* name : AddonLegacyReferences)
    {
        const size_t size = strlen(name);
        if (size > longest && text.compare(at + 1, size, name) == 0)
            longest = size;
    }
    if (longest == 0)
        return false;
    const wxUniChar after = AddonAt(text, at + 1 + longest);
    if (inAttribute && (after == '=' || AddonIsAsciiAlnum(after)))
        return false;
    if (!AddonNamedReferenceText(text.Mid(at + 1, longest), decoded))
        return false;
    length = longest + 1;
    return true;
}

// --- Script ------------------------------------------------------------------

namespace
{
// One character as the escape script and JSON read: "\\u" and four
// hexadecimal digits, beyond the Basic Multilingual Plane a UTF-16
// surrogate pair.
wxString AddonUnicodeEscape(wxUint32 code)
{
    if (code <= 0xFFFF)
        return wxString::Format("\\u%04x", code);
    const wxUint32 offset = code - 0x10000;
    return wxString::Format("\\u%04x\\u%04x", 0xD800 + (offset >> 10), 0xDC00 + (offset & 0x3FF));
}
} // namespace

// A value as the body of a script string: every character that could mean
// something to the markup, an address, a JSON reader or another kind of
// literal around it is written as an escape that script and JSON both read,
// so that the same body is safe in either quote, a template literal, a JSON
// string and a comment.
wxString AddonScriptBody(const wxString& value)
{
    wxString body;
    body.reserve(value.length() + 16);
    for (size_t i = 0; i < value.length(); ++i)
    {
        const wxUniChar c = value[i];
        const wxUint32 code = c.GetValue();
        // A "-" that could join the template's "->" or ">" into "-->".
        if (code == '-' && (i + 1 == value.length() || value[i + 1] == '-'))
        {
            body << "\\u002d";
            continue;
        }
        switch (code)
        {
        case '\\':
            body << "\\\\";
            break;
        case '"':
            body << "\\\"";
            break;
        case '/':
            body << "\\/";
            break;
        case '\n':
            body << "\\n";
            break;
        case '\r':
            body << "\\r";
            break;
        case '\t':
            body << "\\t";
            break;
        case '\'':
        case '<':
        case '>':
        case '&':
        case '%':
        case '`':
        case '$':
        case '{':
        case '}':
            body << wxString::Format("\\u%04x", code);
            break;
        default:
            if (code < 0x20 || code == 0x7F)
                body << wxString::Format("\\u%04x", code);
            else if (code < 0x80)
                body << c;
            else
                body << AddonUnicodeEscape(code);
            break;
        }
    }
    return body;
}

// A value as the text of a regular expression: letters, digits and blanks
// stay, every other character is a hexadecimal escape, which matches the
// character itself with or without the expression's "u" flag and inside or
// outside a class.
wxString AddonRegexBody(const wxString& value)
{
    wxString body;
    for (const wxUniChar c : value)
    {
        const wxUint32 code = c.GetValue();
        if (AddonIsAsciiAlnum(c) || code == ' ')
            body << c;
        else
            body << AddonUnicodeEscape(code);
    }
    return body;
}

// A value that may stand as it is in script or PHP code: a plain number or
// a truth value.
bool AddonIsPlainLiteral(const wxString& value)
{
    if (value == "true" || value == "false")
        return true;
    size_t at = value.StartsWith("-") ? 1 : 0;
    size_t digits = 0;
    bool point = false;
    for (; at < value.length(); ++at)
    {
        const wxUniChar c = value[at];
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.' && !point && digits > 0)
            point = true;
        else
            return false;
    }
    return digits > 0 && !value.EndsWith(".");
}

bool AddonIsScriptLineEnd(wxUniChar c)
{
    return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029;
}

// The blanks of a script beyond ASCII, line ends included.
bool AddonIsScriptSpace(wxUniChar c)
{
    const wxUint32 code = c.GetValue();
    return code == 0xA0 || code == 0xFEFF || code == 0x1680 || (code >= 0x2000 && code <= 0x200A) || code == 0x2028 ||
           code == 0x2029 || code == 0x202F || code == 0x205F || code == 0x3000;
}

bool AddonIsScriptWordChar(wxUniChar c)
{
    return AddonIsAsciiAlnum(c) || c == '_' || c == '$' || (c.GetValue() >= 0x80 && !AddonIsScriptSpace(c));
}

// Where a script's text is, followed one character at a time as the
// script's own parser reads it (a classic script, with its HTML-like
// comments). A "/" whose meaning the text before it does not settle (after
// "}", or after a word that may or may not be a keyword there) makes the
// rest of the script Unknown, and no value is written there.
class AddonScript
{
public:
    // A module script has no HTML-like comments.
    explicit AddonScript(bool module = false) : m_htmlComments(!module) {}

    enum Mode
    {
        Code,
        Single,
        Double,
        Template,
        Regex,
        RegexClass,
        LineComment,
        BlockComment,
        Unknown
    };

    void Take(wxUniChar c)
    {
        m_stringOpened = false;
        if (m_skipLineFeed)
        {
            m_skipLineFeed = false;
            if (c == '\n')
                return;
        }
        switch (m_mode)
        {
        case Code:
            TakeCode(c);
            break;
        case Single:
        case Double:
        case Template:
        {
            const bool escaped = m_escaped;
            const bool dollar = m_dollar;
            m_escaped = false;
            m_dollar = false;
            if (escaped)
                m_skipLineFeed = c == '\r';
            else if (c == '\\')
                m_escaped = true;
            else if ((m_mode == Single && c == '\'') || (m_mode == Double && c == '"') || (m_mode == Template && c == '`'))
                EndOperand();
            else if (m_mode != Template && (c == '\n' || c == '\r'))
                m_mode = Unknown;
            else if (m_mode == Template && dollar && c == '{')
            {
                m_braces.push_back(0);
                m_mode = Code;
                m_previous = Operator;
            }
            else
                m_dollar = m_mode == Template && c == '$';
            break;
        }
        case Regex:
        case RegexClass:
            if (m_escaped)
                m_escaped = false;
            else if (AddonIsScriptLineEnd(c))
                m_mode = Unknown;
            else if (c == '\\')
                m_escaped = true;
            else if (m_mode == Regex && c == '[')
                m_mode = RegexClass;
            else if (m_mode == RegexClass && c == ']')
                m_mode = Regex;
            else if (m_mode == Regex && c == '/')
                EndOperand();
            break;
        case LineComment:
            if (AddonIsScriptLineEnd(c))
            {
                m_mode = Code;
                m_lineStart = true;
            }
            break;
        case BlockComment:
            if (m_star && c == '/')
                m_mode = Code;
            else if (AddonIsScriptLineEnd(c))
                m_lineStart = true;
            m_star = c == '*';
            break;
        case Unknown:
            break;
        }
    }

    // The value as it must stand here, in escaped; false where the walk
    // cannot tell what the script's text is. In a "javascript:" address a
    // string the script ends with becomes the page: there the value's text
    // is written as markup's text would be.
    bool Value(const wxString& value, wxString& escaped, bool address = false)
    {
        wxString text = value;
        if (address && !AddonIsPlainLiteral(value))
        {
            text.Replace("&", "&amp;");
            text.Replace("<", "&lt;");
            text.Replace(">", "&gt;");
            text.Replace("\"", "&quot;");
            text.Replace("'", "&#39;");
        }
        const bool regexStart = Settle();
        if (m_mode == Unknown)
            return false;
        if (m_mode == Code)
        {
            escaped = AddonIsPlainLiteral(text) ? text : "\"" + AddonScriptBody(text) + "\"";
            m_previous = Operand;
            m_recent = 0;
            m_lineStart = false;
            m_lessBang = 0;
            m_closeDash = 0;
            m_lastWord.clear();
            return true;
        }
        const bool regex = m_mode == Regex || m_mode == RegexClass;
        escaped = regex ? AddonRegexBody(text) : AddonScriptBody(text);
        // A value that opens a regular expression: nothing would make a
        // comment of it.
        if (regexStart && escaped.empty())
            escaped = "(?:)";
        if (m_escaped && m_mode != LineComment && m_mode != BlockComment)
        {
            // The template's own "\" escapes what comes next: a "\" of ours,
            // so that it cannot take the first character of the value.
            escaped = "\\" + escaped;
            m_escaped = false;
        }
        m_dollar = false;
        m_star = false;
        return true;
    }

    Mode GetMode() const { return m_mode; }
    // Whether the last character taken opened a string with that quote,
    // and the last character of the code before it (not a blank).
    bool AtStringStart(wxUniChar quote) const
    {
        return m_stringOpened && m_mode == (quote == '"' ? Double : Single);
    }
    wxUniChar BeforeString() const { return m_beforeString; }
    // Nothing more can be told about the script's text.
    void Lose() { m_mode = Unknown; }

    // A character this walk does not know, from a reference: never a quote,
    // a backslash or a line end, so that only in code (where it could be a
    // blank or part of a word) nothing more can be told.
    void TakeUnknown()
    {
        if (m_mode == Code)
            m_mode = Unknown;
        else
            Take(wxUniChar(0xFFFD));
    }

private:
    enum Previous
    {
        Operator, // a "/" here starts a regular expression
        Operand,  // a "/" here divides
        Unsure    // a "/" here could be either
    };

    // A word and a "/" seen in code are resolved before a value is written
    // after them; true when the value starts a regular expression.
    bool Settle()
    {
        EndWord();
        if (!m_slash)
            return false;
        m_slash = false;
        m_lineStart = false;
        if (m_slashMeaning == Unsure)
            m_mode = Unknown;
        else if (m_slashMeaning == Operator)
        {
            m_mode = Regex;
            return true;
        }
        else
            m_previous = Operator;
        return false;
    }

    void EndOperand()
    {
        m_mode = Code;
        m_previous = Operand;
        m_lastWord.clear();
    }

    void EndWord()
    {
        if (m_word.empty())
            return;
        // Words after which an expression starts, and words that are one
        // or the other depending on where they stand.
        static const char* const keywords[] = {"return", "typeof", "instanceof", "in",   "new",  "delete", "void",
                                               "throw",  "case",   "do",         "else", "default"};
        static const char* const unsure[] = {"of", "yield", "await"};
        m_previous = Operand;
        if (!m_wordAfterDot)
        {
            for (const char* keyword : keywords)
                if (m_word == keyword)
                    m_previous = Operator;
            for (const char* word : unsure)
                if (m_word == word)
                    m_previous = Unsure;
        }
        m_wordBefore = m_lastWord;
        m_lastWord = m_wordAfterDot ? wxString() : m_word;
        m_word.clear();
    }

    // Whether the "(" that follows the last word opens the condition of a
    // statement, after whose ")" an expression starts.
    bool ControlParenthesis() const
    {
        return m_lastWord == "if" || m_lastWord == "while" || m_lastWord == "for" || m_lastWord == "with" ||
               (m_lastWord == "await" && m_wordBefore == "for");
    }

    void TakeCode(wxUniChar c)
    {
        if (m_slash)
        {
            m_slash = false;
            if (c == '/')
            {
                m_mode = LineComment;
                return;
            }
            if (c == '*')
            {
                // A comment on one line keeps the line's start.
                m_lineStart = m_lineStartBeforeSlash;
                m_mode = BlockComment;
                m_star = false;
                return;
            }
            if (m_slashMeaning == Unsure)
            {
                m_mode = Unknown;
                return;
            }
            if (m_slashMeaning == Operator)
            {
                m_mode = Regex;
                Take(c);
                return;
            }
            m_previous = Operator;
            m_lastWord.clear();
        }
        if (AddonIsScriptWordChar(c))
        {
            m_significant = c;
            if (m_word.empty())
                m_wordAfterDot = m_dot;
            m_dot = false;
            m_word << c;
            m_recent = c;
            m_lineStart = false;
            m_closeDash = 0;
            m_lessBang = 0;
            return;
        }
        EndWord();
        const wxUniChar before = m_recent;
        m_recent = c;
        const bool blank = AddonIsBlank(c) || AddonIsScriptSpace(c) || c == '\v';
        if (AddonIsScriptLineEnd(c))
        {
            m_lineStart = true;
            m_closeDash = 0;
            m_lessBang = 0;
            return;
        }
        if (blank)
        {
            m_closeDash = 0;
            m_lessBang = 0;
            return;
        }
        // "-->" where only blanks and comments stand before it on its line
        // opens a comment to the end of the line (a script that does not
        // read it so does not compile).
        if (c == '-' && m_htmlComments && (m_lineStart || m_closeDash == 1))
        {
            if (m_closeDash == 0)
                m_previousBeforeComment = m_previous;
            ++m_closeDash;
            m_lineStart = false;
        }
        else if (c == '>' && m_closeDash == 2)
        {
            m_closeDash = 0;
            m_lessBang = 0;
            m_previous = m_previousBeforeComment;
            m_mode = LineComment;
            return;
        }
        else
            m_closeDash = 0;
        m_lineStartBeforeSlash = m_lineStart;
        m_lineStart = false;
        // "<!--" opens a comment to the end of the line.
        if (c == '<' && m_htmlComments)
        {
            m_previousBeforeComment = m_previous;
            m_lessBang = 1;
        }
        else if ((m_lessBang == 1 && c == '!') || (m_lessBang >= 2 && m_lessBang < 4 && c == '-'))
            ++m_lessBang;
        else
            m_lessBang = 0;
        if (m_lessBang == 4)
        {
            m_lessBang = 0;
            m_previous = m_previousBeforeComment;
            m_mode = LineComment;
            return;
        }
        m_dot = c == '.' && before != '.';
        const bool control = ControlParenthesis();
        const wxUniChar significant = m_significant;
        m_significant = c;
        if (c != '/')
            m_lastWord.clear();
        switch (c.GetValue())
        {
        case '/':
            m_slash = true;
            m_slashMeaning = m_previous;
            return;
        case '\'':
        case '"':
            m_mode = c == '"' ? Double : Single;
            m_stringOpened = true;
            m_beforeString = significant;
            return;
        case '`':
            m_mode = Template;
            m_dollar = false;
            return;
        case '(':
            m_parentheses.push_back(control);
            m_previous = Operator;
            return;
        case ')':
            // After the condition of "if", "while", "for" and "with" a
            // statement starts; after any other ")" a value ends.
            if (m_parentheses.empty())
                m_previous = Unsure;
            else
            {
                m_previous = m_parentheses.back() ? Operator : Operand;
                m_parentheses.pop_back();
            }
            return;
        case '{':
            if (!m_braces.empty())
                ++m_braces.back();
            m_previous = Unsure;
            return;
        case '}':
            if (!m_braces.empty())
            {
                if (m_braces.back() == 0)
                {
                    m_braces.pop_back();
                    m_mode = Template;
                    m_dollar = false;
                    return;
                }
                --m_braces.back();
            }
            m_previous = Unsure;
            return;
        case ']':
            m_previous = Operand;
            return;
        case '+':
        case '-':
            // "++" and "--" after a value divide; before one, a "/" could
            // not follow them.
            m_previous = before == c ? Operand : Operator;
            return;
        case '.':
            // A number's point ("1./2") or a property's.
            m_previous = AddonIsAsciiDigit(before) ? Operand : Operator;
            return;
        default:
            m_previous = Operator;
            return;
        }
    }

    bool m_htmlComments = true;
    Mode m_mode = Code;
    Previous m_previous = Operator;
    Previous m_slashMeaning = Operator;
    Previous m_previousBeforeComment = Operator;
    bool m_slash = false;
    bool m_escaped = false;
    bool m_star = false;
    bool m_dollar = false;
    bool m_skipLineFeed = false;
    bool m_dot = false;
    bool m_wordAfterDot = false;
    // Only blanks and comments stand between the last line end (or the
    // script's start) and the place reached.
    bool m_lineStart = true;
    bool m_lineStartBeforeSlash = true;
    int m_lessBang = 0;
    int m_closeDash = 0;
    wxUniChar m_recent = 0;
    wxUniChar m_significant = 0;  // the last character of the code, not a blank
    wxUniChar m_beforeString = 0; // the one before the string opened last
    bool m_stringOpened = false;  // the last character taken opened a string
    wxString m_word;
    wxString m_lastWord;   // the word just before, when nothing else followed it
    wxString m_wordBefore; // the word before that one
    std::vector<bool> m_parentheses; // open "(", whether each is a statement's condition
    std::vector<int> m_braces;       // open "${" of template literals, with their inner "{" count
};

// --- Style -------------------------------------------------------------------

// A value as the body of a style sheet string: letters, digits and a few
// harmless characters stay, everything else becomes a hexadecimal escape.
wxString AddonStyleBody(const wxString& value)
{
    wxString body;
    for (const wxUniChar c : value)
    {
        if (AddonIsAsciiAlnum(c) || c == ' ' || c == '_' || c == '-' || c == '.' || c == ',' || c == '#' || c == '%')
            body << c;
        else
            body << wxString::Format("\\%x ", static_cast<unsigned>(c.GetValue()));
    }
    return body;
}

// A value that may stand as it is among a style sheet's declarations:
// words, numbers, units, colours and function calls, nothing that could
// end the declaration, the rule, a string or the style element, and no
// address.
bool AddonIsPlainStyleValue(const wxString& value)
{
    for (const wxUniChar c : value)
    {
        const bool plain = AddonIsAsciiAlnum(c) || c == ' ' || c == '#' || c == '%' || c == '.' || c == ',' ||
                           c == '!' || c == '+' || c == '-' || c == '_' || c == '(' || c == ')';
        if (!plain)
            return false;
    }
    const wxString lower = value.Lower();
    return !lower.Contains("url(") && !lower.Contains("expression(") && !lower.Contains("image(") &&
           !lower.Contains("image-set(") && !lower.Contains("src(");
}

// Where a style sheet's text is.
class AddonStyle
{
public:
    enum Mode
    {
        Code,
        Single,
        Double,
        Comment
    };

    void Take(wxUniChar c)
    {
        switch (m_mode)
        {
        case Code:
            if (m_slash && c == '*')
            {
                m_slash = false;
                m_mode = Comment;
                m_star = false;
                return;
            }
            m_slash = c == '/';
            if (c == '\'')
                m_mode = Single;
            else if (c == '"')
                m_mode = Double;
            return;
        case Single:
        case Double:
            if (m_escaped)
                m_escaped = false;
            else if (c == '\\')
                m_escaped = true;
            else if ((m_mode == Single && c == '\'') || (m_mode == Double && c == '"') || c == '\n' || c == '\r' ||
                     c == '\f')
                m_mode = Code;
            return;
        case Comment:
            if (m_star && c == '/')
                m_mode = Code;
            m_star = c == '*';
            return;
        }
    }

    wxString Value(const wxString& value)
    {
        m_slash = false;
        switch (m_mode)
        {
        case Code:
            return AddonIsPlainStyleValue(value) ? value : "\"" + AddonStyleBody(value) + "\"";
        case Comment:
        {
            wxString blanked;
            for (const wxUniChar c : value)
                blanked << ((AddonIsAsciiAlnum(c) || c == ' ' || c == '.' || c == ',' || c == '-' || c == '_') ? c
                                                                                                                : wxUniChar(' '));
            m_star = false;
            return blanked;
        }
        default:
            return AddonStyleBody(value);
        }
    }

private:
    Mode m_mode = Code;
    bool m_slash = false;
    bool m_star = false;
    bool m_escaped = false;
};

// --- PHP ---------------------------------------------------------------------

// The characters that mean something to HTML never stand as themselves in
// the PHP text either, so that a page the server does not run stays whole:
// in a string they are written as character codes. Between single quotes
// each is a double-quoted string of its own joined on ("' . \"\x26\" . '"),
// which PHP also takes where only a constant may stand (a parameter's or a
// property's default, "const"); where the block stands in a double-quoted
// attribute value, whose end that quote would be for a server that does not
// run PHP, a heredoc of the codes instead, which a constant takes too. False (result empty) where no escape
// keeps the value in its place: a shell command, or a nowdoc the value
// would end or that cannot carry its characters.
bool AddonPhpValue(const wxString& value, const CPhpScanner& php, bool inDoubleQuotes, const wxString& before,
                   wxString& result)
{
    const wxString special = "<>\"'&`";
    result.clear();
    switch (php.GetMode())
    {
    case CPhpScanner::Backtick:
        return false;
    case CPhpScanner::LineComment:
    case CPhpScanner::BlockComment:
        for (const wxUniChar c : value)
        {
            const bool blank =
                c == '\n' || c == '\r' || c == '?' || c == '*' || c == '/' || special.Find(c) != wxNOT_FOUND;
            result << (blank ? wxUniChar(' ') : c);
        }
        return true;
    case CPhpScanner::Nowdoc:
    {
        for (const wxUniChar c : value)
            if (c == '\n' || c == '\r' || c == '\\' || special.Find(c) != wxNOT_FOUND)
                return false;
        wxString rest = value;
        rest.Trim(false);
        if (php.AtLineStart() && rest.StartsWith(php.Label()))
            return false;
        result = value;
        return true;
    }
    default:
        break;
    }
    const bool doubled = php.GetMode() == CPhpScanner::Double || php.GetMode() == CPhpScanner::Heredoc;
    const PhpQuote quote = doubled ? PhpQuote::Double : PhpQuote::Single;
    // At the start of a heredoc's line, a value could be read as its
    // closing label: its leading blanks and first character are codes.
    bool lead = php.GetMode() == CPhpScanner::Heredoc && php.AtLineStart();
    // After a "$" of the string's own, a name or a "{" would make a variable
    // or an expression of the value: its first character is a code.
    size_t backslashes = 0;
    while (before.length() > backslashes + 1 && before[before.length() - 2 - backslashes] == '\\')
        ++backslashes;
    bool afterDollar = doubled && before.EndsWith("$") && backslashes % 2 == 0;
    wxString run;
    for (const wxUniChar c : value)
    {
        const bool leading = (lead && c != '\n' && c != '\r') ||
                             (afterDollar && (c == '{' || c == '_' || AddonIsAsciiLetter(c) || c.GetValue() >= 0x80));
        afterDollar = false;
        if (lead && !AddonIsBlank(c))
            lead = false;
        if (special.Find(c) == wxNOT_FOUND && !leading)
        {
            run << c;
            continue;
        }
        result << EscapePhpString(run, quote);
        run.clear();
        wxString codes;
        const wxString one(c);
        const wxScopedCharBuffer bytes = one.utf8_str();
        for (size_t i = 0; i < bytes.length(); ++i)
            codes << wxString::Format("\\x%02x", static_cast<unsigned>(static_cast<unsigned char>(bytes.data()[i])));
        if (doubled)
            result << codes;
        else if (inDoubleQuotes)
            result << "' . <<<CHARS\n" << codes << "\nCHARS . '";
        else
            result << "' . \"" + codes + "\" . '";
    }
    result << EscapePhpString(run, quote);
    if (php.GetMode() == CPhpScanner::Code)
    {
        // A number right after a name would lengthen the name (a heredoc's
        // closing label among them).
        const wxUniChar last = before.empty() ? wxUniChar(0) : before.Last();
        const bool joins = AddonIsAsciiAlnum(last) || last == '_' || last.GetValue() >= 0x80;
        result = AddonIsPlainLiteral(value) ? (joins ? " " : "") + value : "'" + result + "'";
    }
    return true;
}

// The length of the tag that opens PHP at text[at]: "<?=", or "<?php"
// followed by a blank or the end; 0 where none does ("<?" alone, which
// opens PHP where short tags are on, is the walk's to tell).
size_t AddonPhpOpenTag(const wxString& text, size_t at)
{
    if (text.compare(at, 3, "<?=") == 0)
        return 3;
    if (!AddonStartsWithNoCase(text, at, "<?php"))
        return 0;
    const wxUniChar after = AddonAt(text, at + 5);
    return at + 5 == text.length() || after == ' ' || after == '\t' || after == '\n' || after == '\r' ? 5 : 0;
}

// Whether a tag that opens PHP, or a server-side include's "<!--#",
// starts in the last characters of before and ends in the value written
// after them (or in the text that follows it).
bool AddonValueOpensServerCode(const wxString& before, const wxString& escaped, const wxString& after)
{
    const size_t tail = std::min<size_t>(before.length(), 5);
    const wxString joined = before.Right(tail) + escaped + after.Left(6);
    for (size_t at = 0; at < tail + escaped.length(); ++at)
    {
        if (joined.compare(at, 5, "<!--#") == 0 && at + 5 > tail)
            return true;
        // "<?php" is a tag by the blank after it; where short tags are on,
        // "<?" alone is one.
        if (joined.compare(at, 2, "<?") == 0 && at + 2 > tail)
            return true;
        const size_t length = AddonPhpOpenTag(joined, at);
        if (length > 0 && at + length + (length == 5 ? 1 : 0) > tail)
            return true;
    }
    return false;
}

// --- Markup --------------------------------------------------------------------

wxString AddonAttributeValue(const wxString& value, AddonPlace place)
{
    wxString escaped = ToSafeAttribute(value);
    if (place == AddonPlace::AttributeDouble)
        return escaped;
    escaped.Replace("'", "&#39;");
    if (place == AddonPlace::AttributeUnquoted)
    {
        escaped.Replace(" ", "&#32;");
        escaped.Replace("\t", "&#9;");
        escaped.Replace("\n", "&#10;");
        escaped.Replace("\r", "&#13;");
        escaped.Replace("\f", "&#12;");
        escaped.Replace("`", "&#96;");
        escaped.Replace("=", "&#61;");
    }
    return escaped;
}

// Whether a tag or attribute name is one of the names.
template <size_t N>
bool AddonTagIn(const wxString& tag, const char* const (&names)[N])
{
    for (const char* name : names)
        if (tag == name)
            return true;
    return false;
}

// The elements whose content a browser keeps as text.
bool AddonIsRawTextElement(const wxString& tag)
{
    static const char* const names[] = {"textarea", "title", "xmp", "iframe", "noembed", "noframes", "noscript"};
    return AddonTagIn(tag, names);
}

// The HTML elements that have no end tag.
bool AddonIsVoidElement(const wxString& tag)
{
    static const char* const names[] = {"area",  "base", "basefont", "bgsound", "br",    "col",  "embed",
                                        "frame", "hr",   "img",      "input",   "keygen", "link", "meta",
                                        "param", "source", "track",  "wbr"};
    return AddonTagIn(tag, names);
}

// The attributes whose value is an address.
bool AddonIsAddressAttribute(const wxString& name)
{
    static const char* const names[] = {"href", "src", "action", "formaction", "xlink:href", "data", "poster",
                                        "background", "codebase", "cite", "longdesc", "usemap", "lowsrc", "dynsrc",
                                        "ping", "manifest", "icon", "profile", "archive", "classid"};
    return AddonTagIn(name, names);
}

// Whether a "data:" address of that media type (its parameters left out)
// is shown as a picture or as plain text wherever it is loaded.
bool AddonIsInertDataType(const wxString& type)
{
    wxString essence = type.BeforeFirst(';');
    essence.Trim(true).Trim(false);
    essence.MakeLower();
    static const char* const inert[] = {"",           "text/plain", "image/png",    "image/jpeg",
                                        "image/gif",  "image/webp", "image/avif",   "image/bmp",
                                        "image/x-icon", "image/vnd.microsoft.icon"};
    return AddonTagIn(essence, inert);
}

// The SVG elements that set another attribute of their target.
bool AddonIsAnimationElement(const wxString& tag)
{
    static const char* const names[] = {"set", "animate", "animatemotion", "animatetransform"};
    return AddonTagIn(tag, names);
}

// The elements whose reading an attribute of a name the walk cannot tell
// may change: a script's type, an annotation's encoding, a "font" that
// leaves SVG, a "meta" header, the page's base address, an animation's
// target.
bool AddonNameDecides(const wxString& tag)
{
    static const char* const names[] = {"font", "script", "annotation-xml", "meta", "base"};
    return AddonTagIn(tag, names) || AddonIsAnimationElement(tag);
}

// What a script element holds, by its type: a classic script, a module,
// JSON, or a block of data that is no script (read here as markup, which
// is what a template block holds).
enum class AddonScriptKind
{
    Classic,
    Module,
    Json,
    ImportMap, // JSON whose strings are addresses the page loads as script
    Block
};

AddonScriptKind AddonScriptKindOf(const wxString& type)
{
    wxString essence = type;
    essence.Trim(true).Trim(false);
    essence.MakeLower();
    static const char* const classic[] = {"",
                                          "application/ecmascript",
                                          "application/javascript",
                                          "application/x-ecmascript",
                                          "application/x-javascript",
                                          "text/ecmascript",
                                          "text/javascript",
                                          "text/javascript1.0",
                                          "text/javascript1.1",
                                          "text/javascript1.2",
                                          "text/javascript1.3",
                                          "text/javascript1.4",
                                          "text/javascript1.5",
                                          "text/jscript",
                                          "text/livescript",
                                          "text/x-ecmascript",
                                          "text/x-javascript"};
    for (const char* name : classic)
        if (essence == name)
            return AddonScriptKind::Classic;
    if (essence == "module")
        return AddonScriptKind::Module;
    wxString bare = essence.BeforeFirst(';');
    bare.Trim(true);
    if (essence == "importmap")
        return AddonScriptKind::ImportMap;
    if (essence == "speculationrules" || bare.EndsWith("/json") || bare.EndsWith("+json"))
        return AddonScriptKind::Json;
    return AddonScriptKind::Block;
}

// Walks a section's text once, keeping track of the place each character is
// in, and writes it out with every occurrence of the token replaced.
class AddonPlaceWalk
{
public:
    AddonPlaceWalk(CWebAddon::SubstitutionContext context, bool phpPage, bool nested = false)
        : m_phpPage(phpPage), m_nested(nested)
    {
        switch (context)
        {
        case CWebAddon::SubstitutionContext::Html:
            m_mode = Data;
            break;
        case CWebAddon::SubstitutionContext::Xml:
            m_mode = Data;
            m_xml = true;
            break;
        case CWebAddon::SubstitutionContext::Script:
            m_mode = ScriptData;
            m_scriptEnd = false;
            break;
        case CWebAddon::SubstitutionContext::Style:
            m_mode = StyleData;
            m_styleEnd = false;
            break;
        default:
            m_mode = RawMode;
            break;
        }
    }

    // The value as it must stand at the current place (markup only where
    // element text goes); false where it cannot stand there at all.
    bool Escape(const wxString& value, bool markup, const wxString& before, wxString& escaped)
    {
        if (m_unsure)
            return false;
        // A value right after "=" is the attribute's unquoted value.
        if (m_mode == BeforeValue)
        {
            StartValue();
            m_mode = ValueUnquoted;
        }
        // A value inside a block opened by "<?" alone would be PHP where
        // short tags are on and markup where they are off.
        if (m_mode == PhpData && m_shortTag)
            return false;
        // Markup inside a document inside the text is not followed.
        if (markup && m_nested)
            return false;
        if (InTagModes())
        {
            if (DecidingPlace())
                return false;
            ++m_tagValues;
        }
        if (m_mode == PhpData)
            return AddonPhpValue(value, m_php, m_phpReturn == ValueDouble, before, escaped);
        // A declaration of an XML document may declare entities.
        if (m_xml && m_mode == Bogus)
            return false;
        switch (m_mode)
        {
        case RawMode:
            escaped = value;
            return true;
        case Data:
            // The script's and style's escapes leave no "<" or "&".
            if (ForeignTextHere() == ForeignScript)
            {
                if (!m_script.Value(value, escaped))
                    return false;
            }
            else if (ForeignTextHere() == ForeignStyle)
                escaped = m_style.Value(value);
            else
                escaped = markup ? value : EscapeText(value);
            escaped = AfterOpenMarkup(before, escaped);
            return true;
        case Cdata:
            if (ForeignTextHere() == ForeignScript)
                return m_script.Value(value, escaped);
            if (ForeignTextHere() == ForeignStyle)
            {
                escaped = m_style.Value(value);
                return true;
            }
            // CDATA's text stands as it is, but for the "]]>" that ends it,
            // also where the value's "]" and the template's ">" (or the
            // template's "]" and the value's "]" or ">") would make one: the
            // section is ended and opened again between them.
            // Nor may it make a "<?" that a server would read as PHP or a
            // server-side include's "<!--#": the section is ended and
            // opened again between "<" and "?", "<!--" and "#" too.
            escaped = value;
            escaped.Replace("]]>", "]]]]><![CDATA[>");
            escaped.Replace("<?", "<]]><![CDATA[?");
            escaped.Replace("<!--#", "<!--]]><![CDATA[#");
            if (escaped.EndsWith("]") || escaped.EndsWith("<"))
                escaped << "]]><![CDATA[";
            if ((before.EndsWith("]") && (escaped.StartsWith("]") || escaped.StartsWith(">"))) ||
                (before.EndsWith("<") && escaped.StartsWith("?")))
                escaped = "]]><![CDATA[" + escaped;
            return true;
        case RawText:
            escaped = AfterOpenMarkup(before, EscapeText(value));
            return true;
        case Comment:
            // No "-", "!" or ">" that could end the comment with the
            // template's text around it, nor a "#" that would make the
            // comment a server-side include.
            escaped = EscapeText(value);
            escaped.Replace("-", "&#45;");
            escaped.Replace("!", "&#33;");
            if (before.EndsWith("<!--") && escaped.StartsWith("#"))
                escaped = "&#35;" + escaped.Mid(1);
            return true;
        case Bogus:
        {
            // Right after "</", "<!", "<!-" or "<?" the value's first
            // character would decide what the markup is.
            escaped = EscapeText(value);
            const bool opening = before.EndsWith("</") || before.EndsWith("<!") || before.EndsWith("<!-") ||
                                 before.EndsWith("<?");
            const wxUniChar first = escaped.empty() ? wxUniChar(0) : escaped[0];
            if (opening && (AddonIsAsciiAlnum(first) || first == '-' || first == '[' || first == '/' || first == '!' ||
                            first == '?'))
                escaped = wxString::Format("&#%u;", static_cast<unsigned>(first.GetValue())) + escaped.Mid(1);
            return true;
        }
        case ScriptData:
            if (m_importMap && m_scriptEnd)
                return ImportMapValue(value, escaped);
            if (m_block && m_scriptEnd)
            {
                if (!DocumentEscape(value, markup, escaped))
                    return false;
                escaped = AfterOpenScriptMarkup(before, escaped, true);
                return true;
            }
            if (!m_script.Value(value, escaped))
                return false;
            if (m_scriptEnd)
                escaped = AfterOpenScriptMarkup(before, escaped, false);
            return true;
        case StyleData:
            escaped = m_style.Value(value);
            return true;
        case ValueDouble:
        case ValueSingle:
        case ValueUnquoted:
        {
            const AddonPlace place = m_mode == ValueDouble   ? AddonPlace::AttributeDouble
                                     : m_mode == ValueSingle ? AddonPlace::AttributeSingle
                                                             : AddonPlace::AttributeUnquoted;
            wxString inner;
            switch (m_value)
            {
            case ScriptValue:
            {
                // After a "%" of the template (and a digit) in an address,
                // the value's first characters must not finish the escape:
                // the "%" stays as it is.
                bool percent = m_address && m_percent > 0;
                if (percent)
                {
                    // Nothing written leaves the escape to the template.
                    AddonScript probe = m_script;
                    wxString written;
                    percent = probe.Value(value, written, true) && !written.empty();
                }
                if (percent)
                {
                    for (const wxUniChar taken : m_percentText)
                        m_script.Take(taken);
                    m_percent = 0;
                    m_percentText.clear();
                }
                if (!m_script.Value(value, inner, m_address))
                    return false;
                if (percent && !inner.empty() && wxIsxdigit(inner[0]))
                    inner = m_script.GetMode() == AddonScript::Code
                                ? " " + inner
                                : wxString::Format("\\u%04x", static_cast<unsigned>(inner[0].GetValue())) + inner.Mid(1);
                break;
            }
            case StyleValue:
                inner = m_style.Value(value);
                break;
            case DocumentValue:
                // A document of its own, walked to its end so far.
                if (!DocumentEscape(value, markup, inner))
                    return false;
                break;
            case AddressValue:
            {
                // A whole address may not be one that runs script; what
                // the value writes of the scheme is read on with the
                // template's text after it.
                if (m_nested)
                    return false;
                inner = m_scheme.empty() ? SafeAddress(value) : value;
                // One of the program's own script addresses is whole: no
                // other value and no text of the template may follow it.
                if (m_scheme.empty() && AddressScheme(inner) == "javascript:")
                {
                    m_value = WholeValue;
                    break;
                }
                const bool refusedBefore = m_refuse;
                m_schemeHasValue = true;
                for (const wxUniChar c : inner)
                    TakeValueCharacter(c);
                if (m_refuse && !refusedBefore)
                {
                    m_refuse = false;
                    return false;
                }
                break;
            }
            case DataValue:
            case UnknownValue:
            case WholeValue:
                return false;
            default:
                inner = value;
                break;
            }
            escaped = AfterOpenReference(before, AddonAttributeValue(inner, place));
            return true;
        }
        case TagName:
            // The element would be one this walk cannot name.
            return false;
        default:
            // Inside a tag, outside any value: no "/" either, which would
            // end the attribute's name. The value is (part of) an
            // attribute's name, which this walk then cannot tell.
            if (m_nested)
                return false;
            escaped = AddonAttributeValue(value, AddonPlace::AttributeUnquoted);
            escaped.Replace("/", "&#47;");
            if (!escaped.empty())
            {
                if (m_mode != AttributeName)
                {
                    if (!m_attribute.empty())
                        m_names.push_back(m_attribute);
                    m_attribute.clear();
                    m_mode = AttributeName;
                }
                m_selfClosing = false;
                m_unknownName = true;
                m_tagUnknownName = true;
            }
            return true;
        }
    }

    // Whether a block opened by "<?" alone reads the same for the markup
    // where short tags are off: in element text, a comment that ends at the
    // block's own "?>"; elsewhere, text that changes nothing.
    bool ShortBlockReadsAlike() const
    {
        if (m_phpReturn == Data)
            return !m_shortText.Contains(">");
        for (const wxUniChar c : m_shortText)
            if (!AddonIsAsciiAlnum(c) && !AddonIsBlank(c) && wxString("=;$_().,").Find(c) == wxNOT_FOUND)
                return false;
        return true;
    }

    // Where the place reached is, in words: "text", "rcdata", "rawtext",
    // "script", "comment", "foreign <element>", "attribute <element>
    // <name>", "tag" (a tag's name or an attribute's), "endtag", "php" or
    // "raw".
    wxString Place() const
    {
        switch (m_mode)
        {
        case RawMode:
            return "raw";
        case PhpData:
            return "php";
        case Data:
        case Cdata:
            return InForeign() ? "foreign " + m_foreign.back().name : wxString("text");
        case Comment:
        case Bogus:
            return "comment";
        case RawText:
            return m_rawEnd == "textarea" || m_rawEnd == "title" ? "rcdata" : "rawtext";
        case StyleData:
            return "rawtext";
        case ScriptData:
            return "script";
        case ValueDouble:
        case ValueSingle:
        case ValueUnquoted:
        case BeforeValue:
            return m_endTag ? wxString("endtag") : "attribute " + m_tag + " " + m_attribute;
        default:
            return m_endTag ? "endtag" : "tag";
        }
    }

    // Whether the place reached is read as markup (or script, or style), not
    // as PHP and not taken as it stands.
    bool ReadsMarkup() const { return m_mode != RawMode && m_mode != PhpData; }

    // Whether a value written as markup here is written as it stands (in
    // element text), so that the walk goes on through it.
    bool WritesMarkup(bool markup) const
    {
        return markup && !m_unsure && m_mode == Data && ForeignTextHere() == ForeignNone;
    }

    // A value written before turned out to decide how the text is read;
    // RefusedValues tells how many of the last values written it concerns.
    bool Refused() const { return m_refuse; }
    // The text ended where the last value written needs more of it.
    bool Unfinished() const { return m_importWhole; }
    int RefusedValues() const { return m_refuseCount; }
    void ClearRefusal() { m_refuse = false; }

    // Takes the character at; answers how many characters it took.
    size_t Step(const wxString& text, size_t at)
    {
        if (m_mode == RawMode)
            return 1;
        // PHP opens anywhere a PHP page is read by the server; where short
        // tags are on (PHP's own default), at any "<?".
        size_t phpOpen = m_phpPage && m_mode != PhpData ? AddonPhpOpenTag(text, at) : 0;
        const bool shortOpen = m_phpPage && m_mode != PhpData && phpOpen == 0 && text.compare(at, 2, "<?") == 0;
        if (phpOpen > 0 || shortOpen)
        {
            m_phpReturn = m_mode;
            m_mode = PhpData;
            m_php = CPhpScanner();
            m_shortTag = shortOpen;
            m_shortText.clear();
            return shortOpen ? 2 : phpOpen;
        }
        const wxUniChar c = text[at];
        switch (m_mode)
        {
        case PhpData:
        {
            const size_t taken = m_php.Step(text, at);
            if (m_shortTag && !m_php.Closed())
                m_shortText << text.Mid(at, taken);
            if (m_php.Closed())
            {
                m_mode = m_phpReturn;
                if (m_shortTag && !ShortBlockReadsAlike())
                    m_unsure = true;
            }
            return taken;
        }
        case Data:
            return StepData(text, at);
        case Comment:
            // "--!>" ends a comment too.
            if (text.compare(at, 3, "-->") == 0)
            {
                m_mode = Data;
                return 3;
            }
            if (text.compare(at, 4, "--!>") == 0)
            {
                m_mode = Data;
                return 4;
            }
            return 1;
        case Bogus:
            if (m_xml)
                return StepXmlDeclaration(text, at);
            if (c == '>')
                m_mode = Data;
            return 1;
        case Cdata:
            if (text.compare(at, 3, "]]>") == 0)
            {
                m_mode = Data;
                return 3;
            }
            FeedForeign(c);
            return 1;
        case TagName:
            if (AddonIsBlank(c) || c == '/' || c == '>')
            {
                // By XML's rules a prefix names the element's namespace,
                // which the document may make any; its local name is read.
                if (m_xml)
                    m_tag = m_tag.AfterLast(':');
                m_mode = InTag;
                return StepAttributes(text, at);
            }
            m_tag << wxString(c).Lower();
            return 1;
        case InTag:
        case AttributeName:
        case AfterAttributeName:
        case BeforeValue:
            return StepAttributes(text, at);
        case ValueDouble:
        case ValueSingle:
            if ((m_mode == ValueDouble && c == '"') || (m_mode == ValueSingle && c == '\''))
            {
                m_mode = InTag;
                return 1;
            }
            return StepValue(text, at);
        case ValueUnquoted:
            if (AddonIsBlank(c) || c == '>')
            {
                m_mode = InTag;
                return StepAttributes(text, at);
            }
            return StepValue(text, at);
        case ScriptData:
            return StepScriptData(text, at);
        case StyleData:
            if (m_styleEnd && AddonStartsWithNoCase(text, at, "</style") && EndsTagName(text, at + 7))
            {
                m_endTag = true;
                m_tag = "style";
                m_mode = InTag;
                return 7;
            }
            m_style.Take(c);
            return 1;
        case RawText:
            if (AddonStartsWithNoCase(text, at, "</" + m_rawEnd) && EndsTagName(text, at + 2 + m_rawEnd.length()))
            {
                m_endTag = true;
                m_tag = m_rawEnd;
                m_mode = InTag;
                return 2 + m_rawEnd.length();
            }
            return 1;
        default:
            return 1;
        }
    }

private:
    enum Mode
    {
        RawMode,
        Data,
        Comment,
        Bogus,
        Cdata,
        TagName,
        InTag,
        AttributeName,
        AfterAttributeName,
        BeforeValue,
        ValueDouble,
        ValueSingle,
        ValueUnquoted,
        ScriptData,
        StyleData,
        RawText,
        PhpData
    };

    // What an attribute's value is.
    enum ValueKind
    {
        PlainValue,
        ScriptValue,   // an event attribute, or an address once it reads "javascript:"
        AddressValue,  // an address whose scheme is not read yet
        StyleValue,
        DocumentValue, // "srcdoc"
        DataValue,     // a "data:" address whose type is not read yet
        WholeValue,    // a value that must end the attribute
        UnknownValue
    };

    // What the text of SVG and MathML content is.
    enum ForeignText
    {
        ForeignNone,
        ForeignScript,
        ForeignStyle
    };

    // The script data states of the tokenizer: after "<!--", and after
    // "<!--" and "<script" (where "</script>" does not end the element).
    enum ScriptEscape
    {
        NotEscaped,
        Escaped,
        DoubleEscaped
    };

    bool InTagModes() const
    {
        return m_mode == InTag || m_mode == AttributeName || m_mode == AfterAttributeName || m_mode == BeforeValue ||
               m_mode == ValueDouble || m_mode == ValueSingle || m_mode == ValueUnquoted;
    }

    // Whether a value at the place reached, in a start tag, would decide
    // how the rest of the text is read.
    bool DecidingPlace() const
    {
        if (m_endTag)
            return false;
        if (m_tag == "base" || (m_nested && m_tag == "meta"))
            return true;
        // Outside a value, the value is (part of) an attribute's name.
        const bool inValue = m_mode == ValueDouble || m_mode == ValueSingle || m_mode == ValueUnquoted;
        if (!inValue)
            return false;
        const wxString& name = m_attribute;
        return (m_tag == "script" && (name == "type" || name == "language")) ||
               (m_tag == "annotation-xml" && name == "encoding") ||
               (m_tag == "meta" && (name == "http-equiv" || name == "charset")) ||
               (AddonIsAnimationElement(m_tag) &&
                (name == "attributename" || name == "to" || name == "from" || name == "by" || name == "values"));
    }

    // Whether the attribute reached names a script the element runs.
    bool LoadsScript() const
    {
        return m_tag == "script" && (m_attribute == "src" || m_attribute == "href" || m_attribute == "xlink:href");
    }

    // A value in an import map: only a whole address, as the value of an
    // entry (after ":"), with the "javascript:", "vbscript:" and "data:"
    // addresses of a whole address made harmless; the template's text
    // must end the string right after it.
    bool ImportMapValue(const wxString& value, wxString& escaped)
    {
        if (m_nested || m_importWhole || !m_script.AtStringStart('"') || m_script.BeforeString() != ':')
            return false;
        if (!m_script.Value(SafeAddress(value), escaped))
            return false;
        m_importWhole = true;
        return true;
    }

    // The values written in the tag read decide how the text is read.
    void Refuse()
    {
        m_refuse = true;
        m_refuseCount = m_tagValues;
    }

    static bool EndsTagName(const wxString& text, size_t at)
    {
        const wxUniChar c = AddonAt(text, at);
        return AddonIsBlank(c) || c == '/' || c == '>';
    }

    // What the text reached belongs to: the script or style sheet of an
    // SVG or MathML script or style element, when that is the element
    // reached.
    ForeignText ForeignTextHere() const
    {
        if (!InForeign())
            return ForeignNone;
        const wxString& name = m_foreign.back().name;
        return (m_foreignText == ForeignScript && name == "script") || (m_foreignText == ForeignStyle && name == "style")
                   ? m_foreignText
                   : ForeignNone;
    }

    // Text is read as SVG or MathML content.
    bool InForeign() const { return !m_foreign.empty() && !m_foreign.back().point && m_foreign.back().html.empty(); }
    // The element reached is an SVG or MathML one (where CDATA is read).
    bool AtForeignElement() const { return !m_foreign.empty() && m_foreign.back().html.empty(); }

    // The first character of a value written right after "<" (or "</")
    // would make a tag of it; right after an unfinished "&name" it could
    // finish a reference. That character is written as a reference.
    static wxString AfterOpenMarkup(const wxString& before, const wxString& escaped)
    {
        if (escaped.empty())
            return escaped;
        const wxUniChar first = escaped[0];
        const bool tagFollows = (before.EndsWith("<") || before.EndsWith("</")) &&
                                (AddonIsAsciiLetter(first) || first == '!' || first == '/' || first == '?');
        if (tagFollows)
            return wxString::Format("&#%u;", static_cast<unsigned>(first.GetValue())) + escaped.Mid(1);
        return AfterOpenReference(before, escaped);
    }

    static wxString AfterOpenReference(const wxString& before, const wxString& escaped)
    {
        if (escaped.empty())
            return escaped;
        size_t at = before.length();
        while (at > 0 && at + 40 > before.length() && (AddonIsAsciiAlnum(before[at - 1]) || before[at - 1] == '#'))
            --at;
        const wxUniChar first = escaped[0];
        if (at > 0 && before[at - 1] == '&' && (AddonIsAsciiAlnum(first) || first == ';' || first == '#'))
            return wxString::Format("&#%u;", static_cast<unsigned>(first.GetValue())) + escaped.Mid(1);
        return escaped;
    }

    // In script data, a value after "<" and the start of "/script", "!--"
    // or "script" could end or change the script element: its first
    // character is written as a script escape.
    static wxString AfterOpenScriptMarkup(const wxString& before, const wxString& escaped, bool markup)
    {
        // Only the last few characters matter.
        const size_t from = before.length() > 9 ? before.length() - 9 : 0;
        const size_t found = before.Mid(from).rfind('<');
        if (escaped.empty() || found == wxString::npos)
            return escaped;
        const size_t open = from + found;
        for (size_t i = open + 1; i < before.length(); ++i)
            if (!AddonIsAsciiLetter(before[i]) && before[i] != '/' && before[i] != '!' && before[i] != '-')
                return escaped;
        const wxUniChar first = escaped[0];
        if (AddonIsAsciiAlnum(first) || first == '/' || first == '!' || first == '-')
            return wxString::Format(markup ? "&#%u;" : "\\u%04x", static_cast<unsigned>(first.GetValue())) +
                   escaped.Mid(1);
        return escaped;
    }

    // Text of SVG or MathML content goes to the script or style it belongs to.
    void FeedForeign(wxUniChar c)
    {
        if (ForeignTextHere() == ForeignScript)
            m_script.Take(c);
        else if (ForeignTextHere() == ForeignStyle)
            m_style.Take(c);
    }

    void FeedForeignText(const wxString& text)
    {
        for (const wxUniChar c : text)
            FeedForeign(c);
    }

    size_t StepData(const wxString& text, size_t at)
    {
        const wxUniChar c = text[at];
        const bool foreign = InForeign();
        if (c == '&' && foreign && ForeignTextHere() != ForeignNone)
        {
            wxString decoded;
            size_t length = 0;
            bool exact = true;
            if (AddonReadReference(text, at, false, decoded, length, exact))
            {
                if (!exact && ForeignTextHere() == ForeignScript)
                    m_script.TakeUnknown();
                else
                    FeedForeignText(decoded);
                return length;
            }
        }
        if (c != '<')
        {
            if (foreign)
                FeedForeign(c);
            return 1;
        }
        if (text.compare(at, 4, "<!--") == 0)
        {
            // "<!-->" and "<!--->" are whole comments.
            if (AddonAt(text, at + 4) == '>')
                return 5;
            if (text.compare(at + 4, 2, "->") == 0)
                return 6;
            m_mode = Comment;
            return 4;
        }
        if (AtForeignElement() && text.compare(at, 9, "<![CDATA[") == 0)
        {
            m_mode = Cdata;
            return 9;
        }
        if (text.compare(at, 2, "<!") == 0 || text.compare(at, 2, "<?") == 0)
        {
            m_mode = Bogus;
            // By XML's rules a processing instruction ends at "?>", a
            // declaration at a ">" outside its quotes and its subset.
            m_xmlPi = m_xml && text[at + 1] == '?';
            m_dtdQuote = 0;
            m_dtdDepth = 0;
            m_dtdComment = false;
            return 2;
        }
        if (text.compare(at, 2, "</") == 0 && AddonIsAsciiLetter(AddonAt(text, at + 2)))
        {
            m_endTag = true;
            m_tag.clear();
            m_tagValues = 0;
            m_mode = TagName;
            return 2;
        }
        // "</>" is nothing; "</" before anything else but a letter opens a
        // comment to the next ">".
        if (text.compare(at, 3, "</>") == 0)
            return 3;
        if (text.compare(at, 2, "</") == 0 && at + 2 < text.length())
        {
            m_mode = Bogus;
            return 2;
        }
        if (AddonIsAsciiLetter(AddonAt(text, at + 1)))
        {
            m_endTag = false;
            m_selfClosing = false;
            m_tag.clear();
            m_scriptType.clear();
            m_typeTaken = false;
            m_attribute.clear();
            m_names.clear();
            m_unknownName = false;
            m_tagUnknownName = false;
            m_tagValues = 0;
            m_mode = TagName;
            return 1;
        }
        if (foreign)
            FeedForeign(c);
        return 1;
    }

    // A character of an XML declaration or processing instruction.
    size_t StepXmlDeclaration(const wxString& text, size_t at)
    {
        const wxUniChar c = text[at];
        if (m_xmlPi)
        {
            if (text.compare(at, 2, "?>") != 0)
                return 1;
            m_mode = Data;
            return 2;
        }
        if (m_dtdComment)
        {
            if (text.compare(at, 3, "-->") != 0)
                return 1;
            m_dtdComment = false;
            return 3;
        }
        if (m_dtdQuote != 0)
        {
            if (c == m_dtdQuote)
                m_dtdQuote = 0;
            return 1;
        }
        if (m_dtdDepth > 0 && text.compare(at, 4, "<!--") == 0)
        {
            m_dtdComment = true;
            return 4;
        }
        if (c == '"' || c == '\'')
            m_dtdQuote = c;
        else if (c == '[')
        {
            // The subset may declare entities, whose references the walk
            // cannot read: nothing after it takes a value.
            ++m_dtdDepth;
            m_unsure = true;
        }
        else if (c == ']' && m_dtdDepth > 0)
            --m_dtdDepth;
        else if (c == '>' && m_dtdDepth == 0)
            m_mode = Data;
        return 1;
    }

    size_t StepScriptData(const wxString& text, size_t at)
    {
        const wxUniChar c = text[at];
        // A whole address in an import map ends its string.
        if (m_importWhole)
        {
            m_importWhole = false;
            if (c != '"')
            {
                m_refuse = true;
                m_refuseCount = 1;
            }
        }
        if (m_scriptEnd)
        {
            const bool endTag = AddonStartsWithNoCase(text, at, "</script") && EndsTagName(text, at + 8);
            if (m_escape != DoubleEscaped && endTag)
            {
                m_endTag = true;
                m_tag = "script";
                m_mode = InTag;
                return 8;
            }
            if (m_escape == NotEscaped && text.compare(at, 4, "<!--") == 0)
                m_escape = Escaped;
            else if (m_escape != NotEscaped && text.compare(at, 3, "-->") == 0)
                m_escape = NotEscaped;
            else if (m_escape == Escaped && AddonStartsWithNoCase(text, at, "<script") && EndsTagName(text, at + 7))
                m_escape = DoubleEscaped;
            else if (m_escape == DoubleEscaped && endTag)
                m_escape = Escaped;
        }
        if (m_block && m_scriptEnd)
            TakeDocumentCharacter(c);
        else
            m_script.Take(c);
        return 1;
    }

    // A character of an attribute's value, its references decoded for the
    // script, style, address or document the value holds.
    size_t StepValue(const wxString& text, size_t at)
    {
        if (m_typeValue)
        {
            // A script element's type, its references decoded.
            wxString decoded(text[at]);
            size_t length = 1;
            bool exact = true;
            if (text[at] != '&' || !AddonReadReference(text, at, true, decoded, length, exact))
                length = 1;
            m_scriptType << (length == 1 ? wxString(text[at]) : decoded);
            return length;
        }
        if (m_value == PlainValue || m_value == UnknownValue)
            return 1;
        if (m_value == WholeValue)
        {
            // The template's text after a whole script address would be run
            // with it.
            Refuse();
            m_value = UnknownValue;
            return 1;
        }
        wxString decoded(text[at]);
        size_t length = 1;
        if (text[at] == '&')
        {
            wxString reference;
            size_t referenceLength = 0;
            bool exact = true;
            if (AddonReadReference(text, at, true, reference, referenceLength, exact))
            {
                decoded = reference;
                length = referenceLength;
                if (!exact && m_value == ScriptValue)
                {
                    m_script.TakeUnknown();
                    return length;
                }
            }
        }
        for (const wxUniChar c : decoded)
            TakeValueCharacter(c);
        return length;
    }

    void TakeValueCharacter(wxUniChar c)
    {
        switch (m_value)
        {
        case ScriptValue:
            // An address's script is read after its "%" escapes are decoded.
            if (m_address && (c == '%' || m_percent > 0))
            {
                m_percentText << c;
                if (++m_percent < 3)
                    return;
                unsigned long code = 0;
                m_percent = 0;
                if (m_percentText.Mid(1).ToULong(&code, 16) && code < 0x80)
                    m_script.Take(wxUniChar(static_cast<wxUint32>(code)));
                else
                    for (const wxUniChar taken : m_percentText)
                        m_script.Take(taken);
                m_percentText.clear();
                return;
            }
            m_script.Take(c);
            return;
        case StyleValue:
            m_style.Take(c);
            return;
        case DocumentValue:
            TakeDocumentCharacter(c);
            return;
        case AddressValue:
        {
            // Blanks and control characters before the address, and tabs
            // and line breaks inside it, are not part of it.
            if ((m_scheme.empty() && c.GetValue() <= 0x20) || c == '\t' || c == '\n' || c == '\r')
                return;
            m_scheme << wxString(c).Lower();
            // A scheme that a value wrote part of may not be one that runs
            // script or makes a document.
            if ((m_scheme == "javascript:" || m_scheme == "data:") && m_schemeHasValue)
            {
                Refuse();
                m_value = UnknownValue;
            }
            else if (m_scheme == "javascript:")
            {
                m_value = ScriptValue;
                m_address = true;
                m_script = AddonScript();
            }
            else if (m_scheme == "data:")
            {
                m_value = DataValue;
                m_dataType.clear();
            }
            else if (!wxString("javascript:").StartsWith(m_scheme) && !wxString("data:").StartsWith(m_scheme))
                m_value = PlainValue;
            return;
        }
        case DataValue:
            // Values stand only in the data of a picture or plain text, and
            // never in an address the element runs as script, whatever
            // type it names.
            if (c == ',')
                m_value = AddonIsInertDataType(m_dataType) && !LoadsScript() ? PlainValue : UnknownValue;
            else
                m_dataType << c;
            return;
        default:
            return;
        }
    }

    // A character of a document inside the text ("srcdoc", a block of
    // markup), walked behind the text by more than any look ahead reaches.
    void TakeDocumentCharacter(wxUniChar c)
    {
        m_document << c;
        while (m_documentAt + 48 < m_document.length())
            m_documentAt += std::max<size_t>(1, m_documentWalk->Step(m_document, m_documentAt));
    }

    // The value as it stands in the document inside the text.
    bool DocumentEscape(const wxString& value, bool markup, wxString& inner) const
    {
        AddonPlaceWalk document = *m_documentWalk;
        for (size_t at = m_documentAt; at < m_document.length();)
            at += std::max<size_t>(1, document.Step(m_document, at));
        return document.Escape(value, markup, m_document, inner);
    }

    size_t StepAttributes(const wxString& text, size_t at)
    {
        const wxUniChar c = text[at];
        if (c == '>')
        {
            EndTag();
            return 1;
        }
        if (AddonIsBlank(c))
        {
            if (m_mode == AttributeName)
                m_mode = AfterAttributeName;
            else if (m_mode != BeforeValue)
                m_mode = InTag;
            return 1;
        }
        if (c == '=' && (m_mode == AttributeName || m_mode == AfterAttributeName))
        {
            m_mode = BeforeValue;
            return 1;
        }
        if (m_mode == BeforeValue)
        {
            StartValue();
            if (c == '"')
                m_mode = ValueDouble;
            else if (c == '\'')
                m_mode = ValueSingle;
            else
            {
                m_mode = ValueUnquoted;
                return StepValue(text, at);
            }
            return 1;
        }
        if (c == '/')
        {
            m_selfClosing = true;
            m_mode = InTag;
            return 1;
        }
        m_selfClosing = false;
        if (m_mode != AttributeName)
        {
            if (!m_attribute.empty())
                m_names.push_back(m_attribute);
            m_attribute.clear();
            m_unknownName = false;
            m_mode = AttributeName;
        }
        m_attribute << wxString(c).Lower();
        return 1;
    }

    void StartValue()
    {
        if (m_xml)
            m_attribute = m_attribute.AfterLast(':');
        m_address = false;
        m_percent = 0;
        m_percentText.clear();
        m_scheme.clear();
        m_schemeHasValue = false;
        m_dataType.clear();
        m_document.clear();
        m_documentAt = 0;
        m_documentWalk.reset();
        m_script = AddonScript();
        m_style = AddonStyle();
        // A value in the name of an attribute that has a value of its own
        // decides what that value is.
        if (m_unknownName && !m_endTag)
            Refuse();
        // Only the first "type" (or an annotation's "encoding") counts.
        m_typeValue = !m_endTag && !m_typeTaken && !m_unknownName &&
                      ((m_tag == "script" && m_attribute == "type") ||
                       (m_tag == "annotation-xml" && m_attribute == "encoding"));
        m_typeTaken = m_typeTaken || m_typeValue;
        if (m_endTag)
            m_value = PlainValue;
        else if (m_unknownName)
            m_value = UnknownValue;
        else if (m_attribute.StartsWith("on"))
            m_value = ScriptValue;
        else if (m_attribute == "style")
            m_value = StyleValue;
        else if (m_attribute == "srcdoc")
            // A document inside a document inside a document is not walked.
        {
            m_value = m_nested ? UnknownValue : DocumentValue;
            if (!m_nested)
                m_documentWalk = std::make_shared<AddonPlaceWalk>(CWebAddon::SubstitutionContext::Html, false, true);
        }
        else if (AddonIsAddressAttribute(m_attribute))
            m_value = AddressValue;
        else
            m_value = PlainValue;
    }

    // Whether a start tag that comes in SVG or MathML content ends it.
    bool LeavesForeignContent(const wxString& tag) const
    {
        static const char* const names[] = {"b",    "big",  "blockquote", "body",   "br",     "center", "code", "dd",
                                            "div",  "dl",   "dt",         "em",     "embed",  "h1",     "h2",   "h3",
                                            "h4",   "h5",   "h6",         "head",   "hr",     "i",      "img",  "li",
                                            "listing", "menu", "meta",    "nobr",   "ol",     "p",      "pre",  "ruby",
                                            "s",    "small", "span",      "strong", "strike", "sub",    "sup",  "table",
                                            "tt",   "u",    "ul",         "var"};
        if (AddonTagIn(tag, names))
            return true;
        // A "font" with any of these attributes is the HTML one.
        if (tag != "font")
            return false;
        for (const wxString& name : m_names)
            if (name == "color" || name == "face" || name == "size")
                return true;
        return false;
    }

    // Closes SVG and MathML elements down to the nearest one whose content
    // is HTML, as a start tag that ends foreign content does.
    void LeaveForeignContent()
    {
        while (!m_foreign.empty() && !m_foreign.back().point)
            m_foreign.pop_back();
        ForeignElementsClosed();
    }

    void ForeignElementsClosed()
    {
        for (const ForeignElement& open : m_foreign)
            if (!open.point && (open.name == "script" || open.name == "style"))
                return;
        m_foreignText = ForeignNone;
    }

    // An element opened by XML's or by SVG and MathML's rules: a script or
    // style element's text is read from its start as script or as a style
    // sheet.
    void StartForeignText(const wxString& tag)
    {
        if (tag == "script")
        {
            m_foreignText = ForeignScript;
            m_script = AddonScript();
        }
        else if (tag == "style")
        {
            m_foreignText = ForeignStyle;
            m_style = AddonStyle();
        }
    }

    void OpenXmlElement(const wxString& tag)
    {
        ForeignElement element;
        element.name = tag;
        m_foreign.push_back(element);
        StartForeignText(tag);
    }

    void OpenForeign(const wxString& tag, bool math)
    {
        ForeignElement element;
        element.name = tag;
        element.math = math;
        wxString encoding = m_scriptType;
        encoding.Trim(true).Trim(false);
        if (math)
            element.point = tag == "mi" || tag == "mo" || tag == "mn" || tag == "ms" || tag == "mtext" ||
                            (tag == "annotation-xml" && (encoding.IsSameAs("text/html", false) ||
                                                         encoding.IsSameAs("application/xhtml+xml", false)));
        else
            element.point = tag == "foreignobject" || tag == "desc" || tag == "title";
        element.textPoint = math && element.point && tag != "annotation-xml";
        m_foreign.push_back(element);
    }

    void EndTag()
    {
        m_mode = Data;
        if (!m_attribute.empty())
            m_names.push_back(m_attribute);
        m_attribute.clear();
        const wxString tag = m_tag;
        if (m_endTag)
        {
            EndElement(tag);
            return;
        }
        // An attribute of a name this walk cannot tell could change what
        // these elements are.
        if (m_tagUnknownName && (tag == "font" || tag == "script" || tag == "annotation-xml"))
            m_unsure = true;
        if (m_tagValues > 0)
        {
            const bool header = std::find(m_names.begin(), m_names.end(), "http-equiv") != m_names.end() ||
                                std::find(m_names.begin(), m_names.end(), "charset") != m_names.end();
            if ((m_tagUnknownName && AddonNameDecides(tag)) || (tag == "meta" && header))
                Refuse();
        }
        if (m_xml)
        {
            // In a document read by XML's rules every element is one of its
            // own: none is HTML's, none leaves the others.
            if (m_foreignText != ForeignNone && InForeign())
                m_script.Lose();
            if (!m_selfClosing)
                OpenXmlElement(tag);
            return;
        }
        if (!m_foreign.empty() && m_foreign.back().html.empty())
        {
            // The start tag is read by SVG and MathML's rules, unless it
            // comes where the content is HTML.
            const ForeignElement& current = m_foreign.back();
            const bool htmlRules =
                (current.point && !(current.textPoint && (tag == "mglyph" || tag == "malignmark"))) ||
                (current.name == "annotation-xml" && current.math && tag == "svg");
            if (!htmlRules && LeavesForeignContent(tag))
                LeaveForeignContent();
            else if (!htmlRules)
            {
                if (m_foreignText != ForeignNone)
                    m_script.Lose();
                if (!m_selfClosing)
                {
                    OpenForeign(tag, current.math);
                    StartForeignText(tag);
                }
                return;
            }
        }
        if (tag == "svg" || tag == "math")
        {
            if (!m_selfClosing)
                OpenForeign(tag, tag == "math");
            return;
        }
        // An HTML element inside SVG or MathML content that is HTML.
        if (!m_foreign.empty() && !AddonIsVoidElement(tag))
            m_foreign.back().html.push_back(tag);
        if (tag == "script")
        {
            const AddonScriptKind kind = AddonScriptKindOf(m_scriptType);
            m_mode = ScriptData;
            m_script = AddonScript(kind != AddonScriptKind::Classic);
            m_block = kind == AddonScriptKind::Block;
            m_importMap = kind == AddonScriptKind::ImportMap;
            m_importWhole = false;
            m_document.clear();
            m_documentAt = 0;
            m_documentWalk.reset();
            if (m_block && m_nested)
            {
                // A block inside a document inside the text is not walked.
                m_block = false;
                m_script.Lose();
            }
            else if (m_block)
                m_documentWalk = std::make_shared<AddonPlaceWalk>(CWebAddon::SubstitutionContext::Html, false, true);
            m_escape = NotEscaped;
            m_scriptEnd = true;
        }
        else if (tag == "style")
        {
            m_mode = StyleData;
            m_style = AddonStyle();
            m_styleEnd = true;
        }
        else if (AddonIsRawTextElement(tag))
        {
            m_mode = RawText;
            m_rawEnd = tag;
        }
        else if (tag == "plaintext")
        {
            m_mode = RawText;
            m_rawEnd = "\x01";
        }
    }

    // An end tag: inside SVG and MathML content, it closes the element it
    // names; "</br>" and "</p>" end the content. Where the end tag may
    // close HTML elements this walk does not follow, what follows cannot
    // be told.
    void EndElement(const wxString& tag)
    {
        if (m_foreign.empty())
            return;
        std::vector<wxString>& html = m_foreign.back().html;
        if (!html.empty())
        {
            if (html.back() == tag)
                html.pop_back();
            else
                m_unsure = true;
            return;
        }
        if (!m_xml && (tag == "br" || tag == "p"))
        {
            LeaveForeignContent();
            return;
        }
        for (size_t i = m_foreign.size(); i-- > 0;)
        {
            if (m_foreign[i].name == tag)
            {
                m_foreign.erase(m_foreign.begin() + static_cast<std::ptrdiff_t>(i), m_foreign.end());
                ForeignElementsClosed();
                return;
            }
            if (i == 0 || !m_foreign[i - 1].html.empty())
                break;
        }
        m_unsure = true;
    }

    Mode m_mode = RawMode;
    Mode m_phpReturn = Data;
    bool m_phpPage = false;
    bool m_nested = false;
    bool m_xml = false; // the text is read by XML's rules
    CPhpScanner m_php;
    AddonScript m_script;
    AddonStyle m_style;
    ValueKind m_value = PlainValue;
    bool m_address = false;
    bool m_schemeHasValue = false; // a value wrote part of the address's scheme
    wxString m_dataType;           // the type of a "data:" address read so far
    bool m_refuse = false;
    int m_refuseCount = 0;
    int m_tagValues = 0; // values written in the tag read
    int m_percent = 0;
    wxString m_percentText;
    wxString m_scheme;
    wxString m_document;
    size_t m_documentAt = 0;
    std::shared_ptr<AddonPlaceWalk> m_documentWalk;
    ForeignText m_foreignText = ForeignNone;
    struct ForeignElement
    {
        wxString name;
        bool math = false;      // a MathML element, else an SVG one
        bool point = false;     // its content is HTML
        bool textPoint = false; // its text is HTML, and its tags but "mglyph" and "malignmark"
        std::vector<wxString> html; // HTML elements open inside it
    };
    std::vector<ForeignElement> m_foreign; // open SVG and MathML elements
    std::vector<wxString> m_names;         // the attributes of the tag read
    ScriptEscape m_escape = NotEscaped;
    wxString m_tag;
    wxString m_attribute;
    wxString m_rawEnd;
    bool m_endTag = false;
    bool m_selfClosing = false;
    bool m_typeValue = false; // the value read is a script element's type
    bool m_typeTaken = false;
    wxString m_scriptType;
    bool m_block = false; // the script element holds a block of markup
    bool m_importMap = false;   // the script element holds an import map
    bool m_importWhole = false; // a whole address was written in it, which its string must end
    bool m_unsure = false; // what follows cannot be told
    bool m_unknownName = false;    // a value stands in the attribute's name
    bool m_tagUnknownName = false; // in the name of one of the tag's attributes
    bool m_shortTag = false; // the PHP block was opened by "<?" alone
    bool m_xmlPi = false;       // an XML processing instruction is read
    wxUniChar m_dtdQuote = 0;   // the quote an XML declaration is inside
    int m_dtdDepth = 0;         // "[" open in an XML declaration
    bool m_dtdComment = false;  // a comment in a document type's subset
    wxString m_shortText;
    bool m_scriptEnd = true;
    bool m_styleEnd = true;
};

// Walks made markup from its start to its end with the walk, writing it into
// result with each of its values escaped where it lands; after is the text
// that follows the markup, which the walk may read ahead into. beyond gets
// how many characters of after the walk took with the markup's last step
// (not written). False when a value cannot stand where it lands (refused
// set) or the result grows beyond limit.
bool AddonWriteMade(AddonPlaceWalk& walk, const CWebAddon::MadeMarkup& made, const wxString& after, bool phpPage,
                    size_t limit, wxString& result, size_t& beyond, bool& refused)
{
    const wxString& own = made.text;
    const wxString joined = own + after.Left(16);
    size_t next = 0; // the next value
    const auto valueWithin = [&](size_t from, size_t to) {
        return next < made.values.size() && made.values[next].at >= from && made.values[next].at < to;
    };
    // Writes the characters from at on that a step took, as far as the
    // markup goes.
    size_t at = 0;
    const auto take = [&](size_t taken) {
        const size_t end = std::min(at + taken, own.length());
        result << own.Mid(at, end - at);
        beyond = at + taken - end;
        at += taken;
    };
    beyond = 0;
    wxString escaped;
    while (at < own.length())
    {
        if (next < made.values.size() && made.values[next].at == at)
        {
            const CWebAddon::MadeMarkup::Value& value = made.values[next++];
            const bool asMarkup = walk.WritesMarkup(value.markup);
            if (asMarkup && value.made)
            {
                // Markup another template made is read as this one's own.
                size_t inner = 0;
                if (!AddonWriteMade(walk, *value.made, joined.Mid(at + 1, 16), phpPage, limit, result, inner,
                                    refused))
                    return false;
                ++at;
                if (valueWithin(at, at + inner))
                {
                    refused = true;
                    return false;
                }
                take(inner);
                continue;
            }
            if (!walk.Escape(value.value, value.markup, result, escaped) ||
                (walk.ReadsMarkup() && AddonValueOpensServerCode(result, escaped, joined.Mid(at + 1, 6))))
            {
                refused = true;
                return false;
            }
            result << escaped;
            if (result.length() > limit)
                return false;
            // The "$" that stands for the value.
            ++at;
            if (!asMarkup)
                continue;
            // Markup is read on as it stands, with the text after it.
            const wxString read = escaped + joined.Mid(at, 16);
            size_t inside = 0;
            while (inside < escaped.length())
                inside += std::max<size_t>(1, std::min(walk.Step(read, inside), read.length() - inside));
            const size_t taken = inside - escaped.length();
            if (valueWithin(at, at + taken))
            {
                refused = true;
                return false;
            }
            take(taken);
            continue;
        }
        const size_t taken = std::max<size_t>(1, std::min(walk.Step(joined, at), joined.length() - at));
        // A step may not pass over a value.
        if (valueWithin(at, at + taken))
        {
            refused = true;
            return false;
        }
        take(taken);
    }
    return result.length() <= limit;
}
} // namespace

bool CWebAddon::WriteMadeMarkup(const MadeMarkup& made, wxString& text, SubstitutionContext context, size_t limit,
                                bool phpPage, bool* refused)
{
    bool refusedValue = false;
    if (refused)
        *refused = false;
    if (context == SubstitutionContext::None && !made.values.empty())
    {
        if (refused)
            *refused = true;
        return false;
    }
    AddonPlaceWalk walk(context, phpPage);
    wxString result;
    size_t beyond = 0;
    if (!AddonWriteMade(walk, made, wxString(), phpPage, limit, result, beyond, refusedValue) || walk.Refused() ||
        walk.Unfinished())
    {
        if (refused)
            *refused = refusedValue || walk.Refused() || walk.Unfinished();
        return false;
    }
    text = result;
    return true;
}

bool CWebAddon::ReplaceInPlace(wxString& text, const wxString& token, const wxString& value,
                               SubstitutionContext context, bool markup, size_t limit, bool phpPage, bool* refused)
{
    return ReplaceAllInPlace(text, {Replacement{token, value, markup}}, context, limit, phpPage, refused);
}

bool CWebAddon::ReplaceAllInPlace(wxString& text, const std::vector<Replacement>& replacements,
                                  SubstitutionContext context, size_t limit, bool phpPage, bool* refused)
{
    if (refused)
        *refused = false;
    std::vector<const Replacement*> present;
    for (const Replacement& replacement : replacements)
        if (!replacement.token.empty() && text.Contains(replacement.token))
            present.push_back(&replacement);
    if (present.empty())
        return true;
    // The longer of two tokens that start at one place is read.
    std::stable_sort(present.begin(), present.end(), [](const Replacement* a, const Replacement* b) {
        return a->token.length() > b->token.length();
    });
    const auto tokenAt = [&](size_t at) -> const Replacement* {
        for (const Replacement* replacement : present)
            if (text[at] == replacement->token[0] &&
                text.compare(at, replacement->token.length(), replacement->token) == 0)
                return replacement;
        return nullptr;
    };
    const auto refuse = [&]() {
        if (refused)
            *refused = true;
        return false;
    };
    if (context == SubstitutionContext::None)
        return refuse();
    AddonPlaceWalk walk(context, phpPage);
    wxString result;
    result.reserve(text.length());
    size_t at = 0;
    wxString escaped;
    while (at < text.length())
    {
        const Replacement* replacement = tokenAt(at);
        if (!replacement)
        {
            const size_t taken = std::max<size_t>(1, std::min(walk.Step(text, at), text.length() - at));
            result << text.Mid(at, taken);
            at += taken;
            continue;
        }
        const size_t after = at + replacement->token.length();
        const bool asMarkup = walk.WritesMarkup(replacement->markup);
        if (asMarkup && replacement->made)
        {
            // Markup a template made is read as the text's own, its values
            // escaped where they land.
            size_t beyond = 0;
            bool refusedValue = false;
            if (!AddonWriteMade(walk, *replacement->made, text.Mid(after, 16), phpPage, limit, result, beyond,
                                refusedValue))
                return refusedValue ? refuse() : false;
            at = after;
            // What the walk took of the template's text beyond the markup
            // may not hold a token.
            for (const size_t end = after + beyond; at < end; ++at)
            {
                if (tokenAt(at))
                    return refuse();
                result << text[at];
            }
            continue;
        }
        // A value must not finish a tag that opens PHP where the walk reads
        // markup, whatever the page: a server may run any page as PHP.
        if (!walk.Escape(replacement->value, replacement->markup, result, escaped) ||
            (walk.ReadsMarkup() && AddonValueOpensServerCode(result, escaped, text.Mid(after, 6))))
            return refuse();
        result << escaped;
        if (result.length() > limit)
            return false;
        at = after;
        if (!asMarkup)
            continue;
        // Markup is read on as it stands, with the template's text after it.
        const wxString joined = escaped + text.Mid(at, 16);
        size_t inside = 0;
        while (inside < escaped.length())
            inside += std::max<size_t>(1, std::min(walk.Step(joined, inside), joined.length() - inside));
        // What the walk took of the template's text beyond the markup may
        // not hold a token.
        for (const size_t end = at + inside - escaped.length(); at < end; ++at)
        {
            if (tokenAt(at))
                return refuse();
            result << text[at];
        }
    }
    if (walk.Refused() || walk.Unfinished())
        return refuse();
    if (result.length() > limit)
        return false;
    text = result;
    return true;
}

std::vector<wxString> CWebAddon::DescribeValuePlaces(const wxString& text, const wxString& token,
                                                     SubstitutionContext context, bool phpPage)
{
    std::vector<wxString> places;
    if (token.empty())
        return places;
    AddonPlaceWalk walk(context, phpPage);
    // A value written before, found to decide how the text is read.
    const auto takeRefusal = [&]() {
        if (!walk.Refused())
            return;
        int count = walk.RefusedValues();
        for (size_t i = places.size(); i-- > 0 && count > 0;)
            if (places[i] != "refused")
            {
                places[i] = "refused";
                --count;
            }
        walk.ClearRefusal();
    };
    wxString result;
    wxString escaped;
    size_t at = 0;
    while (at < text.length())
    {
        if (text.compare(at, token.length(), token) == 0)
        {
            if (walk.Escape("v", false, result, escaped))
                places.push_back(walk.Place());
            else
            {
                places.push_back("refused");
                escaped.clear();
            }
            takeRefusal();
            result << escaped;
            at += token.length();
            continue;
        }
        const size_t taken = std::max<size_t>(1, std::min(walk.Step(text, at), text.length() - at));
        result << text.Mid(at, taken);
        at += taken;
        takeRefusal();
    }
    return places;
}
