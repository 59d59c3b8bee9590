/*
 * Places a reCAPTCHA widget on a page and publishes it as PHP in two parts. GetStartofPageHTML
 * writes the block that loads the library and checks posted answers, and GetHTMLCode writes the
 * call that prints the widget; the first must run before the second, which uses a function from
 * that library. CopyObjectSpecificFiles puts the library into the output folder. HoldingForm finds
 * the form the widget sits in, which decides which other forms on the page may post without an
 * answer. In the editor the object is just a picture of fixed size.
 */
#include "objects/forms/WebRecaptcha.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>


#include "document/LinkProperty.h"
#include "document/ObjectKindRegistry.h"
#include "document/PropertyRows.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/UrlFunctions.h"
#include "foundation/wxSerialize.h"
#include "html/SupportFileCatalog.h"
#include "objects/forms/FormMembership.h"
#include "objects/forms/WebForm.h"

#include "objects/forms/RecaptchaWidget.xpm"

wxIMPLEMENT_DYNAMIC_CLASS(CWebRecaptcha, CZelvanObject);

// The name and the 48 repeat what GetName and GetImageIndex return, so change them together.
REGISTER_OBJECT_KIND(CWebRecaptcha, 16064, "Recaptcha", 48, nullptr);

CWebRecaptcha::CWebRecaptcha()
{
    CommonConstruct();
}

CWebRecaptcha::CWebRecaptcha(const wxRect& rect)
    : CZelvanObject(rect)
{
    CommonConstruct();
    // Only the position of the given rectangle is kept; once the picture has loaded, its size
    // replaces the one passed in. Clone goes through this constructor as well.
    if (LogoBitmap)
        Rect.SetSize(wxSize(LogoWidth, LogoHeight));
}

CWebRecaptcha::~CWebRecaptcha() = default;

void CWebRecaptcha::CommonConstruct()
{
    // Shared by both constructors, so a new field needs its default set here, and must be added to
    // Clone and Serialize too.
    PrivateKey.clear();
    PublicKey.clear();
    ThemeIndex = 0;
    ErrorPage.clear();
    LoadLogo(RecaptchaWidgetXpm, wxColour(255, 255, 255));
    HideOpacity = true;
}

bool CWebRecaptcha::NeedsPhpPage()
{
    // The widget and the answer check are both PHP code, which a plain HTML page would not
    // execute.
    return true;
}

wxString CWebRecaptcha::GetName()
{
    return "Recaptcha";
}

int CWebRecaptcha::GetImageIndex()
{
    return 48;
}

void CWebRecaptcha::Draw(wxDC* dc)
{
    if (dc && LogoBitmap && LogoBitmap->IsOk())
        dc->DrawBitmap(*LogoBitmap, Rect.x, Rect.y, true);
}

void CWebRecaptcha::MoveTo(wxRect const& rect, CZelvanView* view)
{
    // The box is the widget's picture, which is all the canvas draws.
    wxRect sized = rect;
    // Whatever size is asked for, only the new position takes effect, so dragging a handle cannot
    // stretch the box. If no picture was loaded, the rectangle is passed on unchanged.
    if (LogoBitmap)
        sized.SetSize(wxSize(LogoWidth, LogoHeight));
    CZelvanObject::MoveTo(sized, view);
}

void CWebRecaptcha::OnEditProperties() {}

void CWebRecaptcha::FreeMemory() {}

bool CWebRecaptcha::UseDIV()
{
    return true;
}

CZelvanObject* CWebRecaptcha::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    // The constructor has already loaded the picture and set the defaults, so what remains is the
    // base members and this class's own four fields. A field left out here would silently return
    // to its default in every copy.
    CWebRecaptcha* copy = new CWebRecaptcha(Rect);
    CloneBaseMembers(copy);
    copy->PrivateKey = PrivateKey;
    copy->PublicKey = PublicKey;
    copy->ThemeIndex = ThemeIndex;
    copy->ErrorPage = ErrorPage;
    return PlaceClone(copy, document, item);
}

bool CWebRecaptcha::Serialize(wxSerialize& archive)
{
    if (!CZelvanObject::Serialize(archive))
        return false;
    // Loading must read the fields in exactly the order in which they were stored, after the base
    // class's own data. A field added to one branch alone would shift everything read after it.
    if (archive.IsStoring())
        archive << PrivateKey << PublicKey << ThemeIndex << ErrorPage;
    else
        archive >> PrivateKey >> PublicKey >> ThemeIndex >> ErrorPage;
    return archive.IsOk();
}

