/*
 * Encodes text for the places where it lands in a generated page: HTML attributes and content, CSS
 * identifiers, JavaScript and PHP string literals, with a reverse for attributes and a repair for
 * Base64 padding. Each target has its own escaping rules, so the functions are not
 * interchangeable. The escapers return the inner text without surrounding quotes. The entity table
 * serves the content path, while the attribute path writes numeric references beyond ASCII. PHP
 * blocks can be let through unescaped, their ends found by CPhpScanner.
 */
#include "foundation/HtmlFunctions.h"

#include "foundation/PhpScanner.h"
#include "foundation/XmlDocument.h"

#include <wx/html/htmlpars.h>

#include <unordered_map>

namespace
{

struct HtmlEntity
{
    const wchar_t* name;
    unsigned int code;
};

// The character entity references of HTML 4.01 and "apos", ordered by name.
const HtmlEntity substitutions[] = {
    {L"AElig", 198}, {L"Aacute", 193}, {L"Acirc", 194}, {L"Agrave", 192}, {L"Alpha", 913},
    {L"Aring", 197}, {L"Atilde", 195}, {L"Auml", 196}, {L"Beta", 914}, {L"Ccedil", 199},
    {L"Chi", 935}, {L"Dagger", 8225}, {L"Delta", 916}, {L"ETH", 208}, {L"Eacute", 201},
    {L"Ecirc", 202}, {L"Egrave", 200}, {L"Epsilon", 917}, {L"Eta", 919}, {L"Euml", 203},
    {L"Gamma", 915}, {L"Iacute", 205}, {L"Icirc", 206}, {L"Igrave", 204}, {L"Iota", 921},
    {L"Iuml", 207}, {L"Kappa", 922}, {L"Lambda", 923}, {L"Mu", 924}, {L"Ntilde", 209},
    {L"Nu", 925}, {L"OElig", 338}, {L"Oacute", 211}, {L"Ocirc", 212}, {L"Ograve", 210},
    {L"Omega", 937}, {L"Omicron", 927}, {L"Oslash", 216}, {L"Otilde", 213}, {L"Ouml", 214},
    {L"Phi", 934}, {L"Pi", 928}, {L"Prime", 8243}, {L"Psi", 936}, {L"Rho", 929}, {L"Scaron", 352},
    {L"Sigma", 931}, {L"THORN", 222}, {L"Tau", 932}, {L"Theta", 920}, {L"Uacute", 218},
    {L"Ucirc", 219}, {L"Ugrave", 217}, {L"Upsilon", 933}, {L"Uuml", 220}, {L"Xi", 926},
    {L"Yacute", 221}, {L"Yuml", 376}, {L"Zeta", 918}, {L"aacute", 225}, {L"acirc", 226},
    {L"acute", 180}, {L"aelig", 230}, {L"agrave", 224}, {L"alefsym", 8501}, {L"alpha", 945},
    {L"amp", 38}, {L"and", 8743}, {L"ang", 8736}, {L"apos", 39}, {L"aring", 229}, {L"asymp", 8776},
    {L"atilde", 227}, {L"auml", 228}, {L"bdquo", 8222}, {L"beta", 946}, {L"brvbar", 166},
    {L"bull", 8226}, {L"cap", 8745}, {L"ccedil", 231}, {L"cedil", 184}, {L"cent", 162},
    {L"chi", 967}, {L"circ", 710}, {L"clubs", 9827}, {L"cong", 8773}, {L"copy", 169},
    {L"crarr", 8629}, {L"cup", 8746}, {L"curren", 164}, {L"dArr", 8659}, {L"dagger", 8224},
    {L"darr", 8595}, {L"deg", 176}, {L"delta", 948}, {L"diams", 9830}, {L"divide", 247},
    {L"eacute", 233}, {L"ecirc", 234}, {L"egrave", 232}, {L"empty", 8709}, {L"emsp", 8195},
    {L"ensp", 8194}, {L"epsilon", 949}, {L"equiv", 8801}, {L"eta", 951}, {L"eth", 240},
    {L"euml", 235}, {L"euro", 8364}, {L"exist", 8707}, {L"fnof", 402}, {L"forall", 8704},
    {L"frac12", 189}, {L"frac14", 188}, {L"frac34", 190}, {L"frasl", 8260}, {L"gamma", 947},
    {L"ge", 8805}, {L"gt", 62}, {L"hArr", 8660}, {L"harr", 8596}, {L"hearts", 9829},
    {L"hellip", 8230}, {L"iacute", 237}, {L"icirc", 238}, {L"iexcl", 161}, {L"igrave", 236},
    {L"image", 8465}, {L"infin", 8734}, {L"int", 8747}, {L"iota", 953}, {L"iquest", 191},
    {L"isin", 8712}, {L"iuml", 239}, {L"kappa", 954}, {L"lArr", 8656}, {L"lambda", 955},
    {L"lang", 9001}, {L"laquo", 171}, {L"larr", 8592}, {L"lceil", 8968}, {L"ldquo", 8220},
    {L"le", 8804}, {L"lfloor", 8970}, {L"lowast", 8727}, {L"loz", 9674}, {L"lrm", 8206},
    {L"lsaquo", 8249}, {L"lsquo", 8216}, {L"lt", 60}, {L"macr", 175}, {L"mdash", 8212},
    {L"micro", 181}, {L"middot", 183}, {L"minus", 8722}, {L"mu", 956}, {L"nabla", 8711},
    {L"nbsp", 160}, {L"ndash", 8211}, {L"ne", 8800}, {L"ni", 8715}, {L"not", 172},
    {L"notin", 8713}, {L"nsub", 8836}, {L"ntilde", 241}, {L"nu", 957}, {L"oacute", 243},
    {L"ocirc", 244}, {L"oelig", 339}, {L"ograve", 242}, {L"oline", 8254}, {L"omega", 969},
    {L"omicron", 959}, {L"oplus", 8853}, {L"or", 8744}, {L"ordf", 170}, {L"ordm", 186},
    {L"oslash", 248}, {L"otilde", 245}, {L"otimes", 8855}, {L"ouml", 246}, {L"para", 182},
    {L"part", 8706}, {L"permil", 8240}, {L"perp", 8869}, {L"phi", 966}, {L"pi", 960},
    {L"piv", 982}, {L"plusmn", 177}, {L"pound", 163}, {L"prime", 8242}, {L"prod", 8719},
    {L"prop", 8733}, {L"psi", 968}, {L"quot", 34}, {L"rArr", 8658}, {L"radic", 8730},
    {L"rang", 9002}, {L"raquo", 187}, {L"rarr", 8594}, {L"rceil", 8969}, {L"rdquo", 8221},
    {L"real", 8476}, {L"reg", 174}, {L"rfloor", 8971}, {L"rho", 961}, {L"rlm", 8207},
    {L"rsaquo", 8250}, {L"rsquo", 8217}, {L"sbquo", 8218}, {L"scaron", 353}, {L"sdot", 8901},
    {L"sect", 167}, {L"shy", 173}, {L"sigma", 963}, {L"sigmaf", 962}, {L"sim", 8764},
    {L"spades", 9824}, {L"sub", 8834}, {L"sube", 8838}, {L"sum", 8721}, {L"sup", 8835},
    {L"sup1", 185}, {L"sup2", 178}, {L"sup3", 179}, {L"supe", 8839}, {L"szlig", 223},
    {L"tau", 964}, {L"there4", 8756}, {L"theta", 952}, {L"thetasym", 977}, {L"thinsp", 8201},
    {L"thorn", 254}, {L"tilde", 732}, {L"times", 215}, {L"trade", 8482}, {L"uArr", 8657},
    {L"uacute", 250}, {L"uarr", 8593}, {L"ucirc", 251}, {L"ugrave", 249}, {L"uml", 168},
    {L"upsih", 978}, {L"upsilon", 965}, {L"uuml", 252}, {L"weierp", 8472}, {L"xi", 958},
    {L"yacute", 253}, {L"yen", 165}, {L"yuml", 255}, {L"zeta", 950}, {L"zwj", 8205},
    {L"zwnj", 8204}
};

// Turns the name-ordered table round for lookup by character. The map is built on the first call
// and kept; it holds pointers to string literals, which live as long as the program.
const std::unordered_map<unsigned int, const wchar_t*>& EntitiesByCode()
{
    static const std::unordered_map<unsigned int, const wchar_t*> table = [] {
        std::unordered_map<unsigned int, const wchar_t*> map;
        for (const HtmlEntity& entity : substitutions)
            map.emplace(entity.code, entity.name);
        return map;
    }();
    return table;
}

// Replaces every run of find, left to right, for as long as one remains.
void ReplaceWhileFound(wxString& text, const wxString& find, const wxString& replacement)
{
    // The loop repeats because a replacement can form a new match with the text after it. The
    // replacement must not itself contain the searched text, or the loop would never end.
    while (text.find(find) != wxString::npos)
        text.Replace(find, replacement);
}

} // namespace

