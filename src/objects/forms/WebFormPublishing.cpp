// The form in a published page: the positioned div with the form element,
// its hidden fields and members, the CSS rule, the classic validation
// function and the document-ready script.

#include "objects/forms/WebForm.h"

#include <wx/filefn.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <map>
#include <vector>

#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "foundation/Border.h"
#include "foundation/ColorFunctions.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/SafePath.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"
#include "html/HtmlGenerator.h"
#include "objects/forms/WebButton.h"
#include "objects/forms/WebCombobox.h"
#include "objects/forms/WebEditbox.h"
#include "objects/forms/WebFormField.h"
#include "objects/forms/WebPayPal.h"
#include "objects/forms/WebRecaptcha.h"
#include "objects/forms/WebTextArea.h"
#include "platform/AtomicFileWriter.h"

namespace
{
const char* const WebFormSelfAction = "<?php echo basename(__FILE__); ?>";

// The master page's objects carry this much more while a page is merged
// with its master.
constexpr int WebFormMasterIdOffset = 25000;

// The value is written as it comes, so the caller has to escape it. This is deliberate for the
// processor's action, whose PHP would be broken by escaping.
void WebFormAttribute(wxString& html, const char* name, const wxString& value)
{
    html << " " << name << "=\"" << value << "\"";
}
} // namespace

bool CWebForm::UseDIV()
{
    return false;
}

wxString CWebForm::GetBkColor()
{
    // Empty because GetCSS writes the background into the form's own rule. The image below is left
    // out for the same reason.
    return wxString();
}

wxString CWebForm::GetBkImage()
{
    return wxString();
}

wxString CWebForm::GetFormName() const
{
    // Used for the form's name attribute. Ids, selectors and script function names are built from
    // the object name instead, because form names may repeat.
    return FormName.empty() ? Name : FormName;
}

const char* const CWebForm::PostedFormField = "zv_form";

bool CWebForm::NeedsPhpPage()
{
    return EnableFormProcessor;
}

// Tells whether submitting this form sends a POST to the page it stands on. The processor always
// does. Otherwise the method must be POST, and the action must be empty, the self-posting PHP or
// the page's own file name.
bool CWebForm::PostsToItsPage() const
{
    if (EnableFormProcessor)
        return true;
    if (Method != 0)
        return false;
    wxString action = Action;
    action.Trim(true).Trim(false);
    // On a page "contact" with the extension "php", the action " ./contact.php " is trimmed and
    // shortened to "contact.php" and so counts as the page itself.
    if (action.StartsWith("./"))
        action = action.Mid(2);
    // A browser submits a form with an empty action to the page's own address.
    if (action.empty() || action == WebFormSelfAction)
        return true;
    return PageItem && action == PageItem->Name + "." + PageItem->Page.FileExtension;
}

namespace
{
// A form element of the page (a layer is a form only in the editor).
const CWebForm* WebFormOfPage(const CZelvanObject* object)
{
    // Compares the exact class and does not use IsKindOf, so that classes derived from CWebForm
    // are left out.
    return object && object->GetClassInfo() == wxCLASSINFO(CWebForm) ? static_cast<const CWebForm*>(object) : nullptr;
}
} // namespace

// Gives the name that the form sends along in its hidden input, or an empty string when none is
// needed. A lone processor form without a CAPTCHA on the page sends nothing. Two posting forms A
// and B, of which only A has the processor, send "A" and "B".
wxString CWebForm::PostedFormName() const
{
    if (!PageItem || !WebFormOfPage(this) || !PostsToItsPage())
        return wxString();
    bool captcha = false;
    int posting = 0;
    bool processor = false;
    const CWebForm* firstGuarded = nullptr;
    // The whole page is scanned, this form included, because the answer depends on its neighbours.
    // Page order decides which guarded form counts as the first.
    for (const CZelvanObject* object : PageItem->Page.Objects)
    {
        if (object && object->IsKindOf(wxCLASSINFO(CWebRecaptcha)))
            captcha = true;
        const CWebForm* form = WebFormOfPage(object);
        if (!form || !form->PostsToItsPage())
            continue;
        ++posting;
        processor = processor || form->EnableFormProcessor;
        if (!firstGuarded && form->HoldsCaptcha())
            firstGuarded = form;
    }
    // The form posts its object name, which the program keeps unique on the
    // page; the form name is the user's and may be copied or empty. Beside a
    // CAPTCHA the first form it guards posts none (a post without one is
    // checked), every other form names itself.
    if (captcha)
        return this == firstGuarded ? wxString() : Name;
    // Several forms posting to a page with a processor: each names itself,
    // so that a processor takes only its own form's posts.
    return posting >= 2 && processor ? Name : wxString();
}

