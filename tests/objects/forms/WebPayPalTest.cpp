// The payment button as an object: its kind and defaults, the 32-field
// record byte for byte, a version-100 body, crafted records, the picture and
// the size rule, links, assets and the copy.

#include "objects/forms/PayPalTestSupport.h"

#include "editor/EditorTestSite.h"
#include "support/ArchiveBytes.h"
#include "support/ObjectBaseExtras.h"
#include "support/RecordArchive.h"
#include "support/TestSupport.h"

#include "document/ObjectKindRegistry.h"
#include "foundation/FileVersions.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <memory>

using ArchiveBytes::ItemBytes;

namespace
{
// Checks the payment button as a stored and drawn object. FillPayPal sets the fields, PayPalItems
// spells out the same values as stored items, and ExpectSameFields compares two buttons, so a new
// field has to be added to all three, with its right place in the items. PayPalBasePart stores the
// inherited part alone, because its qualified call bypasses the button's own Serialize; tests
// append items to those bytes to build whole, old or damaged records. The remaining tests cover
// links, picture loading, the size rule and cloning.
struct PayPalBasePart
{
    CWebPayPal& button;
    bool Serialize(wxSerialize& archive) { return button.CZelvanObject::Serialize(archive); }
};

// Each value here has its counterpart in PayPalItems; changing one without the other breaks the
// byte comparison.
void FillPayPal(CWebPayPal& b)
{
    b.Rect = wxRect(10, 20, 150, 50);
    b.Name = "PayPal1";
    b.ButtonType = 3;
    b.ReservedNumber1 = 7;
    b.CustomImage = "/pictures/pay.png";
    b.AllowCustomerNote = false;
    b.AllowEditQuantity = true;
    b.BaseShipping = "5.00";
    b.CancelURL = "http://example.org/cancel";
    b.ExtraShipping = "1.50";
    b.CurrencyIndex = 17;
    b.HandlingCosts = "2";
    b.PayPalAccount = "shop@example.org";
    // A letter outside ASCII, so the record test also covers the encoding of text.
    b.ItemName = L"Tea \u00e9";
    b.Amount = "9.99";
    b.RequireShippingInfo = false;
    b.ReturnURL = "http://example.org/thanks";
    b.ItemNumber = "T-1";
    b.BillingPeriod = 3;
    b.BillingType = 2;
    b.StopRecurringPayments = true;
    b.StopRecurringAfter = 5;
    b.ReattemptFailedPayments = false;
    b.TrialValue = "0";
    b.TrialType = 1;
    b.TrialPeriod = 7;
    b.SandboxEnabled = true;
    b.LocaleCode = "DE";
    b.Tax = "0.19";
    b.Target = "_blank";
    b.ReservedNumber2 = 11;
    b.ReservedNumber3 = 12;
    b.ExtraVariables.Add("custom|abc");
    // The bar after the backslash belongs to the name. The record keeps the entry as written,
    // backslash included.
    b.ExtraVariables.Add("a\\|b|c");
    // Stored last of all and left out of PayPalItems, so a test can build a body with or without
    // it.
    b.StockImage = "donate10.gif";
}

// Fields 1 to 31 of the filled button.
ItemBytes PayPalItems()
{
    ItemBytes items;
    // The order of these calls is the order in the record.
    items.Int(3).Int(7).Str("/pictures/pay.png").Bool(false).Bool(true).Str("5.00").Str("http://example.org/cancel");
    items.Str("1.50").Int(17).Str("2").Str("shop@example.org").Str(L"Tea \u00e9").Str("9.99").Bool(false);
    // The two period pairs are stored in opposite order: billing has length 3 and then type 2, the
    // trial has type 1 and then length 7.
    items.Str("http://example.org/thanks").Str("T-1").Int(3).Int(2).Bool(true).Int(5).Bool(false).Str("0").Int(1);
    // The 2 before the last two texts is the number of list entries.
    items.Int(7).Bool(true).Str("DE").Str("0.19").Str("_blank").Int(11).Int(12).Int(2).Str("custom|abc").Str("a\\|b|c");
    return items;
}

// Every stored field of two buttons is the same.
void ExpectSameFields(const CWebPayPal& a, const CWebPayPal& b)
{
    // The inherited fields, such as Name and Rect, are not compared here; a test that needs them
    // has to check them itself.
    EXPECT_EQ(a.ButtonType, b.ButtonType);
    EXPECT_EQ(a.ReservedNumber1, b.ReservedNumber1);
    EXPECT_EQ(a.CustomImage, b.CustomImage);
    EXPECT_EQ(a.AllowCustomerNote, b.AllowCustomerNote);
    EXPECT_EQ(a.AllowEditQuantity, b.AllowEditQuantity);
    EXPECT_EQ(a.BaseShipping, b.BaseShipping);
    EXPECT_EQ(a.CancelURL, b.CancelURL);
    EXPECT_EQ(a.ExtraShipping, b.ExtraShipping);
    EXPECT_EQ(a.CurrencyIndex, b.CurrencyIndex);
    EXPECT_EQ(a.HandlingCosts, b.HandlingCosts);
    EXPECT_EQ(a.PayPalAccount, b.PayPalAccount);
    EXPECT_EQ(a.ItemName, b.ItemName);
    EXPECT_EQ(a.Amount, b.Amount);
    EXPECT_EQ(a.RequireShippingInfo, b.RequireShippingInfo);
    EXPECT_EQ(a.ReturnURL, b.ReturnURL);
    EXPECT_EQ(a.ItemNumber, b.ItemNumber);
    EXPECT_EQ(a.BillingPeriod, b.BillingPeriod);
    EXPECT_EQ(a.BillingType, b.BillingType);
    EXPECT_EQ(a.StopRecurringPayments, b.StopRecurringPayments);
    EXPECT_EQ(a.StopRecurringAfter, b.StopRecurringAfter);
    EXPECT_EQ(a.ReattemptFailedPayments, b.ReattemptFailedPayments);
    EXPECT_EQ(a.TrialValue, b.TrialValue);
    EXPECT_EQ(a.TrialType, b.TrialType);
    EXPECT_EQ(a.TrialPeriod, b.TrialPeriod);
    EXPECT_EQ(a.SandboxEnabled, b.SandboxEnabled);
    EXPECT_EQ(a.LocaleCode, b.LocaleCode);
    EXPECT_EQ(a.Tax, b.Tax);
    EXPECT_EQ(a.Target, b.Target);
    EXPECT_EQ(a.ReservedNumber2, b.ReservedNumber2);
    EXPECT_EQ(a.ReservedNumber3, b.ReservedNumber3);
    EXPECT_EQ(a.ExtraVariables, b.ExtraVariables);
    EXPECT_EQ(a.StockImage, b.StockImage);
}
} // namespace

