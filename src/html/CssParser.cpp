/*
 * Style sheet text is walked once, character by character. Each finished block goes through
 * AddBlock and SplitDeclarations to SetValue, the one place where entries are stored or
 * overwritten. The getters read back through the same FindSection and FindName lookups. Those
 * lookups rest on two mutable caches, which SetValue keeps in step with m_sections and which are
 * rebuilt when they no longer fit. Sections and the declaration count carry over from one Parse to
 * the next, so several sheets add up in one parser.
 */
#include "html/CssParser.h"

#include "foundation/StringFunctions.h"

#include <wx/tokenzr.h>

#include <vector>

namespace
{
// Splits at the separator where it stands outside quotes and parentheses,
// so that "url(data:a;b)" and "content: 'x;y'" stay whole.
wxArrayString CssSplitOutside(const wxString& text, wxUniChar separator)
{
    wxArrayString parts;
    wxString part;
    wxUniChar quote = 0;
    int parens = 0;
    for (auto it = text.begin(); it != text.end(); ++it)
    {
        const wxUniChar c = *it;
        // Inside quotes only the same quote character ends the run; separators and parentheses are
        // plain text there.
        if (quote != 0)
        {
            if (c == quote)
                quote = 0;
            part += c;
            continue;
        }
        if (c == '"' || c == '\'')
            quote = c;
        else if (c == '(')
            ++parens;
        else if (c == ')' && parens > 0)
            --parens;
        else if (parens == 0 && (c == separator || (separator == ' ' && (c == '\n' || c == '\t'))))
        {
            // Empty parts are kept, so two blanks in a row give an empty part between them;
            // SplitDeclarations skips those.
            parts.Add(part);
            part.clear();
            continue;
        }
        part += c;
    }
    // The rest after the last separator is added even when empty, so the result holds at least one
    // part.
    parts.Add(part);
    return parts;
}

// Runs of white space become one blank; the ends are trimmed.
wxString CssCollapseBlanks(const wxString& text)
{
    wxString out;
    wxStringTokenizer words(text, " \t\r\n", wxTOKEN_STRTOK);
    while (words.HasMoreTokens())
    {
        if (!out.empty())
            out += ' ';
        out += words.GetNextToken();
    }
    return out;
}

// A colour written by name or as a function, which the background shorthand
// stores as its colour.
bool CssIsColourWord(const wxString& piece)
{
    const wxString lower = piece.Lower();
    if (lower == "transparent" || lower.StartsWith("rgb(") || lower.StartsWith("rgba(") ||
        lower.StartsWith("hsl(") || lower.StartsWith("hsla("))
        return true;
    // Only pure letter words reach the colour lookup; "10px" or "50%" fail here and stay part of a
    // background position.
    for (wxUniChar c : lower)
    {
        if (c < 'a' || c > 'z')
            return false;
    }
    // An empty word passes the loop above without a single test, so it is turned away here.
    if (lower.empty())
        return false;
    wxColour colour;
    return colour.Set(lower) && colour.IsOk();
}

// The text with every "url(" (any case) taken out, also one that only
// forms once another is taken out ("uurl(rl("), in one pass.
wxString CssRemoveUrlOpeners(const wxString& text)
{
    static const char opener[] = "url(";
    wxString out;
    out.reserve(text.length());
    // Matching against the end of the output, not the input, is what finds openers that form late.
    // For "uurl(rl(" the output grows to "uurl(", is cut to "u", grows to "url(" and is cut to
    // nothing.
    for (wxUniChar c : text)
    {
        out += c;
        const size_t n = out.length();
        if (n < 4)
            continue;
        bool match = true;
        for (size_t i = 0; i < 4 && match; ++i)
        {
            const wxUniChar::value_type v = out[n - 4 + i].GetValue();
            const wxUniChar::value_type lower = (v >= 'A' && v <= 'Z') ? v - 'A' + 'a' : v;
            match = lower == static_cast<wxUniChar::value_type>(opener[i]);
        }
        if (match)
            out.Truncate(n - 4);
    }
    return out;
}

// Both filling and searching m_index must go through this key, or selectors that differ in case
// would miss each other.
std::wstring CssKey(const wxString& text)
{
    return text.Lower().ToStdWstring();
}
} // namespace

CCssSection::CCssSection(const CCssSection& other)
    : selector(other.selector), names(other.names), values(other.values)
{
}

// The base array holds bare pointers and does not delete what they point to.
CArrayCCssSection::~CArrayCCssSection()
{
    DoEmpty();
}

