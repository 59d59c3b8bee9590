// The extension object's values put into its sections: each occurrence of a
// variable token is replaced by the value escaped for the place where the
// section has it: element text, an attribute value, a string or code of a
// script (a script element, an event attribute, the document-ready script),
// a style element, or PHP code.
#include "objects/extensions/WebAddon.h"

#include "foundation/HtmlFunctions.h"

#include <algorithm>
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

// Where a script's text is: code, a string, a template literal or a comment.
struct AddonScriptState
{
    enum Mode
    {
        Code,
        Single,
        Double,
        Template,
        LineComment,
        BlockComment
    };
    Mode mode = Code;
    bool escaped = false;
    std::vector<int> braces; // open "${" of template literals, with their inner "{" count

    // Takes the character at; answers how many characters it took (2 for a
    // pair such as "//").
    size_t Step(const wxString& text, size_t at)
    {
        const wxUniChar c = text[at];
        const wxUniChar next = at + 1 < text.length() ? text[at + 1] : wxUniChar(0);
        switch (mode)
        {
        case Code:
            if (c == '\'')
                mode = Single;
            else if (c == '"')
                mode = Double;
            else if (c == '`')
                mode = Template;
            else if (c == '/' && next == '/')
            {
                mode = LineComment;
                return 2;
            }
            else if (c == '/' && next == '*')
            {
                mode = BlockComment;
                return 2;
            }
            else if (c == '{' && !braces.empty())
                ++braces.back();
            else if (c == '}' && !braces.empty())
            {
                if (braces.back() == 0)
                {
                    braces.pop_back();
                    mode = Template;
                }
                else
                    --braces.back();
            }
            return 1;
        case Single:
        case Double:
        case Template:
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if ((mode == Single && c == '\'') || (mode == Double && c == '"') || (mode == Template && c == '`'))
                mode = Code;
            else if (mode != Template && (c == '\n' || c == '\r'))
                mode = Code;
            else if (mode == Template && c == '$' && next == '{')
            {
                braces.push_back(0);
                mode = Code;
                return 2;
            }
            return 1;
        case LineComment:
            if (c == '\n' || c == '\r')
                mode = Code;
            return 1;
        case BlockComment:
            if (c == '*' && next == '/')
            {
                mode = Code;
                return 2;
            }
            return 1;
        }
        return 1;
    }
};

// Where PHP code's text is.
struct AddonPhpState
{
    enum Mode
    {
        Code,
        Single,
        Double,
        LineComment,
        BlockComment
    };
    Mode mode = Code;
    bool escaped = false;
};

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

wxString AddonScriptValue(const wxString& value, AddonScriptState::Mode mode)
{
    switch (mode)
    {
    case AddonScriptState::Code:
        return AddonIsPlainLiteral(value) ? value : "\"" + EscapeJavaScriptString(value) + "\"";
    case AddonScriptState::Template:
    {
        wxString escaped = EscapeJavaScriptString(value);
        escaped.Replace("`", "\\x60");
        escaped.Replace("$", "\\x24");
        return escaped;
    }
    case AddonScriptState::LineComment:
    case AddonScriptState::BlockComment:
    {
        wxString escaped = EscapeJavaScriptString(value);
        escaped.Replace("*/", "*\\/");
        return escaped;
    }
    default:
        return EscapeJavaScriptString(value);
    }
}

// The characters that mean something to HTML never stand as themselves in
// the PHP text either, so that a page the server does not run stays whole:
// in a string they are written as character codes.
wxString AddonPhpValue(const wxString& value, AddonPhpState::Mode mode)
{
    const wxString special = "<>\"'&`";
    wxString result;
    if (mode == AddonPhpState::LineComment || mode == AddonPhpState::BlockComment)
    {
        for (const wxUniChar c : value)
        {
            const bool blank = c == '\n' || c == '\r' || c == '?' || c == '*' || special.Find(c) != wxNOT_FOUND;
            result << (blank ? wxUniChar(' ') : c);
        }
        return result;
    }
    const PhpQuote quote = mode == AddonPhpState::Double ? PhpQuote::Double : PhpQuote::Single;
    wxString run;
    for (const wxUniChar c : value)
    {
        if (special.Find(c) == wxNOT_FOUND)
        {
            run << c;
            continue;
        }
        result << EscapePhpString(run, quote);
        run.clear();
        const unsigned code = static_cast<unsigned>(c.GetValue());
        if (quote == PhpQuote::Double)
            result << wxString::Format("\\x%02x", code);
        else
            result << "' . chr(" << code << ") . '";
    }
    result << EscapePhpString(run, quote);
    if (mode == AddonPhpState::Code)
        return AddonIsPlainLiteral(value) ? value : "'" + result + "'";
    return result;
}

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

