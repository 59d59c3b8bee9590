// Site templates carry every local file the site names, not only the
// pictures of the embedded-file entries: a site made from a template names
// the unpacked copies, templates written before still read, and a crafted
// section of carried files is refused whole.

#include "app/ZelvanApp.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "foundation/EventEx.h"
#include "foundation/HeadLine.h"
#include "foundation/UrlFunctions.h"
#include "foundation/FileItem.h"
#include "objects/feeds/WebFilePublisher.h"
#include "objects/feeds/WebRssFeed.h"
#include "objects/images/WebImage.h"
#include "objects/media/WebAudioVideo.h"
#include "objects/text/WebText.h"

#include "support/LogCapture.h"
#include "support/ShippedLibraryScope.h"
#include "DocTestSupport.h"

#include <wx/filename.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{
// The bytes of a file named name, different for every name.
Bytes CarriedBytes(const wxString& name)
{
    const std::string text = "CARRIED-" + name.ToStdString() + "-bytes";
    return Bytes(text.begin(), text.end());
}

CEventEx CarriedSetImage(const wxString& picture)
{
    CEventEx event;
    event.Event = "onclick";
    event.Action = CEventEx::ActionSetImage;
    event.Target = "Image1";
    event.Value = picture;
    return event;
}

template <typename Kind>
Kind* CarriedObject(CZelvanDoc& doc)
{
    for (CZelvanPageItem* item : doc.PageItems)
        for (CZelvanObject* object : item->Page.Objects)
            if (auto* found = wxDynamicCast(object, Kind))
                return found;
    return nullptr;
}

CZelvanPageItem* CarriedItem(CZelvanDoc& doc, const wxString& name)
{
    for (CZelvanPageItem* item : doc.PageItems)
        if (item->Name == name)
            return item;
    return nullptr;
}

// The link address of the text's first linked run.
wxString CarriedTextLink(const wxRichTextObject& object)
{
    if (object.GetAttributes().HasURL())
        return object.GetAttributes().GetURL();
    if (auto* composite = wxDynamicCast(&object, wxRichTextCompositeObject))
        for (const wxRichTextObject* child : composite->GetChildren())
        {
            const wxString link = CarriedTextLink(*child);
            if (!link.empty())
                return link;
        }
    return wxString();
}

// Where each kind of file is named, and how to read the name back.
struct CarriedCase
{
    const char* what;
    const char* file;
    std::function<wxString(CZelvanDoc&)> name;
};