// Looks for two forms on the page that would post the same name and gives back the first such pair
// in page order. Both pointers are null when the result is false.
bool CWebForm::FindPostedNameClash(const CZelvanPage& page, const CWebForm*& first, const CWebForm*& second)
{
    first = nullptr;
    second = nullptr;
    // Only a CAPTCHA or a processor reads the posted name.
    const bool read = std::any_of(page.Objects.begin(), page.Objects.end(), [](const CZelvanObject* object) {
        const CWebForm* form = WebFormOfPage(object);
        return (object && object->IsKindOf(wxCLASSINFO(CWebRecaptcha)))
            || (form && form->EnableFormProcessor && form->PostsToItsPage());
    });
    if (!read)
        return false;
    // A form that writes no name posts the same as one named "".
    std::vector<std::pair<wxString, const CWebForm*>> posted;
    for (const CZelvanObject* object : page.Objects)
    {
        const CWebForm* form = WebFormOfPage(object);
        if (!form || !form->PostsToItsPage())
            continue;
        // An empty name is compared like any other, so two forms that name nothing count as a
        // clash.
        const wxString name = form->PostedFormName();
        for (const auto& earlier : posted)
            if (earlier.first == name)
            {
                first = earlier.second;
                second = form;
                return true;
            }
        posted.emplace_back(name, form);
    }
    return false;
}

namespace
{
// The name a field posts under; empty for none.
wxString WebFormPostedFieldName(const CZelvanObject& object)
{
    // The pointer form of the cast gives null for an object that is not a field, where the
    // reference form would throw.
    const auto* field = dynamic_cast<const CWebFormField*>(&object);
    if (!field)
        return wxString();
    const auto* button = wxDynamicCast(&object, CWebButton);
    // The kind is forced into 0 to 2 before it is compared, so a stored 7 is treated as 2. A push
    // button counts only with an input name of its own, whereas other fields ask GetInputName.
    if (button && std::clamp(button->kind, 0, 2) == CWebButton::KindPushButton)
        return field->inputName;
    return field->GetInputName(object);
}

bool WebFormIsRadioButton(const CZelvanObject& object)
{
    const auto* button = wxDynamicCast(&object, CWebButton);
    return button && std::clamp(button->kind, 0, 2) == CWebButton::KindRadioButton;
}
} // namespace

// True for a field that the user gave no input name but that still posts under one, meaning that
// GetInputName supplied it.
bool CWebForm::PostsUnderObjectName(const CZelvanObject& object)
{
    const auto* field = dynamic_cast<const CWebFormField*>(&object);
    return field && field->inputName.empty() && !WebFormPostedFieldName(object).empty();
}

// Finds two members that post under one name where at least one of them has that name only because
// its input name is empty. Fields to which the user gave the same input name on purpose are not
// reported.
bool CWebForm::FindPostedFieldClash(const CZelvanObject*& first, const CZelvanObject*& second, wxString& name)
{
    first = nullptr;
    second = nullptr;
    // The map sorts by name, so with several clashes the one whose name sorts first is reported,
    // wherever its fields stand. Names that differ in case are kept apart.
    std::map<wxString, std::vector<const CZelvanObject*>> byName;
    for (const CZelvanObject* member : ResolveMembers())
    {
        const wxString posted = WebFormPostedFieldName(*member);
        if (!posted.empty())
            byName[posted].push_back(member);
    }
    for (const auto& [posted, fields] : byName)
    {
        if (fields.size() < 2)
            continue;
        // Radio buttons share a name to form a group, so two of them never clash. One field that
        // is not a radio button is enough to make a clash with them.
        const auto nonRadio = std::find_if(fields.begin(), fields.end(),
                                           [](const CZelvanObject* field) { return !WebFormIsRadioButton(*field); });
        for (const CZelvanObject* own : fields)
        {
            if (!PostsUnderObjectName(*own))
                continue;
            // A radio button meets only a field that is none; any other
            // field meets every field of its name.
            const CZelvanObject* other = nullptr;
            // With fields [a, b], a is paired with b and b with a, so a field is never reported
            // against itself.
            if (!WebFormIsRadioButton(*own))
                other = own == fields[0] ? fields[1] : fields[0];
            else if (nonRadio != fields.end())
                other = *nonRadio;
            if (!other)
                continue;
            // The pair is returned in member order, whichever of the two was found to use its
            // object name.
            const bool ownFirst = std::find(fields.begin(), fields.end(), own) < std::find(fields.begin(), fields.end(), other);
            first = ownFirst ? own : other;
            second = ownFirst ? other : own;
            name = posted;
            return true;
        }
    }
    return false;
}

