// A text read from its record and too long to lay out is drawn with its
// message and written from the record a paragraph at a time, never built
// whole: its page HTML, CSS, style classes and answers are those of the
// same text built, byte for byte, and its work grows linearly with its
// length.

#include "objects/text/WebTextTestSupport.h"
#include "support/GrowthCheck.h"
#include "support/RecordArchive.h"
#include "support/ScratchEnvironment.h"

#include "foundation/FileVersions.h"
#include "foundation/Style.h"
#include "html/PageWriteScope.h"

#include <wx/dcmemory.h>
#include <wx/file.h>
#include <wx/richtext/richtextstyles.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>

using namespace text_test;

namespace
{
// Texts of every kind a run and a paragraph may be, picked at random.
class RecordExportTextMaker
{
public:
    // Links with a target or class only with linkProperties.
    RecordExportTextMaker(unsigned seed, bool linkProperties) : m_random(seed), m_linkProperties(linkProperties) {}

    // Paragraphs of varied runs around one of many short runs (4,000 to
    // 5,000), which puts the text past the layout bound at 40 pixels.
    void Fill(wxRichTextBuffer& buffer)
    {
        const int varied = Pick(2, 6);
        const int heavyAt = Pick(0, varied);
        for (int i = 0; i <= varied; ++i)
        {
            if (i == heavyAt)
                AddHeavy(buffer);
            else
                AddVaried(buffer);
        }
        buffer.UpdateRanges();
    }

    // A few paragraphs of varied runs, with no line spacing unless spaced:
    // a short record.
    void FillShort(wxRichTextBuffer& buffer, bool spaced)
    {
        const int paragraphs = Pick(1, 4);
        for (int i = 0; i < paragraphs; ++i)
            AddVaried(buffer, spaced);
        buffer.UpdateRanges();
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    wxRichTextAttr RunStyle()
    {
        wxRichTextAttr a = Plain();
        switch (Pick(0, 12))
        {
        case 0: break;
        case 1: a.SetFontWeight(wxFONTWEIGHT_BOLD); break;
        case 2: a.SetFontStyle(wxFONTSTYLE_ITALIC); break;
        case 3: a.SetFontUnderlined(true); break;
        case 4: a.SetTextColour(wxColour(200, 30, 40)); break;
        case 5: a.SetFontSize(Pick(8, 30)); break;
        case 6: a.SetFontFaceName("Times New Roman"); break;
        case 7: a.SetBackgroundColour(wxColour(250, 250, 100)); break;
        case 8: a.SetTextEffects(wxTEXT_ATTR_EFFECT_STRIKETHROUGH); a.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_STRIKETHROUGH); break;
        case 9: a.SetTextEffects(wxTEXT_ATTR_EFFECT_SUPERSCRIPT); a.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_SUPERSCRIPT); break;
        case 10: a.SetCharacterStyleName("Strong"); a.SetFontWeight(wxFONTWEIGHT_BOLD); break;
        case 11: a = LinkTo(Pick(0, 1) ? "javascript:ShowObject('Text1', 1)" : "javascript:popupwnd('a.html')"); break;
        default: a = LinkTo(Pick(0, 1) ? "page \"two\".html?a=1&b=<2>" : "http://example.com/"); break;
        }
        return a;
    }

    wxString RunText()
    {
        static const wchar_t* const texts[] = {
            L"plain words ",
            L" blank first",
            L"two  blanks  inside",
            L"<b>markup</b> & \"quotes\" 'apostrophes'",
            L"\u00fcnic\u00f6de \u20ac and \u4e2d\u6587",
            L"\U0001F600 beyond the plane",
            L"soft\u00adhyphen",
            L"",
            L"x",
        };
        if (Pick(0, 12) == 0)
        {
            // Longer than a run is kept: cut into pieces where it is read.
            wxString longer;
            const int words = Pick(250, 600);
            for (int i = 0; i < words; ++i)
                longer << (i % 7 ? "word " : "longerword");
            return longer;
        }
        return texts[Pick(0, static_cast<int>(WXSIZEOF(texts)) - 1)];
    }

    void AddVaried(wxRichTextBuffer& buffer, bool spaced = true)
    {
        wxRichTextAttr style;
        switch (Pick(0, spaced ? 6 : 3))
        {
        case 0: style.SetAlignment(wxTEXT_ALIGNMENT_CENTRE); break;
        case 1: style.SetAlignment(wxTEXT_ALIGNMENT_JUSTIFIED); break;
        case 2:
            style.SetBulletStyle(Pick(0, 1) ? wxTEXT_ATTR_BULLET_STYLE_STANDARD
                                            : wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD);
            style.SetLeftIndent(60 * Pick(1, 2), 60);
            break;
        case 3: style.SetLeftIndent(100, -40); break;
        case 4: style.SetLineSpacing(wxTEXT_ATTR_LINE_SPACING_HALF); break;
        default: break;
        }
        std::vector<text_test::Run> runs;
        const int count = Pick(0, 12);
        for (int i = 0; i < count; ++i)
        {
            const wxRichTextAttr a = RunStyle();
            if (a.HasURL() && m_linkProperties)
                runs.emplace_back(RunText(), a, Pick(0, 1) ? "_blank" : "", "", Pick(0, 1) ? "nav" : "");
            else
                runs.emplace_back(RunText(), a);
        }
        AddParagraph(buffer, runs, style);
    }

    void AddHeavy(wxRichTextBuffer& buffer)
    {
        std::vector<text_test::Run> runs;
        const int count = Pick(4000, 5000);
        runs.reserve(count);
        for (int i = 0; i < count; ++i)
            runs.emplace_back(i % 50 == 0 ? RunText() : wxString(L"ab "), i % 2 ? Bold() : RunStyle());
        AddParagraph(buffer, runs);
    }

