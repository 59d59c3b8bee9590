// The photo album: its pages byte for byte for one and ten images, the
// sizes of its pictures, a picture given by its web address, its frame on
// the page, its record, and what a damaged record or hostile names cannot do.

#include "objects/media/GalleryTestSupport.h"
#include "support/BrowserPageShot.h"
#include "support/HeadlessBrowser.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/PictureBytes.h"
#include "support/PixelProbe.h"
#include "support/RecordArchive.h"

#include "objects/media/GalleryPublishing.h"

#include <gtest/gtest.h>

using namespace gallery_test;

namespace
{
// The head of every page of a default album, with its title.
std::string AlbumHead(const std::string& title)
{
    return "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>\r\n<head>\r\n"
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
           "<title>" + title + "</title>\r\n"
           "<style type=\"text/css\">\r\nbody\r\n{\r\n   background-color: #FFFFFF;\r\n}\r\n"
           "p.title\r\n{\r\n   font-family: Arial, sans-serif;\r\n   font-size: 19px;\r\n   color: #000000;\r\n"
           "   font-weight: bold;\r\n}\r\n"
           ".description\r\n{\r\n   font-family: Arial, sans-serif;\r\n   font-size: 13px;\r\n   color: #000000;\r\n}\r\n"
           "div.menu\r\n{\r\n   font-family: Arial, sans-serif;\r\n   font-size: 13px;\r\n   color: #000000;\r\n"
           "   text-align: center;\r\n}\r\n"
           "table\r\n{\r\n   text-align: center;\r\n   margin: 0 auto 0 auto;\r\n}\r\n"
           "td\r\n{\r\n   text-align: center;\r\n}\r\n"
           "td.thumbnail\r\n{\r\n   width: 100px;\r\n   border-style: solid;\r\n   border-color: #D7D7D7;\r\n"
           "   border-width: 1px;\r\n   text-align: center;\r\n   vertical-align: middle;\r\n   padding: 10px;\r\n}\r\n"
           "img\r\n{\r\n   border-style: none;\r\n}\r\n"
           "a:link, a:visited\r\n{\r\n   color: #000000;\r\n}\r\n"
           "a:hover\r\n{\r\n   color: #D7D7D7;\r\n}\r\n"
           "</style>\r\n</head>\r\n<body>\r\n<center>\r\n";
}

const char* const AlbumEnd = "</center>\r\n</body>\r\n</html>\r\n";

class WebPhotoAlbumTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_DISPLAY();
        EnsureImageHandlers();
        ASSERT_TRUE(scope.HasApp());
    }
    CWebPhotoAlbum& Album(const wxRect& rect = wxRect(20, 30, 400, 300))
    {
        site = std::make_unique<OnPage<CWebPhotoAlbum>>(rect);
        return *site->object;
    }
    std::string Page(const std::string& name) const { return ReadFile(out.Path() / name); }
    // The album drawn on the canvas and its page in the browser, a margin
    // round the box; its drawn pixels within the share of the browser's.
    void ShowBesideBrowser(CWebPhotoAlbum& album, const wxRect& box, const std::string& name, wxImage& canvas,
                           wxImage& shown)
    {
        const wxSize size(box.width + 20, box.height + 20);
        canvas = PaintOnWhite(size.x, size.y, [&](wxDC& dc) { album.Draw(&dc); });
        HeadlessBrowser browser;
        ASSERT_NO_FATAL_FAILURE(PublishAndShowInBrowser(site->doc, site->page, out, size, browser, shown));
        KeepPicturesToLookAt(canvas, shown, name);
        const double share = DifferingShare(canvas, shown, box);
        EXPECT_LE(share, BrowserAllowedShare) << std::lround(share * 1000) / 10.0 << " % of the pixels differ";
    }

    GalleryScope scope;
    ScratchFolder source{"orvelle-album-source"};
    ScratchFolder out{"orvelle-album-out"};
    std::unique_ptr<OnPage<CWebPhotoAlbum>> site;
};
} // namespace

