// The canvas lays text out as the browser will: one page holding a table of
// text objects (families, sizes, bold and italic, both layout modes,
// alignments, line spacing, lists, families the machine lacks, raised and
// lowered letters) is published
// once and opened once in headless Chromium. Each word's line, read from the
// browser with a range per word, must be the line the text's own layout puts
// it on; each text's box of words lies within a pixel of the canvas's; no
// line is cut off by the box or printed over another.

#include "objects/text/WebTextTestSupport.h"
#include "objects/text/DrawnTextDC.h"
#include "objects/images/ImageTestSupport.h"

#include "objects/text/PageTextLines.h"
#include "objects/text/RichTextXmlReader.h"
#include "objects/text/RichTextXmlWriter.h"
#include "platform/PageFonts.h"
#include "platform/BlankDCImpl.h"
#include "platform/PageTextDC.h"
#include "platform/TextMeasurer.h"

#include "support/BrowserPageShot.h"
#include "support/HeadlessBrowser.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace text_test;

namespace
{
const char* const LayoutProse =
    "The quick brown fox jumps over the lazy dog while seven wizards quietly judge boxing matches, "
    "and a jovial sphinx of black quartz hears every vow; meanwhile Tuesday's weary travellers, "
    "packing twelve dozen liquor jugs, wave at AVATAR, Yesterday, and W.W. Typography.";

enum Style
{
    Regular,
    Boldface,
    Italic
};

struct LayoutCase
{
    std::string name;
    wxString family;
    int points = 12;
    Style style = Regular;
    int mode = 0;                      // 0 default, 1 optimize text positioning
    wxTextAttrAlignment alignment = wxTEXT_ALIGNMENT_LEFT;
    int spacing = 10;                  // tenths of a line
    bool bullets = false;
    bool numbered = false;
    std::vector<int> levels;           // each paragraph's list level, where it is not 0
    bool increased = false;            // a level further in as Increase Indent puts it
    int inner = 0;                     // the numbering of the list's second level, where it has its own
    std::vector<std::string> markers;  // the numbers the canvas draws, where they are checked
    int width = 300;
    std::vector<wxString> paragraphs;
    const char* kind = nullptr;        // a family the machine lacks: the kind it is published with
    const char* shown = nullptr;       // and the kind of the face the browser shows it in
    bool mixed = false;                // a few words in bold inside each paragraph
    bool scripted = false;             // "^{...}" in a paragraph is raised, "_{...}" lowered
    int larger = 0;                    // the points of the paragraphs' second run, where it has its own
    int basePoints = 0;                // the text's base style in the same family, where it has its own size
    bool everyWord = false;            // every word's box compared, not only the text's
    bool pictured = false;             // and the canvas's picture with the browser's
    const char* open = nullptr;        // why the canvas still differs, for the cases below
    std::vector<wxString> bold;        // words set in bold wherever they stand in a paragraph
    bool coloured = false;             // those words in red instead
    bool struck = false;               // those words struck through instead
    bool pictureOnly = false;          // compared by its picture only (its words are drawn in pieces)
    bool stored = false;               // read back from its record, as the editor's closing leaves it
    bool boxed = false;                // each paragraph with a box of its own (margins of none)
};

// Cases the canvas does not yet lay out as the browser does, each with the
// reason; the test fails when one comes to agree, so that it leaves this
// table. None is open.
struct OpenCase
{
    const char* name;
    const char* why;
};
const std::vector<OpenCase> OpenCases = {};

// An Arial list in the mode (0 default, 1 optimize), its name followed by
// the mode's.
LayoutCase ListCase(int mode, bool numbered, std::vector<wxString> paragraphs, const std::string& name)
{
    LayoutCase c;
    c.family = "Arial";
    c.mode = mode;
    c.bullets = true;
    c.numbered = numbered;
    c.paragraphs = std::move(paragraphs);
    c.name = name + (mode ? " optimize" : " default");
    return c;
}

std::vector<LayoutCase> LayoutCases()
{
    std::vector<LayoutCase> cases;
    const wxString families[] = {"Arial", "Times New Roman", "Courier New", "DejaVu Sans"};
    const int sizes[] = {8, 10, 12, 14, 18, 24, 36, 72};
    int n = 0;
    for (const wxString& family : families)
        for (int points : sizes)
        {
            LayoutCase c;
            c.family = family;
            c.points = points;
            c.style = static_cast<Style>(n % 3);
            c.mode = (n / 2) % 2;
            // A few words a line at every size.
            c.width = std::max(150, static_cast<int>(CPageFonts::PixelSize(points) * 13));
            c.paragraphs = {LayoutProse};
            c.name = (family + wxString::Format(" %dpt %s %s", points, c.style == Boldface ? "bold"
                                                 : c.style == Italic                       ? "italic"
                                                                                           : "regular",
                                                c.mode ? "optimize" : "default"))
                         .ToStdString();
            cases.push_back(c);
            ++n;
        }
    for (const wxString& family : families)
        for (int mode : {0, 1})
        {
            LayoutCase c;
            c.family = family;
            c.mode = mode;
            c.width = 400;
            c.paragraphs = {"A single line of text"};
            c.name = (family + (mode ? " single line optimize" : " single line default")).ToStdString();
            cases.push_back(c);
        }
    for (wxTextAttrAlignment alignment : {wxTEXT_ALIGNMENT_CENTRE, wxTEXT_ALIGNMENT_RIGHT})
        for (int mode : {0, 1})
        {
            LayoutCase c;
            c.family = mode ? "Times New Roman" : "Arial";
            c.points = mode ? 14 : 12;
            c.mode = mode;
            c.alignment = alignment;
            c.paragraphs = {LayoutProse, "Second paragraph, short."};
            c.name = std::string(alignment == wxTEXT_ALIGNMENT_CENTRE ? "centred " : "right ") +
                     (mode ? "optimize" : "default");
            cases.push_back(c);
        }
    // Justified: every line but a paragraph's last and one a line break
    // ends spread over the width, in both modes and with a line spacing.
    for (int mode : {0, 1, 2})
    {
        LayoutCase c;
        c.family = mode == 1 ? "Times New Roman" : "Arial";
        c.points = mode == 1 ? 14 : 12;
        c.mode = mode == 1 ? 1 : 0;
        c.spacing = mode == 2 ? 15 : 10;
        c.alignment = wxTEXT_ALIGNMENT_JUSTIFIED;
        c.paragraphs = {LayoutProse, "Second paragraph, short.",
                        "A forced" + wxString(wxRichTextLineBreakChar) + "break ends a line that stays as it is, "
                        "and the lines after it are justified again."};
        c.name = std::string("justified ") + (mode == 0 ? "default" : mode == 1 ? "optimize" : "line spacing 15");
        cases.push_back(c);
    }
    // Tabs: the page takes each for a space, and so does the canvas.
    for (int mode : {0, 1})
    {
        LayoutCase c;
        c.family = "Arial";
        c.mode = mode;
        c.paragraphs = {"Name:\tAda Lovelace\tand more words after the tabs, so that the paragraph wraps",
                        "\tIndented\tby\ttabs"};
        c.name = mode ? "tabs optimize" : "tabs default";
        cases.push_back(c);
    }
    for (int spacing : {15, 20})
        for (const wxString& family : {wxString("Arial"), wxString("DejaVu Sans")})
        {
            LayoutCase c;
            c.family = family;
            c.points = family == "Arial" ? 12 : 10;
            c.spacing = spacing;
            c.paragraphs = {LayoutProse};
            c.name = (family + wxString::Format(" line spacing %d", spacing)).ToStdString();
            cases.push_back(c);
        }
    for (int mode : {0, 1})
        cases.push_back(ListCase(mode, false,
                                 {"First item of the list",
                                  "Second item, which is long enough to wrap onto a second line", "Third"},
                                 "bulleted list"));
    // A numbered list of four items, two of them wrapped; with a line
    // spacing too, which lays lines out one by one.
    for (int mode : {0, 1})
        for (int spacing : {10, 15})
        {
            LayoutCase c = ListCase(mode, true,
                                    {"One", "Two, an item long enough to wrap onto a second line of the list",
                                     "Three, another item that is long enough to wrap onto a second line", "Four"},
                                    "numbered list");
            c.spacing = spacing;
            c.name += spacing != 10 ? " line spacing 15" : "";
            cases.push_back(c);
        }
    // Items smaller than the text's base style, whose font the page's list
    // items (and their markers) take: the first line of each item is as
    // tall as the base font's line, the other lines keep the text's; with
    // a line spacing too, and raised letters on an item's lines.
    const struct
    {
        int points, base, mode, spacing;
        bool numbered, scripted;
    } smaller[] = {{10, 18, 0, 10, false, false}, {10, 18, 1, 10, true, false}, {8, 24, 0, 10, true, false},
                   {11, 14, 1, 10, false, false}, {10, 18, 0, 15, true, false}, {10, 18, 0, 10, true, true},
                   {10, 18, 1, 10, false, true}};
    for (const auto& r : smaller)
    {
        LayoutCase c;
        c.family = "Arial";
        c.points = r.points;
        c.basePoints = r.base;
        c.mode = r.mode;
        c.spacing = r.spacing;
        c.bullets = true;
        c.numbered = r.numbered;
        c.scripted = r.scripted;
        c.width = 220;
        c.paragraphs = {"One", "Two, an item long enough to wrap onto a second line and a third one of the list",
                        r.scripted ? "Water, H_{2}O, and energy, mc^{2}, an item that wraps onto a second line"
                                   : "Three, another item that wraps onto a second line",
                        "Four"};
        c.name = wxString::Format("list of %dpt items in a %dpt base %s%s%s", r.points, r.base,
                                  r.mode ? "optimize" : "default", r.spacing != 10 ? " line spacing 15" : "",
                                  r.scripted ? " raised letters" : "")
                     .ToStdString();
        cases.push_back(c);
    }
    // A list inside a list, and the outer list going on after it.
    for (int mode : {0, 1})
    {
        LayoutCase c = ListCase(mode, false,
                                {"Outer item", "Inner item, long enough to wrap onto a second line here",
                                 "Second inner item", "Outer item after the inner list"},
                                "nested list");
        c.levels = {0, 1, 1, 0};
        cases.push_back(c);
        // A numbered list with a lettered one inside, its letters in
        // parentheses: the page marks them "a.", and so does the canvas.
        LayoutCase lettered = c;
        lettered.numbered = true;
        lettered.inner = wxTEXT_ATTR_BULLET_STYLE_LETTERS_LOWER | wxTEXT_ATTR_BULLET_STYLE_PARENTHESES;
        lettered.markers = {"1.", "a.", "b.", "2."};
        lettered.name = mode ? "lettered list inside optimize" : "lettered list inside default";
        cases.push_back(lettered);
        // Items indented further by Increase Indent: 10 mm in, no sub-indent.
        c.increased = true;
        c.name = mode ? "indented items optimize" : "indented items default";
        cases.push_back(c);
    }
    for (int mode : {0, 1})
    {
        LayoutCase c;
        c.family = mode ? "DejaVu Sans" : "Times New Roman";
        c.mode = mode;
        c.mixed = true;
        c.paragraphs = {LayoutProse};
        c.name = mode ? "bold words inside optimize" : "bold words inside default";
        cases.push_back(c);
    }
    // Raised and lowered letters (H2O, mc2, footnote marks) on some lines of
    // a wrapped paragraph, not on others: the page's <sup> and <sub> make
    // those lines taller; at several sizes, in both modes, with a line
    // spacing, centred, and inside a run larger than the paragraph's.
    const wxString scriptedProse =
        "Water is H_{2}O and energy is mc^{2} as every student learns; the footnote^{1} after it says where. "
        "Then a plain stretch of words runs on for a while without any raised letter at all, so that a line "
        "of its own is left as it is, and the end of the paragraph carries one more mark^{12} and CO_{2} gas.";
    const struct
    {
        const char* family;
        int points;
        int mode;
        int spacing;
        wxTextAttrAlignment alignment;
        int larger;
    } scripted[] = {{"Arial", 12, 0, 10, wxTEXT_ALIGNMENT_LEFT, 0},
                    {"Arial", 12, 1, 10, wxTEXT_ALIGNMENT_LEFT, 0},
                    {"Times New Roman", 18, 0, 10, wxTEXT_ALIGNMENT_LEFT, 0},
                    {"Times New Roman", 18, 1, 10, wxTEXT_ALIGNMENT_CENTRE, 0},
                    {"DejaVu Sans", 10, 0, 15, wxTEXT_ALIGNMENT_LEFT, 0},
                    {"Liberation Serif", 36, 0, 10, wxTEXT_ALIGNMENT_LEFT, 0},
                    {"Arial", 10, 0, 10, wxTEXT_ALIGNMENT_LEFT, 24},
                    {"Courier New", 14, 1, 10, wxTEXT_ALIGNMENT_RIGHT, 0}};
    for (const auto& r : scripted)
    {
        LayoutCase c;
        c.family = r.family;
        c.points = r.points;
        c.mode = r.mode;
        c.spacing = r.spacing;
        c.alignment = r.alignment;
        c.larger = r.larger;
        c.scripted = true;
        c.width = std::max(200, static_cast<int>(CPageFonts::PixelSize(r.points) * 16));
        c.paragraphs = {scriptedProse, "Second paragraph: x^{2} + y_{i}, struck~{3} through, short."};
        c.name = std::string(r.family) + wxString::Format(" %dpt raised and lowered %s", r.points,
                                                          r.mode ? "optimize" : "default")
                                             .ToStdString() +
                 (r.spacing != 10 ? " line spacing 15" : "") +
                 (r.alignment == wxTEXT_ALIGNMENT_CENTRE  ? " centred"
                  : r.alignment == wxTEXT_ALIGNMENT_RIGHT ? " right"
                                                          : "") +
                 (r.larger ? " in a larger run" : "");
        cases.push_back(c);
    }
    // A numbered list whose items carry raised and lowered letters, one
    // wrapped, in both modes.
    for (int mode : {0, 1})
    {
        LayoutCase c = ListCase(mode, true,
                                {"Water, H_{2}O", "Energy, mc^{2}, an item long enough to wrap onto a second line^{1}",
                                 "Carbon dioxide, CO_{2}"},
                                "list of raised letters");
        c.scripted = true;
        cases.push_back(c);
    }
    // Families the machine lacks, at a few sizes: drawn in the face the
    // browser shows for their kind, so broken where it breaks them.
    // Chromium shows a cursive family it lacks in its standard family, a
    // serif one.
    const struct
    {
        const char* family;
        const char* kind;
        const char* shown;
    } missing[] = {{"Verdana", "sans-serif", "sans-serif"},     {"Georgia", "serif", "serif"},
                   {"Lucida Console", "monospace", "monospace"}, {"Comic Sans MS", "cursive", "serif"},
                   {"Tahoma", "sans-serif", "sans-serif"},       {"Trebuchet MS", "sans-serif", "sans-serif"}};
    int size = 0;
    for (const auto& m : missing)
        for (int points : {10, 14, 24})
        {
            LayoutCase c;
            c.family = m.family;
            c.kind = m.kind;
            c.shown = m.shown;
            c.points = points;
            c.mode = size++ % 2;
            c.width = std::max(150, static_cast<int>(CPageFonts::PixelSize(points) * 13));
            c.paragraphs = {LayoutProse};
            c.name = std::string(m.family) + wxString::Format(" %dpt (missing)", points).ToStdString();
            cases.push_back(c);
        }
    // Scripts other than the Latin one: Japanese and Chinese, broken
    // between their characters by the Unicode rules (no full stop or small
    // kana starting a line), Arabic from right to left, on its own and
    // inside an English sentence; in both modes.
    const struct
    {
        const char* name;
        const wchar_t* words;
    } scripts[] = {
        {"Japanese", L"\u543e\u8f29\u306f\u732b\u3067\u3042\u308b\u3002\u540d\u524d\u306f\u307e\u3060\u7121"
                     L"\u3044\u3002\u3069\u3053\u3067\u751f\u308c\u305f\u304b\u3068\u3093\u3068\u898b\u5f53"
                     L"\u304c\u3064\u304b\u306c\u3002\u4f55\u3067\u3082\u8584\u6697\u3044\u3058\u3081\u3058"
                     L"\u3081\u3057\u305f\u6240\u3067\u30cb\u30e3\u30fc\u30cb\u30e3\u30fc\u6ce3\u3044\u3066"
                     L"\u3044\u305f\u4e8b\u3060\u3051\u306f\u8a18\u61b6\u3057\u3066\u3044\u308b\u3002"},
        {"Chinese", L"\u5929\u4e0b\u5927\u52bf\uff0c\u5206\u4e45\u5fc5\u5408\uff0c\u5408\u4e45\u5fc5\u5206"
                    L"\u3002\u5468\u672b\u4e03\u56fd\u5206\u4e89\uff0c\u5e76\u5165\u4e8e\u79e6\u3002\u53ca"
                    L"\u79e6\u706d\u4e4b\u540e\uff0c\u695a\u3001\u6c49\u5206\u4e89\uff0c\u53c8\u5e76\u5165"
                    L"\u4e8e\u6c49\u3002\u6c49\u671d\u81ea\u9ad8\u7956\u65a9\u767d\u86c7\u800c\u8d77\u4e49"
                    L"\uff0c\u4e00\u7edf\u5929\u4e0b\u3002"},
        {"Arabic", L"\u0627\u0644\u0644\u063a\u0629 \u0627\u0644\u0639\u0631\u0628\u064a\u0629 \u0647\u064a "
                   L"\u0623\u0643\u062b\u0631 \u0627\u0644\u0644\u063a\u0627\u062a \u0627\u0644\u0633\u0627"
                   L"\u0645\u064a\u0629 \u062a\u062d\u062f\u062b\u0627 \u0648\u0625\u062d\u062f\u0649 "
                   L"\u0623\u0643\u062b\u0631 \u0627\u0644\u0644\u063a\u0627\u062a \u0627\u0646\u062a\u0634"
                   L"\u0627\u0631\u0627 \u0641\u064a \u0627\u0644\u0639\u0627\u0644\u0645 \u064a\u062a\u062d"
                   L"\u062f\u062b\u0647\u0627 \u0623\u0643\u062b\u0631 \u0645\u0646 \u0623\u0631\u0628\u0639"
                   L"\u0645\u0627\u0626\u0629 \u0645\u0644\u064a\u0648\u0646 \u0646\u0633\u0645\u0629"},
        {"Arabic inside English",
         L"The greeting \u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 means hello "
         L"world, and the sentence around it runs on for a while so that it wraps onto several lines."},
    };
    for (const auto& r : scripts)
        for (int mode : {0, 1})
        {
            LayoutCase c;
            c.family = "Arial";
            c.mode = mode;
            c.paragraphs = {wxString(r.words)};
            c.name = std::string(r.name) + (mode ? " optimize" : " default");
            // Right-to-left words stand mirrored within their line.
            c.everyWord = c.name.find("Arabic") == std::string::npos;
            c.pictured = true;
            cases.push_back(c);
        }
    // Arabic in faces without its letters, a fixed-width and a serif one:
    // its words are shown in the face the browser finds for them, the
    // sans-serif faces first whatever the font's kind, as wide as it sets
    // them.
    for (const char* family : {"Courier New", "Times New Roman"})
        for (int mode : {0, 1})
        {
            LayoutCase c;
            c.family = family;
            c.mode = mode;
            c.paragraphs = {wxString(scripts[2].words)};
            c.name = std::string("Arabic in ") + family + (mode ? " optimize" : " default");
            c.pictured = true;
            cases.push_back(c);
        }
    // A few Japanese words in a Latin paragraph: the lines that hold them
    // are as tall as the browser makes them for the other face's letters,
    // the others as the Latin face's. Signs no face on the machine has (a
    // rocket, a flying saucer, a private one) among ones a fallback face
    // has: each a narrow empty box as wide as the browser makes it, so the
    // lines break where it breaks them.
    const struct
    {
        const wchar_t* text;
        const char* name;
    } mixed[] = {
        {L"The travellers reached Kyoto (\u4eac\u90fd) late in the evening, and the innkeeper greeted them with a "
         L"bow and the words \u3088\u3046\u3053\u305d, which mean welcome; then they slept until the morning came "
         L"again.",
         "Japanese words in Latin"},
        {L"Rockets \U0001F680\U0001F680\U0001F680 lift off at dawn \U0001F680 while the crowd waves \U0001F6F8 and "
         L"\U0001F6F8 flags; a face \U0001F600 smiles, a sign \uE000 of its own stands by, and the launch "
         L"\U0001F680\U0001F680 goes on until the evening.",
         "signs without a glyph"},
        // Characters that take no room choose no face: the lines holding
        // them are as tall as the others.
        {L"Words\u200bjoined\u200bby zero-width spaces, a word\u2060joiner and a zero\u200dwidth joiner stand in "
         L"lines as tall as the others, and the paragraph runs on\u200b for a while so that it wraps.",
         "zero-width characters"},
        // An emoji sequence is one picture: a family, a cook, a keycap, a
        // flag, a hand with its skin tone, a heart asked for as emoji.
        {L"A family \U0001F469\u200d\U0001F469\u200d\U0001F467\u200d\U0001F466 sat down, a cook "
         L"\U0001F469\u200d\U0001F373 brought the soup, a keycap 1\ufe0f\u20e3 marked the table under a flag "
         L"\U0001F1E9\U0001F1EA, a hand \U0001F44B\U0001F3FD waved and a heart \u2764\ufe0f stood at the end.",
         "emoji sequences"},
    };
    for (const auto& m : mixed)
        for (int mode : {0, 1})
        {
            LayoutCase c;
            c.family = mode ? "Times New Roman" : "Arial";
            c.mode = mode;
            c.everyWord = true;
            c.pictured = true;
            c.paragraphs = {wxString(m.text)};
            c.name = std::string(m.name) + (mode ? " optimize" : " default");
            cases.push_back(c);
        }
    // The same emoji sequences read back from the text's record, which
    // keeps each character beyond the first plane on its own: still one
    // picture each.
    const std::vector<LayoutCase> typed(cases.end() - 2, cases.end());
    for (LayoutCase c : typed)
    {
        c.stored = true;
        c.name = std::string("emoji sequences read back") + (c.mode ? " optimize" : " default");
        cases.push_back(c);
    }
    // And so in the paragraphs the toolkit lays out by the width: a list
    // item, a justified paragraph, a paragraph with a box of its own.
    // (Justified with its lines set apart, the page writes each character
    // of a sequence read back in an element of its own, and the browser
    // counts a spread at each but adds it only at the sequence's picture,
    // so that the line falls short of its width: the canvas does not
    // follow it there.)
    const std::vector<LayoutCase> readBack(cases.end() - 2, cases.end());
    for (const LayoutCase& read : readBack)
    {
        const struct
        {
            const char* name;
            bool bullets;
            wxTextAttrAlignment alignment;
            bool boxed;
        } kinds[] = {
            {"emoji sequences read back in a list item", true, wxTEXT_ALIGNMENT_LEFT, false},
            {"emoji sequences read back justified", false, wxTEXT_ALIGNMENT_JUSTIFIED, false},
            {"emoji sequences read back in a boxed paragraph", false, wxTEXT_ALIGNMENT_LEFT, true},
        };
        for (const auto& kind : kinds)
        {
            if (kind.alignment == wxTEXT_ALIGNMENT_JUSTIFIED && read.mode)
                continue;
            LayoutCase c = read;
            c.bullets = kind.bullets;
            c.alignment = kind.alignment;
            c.boxed = kind.boxed;
            // A justified line's words stand apart by the spread: each
            // word's left edge and the picture are compared.
            c.everyWord = kind.alignment != wxTEXT_ALIGNMENT_JUSTIFIED;
            c.name = std::string(kind.name) + (read.mode ? " optimize" : " default");
            cases.push_back(c);
        }
    }
    // Justified lines with emoji among Latin words and ideographs, typed:
    // the browser spreads each sequence (a family, a hand with its skin
    // tone, a flag, a cook) once on both sides, as an ideograph, and a
    // keycap not at all.
    for (int mode : {0, 1})
    {
        LayoutCase c;
        c.family = mode ? "Times New Roman" : "Arial";
        c.mode = mode;
        c.alignment = wxTEXT_ALIGNMENT_JUSTIFIED;
        c.pictured = true;
        c.paragraphs = {wxString(
            L"The family \U0001F469\u200d\U0001F469\u200d\U0001F467\u200d\U0001F466 waves \U0001F44B\U0001F3FD at "
            L"the flag \U0001F1E9\U0001F1EA and the keycap 1\ufe0f\u20e3 marks the rocket \U0001F680 that flies to "
            L"\u4eac\u90fd\U0001F680\u6771\u5c71 while \u4e2d\u6587 \U0001F469\u200d\U0001F373 cooks \u2764\ufe0f and "
            L"\U0001F1EB\U0001F1F7 \U0001F680 \U0001F44B\U0001F3FD smile until the evening comes at last.")};
        c.name = std::string("justified emoji among words and ideographs") + (mode ? " optimize" : " default");
        cases.push_back(c);
    }
    // Soft hyphens, as text pasted from a word processor has them: a line
    // breaks at one and shows a hyphen there, and nowhere else.
    for (int mode : {0, 1})
    {
        LayoutCase c;
        c.family = mode ? "Times New Roman" : "Arial";
        c.mode = mode;
        c.width = 200;
        c.paragraphs = {wxString(L"Die Donau\u00addampf\u00adschiff\u00adfahrts\u00adgesell\u00adschaft und das "
                                 L"Rind\u00adfleisch\u00adetikettierungs\u00ad\u00fcberwachungs\u00adaufgaben"
                                 L"\u00ad\u00fcbertragungs\u00adgesetz sind lange W\u00f6rter.")};
        c.name = mode ? "soft hyphens optimize" : "soft hyphens default";
        c.everyWord = true;
        c.pictured = true;
        cases.push_back(c);
    }
    // Hebrew and Arabic with a red word, full stops, commas and figures:
    // the page (left to right) turns each right-to-left stretch of a line
    // as the whole paragraph resolves it, across the red word, with the
    // full stops and commas that end or start a line. Justified Chinese
    // and Japanese, and Latin words among ideographs, spread between the
    // letters; Japanese lines that start with a small kana or a long
    // vowel mark; Vietnamese typed as letters and combining marks.
    const struct
    {
        const char* name;
        const wchar_t* words;
        const wchar_t* marked;   // a word in red
        const char* family;
        int points;
        wxTextAttrAlignment alignment;
        int width;
    } further[] = {
        {"Hebrew with a red word",
         L"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd. \u05d6\u05d4 \u05d8\u05e7\u05e1\u05d8 \u05d1\u05e2\u05d1\u05e8\u05d9\u05ea "
         L"\u05e2\u05dd \u05de\u05d9\u05dc\u05d4 \u05de\u05d5\u05d3\u05d2\u05e9\u05ea \u05d1\u05d0\u05de\u05e6\u05e2, \u05de\u05e1\u05e4\u05e8 123 "
         L"\u05d5\u05e2\u05d5\u05d3 \u05de\u05d9\u05dc\u05d9\u05dd. \u05d4\u05e0\u05e7\u05d5\u05d3\u05d4 \u05d1\u05e1\u05d5\u05e3 "
         L"\u05d4\u05e9\u05d5\u05e8\u05d4, \u05d5\u05d4\u05e4\u05e1\u05d9\u05e7 \u05d2\u05dd \u05db\u05df, \u05e2\u05d5\u05d1\u05e8\u05d9\u05dd "
         L"\u05dc\u05de\u05e7\u05d5\u05dd \u05d0\u05d7\u05e8. \u05de\u05e9\u05e4\u05d8 \u05e0\u05d5\u05e1\u05e3 \u05e2\u05dd 2024 "
         L"\u05d5\u05e2\u05d5\u05d3, \u05d5\u05e2\u05d5\u05d3.",
         L"\u05de\u05d5\u05d3\u05d2\u05e9\u05ea", "Arial", 12, wxTEXT_ALIGNMENT_LEFT, 300},
        {"Arabic with a red word",
         L"\u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645. \u0647\u0630\u0627 \u0646\u0635 \u0639\u0631\u0628\u064a "
         L"\u0641\u064a\u0647 \u0643\u0644\u0645\u0629 \u0639\u0631\u064a\u0636\u0629 \u0641\u064a \u0627\u0644\u0648\u0633\u0637\u060c "
         L"\u0648\u0631\u0642\u0645 45 \u0648\u0643\u0644\u0645\u0627\u062a \u0623\u062e\u0631\u0649. \u0627\u0644\u0646\u0642\u0637\u0629 "
         L"\u0641\u064a \u0622\u062e\u0631 \u0627\u0644\u0633\u0637\u0631\u060c \u0648\u0627\u0644\u0641\u0627\u0635\u0644\u0629 "
         L"\u0623\u064a\u0636\u0627\u060c \u062a\u0646\u062a\u0642\u0644 \u0625\u0644\u0649 \u0645\u0643\u0627\u0646 \u0622\u062e\u0631. "
         L"\u062c\u0645\u0644\u0629 \u0623\u062e\u0631\u0649 \u0645\u0639 2024 \u0648\u063a\u064a\u0631\u0647\u0627.",
         L"\u0639\u0631\u064a\u0636\u0629", "Arial", 12, wxTEXT_ALIGNMENT_LEFT, 300},
        {"justified Chinese",
         L"\u5929\u4e0b\u5927\u52bf\uff0c\u5206\u4e45\u5fc5\u5408\uff0c\u5408\u4e45\u5fc5\u5206\u3002\u5468\u672b\u4e03\u56fd"
         L"\u5206\u4e89\uff0c\u5e76\u5165\u4e8e\u79e6\u3002\u53ca\u79e6\u706d\u4e4b\u540e\uff0c\u695a\u3001\u6c49\u5206\u4e89"
         L"\uff0c\u53c8\u5e76\u5165\u4e8e\u6c49\u3002\u6c49\u671d\u81ea\u9ad8\u7956\u65a9\u767d\u86c7\u800c\u8d77\u4e49\uff0c"
         L"\u4e00\u7edf\u5929\u4e0b\uff0c\u540e\u6765\u5149\u6b66\u4e2d\u5174\uff0c\u4f20\u81f3\u732e\u5e1d\uff0c\u9042\u5206"
         L"\u4e3a\u4e09\u56fd\u3002",
         nullptr, "Arial", 12, wxTEXT_ALIGNMENT_JUSTIFIED, 290},
        {"justified Japanese",
         L"\u543e\u8f29\u306f\u732b\u3067\u3042\u308b\u3002\u540d\u524d\u306f\u307e\u3060\u7121\u3044\u3002\u3069\u3053\u3067"
         L"\u751f\u308c\u305f\u304b\u3068\u3093\u3068\u898b\u5f53\u304c\u3064\u304b\u306c\u3002\u4f55\u3067\u3082\u8584\u6697"
         L"\u3044\u3058\u3081\u3058\u3081\u3057\u305f\u6240\u3067\u30cb\u30e3\u30fc\u30cb\u30e3\u30fc\u6ce3\u3044\u3066\u3044"
         L"\u305f\u4e8b\u3060\u3051\u306f\u8a18\u61b6\u3057\u3066\u3044\u308b\u3002\u543e\u8f29\u306f\u3053\u3053\u3067\u59cb"
         L"\u3081\u3066\u4eba\u9593\u3068\u3044\u3046\u3082\u306e\u3092\u898b\u305f\u3002",
         nullptr, "Times New Roman", 12, wxTEXT_ALIGNMENT_JUSTIFIED, 290},
        {"justified Latin words among ideographs",
         L"The travellers reached \u4eac\u90fd late in the evening, and the innkeeper greeted them with "
         L"\u5927\u5909\u3088\u3046\u3053\u305d, which means welcome; then they slept until \u671d came again over "
         L"the \u6771\u5c71 hills.",
         nullptr, "Arial", 12, wxTEXT_ALIGNMENT_JUSTIFIED, 300},
        {"Japanese lines starting with small kana",
         L"\u3061\u3087\u3063\u3068\u30ad\u30e3\u30c3\u30b7\u30e5\u306e\u30c1\u30a7\u30c3\u30af\u3092\u3057\u3066\u304f\u3060"
         L"\u3055\u3044\u3002\u30b8\u30e3\u30fc\u30ca\u30ea\u30b9\u30c8\u306e\u30b7\u30e7\u30fc\u306f\u30cb\u30e5\u30fc\u30e8"
         L"\u30fc\u30af\u3067\u30c1\u30e3\u30fc\u30bf\u30fc\u3057\u305f\u30b7\u30e3\u30c8\u30eb\u30d0\u30b9\u3067\u30d5\u30a7"
         L"\u30ea\u30fc\u306b\u4e57\u3063\u3066\u30ad\u30e3\u30f3\u30d7\u3078\u884c\u3063\u305f\u3002\u30b3\u30fc\u30d2\u30fc"
         L"\u30b7\u30e7\u30c3\u30d7\u306e\u30e1\u30cb\u30e5\u30fc\u306f\u30c1\u30e7\u30b3\u30ec\u30fc\u30c8\u30b1\u30fc\u30ad"
         L"\u3068\u30b8\u30e5\u30fc\u30b9\u3068\u30b7\u30e5\u30fc\u30af\u30ea\u30fc\u30e0\u3067\u3059\u3002",
         nullptr, "Arial", 12, wxTEXT_ALIGNMENT_LEFT, 300},
        {"Vietnamese in combining marks",
         L"Tie\u0302\u0301ng Vie\u0323\u0302t la\u0300 ngo\u0302n ngu\u031b\u0303 cu\u0309a ngu\u031bo\u031b\u0300i Vie\u0323\u0302t "
         L"va\u0300 la\u0300 ngo\u0302n ngu\u031b\u0303 chi\u0301nh thu\u031b\u0301c ta\u0323i Vie\u0323\u0302t Nam. \u0110a\u0302y "
         L"la\u0300 tie\u0302\u0301ng me\u0323 \u0111e\u0309 cu\u0309a khoa\u0309ng ta\u0301m mu\u031bo\u031bi la\u0306m "
         L"pha\u0302\u0300n tra\u0306m da\u0302n cu\u031b Vie\u0323\u0302t Nam.",
         nullptr, "Arial", 12, wxTEXT_ALIGNMENT_LEFT, 300},
    };
    const size_t coloured = cases.size();
    for (const auto& f : further)
        for (int mode : {0, 1})
        {
            LayoutCase c;
            c.family = f.family;
            c.points = f.points;
            c.mode = mode;
            c.alignment = f.alignment;
            c.width = f.width;
            c.paragraphs = {wxString(f.words)};
            if (f.marked)
            {
                c.bold = {wxString(f.marked)};
                c.coloured = true;
            }
            c.name = std::string(f.name) + (mode ? " optimize" : " default");
            // Right-to-left words stand mirrored within their line; a
            // spread ideograph's box in the page holds the room after it
            // (its left edge is checked).
            c.everyWord = !f.marked && f.alignment != wxTEXT_ALIGNMENT_JUSTIFIED;
            c.pictured = true;
            cases.push_back(c);
        }
    // The same Hebrew and Arabic with the word in bold: the browser
    // thickens the other face's regular letters, as wide as they are.
    for (size_t i = coloured; i < coloured + 4; ++i)
    {
        LayoutCase c = cases[i];
        c.coloured = false;
        const size_t red = c.name.find("a red word");
        c.name.replace(red, 10, "a bold word");
        cases.push_back(c);
    }
    // Brackets among right-to-left words: where the directions of the text
    // set one right to left it shows mirrored, as a pair around figures, a
    // pair around a word or a bracket on its own; around Latin letters it
    // stays as it is.
    const struct
    {
        const char* name;
        const wchar_t* words;
    } bracketed[] = {
        {"Hebrew with brackets",
         L"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd (123) \u05d5\u05e2\u05d5\u05d3 [abc] \u05de\u05d9\u05dc\u05d9\u05dd. "
         L"\u05d6\u05d4 \u05d8\u05e7\u05e1\u05d8 ( \u05e2\u05dd \u05e1\u05d5\u05d2\u05e8 \u05d1\u05d5\u05d3\u05d3, \u05de\u05e1\u05e4\u05e8 [45] "
         L"\u05d5\u05d2\u05dd (\u05de\u05d9\u05dc\u05d4) \u05d1\u05e1\u05d5\u05d2\u05e8\u05d9\u05d9\u05dd, {7} \u05d5\u05e2\u05d5\u05d3 "
         L"<\u05e2\u05d5\u05dc\u05dd> \u05e9\u05dc\u05d5\u05dd \u05de\u05e1\u05e4\u05e8 (2024 \u05d5\u05e2\u05d5\u05d3."},
        {"Arabic with brackets",
         L"\u0645\u0631\u062d\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 (45) \u0648\u0643\u0644\u0645\u0627\u062a [abc] "
         L"\u0623\u062e\u0631\u0649. \u0647\u0630\u0627 \u0646\u0635 ( \u0639\u0631\u0628\u064a\u060c \u0641\u064a\u0647 "
         L"(\u0643\u0644\u0645\u0629) \u0641\u064a \u0627\u0644\u0648\u0633\u0637 [2024] "
         L"\u0648\u063a\u064a\u0631\u0647\u0627 {7} \u0623\u064a\u0636\u0627 (\u0646\u0635."},
    };
    for (const auto& b : bracketed)
        for (int mode : {0, 1})
        {
            LayoutCase c;
            c.family = "Arial";
            c.mode = mode;
            c.paragraphs = {wxString(b.words)};
            c.name = std::string(b.name) + (mode ? " optimize" : " default");
            c.pictured = true;
            cases.push_back(c);
        }
    // Signs between Hebrew words, the first of each in bold and so drawn
    // on its own, as is one that ends a line: the less or equal sign shows
    // mirrored, the division slash, whose mirror image the face lacks, as
    // it is (the browser's shaping keeps it).
    for (int mode : {0, 1})
    {
        LayoutCase c;
        c.family = "Arial";
        c.mode = mode;
        wxString words;
        for (int k = 0; k < 12; ++k)
            words += wxString(L"\u05d0\u05d1 \u2215 \u05d2\u05d3 \u2264 ");
        words += wxString(L"\u05d4");
        c.paragraphs = {words};
        c.bold = {wxString(L"\u2215"), wxString(L"\u2264")};
        c.name = std::string("Hebrew with signs") + (mode ? " optimize" : " default");
        c.pictured = true;
        cases.push_back(c);
    }
    // Chinese in the WenQuanYi faces: Zen Hei, which the font system leaves
    // unhinted, drawn so where it is the font asked for; Zen Hei Sharp,
    // whose letters the face keeps as pictures from 12 to 16 pixels, shown
    // from those (13 1/3 pixels from the 13 pixels' ones) and from its
    // outlines at a size it has none for.
    const struct
    {
        const char* family;
        int points;
        int mode;
    } wenquanyi[] = {{"WenQuanYi Zen Hei", 12, 0},       {"WenQuanYi Zen Hei", 12, 1},
                     {"WenQuanYi Zen Hei Sharp", 12, 0}, {"WenQuanYi Zen Hei Sharp", 12, 1},
                     {"WenQuanYi Zen Hei Sharp", 10, 0}, {"WenQuanYi Zen Hei Sharp", 14, 1}};
    for (const auto& w : wenquanyi)
    {
        LayoutCase c;
        c.family = w.family;
        c.points = w.points;
        c.mode = w.mode;
        c.paragraphs = {wxString(scripts[1].words)};
        c.name = std::string(w.family) +
                 wxString::Format(" %dpt %s", w.points, w.mode ? "optimize" : "default").ToStdString();
        c.everyWord = true;
        c.pictured = true;
        cases.push_back(c);
    }
    // An old price struck through beside the new one in the middle of a
    // right-to-left line: the line goes over the struck words where the
    // directions of the text put them.
    const struct
    {
        const char* name;
        const wchar_t* words;
        const wchar_t* struck;
    } prices[] = {
        {"Hebrew old price struck",
         L"\u05d4\u05de\u05d1\u05e6\u05e2 \u05e9\u05dc \u05d4\u05e9\u05d1\u05d5\u05e2: \u05d4\u05de\u05d7\u05d9\u05e8 "
         L"\u05d4\u05e7\u05d5\u05d3\u05dd 120 \u05e9\u05e7\u05dc\u05d9\u05dd \u05d5\u05d4\u05de\u05d7\u05d9\u05e8 "
         L"\u05d4\u05d7\u05d3\u05e9 90 \u05e9\u05e7\u05dc\u05d9\u05dd \u05d1\u05dc\u05d1\u05d3, \u05e2\u05d3 \u05e1\u05d5\u05e3 "
         L"\u05d4\u05d7\u05d5\u05d3\u05e9. \u05d4\u05d6\u05de\u05d9\u05e0\u05d5 \u05e2\u05db\u05e9\u05d9\u05d5 "
         L"\u05d5\u05ea\u05d9\u05d4\u05e0\u05d5 \u05de\u05de\u05e9\u05dc\u05d5\u05d7 \u05d7\u05d9\u05e0\u05dd \u05dc\u05db\u05dc "
         L"\u05d4\u05d0\u05e8\u05e5.",
         L"\u05d4\u05e7\u05d5\u05d3\u05dd 120 \u05e9\u05e7\u05dc\u05d9\u05dd"},
        {"Arabic old price struck",
         L"\u0639\u0631\u0636 \u0647\u0630\u0627 \u0627\u0644\u0623\u0633\u0628\u0648\u0639: \u0627\u0644\u0633\u0639\u0631 "
         L"\u0627\u0644\u0642\u062f\u064a\u0645 120 \u062f\u0631\u0647\u0645\u0627 \u0648\u0627\u0644\u0633\u0639\u0631 "
         L"\u0627\u0644\u062c\u062f\u064a\u062f 90 \u062f\u0631\u0647\u0645\u0627 \u0641\u0642\u0637\u060c \u062d\u062a\u0649 "
         L"\u0646\u0647\u0627\u064a\u0629 \u0627\u0644\u0634\u0647\u0631. \u0627\u0637\u0644\u0628\u0648\u0627 \u0627\u0644\u0622\u0646 "
         L"\u0648\u0627\u0633\u062a\u0645\u062a\u0639\u0648\u0627 \u0628\u0627\u0644\u0634\u062d\u0646 "
         L"\u0627\u0644\u0645\u062c\u0627\u0646\u064a.",
         L"\u0627\u0644\u0642\u062f\u064a\u0645 120 \u062f\u0631\u0647\u0645\u0627"},
    };
    for (const auto& p : prices)
        for (int mode : {0, 1})
        {
            LayoutCase c;
            c.family = "Arial";
            c.mode = mode;
            c.paragraphs = {wxString(p.words)};
            c.bold = {wxString(p.struck)};
            c.struck = true;
            c.name = std::string(p.name) + (mode ? " optimize" : " default");
            c.pictured = true;
            cases.push_back(c);
        }
    // A closing quote, a space and an opening bracket: the browser may
    // start a line after the space, in every script.
    const struct
    {
        const char* name;
        const wchar_t* words;
        int width;
    } quoted[] = {
        {"quote before a bracket",
         L"She said \"yes\" (twice) and then \"no\" (once), so we asked again \"why\" (politely) and waited; "
         L"\"later\" [she wrote] and left \u201cat last\u201d (really) \u2018at once\u2019 {again}.",
         170},
        {"French guillemets before a bracket",
         L"Il a dit \u00aboui\u00bb (deux fois) puis \u00abnon\u00bb (une fois) ; nous avons demand\u00e9 "
         L"\u00abpourquoi\u00bb (poliment) et attendu \u00abdemain\u00bb [\u00e9crit-elle] avant de partir "
         L"\u00abenfin\u00bb (vraiment) \u00abencore\u00bb {enfin}.",
         145},
        {"Arabic guillemets before a bracket",
         L"\u0642\u0627\u0644 \u00ab\u0646\u0639\u0645\u00bb (\u0645\u0631\u062a\u064a\u0646) \u062b\u0645 "
         L"\u00ab\u0644\u0627\u00bb (\u0645\u0631\u0629 \u0648\u0627\u062d\u062f\u0629)\u060c \u0641\u0633\u0623\u0644\u0646\u0627 "
         L"\u0645\u0631\u0629 \u0623\u062e\u0631\u0649 \u00ab\u0644\u0645\u0627\u0630\u0627\u00bb (\u0628\u0623\u062f\u0628) "
         L"\u0648\u0627\u0646\u062a\u0638\u0631\u0646\u0627 \u00ab\u063a\u062f\u0627\u00bb [\u0643\u062a\u0628\u062a] "
         L"\u062b\u0645 \u063a\u0627\u062f\u0631\u062a \u00ab\u0623\u062e\u064a\u0631\u0627\u00bb (\u062d\u0642\u0627).",
         150},
    };
    for (const auto& q : quoted)
        for (int mode : {0, 1})
        {
            LayoutCase c;
            c.family = "Arial";
            c.mode = mode;
            c.width = q.width;
            c.paragraphs = {wxString(q.words)};
            c.name = std::string(q.name) + (mode ? " optimize" : " default");
            c.pictured = true;
            // A guillemet that starts a line of Arabic words is drawn as a
            // piece of its own, which the words read from the drawing do
            // not join to its word.
            c.pictureOnly = q.name[0] == 'A';
            cases.push_back(c);
        }
    // Chinese, Japanese and Korean in bold and in italic through a Latin
    // face: the browser thickens and slants the other face's letters, never
    // an emoji picture.
    const struct
    {
        const char* name;
        const wchar_t* words;
    } ideographs[] = {
        {"Chinese", scripts[1].words},
        {"Japanese", scripts[0].words},
        {"Korean", L"\ud55c\uad6d\uc5b4\ub294 \ub300\ud55c\ubbfc\uad6d\uacfc \uc870\uc120\ubbfc\uc8fc\uc8fc\uc758\uc778"
                   L"\ubbfc\uacf5\ud654\uad6d\uc758 \uacf5\uc6a9\uc5b4\uc774\ub2e4. \ud55c\uae00\uc740 "
                   L"\uc138\uc885\ub300\uc655\uc774 \ucc3d\uc81c\ud558\uc600\uc73c\uba70 \uacfc\ud559\uc801\uc778 "
                   L"\ubb38\uc790\ub85c \uc54c\ub824\uc838 \uc788\ub2e4."},
        {"emoji", L"The rocket \U0001F680 and the cook \U0001F469\u200d\U0001F373 stand upright and in colour "
                  L"\U0001F600 in bold and italic lines."},
    };
    for (const auto& g : ideographs)
        for (Style style : {Boldface, Italic})
            for (int mode : {0, 1})
            {
                LayoutCase c;
                c.family = "Arial";
                c.style = style;
                c.mode = mode;
                c.paragraphs = {wxString(g.words)};
                c.name = std::string(style == Boldface ? "bold " : "italic ") + g.name + (mode ? " optimize" : " default");
                c.everyWord = true;
                c.pictured = true;
                cases.push_back(c);
            }
    // Vietnamese in letters and combining marks, many below a dot, in
    // Arial and in Times New Roman: letters with marks the face lacks are
    // shown whole in the face the browser finds for them, so every word is
    // as wide as the browser makes it. (Their pictures differ in the marks
    // by a pixel, each renderer's hinting, and are not compared.)
    for (const char* family : {"Arial", "Times New Roman"})
        for (int mode : {0, 1})
        {
            LayoutCase c;
            c.family = family;
            c.points = 14;
            c.mode = mode;
            c.paragraphs = {wxString(
                L"Ngu\u031bo\u031b\u0300i Vie\u0323\u0302t ho\u0323c tie\u0302\u0301ng Vie\u0323\u0302t o\u031b\u0309 "
                L"tru\u031bo\u031b\u0300ng. Chi\u0323 a\u0302\u0301y \u0111o\u0323c sa\u0301ch ca\u0309 nga\u0300y; "
                L"me\u0323 ca\u0323\u0302u na\u0302\u0301u bu\u031b\u0303a to\u0302\u0301i ra\u0302\u0301t ngon, "
                L"ba\u0323n be\u0300 \u0111e\u0302\u0301n cho\u031bi vui ve\u0309 la\u0306\u0301m, cu\u0323 o\u0302ng "
                L"ke\u0302\u0309 chuye\u0323\u0302n nga\u0300y xu\u031ba.")};
            c.name = std::string("Vietnamese dots below in ") + family + (mode ? " optimize" : " default");
            c.everyWord = true;
            cases.push_back(c);
        }
    return cases;
}

wxRichTextAttr CaseAttributes(const LayoutCase& c)
{
    wxRichTextAttr a = Plain();
    a.SetFontFaceName(c.family);
    a.SetFontSize(c.points);
    if (c.style == Boldface)
        a.SetFontWeight(wxFONTWEIGHT_BOLD);
    if (c.style == Italic)
        a.SetFontStyle(wxFONTSTYLE_ITALIC);
    return a;
}

wxRichTextAttr CaseParagraphStyle(const LayoutCase& c, size_t paragraph)
{
    wxRichTextAttr p;
    p.SetAlignment(c.alignment);
    if (c.spacing != 10)
        p.SetLineSpacing(c.spacing);
    if (c.boxed)
    {
        // A box the page writes nothing for: margins of none.
        wxTextAttrDimensions& margins = p.GetTextBoxAttr().GetMargins();
        for (wxTextAttrDimension* side : {&margins.GetLeft(), &margins.GetRight(), &margins.GetTop(), &margins.GetBottom()})
            side->SetValue(0, wxTEXT_ATTR_UNITS_PIXELS);
    }
    if (c.bullets)
    {
        const int level = paragraph < c.levels.size() ? c.levels[paragraph] : 0;
        if (c.increased && level > 0)
            p.SetLeftIndent(60 + 100 * level, 0);
        else
            p.SetLeftIndent(60 + 60 * level, 60);
        if (c.numbered)
        {
            p.SetBulletStyle(level > 0 && c.inner ? c.inner
                                                  : wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD);
            // Numbered within its level, as the page's lists count.
            int number = 1;
            for (size_t q = 0; q < paragraph; ++q)
            {
                const int other = q < c.levels.size() ? c.levels[q] : 0;
                if (other < level)
                    number = 1;
                else if (other == level)
                    ++number;
            }
            p.SetBulletNumber(number);
        }
        else
        {
            p.SetBulletStyle(wxTEXT_ATTR_BULLET_STYLE_STANDARD);
            p.SetBulletName("standard/circle");
        }
    }
    return p;
}

// A paragraph's runs from its text: "^{...}" raised, "_{...}" lowered,
// "~{...}" raised and struck through (published as it is), in the
// attributes given; with larger, the second sentence on in that size.
std::vector<Run> ScriptedRuns(const wxString& words, const wxRichTextAttr& plain, int larger)
{
    std::vector<Run> runs;
    wxRichTextAttr around = plain;
    bool switched = false;
    wxString rest = words;
    while (!rest.empty())
    {
        const size_t up = rest.find("^{"), down = rest.find("_{"), struck = rest.find("~{");
        const size_t at = std::min({up, down, struck});
        const size_t sentence = larger && !switched ? rest.find("; ") : wxString::npos;
        if (sentence != wxString::npos && sentence < at)
        {
            runs.push_back({rest.Mid(0, sentence + 2), around});
            around.SetFontSize(larger);
            switched = true;
            rest = rest.Mid(sentence + 2);
            continue;
        }
        if (at == wxString::npos)
        {
            runs.push_back({rest, around});
            break;
        }
        const size_t end = rest.find('}', at);
        if (at > 0)
            runs.push_back({rest.Mid(0, at), around});
        wxRichTextAttr script = around;
        script.SetTextEffects(at == up     ? wxTEXT_ATTR_EFFECT_SUPERSCRIPT
                              : at == down ? wxTEXT_ATTR_EFFECT_SUBSCRIPT
                                           : wxTEXT_ATTR_EFFECT_SUPERSCRIPT | wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
        script.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_SUPERSCRIPT | wxTEXT_ATTR_EFFECT_SUBSCRIPT |
                                  wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
        runs.push_back({rest.Mid(at + 2, end - at - 2), script});
        rest = rest.Mid(end + 1);
    }
    return runs;
}

// The text of the i-th case on the page, its box's corner at the place, as
// high as the text's own layout needs and not a pixel more.
CWebText* CaseText(TextOnPage& site, size_t i, const LayoutCase& c, const wxPoint& place)
{
    CTextMeasurer measurer;
    CWebText* text = site.ForCase(i);
    text->Name = wxString::Format("Layout%zu", i);
    text->BorderWidth = 0;
    text->BorderStyle = 0;
    text->m_overflow = 1;
    text->m_compatibility = c.mode;
    if (c.basePoints)
    {
        wxRichTextAttr base = CaseAttributes(c);
        base.SetFontSize(c.basePoints);
        text->Buffer().SetBasicStyle(base);
    }
    for (size_t p = 0; p < c.paragraphs.size(); ++p)
    {
        const wxString& words = c.paragraphs[p];
        if (c.scripted)
        {
            AddParagraph(text->Buffer(), ScriptedRuns(words, CaseAttributes(c), c.larger), CaseParagraphStyle(c, p));
            continue;
        }
        if (!c.bold.empty())
        {
            // The paragraph in runs, each word of c.bold in bold or red.
            wxRichTextAttr bold = CaseAttributes(c);
            if (c.coloured)
                bold.SetTextColour(wxColour(200, 0, 0));
            else if (c.struck)
            {
                bold.SetTextEffects(wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
                bold.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
            }
            else
                bold.SetFontWeight(wxFONTWEIGHT_BOLD);
            std::vector<Run> runs;
            wxString rest = words;
            for (const wxString& word : c.bold)
            {
                const size_t at = rest.find(word);
                if (at == wxString::npos)
                    continue;
                if (at > 0)
                    runs.push_back({rest.Mid(0, at), CaseAttributes(c)});
                runs.push_back({word, bold});
                rest = rest.Mid(at + word.length());
            }
            if (!rest.empty())
                runs.push_back({rest, CaseAttributes(c)});
            AddParagraph(text->Buffer(), runs, CaseParagraphStyle(c, p));
            continue;
        }
        if (!c.mixed)
        {
            AddParagraph(text->Buffer(), {{words, CaseAttributes(c)}}, CaseParagraphStyle(c, p));
            continue;
        }
        // Bold from the 5th to the 9th word, and one word bold in part.
        wxRichTextAttr bold = CaseAttributes(c);
        bold.SetFontWeight(wxFONTWEIGHT_BOLD);
        const size_t from = words.find("jumps"), to = words.find(" while"), split = words.find("ing ");
        AddParagraph(text->Buffer(),
                     {{words.Mid(0, from), CaseAttributes(c)},
                      {words.Mid(from, to - from), bold},
                      {words.Mid(to, split - to), CaseAttributes(c)},
                      {words.Mid(split, 3), bold},
                      {words.Mid(split + 3), CaseAttributes(c)}},
                     CaseParagraphStyle(c, p));
    }
    if (c.stored)
    {
        std::string xml;
        SaveRichTextXml(text->Buffer(), xml);
        EXPECT_TRUE(LoadRichTextXml(text->Buffer(), xml.data(), xml.size()));
    }
    const int height = text->CalculateMinSize(measurer.GetDC(), c.width).y;
    text->Rect = wxRect(place, wxSize(c.width, height));
    text->Buffer().Invalidate(wxRICHTEXT_ALL);
    text->Layout();
    return text;
}

// Whether two words' boxes stand on one line: the middle of either lies
// within the other (raised and lowered letters stand a little above or
// below the others).
bool OnOneLine(double top, double bottom, double otherTop, double otherBottom)
{
    const double middle = (top + bottom) / 2, otherMiddle = (otherTop + otherBottom) / 2;
    return (middle >= otherTop && middle <= otherBottom) || (otherMiddle >= top && otherMiddle <= bottom);
}

// Japanese, Chinese and Korean letters, which are compared one by one: the
// lines break between them.
bool Ideographic(wxUniChar c)
{
    const wxUint32 v = c.GetValue();
    return (v >= 0x2E80 && v <= 0x9FFF) || (v >= 0xAC00 && v <= 0xD7AF) || (v >= 0xF900 && v <= 0xFAFF) ||
           (v >= 0xFF00 && v <= 0xFFEF);
}

// A soft hyphen, or the hyphen the canvas shows for one at a line's end:
// a word is compared up to it, without it.
bool Hyphen(wxUniChar c)
{
    return c == wxUniChar(0xAD) || c == wxUniChar(0x2010);
}

std::string Unhyphenated(wxString word)
{
    word.Replace(wxString(wxUniChar(0xAD)), "");
    word.Replace(wxString(wxUniChar(0x2010)), "");
    return word.utf8_string();
}

// Whether a word the canvas draws is the browser's word: the same, or, in
// a text with right-to-left letters, the same but for brackets and signs
// drawn as their mirror images (the browser mirrors the glyph of a bracket
// set right to left, the canvas draws the mirrored character).
bool SameWord(const std::string& canvas, const std::string& shown, bool turned)
{
    if (canvas == shown)
        return true;
    if (!turned)
        return false;
    auto paired = [](const std::string& word) {
        wxString w = wxString::FromUTF8(word);
        const wxString closing = L")]}>\u00bb\u203a\u2265", opening = L"([{<\u00ab\u2039\u2264";
        for (size_t i = 0; i < w.length(); ++i)
        {
            const int k = closing.Find(w[i]);
            if (k != wxNOT_FOUND)
                w[i] = opening[static_cast<size_t>(k)];
        }
        return w;
    };
    return paired(canvas) == paired(shown);
}

// A word's line and its box, relative to the text's box.
struct WordBox
{
    std::string word;
    int line = 0;
    double left = 0, top = 0, right = 0, bottom = 0;
};


// The words as the canvas draws them: each drawn piece of text split into
// words placed by the page's measures, the lines told apart by where they
// are drawn.
std::vector<WordBox> CanvasWords(CWebText& text)
{
    DrawnTextDC dc;
    text.Draw(&dc);
    std::vector<WordBox> words;
    int line = -1;
    double lastTop = 0, lastBottom = 0;
    wxUniChar previousEnd = ' ';
    for (const DrawnTextImpl::Drawn& d : dc.Drawn())
    {
        const CPageTextDC::LineMetrics m = CPageTextDC::Metrics(d.font);
        const double top = d.y - text.Rect.y, bottom = top + m.Ascent + m.Descent;
        if (line < 0 || !OnOneLine(top, bottom, lastTop, lastBottom))
            ++line;
        lastTop = top;
        lastBottom = bottom;
        std::vector<double> prefix;
        CPageTextDC::PrefixWidths(d.text, d.font, prefix);
        // A right-to-left text is drawn turned: its first word at its
        // right end. (The variation selectors between the presentation
        // forms are no letters of either direction.)
        const bool turned = std::any_of(d.text.begin(), d.text.end(), [](wxUniChar c) {
            const auto v = c.GetValue();
            return (v >= 0x0590 && v <= 0x08FF) || (v >= 0xFB1D && v <= 0xFDFF) || (v >= 0xFE70 && v <= 0xFEFE);
        });
        auto width = [&](size_t count) {
            const double total = prefix.empty() ? 0.0 : prefix.back();
            const double along = count == 0 ? 0.0 : prefix[count - 1];
            return turned ? total - along : along;
        };
        for (size_t at = 0; at < d.text.length();)
        {
            while (at < d.text.length() && d.text[at] == ' ')
                ++at;
            size_t end = at;
            if (end < d.text.length() && Ideographic(d.text[end]))
                ++end;
            else
                while (end < d.text.length() && d.text[end] != ' ' && !Ideographic(d.text[end]))
                    if (Hyphen(d.text[end++]))
                        break;
            if (end == at)
                break;
            WordBox w;
            w.word = Unhyphenated(d.text.Mid(at, end - at));
            w.line = line;
            w.left = d.x - text.Rect.x + std::min(width(at), width(end));
            w.right = d.x - text.Rect.x + std::max(width(at), width(end));
            w.top = top;
            w.bottom = bottom;
            // A word drawn in two pieces (a change of style inside it, or
            // a full stop after right-to-left letters, drawn to their
            // left), each drawn at a whole pixel; ideographs are words of
            // their own, however close.
            const bool joined = !words.empty() && words.back().line == line && at == 0 &&
                                !Ideographic(d.text[at]) && !Ideographic(d.text[0]) &&
                                (std::abs(words.back().right - w.left) < 1 || std::abs(words.back().left - w.right) < 1.5);
            const bool afterIdeograph = !words.empty() && !words.back().word.empty() &&
                                        Ideographic(wxString::FromUTF8(words.back().word).Last());
            // A full stop or comma right after a word that the directions
            // of the text set apart from it, at the line's other end.
            const wxString piece = d.text.Mid(at, end - at);
            const bool mark = !words.empty() && words.back().line == line && at == 0 && previousEnd != ' ' &&
                              std::all_of(piece.begin(), piece.end(), [](wxUniChar c) {
                                  return c == '.' || c == ',' || c == wxUniChar(0x060C);
                              });
            if ((joined || mark) && !afterIdeograph)
            {
                words.back().word += w.word;
                words.back().left = std::min(words.back().left, w.left);
                words.back().right = std::max(words.back().right, w.right);
                words.back().top = std::min(words.back().top, w.top);
                words.back().bottom = std::max(words.back().bottom, w.bottom);
            }
            else
                words.push_back(w);
            at = end;
        }
        previousEnd = d.text.empty() ? wxUniChar(' ') : d.text.Last();
    }
    return words;
}

std::string Describe(const std::vector<WordBox>& words)
{
    std::ostringstream out;
    int line = -1;
    for (const WordBox& w : words)
    {
        if (w.line != line)
            out << "\n    [" << w.line << "] ";
        line = w.line;
        out << w.word << ' ';
    }
    return out.str();
}

// Per text: the words of the box in document order, each with its first
// client rectangle relative to the box, the box's inner size, and the font
// family the first word is set in.
const char* const BrowserWordsScript = R"JS(
(function () {
  var out = [];
  for (var i = 0; i < NAMES.length; ++i) {
    var box = document.getElementById('zv_' + NAMES[i]);
    if (!box) { out.push(null); continue; }
    var b = box.getBoundingClientRect();
    var words = [], font = null;
    var walker = document.createTreeWalker(box, NodeFilter.SHOW_TEXT);
    var nodes = 0;
    for (var node = walker.nextNode(); node; node = walker.nextNode(), ++nodes) {
      var re = /[\u2E80-\u9FFF\uAC00-\uD7AF\uF900-\uFAFF\uFF00-\uFFEF]|[^\s\u00AD\u2E80-\u9FFF\uAC00-\uD7AF\uF900-\uFAFF\uFF00-\uFFEF]+\u00AD?|\u00AD/g, m;
      while ((m = re.exec(node.data))) {
        if (font === null) font = getComputedStyle(node.parentElement).fontFamily;
        var r = document.createRange();
        r.setStart(node, m.index);
        r.setEnd(node, m.index + m[0].length);
        var rects = r.getClientRects();
        if (!rects.length) continue;
        // The word's line is its first letter's (a word after a break
        // inside a word has boxes at the end of the line before too: an
        // empty one, the hyphen shown); its box all it has on that line.
        var first = document.createRange();
        first.setStart(node, m.index);
        first.setEnd(node, m.index + 1);
        var letter = first.getClientRects(), q = rects[0];
        for (var k = 0; k < letter.length; ++k) if (letter[k].width > 0) q = letter[k];
        var left = q.left, top = q.top, right = q.right, bottom = q.bottom;
        for (var k = 0; k < rects.length; ++k)
          if (rects[k].width > 0 && Math.abs(rects[k].top - q.top) < 1) {
            left = Math.min(left, rects[k].left); right = Math.max(right, rects[k].right);
            top = Math.min(top, rects[k].top); bottom = Math.max(bottom, rects[k].bottom);
          }
        q = {left: left, top: top, right: right, bottom: bottom};
        words.push([m[0].replace(/[\u00AD\u2010]/g, ''), q.left - b.left, q.top - b.top, q.right - b.left,
                    q.bottom - b.top, nodes]);
      }
    }
    out.push({words: words, width: box.clientWidth, height: box.clientHeight,
              items: box.querySelectorAll('li').length,
              font: font === null ? getComputedStyle(box).fontFamily : font});
  }
  return out;
})()
)JS";

// The width of a text in a family at a pixel size, in the page.
const char* const ProbeScript = R"JS(
(function (text, family, size) {
  var s = document.createElement('span');
  s.style.fontFamily = family; s.style.fontSize = size + 'px'; s.style.whiteSpace = 'nowrap';
  s.textContent = text; document.body.appendChild(s);
  var w = s.getBoundingClientRect().width; s.remove(); return w;
})
)JS";
} // namespace

