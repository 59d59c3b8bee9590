// Site templates: the file written, embedded files packed and unpacked,
// damaged or crafted templates refused, secrets left out.

#include "document/DocumentSettings.h"
#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanView.h"
#include "foundation/wxSerialize.h"
#include "objects/forms/WebForm.h"
#include "site/SaveAsTemplateDlg.h"

#include "app/ZelvanApp.h"
#include "support/GrowthCheck.h"
#include "support/LogCapture.h"
#include "support/PixelProbe.h"
#include "support/TestSupport.h"
#include "DocTestSupport.h"

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/testing.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include <unistd.h>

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
    // Fills its rectangle with Fill, when set, and notes the view it was
    // drawn for.
    void Draw(wxDC* dc) override
    {
        SeenView = View;
        if (!Fill.IsOk())
            return;
        dc->SetPen(*wxTRANSPARENT_PEN);
        dc->SetBrush(wxBrush(Fill));
        dc->DrawRectangle(Rect);
    }

    wxString Picture;
    wxString Password;
    wxColour Fill;                      // runtime
    CZelvanView* SeenView = nullptr;    // runtime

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

// A document of the title holding one page "keep", to see that a refused
// template leaves it as it was.
void MakeKeptSite(CZelvanDoc& doc, const wxString& title)
{
    doc.SetTitle(title);
    wxString keep = "keep";
    doc.AddPage(keep, -1);
}

// The template's bytes, written to path, are refused with a message naming
// the file, and a site they were to replace stays as it was.
void ExpectTemplateRefused(const Bytes& bytes, const wxString& path)
{
    ASSERT_TRUE(WriteFileBytes(path, bytes));
    CZelvanDoc target;
    MakeKeptSite(target, "Shop.zlvt");
    LogCapture log;
    EXPECT_FALSE(target.LoadFromTemplate(path));
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_NE(log.Errors().back().Find(path), wxNOT_FOUND);
    ASSERT_EQ(target.PageItems.size(), 1u);
    EXPECT_EQ(target.PageItems[0]->Name, "keep");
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
    EXPECT_EQ(CZelvanDoc::GetTemplatePath("Default", ""), "");
    EXPECT_EQ(CZelvanDoc::GetTemplatePath("Default", ".."), "");
}

