// The marquee's model: defaults and registration, its record byte for byte
// after the rich-text record, the second border copy winning on reading,
// crafted records, copies and the tool's first use.

#include "foundation/ArchivedBounds.h"
#include "objects/text/WebTextTestSupport.h"
#include "support/ArchiveBytes.h"
#include "support/RecordArchive.h"

#include "document/ObjectKindRegistry.h"
#include "foundation/FileVersions.h"
#include "objects/text/WebMarquee.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using ArchiveBytes::ItemBytes;
using namespace text_test;

namespace
{
// The rich-text part of a marquee's record alone.
struct MarqueeTextPartOf
{
    CWebMarquee& marquee;
    bool Serialize(wxSerialize& archive) { return marquee.CWebText::Serialize(archive); }
};

void FillMarquee(CWebMarquee& marquee)
{
    marquee.Rect = wxRect(5, 6, 170, 40);
    marquee.Name = "Marquee2";
    marquee.Buffer().SetBasicStyle(Plain());
    AddParagraph(marquee.Buffer(), {{"Breaking ", Plain()}, {"news", Bold()}});
    AddParagraph(marquee.Buffer(), {{"more", LinkTo("http://example.com/n?a=1&b=2"), "_blank", "T", "nav"}});
    marquee.m_marqueeText = "Own text";
    marquee.m_marqueeColor = wxColour(1, 2, 3);
    marquee.m_direction = 2;
    marquee.m_scrollDelay = 120;
    marquee.m_scrollAmount = 9;
    marquee.m_loop = 4;
    marquee.m_behaviour = 2;
    marquee.BorderWidth = 3;
    marquee.BorderColor = wxColour(9, 8, 7);
    marquee.m_pauseOnMouseOver = true;
}

ItemBytes MarqueeItems(const wxString& text, int direction, int delay, int amount, int loop, int behaviour,
                       int borderWidth, const wxColour& border, bool pause)
{
    ItemBytes items;
    items.Str(text).Color(1, 2, 3).Int(direction).Int(delay).Int(amount).Int(loop).Int(behaviour);
    items.Int(borderWidth).Color(border.Red(), border.Green(), border.Blue()).Bool(pause);
    return items;
}
} // namespace

TEST(WebMarqueeRecord, DefaultsAndKind)
{
    for (bool withRect : {false, true})
    {
        SCOPED_TRACE(withRect);
        std::unique_ptr<CWebMarquee> made(withRect ? new CWebMarquee(wxRect(1, 2, 250, 40)) : new CWebMarquee());
        CWebMarquee& m = *made;
        EXPECT_EQ(m.GetName(), "Marquee");
        EXPECT_EQ(m.GetImageIndex(), 5);
        EXPECT_EQ(m.m_marqueeText, "Marquee");
        EXPECT_EQ(m.m_marqueeColor, wxColour(255, 255, 255));
        EXPECT_EQ(m.m_direction, 0);
        EXPECT_EQ(m.m_scrollDelay, 90);
        EXPECT_EQ(m.m_scrollAmount, 6);
        EXPECT_EQ(m.m_loop, 0);
        EXPECT_EQ(m.m_behaviour, 0);
        EXPECT_FALSE(m.m_pauseOnMouseOver);
        EXPECT_EQ(m.BackgroundColor, wxColour(147, 190, 235));
        EXPECT_EQ(m.BackgroundMode, 2);
        EXPECT_EQ(m.BorderColor, wxColour(0, 0, 0));
        EXPECT_TRUE(m.m_fixedHeight);
        EXPECT_EQ(m.BorderWidth, 0);
        EXPECT_EQ(m.BorderStyle, 3);
        EXPECT_EQ(m.VerticalAlign, 0);
        EXPECT_TRUE(m.RefreshCache);
        EXPECT_TRUE(m.OuterHTMLOnly);
        EXPECT_FALSE(m.m_publishAsImage);
        EXPECT_FALSE(m.UseDIV());
        EXPECT_EQ(m.GetCustomStyle(), "overflow:hidden;");
        EXPECT_EQ(m.GetBkColor(), "");
        m.BackgroundMode = 0;
        EXPECT_EQ(m.GetBkColor(), "#93BEEB");
        EXPECT_EQ(m.GetURLCount(), 0);
        EXPECT_TRUE(m.IsKindOf(wxCLASSINFO(CWebText)));
    }

    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16004);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebMarquee");
    EXPECT_EQ(kind->TypeName, "Marquee");
    EXPECT_EQ(kind->ImageIndex, 5);
    EXPECT_NE(kind->FirstUse, nullptr);
    EXPECT_STREQ(wxCLASSINFO(CWebMarquee)->GetBaseClassName1(), wxT("CWebText"));
    std::unique_ptr<CZelvanObject> byName(CObjectKindRegistry::Get().CreateObject("CWebMarquee"));
    EXPECT_TRUE(wxDynamicCast(byName.get(), CWebMarquee));
    std::unique_ptr<CZelvanObject> byTool(CObjectKindRegistry::Get().CreateObjectForTool(16004, wxRect(3, 4, 50, 20)));
    ASSERT_TRUE(wxDynamicCast(byTool.get(), CWebMarquee));
    EXPECT_EQ(byTool->Rect, wxRect(3, 4, 50, 20));
}