TEST(WebPayPal, KindAndDefaults)
{
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16051);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebPayPal");
    EXPECT_EQ(kind->TypeName, "PayPal");
    EXPECT_EQ(kind->ImageIndex, 43);
    // A button made through the tool starts as type 0, while a plainly constructed one below has
    // -1, which is none of the known types.
    std::unique_ptr<CZelvanObject> made(CObjectKindRegistry::Get().CreateObjectForTool(16051, wxRect(3, 4, 50, 20)));
    auto* tool = wxDynamicCast(made.get(), CWebPayPal);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->Rect, wxRect(3, 4, 50, 20));
    EXPECT_EQ(tool->ButtonType, 0);

    CWebPayPal b;
    EXPECT_EQ(b.ButtonType, -1);
    EXPECT_EQ(b.GetName(), "PayPal");
    EXPECT_EQ(b.GetImageIndex(), 43);
    EXPECT_EQ(b.CurrencyIndex, 0);
    EXPECT_EQ(b.Target, "PayPal");
    EXPECT_EQ(b.StockImage, "buynow10.gif");
    EXPECT_FALSE(b.PayPalAccount.empty());
    EXPECT_TRUE(b.AllowCustomerNote);
    EXPECT_TRUE(b.RequireShippingInfo);
    EXPECT_TRUE(b.ReattemptFailedPayments);
    EXPECT_FALSE(b.AllowEditQuantity);
    EXPECT_FALSE(b.StopRecurringPayments);
    EXPECT_FALSE(b.SandboxEnabled);
    EXPECT_EQ(b.ReservedNumber1, 0);
    EXPECT_EQ(b.ReservedNumber2, -1);
    EXPECT_EQ(b.ReservedNumber3, -1);
    EXPECT_TRUE(b.HideOpacity);
    EXPECT_FALSE(b.UseDIV());
    // No picture is loaded on construction, so there is no size yet either.
    EXPECT_EQ(b.PictureWidth, 0);
    EXPECT_FALSE(b.Picture.IsOk());
    for (const wxString* text : {&b.CustomImage, &b.BaseShipping, &b.CancelURL, &b.ExtraShipping, &b.HandlingCosts,
                                 &b.ItemName, &b.Amount, &b.ReturnURL, &b.ItemNumber, &b.TrialValue, &b.LocaleCode,
                                 &b.Tax})
        EXPECT_TRUE(text->empty());
}

