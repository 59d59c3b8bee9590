// The payment button's rows in the property inspector: the button and its
// picture in "Misc", then one category per group of settings, shown for the
// button types that use it.

#include "objects/forms/WebPayPal.h"

#include <wx/dir.h>
#include <wx/intl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include <algorithm>

#include "document/SpinRowEditor.h"
#include "document/FilePropertyEx.h"
#include "document/PropertyRows.h"
#include "foundation/DialogFunctions.h"
#include "objects/forms/HiddenFieldsProperty.h"
#include "objects/forms/PayPalImageProperty.h"

namespace
{
// Shared by the rows that appear in more than one category, so that the copies carry the same
// help.
const char* const PayPalCurrencyHelp =
    "The currency of the payment. Defines the currency in which the monetary variables (amount, shipping, "
    "shipping2, handling, tax) are denoted.";
const char* const PayPalShippingInfoHelp = "Specifies whether to prompt the customer for a shipping address.";
const char* const PayPalCustomerNoteHelp = "Specifies whether to prompt the customer to include a note with the payment.";

// The whole-number rows show the number the published form sends: the
// stored number plus this.
constexpr int PayPalPeriodOffset = 1;
// A stored 0 appears as 2, and a 5 typed into the row is stored as 3.
constexpr int PayPalRecurringOffset = 2;

wxPGChoices PayPalCurrencies()
{
    // CurrencyIndex stores a choice by number, not by name, so the order has to match the one
    // GetCurrency uses; an entry put in between would give saved buttons another currency.
    return TranslatedChoices({"US Dollars", "Canadian Dollars", "Australian Dollars", "Euros", "British Pounds",
                              "Japanese Yen", "Polish Zlotych", "Czech Koruna", "Danish Kroner", "Hong Kong Dollars",
                              "Hungarian Forint", "New Zealand Dollars", "Norwegian Kroner", "Singapore Dollars",
                              "Swedish Kronor", "Swiss Francs", "Brazilian Real", "Israeli New Sheqel",
                              "Malaysian Ringgit", "Mexican Peso", "Philippine Peso", "Taiwan New Dollar",
                              "Thai Baht", "Turkish Lira"});
}

wxPGChoices PayPalPeriods()
{
    // The order follows the stored unit numbers, 0 for days up to 3 for years, and serves both
    // BillingType and TrialType.
    return TranslatedChoices({"Day(s)", "Week(s)", "Month(s)", "Year(s)"});
}

// The file names of the stock picture folder, sorted; selected becomes the
// position of the stored name (0 when it is not there).
wxPGChoices PayPalImageChoices(const wxString& stored, int& selected)
{
    wxArrayString names;
    const wxString folder = CWebPayPal::GetStockImageFolder();
    if (!folder.empty() && wxDir::Exists(folder))
    {
        wxDir dir(folder);
        wxString name;
        if (dir.IsOpened())
        {
            for (bool more = dir.GetFirst(&name, "*.*", wxDIR_FILES); more; more = dir.GetNext(&name))
                names.Add(name);
        }
    }
    // The order in which a folder lists its files isn't fixed, so sorting comes before the
    // numbering.
    names.Sort();
    wxPGChoices choices;
    selected = 0;
    for (size_t i = 0; i < names.GetCount(); ++i)
    {
        // Each choice has its position as value, which lets ApplyValue use the returned number as
        // an index. With a.gif, buynow10.gif and c.gif, a stored buynow10.gif gives selected 1,
        // and picking c.gif returns 2.
        choices.Add(names[i], int(i));
        // The comparison minds upper and lower case. With no match the first file is the selected
        // one, but StockImage keeps its name until a choice is made.
        if (names[i] == stored)
            selected = int(i);
    }
    return choices;
}

wxPGProperty* PayPalNumberRow(wxPropertyGridPage* page, const char* id, int value, const char* help)
{
    // The caller has already added the offset, so value is the shown number. wxPG_LABEL makes the
    // label the row's name as well, which is enough here because each number row appears once.
    wxPGProperty* row = AppendPropertyRow(page, new wxIntProperty(wxGetTranslation(id), wxPG_LABEL, value), help);
    page->SetPropertyEditor(row, wxPGSpinRowEditor::Get());
    // The limits match those PayPalStoredNumber applies when the value comes back; change them
    // together.
    page->SetPropertyAttribute(row, wxPG_ATTR_MIN, 1);
    page->SetPropertyAttribute(row, wxPG_ATTR_MAX, 99);
    return row;
}

// A row that shows the same field as a row of the same label in an earlier
// category: its name takes that many trailing blanks, since the grid's names
// are unique.
wxString PayPalRowName(const char* id, int copy)
{
    // Copy 0 is the plain name; copy 2 of "Currency" is that word with two blanks behind it, which
    // ApplyValue trims off again.
    return wxGetTranslation(id) + wxString(' ', copy);
}

wxPGProperty* PayPalCurrencyRow(wxPropertyGridPage* page, int value, int copy)
{
    wxPGChoices currencies = PayPalCurrencies();
    // The label stays free of blanks, so the user sees the same word in each category while the
    // grid tells the rows apart by name.
    return AppendPropertyRow(
        page, new wxEnumProperty(wxGetTranslation("Currency"), PayPalRowName("Currency", copy), currencies, value),
        PayPalCurrencyHelp);
}

wxPGProperty* PayPalSwitchRow(wxPropertyGridPage* page, const char* id, bool value, const char* help, int copy)
{
    return AppendPropertyRow(page, new wxBoolProperty(wxGetTranslation(id), PayPalRowName(id, copy), value), help);
}

// A number the user gives, taken back to the stored count; kept within the
// row's range.
int PayPalStoredNumber(long shown, int offset)
{
    // Clamping comes before the subtraction, since the range is that of the shown number. 120 with
    // offset 2 becomes 99 and is stored as 97; 0 with offset 1 becomes 1 and is stored as 0.
    return int(std::clamp(shown, 1L, 99L)) - offset;
}
} // namespace