bool CWebForm::HoldsCaptcha() const
{
    if (!PageItem)
        return false;
    for (const CZelvanObject* object : PageItem->Page.Objects)
    {
        const CWebRecaptcha* captcha = wxDynamicCast(object, CWebRecaptcha);
        if (captcha && captcha->HoldingForm() == this)
            return true;
    }
    return false;
}

// Keeps ASCII letters, digits and underscores, and replaces any other character with an underscore
// and its hex code: "my-form" becomes "my_2Dform". A leading digit does no harm, since the callers
// put "Validate" in front.
wxString CWebForm::ToScriptIdentifier(const wxString& name)
{
    wxString out;
    for (wxUniChar c : name)
    {
        const wxUint32 code = c.GetValue();
        if ((code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')
            || code == '_')
            out << c;
        else
            out << wxString::Format("_%X", code);
    }
    return out;
}

wxString CWebForm::GetHTMLCode(bool innerOnly)
{
    const wxString formName = GetFormName();
    // The processor's form posts to its own page, whatever Action holds.
    const wxString action = EnableFormProcessor ? wxString(WebFormSelfAction) : Action;
    // The visit lasts until the method returns and so covers the rendering of the members below.
    // When it cannot be entered, the form gives no HTML, which keeps a form reached again through
    // its own members from recursing without end.
    CWebFormVisit visit(*this);
    if (!visit.Entered())
        return wxString();

    const wxString id = ToSafeAttribute(Name);
    wxString html;
    html.reserve(1024 + 256 * MemberIds.GetCount());
    // The wrapper carries the id with the "zv_" prefix, which GetCSS styles. The form element
    // inside gets the bare name, which the document-ready script selects.
    html << "<div id=\"zv_" << id << "\" style=\"position:absolute;";
    if (!Visible)
        html << "visibility:hidden;";
    // CSS adds the border outside the width, so it is taken off on both sides: a 400 pixel form
    // with a 2 pixel border gets 396. Position and z-index stay in the text as placeholders.
    html << "left:$LEFT$px;top:$TOP$px;width:" << (Rect.width - 2 * BorderWidth) << "px;height:"
         << (Rect.height - 2 * BorderWidth) << "px;z-index:$Z_INDEX$;";
    // With innerOnly set, the user's own additions are left out: the custom style here, and the
    // HTML before, inside and after the tag further down.
    if (!innerOnly)
        html << CustomStyleHTML;
    html << "\">\r\n";
    if (!innerOnly && !BeforeTagHTML.empty())
        html << BeforeTagHTML;

    // The members: on the form's page, else among the objects being
    // rendered (a master page's objects carry their offset). The validation
    // text takes a rendered object only by its own id.
    CZelvanObjectList members;
    members.reserve(MemberIds.GetCount());
    wxString validation;
    // Leaves out null, the form itself and objects already collected, since the loop below can
    // meet the same object twice. The order of MemberIds is kept.
    auto addMember = [&](CZelvanObject* object) {
        if (object && object != this && std::find(members.begin(), members.end(), object) == members.end())
            members.push_back(object);
    };
    auto addValidation = [&](CZelvanObject* object) {
        if (!object || object == this)
            return;
        const wxString text = object->GetValidateHTML();
        // "realtime" is a marker and not code: such a field is checked by the plug-in and adds
        // nothing to the classic function.
        if (text != "realtime")
            validation << text;
    };
    for (int memberId : MemberIds)
    {
        CZelvanObject* found = Document && PageItem ? Document->GetObjectFromID(PageItem, memberId) : nullptr;
        if (found)
        {
            addMember(found);
            addValidation(found);
            continue;
        }
        // Reached only when the page does not know the id. Without a render list the member is
        // passed over.
        if (!RenderList)
            continue;
        CZelvanObject* sameId = nullptr;
        for (CZelvanObject* object : *RenderList)
        {
            if (!object)
                continue;
            if (object->ObjectID == memberId && !sameId)
                sameId = object;
            // Member 12 matches an object with id 12 as well as one with id 25012, its number
            // while the master page is merged in. The lower bound keeps a member id of 0 or less
            // from matching through the offset.
            if (object->ObjectID == memberId
                || (object->ObjectID >= WebFormMasterIdOffset + 1 && object->ObjectID == memberId + WebFormMasterIdOffset))
                addMember(object);
        }
        addValidation(sameId);
    }

    html << "<form";
    WebFormAttribute(html, "name", ToSafeAttribute(formName));
    WebFormAttribute(html, "method", Method == 0 ? "post" : "get");
    // The processor's own action is PHP that must reach the server as it is.
    WebFormAttribute(html, "action", EnableFormProcessor ? action : ToSafeAttribute(action));
    if (!EncodingType.empty())
        WebFormAttribute(html, "enctype", ToSafeAttribute(EncodingType));
    if (!AcceptCharset.empty())
        WebFormAttribute(html, "accept-charset", ToSafeAttribute(AcceptCharset));
    if (!Target.empty())
        WebFormAttribute(html, "target", ToSafeAttribute(Target));
    WebFormAttribute(html, "id", id);
    // Only whether the text is empty matters here; GetHeaderHTML writes the function itself. Both
    // build the name from ToScriptIdentifier(Name) and have to go on doing so. The form's events
    // are written only when there is no such function.
    if (!validation.empty())
        // Named after the object: two forms may share a form name.
        WebFormAttribute(html, "onsubmit", "return Validate" + ToScriptIdentifier(Name) + "(this)");
    else
    {
        const wxString events = GetEventsHTML();
        if (!events.empty())
            html << " " << events;
    }
    if (!innerOnly && !InsideTagHTML.empty())
        html << " " << InsideTagHTML;
    html << ">\r\n";

    if (!UploadMaxFileSize.empty())
        html << "<input type=\"hidden\" name=\"filesize\" value=\"" << ToSafeAttribute(UploadMaxFileSize)
             << "\">\r\n";
    // Another form's CAPTCHA lets this form by when it names itself.
    const wxString posted = PostedFormName();
    if (!posted.empty())
        html << "<input type=\"hidden\" name=\"" << PostedFormField << "\" value=\"" << ToSafeAttribute(posted)
             << "\">\r\n";
    for (const wxString& entry : HiddenFields)
    {
        // A backslash protects a bar inside a part, so size|small\|large gives the name "size" and
        // the value "small|large". An entry that does not give exactly two parts is skipped.
        const wxArrayString parts = wxSplit(entry, '|', '\\');
        if (parts.GetCount() != 2)
            continue;
        html << "<input type=\"hidden\" name=\"" << ToSafeAttribute(parts[0]) << "\" value=\""
             << ToSafeAttribute(parts[1]) << "\">\r\n";
    }

    // A payment button is a form of its own: forms cannot nest, so it goes
    // after the end tag, still inside the wrapper.
    CZelvanObjectList ownForms;
    // The predicate also collects what it removes. This works because remove_if calls it exactly
    // once for each element, so no payment button is collected twice.
    members.erase(std::remove_if(members.begin(), members.end(),
                                 [&](CZelvanObject* object) {
                                     if (!object->IsKindOf(wxCLASSINFO(CWebPayPal)))
                                         return false;
                                     ownForms.push_back(object);
                                     return true;
                                 }),
                  members.end());
    // Members have page coordinates, but inside the wrapper they are placed from the inner edge of
    // its border. For a form at (100, 50) with a 2 pixel border the offset is (-102, -52), so a
    // member at x 110 lands at 8.
    wxPoint offset(-(Rect.x + BorderWidth), -(Rect.y + BorderWidth));
    if (!members.empty())
    {
        CHtmlGenerator generator;
        html << generator.GetHTML(PageItem, members, offset, true);
    }

    html << "</form>\r\n";
    if (!ownForms.empty())
    {
        CHtmlGenerator generator;
        html << generator.GetHTML(PageItem, ownForms, offset, true);
    }
    if (!innerOnly && !AfterTagHTML.empty())
        html << AfterTagHTML;
    html << "</div>";
    return html;
}

wxString CWebForm::GetCSS()
{
    wxString css;
    // Selects the wrapper div and not the form element, so background, border and shadow belong to
    // the positioned box.
    css << "#" << EscapeCssIdentifier("zv_" + Name) << "\r\n{\r\n";
    css << GetBackgroundHTML();
    const wxColour border = BorderColor.IsOk() ? BorderColor : wxColour(0, 0, 0);
    // The form numbers its border styles by their place in the inspector's list, so the number is
    // converted before the name is looked up.
    css << wxString::Format("   border: %dpx #%02X%02X%02X %s;\r\n", BorderWidth, border.Red(), border.Green(),
                            border.Blue(), CBorder::GetStyleName(BorderIndexFromFormStyle(BorderStyle)));
    if (BorderRadius != 0)
    {
        css << wxString::Format("   -moz-border-radius: %dpx;\r\n", BorderRadius);
        css << wxString::Format("   -webkit-border-radius: %dpx;\r\n", BorderRadius);
        css << wxString::Format("   border-radius: %dpx;\r\n", BorderRadius);
    }
    if (Opacity != 100)
        css << GetOpacityCSS(Opacity, false);
    css << GetBoxShadowCSS(BoxShadowOffsetX, BoxShadowOffsetY, BoxShadowBlur, BoxShadowColor, 255);
    css << "}\r\n";
    return css;
}

// Writes the function that the form's onsubmit calls, with the members' checks one after another
// as its body. The final "return true" is reached only when none of them has returned before.
// Without any checks no script is written at all.
wxString CWebForm::GetHeaderHTML()
{
    wxString validation;
    for (CZelvanObject* member : ResolveMembers())
    {
        const wxString text = member->GetValidateHTML();
        if (text != "realtime")
            validation << text;
    }
    if (validation.empty())
        return wxString();
    wxString html;
    html << "<script type=\"text/javascript\">\r\n<!--\r\n";
    html << "function Validate" << ToScriptIdentifier(Name) << "(theForm)\r\n{\r\n";
    html << validation;
    html << "   return true;\r\n}\r\n//-->\r\n</script>\r\n";
    return html;
}

wxString CWebForm::GetDocumentReadyScript()
{
    const std::vector<CZelvanObject*> members = ResolveMembers();
    // This opening of a submit handler is shared by the validation and the storage code. Each adds
    // its own body and the closing brackets.
    const wxString selector = "   $(\"" + EscapeJavaScriptString("#" + EscapeCssIdentifier(Name)) + "\").submit(function(event)\r\n";
    wxString script;
    for (CZelvanObject* member : members)
    {
        // One handler checks the whole form, so the first member that uses the plug-in settles it
        // and the loop stops.
        if (member->UseRealTimeValidation())
        {
            script << selector << "   {\r\n"
                   << "      var isValid = $.validate.form(this);\r\n"
                   << "      return isValid;\r\n"
                   << "   });\r\n";
            break;
        }
    }
    if (!WebStorage)
        return script;

    const wxString type = WebStorageType == 0 ? "local" : WebStorageType == 1 ? "session" : "";
    wxString store;
    for (CZelvanObject* member : members)
    {
        // The number tells the storage functions what kind of field it is: 0 for edit boxes and
        // text areas, 1 for buttons other than push buttons, 2 for combo boxes. Members of other
        // classes are not stored.
        int property = 0;
        if (auto* button = wxDynamicCast(member, CWebButton))
        {
            if (button->kind == CWebButton::KindPushButton)
                continue;
            property = 1;
        }
        else if (member->IsKindOf(wxCLASSINFO(CWebCombobox)))
            property = 2;
        else if (!member->IsKindOf(wxCLASSINFO(CWebEditbox)) && !member->IsKindOf(wxCLASSINFO(CWebTextArea)))
            continue;
        const wxString call = wxString::Format("Value('%s', '%s', %d);\r\n", EscapeJavaScriptString(member->Name),
                                               type, property);
        // An edit box "Email" with local storage gives LoadValue('Email', 'local', 0). The load
        // calls run when the page is ready, while the matching store calls are gathered for the
        // submit handler.
        script << "   Load" << call;
        store << "      Store" << call;
    }
    script << selector << "   {\r\n" << store << "      return true;\r\n   });\r\n";
    return script;
}

void CWebForm::IncludeResource(wxArrayString& resources)
{
    // The storage code in the document-ready script is written with jQuery. AddIfUnique keeps
    // several forms on one page from listing the file twice.
    if (WebStorage)
        AddIfUnique(resources, "jquery-1.7.2.min.js");
}

// Having nothing to do counts as success: an unchanged form, no background image, or an image
// given by URL. False comes only from the last step, when no target path could be formed or the
// copy failed.
bool CWebForm::CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified)
{
    if (onlyModified && !FilesModified)
        return true;
    CopyObjectSpecificEventFiles(outputFolder);
    GenerateBackgroundImage(outputFolder);
    // An image given by URL stays where it is, so there is no local file to copy.
    if (BackgroundImage.empty() || IsURL(BackgroundImage))
        return true;
    const wxString subFolder = PrepareImagesFolder(outputFolder, BackgroundImage);
    const wxString folder = subFolder.empty() ? outputFolder : SafeJoinPath(outputFolder, subFolder);
    // An empty folder or an empty joined path means that no acceptable target exists. It is
    // carried through to the check below, so nothing is written in that case.
    const wxString target = folder.empty() ? wxString() : SafeJoinPath(folder, StripFileName(BackgroundImage));
    return !target.empty() && CAtomicFileWriter::CopyFile(BackgroundImage, target);
}
