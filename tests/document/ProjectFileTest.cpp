// The project file: its exact bytes, the stored-version rule, a
// byte-identical round trip, and refusal of files that cannot be read whole.

#include "DocTestSupport.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include "foundation/wxSerialize.h"

#include <wx/mstream.h>

namespace
{
// A record written on its own, without the archive preamble.
template <class Record>
Bytes RecordBytes(Record& record)
{
    wxMemoryOutputStream stream;
    {
        // The inner scope ends the archive before the stream's buffer is read, so anything it
        // still does on destruction is in the bytes.
        wxSerialize archive(stream);
        record.Serialize(archive);
    }
    // GetIntPosition gives the current write position. The buffer may be larger than what was
    // written, so its own end would take in unused bytes.
    const wxStreamBuffer* buffer = stream.GetOutputStreamBuffer();
    const auto* start = static_cast<const std::uint8_t*>(buffer->GetBufferStart());
    // The first 8 bytes are the preamble. Dropping them lets a caller place the result with Raw in
    // the middle of an archive that already has one. The bytes are copied because the buffer dies
    // with the stream.
    return Bytes(start + 8, start + buffer->GetIntPosition());
}

// The body version item sits right after the 8-byte preamble.
void SetStoredVersion(Bytes& bytes, int version)
{
    // The version item ends at byte 14: 8 of preamble, the tag 'i', the size 4 and four value
    // bytes. A failed assertion leaves only this helper, so the calling test goes on with the
    // bytes unchanged.
    ASSERT_GE(bytes.size(), 14u);
    ASSERT_EQ(bytes[8], 'i');
    ASSERT_EQ(bytes[9], 4);
    // The value is stored high byte first: 169 becomes 0, 0, 0, 0xA9. The cast to unsigned gives a
    // negative version a defined pattern, so -7 becomes FF FF FF F9.
    for (int i = 0; i < 4; ++i)
        bytes[10 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(version) >> (24 - 8 * i));
}

// The custom-colour block at the end of a record whose colours are all set:
// 16 x (bool item + 3 byte items).
constexpr size_t ColourBlockSize = 16 * 8;

std::u16string Utf16Text(const wxString& text)
{
    // Each character becomes exactly one unit, so the text must stay within U+FFFF.
    std::u16string units;
    for (wxUniChar c : text)
        units.push_back(static_cast<char16_t>(c.GetValue()));
    return units;
}

// What the project record holds after its list of styles.
Bytes RecordTailAfterStyles(const CZelvanDoc& doc)
{
    // The order of these calls is the stored order and must follow the record. No preamble is
    // written, so the result can be compared with the end of a saved file.
    ArchiveEncoder tail;
    tail.String(Utf16Text(doc.ProjectPath)).Bool(doc.ReservedFlag2).String(Utf16Text(doc.SearchIndexFileName));
    tail.Int(doc.ReservedNumber3).Bool(doc.ReservedFlag3);
    for (const wxColour& colour : doc.CustomColors)
        tail.Colour(colour);
    return tail.Get();
}

} // namespace

TEST(ProjectFile, NewSiteIsWrittenByteForByte)
{
    CZelvanDoc doc;
    const Bytes bytes = SaveToBytes(doc);

    // The opening the format fixes: preamble, body version 168, empty string.
    const Bytes opening = {0, 0, 0, 0, 0, 0, 0, 1, 0x69, 4, 0, 0, 0, 0xA8, 0x73, 0, 0, 0, 0};
    // The size is checked first because the range below would run past the end of a shorter
    // result.
    ASSERT_GE(bytes.size(), opening.size());
    // These 19 bytes are spelled out by hand, so the opening is checked without leaning on
    // ArchiveEncoder, which builds the expectation for the rest.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(opening.size())), opening);

    ArchiveEncoder expected;
    // The two zeros after the empty string are the counts of page items and of link styles. A
    // document that has not gone through OnNewDocument has neither.
    expected.Preamble().Int(168).String(u"").Int(0).Int(0);
    expected.Int(0).String(u"").String(u"").String(u"").String(u"");
    expected.Bool(false).Bool(false).String(u"http://www.example.com").Int(5).Int(4);
    expected.Int(7);
    // The style records come from the styles' own Serialize, so this test fixes their number and
    // place, not their inner layout.
    for (CStyle& style : doc.Styles)
        expected.Raw(RecordBytes(style));
    expected.String(u"").Bool(false).String(u"searchindex.js").Int(1).Bool(false);
    // The default custom colours are a grey ramp in steps of 16, from 0 up to 16 * 15 = 240.
    for (int i = 0; i < 16; ++i)
        expected.Colour(wxColour(16 * i, 16 * i, 16 * i));
    // The whole buffer is compared, so an extra byte at the end fails as well as a wrong one.
    EXPECT_EQ(bytes, expected.Get());
}