TEST(TextLayoutBrowser, CanvasLinesAndBoxesMatchTheBrowser)
{
    REQUIRE_TEXT_BROWSER();
    EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-text-layout"};

    std::vector<LayoutCase> cases = LayoutCases();
    for (const auto& open : OpenCases)
    {
        auto found = std::find_if(cases.begin(), cases.end(), [&](const LayoutCase& c) { return c.name == open.name; });
        ASSERT_NE(found, cases.end()) << open.name;
        found->open = open.why;
    }
    TextOnPage site(wxRect(0, 0, 10, 10));
    std::vector<CWebText*> texts;
    CTextMeasurer measurer;
    ASSERT_TRUE(measurer.IsOk());
    int y = 10;
    for (size_t i = 0; i < cases.size(); ++i)
    {
        CWebText* text = CaseText(site, i, cases[i], wxPoint(10, y));
        texts.push_back(text);
        y += text->Rect.height + 20;
    }

    wxString folder = out.W() + "/";
    ASSERT_TRUE(site.doc.GeneratePage(nullptr, site.page, false, 0, folder, false, nullptr));

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(1600, 1000)) << browser.Error();
    ASSERT_TRUE(browser.Navigate("file://" + (out.Path() / "index.html").string())) << browser.Error();
    EXPECT_EQ(browser.Problems(), "");
    std::string names = "[";
    for (size_t i = 0; i < texts.size(); ++i)
        names += (i ? ",'" : "'") + texts[i]->Name.ToStdString() + "'";
    names += "]";
    std::string script = BrowserWordsScript;
    script.replace(script.find("NAMES.length"), 5, names);
    script.replace(script.find("NAMES[i]"), 5, names);
    const JsonValue found = browser.Evaluate(script);
    ASSERT_EQ(found.Size(), cases.size());

    int multiLine = 0, sameBreaks = 0;
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const LayoutCase& c = cases[i];
        SCOPED_TRACE(c.name);
        std::vector<WordBox> canvas = CanvasWords(*texts[i]);
        // A number before an item is the list's marker, which the page's
        // text does not hold.
        if (c.numbered)
        {
            std::vector<std::string> markers;
            for (size_t w = 0; w < canvas.size(); ++w)
            {
                const std::string& word = canvas[w].word;
                const bool first = w == 0 || canvas[w - 1].line != canvas[w].line;
                const bool marker = first && word.size() > 1 && word.size() <= 4 &&
                                    ((word.back() == '.' && word.find_first_not_of("0123456789abcdefghiv") ==
                                                                word.size() - 1) ||
                                     (word.front() == '(' && word.back() == ')'));
                if (marker)
                    markers.push_back(word);
            }
            canvas.erase(std::remove_if(canvas.begin(), canvas.end(),
                                        [&](const WordBox& w) {
                                            return std::find(markers.begin(), markers.end(), w.word) != markers.end();
                                        }),
                         canvas.end());
            if (!c.markers.empty())
                EXPECT_EQ(markers, c.markers) << c.name << ": the canvas's numbers";
        }
        if (c.pictureOnly)
            continue;
        const JsonValue& page = found[i];
        const JsonValue& list = page["words"];
        std::vector<WordBox> shown;
        int line = 0;
        double lastTop = 0, lastBottom = 0, lastNode = -1;
        for (size_t w = 0; w < list.Size(); ++w)
        {
            WordBox b;
            b.word = list[w][0].AsString();
            const double node = list[w][5].AsNumber();
            b.left = list[w][1].AsNumber();
            b.top = list[w][2].AsNumber();
            b.right = list[w][3].AsNumber();
            b.bottom = list[w][4].AsNumber();
            const double previousNode = lastNode;
            lastNode = node;
            if (w > 0 && !OnOneLine(b.top, b.bottom, lastTop, lastBottom))
                ++line;
            lastTop = b.top;
            lastBottom = b.bottom;
            b.line = line;
            // A word in two elements (a change of style inside it).
            if (!shown.empty() && shown.back().line == line && node != previousNode &&
                std::abs(shown.back().right - b.left) < 0.5)
            {
                shown.back().word += b.word;
                shown.back().right = b.right;
                shown.back().top = std::min(shown.back().top, b.top);
                shown.back().bottom = std::max(shown.back().bottom, b.bottom);
                continue;
            }
            shown.push_back(b);
        }
        // A list's item is one item of the page's list, whatever its lines.
        if (c.bullets)
            EXPECT_EQ(page["items"].AsNumber(), static_cast<double>(c.paragraphs.size())) << c.name << ": list items";
        const bool several = !canvas.empty() && canvas.back().line > 0;
        multiLine += several ? 1 : 0;
        if (shown.size() != canvas.size() || canvas.empty())
        {
            ADD_FAILURE() << c.name << ": the canvas draws " << canvas.size() << " words, the browser shows "
                          << shown.size() << "\n  canvas:" << Describe(canvas) << "\n  browser:" << Describe(shown);
            continue;
        }
        // A family the machine lacks: the same kind of face on both sides,
        // not necessarily the same face.
        if (c.kind)
        {
            const wxFont drawn = CPageFonts::PageFont(CaseAttributes(c).GetFont());
            EXPECT_EQ(CPageFonts::GenericFamily(drawn.GetFaceName()), c.shown) << drawn.GetFaceName();
            EXPECT_NE(page["font"].AsString().find(std::string(", ") + c.kind), std::string::npos)
                << page["font"].AsString();
            const double px = CPageFonts::PixelSize(c.points);
            const JsonValue generic = browser.Evaluate(std::string(ProbeScript) + "('" + shown[0].word + "', '" +
                                                       c.kind + "', " + std::to_string(px) + ")");
            EXPECT_NEAR(shown[0].right - shown[0].left, generic.AsNumber(), 0.01) << "not drawn in " << c.kind;
        }

        const bool turned = std::any_of(c.paragraphs.begin(), c.paragraphs.end(), [](const wxString& p) {
            return std::any_of(p.begin(), p.end(), [](wxUniChar ch) {
                return ch.GetValue() >= 0x0590 && ch.GetValue() <= 0x08FF;
            });
        });
        bool same = true;
        for (size_t w = 0; w < canvas.size(); ++w)
            same = same && canvas[w].line == shown[w].line && SameWord(canvas[w].word, shown[w].word, turned);
        sameBreaks += several && same ? 1 : 0;

        // The box of all words, within a pixel.
        auto unite = [](const std::vector<WordBox>& words) {
            WordBox u = words.front();
            for (const WordBox& w : words)
            {
                u.left = std::min(u.left, w.left);
                u.top = std::min(u.top, w.top);
                u.right = std::max(u.right, w.right);
                u.bottom = std::max(u.bottom, w.bottom);
            }
            return u;
        };
        const WordBox a = unite(canvas), b = unite(shown);
        if (c.open)
        {
            const bool agrees = same && std::abs(a.left - b.left) <= 1 && std::abs(a.right - b.right) <= 1 &&
                                std::abs(a.top - b.top) <= 1 && std::abs(a.bottom - b.bottom) <= 1 &&
                                b.bottom <= page["height"].AsNumber() + 0.01 &&
                                b.right <= page["width"].AsNumber() + 0.01;
            EXPECT_FALSE(agrees) << c.name << " now agrees with the browser: take it out of the open cases";
            std::cout << "[ open ] " << c.name << ": " << c.open << "\n";
            continue;
        }
        EXPECT_TRUE(same) << c.name << ": lines differ\n  canvas:" << Describe(canvas) << "\n  browser:"
                          << Describe(shown);
        // Spread lines place every word, not only the box.
        if (c.alignment == wxTEXT_ALIGNMENT_JUSTIFIED && same)
            for (size_t w = 0; w < canvas.size(); ++w)
                EXPECT_NEAR(canvas[w].left, shown[w].left, 1.0) << c.name << ": \"" << canvas[w].word << "\" stands apart";
        // Raised and lowered letters, items on lines a larger base font
        // makes taller, letters of another face, hyphens shown: every word
        // stands where the browser puts it, up and down, and is as wide.
        if ((c.scripted || c.basePoints || c.everyWord) && same)
            for (size_t w = 0; w < canvas.size(); ++w)
            {
                EXPECT_NEAR(canvas[w].top, shown[w].top, 1.0) << c.name << ": \"" << canvas[w].word << "\" top";
                EXPECT_NEAR(canvas[w].bottom, shown[w].bottom, 1.0)
                    << c.name << ": \"" << canvas[w].word << "\" bottom";
                EXPECT_NEAR(canvas[w].left, shown[w].left, 1.0) << c.name << ": \"" << canvas[w].word << "\" left";
                EXPECT_NEAR(canvas[w].right, shown[w].right, 1.0) << c.name << ": \"" << canvas[w].word << "\" right";
            }
        EXPECT_NEAR(a.left, b.left, 1.0) << c.name << ": left";
        EXPECT_NEAR(a.right, b.right, 1.0) << c.name << ": right";
        EXPECT_NEAR(a.top, b.top, 1.0) << c.name << ": top";
        EXPECT_NEAR(a.bottom, b.bottom, 1.0) << c.name << ": bottom";

        // Nothing cut off by the box, no line over another.
        EXPECT_LE(b.bottom, page["height"].AsNumber() + 0.01) << c.name << ": the last line is cut off";
        EXPECT_LE(b.right, page["width"].AsNumber() + 0.01) << c.name << ": a line runs out of the box";
        for (size_t w = 1; w < shown.size(); ++w)
            if (shown[w].line != shown[w - 1].line)
                EXPECT_LE(shown[w - 1].bottom, shown[w].top + 0.01)
                    << c.name << ": \"" << shown[w].word << "\" is printed over the line before";
    }
    std::cout << "[ text layout ] " << sameBreaks << " of " << multiLine
              << " texts of several lines keep the canvas's line breaks\n";
}