// The model and the template dialogs name the same library; while the model
// knows no user data folder there is no library and no template path, never
// one at the root of the disk.
TEST(TemplatesTest, TemplateLibraryComesFromTheModelsSettings)
{
    SettingsScope settings;
    const wxString library = CZelvanApp::GetUserDataFolder() + "/templates";
    EXPECT_EQ(CZelvanDoc::GetTemplateLibraryFolder(), library);
    EXPECT_EQ(CSaveAsTemplateDlg::GetLibraryFolder(), library);
    for (const char* category : {"Default", "DEFAULT", "default"})
    {
        EXPECT_TRUE(CZelvanDoc::IsDefaultTemplateCategory(category)) << category;
        EXPECT_TRUE(CSaveAsTemplateDlg::IsDefaultCategory(category)) << category;
    }
    for (const char* category : {"", "Defaults", " Default", "Business"})
    {
        EXPECT_FALSE(CZelvanDoc::IsDefaultTemplateCategory(category)) << category;
        EXPECT_FALSE(CSaveAsTemplateDlg::IsDefaultCategory(category)) << category;
    }

    wxString (*const filled)() = CDocumentSettings::UserDataFolder;
    CDocumentSettings::UserDataFolder = nullptr;
    const wxString unsetLibrary = CZelvanDoc::GetTemplateLibraryFolder();
    const wxString unsetPath = CZelvanDoc::GetTemplatePath("Default", "Shop");
    const wxString unsetCategoryPath = CZelvanDoc::GetTemplatePath("Business", "Shop");
    CDocumentSettings::UserDataFolder = [] { return wxString(); };
    const wxString emptyPath = CZelvanDoc::GetTemplatePath("Business", "Shop");
    CDocumentSettings::UserDataFolder = filled;
    EXPECT_EQ(unsetLibrary, "");
    EXPECT_EQ(unsetPath, "");
    EXPECT_EQ(unsetCategoryPath, "");
    EXPECT_EQ(emptyPath, "");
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
    // background and its object's empty entry; then the section of the
    // site's other local files.
    const Bytes file = ReadFileBytes(sample.path);
    Bytes tail = Entry(u"bg.png", {1, 2, 3, 4});
    for (const Bytes& part : {Entry(u"logo.png", {9, 8, 7}), Entry(u"", {}), Entry(u"", {}), Entry(u"", {}),
                              ArchiveEncoder().String(u"Local files").Int(1).Get()})
        tail.insert(tail.end(), part.begin(), part.end());
    EXPECT_TRUE(Contains(file, tail));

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

// A template saved from a project keeps its author's project path inside;
// the site made from it must not take that path over, or its picture names
// are saved relative to a folder the site does not live in.
TEST(TemplatesTest, LoadedSiteDoesNotTakeTheAuthorsProjectPath)
{
    SampleTemplate sample;
    CZelvanDoc source;
    sample.Build(source);
    source.ProjectPath = sample.files / "author/deep/site.zlv";
    ASSERT_TRUE(source.SaveTemplate(sample.path));

    CZelvanDoc target;
    ASSERT_TRUE(target.LoadFromTemplate(sample.path));
    EXPECT_EQ(target.ProjectPath, "");
    const wxString picture = target.PageItems[0]->Page.BackgroundImage;
    ASSERT_TRUE(wxFileExists(picture));

    // Saved elsewhere and opened again, the picture is still found.
    const wxString saved = sample.files / "mine/site.zlv";
    ASSERT_TRUE(wxFileName::Mkdir(wxPathOnly(saved), 0700, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(target.OnSaveDocument(saved));
    CZelvanDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(saved));
    ASSERT_EQ(reopened.PageItems.size(), 2u);
    const wxString found = reopened.PageItems[0]->Page.BackgroundImage;
    ASSERT_TRUE(wxFileExists(found)) << found;
    EXPECT_EQ(ReadFileBytes(found), ReadFileBytes(picture));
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

TEST(TemplatesTest, FormDatabasePasswordIsTakenForTemplatesAndGivenBack)
{
    CWebForm form(wxRect(0, 0, 100, 100));
    form.MySQLUserName = "usr";
    form.MySQLPassword = "pw";
    const wxArrayString secrets = form.TakeTemplateSecrets();
    ASSERT_EQ(secrets.size(), 1u);
    EXPECT_EQ(secrets[0], "pw");
    EXPECT_EQ(form.MySQLPassword, "");
    EXPECT_EQ(form.MySQLUserName, "usr");
    form.RestoreTemplateSecrets(secrets);
    EXPECT_EQ(form.MySQLPassword, "pw");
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
        ExpectTemplateRefused(bad, sample.files / "bad.zlvt");
        // Nothing was unpacked anywhere.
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

namespace
{
// A template of one page whose objects hold the pictures, each given as a
// file name and its bytes, written into files below the template's folder.
wxString WritePictureTemplate(SampleTemplate& sample, const wxString& templateName,
                              const std::vector<std::pair<wxString, Bytes>>& pictures)
{
    CZelvanDoc source;
    wxString name = "index";
    CZelvanPageItem* index = source.FindPageID(source.AddPage(name, -1));
    int n = 0;
    for (const auto& [file, bytes] : pictures)
    {
        const wxString folder = sample.files / templateName + wxString::Format("-%d", n++);
        EXPECT_TRUE(wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
        EXPECT_TRUE(WriteFileBytes(folder + "/" + file, bytes));
        auto* object = new CTemplateTestObject;
        object->Picture = folder + "/" + file;
        source.Add(index, object);
    }
    const wxString path = CZelvanDoc::GetTemplatePath("Default", templateName);
    EXPECT_TRUE(source.SaveTemplate(path));
    return path;
}

std::vector<wxString> Pictures(CZelvanDoc& doc)
{
    std::vector<wxString> pictures;
    for (CZelvanObject* object : doc.PageItems.at(0)->Page.Objects)
        pictures.push_back(wxDynamicCast(object, CTemplateTestObject)->Picture);
    return pictures;
}
}  // namespace

// Pictures that share a file name each keep their own bytes; equal files
// share one.
TEST(TemplatesTest, ClashingPictureNamesGetFilesOfTheirOwn)
{
    SampleTemplate sample;
    const wxString longest = wxString(251, 'n') + ".png"; // the file system's limit
    const wxString path = WritePictureTemplate(sample, "Clash",
                                               {{"pic.png", {1}},
                                                {"pic.png", {2}},
                                                {"pic.png", {1}},
                                                {"pic_1.png", {3}},
                                                {"pic.png", {4}},
                                                {longest, {5}},
                                                {longest, {6}}});

    CZelvanDoc doc;
    doc.SetTitle("Clash.zlvt");
    LogCapture log;
    ASSERT_TRUE(doc.LoadFromTemplate(path));
    EXPECT_TRUE(log.Errors().empty());
    const wxString folder = CZelvanApp::GetUserDataFolder() + "/templatedata/Clash";
    const wxString longestNumbered = wxString(249, 'n') + "_1.png";
    const std::vector<wxString> expected = {folder + "/pic.png",     folder + "/pic_1.png",
                                            folder + "/pic.png",     folder + "/pic_1_1.png",
                                            folder + "/pic_2.png",   folder + "/" + longest,
                                            folder + "/" + longestNumbered};
    EXPECT_EQ(Pictures(doc), expected);
    EXPECT_EQ(ReadFileBytes(folder + "/" + longestNumbered), Bytes{6});
    EXPECT_EQ(ReadFileBytes(folder + "/pic.png"), Bytes{1});
    EXPECT_EQ(ReadFileBytes(folder + "/pic_1.png"), Bytes{2});
    EXPECT_EQ(ReadFileBytes(folder + "/pic_1_1.png"), Bytes{3});
    EXPECT_EQ(ReadFileBytes(folder + "/pic_2.png"), Bytes{4});
    EXPECT_EQ(FolderEntries(folder).size(), 6u);
}

// Sites made from one template share one unpacked copy of its files, found
// before and after they are saved and when they are opened again. A file
// in use is never replaced: other bytes under a name in use, from another
// template of the same name, take a name of their own.
TEST(TemplatesTest, LoadsOfOneTemplateShareOneUnpackedCopy)
{
    SampleTemplate sample;
    sample.settings.SetEnableAssetManagement(false);
    const std::vector<std::pair<wxString, Bytes>> pictures = {
        {"pic.png", Bytes(300000, 1)}, {"logo.png", {7, 7}}, {"pic.png", {2}}, {"logo.png", {7, 7}}};
    const wxString shop = WritePictureTemplate(sample, "Shop", pictures);
    const wxString folder = CZelvanApp::GetUserDataFolder() + "/templatedata/Shop";
    const std::vector<wxString> expected = {folder + "/pic.png", folder + "/logo.png", folder + "/pic_1.png",
                                            folder + "/logo.png"};
    const auto picturesFound = [&pictures](const std::vector<wxString>& names) {
        for (size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(ReadFileBytes(names[i]), pictures[i].second) << names[i];
    };

    for (const char* site : {"first", "second", "third"})
    {
        SCOPED_TRACE(site);
        CZelvanDoc doc;
        doc.SetTitle(wxString(site) + ".zlv");
        ASSERT_TRUE(doc.LoadFromTemplate(shop));
        EXPECT_EQ(Pictures(doc), expected);
        picturesFound(Pictures(doc));
        const wxString project = sample.files / site + ".zlv";
        ASSERT_TRUE(doc.OnSaveDocument(project));
        picturesFound(Pictures(doc));
        CZelvanDoc reopened;
        ASSERT_TRUE(reopened.OnOpenDocument(project));
        EXPECT_EQ(Pictures(reopened), expected);
        picturesFound(Pictures(reopened));
    }
    // One copy: the three files.
    EXPECT_EQ(FolderEntries(CZelvanApp::GetUserDataFolder() + "/templatedata"), std::vector<std::string>{"Shop"});
    EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"logo.png", "pic.png", "pic_1.png"}));

    // Another template of the same name: its other bytes go beside, the
    // files the sites use stay as they are.
    const wxString other = WritePictureTemplate(sample, "Shop", {{"pic.png", {3}}, {"logo.png", {7, 7}}});
    CZelvanDoc doc;
    ASSERT_TRUE(doc.LoadFromTemplate(other));
    EXPECT_EQ(Pictures(doc), (std::vector<wxString>{folder + "/pic_2.png", folder + "/logo.png"}));
    EXPECT_EQ(ReadFileBytes(folder + "/pic_2.png"), Bytes{3});
    picturesFound(expected);

    // Only a plain file of the same bytes is taken: not a link to one, nor
    // a folder.
    const wxString links = CZelvanApp::GetUserDataFolder() + "/templatedata/Linked";
    ASSERT_TRUE(wxFileName::Mkdir(links, 0700, wxPATH_MKDIR_FULL));
    ASSERT_EQ(symlink((folder + "/logo.png").fn_str(), (links + "/logo.png").fn_str()), 0);
    ASSERT_TRUE(wxFileName::Mkdir(links + "/pic.png", 0700));
    const wxString linked = WritePictureTemplate(sample, "Linked", {{"logo.png", {7, 7}}, {"pic.png", {2}}});
    CZelvanDoc third;
    LogCapture log;
    ASSERT_TRUE(third.LoadFromTemplate(linked)) << (log.Errors().empty() ? wxString() : log.Errors()[0]);
    EXPECT_EQ(Pictures(third), (std::vector<wxString>{links + "/logo_1.png", links + "/pic_1.png"}));
    EXPECT_EQ(ReadFileBytes(links + "/logo_1.png"), (Bytes{7, 7}));
}

// A file name as long as the file system allows is unpacked; one that
// cannot be written refuses the load: the site stays as it was and nothing
// stays unpacked.
TEST(TemplatesTest, LongNamesAreUnpackedAndAFailedWriteRefusesTheLoad)
{
    SampleTemplate sample;
    const wxString path = WritePictureTemplate(sample, "Long", {{"first.png", {7}}, {"x.png", {1, 2}}});
    const Bytes good = ReadFileBytes(path);
    const wxString root = CZelvanApp::GetUserDataFolder() + "/templatedata";

    struct Case
    {
        size_t length; // of the second picture's name
        bool loads;
    };
    for (const Case& c : {Case{245, true}, Case{255, true}, Case{256, false}, Case{300, false}})
    {
        SCOPED_TRACE(c.length);
        const std::u16string longName = std::u16string(c.length - 4, u'n') + u".png";
        Bytes bytes = good;
        ASSERT_TRUE(ReplaceFirst(bytes, StringItem(u"x.png"), StringItem(longName)));
        const wxString crafted = sample.files / "crafted.zlvt";
        ASSERT_TRUE(WriteFileBytes(crafted, bytes));

        CZelvanDoc doc;
        MakeKeptSite(doc, "Long.zlvt");
        LogCapture log;
        const wxString folder = root + "/crafted";
        const wxString unpacked = folder + "/" + wxString(std::string(c.length - 4, 'n') + ".png");
        if (c.loads)
        {
            ASSERT_TRUE(doc.LoadFromTemplate(crafted));
            EXPECT_TRUE(log.Errors().empty());
            EXPECT_EQ(Pictures(doc), (std::vector<wxString>{folder + "/first.png", unpacked}));
            EXPECT_EQ(ReadFileBytes(unpacked), (Bytes{1, 2}));
            EXPECT_EQ(FolderEntries(folder).size(), 2u);
            ASSERT_TRUE(wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE));
        }
        else
        {
            EXPECT_FALSE(doc.LoadFromTemplate(crafted));
            ASSERT_EQ(log.Errors().size(), 1u);
            EXPECT_NE(log.Errors()[0].Find(crafted), wxNOT_FOUND);
            EXPECT_NE(log.Errors()[0].Find("could not be written"), wxNOT_FOUND);
            ASSERT_EQ(doc.PageItems.size(), 1u);
            EXPECT_EQ(doc.PageItems[0]->Name, "keep");
            EXPECT_TRUE(FolderEntries(root).empty());
        }
    }
}

namespace
{
// Answers the save-as-template dialog with a category and a name.
class AnswerSaveAsTemplate : public wxExpectModalBase<CSaveAsTemplateDlg>
{
public:
    AnswerSaveAsTemplate(const wxString& category, const wxString& name, int answer = wxID_OK)
        : m_category(category), m_name(name), m_answer(answer)
    {
    }

protected:
    int OnInvoked(CSaveAsTemplateDlg* dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), "Save as Template");
        dialog->m_strCategory = m_category;
        dialog->m_strTemplateName = m_name;
        return m_answer;
    }

private:
    wxString m_category;
    wxString m_name;
    int m_answer;
};

// An object of the test kind covering rect, filled with fill when it is set.
CTemplateTestObject* AddBox(CZelvanDoc& doc, CZelvanPageItem* item, const wxRect& rect,
                            const wxColour& fill = wxNullColour)
{
    auto* box = new CTemplateTestObject(rect);
    box->Fill = fill;
    doc.Add(item, box);
    return box;
}

CZelvanPageItem* AddPage(CZelvanDoc& doc, const wxString& pageName, const wxColour& background)
{
    wxString name = pageName;
    CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
    item->Page.BackgroundColor = background;
    return item;
}

// True when the pixel is within a small distance of the colour in every
// channel (scaling and JPEG blur edges a little).
::testing::AssertionResult PixelNear(const wxImage& image, int x, int y, const wxColour& colour, int tolerance = 6)
{
    return ColourNear(PixelAt(image, x, y), colour, tolerance) << " at pixel (" << x << ", " << y << ")";
}

// The PNG and JPEG readers and writers, as the application registers them.
void NeedImageHandlers()
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
}

