// The extension object's values put into its sections: each occurrence of a
// variable token is replaced by the value escaped for the place where the
// section has it. The section's text is walked as a browser's parser reads
// it (element text, attribute values with their character references, the
// script of a script element, an event attribute or a "javascript:"
// address, style sheets and style attributes, SVG and MathML content with
// its CDATA sections, the script data states, "srcdoc" documents) and, on a
// page the server runs, as PHP reads its blocks. Where the walk cannot tell
// what a script's text is, the value is written as a quoted string; where
// no escape keeps a value in its place, the text is refused.
#include "objects/extensions/WebAddon.h"

#include "foundation/HtmlFunctions.h"
#include "foundation/PhpScanner.h"

#include <algorithm>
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

// The named references that stand for ASCII characters: the only ones that
// can change how a script, a style or an address is read. Every other
// reference stands for a character that means nothing to those readers.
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

// Decodes the character reference that starts at text[at] ("&"): decoded
// gets its text, length how many characters it spans. False when no
// reference starts there. A name that is not one of the ASCII ones stands
// for a character this walk does not know (exact false): a blank, a line
// end or any other; decoded is then U+FFFD.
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
    for (const AddonNamedReference& reference : AddonAsciiReferences)
    {
        const wxString name = wxString::FromAscii(reference.name);
        if (text.compare(at + 1, name.length(), name) != 0)
            continue;
        // An old form followed by "=" or a letter or digit is no reference
        // inside an attribute value.
        const wxUniChar after = AddonAt(text, at + 1 + name.length());
        if (!name.EndsWith(";") && inAttribute && (after == '=' || AddonIsAsciiAlnum(after)))
            continue;
        decoded = wxString::FromAscii(reference.text);
        length = name.length() + 1;
        return true;
    }
    // Some other name: a character of no meaning here, or text as it stands.
    size_t i = at + 1;
    while (AddonIsAsciiAlnum(AddonAt(text, i)) && i < at + 40)
        ++i;
    if (AddonAt(text, i) != ';')
        return false;
    decoded = wxString(wxUniChar(0xFFFD));
    length = i + 1 - at;
    exact = false;
    return true;
}

// --- Script ------------------------------------------------------------------