// Texts of other scripts and with soft hyphens look on the canvas as the
// browser shows them, within the share of differing pixels that every
// kind's picture keeps to: the same glyphs, faces, lines and hyphens.
TEST(TextLayoutBrowser, OtherScriptsAndSoftHyphensLookAsTheBrowserShowsThem)
{
    REQUIRE_TEXT_BROWSER();
    EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-text-pictures"};

    std::vector<LayoutCase> cases = LayoutCases();
    cases.erase(std::remove_if(cases.begin(), cases.end(), [](const LayoutCase& c) { return !c.pictured; }),
                cases.end());
    ASSERT_FALSE(cases.empty());
    constexpr int Columns = 4;
    constexpr int CellWidth = 380;
    constexpr int CellHeight = 200;
    TextOnPage site(wxRect(0, 0, 10, 10));
    std::vector<CWebText*> texts;
    for (size_t i = 0; i < cases.size(); ++i)
        texts.push_back(CaseText(site, i, cases[i],
                                 wxPoint(10 + static_cast<int>(i % Columns) * CellWidth,
                                         10 + static_cast<int>(i / Columns) * CellHeight)));
    const int rows = static_cast<int>((cases.size() + Columns - 1) / Columns);
    const wxSize pageSize(Columns * CellWidth + 20, rows * CellHeight + 20);
    HeadlessBrowser browser;
    wxImage canvas;
    wxImage shown;
    ASSERT_NO_FATAL_FAILURE(DrawAndShowTexts(site, texts, out, pageSize, browser, canvas, shown));
    // With the pictures kept, each case's share is printed too.
    const bool kept = KeepPicturesToLookAt(canvas, shown, "layout");
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const double share = SharedWithBrowser(canvas, shown, texts[i]->Rect, kept, cases[i].name);
        EXPECT_LE(share, BrowserAllowedShare)
            << cases[i].name << ": " << std::lround(share * 1000) / 10.0 << " % of its pixels differ from the browser's";
    }
}