const wxColour TemplateRed(200, 0, 0);
const wxColour TemplateBlue(0, 0, 220);
const wxColour TemplateGreen(0, 160, 0);
const wxColour TemplateYellow(250, 230, 0);
}  // namespace

TEST(TemplatesTest, ThumbnailFitsTheLimitsAndKeepsTheAspect)
{
    REQUIRE_DISPLAY();
    TemplateKinds kinds;
    struct Case
    {
        wxSize content;  // the page size the objects give
        int maxWidth;
        int maxHeight;
        wxSize expected;
    };
    const Case cases[] = {
        {{1000, 500}, 200, 200, {200, 100}},
        {{100, 80}, 200, 200, {100, 80}},
        {{400, 800}, 150, 150, {75, 150}},
        {{300, 100}, 150, 300, {150, 50}},
        {{994, 768}, 994, 768, {994, 768}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.content.x << "x" << c.content.y);
        CZelvanDoc doc;
        CZelvanPageItem* page = AddPage(doc, "index", TemplateRed);
        // A page's size is its objects' extent.
        AddBox(doc, page, wxRect(0, 0, c.content.x + 1, c.content.y + 1));
        wxBitmap bitmap;
        ASSERT_TRUE(doc.GetDocumentThumbnail(bitmap, c.maxWidth, c.maxHeight));
        EXPECT_EQ(bitmap.GetSize(), c.expected);
    }

    // A page without objects is drawn as a window of 400 by 300 pixels,
    // not as a dot.
    CZelvanDoc doc;
    AddPage(doc, "index", TemplateRed);
    wxBitmap bitmap;
    ASSERT_TRUE(doc.GetDocumentThumbnail(bitmap, 150, 150));
    EXPECT_EQ(bitmap.GetSize(), wxSize(150, 112));
    EXPECT_TRUE(PixelNear(bitmap.ConvertToImage(), 75, 56, TemplateRed, 0));
}