TEST_F(WebPhotoAlbumTest, OneImageByteForByte)
{
    ASSERT_TRUE(WriteTestPicture(source.W("pic.jpg"), 400, 200, wxColour(250, 0, 0), wxBITMAP_TYPE_JPEG));
    CWebPhotoAlbum& album = Album();
    ASSERT_EQ(album.Name, "PhotoAlbum1");
    album.Images.Add(Record(source.W("pic.jpg"), "Pic", "Line1\r\nLine2", true));
    wxString folder = out.W();
    ASSERT_TRUE(album.CopyObjectSpecificFiles(folder, false));

    EXPECT_EQ(Page("PhotoAlbum1_1.html"),
              AlbumHead("Untitled Album") +
                  "<p class=\"title\">Untitled Album</p>\r\n<p class=\"description\">Welcome to my photoalbum</p>\r\n"
                  "<table cellspacing=\"2\">\r\n   <tr>\r\n"
                  "      <td class=\"thumbnail\"><a href=\"./PhotoAlbum1_large1.html\"><img "
                  "src=\"./images/small_pic.png\" title=\"Pic\" alt=\"Pic\"></a></td>\r\n"
                  "   </tr>\r\n   <tr>\r\n      <td colspan=\"3\"><div class=\"menu\">Page:[1]</div></td>\r\n"
                  "   </tr>\r\n</table>\r\n" +
                  AlbumEnd);
    const std::string empty = "<td class=\"thumbnail\"></td>\r\n";
    EXPECT_EQ(Page("PhotoAlbum1_large1.html"),
              AlbumHead("Pic") +
                  "<table>\r\n<tr>\r\n   <td><p class=\"description\">&lt;&lt; Previous</p></td>\r\n"
                  "   <td colspan=\"3\"><p class=\"description\"><a href=\"./PhotoAlbum1_1.html\" "
                  "title=\"Index\">Index</a></p></td>\r\n"
                  "   <td><p class=\"description\">Next &gt;&gt;</p></td>\r\n</tr>\r\n<tr>\r\n" +
                  empty + empty +
                  "<td class=\"thumbnail\"><a href=\"PhotoAlbum1_large1.html\"><img src=\"./images/small_pic.png\" "
                  "title=\"Pic\" alt=\"Pic\"></a></td>\r\n" +
                  empty + empty +
                  "</tr>\r\n</table>\r\n<p class=\"title\">Pic</p>\r\n"
                  "<img src=\"./images/large_pic.png\" title=\"Pic\" alt=\"Pic\">\r\n"
                  "<p class=\"description\">Line1<br>Line2</p>\r\n" +
                  AlbumEnd);
    const PublishedPicture large(out.W("images/large_pic.png"));
    const PublishedPicture small(out.W("images/small_pic.png"));
    EXPECT_TRUE(large.isPng);
    EXPECT_EQ(large.image.GetSize(), wxSize(320, 160));
    EXPECT_EQ(small.image.GetSize(), wxSize(100, 50));

    EXPECT_EQ(Narrow(album.GetHTMLCode(false)),
              "<iframe name=\"PhotoAlbum1\" id=\"PhotoAlbum1\" style=\"position:absolute;left:$LEFT$px;top:$TOP$px;"
              "width:398px;height:298px;z-index:$Z_INDEX$;border:1px #D7D7D7 solid;\" src=\"./PhotoAlbum1_1.html\" "
              "frameborder=\"0\"></iframe>");
    EXPECT_FALSE(album.UseDIV());
    // Without its border the frame fills the object's box.
    album.ShowFrameBorder = false;
    album.Visible = false;
    album.BackgroundMode = 2;
    EXPECT_EQ(Narrow(album.GetHTMLCode(false)),
              "<iframe name=\"PhotoAlbum1\" id=\"PhotoAlbum1\" style=\"position:absolute;left:$LEFT$px;top:$TOP$px;"
              "width:400px;height:300px;visibility:hidden;z-index:$Z_INDEX$;\" src=\"./PhotoAlbum1_1.html\" "
              "frameborder=\"0\" allowtransparency></iframe>");
}

TEST_F(WebPhotoAlbumTest, TenImagesOnTwoIndexPages)
{
    CWebPhotoAlbum& album = Album();
    album.ImageFormat = 1;
    album.Type = 2;
    for (int i = 1; i <= 10; ++i)
    {
        const wxString name = wxString::Format("p%02d.png", i);
        ASSERT_TRUE(WriteTestPicture(source.W(name.ToStdString()), 30, 60, wxColour(i * 20, 0, 0)));
        album.Images.Add(Record(source.W(name.ToStdString()), wxString::Format("T%d", i), "", true));
    }
    wxString folder = out.W();
    ASSERT_TRUE(album.CopyObjectSpecificFiles(folder, false));
    const std::string first = Page("PhotoAlbum1_1.html");
    EXPECT_NE(first.find("<div class=\"menu\">Page:[1]<a href=\"PhotoAlbum1_2.html\">[2]</a></div>"), std::string::npos);
    const std::string second = Page("PhotoAlbum1_2.html");
    EXPECT_EQ(second, AlbumHead("Untitled Album") +
                          "<p class=\"title\">Untitled Album</p>\r\n<p class=\"description\">Welcome to my "
                          "photoalbum</p>\r\n<table cellspacing=\"2\">\r\n   <tr>\r\n"
                          "      <td class=\"thumbnail\"><a href=\"./PhotoAlbum1_large10.html\"><img "
                          "src=\"./images/small_p10.jpg\" title=\"T10\" alt=\"T10\"></a></td>\r\n   </tr>\r\n"
                          "   <tr>\r\n      <td colspan=\"3\"><div class=\"menu\">Page:<a "
                          "href=\"PhotoAlbum1_1.html\">[1]</a>[2]</div></td>\r\n   </tr>\r\n</table>\r\n" +
                          AlbumEnd);
    // The tenth image page: back to index page 2, no next link, the strip below.
    const std::string tenth = Page("PhotoAlbum1_large10.html");
    EXPECT_NE(tenth.find("<a href=\"PhotoAlbum1_large9.html\" title=\"Previous Image\">&lt;&lt; Previous</a>"),
              std::string::npos);
    EXPECT_NE(tenth.find("<a href=\"./PhotoAlbum1_2.html\" title=\"Index\">Index</a>"), std::string::npos);
    EXPECT_NE(tenth.find("<td><p class=\"description\">Next &gt;&gt;</p></td>"), std::string::npos);
    EXPECT_NE(tenth.find("<p class=\"description\"></p>\r\n<table>\r\n<tr>\r\n<td class=\"thumbnail\"><a "
                         "href=\"PhotoAlbum1_large8.html\">"),
              std::string::npos)
        << tenth;
    EXPECT_NE(Page("PhotoAlbum1_large1.html").find("<a href=\"PhotoAlbum1_large2.html\" title=\"Next Image\">Next "
                                                   "&gt;&gt;</a>"),
              std::string::npos);
    for (int i = 1; i <= 10; ++i)
    {
        EXPECT_TRUE(PublishedPicture(out.W(wxString::Format("images/large_p%02d.jpg", i).ToStdString())).isJpeg);
        EXPECT_TRUE(wxFileExists(out.W(wxString::Format("PhotoAlbum1_large%d.html", i).ToStdString())));
    }
    EXPECT_FALSE(wxFileExists(out.W("PhotoAlbum1_3.html")));
}

