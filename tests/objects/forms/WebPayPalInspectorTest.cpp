// The payment button's rows in the property inspector: the categories each
// button type shows, the rows that share a field, the whole-number rows that
// show what the form sends, the picture rows and the picture choice's
// previews.

#include "objects/forms/PayPalTestSupport.h"

#include "editor/EditorTestSite.h"
#include "objects/forms/HiddenFieldsProperty.h"
#include "objects/forms/PayPalImageProperty.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>

#include <string>
#include <vector>

namespace
{
// Drives the payment button's property rows from both sides: Populate fills rows from the button's
// fields, Change puts a value in a row and lets the button take it back. PayPalInspector holds a
// real window with a property grid manager, and its helpers find rows by name or by category and
// label. A fill has to come before a lookup, and each fill clears the page, so row pointers from
// an earlier fill must not be used afterwards. The last test needs no inspector: it builds a
// picture row directly and paints with it.
struct PayPalInspector
{
    PayPalInspector()
        : frame(new wxFrame(nullptr, wxID_ANY, "inspector", wxDefaultPosition, wxSize(400, 700)))
        , manager(new wxPropertyGridManager(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 700)))
    {
        // Populate works on page 0, so the page has to exist before the first fill.
        manager->AddPage("Properties");
        frame->Show();
    }
    // The manager is a child window of the frame and goes with it, so it is not deleted
    // separately. A top-level window is destroyed through Destroy, not delete, because wxWidgets
    // may still have events pending for it.
    ~PayPalInspector() { frame->Destroy(); }

    void Populate(CWebPayPal& button)
    {
        // Without this a second fill would add the rows again beside the old ones, and tests fill
        // one inspector several times.
        manager->GetPage(0)->Clear();
        button.PopulatePropertyGrid(manager->GetPage(0));
    }
    wxPropertyGrid* Grid() { return manager->GetGrid(); }
    // Finds a row by its exact name and gives null when there is none, which the Opacity check
    // uses. For a label that occurs in several categories use RowIn, because the exact names then
    // differ.
    wxPGProperty* Row(const char* name) { return Grid()->GetPropertyByName(name); }
    // The row of that name inside the category.
    wxPGProperty* RowIn(const char* category, const char* name)
    {
        // In wxPropertyGrid a category is a property too, so it is found by name like a row.
        wxPGProperty* parent = Row(category);
        if (!parent)
            return nullptr;
        // Rows of one label in several categories differ by trailing blanks.
        for (unsigned i = 0; i < parent->GetChildCount(); ++i)
            if (wxString(parent->Item(i)->GetName()).Trim(true) == name)
                return parent->Item(i);
        return nullptr;
    }
    // Imitates an edit. Setting the value on the property raises no change event, so the
    // ApplyValue call is what carries it into the button.
    void Change(CWebPayPal& button, wxPGProperty* row, const wxVariant& value)
    {
        // A failed ASSERT leaves only this helper, not the test: a missing row is reported and the
        // test goes on with its next check.
        ASSERT_NE(row, nullptr);
        row->SetValue(value);
        EXPECT_FALSE(button.ApplyValue(row));
    }
    void Change(CWebPayPal& button, const char* name, const wxVariant& value) { Change(button, Row(name), value); }
    // Returns the names in grid order, and the tests compare that order as well as the names.
    std::vector<std::string> ShownCategories()
    {
        std::vector<std::string> shown;
        // A category that does not suit the button type stays in the grid with its hidden flag
        // set. That is why the flag is tested here, and why RowIn still reaches rows in hidden
        // categories.
        for (wxPropertyGridIterator it = Grid()->GetIterator(wxPG_ITERATE_CATEGORIES); !it.AtEnd(); ++it)
            if (!(*it)->HasFlag(wxPG_PROP_HIDDEN))
                shown.push_back((*it)->GetName().ToStdString());
        return shown;
    }

    wxFrame* frame;
    wxPropertyGridManager* manager;
};

using Names = std::vector<std::string>;
} // namespace

