// The photo gallery: its layout and sizing, its markup for each target, its
// titles and frames, the lightbox style's lines and files, the thumbnails it
// writes, its record, and the names its files are published under.

#include "objects/media/GalleryTestSupport.h"
#include "support/LogCapture.h"
#include "support/PixelProbe.h"
#include "support/RecordArchive.h"

#include "objects/media/LightboxStyle.h"

#include <wx/dcmemory.h>

#include <gtest/gtest.h>

#include <cstring>

using namespace gallery_test;

namespace
{
// Drives a CWebPhotoGallery placed on a page through its layout, markup, drawing, storage and
// publishing, and checks the results against exact numbers, strings and files. A test puts
// pictures in one scratch folder, fills the gallery's Images with records naming them, sets its
// public settings, then reads the markup or publishes into a second scratch folder. Expected sizes
// come from the gallery's rectangle less the spacing between cells, so rectangle, columns and
// spacing have to be set before anything is measured. The page, the published files and the canvas
// have to agree on which pictures appear and what they are called, and several tests compare one
// against another.
class WebPhotoGalleryTest : public ::testing::Test
{
protected:
    // The handlers are registered before the first picture is written, because wxImage can save a
    // format only once its handler is there. The three pictures are wide, tall and square so that
    // aspect fitting shows, and their names hold a space and a doubled extension to exercise
    // address encoding and thumbnail naming. A failed ASSERT here keeps the test body from
    // running.
    void SetUp() override
    {
        REQUIRE_DISPLAY();
        EnsureImageHandlers();
        ASSERT_TRUE(scope.HasApp());
        ASSERT_TRUE(WriteTestPicture(source.W("a b.png"), 100, 50, wxColour(200, 10, 10)));
        ASSERT_TRUE(WriteTestPicture(source.W("c.jpg"), 40, 80, wxColour(10, 200, 10), wxBITMAP_TYPE_JPEG));
        ASSERT_TRUE(WriteTestPicture(source.W("d.gif.png"), 30, 30, wxColour(10, 10, 200)));
    }
    // Each call replaces the page held in site, so a reference from an earlier call must not be
    // used afterwards. Tests that loop over cases call it once per round to start from default
    // settings and an empty picture list.
    CWebPhotoGallery& Gallery(const wxRect& rect)
    {
        site = std::make_unique<OnPage<CWebPhotoGallery>>(rect);
        return *site->object;
    }
    // The result is checked with EXPECT, not ASSERT, so a test carries on to look at the files
    // even when publishing returned something other than expected.
    wxString Publish(CWebPhotoGallery& gallery, bool expected = true)
    {
        wxString folder = out.W();
        EXPECT_EQ(gallery.CopyObjectSpecificFiles(folder, false), expected);
        return folder;
    }

    // Members are destroyed in reverse order: the page goes first, then the two folders, and the
    // scope last, so scope has to stay declared above the gallery that lives inside it.
    GalleryScope scope;
    ScratchFolder source{"orvelle-gallery-source"};
    ScratchFolder out{"orvelle-gallery-out"};
    std::unique_ptr<OnPage<CWebPhotoGallery>> site;
};
} // namespace