namespace
{
// Each line's text, by where each character stands in the page's box.
const char* const BrowserLinesScript = R"JS(
(function (names) {
  return names.map(function (name) {
    var box = document.getElementById('zv_' + name), lines = [], line = '', top = null;
    var walker = document.createTreeWalker(box, NodeFilter.SHOW_TEXT);
    for (var node = walker.nextNode(); node; node = walker.nextNode())
      for (var i = 0; i < node.data.length; ++i) {
        var r = document.createRange();
        r.setStart(node, i);
        r.setEnd(node, i + 1);
        var rects = r.getClientRects();
        if (!rects.length) continue;
        if (top !== null && rects[0].top > top + 1) { lines.push(line.trim()); line = ''; }
        if (top === null || rects[0].top > top + 1) top = rects[0].top;
        line += node.data[i] === '\u00a0' ? ' ' : node.data[i];
      }
    lines.push(line.trim());
    return lines;
  });
})
)JS";

// Where the browser lets a line start between the middle two of "Q", a, b,
// ")", for every pair of the characters given (no line starts at the ends'
// sides): a box a pixel wide breaks at every opening, so that it grows
// to two lines.
const char* const BrowserAsciiOpeningsScript = R"JS(
(function (SHOWN) {
  var all = document.createElement('div'), boxes = [];
  all.style.cssText = 'font: 16px Arial';
  for (var a = 0; a < SHOWN.length; ++a)
    for (var b = 0; b < SHOWN.length; ++b) {
      var box = document.createElement('span');
      box.style.cssText = 'display: inline-block; width: 1px';
      box.textContent = 'Q' + SHOWN[a] + SHOWN[b] + ')';
      all.appendChild(box);
      boxes.push(box);
    }
  document.body.appendChild(all);
  var one = boxes[0].offsetHeight, opens = '';
  for (var k = 0; k < boxes.length; ++k) opens += boxes[k].offsetHeight > one * 1.5 ? '1' : '0';
  all.remove();
  return opens;
})
)JS";