// One button and one inspector serve the whole table, so each turn also shows that no category is
// left over from the type before. The values -1 and 7 lie outside the types 0 to 4 and show the
// same short list as type 2.
TEST(WebPayPalInspector, CategoriesFollowTheButtonType)
{
    REQUIRE_DISPLAY();
    PayPalPictures pictures;
    EditorTestSite site;
    auto* b = site.Add(new CWebPayPal(wxRect(10, 10, 120, 40)));
    PayPalInspector inspector;
    const std::pair<int, Names> types[] = {
        {0, {"General", "Misc", "Details", "Shipping", "Payment Pages", "Extra"}},
        {1, {"General", "Misc", "Details", "Shipping", "Payment Pages", "Extra"}},
        {2, {"General", "Misc", "Extra"}},
        {3, {"General", "Misc", "Payment Pages", "Subscription", "Extra"}},
        {4, {"General", "Misc", "Payment Pages", "Donation", "Extra"}},
        {-1, {"General", "Misc", "Extra"}},
        {7, {"General", "Misc", "Extra"}},
    };
    for (const auto& type : types)
    {
        SCOPED_TRACE(type.first);
        // Written straight to the field, which moves no row; the fill on the next line makes the
        // grid follow.
        b->ButtonType = type.first;
        inspector.Populate(*b);
        EXPECT_EQ(inspector.ShownCategories(), type.second);
    }
    EXPECT_EQ(inspector.Row("Opacity"), nullptr);

    // Changing the type shows and hides at once, without a new fill.
    b->ButtonType = 0;
    inspector.Populate(*b);
    // The choice row carries its value as a long. A plain 3 would leave the choice among the
    // wxVariant constructors ambiguous.
    inspector.Change(*b, "ButtonType", 3L);
    EXPECT_EQ(b->ButtonType, 3);
    EXPECT_EQ(inspector.ShownCategories(), (Names{"General", "Misc", "Payment Pages", "Subscription", "Extra"}));
    EXPECT_NE(inspector.RowIn("Subscription", "BillValue"), nullptr);
}

