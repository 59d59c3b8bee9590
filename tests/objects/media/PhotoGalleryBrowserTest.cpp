// Published galleries and an album opened in headless Chromium: every
// picture loads, a click on a thumbnail opens each lightbox style's overlay
// with the full picture, the album's links reach its second page, an image
// page and back, and no page reports an error.

#include "objects/media/GalleryTestSupport.h"
#include "support/HeadlessBrowser.h"

#include <gtest/gtest.h>

using namespace gallery_test;

namespace
{
// The page that was navigated to (not the one being left) has loaded, with
// every picture: a new location is seen before its document is.
const char* const AllPicturesLoaded =
    "document.readyState == 'complete' && document.images.length > 0 && "
    "Array.from(document.images).every(function(i){return i.complete && i.naturalWidth > 0;})";
}

TEST(PhotoGalleryBrowser, LightboxesOpenTheFullPictureAndTheAlbumIsWalked)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    EnsureImageHandlers();
    GalleryScope scope;
    ASSERT_TRUE(scope.HasApp());
    ScratchFolder pictures{"orvelle-gallery-pictures"};
    ScratchFolder out{"orvelle-gallery-page"};
    for (int i = 1; i <= 10; ++i)
        ASSERT_TRUE(WriteTestPicture(pictures.W(wxString::Format("photo %d.jpg", i).ToStdString()), 160 + i, 120,
                                     wxColour(20 * i, 100, 200), wxBITMAP_TYPE_JPEG));

    OnPage<CWebPhotoGallery> site(wxRect(20, 20, 400, 150));
    CWebPhotoGallery& fancy = *site.object;
    auto* colour = new CWebPhotoGallery(wxRect(20, 200, 400, 150));
    site.doc.Add(site.page, colour);
    auto* album = new CWebPhotoAlbum(wxRect(450, 20, 500, 500));
    site.doc.Add(site.page, album);
    for (CWebPhotoGallery* gallery : {&fancy, colour})
    {
        gallery->Target = PhotoGalleryLightbox;
        gallery->GenerateThumbnailImages = true;
        gallery->IncludeTitle = true;
        for (int i = 1; i <= 3; ++i)
            gallery->Images.Add(Record(pictures.W(wxString::Format("photo %d.jpg", i).ToStdString()),
                                       wxString::Format("Photo <%d> & co", i)));
    }
    colour->LightboxStyle = "colorbox";
    colour->FrameStyleName = "Wood";
    for (int i = 1; i <= 10; ++i)
        album->Images.Add(Record(pictures.W(wxString::Format("photo %d.jpg", i).ToStdString()),
                                 wxString::Format("Album %d", i), "Line\none", true));

    wxString folder = out.W();
    ASSERT_TRUE(site.doc.GeneratePage(nullptr, site.page, false, 0, folder, false, nullptr));

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(1024, 768)) << browser.Error();
    ASSERT_TRUE(browser.Navigate("file://" + (out.Path() / "index.html").string())) << browser.Error();
    EXPECT_TRUE(browser.WaitFor(AllPicturesLoaded));
    EXPECT_EQ(browser.Evaluate("document.querySelectorAll('#" + Narrow(fancy.Name) + " img').length").AsNumber(), 3);

    // fancybox: the overlay with the second full picture.
    ASSERT_TRUE(browser.ClickElement("#" + Narrow(fancy.Name) + " a[rel] img[title='Photo <2> & co']"));
    EXPECT_TRUE(browser.WaitFor("!!document.getElementById('fancybox-img') && "
                                "document.getElementById('fancybox-img').complete && "
                                "document.getElementById('fancybox-img').naturalWidth == 162 && "
                                "$('#fancybox-overlay').is(':visible')"))
        << browser.Problems()
        << browser.Evaluate("location.href + ' ' + $('#fancybox-img').length + ' ' + "
                            "$('#fancybox-overlay').is(':visible') + ' ' + "
                            "(document.getElementById('fancybox-img') || {}).naturalWidth")
               .AsString();
    EXPECT_EQ(browser.Evaluate("document.getElementById('fancybox-img').src.split('/').slice(-2).join('/')").AsString(),
              "images/photo%202.jpg");
    // The zoom ends before the box takes a click.
    browser.Wait(1500);
    ASSERT_TRUE(browser.ClickElement("#fancybox-close"));
    EXPECT_TRUE(browser.WaitFor("!$('#fancybox-wrap').is(':visible') && !$('#fancybox-overlay').is(':visible')"))
        << browser.Problems();

    // colorbox, framed thumbnails: the overlay with the third full picture.
    ASSERT_TRUE(browser.ClickElement("#" + Narrow(colour->Name) + " a[rel] img[title='Photo <3> & co']"));
    EXPECT_TRUE(browser.WaitFor("!!document.querySelector('#cboxLoadedContent img.cboxPhoto') && "
                                "document.querySelector('#cboxLoadedContent img.cboxPhoto').naturalWidth == 163 && "
                                "$('#cboxOverlay').is(':visible')"))
        << browser.Problems();
    EXPECT_EQ(browser.Evaluate("$('#cboxLoadedContent img.cboxPhoto').attr('src')").AsString(), "images/photo%203.jpg");
    EXPECT_EQ(browser.Problems(), "");

    // The album's frame shows its first index page (a file page's frame
    // keeps its document to itself; its load would fail loudly).
    EXPECT_EQ(browser.Evaluate("document.getElementById('" + Narrow(album->Name) + "').getAttribute('src')").AsString(),
              "./" + Narrow(album->Name) + "_1.html");
    // Its pages: index 1, then 2, the tenth image and back.
    ASSERT_TRUE(browser.Navigate("file://" + (out.Path() / (Narrow(album->Name) + "_1.html")).string()));
    EXPECT_TRUE(browser.WaitFor(AllPicturesLoaded));
    ASSERT_TRUE(browser.ClickElement("div.menu a"));
    EXPECT_TRUE(browser.WaitFor("location.pathname.endsWith('" + Narrow(album->Name) + "_2.html')"));
    EXPECT_TRUE(browser.WaitFor(AllPicturesLoaded));
    ASSERT_TRUE(browser.ClickElement("td.thumbnail a"));
    EXPECT_TRUE(browser.WaitFor("location.pathname.endsWith('_large10.html')"));
    EXPECT_TRUE(browser.WaitFor(AllPicturesLoaded));
    EXPECT_EQ(browser.Evaluate("document.querySelector('body > center > img').naturalWidth").AsNumber(), 320);
    EXPECT_EQ(browser.Evaluate("document.title").AsString(), "Album 10");
    ASSERT_TRUE(browser.ClickElement("a[title='Index']"));
    EXPECT_TRUE(browser.WaitFor("location.pathname.endsWith('" + Narrow(album->Name) + "_2.html')"));
    EXPECT_EQ(browser.Problems(), "");
}
