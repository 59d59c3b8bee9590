// The text object's style sheet link and the master page's page code.
#include "support/TestSupport.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "objects/containers/WebEmbeddedPage.h"
#include "objects/text/WebHtml.h"
#include "objects/text/WebText.h"

#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>

#include <vector>

namespace
{
// Appends a paragraph of one run per attribute set, each run one word.
void AddRuns(wxRichTextBuffer& buffer, std::vector<wxRichTextAttr> runs)
{
    auto* paragraph = new wxRichTextParagraph(&buffer);
    for (wxRichTextAttr& attributes : runs)
        paragraph->AppendChild(new wxRichTextPlainText("word ", paragraph, &attributes));
    buffer.AppendChild(paragraph);
    buffer.UpdateRanges();
}

wxRichTextAttr TextRun(const wxString& styleName, int points, const wxString& url = wxString())
{
    wxRichTextAttr attributes;
    attributes.SetFontSize(points);
    attributes.SetTextColour(*wxBLACK);
    if (!styleName.empty())
        attributes.SetCharacterStyleName(styleName);
    if (!url.empty())
        attributes.SetURL(url);
    return attributes;
}

const wxRichTextAttr& RunAttributes(wxRichTextBuffer& buffer, size_t paragraph, size_t run)
{
    wxRichTextObject* para = buffer.GetChildren().Item(paragraph)->GetData();
    return static_cast<wxRichTextCompositeObject*>(para)->GetChildren().Item(run)->GetData()->GetAttributes();
}

// A sheet with the character style "h1": 24 points, bold, red, with a
// base style "base" that adds italics.
void FillSheet(wxRichTextStyleSheet& sheet)
{
    auto* base = new wxRichTextCharacterStyleDefinition("base");
    wxRichTextAttr italic;
    italic.SetFontStyle(wxFONTSTYLE_ITALIC);
    base->SetStyle(italic);
    sheet.AddCharacterStyle(base);

    auto* heading = new wxRichTextCharacterStyleDefinition("h1");
    wxRichTextAttr attributes;
    attributes.SetFontSize(24);
    attributes.SetFontWeight(wxFONTWEIGHT_BOLD);
    attributes.SetTextColour(*wxRED);
    heading->SetStyle(attributes);
    heading->SetBaseStyle("base");
    sheet.AddCharacterStyle(heading);
}
} // namespace