TEST_F(WebPhotoAlbumTest, PicturesFitTheirBox)
{
    const struct
    {
        wxSize picture;
        int boxW, boxH;
        wxSize fitted;
    } cases[] = {
        {wxSize(400, 200), 100, 100, wxSize(100, 50)}, {wxSize(200, 400), 100, 100, wxSize(50, 100)},
        {wxSize(300, 300), 120, 80, wxSize(80, 80)},   {wxSize(1000, 2), 100, 100, wxSize(100, 1)},
        {wxSize(2, 1000), 100, 100, wxSize(1, 100)},   {wxSize(40, 30), 320, 240, wxSize(320, 240)},
        // Wider than the box's shape: the height is cut to stay inside.
        {wxSize(4000, 3000), 120, 80, wxSize(106, 80)}, {wxSize(300, 400), 80, 120, wxSize(80, 106)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.picture.x << "x" << c.picture.y);
        EXPECT_EQ(CGalleryPublishing::FitInBox(c.picture, c.boxW, c.boxH), c.fitted);
    }
    // Through the album's own writer.
    ASSERT_TRUE(WriteTestPicture(source.W("wide.png"), 400, 200, *wxGREEN));
    CWebPhotoAlbum& album = Album();
    EXPECT_TRUE(album.CreateThumbnail(source.W("wide.png"), out.W("t.png"), 100, 100));
    EXPECT_EQ(PublishedPicture(out.W("t.png")).image.GetSize(), wxSize(100, 50));
    EXPECT_FALSE(album.CreateThumbnail(source.W("missing.png"), out.W("u.png"), 100, 100));
    EXPECT_FALSE(wxFileExists(out.W("u.png")));
}

