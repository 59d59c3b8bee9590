// The image map in a published page: the picture and its map as exact
// text, and the files its hotspots link to.

#include "objects/images/ImageTestSupport.h"

#include "objects/images/WebImageMap.h"

#include <gtest/gtest.h>

// Generated text compared as UTF-8, so that a difference reads plainly.
#define EXPECT_MAP_HTML(actual, expected) \
    EXPECT_EQ(std::string(wxString(actual).utf8_str()), std::string(wxString(expected).utf8_str()))

namespace
{
// A site with one image map of a JPEG picture at (10, 20), 200 × 100, id 7.
struct MapPublishSite
{
    MapPublishSite()
    {
        wxString name = "index";
        page = doc.FindPageID(doc.AddPage(name, -1));
        map = new CWebImageMap(wxRect(10, 20, 200, 100));
        doc.Add(page, map);
        // The number is part of the map's published name, "ImageMapImageMap7", which the img tag's
        // usemap must repeat. The object's Name goes into the id attribute instead.
        map->ObjectID = 7;
        map->Name = "ImageMap1";
        picture = pictures.W("photo.jpg");
        // The ASSERT macros do not compile in a constructor, so a failed write is reported with
        // EXPECT.
        EXPECT_TRUE(WriteTestPicture(picture, 40, 20, wxColour(200, 60, 20), wxBITMAP_TYPE_JPEG));
        map->FileName = picture;
    }
    // Values a shape does not use are passed as 0: a circle has no width or height, a rectangle no
    // radius. A polygon's points are added afterwards to the entry in the map's list, as the spot
    // here is a local copy.
    void Add(int shape, int x, int y, int w, int h, int r, const wxString& link = "http://e.example/",
             const wxString& title = "", const wxString& target = "_self")
    {
        CHotSpot spot;
        spot.Shape = shape;
        spot.Left = x;
        spot.Top = y;
        spot.Width = w;
        spot.Height = h;
        spot.Radius = r;
        spot.Link = link;
        spot.Title = title;
        spot.Target = target;
        map->AddHotSpot(spot);
    }

    // Declared first, so it is set up before the document and torn down after it; the picture
    // folder likewise outlives the document.
    ImagePublishScope scope;
    ScratchFolder pictures{"orvelle-map-pictures"};
    CZelvanDoc doc;
    CZelvanPageItem* page = nullptr;
    CWebImageMap* map = nullptr;
    wxString picture;
};

// The start of the output for the unchanged fixture, up to and including the opening map tag.
// Tests append their areas and the closing tag. Without a border the style has the object's full
// 200 × 100.
const char* const MapImageTag =
    "<img src=\"images/photo.jpg\" id=\"ImageMap1\" alt=\"\" usemap=\"#ImageMapImageMap7\" "
    "style=\"width:200px;height:100px;\">\r\n<map name=\"ImageMapImageMap7\">\r\n";
} // namespace

// The map element is written even without areas, so the usemap reference on the picture has
// something to point to.
TEST(WebImageMapPublishing, NoHotSpotsGiveAnEmptyMap)
{
    REQUIRE_DISPLAY();
    MapPublishSite site;
    ASSERT_TRUE(site.scope.HasApp());
    EXPECT_MAP_HTML(site.map->GetHTMLCode(false), wxString(MapImageTag) + "</map>\r\n");
}

