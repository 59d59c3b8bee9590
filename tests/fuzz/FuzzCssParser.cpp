// Fuzz target: the style sheet reader. Each input is read as UTF-8 text
// (Latin-1 when it is not valid UTF-8); control bytes that are not line ends
// stand for pieces of style sheet syntax, so that one changed byte adds a
// brace, a comment, a string or an address. The sections must hang
// together: one per selector, every name once, a value for every name.
#include "FuzzSupport.h"

#include "html/CssParser.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using fuzz::Require;

// Answers nullptr for a byte that stands for no piece: zero, tab, line feed, carriage return and
// everything from 0x20 up have no case.
const char* CssFuzzPiece(uint8_t byte)
{
    switch (byte)
    {
    case 0x01: return "{";
    case 0x02: return "}";
    case 0x03: return "/*";
    case 0x04: return "*/";
    case 0x05: return "//";
    case 0x06: return "url(";
    case 0x07: return ")";
    case 0x08: return "background:";
    case 0x0B: return "\"";
    case 0x0C: return "'";
    case 0x0E: return "body";
    case 0x0F: return "#ff00ff";
    case 0x10: return "no-repeat";
    // Brings its own opening brace, so it takes one more closing brace than a plain rule to
    // balance.
    case 0x11: return "@media screen {";
    // Holds the same two slashes as piece 0x05, which puts an address and a line comment side by
    // side.
    case 0x12: return "http://example.com/a.png";
    case 0x13: return "; ";
    case 0x14: return ": ";
    case 0x15: return ", ";
    case 0x16: return "background-position:";
    case 0x17: return "right top";
    case 0x18: return "center";
    case 0x19: return "rgb(1,2,3)";
    case 0x1A: return "none";
    case 0x1B: return "\\";
    case 0x1C: return "\t";
    case 0x1D: return "\r\n";
    // Differs from piece 0x0E in case only, so two rules can name one selector in both spellings.
    case 0x1E: return "BODY";
    case 0x1F: return "\xF0\x9F\x98\x80";
    default: return nullptr;
    }
}


// Holds for any parser state, including one with no sections, where the loop does not run.
void CssFuzzCheck(const CCssParser& parser)
{
    const CArrayCCssSection& sections = parser.m_sections;
    for (size_t i = 0; i < sections.GetCount(); ++i)
    {
        const CCssSection* section = sections.Item(i);
        Require(section != nullptr, "a null section");
        // Must come before the loop over n, which uses one index for both arrays.
        Require(section->names.GetCount() == section->values.GetCount(), "names and values differ in number");
        Require(!section->names.IsEmpty(), "a section without declarations");
        // Selectors are compared without regard to case, so body and BODY must share one section
        // even when the parser keeps case. Starting at i + 1 compares each pair once.
        for (size_t j = i + 1; j < sections.GetCount(); ++j)
            Require(!sections.Item(j)->selector.IsSameAs(section->selector, false), "a selector has two sections");
        for (size_t n = 0; n < section->names.GetCount(); ++n)
        {
            Require(!section->names[n].empty(), "an empty property name");
            Require(!section->values[n].empty(), "an empty property value");
            Require(!section->values[n].Contains("'"), "an apostrophe stayed in a value");
            // Property names, unlike selectors, are compared exactly: two that differ in case
            // count as two names.
            for (size_t m = n + 1; m < section->names.GetCount(); ++m)
                Require(section->names[m] != section->names[n], "a name is declared twice");
        }
        // The selector is looked up in upper case, so the search has to ignore case under either
        // setting of m_bKeepCase.
        Require(parser.HasSection(section->selector.Upper()), "a section is not found by its selector");
        const int repeat = parser.GetBackgroundRepeat(section->selector);
        Require(repeat >= 0 && repeat <= 3, "a repeat choice out of range");
        const int horizontal = parser.GetBackgroundHorizontalAlignment(section->selector);
        const int vertical = parser.GetBackgroundVerticalAlignment(section->selector);
        Require(horizontal >= 0 && horizontal <= 2 && vertical >= 0 && vertical <= 2, "an alignment out of range");
        const wxString image = parser.GetBackgroundImage(section->selector);
        // Only a closing bracket at the very end is refused; one inside the path may stay, but
        // quotes may not stand anywhere.
        Require(!image.EndsWith(")") && !image.Contains("'") && !image.Contains("\""), "an image path kept its wrapper");
        // The result is dropped: the call just has to return without a fault.
        parser.GetBackgroundColor(section->selector);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartToolkit();
    const wxString text = fuzz::PieceText(data, size, CssFuzzPiece);
    // A new parser for each setting keeps the sections of the first pass out of the second.
    for (bool keepCase : {false, true})
    {
        CCssParser parser;
        parser.m_bKeepCase = keepCase;
        // Parse gets a copy, so both passes and the attribute below start from the same text
        // whatever it does to its argument.
        wxString css = text;
        // Damaged text is no excuse: Parse has to answer true for every input.
        Require(parser.Parse(css), "Parse answered false");
        CssFuzzCheck(parser);
    }
    // The same text as a style attribute.
    CCssParser attribute;
    // Here the text is taken as bare declarations under a fixed selector, and any braces or
    // comments in it must still leave sections that pass the same checks.
    attribute.SplitAndAdd("#zv1", text);
    CssFuzzCheck(attribute);
    return 0;
}

std::vector<std::vector<uint8_t>> FuzzSeeds()
{
    // Some seeds aim at one difficulty: comment marks and a semicolon inside a quoted string, a
    // rule nested in a media block, declarations without a selector for the attribute path, and a
    // data address whose semicolon and comma must not be taken for separators.
    return fuzz::PieceSeeds({
        "body {\r\n  background: #FFFFFF url('images/bg.png') no-repeat right top;\r\n  color: red;\r\n}\r\n",
        "h1, h2 { font-family: 'Arial', sans-serif } p{margin:0}a{x:1}",
        "/* note */ div.a > p:hover { content: \"/* x */ ; }\"; left: 10px }",
        "@media screen { body { background-image: url(http://example.com//a.png) } }",
        "body\n{\nbackground-position: center;\nbackground-repeat: repeat-x\n}",
        "position:absolute;left:10px;top:20px;width:30px;height:40px",
        "a { background: url(data:image/png;base64,AA==) rgb(1, 2, 3) }",
        },
        CssFuzzPiece);
}
