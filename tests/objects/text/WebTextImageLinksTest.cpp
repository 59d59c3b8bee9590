// A text published as a picture keeps its links: all of the text one link
// puts the picture inside that link; other links become an image map whose
// boxes lie over the linked words as the picture draws them. The picture
// then says its text in "alt".

#include "objects/text/WebTextTestSupport.h"
#include "objects/images/ImageTestSupport.h"

#include <gtest/gtest.h>

using namespace text_test;

namespace
{
// True for a pixel drawn in the links' blue.
bool WebTextLinkBlue(const wxImage& image, int x, int y)
{
    return image.GetBlue(x, y) > 150 && image.GetRed(x, y) < 110 && image.GetGreen(x, y) < 110 &&
           (!image.HasAlpha() || image.GetAlpha(x, y) > 100);
}
} // namespace

TEST(WebTextImageLinks, WholeTextLinkHoldsThePicture)
{
    REQUIRE_DISPLAY();
    ImagePublishScope scope;
    TextOnPage site(wxRect(10, 20, 200, 40));
    wxString name = "next";
    CZelvanPageItem* next = site.doc.FindPageID(site.doc.AddPage(name, -1));
    site.text->Name = "Text1";
    site.text->m_publishAsImage = true;
    AddParagraph(site.text->Buffer(),
                 {{"Visit ", LinkTo(wxString::Format("smartlink://page%05d", next->PageID)), "_blank"},
                  {"\"us\" & <more>", LinkTo(wxString::Format("smartlink://page%05d", next->PageID)), "_blank"}});
    EXPECT_EQ(site.text->GetHTMLCode(false),
              "<a href=\"./next.html\" target=\"_blank\"><img src=\"images/img0001.png\" id=\"Text1\" "
              "alt=\"Visit &quot;us&quot; &amp; &lt;more&gt;\"  style=\"border-width:0;position:absolute;left:$LEFT$px;"
              "top:$TOP$px;width:200px;height:40px;border:0px #C0C0C0 solid;z-index:$Z_INDEX$;\"></a>");
}

TEST(WebTextImageLinks, LinkedWordsBecomeAnImageMapOverTheirPixels)
{
    REQUIRE_DISPLAY();
    ImagePublishScope scope;
    TextOnPage site(wxRect(10, 20, 220, 60));
    site.text->Name = "Text1";
    site.text->m_publishAsImage = true;
    AddParagraph(site.text->Buffer(), {{"Go ", Plain()},
                                       {"home", LinkTo("http://a.example/?a=1&b=\"2\"")},
                                       {" now, then far far away to ", Plain()},
                                       {"the sea", LinkTo("https://b.example/"), "", "", "big"}});

    std::vector<CWebText::ImageLink> links;
    const wxImage picture = site.text->RenderImage(&links);
    ASSERT_TRUE(picture.IsOk());
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].Text, "home");
    EXPECT_EQ(links[1].Text, "the sea");
    // Every blue pixel lies in a box, and each box holds blue.
    int inBoxes[2] = {0, 0};
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
        {
            if (!WebTextLinkBlue(picture, x, y))
                continue;
            bool inside = false;
            for (size_t i = 0; i < links.size(); ++i)
                if (links[i].Box.Contains(x, y))
                {
                    ++inBoxes[i];
                    inside = true;
                }
            EXPECT_TRUE(inside) << x << "," << y;
        }
    EXPECT_GT(inBoxes[0], 10);
    EXPECT_GT(inBoxes[1], 10);

    const wxString html = site.text->GetHTMLCode(false);
    // The boxes are those checked against the pixels above.
    EXPECT_EQ(links[0].Box, wxRect(25, 0, 41, 18));
    EXPECT_EQ(links[1].Box, wxRect(59, 18, 53, 18));
    EXPECT_EQ(html,
              "<img src=\"images/img0001.png\" usemap=\"#Text1_links\" id=\"Text1\" "
              "alt=\"Go home now, then far far away to the sea\"  style=\"border-width:0;position:absolute;"
              "left:$LEFT$px;top:$TOP$px;width:220px;height:60px;border:0px #C0C0C0 solid;z-index:$Z_INDEX$;\">"
              "<map name=\"Text1_links\">"
              "<area shape=\"rect\" coords=\"25,0,66,18\" href=\"http://a.example/?a=1&amp;b=&quot;2&quot;\" "
              "alt=\"home\">"
              "<area shape=\"rect\" coords=\"59,18,112,36\" href=\"https://b.example/\" class=\"big\" "
              "alt=\"the sea\">"
              "</map>");
}