    std::mt19937 m_random;
    bool m_linkProperties;
};

// The record a text of the buffer's content saves, in a box 40 pixels wide.
ArchiveBytes::Bytes RecordExportBytes(const std::function<void(wxRichTextBuffer&)>& fill, bool compatibility, bool defragment)
{
    CWebText source(wxRect(0, 0, 40, 300));
    source.Buffer().Clear();
    source.Buffer().SetBasicStyle(Plain());
    fill(source.Buffer());
    source.m_compatibility = compatibility ? 1 : 0;
    source.m_defragment = defragment;
    source.Name = "Text1";
    return StoreRecord(source, BodyVersionCurrent);
}

// The text of the record, read as a project is (waiting to be built, with
// the document's sheet), then put on the page; the sheet handed to it when
// asked.
// Read without a document (withSheet false), the text has no sheet.
CWebText* RecordExportRead(TextOnPage& site, const ArchiveBytes::Bytes& body, bool handSheet, bool withSheet = true)
{
    auto* text = new CWebText(wxRect(0, 0, 40, 300));
    ArchiveBytes::Bytes all = ArchiveBytes::Preamble();
    ArchiveBytes::Append(all, body);
    wxMemoryInputStream in(all.data(), all.size());
    wxSerialize archive(in, 0);
    site.doc.BodyVersion = BodyVersionCurrent;
    archive.Document = withSheet ? &site.doc : nullptr;
    EXPECT_TRUE(text->Serialize(archive));
    site.doc.Add(site.page, text);
    if (handSheet)
        text->UpdateStyleSheet(&site.doc.StyleSheet);
    return text;
}

// A style of the document's list and its sheet, bold.
void RecordExportBoldStyle(CZelvanDoc& doc, const wxString& name)
{
    CStyle style;
    style.Name = name;
    style.Bold = "true";
    doc.Styles.Add(style);
    wxRichTextAttr bold;
    bold.SetFontWeight(wxFONTWEIGHT_BOLD);
    bold.SetTextColour(wxColour(0, 100, 0));
    auto* definition = new wxRichTextCharacterStyleDefinition(name);
    definition->SetStyle(bold);
    doc.StyleSheet.AddCharacterStyle(definition);
}

// What a page asks of a text, in one string: its HTML, CSS and style
// classes, whether it is spaced, its character styles, the page scripts its
// links call, and last whether it is too long at widths around the bound;
// whether the text was built by then, before the last, in builtByPage.
// Asked in the order given: its HTML first, or its styles and scripts
// before its HTML, or as a page write asks (its style classes, which write
// its HTML, then its scripts, then its styles).
enum class RecordExportOrder
{
    HtmlFirst,
    StylesAndScriptsFirst,
    AsThePageAsks
};

std::string RecordExportAnswers(CWebText& text, const wxString& folder, bool* builtByPage = nullptr,
                                RecordExportOrder order = RecordExportOrder::HtmlFirst)
{
    const bool pageOrder = order != RecordExportOrder::HtmlFirst;
    const auto stylesOf = [&text] {
        wxArrayString styles;
        text.GetStyles(styles);
        return wxJoin(styles, ',');
    };
    const auto scriptsOf = [&text] {
        wxString scripts;
        for (int action = 0; action <= 13; ++action)
            scripts << (text.IncludeEventAction(action) ? '1' : '0');
        scripts << (text.IncludePopupScript() ? '1' : '0');
        return scripts;
    };
    wxString styles;
    wxString scripts;
    if (order == RecordExportOrder::AsThePageAsks)
    {
        wxArrayString first;
        text.GetOwnStyleClasses(first);
        scripts = scriptsOf();
        styles = stylesOf();
    }
    else if (pageOrder)
    {
        styles = stylesOf();
        scripts = scriptsOf();
    }
    std::string answers;
    const auto add = [&answers](const char* name, const wxString& value) {
        answers += std::string(name) + ": " + std::string(value.utf8_str()) + "\n";
    };
    add("html", text.GetHTMLCode(false));
    add("css", text.GetCSS());
    wxArrayString classes;
    text.GetOwnStyleClasses(classes);
    add("classes", wxJoin(classes, ','));
    add("spaced", text.HasLineSpacing() ? "yes" : "no");
    add("styles", pageOrder ? styles : stylesOf());
    add("scripts", pageOrder ? scripts : scriptsOf());
    wxString out = folder;
    EXPECT_TRUE(text.CopyObjectSpecificFiles(out, false));
    if (builtByPage)
        *builtByPage = text.HasBuffer();
    // Past the bound at the text's width; at some wider one no longer.
    wxString tooLong;
    for (const int width : {40, 45, 50, 55, 60, 70, 80, 100, 130, 160, 200, 400, 4000})
        tooLong << (text.TooLongToLayOut(width) ? '1' : '0');
    add("too long", tooLong);
    return answers;
}

// Two sites with the bold style "Strong", each given the same records: the
// texts read into the first are built at once, those read into the other
// wait to be written.
struct RecordExportTwins
{
    RecordExportTwins()
    {
        RecordExportBoldStyle(site.doc, "Strong");
        RecordExportBoldStyle(other.doc, "Strong");
    }
    void Read(const ArchiveBytes::Bytes& record, bool handSheet, bool withSheet = true)
    {
        built.push_back(RecordExportRead(site, record, handSheet, withSheet));
        built.back()->Buffer();
        waiting.push_back(RecordExportRead(other, record, handSheet, withSheet));
    }
    // The answers of the texts built, in their order.
    std::vector<std::string> BuiltAnswers(const wxString& folder) const
    {
        std::vector<std::string> answers;
        for (CWebText* text : built)
            answers.push_back(RecordExportAnswers(*text, folder));
        return answers;
    }
    // The site's "Strong" style made plain in both sites.
    void UnboldStrong()
    {
        for (CZelvanDoc* doc : {&site.doc, &other.doc})
            for (CStyle& style : doc->Styles)
                if (style.Name == "Strong")
                    style.Bold = "false";
    }