const std::vector<CarriedCase>& CarriedCases()
{
    static const std::vector<CarriedCase> cases = {
        {"page favourites icon", "favicon.ico",
         [](CZelvanDoc& doc) { return CarriedItem(doc, "index")->Page.FavoritesIcon; }},
        {"page background sound", "sound.mid",
         [](CZelvanDoc& doc) { return CarriedItem(doc, "index")->Page.BackgroundSound; }},
        {"page Set Image event", "page-over.png",
         [](CZelvanDoc& doc) { return CarriedItem(doc, "index")->Page.Events[0].Value; }},
        {"object Set Image event", "image-over.png",
         [](CZelvanDoc& doc) { return CarriedObject<CWebImage>(doc)->Events[0].Value; }},
        {"object link to a local file", "brochure.pdf",
         [](CZelvanDoc& doc) { return GetLinkedFile(CarriedObject<CWebImage>(doc)->Link); }},
        {"text link to a local file", "price list.pdf",
         [](CZelvanDoc& doc) { return GetLinkedFile(CarriedTextLink(CarriedObject<CWebText>(doc)->Buffer())); }},
        {"feed channel picture", "channel.png",
         [](CZelvanDoc& doc) { return CarriedObject<CWebRssFeed>(doc)->m_image; }},
        {"feed custom logo", "logo.png", [](CZelvanDoc& doc) { return CarriedObject<CWebRssFeed>(doc)->m_logoImage; }},
        {"feed enclosure", "episode.mp3",
         [](CZelvanDoc& doc) { return CarriedObject<CWebRssFeed>(doc)->m_headlines[0].Enclosure; }},
        {"media player picture", "still.png", [](CZelvanDoc& doc) { return CarriedObject<CWebAudioVideo>(doc)->Image; }},
        {"media player poster", "poster.jpg", [](CZelvanDoc& doc) { return CarriedObject<CWebAudioVideo>(doc)->Poster; }},
        {"media player other format", "movie.webm",
         [](CZelvanDoc& doc) { return CarriedObject<CWebAudioVideo>(doc)->AlternativeFormat1; }},
        {"file publisher file", "handbook.pdf",
         [](CZelvanDoc& doc) { return CarriedObject<CWebFilePublisher>(doc)->Files[0].FileName; }},
        {"site tree linked file", "terms.pdf", [](CZelvanDoc& doc) { return CarriedItem(doc, "terms.pdf")->FilePath; }},
        {"style background", "paper.png", [](CZelvanDoc& doc) { return doc.Styles[0].BackgroundImage; }},
        // Files the embedded-file entries carry as before.
        {"page background", "back.png",
         [](CZelvanDoc& doc) { return CarriedItem(doc, "index")->Page.BackgroundImage; }},
        {"media player media", "movie.mp4",
         [](CZelvanDoc& doc) { return CarriedObject<CWebAudioVideo>(doc)->Filename; }},
        // A second page names the first page's background as its icon: one
        // file, unpacked once.
        {"icon shared with a background", "back.png",
         [](CZelvanDoc& doc) { return CarriedItem(doc, "second")->Page.FavoritesIcon; }},
    };
    return cases;
}

// A site naming every case's file, each written into folder with its bytes.
void BuildCarriedSite(CZelvanDoc& doc, const TempFolder& folder)
{
    for (const CarriedCase& c : CarriedCases())
        ASSERT_TRUE(WriteFileBytes(folder / c.file, CarriedBytes(c.file)));
    const auto at = [&folder](const char* file) { return folder / file; };

    wxString name = "index";
    CZelvanPageItem* index = doc.FindPageID(doc.AddPage(name, -1));
    ASSERT_NE(index, nullptr);
    index->Page.FavoritesIcon = at("favicon.ico");
    index->Page.BackgroundSound = at("sound.mid");
    index->Page.BackgroundImage = at("back.png");
    index->Page.Events.Add(CarriedSetImage(at("page-over.png")));

    auto* image = new CWebImage(wxRect(0, 0, 20, 20));
    image->Link = "file://" + at("brochure.pdf");
    image->Events.Add(CarriedSetImage(at("image-over.png")));
    doc.Add(index, image);

    auto* text = new CWebText(wxRect(0, 40, 200, 40));
    SetLinkedText(*text, "prices", "file://" + at("price list.pdf"));
    doc.Add(index, text);

    auto* feed = new CWebRssFeed(wxRect(0, 100, 100, 30));
    feed->m_image = at("channel.png");
    feed->m_logoKind = RssFeedLogoCustom;
    feed->m_logoImage = at("logo.png");
    CHeadLine headline;
    headline.Title = "Episode";
    headline.Enclosure = at("episode.mp3");
    feed->m_headlines.Add(headline);
    doc.Add(index, feed);

    auto* player = new CWebAudioVideo(wxRect(0, 150, 200, 150));
    player->Filename = at("movie.mp4");
    player->Image = at("still.png");
    player->Poster = at("poster.jpg");
    player->AlternativeFormat1 = at("movie.webm");
    doc.Add(index, player);

    auto* publisher = new CWebFilePublisher(wxRect(0, 320, 50, 50));
    CFileItem handbook;
    handbook.Name = "handbook.pdf";
    handbook.FileName = at("handbook.pdf");
    handbook.IsFolder = false;
    publisher->Files.Add(handbook);
    doc.Add(index, publisher);

    name = "second";
    CZelvanPageItem* second = doc.FindPageID(doc.AddPage(name, -1));
    ASSERT_NE(second, nullptr);
    second->Page.FavoritesIcon = at("back.png");

    CZelvanPageItem* file = doc.FindPageID(doc.AddFile(at("terms.pdf"), -1));
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->Name, "terms.pdf");

    ASSERT_FALSE(doc.Styles.IsEmpty());
    doc.Styles[0].BackgroundImage = at("paper.png");
}

