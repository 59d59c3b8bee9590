// The payment button in a published page: a form of hidden fields posting to
// the payment service, its positioned div with the image submit control, and
// the button pictures copied into the site.

#include "objects/forms/WebPayPal.h"

#include <wx/filefn.h>
#include <wx/log.h>

#include "foundation/HtmlFunctions.h"
#include "foundation/PictureHeader.h"
#include "foundation/SafePath.h"
#include "foundation/UrlFunctions.h"
#include "platform/AtomicFileWriter.h"

namespace
{
const char* const WebPayPalLiveAction = "https://www.paypal.com/cgi-bin/webscr";
const char* const WebPayPalSandboxAction = "https://www.sandbox.paypal.com/cgi-bin/webscr";

const char* const WebPayPalCurrencies[] = {"USD", "CAD", "AUD", "EUR", "GBP", "JPY", "PLN", "CZK",
                                           "DKK", "HKD", "HUF", "NZD", "NOK", "SGD", "SEK", "CHF",
                                           "BRL", "ILS", "MYR", "MXN", "PHP", "TWD", "THB", "TRY"};

// Both name and value are escaped, because user text reaches them: the properties go into the
// values, and ExtraVariables supplies names as well. A quote in an item name would otherwise end
// the attribute early. New hidden fields should go through here rather than be appended to the
// HTML directly.
void WebPayPalField(wxString& html, const wxString& name, const wxString& value)
{
    html << "<input type=\"hidden\" name=\"" << ToSafeAttribute(name) << "\" value=\"" << ToSafeAttribute(value)
         << "\">\r\n";
}

const char* WebPayPalSwitch(bool on)
{
    return on ? "1" : "0";
}

// Where a picture is published: its publish subfolder and its file name.
wxString WebPayPalPublishedAddress(const wxString& fileName)
{
    // Must lead to the same subfolder that WebPayPalCopyPicture copies into, or the image submit
    // control points at a file that isn't there. Only the file name is URL-encoded; the slash is
    // added outside the encoding so that it stays a separator. With subfolder "images", "logo.png"
    // becomes "images/logo.png"; with no subfolder it is just the name.
    const wxString subFolder = CZelvanObject::GetSafePublishSubFolder(fileName);
    wxString address;
    if (!subFolder.empty())
        address << subFolder << "/";
    address << URLEncode(fileName);
    return address;
}

// Copies a picture into the output folder's publish subfolder for it. A
// damaged picture is named and left out: the button shows the stock
// picture instead, and the page is whole.
bool WebPayPalCopyPicture(wxString& outputFolder, const wxString& source, const wxString& fileName)
{
    // Tested before any folder is prepared. Returning true keeps one bad picture from being
    // reported as a failed publish.
    if (IsDamagedPicture(source))
    {
        wxLogError(DamagedPictureNotPublishedText(source));
        return true;
    }
    const wxString subFolder = CZelvanObject::PrepareImagesFolder(outputFolder, fileName);
    // An empty subfolder means the picture goes straight into the output folder. An empty result
    // from SafeJoinPath is taken as no usable path, and it carries through folder and target so
    // that nothing is copied.
    const wxString folder = subFolder.empty() ? outputFolder : SafeJoinPath(outputFolder, subFolder);
    const wxString target = folder.empty() ? wxString() : SafeJoinPath(folder, fileName);
    if (!target.empty())
        CAtomicFileWriter::CopyFile(source, target);
    return true;
}

// True for a picture of the user's that is there but damaged: publishing
// leaves it out.
bool WebPayPalDamagedOwnPicture(const wxString& picture)
{
    // The cheap tests come first, so the file is opened for checking only when it is a local path
    // that exists. An empty path, a URL or a missing file gives false, meaning "not damaged", not
    // "usable".
    return !picture.empty() && !IsURL(picture) && wxFileExists(picture) && IsDamagedPicture(picture);
}
} // namespace

wxString CWebPayPal::GetCurrency()
{
    // CurrencyIndex is a position in the table, so reordering the entries changes what an existing
    // index means: 3 is EUR. With 24 entries the valid range is 0 to 23, and -1 or 24 falls back
    // to USD. The cast keeps the comparison signed.
    if (CurrencyIndex < 0 || CurrencyIndex >= int(WXSIZEOF(WebPayPalCurrencies)))
        return "USD";
    return WebPayPalCurrencies[CurrencyIndex];
}

// Turns a unit index into the letter sent in t1 and t3. Month is the default branch, so index 2
// and any value out of range both give "M".
wxString CWebPayPal::GetPeriod(int unit)
{
    switch (unit)
    {
    case 0:
        return "D";
    case 1:
        return "W";
    case 3:
        return "Y";
    default:
        return "M";
    }
}