TEST_F(WebPhotoAlbumTest, APictureByItsWebAddress)
{
    ScratchFolder home{"orvelle-home"};
    EnvOverride homeScope("HOME", home.Path().c_str());
    ASSERT_TRUE(WriteTestPicture(source.W("web.png"), 64, 32, wxColour(0, 128, 255)));
    LocalHttpServer server;
    LocalHttpServer::Route route;
    route.body = ReadFile(source.Path() / "web.png");
    server.SetRoute("/pics/web.png", route);
    ASSERT_TRUE(server.Start());

    CWebPhotoAlbum& album = Album();
    album.Images.Add(Record(server.Url("/pics/web.png"), "From the web", "", true));
    wxString folder = out.W();
    ASSERT_TRUE(album.CopyObjectSpecificFiles(folder, false));
    EXPECT_EQ(PublishedPicture(out.W("images/small_web.png")).image.GetSize(), wxSize(100, 50));
    EXPECT_EQ(PublishedPicture(out.W("images/large_web.png")).image.GetSize(), wxSize(320, 160));
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(WebPhotoAlbumTest, NamesPrefixesAndHostileText)
{
    ScratchFolder other{"orvelle-album-other"};
    ASSERT_TRUE(WriteTestPicture(source.W("pic.jpg"), 40, 20, *wxRED, wxBITMAP_TYPE_JPEG));
    ASSERT_TRUE(WriteTestPicture(other.W("pic.png"), 20, 40, *wxBLUE));
    CWebPhotoAlbum& album = Album();
    // Equal prefixes: the thumbnails never overwrite the large images.
    album.PrefixThumbNails = "x_";
    album.PrefixLargeImages = "x_";
    album.AlbumTitle = "<script>alert(1)</script> & \"me\"";
    album.LabelNext = "</a><b>";
    album.Images.Add(Record(source.W("pic.jpg"), "\"><img src=x onerror=alert(1)>", "<br>\n&", true));
    album.Images.Add(Record(other.W("pic.png"), "Two", "", true));
    wxString folder = out.W();
    ASSERT_TRUE(album.CopyObjectSpecificFiles(folder, false));
    // Two files of one base name and two outputs of one prefix: four files.
    EXPECT_EQ(PublishedPicture(out.W("images/x_pic.png")).image.GetSize(), wxSize(320, 160));
    EXPECT_EQ(PublishedPicture(out.W("images/x_pic_1.png")).image.GetSize(), wxSize(100, 50));
    EXPECT_EQ(PublishedPicture(out.W("images/x_pic_2.png")).image.GetSize(), wxSize(120, 240));
    EXPECT_EQ(PublishedPicture(out.W("images/x_pic_3.png")).image.GetSize(), wxSize(50, 100));
    const std::string index = Page("PhotoAlbum1_1.html");
    EXPECT_NE(index.find("<title>&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;me&quot;</title>"), std::string::npos)
        << index;
    EXPECT_EQ(index.find("<script>"), std::string::npos);
    EXPECT_NE(index.find("title=\"&quot;&gt;&lt;img src=x onerror=alert(1)&gt;\""), std::string::npos);
    const std::string image = Page("PhotoAlbum1_large1.html");
    EXPECT_NE(image.find("<p class=\"description\">&lt;br&gt;<br>&amp;</p>"), std::string::npos) << image;
    EXPECT_NE(image.find("&lt;/a&gt;&lt;b&gt; &gt;&gt;</a>"), std::string::npos);
    // Text beyond ASCII arrives whatever the locale, in a page that declares UTF-8.
    album.AlbumTitle = wxString::FromUTF8("Fotoalbum \xC3\xA9t\xC3\xA9 \xE2\x82\xAC");
    ASSERT_TRUE(album.CopyObjectSpecificFiles(folder, false));
    const std::string utf8 = Page("PhotoAlbum1_1.html");
    EXPECT_NE(utf8.find("<title>Fotoalbum &eacute;t&eacute; &euro;</title>"), std::string::npos) << utf8;
    EXPECT_NE(utf8.find("charset=utf-8"), std::string::npos);

    // A name or prefix that would leave the folder writes nothing there and fails.
    ScratchFolder outside{"orvelle-album-outside"};
    album.PrefixLargeImages = "../../" + outside.Path().filename().string() + "/";
    EXPECT_FALSE(album.CopyObjectSpecificFiles(folder, false));
    album.PrefixLargeImages = "large_";
    album.Name = "../evil";
    EXPECT_FALSE(album.CopyObjectSpecificFiles(folder, false));
    EXPECT_EQ(outside.Count(), 0u);
    EXPECT_FALSE(wxFileExists(out.Path().parent_path().string() + "/evil1.html"));
}

TEST_F(WebPhotoAlbumTest, DamagedCountsAndSizes)
{
    ASSERT_TRUE(WriteTestPicture(source.W("pic.png"), 40, 20, *wxRED));
    CWebPhotoAlbum& album = Album();
    album.Images.Add(Record(source.W("pic.png"), "A", "", true));
    album.Images.Add(Record(source.W("pic.png"), "B", "", true));
    const struct
    {
        int rows, columns, thumbnailW, thumbnailH;
        int pages;
    } cases[] = {{0, 0, 100, 100, 2}, {-5, 1, 100, 100, 2}, {1, 2000000000, 0, -4, 1}, {2000000000, 2000000000, 1, 1, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.rows << " x " << c.columns);
        ScratchFolder target{"orvelle-album-damaged"};
        album.Rows = c.rows;
        album.Columns = c.columns;
        album.ThumbnailWidth = c.thumbnailW;
        album.ThumbnailHeight = c.thumbnailH;
        wxString folder = target.W();
        EXPECT_TRUE(album.CopyObjectSpecificFiles(folder, false));
        for (int page = 1; page <= 3; ++page)
            EXPECT_EQ(wxFileExists(target.W(wxString::Format("PhotoAlbum1_%d.html", page).ToStdString())),
                      page <= c.pages);
        // Drawing a huge grid costs nothing and mends the zero counts.
        wxBitmap bitmap(400, 300);
        wxMemoryDC dc(bitmap);
        album.Draw(&dc);
        EXPECT_GE(album.Rows, 1);
        EXPECT_GE(album.Columns, 1);
    }
    // An album without images still has the first index page its frame shows.
    album.Images.Clear();
    ScratchFolder empty{"orvelle-album-empty"};
    wxString folder = empty.W();
    EXPECT_TRUE(album.CopyObjectSpecificFiles(folder, false));
    EXPECT_TRUE(wxFileExists(empty.W("PhotoAlbum1_1.html")));
}

// A colour stored as unset (a project or a paste) is published as black
// in the pages' style; its text form is never asked of the unset colour,
// which the toolkit asserts on.
TEST_F(WebPhotoAlbumTest, UnsetColoursArePublishedAsBlack)
{
    ASSERT_TRUE(WriteTestPicture(source.W("pic.png"), 40, 20, *wxRED));
    const struct
    {
        wxColour CWebPhotoAlbum::*colour;
        const char* rule;
    } cases[] = {
        {&CWebPhotoAlbum::LinkColor, "a:link, a:visited\r\n{\r\n   color: #000000;"},
        {&CWebPhotoAlbum::LinkHoverColor, "a:hover\r\n{\r\n   color: #000000;"},
        {&CWebPhotoAlbum::TitleTextColor, "p.title\r\n{\r\n   font-family: Arial, sans-serif;\r\n   font-size: 19px;"
                                          "\r\n   color: #000000;"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rule);
        CWebPhotoAlbum& album = Album();
        album.Images.Add(Record(source.W("pic.png"), "A", "", true));
        album.*c.colour = wxNullColour;
        ScratchFolder target{"orvelle-album-unset-colour"};
        wxString folder = target.W();
        EXPECT_TRUE(album.CopyObjectSpecificFiles(folder, false));
        EXPECT_NE(ReadFile(target.Path() / "PhotoAlbum1_1.html").find(c.rule), std::string::npos);
    }
}

TEST_F(WebPhotoAlbumTest, RecordRoundTrip)
{
    CWebPhotoAlbum& album = Album();
    album.Images.Add(Record(source.W("a.png"), "T|1", "D\nx", true));
    album.Images.Add(Record("http://example.com/b.jpg", "web", "", true));
    album.FontName = "Georgia";
    album.TitleTextColor = wxColour(1, 2, 3);
    album.TitleFontSize = 20;
    album.TitleBold = false;
    album.TitleItalic = album.TitleUnderline = true;
    album.DescriptionTextColor = wxColour(4, 5, 6);
    album.DescriptionFontSize = 9;
    album.DescriptionBold = album.DescriptionItalic = album.DescriptionUnderline = true;
    album.AlbumTitle = "Title";
    album.AlbumDescription = "Desc";
    album.BackgroundColor = wxColour(7, 8, 9);
    album.BackgroundImage = "http://example.com/bg.png";
    album.LinkColor = wxColour(10, 11, 12);
    album.LinkHoverColor = wxColour(13, 14, 15);
    album.BorderColor = wxColour(16, 17, 18);
    album.BorderWidth = 5;
    album.Columns = 4;
    album.Rows = 5;
    album.ThumbnailWidth = 60;
    album.ThumbnailHeight = 70;
    album.LargeImageWidth = 600;
    album.LargeImageHeight = 500;
    album.CellPadding = 3;
    album.CellSpacing = 4;
    album.PrefixThumbNails = "s-";
    album.PrefixLargeImages = "l-";
    album.Type = 0;
    album.LabelPrevious = "P";
    album.LabelPage = "Pg";
    album.LabelNextImage = "NI";
    album.LabelNext = "N";
    album.LabelPreviousImage = "PI";
    album.LabelReturnToIndex = "I";
    album.ImageFormat = 1;
    album.ShowFrameBorder = false;
    const ArchiveBytes::Bytes bytes = StoreRecord(album);
    CWebPhotoAlbum read;
    ASSERT_TRUE(LoadRecord(bytes, read));
    const auto fields = [](const CWebPhotoAlbum& a) {
        return std::make_tuple(a.Images, a.FontName, a.TitleTextColor, a.TitleFontSize, a.TitleBold, a.TitleItalic,
                               a.TitleUnderline, a.DescriptionTextColor, a.DescriptionFontSize, a.DescriptionBold,
                               a.DescriptionItalic, a.DescriptionUnderline, a.AlbumTitle, a.AlbumDescription,
                               a.BackgroundColor, a.BackgroundImage, a.LinkColor, a.LinkHoverColor, a.BorderColor,
                               a.Columns, a.Rows, a.ThumbnailWidth, a.ThumbnailHeight, a.LargeImageWidth,
                               a.LargeImageHeight, a.CellPadding, a.CellSpacing, a.PrefixThumbNails,
                               a.PrefixLargeImages, a.Type, a.LabelPrevious, a.LabelPage, a.LabelNextImage,
                               a.LabelNext, a.LabelPreviousImage, a.LabelReturnToIndex, a.ImageFormat,
                               a.ShowFrameBorder);
    };
    EXPECT_TRUE(fields(read) == fields(album));
    EXPECT_EQ(CGalleryImageList::Field(read.Images[0], 1), "T|1");
    EXPECT_EQ(CGalleryImageList::Field(read.Images[0], 2), "D\nx");
    // The border width is in no record.
    EXPECT_EQ(read.BorderWidth, 1);
    std::unique_ptr<CZelvanObject> copy(album.Clone(nullptr, nullptr));
    auto* cloned = wxDynamicCast(copy.get(), CWebPhotoAlbum);
    ASSERT_NE(cloned, nullptr);
    EXPECT_TRUE(fields(*cloned) == fields(album));
    {
    wxLogNull quiet;
    for (size_t cut = 0; cut < bytes.size(); cut += 11)
    {
        CWebPhotoAlbum partial;
        EXPECT_FALSE(LoadRecord(ArchiveBytes::Bytes(bytes.begin(), bytes.begin() + cut), partial)) << cut;
    }
    }
    // Asset accessors keep the title and description.
    wxString file = source.W("moved.png");
    album.SetAssetFileName(0, file);
    EXPECT_EQ(album.GetAssetFileName(0), file);
    EXPECT_EQ(CGalleryImageList::Field(album.Images[0], 2), "D\nx");
}

TEST_F(WebPhotoAlbumTest, PagesOfTwoAlbumsNeverShareAFile)
{
    ASSERT_TRUE(WriteTestPicture(source.W("pic.png"), 40, 20, *wxRED));
    CWebPhotoAlbum& first = Album();
    auto* second = new CWebPhotoAlbum(wxRect(0, 400, 300, 200));
    site->doc.Add(site->page, second);
    first.Name = "X1";
    second->Name = "X11";
    first.Rows = first.Columns = 1;
    for (int i = 1; i <= 11; ++i)
        first.Images.Add(Record(source.W("pic.png"), wxString::Format("First %d", i), "", true));
    second->Images.Add(Record(source.W("pic.png"), "Second", "", true));
    wxString folder = out.W();
    ASSERT_TRUE(first.CopyObjectSpecificFiles(folder, false));
    ASSERT_TRUE(second->CopyObjectSpecificFiles(folder, false));
    EXPECT_NE(Page("X1_11.html").find("title=\"First 11\""), std::string::npos);
    EXPECT_NE(Page("X11_1.html").find("title=\"Second\""), std::string::npos);
}

TEST_F(WebPhotoAlbumTest, APictureThatCannotBeMadeIsNamedWithItsReason)
{
    ASSERT_TRUE(WriteTestPicture(source.W("fine.png"), 40, 20, *wxGREEN));
    std::ofstream(source.Path() / "large.png", std::ios::binary) << PictureBytes::PngHeader(8000, 8000);
    std::ofstream(source.Path() / "broken.png", std::ios::binary) << "not a picture";
    CWebPhotoAlbum& album = Album();
    for (const char* name : {"fine.png", "large.png", "missing.png", "broken.png"})
        album.Images.Add(Record(source.W(name), name, "", true));
    wxString folder = out.W();
    LogCapture log;
    EXPECT_FALSE(album.CopyObjectSpecificFiles(folder, false));
    // Each picture is named with its reason; the others are still made.
    const wxArrayString errors = log.Errors();
    ASSERT_EQ(errors.size(), 3u) << wxJoin(errors, '\n');
    EXPECT_EQ(errors[0], "The picture \"" + source.W("large.png")
                             + "\" is too large (8000 x 8000 pixels; at most 33554432 pixels).");
    EXPECT_EQ(errors[1], "The picture \"" + source.W("missing.png") + "\" does not exist.");
    EXPECT_EQ(errors[2], "The picture \"" + source.W("broken.png") + "\" could not be read.");
    // The pages list the one picture that was made, as the first.
    const std::string index = Page("PhotoAlbum1_1.html");
    EXPECT_NE(index.find("<a href=\"./PhotoAlbum1_large1.html\"><img src=\"./images/small_fine.png\" "
                         "title=\"fine.png\" alt=\"fine.png\"></a>"),
              std::string::npos)
        << index;
    for (const char* left : {"large.png", "missing", "broken", "large2"})
        EXPECT_EQ(index.find(left), std::string::npos) << left;
    const std::string only = Page("PhotoAlbum1_large1.html");
    EXPECT_NE(only.find("<img src=\"./images/large_fine.png\""), std::string::npos);
    EXPECT_NE(only.find("<td><p class=\"description\">Next &gt;&gt;</p></td>"), std::string::npos);
    EXPECT_FALSE(wxFileExists(out.W("PhotoAlbum1_large2.html")));
    // The album's own list is as it was.
    EXPECT_EQ(album.Images.size(), 4u);
}

// The canvas draws the frame's first page as the browser lays it out: the
// title a body margin below the top, and the frame's scroll bars where the
// page is taller or wider than the frame (its table as wide as its cells).
TEST_F(WebPhotoAlbumTest, FramePictureAsTheBrowserShowsIt)
{
    ASSERT_TRUE(WriteTestPicture(source.W("pic.png"), 96, 64, wxColour(30, 60, 120)));
    const wxColour track(252, 252, 252);
    const wxColour thumb(139, 139, 139);
    const struct
    {
        wxSize size;
        int images;
        bool vertical, horizontal;
    } cases[] = {{{240, 160}, 3, true, true},   {{500, 160}, 3, true, false},  {{240, 600}, 3, false, true},
                 {{500, 600}, 3, false, false}, {{500, 600}, 0, false, false},
                 // The table is as wide as the cells it holds: one picture, or
                 // none (only the row of page links), fits a narrow frame.
                 {{240, 600}, 1, false, false}, {{240, 600}, 0, false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.size.x << " x " << c.size.y << ", " << c.images << " pictures");
        CWebPhotoAlbum& album = Album(wxRect(wxPoint(0, 0), c.size));
        for (int i = 0; i < c.images; ++i)
            album.Images.Add(Record(source.W("pic.png"), "Title", "Words", true));
        const wxImage image = PaintOnWhite(c.size.x, c.size.y, [&](wxDC& dc) { album.Draw(&dc); });
        const auto inkRows = [&](int top, int bottom) {
            int rows = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = 1; x < c.size.x - 16; ++x)
                    if (PixelAt(image, x, y).Red() < 100)
                    {
                        ++rows;
                        break;
                    }
            return rows;
        };
        // The bold 19 px title: its glyphs start a few pixels below the
        // body's 8 px margin.
        EXPECT_EQ(inkRows(1, 9), 0);
        EXPECT_GT(inkRows(9, 26), 8);
        const int right = c.size.x - 2;   // inside the 1 px frame border
        const int bottom = c.size.y - 2;
        // A bar is its track with a grey thumb 3 px in from the track's
        // sides, just past the arrow at its start.
        EXPECT_EQ(PixelAt(image, right - 1, 40) == track && PixelAt(image, right - 7, 40) == thumb, c.vertical);
        EXPECT_EQ(PixelAt(image, 40, bottom - 1) == track && PixelAt(image, 40, bottom - 7) == thumb, c.horizontal);
    }
}