TEST(TemplatesTest, ThumbnailDrawsBackgroundAndEveryObject)
{
    REQUIRE_DISPLAY();
    NeedImageHandlers();
    SettingsScope settings;
    TemplateKinds kinds;
    TempFolder files;
    CZelvanDoc doc;

    // First page: red, a hidden blue box at the top left, a green one at the
    // bottom right; 1000 by 500, drawn at a fifth.
    CZelvanPageItem* first = AddPage(doc, "index", TemplateRed);
    CTemplateTestObject* hidden = AddBox(doc, first, wxRect(0, 0, 100, 100), TemplateBlue);
    hidden->Visible = false;
    CZelvanView editorView;
    CZelvanView* const elsewhere = &editorView;
    hidden->View = elsewhere;
    AddBox(doc, first, wxRect(900, 400, 101, 101), TemplateGreen);

    wxBitmap bitmap;
    ASSERT_TRUE(doc.GetDocumentThumbnail(bitmap, 200, 200));
    ASSERT_EQ(bitmap.GetSize(), wxSize(200, 100));
    wxImage image = bitmap.ConvertToImage();
    EXPECT_TRUE(PixelNear(image, 10, 10, TemplateBlue));
    EXPECT_TRUE(PixelNear(image, 190, 90, TemplateGreen));
    EXPECT_TRUE(PixelNear(image, 100, 50, TemplateRed));
    EXPECT_TRUE(PixelNear(image, 199, 0, TemplateRed));
    // The object was drawn for a view of the thumbnail's own, then given its
    // view back.
    EXPECT_NE(hidden->SeenView, nullptr);
    EXPECT_NE(hidden->SeenView, elsewhere);
    EXPECT_EQ(hidden->View, elsewhere);
    hidden->View = nullptr;

    // Second page, asked for by its item: a 4 by 4 yellow picture as its
    // background, once or repeated.
    wxImage tile(4, 4);
    tile.SetRGB(wxRect(0, 0, 4, 4), TemplateYellow.Red(), TemplateYellow.Green(), TemplateYellow.Blue());
    ASSERT_TRUE(tile.SaveFile(files / "tile.png", wxBITMAP_TYPE_PNG));
    CZelvanPageItem* second = AddPage(doc, "second", TemplateRed);
    second->Page.BackgroundImage = files / "tile.png";
    second->Page.BackgroundMode = 1;
    AddBox(doc, second, wxRect(0, 0, 201, 101));

    second->Page.Repeat = 3;  // no repeat
    ASSERT_TRUE(doc.GetDocumentThumbnail(bitmap, 400, 400, second));
    ASSERT_EQ(bitmap.GetSize(), wxSize(200, 100));
    image = bitmap.ConvertToImage();
    EXPECT_TRUE(PixelNear(image, 1, 1, TemplateYellow, 0));
    EXPECT_TRUE(PixelNear(image, 10, 10, TemplateRed, 0));

    second->Page.Repeat = 0;  // both ways
    ASSERT_TRUE(doc.GetDocumentThumbnail(bitmap, 400, 400, second));
    image = bitmap.ConvertToImage();
    EXPECT_TRUE(PixelNear(image, 10, 10, TemplateYellow, 0));
    EXPECT_TRUE(PixelNear(image, 197, 97, TemplateYellow, 0));

    second->Page.BackgroundMode = 0;  // solid: the picture is not drawn
    ASSERT_TRUE(doc.GetDocumentThumbnail(bitmap, 400, 400, second));
    EXPECT_TRUE(PixelNear(bitmap.ConvertToImage(), 1, 1, TemplateRed, 0));

    // Gradient: from the gradient colour at the left (or top) over the
    // page's width (or height) toward the page colour.
    second->Page.BackgroundMode = 2;
    second->Page.GradientColor = TemplateBlue;
    second->Page.PageSize = wxSize(200, 100);
    second->Page.GradientStyle = 0;
    ASSERT_TRUE(doc.GetDocumentThumbnail(bitmap, 400, 400, second));
    image = bitmap.ConvertToImage();
    EXPECT_TRUE(PixelNear(image, 0, 50, TemplateBlue, 3));
    EXPECT_TRUE(PixelNear(image, 199, 50, TemplateRed, 3));
    EXPECT_TRUE(PixelNear(image, 0, 0, TemplateBlue, 3));
    second->Page.GradientStyle = 1;
    ASSERT_TRUE(doc.GetDocumentThumbnail(bitmap, 400, 400, second));
    image = bitmap.ConvertToImage();
    EXPECT_TRUE(PixelNear(image, 199, 0, TemplateBlue, 3));
    EXPECT_TRUE(PixelNear(image, 0, 99, TemplateRed, 3));
}