// The lines the canvas draws, each piece of a line in the order drawn.
std::vector<std::string> CanvasLines(CWebText& text)
{
    DrawnTextDC dc;
    text.Draw(&dc);
    std::vector<std::string> lines;
    double lastTop = 0, lastBottom = 0;
    for (const DrawnTextImpl::Drawn& d : dc.Drawn())
    {
        const CPageTextDC::LineMetrics m = CPageTextDC::Metrics(d.font);
        const double top = d.y, bottom = top + m.Ascent + m.Descent;
        if (lines.empty() || !OnOneLine(top, bottom, lastTop, lastBottom))
            lines.emplace_back();
        lastTop = top;
        lastBottom = bottom;
        lines.back() += d.text.utf8_string();
    }
    for (std::string& line : lines)
    {
        line.erase(0, line.find_first_not_of(' '));
        line.erase(line.find_last_not_of(' ') + 1);
    }
    return lines;
}
} // namespace

// Addresses and other runs of punctuation longer than their box break where
// the browser breaks them: after "?" and "-" but not after "/", "&" or "=";
// before an opening bracket after punctuation; a minus sign kept to its
// figure. And between any two visible ASCII characters a line may start on
// the canvas exactly where it may in the browser.
TEST(TextLayoutBrowser, LongAddressesBreakWhereTheBrowserBreaksThem)
{
    REQUIRE_TEXT_BROWSER();
    EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder out{"orvelle-text-addresses"};

    const struct
    {
        const char* family;
        int width;
        const char* words;
    } rows[] = {
        {"Arial", 170,
         "See https://www.example.com/catalogue/items/search?query=long-winded-phrase&page=12&sort=price-"
         "ascending#results before ordering."},
        {"Times New Roman", 150,
         "Write to ask-for-help@example.com or open http://example.org/a/b/c/d/e/f/g/h/index.php?id=42&lang=en-GB"
         "&ref=mail-2024-11-05 (a form)."},
        {"Arial", 60, "Files:(one),[two];{three}!(four).(five) from -12 to x-12 or (-5) in 1999-2024."},
    };
    TextOnPage site(wxRect(0, 0, 10, 10));
    std::vector<CWebText*> texts;
    std::vector<std::string> names;
    int y = 10;
    for (const auto& row : rows)
        for (int mode : {0, 1})
        {
            LayoutCase c;
            c.family = row.family;
            c.mode = mode;
            c.width = row.width;
            c.paragraphs = {wxString(row.words)};
            CWebText* text = CaseText(site, texts.size(), c, wxPoint(10, y));
            y += text->Rect.height + 20;
            texts.push_back(text);
            names.push_back(text->Name.ToStdString());
        }
    wxString folder = out.W() + "/";
    ASSERT_TRUE(site.doc.GeneratePage(nullptr, site.page, false, 0, folder, false, nullptr));
    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    ASSERT_TRUE(browser.Navigate("file://" + (out.Path() / "index.html").string())) << browser.Error();
    std::string list = "[";
    for (const std::string& name : names)
        list += (list.size() > 1 ? ",'" : "'") + name + "'";
    const JsonValue shown = browser.Evaluate(std::string(BrowserLinesScript) + "(" + list + "])");
    ASSERT_EQ(shown.Size(), texts.size());
    int broken = 0;
    for (size_t i = 0; i < texts.size(); ++i)
    {
        SCOPED_TRACE(rows[i / 2].words);
        std::vector<std::string> lines;
        for (size_t k = 0; k < shown[i].Size(); ++k)
            lines.push_back(shown[i][k].AsString());
        EXPECT_EQ(CanvasLines(*texts[i]), lines) << (i % 2 ? "optimize" : "default");
        broken += lines.size() > 2 ? 1 : 0;
    }
    EXPECT_EQ(broken, static_cast<int>(texts.size())) << "each text wraps inside its address or punctuation";

    // Every punctuation mark, and letters and figures at the ends of their
    // ranges.
    std::string marks;
    for (char c = 33; c < 127; ++c)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            marks += c;
    marks += "019AYZayz";
    std::string quoted;
    for (char c : marks)
        quoted += std::string(c == '\'' || c == '\\' ? "\\" : "") + c;
    const std::string browserOpens =
        browser.Evaluate(std::string(BrowserAsciiOpeningsScript) + "('" + quoted + "')").AsString();
    ASSERT_EQ(browserOpens.size(), marks.size() * marks.size());
    std::string canvasOpens;
    for (char a : marks)
        for (char b : marks)
        {
            std::vector<bool> opens;
            const wxString pair = wxString("Q") + a + b + ")";
            ASSERT_TRUE(CPageTextDC::LineOpenings(pair, opens));
            canvasOpens += opens[2] ? '1' : '0';
        }
    std::string differing;
    for (size_t k = 0; k < browserOpens.size(); ++k)
        if (browserOpens[k] != canvasOpens[k])
            differing += std::string(" ") + marks[k / marks.size()] + (browserOpens[k] == '1' ? "|" : "") +
                         marks[k % marks.size()];
    EXPECT_EQ(differing, "") << "pairs the canvas breaks otherwise than the browser (| where the browser breaks)";
}

