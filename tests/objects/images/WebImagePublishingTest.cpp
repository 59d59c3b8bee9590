// The image in a published page: the fragment as exact text, the choice of
// copy, JPEG or PNG, the files written (decoded and checked), slicing, and
// names that come from a crafted project.

#include "objects/images/ImageTestSupport.h"
#include "support/LogCapture.h"
#include "support/PixelProbe.h"

#include "foundation/EventEx.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>

#include <filesystem>
#include <fstream>
#include <iterator>

// Generated text compared as UTF-8, so that a difference reads plainly.
#define EXPECT_HTML(actual, expected) \
    EXPECT_EQ(std::string(wxString(actual).utf8_str()), std::string(wxString(expected).utf8_str()))

namespace
{
// Reads in binary so that two files can be compared byte for byte. A file that cannot be opened
// gives an empty string rather than an error, so callers check by other means that the file is
// there.
std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file below the folder, relative, sorted.
std::vector<std::string> FilesBelow(const std::filesystem::path& root)
{
    // Only regular files are listed, so an empty publish folder left behind does not count as
    // output. The walk has no promised order; the sort makes the lists comparable with fixed
    // vectors. It sorts by character code, so "images/Pic.png" comes before "images/pic.png".
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files.push_back(std::filesystem::relative(entry.path(), root).string());
    std::sort(files.begin(), files.end());
    return files;
}

// A site with one image of a picture file, and an output folder.
struct PublishSite
{
    // The defaults make the object (200 by 100) five times the size of the picture file (40 by
    // 20), so a test can tell whether a size was taken from the page or from the file. Tests that
    // compare single pixels pass a rectangle of the picture's own size instead.
    PublishSite(const wxString& pictureName = "photo.jpg", wxBitmapType type = wxBITMAP_TYPE_JPEG,
                const wxRect& rect = wxRect(10, 20, 200, 100))
        : page(rect)
    {
        picture = pictures.W(pictureName.ToStdString());
        // A non-fatal check, because the fatal ones return from the function and cannot be used in
        // a constructor. A failure here shows up before those of the test that follows from it.
        EXPECT_TRUE(WriteTestPicture(picture, 40, 20, wxColour(200, 60, 20), type));
        image().FileName = picture;
        image().Name = "Image1";
        output = out.W();
    }
    CWebImage& image() { return *page.image; }
    bool Publish(bool onlyModified = false) { return image().CopyObjectSpecificFiles(output, onlyModified); }

    // Members are built in this order and destroyed in reverse, so the scope is in place before
    // the page and its image exist and outlives them. The folders likewise outlast the page.
    ImagePublishScope scope;
    ScratchFolder pictures{"orvelle-pictures"};
    ScratchFolder out{"orvelle-out"};
    ImageOnPage page;
    wxString picture;
    wxString output;
};

// What P1 and P2 mean depends on the type: for CEffect::TypeSlice they are the columns and the
// rows. The tests use the plain numbers of the effects, of which 9 inverts the colours and 10
// gives sepia.
CEffect EffectOfType(int type, int p1 = 0, int p2 = 0)
{
    CEffect effect;
    effect.Type = type;
    effect.P1 = p1;
    effect.P2 = p2;
    return effect;
}
} // namespace

TEST(WebImagePublishing, PlainPictureFragment)
{
    REQUIRE_DISPLAY();
    PublishSite site;
    ASSERT_TRUE(site.scope.HasApp());
    CWebImage& image = site.image();
    EXPECT_FALSE(image.NeedsRendering());
    // Without effects the tag names the picture file itself, below the publish folder for its
    // type, and takes its size from the object's rectangle, not from the file.
    EXPECT_HTML(image.GetHTMLCode(false),
              "<img src=\"images/photo.jpg\" id=\"Image1\" alt=\"\" "
              "style=\"width:200px;height:100px;border:0px #000000 solid;\">");

    // A CSS border lies outside the width and height, so it is taken off both sides to keep the
    // outer size: 200 - 2 * 2 = 196 and 100 - 2 * 2 = 96.
    image.BorderWidth = 2;
    image.BorderRadius = 5;
    image.BorderColor = wxColour(0x12, 0xAB, 0xEF);
    image.BorderStyle = 2;
    // Quotes and the ampersand must come out as entities, otherwise the first quote would end the
    // alt attribute.
    image.AlternateText = "a \"b\" & c";
    image.Title = "Tip";
    EXPECT_HTML(image.GetHTMLCode(false),
              "<img src=\"images/photo.jpg\" id=\"Image1\" alt=\"a &quot;b&quot; &amp; c\" title=\"Tip\" "
              "style=\"width:196px;height:96px;border:2px #12ABEF dashed;-moz-border-radius:5px;"
              "-webkit-border-radius:5px;border-radius:5px;\">");

    // Custom HTML around the tag, and the inner form without it.
    image.BorderWidth = 0;
    image.BorderRadius = 0;
    image.BorderStyle = 0;
    image.BorderColor = *wxBLACK;
    image.AlternateText.clear();
    image.Title.clear();
    image.BeforeTagHTML = "<p>";
    image.AfterTagHTML = "</p>";
    // The four custom pieces have fixed places: around the tag, after the style attribute, and for
    // the style text between the size and the border.
    image.InsideTagHTML = "data-x=\"1\"";
    image.CustomStyleHTML = "opacity:0.5;";
    EXPECT_HTML(image.GetHTMLCode(false),
              "<p><img src=\"images/photo.jpg\" id=\"Image1\" alt=\"\" style=\"width:200px;height:100px;"
              "opacity:0.5;border:0px #000000 solid;\" data-x=\"1\"></p>");
    // The inner form drops all four pieces, the custom style included, and equals the very first
    // fragment again.
    EXPECT_HTML(image.GetHTMLCode(true),
              "<img src=\"images/photo.jpg\" id=\"Image1\" alt=\"\" "
              "style=\"width:200px;height:100px;border:0px #000000 solid;\">");

    // A picture named by a web address is used where it is.
    image.BeforeTagHTML.clear();
    image.AfterTagHTML.clear();
    image.InsideTagHTML.clear();
    image.CustomStyleHTML.clear();
    // No publish folder is put in front and the query stays, but the ampersand is still escaped
    // for the attribute.
    image.FileName = "https://example.com/a.png?x=1&y=2";
    EXPECT_HTML(image.GetHTMLCode(false),
              "<img src=\"https://example.com/a.png?x=1&amp;y=2\" id=\"Image1\" alt=\"\" "
              "style=\"width:200px;height:100px;border:0px #000000 solid;\">");
}