// Adds the rows of every button type and lets PropertyGridCleanup hide what the current one
// doesn't use, so a change of type needs no rebuilding. Several rows can show one field:
// ItemNumber appears as ItemID, ReferenceItemNumber and DonationID. A new row needs its own branch
// in ApplyValue, or its edits are dropped.
void CWebPayPal::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);

    AppendCategoryRow(page, "Misc", "Miscellanious Properties.");
    // The entries stand in the order of the Type constants, so that ButtonType 3 shows as
    // Subscription.
    AppendChoiceRow(page, "ButtonType",
                    TranslatedChoices({"Buy Now", "Add to Cart", "View Cart", "Subscription", "Donation"}), ButtonType,
                    "Specifies the PayPal button type.");
    {
        const wxString label = wxGetTranslation("CustomImage");
        AppendPropertyRow(page, wxFilePropertyEx::ForPictures(new wxFilePropertyEx(label, label, CustomImage)),
                          "Specifies a custom image used for the button.");
    }
    {
        int selected = 0;
        wxPGChoices choices = PayPalImageChoices(StockImage, selected);
        const wxString label = wxGetTranslation("Image");
        AppendPropertyRow(page, new wxPayPalImageProperty(label, label, choices, selected),
                          "Specifies the image used for the  button.");
    }
    AppendTextRow(page, "PayPalAccount", PayPalAccount, "Specifies the email address for the PayPal account.");
    AppendSwitchRow(page, "SandboxEnabled", SandboxEnabled, "Specifies whether to enable PayPal's sandbox.");
    AppendTextRow(page, "Target", Target, "Specifies the browser window where PayPal's website will be opened.");

    // PropertyGridCleanup finds a category by this text, so a renamed one has to be renamed in its
    // table too.
    AppendCategoryRow(page, "Details", nullptr);
    AppendSwitchRow(page, "AllowEditQuantity", AllowEditQuantity,
                    "When this option is enabled it allows the buyer to specify the quantity.");
    PayPalCurrencyRow(page, CurrencyIndex, 0);
    AppendTextRow(page, "ItemID", ItemNumber,
                  "Pass-through variable for you to track purchases passed back to you at payment completion. This "
                  "field is optional. If omitted no variable is passed back to you.");
    AppendTextRow(page, "ItemName", ItemName,
                  "Description of item. This field is optional. If omitted customers can enter an item name at time "
                  "of purchase.");
    AppendTextRow(page, "Price", Amount,
                  "The price or amount of the purchase, not including shipping, handling, or tax. If omitted "
                  "customers can enter an amount at time of purchase.");
    AppendTextRow(page, "Tax", Tax,
                  "Transaction-based tax override variable. Set this to a flat tax amount to apply to the "
                  "transaction regardless of the buyer's location. This value overrides any tax settings set "
                  "in your Profile.");

    AppendCategoryRow(page, "Shipping", nullptr);
    PayPalSwitchRow(page, "AllowCustomerNote", AllowCustomerNote, PayPalCustomerNoteHelp, 0);
    AppendTextRow(page, "BaseShipping", BaseShipping,
                  "The cost of shipping this item if you have enabled item-specific shipping costs. This field is "
                  "optional.");
    AppendTextRow(page, "ExtraShipping", ExtraShipping,
                  "The cost of shipping each additional item. This field is optional.");
    AppendTextRow(page, "HandlingCosts", HandlingCosts,
                  "Handling charges. This is not quantity-specific. The same handling cost is charged regardless of "
                  "the number of items purchased. This field is optional.");
    PayPalSwitchRow(page, "RequireShippingInfo", RequireShippingInfo, PayPalShippingInfoHelp, 0);

    AppendCategoryRow(page, "Payment Pages", nullptr);
    AppendTextRow(page, "SuccessfulPaymentURL", ReturnURL,
                  "The URL to which the customer's browser is returned after completing the payment; for "
                  "example, a URL on your site that displays a \"Thank you for your payment\" page. If omitted the "
                  "customer is taken to the PayPal website.");
    AppendTextRow(page, "CancelURL", CancelURL,
                  "A URL to which the customer's browser is returned if payment is cancelled; for example, a "
                  "URL on your website that displays a \"Payment Canceled\" page. If omitted the Browser is directed "
                  "to the PayPal website.");

    AppendCategoryRow(page, "Subscription", nullptr);
    PayPalNumberRow(page, "BillingPeriod", BillingPeriod + PayPalPeriodOffset, "Specifies the regular billing cycle.");
    AppendChoiceRow(page, "BillingType", PayPalPeriods(), BillingType, "Specifies the regular billing cycle.");
    // The same field as Price under another name, so a price entered for a Buy Now button becomes
    // the rate when the type is changed to Subscription.
    AppendTextRow(page, "BillValue", Amount, "Enter your regular subscription rate.");
    PayPalCurrencyRow(page, CurrencyIndex, 1);
    AppendSwitchRow(page, "ReattemptFailedPayments", ReattemptFailedPayments,
                    "Enable this option if you would like PayPal to automatically reattempt failed payments.");
    AppendTextRow(page, "ReferenceItemNumber", ItemNumber,
                  "If you have an ID or tracking number for your item, enter it in the Reference Item Number field. "
                  "This field will not be displayed to your customers at the time of payment, but they will see it "
                  "in their transaction details on the PayPal website.");
    PayPalSwitchRow(page, "RequireShippingInfo", RequireShippingInfo, PayPalShippingInfoHelp, 1);
    AppendSwitchRow(page, "StopRecurringPayments", StopRecurringPayments,
                    "Enable this option if you would like to end your customers' subscriptions after a certain "
                    "number of payments at your regular rates.");
    PayPalNumberRow(page, "StopRecurringAfter", StopRecurringAfter + PayPalRecurringOffset,
                    "Specifies the maximum number of recurring payments.");
    AppendTextRow(page, "SubscriptionName", ItemName,
                  "Enter the name of the subscription you wish to sell in the Subscription name field. If you do "
                  "not enter anything in this field, your customers can complete it.");
    PayPalNumberRow(page, "TrialPeriod", TrialPeriod + PayPalPeriodOffset, "Specifies the trail period.");
    AppendChoiceRow(page, "TrialType", PayPalPeriods(), TrialType,
                    "Trial periods can be entered as a number of days, weeks, months, or years.");
    AppendTextRow(page, "TrialValue", TrialValue,
                  "You may enter a trial period and rates for your subscription. To create a free trial period, "
                  "enter an amount of 0.");

    AppendCategoryRow(page, "Donation", nullptr);
    // Copy 1, not 2, because the Subscription category has no row of this label; the number counts
    // the earlier ones.
    PayPalSwitchRow(page, "AllowCustomerNote", AllowCustomerNote, PayPalCustomerNoteHelp, 1);
    PayPalCurrencyRow(page, CurrencyIndex, 2);
    AppendTextRow(page, "DonationID", ItemNumber,
                  "If you have an ID or tracking number for your item, enter it in the Donation ID/number field. "
                  "This field will not be displayed to your customers at the time of the donation, but they will "
                  "see it in their transaction details on the PayPal website.");
    AppendTextRow(page, "DonationName", ItemName,
                  "Enter a description for the donation. If you do not enter anything in this field, your customers "
                  "can complete it.");
    PayPalSwitchRow(page, "RequireShippingInfo", RequireShippingInfo, PayPalShippingInfoHelp, 2);

    // This category isn't in PropertyGridCleanup's table and so isn't hidden for any button type.
    AppendCategoryRow(page, "Extra", nullptr);
    {
        const wxString label = wxGetTranslation("ExtraVariables");
        AppendPropertyRow(page, new wxHiddenFieldsProperty(label, label, ExtraVariables),
                          "Add or edit extra PayPal variables.");
    }

    // Has to come last, since only categories already in the grid can be found and hidden.
    PropertyGridCleanup(page->GetGrid());
}

