// The payment button's published form as exact text for each button type and
// its edge cases, hostile values, the picture address, the position inside a
// form, the pictures copied, and the form that holds a button.

#include "objects/forms/PayPalTestSupport.h"

#include "document/ZelvanPageItem.h"
#include "html/HtmlGenerator.h"
#include "objects/forms/WebForm.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
using PayPalFields = std::vector<std::pair<std::string, std::string>>;

// Compares the markup a payment button publishes with text built here: whole where the complete
// form is known, by search where one part matters. ExpectedForm turns name and value pairs into
// the full fragment, so a field in the wrong place fails just like a wrong value. PayPalOnPage
// supplies a fresh document with one button, which a PayPalCase then changes before its form is
// compared. Later tests put the button into another form and check which picture files reach the
// output folder.
const char* const PayPalLive = "https://www.paypal.com/cgi-bin/webscr";
// The apostrophe is expected unescaped, as the attribute stands in double quotes.
const char* const PayPalAlt = "Make payments with PayPal, it's fast, free, and secure!";

// The whole fragment of a button 120 x 40 named "PayPal1"; the page writer
// fills in its place.
std::string ExpectedForm(const PayPalFields& fields, const std::string& src = "images/buynow10.gif",
                         const std::string& action = PayPalLive, const std::string& style = "margin:0;padding:0;",
                         const std::string& position = "left:$LEFT$px;top:$TOP$px;")
{
    // The form tag is outermost and the positioned box lies inside it, so the style parameter
    // belongs to the form and the position parameter to the box.
    std::string html = "<form target=\"PayPal\" action=\"" + action + "\" method=\"post\" style=\"" + style + "\">\r\n";
    // Names and values go in as given; a caller that expects escaped characters has to pass them
    // already escaped.
    for (const auto& field : fields)
        html += "<input type=\"hidden\" name=\"" + field.first + "\" value=\"" + field.second + "\">\r\n";
    html += "<div id=\"PayPal1\" style=\"position:absolute;" + position +
            "width:120px;height:40px;z-index:$Z_INDEX$\">\r\n";
    html += "<input type=\"image\" name=\"submit\" src=\"" + src +
            "\" style=\"position:absolute;left:0px;top:0px;\" alt=\"" + PayPalAlt + "\">\r\n";
    // No line break follows the end tag, and the comparison is exact, so an extra one would fail.
    html += "</div>\r\n</form>";
    return html;
}

// What a button sends while no account has been set. Apart from View Cart and the unknown type,
// the cases below send it twice, as business and as receiver_email.
const std::string Account = "your-account@example.com";

struct PayPalOnPage
{
    PayPalOnPage()
    {
        wxString name = "index";
        // AddPage gives back an ID, and the page itself has to be looked up with it.
        page = doc.FindPageID(doc.AddPage(name, -1));
        button = new CWebPayPal(wxRect(130, 90, 120, 40));
        doc.Add(page, button);
        // Set after the button is on the page, so that the id in the published box is certain to
        // be the one ExpectedForm writes.
        button->Name = "PayPal1";
        // Makes Buy Now the starting point, so a case with an empty setUp tests exactly that type.
        button->ButtonType = 0;
    }
    // The page and button pointers lead into this document and are good only as long as it lives.
    CZelvanDoc doc;
    CZelvanPageItem* page = nullptr;
    CWebPayPal* button = nullptr;   // owned by the page
};

// One row of the table: setUp changes a fresh Buy Now button, and fields lists what it must send,
// in the order it must send it.
struct PayPalCase
{
    const char* what;
    std::function<void(CWebPayPal&)> setUp;
    PayPalFields fields;
};
} // namespace

