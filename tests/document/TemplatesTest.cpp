// Site templates: the file written, embedded files packed and unpacked,
// damaged or crafted templates refused, secrets left out.

#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "foundation/wxSerialize.h"

#include "app/ZelvanApp.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"
#include "DocTestSupport.h"

#include <wx/filename.h>
#include <wx/mstream.h>

#include <gtest/gtest.h>

namespace
{
// An object that embeds one file in a template and keeps a database
// password that templates must not carry.
class CTemplateTestObject : public CZelvanObject
{
public:
    CTemplateTestObject() = default;
    explicit CTemplateTestObject(const wxRect& rect) : CZelvanObject(rect) {}
    bool Serialize(wxSerialize& archive) override
    {
        if (!CZelvanObject::Serialize(archive))
            return false;
        if (archive.IsStoring())
            return archive.WriteString(Picture) && archive.WriteString(Password);
        return archive.ReadString(Picture) && archive.ReadString(Password);
    }
    void SerializeFileContents(wxSerialize& archive) override
    {
        ASSERT_NE(Document, nullptr);
        if (archive.IsStoring())
            Document->StoreFile(archive, Picture);
        else
            Picture = Document->LoadFile(archive);
    }
    wxArrayString TakeTemplateSecrets() override
    {
        wxArrayString secrets;
        secrets.Add(Password);
        Password.clear();
        return secrets;
    }
    void RestoreTemplateSecrets(const wxArrayString& secrets) override { Password = secrets[0]; }

    wxString Picture;
    wxString Password;

private:
    wxDECLARE_DYNAMIC_CLASS(CTemplateTestObject);
};
wxIMPLEMENT_DYNAMIC_CLASS(CTemplateTestObject, CZelvanObject);

class TemplateKinds
{
public:
    TemplateKinds()
    {
        m_registered = CObjectKindRegistry::Get().Register(
            MakeObjectKind<CTemplateTestObject>(NoToolID, "Picture", 0, nullptr));
    }
    ~TemplateKinds()
    {
        if (m_registered)
            CObjectKindRegistry::Get().Unregister("CTemplateTestObject");
    }

private:
    bool m_registered = false;
};

Bytes Utf16(const wxString& text)
{
    Bytes bytes;
    for (const wxUniChar c : text)
    {
        bytes.push_back(static_cast<std::uint8_t>(c.GetValue() >> 8));
        bytes.push_back(static_cast<std::uint8_t>(c.GetValue() & 0xff));
    }
    return bytes;
}

bool Contains(const Bytes& haystack, const Bytes& needle)
{
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

bool EndsWith(const Bytes& bytes, const Bytes& tail)
{
    return bytes.size() >= tail.size() && std::equal(tail.begin(), tail.end(), bytes.end() - tail.size());
}

// The bytes of one embedded-file entry.
Bytes Entry(const std::u16string& name, const Bytes& data)
{
    ArchiveEncoder encoder;
    encoder.String(name).Int(static_cast<int>(data.size()));
    Bytes bytes = encoder.Get();
    if (!name.empty())
    {
        bytes.push_back(0x72);
        const auto size = static_cast<std::uint32_t>(data.size());
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>(size >> shift));
        bytes.insert(bytes.end(), data.begin(), data.end());
    }
    return bytes;
}

struct SampleTemplate
{
    SettingsScope settings;
    TemplateKinds kinds;
    TempFolder files;
    wxString path;

    // A site of two pages (the second in a folder): the first with a
    // background image and a picture object, the second with an object
    // without picture.
    void Build(CZelvanDoc& doc)
    {
        ASSERT_TRUE(WriteFileBytes(files / "bg.png", {1, 2, 3, 4}));
        ASSERT_TRUE(WriteFileBytes(files / "logo.png", {9, 8, 7}));
        wxString name = "index";
        CZelvanPageItem* index = doc.FindPageID(doc.AddPage(name, -1));
        index->Page.BackgroundImage = files / "bg.png";
        auto* picture = new CTemplateTestObject;
        picture->Picture = files / "logo.png";
        picture->Password = "s3cr3t-db";
        doc.Add(index, picture);
        wxString folderName = "more";
        const int folder = doc.AddFolder(folderName, -1);
        wxString second = "second";
        doc.Add(doc.FindPageID(doc.AddPage(second, folder)), new CTemplateTestObject);
        path = CZelvanDoc::GetTemplatePath("Default", "Shop");
    }
};

CTemplateTestObject* FirstObject(CZelvanPageItem* item)
{
    return item->Page.Objects.empty() ? nullptr : wxDynamicCast(item->Page.Objects[0], CTemplateTestObject);
}
}  // namespace

