// The text object's model: defaults and registration, its record byte for
// byte with the body versions that gate its later items, the rich text with
// the link properties of its runs kept through the record and through
// copies, and crafted records.

#include "objects/text/WebTextTestSupport.h"
#include "support/ArchiveBytes.h"
#include "support/ObjectBaseExtras.h"
#include "support/PictureBytes.h"
#include "support/LogCapture.h"
#include "support/RecordArchive.h"

#include "document/ObjectKindRegistry.h"
#include "foundation/FileVersions.h"
#include "editor/ZelvanDataObjects.h"
#include "objects/text/RichTextXmlReader.h"
#include "objects/text/RichTextXmlWriter.h"
#include "objects/text/WebTableCell.h"

#include <wx/dcmemory.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/richtext/richtextxml.h>

#include <gtest/gtest.h>

#include <malloc.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using ArchiveBytes::ItemBytes;
using namespace text_test;

namespace
{
struct TextBaseRecordOf
{
    CZelvanObject& object;
    bool Serialize(wxSerialize& archive) { return object.CZelvanObject::Serialize(archive); }
};

ArchiveBytes::Bytes XmlOf(wxRichTextBuffer& buffer)
{
    wxMemoryOutputStream out;
    wxRichTextXMLHandler handler;
    EXPECT_TRUE(handler.SaveFile(&buffer, out));
    ArchiveBytes::Bytes bytes(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// A data record item: "r", the length, the bytes.
ArchiveBytes::Bytes DataRecord(const ArchiveBytes::Bytes& data)
{
    ArchiveBytes::Bytes bytes{'r'};
    ArchiveBytes::PutUint32(bytes, static_cast<std::uint32_t>(data.size()));
    ArchiveBytes::Append(bytes, data);
    return bytes;
}

// A text whose every stored field differs from its default, with a bold run
// and a link carrying target, title and class.
void FillText(CWebText& text)
{
    text.Rect = wxRect(5, 6, 170, 80);
    text.Name = "Text3";
    text.Buffer().SetBasicStyle(Plain());
    AddParagraph(text.Buffer(), {{"Hello ", Plain()}, {"bold", Bold()}});
    AddParagraph(text.Buffer(),
                 {{"go", LinkTo("http://example.com/a?b=1&c=2"), "_blank", "A \"title\" <x>", "nav"}});
    text.BackgroundImage = "http://example.com/back.png";
    text.m_publishAsImage = true;
    text.m_imageFileName = "img0007.png";
    text.m_reservedColor = wxColour(1, 2, 3);
    text.m_reservedFlag = true;
    text.m_overflow = 3;
    text.BorderWidth = 4;
    text.BorderColor = wxColour(9, 8, 7);
    text.m_imageType = 1;
    text.m_includeTextInAlt = true;
    text.m_compatibility = 1;
    text.m_defragment = true;
}

ArchiveBytes::Bytes OwnItems(CWebText& text, int version)
{
    ItemBytes items;
    items.Raw(DataRecord(XmlOf(text.Buffer())));
    items.Str(text.BackgroundImage).Bool(text.m_publishAsImage).Str(text.m_imageFileName).Color(1, 2, 3);
    items.Bool(text.m_reservedFlag).Int(text.m_overflow).Int(text.BorderWidth).Color(9, 8, 7);
    if (version >= 110)
        items.Int(text.m_imageType).Bool(text.m_includeTextInAlt).Int(text.m_compatibility);
    if (version >= 168)
        items.Bool(text.m_defragment);
    return items.Get();
}

void ExpectSameText(CWebText& read)
{
    EXPECT_EQ(read.Buffer().GetText(), "Hello bold\ngo");
    wxRichTextObject* bold = RunAt(read.Buffer(), 0, 1);
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(bold->GetAttributes().GetFontWeight(), wxFONTWEIGHT_BOLD);
    wxRichTextObject* link = RunAt(read.Buffer(), 1, 0);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetAttributes().GetURL(), "http://example.com/a?b=1&c=2");
    EXPECT_EQ(CRichTextLinkProperties::GetTarget(*link), "_blank");
    EXPECT_EQ(CRichTextLinkProperties::GetTitle(*link), "A \"title\" <x>");
    EXPECT_EQ(CRichTextLinkProperties::GetClass(*link), "nav");
}
// Reads the record into the text with the document, which outlives the read.
bool ReadWithDocument(CZelvanDoc& doc, const ArchiveBytes::Bytes& body, CWebText& text)
{
    ArchiveBytes::Bytes all = ArchiveBytes::Preamble();
    ArchiveBytes::Append(all, body);
    wxMemoryInputStream in(all.data(), all.size());
    wxSerialize archive(in, 0);
    doc.BodyVersion = BodyVersionCurrent;
    archive.Document = &doc;
    return text.Serialize(archive);
}
} // namespace

TEST(WebTextRecord, NewTextDefaultsAndKind)
{
    CWebText text(wxRect(0, 0, 50, 20));
    EXPECT_EQ(text.GetName(), "Text");
    EXPECT_EQ(text.GetImageIndex(), 1);
    EXPECT_EQ(text.BackgroundMode, 2);
    EXPECT_EQ(text.BorderStyle, 3);
    EXPECT_EQ(text.BorderWidth, 0);
    EXPECT_EQ(text.BorderColor, wxColour(192, 192, 192));
    EXPECT_EQ(text.m_overflow, 1);
    EXPECT_EQ(text.m_imageType, 0);
    EXPECT_EQ(text.m_compatibility, 0);
    EXPECT_FALSE(text.m_defragment);
    EXPECT_FALSE(text.m_publishAsImage);
    EXPECT_EQ(text.m_reservedColor, wxColour(255, 255, 255));
    EXPECT_EQ(text.HorizontalAlign, 0);
    EXPECT_EQ(text.VerticalAlign, 0);
    EXPECT_TRUE(text.OuterHTMLOnly);
    EXPECT_TRUE(text.RefreshCache);
    EXPECT_EQ(text.Buffer().GetLeftMargin(), 0);
    EXPECT_EQ(text.Buffer().GetTopMargin(), 0);
    EXPECT_TRUE(text.UseDIV());
    EXPECT_EQ(text.GetURLCount(), 0);

    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16002);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebText");
    EXPECT_EQ(kind->TypeName, "Text");
    EXPECT_EQ(kind->ImageIndex, 1);
    std::unique_ptr<CZelvanObject> made(CObjectKindRegistry::Get().CreateObject("CWebText"));
    EXPECT_TRUE(wxDynamicCast(made.get(), CWebText));
}

