// Saving a site whose texts were read and never shown: an untouched text
// writes the record it was read from without building its text, and a
// text touched since writes what it holds now.
#include "DocTestSupport.h"

#include "document/ZelvanPageItem.h"
#include "objects/text/WebText.h"
#include "support/TestSupport.h"

#include <wx/richtext/richtextstyles.h>

#include <functional>
#include <iterator>
#include <vector>

namespace
{
struct SampleText
{
    const char* words;
    const char* style;  // a character style the text's run names, or null
    const char* link;   // the run's link, or null
};

const SampleText SampleTexts[] = {
    {"Plain words of a visitor's first page.", nullptr, nullptr},
    {"Gr\xC3\xBC\xC3\x9F" "e aus dem Caf\xC3\xA9, \xE2\x82\xAC 3.", nullptr, nullptr},
    {"A styled run.", "Strong", nullptr},
    {"A link to the price list.", nullptr, "file:///srv/site/prices.pdf"},
};

void BuildTextSite(CZelvanDoc& doc)
{
    auto* strong = new wxRichTextCharacterStyleDefinition("Strong");
    wxRichTextAttr bold;
    bold.SetFontWeight(wxFONTWEIGHT_BOLD);
    strong->SetStyle(bold);
    doc.StyleSheet.AddCharacterStyle(strong);
    for (int page = 0; page < 2; ++page)
    {
        wxString name = wxString::Format("page%d", page + 1);
        CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
        int top = 10;
        for (const SampleText& sample : SampleTexts)
        {
            auto* text = new CWebText(wxRect(10, top, 400, 30));
            top += 40;
            doc.Add(item, text);
            text->SetInitialText(wxString::FromUTF8(sample.words), &doc, item);
            if (sample.style || sample.link)
            {
                wxRichTextAttr attributes;
                if (sample.style)
                {
                    attributes.SetCharacterStyleName(sample.style);
                    attributes.SetFontWeight(wxFONTWEIGHT_BOLD);
                }
                if (sample.link)
                    attributes.SetURL(sample.link);
                text->Buffer().SetStyle(wxRichTextRange(0, 5), attributes);
            }
        }
    }
}

std::vector<CWebText*> Texts(CZelvanDoc& doc)
{
    std::vector<CWebText*> texts;
    for (CZelvanPageItem* item : doc.PageItems)
        for (CZelvanObject* object : item->Page.Objects)
            if (auto* text = wxDynamicCast(object, CWebText))
                texts.push_back(text);
    return texts;
}

// As the program does after an open: every text is handed the sheet.
void HandTheSheet(CZelvanDoc& doc)
{
    for (CWebText* text : Texts(doc))
        text->UpdateStyleSheet(&doc.StyleSheet);
}
} // namespace

TEST(TextRecordSave, AnUntouchedTextWritesTheRecordItWasReadFrom)
{
    REQUIRE_DISPLAY();
    CZelvanDoc source;
    BuildTextSite(source);
    bool ok = false;
    const Bytes saved = SaveToBytes(source, &ok);
    ASSERT_TRUE(ok);

    // Opened and saved, touching nothing: the same bytes, and the texts
    // that building would not change are still waiting.
    CZelvanDoc opened;
    ASSERT_TRUE(LoadFromBytes(opened, saved));
    HandTheSheet(opened);
    EXPECT_EQ(SaveToBytes(opened), saved);
    const std::vector<CWebText*> texts = Texts(opened);
    ASSERT_EQ(texts.size(), 2 * std::size(SampleTexts));
    for (size_t i = 0; i < texts.size(); ++i)
    {
        const SampleText& sample = SampleTexts[i % std::size(SampleTexts)];
        EXPECT_EQ(texts[i]->HasBuffer(), sample.style != nullptr) << sample.words;
    }

    // Every text built, nothing changed: the same bytes again.
    for (CWebText* text : texts)
        EXPECT_FALSE(text->Buffer().GetText().empty());
    EXPECT_EQ(SaveToBytes(opened), saved);
}

TEST(TextRecordSave, ATouchedTextWritesItsNewContent)
{
    REQUIRE_DISPLAY();
    CZelvanDoc source;
    BuildTextSite(source);
    const Bytes saved = SaveToBytes(source);

    const struct
    {
        const char* how;
        std::function<void(CWebText&, CZelvanDoc&)> touch;
    } touches[] = {
        {"new text", [](CWebText& text, CZelvanDoc& doc) { text.SetInitialText("Changed words.", &doc, text.PageItem); }},
        {"edited in its buffer",
         [](CWebText& text, CZelvanDoc&) {
             text.Buffer().InsertTextWithUndo(0, "Changed words. ", nullptr);
         }},
    };
    for (const auto& touch : touches)
    {
        SCOPED_TRACE(touch.how);
        CZelvanDoc opened;
        ASSERT_TRUE(LoadFromBytes(opened, saved));
        HandTheSheet(opened);
        std::vector<CWebText*> texts = Texts(opened);
        ASSERT_GE(texts.size(), 6u);
        touch.touch(*texts[5], opened);
        const wxString now = texts[5]->Buffer().GetText();
        ASSERT_TRUE(now.StartsWith("Changed words."));
        const Bytes changed = SaveToBytes(opened);
        EXPECT_NE(changed, saved);

        CZelvanDoc reopened;
        ASSERT_TRUE(LoadFromBytes(reopened, changed));
        texts = Texts(reopened);
        ASSERT_GE(texts.size(), 6u);
        EXPECT_EQ(texts[5]->Buffer().GetText(), now);
        EXPECT_EQ(texts[4]->Buffer().GetText(), wxString::FromUTF8(SampleTexts[0].words));
    }
}

// With the project's files kept beside it, a save copies the file a waiting
// text links to and the text then names the copy; a text without a link
// stays waiting.
TEST(TextRecordSave, AWaitingTextsLinkedFileIsCopiedOnSave)
{
    REQUIRE_DISPLAY();
    TempFolder folder;
    const wxString linked = folder / "prices.pdf";
    ASSERT_TRUE(WriteFileBytes(linked, Bytes{'%', 'P', 'D', 'F'}));
    CZelvanDoc source;
    BuildTextSite(source);
    for (CWebText* text : Texts(source))
    {
        if (!text->Buffer().GetText().StartsWith("A link"))
            continue;
        wxRichTextAttr attributes;
        attributes.SetURL("file://" + linked);
        text->Buffer().SetStyle(wxRichTextRange(0, 5), attributes);
    }
    const Bytes saved = SaveToBytes(source);

    CZelvanDoc opened;
    ASSERT_TRUE(LoadFromBytes(opened, saved));
    opened.ProjectPath = folder / "site.zlv";
    ASSERT_TRUE(opened.CopyImages(nullptr));
    const std::vector<CWebText*> texts = Texts(opened);
    int linkedTexts = 0;
    for (CWebText* text : texts)
    {
        if (!text->HasBuffer())
            continue;
        wxRichTextObject* run = text->Buffer().GetLeafObjectAtPosition(0);
        if (run && run->GetAttributes().HasURL())
        {
            ++linkedTexts;
            EXPECT_EQ(run->GetAttributes().GetURL(), "file://" + (folder / "site/prices.pdf"));
        }
    }
    EXPECT_EQ(linkedTexts, 2);
    EXPECT_TRUE(wxFileExists(folder / "site/prices.pdf"));
    EXPECT_FALSE(texts[0]->HasBuffer());
}