// Each of the count entries gets a copy of its own; a shared one would be deleted more than once
// by DoEmpty.
void CArrayCCssSection::Add(const CCssSection& section, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        CArrayCCssSectionBase::Add(new CCssSection(section));
}

void CArrayCCssSection::DoEmpty()
{
    for (size_t i = 0; i < GetCount(); ++i)
        delete Item(i);
    // Clearing after the deletes leaves no dangling pointers, so the array can be filled or
    // emptied again.
    Clear();
}

CCssParser::~CCssParser() = default;

// Works on a copy, so the caller's text stays as it was. Blocks are handed on as their braces are
// met, so what was read before a stop remains stored.
bool CCssParser::Parse(wxString& css)
{
    wxString text = css;
    text.Replace("\r", wxEmptyString);
    // Property names and keywords such as "background" or "no-repeat" are compared exactly further
    // on, so lower case makes them match. This also lowers values, file names in url() included;
    // m_bKeepCase prevents that.
    if (!m_bKeepCase)
        text.MakeLower();
    text.Replace("\t", " ");

    // Open blocks, innermost last: the selector of each. A block opened
    // inside another (an at-rule's body) is read as a rule of its own.
    std::vector<wxString> open;
    wxString pending;
    wxString lastSelector;
    wxUniChar quote = 0;
    int parens = 0;
    bool lineBlank = true;
    const size_t length = text.length();
    for (size_t i = 0; i < length && !IsStopped(); ++i)
    {
        const wxUniChar c = text[i];
        const wxUniChar next = i + 1 < length ? text[i + 1] : wxUniChar(0);
        // A line end closes a quote left open, so that one stray quote does not swallow the rest
        // of the sheet. A backslash takes the next character along, so an escaped quote does not
        // end the string.
        if (quote != 0)
        {
            pending += c;
            if (c == quote || c == '\n')
                quote = 0;
            else if (c == '\\' && next != 0)
            {
                pending += next;
                ++i;
            }
            continue;
        }
        if (c == '/' && next == '*')
        {
            const size_t end = text.find("*/", i + 2);
            // The position is left on the closing slash, and the loop's own step moves past it.
            // Without an end mark the rest of the text is skipped.
            i = end == wxString::npos ? length : end + 1;
            pending += ' ';
            continue;
        }
        if (c == '/' && next == '/' && lineBlank && parens == 0)
        {
            // A line that starts with "//" is a note, not a rule.
            const size_t end = text.find('\n', i);
            // Stops one short of the line end, so that the next turn sees the '\n' and sets
            // lineBlank again.
            i = end == wxString::npos ? length : end - 1;
            continue;
        }
        if (c == '\n')
            lineBlank = true;
        else if (c != ' ')
            lineBlank = false;

        if (c == '"' || c == '\'')
            quote = c;
        else if (c == '(')
            ++parens;
        else if (c == ')' && parens > 0)
            --parens;
        else if (c == '{' && parens == 0)
        {
            // At the top level all pending text is the selector. A block without one belongs to
            // the selector before it.
            wxString selector;
            if (open.empty())
            {
                selector = CssCollapseBlanks(pending);
                if (selector.empty())
                    selector = lastSelector;
            }
            else
            {
                // Inside an open block the pending text may hold declarations of the outer block
                // and then the inner selector. With "color: red; b {" the part up to the last
                // semicolon goes to the outer selector and "b" opens the new block. In "@media
                // print { p {" there is no semicolon, so all of it is the selector "p".
                const size_t semicolon = pending.rfind(';');
                const wxString before = semicolon == wxString::npos ? wxString() : pending.Left(semicolon);
                selector = CssCollapseBlanks(semicolon == wxString::npos ? pending : pending.Mid(semicolon + 1));
                AddBlock(open.back(), before);
            }
            open.push_back(selector);
            lastSelector = selector;
            pending.clear();
            continue;
        }
        else if (c == '}' && parens == 0)
        {
            // A closing brace with no open block only drops the pending text.
            if (!open.empty())
            {
                AddBlock(open.back(), pending);
                lastSelector = open.back();
                open.pop_back();
            }
            pending.clear();
            continue;
        }
        pending += c;
    }
    // A block still open at this point is not stored: only a closing brace or a nested block hands
    // declarations to AddBlock.
    return true;
}