// The record is the base record, the rich text as XML in a data record and
// the text's items; each body version reads exactly the items it has, and
// the rich text comes back with its link properties.
TEST(WebTextRecord, BytesRoundTripAndVersionGates)
{
    REQUIRE_DISPLAY();
    const struct
    {
        int version;
        bool hasImageOptions;
        bool hasDefragment;
    } cases[] = {
        {BodyVersionCurrent, true, true},
        {168, true, true},
        {167, true, false},
        {120, true, false},
        {119, true, false},
        {110, true, false},
        {109, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.version);
        CWebText text;
        FillText(text);
        TextBaseRecordOf base{text};
        ArchiveBytes::Bytes body = StoreRecord(base, c.version);
        if (c.version < BodyVersionObjectBaseExtras)
            body.resize(body.size() - ObjectBaseExtras(text).size());
        // Writing always writes every item.
        ArchiveBytes::Bytes written = StoreRecord(text, BodyVersionCurrent);
        ArchiveBytes::Bytes expectedWritten = StoreRecord(base, BodyVersionCurrent);
        ArchiveBytes::Append(expectedWritten, OwnItems(text, BodyVersionCurrent));
        EXPECT_EQ(written, expectedWritten);

        ArchiveBytes::Append(body, OwnItems(text, c.version));
        CWebText read;
        ASSERT_TRUE(LoadRecord(body, read, c.version));
        ExpectSameText(read);
        EXPECT_EQ(read.Rect, text.Rect);
        EXPECT_EQ(read.Name, "Text3");
        EXPECT_EQ(read.BackgroundImage, text.BackgroundImage);
        EXPECT_TRUE(read.m_publishAsImage);
        EXPECT_EQ(read.m_imageFileName, "img0007.png");
        EXPECT_EQ(read.m_reservedColor, wxColour(1, 2, 3));
        EXPECT_TRUE(read.m_reservedFlag);
        EXPECT_EQ(read.m_overflow, 3);
        EXPECT_EQ(read.BorderWidth, 4);
        EXPECT_EQ(read.BorderColor, wxColour(9, 8, 7));
        EXPECT_EQ(read.m_imageType, c.hasImageOptions ? 1 : 0);
        EXPECT_EQ(read.m_includeTextInAlt, c.hasImageOptions);
        EXPECT_EQ(read.m_compatibility, c.hasImageOptions ? 1 : 0);
        EXPECT_EQ(read.m_defragment, c.hasDefragment);
        EXPECT_TRUE(read.RefreshCache);
    }
}

// The bytes of a PNG whose header claims width x height; no pixel data.
ArchiveBytes::Bytes PngHeaderClaiming(std::uint32_t width, std::uint32_t height)
{
    ArchiveBytes::Bytes bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    ArchiveBytes::PutUint32(bytes, width);
    ArchiveBytes::PutUint32(bytes, height);
    ArchiveBytes::Append(bytes, {8, 2, 0, 0, 0, 0, 0, 0, 0});
    return bytes;
}

std::string HexOf(const unsigned char* data, size_t size)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (size_t i = 0; i < size; ++i)
    {
        hex.push_back(digits[data[i] >> 4]);
        hex.push_back(digits[data[i] & 15]);
    }
    return hex;
}

// Replaces the first "from" inside the rich text of an archive (a record or
// a clipboard payload) and mends the length of the data record holding it.
void ReplaceInRichText(ArchiveBytes::Bytes& archive, const std::string& from, const std::string& to)
{
    std::string text(archive.begin(), archive.end());
    const size_t at = text.find(from);
    const size_t xml = text.rfind("<?xml", at);
    ASSERT_NE(at, std::string::npos);
    ASSERT_NE(xml, std::string::npos);
    ASSERT_GE(xml, 5u);
    ASSERT_EQ(text[xml - 5], 'r');
    std::uint32_t length = 0;
    for (size_t i = xml - 4; i < xml; ++i)
        length = (length << 8) | static_cast<unsigned char>(text[i]);
    length = static_cast<std::uint32_t>(length + to.size() - from.size());
    text.replace(at, from.size(), to);
    archive.assign(text.begin(), text.end());
    for (int i = 0; i < 4; ++i)
        archive[xml - 4 + i] = static_cast<unsigned char>(length >> (24 - 8 * i));
}

// The pictures of the rich text, in boxes too, in order.
void CollectPictures(wxRichTextCompositeObject& parent, std::vector<wxRichTextImage*>& pictures)
{
    for (wxRichTextObject* child : parent.GetChildren())
    {
        if (auto* picture = dynamic_cast<wxRichTextImage*>(child))
            pictures.push_back(picture);
        else if (auto* composite = dynamic_cast<wxRichTextCompositeObject*>(child))
            CollectPictures(*composite, pictures);
    }
}

// A text "before " + a 4 x 3 picture, "after", then a text box of two
// paragraphs, each holding only the marked 5 x 5 picture.
void FillWithPictures(wxRichTextBuffer& buffer, const wxImage& small, const wxImage& marked)
{
    buffer.SetBasicStyle(Plain());
    wxRichTextParagraph* first = AddParagraph(buffer, {{"before ", Plain()}});
    wxRichTextImageBlock smallBlock;
    smallBlock.MakeImageBlock(const_cast<wxImage&>(small), wxBITMAP_TYPE_PNG);
    first->AppendChild(new wxRichTextImage(smallBlock, first));
    AddParagraph(buffer, {{"after", Plain()}});
    auto* box = new wxRichTextBox(&buffer);
    buffer.AppendChild(box);
    wxRichTextImageBlock markedBlock;
    markedBlock.MakeImageBlock(const_cast<wxImage&>(marked), wxBITMAP_TYPE_PNG);
    for (int i = 0; i < 2; ++i)
    {
        auto* inBox = new wxRichTextParagraph(box);
        box->AppendChild(inBox);
        inBox->AppendChild(new wxRichTextImage(markedBlock, inBox));
    }
    buffer.UpdateRanges();
}