wxString ToSafeAttribute(const wxString& text)
{
    wxString result;
    result.reserve(text.length());
    AppendSafeAttribute(result, text);
    return result;
}

void AppendSafeAttribute(wxString& result, const wxString& text)
{
    // Runs of characters that stay as they are go over whole.
    const wxStringCharType* in = text.wx_str();
    const size_t length = text.length();
    // kept is the start of the run not copied yet. For a<b the loop copies a at i = 1, adds the
    // reference and moves kept to 2; the last append brings b.
    size_t kept = 0;
    for (size_t i = 0; i < length; ++i)
    {
        const wxUint32 code = static_cast<wxUint32>(in[i]);
        // Everything above 127 leaves as a decimal reference, so code 233 becomes &#233; and does
        // not depend on the page's encoding. An apostrophe passes unchanged, so the attribute must
        // be written in double quotes.
        if (code != '"' && code != '&' && code != '<' && code != '>' && code <= 127)
            continue;
        result.append(in + kept, i - kept);
        kept = i + 1;
        switch (code)
        {
        case '"':
            result.append(wxS("&quot;"));
            break;
        case '&':
            result.append(wxS("&amp;"));
            break;
        case '<':
            result.append(wxS("&lt;"));
            break;
        case '>':
            result.append(wxS("&gt;"));
            break;
        default:
            result << wxS("&#") << static_cast<unsigned long>(code) << wxS(';');
            break;
        }
    }
    result.append(in + kept, length - kept);
}