    TextOnPage site;
    TextOnPage other;
    std::vector<CWebText*> built;
    std::vector<CWebText*> waiting;
};
} // namespace

// Generated texts of every kind of run and paragraph, past the bound, in
// both layout modes, with and without defragmenting and a sheet handed:
// read and not built, each answers byte for byte as the same text built,
// after being drawn with the message, and stays unbuilt.
TEST(WebTextRecordExport, TextWrittenFromItsRecordAsWhenBuilt)
{
    REQUIRE_DISPLAY();
    ScratchFolder folder{"orvelle-record-export"};
    for (unsigned seed = 1; seed <= 24; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const bool compatibility = seed % 2 == 0;
        const bool defragment = seed % 3 == 0;
        const bool handSheet = seed % 4 < 2;
        RecordExportTextMaker maker(seed, seed % 6 == 5);
        const ArchiveBytes::Bytes record =
            RecordExportBytes([&](wxRichTextBuffer& buffer) { maker.Fill(buffer); }, compatibility, defragment);

        TextOnPage site;
        RecordExportBoldStyle(site.doc, "Strong");
        CWebText& built = *RecordExportRead(site, record, handSheet);
        TextOnPage other;
        RecordExportBoldStyle(other.doc, "Strong");
        built.Buffer();
        ASSERT_TRUE(built.HasBuffer());
        const std::string expected = RecordExportAnswers(built, folder.W());
        ASSERT_NE(expected.find("too long: 1"), std::string::npos);

        CWebText& waiting = *RecordExportRead(other, record, handSheet);
        ASSERT_FALSE(waiting.HasBuffer());
        const unsigned long long layouts = CWebText::LayoutsMade();
        wxBitmap bitmap(60, 320);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            waiting.Draw(&dc);
        }
        EXPECT_FALSE(waiting.HasBuffer()) << "drawn";
        // The message shows.
        const wxImage drawn = bitmap.ConvertToImage();
        size_t ink = 0;
        for (int y = 0; y < drawn.GetHeight(); ++y)
            for (int x = 0; x < drawn.GetWidth(); ++x)
                ink += drawn.GetRed(x, y) < 200 ? 1 : 0;
        EXPECT_GT(ink, 20u);
        const std::string answers = RecordExportAnswers(waiting, folder.W());
        const auto differ = std::mismatch(answers.begin(), answers.end(), expected.begin(), expected.end());
        EXPECT_TRUE(answers == expected) << "from " << (differ.first - answers.begin()) << ": "
                                         << std::string(differ.first, answers.end()).substr(0, 300) << "\ninstead of "
                                         << std::string(differ.second, expected.end()).substr(0, 300);
        EXPECT_EQ(CWebText::LayoutsMade(), layouts);
        EXPECT_FALSE(waiting.HasBuffer());
    }
}

// Generated short texts (a few paragraphs, every kind of run) in both
// layout modes, with and without defragmenting, line spacing and a sheet
// handed: read and not built, each answers byte for byte as the same text
// built; one written without laying it out (no line spacing, not in
// compatibility mode) stays unbuilt.
TEST(WebTextRecordExport, ShortTextWrittenFromItsRecordAsWhenBuilt)
{
    REQUIRE_DISPLAY();
    ScratchFolder folder{"orvelle-record-export"};
    size_t unbuilt = 0;
    for (unsigned seed = 1; seed <= 120; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const bool compatibility = seed % 5 == 0;
        const bool spaced = seed % 7 == 0;
        const bool defragment = seed % 3 == 0;
        const bool handSheet = seed % 4 < 2;
        RecordExportTextMaker maker(seed, seed % 6 == 5);
        const ArchiveBytes::Bytes record = RecordExportBytes(
            [&](wxRichTextBuffer& buffer) { maker.FillShort(buffer, spaced); }, compatibility, defragment);
        ASSERT_LT(record.size(), 64u * 1024u);

        TextOnPage site;
        RecordExportBoldStyle(site.doc, "Strong");
        CWebText& built = *RecordExportRead(site, record, handSheet);
        built.Buffer();
        ASSERT_TRUE(built.HasBuffer());
        const std::string expected = RecordExportAnswers(built, folder.W());

        TextOnPage other;
        RecordExportBoldStyle(other.doc, "Strong");
        CWebText& waiting = *RecordExportRead(other, record, handSheet);
        ASSERT_FALSE(waiting.HasBuffer());
        bool builtByPage = true;
        const std::string answers = RecordExportAnswers(waiting, folder.W(), &builtByPage);
        const auto differ = std::mismatch(answers.begin(), answers.end(), expected.begin(), expected.end());
        EXPECT_TRUE(answers == expected) << "from " << (differ.first - answers.begin()) << ": "
                                         << std::string(differ.first, answers.end()).substr(0, 300) << "\ninstead of "
                                         << std::string(differ.second, expected.end()).substr(0, 300);
        if (!compatibility && expected.find("spaced: no") != std::string::npos)
        {
            EXPECT_FALSE(builtByPage);
            ++unbuilt;
        }
    }
    EXPECT_GT(unbuilt, 60u);
}