bool AddonStartsWithNoCase(const wxString& text, size_t at, const wxString& what)
{
    return at + what.length() <= text.length() && text.Mid(at, what.length()).IsSameAs(what, false);
}

bool AddonIsBlank(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool AddonIsLetter(wxUniChar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Walks a section's text once, keeping track of the place each character is
// in, and writes it out with every occurrence of the token replaced.
class AddonPlaceWalk
{
public:
    AddonPlaceWalk(CWebAddon::SubstitutionContext context)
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

    // The value as it must stand at the current place; markup only where
    // element text goes.
    wxString Escape(const wxString& value, bool markup) const
    {
        if (m_mode == PhpData)
            return AddonPhpValue(value, m_php.mode);
        switch (m_mode)
        {
        case RawMode:
            return value;
        case Data:
            return markup ? value : EscapeText(value);
        case RawText:
        case Comment:
        case Bogus:
            return EscapeText(value);
        case ScriptData:
            return AddonScriptValue(value, m_script.mode);
        case StyleData:
        {
            wxString escaped = value;
            escaped.Replace("<", "\\3c ");
            return escaped;
        }
        case ValueDouble:
        case ValueSingle:
        case ValueUnquoted:
        {
            const AddonPlace place = m_mode == ValueDouble   ? AddonPlace::AttributeDouble
                                     : m_mode == ValueSingle ? AddonPlace::AttributeSingle
                                                             : AddonPlace::AttributeUnquoted;
            // An event attribute holds script.
            return AddonAttributeValue(m_handler ? AddonScriptValue(value, m_script.mode) : value, place);
        }
        default:
            // Inside a tag, outside any value.
            return AddonAttributeValue(value, AddonPlace::AttributeUnquoted);
        }
    }

    // Takes the character at; answers how many characters it took.
    size_t Step(const wxString& text, size_t at)
    {
        if (m_mode == RawMode)
            return 1;
        // PHP opens anywhere a page is read by the server.
        if (m_mode != PhpData && m_php.enabled && text.compare(at, 2, "<?") == 0)
        {
            m_phpReturn = m_mode;
            m_mode = PhpData;
            m_php = AddonPhpState();
            return 2;
        }
        const wxUniChar c = text[at];
        switch (m_mode)
        {
        case PhpData:
            return StepPhp(text, at);
        case Data:
            if (c != '<')
                return 1;
            if (text.compare(at, 4, "<!--") == 0)
            {
                m_mode = Comment;
                return 4;
            }
            if (text.compare(at, 2, "<!") == 0)
            {
                m_mode = Bogus;
                return 2;
            }
            if (text.compare(at, 2, "</") == 0 && at + 2 < text.length() && AddonIsLetter(text[at + 2]))
            {
                m_endTag = true;
                m_tag.clear();
                m_mode = TagName;
                return 2;
            }
            if (at + 1 < text.length() && AddonIsLetter(text[at + 1]))
            {
                m_endTag = false;
                m_tag.clear();
                m_mode = TagName;
            }
            return 1;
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
        case TagName:
            if (AddonIsBlank(c) || c == '/' || c == '>')
            {
                m_mode = InTag;
                return StepInTag(c);
            }
            m_tag << wxString(c).Lower();
            return 1;
        case InTag:
        case AttributeName:
        case AfterAttributeName:
        case BeforeValue:
            return StepAttributes(c);
        case ValueDouble:
        case ValueSingle:
            if ((m_mode == ValueDouble && c == '"') || (m_mode == ValueSingle && c == '\''))
            {
                m_mode = InTag;
                return 1;
            }
            return m_handler ? m_script.Step(text, at) : 1;
        case ValueUnquoted:
            if (AddonIsBlank(c) || c == '>')
                return StepInTag(c);
            return m_handler ? m_script.Step(text, at) : 1;
        case ScriptData:
            if (m_scriptEnd && AddonStartsWithNoCase(text, at, "</script"))
            {
                m_endTag = true;
                m_tag = "script";
                m_mode = InTag;
                return 8;
            }
            return m_script.Step(text, at);
        case StyleData:
            if (m_styleEnd && AddonStartsWithNoCase(text, at, "</style"))
            {
                m_endTag = true;
                m_tag = "style";
                m_mode = InTag;
                return 7;
            }
            return 1;
        case RawText:
            if (AddonStartsWithNoCase(text, at, "</" + m_rawEnd))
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

    void EnablePhp(bool enabled) { m_php.enabled = enabled; }

private:
    enum Mode
    {
        RawMode,
        Data,
        Comment,
        Bogus,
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

    struct PhpTracking : AddonPhpState
    {
        bool enabled = true;
        PhpTracking& operator=(const AddonPhpState& state)
        {
            AddonPhpState::operator=(state);
            return *this;
        }
    };

    size_t StepPhp(const wxString& text, size_t at)
    {
        const wxUniChar c = text[at];
        const wxUniChar next = at + 1 < text.length() ? text[at + 1] : wxUniChar(0);
        switch (m_php.mode)
        {
        case AddonPhpState::Code:
        case AddonPhpState::LineComment:
            if (c == '?' && next == '>')
            {
                m_mode = m_phpReturn;
                return 2;
            }
            if (m_php.mode == AddonPhpState::LineComment)
            {
                if (c == '\n' || c == '\r')
                    m_php.mode = AddonPhpState::Code;
                return 1;
            }
            if (c == '\'')
                m_php.mode = AddonPhpState::Single;
            else if (c == '"')
                m_php.mode = AddonPhpState::Double;
            else if (c == '#' || (c == '/' && next == '/'))
                m_php.mode = AddonPhpState::LineComment;
            else if (c == '/' && next == '*')
            {
                m_php.mode = AddonPhpState::BlockComment;
                return 2;
            }
            return 1;
        case AddonPhpState::Single:
        case AddonPhpState::Double:
            if (m_php.escaped)
                m_php.escaped = false;
            else if (c == '\\')
                m_php.escaped = true;
            else if ((m_php.mode == AddonPhpState::Single && c == '\'') ||
                     (m_php.mode == AddonPhpState::Double && c == '"'))
                m_php.mode = AddonPhpState::Code;
            return 1;
        case AddonPhpState::BlockComment:
            if (c == '*' && next == '/')
            {
                m_php.mode = AddonPhpState::Code;
                return 2;
            }
            return 1;
        }
        return 1;
    }

    // A character inside a tag, outside a value.
    size_t StepInTag(wxUniChar c)
    {
        m_mode = InTag;
        return StepAttributes(c);
    }

    size_t StepAttributes(wxUniChar c)
    {
        if (c == '>')
        {
            EndTag();
            return 1;
        }
        if (AddonIsBlank(c))
        {
            if (m_mode == AttributeName)
                m_mode = AfterAttributeName;
            return 1;
        }
        if (c == '=' && (m_mode == AttributeName || m_mode == AfterAttributeName))
        {
            m_mode = BeforeValue;
            return 1;
        }
        if (m_mode == BeforeValue)
        {
            m_handler = m_attribute.StartsWith("on");
            m_script = AddonScriptState();
            if (c == '"')
                m_mode = ValueDouble;
            else if (c == '\'')
                m_mode = ValueSingle;
            else
            {
                m_mode = ValueUnquoted;
                if (m_handler)
                {
                    const wxString one(c);
                    m_script.Step(one, 0);
                }
            }
            return 1;
        }
        if (c == '/')
        {
            m_mode = InTag;
            return 1;
        }
        if (m_mode != AttributeName)
        {
            m_attribute.clear();
            m_mode = AttributeName;
        }
        m_attribute << wxString(c).Lower();
        return 1;
    }

    void EndTag()
    {
        m_mode = Data;
        if (m_endTag)
            return;
        if (m_tag == "script")
        {
            m_mode = ScriptData;
            m_script = AddonScriptState();
            m_scriptEnd = true;
        }
        else if (m_tag == "style")
        {
            m_mode = StyleData;
            m_styleEnd = true;
        }
        else if (m_tag == "textarea" || m_tag == "title" || m_tag == "xmp" || m_tag == "iframe" ||
                 m_tag == "noembed" || m_tag == "noframes" || m_tag == "noscript")
        {
            m_mode = RawText;
            m_rawEnd = m_tag;
        }
        else if (m_tag == "plaintext")
        {
            m_mode = RawText;
            m_rawEnd = "\x01";
        }
    }

    Mode m_mode = RawMode;
    Mode m_phpReturn = Data;
    PhpTracking m_php;
    AddonScriptState m_script;
    wxString m_tag;
    wxString m_attribute;
    wxString m_rawEnd;
    bool m_endTag = false;
    bool m_handler = false;
    bool m_scriptEnd = true;
    bool m_styleEnd = true;
};
} // namespace

bool CWebAddon::ReplaceInPlace(wxString& text, const wxString& token, const wxString& value,
                               SubstitutionContext context, bool markup, size_t limit)
{
    if (token.empty() || !text.Contains(token))
        return true;
    AddonPlaceWalk walk(context);
    wxString result;
    result.reserve(text.length());
    const wxUniChar first = token[0];
    size_t at = 0;
    while (at < text.length())
    {
        if (text[at] == first && text.compare(at, token.length(), token) == 0)
        {
            result << walk.Escape(value, markup);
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