TEST(WebPayPal, RecordBytesRoundTrip)
{
    CWebPayPal button;
    FillPayPal(button);
    PayPalBasePart base{button};
    // The inherited bytes come from the code itself and only the button's own items are spelled
    // out. A change to the base format leaves this test intact, one to the button's fields does
    // not.
    ArchiveBytes::Bytes expected = StoreRecord(base, BodyVersionCurrent);
    ArchiveBytes::Append(expected, PayPalItems().Str("donate10.gif").Get());
    const ArchiveBytes::Bytes written = StoreRecord(button, BodyVersionCurrent);
    EXPECT_EQ(written, expected);

    CWebPayPal read;
    ASSERT_TRUE(LoadRecord(written, read, BodyVersionCurrent));
    ExpectSameFields(read, button);
    // Storing the loaded button again would reveal an inherited value lost on the way, which
    // ExpectSameFields does not see.
    EXPECT_EQ(StoreRecord(read, BodyVersionCurrent), written);

    // The defaults too: the reserved numbers and an empty locale come back.
    CWebPayPal fresh;
    CWebPayPal freshRead;
    // Set to other values first, so that loading has to overwrite them; otherwise fields that were
    // never read would pass as defaults.
    freshRead.ReservedNumber2 = 5;
    freshRead.StockImage = "x";
    ASSERT_TRUE(LoadRecord(StoreRecord(fresh, BodyVersionCurrent), freshRead, BodyVersionCurrent));
    ExpectSameFields(freshRead, fresh);
}

// A body of version 100 ends after the extra variables: the stock picture
// stays "buynow10.gif".
TEST(WebPayPal, Version100BodyKeepsTheDefaultPicture)
{
    CWebPayPal source;
    FillPayPal(source);
    PayPalBasePart base{source};
    ArchiveBytes::Bytes body = StoreRecord(base, 100);
    // The stored base part ends with extra bytes that do not belong in this body, so they are cut
    // off before the button's items are appended. Left in, they would be read as the first items.
    body.resize(body.size() - ObjectBaseExtras(source).size());
    ArchiveBytes::Append(body, PayPalItems().Get());

    CWebPayPal read;
    ASSERT_TRUE(LoadRecord(body, read, 100));
    // The source's donate10.gif is not in these bytes, so the name comes from the constructor.
    EXPECT_EQ(read.StockImage, "buynow10.gif");
    EXPECT_EQ(read.ExtraVariables.GetCount(), 2u);
    EXPECT_EQ(read.TrialPeriod, 7);
    EXPECT_EQ(read.Target, "_blank");
    // Version 101 reads the name.
    ArchiveBytes::Bytes later = StoreRecord(base, 101);
    later.resize(later.size() - ObjectBaseExtras(source).size());
    ArchiveBytes::Append(later, PayPalItems().Str("donate10.gif").Get());
    CWebPayPal readLater;
    ASSERT_TRUE(LoadRecord(later, readLater, 101));
    EXPECT_EQ(readLater.StockImage, "donate10.gif");
}

