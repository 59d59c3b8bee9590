/*
 * Holds the settings of a payment button, stores and copies them, and draws its picture on the
 * canvas. Both constructors start from one set of defaults; Serialize and Clone then fill the same
 * fields, so the three lists have to stay in step. LoadPayPalImage picks the user's picture or a
 * stock one and records its size, Draw calls it when no picture is loaded, and MoveTo reads that
 * size to keep the frame large enough. FreeMemory empties the picture, which makes the next Draw
 * load it again.
 */
#include "objects/forms/WebPayPal.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>

#include "document/ObjectFileRecord.h"
#include "document/ObjectKindRegistry.h"
#include "document/PageView.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/FileVersions.h"
#include "foundation/PictureHeader.h"
#include "foundation/SafePath.h"
#include "foundation/UrlFunctions.h"
#include "foundation/wxSerialize.h"
#include "imaging/ImagingSettings.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebPayPal, CZelvanObject);

namespace
{
const char* const WebPayPalDefaultImage = "buynow10.gif";
const char* const WebPayPalDefaultAccount = "your-account@example.com";

// The tool places a Buy Now button.
CZelvanObject* NewPayPalButton(const wxRect& rect, int, CZelvanView*)
{
    // The constructor leaves the type at -1, so the tool has to set it before handing the button
    // over.
    CWebPayPal* button = new CWebPayPal(rect);
    button->ButtonType = CWebPayPal::TypeBuyNow;
    return button;
}

const CObjectKindRegistrar s_webPayPalKind(
    MakeObjectKind<CWebPayPal>(NoToolID, "PayPal", 43, nullptr).AddTool(16051, &NewPayPalButton, nullptr));
} // namespace

// wxWidgets creates the object by class name through this constructor, so it has to stay callable
// without arguments.
CWebPayPal::CWebPayPal()
{
    CommonConstruct();
}

CWebPayPal::CWebPayPal(const wxRect& rect)
    : CZelvanObject(rect)
{
    CommonConstruct();
}

CWebPayPal::~CWebPayPal() = default;

// The numbers and switches have no initialisers in the class, so a field left out here starts with
// an undefined value.
void CWebPayPal::CommonConstruct()
{
    ButtonType = -1;
    ReservedNumber1 = 0;
    CustomImage.clear();
    AllowCustomerNote = true;
    AllowEditQuantity = false;
    BaseShipping.clear();
    CancelURL.clear();
    ExtraShipping.clear();
    CurrencyIndex = 0;
    HandlingCosts.clear();
    PayPalAccount = WebPayPalDefaultAccount;
    ItemName.clear();
    Amount.clear();
    RequireShippingInfo = true;
    ReturnURL.clear();
    ItemNumber.clear();
    BillingPeriod = 0;
    BillingType = 0;
    StopRecurringPayments = false;
    StopRecurringAfter = 0;
    ReattemptFailedPayments = true;
    TrialValue.clear();
    TrialType = 0;
    TrialPeriod = 0;
    SandboxEnabled = false;
    LocaleCode.clear();
    Tax.clear();
    Target = "PayPal";
    ReservedNumber2 = -1;
    ReservedNumber3 = -1;
    ExtraVariables.Clear();
    // Stays in force for records written before the stock picture was stored, since Serialize
    // doesn't read the field from them.
    StockImage = WebPayPalDefaultImage;
    Picture = wxImage();
    PictureWidth = 0;
    PictureHeight = 0;

    HorizontalAlign = 0;
    VerticalAlign = 0;
    HideOpacity = true;
}

wxString CWebPayPal::GetName()
{
    return "PayPal";
}

int CWebPayPal::GetImageIndex()
{
    return 43;
}

int CWebPayPal::GetAssetCount()
{
    return CustomImage.empty() ? 0 : 1;
}

wxString CWebPayPal::GetAssetFileName(int)
{
    return CustomImage;
}

void CWebPayPal::SetAssetFileName(int, wxString& file)
{
    CustomImage = file;
    SetModifiedAssets(true);
    FreeMemory();
}