// Rows with different names write one field; every row writes what the
// table says.
TEST(WebPayPalInspector, RowsWriteTheirFields)
{
    REQUIRE_DISPLAY();
    PayPalPictures pictures;
    EditorTestSite site;
    auto* b = site.Add(new CWebPayPal(wxRect(10, 10, 120, 40)));
    // Type 0 shows neither Subscription nor Donation, so the writes below also prove that hidden
    // rows reach their fields.
    b->ButtonType = 0;
    PayPalInspector inspector;
    inspector.Populate(*b);

    // Three rows write ItemName. Each gets a different text, so a row that wrote nothing would
    // leave the previous text and fail its check.
    inspector.Change(*b, inspector.RowIn("Subscription", "SubscriptionName"), wxString("Monthly tea"));
    EXPECT_EQ(b->ItemName, "Monthly tea");
    inspector.Change(*b, inspector.RowIn("Donation", "DonationName"), wxString("Gift"));
    EXPECT_EQ(b->ItemName, "Gift");
    inspector.Change(*b, inspector.RowIn("Details", "ItemName"), wxString("Tea"));
    EXPECT_EQ(b->ItemName, "Tea");
    inspector.Change(*b, inspector.RowIn("Subscription", "ReferenceItemNumber"), wxString("R1"));
    EXPECT_EQ(b->ItemNumber, "R1");
    inspector.Change(*b, inspector.RowIn("Donation", "DonationID"), wxString("D1"));
    EXPECT_EQ(b->ItemNumber, "D1");
    inspector.Change(*b, inspector.RowIn("Subscription", "BillValue"), wxString("12"));
    EXPECT_EQ(b->Amount, "12");
    // The row holds a position in the currency list, not a code; position 17 is published as ILS.
    inspector.Change(*b, inspector.RowIn("Donation", "Currency"), 17L);
    EXPECT_EQ(b->CurrencyIndex, 17);
    // This flag and AllowCustomerNote start out true, so false is a real change.
    inspector.Change(*b, inspector.RowIn("Subscription", "RequireShippingInfo"), false);
    EXPECT_FALSE(b->RequireShippingInfo);
    inspector.Change(*b, inspector.RowIn("Donation", "AllowCustomerNote"), false);
    EXPECT_FALSE(b->AllowCustomerNote);

    // The text is stored as typed: the blanks and the comma survive, and nothing is turned into a
    // number here.
    inspector.Change(*b, "HandlingCosts", wxString(" 2,50 "));
    EXPECT_EQ(b->HandlingCosts, " 2,50 ");
    inspector.Change(*b, "PayPalAccount", wxString("shop@example.org"));
    EXPECT_EQ(b->PayPalAccount, "shop@example.org");
    inspector.Change(*b, "SandboxEnabled", true);
    EXPECT_TRUE(b->SandboxEnabled);
    inspector.Change(*b, "Target", wxString("_self"));
    EXPECT_EQ(b->Target, "_self");
    inspector.Change(*b, "Tax", wxString("1"));
    EXPECT_EQ(b->Tax, "1");
    inspector.Change(*b, "AllowEditQuantity", true);
    EXPECT_TRUE(b->AllowEditQuantity);
    inspector.Change(*b, "BaseShipping", wxString("5"));
    EXPECT_EQ(b->BaseShipping, "5");
    inspector.Change(*b, "ExtraShipping", wxString("1"));
    EXPECT_EQ(b->ExtraShipping, "1");
    // Row and field have different names here: this row writes ReturnURL.
    inspector.Change(*b, "SuccessfulPaymentURL", wxString("http://example.org/ok"));
    EXPECT_EQ(b->ReturnURL, "http://example.org/ok");
    inspector.Change(*b, "CancelURL", wxString("http://example.org/no"));
    EXPECT_EQ(b->CancelURL, "http://example.org/no");
    inspector.Change(*b, "BillingType", 3L);
    EXPECT_EQ(b->BillingType, 3);
    inspector.Change(*b, "TrialType", 1L);
    EXPECT_EQ(b->TrialType, 1);
    // "0" is not the same as empty: with it the subscription form sends the trial fields, with an
    // empty value it leaves them out.
    inspector.Change(*b, "TrialValue", wxString("0"));
    EXPECT_EQ(b->TrialValue, "0");
    inspector.Change(*b, "ReattemptFailedPayments", false);
    EXPECT_FALSE(b->ReattemptFailedPayments);
    inspector.Change(*b, "StopRecurringPayments", true);
    EXPECT_TRUE(b->StopRecurringPayments);
    wxArrayString extra;
    extra.Add("custom|abc");
    // The row has to be the list type, since the value handed over next is a string array and not
    // a text.
    ASSERT_TRUE(wxDynamicCast(inspector.Row("ExtraVariables"), wxHiddenFieldsProperty));
    inspector.Change(*b, "ExtraVariables", wxVariant(extra));
    EXPECT_EQ(b->ExtraVariables, extra);

    // An unknown row writes nothing.
    wxStringProperty stray("Nothing", "Nothing", "x");
    // The result is false for known rows as well, so it does not tell whether a field was written.
    EXPECT_FALSE(b->ApplyValue(&stray));
}