// Runs each row of the table on a fresh gallery and checks the cell grid and the size the gallery
// gives itself. Free space is the side less one spacing per cell and one more, divided by the
// number of cells and rounded down.
TEST_F(WebPhotoGalleryTest, LayoutAndSizing)
{
    // Two pictures in three columns use only two: (300 - 3*3)/2 = 145 wide and (100 - 2*3)/1 = 94
    // high. In the fixed row, five pictures in two columns need three rows, each thumbnail adding
    // its border and padding on both sides, giving 2*96 + 9 = 201 by 3*66 + 12 = 210.
    const struct
    {
        const char* what;
        int images;
        int columns;
        int thumbnailWidth, thumbnailHeight;
        int padding, spacing, border;
        wxSize size;       // the object's size before MoveTo
        int cols, rows, cellW, cellH;
        wxSize moved;      // after MoveTo
    } cases[] = {
        // 3 columns of (300 - 4*3)/3 = 96, 3 rows of (200 - 4*3)/3 = 62; the last row holds one.
        {"seven in three columns", 7, 3, -1, -1, 0, 3, 0, wxSize(300, 200), 3, 3, 96, 62, wxSize(300, 200)},
        {"two in three columns", 2, 3, -1, -1, 0, 3, 0, wxSize(300, 100), 2, 1, 145, 94, wxSize(300, 100)},
        // Columns 0: nothing laid out; sizing takes one column.
        {"no columns", 2, 0, -1, -1, 0, 3, 0, wxSize(10, 10), 0, 0, 0, 0, wxSize(10, 10)},
        // Variable size grows to the table's floor: 2 cols of 2*(4+2*5) + 3*3.
        {"variable floor", 3, 2, -1, -1, 5, 3, 4, wxSize(4, 4), 2, 2, 0, 0, wxSize(2 * (8 + 10) + 9, 2 * (8 + 10) + 9)},
        // Fixed size: exactly the table of 90 x 60 thumbnails.
        {"fixed", 5, 2, 90, 60, 2, 3, 1, wxSize(10, 10), 2, 3, 0, 0, wxSize(2 * (2 + 90 + 4) + 9, 3 * (2 + 4 + 60) + 12)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CWebPhotoGallery& gallery = Gallery(wxRect(wxPoint(10, 20), c.size));
        for (int i = 0; i < c.images; ++i)
            gallery.Images.Add(Record(source.W("a b.png"), "t"));
        gallery.Columns = c.columns;
        gallery.ThumbnailWidth = c.thumbnailWidth;
        gallery.ThumbnailHeight = c.thumbnailHeight;
        gallery.CellPadding = c.padding;
        gallery.CellSpacing = c.spacing;
        gallery.FrameBorderWidth = c.border;
        // A cellW of 0 marks a row that checks only the resulting size.
        if (c.cellW)
        {
            const CWebPhotoGallery::Layout layout = gallery.GetLayout(c.images, 0);
            EXPECT_EQ(layout.cols, c.cols);
            EXPECT_EQ(layout.rows, c.rows);
            EXPECT_EQ(layout.cellW, c.cellW);
            EXPECT_EQ(layout.cellH, c.cellH);
        }
        // With a thumbnail size of -1 the rectangle is kept when the table fits and grown when it
        // doesn't: 4 x 4 becomes 45 x 45 in the variable floor row. A fixed size replaces it
        // outright.
        const wxRect moved = gallery.SizedRect(gallery.Rect);
        EXPECT_EQ(moved.GetSize(), c.moved);
        // Sizing changes the width and height but leaves the top left corner where it was.
        EXPECT_EQ(moved.GetPosition(), wxPoint(10, 20));
    }
}

// Checks the size one picture takes in its cell, with the aspect ratio kept, with it ignored, and
// when there is no picture to measure.
TEST_F(WebPhotoGalleryTest, AspectFitAndImageSpace)
{
    CWebPhotoGallery& gallery = Gallery(wxRect(10, 20, 200, 100));
    gallery.Columns = 2;
    gallery.Images.Add(Record(source.W("a b.png"), "Wide"));
    gallery.Images.Add(Record(source.W("c.jpg"), "Tall"));
    // Cells of 95 x 94: the wide picture keeps the width, the tall one the height.
    EXPECT_EQ(gallery.GetImageSpace(0), wxSize(95, 47));
    // The 40 x 80 picture is limited by the height: 94 * 40 / 80 = 47. The 100 x 50 one above is
    // limited by the width: 95 * 50 / 100 = 47.5, rounded down.
    EXPECT_EQ(gallery.GetImageSpace(1), wxSize(47, 94));
    gallery.MaintainAspectRatio = false;
    // Without the ratio the picture is stretched over the whole cell.
    EXPECT_EQ(gallery.GetImageSpace(0), wxSize(95, 94));
    gallery.MaintainAspectRatio = true;
    // A file that isn't there has no proportions to keep, so it is given the full cell even though
    // the ratio is on again.
    gallery.Images[1] = Record(source.W("missing.jpg"), "Gone");
    EXPECT_EQ(gallery.GetImageSpace(1), wxSize(95, 94));
    // The list holds two pictures, so index 2 is past its end and yields an empty size instead of
    // reading beyond the list.
    EXPECT_EQ(gallery.GetImageSpace(2), wxSize(0, 0));
}

// Compares the whole table, indentation and CRLF line ends included, so a change to any part of
// the markup shows up here first.
TEST_F(WebPhotoGalleryTest, MarkupOfTwoImagesByteForByte)
{
    CWebPhotoGallery& gallery = Gallery(wxRect(10, 20, 200, 100));
    gallery.Columns = 2;
    gallery.Images.Add(Record(source.W("a b.png"), "Wide & <b>"));
    gallery.Images.Add(Record(source.W("c.jpg"), "Tall"));
    gallery.BeforeTagHTML = "<!--before-->";
    gallery.AfterTagHTML = "<!--after-->";
    const std::string name = Narrow(gallery.Name);
    // The cell is (200 - 3*3)/2 = 95 by 100 - 2*3 = 94. The same size is written on the outer cell
    // and on the inner one that centres the picture.
    const std::string cell = "      <td align=\"left\" valign=\"top\" style=\"width:95px;height:94px\">\r\n"
                             "         <table border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
                             "            <tr>\r\n"
                             "               <td align=\"center\" valign=\"top\" style=\"width:95px;height:94px\">\r\n";
    const std::string end = "               </td>\r\n"
                            "            </tr>\r\n"
                            "         </table>\r\n"
                            "      </td>\r\n";
    // The link and the image name the same file because no thumbnails are generated; the width and
    // height attributes do the scaling. The title is escaped for both alt and title, while the
    // address is percent-encoded.
    const std::string expected =
        "<!--before--><table style=\"width:100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"3\" id=\"" + name +
        "\">\r\n   <tr>\r\n" + cell +
        "                  <a href=\"images/a%20b.png\"><img alt=\"Wide &amp; &lt;b&gt;\" title=\"Wide &amp; "
        "&lt;b&gt;\" src=\"images/a%20b.png\" width=\"95\" height=\"47\" style=\"border:0px #000000 solid\"></a>\r\n" +
        end + cell +
        "                  <a href=\"images/c.jpg\"><img alt=\"Tall\" title=\"Tall\" src=\"images/c.jpg\" width=\"47\" "
        "height=\"94\" style=\"border:0px #000000 solid\"></a>\r\n" +
        end + "   </tr>\r\n</table>\r\n<!--after-->";
    EXPECT_EQ(Narrow(gallery.GetHTMLCode(false)), expected);
    // Passing true leaves out the text before and after the tag. The comment in front is 13
    // characters long and the one behind 12, so those are cut from the two ends of the expected
    // string.
    EXPECT_EQ(Narrow(gallery.GetHTMLCode(true)), expected.substr(13, expected.size() - 13 - 12));
    // With the default target the gallery needs no style sheet, script or library, so all three of
    // these stay empty.
    EXPECT_EQ(gallery.GetHeaderHTML(), "");
    EXPECT_EQ(gallery.GetDocumentReadyScript(), "");
    wxArrayString resources;
    gallery.IncludeResource(resources);
    EXPECT_TRUE(resources.IsEmpty());
}

// Each Target value changes only the opening anchor; the image inside it stays the same. Quotes
// are put into the title and the frame name to show that they are escaped inside attributes.
TEST_F(WebPhotoGalleryTest, TheLinkOfEachTarget)
{
    CWebPhotoGallery& gallery = Gallery(wxRect(10, 20, 200, 100));
    gallery.Columns = 2;
    gallery.Images.Add(Record(source.W("a b.png"), "It's \"x\""));
    gallery.Images.Add(Record(source.W("c.jpg"), "Second"));
    // Set for every case but expected only in the anchor of target 3, so a frame name leaking into
    // another target would fail that case.
    gallery.TargetName = "frame\"1";
    const std::string img = "<img alt=\"It's &quot;x&quot;\" title=\"It's &quot;x&quot;\" src=\"images/a%20b.png\" "
                            "width=\"95\" height=\"47\" style=\"border:0px #000000 solid\"></a>";
    const std::string name = Narrow(gallery.Name);
    const struct
    {
        int target;
        std::string anchor;
    } cases[] = {
        {0, "<a href=\"images/a%20b.png\">"},
        {1, "<a href=\"images/a%20b.png\" target=\"_blank\">"},
        // 100 x 50 picture: a window 20 pixels larger.
        {2, "<a href=\"#\" onclick=\"window.open('images/a%20b.png', '','width=120,height=70'); return false;\">"},
        {3, "<a href=\"images/a%20b.png\" target=\"frame&quot;1\">"},
        {4, "<a href=\"images/a%20b.png\" rel=\"" + name + "\" title=\"It's &quot;x&quot;\">"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.target);
        gallery.Target = c.target;
        const std::string html = Narrow(gallery.GetHTMLCode(true));
        // The line break and indentation in front and the line break behind pin the match to one
        // complete line, so an extra attribute or stray text between anchor and image is caught.
        EXPECT_NE(html.find("\r\n                  " + c.anchor + img + "\r\n"), std::string::npos) << html;
    }
    // The popup's window options take the inside-tag text, escaped for the attribute.
    gallery.Target = 2;
    // The text joins the window options after a comma. Its quote has to become an entity, or it
    // would end the onclick attribute early.
    gallery.InsideTagHTML = "scrollbars=1\"";
    EXPECT_NE(Narrow(gallery.GetHTMLCode(true)).find("'width=120,height=70,scrollbars=1&quot;'); return false;\""),
              std::string::npos);
}

// A picture named with a quote: address encoding keeps the quote, so the
// popup's address is escaped for the script string it goes into.
TEST_F(WebPhotoGalleryTest, ThePopupOfAPictureNamedWithAQuote)
{
    ASSERT_TRUE(WriteTestPicture(source.W("it's.png"), 100, 50, wxColour(200, 10, 10)));
    CWebPhotoGallery& gallery = Gallery(wxRect(10, 20, 200, 100));
    gallery.Images.Add(Record(source.W("it's.png"), "t"));
    gallery.Target = 2;
    // The apostrophe gets a backslash, since a bare one would close the script string after
    // images/it and break the call to window.open.
    const std::string html = Narrow(gallery.GetHTMLCode(true));
    EXPECT_NE(html.find("<a href=\"#\" onclick=\"window.open('images/it\\'s.png', '','width=120,height=70'); "
                        "return false;\">"),
              std::string::npos)
        << html;
}

// Covers the title row: which side of the picture it is on, how it is aligned and styled, and how
// much height it takes. The numeric alignment and border settings are checked through the words
// they produce.
TEST_F(WebPhotoGalleryTest, TitlesAlignmentsAndABorder)
{
    CWebPhotoGallery& gallery = Gallery(wxRect(10, 20, 200, 140));
    gallery.Columns = 1;
    gallery.Images.Add(Record(source.W("a b.png"), "<i>Sun</i> & sea"));
    gallery.IncludeTitle = true;
    gallery.Bold = true;
    gallery.Underline = true;
    gallery.FontName = "Times New Roman";
    gallery.TitleColor = wxColour(1, 2, 255);
    gallery.TextAlignment = 2;
    gallery.ThumbnailAlignment = 0;
    gallery.VerticalAlign = 2;
    gallery.FrameBorderWidth = 2;
    gallery.FrameBorderColor = wxColour(255, 0, 16);
    gallery.BorderStyle = 2;
    gallery.TitleAtBottom = false;
    // The title's height depends on the fonts of the machine, so it is asked of the gallery and
    // the expected strings are built from it instead of being fixed numbers.
    const int textH = gallery.GetTitleHeight();
    ASSERT_GT(textH, 0);
    // One row, so one title height and two spacings of 3 come off the box before the cell is
    // measured.
    const int cellH = (140 - textH - 2 * 3) / 1;
    const wxSize space = gallery.GetImageSpace(0);
    const std::string html = Narrow(gallery.GetHTMLCode(true));
    // The width is 200 - 2*3 = 194. No height is written on this cell once titles are shown,
    // unlike in the markup without titles.
    EXPECT_NE(html.find("<td align=\"left\" valign=\"bottom\" style=\"width:194px\">\r\n"), std::string::npos) << html;
    EXPECT_NE(html.find("style=\"border:2px #FF0010 dashed\"></a>\r\n"), std::string::npos);
    // The title row takes up the height the picture leaves over, so the row and the picture
    // together make 140 - 6 = 134 whatever the font measures. The font name is quoted because it
    // contains spaces, and tags in the title are shown as text.
    const std::string title = "            <tr>\r\n               <td align=\"right\" height=\"" +
                              std::to_string(textH + cellH - space.y) +
                              "\" valign=\"top\">\r\n                  <span style=\"font-size:13px;font-family:'Times "
                              "New Roman', serif;color:#0102FF\"><b><u>&lt;i&gt;Sun&lt;/i&gt; &amp; sea</u></b></span>\r\n"
                              "               </td>\r\n            </tr>\r\n";
    EXPECT_NE(html.find(title), std::string::npos) << html;
    // Below the picture the title cell has no height attribute and is aligned to the bottom.
    gallery.TitleAtBottom = true;
    gallery.TextAlignment = 1;
    EXPECT_NE(Narrow(gallery.GetHTMLCode(true)).find("<td align=\"center\" valign=\"bottom\">\r\n"), std::string::npos);
}

TEST_F(WebPhotoGalleryTest, AFrameStyleWritesFramedThumbnails)
{
    CWebPhotoGallery& gallery = Gallery(wxRect(10, 20, 300, 200));
    gallery.Columns = 2;
    gallery.Images.Add(Record(source.W("a b.png"), "A"));
    gallery.Images.Add(Record(source.W("c.jpg"), "C"));
    gallery.FrameStyleName = "Wood";
    EXPECT_TRUE(gallery.IncludePngFix());
    // The markup is read before anything is published: the names of the thumbnails don't depend on
    // the files having been written.
    const std::string html = Narrow(gallery.GetHTMLCode(true));
    // Framed thumbnails are always written, as PNG, and drawn without a border.
    EXPECT_NE(html.find("src=\"images/tn_a%20b.png\""), std::string::npos) << html;
    EXPECT_NE(html.find("src=\"images/tn_c.png\""), std::string::npos);
    EXPECT_NE(html.find("style=\"border:0px #000000 none;\"></a>"), std::string::npos);
    // Asking for the markup must not switch this setting on as a side effect; the frame style
    // alone causes the thumbnails.
    EXPECT_FALSE(gallery.GenerateThumbnailImages);
    Publish(gallery);
    for (int i = 0; i < 2; ++i)
    {
        const PublishedPicture thumbnail(out.W(i ? "images/tn_c.png" : "images/tn_a b.png"));
        EXPECT_TRUE(thumbnail.isPng);
        ASSERT_TRUE(thumbnail.image.IsOk());
        // The written file has the size given in the markup, so the browser has no scaling left to
        // do.
        EXPECT_EQ(thumbnail.image.GetSize(), gallery.GetImageSpace(i));
    }
    // The full pictures are copied as they are.
    EXPECT_EQ(ReadFile(out.Path() / "images" / "c.jpg"), ReadFile(source.Path() / "c.jpg"));
}

// Without a frame a thumbnail keeps the format of its picture: PNG stays PNG and JPEG stays JPEG.
// In d.gif.png only the last extension counts.
TEST_F(WebPhotoGalleryTest, ThumbnailsDecodedAndWrittenByTheirSource)
{
    CWebPhotoGallery& gallery = Gallery(wxRect(10, 20, 300, 200));
    gallery.Columns = 3;
    gallery.GenerateThumbnailImages = true;
    // An empty prefix would give a thumbnail the name of its own picture, so tn_ is used in its
    // place when names are made.
    gallery.ThumbnailPrefix.clear();
    gallery.Images.Add(Record(source.W("a b.png"), "A"));
    gallery.Images.Add(Record(source.W("c.jpg"), "C"));
    gallery.Images.Add(Record(source.W("d.gif.png"), "D"));
    Publish(gallery);
    const struct
    {
        const char* file;
        bool png;
    } thumbnails[] = {{"images/tn_a b.png", true}, {"images/tn_c.jpg", false}, {"images/tn_d.gif.png", true}};
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(thumbnails[i].file);
        const PublishedPicture thumbnail(out.W(thumbnails[i].file));
        EXPECT_EQ(thumbnail.isPng, thumbnails[i].png);
        EXPECT_EQ(thumbnail.isJpeg, !thumbnails[i].png);
        ASSERT_TRUE(thumbnail.image.IsOk());
        EXPECT_EQ(thumbnail.image.GetSize(), gallery.GetImageSpace(i));
    }
    // The published page names the same files; the gallery itself is unchanged.
    EXPECT_NE(Narrow(gallery.GetHTMLCode(true)).find("src=\"images/tn_c.jpg\""), std::string::npos);
    EXPECT_EQ(gallery.ThumbnailPrefix, "");
}