TEST(ProjectFile, NewSitePageItemRecord)
{
    CZelvanDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_EQ(doc.PageItems.size(), 1u);
    const Bytes bytes = SaveToBytes(doc);

    ArchiveEncoder expected;
    expected.Preamble().Int(168).String(u"").Int(1);
    // A node is stored as its name, number, two flags, file path and child count. The page record
    // comes after the count.
    expected.String(u"index").Int(0).Bool(false).Bool(false).String(u"").Int(0);
    expected.Raw(RecordBytes(doc.PageItems[0]->Page));
    expected.Int(0); // link styles
    const Bytes& head = expected.Get();
    // Only the part up to the link style count is compared; what follows it is fixed by
    // NewSiteIsWrittenByteForByte.
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(head.size())), head);
}

TEST(ProjectFile, SavedLoadedAndSavedAgainGivesIdenticalBytes)
{
    DocTestKinds kinds;
    CZelvanDoc doc;
    BuildSampleSite(doc, "/a/site.zlv");
    bool ok = false;
    const Bytes first = SaveToBytes(doc, &ok);
    ASSERT_TRUE(ok);

    CZelvanDoc copy;
    // File names are stored relative to the project folder, so the path must be set before loading
    // for them to resolve to the same files.
    copy.ProjectPath = "/a/site.zlv";
    ASSERT_TRUE(LoadFromBytes(copy, first));
    // A field that is written but not read back would return to its default and change these
    // bytes. A field missing from both directions would not show here, which is why values are
    // also checked one by one below.
    EXPECT_EQ(SaveToBytes(copy), first);

    // The tree, styles, colours and settings came back.
    ASSERT_EQ(copy.PageItems.size(), 2u);
    CZelvanPageItem* products = copy.FindPageName("products");
    ASSERT_NE(products, nullptr);
    EXPECT_TRUE(products->IsFolder);
    ASSERT_EQ(products->Items.size(), 3u);
    EXPECT_EQ(products->Items[0]->Name, "archive");
    EXPECT_EQ(products->Items[0]->Items.at(0)->Name, "old");
    EXPECT_EQ(products->Items[1]->Items.at(0)->Name, "details");
    EXPECT_TRUE(products->Items[2]->IsFile);
    EXPECT_EQ(products->Items[2]->FilePath, "/srv/files/manual.pdf");
    // A fresh document already has 7 styles, so 8 shows that loading replaces the list; appending
    // would give 15.
    EXPECT_EQ(copy.Styles.GetCount(), 8u);
    EXPECT_EQ(copy.HyperLinkStyles.GetCount(), 1u);
    EXPECT_EQ(copy.CustomColors[0], wxColour(1, 2, 3));
    EXPECT_EQ(copy.CustomColors[1], wxColour(200, 100, 50));
    EXPECT_EQ(copy.PublishScope, 2);
    EXPECT_EQ(copy.SiteURL, "https://www.example.org");
    EXPECT_TRUE(copy.SiteMapEnabled);
    // LoadedVersion tells which version the file held and BodyVersion which one is in use now.
    // They agree here because the file was just written; StoredBodyVersionRule has cases where
    // they differ.
    EXPECT_EQ(copy.LoadedVersion, 168);
    EXPECT_EQ(copy.BodyVersion, 168);

    // Every page read points at its node and document, every object too.
    CZelvanPageItem* index = copy.FindPageName("index");
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->Page.PageItem, index);
    EXPECT_EQ(index->Page.ParentDocument, &copy);
    ASSERT_EQ(index->Page.Objects.size(), 4u);
    EXPECT_EQ(index->Page.Objects[0]->Document, &copy);
    EXPECT_EQ(index->Page.Objects[0]->PageItem, index);
    // This page lies two levels below the folder, so the links must be set at every depth and not
    // just for top nodes.
    EXPECT_EQ(products->Items[1]->Items[0]->Page.PageItem, products->Items[1]->Items[0]);
}