TEST(WebText, UpdateStyleSheetRestylesTheNamedRuns)
{
    REQUIRE_DISPLAY();
    wxRichTextStyleSheet sheet;
    FillSheet(sheet);
    CWebText text(wxRect(0, 0, 200, 100));
    AddRuns(text.Buffer(),
            {TextRun("", 10), TextRun("h1", 10), TextRun("h1", 10, "http://example.com/"), TextRun("unknown", 11)});

    EXPECT_EQ(text.Buffer().GetLeftMargin(), 0);
    text.UpdateStyleSheet(&sheet);
    EXPECT_EQ(text.Buffer().GetStyleSheet(), &sheet);

    // No style, or a style the sheet does not hold: unchanged.
    const wxRichTextAttr& plain = RunAttributes(text.Buffer(), 0, 0);
    EXPECT_EQ(plain.GetFontSize(), 10);
    EXPECT_FALSE(plain.HasFontWeight());
    const wxRichTextAttr& unknown = RunAttributes(text.Buffer(), 0, 3);
    EXPECT_EQ(unknown.GetFontSize(), 11);
    EXPECT_EQ(unknown.GetCharacterStyleName(), "unknown");

    // A named run takes the style merged with its base, and keeps the name.
    const wxRichTextAttr& named = RunAttributes(text.Buffer(), 0, 1);
    EXPECT_EQ(named.GetFontSize(), 24);
    EXPECT_EQ(named.GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(named.GetFontStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(named.GetTextColour(), *wxRED);
    EXPECT_EQ(named.GetCharacterStyleName(), "h1");

    // A linked run keeps its link and stays blue and underlined.
    const wxRichTextAttr& link = RunAttributes(text.Buffer(), 0, 2);
    EXPECT_EQ(link.GetFontSize(), 24);
    EXPECT_TRUE(link.HasURL());
    EXPECT_EQ(link.GetURL(), "http://example.com/");
    EXPECT_EQ(link.GetTextColour(), *wxBLUE);
    EXPECT_TRUE(link.HasFontUnderlined());
    EXPECT_TRUE(link.GetFontUnderlined());

    // A changed style reaches the run again at the next update.
    wxRichTextAttr smaller = sheet.FindCharacterStyle("h1")->GetStyle();
    smaller.SetFontSize(18);
    sheet.FindCharacterStyle("h1")->SetStyle(smaller);
    text.UpdateStyleSheet(&sheet);
    EXPECT_EQ(RunAttributes(text.Buffer(), 0, 1).GetFontSize(), 18);
}

TEST(WebText, DocumentRebuildReachesTextOnEveryPage)
{
    REQUIRE_DISPLAY();
    CZelvanDoc doc;
    wxString folderName = "folder", topName = "index", innerName = "inner";
    const int folder = doc.AddFolder(folderName, -1);
    CZelvanPageItem* top = doc.FindPageID(doc.AddPage(topName, -1));
    CZelvanPageItem* inner = doc.FindPageID(doc.AddPage(innerName, folder));
    ASSERT_NE(inner, nullptr);
    std::vector<CWebText*> texts;
    for (CZelvanPageItem* item : {top, inner})
    {
        auto* text = new CWebText(wxRect(0, 0, 100, 50));
        AddRuns(text->Buffer(), {TextRun("h1", 10)});
        doc.Add(item, text);
        texts.push_back(text);
    }

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "styles");
    auto* list = new wxChoice(frame, wxID_ANY);
    doc.CreateRichTextStyleSheet(list, nullptr);
    for (CWebText* text : texts)
    {
        EXPECT_EQ(text->Buffer().GetStyleSheet(), &doc.StyleSheet);
        EXPECT_EQ(RunAttributes(text->Buffer(), 0, 0).GetFontSize(), 24); // "Heading 1 <h1>"
    }
    frame->Destroy();
}

TEST(WebEmbeddedPage, GetPageHtmlGivesTheMasterPagesSnippets)
{
    CZelvanDoc doc;
    wxString masterName = "master", innerName = "inner", pageName = "index";
    CZelvanPageItem* inner = doc.FindPageID(doc.AddPage(innerName, -1));
    CZelvanPageItem* master = doc.FindPageID(doc.AddPage(masterName, -1));
    CZelvanPageItem* item = doc.FindPageID(doc.AddPage(pageName, -1));
    auto snippet = [&](CZelvanPageItem* on, int type, const wxString& text) {
        auto* html = new CWebHtml(wxRect(0, 0, 10, 10));
        html->Type = type;
        html->HTML = text;
        doc.Add(on, html);
    };
    auto embed = [&](CZelvanPageItem* on, CZelvanPageItem* target) {
        auto* embedded = new CWebEmbeddedPage(wxRect(0, 0, 10, 10));
        embedded->PageReference = wxString::Format("smartlink://page%05d", target->PageID);
        doc.Add(on, embedded);
        return embedded;
    };
    snippet(inner, CZelvanPage::PlacementHead, "<inner>");
    snippet(master, CZelvanPage::PlacementHead, "<a>");
    embed(master, inner);
    snippet(master, CZelvanPage::PlacementHead, "<b>");
    snippet(master, CZelvanPage::PlacementBeforeBodyEnd, "<end>");
    snippet(item, CZelvanPage::PlacementHead, "<own>");
    CWebEmbeddedPage* embedded = embed(item, master);

    const std::vector<std::pair<int, wxString>> cases = {
        {CZelvanPage::PlacementHead, "<a><inner><b>"},
        {CZelvanPage::PlacementBeforeBodyEnd, "<end>"},
        {CZelvanPage::PlacementStartOfPage, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(embedded->GetPageHtml(c.first), c.second) << c.first;

    // A master page that embeds the page back does not loop, and does not
    // bring the page's own snippets in again (the page is on the walk's
    // path, as its objects are when the master page's HTML is written); a
    // reference to no page gives nothing.
    embed(master, item);
    EXPECT_EQ(embedded->GetPageHtml(CZelvanPage::PlacementHead), "<a><inner><b>");
    EXPECT_EQ(item->Page.GetPageHtml(CZelvanPage::PlacementHead), "<own><a><inner><b>");
    CWebEmbeddedPage nowhere(wxRect(0, 0, 10, 10));
    nowhere.Document = &doc;
    nowhere.PageReference = "smartlink://page99999";
    EXPECT_EQ(nowhere.GetPageHtml(CZelvanPage::PlacementHead), "");
}