// Two pictures from different folders share a name, and a third already has the name another's
// thumbnail would take. Each must end up as its own file, and the markup must point to the same
// names that publishing used.
TEST_F(WebPhotoGalleryTest, NamesNeverShared)
{
    ScratchFolder other{"orvelle-gallery-other"};
    ASSERT_TRUE(WriteTestPicture(other.W("a b.png"), 20, 20, wxColour(1, 1, 1)));
    ASSERT_TRUE(WriteTestPicture(source.W("tn_c.jpg"), 20, 20, wxColour(2, 2, 2), wxBITMAP_TYPE_JPEG));
    CWebPhotoGallery& gallery = Gallery(wxRect(10, 20, 400, 100));
    gallery.Columns = 4;
    gallery.GenerateThumbnailImages = true;
    gallery.Images.Add(Record(source.W("a b.png"), "first"));
    gallery.Images.Add(Record(other.W("a b.png"), "same name, other file"));
    gallery.Images.Add(Record(source.W("tn_c.jpg"), "a picture named like a thumbnail"));
    gallery.Images.Add(Record(source.W("c.jpg"), "its thumbnail would take that name"));
    Publish(gallery);
    // Comparing bytes with each source shows which file landed under which name; checking only
    // that the files exist would miss two that were swapped.
    EXPECT_EQ(ReadFile(out.Path() / "images" / "a b.png"), ReadFile(source.Path() / "a b.png"));
    EXPECT_EQ(ReadFile(out.Path() / "images" / "a b_1.png"), ReadFile(other.Path() / "a b.png"));
    // The full picture keeps tn_c.jpg and the thumbnail of c.jpg gives way, taking a number before
    // its extension: tn_c_1.jpg.
    EXPECT_EQ(ReadFile(out.Path() / "images" / "tn_c.jpg"), ReadFile(source.Path() / "tn_c.jpg"));
    const std::string html = Narrow(gallery.GetHTMLCode(true));
    // The thumbnail is named after the published name, so the second a b.png, published as a
    // b_1.png, gets tn_a b_1.png.
    EXPECT_NE(html.find("<a href=\"images/a%20b_1.png\"><img alt=\"same name, other file\" title=\"same name, other "
                        "file\" src=\"images/tn_a%20b_1.png\""),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<a href=\"images/c.jpg\"><img alt=\"its thumbnail would take that name\" title=\"its "
                        "thumbnail would take that name\" src=\"images/tn_c_1.jpg\""),
              std::string::npos);
    EXPECT_TRUE(PublishedPicture(out.W("images/tn_c_1.jpg")).isJpeg);
}