// Records cut short, with a list count far beyond the bytes, or with a
// wrong item where a field belongs, are refused.
TEST(WebPayPal, CraftedRecordsAreRefused)
{
    CWebPayPal source;
    FillPayPal(source);
    const ArchiveBytes::Bytes whole = StoreRecord(source, BodyVersionCurrent);
    PayPalBasePart base{source};
    const ArchiveBytes::Bytes baseBytes = StoreRecord(base, BodyVersionCurrent);
    // The cuts fall 3 bytes into the button's own part, 1 byte before the end and 20 bytes before
    // the end.
    for (size_t cut : {baseBytes.size() + 3, whole.size() - 1, whole.size() - 20})
    {
        SCOPED_TRACE(cut);
        CWebPayPal read;
        EXPECT_FALSE(LoadRecord(ArchiveBytes::Bytes(whole.begin(), whole.begin() + cut), read, BodyVersionCurrent));
    }

    // Fields 1 to 30 with plain values of the right kinds, so that reading gets as far as the list
    // count appended in the loop.
    ItemBytes hugeList;
    hugeList.Int(3).Int(7).Str("").Bool(false).Bool(true).Str("").Str("").Str("").Int(0).Str("").Str("").Str("");
    hugeList.Str("").Bool(false).Str("").Str("").Int(0).Int(0).Bool(false).Int(0).Bool(false).Str("").Int(0).Int(0);
    hugeList.Bool(false).Str("").Str("").Str("").Int(0).Int(0);
    // The largest int, a moderate number and a negative one. Each is followed by a single entry,
    // so even 50000 promises far more than the record holds.
    for (int count : {0x7FFFFFFF, 50000, -1})
    {
        SCOPED_TRACE(count);
        ArchiveBytes::Bytes crafted = baseBytes;
        ArchiveBytes::Append(crafted, hugeList.Get());
        ArchiveBytes::PutInt(crafted, count);
        ArchiveBytes::PutString(crafted, "one|entry");
        CWebPayPal read;
        EXPECT_FALSE(LoadRecord(crafted, read, BodyVersionCurrent));
    }

    // A text where the button type belongs.
    ArchiveBytes::Bytes wrongItem = baseBytes;
    // Items are stored with their kind: the text "3" is not accepted as the number 3.
    ArchiveBytes::Append(wrongItem, ItemBytes().Str("3").Get());
    CWebPayPal wrong;
    EXPECT_FALSE(LoadRecord(wrongItem, wrong, BodyVersionCurrent));
}

TEST(WebPayPal, LinksAndAssets)
{
    CWebPayPal b;
    b.ReturnURL = "ret";
    b.CancelURL = "can";
    EXPECT_EQ(b.GetURLCount(), 2);
    EXPECT_EQ(b.GetURL(0), "ret");
    EXPECT_EQ(b.GetURL(1), "can");
    // An index past the end gives the second link, just as 1 does.
    EXPECT_EQ(b.GetURL(5), "can");
    wxString changed = "new";
    b.SetURL(1, changed);
    EXPECT_EQ(b.ReturnURL, "ret");
    EXPECT_EQ(b.CancelURL, "new");

    // Only a custom picture counts as an asset; the stock picture set by default does not.
    EXPECT_EQ(b.GetAssetCount(), 0);
    // A stand-alone picture, there only to show that a new file name discards it.
    b.Picture = wxImage(4, 4);
    wxString path = "/somewhere/own.png";
    // There is a single asset, so the index makes no difference: 3 here and 9 below both mean the
    // custom picture.
    b.SetAssetFileName(3, path);
    EXPECT_EQ(b.CustomImage, "/somewhere/own.png");
    EXPECT_EQ(b.GetAssetCount(), 1);
    EXPECT_EQ(b.GetAssetFileName(9), "/somewhere/own.png");
    EXPECT_TRUE(b.AssetsModified);
    // The old picture is dropped, as it no longer belongs to the new file name.
    EXPECT_FALSE(b.Picture.IsOk());
}