wxString FromSafeAttribute(const wxString& text)
{
    // The wxWidgets parser resolves named as well as numeric references, so it reads both kinds
    // that AppendSafeAttribute writes.
    wxHtmlEntitiesParser parser;
    return parser.Parse(text);
}

bool GetHtmlEntity(wchar_t character, wxString& entity)
{
    const auto& table = EntitiesByCode();
    const auto found = table.find(static_cast<unsigned int>(character));
    // On failure entity is left untouched; EscapeText then writes the number instead.
    if (found == table.end())
        return false;
    entity = wxString("&") + found->second + ";";
    return true;
}

// Escapes text for element content. Unlike the attribute form it keeps line breaks visible and
// also escapes the apostrophe.
wxString EscapeText(const wxString& text)
{
    wxString result;
    result.reserve(text.length());
    for (wxUniChar character : text)
    {
        const wxUint32 code = character.GetValue();
        switch (code)
        {
        case '\n':
            result << "<br>";
            break;
        // Dropped, so that CR LF gives one line break and not two.
        case '\r':
            break;
        case '"':
            result << "&quot;";
            break;
        case '&':
            result << "&amp;";
            break;
        case '\'':
            result << "&apos;";
            break;
        case '<':
            result << "&lt;";
            break;
        case '>':
            result << "&gt;";
            break;
        default:
            if (code < 128)
            {
                result << character;
            }
            else
            {
                wxString entity;
                // A known name wins over the number: 233 gives &eacute;, while 19968 has no name
                // and gives &#19968;.
                if (GetHtmlEntity(static_cast<wchar_t>(code), entity))
                    result << entity;
                else
                    result << wxString::Format("&#%lu;", static_cast<unsigned long>(code));
            }
            break;
        }
    }

    // Browsers collapse blanks; every blank of a run but the last becomes a
    // non-breaking space, three at a time first, then two at a time.
    if (result.find(wxS("  ")) == wxString::npos)
        return result;
    // Four blanks become one non-breaking space and three blanks, then two and two; the second
    // call turns the last pair into a non-breaking space and a blank. That plain blank is where
    // the browser may still wrap the line.
    ReplaceWhileFound(result, wxS("   "), wxS("&nbsp;  "));
    ReplaceWhileFound(result, wxS("  "), wxS("&nbsp; "));
    return result;
}