// The bytes of the carried-files section's head.
Bytes CarriedSectionHead()
{
    return ArchiveEncoder().String(u"Local files").Int(1).Get();
}

size_t CarriedFind(const Bytes& haystack, const Bytes& needle)
{
    return static_cast<size_t>(std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) -
                               haystack.begin());
}
} // namespace

// Every kind of local file comes back from the template, named by its
// unpacked copy with the original bytes, and publishing copies it.
TEST(TemplateCarriedFiles, EveryLocalFileOfTheSiteComesBackUnpacked)
{
    SettingsScope settings;
    TempFolder files;
    const wxString path = files / "Shop.zlvt";
    {
        CZelvanDoc source;
        BuildCarriedSite(source, files);
        ASSERT_TRUE(source.SaveTemplate(path));
    }

    CZelvanDoc doc;
    doc.SetTitle("Shop.zlvt");
    LogCapture log;
    ASSERT_TRUE(doc.LoadFromTemplate(path));
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(log.Warnings().empty()) << (log.Warnings().empty() ? wxString() : log.Warnings()[0]);

    const wxString folder = CZelvanApp::GetUserDataFolder() + "/templatedata/Shop";
    std::set<std::string> unpacked;
    for (const CarriedCase& c : CarriedCases())
    {
        SCOPED_TRACE(c.what);
        const wxString name = c.name(doc);
        EXPECT_EQ(name, folder + "/" + c.file);
        EXPECT_EQ(ReadFileBytes(name), CarriedBytes(c.file));
        unpacked.insert(c.file);
    }
    // Nothing else was unpacked, and each file once.
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>(unpacked.begin(), unpacked.end()));

    // The rest of a link stays as it was.
    EXPECT_EQ(CarriedObject<CWebImage>(doc)->Link, "file://" + folder + "/brochure.pdf");

    // Publishing copies the files from their unpacked copies.
    TempFolder published;
    {
        wxLogNull quiet;
        wxString target = published.Path();
        for (CZelvanPageItem* item : CArrayPageItem(doc.PageItems))
            doc.GeneratePage(nullptr, item, true, 0, target, false, nullptr);
    }
    for (const char* file : {"favicon.ico", "brochure.pdf", "price list.pdf", "episode.mp3", "poster.jpg",
                             "movie.webm", "terms.pdf", "handbook.pdf"})
    {
        SCOPED_TRACE(file);
        const Bytes bytes = CarriedBytes(file);
        EXPECT_EQ(FilesHolding(published.Path().ToStdString(), std::string(bytes.begin(), bytes.end())).size(), 1u);
    }
}