TEST(WebImagePublishing, LinksAndEvents)
{
    REQUIRE_DISPLAY();
    PublishSite site;
    CWebImage& image = site.image();
    image.Link = "http://example.com/?a=1&b=2";
    image.LinkTarget = "_blank";
    image.LinkTitle = "Go";
    // With a link the title belongs to the anchor: LinkTitle appears there, and this text must not
    // turn up on the img tag, which is why the expected tag below has no title.
    image.Title = "ignored";
    image.InsideAnchorHTML = "rel=\"nofollow\"";
    const wxString img = "<img src=\"images/photo.jpg\" id=\"Image1\" alt=\"\" "
                         "style=\"width:200px;height:100px;border:0px #000000 solid;\">";
    EXPECT_HTML(image.GetHTMLCode(false), "<a href=\"http://example.com/?a=1&amp;b=2\" target=\"_blank\" "
                                        "title=\"Go\" rel=\"nofollow\">" + img + "</a>");
    // The inner form keeps the link with its target and title and leaves out only the custom
    // anchor HTML.
    EXPECT_HTML(image.GetHTMLCode(true),
              "<a href=\"http://example.com/?a=1&amp;b=2\" target=\"_blank\" title=\"Go\">" + img + "</a>");

    // A local file link points into the file's publish folder.
    image.LinkTarget.clear();
    image.LinkTitle.clear();
    image.Title.clear();
    image.InsideAnchorHTML.clear();
    // The folder comes from the "extension|folder" entries of m_arrFileTypes: "pdf|files" gives
    // "./files/a.pdf". Once that entry is removed there is no folder for the type, and the link
    // points to the file beside the page.
    image.Link = "file:///docs/a.pdf";
    EXPECT_HTML(image.GetHTMLCode(false), "<a href=\"./files/a.pdf\">" + img + "</a>");
    wxGetApp().m_arrFileTypes.Remove("pdf|files");
    EXPECT_HTML(image.GetHTMLCode(false), "<a href=\"./a.pdf\">" + img + "</a>");

    // Events without a link: an anchor to "#" carries them.
    image.Link.clear();
    CEventEx click;
    click.Event = "onclick";
    click.Action = CEventEx::ActionJavascript;
    click.Script = "go()";
    image.Events.Add(click);
    // The expected text is built from the image's own event HTML, so this test fixes where the
    // events go, not how they are written. The check for empty text keeps the comparison from
    // passing without any event.
    const wxString events = image.GetEventsHTML();
    ASSERT_FALSE(events.empty());
    EXPECT_HTML(image.GetHTMLCode(false), "<a href=\"#\" " + events + ">" + img + "</a>");
}

TEST(WebImagePublishing, RenderedFragments)
{
    REQUIRE_DISPLAY();
    PublishSite site;
    CWebImage& image = site.image();
    image.SetAngle(30);
    // The size is taken from the image here; TurnedPictureHasTheSizeOfItsBox holds the turned
    // boxes as fixed numbers. The style has border-width:0 because the border of a turned picture
    // is part of its pixels.
    const wxRect real = image.GetRealRect();
    EXPECT_HTML(image.GetHTMLCode(false),
              wxString::Format("<img src=\"images/img0001.png\" id=\"Image1\" alt=\"\" "
                               "style=\"width:%dpx;height:%dpx;border-width:0;\">",
                               real.width, real.height));
    // The name is kept from then on.
    EXPECT_EQ(image.ImageName, "img0001.png");
    EXPECT_HTML(image.GetHTMLCode(false), image.GetHTMLCode(false));

    // A sepia picture from a JPEG is published as a JPEG; the border stays CSS.
    image.SetAngle(0);
    image.Effects.Add(EffectOfType(10));
    EXPECT_TRUE(image.CanSaveAsJPG());
    EXPECT_FALSE(image.IncludePngFix());
    // The number given above is kept and only the extension follows the new format, from
    // img0001.png to img0001.jpg.
    EXPECT_HTML(image.GetHTMLCode(false), "<img src=\"images/img0001.jpg\" id=\"Image1\" alt=\"\" "
                                        "style=\"width:200px;height:100px;border:0px #000000 solid;\">");
}