namespace
{
// Whether the "<?" at start opens a block that the server always runs:
// "<?=" or "<?php" and a blank (in any case). A short "<?" opening depends on
// the server's settings; where they are off it reaches the browser.
bool OpensServerBlock(const wxString& text, size_t start)
{
    const size_t rest = text.length() - start;
    if (rest > 2 && text[start + 2] == '=')
        return true;
    // Six characters are needed, the five of the opening and the blank, so an opening at the very
    // end of the text is no block.
    if (rest < 6 || !text.Mid(start + 2, 3).IsSameAs("php", false))
        return false;
    const wxUniChar blank = text[start + 5];
    return blank == ' ' || blank == '\t' || blank == '\r' || blank == '\n';
}
} // namespace

wxString HtmlEncodeTextEx(const wxString& text, bool escapeQuotes, bool serverScript)
{
    // Without server script there are no blocks to keep, so the whole text goes through the
    // escaper.
    if (!serverScript)
        return CXmlDocument::EscapeXML(text, escapeQuotes);
    wxString result;
    // Everything before done has been written. For a<?=$x?>b the block starts at 1 and its end is
    // found at 6: a is escaped, the block is copied as it is, and done moves to 8 for the b.
    size_t done = 0;
    size_t start = text.find("<?");
    while (start != wxString::npos)
    {
        if (!OpensServerBlock(text, start))
        {
            // An opening that is not certain to run stays part of the pending text and is escaped
            // with it.
            start = text.find("<?", start + 2);
            continue;
        }
        // The block ends where PHP ends it: a "?>" inside a string, a
        // heredoc or a block comment does not.
        const size_t end = CPhpScanner::FindBlockEnd(text, start + 2);
        // A block without an end is escaped along with the rest, by the call after the loop.
        if (end == wxString::npos)
            break;
        result << CXmlDocument::EscapeXML(text.substr(done, start - done), escapeQuotes)
               << text.substr(start, end + 2 - start);
        done = end + 2;
        start = text.find("<?", done);
    }
    result << CXmlDocument::EscapeXML(text.substr(done), escapeQuotes);
    return result;
}

bool IsServerScriptExtension(const wxString& extension)
{
    // The comparison respects case and expects no dot: "PHP" and ".php" are not accepted.
    return extension == "php";
}

wxString FixBase64Data(const wxString& text)
{
    wxString result = text;
    // Line breaks go first, because the padding depends on the length without them: 6 characters
    // get two = signs to reach 8.
    result.Replace("\n", wxEmptyString);
    result.Replace("\r", wxEmptyString);
    while (result.length() % 4 != 0)
        result << '=';
    return result;
}