// The row under the thumbnails links each index page the album has, after
// "Page:" with no space, centred: one link for an album of one page (or
// none), one more for each further page.
TEST_F(WebPhotoAlbumTest, FramePictureLinksTheIndexPagesItHas)
{
    ASSERT_TRUE(WriteTestPicture(source.W("pic.png"), 32, 24, wxColour(30, 60, 120)));
    // The ink of the lowest line of text: its left and right.
    const auto linksRow = [&](int images) {
        CWebPhotoAlbum& album = Album(wxRect(0, 0, 600, 700));
        album.Images.Clear();
        for (int i = 0; i < images; ++i)
            album.Images.Add(Record(source.W("pic.png"), "Title", "Words", true));
        const wxImage image = PaintOnWhite(600, 700, [&](wxDC& dc) { album.Draw(&dc); });
        int bottom = -1;
        for (int y = 690; y > 0 && bottom < 0; --y)
            for (int x = 2; x < 580; ++x)
                if (PixelAt(image, x, y).Red() < 100 && PixelAt(image, x, y).Blue() < 100)
                {
                    bottom = y;
                    break;
                }
        int left = 600, right = -1;
        for (int y = std::max(0, bottom - 12); y <= bottom; ++y)
            for (int x = 2; x < 580; ++x)
                if (PixelAt(image, x, y).Red() < 100 && PixelAt(image, x, y).Blue() < 100)
                {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return std::make_pair(left, right);
    };
    const auto none = linksRow(0);
    const auto one = linksRow(1);
    const auto two = linksRow(10);   // 3 by 3 a page: two pages
    ASSERT_GE(none.second, 0);
    EXPECT_EQ(none.second - none.first, one.second - one.first) << "one page, one link";
    const int more = (two.second - two.first) - (none.second - none.first);
    EXPECT_GT(more, 8) << "a second page, a second link";
    EXPECT_LT(more, 40);
    // Centred on the page, as the table is.
    EXPECT_NEAR((none.first + none.second) / 2.0, 300, 3);
}

// A title and a description wider than the frame wrap as the browser wraps
// them in the published frame, centred line by line, and the thumbnails
// start below them: the canvas's top of the frame is the browser's.
TEST_F(WebPhotoAlbumTest, ALongTitleWrapsAsInTheBrowser)
{
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    ASSERT_TRUE(WriteTestPicture(source.W("pic.png"), 60, 40, wxColour(30, 60, 120)));
    const wxRect box(0, 0, 260, 300);
    CWebPhotoAlbum& album = Album(box);
    site->page->Page.BackgroundColor = *wxWHITE;
    album.AlbumTitle = "Holidays by the sea and in the mountains of the north";
    album.AlbumDescription = "Pictures taken over three summers, with the friends who came along each year";
    for (int i = 0; i < 2; ++i)
        album.Images.Add(Record(source.W("pic.png"), "Title", "Words", true));
    const wxSize size(box.width + 20, box.height + 20);
    const wxImage canvas = PaintOnWhite(size.x, size.y, [&](wxDC& dc) { album.Draw(&dc); });
    HeadlessBrowser browser;
    wxImage shown;
    ASSERT_NO_FATAL_FAILURE(PublishAndShowInBrowser(site->doc, site->page, out, size, browser, shown));
    KeepPicturesToLookAt(canvas, shown, "album");
    // The frame's inside above its table, left of where a scroll bar stands.
    const wxRect words(2, 2, box.width - 20, 120);
    const double share = DifferingShare(canvas, shown, words);
    EXPECT_LE(share, BrowserAllowedShare) << std::lround(share * 1000) / 10.0 << " % of the pixels differ";
}

// A table of thumbnails a little wider than the frame's body runs into the
// body's right margin, which the frame does not scroll to: no scroll bar
// across, as in the browser; a table wider than the frame scrolls.
TEST_F(WebPhotoAlbumTest, ThumbnailsInANarrowFrameAsInTheBrowser)
{
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    const struct
    {
        const char* what;
        wxSize picture;
        int images;
    } cases[] = {
        {"two small pictures", {60, 40}, 2},
        {"two wide pictures", {96, 40}, 2},
        {"three wide pictures", {96, 40}, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxString file = source.W("pic" + std::to_string(c.picture.x) + ".png");
        ASSERT_TRUE(WriteTestPicture(file, c.picture.x, c.picture.y, wxColour(30, 60, 120)));
        const wxRect box(0, 0, 260, 300);
        CWebPhotoAlbum& album = Album(box);
        site->page->Page.BackgroundColor = *wxWHITE;
        for (int i = 0; i < c.images; ++i)
            album.Images.Add(Record(file, "Title", "Words", true));
        wxImage canvas, shown;
        ASSERT_NO_FATAL_FAILURE(ShowBesideBrowser(album, box, std::string("album-") + c.what, canvas, shown));
        // The first row of the words' ink and of the thumbnails' blue, to
        // the pixel: a line a pixel lower is a picture alike to the share.
        const auto firstRow = [&](const wxImage& image, bool blue) {
            for (int y = 1; y < box.height - 1; ++y)
                for (int x = 2; x < box.width - 20; ++x)
                {
                    const wxColour p = PixelAt(image, x, y);
                    if (blue ? (p.Blue() > 100 && p.Red() < 60) : (p.Red() < 128 && p.Blue() < 128))
                        return y;
                }
            return -1;
        };
        EXPECT_EQ(firstRow(canvas, false), firstRow(shown, false)) << "the first line of words";
        EXPECT_EQ(firstRow(canvas, true), firstRow(shown, true)) << "the thumbnails";
    }
}

// An empty title or description is an empty paragraph in the page: it
// takes no line, and the margins round it collapse, those at the top of the
// frame's body dropped; a title in a taller face stands as low as the
// browser sets it; the thumbnails stand where the browser puts them.
TEST_F(WebPhotoAlbumTest, EmptyTitleOrDescriptionTakesNoLine)
{
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    ASSERT_TRUE(WriteTestPicture(source.W("pic.png"), 60, 40, wxColour(30, 60, 120)));
    const struct
    {
        const char* what;
        const wchar_t* title;
        const char* description;
    } cases[] = {
        {"an empty description", L"Holidays", ""},
        {"a description of spaces, which keeps its line", L"Holidays", "   "},
        {"an empty title", L"", "Pictures of three summers"},
        {"neither", L"", ""},
        {"a Hebrew title", L"\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd", "Words"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const wxRect box(0, 0, 300, 260);
        CWebPhotoAlbum& album = Album(box);
        site->page->Page.BackgroundColor = *wxWHITE;
        album.AlbumTitle = c.title;
        album.AlbumDescription = c.description;
        for (int i = 0; i < 2; ++i)
            album.Images.Add(Record(source.W("pic.png"), "Title", "Words", true));
        wxImage canvas, shown;
        ASSERT_NO_FATAL_FAILURE(ShowBesideBrowser(album, box, std::string("album-") + c.what, canvas, shown));
        // The first row of the words' ink and of the thumbnails' blue, to
        // the pixel: a line a pixel lower is a picture alike to the share.
        const auto firstRow = [&](const wxImage& image, bool blue) {
            for (int y = 1; y < box.height - 1; ++y)
                for (int x = 2; x < box.width - 20; ++x)
                {
                    const wxColour p = PixelAt(image, x, y);
                    if (blue ? (p.Blue() > 100 && p.Red() < 60) : (p.Red() < 128 && p.Blue() < 128))
                        return y;
                }
            return -1;
        };
        EXPECT_EQ(firstRow(canvas, false), firstRow(shown, false)) << "the first line of words";
        EXPECT_EQ(firstRow(canvas, true), firstRow(shown, true)) << "the thumbnails";
    }
}