// Which pictures become PNG files and which JPEG files.
TEST(WebImagePublishing, PngOrJpeg)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        const char* what;
        const char* file;
        std::function<void(CWebImage&)> change;
        // Whether NeedsRendering is expected to hold. The format is checked only for rendered
        // rows, so the jpeg value of the "plain" row is not used.
        bool rendered;
        bool jpeg;
    };
    // A rendered picture stays a JPEG only if its source is one and nothing in its settings calls
    // for transparency. Sepia and a watermark keep the JPEG; soft edges, shadow, reflection,
    // stencil, splitting, a transparent colour or an angle need an alpha channel and so a PNG. The
    // two reserved fields also lead to a PNG as soon as they are set.
    const std::vector<Case> cases = {
        {"plain", "photo.jpg", [](CWebImage&) {}, false, true},
        {"sepia jpg", "photo.jpg", [](CWebImage& i) { i.Effects.Add(EffectOfType(10)); }, true, true},
        {"sepia PNG", "photo.PNG", [](CWebImage& i) { i.Effects.Add(EffectOfType(10)); }, true, false},
        {"sepia gif", "anim.gif", [](CWebImage& i) { i.Effects.Add(EffectOfType(10)); }, true, false},
        {"watermark alone", "photo.jpg", [](CWebImage& i) { i.WaterMarkType = 1; }, true, true},
        {"soft edges", "photo.jpg", [](CWebImage& i) { i.Effects.Add(EffectOfType(31, 3)); }, true, false},
        {"water reflection", "photo.jpg", [](CWebImage& i) { i.Effects.Add(EffectOfType(57)); }, true, false},
        {"split", "photo.jpg", [](CWebImage& i) { i.Effects.Add(EffectOfType(78, 2, 2)); }, true, false},
        {"reflection effect", "photo.jpg", [](CWebImage& i) { i.Effects.Add(EffectOfType(79)); }, true, false},
        {"shadow", "photo.jpg", [](CWebImage& i) { i.ShadowEnabled = true; }, true, false},
        {"reflection", "photo.jpg", [](CWebImage& i) { i.ReflectionEnabled = true; }, true, false},
        {"stencil", "photo.jpg", [](CWebImage& i) { i.StencilName = "heart"; }, true, false},
        {"transparent colour", "photo.jpg", [](CWebImage& i) { i.TransparentColor = *wxWHITE; }, true, false},
        {"angle", "photo.jpg", [](CWebImage& i) { i.Angle = 5; }, true, false},
        {"reserved text", "photo.jpg", [](CWebImage& i) { i.ReservedText = "x"; }, true, false},
        {"reserved switch", "photo.jpg", [](CWebImage& i) { i.ReservedSwitch = 1; }, true, false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        // Each row starts from a new image, so no setting carries over from the row before.
        CWebImage image(wxRect(0, 0, 10, 10));
        // The test puts no picture at this path, so the answers have to come from the extension
        // and the settings, without reading the file.
        image.FileName = wxString("/p/") + test.file;
        test.change(image);
        EXPECT_EQ(image.NeedsRendering(), test.rendered);
        if (test.rendered)
        {
            EXPECT_EQ(image.CanSaveAsJPG(), test.jpeg);
            EXPECT_EQ(image.IncludePngFix(), !test.jpeg);
        }
    }
}

TEST(WebImagePublishing, PlainPictureIsCopied)
{
    REQUIRE_DISPLAY();
    PublishSite site;
    EXPECT_TRUE(site.Publish());
    EXPECT_EQ(FilesBelow(site.out.Path()), std::vector<std::string>{"images/photo.jpg"});
    // Equal bytes show that the picture is copied and not decoded and saved again, which would
    // change a JPEG.
    EXPECT_EQ(FileBytes(site.out / "images/photo.jpg"), FileBytes(site.pictures / "photo.jpg"));

    // A missing source is a failure, and nothing is written.
    ScratchFolder other{"orvelle-out"};
    wxString otherPath = other.W();
    site.image().FileName = site.pictures.W("gone.jpg");
    EXPECT_FALSE(site.image().CopyObjectSpecificFiles(otherPath, false));
    EXPECT_TRUE(FilesBelow(other.Path()).empty() || FilesBelow(other.Path()) == std::vector<std::string>{});
}