// A value as the body of a script string: the shared escaper's text, with
// every character that could mean something to the markup, an address or
// another kind of literal around it written as an escape too, so that the
// same body is safe in either quote, a template literal, a regular
// expression and a comment.
wxString AddonScriptBody(const wxString& value)
{
    const wxString escaped = EscapeJavaScriptString(value);
    wxString body;
    body.reserve(escaped.length() + 16);
    for (size_t i = 0; i < escaped.length(); ++i)
    {
        const wxUniChar c = escaped[i];
        if (c == '\\' && i + 1 < escaped.length())
        {
            body << c << escaped[++i];
            continue;
        }
        switch (c.GetValue())
        {
        case '<':
        case '>':
        case '&':
        case '%':
        case '`':
        case '$':
        case '{':
        case '}':
            body << wxString::Format("\\x%02x", static_cast<unsigned>(c.GetValue()));
            break;
        case '/':
            body << "\\/";
            break;
        default:
            body << c;
            break;
        }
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
// script's own parser reads it. A "/" whose meaning depends on more than
// the text before it (after ")" or "}", or "++") makes the rest of the
// script Unknown.
class AddonScript
{
public:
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
                m_mode = Code;
            break;
        case BlockComment:
            if (m_star && c == '/')
                m_mode = Code;
            m_star = c == '*';
            break;
        case Unknown:
            break;
        }
    }

    // The value as it must stand here. In a "javascript:" address a string
    // the script ends with becomes the page: there the value's text is
    // written as markup's text would be.
    wxString Value(const wxString& value, bool address = false)
    {
        Settle();
        if (address && !AddonIsPlainLiteral(value))
        {
            wxString text = value;
            text.Replace("&", "&amp;");
            text.Replace("<", "&lt;");
            text.Replace(">", "&gt;");
            text.Replace("\"", "&quot;");
            text.Replace("'", "&#39;");
            return Value(text);
        }
        if (m_mode == Code && AddonIsPlainLiteral(value))
        {
            m_previous = Operand;
            return value;
        }
        if (m_mode == Code || m_mode == Unknown)
        {
            m_previous = Operand;
            m_word.clear();
            return "\"" + AddonScriptBody(value) + "\"";
        }
        return AddonScriptBody(value);
    }

    Mode GetMode() const { return m_mode; }
    // Nothing more can be told about the script's text.
    void Lose() { m_mode = Unknown; }

private:
    enum Previous
    {
        Operator, // a "/" here starts a regular expression
        Operand,  // a "/" here divides
        Unsure    // a "/" here could be either
    };

    // A "/" seen in code is resolved before a value is written after it.
    void Settle()
    {
        if (m_slash)
        {
            m_slash = false;
            m_mode = Unknown;
        }
        EndWord();
    }

    void EndOperand()
    {
        m_mode = Code;
        m_previous = Operand;
    }

    void EndWord()
    {
        if (m_word.empty())
            return;
        static const char* const keywords[] = {"return", "typeof", "instanceof", "in", "of", "new", "delete", "void",
                                               "throw", "case", "do", "else", "yield", "await"};
        m_previous = Operand;
        for (const char* keyword : keywords)
            if (m_word == keyword)
                m_previous = Operator;
        m_word.clear();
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
        }
        if (AddonIsScriptWordChar(c))
        {
            m_word << c;
            m_recent = c;
            return;
        }
        EndWord();
        const wxUniChar before = m_recent;
        m_recent = c;
        m_lessBang = (m_lessBang == 0 && c == '<') ? 1 : (m_lessBang == 1 && c == '!') ? 2
                   : (m_lessBang == 2 && c == '-') ? 3 : (m_lessBang == 3 && c == '-') ? 4 : (c == '<' ? 1 : 0);
        if (m_lessBang == 4)
        {
            // "<!--" opens a comment to the end of the line.
            m_lessBang = 0;
            m_mode = LineComment;
            return;
        }
        switch (c.GetValue())
        {
        case '/':
            m_slash = true;
            m_slashMeaning = m_previous;
            return;
        case '\'':
            m_mode = Single;
            return;
        case '"':
            m_mode = Double;
            return;
        case '`':
            m_mode = Template;
            m_dollar = false;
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
        case ')':
            m_previous = Unsure;
            return;
        case ']':
            m_previous = Operand;
            return;
        case '+':
        case '-':
            m_previous = before == c ? Unsure : Operator;
            return;
        default:
            if (!AddonIsBlank(c) && !AddonIsScriptSpace(c))
                m_previous = Operator;
            return;
        }
    }

    Mode m_mode = Code;
    Previous m_previous = Operator;
    Previous m_slashMeaning = Operator;
    bool m_slash = false;
    bool m_escaped = false;
    bool m_star = false;
    bool m_dollar = false;
    bool m_skipLineFeed = false;
    int m_lessBang = 0;
    wxUniChar m_recent = 0;
    wxString m_word;
    std::vector<int> m_braces; // open "${" of template literals, with their inner "{" count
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
// in a string they are written as character codes. False (result empty)
// where no escape keeps the value in its place: a shell command, or a
// nowdoc the value would end or that cannot carry its characters.
bool AddonPhpValue(const wxString& value, const CPhpScanner& php, wxString& result)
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
    wxString run;
    for (const wxUniChar c : value)
    {
        const bool leading = lead && c != '\n' && c != '\r';
        if (lead && !AddonIsBlank(c))
            lead = false;
        if (special.Find(c) == wxNOT_FOUND && !leading)
        {
            run << c;
            continue;
        }
        result << EscapePhpString(run, quote);
        run.clear();
        if (!doubled)
        {
            result << "' . chr(" << static_cast<unsigned>(c.GetValue()) << ") . '";
            continue;
        }
        const wxString one(c);
        const wxScopedCharBuffer bytes = one.utf8_str();
        for (size_t i = 0; i < bytes.length(); ++i)
            result << wxString::Format("\\x%02x", static_cast<unsigned>(static_cast<unsigned char>(bytes.data()[i])));
    }
    result << EscapePhpString(run, quote);
    if (php.GetMode() == CPhpScanner::Code)
        result = AddonIsPlainLiteral(value) ? value : "'" + result + "'";
    return true;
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

// The HTML elements that end SVG or MathML content when they start in it.
bool AddonLeavesForeignContent(const wxString& tag)
{
    static const char* const names[] = {"b",    "big",  "blockquote", "body",   "br",     "center", "code", "dd",
                                        "div",  "dl",   "dt",         "em",     "embed",  "h1",     "h2",   "h3",
                                        "h4",   "h5",   "h6",         "head",   "hr",     "i",      "img",  "li",
                                        "listing", "menu", "meta",    "nobr",   "ol",     "p",      "pre",  "ruby",
                                        "s",    "small", "span",      "strong", "strike", "sub",    "sup",  "table",
                                        "tt",   "u",    "ul",         "var"};
    return AddonTagIn(tag, names);
}

