// A payment button's own picture goes through the same checks as every
// other picture: a GIF damaged in its picture data is refused with a
// message, never handed to the decoder.
#include "support/LogCapture.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include "objects/forms/WebPayPal.h"

#include <wx/imaggif.h>

#include <gtest/gtest.h>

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

    LogCapture log;
    CWebPayPal button(wxRect(0, 0, 80, 30));
    button.CustomImage = wxString(sound.string());
    EXPECT_TRUE(button.LoadPayPalImage());
    EXPECT_TRUE(button.Picture.IsOk());
    log.Clear();

    button.CustomImage = wxString(damaged.string());
    EXPECT_TRUE(button.LoadPayPalImage());
    EXPECT_FALSE(button.Picture.IsOk());
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].Find("damaged.gif"), wxNOT_FOUND) << log.Warnings()[0];
}