// The record is the whole rich-text record, then the marquee's ten items;
// reading brings back the text and every setting.
TEST(WebMarqueeRecord, BytesRoundTrip)
{
    REQUIRE_DISPLAY();
    CWebMarquee marquee;
    FillMarquee(marquee);
    MarqueeTextPartOf textPart{marquee};
    ArchiveBytes::Bytes expected = StoreRecord(textPart, BodyVersionCurrent);
    ArchiveBytes::Append(expected,
                         MarqueeItems("Own text", 2, 120, 9, 4, 2, 3, wxColour(9, 8, 7), true).Get());
    const ArchiveBytes::Bytes written = StoreRecord(marquee, BodyVersionCurrent);
    EXPECT_EQ(written, expected);

    CWebMarquee read;
    ASSERT_TRUE(LoadRecord(written, read, BodyVersionCurrent));
    EXPECT_EQ(read.Buffer().GetText(), "Breaking news\nmore");
    wxRichTextObject* link = RunAt(read.Buffer(), 1, 0);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetAttributes().GetURL(), "http://example.com/n?a=1&b=2");
    EXPECT_EQ(CRichTextLinkProperties::GetTarget(*link), "_blank");
    EXPECT_EQ(read.Name, "Marquee2");
    EXPECT_EQ(read.Rect, wxRect(5, 6, 170, 40));
    EXPECT_EQ(read.m_marqueeText, "Own text");
    EXPECT_EQ(read.m_marqueeColor, wxColour(1, 2, 3));
    EXPECT_EQ(read.m_direction, 2);
    EXPECT_EQ(read.m_scrollDelay, 120);
    EXPECT_EQ(read.m_scrollAmount, 9);
    EXPECT_EQ(read.m_loop, 4);
    EXPECT_EQ(read.m_behaviour, 2);
    EXPECT_EQ(read.BorderWidth, 3);
    EXPECT_EQ(read.BorderColor, wxColour(9, 8, 7));
    EXPECT_TRUE(read.m_pauseOnMouseOver);

    // The same items follow whatever the body version: an older body reads
    // them all the same.
    CWebMarquee old;
    MarqueeTextPartOf oldPart{marquee};
    ArchiveBytes::Bytes oldBody = StoreRecord(oldPart, 168);
    ArchiveBytes::Append(oldBody, MarqueeItems("Own text", 2, 120, 9, 4, 2, 3, wxColour(9, 8, 7), true).Get());
    ASSERT_TRUE(LoadRecord(oldBody, old, 168));
    EXPECT_EQ(old.m_loop, 4);
    EXPECT_TRUE(old.m_pauseOnMouseOver);
}