TEST(WebImagePublishing, RenderedJpegAndPngFiles)
{
    REQUIRE_DISPLAY();
    {
        PublishSite site;
        site.image().Effects.Add(EffectOfType(10));
        EXPECT_TRUE(site.Publish());
        EXPECT_EQ(FilesBelow(site.out.Path()), std::vector<std::string>{"images/img0001.jpg"});
        const PublishedPicture picture(site.out.W("images/img0001.jpg"));
        EXPECT_TRUE(picture.isJpeg);
        // Fatal, because the size and pixel checks below need a decoded picture.
        ASSERT_TRUE(picture.image.IsOk());
        // The working picture's own size; the fragment scales it.
        EXPECT_EQ(picture.image.GetWidth(), 40);
        EXPECT_EQ(picture.image.GetHeight(), 20);
        EXPECT_FALSE(picture.image.HasAlpha());
        // Sepia: red, green and blue in falling order.
        const wxColour middle = PixelAt(picture.image, 20, 10);
        EXPECT_GT(middle.Red(), middle.Green());
        EXPECT_GT(middle.Green(), middle.Blue());
    }
    {
        PublishSite site("photo.png", wxBITMAP_TYPE_PNG);
        // Effect 9 inverts, and PNG keeps the colours exactly, so the test can ask for exact
        // values: 255 - 200 = 55, 255 - 60 = 195 and 255 - 20 = 235.
        site.image().Effects.Add(EffectOfType(9));
        EXPECT_TRUE(site.Publish());
        const PublishedPicture picture(site.out.W("images/img0001.png"));
        EXPECT_TRUE(picture.isPng);
        ASSERT_TRUE(picture.image.IsOk());
        EXPECT_EQ(PixelAt(picture.image, 5, 5), wxColour(55, 195, 235));
        // Only the named file is written, under the name the fragment uses.
        EXPECT_EQ(FilesBelow(site.out.Path()), std::vector<std::string>{"images/img0001.png"});
        EXPECT_NE(site.image().GetHTMLCode(false).Find("images/img0001.png"), wxNOT_FOUND);
    }
}

TEST(WebImagePublishing, ShadowReflectionAndRotationArePng)
{
    REQUIRE_DISPLAY();
    {
        // The object has the size of the picture file, 40 by 20, so nothing is scaled and offsets
        // on the page are also offsets in the written file.
        PublishSite site("photo.jpg", wxBITMAP_TYPE_JPEG, wxRect(30, 30, 40, 20));
        CWebImage& image = site.image();
        image.ShadowEnabled = true;
        // A shift of 20 to the right against a picture 40 wide leaves about half of the shadow
        // uncovered. The sample 10 pixels from the right edge falls into that strip.
        image.ShadowOffsetX = 20;
        image.ShadowOffsetY = 0;
        image.ShadowBlur = 2;
        EXPECT_TRUE(site.Publish());
        const PublishedPicture picture(site.out.W("images/img0001.png"));
        EXPECT_TRUE(picture.isPng);
        ASSERT_TRUE(picture.image.IsOk());
        const wxRect real = image.GetRealRect();
        EXPECT_EQ(picture.image.GetWidth(), real.width);
        EXPECT_EQ(picture.image.GetHeight(), real.height);
        ASSERT_TRUE(picture.image.HasAlpha());
        // Above the picture and left of the shadow: nothing.
        EXPECT_EQ(picture.image.GetAlpha(0, 0), 0);
        // Right of the picture: the shadow alone, darkening.
        EXPECT_GT(picture.image.GetAlpha(real.width - 10, 12), 128);
        EXPECT_TRUE(ColourNear(PixelAt(picture.image, real.width - 10, 12), *wxBLACK, 2));
        // The picture sits at the object's place in the union, opaque.
        const int px = image.Rect.x - real.x + 20;
        const int py = image.Rect.y - real.y + 10;
        EXPECT_EQ(picture.image.GetAlpha(px, py), 255);
        // The tolerance of 12 is for the source, which was itself stored as a JPEG.
        EXPECT_TRUE(ColourNear(PixelAt(picture.image, px, py), wxColour(200, 60, 20), 12));
    }
    {
        // The object is 30 high here, yet the written file is expected to be 40 high, twice the 20
        // rows of the source picture.
        PublishSite site("photo.jpg", wxBITMAP_TYPE_JPEG, wxRect(0, 0, 40, 30));
        site.image().ReflectionEnabled = true;
        site.image().ReflectionAmount = 100;
        EXPECT_TRUE(site.Publish());
        const PublishedPicture picture(site.out.W("images/img0001.png"));
        ASSERT_TRUE(picture.image.IsOk());
        EXPECT_EQ(picture.image.GetWidth(), 40);
        EXPECT_EQ(picture.image.GetHeight(), 40);
        ASSERT_TRUE(picture.image.HasAlpha());
        EXPECT_EQ(picture.image.GetAlpha(20, 10), 255);
        // The reflection fades away from the picture.
        EXPECT_GT(picture.image.GetAlpha(20, 30), picture.image.GetAlpha(20, 38));
        EXPECT_LT(picture.image.GetAlpha(20, 30), 255);
    }
    {
        PublishSite site("photo.jpg", wxBITMAP_TYPE_JPEG, wxRect(0, 0, 40, 20));
        site.image().SetAngle(90);
        EXPECT_TRUE(site.Publish());
        const PublishedPicture picture(site.out.W("images/img0001.png"));
        ASSERT_TRUE(picture.image.IsOk());
        EXPECT_TRUE(picture.isPng);
        // Turned a quarter: higher than wide.
        EXPECT_GT(picture.image.GetHeight(), picture.image.GetWidth());
        ASSERT_TRUE(picture.image.HasAlpha());
    }
}