TEST(WebPayPalPublishing, EachButtonTypeAsExactText)
{
    PayPalPictures pictures;
    ASSERT_TRUE(pictures.HasApp());
    const PayPalCase cases[] = {
        {"new Buy Now", [](CWebPayPal&) {},
         {{"business", Account}, {"cmd", "_xclick"}, {"item_name", ""}, {"item_number", ""}, {"amount", ""},
          {"currency_code", "USD"}, {"shipping", ""}, {"shipping2", ""}, {"handling", ""}, {"return", ""},
          {"cancel_return", ""}, {"undefined_quantity", "0"}, {"receiver_email", Account}, {"no_shipping", "0"},
          {"no_note", "0"}}},
        {"Buy Now filled",
         [](CWebPayPal& b) {
             // Tax and locale are sent only when they are set; the case before, which leaves them
             // empty, has neither a tax nor an lc field.
             b.Tax = "1.5";
             b.LocaleCode = "DE";
             b.AllowEditQuantity = true;
             // Both flags are sent inverted: shipping information not required becomes no_shipping
             // 1, and notes not allowed becomes no_note 1.
             b.RequireShippingInfo = false;
             b.AllowCustomerNote = false;
             b.ItemName = "Tea";
             b.Amount = "3";
         },
         {{"business", Account}, {"cmd", "_xclick"}, {"item_name", "Tea"}, {"item_number", ""}, {"amount", "3"},
          {"tax", "1.5"}, {"currency_code", "USD"}, {"shipping", ""}, {"shipping2", ""}, {"handling", ""},
          {"return", ""}, {"cancel_return", ""}, {"lc", "DE"}, {"undefined_quantity", "1"},
          {"receiver_email", Account}, {"no_shipping", "1"}, {"no_note", "1"}}},
        {"Add to Cart without costs", [](CWebPayPal& b) { b.ButtonType = 1; },
         {{"business", Account}, {"cmd", "_cart"}, {"add", "1"}, {"item_name", ""}, {"item_number", ""},
          {"amount", ""}, {"currency_code", "USD"}, {"return", ""}, {"cancel_return", ""},
          {"receiver_email", Account}, {"no_shipping", "0"}, {"no_note", "0"}}},
        {"Add to Cart with shipping",
         [](CWebPayPal& b) {
             b.ButtonType = 1;
             // A cart button sends a cost only when it has one, and after no_note. Buy Now sends
             // its three cost fields even when empty, and before the return address.
             b.BaseShipping = "5";
         },
         {{"business", Account}, {"cmd", "_cart"}, {"add", "1"}, {"item_name", ""}, {"item_number", ""},
          {"amount", ""}, {"currency_code", "USD"}, {"return", ""}, {"cancel_return", ""},
          {"receiver_email", Account}, {"no_shipping", "0"}, {"no_note", "0"}, {"shipping", "5"}}},
        {"View Cart",
         [](CWebPayPal& b) {
             b.ButtonType = 2;
             // This type sends no item fields, so the name must not appear, while the extra
             // variable still does.
             b.ItemName = "ignored";
             b.ExtraVariables.Add("custom|abc");
         },
         {{"business", Account}, {"cmd", "_cart"}, {"display", "1"}, {"custom", "abc"}}},
        {"Subscription without trial or limit", [](CWebPayPal& b) { b.ButtonType = 3; },
         {{"business", Account}, {"cmd", "_xclick-subscriptions"}, {"item_name", ""}, {"item_number", ""},
          {"a3", ""}, {"p3", "1"}, {"t3", "D"}, {"src", "0"}, {"sra", "1"}, {"amount", ""}, {"currency_code", "USD"},
          {"return", ""}, {"cancel_return", ""}, {"receiver_email", Account}, {"no_shipping", "0"},
          {"no_note", "1"}}},
        {"Subscription with trial and limit",
         [](CWebPayPal& b) {
             // Both subscription cases expect no_note 1 although AllowCustomerNote keeps its
             // default of true, so this type does not follow the flag.
             b.ButtonType = 3;
             b.TrialValue = "0";
             // Lengths are sent plus 1: the stored 7 becomes p1 8, and the billing length 1
             // becomes p3 2.
             b.TrialPeriod = 7;
             b.TrialType = 0;
             b.BillingPeriod = 1;
             // 5 is no known period, so t3 falls back to M.
             b.BillingType = 5;
             b.StopRecurringPayments = true;
             // The number of payments is sent plus 2: 5 becomes srt 7. It goes out only because
             // StopRecurringPayments is set, which also turns src to 1.
             b.StopRecurringAfter = 5;
             b.ReattemptFailedPayments = false;
             // A subscription sends its amount twice, as a3 and again as amount.
             b.Amount = "10";
             b.CurrencyIndex = 23;
         },
         {{"business", Account}, {"cmd", "_xclick-subscriptions"}, {"item_name", ""}, {"item_number", ""},
          {"a1", "0"}, {"p1", "8"}, {"t1", "D"}, {"a3", "10"}, {"p3", "2"}, {"t3", "M"}, {"src", "1"}, {"srt", "7"},
          {"sra", "0"}, {"amount", "10"}, {"currency_code", "TRY"}, {"return", ""}, {"cancel_return", ""},
          {"receiver_email", Account}, {"no_shipping", "0"}, {"no_note", "1"}}},
        {"Donation",
         [](CWebPayPal& b) {
             b.ButtonType = 4;
             // A donation has no amount field, so this text must not turn up in the form.
             b.Amount = "not sent";
             b.CurrencyIndex = 17;
             b.ReturnURL = "http://example.org/thanks";
         },
         {{"business", Account}, {"cmd", "_donations"}, {"item_name", ""}, {"item_number", ""},
          {"currency_code", "ILS"}, {"return", "http://example.org/thanks"}, {"cancel_return", ""},
          {"receiver_email", Account}, {"no_shipping", "0"}, {"no_note", "0"}}},
        {"unknown type with extra variables",
         [](CWebPayPal& b) {
             // A type outside the known ones sends no cmd, only the account and the extra
             // variables.
             b.ButtonType = -1;
             // An entry needs exactly one bar that is not escaped. "none" has no bar and "x|y|z"
             // has two, so both are dropped; a backslash keeps the bar in "b|c"; "empty|" is sent
             // with an empty value; the second custom is sent as well, since names may repeat.
             for (const char* entry : {"custom|abc", "a|b\\|c", "none", "x|y|z", "empty|", "custom|again"})
                 b.ExtraVariables.Add(entry);
         },
         {{"business", Account}, {"custom", "abc"}, {"a", "b|c"}, {"empty", ""}, {"custom", "again"}}},
    };
    for (const PayPalCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new document for each case, so no setting carries over from the one before.
        PayPalOnPage site;
        c.setUp(*site.button);
        EXPECT_EQ(std::string(site.button->GetHTMLCode(true).utf8_str()), ExpectedForm(c.fields));
    }
}