int CWebPayPal::GetURLCount()
{
    return 2;
}

wxString CWebPayPal::GetURL(int index)
{
    return index == 0 ? ReturnURL : CancelURL;
}

void CWebPayPal::SetURL(int index, wxString& url)
{
    if (index == 0)
        ReturnURL = url;
    else
        CancelURL = url;
}

void CWebPayPal::OnEditProperties() {}

bool CWebPayPal::UseDIV()
{
    return false;
}

void CWebPayPal::FreeMemory()
{
    Picture = wxImage();
    CZelvanObject::FreeMemory();
}

// ---------------------------------------------------------------------------
// Picture

wxString CWebPayPal::GetStockImageFolder()
{
    // ResourcesFolder is a hook that may be unset, so it is tested before the call.
    const wxString resources = CImagingSettings::ResourcesFolder ? CImagingSettings::ResourcesFolder() : wxString();
    if (resources.empty())
        return wxString();
    // Going through wxFileName drops a trailing separator: "/app/res/" and "/app/res" both give
    // "/app/res/paypal".
    return wxFileName(resources, wxEmptyString).GetPath() + "/paypal";
}

wxString CWebPayPal::GetStockImagePath(const wxString& name)
{
    const wxString folder = GetStockImageFolder();
    if (folder.empty())
        return wxString();
    const wxString path = SafeResourcePath(folder, name);
    return !path.empty() && wxFileName::FileExists(path) ? path : wxString();
}

bool CWebPayPal::LoadPayPalImage()
{
    const bool own = ShowsOwnPicture();
    const wxString name = own ? CustomImage : StockImage;
    if (name.empty())
        return true;
    // The old picture goes first, so a failure further down can't leave it on show under the new
    // name.
    LogoBitmap.reset();
    Picture = wxImage();
    // A damaged picture of the user's is named once, as a loaded one is.
    if (!own && !CustomImage.empty())
        ReportDamagedPicture(CustomImage);
    // A custom picture's full local path is used as it is; anything else
    // names a stock picture.
    wxString path;
    // A web address set by the user isn't fetched: it takes the second branch, where only a stock
    // picture of that file name can be shown for it.
    if (own && !IsURL(name) && wxFileName(name).IsAbsolute())
        path = name;
    else
        path = GetStockImagePath(StripFileName(name));
    // PictureWidth and PictureHeight keep their last values on this path, and as Picture stays
    // empty each later Draw tries again.
    if (path.empty() || !wxFileName::FileExists(path))
        return true;
    wxImage image;
    if (!LoadBoundedPicture(image, path))
        return true;
    // InitAlpha turns the mask into an alpha channel and may not be called when one exists. Draw
    // passes false for the mask, so the transparency has to be in the alpha channel by then.
    if (image.HasMask() && !image.HasAlpha())
        image.InitAlpha();
    Picture = image;
    PictureWidth = image.GetWidth();
    PictureHeight = image.GetHeight();
    LogoBitmap = std::make_unique<wxBitmap>(image);
    if (!LogoBitmap->IsOk())
        LogoBitmap.reset();
    return true;
}

void CWebPayPal::Draw(wxDC* dc)
{
    if (!Picture.IsOk())
    {
        LoadPayPalImage();
        MoveTo(Rect, View);
    }
    if (dc && LogoBitmap && LogoBitmap->IsOk())
        dc->DrawBitmap(*LogoBitmap, Rect.x, Rect.y, false);
}

void CWebPayPal::MoveTo(wxRect const& rect, CZelvanView* view)
{
    // The argument can be this object's own Rect, as in the call from Draw, so the growing is done
    // on a copy. A 40 by 80 frame with a 62 by 31 picture becomes 62 by 80.
    wxRect sized = rect;
    sized.width = std::max(sized.width, PictureWidth);
    sized.height = std::max(sized.height, PictureHeight);
    // Without a view nothing is moved, but the picture still fits.
    if (!CPageView::Of(view))
    {
        Rect.width = std::max(Rect.width, PictureWidth);
        Rect.height = std::max(Rect.height, PictureHeight);
        return;
    }
    CZelvanObject::MoveTo(sized, view);
}