// Records made at the format's structure: rich text the XML reader refuses
// still lets the rest be read; a data record claiming more bytes than the
// file holds, a missing item or a wrong tag fails without reading on.
TEST(WebTextRecord, CraftedRecords)
{
    REQUIRE_DISPLAY();
    CWebText source;
    FillText(source);
    TextBaseRecordOf base{source};
    const ArchiveBytes::Bytes baseBytes = StoreRecord(base, BodyVersionCurrent);

    auto withText = [&](const ArchiveBytes::Bytes& textItem) {
        ArchiveBytes::Bytes body = baseBytes;
        ArchiveBytes::Append(body, textItem);
        ItemBytes rest;
        rest.Str("").Bool(false).Str("img0002.png").Color(1, 1, 1).Bool(false).Int(2).Int(1).Color(5, 5, 5);
        rest.Int(0).Bool(false).Int(0).Bool(false);
        ArchiveBytes::Append(body, rest.Get());
        return body;
    };

    const std::string garbage = "<?xml version=\"1.0\"?><richtext><paragraphlayout><paragraph><text>x";
    const std::string deep = std::string(2000, '<') + "a";
    for (const std::string& xml : {garbage, deep, std::string("\x00\xff\xfe", 3)})
    {
        CWebText read;
        ASSERT_TRUE(LoadRecord(withText(DataRecord(ArchiveBytes::Bytes(xml.begin(), xml.end()))), read,
                               BodyVersionCurrent));
        EXPECT_EQ(read.m_imageFileName, "img0002.png");
        EXPECT_EQ(read.m_overflow, 2);
        EXPECT_EQ(read.BorderColor, wxColour(5, 5, 5));
    }

    // A margin the reader cannot parse reads as 0, so the text saves the same
    // bytes every time (before, the first save dropped it and the next one
    // wrote it back).
    const std::string badMargin =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<richtext version=\"1.0.0.0\" "
        "xmlns=\"http://www.wxwidgets.org\">\n  <paragraphlayout margin-left=\"0,4098\" margin-right=\"0,4098\" "
        "margin-top=\"0,4098\" margin-bottom=\"0,40:8\">\n  </paragraphlayout>\n</richtext>";
    CWebText first;
    ASSERT_TRUE(LoadRecord(withText(DataRecord(ArchiveBytes::Bytes(badMargin.begin(), badMargin.end()))), first,
                           BodyVersionCurrent));
    const ArchiveBytes::Bytes saved = StoreRecord(first, BodyVersionCurrent);
    CWebText second;
    ASSERT_TRUE(LoadRecord(saved, second, BodyVersionCurrent));
    EXPECT_EQ(StoreRecord(second, BodyVersionCurrent), saved);

    // Margins beyond the coordinate bound are held to it, at both ends.
    const std::string farMargins =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<richtext version=\"1.0.0.0\" "
        "xmlns=\"http://www.wxwidgets.org\">\n  <paragraphlayout margin-left=\"40000,4098\" "
        "margin-right=\"-40000,4098\" margin-top=\"2147483647,4098\" margin-bottom=\"-2147483648,4098\">\n"
        "  </paragraphlayout>\n</richtext>";
    CWebText far;
    ASSERT_TRUE(LoadRecord(withText(DataRecord(ArchiveBytes::Bytes(farMargins.begin(), farMargins.end()))), far,
                           BodyVersionCurrent));
    const wxTextAttrDimensions& margins = far.Buffer().GetAttributes().GetTextBoxAttr().GetMargins();
    EXPECT_EQ(margins.GetLeft().GetValue(), 32767);
    EXPECT_EQ(margins.GetRight().GetValue(), -32767);
    EXPECT_EQ(margins.GetTop().GetValue(), 32767);
    EXPECT_EQ(margins.GetBottom().GetValue(), -32767);

    // An empty data record is an empty text.
    CWebText empty;
    ASSERT_TRUE(LoadRecord(withText(DataRecord({})), empty, BodyVersionCurrent));
    EXPECT_EQ(empty.Buffer().GetText(), "");

    // A length far beyond the input.
    ArchiveBytes::Bytes huge{'r'};
    ArchiveBytes::PutUint32(huge, 0x3fffffff);
    huge.push_back('<');
    CWebText hugeRead;
    EXPECT_FALSE(LoadRecord(withText(huge), hugeRead, BodyVersionCurrent));

    // A string where the data record belongs.
    ItemBytes wrongTag;
    wrongTag.Str("<richtext/>");
    CWebText wrongRead;
    EXPECT_FALSE(LoadRecord(withText(wrongTag.Get()), wrongRead, BodyVersionCurrent));

    // The record cut in the middle of the text's items.
    ArchiveBytes::Bytes cut = withText(DataRecord({}));
    cut.resize(cut.size() - 12);
    CWebText cutRead;
    EXPECT_FALSE(LoadRecord(cut, cutRead, BodyVersionCurrent));
}