// The section behind the embedded files, byte for byte: per group the
// number of names and a tag per name; a file packed, or the number of the
// entry that holds it.
TEST(TemplateCarriedFiles, SectionBytesAreExact)
{
    SettingsScope settings;
    TempFolder files;
    ASSERT_TRUE(WriteFileBytes(files / "back.png", {1, 2, 3}));
    ASSERT_TRUE(WriteFileBytes(files / "fav.ico", {7, 8}));
    CZelvanDoc source;
    wxString name = "index";
    CZelvanPageItem* index = source.FindPageID(source.AddPage(name, -1));
    index->Page.BackgroundImage = files / "back.png";
    index->Page.FavoritesIcon = files / "fav.ico";
    index->Page.Events.Add(CarriedSetImage(files / "back.png"));
    index->Page.Events.Add(CarriedSetImage("http://example.com/x.png"));
    const wxString path = files / "Exact.zlvt";
    ASSERT_TRUE(source.SaveTemplate(path));

    ArchiveEncoder expected;
    // The embedded files: the page's background.
    expected.String(u"back.png").Int(3).Raw({0x72, 0, 0, 0, 3, 1, 2, 3});
    expected.String(u"Local files").Int(1);
    // The page: background (entry 1), sound (none), icon (packed), the
    // events' pictures (entry 1, a web address).
    expected.Int(5).Int(1).Int(-1).Int(0).String(u"fav.ico").Int(2).Raw({0x72, 0, 0, 0, 2, 7, 8}).Int(1).Int(-1);
    // The styles, none with a picture.
    expected.Int(static_cast<int>(source.Styles.size()));
    for (size_t style = 0; style < source.Styles.size(); ++style)
        expected.Int(-1);
    const Bytes file = ReadFileBytes(path);
    const Bytes& tail = expected.Get();
    ASSERT_GE(file.size(), tail.size());
    EXPECT_EQ(Bytes(file.end() - static_cast<std::ptrdiff_t>(tail.size()), file.end()), tail);

    CZelvanDoc doc;
    doc.SetTitle("Exact.zlvt");
    ASSERT_TRUE(doc.LoadFromTemplate(path));
    const wxString folder = CZelvanApp::GetUserDataFolder() + "/templatedata/Exact";
    CZelvanPage& page = doc.PageItems[0]->Page;
    EXPECT_EQ(page.BackgroundImage, folder + "/back.png");
    EXPECT_EQ(page.FavoritesIcon, folder + "/fav.ico");
    EXPECT_EQ(page.Events[0].Value, folder + "/back.png");
    EXPECT_EQ(page.Events[1].Value, "http://example.com/x.png");
    EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"back.png", "fav.ico"}));
}

// A template written before the other files were carried ends after the
// embedded files: it reads with its pictures, and the names it does not
// carry are left out as before.
TEST(TemplateCarriedFiles, OlderTemplateReadsWithItsPictures)
{
    SettingsScope settings;
    TempFolder files;
    const wxString path = files / "Old.zlvt";
    {
        CZelvanDoc source;
        BuildCarriedSite(source, files);
        ASSERT_TRUE(source.SaveTemplate(path));
    }
    Bytes bytes = ReadFileBytes(path);
    const size_t section = CarriedFind(bytes, CarriedSectionHead());
    ASSERT_LT(section, bytes.size());
    bytes.resize(section);
    ASSERT_TRUE(WriteFileBytes(path, bytes));

    CZelvanDoc doc;
    doc.SetTitle("Old.zlvt");
    LogCapture log;
    ASSERT_TRUE(doc.LoadFromTemplate(path));
    EXPECT_TRUE(log.Errors().empty());
    const wxString folder = CZelvanApp::GetUserDataFolder() + "/templatedata/Old";
    EXPECT_EQ(CarriedItem(doc, "index")->Page.BackgroundImage, folder + "/back.png");
    EXPECT_EQ(CarriedObject<CWebAudioVideo>(doc)->Filename, folder + "/movie.mp4");
    EXPECT_EQ(ReadFileBytes(folder + "/movie.mp4"), CarriedBytes("movie.mp4"));
    EXPECT_EQ(CarriedItem(doc, "index")->Page.FavoritesIcon, "");
    EXPECT_EQ(CarriedObject<CWebAudioVideo>(doc)->Poster, "");
    EXPECT_EQ(CarriedObject<CWebRssFeed>(doc)->m_headlines[0].Enclosure, "");
    EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"back.png", "movie.mp4"}));
}