TEST(TemplatesTest, TemplatePathsLieBelowTheTemplatesFolder)
{
    SettingsScope settings;
    const wxString root = CZelvanApp::GetUserDataFolder() + "/templates";
    EXPECT_EQ(CZelvanDoc::GetTemplatePath("Default", "Shop"), root + "/Shop.zlvt");
    EXPECT_EQ(CZelvanDoc::GetTemplatePath("default", "Shop"), root + "/Shop.zlvt");
    EXPECT_EQ(CZelvanDoc::GetTemplatePath("Business", "Shop"), root + "/Business/Shop.zlvt");
    EXPECT_EQ(CZelvanDoc::GetTemplatePath("..", "Shop"), "");
    EXPECT_EQ(CZelvanDoc::GetTemplatePath("Default", "../Shop"), "");
    EXPECT_EQ(CZelvanDoc::GetTemplatePath("a/b", "Shop"), "");
}

TEST(TemplatesTest, EntryBytesAreExact)
{
    TempFolder folder;
    ASSERT_TRUE(WriteFileBytes(folder / "a.gif", {0x47, 0x49, 0x46}));
    CZelvanDoc doc;

    auto written = [&](const wxString& path) {
        wxMemoryOutputStream out;
        {
            wxSerialize archive(out);
            archive.Document = &doc;
            doc.StoreFile(archive, path);
        }
        Bytes bytes(out.GetLength());
        out.CopyTo(bytes.data(), bytes.size());
        return bytes;
    };
    const Bytes preamble = ArchiveEncoder().Preamble().Get();
    const Bytes gif = {0x73, 0, 0, 0, 5, 0, 0x61, 0, 0x2E, 0, 0x67, 0, 0x69, 0, 0x66,
                       0x69, 4, 0, 0, 0, 3, 0x72, 0, 0, 0, 3, 0x47, 0x49, 0x46};
    const Bytes empty = {0x73, 0, 0, 0, 0, 0x69, 4, 0, 0, 0, 0};

    Bytes expected = preamble;
    expected.insert(expected.end(), gif.begin(), gif.end());
    EXPECT_EQ(written(folder / "a.gif"), expected);
    expected = preamble;
    expected.insert(expected.end(), empty.begin(), empty.end());
    EXPECT_EQ(written(""), expected);
    EXPECT_EQ(written(folder / "missing.gif"), expected);
}

TEST(TemplatesTest, SaveAndLoadRoundTripUnpacksFilesIntoTemplateData)
{
    SampleTemplate sample;
    CZelvanDoc source;
    sample.Build(source);
    ASSERT_TRUE(wxFileName::Mkdir(wxFileName(sample.path).GetPath(), 0700, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(WriteFileBytes(wxFileName(sample.path).GetPath() + "/Shop.jpg", {1}));

    ASSERT_TRUE(source.SaveTemplate(sample.path));
    EXPECT_FALSE(wxFileExists(wxFileName(sample.path).GetPath() + "/Shop.jpg"));

    // After the site record: the first page's background, its picture
    // object, the folder's empty background, the second page's empty
    // background and its object's empty entry.
    const Bytes file = ReadFileBytes(sample.path);
    Bytes tail = Entry(u"bg.png", {1, 2, 3, 4});
    for (const Bytes& part : {Entry(u"logo.png", {9, 8, 7}), Entry(u"", {}), Entry(u"", {}), Entry(u"", {})})
        tail.insert(tail.end(), part.begin(), part.end());
    EXPECT_TRUE(EndsWith(file, tail));

    CZelvanDoc target;
    target.SetTitle("Shop.zlvt");
    LogCapture log;
    ASSERT_TRUE(target.LoadFromTemplate(sample.path));
    EXPECT_TRUE(log.Errors().empty());

    const wxString unpacked = CZelvanApp::GetUserDataFolder() + "/templatedata/Shop";
    ASSERT_EQ(target.PageItems.size(), 2u);
    CZelvanPageItem* index = target.PageItems[0];
    EXPECT_EQ(index->Page.BackgroundImage, unpacked + "/bg.png");
    EXPECT_EQ(ReadFileBytes(unpacked + "/bg.png"), (Bytes{1, 2, 3, 4}));
    CTemplateTestObject* picture = FirstObject(index);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Picture, unpacked + "/logo.png");
    EXPECT_EQ(ReadFileBytes(unpacked + "/logo.png"), (Bytes{9, 8, 7}));
    ASSERT_EQ(target.PageItems[1]->Items.size(), 1u);
    CTemplateTestObject* other = FirstObject(target.PageItems[1]->Items[0]);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Picture, "");
    EXPECT_EQ(FolderEntries(unpacked), (std::vector<std::string>{"bg.png", "logo.png"}));
}

TEST(TemplatesTest, DatabasePasswordStaysOutOfTemplatesOnly)
{
    SampleTemplate sample;
    CZelvanDoc source;
    sample.Build(source);
    const Bytes secret = Utf16("s3cr3t-db");

    ASSERT_TRUE(source.SaveTemplate(sample.path));
    EXPECT_FALSE(Contains(ReadFileBytes(sample.path), secret));
    // The site itself keeps it, and so does its project file.
    EXPECT_EQ(FirstObject(source.PageItems[0])->Password, "s3cr3t-db");
    EXPECT_TRUE(Contains(SaveToBytes(source), secret));

    CZelvanDoc target;
    target.SetTitle("Shop.zlvt");
    ASSERT_TRUE(target.LoadFromTemplate(sample.path));
    EXPECT_EQ(FirstObject(target.PageItems[0])->Password, "");
}

