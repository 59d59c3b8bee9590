/*
 * Checks that the target, title, class and html values attached to a text run survive what a rich
 * text buffer does to its runs: splitting, merging, saving to XML and loading back. Most tests
 * build a one-paragraph buffer with Fill, act on it, then collect the runs again and compare the
 * values read through the getters with those written. The first two tests work on a lone run and
 * look at the raw property text as well.
 */
#include "html/RichTextLinkProperties.h"

#include "support/TestSupport.h"

#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>
#include <wx/sstream.h>

#include <vector>

namespace rich_link_props_tests
{
using Props = CRichTextLinkProperties;

// Member order matters: Read and the brace lists in the tests fill these four strings by position,
// so swapping two would still compile and mix up the values.
struct Values
{
    wxString target, title, linkClass, html;
};

Values Read(const wxRichTextObject& run)
{
    return {Props::GetTarget(run), Props::GetTitle(run), Props::GetClass(run), Props::GetHtml(run)};
}

// An empty member leaves no property behind, so writing a default Values yields the same run as
// writing nothing.
void Write(wxRichTextObject& run, const Values& values)
{
    Props::Set(run, Props::TargetName, values.target);
    Props::Set(run, Props::TitleName, values.title);
    Props::Set(run, Props::ClassName, values.linkClass);
    Props::Set(run, Props::HtmlName, values.html);
}

// Uses EXPECT rather than ASSERT, so one mismatch doesn't hide the others; `where` tells which run
// failed.
void ExpectValues(const wxRichTextObject& run, const Values& expected, const wxString& where)
{
    const Values got = Read(run);
    EXPECT_EQ(got.target, expected.target) << where;
    EXPECT_EQ(got.title, expected.title) << where;
    EXPECT_EQ(got.linkClass, expected.linkClass) << where;
    EXPECT_EQ(got.html, expected.html) << where;
}

// The text runs of the buffer's first paragraph.
std::vector<wxRichTextPlainText*> Runs(wxRichTextBuffer& buffer)
{
    // The pointers still belong to the paragraph. An edit may split, merge or delete runs, so call
    // this again after changing the buffer. It needs a buffer that already has a first paragraph.
    std::vector<wxRichTextPlainText*> runs;
    auto* paragraph = wxDynamicCast(buffer.GetChildren().GetFirst()->GetData(), wxRichTextParagraph);
    for (wxRichTextObject* child : paragraph->GetChildren())
    {
        if (auto* text = wxDynamicCast(child, wxRichTextPlainText))
            runs.push_back(text);
    }
    return runs;
}

// A buffer with one paragraph of linked runs, each with its own values.
void Fill(wxRichTextBuffer& buffer, const std::vector<std::pair<wxString, Values>>& runs)
{
    // Reset leaves one paragraph holding an empty run. That run is deleted below so that the run
    // counts in the tests cover just the given texts.
    buffer.Reset();
    auto* paragraph = wxDynamicCast(buffer.GetChildren().GetFirst()->GetData(), wxRichTextParagraph);
    paragraph->DeleteChildren();
    for (const auto& run : runs)
    {
        wxRichTextAttr link;
        // The URL is the same for every run, so adjacent runs differ in their properties alone and
        // merging depends on those.
        link.SetURL("http://example.org/");
        auto* text = new wxRichTextPlainText(run.first, paragraph, &link);
        Write(*text, run.second);
        paragraph->AppendChild(text);
    }
    // Appending doesn't set text positions; calls that take a wxRichTextRange need them up to
    // date.
    buffer.UpdateRanges();
}

// Mixes quotes, markup, a CDATA end, control characters, a non-ASCII letter and a literal "%41"
// that must not come back as "A".
const Values Hostile = {"_blank\" onmouseover=\"x", "a < b & c > \"d\" ]]> '", "nav\nbar\t\x01%41%",
                        wxString::FromUTF8("<b>\xc3\xa9</b><!-- x -->")};

// Control characters and the percent sign become % plus two hex digits, while quotes and angle
// brackets stay plain. Coding the percent sign keeps it reversible: "%41" is stored as "%2541" and
// reads back as "%41".
TEST(RichTextLinkProperties, StoredFormKeepsPlainValuesAndCodesTheRest)
{
    const struct
    {
        const char* value;
        const char* stored;
    } cases[] = {
        {"_blank", "_blank"},
        {"a \"b\" <c> & d", "a \"b\" <c> & d"},
        {"50%", "50%25"},
        {"%41", "%2541"},
        {"x\ny\tz\r\x01", "x%0Ay%09z%0D%01"},
    };
    for (const auto& c : cases)
    {
        wxRichTextPlainText run("x");
        Props::Set(run, Props::HtmlName, c.value);
        EXPECT_EQ(run.GetProperties().GetPropertyString("html"), c.stored) << c.value;
        EXPECT_EQ(Props::GetHtml(run), c.value) << c.value;
    }
    // Stored text that is no valid code reads as written.
    for (const char* stored : {"%", "%4", "%zz", "a%4g", "%%41"})
    {
        wxRichTextPlainText run("x");
        // Bypasses Set, which would code the percent sign, so that the getter meets malformed
        // text.
        run.GetProperties().SetProperty("title", wxString(stored));
        // The first % has no two hex digits after it and stays; reading then resumes at "%41",
        // which gives "A".
        const wxString expected = wxString(stored) == "%%41" ? "%A" : stored;
        EXPECT_EQ(Props::GetTitle(run), expected) << stored;
    }
}

TEST(RichTextLinkProperties, EmptyValuesAreNotStored)
{
    wxRichTextPlainText run("x");
    Write(run, {"_top", "", "", ""});
    EXPECT_TRUE(run.GetProperties().HasProperty("target"));
    EXPECT_FALSE(run.GetProperties().HasProperty("title"));
    // Setting an empty value also removes a property that was there before.
    Props::Set(run, Props::TargetName, "");
    EXPECT_EQ(run.GetProperties().GetCount(), 0u);
}

TEST(RichTextLinkProperties, SplittingARunKeepsItsValuesOnEveryPiece)
{
    wxRichTextBuffer buffer;
    Fill(buffer, {{"abcdef", Hostile}});
    wxRichTextAttr bold;
    bold.SetFontWeight(wxFONTWEIGHT_BOLD);
    // Ranges include both ends, so 2 to 3 covers "cd" and the run splits into "ab", "cd" and "ef".
    buffer.SetStyle(wxRichTextRange(2, 3), bold, wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
    const std::vector<wxRichTextPlainText*> runs = Runs(buffer);
    ASSERT_EQ(runs.size(), 3u);
    for (wxRichTextPlainText* run : runs)
        ExpectValues(*run, Hostile, run->GetText());
}

TEST(RichTextLinkProperties, RunsMergeOnlyWithEqualValues)
{
    wxRichTextBuffer buffer;
    const Values other = {"_self", "", "", ""};
    Fill(buffer, {{"ab", Hostile}, {"cd", Hostile}, {"ef", other}, {"gh", {}}});
    wxRichTextDrawingContext context(&buffer);
    // Joins neighbours that match in both attributes and properties: "ab" and "cd" become "abcd",
    // while "ef" and "gh" stay apart.
    buffer.Defragment(context);
    const std::vector<wxRichTextPlainText*> runs = Runs(buffer);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0]->GetText(), "abcd");
    ExpectValues(*runs[0], Hostile, "merged");
    EXPECT_EQ(runs[1]->GetText(), "ef");
    ExpectValues(*runs[1], other, "other");
    EXPECT_EQ(runs[2]->GetText(), "gh");
    ExpectValues(*runs[2], {}, "plain");
}