TEST(TemplatesTest, ThumbnailOfSiteWithoutPagesLeavesTheBitmap)
{
    REQUIRE_DISPLAY();
    CZelvanDoc doc;
    wxBitmap bitmap(7, 5, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(TemplateGreen));
        dc.Clear();
    }
    const wxBitmap before = bitmap;
    EXPECT_FALSE(doc.GetDocumentThumbnail(bitmap, 150, 150));
    EXPECT_TRUE(bitmap.IsSameAs(before));
    EXPECT_EQ(bitmap.GetSize(), wxSize(7, 5));
    EXPECT_TRUE(PixelNear(bitmap.ConvertToImage(), 3, 2, TemplateGreen, 0));
}

TEST(TemplatesTest, SaveAsTemplateWritesTemplateAndPreviewIntoTheCategory)
{
    REQUIRE_DISPLAY();
    NeedImageHandlers();
    SampleTemplate sample;
    CZelvanDoc doc;
    sample.Build(doc);
    doc.PageItems[0]->Page.BackgroundColor = TemplateRed;
    doc.PageItems[0]->Page.BackgroundImage.clear();
    AddBox(doc, doc.PageItems[0], wxRect(0, 0, 601, 301));

    const wxString library = CZelvanApp::GetUserDataFolder() + "/templates";
    struct Case
    {
        const char* category;
        const char* name;
        wxString folder;
    };
    const Case cases[] = {
        {"Business", "Shop", library + "/Business"},
        {"Default", "Shop", library},
        {"default", "Home page", library},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.category);
        const wxString path = c.folder + "/" + c.name + ".zlvt";
        const wxString preview = c.folder + "/" + c.name + ".jpg";
        // A stale preview of an older template of that name is replaced.
        ASSERT_TRUE(wxFileName::Mkdir(c.folder, 0700, wxPATH_MKDIR_FULL));
        ASSERT_TRUE(WriteFileBytes(preview, {1, 2, 3}));

        LogCapture log;
        wxTEST_DIALOG(doc.OnFileSaveAsTemplate(), AnswerSaveAsTemplate(c.category, c.name));
        EXPECT_TRUE(log.Errors().empty());

        EXPECT_FALSE(Contains(ReadFileBytes(path), Utf16("s3cr3t-db")));
        CZelvanDoc copy;
        copy.TemporaryDocument = true;
        copy.SetTitle(wxString(c.name) + ".zlvt");
        ASSERT_TRUE(copy.LoadFromTemplate(path));
        ASSERT_EQ(copy.PageItems.size(), 2u);
        EXPECT_EQ(copy.PageItems[0]->Name, "index");
        EXPECT_EQ(copy.PageItems[1]->Name, "more");

        wxImage picture;
        {
            wxLogNull quiet;
            ASSERT_TRUE(picture.LoadFile(preview, wxBITMAP_TYPE_JPEG));
        }
        EXPECT_EQ(picture.GetSize(), wxSize(150, 75));
        EXPECT_TRUE(PixelNear(picture, 75, 37, TemplateRed, 12));
    }
    // Only the template and its preview were written.
    EXPECT_EQ(FolderEntries(library),
              (std::vector<std::string>{"Business", "Home page.jpg", "Home page.zlvt", "Shop.jpg", "Shop.zlvt"}));
    EXPECT_EQ(FolderEntries(library + "/Business"), (std::vector<std::string>{"Shop.jpg", "Shop.zlvt"}));
}

TEST(TemplatesTest, SaveAsTemplateCancelledOrUnsafeWritesNothing)
{
    REQUIRE_DISPLAY();
    SampleTemplate sample;
    CZelvanDoc doc;
    sample.Build(doc);
    const wxString home = CZelvanApp::GetUserDataFolder();

    wxTEST_DIALOG(doc.OnFileSaveAsTemplate(), AnswerSaveAsTemplate("Default", "Shop", wxID_CANCEL));
    EXPECT_FALSE(wxFileName::Exists(home + "/templates/Shop.zlvt"));

    struct Case
    {
        const char* category;
        const char* name;
    };
    const Case cases[] = {
        {"Default", "../Shop"}, {"Default", ".."}, {"Default", ""},       {"..", "Shop"},
        {"a/b", "Shop"},        {"/tmp", "Shop"},  {"Default", "a\tb"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.category << " / " << c.name);
        LogCapture log;
        wxTEST_DIALOG(doc.OnFileSaveAsTemplate(), AnswerSaveAsTemplate(c.category, c.name));
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].Find("cannot be saved as the template"), wxNOT_FOUND);
    }
    // Nothing anywhere: not in or beside the user data folder, not in /tmp.
    EXPECT_FALSE(wxFileName::Exists(home + "/templates"));
    EXPECT_FALSE(wxFileName::Exists(home + "/Shop.zlvt"));
    EXPECT_FALSE(wxFileName::Exists(home + "/templates/a"));
}