// A turned picture without shadow or reflection is written the size of the
// box the page gives it, and the canvas draws the same picture unscaled.
TEST(WebImagePublishing, TurnedPictureHasTheSizeOfItsBox)
{
    REQUIRE_DISPLAY();
    const struct
    {
        int angle;
        // Kept as fixed numbers because the rounding to whole pixels is part of what is tested. At
        // 30 degrees the width is 40 * cos 30 + 20 * sin 30 = 44.6 and the height 40 * sin 30 + 20
        // * cos 30 = 37.3, giving 44 by 37; at 5 degrees 41.6 by 23.4 gives 42 by 24. Page, file
        // and canvas must all agree on these values, or the picture would be scaled by a pixel and
        // blurred.
        wxRect box;
    } cases[] = {{5, wxRect(9, 18, 42, 24)}, {30, wxRect(8, 12, 44, 37)}, {90, wxRect(20, 11, 20, 40)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.angle);
        PublishSite site("photo.jpg", wxBITMAP_TYPE_JPEG, wxRect(10, 20, 40, 20));
        CWebImage& image = site.image();
        image.SetAngle(c.angle);
        wxRect box;
        image.GetRectFromAngle(box);
        EXPECT_EQ(box, c.box);
        EXPECT_HTML(image.GetHTMLCode(false),
                    wxString::Format("<img src=\"images/img0001.png\" id=\"Image1\" alt=\"\" "
                                     "style=\"width:%dpx;height:%dpx;border-width:0;\">",
                                     c.box.width, c.box.height));
        EXPECT_TRUE(site.Publish());
        const PublishedPicture picture(site.out.W("images/img0001.png"));
        ASSERT_TRUE(picture.image.IsOk());
        EXPECT_EQ(picture.image.GetSize(), c.box.GetSize());
        ASSERT_TRUE(picture.image.HasAlpha());
        // The picture's middle is the picture; its corners are clear.
        EXPECT_GE(picture.image.GetAlpha(c.box.width / 2, c.box.height / 2), 250);
        EXPECT_TRUE(ColourNear(PixelAt(picture.image, c.box.width / 2, c.box.height / 2), wxColour(200, 60, 20), 12));
        EXPECT_EQ(picture.image.GetAlpha(0, 0), 0);

        // The canvas: the same size, drawn where the page puts it.
        PaintOnWhite(80, 80, [&](wxDC& dc) { image.Draw(&dc); });
        ASSERT_TRUE(image.RotatedImage.IsLoaded());
        EXPECT_EQ(image.RotatedImage.Image.GetWidth(), c.box.width);
        EXPECT_EQ(image.RotatedImage.Image.GetHeight(), c.box.height);
    }
}