namespace
{
// For each text, whether the browser lets a line start at its character
// at: a box a pixel wide breaks at every opening, so that the character
// stands lower than the text's second one where a line may start at it.
const char* const BrowserOpeningAtScript = R"JS(
(function (texts, at) {
  var all = document.createElement('div'), opens = '';
  all.style.cssText = 'font: 16px Arial';
  document.body.appendChild(all);
  for (var k = 0; k < texts.length; ++k) {
    var box = document.createElement('div');
    box.style.cssText = 'width: 1px';
    box.textContent = texts[k];
    all.appendChild(box);
    var node = box.firstChild, second = document.createRange(), there = document.createRange();
    second.setStart(node, 1);
    second.setEnd(node, 2);
    there.setStart(node, at[k]);
    there.setEnd(node, at[k] + 1);
    opens += there.getClientRects()[0].top > second.getClientRects()[0].top + 1 ? '1' : '0';
  }
  all.remove();
  return opens;
})
)JS";
} // namespace

// A closing quote or bracket, spaces and an opening quote or bracket, in
// Latin, Hebrew, Arabic, Chinese and Korean words: a line may start after
// the spaces on the canvas exactly where it may in the browser.
TEST(TextLayoutBrowser, QuotesAndBracketsAfterSpacesBreakWhereTheBrowserBreaksThem)
{
    REQUIRE_TEXT_BROWSER();
    const wchar_t* const letters[] = {L"a", L"\u05e9", L"\u0645", L"\u5b57", L"\ud55c", L"1"};
    const wchar_t* const closing[] = {L"\"", L"'", L"\u00bb", L"\u201d", L"\u2019", L"\u203a",
                                      L")",  L"]", L"\u300d", L"\u00ab", L"\u201c", L"."};
    const wchar_t* const spaces[] = {L" ", L"  ", L"\u00a0 "};
    const wchar_t* const opening[] = {L"(", L"[", L"{", L"\u00ab", L"\u201c", L"\u201e",
                                      L"\u2018", L"\u300c", L"\"", L"\u2039", L"\u00bb", L"a"};
    std::vector<wxString> texts;
    std::vector<size_t> at;
    for (const wchar_t* letter : letters)
        for (const wchar_t* close : closing)
            for (const wchar_t* space : spaces)
                for (const wchar_t* open : opening)
                {
                    texts.push_back(wxString(letter) + close + space + open + letter);
                    at.push_back(2 + wxString(space).length());
                }
    std::string list = "[", places = "[";
    for (size_t k = 0; k < texts.size(); ++k)
    {
        list += (k ? "," : "") + ScriptString(texts[k]);
        places += (k ? "," : "") + std::to_string(at[k]);
    }
    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(400, 300)) << browser.Error();
    ASSERT_TRUE(browser.Navigate("about:blank")) << browser.Error();
    const std::string shown =
        browser.Evaluate(std::string(BrowserOpeningAtScript) + "(" + list + "], " + places + "])").AsString();
    ASSERT_EQ(shown.size(), texts.size());
    std::string differing;
    int breaks = 0;
    for (size_t k = 0; k < texts.size(); ++k)
    {
        std::vector<bool> opens;
        ASSERT_TRUE(CPageTextDC::LineOpenings(texts[k], opens));
        breaks += shown[k] == '1' ? 1 : 0;
        if (opens[at[k]] != (shown[k] == '1'))
            differing += " [" + texts[k].utf8_string() + (shown[k] == '1' ? "] browser breaks" : "] browser keeps");
    }
    EXPECT_EQ(differing, "") << "texts the canvas breaks otherwise than the browser after the spaces";
    EXPECT_GT(breaks, 0);
}