// The stock picture, a custom one by full path, and a custom one that is
// reduced to a stock name; the rectangle grows to the picture and never
// shrinks below it.
TEST(WebPayPal, PictureAndSizeRule)
{
    REQUIRE_DISPLAY();
    PayPalPictures pictures;
    ASSERT_TRUE(pictures.HasApp());
    EditorTestSite site;
    auto* b = site.Add(new CWebPayPal(wxRect(10, 10, 20, 10)));
    b->StockImage = "big.png";

    wxBitmap target(400, 200);
    wxMemoryDC dc(target);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // Nothing has been loaded so far: drawing loads the picture and enlarges the 20 x 10 rectangle
    // to it.
    b->Draw(&dc);
    EXPECT_EQ(b->PictureWidth, 120);
    EXPECT_EQ(b->PictureHeight, 40);
    EXPECT_EQ(b->Rect, wxRect(10, 10, 120, 40));
    // Drawn at its own size in the top-left corner of a larger rectangle.
    b->MoveTo(wxRect(30, 40, 200, 100), site.view);
    EXPECT_EQ(b->Rect, wxRect(30, 40, 200, 100));
    dc.Clear();
    b->Draw(&dc);
    // The bitmap has to leave the DC before it is converted.
    dc.SelectObject(wxNullBitmap);
    const wxImage drawn = target.ConvertToImage();
    // The picture covers 30 to 149 across and 40 to 79 down. (31, 41) and (149, 79) lie inside it;
    // (151, 81) is outside the picture but within the rectangle, so it stays white and shows that
    // nothing is stretched.
    EXPECT_EQ(wxColour(drawn.GetRed(31, 41), drawn.GetGreen(31, 41), drawn.GetBlue(31, 41)), *wxBLUE);
    EXPECT_EQ(wxColour(drawn.GetRed(149, 79), drawn.GetGreen(149, 79), drawn.GetBlue(149, 79)), *wxBLUE);
    EXPECT_EQ(wxColour(drawn.GetRed(151, 81), drawn.GetGreen(151, 81), drawn.GetBlue(151, 81)), *wxWHITE);
    // Dragged smaller: the picture's size.
    b->MoveTo(wxRect(30, 40, 50, 10), site.view);
    EXPECT_EQ(b->Rect, wxRect(30, 40, 120, 40));

    // A custom picture by full path wins over the stock one.
    const std::filesystem::path own = pictures.Resources() / "own.png";
    ASSERT_TRUE(WriteTestPicture(wxString(own.string()), 200, 50, *wxGREEN));
    b->CustomImage = wxString(own.string());
    // Setting the field loads nothing. The picture is read here, and the move to the same
    // rectangle then applies the size rule.
    b->LoadPayPalImage();
    b->MoveTo(b->Rect, site.view);
    EXPECT_EQ(b->Rect.GetSize(), wxSize(200, 50));
    // Cleared again, the stock picture lets the button shrink to its size.
    b->CustomImage.clear();
    b->StockImage = "small.png";
    b->LoadPayPalImage();
    // The request for 10 x 10 ends at 80 x 20, the new lower limit.
    b->MoveTo(wxRect(30, 40, 10, 10), site.view);
    EXPECT_EQ(b->Rect.GetSize(), wxSize(80, 20));

    // A web address or a relative name is looked for among the stock pictures.
    b->CustomImage = "https://example.org/img/big.png";
    b->LoadPayPalImage();
    // Only big.png is left of the address, and its stock picture is 120 wide.
    EXPECT_EQ(b->PictureWidth, 120);
    b->CustomImage = "img/missing.png";
    b->LoadPayPalImage();
    EXPECT_FALSE(b->Picture.IsOk());
    EXPECT_EQ(b->PictureWidth, 120);   // the last size is kept
}