// Records made at the format's structure: a second border copy unlike the
// first wins; out-of-range settings are read as stored; a record cut short
// or with a wrong item fails.
TEST(WebMarqueeRecord, CraftedRecords)
{
    REQUIRE_DISPLAY();
    CWebMarquee source;
    FillMarquee(source);
    MarqueeTextPartOf textPart{source};
    const ArchiveBytes::Bytes textBytes = StoreRecord(textPart, BodyVersionCurrent);

    {
        ArchiveBytes::Bytes body = textBytes;
        ArchiveBytes::Append(body, MarqueeItems("", 7, -5, 100000, -1, -1, 11, wxColour(200, 100, 50), false).Get());
        CWebMarquee read;
        ASSERT_TRUE(LoadRecord(body, read, BodyVersionCurrent));
        EXPECT_EQ(read.BorderWidth, 11);
        EXPECT_EQ(read.BorderColor, wxColour(200, 100, 50));
        EXPECT_EQ(read.m_direction, 7);
        // The delay and the step are held to their ranges.
        EXPECT_EQ(read.m_scrollDelay, 0);
        EXPECT_EQ(read.m_scrollAmount, MaxArchivedSpacing);
        EXPECT_EQ(read.m_loop, -1);
        EXPECT_EQ(read.m_behaviour, -1);
        EXPECT_EQ(read.m_marqueeText, "");
    }

    const ArchiveBytes::Bytes whole = [&] {
        ArchiveBytes::Bytes body = textBytes;
        ArchiveBytes::Append(body, MarqueeItems("x", 0, 1, 2, 3, 1, 0, wxColour(0, 0, 0), true).Get());
        return body;
    }();
    // Cut anywhere inside the marquee's items, or inside the text's part.
    for (size_t cut : {whole.size() - 1, whole.size() - 2, textBytes.size() + 3, textBytes.size(),
                       textBytes.size() / 2, size_t(1)})
    {
        SCOPED_TRACE(cut);
        CWebMarquee read;
        EXPECT_FALSE(LoadRecord(ArchiveBytes::Bytes(whole.begin(), whole.begin() + cut), read, BodyVersionCurrent));
    }

    // An integer where the marquee's text belongs, and a string whose length
    // claims far more than the file holds.
    ItemBytes wrong;
    wrong.Int(5);
    ArchiveBytes::Bytes wrongBody = textBytes;
    ArchiveBytes::Append(wrongBody, wrong.Get());
    ArchiveBytes::Append(wrongBody, ItemBytes().Color(1, 2, 3).Get());
    CWebMarquee wrongRead;
    EXPECT_FALSE(LoadRecord(wrongBody, wrongRead, BodyVersionCurrent));

    ArchiveBytes::Bytes hugeBody = textBytes;
    ArchiveBytes::Bytes hugeString = ItemBytes().Str("abc").Get();
    // The string item's length follows its one-byte tag.
    hugeString[1] = 0xff;
    hugeString[2] = 0xff;
    hugeString[3] = 0xff;
    hugeString[4] = 0x3f;
    ArchiveBytes::Append(hugeBody, hugeString);
    CWebMarquee hugeRead;
    EXPECT_FALSE(LoadRecord(hugeBody, hugeRead, BodyVersionCurrent));
}