void CCssParser::AddBlock(const wxString& selector, const wxString& declarations)
{
    if (selector.empty() || IsStopped())
        return;
    // The block is split once, however many selectors share it.
    const std::vector<CDeclaration> split = SplitDeclarations(declarations);
    if (split.empty())
        return;
    if (!selector.Contains(","))
    {
        AddDeclarations(selector, split);
        return;
    }
    wxArrayString selectors;
    Split(selector, ",", selectors);
    for (const wxString& one : selectors)
    {
        // At the limit the rest of the list is left out whole, so a long list ends early.
        if (IsStopped() || m_declarations >= MaxDeclarations)
            break;
        if (!one.empty())
            AddDeclarations(one, split);
    }
}

// Takes the selector as one key, commas included, and does not change case, unlike Parse.
void CCssParser::SplitAndAdd(const wxString& selector, const wxString& declarations)
{
    AddDeclarations(selector, SplitDeclarations(declarations));
}

std::vector<CCssParser::CDeclaration> CCssParser::SplitDeclarations(const wxString& declarations)
{
    std::vector<CDeclaration> result;
    const wxArrayString parts = CssSplitOutside(declarations, ';');
    for (wxString part : parts)
    {
        // Single quotes go only after the split, while they could still shield a semicolon:
        // "content: 'x;y'" becomes the value "x;y".
        part.Replace("'", wxEmptyString);
        part.Trim(true).Trim(false);
        // The name ends at the first colon; the value keeps any colons of
        // its own ("url(http://...)").
        const int colon = part.Find(':');
        if (colon == wxNOT_FOUND)
            continue;
        wxString name = part.Left(colon);
        wxString value = part.Mid(colon + 1);
        name.Trim(true).Trim(false);
        value.Trim(true).Trim(false);
        if (name.empty() || value.empty())
            continue;
        // The shorthand is taken apart into the single properties the getters ask for. "url(a.png)
        // no-repeat center top" gives an image, a repeat and, from the two words no test claims,
        // the position "center top".
        if (name != "background")
        {
            result.emplace_back(name, value);
            continue;
        }

        wxString position;
        for (const wxString& piece : CssSplitOutside(value, ' '))
        {
            if (piece.empty())
                continue;
            // Must be the first test: an address may itself contain "#" or "repeat".
            if (piece.Lower().Contains("url("))
                result.emplace_back("background-image", piece);
            else if (piece.Contains("#"))
                result.emplace_back("background-color", piece);
            else if (piece == "none")
            {
                result.emplace_back("background-image", "none");
                result.emplace_back("background-color", "transparent");
            }
            else if (piece.Contains("repeat"))
                result.emplace_back("background-repeat", piece);
            else if (piece == "fixed" || piece == "scroll")
                result.emplace_back("background-attachment", piece);
            else if (CssIsColourWord(piece))
                result.emplace_back("background-color", piece);
            else
                position += " " + piece;
        }
        position.Trim(true).Trim(false);
        if (!position.empty())
            result.emplace_back("background-position", position);
    }
    return result;
}

// Goes on after SetValue refuses a name, since a later declaration may still overwrite an existing
// one.
void CCssParser::AddDeclarations(const wxString& selector, const std::vector<CDeclaration>& declarations)
{
    for (const CDeclaration& declaration : declarations)
        SetValue(selector, declaration.first, declaration.second);
}

CCssSection* CCssParser::FindSection(const wxString& selector) const
{
    // SetValue adds a section and its key together, so differing sizes mean m_sections was changed
    // from outside. The name maps are dropped too: they are keyed by section address, which a
    // deleted section may have left to a new one.
    if (m_index.size() != m_sections.GetCount())
    {
        m_index.clear();
        m_names.clear();
        for (size_t i = 0; i < m_sections.GetCount(); ++i)
            m_index.emplace(CssKey(m_sections.Item(i)->selector), i);
    }
    const auto found = m_index.find(CssKey(selector));
    if (found == m_index.end() || found->second >= m_sections.GetCount())
        return nullptr;
    CCssSection* section = m_sections.Item(found->second);
    // Guards against an index entry whose section now has another selector although the count is
    // the same.
    return section->selector.IsSameAs(selector, false) ? section : nullptr;
}

int CCssParser::FindName(const CCssSection& section, const wxString& name) const
{
    // The first lookup in a section creates an empty map here; the size test below then fills it.
    std::unordered_map<std::wstring, size_t>& names = m_names[&section];
    const std::wstring key = name.ToStdWstring();
    auto found = names.find(key);
    // Rebuilt when the names were changed directly.
    if (names.size() != section.names.GetCount() ||
        (found != names.end() && (found->second >= section.names.GetCount() || section.names[found->second] != name)))
    {
        names.clear();
        for (size_t i = 0; i < section.names.GetCount(); ++i)
            names.emplace(section.names[i].ToStdWstring(), i);
        found = names.find(key);
    }
    return found == names.end() ? -1 : static_cast<int>(found->second);
}

