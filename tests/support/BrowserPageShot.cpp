/*
 * Publishes a page, loads it in the browser and hands the picture back through an output image; a
 * fatal assertion ends its function at once, so later steps are skipped.
 */
#include "support/BrowserPageShot.h"

#include "document/ZelvanDoc.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <string>

void ShowInBrowser(HeadlessBrowser& browser, const std::filesystem::path& file, const wxSize& size, wxImage& shown,
                   const BrowserShotSteps& steps)
{
    // Cleared first, so that a failure before the picture leaves the caller an invalid image, not
    // an earlier one.
    shown = wxImage();
    ASSERT_TRUE(browser.Navigate("file://" + file.string())) << browser.Error();
    if (steps.settleMilliseconds > 0)
        browser.Wait(steps.settleMilliseconds);
    if (steps.noProblems)
        EXPECT_EQ(browser.Problems(), "");
    // replace_extension changes the path it is called on, so it works on a copy: index.html gives
    // index.png.
    std::filesystem::path picture = file;
    shown = BrowserShot(browser, picture.replace_extension(".png"));
    ASSERT_TRUE(shown.IsOk());
    ASSERT_GE(shown.GetWidth(), size.x);
    ASSERT_GE(shown.GetHeight(), size.y);
}

void PublishAndShowInBrowser(CZelvanDoc& doc, CZelvanPageItem* page, const ScratchFolder& out, const wxSize& size,
                             HeadlessBrowser& browser, wxImage& shown, const BrowserShotSteps& steps)
{
    shown = wxImage();
    wxString folder = out.W() + "/";
    ASSERT_TRUE(doc.GeneratePage(nullptr, page, false, 0, folder, false, nullptr));
    ASSERT_TRUE(browser.Start(size.x, size.y)) << browser.Error();
    ShowInBrowser(browser, out.Path() / "index.html", size, shown, steps);
}