// A copy keeps the text and every setting, and takes the source's
// identity; added to a page it belongs to that page.
TEST(WebMarqueeRecord, CloneKeepsTextAndSettings)
{
    REQUIRE_DISPLAY();
    TextOnPage site;
    auto* marquee = new CWebMarquee(wxRect(10, 10, 200, 40));
    site.doc.Add(site.page, marquee);
    marquee->Buffer().Clear();
    FillMarquee(*marquee);
    marquee->BorderStyle = 5;
    marquee->Visible = false;
    marquee->GroupID = 7;
    marquee->Locked = true;

    std::unique_ptr<CZelvanObject> loose(marquee->Clone(nullptr, nullptr));
    CZelvanObject* added = marquee->Clone(&site.doc, site.page);
    for (CZelvanObject* object : {loose.get(), added})
    {
        CWebMarquee* copy = wxDynamicCast(object, CWebMarquee);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Buffer().GetText(), "Breaking news\nmore");
        EXPECT_EQ(copy->m_marqueeText, "Own text");
        EXPECT_EQ(copy->m_marqueeColor, wxColour(1, 2, 3));
        EXPECT_EQ(copy->m_direction, 2);
        EXPECT_EQ(copy->m_scrollDelay, 120);
        EXPECT_EQ(copy->m_scrollAmount, 9);
        EXPECT_EQ(copy->m_loop, 4);
        EXPECT_EQ(copy->m_behaviour, 2);
        EXPECT_EQ(copy->BorderStyle, 5);
        EXPECT_EQ(copy->BorderWidth, 3);
        EXPECT_EQ(copy->BorderColor, wxColour(9, 8, 7));
        EXPECT_TRUE(copy->m_pauseOnMouseOver);
        EXPECT_EQ(copy->Name, "Marquee2");
        EXPECT_EQ(copy->ObjectID, marquee->ObjectID);
        EXPECT_FALSE(copy->Visible);
        EXPECT_EQ(copy->GroupID, 7);
        EXPECT_TRUE(copy->Locked);
        EXPECT_EQ(copy->Rect, marquee->Rect);
    }
    const auto& objects = site.page->Page.Objects;
    EXPECT_NE(std::find(objects.begin(), objects.end(), added), objects.end());
}

// Initialize with a text and a number changes nothing.
TEST(WebMarqueeRecord, InitializeWithANumberDoesNothing)
{
    REQUIRE_DISPLAY();
    CWebMarquee marquee(wxRect(0, 0, 100, 30));
    marquee.Buffer().Clear();
    AddParagraph(marquee.Buffer(), {{"keep", Plain()}});
    wxString text = "other";
    marquee.Initialize(text, 3);
    EXPECT_EQ(marquee.Buffer().GetText(), "keep");
    EXPECT_EQ(marquee.m_marqueeText, "Marquee");
    EXPECT_EQ(text, "other");
}

// In an object list (project file, undo snapshot, clipboard) the class name
// brings the marquee back; a marquee name over a plain text's record fails.
TEST(WebMarqueeRecord, ObjectListByClassName)
{
    REQUIRE_DISPLAY();
    CWebMarquee source;
    FillMarquee(source);
    struct MarqueeListWriter
    {
        CWebMarquee& marquee;
        bool Serialize(wxSerialize& archive) { return WriteObjectList(archive, {&marquee}); }
    } writer{source};
    const ArchiveBytes::Bytes list = StoreRecord(writer, BodyVersionCurrent);

    struct MarqueeListReader
    {
        std::unique_ptr<CZelvanObject> read;
        bool Serialize(wxSerialize& archive)
        {
            int count = 0;
            archive >> count;
            if (count != 1)
                return false;
            read = ReadListedObject(archive, nullptr, nullptr);
            return read != nullptr;
        }
    } reader;
    ASSERT_TRUE(LoadRecord(list, reader, BodyVersionCurrent));
    auto* marquee = wxDynamicCast(reader.read.get(), CWebMarquee);
    ASSERT_NE(marquee, nullptr);
    EXPECT_EQ(marquee->Buffer().GetText(), "Breaking news\nmore");
    EXPECT_EQ(marquee->m_direction, 2);
    EXPECT_TRUE(marquee->m_pauseOnMouseOver);

    // The class name of a marquee before a text's record: the marquee's
    // items are missing.
    CWebText text;
    text.Name = "Text1";
    ItemBytes crafted;
    crafted.Int(1).Str("CWebMarquee");
    ArchiveBytes::Bytes body = crafted.Get();
    ArchiveBytes::Append(body, StoreRecord(text, BodyVersionCurrent));
    MarqueeListReader craftedReader;
    EXPECT_FALSE(LoadRecord(body, craftedReader, BodyVersionCurrent));
    EXPECT_EQ(craftedReader.read, nullptr);
}