// Hands over the private key and clears it from the object, so the object can be written without
// it. The caller must keep the result and give it to RestoreTemplateSecrets, or the key is lost
// from the open document.
wxArrayString CWebRecaptcha::TakeTemplateSecrets()
{
    wxArrayString secrets;
    secrets.Add(PrivateKey);
    PrivateKey.clear();
    return secrets;
}

void CWebRecaptcha::RestoreTemplateSecrets(const wxArrayString& secrets)
{
    // The key is at index 0, where TakeTemplateSecrets put it. An empty list leaves the current
    // key alone.
    if (!secrets.empty())
        PrivateKey = secrets[0];
}

// ---------------------------------------------------------------------------
// Published page

wxString CWebRecaptcha::GetWidgetTheme(int themeIndex)
{
    // Only index 1, "black glass" in the Theme row, gives the dark widget; 0, 2 and 3 all come out
    // light.
    return themeIndex == 1 ? "dark" : "light";
}

CWebForm* CWebRecaptcha::HoldingForm() const
{
    if (!PageItem)
        return nullptr;
    // Layers are forms only in the editor.
    const auto formElement = [](CZelvanObject* object) -> CWebForm* {
        // The class is compared exactly, not with IsKindOf, so an object of a class derived from
        // CWebForm is not taken for a form.
        return object && object->GetClassInfo() == wxCLASSINFO(CWebForm) ? static_cast<CWebForm*>(object) : nullptr;
    };
    // Placed already (a page is written placed), else as the rule would
    // place it; asking changes nothing.
    if (ContainerID != -1 && Document)
        if (CWebForm* form = formElement(Document->GetObjectFromID(PageItem, ContainerID)))
            return form;
    return formElement(CFormMembership::HolderOf(PageItem->Page, const_cast<CWebRecaptcha&>(*this)));
}

bool CWebRecaptcha::GuardsItsForm() const
{
    // The answer check sits at the start of this page, so it sees the form's posts only if the
    // form posts back to the page it is on. A form posting elsewhere, or no form at all, gives
    // false.
    const CWebForm* form = HoldingForm();
    return form && form->PostsToItsPage();
}

namespace
{
// A double-quoted PHP string that never holds "?>", which would end the
// block for the page's later passes.
wxString RecaptchaPhpText(const wxString& value)
{
    // The replacement comes after the escaping, because its backslash must reach PHP as written.
    // PHP reads \x3e in a double-quoted string as ">", so the value is unchanged at run time.
    wxString escaped = EscapePhpString(value, PhpQuote::Double);
    escaped.Replace("?>", "?\\x3e");
    return "\"" + escaped + "\"";
}
} // namespace

wxString CWebRecaptcha::GetStartofPageHTML()
{
    // The page's other forms that post to it without a CAPTCHA name
    // themselves in a hidden field; their posts are not checked. The name
    // the CAPTCHA's own form posts is never let by.
    wxString exempt;
    const CWebForm* own = HoldingForm();
    // Kept apart from the name because an empty ownName is ambiguous: the form may post no name,
    // or there may be no such form. Only in the first case may an empty name be held back from the
    // list.
    const bool ownPosts = own && own->PostsToItsPage();
    const wxString ownName = ownPosts ? own->PostedFormName() : wxString();
    if (PageItem)
        for (CZelvanObject* object : PageItem->Page.Objects)
        {
            // Layers are forms only in the editor.
            const CWebForm* form =
                object && object->GetClassInfo() == wxCLASSINFO(CWebForm) ? static_cast<CWebForm*>(object) : nullptr;
            // Another CAPTCHA's form that posts no name leaves the posts
            // without one to that CAPTCHA.
            if (!form || form == own || !form->PostsToItsPage())
                continue;
            const wxString name = form->PostedFormName();
            // A form named "contact" is listed. A form without a name is listed as '' only if it
            // holds a CAPTCHA, and otherwise skipped, since listing it would let through every
            // post that carries no name.
            if ((name.empty() && !form->HoldsCaptcha()) || (ownPosts && name == ownName))
                continue;
            // "?>" would end the block for the page's later passes.
            wxString escaped = EscapePhpString(name, PhpQuote::Single);
            // The text is split into two joined strings: "a?>b" becomes 'a?'.'>b', which PHP puts
            // together again as the same name.
            escaped.Replace("?>", "?'.'>");
            exempt << (exempt.empty() ? "" : ", ") << "'" << escaped << "'";
        }
    wxString php;
    php << "<?php\r\n"
        << "require_once('recaptchalib.php');\r\n"
        << "$privatekey = " << RecaptchaPhpText(PrivateKey) << ";\r\n"
        // Every POST is checked, whether it carries an answer or not, unless
        // it names one of the other forms.
        << "if ($_SERVER['REQUEST_METHOD'] == 'POST'";
    // A post without the field counts as the empty name. The final true makes in_array compare
    // strictly; loosely, PHP would treat "10" and "1e1" as equal, and one form's name could pass
    // for another's.
    if (!exempt.empty())
        php << " && !in_array(isset($_POST['" << CWebForm::PostedFormField << "']) ? $_POST['"
            << CWebForm::PostedFormField << "'] : '', array(" << exempt << "), true)";
    php << ")\r\n"
        << "{\r\n"
        << "   $response = recaptcha_check_answer($privatekey, $_SERVER['REMOTE_ADDR'], '', "
           "isset($_POST['g-recaptcha-response']) ? $_POST['g-recaptcha-response'] : '');\r\n"
        << "   if (!$response->is_valid)\r\n"
        << "   {\r\n";
    // A wrong answer ends the script either way, so nothing further down the page handles the
    // post. The exit is needed because header() only sets the redirect and lets the script run on.
    if (!ErrorPage.empty())
        php << "      header('Location: " << EscapePhpString(GetURLFromSmartLink(ErrorPage), PhpQuote::Single)
            << "');\r\n"
            << "      exit;\r\n";
    else
        php << "      die (\"The reCAPTCHA wasn't entered correctly. Go back and try it again.\" . "
               "\"(reCAPTCHA said: \" . htmlspecialchars($response->error, ENT_QUOTES) . \")\");\r\n";
    php << "   }\r\n"
        << "}\r\n"
        << "?>\r\n";
    return php;
}