// A crafted section is refused whole with the damaged-template message:
// the site stays as it was and nothing stays unpacked.
TEST(TemplateCarriedFiles, CraftedSectionIsRefusedWhole)
{
    SettingsScope settings;
    TempFolder files;
    ASSERT_TRUE(WriteFileBytes(files / "back.png", {1, 2, 3}));
    ASSERT_TRUE(WriteFileBytes(files / "fav.ico", {7, 8}));
    const wxString path = files / "Shop.zlvt";
    {
        CZelvanDoc source;
        wxString name = "index";
        CZelvanPageItem* index = source.FindPageID(source.AddPage(name, -1));
        index->Page.BackgroundImage = files / "back.png";
        index->Page.FavoritesIcon = files / "fav.ico";
        ASSERT_TRUE(source.SaveTemplate(path));
    }
    const Bytes good = ReadFileBytes(path);
    const Bytes icon = ArchiveEncoder().Int(0).String(u"fav.ico").Int(2).Raw({0x72, 0, 0, 0, 2}).Get();
    const auto iconAs = [](const std::u16string& name, int size) {
        return ArchiveEncoder().Int(0).String(name).Int(size).Raw({0x72, 0, 0, 0, 2}).Get();
    };
    // The page's group: three names, the first naming entry 1.
    const Bytes group = ArchiveEncoder().Int(3).Int(1).Get();
    const auto groupOf = [](int count, int first) { return ArchiveEncoder().Int(count).Int(first).Get(); };

    struct Case
    {
        const char* what;
        Bytes from;
        Bytes to;
        Bytes appended;
    };
    const std::vector<Case> cases = {
        {"parent folder name", icon, iconAs(u"../evil.png", 2), {}},
        {"path name", icon, iconAs(u"sub/evil.png", 2), {}},
        {"absolute name", icon, iconAs(u"/tmp/evil.png", 2), {}},
        {"size larger than data", icon, iconAs(u"fav.ico", 300), {}},
        {"size smaller than data", icon, iconAs(u"fav.ico", 1), {}},
        {"count far too large", group, groupOf(0x7fffffff, 1), {}},
        {"negative count", group, groupOf(-1, 1), {}},
        {"entry not read yet", group, groupOf(3, 2), {}},
        {"entry far away", group, groupOf(3, 0x7fffffff), {}},
        {"unknown tag", group, groupOf(3, -2), {}},
        {"unknown marker", CarriedSectionHead(), ArchiveEncoder().String(u"Local filez").Int(1).Get(), {}},
        {"later version", CarriedSectionHead(), ArchiveEncoder().String(u"Local files").Int(2).Get(), {}},
        {"bytes after the section", {}, {}, ArchiveEncoder().Int(0).Get()},
        {"bytes instead of the section", CarriedSectionHead(), ArchiveEncoder().Int(5).Get(), {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Bytes bad = good;
        if (!c.from.empty())
        {
            // Only inside the section: the embedded files stay as written.
            const size_t section = CarriedFind(bad, CarriedSectionHead());
            ASSERT_LT(section, bad.size());
            Bytes tail(bad.begin() + static_cast<std::ptrdiff_t>(section), bad.end());
            ASSERT_TRUE(ReplaceFirst(tail, c.from, c.to));
            bad.resize(section);
            bad.insert(bad.end(), tail.begin(), tail.end());
        }
        bad.insert(bad.end(), c.appended.begin(), c.appended.end());
        const wxString badPath = files / "bad.zlvt";
        ASSERT_TRUE(WriteFileBytes(badPath, bad));

        CZelvanDoc target;
        target.SetTitle("Shop.zlvt");
        wxString keep = "keep";
        target.AddPage(keep, -1);
        LogCapture log;
        EXPECT_FALSE(target.LoadFromTemplate(badPath));
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(log.Errors()[0], "The template \"" + badPath +
                                       "\" cannot be opened: the file is damaged or is not a site template.");
        ASSERT_EQ(target.PageItems.size(), 1u);
        EXPECT_EQ(target.PageItems[0]->Name, "keep");
        EXPECT_FALSE(wxDirExists(CZelvanApp::GetUserDataFolder() + "/templatedata"));
        EXPECT_FALSE(wxFileExists(files / "evil.png"));
        EXPECT_FALSE(wxFileExists("/tmp/evil.png"));
    }
}

// A name the template does not carry is left out when it opens, even when
// the file now exists where it points, and saving the site again reads
// nothing from there.
TEST(TemplateCarriedFiles, NamesNotCarriedAreLeftOutAndNeverRead)
{
    SettingsScope settings;
    TempFolder files;
    TempFolder victim;
    const std::string secret = "PRIVATE-KEY-carried-never";
    const wxString planted = victim / "id_rsa";
    const wxString path = files / "Shop.zlvt";
    {
        // The file does not exist when the template is written.
        CZelvanDoc source;
        wxString name = "index";
        CZelvanPageItem* index = source.FindPageID(source.AddPage(name, -1));
        index->Page.FavoritesIcon = planted;
        index->Page.Events.Add(CarriedSetImage(planted));
        auto* player = new CWebAudioVideo(wxRect(0, 0, 100, 100));
        player->Poster = planted;
        source.Add(index, player);
        ASSERT_TRUE(source.SaveTemplate(path));
    }
    ASSERT_TRUE(WriteFileBytes(planted, Bytes(secret.begin(), secret.end())));

    CZelvanDoc doc;
    doc.SetTitle("Shop.zlvt");
    LogCapture log;
    ASSERT_TRUE(doc.LoadFromTemplate(path));
    CZelvanPage& page = doc.PageItems[0]->Page;
    EXPECT_EQ(page.FavoritesIcon, "");
    EXPECT_EQ(page.Events[0].Value, "");
    EXPECT_EQ(CarriedObject<CWebAudioVideo>(doc)->Poster, "");
    EXPECT_EQ(log.Warnings().size(), 3u);

    const wxString again = files / "Again.zlvt";
    ASSERT_TRUE(doc.SaveTemplate(again));
    const Bytes written = ReadFileBytes(again);
    EXPECT_EQ(CarriedFind(written, Bytes(secret.begin(), secret.end())), written.size());
}

namespace
{
// index: background back.png (the first embedded entry), icon fav.ico;
// second: icon fav.ico again.
void BuildSharedIconSite(CZelvanDoc& doc, const TempFolder& files)
{
    ASSERT_TRUE(WriteFileBytes(files / "back.png", {1, 2, 3}));
    ASSERT_TRUE(WriteFileBytes(files / "fav.ico", {7, 8}));
    wxString name = "index";
    CZelvanPageItem* index = doc.FindPageID(doc.AddPage(name, -1));
    index->Page.BackgroundImage = files / "back.png";
    index->Page.FavoritesIcon = files / "fav.ico";
    name = "second";
    CZelvanPageItem* second = doc.FindPageID(doc.AddPage(name, -1));
    second->Page.FavoritesIcon = files / "fav.ico";
}
} // namespace

// One icon named by two pages is packed once: the second page names the
// entry that holds it (not the one before, the background), and both come
// back naming one unpacked copy.
TEST(TemplateCarriedFiles, OneFileNamedByTwoPagesComesBackAsOneCopyForBoth)
{
    SettingsScope settings;
    TempFolder files;
    const wxString path = files / "Icons.zlvt";
    {
        CZelvanDoc source;
        BuildSharedIconSite(source, files);
        ASSERT_TRUE(source.SaveTemplate(path));
    }
    CZelvanDoc doc;
    doc.SetTitle("Icons.zlvt");
    ASSERT_TRUE(doc.LoadFromTemplate(path));
    const wxString folder = CZelvanApp::GetUserDataFolder() + "/templatedata/Icons";
    ASSERT_EQ(doc.PageItems.size(), 2u);
    EXPECT_EQ(doc.PageItems[0]->Page.BackgroundImage, folder + "/back.png");
    EXPECT_EQ(doc.PageItems[0]->Page.FavoritesIcon, folder + "/fav.ico");
    EXPECT_EQ(doc.PageItems[1]->Page.FavoritesIcon, folder + "/fav.ico");
    EXPECT_EQ(ReadFileBytes(folder + "/fav.ico"), (Bytes{7, 8}));
    EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"back.png", "fav.ico"}));
}