// Goes through inputs that must make publishing report failure, then through odd ones that must
// not. The same gallery is reused, with its single picture replaced each time.
TEST_F(WebPhotoGalleryTest, FailuresFailThePublish)
{
    CWebPhotoGallery& gallery = Gallery(wxRect(10, 20, 300, 100));
    gallery.Images.Add(Record(source.W("missing.png"), "gone"));
    Publish(gallery, false);
    // A thumbnail of a file that cannot be decoded fails too.
    std::ofstream(source.Path() / "broken.png") << "not a picture";
    gallery.Images[0] = Record(source.W("broken.png"), "broken");
    gallery.GenerateThumbnailImages = true;
    Publish(gallery, false);
    // A box too small for its cells still publishes a picture of each.
    gallery.Images[0] = Record(source.W("a b.png"), "squeezed");
    // A width of 4 less two spacings of 3 is -2 even for a single column, so the thumbnail size
    // has to be held at something that can still be written.
    gallery.Rect = wxRect(10, 20, 4, 100);
    Publish(gallery, true);
    EXPECT_TRUE(PublishedPicture(out.W("images/tn_a b.png")).isPng);
    gallery.Rect = wxRect(10, 20, 300, 100);
    // A name without a folder is never published onto another file.
    gallery.Images[0] = Record("c.jpg", "no folder");
    Publish(gallery, true);
    // No earlier step of this test published c.jpg, so its absence shows that the bare name was
    // skipped, although the publish as a whole counts as a success.
    EXPECT_FALSE(wxFileExists(out.W("images/c.jpg")));
}