TEST(RichTextLinkProperties, ValuesSurviveTheXmlRoundTrip)
{
    wxRichTextBuffer buffer;
    const Values other = {"_self", "Title", "menu", "<i>x</i>"};
    Fill(buffer, {{"ab", Hostile}, {"cd", other}, {"ef", {}}});

    wxString xml;
    {
        // The inner block ends the output stream's life before xml is read.
        wxStringOutputStream out(&xml, wxConvUTF8);
        wxRichTextXMLHandler handler;
        ASSERT_TRUE(handler.SaveFile(&buffer, out));
    }
    wxRichTextBuffer loaded;
    {
        wxStringInputStream in(xml);
        wxRichTextXMLHandler handler;
        ASSERT_TRUE(handler.LoadFile(&loaded, in));
    }
    const std::vector<wxRichTextPlainText*> runs = Runs(loaded);
    // A wrong count stops the test before the indexing below, and the message shows the saved XML.
    ASSERT_EQ(runs.size(), 3u) << xml;
    EXPECT_EQ(runs[0]->GetText(), "ab");
    ExpectValues(*runs[0], Hostile, "first");
    ExpectValues(*runs[1], other, "second");
    ExpectValues(*runs[2], {}, "third");
}

TEST(RichTextLinkProperties, SetOnRangeMarksOnlyTheRange)
{
    wxRichTextBuffer buffer;
    Fill(buffer, {{"abcdef", {"_top", "", "", ""}}});
    Props::SetOnRange(buffer, wxRichTextRange(2, 3), Props::TargetName, "_blank");
    const std::vector<wxRichTextPlainText*> runs = Runs(buffer);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0]->GetText(), "ab");
    EXPECT_EQ(Props::GetTarget(*runs[0]), "_top");
    EXPECT_EQ(runs[1]->GetText(), "cd");
    EXPECT_EQ(Props::GetTarget(*runs[1]), "_blank");
    EXPECT_EQ(runs[2]->GetText(), "ef");
    EXPECT_EQ(Props::GetTarget(*runs[2]), "_top");

    // Out of range and over the whole text.
    Props::SetOnRange(buffer, wxRichTextRange(50, 60), Props::TargetName, "x");
    for (wxRichTextPlainText* run : Runs(buffer))
        EXPECT_NE(Props::GetTarget(*run), "x");
    Props::SetOnRange(buffer, wxRichTextRange(0, 5), Props::TargetName, "");
    for (wxRichTextPlainText* run : Runs(buffer))
        EXPECT_EQ(Props::GetTarget(*run), "") << run->GetText();
}
}  // namespace rich_link_props_tests