// The whole-number rows show and take what the published form sends: the
// stored lengths plus 1 and the stored number of payments plus 2.
TEST(WebPayPalInspector, NumbersAreThoseTheFormSends)
{
    REQUIRE_DISPLAY();
    PayPalPictures pictures;
    EditorTestSite site;
    auto* b = site.Add(new CWebPayPal(wxRect(10, 10, 120, 40)));
    b->ButtonType = 3;
    // The trial length is published only with a trial value, and the number of payments only with
    // StopRecurringPayments set. Without these two lines the searches for p1 and srt below would
    // find nothing.
    b->TrialValue = "0";
    b->StopRecurringPayments = true;
    PayPalInspector inspector;
    inspector.Populate(*b);
    // A new button stores 0 in all three fields: 0 + 1 shows as 1 for the lengths, 0 + 2 as 2 for
    // the payments.
    EXPECT_EQ(inspector.Row("BillingPeriod")->GetValue().GetLong(), 1);
    EXPECT_EQ(inspector.Row("TrialPeriod")->GetValue().GetLong(), 1);
    EXPECT_EQ(inspector.Row("StopRecurringAfter")->GetValue().GetLong(), 2);
    EXPECT_EQ(inspector.Row("BillingPeriod")->GetAttribute(wxPG_ATTR_MIN).GetLong(), 1);
    // A shown range of 1 to 99 means stored lengths of 0 to 98.
    EXPECT_EQ(inspector.Row("BillingPeriod")->GetAttribute(wxPG_ATTR_MAX).GetLong(), 99);

    // The shown 7, 3 and 12 are stored as 6, 2 and 10, and the form adds the same offsets again.
    // Changing an offset in one place only would make the row and the form disagree.
    inspector.Change(*b, "TrialPeriod", 7L);
    inspector.Change(*b, "BillingPeriod", 3L);
    inspector.Change(*b, "StopRecurringAfter", 12L);
    EXPECT_EQ(b->TrialPeriod, 6);
    EXPECT_EQ(b->BillingPeriod, 2);
    EXPECT_EQ(b->StopRecurringAfter, 10);
    const std::string html(b->GetHTMLCode(true).utf8_str());
    EXPECT_NE(html.find("name=\"p1\" value=\"7\""), std::string::npos);
    EXPECT_NE(html.find("name=\"p3\" value=\"3\""), std::string::npos);
    EXPECT_NE(html.find("name=\"srt\" value=\"12\""), std::string::npos);
    // A new fill reads the stored numbers back: 6 + 1 = 7 and 10 + 2 = 12.
    inspector.Populate(*b);
    EXPECT_EQ(inspector.Row("TrialPeriod")->GetValue().GetLong(), 7);
    EXPECT_EQ(inspector.Row("StopRecurringAfter")->GetValue().GetLong(), 12);
}

// The picture rows: the stock names sorted from the folder, the stored one
// selected; a new choice reloads the picture and fits the rectangle; a
// custom path wins while it is set.
TEST(WebPayPalInspector, PictureRows)
{
    REQUIRE_DISPLAY();
    PayPalPictures pictures;
    ASSERT_TRUE(pictures.HasApp());
    // A folder whose name ends like a picture's: a list made by file ending alone would show it.
    std::filesystem::create_directories(pictures.Folder() / "folder.png");
    EditorTestSite site;
    // Smaller than each of the test pictures, so the growth of the rectangle can be seen.
    auto* b = site.Add(new CWebPayPal(wxRect(10, 10, 20, 10)));
    b->StockImage = "small.png";
    PayPalInspector inspector;
    inspector.Populate(*b);
    wxPGProperty* image = inspector.Row("Image");
    ASSERT_TRUE(wxDynamicCast(image, wxPayPalImageProperty));
    // This reference belongs to the row and ends with it at the next Populate.
    const wxPGChoices& choices = image->GetChoices();
    ASSERT_EQ(choices.GetCount(), 3u);   // no folder
    // The position in this sorted list is the value of the row, so 0 and 2 in the changes below
    // mean big.png and small.png.
    EXPECT_EQ(choices.GetLabel(0), "big.png");
    EXPECT_EQ(choices.GetLabel(1), "buynow10.gif");
    EXPECT_EQ(choices.GetLabel(2), "small.png");
    EXPECT_EQ(image->GetChoiceSelection(), 2);

    // A name that is not in the folder selects the first entry and changes
    // nothing.
    b->StockImage = "gone.gif";
    inspector.Populate(*b);
    EXPECT_EQ(inspector.Row("Image")->GetChoiceSelection(), 0);
    EXPECT_EQ(b->StockImage, "gone.gif");

    // Entry 0 was already selected as the fallback; only applying the row stores its name.
    inspector.Change(*b, "Image", 0L);
    EXPECT_EQ(b->StockImage, "big.png");
    EXPECT_EQ(b->PictureWidth, 120);
    EXPECT_EQ(b->Rect.GetSize(), wxSize(120, 40));
    // A smaller picture keeps the larger size.
    inspector.Change(*b, "Image", 2L);
    EXPECT_EQ(b->StockImage, "small.png");
    // The picture size follows the new 80 x 20 picture, while the rectangle stays, being large
    // enough already.
    EXPECT_EQ(b->PictureWidth, 80);
    EXPECT_EQ(b->Rect.GetSize(), wxSize(120, 40));

    const std::filesystem::path own = pictures.Resources() / "own.png";
    ASSERT_TRUE(WriteTestPicture(wxString(own.string()), 200, 50, *wxGREEN));
    inspector.Change(*b, "CustomImage", wxString(own.string()));
    EXPECT_EQ(b->CustomImage, wxString(own.string()));
    EXPECT_EQ(b->Rect.GetSize(), wxSize(200, 50));
    // Another stock choice is stored, but the custom picture stays shown.
    inspector.Change(*b, "Image", 0L);
    EXPECT_EQ(b->StockImage, "big.png");
    EXPECT_EQ(b->PictureWidth, 200);
    // The same path again reloads nothing.
    b->Picture = wxImage();
    // The picture was emptied just before, so a reload would show as a valid picture.
    inspector.Change(*b, "CustomImage", wxString(own.string()));
    EXPECT_FALSE(b->Picture.IsOk());
    // Cleared: the chosen stock picture.
    inspector.Change(*b, "CustomImage", wxString());
    // big.png was chosen while the custom picture was in force, and only now takes effect.
    EXPECT_EQ(b->PictureWidth, 120);
}