// The bound weighed from a record is the one weighed from the text built:
// 3,000 runs of 8,333 characters at 40 pixels are just past it (each
// paragraph counts its characters and its end), 8,332 just under.
TEST(WebTextRecordExport, BoundWeighedAsForTheTextBuilt)
{
    REQUIRE_DISPLAY();
    for (const int characters : {8333, 8332})
    {
        SCOPED_TRACE(std::to_string(characters) + " characters");
        const ArchiveBytes::Bytes record = RecordExportBytes(
            [characters](wxRichTextBuffer& buffer) {
                std::vector<text_test::Run> runs;
                const int longer = characters - 2 * 3000;   // runs of three characters, the rest of two
                for (int i = 0; i < 3000; ++i)
                    runs.emplace_back(i < longer ? "ab " : "ab", i % 2 ? Bold() : Plain());
                AddParagraph(buffer, runs);
            },
            false, false);
        TextOnPage site;
        CWebText& waiting = *RecordExportRead(site, record, false);
        const bool tooLong = waiting.TooLongToLayOut(40);
        EXPECT_FALSE(waiting.HasBuffer());
        waiting.Buffer();
        EXPECT_EQ(waiting.TooLongToLayOut(40), tooLong);
        EXPECT_EQ(tooLong, characters == 8333);
    }
}

// A record's paragraphs are weighed together: two paragraphs, each well
// under the bound alone, are past it as one text, from the record as from
// the text built.
TEST(WebTextRecordExport, BoundWeighsEveryParagraphOfTheRecord)
{
    REQUIRE_DISPLAY();
    const ArchiveBytes::Bytes record = RecordExportBytes(
        [](wxRichTextBuffer& buffer) {
            for (int p = 0; p < 2; ++p)
            {
                std::vector<text_test::Run> runs;
                for (int i = 0; i < 3000; ++i)
                    runs.emplace_back("ab", i % 2 ? Bold() : Plain());
                AddParagraph(buffer, runs);
            }
        },
        false, false);
    TextOnPage site;
    CWebText& waiting = *RecordExportRead(site, record, false);
    EXPECT_TRUE(waiting.TooLongToLayOut(40));
    EXPECT_FALSE(waiting.HasBuffer());
    waiting.Buffer();
    EXPECT_TRUE(waiting.TooLongToLayOut(40));
}

// Written once while the text and the document's styles stay the same;
// again, as the text built writes it, once a style its runs name changes.
TEST(WebTextRecordExport, WrittenAgainWhenTheStylesChange)
{
    REQUIRE_DISPLAY();
    RecordExportTextMaker maker(7, false);
    const ArchiveBytes::Bytes record = RecordExportBytes(
        [&](wxRichTextBuffer& buffer) {
            maker.Fill(buffer);
            wxRichTextAttr named = Bold();
            named.SetCharacterStyleName("Noted");
            AddParagraph(buffer, {{"named", named}});
        },
        false, false);
    TextOnPage site;
    RecordExportBoldStyle(site.doc, "Noted");
    CWebText& waiting = *RecordExportRead(site, record, false);
    const unsigned long long exports = CWebText::ExportsMade();
    const wxString first = waiting.GetHTMLCode(false);
    EXPECT_EQ(waiting.GetHTMLCode(false), first);
    EXPECT_EQ(CWebText::ExportsMade(), exports + 1);
    for (CStyle& style : site.doc.Styles)
        if (style.Name == "Noted")
            style.Bold = "false";
    const wxString second = waiting.GetHTMLCode(false);
    EXPECT_EQ(CWebText::ExportsMade(), exports + 2);
    EXPECT_NE(second, first);
    EXPECT_FALSE(waiting.HasBuffer());
    waiting.Buffer();
    EXPECT_EQ(waiting.GetHTMLCode(false), second);
}

// Reading, drawing and publishing a text past the bound, read from its
// record: twice the runs take about twice the time.
TEST(WebTextRecordExport, ReadDrawnAndPublishedInLinearTime)
{
    REQUIRE_DISPLAY();
    KeptHeapScope heap;
    ScratchFolder folder{"orvelle-record-export"};
    const auto recordOf = [](size_t runs) {
        return RecordExportBytes(
            [runs](wxRichTextBuffer& buffer) {
                std::vector<text_test::Run> pieces;
                pieces.reserve(runs);
                for (size_t i = 0; i < runs; ++i)
                    pieces.emplace_back("ab ", i % 2 ? Bold() : Plain());
                AddParagraph(buffer, pieces);
            },
            true, false);
    };
    const ArchiveBytes::Bytes once = recordOf(20000);
    const ArchiveBytes::Bytes twice = recordOf(40000);
    const GrowthTimes times = MeasureGrowth(
        [&](bool doubled) {
            TextOnPage site;
            return ThreadSecondsOf([&] {
                CWebText& text = *RecordExportRead(site, doubled ? twice : once, false);
                wxBitmap bitmap(60, 320);
                {
                    wxMemoryDC dc(bitmap);
                    text.Draw(&dc);
                }
                EXPECT_FALSE(RecordExportAnswers(text, folder.W()).empty());
                EXPECT_FALSE(text.HasBuffer());
            });
        },
        3);
    EXPECT_LINEAR_GROWTH(times);
}