namespace
{
// For each code point of the ranges, whether the browser spreads a
// justified line at it when it starts the line: "1" where the line "Xab"
// reaches its width ("X" the code point), "0" where it stays as it is.
const char* const BrowserSpreadLettersScript = R"JS(
(function (ranges) {
  var holder = document.createElement('div'), found = '';
  document.body.appendChild(holder);
  var codes = [];
  for (var r = 0; r < ranges.length; ++r)
    for (var c = ranges[r][0]; c <= ranges[r][1]; ++c) codes.push(c);
  for (var s = 0; s < codes.length; s += 4000) {
    holder.textContent = '';
    var boxes = [];
    for (var k = s; k < Math.min(codes.length, s + 4000); ++k) {
      var box = document.createElement('div');
      box.style.cssText = 'width: 200px; font: 16px Arial; white-space: nowrap; text-align: justify; ' +
                          'text-align-last: justify';
      box.textContent = String.fromCodePoint(codes[k]) + 'ab';
      holder.appendChild(box);
      boxes.push(box);
    }
    for (var k = 0; k < boxes.length; ++k) {
      var node = boxes[k].firstChild, last = document.createRange();
      last.setStart(node, node.data.length - 1);
      last.setEnd(node, node.data.length);
      found += Math.abs(last.getBoundingClientRect().right - boxes[k].getBoundingClientRect().right) < 0.5 ? '1' : '0';
    }
  }
  holder.remove();
  return found;
})
)JS";
} // namespace

