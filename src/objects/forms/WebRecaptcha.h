#pragma once

#include "document/ZelvanObject.h"

class CWebForm;

// A CAPTCHA on a form page. Its page is published as PHP: a block at the
// very start checks every POST with the service before anything is sent,
// except one that names another form of the page, and the fragment asks the
// shipped client library for the widget. It guards the one form it stands
// on.
class CWebRecaptcha : public CZelvanObject
{
public:
    CWebRecaptcha();
    explicit CWebRecaptcha(const wxRect& rect);
    ~CWebRecaptcha() override;

    // Empty keys and error page, theme 0, the placeholder picture.
    void CommonConstruct();

    // --- Page-object contract ---------------------------------------------

    wxString GetName() override;
    int GetImageIndex() override;
    void Draw(wxDC* dc) override;
    // Never smaller than the placeholder picture.
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    bool UseDIV() override;
    bool Serialize(wxSerialize& archive) override;
    // The private key stays in the project but not in a template.
    wxArrayString TakeTemplateSecrets() override;
    void RestoreTemplateSecrets(const wxArrayString& secrets) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    // Writes the client library next to the page.
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    wxString GetHTMLCode(bool innerOnly) override;
    // Empty: the theme goes with the widget itself.
    wxString GetHeaderHTML() override;
    wxString GetStartofPageHTML() override;
    // Keeps the placeholder picture.
    void FreeMemory() override;
    // True: the answer is checked on the server.
    bool NeedsPhpPage() override;

    // The widget's theme for a stored theme index: "dark" for black glass,
    // "light" for every other.
    static wxString GetWidgetTheme(int themeIndex);

    // The form the CAPTCHA guards: the one it belongs to by the membership
    // rule (CFormMembership); null when it stands on none.
    CWebForm* HoldingForm() const;
    // True when the CAPTCHA sits in a form whose data comes back to its
    // page, where the check runs; otherwise it protects nothing.
    bool GuardsItsForm() const;

    // Stored fields, in record order.
    wxString PrivateKey;
    wxString PublicKey;
    int ThemeIndex;                 // 0 red, 1 black glass, 2 white, 3 clean
    wxString ErrorPage;             // link string; empty for the built-in message

private:
    wxDECLARE_DYNAMIC_CLASS(CWebRecaptcha);
};