// A picture inside the text is decoded when the text is laid out: one whose
// header claims more pixels than a picture may have is taken out of the text
// when the record is read (before, a small project claiming huge pictures
// took gigabytes), in a text box as well, in a table cell's text and in
// objects pasted from the clipboard. The text and the pictures within the
// bound stay.
TEST(WebTextRecord, PicturesOverThePixelBoundAreDropped)
{
    REQUIRE_DISPLAY();
    PictureBytes::EnsureImageHandlers();
    wxImage small(4, 3);
    small.SetRGB(wxRect(0, 0, 4, 3), 10, 20, 30);
    wxImage marked(5, 5);
    marked.SetRGB(wxRect(0, 0, 5, 5), 200, 100, 50);
    wxRichTextImageBlock markedBlock;
    ASSERT_TRUE(markedBlock.MakeImageBlock(marked, wxBITMAP_TYPE_PNG));
    const std::string markedHex = HexOf(markedBlock.GetData(), markedBlock.GetDataSize());
    const ArchiveBytes::Bytes huge = PngHeaderClaiming(60000, 60000);
    const std::string hugeHex = HexOf(huge.data(), huge.size());

    auto expectDropped = [&](CWebText& read) {
        const wxString text = read.Buffer().GetText();
        EXPECT_NE(text.Find("before "), wxNOT_FOUND);
        EXPECT_NE(text.Find("after"), wxNOT_FOUND);
        std::vector<wxRichTextImage*> pictures;
        CollectPictures(read.Buffer(), pictures);
        ASSERT_EQ(pictures.size(), 2u);
        wxImage first;
        wxImage second;
        ASSERT_TRUE(pictures[0]->GetImageBlock().Load(first));
        ASSERT_TRUE(pictures[1]->GetImageBlock().Load(second));
        EXPECT_EQ(first.GetSize(), wxSize(4, 3));
        EXPECT_EQ(second.GetSize(), wxSize(5, 5));
    };

    // The text object's record; the first marked picture claims the huge size
    // (its paragraph is left empty, and the text is laid out all the same).
    CWebText source;
    FillWithPictures(source.Buffer(), small, marked);
    ArchiveBytes::Bytes record = StoreRecord(source, BodyVersionCurrent);
    ReplaceInRichText(record, markedHex, hugeHex);
    CWebText read;
    ASSERT_TRUE(LoadRecord(record, read, BodyVersionCurrent));
    expectDropped(read);

    // A table cell's record holds its text the same way.
    CWebTableCell cell(wxRect(0, 0, 80, 40));
    FillWithPictures(cell.Buffer(), small, marked);
    ArchiveBytes::Bytes cellRecord = StoreRecord(cell, BodyVersionCurrent);
    ReplaceInRichText(cellRecord, markedHex, hugeHex);
    CWebTableCell cellRead;
    ASSERT_TRUE(LoadRecord(cellRecord, cellRead, BodyVersionCurrent));
    expectDropped(cellRead);

    // Objects pasted from the clipboard are read through the same record.
    {
        wxList copied;
        copied.Append(&source);
        CZelvanDataObjects copy(copied);
        ASSERT_GT(copy.GetPayloadSize(), 0u);
        ArchiveBytes::Bytes payload(copy.GetPayload(), copy.GetPayload() + copy.GetPayloadSize());
        ReplaceInRichText(payload, markedHex, hugeHex);
        wxList none;
        CZelvanDataObjects paste(none);
        ASSERT_TRUE(paste.SetData(paste.GetPreferredFormat(), payload.size(), payload.data()));
        wxList pasted;
        ASSERT_TRUE(paste.GetObjects(pasted, nullptr));
        ASSERT_EQ(pasted.GetCount(), 1u);
        std::unique_ptr<CZelvanObject> object(static_cast<CZelvanObject*>(pasted.GetFirst()->GetData()));
        auto* text = wxDynamicCast(object.get(), CWebText);
        ASSERT_NE(text, nullptr);
        expectDropped(*text);
    }

    // Bytes that are no picture of the stated type, or a picture within the
    // pixel bound but of another type than stated, are dropped too: the
    // decoder of the stated type would read them.
    wxImage jpegSource(6, 6);
    wxMemoryOutputStream jpegOut;
    ASSERT_TRUE(jpegSource.SaveFile(jpegOut, wxBITMAP_TYPE_JPEG));
    std::vector<unsigned char> jpeg(jpegOut.GetLength());
    jpegOut.CopyTo(jpeg.data(), jpeg.size());
    for (const std::string& replacement : {std::string("00112233445566778899"), HexOf(jpeg.data(), jpeg.size())})
    {
        ArchiveBytes::Bytes other = StoreRecord(source, BodyVersionCurrent);
        ReplaceInRichText(other, markedHex, replacement);
        CWebText otherRead;
        ASSERT_TRUE(LoadRecord(other, otherRead, BodyVersionCurrent));
        expectDropped(otherRead);
    }
}

// A copy carries the text with its link properties and the object's fields;
// added to a document it keeps the source's id and name, never its picture's
// name.
TEST(WebTextRecord, CloneKeepsTextIdAndName)
{
    REQUIRE_DISPLAY();
    TextOnPage site;
    FillText(*site.text);
    site.text->m_padding = 3;
    site.text->Name = "Text3";
    const int id = site.text->ObjectID;

    std::unique_ptr<CWebText> loose(static_cast<CWebText*>(site.text->Clone(nullptr, nullptr)));
    ExpectSameText(*loose);
    EXPECT_EQ(loose->m_imageFileName, "");
    EXPECT_EQ(loose->m_padding, 3);
    EXPECT_EQ(loose->m_overflow, 3);
    EXPECT_TRUE(loose->m_defragment);
    EXPECT_EQ(loose->m_reservedColor, wxColour(1, 2, 3));
    EXPECT_EQ(loose->Name, "Text3");

    auto* added = static_cast<CWebText*>(site.text->Clone(&site.doc, site.page));
    EXPECT_EQ(added->ObjectID, id);
    EXPECT_EQ(added->Name, "Text3");
    EXPECT_EQ(added->Rect, site.text->Rect);
    EXPECT_EQ(added->m_imageFileName, "");
    ExpectSameText(*added);
}

// The background image file is the one asset whatever the index; a text
// object's own links do not count as links of m_html.
TEST(WebTextRecord, AssetsStylesAndNames)
{
    CWebText text(wxRect(0, 0, 10, 10));
    EXPECT_EQ(text.GetAssetCount(), 0);
    wxString file = "/pictures/back.png";
    text.SetAssetFileName(5, file);
    EXPECT_TRUE(text.AssetsModified);
    EXPECT_EQ(text.GetAssetCount(), 1);
    EXPECT_EQ(text.GetAssetFileName(0), file);
    EXPECT_EQ(text.GetAssetFileName(3), file);

    wxRichTextAttr styled = Plain();
    styled.SetCharacterStyleName("Heading");
    wxRichTextAttr other = Plain();
    other.SetCharacterStyleName("Note");
    AddParagraph(text.Buffer(), {{"a", styled}, {"b", LinkTo("page.html")}, {"c", styled}, {"d", other}});
    wxArrayString styles;
    text.GetStyles(styles);
    ASSERT_EQ(styles.GetCount(), 2u);
    EXPECT_EQ(styles[0], "Heading");
    EXPECT_EQ(styles[1], "Note");
    EXPECT_EQ(text.GetURLCount(), 0);

    text.m_imageFileName = "img0004.png";
    wxArrayString names;
    text.GetGeneratedImageNames(names);
    ASSERT_EQ(names.GetCount(), 1u);
    EXPECT_EQ(names[0], "img0004.png");
    text.ResetUniqueName();
    EXPECT_EQ(text.m_imageFileName, "");
}

