// Payment buttons on a generated page in headless Chromium: one on the page
// and one inside a form each make a form of their own with exactly their
// fields, the picture sits at its designed rectangle, the console is clean.

#include "objects/forms/PayPalTestSupport.h"

#include "document/ZelvanPageItem.h"
#include "objects/forms/WebForm.h"
#include "objects/forms/WebFormTestSupport.h"
#include "support/HeadlessBrowser.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace form_test;

// Publishes a page with one payment button on its own and one inside an ordinary form, then reads
// the result back from the browser. The objects go into the document first, members are linked to
// the form by id, and GeneratePage writes the page and its pictures to a scratch folder that the
// browser opens as a local file. The forms found there are compared with the expected fields, and
// the pictures with their designed rectangles. HTML does not allow a form within a form, so the
// inner button's form has to stand outside the outer one.
TEST(WebPayPalBrowser, ButtonsMakeTheirOwnFormsAtTheirPlaces)
{
    REQUIRE_DISPLAY();
    if (HeadlessBrowser::FindProgram().empty())
        GTEST_SKIP() << "Chromium is not installed (Debian: chromium); scripts/setup installs it";
    PayPalPictures pictures;
    ASSERT_TRUE(pictures.HasApp());
    ScratchFolder out{"orvelle-paypal-page"};

    CZelvanDoc doc;
    wxString name = "index";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(name, -1));
    auto* alone = new CWebPayPal(wxRect(400, 90, 120, 40));
    doc.Add(page, alone);
    alone->Name = "Buy";
    alone->ButtonType = 0;
    alone->StockImage = "big.png";
    // The quotes and the tag would break the attribute if written raw. The browser must give the
    // name back exactly as typed here.
    alone->ItemName = "Tea \"green\" <b>";
    alone->Amount = "3.50";
    // The first bar parts the name from the value, and the backslash keeps the second one as text,
    // so the field arrives as custom=a|b.
    alone->ExtraVariables.Add("custom|a\\|b");

    auto* form = new CWebForm(wxRect(20, 20, 300, 150));
    doc.Add(page, form);
    form->Name = "form1";
    form->BorderWidth = 2;
    auto* edit = new TestEditbox(wxRect(40, 40, 150, 22));
    doc.Add(page, edit);
    edit->Name = "Editbox1";
    edit->Markup = "<input type=\"text\" id=\"Editbox1\" name=\"Editbox1\" value=\"x\">";
    // Membership is recorded on both sides, in the form's list and in the member's ContainerID, so
    // the two must be set together.
    form->AddObject(edit->ObjectID);
    edit->ContainerID = form->ObjectID;
    auto* inside = new CWebPayPal(wxRect(60, 80, 80, 20));
    doc.Add(page, inside);
    inside->Name = "Give";
    // Type 4 yields the _donations command and no amount or shipping fields. Currency index 3
    // yields EUR, where the first button, left at its default, gives USD.
    inside->ButtonType = 4;
    inside->StockImage = "small.png";
    inside->CurrencyIndex = 3;
    form->AddObject(inside->ObjectID);
    inside->ContainerID = form->ObjectID;

    wxString folder = wxString::FromUTF8(out.Path().string()) + "/";
    ASSERT_TRUE(doc.GeneratePage(nullptr, page, false, 0, folder, false, nullptr));
    ASSERT_TRUE(std::filesystem::exists(out / "images" / "big.png"));
    ASSERT_TRUE(std::filesystem::exists(out / "images" / "small.png"));

    HeadlessBrowser browser;
    ASSERT_TRUE(browser.Start(800, 600)) << browser.Error();
    ASSERT_TRUE(browser.Navigate("file://" + (out / "index.html").string())) << browser.Error();
    browser.Wait(200);
    EXPECT_EQ(browser.Problems(), "");

    // Lists the forms in page order, each with its action and its fields. No submitter is passed
    // to FormData, so the image buttons add no click coordinates.
    const std::string forms =
        browser
            .Evaluate("JSON.stringify(Array.from(document.forms).map(function (f) {"
                      " return [f.getAttribute('action') || '', Array.from(new FormData(f).entries())"
                      ".map(function (e) { return e[0] + '=' + e[1]; }).join('&')]; }))")
            .AsString();
    const std::string expected =
        "[[\"https://www.paypal.com/cgi-bin/webscr\",\"business=your-account@example.com&cmd=_xclick&"
        "item_name=Tea \\\"green\\\" <b>&item_number=&amount=3.50&currency_code=USD&shipping=&shipping2=&"
        "handling=&return=&cancel_return=&undefined_quantity=0&receiver_email=your-account@example.com&"
        "no_shipping=0&no_note=0&custom=a|b\"],"
        "[\"mailto:yourname@yourdomain.com\",\"Editbox1=x\"],"
        "[\"https://www.paypal.com/cgi-bin/webscr\",\"business=your-account@example.com&cmd=_donations&"
        "item_name=&item_number=&currency_code=EUR&return=&cancel_return=&"
        "receiver_email=your-account@example.com&no_shipping=0&no_note=0\"]]";
    EXPECT_EQ(forms, expected);

    // Each picture is loaded and drawn at the button's designed place.
    const HeadlessBrowser::Box buy = browser.BoxOf("#Buy input[type=image]");
    ASSERT_TRUE(buy.found);
    EXPECT_EQ(buy.left, 400);
    EXPECT_EQ(buy.top, 90);
    EXPECT_EQ(buy.width, 120);
    EXPECT_EQ(buy.height, 40);
    const HeadlessBrowser::Box give = browser.BoxOf("#Give input[type=image]");
    ASSERT_TRUE(give.found);
    // The rectangle counts from the page, so the form's own position of 20, 20 and its border of 2
    // must not be added.
    EXPECT_EQ(give.left, 60);
    EXPECT_EQ(give.top, 80);
    EXPECT_EQ(give.width, 80);
    EXPECT_EQ(give.height, 20);
    EXPECT_EQ(browser.Problems(), "");
}