TEST(ProjectFile, UserFileNamesAreStoredRelativeToTheProjectFolder)
{
    DocTestKinds kinds;
    CZelvanDoc doc;
    BuildSampleSite(doc, "/a/site.zlv");
    const Bytes bytes = SaveToBytes(doc);

    // The text is searched for as a complete stored item, with its tag and length. Otherwise
    // "img/p0.png" would also be found at the end of "/a/img/p0.png".
    auto contains = [&bytes](const std::u16string& text) {
        const Bytes item = StringItem(text);
        return std::search(bytes.begin(), bytes.end(), item.begin(), item.end()) != bytes.end();
    };
    EXPECT_TRUE(contains(u"img/p0.png"));
    EXPECT_TRUE(contains(u"img/back.png"));
    EXPECT_FALSE(contains(u"/a/img/p0.png"));
    EXPECT_TRUE(contains(u"https://example.com/pic.png"));
    EXPECT_TRUE(contains(u"/srv/files/manual.pdf")); // a linked file as it is
    EXPECT_TRUE(contains(u"/a/site.zlv"));            // the project path

    // Read back against the folder the file is opened from; the stored
    // project path then replaces the one given.
    CZelvanDoc moved;
    // The site was saved under /a and is opened from /b/c, so the stored "img/p0.png" must come
    // back as "/b/c/img/p0.png". Web addresses must not be joined to the folder.
    moved.ProjectPath = "/b/c/site.zlv";
    ASSERT_TRUE(LoadFromBytes(moved, bytes));
    CZelvanPageItem* index = moved.FindPageName("index");
    ASSERT_NE(index, nullptr);
    auto* object = dynamic_cast<CDocTestObject*>(index->Page.Objects[0]);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Picture, "/b/c/img/p0.png");
    EXPECT_EQ(dynamic_cast<CDocTestObject*>(index->Page.Objects[2])->Picture, "https://example.com/pic.png");
    EXPECT_EQ(index->Page.BackgroundImage, "/b/c/img/back.png");
    // The document ends with the stored path although its file names were resolved against the
    // given one.
    EXPECT_EQ(moved.ProjectPath, "/a/site.zlv");
}