TEST(WebImagePublishing, SliceTableAndTiles)
{
    REQUIRE_DISPLAY();
    // 301 does not divide by 3: the first two columns get 100 pixels and the last one takes the
    // remainder, 101. The height divides evenly into two rows of 50.
    PublishSite site("photo.jpg", wxBITMAP_TYPE_JPEG, wxRect(0, 0, 301, 100));
    CWebImage& image = site.image();
    image.Effects.Add(EffectOfType(CEffect::TypeSlice, 3, 2));

    wxString expected = "<table cellspacing=\"0\" cellpadding=\"0\" style=\"border:0px #000000 solid;\">\r\n";
    // Tiles are numbered row by row from 0, and the count runs on across rows: the second row
    // starts at 3.
    int index = 0;
    for (int row = 0; row < 2; ++row)
    {
        expected << "<tr>\r\n";
        for (int width : {100, 100, 101})
        {
            // The number in the file name is padded with zeros, the one in the id is not: tile 4
            // is img0001_slice04.png with the id Image1_slice4.
            expected << wxString::Format("<td><img src=\"images/img0001_slice%02d.png\" id=\"Image1_slice%d\" "
                                         "alt=\"\" style=\"width:%dpx;height:50px;\"></td>\r\n",
                                         index, index, width);
            ++index;
        }
        expected << "</tr>\r\n";
    }
    expected << "</table>\r\n";
    EXPECT_HTML(image.GetHTMLCode(false), expected);

    // The rendered file is cut into the tiles and does not stay.
    EXPECT_TRUE(site.Publish());
    EXPECT_EQ(FilesBelow(site.out.Path()),
              (std::vector<std::string>{"images/img0001_slice00.png", "images/img0001_slice01.png",
                                        "images/img0001_slice02.png", "images/img0001_slice03.png",
                                        "images/img0001_slice04.png", "images/img0001_slice05.png"}));
    const PublishedPicture first(site.out.W("images/img0001_slice00.png"));
    EXPECT_TRUE(first.isPng);
    // The tiles are cut from the picture at its own size, not the object's: 40 / 3 gives 13, the
    // last column gets 40 - 2 * 13 = 14, and 20 / 2 gives 10. The table cells then scale them to
    // the page.
    EXPECT_EQ(first.image.GetWidth(), 13);
    EXPECT_EQ(first.image.GetHeight(), 10);
    const PublishedPicture last(site.out.W("images/img0001_slice05.png"));
    EXPECT_EQ(last.image.GetWidth(), 14);

    // A hundred tiles take three digits.
    image.Effects.Empty();
    image.Effects.Add(EffectOfType(CEffect::TypeSlice, 10, 10));
    const wxString html = image.GetHTMLCode(false);
    // The padding follows the number of tiles, not the highest index: 100 tiles end at index 99
    // and still get three digits.
    EXPECT_NE(html.Find("img0001_slice000.png"), wxNOT_FOUND);
    EXPECT_NE(html.Find("img0001_slice099.png\" id=\"Image1_slice99\""), wxNOT_FOUND);

    // A slice record without a column or a row slices nothing: the picture
    // is published whole.
    for (const auto& [columns, rows] : std::vector<std::pair<int, int>>{{0, 3}, {3, 0}, {-4, -4}})
    {
        PublishSite flat("photo.jpg", wxBITMAP_TYPE_JPEG, wxRect(0, 0, 30, 20));
        flat.image().Effects.Add(EffectOfType(CEffect::TypeSlice, columns, rows));
        EXPECT_EQ(flat.image().GetHTMLCode(false).Find("<table"), wxNOT_FOUND);
        EXPECT_TRUE(flat.Publish());
        // The useless record does not force a PNG either: the picture is still rendered under a
        // generated name, but as a JPEG like its source.
        EXPECT_EQ(FilesBelow(flat.out.Path()), std::vector<std::string>{"images/img0001.jpg"});
    }

    // More tiles than pixels: every tile still has a pixel.
    PublishSite many("photo.jpg", wxBITMAP_TYPE_JPEG, wxRect(0, 0, 30, 20));
    // A huge column count must neither overflow nor write files without end; it ends at 99 tiles.
    // That is still more than the 40 pixel columns of the picture, so a plain division would give
    // tiles of width 0.
    many.image().Effects.Add(EffectOfType(CEffect::TypeSlice, 1 << 30, 1));
    EXPECT_TRUE(many.Publish());
    const std::vector<std::string> tiles = FilesBelow(many.out.Path());
    // Fatal, because tiles[98] below would otherwise read past the end of a shorter list.
    ASSERT_EQ(tiles.size(), 99u);
    EXPECT_EQ(tiles[98], "images/img0001_slice98.png");
    EXPECT_EQ(PublishedPicture(many.out.W("images/img0001_slice98.png")).image.GetWidth(), 1);
}

// Only the extension of a published name changes: a publish folder whose
// name looks like an extension stays as it is.
TEST(WebImagePublishing, OnlyTheExtensionChanges)
{
    REQUIRE_DISPLAY();
    PublishSite site;
    wxArrayString& types = wxGetApp().m_arrFileTypes;
    types.Clear();
    // Both types lead to the same folder, so the result does not depend on which extension is used
    // for the lookup. Replacing the first ".png" found in the path, instead of the extension at
    // its end, would give "shots.jpg/".
    types.Add("jpg|shots.png");
    types.Add("png|shots.png");
    site.image().Effects.Add(EffectOfType(10));
    EXPECT_HTML(site.image().GetHTMLCode(false), "<img src=\"shots.png/img0001.jpg\" id=\"Image1\" alt=\"\" "
                                               "style=\"width:200px;height:100px;border:0px #000000 solid;\">");
    EXPECT_TRUE(site.Publish());
    EXPECT_EQ(FilesBelow(site.out.Path()), std::vector<std::string>{"shots.png/img0001.jpg"});
}

// Names from a crafted project never lead outside the output folder, and
// names differing only in case are different files.
TEST(WebImagePublishing, CraftedNamesStayInside)
{
    REQUIRE_DISPLAY();
    for (const char* name : {"../../evil.png", "/tmp/evil.png", "a/../../b.png"})
    {
        PublishSite site;
        site.image().ImageName = name;
        site.image().Effects.Add(EffectOfType(10));
        // The result is not checked: refusing the name and writing under a harmless one are both
        // accepted, as long as no file lands outside.
        site.Publish();
        for (const std::string& file : FilesBelow(site.out.Path()))
            EXPECT_EQ(file.find(".."), std::string::npos) << name;
        // Taken from the images folder, "../../evil.png" would climb past the output folder into
        // its parent, so that is where the test looks.
        EXPECT_FALSE(std::filesystem::exists(site.out.Path().parent_path() / "evil.png")) << name;
        // The sepia picture comes from a JPEG, so the name may have had its extension changed to
        // .jpg before writing.
        EXPECT_FALSE(std::filesystem::exists(site.out.Path().parent_path() / "evil.jpg")) << name;
    }

    PublishSite site("Pic.png", wxBITMAP_TYPE_PNG);
    const wxString lower = site.pictures.W("pic.png");
    // The two pictures differ in size, 8 by 8 against 40 by 20, so the widths below show that
    // neither file replaced the other. This needs a file system that tells upper and lower case
    // apart.
    ASSERT_TRUE(WriteTestPicture(lower, 8, 8, *wxBLUE));
    EXPECT_TRUE(site.Publish());
    CWebImage second(wxRect(0, 0, 8, 8));
    second.FileName = lower;
    EXPECT_TRUE(second.CopyObjectSpecificFiles(site.output, false));
    EXPECT_EQ(FilesBelow(site.out.Path()), (std::vector<std::string>{"images/Pic.png", "images/pic.png"}));
    EXPECT_EQ(PublishedPicture(site.out.W("images/pic.png")).image.GetWidth(), 8);
    EXPECT_EQ(PublishedPicture(site.out.W("images/Pic.png")).image.GetWidth(), 40);
}