namespace
{
// Texts of one form each: the runs' styles and paragraphs drawn from the
// form's seed, the runs' text from the text's own (mostly plain words of
// any length, at times empty, at times not plain).
void RecordExportFillForm(wxRichTextBuffer& buffer, unsigned form, unsigned textSeed)
{
    std::mt19937 shape(form);
    std::mt19937 words(textSeed);
    const auto pick = [](std::mt19937& random, int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    static const wchar_t* const plain[] = {L"alpha", L"Beta gamma delta", L"x", L"ends with a blank ",
                                           L"a.b,c;d:e!f?g-h(i)/j", L"Wqj", L"span", L"0123456789"};
    static const wchar_t* const other[] = {L"two  blanks", L" leading blank", L"\"quoted\"", L"<b>&",
                                           L"it's", L"\u00fcnic\u00f6de"};
    const int paragraphs = pick(shape, 1, 3);
    for (int p = 0; p < paragraphs; ++p)
    {
        wxRichTextAttr style;
        switch (pick(shape, 0, 4))
        {
        case 0: style.SetAlignment(wxTEXT_ALIGNMENT_CENTRE); break;
        case 1: style.SetAlignment(wxTEXT_ALIGNMENT_RIGHT); break;
        case 2: style.SetLeftIndent(100, -40); break;
        default: break;
        }
        std::vector<text_test::Run> runs;
        const int count = pick(shape, 1, 4);
        for (int r = 0; r < count; ++r)
        {
            wxRichTextAttr a = Plain();
            switch (pick(shape, 0, 8))
            {
            case 0: a.SetFontWeight(wxFONTWEIGHT_BOLD); break;
            case 1: a.SetFontStyle(wxFONTSTYLE_ITALIC); break;
            case 2: a.SetTextColour(wxColour(200, 30, 40)); break;
            case 3: a.SetFontSize(18); break;
            case 4:
                a.SetTextEffects(wxTEXT_ATTR_EFFECT_CAPITALS);
                a.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_CAPITALS);
                break;
            case 5: a.SetCharacterStyleName("Strong"); a.SetFontWeight(wxFONTWEIGHT_BOLD); break;
            case 6: a = LinkTo("page.html?a=1&b=2"); break;
            default: break;
            }
            const int kind = pick(words, 0, 9);
            wxString text = kind == 0   ? wxString()
                            : kind == 1 ? wxString(other[pick(words, 0, 5)])
                                        : wxString(plain[pick(words, 0, 7)]);
            if (kind == 2)
                for (int i = pick(words, 1, 60); i > 0; --i)
                    text << wxString::Format(" word%d", i);
            runs.emplace_back(text, a);
        }
        AddParagraph(buffer, runs, style);
    }
    buffer.UpdateRanges();
}
} // namespace

// In a page write, texts read and not built whose runs hold plain text are
// written by the form their record shares with texts written before, in
// this write or an earlier one: with and without defragmenting and a sheet
// handed, and again once a style the runs name has changed, each text's
// HTML, CSS and answers are those of the same text built, byte for byte,
// whatever its runs hold (empty, plain, not plain, in capitals).
TEST(WebTextRecordExport, TextsOfOneFormWrittenInAPageWriteAsWhenBuilt)
{
    REQUIRE_DISPLAY();
    ScratchFolder folder{"orvelle-record-export"};
    for (unsigned form = 1; form <= 40; ++form)
    {
        SCOPED_TRACE("form " + std::to_string(form));
        const bool defragment = form % 3 == 0;
        const bool handSheet = form % 4 < 2;
        RecordExportTwins twins;
        for (unsigned variant = 0; variant < 12; ++variant)
        {
            const ArchiveBytes::Bytes record = RecordExportBytes(
                [&](wxRichTextBuffer& buffer) { RecordExportFillForm(buffer, form, form * 100 + variant); }, false,
                defragment);
            twins.Read(record, handSheet);
        }
        for (const bool changed : {false, true})
        {
            SCOPED_TRACE(changed ? "style changed" : "as made");
            if (changed)
                twins.UnboldStrong();
            const std::vector<std::string> expected = twins.BuiltAnswers(folder.W());
            const CPageWriteScope writing;
            for (size_t i = 0; i < twins.waiting.size(); ++i)
            {
                SCOPED_TRACE("text " + std::to_string(i));
                // Asked as a page asks, then, after the change, with the HTML first.
                EXPECT_EQ(RecordExportAnswers(*twins.waiting[i], folder.W(), nullptr,
                                              changed ? RecordExportOrder::HtmlFirst
                                                      : RecordExportOrder::AsThePageAsks),
                          expected[i]);
            }
        }
    }
}

namespace
{
wxRichTextAttr RecordExportCapitals(wxRichTextAttr a)
{
    a.SetTextEffects(wxTEXT_ATTR_EFFECT_CAPITALS);
    a.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_CAPITALS);
    return a;
}

wxRichTextAttr RecordExportFace(const wxString& face)
{
    wxRichTextAttr a = Plain();
    a.SetFontFaceName(face);
    return a;
}

wxRichTextAttr RecordExportNamedStyle(const wxString& name)
{
    wxRichTextAttr a = Plain();
    a.SetCharacterStyleName(name);
    return a;
}

// The record of a paragraph of words, "strong words" in the site's bold
// "Strong" style, and the words again as a link.
ArchiveBytes::Bytes RecordExportStrongAndLink(const char* words, const wxString& link)
{
    wxRichTextAttr strong = RecordExportNamedStyle("Strong");
    strong.SetFontWeight(wxFONTWEIGHT_BOLD);
    return RecordExportBytes(
        [&](wxRichTextBuffer& buffer) {
            AddParagraph(buffer, {{words, Plain()}, {"strong words", strong}, {words, LinkTo(link)}});
            buffer.UpdateRanges();
        },
        false, false);
}
} // namespace