wxString CWebRecaptcha::GetHeaderHTML()
{
    return wxString();
}

wxString CWebRecaptcha::GetHTMLCode(bool innerOnly)
{
    wxString html;
    if (!innerOnly && !BeforeTagHTML.empty())
        html << BeforeTagHTML;
    // Relies on the require_once in the start-of-page block. The public key is written through the
    // same helper as the private one, so quotes or "?>" in it cannot break the block.
    html << "<?php\r\n"
         << "echo recaptcha_get_html(" << RecaptchaPhpText(PublicKey) << ", '" << GetWidgetTheme(ThemeIndex)
         << "');\r\n"
         << "?>\r\n";
    if (!innerOnly && !AfterTagHTML.empty())
        html << AfterTagHTML;
    return html;
}

bool CWebRecaptcha::CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified)
{
    if (onlyModified && !AssetsModified)
        return true;
    // The name must match the one in the require_once line, which loads the file by its bare name.
    // If the catalogue has no such file the publish step fails; otherwise success means the file
    // is in the output folder afterwards.
    const CSupportFileCatalog::StoredFile* library = CSupportFileCatalog::Find("recaptchalib.php");
    if (!library)
        return false;
    ExtractResourceFile("recaptchalib.php", outputFolder, library->data, library->size);
    return wxFileName(outputFolder, "recaptchalib.php").FileExists();
}

// ---------------------------------------------------------------------------
// Property inspector

void CWebRecaptcha::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);
    AppendCategoryRow(page, "Misc", "Miscellanious Properties.");

    // The translated text serves as both label and property name, so ApplyValue must recognise the
    // row through IsPropertyRow rather than by comparing with the plain name.
    const wxString label = wxGetTranslation("ErrorPage");
    auto* link = new wxLinkProperty(label, label, ErrorPage);
    link->Document = Document;
    link->PageItem = PageItem;
    AppendPropertyRow(page, link, "Specifies the page the user will be redirect to if the user's response is invalid.");
    // A secret: shown masked.
    wxPGProperty* key = AppendTextRow(page, "PrivateKey", PrivateKey, "Specifies the Private reCAPTCHA key.");
    // Masking affects the display only; ApplyValue still reads the real text from the property.
    page->SetPropertyAttribute(key, wxPG_STRING_PASSWORD, true);
    AppendTextRow(page, "PublicKey", PublicKey, "Specifies the Public reCAPTCHA key.");
    AppendChoiceRow(page, "Theme", TranslatedChoices({"red", "black glass", "white", "clean"}), ThemeIndex,
                    "Specifies the theme of the reCAPTCHA image.");
}

bool CWebRecaptcha::ApplyValue(wxPGProperty* property)
{
    // The base class gets the first try, and the rows added here are looked at only if it did not
    // take the property.
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxString name = property->GetName();
    const wxVariant value = property->GetValue();
    if (IsPropertyRow(name, "ErrorPage"))
        ErrorPage = value.GetString();
    else if (IsPropertyRow(name, "PrivateKey"))
        PrivateKey = value.GetString();
    else if (IsPropertyRow(name, "PublicKey"))
        PublicKey = value.GetString();
    else if (IsPropertyRow(name, "Theme"))
        ThemeIndex = value.GetLong();
    return false;
}