// One picture gone from the middle of the list: every other picture and
// thumbnail is still published, the missing one is named, and the table is
// the table of the gallery without it, byte for byte.
TEST_F(WebPhotoGalleryTest, AMissingPictureIsLeftOutAndTheRestPublished)
{
    CWebPhotoGallery& gallery = Gallery(wxRect(10, 20, 300, 200));
    gallery.Columns = 2;
    gallery.GenerateThumbnailImages = true;
    gallery.Images.Add(Record(source.W("a b.png"), "A"));
    gallery.Images.Add(Record(source.W("missing.png"), "gone"));
    gallery.Images.Add(Record(source.W("c.jpg"), "C"));
    gallery.Images.Add(Record(source.W("d.gif.png"), "D"));
    // The capture has to exist before publishing starts, or the error would go unseen.
    LogCapture log;
    Publish(gallery, false);
    // Comparing the whole list also proves that nothing else was reported, such as a second error
    // for the missing picture's thumbnail.
    EXPECT_EQ(log.Errors(), wxArrayString(1, "The picture \"" + source.W("missing.png") + "\" does not exist."));
    for (const char* file : {"a b.png", "tn_a b.png", "c.jpg", "tn_c.jpg", "d.gif.png", "tn_d.gif.png"})
        EXPECT_TRUE(wxFileExists(out.W("images/" + std::string(file)))) << file;
    EXPECT_FALSE(wxFileExists(out.W("images/missing.png")));
    EXPECT_FALSE(wxFileExists(out.W("images/tn_missing.png")));

    const std::string html = Narrow(gallery.GetHTMLCode(false));
    EXPECT_EQ(html.find("missing"), std::string::npos);
    // An ASSERT, because RemoveAt(1) below relies on the missing picture still being at that
    // index.
    ASSERT_EQ(gallery.Images.size(), 4u) << "the gallery keeps its list";
    gallery.Images.RemoveAt(1);
    // Removing the entry by hand must give the same page: A and C in the first row and D in the
    // second, with no gap where the missing picture stood.
    EXPECT_EQ(html, Narrow(gallery.GetHTMLCode(false)));
}

// Follows one lightbox style through the library it needs, its lines in the page header, its start
// script and the files it publishes, then switches to another style and to names that must be
// refused.
TEST_F(WebPhotoGalleryTest, TheLightboxStylesLinesScriptAndFiles)
{
    CWebPhotoGallery& gallery = Gallery(wxRect(10, 20, 300, 100));
    gallery.Images.Add(Record(source.W("a b.png"), "A"));
    gallery.Target = PhotoGalleryLightbox;
    const wxString name = gallery.Name;
    wxArrayString resources;
    gallery.IncludeResource(resources);
    ASSERT_EQ(resources.size(), 1u);
    EXPECT_EQ(resources[0], "jquery-1.7.2.min.js");
    // LightboxStyle hasn't been touched yet, so this is also the check of the default style.
    EXPECT_EQ(gallery.GetHeaderHTML(),
              "<link rel=\"stylesheet\" href=\"./fancybox/jquery.fancybox.css\" type=\"text/css\">\r\n"
              "<script type=\"text/javascript\" src=\"./fancybox/jquery.fancybox.min.js\"></script>\r\n");
    // The selector matches links by their rel attribute, which the lightbox markup fills with the
    // gallery's name, so two galleries on a page don't mix their pictures.
    EXPECT_EQ(gallery.GetDocumentReadyScript(),
              "$(\"a[rel='" + name + "']\").fancybox({'titlePosition': 'over'});\r\n");
    gallery.LightboxStyle = "colorbox";
    EXPECT_EQ(gallery.GetHeaderHTML(),
              "<link rel=\"stylesheet\" href=\"./colorbox/colorbox.css\" type=\"text/css\">\r\n"
              "<script type=\"text/javascript\" src=\"./colorbox/jquery.colorbox-min.js\"></script>\r\n");
    Publish(gallery);
    // Files in subfolders are copied as well, but lightbox.ini is held back and the folder of the
    // style used before isn't published.
    EXPECT_TRUE(wxFileExists(out.W("colorbox/jquery.colorbox-min.js")));
    EXPECT_TRUE(wxFileExists(out.W("colorbox/images/controls.png")));
    EXPECT_FALSE(wxFileExists(out.W("colorbox/lightbox.ini")));
    EXPECT_FALSE(wxDirExists(out.W("fancybox")));
    // A style that names no shipped folder, or a path, gives nothing.
    for (const char* style : {"missing", "../colorbox", "", "colorbox/images"})
    {
        SCOPED_TRACE(style);
        // The last name, colorbox/images, exists inside a shipped style yet is refused all the
        // same, because a style has to be a plain folder name and not a path.
        gallery.LightboxStyle = style;
        EXPECT_EQ(gallery.GetHeaderHTML(), "");
        EXPECT_EQ(gallery.GetDocumentReadyScript(), "");
    }
}