// A new picture file gets the effects again before it is published.
TEST(WebImagePublishing, NewFileGetsTheEffectsAgain)
{
    REQUIRE_DISPLAY();
    PublishSite site("photo.png", wxBITMAP_TYPE_PNG);
    CWebImage& image = site.image();
    image.Effects.Add(EffectOfType(9));
    // Drawing first makes the image apply the effect to the old file, so a result kept from then
    // would show up in the published picture.
    PaintOnWhite(20, 20, [&](wxDC& dc) { image.Draw(&dc); });
    wxString other = site.pictures.W("other.png");
    ASSERT_TRUE(WriteTestPicture(other, 12, 6, wxColour(10, 20, 30)));
    image.SetAssetFileName(0, other);
    EXPECT_TRUE(site.Publish());
    const PublishedPicture picture(site.out.W("images/img0001.png"));
    ASSERT_TRUE(picture.image.IsOk());
    EXPECT_EQ(picture.image.GetWidth(), 12);
    // The inverse of the new file's colour: 255 - 10 = 245, 255 - 20 = 235 and 255 - 30 = 225. A
    // width of 40 or the colour 55, 195, 235 would mean the old picture was published.
    EXPECT_EQ(PixelAt(picture.image, 3, 3), wxColour(245, 235, 225));
}

TEST(WebImagePublishing, OnlyModifiedSkipsUnchangedPictures)
{
    REQUIRE_DISPLAY();
    PublishSite site;
    site.image().Effects.Add(EffectOfType(10));
    // Both flags must be off for the picture to be skipped; further down, AssetsModified alone is
    // enough to have it written.
    site.image().AssetsModified = false;
    site.image().FilesModified = false;
    // Skipping an unchanged picture counts as success, so true is expected although the folder
    // stays empty.
    EXPECT_TRUE(site.Publish(true));
    EXPECT_TRUE(FilesBelow(site.out.Path()).empty());
    site.image().AssetsModified = true;
    EXPECT_TRUE(site.Publish(true));
    EXPECT_EQ(FilesBelow(site.out.Path()), std::vector<std::string>{"images/img0001.jpg"});
    // Writing does not clear the flag.
    EXPECT_TRUE(site.image().AssetsModified);
}

// The page generator writes the fragment with every placeholder filled.
TEST(WebImagePublishing, GeneratedPageCarriesTheFragment)
{
    REQUIRE_DISPLAY();
    PublishSite site("photo.png", wxBITMAP_TYPE_PNG, wxRect(30, 40, 40, 20));
    site.image().Effects.Add(EffectOfType(9));
    ASSERT_TRUE(site.page.doc.GeneratePage(nullptr, site.page.page, false, 0, site.output, false, nullptr));
    std::string html;
    // The page is found by its extension, so the test does not depend on the name the generator
    // gives it. The length test comes first because size() - 5 would wrap around for a shorter
    // name.
    for (const std::string& file : FilesBelow(site.out.Path()))
        if (file.size() > 5 && file.substr(file.size() - 5) == ".html")
            html = FileBytes(site.out.Path() / file);
    ASSERT_FALSE(html.empty());
    EXPECT_NE(html.find("<img src=\"images/img0001.png\" id=\"Image1\" alt=\"\" "
                        "style=\"width:40px;height:20px;border:0px #000000 solid;\">"),
              std::string::npos);
    // Any placeholder beginning with $IMAGE that is left in the page means the generator did not
    // replace it.
    EXPECT_EQ(html.find("$IMAGE"), std::string::npos);
}