TEST(ProjectFile, StoredBodyVersionRule)
{
    // No pages and no styles: the colours are the only part of the record
    // that depends on the version.
    CZelvanDoc source;
    source.Styles.Empty();
    // The red value differs per slot, so slot 3 holds (103, 50, 25) and a colour read into the
    // wrong slot is noticed.
    for (int i = 0; i < 16; ++i)
        source.CustomColors[i] = wxColour(100 + i, 50, 25);
    const Bytes full = SaveToBytes(source);

    struct Case
    {
        int stored;
        bool withColourBlock;
        int loadedVersion;
        bool coloursRead;
    };
    // The rows sit on both sides of each limit: 99 and 100 for the oldest version, 102 and 103 for
    // the colours. Numbers out of range count as 100, so their colour block stays unread, and
    // those leftover bytes do not make the load fail. 40000 belongs here, while 169 to 32000 are
    // refused as newer in the next test.
    const Case cases[] = {
        {102, false, 102, false}, // before the colours existed
        {103, true, 103, true},
        {100, false, 100, false},
        {168, true, 168, true},
        {5, true, 100, false},    // out of range: read as the oldest
        {40000, true, 100, false},
        {0, true, 100, false},
        {-7, true, 100, false},
        {99, true, 100, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        Bytes bytes = full;
        SetStoredVersion(bytes, c.stored);
        // A file from before the colours ends 16 * 8 = 128 bytes earlier.
        if (!c.withColourBlock)
            bytes.resize(bytes.size() - ColourBlockSize);

        CZelvanDoc doc;
        // The filler differs from both the stored colour (103, 50, 25) and the default grey (48,
        // 48, 48) in slot 3, so it survives only if loading leaves the colours alone.
        doc.CustomColors.fill(wxColour(7, 7, 7));
        EXPECT_TRUE(LoadFromBytes(doc, bytes));
        EXPECT_EQ(doc.LoadedVersion, c.loadedVersion);
        EXPECT_EQ(doc.BodyVersion, 168);
        EXPECT_EQ(doc.CustomColors[3], c.coloursRead ? wxColour(103, 50, 25) : wxColour(7, 7, 7));
    }
}

// Every way a file can fail to be read whole leaves the open site exactly as
// it was.
TEST(ProjectFile, RecordThatCannotBeReadWholeLeavesTheSiteAsItWas)
{
    DocTestKinds kinds;
    CZelvanDoc source;
    BuildSampleSite(source, "/a/site.zlv");
    const Bytes good = SaveToBytes(source);

    CZelvanDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // The extra colour makes this site differ from a new one, so a failed load that merely reset
    // the document would change the saved bytes.
    doc.AddCustomColor(wxColour(9, 9, 9));
    doc.ProjectPath = "/open/site.zlv";
    doc.LoadedVersion = 150;
    const Bytes before = SaveToBytes(doc);
    // The address is kept because an equal but rebuilt page would still leave other holders of the
    // old pointer dangling.
    CZelvanPageItem* const firstItem = doc.PageItems[0];

    std::vector<std::pair<std::string, Bytes>> bad;
    for (int version : {169, 200, 32000})
    {
        Bytes bytes = good;
        SetStoredVersion(bytes, version);
        bad.emplace_back("version " + std::to_string(version), bytes);
    }
    // Length 0 covers the empty file. Steps of 7 drift against the 6-byte integer items, so cuts
    // fall inside items as well as between them.
    for (size_t length = 0; length < good.size(); length += 7)
        bad.emplace_back("cut at " + std::to_string(length), Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)));
    bad.emplace_back("cut before the last byte", Bytes(good.begin(), good.end() - 1));
    bad.emplace_back("foreign bytes", Bytes{'P', 'K', 3, 4, 20, 0, 0, 0, 8, 0, 'x', 'y', 'z'});
    {
        Bytes bytes = good;
        // The string item carries its own length, so the shorter name leaves the rest of the
        // record readable and only the class lookup fails.
        ASSERT_TRUE(ReplaceFirst(bytes, StringItem(u"CDocTestObject"), StringItem(u"CNoSuchObject")));
        bad.emplace_back("unknown class", bytes);
    }
    // These names belong to the document's own types but not to page objects, so a known name
    // alone must not be enough to create an object.
    for (const std::u16string& name : {std::u16string(u"CZelvanPage"), std::u16string(u"CStyle"),
                                       std::u16string(u"CZelvanPageItem"), std::u16string(u"CZelvanDoc")})
    {
        Bytes bytes = good;
        ASSERT_TRUE(ReplaceFirst(bytes, StringItem(u"CDocTestObject"), StringItem(name)));
        bad.emplace_back("not a page object", bytes);
    }
    {
        Bytes bytes = good;
        bytes[8] = 's'; // the version item carries the wrong tag
        bad.emplace_back("wrong tag", bytes);
    }

    // All cases run against the same open document, so the state must hold after every single
    // refusal.
    for (const auto& [what, bytes] : bad)
    {
        SCOPED_TRACE(what);
        LogCapture log;
        EXPECT_FALSE(LoadFromBytes(doc, bytes));
        ASSERT_EQ(doc.PageItems.size(), 1u);
        EXPECT_EQ(doc.PageItems[0], firstItem);
        EXPECT_EQ(doc.BodyVersion, 168);
        EXPECT_EQ(SaveToBytes(doc), before);
    }
}

TEST(ProjectFile, DeepNestingIsRefused)
{
    // Nodes nested far deeper than any site: each holds one child.
    const int depth = 400;
    ArchiveEncoder encoder;
    encoder.Preamble().Int(168).String(u"").Int(1);
    // Each header ends with a child count of 1, so the next header is its child: node 0 holds node
    // 1, and so on down to node 399.
    for (int i = 0; i < depth; ++i)
        encoder.String(u"f").Int(i).Bool(true).Bool(false).String(u"").Int(1);

    CZelvanDoc doc;
    LogCapture log;
    EXPECT_FALSE(LoadFromBytes(doc, encoder.Get()));
    EXPECT_TRUE(doc.PageItems.empty());
    // The seven styles are those the constructor made, so the refused load has not emptied the
    // list.
    EXPECT_EQ(doc.Styles.GetCount(), 7u);
}