// A border width read from a file is held to the inspector's range, so that
// publishing's sizes (the width less twice the border) never overflow.
TEST(WebTextRecord, CraftedBorderWidthIsBounded)
{
    REQUIRE_DISPLAY();
    for (const auto& c : {std::make_pair(INT_MAX, 99), std::make_pair(INT_MIN, 0), std::make_pair(100, 99),
                          std::make_pair(-1, 0), std::make_pair(12, 12)})
    {
        SCOPED_TRACE(c.first);
        CWebText source(wxRect(0, 0, 300, 100));
        FillText(source);
        source.BorderWidth = c.first;
        CWebText read;
        ASSERT_TRUE(LoadRecord(StoreRecord(source, BodyVersionCurrent), read, BodyVersionCurrent));
        EXPECT_EQ(read.BorderWidth, c.second);
        read.GetCSS();
    }
}

// A link with a target, title or class whose text holds a quote, a line
// break or a tab keeps its text through a save and a reload. Read back, the
// pieces between those characters are runs of their own; from then on the
// text saves to the bytes it was read from.
TEST(WebTextRecord, LinkTextCutBySymbolsSurvivesReloading)
{
    REQUIRE_DISPLAY();
    const wxString texts[] = {
        "say \"hi\"",
        "two" + wxString(wxUniChar(29)) + "lines",
        "\"quoted\" with a blank last ",
        "tab\there",
    };
    for (const wxString& link : texts)
    {
        SCOPED_TRACE(link.ToStdString());
        CWebText text;
        text.SetBasicStyle(nullptr);
        AddParagraph(text.Buffer(), {{"before ", Plain()}, {link, LinkTo("http://example.com/"), "_blank", "T", "nav"}});
        const ArchiveBytes::Bytes saved = StoreRecord(text, BodyVersionCurrent);
        CWebText read;
        ASSERT_TRUE(LoadRecord(saved, read, BodyVersionCurrent));
        EXPECT_EQ(read.Buffer().GetText(), "before " + link);
        const ArchiveBytes::Bytes again = StoreRecord(read, BodyVersionCurrent);
        CWebText reread;
        ASSERT_TRUE(LoadRecord(again, reread, BodyVersionCurrent));
        EXPECT_EQ(reread.Buffer().GetText(), "before " + link);
        EXPECT_EQ(StoreRecord(reread, BodyVersionCurrent), again);
    }
}

namespace
{
// Heap in use as the C library counts it, mapped blocks included.
size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The record of a text of the paragraphs, its XML as the program writes it
// or with a comment in it, which only the parser reads.
ArchiveBytes::Bytes ParagraphsRecord(int paragraphs, bool commented)
{
    CWebText source;
    source.Buffer().SetBasicStyle(Plain());
    for (int i = 0; i < paragraphs; ++i)
        source.Buffer().AddParagraph(wxString::Format("Paragraph %d, a sentence of ordinary words.", i));
    std::string xml;
    SaveRichTextXml(source.Buffer(), xml);
    if (commented)
        xml.insert(xml.find("<paragraph>"), "<!-- a comment -->");
    TextBaseRecordOf base{source};
    ArchiveBytes::Bytes body = StoreRecord(base, BodyVersionCurrent);
    ArchiveBytes::Append(body, DataRecord(ArchiveBytes::Bytes(xml.begin(), xml.end())));
    ItemBytes rest;
    rest.Str("").Bool(false).Str("").Color(1, 1, 1).Bool(false).Int(1).Int(0).Color(5, 5, 5);
    rest.Int(0).Bool(false).Int(0).Bool(false);
    ArchiveBytes::Append(body, rest.Get());
    return body;
}
} // namespace

// A text read and not yet asked for holds about its record's bytes, and
// once it is gone nothing of its reading stays held: for the form the
// program writes and for one only the parser reads.
TEST(WebTextRecord, ReadTextHoldsAboutItsRecordAndNothingOnceGone)
{
    REQUIRE_DISPLAY();
    for (bool commented : {false, true})
    {
        SCOPED_TRACE(commented);
        {
            // What reading any text fills once.
            CWebText warm;
            ASSERT_TRUE(LoadRecord(ParagraphsRecord(2, commented), warm, BodyVersionCurrent));
        }
        const ArchiveBytes::Bytes bytes = ParagraphsRecord(2000, commented);
        const auto grown = [before = HeapInUse()] {
            const size_t now = HeapInUse();
            return now > before ? now - before : 0;
        };
        auto read = std::make_unique<CWebText>();
        ASSERT_TRUE(LoadRecord(bytes, *read, BodyVersionCurrent));
        EXPECT_FALSE(read->HasBuffer());
        const size_t held = grown();
        EXPECT_EQ(read->Buffer().GetChildCount(), 2000u);
        const size_t built = grown();
        read.reset();
        const size_t left = grown();
        EXPECT_LT(held, 2 * bytes.size()) << "built " << built;
        EXPECT_LT(left, built / 8) << "held " << held << ", built " << built;
    }
}

// A text read from a record keeps the record's XML until its buffer is asked
// for; the buffer then holds what reading it at once gave, and the text
// saves the same bytes.
TEST(WebTextRecord, ReadTextBuildsItsBufferWhenFirstAskedFor)
{
    REQUIRE_DISPLAY();
    CWebText source;
    FillText(source);
    const ArchiveBytes::Bytes bytes = StoreRecord(source, BodyVersionCurrent);

    // Asked for its text at once.
    CWebText asked;
    ASSERT_TRUE(LoadRecord(bytes, asked, BodyVersionCurrent));
    ExpectSameText(asked);
    const ArchiveBytes::Bytes saved = StoreRecord(asked, BodyVersionCurrent);

    // Saved without being asked: it writes the record it was read from;
    // asked for since, what a text asked for at once writes.
    CWebText read;
    ASSERT_TRUE(LoadRecord(bytes, read, BodyVersionCurrent));
    EXPECT_FALSE(read.HasBuffer());
    EXPECT_EQ(read.m_imageFileName, "img0007.png");
    EXPECT_EQ(StoreRecord(read, BodyVersionCurrent), bytes);
    EXPECT_FALSE(read.HasBuffer());
    read.Buffer();
    EXPECT_EQ(StoreRecord(read, BodyVersionCurrent), saved);
    ExpectSameText(read);

    // Save after open writes the same record.
    CWebText again;
    ASSERT_TRUE(LoadRecord(saved, again, BodyVersionCurrent));
    EXPECT_EQ(StoreRecord(again, BodyVersionCurrent), saved);

    // Read again over a text still waiting, and over one built.
    CWebText twice;
    ASSERT_TRUE(LoadRecord(bytes, twice, BodyVersionCurrent));
    ASSERT_TRUE(LoadRecord(bytes, twice, BodyVersionCurrent));
    EXPECT_EQ(StoreRecord(twice, BodyVersionCurrent), saved);
    ASSERT_TRUE(LoadRecord(bytes, twice, BodyVersionCurrent));
    EXPECT_EQ(StoreRecord(twice, BodyVersionCurrent), saved);
    ExpectSameText(twice);

    // A copy of a text still waiting has the whole text.
    CWebText waiting;
    ASSERT_TRUE(LoadRecord(bytes, waiting, BodyVersionCurrent));
    CWebText copy;
    waiting.CopyTextTo(&copy);
    ExpectSameText(copy);
}