// Stock names from a file are used only when they name an entry of the
// stock folder: nothing outside it is loaded.
TEST(WebPayPal, StockNamesOutsideTheFolderAreRefused)
{
    PayPalPictures pictures;
    ASSERT_TRUE(pictures.HasApp());
    const std::string outside = (pictures.Resources() / "outside.png").string();
    // The file exists and is a valid picture, so an empty result below means refusal and not a
    // failed read.
    ASSERT_TRUE(WriteTestPicture(wxString(outside), 64, 64, *wxRED));
    for (const std::string& name : {std::string("../outside.png"), outside, std::string(""), std::string("."),
                                    std::string(".."), std::string("missing.png")})
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(CWebPayPal::GetStockImagePath(name), "");
        CWebPayPal b;
        b.StockImage = name;
        // The result is true even when no picture was found; callers have to ask the picture
        // itself.
        EXPECT_TRUE(b.LoadPayPalImage());
        EXPECT_FALSE(b.Picture.IsOk());
        EXPECT_EQ(b.PictureWidth, 0);
    }
    // This path would lead back into the folder, but only a plain entry name is accepted.
    EXPECT_EQ(CWebPayPal::GetStockImagePath("sub/../big.png"), "");
    EXPECT_NE(CWebPayPal::GetStockImagePath("big.png"), "");
}

// The shipped stock pictures are our own GIF files and all load; the
// default is 120 x 40.
TEST(WebPayPal, ShippedStockPictures)
{
    // wxImage can read GIF files only after its handlers have been added.
    EnsureImageHandlers();
    const std::filesystem::path folder = ShippedPayPalFolder();
    ASSERT_TRUE(std::filesystem::exists(folder / "buynow10.gif"));
    int count = 0;
    // Walks the whole folder, so each entry added later has to be a readable GIF as well.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        SCOPED_TRACE(entry.path().string());
        wxImage image;
        EXPECT_TRUE(image.LoadFile(wxString(entry.path().string()), wxBITMAP_TYPE_GIF));
        EXPECT_TRUE(image.IsOk());
        ++count;
        if (entry.path().filename() == "buynow10.gif")
            EXPECT_EQ(image.GetSize(), wxSize(120, 40));
    }
    // A lower limit, so further pictures can be added without changing the test.
    EXPECT_GE(count, 5);
}

TEST(WebPayPal, CloneCarriesEveryFieldAndAFreshPicture)
{
    PayPalPictures pictures;
    ASSERT_TRUE(pictures.HasApp());
    CZelvanDoc doc;
    wxString pageName = "index";
    CZelvanPageItem* page = doc.FindPageID(doc.AddPage(pageName, -1));
    auto* b = new CWebPayPal(wxRect(5, 5, 10, 10));
    doc.Add(page, b);
    FillPayPal(*b);
    // FillPayPal set a custom picture, which would win over the stock one chosen next.
    b->CustomImage.clear();
    b->StockImage = "small.png";
    b->Name = "Buy";
    // The caller owns the clone, which is not put on the page.
    std::unique_ptr<CZelvanObject> copy(b->Clone(nullptr, nullptr));
    auto* c = wxDynamicCast(copy.get(), CWebPayPal);
    ASSERT_NE(c, nullptr);
    ExpectSameFields(*c, *b);
    EXPECT_EQ(c->Name, "Buy");
    // Cloning keeps the ID, so original and copy cannot be told apart by it.
    EXPECT_EQ(c->ObjectID, b->ObjectID);
    // The copy has its picture at once, without having been drawn; 80 is the width of small.png.
    EXPECT_TRUE(c->Picture.IsOk());
    EXPECT_EQ(c->PictureWidth, 80);
}
