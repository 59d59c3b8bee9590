// Published slide shows in headless Chromium, one page for all: a sequence
// shows its second image once the delay and the effect have passed, a
// lightbox show opens its overlay on a click, a conveyer belt moves, and
// the page reports no error; without the belt's plug-in the other shows
// still start.

#include "objects/media/GalleryTestSupport.h"
#include "support/HeadlessBrowser.h"

#include "foundation/UrlFunctions.h"
#include "objects/media/WebSlideShow.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace gallery_test;

namespace
{
CWebSlideShow* AddShow(OnPage<CWebSlideShow>& site, const wxRect& rect, const char* name, int type,
                       const std::vector<wxString>& files)
{
    auto* show = new CWebSlideShow(rect);
    site.doc.Add(site.page, show);
    show->Name = name;
    show->Type = type;
    for (const wxString& file : files)
    {
        show->Images.Add(file);
        show->Links.Add("|");
        show->Titles.Add(StripFileName(file));
    }
    show->AssetsModified = true;
    return show;
}
} // namespace

TEST(WebSlideShowBrowser, SequenceLightboxAndConveyerBelt)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    EnsureImageHandlers();
    GalleryScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder pictures{"orvelle-slideshow-pictures"};
    ScratchFolder out{"orvelle-slideshow-page"};
    std::vector<wxString> files;
    for (int i = 1; i <= 3; ++i)
    {
        files.push_back(pictures.W(wxString::Format("slide %d.jpg", i).ToStdString()));
        ASSERT_TRUE(WriteTestPicture(files.back(), 80 + 10 * i, 60, wxColour(60 * i, 100, 200), wxBITMAP_TYPE_JPEG));
    }

    OnPage<CWebSlideShow> site(wxRect(10, 10, 160, 120));
    CWebSlideShow& sequence = *site.object;
    sequence.Name = "Sequence";
    for (const wxString& file : {files[0], files[1]})
    {
        sequence.Images.Add(file);
        sequence.Links.Add("|");
        sequence.Titles.Add("");
    }
    sequence.Delay = 1;
    sequence.Effect = 1;
    sequence.EffectLength = 1;
    sequence.Easing = 4;
    AddShow(site, wxRect(200, 10, 160, 120), "Lightbox", 2, {files[0], files[1]});
    CWebSlideShow* belt = AddShow(site, wxRect(10, 200, 200, 60), "Belt", 3, files);
    belt->Speed = 2;
    belt->Spacing = 4;
    // A drop effect needs the effect files.
    CWebSlideShow* drop = AddShow(site, wxRect(400, 10, 160, 120), "Drop", 1, {files[1], files[2]});
    drop->Effect = 13;
    drop->Delay = 1;
    drop->EffectLength = 1;

    wxString folder = out.W();
    ASSERT_TRUE(site.doc.GeneratePage(nullptr, site.page, false, 0, folder, false, nullptr));

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(1024, 768)) << browser.Error();
    const auto opened = std::chrono::steady_clock::now();
    ASSERT_TRUE(browser.Navigate("file://" + (out.Path() / "index.html").string())) << browser.Error();
    EXPECT_TRUE(browser.WaitFor("Array.from(document.images).every(function(i){return i.complete && "
                                "i.naturalWidth > 0;})"));

    // The sequence: the first image, then the second on top of it after
    // 1 s of delay and 1 s of fading.
    EXPECT_EQ(browser.Evaluate("$('#Sequence img').eq(1).is(':visible')").AsString(), "false");
    EXPECT_TRUE(browser.WaitFor("$('#Sequence img').eq(1).is(':visible') && "
                                "$('#Sequence img').eq(1).css('opacity') == '1' && "
                                "$('#Sequence img').eq(1).css('z-index') == '1'",
                                6000))
        << browser.Problems()
        << browser.Evaluate("$('#Sequence img').map(function(){return $(this).css('display') + '/' + "
                            "$(this).css('opacity') + '/' + $(this).css('z-index');}).get().join(' ') + ' ' + "
                            "typeof $.fn.slideshow + ' ' + typeof $.effects")
               .AsString();
    const auto shown = std::chrono::steady_clock::now() - opened;
    EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(shown).count(), 1900);
    EXPECT_TRUE(browser.WaitFor("$('#Drop img').eq(1).is(':visible')", 6000)) << browser.Problems();

    // The conveyer belt moves its images to the left.
    // Each image scaled to the belt's height, side by side with the spacing.
    EXPECT_EQ(browser.Evaluate("$('#Belt img').map(function(){return this.width + 'x' + this.height;})"
                               ".get().join(' ')")
                  .AsString(),
              "90x60 100x60 110x60");
    EXPECT_EQ(browser.Evaluate("$('#Belt img:visible').length").AsNumber(), 3);
    EXPECT_EQ(browser.Evaluate("(($('#Belt img').eq(1).position().left - $('#Belt img').eq(0).position().left) + 312)"
                               " % 312")
                  .AsNumber(),
              94);
    const std::string before = browser.Evaluate("String($('#Belt img').eq(1).position().left)").AsString();
    EXPECT_TRUE(browser.WaitFor("String($('#Belt img').eq(1).position().left) != '" + before + "'"))
        << browser.Problems();

    // The lightbox: a click on the image opens the overlay with its picture.
    ASSERT_TRUE(browser.ClickElement("#Lightbox a[rel] img"));
    EXPECT_TRUE(browser.WaitFor("!!document.getElementById('fancybox-img') && "
                                "document.getElementById('fancybox-img').naturalWidth == 90 && "
                                "$('#fancybox-overlay').is(':visible')"))
        << browser.Problems();
    EXPECT_EQ(browser.Problems(), "");

    // Without the belt's plug-in the belt stands still and the show after
    // it still starts.
    std::filesystem::path plugIn;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out.Path()))
        if (entry.path().filename() == "zv.conveyerbelt.js")
            plugIn = entry.path();
    ASSERT_FALSE(plugIn.empty());
    std::filesystem::remove(plugIn);
    ASSERT_TRUE(browser.Navigate("file://" + (out.Path() / "index.html").string())) << browser.Error();
    EXPECT_TRUE(browser.WaitFor("!!$('#Drop').data('state')")) << browser.Problems();
    EXPECT_EQ(browser.Problems().find("conveyerbelt is not a function"), std::string::npos) << browser.Problems();
}