// Texts read one after another through one archive, alike and unlike,
// each keep their own text until built: each saves its own record while
// waiting, and once built what it saves when read alone and built at once,
// in whatever order they are built.
TEST(WebTextRecord, TextsReadTogetherKeepTheirOwnText)
{
    REQUIRE_DISPLAY();
    const auto sentence = [](const wxString& text) {
        auto source = std::make_unique<CWebText>();
        source->Buffer().SetBasicStyle(Plain());
        source->Buffer().AddParagraph(text);
        return source;
    };
    std::vector<std::unique_ptr<CWebText>> sources;
    sources.push_back(sentence("Paragraph 1 of page 1: a sentence of ordinary words."));
    sources.push_back(sentence("Paragraph 2 of page 1: a sentence of ordinary words."));
    sources.push_back(std::make_unique<CWebText>());
    FillText(*sources.back());
    sources.push_back(sentence("Paragraph 10 of page 1: a sentence of ordinary words, and more."));
    sources.push_back(sentence("Paragraph 1 of page 1: a sentence of ordinary words."));
    sources.push_back(sentence("P"));

    ArchiveBytes::Bytes all = ArchiveBytes::Preamble();
    std::vector<ArchiveBytes::Bytes> records, alone;
    for (auto& source : sources)
    {
        const ArchiveBytes::Bytes bytes = StoreRecord(*source, BodyVersionCurrent);
        ArchiveBytes::Append(all, bytes);
        records.push_back(bytes);
        CWebText read;
        EXPECT_TRUE(LoadRecord(bytes, read, BodyVersionCurrent));
        read.Buffer();
        alone.push_back(StoreRecord(read, BodyVersionCurrent));
    }
    for (bool backwards : {false, true})
    {
        SCOPED_TRACE(backwards);
        CZelvanDoc doc;
        doc.BodyVersion = BodyVersionCurrent;
        std::vector<std::unique_ptr<CWebText>> read;
        {
            wxMemoryInputStream in(all.data(), all.size());
            wxSerialize archive(in, 0);
            archive.Document = &doc;
            for (size_t i = 0; i < sources.size(); ++i)
            {
                read.push_back(std::make_unique<CWebText>());
                ASSERT_TRUE(read.back()->Serialize(archive)) << i;
                EXPECT_FALSE(read.back()->HasBuffer()) << i;
            }
        }
        for (size_t n = 0; n < read.size(); ++n)
        {
            const size_t i = backwards ? read.size() - 1 - n : n;
            EXPECT_EQ(StoreRecord(*read[i], BodyVersionCurrent), records[i]) << i;
            read[i]->Buffer();
            EXPECT_EQ(StoreRecord(*read[i], BodyVersionCurrent), alone[i]) << i;
        }
        ExpectSameText(*read[2]);
    }
}

// A text read and not yet built answers every use as one built when it was
// read: drawn into a picture, measured, published, saved once built, its
// styles, sheet and line spacing, and a copy of it; each use builds it but
// those answered from its record (its HTML written without laying it out,
// its styles and line spacing). Saved before it is built, it writes the
// record it was read from.
TEST(WebTextRecord, WaitingTextAnswersAsOneBuiltAtOnce)
{
    REQUIRE_DISPLAY();
    CWebText source;
    FillText(source);
    wxRichTextAttr styled = Plain();
    styled.SetCharacterStyleName("Strong");
    styled.SetLineSpacing(wxTEXT_ATTR_LINE_SPACING_HALF);
    AddParagraph(source.Buffer(), {{"styled and spaced", styled}});
    source.m_publishAsImage = false;
    const ArchiveBytes::Bytes bytes = StoreRecord(source, BodyVersionCurrent);

    CZelvanDoc doc;
    const auto utf8 = [](const wxString& text) { return std::string(text.utf8_str()); };
    struct Use
    {
        const char* name;
        std::function<std::string(CWebText&)> answer;
        bool builds = true;
    };
    const Use uses[] = {
        {"picture",
         [](CWebText& text) {
             const wxImage image = text.RenderImage();
             return std::string(reinterpret_cast<const char*>(image.GetData()),
                                static_cast<size_t>(image.GetWidth()) * image.GetHeight() * 3);
         }},
        {"height",
         [](CWebText& text) {
             wxBitmap bitmap(1, 1);
             wxMemoryDC dc(bitmap);
             return std::to_string(text.CalculateMinSize(&dc, 120).y);
         }},
        {"html", [&](CWebText& text) { return utf8(text.GetHTMLCode(false)) + utf8(text.GetCSS()); }},
        {"export", [&](CWebText& text) { return utf8(text.ExportHTML(0)); }, false},
        {"styles",
         [&](CWebText& text) {
             wxArrayString styles;
             text.GetStyles(styles);
             return utf8(wxJoin(styles, ','));
         },
         false},
        {"line spacing", [](CWebText& text) { return std::string(text.HasLineSpacing() ? "yes" : "no"); }, false},
        {"saved once built",
         [](CWebText& text) {
             text.Buffer();
             const ArchiveBytes::Bytes saved = StoreRecord(text, BodyVersionCurrent);
             return std::string(saved.begin(), saved.end());
         }},
        {"sheet",
         [&](CWebText& text) {
             return std::string(text.Buffer().GetStyleSheet() == &doc.StyleSheet ? "the document's" : "another");
         }},
        {"copy",
         [](CWebText& text) {
             CWebText copy;
             text.CopyTextTo(&copy);
             const ArchiveBytes::Bytes saved = StoreRecord(copy, BodyVersionCurrent);
             return std::string(saved.begin(), saved.end());
         }},
    };
    for (const Use& use : uses)
    {
        SCOPED_TRACE(use.name);
        // A text built before it is read reads its record at once.
        CWebText eager;
        eager.Document = &doc;
        eager.Buffer();
        ASSERT_TRUE(ReadWithDocument(doc, bytes, eager));
        CWebText waiting;
        waiting.Document = &doc;
        ASSERT_TRUE(ReadWithDocument(doc, bytes, waiting));
        ASSERT_FALSE(waiting.HasBuffer());
        const std::string expected = use.answer(eager);
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(use.answer(waiting), expected);
        EXPECT_EQ(waiting.HasBuffer(), use.builds);
    }
    CWebText waiting;
    waiting.Document = &doc;
    ASSERT_TRUE(ReadWithDocument(doc, bytes, waiting));
    EXPECT_EQ(StoreRecord(waiting, BodyVersionCurrent), bytes);
    EXPECT_FALSE(waiting.HasBuffer());
}