TEST(WebPayPalPublishing, CurrenciesAndPeriods)
{
    // Checks both ends of the list and the neighbours 17 and 18, where a missing entry would shift
    // the codes. 23 is the last entry; 24 and -1 fall back to USD.
    const std::pair<int, const char*> currencies[] = {{0, "USD"}, {3, "EUR"}, {17, "ILS"}, {18, "MYR"},
                                                      {23, "TRY"}, {24, "USD"}, {-1, "USD"}};
    for (const auto& currency : currencies)
    {
        CWebPayPal b;
        b.CurrencyIndex = currency.first;
        EXPECT_EQ(b.GetCurrency(), currency.second) << currency.first;
    }
    // Positions 0 to 3 are days, weeks, months and years; any other tried here gives months.
    const std::pair<int, const char*> periods[] = {{0, "D"}, {1, "W"}, {2, "M"}, {3, "Y"}, {5, "M"}, {-1, "M"}};
    for (const auto& period : periods)
        EXPECT_EQ(CWebPayPal::GetPeriod(period.first), period.second) << period.first;
}

// The sandbox changes only the action; the custom style comes only with
// innerOnly false; hostile values stay inside their attributes.
TEST(WebPayPalPublishing, SandboxStyleAndHostileValues)
{
    PayPalPictures pictures;
    ASSERT_TRUE(pictures.HasApp());
    PayPalOnPage site;
    CWebPayPal& b = *site.button;
    b.ButtonType = 2;
    b.SandboxEnabled = true;
    b.CustomStyleHTML = "border:1px solid red;";
    const PayPalFields fields = {{"business", Account}, {"cmd", "_cart"}, {"display", "1"}};
    EXPECT_EQ(std::string(b.GetHTMLCode(true).utf8_str()),
              ExpectedForm(fields, "images/buynow10.gif", "https://www.sandbox.paypal.com/cgi-bin/webscr"));
    // The custom style follows the form's own style directly, with no separator added.
    EXPECT_EQ(std::string(b.GetHTMLCode(false).utf8_str()),
              ExpectedForm(fields, "images/buynow10.gif", "https://www.sandbox.paypal.com/cgi-bin/webscr",
                           "margin:0;padding:0;border:1px solid red;"));

    b.SandboxEnabled = false;
    b.CustomStyleHTML.clear();
    // Unescaped, this value would end its attribute and open a script tag.
    b.PayPalAccount = "a\"><script>x()</script>";
    // The entry is split at its bar first; then the name and the value are escaped separately.
    b.ExtraVariables.Add("n\"a<me|v&\"al");
    b.Target = "_blank\" onclick=\"x()";
    b.Name = "Pay\"1";
    b.StockImage = "b\"<ad>.gif";
    const std::string html(b.GetHTMLCode(true).utf8_str());
    // The raw sequences must be gone, and the checks after these two show the escaped form each
    // has taken.
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("\" onclick"), std::string::npos);
    EXPECT_NE(html.find("<form target=\"_blank&quot; onclick=&quot;x()\""), std::string::npos);
    EXPECT_NE(html.find("name=\"business\" value=\"a&quot;&gt;&lt;script&gt;x()&lt;/script&gt;\""),
              std::string::npos);
    EXPECT_NE(html.find("name=\"n&quot;a&lt;me\" value=\"v&amp;&quot;al\""), std::string::npos);
    EXPECT_NE(html.find("<div id=\"Pay&quot;1\""), std::string::npos);
    // The picture name is part of an address, so it is percent-encoded: the quote becomes %22 and
    // the angle brackets %3C and %3E, not HTML entities.
    EXPECT_NE(html.find("src=\"images/b%22%3Cad%3E.gif\""), std::string::npos) << html;
}