// Stores a gallery, loads it into a new one and compares them, then does the same with a clone,
// and finally tries shortened records.
TEST_F(WebPhotoGalleryTest, RecordRoundTrip)
{
    CWebPhotoGallery& gallery = Gallery(wxRect(10, 20, 300, 100));
    // The title holds the field separator and ends in a backslash. The separator survives and the
    // backslash is dropped; since the loaded list equals the stored one, that happens in building
    // or splitting the record text, not in the archive.
    gallery.Images.Add(Record(source.W("a b.png"), "a|b\\"));
    gallery.Images.Add(Record("http://example.com/x.png", "web"));
    // Settings such as the aspect ratio, thumbnail alignment and lightbox style are moved off
    // their defaults, because a field lost on the way would otherwise still compare equal.
    gallery.Columns = 4;
    gallery.MaintainAspectRatio = false;
    gallery.IncludeTitle = true;
    gallery.TitleColor = wxColour(1, 2, 3);
    gallery.FontName = "Verdana";
    gallery.Bold = gallery.Underline = gallery.Italic = true;
    gallery.TextAlignment = 2;
    gallery.FontSize = 4;  // read back as 12
    gallery.CellPadding = 5;
    gallery.CellSpacing = 6;
    gallery.ThumbnailAlignment = 0;
    gallery.Target = 3;
    gallery.GenerateThumbnailImages = true;
    gallery.ThumbnailPrefix = "p_";
    gallery.TargetName = "frame";
    gallery.ThumbnailWidth = 90;
    gallery.ThumbnailHeight = 80;
    gallery.FrameBorderColor = wxColour(9, 8, 7);
    gallery.FrameBorderWidth = 3;
    gallery.BorderStyle = 5;
    gallery.TitleAtBottom = false;
    // Has to be set before storing: the loaded gallery is expected to list its pictures in
    // ModifiedImages too.
    gallery.SetModifiedAssets(true);
    gallery.LightboxStyle = "colorbox";
    const ArchiveBytes::Bytes bytes = StoreRecord(gallery);
    CWebPhotoGallery read;
    ASSERT_TRUE(LoadRecord(bytes, read));
    EXPECT_EQ(read.Images, gallery.Images);
    EXPECT_EQ(CGalleryImageList::Field(read.Images[0], 1), "a|b");
    EXPECT_EQ(read.ModifiedImages, gallery.Images);
    EXPECT_EQ(read.FontSize, 12);
    EXPECT_EQ(read.FrameStyleName, "Default");
    // FontSize is left out because the stored 4 comes back as 12 and is checked by itself above. A
    // new setting has to be added to both tuples, in the same position, to be covered.
    const auto same = [](const CWebPhotoGallery& a, const CWebPhotoGallery& b) {
        return std::make_tuple(a.Columns, a.MaintainAspectRatio, a.IncludeTitle, a.TitleColor, a.FontName, a.Bold,
                               a.Underline, a.Italic, a.TextAlignment, a.CellPadding, a.CellSpacing,
                               a.ThumbnailAlignment, a.Target, a.GenerateThumbnailImages, a.ThumbnailPrefix,
                               a.TargetName, a.ThumbnailWidth, a.ThumbnailHeight, a.FrameStyleName,
                               a.FrameBorderColor, a.FrameBorderWidth, a.BorderStyle, a.TitleAtBottom,
                               a.LightboxStyle) ==
               std::make_tuple(b.Columns, b.MaintainAspectRatio, b.IncludeTitle, b.TitleColor, b.FontName, b.Bold,
                               b.Underline, b.Italic, b.TextAlignment, b.CellPadding, b.CellSpacing,
                               b.ThumbnailAlignment, b.Target, b.GenerateThumbnailImages, b.ThumbnailPrefix,
                               b.TargetName, b.ThumbnailWidth, b.ThumbnailHeight, b.FrameStyleName,
                               b.FrameBorderColor, b.FrameBorderWidth, b.BorderStyle, b.TitleAtBottom,
                               b.LightboxStyle);
    };
    EXPECT_TRUE(same(read, gallery));
    // A copy keeps every setting and the images.
    std::unique_ptr<CZelvanObject> copy(gallery.Clone(nullptr, nullptr));
    // Clone returns the base type, and the cast gives null unless the copy really is a gallery,
    // hence the ASSERT before it is used.
    auto* cloned = wxDynamicCast(copy.get(), CWebPhotoGallery);
    ASSERT_NE(cloned, nullptr);
    EXPECT_TRUE(same(*cloned, gallery));
    EXPECT_EQ(cloned->Images, gallery.Images);
    // A record cut anywhere is refused.
    wxLogNull quiet;
    // Starts with an empty record and moves in steps of 7 bytes, which lands in many different
    // fields without trying every length. The full length is never reached, so every attempt must
    // fail.
    for (size_t cut = 0; cut < bytes.size(); cut += 7)
    {
        CWebPhotoGallery partial;
        EXPECT_FALSE(LoadRecord(ArchiveBytes::Bytes(bytes.begin(), bytes.begin() + cut), partial)) << cut;
    }
}

