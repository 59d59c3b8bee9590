// Objects less than opaque: a CSS menu, a picture and a line at opacity 40,
// a text at opacity 40, a CSS menu over a picture, and a line and a text in
// a form, painted on the canvas (from kept pictures and drawing themselves)
// look as headless Chromium blends them on the published page; a faded
// marquee's element is as faded as the canvas shows it. A crafted
// opacity past the row's range is held to it, as fully opaque or fully
// clear.

#include "editor/EditorTestSite.h"
#include "editor/ObjectPictureCache.h"
#include "objects/images/ImageTestSupport.h"
#include "support/BrowserPageShot.h"
#include "support/HeadlessBrowser.h"
#include "support/PixelProbe.h"

#include "objects/forms/WebForm.h"
#include "objects/images/WebImage.h"
#include "objects/menus/WebCssMenu.h"
#include "objects/text/WebLine.h"
#include "objects/text/WebMarquee.h"
#include "objects/text/WebText.h"
#include "objects/text/WebTextTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
struct OpacityCase
{
    const char* what;
    int opacity;
    CZelvanObject* object = nullptr;
};

// A picture of colour bands, so that a faded band is told from another.
bool WriteBands(const wxString& path)
{
    EnsureImageHandlers();
    wxImage image(120, 80);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 120; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(x < 40 ? 200 : 20),
                         static_cast<unsigned char>(x >= 40 && x < 80 ? 160 : 30),
                         static_cast<unsigned char>(x >= 80 ? 210 : 40));
    return image.SaveFile(path, wxBITMAP_TYPE_PNG);
}
} // namespace

TEST(OpacityInBrowser, FadedObjectsLookAsTheBrowserBlendsThem)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    EnsureImageHandlers();
    ImagePublishScope scope;
    ASSERT_TRUE(scope.HasApp());
    EditorAidsGuard aids;
    aids->ShowGrid = false;
    aids->ShowRulerGuides = false;
    aids->ShowOutlines = false;
    ScratchFolder out{"orvelle-opacity-page"};
    const wxString bands = out.W("bands.png");
    ASSERT_TRUE(WriteBands(bands));

    EditorTestSite site;
    site.Page().BackgroundColor = *wxWHITE;
    std::vector<OpacityCase> cases;
    const auto place = [&](CZelvanObject* object, const char* what, int opacity) {
        const int index = static_cast<int>(cases.size());
        const int columns[] = {20, 380, 520};
        object->Rect.SetPosition(wxPoint(columns[index % 3], 20 + (index / 3) * 130));
        object->Name = wxString::Format("Faded%d", index);
        object->Opacity = opacity;
        site.Add(object);
        object->View = site.view;
        cases.push_back({what, opacity, object});
    };
    for (int opacity : {40, -5, 250})
    {
        auto* menu = new CWebCssMenu(wxRect(0, 0, 338, 28));
        place(menu, "CSS menu", opacity);
        auto* picture = new CWebImage(wxRect(0, 0, 120, 80));
        picture->Initialize(bands);
        place(picture, "picture", opacity);
        auto* line = new CWebLine(wxRect(0, 0, 100, 8));
        line->BackgroundColor = wxColour(20, 60, 200);
        place(line, "line", opacity);
    }
    // A faded menu over a picture: the picture shows through it.
    auto* under = new CWebImage(wxRect(0, 0, 120, 80));
    under->Initialize(bands);
    place(under, "picture under a menu", 100);
    auto* over = new CWebCssMenu(wxRect(0, 0, 338, 28));
    over->Rect.SetPosition(under->Rect.GetPosition() + wxPoint(-10, 26));
    over->Name = "FadedOver";
    over->Opacity = 40;
    site.Add(over);
    over->View = site.view;
    cases.push_back({"CSS menu over a picture", 40, over});

    auto* words = new CWebText(wxRect(380, 430, 200, 60));
    words->Buffer().Clear();
    words->Buffer().SetBasicStyle(text_test::Plain());
    text_test::AddParagraph(words->Buffer(), {{"Faded words in a box", text_test::Plain()}});
    words->Name = "FadedText";
    words->Opacity = 40;
    site.Add(words);
    words->View = site.view;
    cases.push_back({"text", 40, words});
    // A faded line and text inside a form, which draws its members itself.
    auto* form = new CWebForm(wxRect(20, 560, 420, 90));
    form->Name = "FadedForm";
    site.Add(form);
    form->View = site.view;
    auto* member = new CWebLine(wxRect(40, 580, 160, 8));
    member->BackgroundColor = wxColour(20, 60, 200);
    auto* memberWords = new CWebText(wxRect(220, 575, 200, 60));
    memberWords->Buffer().Clear();
    memberWords->Buffer().SetBasicStyle(text_test::Plain());
    text_test::AddParagraph(memberWords->Buffer(), {{"Faded words in a form", text_test::Plain()}});
    for (CZelvanObject* object : {static_cast<CZelvanObject*>(member), static_cast<CZelvanObject*>(memberWords)})
    {
        object->Name = wxString::Format("FadedMember%zu", cases.size());
        object->Opacity = 40;
        site.Add(object);
        object->View = site.view;
        form->AddObject(object->ObjectID);
        object->ContainerID = form->ObjectID;
        cases.push_back({"member of a form", 40, object});
    }
    // A marquee moves its text through the box, so that its picture is not
    // compared; its element is as faded as the canvas shows it.
    auto* marquee = new CWebMarquee(wxRect(460, 560, 160, 30));
    marquee->Opacity = 40;
    site.Add(marquee);
    marquee->View = site.view;
    const wxSize pageSize(640, 20 + 5 * 130);
    HeadlessBrowser browser;
    wxImage shown;
    ASSERT_NO_FATAL_FAILURE(PublishAndShowInBrowser(site.doc, site.item, out, pageSize, browser, shown));
    EXPECT_EQ(browser.Evaluate("getComputedStyle(document.querySelector('marquee')).opacity").AsString(), "0.4");

    const auto paint = [&] {
        return PaintOnWhite(pageSize.x, pageSize.y, [&](wxDC& dc) {
            dc.SetClippingRegion(wxRect(pageSize));
            site.view->OnDraw(&dc);
        });
    };
    // Kept pictures made at the first paint and put on the page at the
    // second; then every object drawing itself.
    const wxImage first = paint();
    const wxImage kept = paint();
    EXPECT_GT(site.view->m_pictures.GetReusedCount(), 0);
    site.view->m_pictures.Enable(false);
    const wxImage itself = paint();
    site.view->m_pictures.Enable(true);

    KeepPicturesToLookAt(kept, shown, "opacity");
    const struct
    {
        const char* how;
        const wxImage& canvas;
    } paints[] = {{"first paint", first}, {"from kept pictures", kept}, {"drawn by themselves", itself}};
    for (const auto& p : paints)
        for (const OpacityCase& c : cases)
        {
            const wxRect area = c.object->GetPosition().Intersect(wxRect(pageSize));
            const double share = DifferingShare(p.canvas, shown, area);
            EXPECT_LE(share, BrowserAllowedShare) << c.what << " at opacity " << c.opacity << ", " << p.how << ": "
                                                  << std::lround(share * 1000) / 10.0
                                                  << " % of its pixels differ from the browser's";
        }
}
