// Where a template's files are unpacked: every site made from one template
// names the one unpacked copy of its pictures, and a name in the user data
// folder taken by a file or a link is never used as the template's folder.

#include "app/ZelvanApp.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "objects/images/WebImage.h"

#include "support/LogCapture.h"
#include "support/PictureBytes.h"
#include "DocTestSupport.h"

#include <wx/filename.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
Bytes UnpackPngBytes()
{
    const std::string png = PictureBytes::BlackPng(3, 2);
    return Bytes(png.begin(), png.end());
}

CWebImage* UnpackFirstImage(CZelvanDoc& doc)
{
    for (CZelvanPageItem* item : doc.PageItems)
        for (CZelvanObject* object : item->Page.Objects)
            if (auto* image = wxDynamicCast(object, CWebImage))
                return image;
    return nullptr;
}

// A template "Shop.zlvt" in folder of one page with a background and a
// picture object showing a real picture.
wxString WriteShopTemplate(const TempFolder& folder)
{
    EXPECT_TRUE(WriteFileBytes(folder / "photo.png", UnpackPngBytes()));
    EXPECT_TRUE(WriteFileBytes(folder / "back.png", {4, 3, 2, 1}));
    CZelvanDoc source;
    wxString name = "index";
    CZelvanPageItem* index = source.FindPageID(source.AddPage(name, -1));
    EXPECT_NE(index, nullptr);
    index->Page.BackgroundImage = folder / "back.png";
    auto* image = new CWebImage(wxRect(10, 10, 3, 2));
    image->FileName = folder / "photo.png";
    source.Add(index, image);
    const wxString path = folder / "Shop.zlvt";
    EXPECT_TRUE(source.SaveTemplate(path));
    return path;
}

bool UnpackIsLink(const wxString& path)
{
    struct stat status;
    return lstat(path.fn_str(), &status) == 0 && S_ISLNK(status.st_mode);
}
} // namespace

// The first site from a template unpacks its files; the next ones name
// the same files (found there with the same bytes) and keep them: the
// picture object and the page background of each site, after saving and
// opening again.
TEST(TemplateUnpackFolder, EverySiteFromOneTemplateKeepsItsPictures)
{
    SettingsScope settings;
    settings.SetEnableAssetManagement(false);
    TempFolder files;
    const wxString path = WriteShopTemplate(files);
    const wxString folder = CZelvanApp::GetUserDataFolder() + "/templatedata/Shop";
    for (const char* site : {"first", "second", "third"})
    {
        SCOPED_TRACE(site);
        CZelvanDoc doc;
        doc.SetTitle(wxString(site) + ".zlv");
        LogCapture log;
        ASSERT_TRUE(doc.LoadFromTemplate(path));
        EXPECT_TRUE(log.Errors().empty());
        CWebImage* image = UnpackFirstImage(doc);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->FileName, folder + "/photo.png");
        EXPECT_EQ(ReadFileBytes(image->FileName), UnpackPngBytes());
        EXPECT_EQ(doc.PageItems.at(0)->Page.BackgroundImage, folder + "/back.png");

        const wxString project = files / site + ".zlv";
        ASSERT_TRUE(doc.OnSaveDocument(project));
        CZelvanDoc reopened;
        ASSERT_TRUE(reopened.OnOpenDocument(project));
        ASSERT_NE(UnpackFirstImage(reopened), nullptr);
        EXPECT_EQ(UnpackFirstImage(reopened)->FileName, folder + "/photo.png");
        EXPECT_EQ(reopened.PageItems.at(0)->Page.BackgroundImage, folder + "/back.png");
    }
    EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"back.png", "photo.png"}));
}

// A file, a link to a folder elsewhere or beside it (empty, or holding the
// very files), or a link that leads nowhere, under the template's folder
// name: the
// opening takes the first free numbered folder, writes nothing through the
// link and leaves the file as it was.
TEST(TemplateUnpackFolder, ANameTakenByAFileOrALinkIsPassedBy)
{
    TempFolder files;
    const wxString path = WriteShopTemplate(files);
    struct Case
    {
        const char* what;
        bool shopIsFile;
        bool outsideHoldsTheFiles; // a link's folder holds the template's files already
        bool danglingLink;
        bool numberedIsLink;       // "Shop_1" is a link as well
        bool linkInside;           // the link leads to another folder of the template data
    };
    const Case cases[] = {
        {"a file", true, false, false, false, false},
        {"a link to an empty folder", false, false, false, false, false},
        {"a link to a folder holding the same files", false, true, false, false, false},
        {"a link that leads nowhere", false, false, true, false, false},
        {"a link, and the first numbered name a link too", false, false, false, true, false},
        {"a link to another template's folder", false, false, false, false, true},
        {"a link to another template's folder holding the same files", false, true, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SettingsScope settings;
        TempFolder outside;
        const wxString root = CZelvanApp::GetUserDataFolder() + "/templatedata";
        ASSERT_TRUE(wxFileName::Mkdir(root, 0700, wxPATH_MKDIR_FULL));
        const wxString shop = root + "/Shop";
        // Where the links lead.
        const wxString elsewhere = c.linkInside ? root + "/Other" : outside.Path();
        if (c.linkInside)
            ASSERT_TRUE(wxFileName::Mkdir(elsewhere, 0700));
        if (c.outsideHoldsTheFiles)
        {
            ASSERT_TRUE(WriteFileBytes(elsewhere + "/photo.png", UnpackPngBytes()));
            ASSERT_TRUE(WriteFileBytes(elsewhere + "/back.png", {4, 3, 2, 1}));
        }
        if (c.shopIsFile)
            ASSERT_TRUE(WriteFileBytes(shop, {'m', 'i', 'n', 'e'}));
        else
        {
            const wxString target = c.danglingLink ? outside / "missing" : elsewhere;
            ASSERT_EQ(symlink(target.fn_str(), shop.fn_str()), 0);
        }
        if (c.numberedIsLink)
            ASSERT_EQ(symlink(outside.Path().fn_str(), (shop + "_1").fn_str()), 0);
        const std::vector<std::string> outsideBefore = FolderEntries(elsewhere);

        CZelvanDoc doc;
        doc.SetTitle("Shop.zlvt");
        LogCapture log;
        ASSERT_TRUE(doc.LoadFromTemplate(path)) << (log.Errors().empty() ? wxString() : log.Errors()[0]);
        EXPECT_TRUE(log.Errors().empty());
        const wxString folder = shop + (c.numberedIsLink ? "_2" : "_1");
        CWebImage* image = UnpackFirstImage(doc);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->FileName, folder + "/photo.png");
        EXPECT_EQ(ReadFileBytes(folder + "/photo.png"), UnpackPngBytes());
        EXPECT_EQ(doc.PageItems.at(0)->Page.BackgroundImage, folder + "/back.png");
        EXPECT_FALSE(UnpackIsLink(folder));
        EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"back.png", "photo.png"}));

        // The taken names are as they were.
        EXPECT_EQ(FolderEntries(elsewhere), outsideBefore);
        if (c.shopIsFile)
            EXPECT_EQ(ReadFileBytes(shop), (Bytes{'m', 'i', 'n', 'e'}));
        else
            EXPECT_TRUE(UnpackIsLink(shop));
        if (c.danglingLink)
            EXPECT_FALSE(wxFileName::Exists(outside / "missing"));
    }
}