namespace
{
// The site template the program ships, built here from the program's own
// classes. DISABLED_WriteShippedTemplate writes it into the resources.
const char ShippedTemplateFile[] = "Simple site.zlvt";

wxString ShippedTemplatePath()
{
    wxFileName folder = wxFileName::DirName(ORVELLE_TEST_DATA_DIR);
    folder.RemoveLastDir();
    folder.RemoveLastDir();
    folder.AppendDir("resources");
    folder.AppendDir("templates");
    return folder.GetPath() + "/" + ShippedTemplateFile;
}

// The header band behind the home page: 8 by 120 pixels, blue fading to
// white from the top.
wxImage HeaderBand()
{
    wxImage band(8, 120);
    for (int y = 0; y < band.GetHeight(); ++y)
    {
        const double t = y / 119.0;
        const auto mix = [t](int from) { return static_cast<unsigned char>(from + (255 - from) * t + 0.5); };
        band.SetRGB(wxRect(0, y, band.GetWidth(), 1), mix(40), mix(90), mix(160));
    }
    return band;
}

void BuildSimpleSite(CZelvanDoc& doc, const wxString& pictureFolder)
{
    const wxString band = pictureFolder + "/header.png";
    ASSERT_TRUE(HeaderBand().SaveFile(band, wxBITMAP_TYPE_PNG));

    wxString name = "index";
    CZelvanPageItem* index = doc.FindPageID(doc.AddPage(name, -1));
    index->Page.Title = "Welcome";
    index->Page.Description = "A small site to start from.";
    index->Page.BackgroundColor = *wxWHITE;
    index->Page.BackgroundImage = band;
    index->Page.BackgroundMode = 1;
    index->Page.Repeat = 1;

    name = "contact";
    CZelvanPageItem* contact = doc.FindPageID(doc.AddPage(name, -1));
    contact->Page.Title = "Contact";
    contact->Page.BackgroundColor = *wxWHITE;

    name = "about";
    const int about = doc.AddFolder(name, -1);
    name = "history";
    CZelvanPageItem* history = doc.FindPageID(doc.AddPage(name, about));
    history->Page.Title = "Our story";
    history->Page.BackgroundColor = wxColour(250, 248, 240);

    CStyle intro;
    intro.Name = "Intro";
    intro.FontName = "Georgia";
    intro.FontSize = "14";
    intro.Italic = "true";
    intro.TextColor = wxColour(60, 60, 60);
    doc.Styles.Add(intro);
}

void ExpectSameTree(const CArrayPageItem& actual, const CArrayPageItem& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
    {
        const CZelvanPageItem& a = *actual[i];
        const CZelvanPageItem& e = *expected[i];
        SCOPED_TRACE(e.Name);
        EXPECT_EQ(a.Name, e.Name);
        EXPECT_EQ(a.IsFolder, e.IsFolder);
        EXPECT_EQ(a.Page.Title, e.Page.Title);
        EXPECT_EQ(a.Page.Description, e.Page.Description);
        EXPECT_EQ(a.Page.BackgroundColor, e.Page.BackgroundColor);
        EXPECT_EQ(a.Page.BackgroundMode, e.Page.BackgroundMode);
        EXPECT_EQ(a.Page.Repeat, e.Page.Repeat);
        ExpectSameTree(a.Items, e.Items);
    }
}
}  // namespace

TEST(TemplatesTest, ShippedTemplateHoldsTheSimpleSite)
{
    REQUIRE_DISPLAY();
    NeedImageHandlers();
    SettingsScope settings;
    TempFolder files;
    CZelvanDoc expected;
    BuildSimpleSite(expected, files.Path());

    CZelvanDoc shipped;
    shipped.TemporaryDocument = true;
    shipped.SetTitle(ShippedTemplateFile);
    LogCapture log;
    ASSERT_TRUE(shipped.LoadFromTemplate(ShippedTemplatePath()));
    EXPECT_TRUE(log.Errors().empty());
    // It names only files it carries: none is left out.
    EXPECT_TRUE(log.Warnings().empty());

    ExpectSameTree(shipped.PageItems, expected.PageItems);
    ASSERT_EQ(shipped.Styles.size(), expected.Styles.size());
    CStyle* intro = shipped.FindStyle("Intro");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->FontName, "Georgia");
    EXPECT_EQ(intro->FontSize, "14");
    EXPECT_EQ(intro->Italic, "true");
    EXPECT_EQ(intro->TextColor, wxColour(60, 60, 60));

    // The header band came packed in the template.
    const wxString band = CZelvanApp::GetUserDataFolder() + "/templatedata/Simple site/header.png";
    EXPECT_EQ(shipped.PageItems[0]->Page.BackgroundImage, band);
    wxImage unpacked;
    ASSERT_TRUE(unpacked.LoadFile(band, wxBITMAP_TYPE_PNG));
    const wxImage drawn = HeaderBand();
    ASSERT_EQ(unpacked.GetSize(), drawn.GetSize());
    EXPECT_TRUE(std::equal(unpacked.GetData(), unpacked.GetData() + 8 * 120 * 3, drawn.GetData()));

    // Its thumbnail shows the band at the top of the home page.
    wxBitmap thumbnail;
    ASSERT_TRUE(shipped.GetDocumentThumbnail(thumbnail, CZelvanDoc::TemplatePreviewSize,
                                             CZelvanDoc::TemplatePreviewSize));
    EXPECT_TRUE(PixelNear(thumbnail.ConvertToImage(), 0, 0, wxColour(40, 90, 160), 3));
}

// Writes the shipped template again from BuildSimpleSite; run by hand with
// --gtest_also_run_disabled_tests after changing the site.
TEST(TemplatesTest, DISABLED_WriteShippedTemplate)
{
    NeedImageHandlers();
    SettingsScope settings;
    TempFolder files;
    CZelvanDoc site;
    BuildSimpleSite(site, files.Path());
    // Written from the picture's folder, the site keeps no path of this
    // machine: the picture is named by its file name alone.
    const wxString target = ShippedTemplatePath();
    const wxString kept = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(files.Path()));
    site.PageItems[0]->Page.BackgroundImage = "header.png";
    const bool saved = site.SaveTemplate(target);
    wxSetWorkingDirectory(kept);
    ASSERT_TRUE(saved);
}

TEST(TemplatesTest, PagesInFoldersKeepTheirIdsAndPreviewPathFollowsTheTemplate)
{
    SampleTemplate sample;
    CZelvanDoc source;
    sample.Build(source);
    // Ids out of the order of creation, a page below a page in a folder.
    CZelvanPageItem* second = source.FindPageName("second");
    ASSERT_NE(second, nullptr);
    second->PageID = 41;
    wxString name = "third";
    const int third = source.AddPage(name, second->PageID);
    ASSERT_TRUE(source.SaveTemplate(sample.path));

    CZelvanDoc target;
    target.TemporaryDocument = true;
    target.SetTitle("Shop.zlvt");
    ASSERT_TRUE(target.LoadFromTemplate(sample.path));
    struct Case
    {
        const char* page;
        int id;
        const char* folder;
    };
    for (const Case& c : {Case{"index", 0, ""}, Case{"second", 41, "more/"}, Case{"third", third, "more/"}})
    {
        CZelvanPageItem* item = target.FindPageID(c.id);
        ASSERT_NE(item, nullptr) << c.page;
        EXPECT_EQ(item->Name, c.page);
        EXPECT_EQ(target.GetPageItemFolder(item, nullptr), c.folder);
    }
    EXPECT_EQ(CZelvanDoc::GetTemplatePreviewPath("/lib/Business/My.Shop.zlvt"), "/lib/Business/My.Shop.jpg");
}