// The page's box around the picture has the picture's size: a border drawn
// into a rendered picture (turned or shadowed) is not taken off the box as
// a CSS border is.
TEST(WebImagePublishing, PageBoxHasThePicturesSize)
{
    REQUIRE_DISPLAY();
    const struct
    {
        const char* what;
        int angle;
        bool shadow;
        // The shadow rows follow from the 42 by 22 object at 30, 40: the shadow adds 15 on each
        // side, so left is 30 - 15 = 15, top 40 - 15 = 25, width 42 + 30 = 72 and height 22 + 30 =
        // 52. Turning by one degree as well adds one row above and one below.
        const char* box;
        const char* img;
    } cases[] = {
        {"turned and shadowed", 1, true,
         "<div id=\"zv_Image1\" style=\"margin:0;padding:0;position:absolute;left:15px;top:24px;width:72px;"
         "height:54px;text-align:left;z-index:0;\">",
         "<img src=\"images/img0001.png\" id=\"Image1\" alt=\"\" style=\"width:72px;height:54px;border-width:0;\">"},
        {"turned", 1, false,
         "<div id=\"zv_Image1\" style=\"margin:0;padding:0;position:absolute;left:30px;top:40px;width:42px;"
         "height:22px;text-align:left;z-index:0;\">",
         "<img src=\"images/img0001.png\" id=\"Image1\" alt=\"\" style=\"width:42px;height:22px;border-width:0;\">"},
        {"shadowed", 0, true,
         "<div id=\"zv_Image1\" style=\"margin:0;padding:0;position:absolute;left:15px;top:25px;width:72px;"
         "height:52px;text-align:left;z-index:0;\">",
         "<img src=\"images/img0001.png\" id=\"Image1\" alt=\"\" style=\"width:72px;height:52px;border-width:0;\">"},
        // The border around the picture in CSS: the box is the picture's
        // inside, as for any object with a border.
        {"with a CSS border", 0, false,
         "<div id=\"zv_Image1\" style=\"margin:0;padding:0;position:absolute;left:30px;top:40px;width:40px;"
         "height:20px;text-align:left;z-index:0;\">",
         "<img src=\"images/photo.png\" id=\"Image1\" alt=\"\" style=\"width:40px;height:20px;"
         "border:1px #0000FF solid;\">"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // With a border of 1 the inside is 40 by 20. One degree is small enough for the turned box
        // to stay 42 by 22, so a border wrongly taken off would show at once as 40 by 20.
        PublishSite site("photo.png", wxBITMAP_TYPE_PNG, wxRect(30, 40, 42, 22));
        CWebImage& image = site.image();
        image.BorderWidth = 1;
        image.BorderColor = wxColour(0, 0, 255);
        image.ShadowEnabled = c.shadow;
        if (c.angle)
            image.SetAngle(c.angle);
        ASSERT_TRUE(site.page.doc.GeneratePage(nullptr, site.page.page, false, 0, site.output, false, nullptr));
        std::string html;
        for (const std::string& file : FilesBelow(site.out.Path()))
            if (file.size() > 5 && file.substr(file.size() - 5) == ".html")
                html = FileBytes(site.out.Path() / file);
        const size_t open = html.find("<div id=\"zv_Image1\"");
        ASSERT_NE(open, std::string::npos) << html;
        // Cuts out the opening tag from its "<" up to and including the next ">", so the
        // comparison covers the whole tag and nothing after it.
        EXPECT_EQ(html.substr(open, html.find('>', open) + 1 - open), c.box);
        // The search starts at the div, so an img tag earlier in the page cannot be mistaken for
        // this one.
        const size_t tag = html.find("<img ", open);
        ASSERT_NE(tag, std::string::npos);
        EXPECT_EQ(html.substr(tag, html.find('>', tag) + 1 - tag), c.img);
        // A shadowed picture is written at the size of the box.
        if (c.shadow)
        {
            const PublishedPicture picture(site.out.W("images/img0001.png"));
            ASSERT_TRUE(picture.image.IsOk());
            EXPECT_EQ(picture.image.GetSize(), image.GetRealRect().GetSize());
        }
    }
}

// A picture refused as damaged (a JPEG cut short in its data) is neither
// copied nor drawn into the site, whether the image is copied as it is,
// rendered (turned) or cut into tiles: publishing fails and names it,
// nothing is written, and the page gets no tag for it (only the custom HTML
// around it), as the canvas shows no picture.
TEST(WebImagePublishing, ADamagedPictureIsNotPublished)
{
    const struct
    {
        const char* what;
        int angle;
        bool slice;
    } cases[] = {{"copied", 0, false}, {"turned", 30, false}, {"cut into tiles", 0, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        PublishSite site;
        // The whole file must be in memory before the next statement opens the same path, because
        // opening with trunc empties it. The unnamed stream is closed at the end of its statement,
        // so the shortened file is complete on disk before publishing reads it.
        const std::string whole = FileBytes(site.picture.ToStdString());
        std::ofstream(site.picture.ToStdString(), std::ios::binary | std::ios::trunc)
            << whole.substr(0, whole.size() / 2);
        site.image().Angle = c.angle;
        if (c.slice)
            site.image().Effects.Add(EffectOfType(CEffect::TypeSlice, 2, 2));
        // Created after the preparations, so that only messages from publishing are counted.
        LogCapture log;
        EXPECT_FALSE(site.Publish());
        EXPECT_TRUE(FilesBelow(site.output.ToStdString()).empty());
        // Exactly one message in every case, also when the picture would have been cut into 2 * 2
        // = 4 tiles.
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(log.Errors()[0], "The picture \"" + site.picture + "\" is damaged and is not published.");

        site.image().BeforeTagHTML = "<p>";
        site.image().AfterTagHTML = "</p>";
        // The link is set to show that no empty anchor remains when the tag is missing. The inner
        // form has no custom HTML around it and is therefore entirely empty.
        site.image().Link = "http://example.com/";
        EXPECT_HTML(site.image().GetHTMLCode(false), "<p></p>");
        EXPECT_HTML(site.image().GetHTMLCode(true), "");
    }
}