// Each entry of the picture list is previewed within 100 x 30: 120 x 40
// shown as 90 x 30, 80 x 20 as it is; the value cell shows no picture.
TEST(WebPayPalInspector, PicturePreviews)
{
    REQUIRE_DISPLAY();
    PayPalPictures pictures;
    ASSERT_TRUE(pictures.HasApp());
    wxPGChoices choices;
    choices.Add("big.png", 0);
    choices.Add("small.png", 1);
    choices.Add("../outside.png", 2);
    wxPayPalImageProperty row("Image", "Image", choices, 0);
    // Index -1 stands for the value cell, and an empty size means no picture there.
    EXPECT_EQ(row.OnMeasureImage(-1), wxSize(0, 0));
    // Each entry reserves the full 100 x 30, whatever the size of its own preview.
    EXPECT_EQ(row.OnMeasureImage(0), wxSize(100, 30));
    // The smaller of 100/120 and 30/40 decides: 0.75 gives 90 x 30. A picture that already fits is
    // not enlarged.
    EXPECT_EQ(row.GetChoicePicture(0).GetSize(), wxSize(90, 30));
    EXPECT_EQ(row.GetChoicePicture(1).GetSize(), wxSize(80, 20));
    EXPECT_FALSE(row.GetChoicePicture(2).IsOk());
    // Only indexes 0 to 2 exist; one past the end gives an invalid picture instead of a read
    // beyond the list.
    EXPECT_FALSE(row.GetChoicePicture(7).IsOk());

    wxBitmap target(120, 40);
    wxMemoryDC dc(target);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    wxPGPaintData data;
    data.m_parent = nullptr;
    data.m_choiceItem = 0;
    row.OnCustomPaint(dc, wxRect(0, 0, 100, 30), data);
    // Painting the value cell over the same place must leave the preview as it is.
    data.m_choiceItem = -1;
    row.OnCustomPaint(dc, wxRect(0, 0, 100, 30), data);
    // The bitmap must be released from the DC before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    const wxImage painted = target.ConvertToImage();
    // (89, 29) is the last pixel of the 90 x 30 preview; (91, 10) lies right of it but still
    // inside the 100 wide area, and must stay white.
    EXPECT_EQ(wxColour(painted.GetRed(89, 29), painted.GetGreen(89, 29), painted.GetBlue(89, 29)), *wxBLUE);
    EXPECT_EQ(wxColour(painted.GetRed(91, 10), painted.GetGreen(91, 10), painted.GetBlue(91, 10)), *wxWHITE);
}