// Size text is accepted with surrounding spaces and with either case of x, and the word Variable
// stands for -1 in both directions. Zero, negative and incomplete sizes are refused.
TEST_F(WebPhotoGalleryTest, ThumbnailSizeTyped)
{
    CWebPhotoGallery& gallery = Gallery(wxRect(10, 20, 300, 100));
    const struct
    {
        const char* text;
        bool taken;
        int width, height;
    } cases[] = {{"160x160", true, 160, 160}, {" 200X150 ", true, 200, 150}, {"Variable", true, -1, -1},
                 {"0x10", false, -1, -1},     {"-5x10", false, -1, -1},      {"x", false, -1, -1},
                 {"90x0", false, -1, -1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Reset for every row, so a refused text can be seen to change nothing: 90x0 must not
        // leave a width of 90 behind.
        gallery.ThumbnailWidth = gallery.ThumbnailHeight = -1;
        EXPECT_EQ(gallery.SetThumbnailSize(c.text), c.taken);
        EXPECT_EQ(gallery.ThumbnailWidth, c.width);
        EXPECT_EQ(gallery.ThumbnailHeight, c.height);
    }
}

// An enlarged picture is blended between its pixels, as the browser scales
// the image to the size the page gives it, not copied in blocks.
TEST_F(WebPhotoGalleryTest, EnlargedPicturesAreBlendedAsInTheBrowser)
{
    // The smallest picture with a clear edge: the left column black, the right one white.
    wxImage halves(2, 2);
    halves.SetRGB(wxRect(0, 0, 1, 2), 0, 0, 0);
    halves.SetRGB(wxRect(1, 0, 1, 2), 255, 255, 255);
    ASSERT_TRUE(halves.SaveFile(source.W("halves.png"), wxBITMAP_TYPE_PNG));
    // One cell of 106 - 2*3 = 100 in each direction, so each source pixel covers about 50 pixels
    // on the canvas.
    CWebPhotoGallery& gallery = Gallery(wxRect(0, 0, 106, 106));
    gallery.Images.Add(Record(source.W("halves.png"), "Halves"));
    gallery.IncludeTitle = false;
    gallery.MaintainAspectRatio = false;
    const wxImage picture = PaintOnWhite(120, 120, [&](wxDC& dc) { gallery.Draw(&dc); });
    int blended = 0, black = 0;
    for (int x = 0; x < 120; ++x)
    {
        // Row 50 crosses the middle of the picture. With an even ramp between the two pixel
        // centres, about 50 pixels apart, some 34 values fall between 40 and 215; copying in
        // blocks would give none.
        const unsigned char grey = picture.GetGreen(x, 50);
        blended += grey > 40 && grey < 215;
        black += grey < 10;
    }
    EXPECT_GT(black, 10) << "the left half";
    EXPECT_GT(blended, 20) << "a blend across the middle";
}

// A GIF's transparent colour stays transparent in a reduced thumbnail, as in
// the browser: its corners show the page, not the colour behind the mask.
// A small picture is reduced once; a large one first to the canvas's size.
TEST_F(WebPhotoGalleryTest, TransparentColourOfAReducedPictureShowsThePage)
{
    // Entry 0 is the black that becomes transparent and entry 1 the blue of the button. The GIF
    // handler saves only pictures that have a palette, so it must hold both colours.
    unsigned char reds[] = {0, 0}, greens[] = {0, 0}, blues[] = {0, 200};
    const wxPalette palette(2, reds, greens, blues);
    // In a cell 114 wide, a corner of 9 from 192 shrinks to about 5.3 pixels and one of 33 from
    // 700 to about 5.4, so in both cases the edge cuts through a pixel and has to be blended.
    const struct
    {
        int width, height, corner;
    } cases[] = {{192, 52, 9}, {700, 190, 33}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + " by " + std::to_string(c.height));
        // The corners' odd edges fall inside the thumbnail's pixels.
        wxImage button(c.width, c.height);
        button.SetPalette(palette);
        button.SetRGB(wxRect(0, 0, c.width, c.height), 0, 0, 200);
        const int right = c.width - c.corner, bottom = c.height - c.corner;
        for (const wxPoint& corner : {wxPoint(0, 0), wxPoint(right, 0), wxPoint(0, bottom), wxPoint(right, bottom)})
            button.SetRGB(wxRect(corner.x, corner.y, c.corner, c.corner), 0, 0, 0);
        // Marks the black corners as transparent; it is done before saving so that the file
        // carries the mask.
        button.SetMaskColour(0, 0, 0);
        const wxString file = source.W("button" + std::to_string(c.width) + ".gif");
        ASSERT_TRUE(button.SaveFile(file, wxBITMAP_TYPE_GIF));
        CWebPhotoGallery& gallery = Gallery(wxRect(0, 0, 120, 60));
        gallery.Images.Add(Record(file, "Button"));
        gallery.IncludeTitle = false;
        const wxImage picture = PaintOnWhite(140, 80, [&](wxDC& dc) { gallery.Draw(&dc); });
        int blue = 0, dark = 0, dimmed = 0;
        for (int y = 0; y < picture.GetHeight(); ++y)
            for (int x = 0; x < picture.GetWidth(); ++x)
            {
                const wxColour p = PixelAt(picture, x, y);
                blue += p.Blue() > 150 && p.Red() < 60;
                // The button's blue of 200 keeps it out of this count, so only pixels close to the
                // masked black are found.
                dark += p.Red() < 100 && p.Green() < 100 && p.Blue() < 100;
                // The page's white, the picture's blue or a blend of the two.
                const int blend = 255 - 55 * (255 - p.Red()) / 255;
                // White over blue at half strength gives red 127 and an expected blue of 255 -
                // 55*128/255 = 228. Black mixed into an edge would pull blue well below that. The
                // margin of 3 allows for rounding.
                dimmed += p.Green() != p.Red() || std::abs(p.Blue() - blend) > 3;
            }
        // The button is drawn at about 114 x 30, some 3400 pixels, so 1000 is easily passed by a
        // drawn picture but not by an empty canvas.
        EXPECT_GT(blue, 1000) << "the picture is drawn";
        EXPECT_EQ(dark, 0) << "no corner shows the transparent colour";
        EXPECT_EQ(dimmed, 0) << "the corners' edges blend the picture with the page only";
    }
}