TEST(WebImageMapPublishing, OneAreaPerShape)
{
    REQUIRE_DISPLAY();
    MapPublishSite site;
    // HTML wants corners and not a size: 10 + 30 = 40 and 20 + 40 = 60 give the coords
    // 10,20,40,60.
    site.Add(CHotSpot::ShapeRectangle, 10, 20, 30, 40, 0, "http://r.example/", "R", "_blank");
    // An empty target is still written, as target="".
    site.Add(CHotSpot::ShapeCircle, 50, 60, 0, 0, 25, "http://c.example/", "C", "");
    site.Add(CHotSpot::ShapePolygon, 0, 0, 0, 0, 0, "http://p.example/", "P", "_top");
    for (const wxPoint& point : {wxPoint(1, 2), wxPoint(3, 4), wxPoint(5, 6)})
        site.map->m_hotSpots[2].Points.Add(point);
    // A polygon without points keeps its area, with empty coords.
    site.Add(CHotSpot::ShapePolygon, 0, 0, 0, 0, 0, "http://empty.example/", "E", "");
    // Shape 9 is none of the known ones and gets no area, so five hotspots give four areas.
    site.Add(9, 1, 1, 5, 5, 5, "http://unknown.example/", "U", "");
    EXPECT_MAP_HTML(site.map->GetHTMLCode(false),
                    wxString(MapImageTag)
                        + "<area shape=\"rect\" coords=\"10,20,40,60\" href=\"http://r.example/\" target=\"_blank\" "
                          "alt=\"R\" title=\"R\">\r\n"
                          "<area shape=\"circle\" coords=\"50,60,25\" href=\"http://c.example/\" target=\"\" "
                          "alt=\"C\" title=\"C\">\r\n"
                          "<area shape=\"polygon\" coords=\"1,2,3,4,5,6\" href=\"http://p.example/\" target=\"_top\" "
                          "alt=\"P\" title=\"P\">\r\n"
                          "<area shape=\"polygon\" coords=\"\" href=\"http://empty.example/\" target=\"\" "
                          "alt=\"E\" title=\"E\">\r\n"
                          "</map>\r\n");
}

TEST(WebImageMapPublishing, TextsAreEscapedForTheirPlace)
{
    REQUIRE_DISPLAY();
    MapPublishSite site;
    // The quote has to be escaped in the id, but cannot reach the map's name, which is built from
    // the object's number.
    site.map->Name = "Map\"x";
    site.map->AlternateText = "a <b>";
    site.map->Title = "T & \"q\"";
    // Markup in link, title and target must stay inside its attribute: quotes, ampersands and
    // angle brackets turn into entities, and the é of the wide literal into &#233;.
    site.Add(CHotSpot::ShapeRectangle, 1, 2, 3, 4, 0, "http://x.example/?a=1&b=\"2\"><script>",
             L"Caf\u00e9 \"&\"", "_blank\" onclick=\"alert(1)");
    EXPECT_MAP_HTML(site.map->GetHTMLCode(true),
                    "<img src=\"images/photo.jpg\" id=\"Map&quot;x\" alt=\"a &lt;b&gt;\" "
                    "usemap=\"#ImageMapImageMap7\" title=\"T &amp; &quot;q&quot;\">\r\n"
                    "<map name=\"ImageMapImageMap7\">\r\n"
                    "<area shape=\"rect\" coords=\"1,2,4,6\" "
                    "href=\"http://x.example/?a=1&amp;b=&quot;2&quot;&gt;&lt;script&gt;\" "
                    "target=\"_blank&quot; onclick=&quot;alert(1)\" "
                    "alt=\"Caf&#233; &quot;&amp;&quot;\" title=\"Caf&#233; &quot;&amp;&quot;\">\r\n"
                    "</map>\r\n");
}

TEST(WebImageMapPublishing, BorderAndCustomHtml)
{
    REQUIRE_DISPLAY();
    MapPublishSite site;
    // The object's size includes the border, so the picture's style is smaller: 200 - 2 × 2 = 196
    // and 100 - 2 × 2 = 96. Style 0 is still written as "solid".
    site.map->BorderWidth = 2;
    site.map->BorderColor = wxColour(255, 0, 0);
    site.map->BorderStyle = 0;
    site.map->BeforeTagHTML = "<p>";
    site.map->InsideTagHTML = "data-x=\"1\"";
    site.map->AfterTagHTML = "</p>";
    EXPECT_MAP_HTML(site.map->GetHTMLCode(false),
                    "<p><img src=\"images/photo.jpg\" id=\"ImageMap1\" alt=\"\" usemap=\"#ImageMapImageMap7\" "
                    "style=\"width:196px;height:96px;border:2px #FF0000 solid;\" data-x=\"1\">\r\n"
                    "<map name=\"ImageMapImageMap7\">\r\n</map>\r\n</p>");
    // The inner form leaves out the style and the custom HTML.
    EXPECT_MAP_HTML(site.map->GetHTMLCode(true),
                    "<img src=\"images/photo.jpg\" id=\"ImageMap1\" alt=\"\" usemap=\"#ImageMapImageMap7\">\r\n"
                    "<map name=\"ImageMapImageMap7\">\r\n</map>\r\n");
    site.map->BorderStyle = 2;
    EXPECT_TRUE(site.map->GetHTMLCode(false).Contains("border:2px #FF0000 dashed;"));
}