bool CWebPayPal::ShowsOwnPicture() const
{
    // A damaged picture of the user's is left out of the site.
    return !CustomImage.empty() && !WebPayPalDamagedOwnPicture(CustomImage);
}

wxString CWebPayPal::GetPictureAddress()
{
    // A URL is used as it stands and is never copied into the site. Otherwise the user's picture
    // is named if ShowsOwnPicture allows it, else the stock one. If neither yields a name the
    // result is empty, and GetHTMLCode then writes no image control.
    if (!CustomImage.empty() && IsURL(CustomImage))
        return CustomImage;
    const wxString name = StripFileName(ShowsOwnPicture() ? CustomImage : StockImage);
    return name.empty() ? wxString() : WebPayPalPublishedAddress(name);
}

wxString CWebPayPal::GetHTMLCode(bool innerOnly)
{
    wxString html;
    // The style attribute is left open here so that CustomStyleHTML can be added to it, and is
    // closed just before the first hidden field. With innerOnly the custom style is left out, but
    // the form and its fields are still written.
    html << "<form target=\"" << ToSafeAttribute(Target) << "\" action=\""
         << (SandboxEnabled ? WebPayPalSandboxAction : WebPayPalLiveAction)
         << "\" method=\"post\" style=\"margin:0;padding:0;";
    if (!innerOnly)
        html << ToSafeAttribute(CustomStyleHTML);
    html << "\">\r\n";
    WebPayPalField(html, "business", PayPalAccount);

    const wxString currency = GetCurrency();
    // The properties say what is wanted while the fields say what is suppressed, so the values are
    // inverted: RequireShippingInfo true gives no_shipping "0".
    const char* const noShipping = RequireShippingInfo ? "0" : "1";
    const char* const noNote = AllowCustomerNote ? "0" : "1";
    // Each button type has its own cmd and its own set of fields. An unknown type adds none of
    // them, but the account, the extra variables and the image are still written.
    switch (ButtonType)
    {
    case TypeBuyNow:
        WebPayPalField(html, "cmd", "_xclick");
        WebPayPalField(html, "item_name", ItemName);
        WebPayPalField(html, "item_number", ItemNumber);
        WebPayPalField(html, "amount", Amount);
        if (!Tax.empty())
            WebPayPalField(html, "tax", Tax);
        WebPayPalField(html, "currency_code", currency);
        // Here the shipping and handling fields are written even when empty, unlike in the cart
        // case below, which leaves out those that are not set.
        WebPayPalField(html, "shipping", BaseShipping);
        WebPayPalField(html, "shipping2", ExtraShipping);
        WebPayPalField(html, "handling", HandlingCosts);
        WebPayPalField(html, "return", ReturnURL);
        WebPayPalField(html, "cancel_return", CancelURL);
        if (!LocaleCode.empty())
            WebPayPalField(html, "lc", LocaleCode);
        WebPayPalField(html, "undefined_quantity", WebPayPalSwitch(AllowEditQuantity));
        WebPayPalField(html, "receiver_email", PayPalAccount);
        WebPayPalField(html, "no_shipping", noShipping);
        WebPayPalField(html, "no_note", noNote);
        break;
    case TypeAddToCart:
        WebPayPalField(html, "cmd", "_cart");
        WebPayPalField(html, "add", "1");
        WebPayPalField(html, "item_name", ItemName);
        WebPayPalField(html, "item_number", ItemNumber);
        WebPayPalField(html, "amount", Amount);
        if (!Tax.empty())
            WebPayPalField(html, "tax", Tax);
        WebPayPalField(html, "currency_code", currency);
        WebPayPalField(html, "return", ReturnURL);
        WebPayPalField(html, "cancel_return", CancelURL);
        if (!LocaleCode.empty())
            WebPayPalField(html, "lc", LocaleCode);
        WebPayPalField(html, "receiver_email", PayPalAccount);
        WebPayPalField(html, "no_shipping", noShipping);
        WebPayPalField(html, "no_note", noNote);
        if (!BaseShipping.empty())
            WebPayPalField(html, "shipping", BaseShipping);
        if (!ExtraShipping.empty())
            WebPayPalField(html, "shipping2", ExtraShipping);
        if (!HandlingCosts.empty())
            WebPayPalField(html, "handling", HandlingCosts);
        break;
    case TypeViewCart:
        // Showing the cart needs no item, price or currency. What separates it from adding to the
        // cart, which uses the same cmd, is "display" in place of "add".
        WebPayPalField(html, "cmd", "_cart");
        WebPayPalField(html, "display", "1");
        break;
    case TypeSubscription:
        WebPayPalField(html, "cmd", "_xclick-subscriptions");
        WebPayPalField(html, "item_name", ItemName);
        WebPayPalField(html, "item_number", ItemNumber);
        // The trial fields a1, p1 and t1 go together and depend on TrialValue alone; without it
        // the trial period and unit are ignored. TrialPeriod counts from zero, so 6 with TrialType
        // 0 gives p1 "7" and t1 "D", a seven-day trial.
        if (!TrialValue.empty())
        {
            WebPayPalField(html, "a1", TrialValue);
            WebPayPalField(html, "p1", wxString::Format("%d", TrialPeriod + 1));
            WebPayPalField(html, "t1", GetPeriod(TrialType));
        }
        WebPayPalField(html, "a3", Amount);
        // BillingPeriod counts from zero too: 0 with BillingType 3 gives p3 "1" and t3 "Y", one
        // charge a year.
        WebPayPalField(html, "p3", wxString::Format("%d", BillingPeriod + 1));
        WebPayPalField(html, "t3", GetPeriod(BillingType));
        WebPayPalField(html, "src", WebPayPalSwitch(StopRecurringPayments));
        // The count is written only along with src "1". StopRecurringAfter is an index whose first
        // entry stands for two payments, so 0 gives "2" and 10 gives "12".
        if (StopRecurringPayments)
            WebPayPalField(html, "srt", wxString::Format("%d", StopRecurringAfter + 2));
        WebPayPalField(html, "sra", WebPayPalSwitch(ReattemptFailedPayments));
        WebPayPalField(html, "amount", Amount);
        WebPayPalField(html, "currency_code", currency);
        WebPayPalField(html, "return", ReturnURL);
        WebPayPalField(html, "cancel_return", CancelURL);
        if (!LocaleCode.empty())
            WebPayPalField(html, "lc", LocaleCode);
        WebPayPalField(html, "receiver_email", PayPalAccount);
        WebPayPalField(html, "no_shipping", noShipping);
        // Fixed for subscriptions: AllowCustomerNote has no effect on this button type.
        WebPayPalField(html, "no_note", "1");
        break;
    case TypeDonation:
        // Amount and Tax are not sent, so values left over from another button type do not reach
        // the page.
        WebPayPalField(html, "cmd", "_donations");
        WebPayPalField(html, "item_name", ItemName);
        WebPayPalField(html, "item_number", ItemNumber);
        WebPayPalField(html, "currency_code", currency);
        WebPayPalField(html, "return", ReturnURL);
        WebPayPalField(html, "cancel_return", CancelURL);
        if (!LocaleCode.empty())
            WebPayPalField(html, "lc", LocaleCode);
        WebPayPalField(html, "receiver_email", PayPalAccount);
        WebPayPalField(html, "no_shipping", noShipping);
        WebPayPalField(html, "no_note", noNote);
        break;
    default:
        break;
    }

    for (const wxString& entry : ExtraVariables)
    {
        // An entry is "name|value", with a backslash before a bar that belongs to the text:
        // "custom|a\|b" gives the field "custom" with the value "a|b". An entry that does not
        // split into exactly two parts is skipped without a message.
        const wxArrayString parts = wxSplit(entry, '|', '\\');
        if (parts.GetCount() == 2)
            WebPayPalField(html, parts[0], parts[1]);
    }

    // The page writer places the div: on the page, or in its form's box.
    html << "<div id=\"" << ToSafeAttribute(Name) << "\" style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:"
         << Rect.width << "px;height:" << Rect.height << "px;z-index:$Z_INDEX$\">\r\n";
    // The image control has to stay inside the form, since clicking it is what submits the hidden
    // fields.
    const wxString picture = GetPictureAddress();
    if (!picture.empty())
        html << "<input type=\"image\" name=\"submit\" src=\"" << ToSafeAttribute(picture)
             << "\" style=\"position:absolute;left:0px;top:0px;\" alt=\"Make payments with PayPal, it's fast, free, "
                "and secure!\">\r\n";
    html << "</div>\r\n";
    html << "</form>";
    return html;
}

bool CWebPayPal::CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified)
{
    // An incremental publish skips the pictures unless they have been marked as changed.
    if (onlyModified && !AssetsModified)
        return true;
    bool ok = true;
    // The tests match those in GetPictureAddress: a URL is linked and not copied. A damaged file
    // gets as far as WebPayPalCopyPicture, which logs it.
    if (!CustomImage.empty() && !IsURL(CustomImage) && wxFileExists(CustomImage))
        ok = WebPayPalCopyPicture(outputFolder, CustomImage, StripFileName(CustomImage));
    if (StockImage.empty())
        return ok;
    // The stock picture is copied even when the user has a picture of their own, because the page
    // falls back to it if that one is damaged. A stock picture without a path is passed over and
    // does not count as a failure.
    const wxString stock = GetStockImagePath(StockImage);
    // The copy stands before "&& ok" so that it runs even if the first picture failed.
    if (!stock.empty())
        ok = WebPayPalCopyPicture(outputFolder, stock, StockImage) && ok;
    return ok;
}
