#pragma once

#include <wx/arrstr.h>
#include <wx/image.h>

#include "document/ZelvanObject.h"

class wxPropertyGrid;

// A payment button: published as a form of hidden fields that posts to the
// payment service, with the button picture as its submit control. The button
// type decides which fields the form carries.
class CWebPayPal : public CZelvanObject
{
public:
    enum
    {
        TypeBuyNow = 0,
        TypeAddToCart = 1,
        TypeViewCart = 2,
        TypeSubscription = 3,
        TypeDonation = 4
    };

    CWebPayPal();
    explicit CWebPayPal(const wxRect& rect);
    ~CWebPayPal() override;

    // Sets every default (button type -1); loads no picture.
    void CommonConstruct();

    // --- Page-object contract ---------------------------------------------

    wxString GetName() override;
    int GetImageIndex() override;
    // The custom picture, when one is set.
    int GetAssetCount() override;
    wxString GetAssetFileName(int index) override;
    void SetAssetFileName(int index, wxString& file) override;
    // 0 the return address, anything else the cancel address.
    int GetURLCount() override;
    wxString GetURL(int index) override;
    void SetURL(int index, wxString& url) override;
    void Draw(wxDC* dc) override;
    // Never smaller than the picture.
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    // The fragment carries its own positioned div.
    bool UseDIV() override;
    bool Serialize(wxSerialize& archive) override;
    void SerializeFileContents(wxSerialize& archive) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    wxString GetHTMLCode(bool innerOnly) override;
    void FreeMemory() override;

    // --- Picture --------------------------------------------------------------

    // Loads the picture the page shows (ShowsOwnPicture), and records its
    // size; a picture that cannot be found or read leaves no bitmap. Always
    // true.
    bool LoadPayPalImage();
    // True when the button shows the user's own picture: one is set and it
    // is not damaged (the page then shows the stock picture, and so does
    // the canvas).
    bool ShowsOwnPicture() const;
    // The folder of the stock pictures ("paypal" in the resources folder);
    // empty when the resources folder is unknown.
    static wxString GetStockImageFolder();
    // The stock picture's path when the name is an entry of that folder;
    // empty otherwise.
    static wxString GetStockImagePath(const wxString& name);

    // --- Publishing helpers -------------------------------------------------

    // The service's currency code of CurrencyIndex ("USD" out of range).
    wxString GetCurrency();
    // The service's period letter of a unit ("M" out of range).
    static wxString GetPeriod(int unit);
    // The src of the image control.
    wxString GetPictureAddress();

    // Shows the categories the button type uses.
    void PropertyGridCleanup(wxPropertyGrid* grid);

    // Stored fields, in record order.
    int ButtonType;
    int ReservedNumber1;
    wxString CustomImage;           // path or web address; empty for the stock picture
    bool AllowCustomerNote;
    bool AllowEditQuantity;
    wxString BaseShipping;
    wxString CancelURL;
    wxString ExtraShipping;
    int CurrencyIndex;
    wxString HandlingCosts;
    wxString PayPalAccount;
    wxString ItemName;
    wxString Amount;
    bool RequireShippingInfo;
    wxString ReturnURL;
    wxString ItemNumber;
    int BillingPeriod;              // sent plus 1
    int BillingType;                // 0 days, 1 weeks, 2 months, 3 years
    bool StopRecurringPayments;
    int StopRecurringAfter;         // sent plus 2
    bool ReattemptFailedPayments;
    wxString TrialValue;            // empty: no trial period
    int TrialType;
    int TrialPeriod;                // sent plus 1
    bool SandboxEnabled;
    wxString LocaleCode;
    wxString Tax;
    wxString Target;
    int ReservedNumber2;
    int ReservedNumber3;
    wxArrayString ExtraVariables;   // name "|" value, "\|" inside a part
    wxString StockImage;            // a file name of the stock picture folder

    // Not stored.
    wxImage Picture;
    int PictureWidth;
    int PictureHeight;

private:
    wxDECLARE_DYNAMIC_CLASS(CWebPayPal);
};