// Texts of one form whose runs' words may read like the form's own markup
// (a link address, a face or a character style's name), some in capitals:
// in a page write each text's HTML and answers are those of the same text
// built, byte for byte, and no text's words become another's address.
TEST(WebTextRecordExport, TextsOfOneFormWithWordsLikeTheirMarkupWriteAsWhenBuilt)
{
    REQUIRE_DISPLAY();
    ScratchFolder folder{"orvelle-record-export"};
    const struct
    {
        const char* what;
        std::function<std::vector<text_test::Run>(const wxString&)> runs;
    } forms[] = {
        {"in capitals, linked to a word",
         [](const wxString& w) { return std::vector<text_test::Run>{{w, RecordExportCapitals(LinkTo("WqjaaaajqW"))}}; }},
        {"in capitals, in a face named as a word",
         [](const wxString& w) { return std::vector<text_test::Run>{{w, RecordExportCapitals(RecordExportFace("WqjaaaajqW"))}}; }},
        {"in capitals, of a character style named as a word",
         [](const wxString& w) {
             return std::vector<text_test::Run>{{w, RecordExportCapitals(RecordExportNamedStyle("WqjaaaajqW"))}};
         }},
        {"a plain run, then one in capitals linked to a word",
         [](const wxString& w) {
             return std::vector<text_test::Run>{{w, Plain()}, {w, RecordExportCapitals(LinkTo("WqjaaabjqW"))}};
         }},
        {"linked to script calls, of a character style of the site's",
         [](const wxString& w) {
             return std::vector<text_test::Run>{{w, LinkTo("javascript:ShowObject('Text1', 1)")},
                                                {w, RecordExportNamedStyle("Strong")},
                                                {wxString(), LinkTo("javascript:popupwnd('a.html')")},
                                                {w, LinkTo("javascript:SetImage('Image1', 'a.png')")}};
         }},
        {"linked to a word, in a face and a style named as words",
         [](const wxString& w) {
             return std::vector<text_test::Run>{{w, LinkTo("WqjaaaajqW")},
                                     {w, RecordExportFace("WqjaaabjqW")},
                                     {w, RecordExportNamedStyle("WqjaaacjqW")}};
         }},
    };
    const wchar_t* const words[] = {L"first words", L"javascript:alert(document.cookie)", L"WqjaaaajqW",
                                    L"WqjaaabjqW WQJAAAAJQW", L" javascript:alert(1) ", L"\"WqjaaaajqW\""};
    for (const auto& form : forms)
    for (const RecordExportOrder order : {RecordExportOrder::StylesAndScriptsFirst, RecordExportOrder::AsThePageAsks})
    {
        SCOPED_TRACE(form.what);
        SCOPED_TRACE(order == RecordExportOrder::AsThePageAsks ? "classes first" : "styles and scripts first");
        RecordExportTwins twins;
        for (const wchar_t* word : words)
        {
            const ArchiveBytes::Bytes record = RecordExportBytes(
                [&](wxRichTextBuffer& buffer) {
                    AddParagraph(buffer, form.runs(word));
                    buffer.UpdateRanges();
                },
                false, false);
            twins.Read(record, false);
        }
        const std::vector<std::string> expected = twins.BuiltAnswers(folder.W());
        // Written in two page writes (the forms are kept between them),
        // asked in either order; the built texts' answers do not depend on
        // it.
        for (int write = 0; write < 2; ++write)
        {
            const CPageWriteScope writing;
            for (size_t i = 0; i < twins.waiting.size(); ++i)
            {
                SCOPED_TRACE("text " + std::to_string(i) + ", write " + std::to_string(write));
                const std::string answers = RecordExportAnswers(*twins.waiting[i], folder.W(), nullptr, order);
                EXPECT_EQ(answers, expected[i]);
                EXPECT_EQ(answers.find("href=\"javascript:alert"), std::string::npos);
            }
        }
    }
}

// Texts read and not built, written one after another in a page write,
// each gone through without being built: one read with the site's sheet
// and handed it, one read with no sheet, one whose record gives its layout
// margins and properties and was saved from a text with a default style of
// its own, and a plain one, each followed by each other, with and without
// defragmenting. Each writes byte for byte as the same text built: nothing
// of a text gone through before reaches the next.
TEST(WebTextRecordExport, TextsGoneThroughOneAfterAnotherWriteAsWhenBuilt)
{
    REQUIRE_DISPLAY();
    ScratchFolder folder{"orvelle-record-export"};
    const auto styled = [](wxRichTextBuffer& buffer) {
        wxRichTextAttr strong = RecordExportNamedStyle("Strong");
        strong.SetFontWeight(wxFONTWEIGHT_BOLD);
        AddParagraph(buffer, {{"first ", Plain()}, {"strong words", strong}, {" last", LinkTo("a.html")}});
        buffer.UpdateRanges();
    };
    const struct
    {
        const char* what;
        bool withSheet;
        bool handSheet;
        std::function<void(wxRichTextBuffer&)> fill;
    } kinds[] = {
        {"with the site's sheet, handed", true, true, styled},
        {"with no sheet", false, false, styled},
        {"with its layout's margins and properties",
         true, false,
         [](wxRichTextBuffer& buffer) {
             buffer.SetMargins(7, 3, 5, 9);
             buffer.GetProperties().SetProperty("note", "kept");
             wxRichTextAttr bold = Bold();
             bold.SetTextColour(wxColour(10, 200, 30));
             buffer.SetDefaultStyle(bold);
             AddParagraph(buffer, {{"words with margins", Plain()}, {" and more", Bold()}});
             buffer.UpdateRanges();
         }},
        {"plain", true, false,
         [](wxRichTextBuffer& buffer) {
             AddParagraph(buffer, {{"plain words only", Plain()}});
             buffer.UpdateRanges();
         }},
    };
    for (const bool defragment : {false, true})
        for (const auto& first : kinds)
            for (const auto& second : kinds)
            {
                if (&first == &second)
                    continue;
                SCOPED_TRACE(std::string(first.what) + ", then " + second.what + (defragment ? ", defragmented" : ""));
                RecordExportTwins twins;
                for (const auto* kind : {&first, &second})
                    twins.Read(RecordExportBytes(kind->fill, false, defragment), kind->handSheet, kind->withSheet);
                const std::vector<std::string> expected = twins.BuiltAnswers(folder.W());
                const CPageWriteScope writing;
                for (size_t i = 0; i < twins.waiting.size(); ++i)
                {
                    bool built = true;
                    EXPECT_EQ(RecordExportAnswers(*twins.waiting[i], folder.W(), &built, RecordExportOrder::AsThePageAsks),
                              expected[i])
                        << "text " << i;
                    EXPECT_FALSE(built) << "text " << i;
                }
            }
}