TEST(ProjectFile, RefusedFileIsNamedAndNeverTakesTheOpenSitesPlace)
{
    DocTestKinds kinds;
    TempFolder folder;
    SettingsScope settings;

    CZelvanDoc source;
    BuildSampleSite(source, folder / "good.zlv");
    const Bytes sample = SaveToBytes(source);

    // The open site comes from good.zlv.
    ASSERT_TRUE(WriteFileBytes(folder / "good.zlv", sample));
    CZelvanDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(folder / "good.zlv"));
    const Bytes openSite = SaveToBytes(doc);

    struct Case
    {
        const char* name;
        Bytes bytes;
        // Part of the message the user must see: it separates a file from a newer version from one
        // that is damaged.
        const char* reason;
    };
    std::vector<Case> cases;
    {
        Bytes bytes = sample;
        SetStoredVersion(bytes, 169);
        cases.push_back({"v169.zlv", bytes, "newer version"});
        // push_back copied the bytes, so the buffer can be patched again for the next case.
        SetStoredVersion(bytes, 32000);
        cases.push_back({"v32000.zlv", bytes, "newer version"});
    }
    cases.push_back({"truncated.zlv", Bytes(sample.begin(), sample.begin() + static_cast<std::ptrdiff_t>(sample.size() / 2)), "damaged"});
    cases.push_back({"foreign.zlv", Bytes{'<', 'h', 't', 'm', 'l', '>', 0, 1, 2, 3, 4, 5, 6, 7}, "damaged"});
    cases.push_back({"empty.zlv", Bytes(), "damaged"});
    {
        Bytes bytes = sample;
        ReplaceFirst(bytes, StringItem(u"CDocTestObject"), StringItem(u"CNoSuchObject"));
        cases.push_back({"unknown.zlv", bytes, "damaged"});
        // The sample is copied afresh because the class name was already replaced in the previous
        // bytes.
        bytes = sample;
        ReplaceFirst(bytes, StringItem(u"CDocTestObject"), StringItem(u"CZelvanPage"));
        cases.push_back({"notanobject.zlv", bytes, "damaged"});
    }
    {
        // Cut after the styles, with a group marker where the next item's
        // tag belongs.
        const Bytes tail = RecordTailAfterStyles(source);
        ASSERT_GT(sample.size(), tail.size());
        // If the tail did not match the end of the sample, the cut below would fall somewhere
        // other than right after the styles.
        ASSERT_TRUE(std::equal(tail.begin(), tail.end(), sample.end() - static_cast<std::ptrdiff_t>(tail.size())));
        Bytes bytes(sample.begin(), sample.end() - static_cast<std::ptrdiff_t>(tail.size()));
        bytes.push_back('<');
        cases.push_back({"marker.zlv", bytes, "damaged"});
    }
    {
        // A few hundred bytes that claim 1,048,576 styles: one style record
        // follows, then a marker.
        ArchiveEncoder claim;
        // The items follow the order in NewSiteIsWrittenByteForByte. With no pages and no link
        // styles, the reader comes straight to the style count.
        claim.Preamble().Int(168).String(u"").Int(0).Int(0);
        claim.Int(0).String(u"").String(u"").String(u"").String(u"");
        claim.Bool(false).Bool(false).String(u"").Int(0).Int(0);
        claim.Int(1 << 20).Raw(RecordBytes(source.Styles[0])).Raw({'<'});
        cases.push_back({"claim.zlv", claim.Get(), "damaged"});
    }

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = folder / c.name;
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        // The flag is set again in each pass because the pass ends by saving.
        doc.Modify(true);

        LogCapture log;
        EXPECT_FALSE(CZelvanDoc::CanReadProjectFile(path));
        EXPECT_TRUE(log.HasError(path));
        // The log is emptied so that the next error found must come from OnOpenDocument and not
        // from the check before it.
        log.Clear();
        EXPECT_FALSE(doc.OnOpenDocument(path));
        EXPECT_TRUE(log.HasError(path));
        EXPECT_TRUE(log.HasError(c.reason));

        // Still the site of good.zlv, under its own name, still modified.
        EXPECT_EQ(doc.GetFilename(), folder / "good.zlv");
        EXPECT_EQ(doc.ProjectPath, folder / "good.zlv");
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(SaveToBytes(doc), openSite);

        // Saving writes good.zlv; the refused file keeps its bytes.
        ASSERT_TRUE(doc.Save());
        EXPECT_EQ(ReadFileBytes(path), c.bytes);
        EXPECT_EQ(ReadFileBytes(folder / "good.zlv"), openSite);
    }

    LogCapture log;
    EXPECT_FALSE(doc.OnOpenDocument(folder / "missing.zlv"));
    EXPECT_TRUE(log.HasError(folder / "missing.zlv"));
    // good.zlv has been rewritten once per case by now and must still be readable.
    EXPECT_TRUE(CZelvanDoc::CanReadProjectFile(folder / "good.zlv"));
}
