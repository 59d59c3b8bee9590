// A payment button's own picture goes through the same checks as every
// other picture: a GIF damaged in its picture data is refused with a
// message, never handed to the decoder, and the button shows the stock
// picture on the canvas as on the page.
#include "objects/forms/PayPalTestSupport.h"

#include "support/LogCapture.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include "objects/forms/WebPayPal.h"

#include <wx/imaggif.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

TEST(WebPayPalPicture, ADamagedOwnGifIsRefusedWithAMessage)
{
    REQUIRE_DISPLAY();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_GIF))
        wxImage::AddHandler(new wxGIFHandler);
    // The navigation bar's first button, one bit of its picture data changed
    // (0x40 to 0x41) so that a code names a table entry not yet made.
    std::ifstream in(ORVELLE_BUILT_RESOURCES_DIR "/navbar/button01.gif", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr size_t damageAt = 1377;
    ASSERT_GT(bytes.size(), damageAt);
    ASSERT_EQ(bytes[damageAt], '\x40');
    ScratchFolder folder("orvelle-paypal-picture");
    const std::filesystem::path sound = folder / "sound.gif";
    const std::filesystem::path damaged = folder / "damaged.gif";
    std::ofstream(sound, std::ios::binary) << bytes;
    bytes[damageAt] = '\x41';
    std::ofstream(damaged, std::ios::binary) << bytes;

    PayPalPictures pictures;
    ASSERT_TRUE(pictures.HasApp());
    LogCapture log;
    CWebPayPal button(wxRect(0, 0, 80, 30));
    button.StockImage = "small.png";
    button.CustomImage = wxString(sound.string());
    EXPECT_TRUE(button.LoadPayPalImage());
    EXPECT_TRUE(button.Picture.IsOk());
    log.Clear();

    // The canvas shows the button the page shows: the stock one.
    button.CustomImage = wxString(damaged.string());
    EXPECT_TRUE(button.LoadPayPalImage());
    CWebPayPal stock(wxRect(0, 0, 80, 30));
    stock.StockImage = "small.png";
    EXPECT_TRUE(stock.LoadPayPalImage());
    ASSERT_TRUE(stock.Picture.IsOk());
    ASSERT_TRUE(button.Picture.IsOk());
    EXPECT_EQ(button.Picture.GetSize(), stock.Picture.GetSize());
    EXPECT_EQ(0, memcmp(button.Picture.GetData(), stock.Picture.GetData(),
                        static_cast<size_t>(stock.Picture.GetWidth()) * stock.Picture.GetHeight() * 3));
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(log.Warnings()[0], "The picture \"" + wxString(damaged.string()) + "\" is damaged and is not shown.");
    // Named once while the program runs, however often it is drawn.
    EXPECT_TRUE(button.LoadPayPalImage());
    CWebPayPal again(wxRect(0, 0, 80, 30));
    again.StockImage = "small.png";
    again.CustomImage = button.CustomImage;
    EXPECT_TRUE(again.LoadPayPalImage());
    EXPECT_EQ(log.Warnings().size(), 1u);
}

// Publishing leaves a damaged picture out of the site, naming it, and the
// page is whole with the stock button; the sound picture is copied.
TEST(WebPayPalPicture, ADamagedOwnPictureIsNotPublished)
{
    REQUIRE_DISPLAY();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_GIF))
        wxImage::AddHandler(new wxGIFHandler);
    std::ifstream in(ORVELLE_BUILT_RESOURCES_DIR "/navbar/button01.gif", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1377u);
    ScratchFolder folder("orvelle-paypal-publish");
    const std::filesystem::path sound = folder / "sound.gif";
    const std::filesystem::path damaged = folder / "damaged.gif";
    std::ofstream(sound, std::ios::binary) << bytes;
    bytes[1377] = '\x41';
    std::ofstream(damaged, std::ios::binary) << bytes;

    struct Case
    {
        std::filesystem::path picture;
        bool published;
    };
    for (const Case& c : {Case{sound, true}, Case{damaged, false}})
    {
        SCOPED_TRACE(c.picture.filename().string());
        ScratchFolder out("orvelle-paypal-out");
        wxString target = out.W();
        LogCapture log;
        CWebPayPal button(wxRect(0, 0, 80, 30));
        button.CustomImage = wxString(c.picture.string());
        EXPECT_TRUE(button.CopyObjectSpecificFiles(target, false));
        bool copied = false;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(target.ToStdString()))
            copied = copied || entry.path().filename() == c.picture.filename();
        EXPECT_EQ(copied, c.published);
        EXPECT_EQ(log.Errors().size(), c.published ? 0u : 1u);
        if (!c.published && !log.Errors().empty())
            EXPECT_EQ(log.Errors()[0],
                      "The picture \"" + wxString(c.picture.string()) + "\" is damaged and is not published.");
        // The page names the picture published: the user's own, or else the
        // stock button's, as on a button without a picture of its own.
        const wxString html = button.GetHTMLCode(true);
        EXPECT_EQ(html.Find(wxString(c.picture.filename().string())) != wxNOT_FOUND, c.published) << html;
        if (!c.published)
        {
            CWebPayPal stock(wxRect(0, 0, 80, 30));
            EXPECT_EQ(html, stock.GetHTMLCode(true));
            EXPECT_NE(html.Find("<input type=\"image\" name=\"submit\" src=\""), wxNOT_FOUND) << html;
            // Without a stock picture either there is no picture to show.
            button.StockImage.clear();
            EXPECT_EQ(button.GetHTMLCode(true).Find("type=\"image\""), wxNOT_FOUND) << button.GetHTMLCode(true);
        }
    }
}