// Runs after the grid is filled and again when ApplyValue changes the type, so it both hides and
// shows: a category hidden for one type can come back for the next.
void CWebPayPal::PropertyGridCleanup(wxPropertyGrid* grid)
{
    if (!grid)
        return;
    // As an unsigned number the default -1 becomes the largest value, so it fails the upper-bound
    // tests below and all five categories are hidden. Type 3 shows Subscription and Payment Pages;
    // type 2, the cart view, passes none of the tests and also hides all five.
    const unsigned type = unsigned(ButtonType);
    const struct
    {
        const char* id;
        bool shown;
    } categories[] = {
        {"Donation", type == TypeDonation},
        {"Subscription", type == TypeSubscription},
        {"Details", type <= TypeAddToCart},
        {"Shipping", type <= TypeAddToCart},
        {"Payment Pages", type <= TypeDonation && type != TypeViewCart},
    };
    for (const auto& category : categories)
    {
        // A name that isn't in the grid gives null and is passed over; the IsCategory test keeps
        // an ordinary row of the same name from being hidden.
        wxPGProperty* row = grid->GetPropertyByName(wxGetTranslation(category.id));
        if (row && row->IsCategory())
            grid->HideProperty(row, !category.shown, wxPG_RECURSE);
    }
}

// Takes an edited row back into its field, the reverse of PopulatePropertyGrid. The base class is
// asked first, and a row it handles goes no further, so a row here can't reuse one of its names.
bool CWebPayPal::ApplyValue(wxPGProperty* property)
{
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxVariant value = property->GetValue();
    // The copies of a row differ only in their trailing blanks.
    wxString name = property->GetName();
    // RequireShippingInfo, for instance, comes from three categories, and with the blanks gone one
    // branch serves them all.
    name.Trim(true);
    auto is = [&](const char* id) { return IsPropertyRow(name, id); };

    if (is("ButtonType"))
    {
        ButtonType = value.GetLong();
        PropertyGridCleanup(property->GetGrid());
        wxPGPropertyFixFocus(property);
    }
    else if (is("PayPalAccount"))
        PayPalAccount = value.GetString();
    else if (is("SandboxEnabled"))
        SandboxEnabled = value.GetBool();
    else if (is("Target"))
        Target = value.GetString();
    else if (is("Image"))
    {
        // A number outside the list, such as -1, leaves StockImage as it was. The file name is
        // stored, not the position, as positions shift when files are added to the folder.
        const int choice = value.GetLong();
        const wxPGChoices& choices = property->GetChoices();
        if (choice >= 0 && choice < int(choices.GetCount()))
            StockImage = choices.GetLabel(choice);
        // Loading comes before MoveTo, which reads the size found. When the user's own picture is
        // on show, that one is loaded again and the new stock name waits.
        LoadPayPalImage();
        // The frame can only grow here: a smaller picture leaves Rect's size alone.
        MoveTo(Rect, View);
    }
    else if (is("CustomImage"))
    {
        const wxString path = value.GetString();
        // An unchanged path is passed over, which saves reading the file again. An emptied one
        // brings back the stock picture.
        if (path != CustomImage)
        {
            CustomImage = path;
            LoadPayPalImage();
            MoveTo(Rect, View);
        }
    }
    else if (is("ItemName") || is("SubscriptionName") || is("DonationName"))
        ItemName = value.GetString();
    else if (is("ItemID") || is("ReferenceItemNumber") || is("DonationID"))
        ItemNumber = value.GetString();
    else if (is("Price") || is("BillValue"))
        Amount = value.GetString();
    else if (is("Tax"))
        Tax = value.GetString();
    else if (is("Currency"))
        CurrencyIndex = value.GetLong();
    else if (is("AllowEditQuantity"))
        AllowEditQuantity = value.GetBool();
    else if (is("BaseShipping"))
        BaseShipping = value.GetString();
    else if (is("ExtraShipping"))
        ExtraShipping = value.GetString();
    else if (is("HandlingCosts"))
        HandlingCosts = value.GetString();
    else if (is("RequireShippingInfo"))
        RequireShippingInfo = value.GetBool();
    else if (is("AllowCustomerNote"))
        AllowCustomerNote = value.GetBool();
    else if (is("SuccessfulPaymentURL"))
        ReturnURL = value.GetString();
    else if (is("CancelURL"))
        CancelURL = value.GetString();
    else if (is("ExtraVariables"))
        ExtraVariables = value.GetArrayString();
    else if (is("BillingPeriod"))
        BillingPeriod = PayPalStoredNumber(value.GetLong(), PayPalPeriodOffset);
    else if (is("BillingType"))
        BillingType = value.GetLong();
    else if (is("ReattemptFailedPayments"))
        ReattemptFailedPayments = value.GetBool();
    else if (is("StopRecurringPayments"))
        StopRecurringPayments = value.GetBool();
    else if (is("StopRecurringAfter"))
        StopRecurringAfter = PayPalStoredNumber(value.GetLong(), PayPalRecurringOffset);
    else if (is("TrialPeriod"))
        TrialPeriod = PayPalStoredNumber(value.GetLong(), PayPalPeriodOffset);
    else if (is("TrialType"))
        TrialType = value.GetLong();
    else if (is("TrialValue"))
        TrialValue = value.GetString();
    // Reached for rows handled above as well as for unknown names; true comes only from the base
    // class's turn at the top.
    return false;
}