TEST(TemplatesTest, CraftedOrDamagedTemplatesAreRefusedAndWriteNothing)
{
    SampleTemplate sample;
    CZelvanDoc source;
    sample.Build(source);
    ASSERT_TRUE(source.SaveTemplate(sample.path));
    const Bytes good = ReadFileBytes(sample.path);

    const Bytes logoName = StringItem(u"logo.png");
    auto logoEntry = [&](int size, const Bytes& recordHead) {
        Bytes bytes = logoName;
        const Bytes sizeItem = ArchiveEncoder().Int(size).Get();
        bytes.insert(bytes.end(), sizeItem.begin(), sizeItem.end());
        bytes.insert(bytes.end(), recordHead.begin(), recordHead.end());
        return bytes;
    };
    const Bytes logo = logoEntry(3, {0x72, 0, 0, 0, 3});
    struct Case
    {
        const char* what;
        Bytes from;
        Bytes to;
        bool truncate;
    };
    const std::vector<Case> cases = {
        {"parent folder name", logoName, StringItem(u"../evil.png"), false},
        {"path name", logoName, StringItem(u"sub/evil.png"), false},
        {"dot dot", logoName, StringItem(u".."), false},
        {"control character", logoName, StringItem(u"ev\nil.png"), false},
        {"size larger than data", logo, logoEntry(300, {0x72, 0, 0, 0, 3}), false},
        {"size smaller than data", logo, logoEntry(1, {0x72, 0, 0, 0, 3}), false},
        {"negative size", logo, logoEntry(-3, {0x72, 0, 0, 0, 3}), false},
        {"record longer than the file", logo, logoEntry(3, {0x72, 0x7f, 0xff, 0xff, 0xff}), false},
        {"truncated", {}, {}, true},
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Bytes bad = good;
        if (c.truncate)
            bad.resize(bad.size() - 2);
        else
            ASSERT_TRUE(ReplaceFirst(bad, c.from, c.to));
        const wxString badPath = sample.files / "bad.zlvt";
        ASSERT_TRUE(WriteFileBytes(badPath, bad));

        CZelvanDoc target;
        target.SetTitle("Shop.zlvt");
        wxString keep = "keep";
        target.AddPage(keep, -1);
        LogCapture log;
        EXPECT_FALSE(target.LoadFromTemplate(badPath));
        ASSERT_FALSE(log.Errors().empty());
        EXPECT_NE(log.Errors().back().Find(badPath), wxNOT_FOUND);
        // The site stays as it was; nothing was unpacked anywhere.
        ASSERT_EQ(target.PageItems.size(), 1u);
        EXPECT_EQ(target.PageItems[0]->Name, "keep");
        EXPECT_FALSE(wxDirExists(CZelvanApp::GetUserDataFolder() + "/templatedata"));
        EXPECT_FALSE(wxFileExists(CZelvanApp::GetUserDataFolder() + "/evil.png"));
        EXPECT_FALSE(wxFileExists(sample.files / "evil.png"));
    }

    LogCapture log;
    CZelvanDoc target;
    EXPECT_FALSE(target.LoadFromTemplate(sample.files / "none.zlvt"));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "File \"" + sample.files / "none.zlvt" + "\" could not be opened for reading.");
}

TEST(TemplatesTest, EmptyFileEntryIsReadPastWithoutAFile)
{
    SettingsScope settings;
    TempFolder folder;
    ASSERT_TRUE(WriteFileBytes(folder / "empty.txt", {}));
    ASSERT_TRUE(WriteFileBytes(folder / "next.png", {5, 6}));
    CZelvanDoc doc;
    doc.SetTitle("Site");

    wxMemoryOutputStream out;
    {
        wxSerialize archive(out);
        doc.StoreFile(archive, folder / "empty.txt");
        doc.StoreFile(archive, folder / "next.png");
    }
    Bytes bytes(out.GetLength());
    out.CopyTo(bytes.data(), bytes.size());
    const Bytes emptyEntry = Entry(u"empty.txt", {});
    EXPECT_TRUE(Contains(bytes, emptyEntry));

    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxSerialize archive(in);
    EXPECT_EQ(doc.LoadFile(archive), "");
    const wxString root = CZelvanApp::GetUserDataFolder() + "/templatedata/Site";
    EXPECT_EQ(doc.LoadFile(archive), root + "/next.png");
    EXPECT_TRUE(archive.IsOk());
    EXPECT_FALSE(wxFileExists(root + "/empty.txt"));
    EXPECT_EQ(ReadFileBytes(root + "/next.png"), (Bytes{5, 6}));
}