// The XML reader still reads a text when the record is read: one it refuses
// is refused then, with its message, not when the text is first shown.
TEST(WebTextRecord, RefusedTextIsRefusedWhenTheRecordIsRead)
{
    REQUIRE_DISPLAY();
    CWebText source;
    FillText(source);
    TextBaseRecordOf base{source};
    ArchiveBytes::Bytes body = StoreRecord(base, BodyVersionCurrent);
    const std::string deep = "<?xml version=\"1.0\"?><richtext>" + std::string(2000, '<') + "a";
    ArchiveBytes::Append(body, DataRecord(ArchiveBytes::Bytes(deep.begin(), deep.end())));
    ItemBytes rest;
    rest.Str("").Bool(false).Str("img0002.png").Color(1, 1, 1).Bool(false).Int(2).Int(1).Color(5, 5, 5);
    rest.Int(0).Bool(false).Int(0).Bool(false);
    ArchiveBytes::Append(body, rest.Get());

    LogCapture log;
    wxRichTextBuffer direct;
    EXPECT_FALSE(LoadRichTextXml(direct, deep.data(), deep.size()));
    const size_t reported = log.Errors().size();
    EXPECT_GT(reported, 0u);
    log.Clear();
    CWebText read;
    ASSERT_TRUE(LoadRecord(body, read, BodyVersionCurrent));
    EXPECT_EQ(log.Errors().size(), reported);
    EXPECT_TRUE(read.HasBuffer());
    const size_t errors = log.Errors().size();
    const ArchiveBytes::Bytes saved = StoreRecord(read, BodyVersionCurrent);
    EXPECT_EQ(log.Errors().size(), errors);

    // A text the reader takes logs nothing when it is read or built.
    log.Clear();
    CWebText good;
    ASSERT_TRUE(LoadRecord(StoreRecord(source, BodyVersionCurrent), good, BodyVersionCurrent));
    ExpectSameText(good);
    EXPECT_TRUE(log.Errors().empty());
}

// The document's sheet handed to a text not yet built is applied when the
// text is built, as it would have been at once; the document's warning
// before it rebuilds the sheet builds the text with the sheet as it was.
TEST(WebTextRecord, SheetHandedBeforeTheTextIsBuilt)
{
    REQUIRE_DISPLAY();
    CWebText source;
    FillText(source);
    wxRichTextAttr styled = Plain();
    styled.SetCharacterStyleName("Strong");
    AddParagraph(source.Buffer(), {{"styled", styled}});
    const ArchiveBytes::Bytes bytes = StoreRecord(source, BodyVersionCurrent);

    CZelvanDoc doc;
    auto* definition = new wxRichTextCharacterStyleDefinition("Strong");
    wxRichTextAttr strong;
    strong.SetFontWeight(wxFONTWEIGHT_BOLD);
    strong.SetTextColour(wxColour(200, 0, 0));
    definition->SetStyle(strong);
    doc.StyleSheet.AddCharacterStyle(definition);

    for (bool rebuilt : {false, true})
    {
        SCOPED_TRACE(rebuilt);
        CWebText eager;
        CWebText waiting;
        ASSERT_TRUE(ReadWithDocument(doc, bytes, eager));
        ASSERT_TRUE(ReadWithDocument(doc, bytes, waiting));
        eager.Buffer();
        ASSERT_FALSE(waiting.HasBuffer());
        eager.UpdateStyleSheet(&doc.StyleSheet);
        waiting.UpdateStyleSheet(&doc.StyleSheet);
        EXPECT_FALSE(waiting.HasBuffer());
        std::unique_ptr<wxRichTextCharacterStyleDefinition> kept;
        if (rebuilt)
        {
            eager.StyleSheetChanging();
            waiting.StyleSheetChanging();
            EXPECT_TRUE(waiting.HasBuffer());
            kept.reset(new wxRichTextCharacterStyleDefinition(*definition));
            doc.StyleSheet.RemoveCharacterStyle(definition, true);
            definition = nullptr;
            eager.UpdateStyleSheet(&doc.StyleSheet);
            waiting.UpdateStyleSheet(&doc.StyleSheet);
        }
        EXPECT_EQ(StoreRecord(waiting, BodyVersionCurrent), StoreRecord(eager, BodyVersionCurrent));
        wxRichTextObject* run = RunAt(waiting.Buffer(), 2, 0);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->GetAttributes().GetFontWeight(), wxFONTWEIGHT_BOLD);
        EXPECT_EQ(run->GetAttributes().GetTextColour(), wxColour(200, 0, 0));
        if (kept)
        {
            definition = kept.release();
            doc.StyleSheet.AddCharacterStyle(definition);
        }
    }
}

namespace
{
// The record of a text whose rich text is xml.
ArchiveBytes::Bytes RecordWithXml(const std::string& xml)
{
    CWebText source;
    FillText(source);
    source.m_publishAsImage = false;
    TextBaseRecordOf base{source};
    ArchiveBytes::Bytes body = StoreRecord(base, BodyVersionCurrent);
    ArchiveBytes::Append(body, DataRecord(ArchiveBytes::Bytes(xml.begin(), xml.end())));
    ItemBytes rest;
    rest.Str("").Bool(false).Str("img0002.png").Color(1, 1, 1).Bool(false).Int(2).Int(1).Color(5, 5, 5);
    rest.Int(0).Bool(false).Int(0).Bool(false);
    ArchiveBytes::Append(body, rest.Get());
    return body;
}
} // namespace