namespace
{
// Writes the template's bytes with the first entry of the picture replaced
// by one of size zero bytes, left as a hole of the file (nothing of it is
// stored on disk).
bool WriteWithLargeEntry(const wxString& path, const Bytes& bytes, const Bytes& entry, std::uint32_t size)
{
    const auto at = std::search(bytes.begin(), bytes.end(), entry.begin(), entry.end());
    if (at == bytes.end())
        return false;
    const Bytes head(bytes.begin(), at);
    const Bytes tail(at + static_cast<std::ptrdiff_t>(entry.size()), bytes.end());
    ArchiveEncoder large;
    large.String(u"pic.png").Int(static_cast<int>(size)).Raw({0x72});
    Bytes header = large.Get();
    for (int shift = 24; shift >= 0; shift -= 8)
        header.push_back(static_cast<std::uint8_t>(size >> shift));
    FILE* file = std::fopen(path.fn_str(), "wb");
    if (!file)
        return false;
    bool ok = std::fwrite(head.data(), 1, head.size(), file) == head.size()
              && std::fwrite(header.data(), 1, header.size(), file) == header.size()
              && fseeko(file, static_cast<off_t>(size), SEEK_CUR) == 0
              && std::fwrite(tail.data(), 1, tail.size(), file) == tail.size();
    return std::fclose(file) == 0 && ok;
}
} // namespace

// A template larger than any one record (here 1 GiB and a little more) is
// read as a stream: it opens, and its large file is unpacked whole.
TEST(TemplatesTest, ATemplateOverOneGibibyteOpens)
{
    SampleTemplate sample;
    const wxString small = WritePictureTemplate(sample, "Large", {{"pic.png", {1}}});
    const std::uint32_t size = wxSerialize::MaxRecordBytes - 1024;
    const wxString path = sample.files / "large.zlvt";
    ASSERT_TRUE(WriteWithLargeEntry(path, ReadFileBytes(small), Entry(u"pic.png", {1}), size));
    ASSERT_GT(wxFileName::GetSize(path), wxULongLong(wxSerialize::MaxRecordBytes));

    CZelvanDoc doc;
    doc.SetTitle("Large.zlvt");
    LogCapture log;
    ASSERT_TRUE(doc.LoadFromTemplate(path)) << (log.Errors().empty() ? wxString() : log.Errors()[0]);
    const std::vector<wxString> pictures = Pictures(doc);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(wxFileName::GetSize(pictures[0]), wxULongLong(size));
    wxRemoveFile(pictures[0]);
}

// Files that together would make a template too large to open are left
// out when it is written, and a message names them; what fits is packed.
TEST(TemplatesTest, FilesPastTheTemplatesBoundAreLeftOutWithAMessage)
{
    SampleTemplate sample;
    CZelvanDoc source;
    wxString name = "index";
    CZelvanPageItem* index = source.FindPageID(source.AddPage(name, -1));
    const wxString huge = sample.files / "huge.mp4";
    {
        // A file of 1 GiB and one byte, stored as a hole.
        FILE* file = std::fopen(huge.fn_str(), "wb");
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(fseeko(file, static_cast<off_t>(wxSerialize::MaxRecordBytes), SEEK_SET), 0);
        ASSERT_EQ(std::fputc('x', file), 'x');
        ASSERT_EQ(std::fclose(file), 0);
    }
    ASSERT_TRUE(WriteFileBytes(sample.files / "small.png", {5, 6}));
    auto* large = new CTemplateTestObject;
    large->Picture = huge;
    source.Add(index, large);
    auto* fits = new CTemplateTestObject;
    fits->Picture = sample.files / "small.png";
    source.Add(index, fits);
    const wxString path = CZelvanDoc::GetTemplatePath("Default", "Bounded");
    LogCapture log;
    ASSERT_TRUE(source.SaveTemplate(path));
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].Find(huge), wxNOT_FOUND) << log.Warnings()[0];
    EXPECT_NE(log.Warnings()[0].Find(path), wxNOT_FOUND) << log.Warnings()[0];
    EXPECT_LT(wxFileName::GetSize(path), wxULongLong(1024 * 1024));

    CZelvanDoc doc;
    doc.SetTitle("Bounded.zlvt");
    ASSERT_TRUE(doc.LoadFromTemplate(path));
    const std::vector<wxString> pictures = Pictures(doc);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0], wxString());
    EXPECT_EQ(ReadFileBytes(pictures[1]), (Bytes{5, 6}));
}