namespace
{
// True when the character at i of text stands in an identifier as it is.
bool HtmlFunctionsPlainInIdentifier(const wxString& text, size_t i)
{
    const wxUint32 code = text[i].GetValue();
    const bool digit = code >= '0' && code <= '9';
    bool plain = (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') || code == '_' || code >= 0x80 ||
                 digit || code == '-';
    // An identifier starts with neither a digit nor "-" and a digit, and is
    // not "-" alone.
    if (digit && (i == 0 || (i == 1 && text[0] == '-')))
        plain = false;
    if (code == '-' && text.length() == 1)
        plain = false;
    return plain;
}
} // namespace

wxString EscapeCssIdentifier(const wxString& text)
{
    const size_t count = text.length();
    // Most identifiers need no escape: they are taken whole.
    size_t first = 0;
    // The index is passed and not the character, since a digit is judged by its place: plain in
    // a1, to be escaped in 1a and -1.
    while (first < count && HtmlFunctionsPlainInIdentifier(text, first))
        ++first;
    if (first == count)
        return text;
    wxString out;
    out.reserve(count + 8);
    out.append(text, 0, first);
    for (size_t i = first; i < count; ++i)
    {
        if (HtmlFunctionsPlainInIdentifier(text, i))
            out << text[i];
        else
        {
            const wxUint32 code = text[i].GetValue();
            // The blank ends the escape, so that a following hex digit is not taken into it: 1a
            // becomes \31 a. CSS does not allow an escaped zero, so U+FFFD takes its place.
            out << wxString::Format("\\%X ", code == 0 ? 0xFFFDu : code);
        }
    }
    return out;
}

// Both kinds of quote are escaped, so the result fits a literal in either; the caller writes the
// quotes.
wxString EscapeJavaScriptString(const wxString& text)
{
    wxString result;
    result.reserve(text.length());
    for (auto it = text.begin(); it != text.end(); ++it)
    {
        const wxUint32 code = (*it).GetValue();
        switch (code)
        {
        case '\\':
            result << "\\\\";
            break;
        case '"':
            result << "\\\"";
            break;
        case '\'':
            result << "\\'";
            break;
        case '\n':
            result << "\\n";
            break;
        case '\r':
            result << "\\r";
            break;
        case '\t':
            result << "\\t";
            break;
        case '<':
        {
            // "</" would end the script element and "<!--" would change how
            // the browser finds its end.
            auto next = it;
            ++next;
            result << '<';
            // JavaScript drops a backslash before a slash or an exclamation mark, so the string
            // keeps its value. The next character itself is left for the next turn of the loop.
            if (next != text.end() && (*next == '/' || *next == '!'))
                result << '\\';
            break;
        }
        default:
            // The escapes have a fixed number of digits, so a digit in the text after them cannot
            // be read as part of them.
            if (code < 0x20 || code == 0x7F)
            {
                result << wxString::Format("\\x%02X", code);
            }
            else if (code < 0x80)
            {
                result << static_cast<char>(code);
            }
            else if (code <= 0xFFFF)
            {
                result << wxString::Format("\\u%04X", code);
            }
            else
            {
                // Beyond the Basic Multilingual Plane: a UTF-16 surrogate pair.
                const wxUint32 offset = code - 0x10000;
                // U+1F600 gives offset 0xF600; its upper bits make D83D and its lower ten bits
                // DE00.
                result << wxString::Format("\\u%04X", 0xD800 + (offset >> 10));
                result << wxString::Format("\\u%04X", 0xDC00 + (offset & 0x3FF));
            }
            break;
        }
    }
    return result;
}

// Works for the kind of quote the caller will put around the result; text escaped for one kind is
// not right for the other.
wxString EscapePhpString(const wxString& text, PhpQuote quote)
{
    wxString result;
    result.reserve(text.length());
    for (wxUniChar character : text)
    {
        const wxUint32 code = character.GetValue();
        // Between single quotes PHP knows no escapes but these two; a line break or $ stands for
        // itself there.
        if (quote == PhpQuote::Single)
        {
            if (code == '\\' || code == '\'')
                result << '\\';
            result << character;
            continue;
        }

        switch (code)
        {
        case '\\':
            result << "\\\\";
            break;
        case '"':
            result << "\\\"";
            break;
        // An unescaped $ could start a variable inside double quotes.
        case '$':
            result << "\\$";
            break;
        case '\n':
            result << "\\n";
            break;
        case '\r':
            result << "\\r";
            break;
        case '\t':
            result << "\\t";
            break;
        case '\v':
            result << "\\v";
            break;
        case '\f':
            result << "\\f";
            break;
        case 0x1B:
            result << "\\e";
            break;
        default:
            // Two digits are the most PHP reads after \x, so what follows stays separate.
            // Characters from 0x80 up go through unchanged.
            if (code < 0x20 || code == 0x7F)
                result << wxString::Format("\\x%02X", code);
            else
                result << character;
            break;
        }
    }
    return result;
}