// A picture refused as damaged (a GIF whose first frame ends early, drawn
// half by a browser) is left out as a missing one is: no copy, no
// thumbnail, no cell, and the publish fails naming it (a "%" in its name
// printed as it is).
TEST_F(WebPhotoGalleryTest, ADamagedPictureIsLeftOutAndNamed)
{
    CWebPhotoGallery& gallery = Gallery(wxRect(10, 20, 300, 200));
    gallery.Columns = 2;
    gallery.GenerateThumbnailImages = true;
    // Two pixels of a two-colour GIF whose codes stop after the first.
    std::ofstream(source.Path() / "half%d.gif", std::ios::binary)
        << std::string("GIF87a\x02\x00\x01\x00\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF"
                       "\x2C\x00\x00\x00\x00\x02\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B",
                       35);
    gallery.Images.Add(Record(source.W("a b.png"), "A"));
    gallery.Images.Add(Record(source.W("half%d.gif"), "half"));
    LogCapture log;
    Publish(gallery, false);
    // The percent sign and the letter after it must come through unchanged; used as a format
    // string, the name would be garbled or read an argument that isn't there.
    EXPECT_EQ(log.Errors(),
              wxArrayString(1, "The picture \"" + source.W("half%d.gif") + "\" is damaged and is not published."));
    EXPECT_TRUE(wxFileExists(out.W("images/a b.png")));
    EXPECT_FALSE(wxFileExists(out.W("images/half%d.gif")));
    EXPECT_FALSE(wxFileExists(out.W("images/tn_half%d.gif")));
    // Searching for half covers the address, the thumbnail's name and the title at once.
    EXPECT_EQ(Narrow(gallery.GetHTMLCode(false)).find("half"), std::string::npos);
}

// The canvas names a damaged picture it leaves out, with the words of every
// other picture the canvas cannot show, once while the program runs:
// however often it is drawn, and in another gallery (a page reopened).
TEST_F(WebPhotoGalleryTest, TheCanvasNamesADamagedPictureOnce)
{
    // The length is given explicitly because the data contains zero bytes, at the first of which a
    // plain C string would end. Binary mode keeps the bytes as written. The warning is remembered
    // while the program runs, so the file has a name that no other test here draws.
    std::ofstream(source.Path() / "half once.gif", std::ios::binary)
        << std::string("GIF87a\x02\x00\x01\x00\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF"
                       "\x2C\x00\x00\x00\x00\x02\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B",
                       35);
    LogCapture log;
    // Two galleries painted twice each make four drawings of the damaged picture, from which a
    // single warning is expected.
    for (int page = 0; page < 2; ++page)
    {
        CWebPhotoGallery& gallery = Gallery(wxRect(10, 20, 300, 200));
        gallery.Images.Add(Record(source.W("a b.png"), "A"));
        gallery.Images.Add(Record(source.W("half once.gif"), "half"));
        for (int paint = 0; paint < 2; ++paint)
        {
            wxBitmap bitmap(320, 240);
            wxMemoryDC dc(bitmap);
            gallery.Draw(&dc);
        }
    }
    // The canvas reports a warning where publishing reports an error, and the healthy picture next
    // to the damaged one adds none.
    EXPECT_EQ(log.Warnings(),
              wxArrayString(1, "The picture \"" + source.W("half once.gif") + "\" is damaged and is not shown."));
}

// The canvas lays the table out as the page does: a damaged picture and one
// that is not there leave no empty cell, the pictures after them move up,
// and each keeps its own title.
TEST_F(WebPhotoGalleryTest, TheCanvasLeavesOutWhatThePageLeavesOut)
{
    std::ofstream(source.Path() / "half.gif", std::ios::binary)
        << std::string("GIF87a\x02\x00\x01\x00\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF"
                       "\x2C\x00\x00\x00\x00\x02\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B",
                       35);
    // The canvas is cleared to white first, because a new bitmap's contents are undefined and the
    // two pictures are compared byte by byte.
    auto paint = [](CWebPhotoGallery& gallery) {
        wxBitmap bitmap(320, 240);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        gallery.Draw(&dc);
        // The bitmap is taken out of the device context before its pixels are read, as wxWidgets
        // requires.
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    };
    // Both galleries get the same settings and the same three good pictures; the flag adds a
    // damaged one and a file that was never written between the first and the second.
    auto fill = [&](CWebPhotoGallery& gallery, bool withLeftOut) {
        gallery.Columns = 2;
        gallery.IncludeTitle = true;
        gallery.Images.Add(Record(source.W("a b.png"), "A"));
        if (withLeftOut)
        {
            gallery.Images.Add(Record(source.W("half.gif"), "half"));
            gallery.Images.Add(Record(source.W("gone.png"), "gone"));
        }
        gallery.Images.Add(Record(source.W("c.jpg"), "C"));
        gallery.Images.Add(Record(source.W("d.gif.png"), "D"));
    };
    CWebPhotoGallery& shown = Gallery(wxRect(10, 20, 300, 200));
    fill(shown, false);
    const wxImage expected = paint(shown);
    // This call destroys the page that shown refers to, so its picture had to be painted
    // beforehand.
    CWebPhotoGallery& leaving = Gallery(wxRect(10, 20, 300, 200));
    fill(leaving, true);
    // Three pictures in two columns make two rows and five would make three, so a cell kept for
    // either unusable picture would change every cell's height and the comparison would fail.
    const wxImage drawn = paint(leaving);
    // The sizes must match before the memory is compared, since the byte count, three per pixel,
    // is taken from only one of the images.
    ASSERT_EQ(drawn.GetSize(), expected.GetSize());
    EXPECT_EQ(std::memcmp(drawn.GetData(), expected.GetData(), static_cast<size_t>(drawn.GetWidth()) * drawn.GetHeight() * 3), 0);
    EXPECT_EQ(Narrow(leaving.GetHTMLCode(false)).find("half"), std::string::npos);
}