// The characters a justified line spreads at on the canvas are the
// browser's, every one of them where the browser spreads any (ideographs,
// kana, their signs, symbols and emoji), and at the ends of the blocks
// around them: a letter that starts the line, with two after it.
TEST(TextLayoutBrowser, LinesSpreadAtTheBrowsersLetters)
{
    REQUIRE_TEXT_BROWSER();
    const std::vector<std::pair<wxUint32, wxUint32>> ranges = {
        {0xA0, 0x33FF},     {0x3400, 0x3410},   {0x4DB0, 0x4E10},   {0x9FF0, 0xA010},   {0xAC00, 0xAC10},
        {0xD7A0, 0xD7FF},   {0xF800, 0xFFFD},   {0x16FD0, 0x17010}, {0x18AF0, 0x18B10}, {0x1AFF0, 0x1B300},
        {0x1F000, 0x1FBFF}, {0x1FFF0, 0x20010}, {0x2FFF0, 0x30010}, {0xE0000, 0xE0080}};
    std::string list = "[";
    std::string canvas;
    for (const auto& r : ranges)
    {
        list += (list.size() > 1 ? ",[" : "[") + std::to_string(r.first) + "," + std::to_string(r.second) + "]";
        for (wxUint32 c = r.first; c <= r.second; ++c)
        {
            const wxString line = wxString(wxUniChar(c)) + "ab";
            std::vector<int> before, after;
            CPageTextLines::SpreadOpenings(line, 0, static_cast<long>(line.length()) - 1, before, after);
            const bool spreads = std::any_of(before.begin(), before.end(), [](int o) { return o > 0; }) ||
                                 std::any_of(after.begin(), after.end(), [](int o) { return o > 0; });
            canvas += spreads ? '1' : '0';
        }
    }
    list += "]";
    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(400, 300)) << browser.Error();
    ASSERT_TRUE(browser.Navigate("about:blank")) << browser.Error();
    const std::string shown = browser.Evaluate(std::string(BrowserSpreadLettersScript) + "(" + list + ")").AsString();
    ASSERT_EQ(shown.size(), canvas.size());
    std::string differing;
    int spread = 0, listed = 0;
    size_t k = 0;
    for (const auto& r : ranges)
        for (wxUint32 c = r.first; c <= r.second; ++c, ++k)
        {
            spread += shown[k] == '1' ? 1 : 0;
            if (shown[k] != canvas[k] && listed++ < 40)
                differing += wxString::Format(" U+%04X%s", c, shown[k] == '1' ? " (browser spreads)" : "").ToStdString();
        }
    EXPECT_EQ(differing, "") << listed << " characters the canvas spreads otherwise than the browser";
    EXPECT_GT(spread, 1000);
}