// Local custom pictures go to their publish folder, a web address stays as
// it is, and a button in a form is placed in the form's box.
TEST(WebPayPalPublishing, PictureAddressAndPositionInAForm)
{
    PayPalPictures pictures;
    ASSERT_TRUE(pictures.HasApp());
    PayPalOnPage site;
    CWebPayPal& b = *site.button;
    b.ButtonType = 2;
    const PayPalFields fields = {{"business", Account}, {"cmd", "_cart"}, {"display", "1"}};
    // The file's ending decides the folder: .png goes to images, while .xyz gets no folder. A web
    // address keeps its text, but its & is still escaped for the attribute.
    const std::pair<const char*, const char*> addresses[] = {
        {"/pictures/my button.png", "images/my%20button.png"},
        {"/pictures/button.xyz", "button.xyz"},
        {"http://example.org/b.png?x=1&y=2", "http://example.org/b.png?x=1&amp;y=2"},
        {"https://example.org/b.png", "https://example.org/b.png"},
    };
    for (const auto& address : addresses)
    {
        SCOPED_TRACE(address.first);
        b.CustomImage = address.first;
        EXPECT_EQ(std::string(b.GetHTMLCode(true).utf8_str()), ExpectedForm(fields, address.second));
    }
    b.CustomImage.clear();

    // On the page the div is at the button's place; in a form at (100, 50)
    // it is placed in the form's box, inside its border.
    CZelvanObjectList objects{&b};
    wxPoint origin(0, 0);
    CHtmlGenerator generator;
    // The generator replaces the place markers that GetHTMLCode leaves in the fragment, so real
    // numbers are expected here.
    const std::string onPage(generator.GetHTML(site.page, objects, origin, false).utf8_str());
    EXPECT_NE(onPage.find("<div id=\"PayPal1\" style=\"position:absolute;left:130px;top:90px;width:120px;"),
              std::string::npos)
        << onPage;
    auto* form = new CWebForm(wxRect(100, 50, 300, 200));
    site.doc.Add(site.page, form);
    // The link has two sides: the button names its form, and the form lists the button's ID.
    b.ContainerID = form->ObjectID;
    form->AddObject(b.ObjectID);
    // Button at (130, 90) less form at (100, 50) gives (30, 40). A border of 3 moves the origin of
    // the box inwards, leaving (27, 37).
    for (const auto& border : {std::make_pair(0, "left:30px;top:40px;"), std::make_pair(3, "left:27px;top:37px;")})
    {
        form->BorderWidth = border.first;
        const std::string inForm(form->GetHTMLCode(true).utf8_str());
        EXPECT_NE(inForm.find(std::string("<div id=\"PayPal1\" style=\"position:absolute;") + border.second),
                  std::string::npos)
            << inForm;
    }
}