namespace
{
// A file of the size whose bytes are one hole and a last "x".
void WriteHoleFile(const wxString& path, off_t size)
{
    FILE* file = std::fopen(path.fn_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(fseeko(file, size - 1, SEEK_SET), 0);
    ASSERT_EQ(std::fputc('x', file), 'x');
    ASSERT_EQ(std::fclose(file), 0);
}

size_t Occurrences(const wxString& text, const wxString& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}
} // namespace

// Files each within the bound but together past it: what fits is packed in
// order and the later ones are left out, each named once in the warning
// however many objects use it.
TEST(TemplatesTest, FilesTogetherPastTheBoundLeaveTheLaterOnesOutNamedOnce)
{
    SampleTemplate sample;
    CZelvanDoc source;
    wxString name = "index";
    CZelvanPageItem* index = source.FindPageID(source.AddPage(name, -1));
    constexpr off_t MiB = 1024 * 1024;
    const wxString first = sample.files / "first.mp4";
    const wxString second = sample.files / "second.mp4";
    // Each well within the bound alone, together past it.
    WriteHoleFile(first, 10 * MiB);
    WriteHoleFile(second, 1020 * MiB);
    ASSERT_TRUE(WriteFileBytes(sample.files / "small.png", {5, 6}));
    // The second file three times over, on the page and in a folder below.
    const wxString files[] = {first, second, sample.files / "small.png", second};
    for (const wxString& file : files)
    {
        auto* object = new CTemplateTestObject;
        object->Picture = file;
        source.Add(index, object);
    }
    wxString folderName = "more";
    wxString below = "below";
    auto* again = new CTemplateTestObject;
    again->Picture = second;
    source.Add(source.FindPageID(source.AddPage(below, source.AddFolder(folderName, -1))), again);

    const wxString path = CZelvanDoc::GetTemplatePath("Default", "Together");
    {
        LogCapture log;
        ASSERT_TRUE(source.SaveTemplate(path));
        ASSERT_EQ(log.Warnings().size(), 1u);
        const wxString warning = log.Warnings()[0];
        EXPECT_EQ(Occurrences(warning, second), 1u) << warning;
        EXPECT_EQ(Occurrences(warning, first), 0u) << warning;
        EXPECT_EQ(Occurrences(warning, "small.png"), 0u) << warning;
        EXPECT_TRUE(log.Errors().empty());
    }
    EXPECT_GT(wxFileName::GetSize(path), wxULongLong(10 * MiB));
    EXPECT_LT(wxFileName::GetSize(path), wxULongLong(11 * MiB));

    CZelvanDoc doc;
    ASSERT_TRUE(doc.LoadFromTemplate(path));
    const std::vector<wxString> pictures = Pictures(doc);
    ASSERT_EQ(pictures.size(), 4u);
    EXPECT_EQ(wxFileName::GetSize(pictures[0]), wxULongLong(10 * MiB));
    EXPECT_EQ(pictures[1], wxString());
    EXPECT_EQ(ReadFileBytes(pictures[2]), (Bytes{5, 6}));
    EXPECT_EQ(pictures[3], wxString());
    wxRemoveFile(pictures[0]);
}

// A stored file name longer than any file system takes is damage, refused
// at once however long it is: twice the name costs about the same.
TEST(TemplatesTest, LongStoredNamesAreRefusedOnReading)
{
    SampleTemplate sample;
    const wxString path = WritePictureTemplate(sample, "Named", {{"x.png", {1, 2}}});
    const Bytes good = ReadFileBytes(path);
    const wxString root = CZelvanApp::GetUserDataFolder() + "/templatedata";
    const auto crafted = [&](size_t length) {
        Bytes bytes = good;
        EXPECT_TRUE(ReplaceFirst(bytes, StringItem(u"x.png"), StringItem(std::u16string(length - 4, u'n') + u".png")));
        const wxString file = sample.files / wxString::Format("named%zu.zlvt", length);
        EXPECT_TRUE(WriteFileBytes(file, bytes));
        return file;
    };
    const wxString once = crafted(16384), twice = crafted(32768);
    for (const wxString& file : {once, twice})
    {
        CZelvanDoc doc;
        MakeKeptSite(doc, "Named.zlvt");
        LogCapture log;
        EXPECT_FALSE(doc.LoadFromTemplate(file));
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].Find("damaged"), wxNOT_FOUND) << log.Errors()[0];
        EXPECT_TRUE(FolderEntries(root).empty());
    }
    const GrowthTimes times = MeasureGrowth([&](bool doubled) {
        return ThreadSecondsOf([&] {
            CZelvanDoc doc;
            wxLogNull quiet;
            doc.LoadFromTemplate(doubled ? twice : once);
        });
    }, 3);
    EXPECT_LINEAR_GROWTH(times);
}

// A file that several objects name, by its path or as a copy of equal
// bytes, is embedded once; the later entries name that entry, and every
// object comes back with the one unpacked file.
TEST(TemplatesTest, EqualFilesAreEmbeddedOnce)
{
    SampleTemplate sample;
    Bytes photo(200000);
    for (size_t i = 0; i < photo.size(); ++i)
        photo[i] = static_cast<std::uint8_t>((i * 7919) >> 3);
    ASSERT_TRUE(WriteFileBytes(sample.files / "photo.jpg", photo));
    ASSERT_TRUE(WriteFileBytes(sample.files / "copy.jpg", photo));
    ASSERT_TRUE(WriteFileBytes(sample.files / "other.png", {4, 5}));
    CZelvanDoc source;
    wxString name = "index";
    CZelvanPageItem* index = source.FindPageID(source.AddPage(name, -1));
    for (const char* file : {"photo.jpg", "photo.jpg", "copy.jpg", "", "other.png"})
    {
        auto* object = new CTemplateTestObject;
        object->Picture = *file ? sample.files / file : wxString();
        source.Add(index, object);
    }
    const wxString path = CZelvanDoc::GetTemplatePath("Default", "Photo");
    ASSERT_TRUE(source.SaveTemplate(path));

    // Entry 1 is the page's background (none), entry 2 the photo.
    const Bytes file = ReadFileBytes(path);
    Bytes entries = Entry(u"", {});
    for (const Bytes& part : {Entry(u"photo.jpg", photo), ArchiveEncoder().String(u"").Int(-2).Get(),
                              ArchiveEncoder().String(u"").Int(-2).Get(), Entry(u"", {}), Entry(u"other.png", {4, 5}),
                              ArchiveEncoder().String(u"Local files").Int(1).Get()})
        entries.insert(entries.end(), part.begin(), part.end());
    EXPECT_TRUE(Contains(file, entries));
    EXPECT_LT(file.size(), photo.size() * 3 / 2);

    CZelvanDoc doc;
    doc.SetTitle("Photo.zlvt");
    LogCapture log;
    ASSERT_TRUE(doc.LoadFromTemplate(path));
    EXPECT_TRUE(log.Errors().empty());
    const wxString folder = CZelvanApp::GetUserDataFolder() + "/templatedata/Photo";
    EXPECT_EQ(Pictures(doc), (std::vector<wxString>{folder + "/photo.jpg", folder + "/photo.jpg",
                                                    folder + "/photo.jpg", "", folder + "/other.png"}));
    EXPECT_EQ(ReadFileBytes(folder + "/photo.jpg"), photo);
    EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"other.png", "photo.jpg"}));

    // A reference may name only an earlier entry that holds a file.
    const Bytes reference = ArchiveEncoder().String(u"").Int(-2).Get();
    const struct
    {
        const char* what;
        int entry;
    } crafted[] = {{"an empty entry", -1}, {"itself", -3}, {"a later entry", -5}, {"no entry", -100},
                   {"the lowest number", INT_MIN}};
    for (const auto& c : crafted)
    {
        SCOPED_TRACE(c.what);
        Bytes bad = file;
        ASSERT_TRUE(ReplaceFirst(bad, reference, ArchiveEncoder().String(u"").Int(c.entry).Get()));
        ExpectTemplateRefused(bad, sample.files / "bad.zlvt");
    }
}