// A group holding one name more than the site has (as a later version's
// template may): its packed files are only checked, never unpacked, and
// the site's names of that group are not given any of them.
TEST(TemplateCarriedFiles, AGroupOfAnotherSizeIsOnlyChecked)
{
    SettingsScope settings;
    TempFolder files;
    const wxString path = files / "Later.zlvt";
    {
        CZelvanDoc source;
        BuildSharedIconSite(source, files);
        ASSERT_TRUE(source.SaveTemplate(path));
    }
    // index's group: background (entry 1), sound, icon packed as entry 2;
    // one name more is added behind it.
    Bytes bytes = ReadFileBytes(path);
    const Bytes group =
        ArchiveEncoder().Int(3).Int(1).Int(-1).Int(0).String(u"fav.ico").Int(2).Raw({0x72, 0, 0, 0, 2, 7, 8}).Get();
    const Bytes longer = ArchiveEncoder()
                             .Int(4)
                             .Int(1)
                             .Int(-1)
                             .Int(0)
                             .String(u"fav.ico")
                             .Int(2)
                             .Raw({0x72, 0, 0, 0, 2, 7, 8})
                             .Int(-1)
                             .Get();
    ASSERT_TRUE(ReplaceFirst(bytes, group, longer)) << "the group as the site writes it";
    ASSERT_TRUE(WriteFileBytes(path, bytes));

    CZelvanDoc doc;
    doc.SetTitle("Later.zlvt");
    ASSERT_TRUE(doc.LoadFromTemplate(path));
    const wxString folder = CZelvanApp::GetUserDataFolder() + "/templatedata/Later";
    EXPECT_EQ(doc.PageItems[0]->Page.BackgroundImage, folder + "/back.png");
    // The second page names the entry of the group only checked: nothing.
    EXPECT_EQ(doc.PageItems[0]->Page.FavoritesIcon, wxString());
    EXPECT_EQ(doc.PageItems[1]->Page.FavoritesIcon, wxString());
    EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"back.png"});
}

