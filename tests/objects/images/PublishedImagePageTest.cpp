// A page with an image, generated as publishing does it and opened in
// headless Chromium: the picture is found, shown at its place and size, and
// the page reports no error.

#include "objects/images/ImageTestSupport.h"

#include "document/ZelvanPageItem.h"
#include "objects/images/WebRollOver.h"
#include "support/HeadlessBrowser.h"

#include <gtest/gtest.h>

namespace
{
struct PublishedImageCase
{
    const char* what;
    wxString pictureName;
    wxBitmapType type;
    bool sepia; // an effect: the picture is rendered instead of copied
};

TEST(PublishedImagePage, PictureIsShownAtItsPlaceWithoutErrors)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    const PublishedImageCase cases[] = {
        {"copied JPEG", "photo.jpg", wxBITMAP_TYPE_JPEG, false},
        {"copied PNG with a space in its name", "my photo.png", wxBITMAP_TYPE_PNG, false},
        {"rendered with an effect", "photo.png", wxBITMAP_TYPE_PNG, true},
    };
    // One browser serves all cases; the folders and the document are new for each, so a page left
    // by an earlier case cannot be opened by mistake.
    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    for (const PublishedImageCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        ImagePublishScope scope;
        // Without the application object the scope changes no settings, and the page would not be
        // published as the test expects.
        ASSERT_TRUE(scope.HasApp());
        ScratchFolder pictures{"orvelle-pictures"};
        ScratchFolder out{"orvelle-site"};
        // The box has the size of the picture written below, 120 by 80, so both can be checked
        // with the same numbers.
        ImageOnPage site(wxRect(40, 60, 120, 80));
        const wxString picture = pictures.W(c.pictureName.ToStdString());
        ASSERT_TRUE(WriteTestPicture(picture, 120, 80, wxColour(200, 60, 20), c.type));
        site.image->FileName = picture;
        // The name becomes the id of the published element, by which the browser checks find it.
        site.image->Name = "Image1";
        if (c.sepia)
        {
            CEffect sepia;
            sepia.Type = 10;
            site.image->Effects.Add(sepia);
        }

        wxString folder = out.W() + "/";
        ASSERT_TRUE(site.doc.GeneratePage(nullptr, site.page, false, 0, folder, false, nullptr));
        ASSERT_TRUE(browser.Navigate("file://" + (out.Path() / "index.html").string())) << browser.Error();

        EXPECT_EQ(browser.Problems(), "");
        // The natural width comes from the decoded picture and is 0 when loading failed, whereas
        // the box can keep its size without a picture.
        EXPECT_EQ(browser.Evaluate("document.getElementById('Image1').naturalWidth").AsInt(), 120);
        const HeadlessBrowser::Box box = browser.BoxOf("#Image1");
        ASSERT_TRUE(box.found);
        EXPECT_EQ(box.left, 40);
        EXPECT_EQ(box.top, 60);
        EXPECT_EQ(box.width, 120);
        EXPECT_EQ(box.height, 80);
    }
}
// A page whose image and roll-over have damaged pictures shows what the
// canvas shows: no picture (so no broken one), the boxes where they were,
// and no load that fails.
TEST(PublishedImagePage, DamagedPicturesLeaveTheirBoxesEmpty)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder pictures{"orvelle-pictures"};
    ScratchFolder out{"orvelle-site"};
    const wxString damaged = pictures.W("broken.png");
    // The PNG is built whole at the size of the box and then cut, so the damage is the one thing
    // wrong with it.
    const std::string whole = PictureBytes::BlackPng(120, 80);
    ASSERT_TRUE(PictureBytes::WriteFile(damaged.ToStdString(), PictureBytes::CutPng(whole)));
    ImageOnPage site(wxRect(40, 60, 120, 80));
    site.image->FileName = damaged;
    site.image->Name = "Image1";
    auto* rollOver = new CWebRollOver(wxRect(200, 60, 120, 80));
    site.doc.Add(site.page, rollOver);
    rollOver->Name = "RollOver1";
    rollOver->InitialImage = damaged;

    wxString folder = out.W() + "/";
    {
        // Silences wxWidgets log messages about the damaged files; logging resumes at the end of
        // the block. The result of GeneratePage is not checked, as the page is judged in the
        // browser.
        wxLogNull quiet;
        site.doc.GeneratePage(nullptr, site.page, false, 0, folder, false, nullptr);
    }
    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    ASSERT_TRUE(browser.Navigate("file://" + (out.Path() / "index.html").string())) << browser.Error();
    // The point lies in the middle of the roll-over, 200 + 60 and 60 + 40. Hovering comes before
    // the checks so that a picture loaded at that moment is counted and a failed load is reported.
    browser.MovePointer(260, 100);
    EXPECT_EQ(browser.Evaluate("document.images.length").AsInt(), 0);
    EXPECT_EQ(browser.Problems(), "");
    const struct
    {
        // With no img element on the page, the image is found by its surrounding box, whose id has
        // the prefix "zv_"; the roll-over is found by its own name.
        const char* selector;
        int left;
    } boxes[] = {{"#zv_Image1", 40}, {"#RollOver1", 200}};
    for (const auto& expected : boxes)
    {
        SCOPED_TRACE(expected.selector);
        const HeadlessBrowser::Box box = browser.BoxOf(expected.selector);
        ASSERT_TRUE(box.found);
        EXPECT_EQ(box.left, expected.left);
        EXPECT_EQ(box.top, 60);
        EXPECT_EQ(box.width, 120);
        EXPECT_EQ(box.height, 80);
    }
}
} // namespace