bool CCssParser::SetValue(const wxString& selector, const wxString& name, const wxString& value)
{
    CCssSection* section = FindSection(selector);
    const int index = section ? FindName(*section, name) : -1;
    // A repeated name keeps its place and takes the new value, so the last declaration wins. This
    // neither counts towards MaxDeclarations nor is stopped by it.
    if (index >= 0)
    {
        section->values[static_cast<size_t>(index)] = value;
        return true;
    }
    if (m_declarations >= MaxDeclarations)
        return false;
    ++m_declarations;
    if (!section)
    {
        CCssSection added;
        added.selector = selector;
        added.names.Add(name);
        added.values.Add(value);
        m_sections.Add(added);
        // Add has stored its own copy, so the new section is the last one. Entering it here keeps
        // the sizes equal and spares FindSection a full rebuild per new selector.
        m_index.emplace(CssKey(selector), m_sections.GetCount() - 1);
        return true;
    }
    // Must run before the name is added, while the count still equals the position the name will
    // get.
    m_names[section].emplace(name.ToStdWstring(), section->names.GetCount());
    section->names.Add(name);
    section->values.Add(value);
    return true;
}

wxString CCssParser::GetValue(const wxString& selector, const wxString& name) const
{
    const CCssSection* section = FindSection(selector);
    if (!section)
        return wxEmptyString;
    const int index = FindName(*section, name);
    return index < 0 ? wxString() : section->values[static_cast<size_t>(index)];
}

bool CCssParser::HasSection(const wxString& selector) const
{
    return FindSection(selector) != nullptr;
}

// The colour is not IsOk() when nothing was declared or the text is not one wxColour can read.
wxColour CCssParser::GetBackgroundColor(const wxString& selector) const
{
    const wxString text = GetValue(selector, "background-color");
    wxColour colour;
    if (!text.empty())
        colour.Set(text);
    return colour;
}

wxString CCssParser::GetBackgroundImage(const wxString& selector) const
{
    wxString image = GetValue(selector, "background-image");
    if (image.IsSameAs("none", false))
        return wxEmptyString;
    if (image.empty())
        return image;
    // For url("img/a.png") the opener goes first, then the quotes, then the closing parenthesis,
    // which leaves img/a.png.
    image = CssRemoveUrlOpeners(image);
    image.Replace("'", wxEmptyString);
    image.Replace("\"", wxEmptyString);
    while (!image.empty() && (image.Last() == ' ' || image.Last() == ')'))
        image.RemoveLast();
    image.Trim(false);
    return image;
}

wxString CCssParser::GetBackgroundPosition(const wxString& selector, bool horizontal) const
{
    const wxString position = GetValue(selector, "background-position");
    wxArrayString parts;
    // Unless there are two parts, the whole text answers for both directions, so a lone "center"
    // centres both ways.
    if (Split(position, " ", parts) != 2)
        return position;
    // Keywords may come in either order: "top right" is "right top".
    const bool swapped = parts[0] == "top" || parts[0] == "bottom" || parts[1] == "left" || parts[1] == "right";
    // For "top right" first is 1: horizontal gives parts[1], "right", and vertical gives parts[0],
    // "top".
    const size_t first = swapped ? 1 : 0;
    return horizontal ? parts[first] : parts[1 - first];
}

int CCssParser::GetBackgroundRepeat(const wxString& selector) const
{
    const wxString repeat = GetValue(selector, "background-repeat");
    if (repeat == "repeat-x")
        return 1;
    if (repeat == "repeat-y")
        return 2;
    if (repeat == "no-repeat")
        return 3;
    return 0;
}

// Lengths and percentages such as "50%" also give 0, as does a missing position.
int CCssParser::GetBackgroundHorizontalAlignment(const wxString& selector) const
{
    const wxString position = GetBackgroundPosition(selector, true);
    if (position == "center")
        return 1;
    if (position == "right")
        return 2;
    return 0;
}

int CCssParser::GetBackgroundVerticalAlignment(const wxString& selector) const
{
    const wxString position = GetBackgroundPosition(selector, false);
    if (position == "center")
        return 1;
    if (position == "bottom")
        return 2;
    return 0;
}