// A picture refused as damaged gets no tag and no map: the page keeps only
// the custom HTML around them, as the canvas shows no picture.
TEST(WebImageMapPublishing, ADamagedPictureGetsNoTag)
{
    REQUIRE_DISPLAY();
    MapPublishSite site;
    const std::string whole = PictureBytes::BlackPng(40, 30);
    site.map->FileName = site.pictures.W("cut.png");
    // Asserted, because a file that was never written would test a missing picture and not a
    // damaged one.
    ASSERT_TRUE(PictureBytes::WriteFile(site.map->FileName.ToStdString(), PictureBytes::CutPng(whole)));
    // With a hotspot in the list, the empty result shows that the areas are dropped together with
    // the picture.
    site.Add(CHotSpot::ShapeRectangle, 1, 2, 3, 4, 0);
    site.map->BeforeTagHTML = "<p>";
    site.map->AfterTagHTML = "</p>";
    EXPECT_MAP_HTML(site.map->GetHTMLCode(false), "<p></p>");
    EXPECT_MAP_HTML(site.map->GetHTMLCode(true), "");
}

TEST(WebImageMapPublishing, RenderedPictureAndShadowOffset)
{
    REQUIRE_DISPLAY();
    MapPublishSite site;
    site.Add(CHotSpot::ShapeRectangle, 10, 20, 30, 40, 0, "http://r.example/", "", "");

    // An effect renders the picture; a JPEG source may stay a JPEG.
    CEffect sepia;
    sepia.Type = 10;
    site.map->Effects.Add(sepia);
    EXPECT_TRUE(site.map->GetHTMLCode(true).StartsWith("<img src=\"images/img0001.jpg\" id=\"ImageMap1\""));
    // The object keeps a name ending in .png although the tag above refers to the .jpg.
    EXPECT_EQ(site.map->ImageName, "img0001.png");

    // A stencil alone renders it too, and a stencil needs a PNG.
    site.map->Effects.Empty();
    site.map->StencilName = "heart";
    EXPECT_TRUE(site.map->GetHTMLCode(true).StartsWith("<img src=\"images/img0001.png\""));

    // A shadow widens the picture to the left and top: the areas follow.
    site.map->StencilName.clear();
    site.map->ShadowEnabled = true;
    site.map->ShadowBlur = 10; // 15 pixels on every side
    const wxString html = site.map->GetHTMLCode(false);
    // 15 pixels on either side make 200 + 30 = 230 and 100 + 30 = 130.
    EXPECT_TRUE(html.Contains("style=\"width:230px;height:130px;\">")) << html;
    // The rectangle's corners 10,20 and 40,60 both move by 15, to 25,35 and 55,75.
    EXPECT_TRUE(html.Contains("<area shape=\"rect\" coords=\"25,35,55,75\"")) << html;
}

TEST(WebImageMapPublishing, LocalFileLinksAndTheirCopies)
{
    REQUIRE_DISPLAY();
    MapPublishSite site;
    ScratchFolder docs("orvelle-map-docs");
    const wxString pdf = docs.W("a.pdf");
    {
        // The inner block closes the file, so its content is on disk before anything copies it.
        wxFile file(pdf, wxFile::write);
        file.Write("%PDF-1.4\n");
    }
    const wxString link = "file://" + pdf;
    site.Add(CHotSpot::ShapeCircle, 50, 50, 0, 0, 10, link, "", "");
    EXPECT_TRUE(site.map->GetHTMLCode(true).Contains("href=\"./files/a.pdf\"")) << site.map->GetHTMLCode(true);

    ScratchFolder out("orvelle-map-out");
    wxString folder = out.W();
    // The linked document goes to files/, matching the "./files/" address in the HTML, and the
    // picture to images/.
    EXPECT_TRUE(site.map->CopyObjectSpecificFiles(folder, false));
    EXPECT_TRUE(wxFileExists(out.W("files/a.pdf")));
    EXPECT_TRUE(wxFileExists(out.W("images/photo.jpg")));

    // A linked file that is gone fails the publishing.
    site.map->m_hotSpots[0].Link = "file://" + docs.W("missing.pdf");
    // The copies from the first run still lie in the folder; the result must be a failure all the
    // same.
    EXPECT_FALSE(site.map->CopyObjectSpecificFiles(folder, false));
}