// A text box and a table inside a record's paragraphs (from a file made
// elsewhere) are read as paragraphs of the text where they stood, so that
// the canvas draws what the page shows; the text saves them so.
TEST(WebTextRecord, BoxesAndTablesAreReadAsParagraphs)
{
    REQUIRE_DISPLAY();
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">\n  <paragraphlayout>\n";
    const std::string tail = "\n  </paragraphlayout>\n</richtext>\n";
    const std::string xml =
        head +
        "<paragraph><text>before</text><textbox><paragraph><text>boxed</text></paragraph>"
        "<paragraph><textbox><paragraph><text>inner</text></paragraph></textbox></paragraph></textbox>"
        "<text>after</text></paragraph>"
        "<paragraph><table rows=\"1\" cols=\"2\"><cell><paragraph fontweight=\"700\"><text>left</text></paragraph></cell>"
        "<cell><paragraph><text>right</text></paragraph></cell></table></paragraph>"
        "<paragraph><text>last</text></paragraph>" +
        tail;
    CWebText read;
    ASSERT_TRUE(LoadRecord(RecordWithXml(xml), read, BodyVersionCurrent));
    read.Rect = wxRect(0, 0, 300, 200);
    EXPECT_EQ(read.Buffer().GetText(), "before\nboxed\ninner\nafter\nleft\nright\nlast");
    ASSERT_EQ(read.Buffer().GetChildCount(), 7u);
    for (wxRichTextObject* child : read.Buffer().GetChildren())
    {
        auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
        ASSERT_NE(paragraph, nullptr);
        for (wxRichTextObject* run : paragraph->GetChildren())
            EXPECT_FALSE(run->IsComposite());
    }
    // A cell's paragraph keeps its own attributes.
    EXPECT_EQ(wxDynamicCast(read.Buffer().GetChildren().Item(4)->GetData(), wxRichTextParagraph)
                  ->GetCombinedAttributes(RunAt(read.Buffer(), 4, 0)->GetAttributes())
                  .GetFontWeight(),
              wxFONTWEIGHT_BOLD);
    wxBitmap bitmap(310, 210);
    {
        wxMemoryDC dc(bitmap);
        read.Draw(&dc);
    }
    const wxString html = read.GetHTMLCode(true);
    for (const char* word : {"before", "boxed", "inner", "after", "left", "right", "last"})
        EXPECT_NE(html.Find(word), wxNOT_FOUND) << word;

    // Saved as read.
    CWebText again;
    ASSERT_TRUE(LoadRecord(StoreRecord(read, BodyVersionCurrent), again, BodyVersionCurrent));
    EXPECT_EQ(again.Buffer().GetText(), read.Buffer().GetText());
}

// Boxes where a text has none of its own: empty, among the paragraphs,
// tables in cells of tables, a box that is all of a paragraph. Each reads
// as its paragraphs, draws and publishes.
TEST(WebTextRecord, OddBoxesAreReadAsParagraphs)
{
    REQUIRE_DISPLAY();
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">\n  <paragraphlayout>\n";
    const std::string tail = "\n  </paragraphlayout>\n</richtext>\n";
    const auto cell = [](const std::string& inside) { return "<cell>" + inside + "</cell>"; };
    const auto text = [](const std::string& word) { return "<paragraph><text>" + word + "</text></paragraph>"; };
    struct Case
    {
        const char* name;
        std::string body;
        wxString expected;
    };
    const Case cases[] = {
        {"an empty box", "<paragraph><textbox></textbox></paragraph>", ""},
        {"an empty box between words", "<paragraph><text>a</text><textbox></textbox><text>b</text></paragraph>", "a\nb"},
        {"a box among the paragraphs", text("a") + "<textbox>" + text("b") + "</textbox>" + text("c"), "a\nb\nc"},
        {"a table in a table's cell",
         "<paragraph><table rows=\"1\" cols=\"2\">" +
             cell("<paragraph><table rows=\"1\" cols=\"1\">" + cell(text("in")) + "</table></paragraph>") +
             cell(text("out")) + "</table></paragraph>",
         "in\nout"},
        {"two boxes in one paragraph",
         "<paragraph><textbox>" + text("a") + "</textbox><text>b</text><textbox>" + text("c") +
             "</textbox></paragraph>",
         "a\nb\nc"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CWebText read;
        ASSERT_TRUE(LoadRecord(RecordWithXml(head + c.body + tail), read, BodyVersionCurrent));
        read.Rect = wxRect(0, 0, 200, 100);
        EXPECT_EQ(read.Buffer().GetText(), c.expected);
        ASSERT_GE(read.Buffer().GetChildCount(), 1u);
        for (wxRichTextObject* child : read.Buffer().GetChildren())
        {
            auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
            ASSERT_NE(paragraph, nullptr);
            EXPECT_GE(paragraph->GetChildCount(), 1u);
            for (wxRichTextObject* run : paragraph->GetChildren())
                EXPECT_FALSE(run->IsComposite());
        }
        wxBitmap bitmap(210, 110);
        {
            wxMemoryDC dc(bitmap);
            read.Draw(&dc);
        }
        EXPECT_FALSE(read.GetHTMLCode(true).empty());
    }
}

// A record without margins (as a text whose basic style was set has none)
// writes its own bytes once built and drawn: it is not read anew at the
// first undo.
TEST(WebTextRecord, RecordWithoutMarginsKeepsItsBytesWhenDrawn)
{
    REQUIRE_DISPLAY();
    CWebText source(wxRect(0, 0, 200, 100));
    source.SetBasicStyle(nullptr);
    AddParagraph(source.Buffer(), {{"Hello ", Plain()}, {"bold", Bold()}});
    source.Buffer().GetAttributes().GetTextBoxAttr().GetMargins().Reset();
    const ArchiveBytes::Bytes bytes = StoreRecord(source, BodyVersionCurrent);
    ASSERT_EQ(std::string(bytes.begin(), bytes.end()).find("margin-"), std::string::npos);

    CWebText read;
    ASSERT_TRUE(LoadRecord(bytes, read, BodyVersionCurrent));
    read.Rect = source.Rect;
    wxBitmap bitmap(210, 110);
    {
        wxMemoryDC dc(bitmap);
        read.Draw(&dc);
    }
    ASSERT_TRUE(read.HasBuffer());
    const ArchiveBytes::Bytes drawn = StoreRecord(read, BodyVersionCurrent);
    EXPECT_EQ(std::string(drawn.begin(), drawn.end()).find("margin-"), std::string::npos);
    EXPECT_EQ(drawn, bytes);
}