// A relative name would be read against whatever folder the program runs
// in: it is never packed, even when that folder holds such a file.
TEST(TemplateCarriedFiles, ARelativeNameIsNeverPackedFromTheFolderTheProgramRunsIn)
{
    SettingsScope settings;
    TempFolder files;
    ASSERT_TRUE(WriteFileBytes(files / "rel.ico", {'R', 'E', 'L', '-', 'I', 'C', 'O'}));
    const wxString before = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(files.Path()));
    const wxString path = files / "Relative.zlvt";
    bool saved = false;
    {
        CZelvanDoc source;
        wxString name = "index";
        CZelvanPageItem* index = source.FindPageID(source.AddPage(name, -1));
        index->Page.FavoritesIcon = "rel.ico";
        index->Page.BackgroundImage = "rel.ico";
        saved = source.SaveTemplate(path);
    }
    wxSetWorkingDirectory(before);
    ASSERT_TRUE(saved);
    const Bytes bytes = ReadFileBytes(path);
    const Bytes content{'R', 'E', 'L', '-', 'I', 'C', 'O'};
    EXPECT_EQ(CarriedFind(bytes, content), bytes.size()) << "the file's bytes are not in the template";
    // The group: background and icon not packed.
    EXPECT_NE(CarriedFind(bytes, ArchiveEncoder().Int(3).Int(-1).Int(-1).Int(-1).Get()), bytes.size());
}