// A link to a file added to a text after its HTML was written without one
// (the text built, read and written from its record, or written by its
// record's form in a page write): the page writes the file's published
// address, names its link's classes and copies the file.
TEST(WebTextRecordExport, FileLinkAddedAfterTheHtmlWasKeptIsPublished)
{
    REQUIRE_DISPLAY();
    ScratchFolder files{"orvelle-record-export-files"};
    const wxString source = files.W("notes.pdf");
    {
        wxFile file;
        ASSERT_TRUE(file.Create(source, true));
        ASSERT_TRUE(file.Write("%PDF-1.4 notes"));
    }
    const ArchiveBytes::Bytes record = RecordExportBytes(
        [](wxRichTextBuffer& buffer) { AddParagraph(buffer, {{"plain words", Plain()}}); }, false, false);
    const struct
    {
        const char* what;
        std::function<CWebText&(TextOnPage&)> first;
    } starts[] = {
        {"built",
         [](TextOnPage& site) -> CWebText& {
             AddParagraph(site.text->Buffer(), {{"plain words", Plain()}});
             return *site.text;
         }},
        {"written from its record", [&](TextOnPage& site) -> CWebText& { return *RecordExportRead(site, record, false); }},
        {"written by its record's form",
         [&](TextOnPage& site) -> CWebText& {
             const CPageWriteScope writing;
             EXPECT_EQ(RecordExportRead(site, record, false)->GetHTMLCode(false).Find("file:"), wxNOT_FOUND);
             return *RecordExportRead(site, record, false);
         }},
    };
    const wxString subFolder = CZelvanObject::GetSafePublishSubFolder("notes.pdf");
    const wxString address = "./" + (subFolder.empty() ? wxString() : subFolder + "/") + "notes.pdf";
    for (const auto& start : starts)
    {
        SCOPED_TRACE(start.what);
        ScratchFolder out{"orvelle-record-export-site"};
        TextOnPage site;
        CWebText& text = start.first(site);
        {
            const CPageWriteScope writing;
            EXPECT_EQ(text.GetHTMLCode(false).Find("file:"), wxNOT_FOUND);
            wxArrayString classes;
            text.GetOwnStyleClasses(classes);
            EXPECT_TRUE(classes.IsEmpty());
            wxString folder = out.W();
            EXPECT_TRUE(text.CopyObjectSpecificFiles(folder, false));
        }
        AddParagraph(text.Buffer(), {{"notes", LinkTo("file://" + source), "", "", "filelink"}});
        const CPageWriteScope writing;
        const wxString html = text.GetHTMLCode(false);
        EXPECT_EQ(html.Find("file:"), wxNOT_FOUND) << html;
        EXPECT_NE(html.Find("href=\"" + address + "\""), wxNOT_FOUND) << html;
        wxArrayString classes;
        text.GetOwnStyleClasses(classes);
        EXPECT_NE(classes.Index("filelink"), wxNOT_FOUND) << wxJoin(classes, ',');
        wxString folder = out.W();
        EXPECT_TRUE(text.CopyObjectSpecificFiles(folder, false));
        EXPECT_TRUE(wxFileExists(out.W(address.Mid(2).ToStdString())));
    }
}

// In a page write, the first text of a form, asked as a page asks (its
// style classes, which write its HTML, then its scripts and styles, then
// the rest), goes through its record once, with or without the site's sheet
// handed; a later text of the form does not go through its own. Each
// answers byte for byte as the same text built.
TEST(WebTextRecordExport, FirstTextOfAFormGoneThroughOnceInAPageWrite)
{
    REQUIRE_DISPLAY();
    ScratchFolder folder{"orvelle-record-export"};
    // A link of a form no other test writes, so that no form is kept for it.
    static int made = 0;
    for (const bool handSheet : {false, true})
    {
        SCOPED_TRACE(handSheet ? "sheet handed" : "no sheet handed");
        const wxString link = wxString::Format("gone-through-once-%d.html", ++made);
        RecordExportTwins twins;
        for (const char* words : {"first words", "other words"})
            twins.Read(RecordExportStrongAndLink(words, link), handSheet);
        const std::vector<std::string> expected = twins.BuiltAnswers(folder.W());
        const CPageWriteScope writing;
        for (size_t i = 0; i < twins.waiting.size(); ++i)
        {
            const unsigned long long before = CWebText::RecordsGoneThrough();
            bool built = true;
            EXPECT_EQ(RecordExportAnswers(*twins.waiting[i], folder.W(), &built, RecordExportOrder::AsThePageAsks),
                      expected[i])
                << "text " << i;
            EXPECT_FALSE(built) << "text " << i;
            EXPECT_EQ(CWebText::RecordsGoneThrough() - before, i == 0 ? 1u : 0u) << "text " << i;
        }
    }
}