// A form writes a payment button after its own end tag: forms cannot nest.
TEST(WebPayPalPublishing, FormWritesTheButtonAfterItsEndTag)
{
    PayPalPictures pictures;
    ASSERT_TRUE(pictures.HasApp());
    PayPalOnPage site;
    auto* form = new CWebForm(wxRect(100, 50, 300, 200));
    site.doc.Add(site.page, form);
    form->Name = "Form1";
    site.button->ContainerID = form->ObjectID;
    form->AddObject(site.button->ObjectID);
    const std::string html(form->GetHTMLCode(true).utf8_str());
    // The first end tag in the text is taken as the outer form's own, so the button's form has to
    // start after it.
    const size_t formEnd = html.find("</form>\r\n");
    ASSERT_NE(formEnd, std::string::npos);
    const size_t button = html.find("<form target=\"PayPal\"");
    ASSERT_NE(button, std::string::npos) << html;
    EXPECT_GT(button, formEnd);
    // "</div>" is 6 characters long, so nothing follows it: the button's form comes after the
    // outer end tag but still inside the outer box.
    EXPECT_EQ(html.rfind("</div>"), html.size() - 6);
    // Position 1 skips a tag at the very start of the text. The first form found after it must be
    // the outer one.
    EXPECT_EQ(html.find("<form", 1), html.find("<form name=\"Form1\""));
}

TEST(WebPayPalPublishing, CopiesTheStockAndCustomPictures)
{
    PayPalPictures pictures;
    ASSERT_TRUE(pictures.HasApp());
    ScratchFolder output("orvelle-paypal-out");
    const std::filesystem::path own = pictures.Resources() / "own.png";
    ASSERT_TRUE(WriteTestPicture(wxString(own.string()), 10, 10, *wxRED));

    CWebPayPal b;
    b.CustomImage = wxString(own.string());
    wxString folder = output.W();
    // Nothing changed: nothing copied.
    EXPECT_TRUE(b.CopyObjectSpecificFiles(folder, true));
    EXPECT_FALSE(std::filesystem::exists(output / "images"));
    // The stock picture is copied too, although the custom one is in force.
    EXPECT_TRUE(b.CopyObjectSpecificFiles(folder, false));
    EXPECT_TRUE(std::filesystem::exists(output / "images" / "own.png"));
    EXPECT_TRUE(std::filesystem::exists(output / "images" / "buynow10.gif"));

    // A web address is not copied; a stock name outside the folder neither.
    ScratchFolder second("orvelle-paypal-out2");
    wxString secondFolder = second.W();
    // The file really exists, so an empty output folder shows that the name was refused and not
    // merely missing.
    ASSERT_TRUE(WriteTestPicture(wxString((pictures.Resources() / "outside.png").string()), 4, 4, *wxRED));
    b.CustomImage = "http://example.org/own.png";
    b.StockImage = "../outside.png";
    // Skipping both pictures is no failure: the result stays true.
    EXPECT_TRUE(b.CopyObjectSpecificFiles(secondFolder, false));
    EXPECT_TRUE(std::filesystem::is_empty(second.Path()));
}