// ---------------------------------------------------------------------------
// Record

bool CWebPayPal::Serialize(wxSerialize& archive)
{
    if (!CZelvanObject::Serialize(archive))
        return false;
    const bool storing = archive.IsStoring();
    // One list serves reading and writing, so the order of these calls is the record layout;
    // moving or dropping one would misread existing records.
    auto item = [&](auto& value) { archive.Transfer(value); };
    item(ButtonType);
    item(ReservedNumber1);
    item(CustomImage);
    item(AllowCustomerNote);
    item(AllowEditQuantity);
    item(BaseShipping);
    item(CancelURL);
    item(ExtraShipping);
    item(CurrencyIndex);
    item(HandlingCosts);
    item(PayPalAccount);
    item(ItemName);
    item(Amount);
    item(RequireShippingInfo);
    item(ReturnURL);
    item(ItemNumber);
    item(BillingPeriod);
    item(BillingType);
    item(StopRecurringPayments);
    item(StopRecurringAfter);
    item(ReattemptFailedPayments);
    item(TrialValue);
    item(TrialType);
    item(TrialPeriod);
    item(SandboxEnabled);
    item(LocaleCode);
    item(Tax);
    item(Target);
    item(ReservedNumber2);
    item(ReservedNumber3);
    SerializeStringArray(archive, ExtraVariables);
    // Writing includes the name without a version test; reading takes it only from versions that
    // have it, or the bytes after an older record would be consumed as a string.
    if (storing || GetArchiveBodyVersion(archive) >= BodyVersionPayPalStockImage)
        item(StockImage);
    return archive.IsOk();
}

void CWebPayPal::SerializeFileContents(wxSerialize& archive)
{
    SerializeObjectFileContents(archive, Document, CustomImage);
}

CZelvanObject* CWebPayPal::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    CWebPayPal* copy = new CWebPayPal(Rect);
    CloneBaseMembers(copy);
    copy->ButtonType = ButtonType;
    copy->ReservedNumber1 = ReservedNumber1;
    copy->CustomImage = CustomImage;
    copy->AllowCustomerNote = AllowCustomerNote;
    copy->AllowEditQuantity = AllowEditQuantity;
    copy->BaseShipping = BaseShipping;
    copy->CancelURL = CancelURL;
    copy->ExtraShipping = ExtraShipping;
    copy->CurrencyIndex = CurrencyIndex;
    copy->HandlingCosts = HandlingCosts;
    copy->PayPalAccount = PayPalAccount;
    copy->ItemName = ItemName;
    copy->Amount = Amount;
    copy->RequireShippingInfo = RequireShippingInfo;
    copy->ReturnURL = ReturnURL;
    copy->ItemNumber = ItemNumber;
    copy->BillingPeriod = BillingPeriod;
    copy->BillingType = BillingType;
    copy->StopRecurringPayments = StopRecurringPayments;
    copy->StopRecurringAfter = StopRecurringAfter;
    copy->ReattemptFailedPayments = ReattemptFailedPayments;
    copy->TrialValue = TrialValue;
    copy->TrialType = TrialType;
    copy->TrialPeriod = TrialPeriod;
    copy->SandboxEnabled = SandboxEnabled;
    copy->LocaleCode = LocaleCode;
    copy->Tax = Tax;
    copy->Target = Target;
    copy->ReservedNumber2 = ReservedNumber2;
    copy->ReservedNumber3 = ReservedNumber3;
    copy->ExtraVariables = ExtraVariables;
    copy->StockImage = StockImage;
    // The copy loads its picture from the file for itself, so it has its own bitmap and size
    // before it is placed.
    copy->LoadPayPalImage();
    return PlaceClone(copy, document, item);
}