// The SVG and MathML elements whose content is HTML again.
bool AddonIsIntegrationPoint(const wxString& tag)
{
    static const char* const names[] = {"foreignobject", "desc", "title", "mi", "mo", "mn", "ms", "mtext",
                                        "annotation-xml"};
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
        if (m_mode == PhpData)
            return AddonPhpValue(value, m_php, escaped);
        switch (m_mode)
        {
        case RawMode:
            escaped = value;
            return true;
        case Data:
            // The script's and style's escapes leave no "<" or "&".
            if (m_foreignText == ForeignScript)
                escaped = m_script.Value(value);
            else if (m_foreignText == ForeignStyle)
                escaped = m_style.Value(value);
            else
                escaped = markup ? value : EscapeText(value);
            escaped = AfterOpenMarkup(before, escaped);
            return true;
        case Cdata:
            escaped = m_foreignText == ForeignScript ? m_script.Value(value)
                      : m_foreignText == ForeignStyle ? m_style.Value(value)
                                                       : EscapeText(value);
            return true;
        case RawText:
            escaped = AfterOpenMarkup(before, EscapeText(value));
            return true;
        case Comment:
        case Bogus:
            escaped = EscapeText(value);
            return true;
        case ScriptData:
            escaped = m_script.Value(value);
            if (m_scriptEnd)
                escaped = AfterOpenScriptMarkup(before, escaped);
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
                inner = m_script.Value(value, m_address);
                break;
            case StyleValue:
                inner = m_style.Value(value);
                break;
            case DocumentValue:
            {
                // A document of its own, walked to its end so far.
                AddonPlaceWalk document = *m_documentWalk;
                for (size_t at = m_documentAt; at < m_document.length();)
                    at += std::max<size_t>(1, document.Step(m_document, at));
                if (!document.Escape(value, markup, m_document, inner))
                    return false;
                break;
            }
            case UnknownValue:
                return false;
            default:
                inner = value;
                break;
            }
            escaped = AfterOpenReference(before, AddonAttributeValue(inner, place));
            return true;
        }
        default:
            // Inside a tag, outside any value.
            escaped = AddonAttributeValue(value, AddonPlace::AttributeUnquoted);
            return true;
        }
    }

    // Takes the character at; answers how many characters it took.
    size_t Step(const wxString& text, size_t at)
    {
        if (m_mode == RawMode)
            return 1;
        // PHP opens anywhere a PHP page is read by the server.
        if (m_mode != PhpData && m_phpPage && text.compare(at, 2, "<?") == 0)
        {
            m_phpReturn = m_mode;
            m_mode = PhpData;
            m_php = CPhpScanner();
            return 2;
        }
        const wxUniChar c = text[at];
        switch (m_mode)
        {
        case PhpData:
        {
            const size_t taken = m_php.Step(text, at);
            if (m_php.Closed())
                m_mode = m_phpReturn;
            return taken;
        }
        case Data:
            return StepData(text, at);
        case Comment:
            if (text.compare(at, 3, "-->") == 0)
            {
                m_mode = Data;
                return 3;
            }
            return 1;
        case Bogus:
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

    static bool EndsTagName(const wxString& text, size_t at)
    {
        const wxUniChar c = AddonAt(text, at);
        return AddonIsBlank(c) || c == '/' || c == '>';
    }

    bool InForeign() const { return !m_foreign.empty() && !AddonIsIntegrationPoint(m_foreign.back()); }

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
    static wxString AfterOpenScriptMarkup(const wxString& before, const wxString& escaped)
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
            return wxString::Format("\\x%02x", static_cast<unsigned>(first.GetValue())) + escaped.Mid(1);
        return escaped;
    }

    // Text of SVG or MathML content goes to the script or style it belongs to.
    void FeedForeign(wxUniChar c)
    {
        if (m_foreignText == ForeignScript)
            m_script.Take(c);
        else if (m_foreignText == ForeignStyle)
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
        if (c == '&' && foreign && m_foreignText != ForeignNone)
        {
            wxString decoded;
            size_t length = 0;
            bool exact = true;
            if (AddonReadReference(text, at, false, decoded, length, exact))
            {
                if (!exact)
                    m_script.Lose();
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
            m_mode = Comment;
            return 4;
        }
        if (foreign && text.compare(at, 9, "<![CDATA[") == 0)
        {
            m_mode = Cdata;
            return 9;
        }
        if (text.compare(at, 2, "<!") == 0 || text.compare(at, 2, "<?") == 0)
        {
            m_mode = Bogus;
            return 2;
        }
        if (text.compare(at, 2, "</") == 0 && AddonIsAsciiLetter(AddonAt(text, at + 2)))
        {
            m_endTag = true;
            m_tag.clear();
            m_mode = TagName;
            return 2;
        }
        if (AddonIsAsciiLetter(AddonAt(text, at + 1)))
        {
            m_endTag = false;
            m_selfClosing = false;
            m_tag.clear();
            m_mode = TagName;
            return 1;
        }
        if (foreign)
            FeedForeign(c);
        return 1;
    }

    size_t StepScriptData(const wxString& text, size_t at)
    {
        const wxUniChar c = text[at];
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
        m_script.Take(c);
        return 1;
    }

    // A character of an attribute's value, its references decoded for the
    // script, style, address or document the value holds.
    size_t StepValue(const wxString& text, size_t at)
    {
        if (m_value == PlainValue || m_value == UnknownValue)
            return 1;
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
                if (!exact)
                    m_script.Lose();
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
            // Walked behind the text by more than any look ahead reaches.
            m_document << c;
            while (m_documentAt + 48 < m_document.length())
                m_documentAt += std::max<size_t>(1, m_documentWalk->Step(m_document, m_documentAt));
            return;
        case AddressValue:
        {
            // Blanks and control characters before the address, and tabs
            // and line breaks inside it, are not part of it.
            if ((m_scheme.empty() && c.GetValue() <= 0x20) || c == '\t' || c == '\n' || c == '\r')
                return;
            m_scheme << wxString(c).Lower();
            if (m_scheme == "javascript:")
            {
                m_value = ScriptValue;
                m_address = true;
                m_script = AddonScript();
            }
            else if (!wxString("javascript:").StartsWith(m_scheme))
                m_value = PlainValue;
            return;
        }
        default:
            return;
        }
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
            m_attribute.clear();
            m_mode = AttributeName;
        }
        m_attribute << wxString(c).Lower();
        return 1;
    }

    void StartValue()
    {
        m_address = false;
        m_percent = 0;
        m_percentText.clear();
        m_scheme.clear();
        m_document.clear();
        m_documentAt = 0;
        m_documentWalk.reset();
        m_script = AddonScript();
        m_style = AddonStyle();
        if (m_endTag)
            m_value = PlainValue;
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

    void EndTag()
    {
        m_mode = Data;
        const wxString tag = m_tag;
        if (m_endTag)
        {
            EndElement(tag);
            return;
        }
        if (InForeign())
        {
            if (AddonLeavesForeignContent(tag))
            {
                m_foreign.clear();
                m_foreignText = ForeignNone;
            }
            else
            {
                if (m_foreignText != ForeignNone)
                    m_script.Lose();
                if (!m_selfClosing)
                {
                    m_foreign.push_back(tag);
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
                return;
            }
        }
        if (tag == "svg" || tag == "math")
        {
            if (!m_selfClosing)
                m_foreign.push_back(tag);
            return;
        }
        if (tag == "script")
        {
            m_mode = ScriptData;
            m_script = AddonScript();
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

    void EndElement(const wxString& tag)
    {
        const auto open = std::find(m_foreign.rbegin(), m_foreign.rend(), tag);
        if (open == m_foreign.rend())
            return;
        m_foreign.erase(std::prev(open.base()), m_foreign.end());
        if (m_foreignText != ForeignNone && (tag == "script" || tag == "style" || m_foreign.empty()))
            m_foreignText = ForeignNone;
    }

    Mode m_mode = RawMode;
    Mode m_phpReturn = Data;
    bool m_phpPage = false;
    bool m_nested = false;
    CPhpScanner m_php;
    AddonScript m_script;
    AddonStyle m_style;
    ValueKind m_value = PlainValue;
    bool m_address = false;
    int m_percent = 0;
    wxString m_percentText;
    wxString m_scheme;
    wxString m_document;
    size_t m_documentAt = 0;
    std::shared_ptr<AddonPlaceWalk> m_documentWalk;
    ForeignText m_foreignText = ForeignNone;
    std::vector<wxString> m_foreign; // open SVG and MathML elements
    ScriptEscape m_escape = NotEscaped;
    wxString m_tag;
    wxString m_attribute;
    wxString m_rawEnd;
    bool m_endTag = false;
    bool m_selfClosing = false;
    bool m_scriptEnd = true;
    bool m_styleEnd = true;
};
} // namespace

bool CWebAddon::ReplaceInPlace(wxString& text, const wxString& token, const wxString& value,
                               SubstitutionContext context, bool markup, size_t limit, bool phpPage, bool* refused)
{
    if (refused)
        *refused = false;
    if (token.empty() || !text.Contains(token))
        return true;
    AddonPlaceWalk walk(context, phpPage);
    wxString result;
    result.reserve(text.length());
    const wxUniChar first = token[0];
    size_t at = 0;
    wxString escaped;
    while (at < text.length())
    {
        if (text[at] == first && text.compare(at, token.length(), token) == 0)
        {
            if (!walk.Escape(value, markup, result, escaped))
            {
                if (refused)
                    *refused = true;
                return false;
            }
            result << escaped;
            if (result.length() > limit)
                return false;
            at += token.length();
            continue;
        }
        const size_t taken = std::max<size_t>(1, std::min(walk.Step(text, at), text.length() - at));
        result << text.Mid(at, taken);
        at += taken;
    }
    if (result.length() > limit)
        return false;
    text = result;
    return true;
}