// In a page write the site's styles are digested once for all the texts
// whose runs name one; the next write digests them again, and a style
// changed between the two writes gives every text the HTML of the same
// text built with the changed style.
TEST(WebTextRecordExport, StylesDigestedOnceAPageWriteAndAgainAfterAChange)
{
    REQUIRE_DISPLAY();
    ScratchFolder folder{"orvelle-record-export"};
    // A link of a form no other test writes, so that no form is kept for it.
    static int made = 0;
    const wxString link = wxString::Format("styles-digested-once-%d.html", ++made);
    RecordExportTwins twins;
    for (const char* words : {"first words", "second words", "third words", "fourth words"})
        twins.Read(RecordExportStrongAndLink(words, link), false);
    std::vector<std::string> asMade;
    for (const bool changed : {false, true})
    {
        SCOPED_TRACE(changed ? "style changed" : "as made");
        if (changed)
            twins.UnboldStrong();
        const std::vector<std::string> expected = twins.BuiltAnswers(folder.W());
        const unsigned long long digests = CWebText::StylesDigestsMade();
        {
            const CPageWriteScope writing;
            for (size_t i = 0; i < twins.waiting.size(); ++i)
                EXPECT_EQ(RecordExportAnswers(*twins.waiting[i], folder.W(), nullptr, RecordExportOrder::AsThePageAsks),
                          expected[i])
                    << "text " << i;
        }
        EXPECT_EQ(CWebText::StylesDigestsMade() - digests, 1u);
        if (!changed)
            asMade = expected;
        else
            for (size_t i = 0; i < expected.size(); ++i)
                EXPECT_NE(expected[i], asMade[i]) << "text " << i;
    }
}

// A text waiting to be built tells from its record alone whether the record
// names a line spacing, a link or a character style: the word is found
// wherever it stands in the record (after one to sixteen letters), and a
// word cut short is not taken for it. Found, the text goes
// through its record (line spacing), is built (link) or digests the site's
// styles (character style); not found, it does none of these.
TEST(WebTextRecordExport, RecordWordsFoundWhereverTheyStand)
{
    REQUIRE_DISPLAY();
    const struct
    {
        const char* word;
        const char* cutShort;
    } words[] = {{"linespacing", "linespacin"}, {"url", "ur"}, {"characterstyle", "characterstyl"}};
    for (const auto& word : words)
        for (const bool whole : {true, false})
            for (int shift = 0; shift < 16; ++shift)
            {
                SCOPED_TRACE(std::string(whole ? word.word : word.cutShort) + " after " + std::to_string(shift));
                const wxString runText = wxString('x', static_cast<size_t>(shift) + 1) + " " +
                                         (whole ? word.word : word.cutShort) + " end";
                const ArchiveBytes::Bytes record = RecordExportBytes(
                    [&](wxRichTextBuffer& buffer) {
                        AddParagraph(buffer, {{runText, Plain()}});
                        buffer.UpdateRanges();
                    },
                    false, false);
                TextOnPage site;
                RecordExportBoldStyle(site.doc, "Strong");
                CWebText* text = RecordExportRead(site, record, false);
                const std::string which = word.word;
                if (which == "linespacing")
                {
                    const unsigned long long before = CWebText::RecordsGoneThrough();
                    EXPECT_FALSE(text->HasLineSpacing());
                    EXPECT_EQ(CWebText::RecordsGoneThrough() - before, whole ? 1u : 0u);
                }
                else if (which == "url")
                {
                    text->VisitLocalFiles([](const wxString&) { return true; });
                    EXPECT_EQ(text->HasBuffer(), whole);
                }
                else
                {
                    const unsigned long long before = CWebText::StylesDigestsMade();
                    {
                        const CPageWriteScope writing;
                        wxArrayString classes;
                        text->GetOwnStyleClasses(classes);
                    }
                    EXPECT_EQ(CWebText::StylesDigestsMade() - before, whole ? 1u : 0u);
                }
            }
}

// More forms than are kept, each the form of two texts, in one page write:
// the first text of every form, then the second of every form, the last
// form's first. The forms kept write the second texts without going
// through their records, those let go of go through them again, and every
// text answers byte for byte as the same text built.
TEST(WebTextRecordExport, TextsWrittenByTheirFormPastTheFormsKept)
{
    REQUIRE_DISPLAY();
    ScratchFolder folder{"orvelle-record-export"};
    static int made = 0;
    const int forms = 72;
    RecordExportTwins twins;
    ++made;
    for (int form = 0; form < forms; ++form)
        for (const char* words : {"first words", "other words"})
            twins.Read(RecordExportStrongAndLink(words, wxString::Format("past-kept-%d-%d.html", made, form)), false);
    const std::vector<std::string> expected = twins.BuiltAnswers(folder.W());
    const CPageWriteScope writing;
    for (const size_t second : {0u, 1u})
        for (int at = 0; at < forms; ++at)
        {
            const int form = second ? forms - 1 - at : at;
            SCOPED_TRACE("form " + std::to_string(form) + (second ? ", second text" : ", first text"));
            const size_t i = static_cast<size_t>(form) * 2 + second;
            const unsigned long long before = CWebText::RecordsGoneThrough();
            EXPECT_EQ(RecordExportAnswers(*twins.waiting[i], folder.W(), nullptr, RecordExportOrder::AsThePageAsks),
                      expected[i]);
            // Of the 72 forms the last 64 are kept when the second texts
            // come.
            EXPECT_EQ(CWebText::RecordsGoneThrough() - before, second && form >= forms - 64 ? 0u : 1u);
        }
}
