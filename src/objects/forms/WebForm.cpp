/*
 * Holds a form on a page together with the objects laid inside it, which it knows by their IDs in
 * MemberIds and looks up again through the document at each use. Layout works from the members'
 * rectangles: moving the form carries them along and may widen it to hold them. The order of the
 * IDs is a layer order that the OnLayout methods change. The settings pass through
 * CommonConstruct, Clone and Serialize, so a new stored setting needs a place in all three. Remove
 * takes the members with it and ends by deleting the form.
 */
#include "objects/forms/WebForm.h"

#include <wx/intl.h>

#include <algorithm>
#include <climits>

#include "document/ObjectFileRecord.h"
#include "document/ObjectKindRegistry.h"
#include "document/PropertyDialogs.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/Border.h"
#include "foundation/FileVersions.h"
#include "foundation/Geometry.h"
#include "foundation/StringFunctions.h"
#include "foundation/Style.h"
#include "foundation/wxSerialize.h"
#include "objects/forms/WebButton.h"
#include "objects/forms/WebCombobox.h"
#include "objects/forms/WebEditbox.h"
#include "objects/forms/WebFileUpload.h"
#include "objects/forms/WebTextArea.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebForm, CZelvanObject);

namespace
{
CZelvanObject* NewWizardForm(const wxRect& rect, int, CZelvanView*)
{
    return new CWebForm(rect);
}

// A form drawn with the wizard tool is built in the form wizard.
bool WebFormWizardFirstUse(CZelvanObject* object, CZelvanView* view)
{
    CWebForm* form = wxDynamicCast(object, CWebForm);
    return form && form->RunWizard(view);
}

// Constructing this static object does the registering, so nothing else needs to refer to it. The
// kind gets a second tool, 16059, which creates the form through NewWizardForm and has
// WebFormWizardFirstUse as its follow-up.
const CObjectKindRegistrar s_webFormKind(
    MakeObjectKind<CWebForm>(16011, "Form", 7, nullptr).AddTool(16059, &NewWizardForm, &WebFormWizardFirstUse, true));

const char* const WebFormPlaceholderAddress = "yourname@yourdomain.com";

// The widest border the inspector sets.
constexpr int WebFormMaxBorderWidth = 99;

// Blanks and hyphens are not kept in a form's name.
wxString WebFormCleanName(wxString name)
{
    // "Contact-us form" becomes "Contact_us_form". The name is taken by value, so the caller's
    // string is not changed.
    name.Replace(" ", "_");
    name.Replace("-", "_");
    return name;
}
} // namespace

CWebForm::CWebForm()
{
    CommonConstruct();
}

CWebForm::CWebForm(const wxRect& rect)
    : CZelvanObject(rect)
{
    CommonConstruct();
}

CWebForm::~CWebForm() = default;

// Both constructors call this from their bodies, after the CZelvanObject constructor has run, so
// the values set here win over the base's defaults.
void CWebForm::CommonConstruct()
{
    MemberIds.Clear();
    HiddenFields.Clear();
    RenderList = nullptr;
    FormName.clear();
    EncodingType = "text/plain";
    Action = wxString("mailto:") + WebFormPlaceholderAddress;
    Method = 0;
    Target.clear();
    ReservedText.clear();
    EnableFormProcessor = false;
    EmailAddress = WebFormPlaceholderAddress;
    Message = _("Values submitted from web site form:");
    Subject = _("Website form");
    SuccessPage.clear();
    ErrorPage.clear();
    AcceptCharset.clear();
    EmailCC.clear();
    EmailBCC.clear();
    UploadFilesToFolder = false;
    Csv = false;
    CsvFileName = "./formdata.csv";
    UploadFolder = "upload";
    UploadMaxFileSize.clear();
    CsvSeparator = 0;
    AutoResponder = false;
    AutoResponderFrom.clear();
    AutoResponderMessage.clear();
    AutoResponderSubject.clear();
    MySQL = false;
    MySQLServer.clear();
    MySQLDatabase.clear();
    MySQLTable.clear();
    MySQLUserName.clear();
    MySQLPassword.clear();
    KeepUploadFileNames = false;
    WebStorage = false;
    WebStorageType = 0;
    Overflow = 0;
    HorizontalScrollBar = false;
    VerticalScrollBar = false;
    Highlight = false;
    TabOrder = false;
    FormBackgroundCache = wxImage();

    BackgroundMode = 0;
    BackgroundColor = wxColour(243, 245, 248);
    GradientColor = wxColour(243, 245, 248);
    BackgroundImage.clear();
    BorderWidth = 0;
    BorderColor = wxColour(0, 0, 0);
    BorderStyle = 2;
    HorizontalAlign = 0;
    VerticalAlign = 0;
}

wxString CWebForm::GetName()
{
    return "Form";
}

int CWebForm::GetImageIndex()
{
    return 7;
}

// ---------------------------------------------------------------------------
// Assets and links

int CWebForm::GetAssetCount()
{
    // The background image is the form's one asset, which is why the two methods below ignore the
    // index.
    return BackgroundImage.empty() ? 0 : 1;
}

wxString CWebForm::GetAssetFileName(int)
{
    return BackgroundImage;
}

void CWebForm::SetAssetFileName(int, wxString& file)
{
    BackgroundImage = file;
    AssetsModified = true;
    // Drops the cached background, which would otherwise still show the former file.
    FreeMemory();
}

int CWebForm::GetURLCount()
{
    // Both page addresses are reported even when empty. Index 0 is the success page, and any other
    // index is taken as the error page.
    return 2;
}

wxString CWebForm::GetURL(int index)
{
    return index == 0 ? SuccessPage : ErrorPage;
}

void CWebForm::SetURL(int index, wxString& url)
{
    if (index == 0)
        SuccessPage = url;
    else
        ErrorPage = url;
}

void CWebForm::SetFillColor(wxColour&) {}
void CWebForm::OnEditProperties() {}
void CWebForm::OnLButtonDown(CZelvanView*, wxMouseEvent&, const wxPoint&) {}

void CWebForm::FreeMemory()
{
    FormBackgroundCache = wxImage();
    CZelvanObject::FreeMemory();
}

// ---------------------------------------------------------------------------
// Membership

bool CWebForm::AddObject(int id)
{
    // Keeps the form itself and duplicates out of the list. Serialize fills the list without this
    // test, so ResolveMembers has to check again.
    if (id == ObjectID || MemberIds.Index(id) != wxNOT_FOUND)
        return false;
    MemberIds.Add(id);
    return true;
}

bool CWebForm::RemoveObject(int id)
{
    const int index = MemberIds.Index(id);
    if (index == wxNOT_FOUND)
        return false;
    MemberIds.RemoveAt(index);
    return true;
}

// Returns the members in list order, in a fresh vector. IDs that find no object are skipped but
// stay in MemberIds, so the result can be shorter than the list. Without a document or page it is
// empty.
std::vector<CZelvanObject*> CWebForm::ResolveMembers()
{
    std::vector<CZelvanObject*> members;
    if (!Document || !PageItem)
        return members;
    members.reserve(MemberIds.GetCount());
    for (int id : MemberIds)
    {
        CZelvanObject* member = Document->GetObjectFromID(PageItem, id);
        // A damaged list may name the form itself or an id twice.
        if (!member || member == this || std::find(members.begin(), members.end(), member) != members.end())
            continue;
        members.push_back(member);
    }
    return members;
}

// Tests whether a rectangle lies wholly within the form's border. A form at 10,10 of 100 x 50 with
// a border of 2 leaves an area from 12 to 107 across: a last column of 107 is inside, 108 is not.
// The caller's rect is normalized in place.
bool CWebForm::InDropArea(wxRect& rect)
{
    wxRect area = Rect;
    if (BorderWidth > 0)
        area.Deflate(BorderWidth);
    NormalizeRect(area);
    NormalizeRect(rect);
    // The inner edges are inside: a form shrunk onto its members (MoveTo)
    // still holds them.
    return rect.x >= area.x && rect.y >= area.y && rect.x + rect.width - 1 <= area.x + area.width - 1
           && rect.y + rect.height - 1 <= area.y + area.height - 1;
}

// Finds the smallest box round the members, border included. One member at 20,30 of 100 x 40 with
// a border of 2 spans 18 to 121 and 28 to 71, giving 18,28 of 104 x 44. For an empty list the rect
// is still written but holds just the starting values, so callers must test the result.
bool CWebForm::GetBoundingFormRect(wxRect& rect)
{
    int left = 32767;
    int top = 32767;
    int right = 0;
    int bottom = 0;
    for (CZelvanObject* member : ResolveMembers())
    {
        wxRect r = member->Rect;
        NormalizeRect(r);
        left = std::min(left, r.x);
        top = std::min(top, r.y);
        right = std::max(right, r.x + r.width - 1);
        bottom = std::max(bottom, r.y + r.height - 1);
    }
    if (BorderWidth > 0)
    {
        left -= BorderWidth;
        top -= BorderWidth;
        right += BorderWidth;
        bottom += BorderWidth;
    }
    rect = wxRect(left, top, right - left + 1, bottom - top + 1);
    return !MemberIds.IsEmpty();
}

// Compares the last column and row of the form with those of its content: a form ending at 209
// with content up to 259 needs the horizontal bar. The left and top need no test, because MoveTo
// stretches the form over them whatever Overflow is.
void CWebForm::NeedScrollBars()
{
    HorizontalScrollBar = false;
    VerticalScrollBar = false;
    wxRect box;
    if (!GetBoundingFormRect(box))
        return;
    HorizontalScrollBar = Rect.x + Rect.width - 1 < box.x + box.width - 1;
    VerticalScrollBar = Rect.y + Rect.height - 1 < box.y + box.height - 1;
}

void CWebForm::MoveTo(wxRect const& rect, CZelvanView* view)
{
    CWebFormVisit visit(*this);
    // A member may itself be a form, so this method can be reached again while it runs. Nothing is
    // moved when the visit is not entered, nor while TabOrder is set.
    if (TabOrder || !visit.Entered())
        return;
    if (rect.x < 0 || rect.y < 0 || rect.x + rect.width - 1 < 0 || rect.y + rect.height - 1 < 0)
        return;

    // An unchanged right edge means the left edge was dragged, so the members stay. From x 10,
    // width 100 to x 30, width 80 the edge remains at 110 and dx becomes 0; with the width kept at
    // 100, dx is 20 and the members follow. The vertical step works alike.
    int dx = rect.x - Rect.x;
    if (Rect.x + Rect.width == rect.x + rect.width)
        dx = 0;
    int dy = rect.y - Rect.y;
    if (Rect.y + Rect.height == rect.y + rect.height)
        dy = 0;

    int left = rect.x;
    int top = rect.y;
    int right = rect.x + rect.width - 1;
    int bottom = rect.y + rect.height - 1;
    wxRect box;
    if (GetBoundingFormRect(box))
    {
        // The members have not moved yet, so their box is shifted by hand to where they will be.
        // Taking the box after the loop below would count the shift twice.
        box.Offset(dx, dy);
        left = std::min(left, box.x);
        top = std::min(top, box.y);
        // With Overflow 0 the form cannot end before its content: shrunk to end at 150 with a
        // member reaching 180, it ends at 180. Other settings let the content stick out to the
        // right and below.
        if (Overflow == 0)
        {
            right = std::max(right, box.x + box.width - 1);
            bottom = std::max(bottom, box.y + box.height - 1);
        }
    }

    if (dx != 0 || dy != 0)
    {
        for (CZelvanObject* member : ResolveMembers())
        {
            // The lock is lifted for this one step, so that a locked member goes along with its
            // form, and then put back as it was.
            const bool locked = member->Locked;
            member->Locked = false;
            member->MoveTo(wxRect(member->Rect.x + dx, member->Rect.y + dy, member->Rect.width, member->Rect.height),
                           view);
            member->Locked = locked;
        }
    }
    CZelvanObject::MoveTo(wxRect(left, top, right - left + 1, bottom - top + 1), view);
}

void CWebForm::OnLayoutMovetoFront(int id)
{
    // The end of the list is the front. An ID that is not a member is not added, because
    // RemoveObject returns false for it.
    if (RemoveObject(id))
        MemberIds.Add(id);
}

void CWebForm::OnLayoutMovetoBack(int id)
{
    if (RemoveObject(id))
        MemberIds.Insert(id, 0);
}

void CWebForm::OnLayoutMoveForward(int id)
{
    const int j = MemberIds.Index(id);
    if (j == wxNOT_FOUND)
        return;
    MemberIds.RemoveAt(j);
    // After the removal, index j + 1 lies one place past the former neighbour: moving 7 in 5, 7, 9
    // gives 5, 9, 7. For the last member the minimum caps the index at the shortened list's end,
    // so it stays last.
    MemberIds.Insert(id, std::min<size_t>(size_t(j) + 1, MemberIds.GetCount()));
}

void CWebForm::OnLayoutMoveBack(int id)
{
    const int j = MemberIds.Index(id);
    if (j == wxNOT_FOUND)
        return;
    MemberIds.RemoveAt(j);
    // Moving 9 in 5, 7, 9 removes index 2 and inserts at 1, giving 5, 9, 7. The first two
    // positions both lead to 0, which also keeps j - 1 from going below zero.
    MemberIds.Insert(id, j <= 1 ? 0 : size_t(j) - 1);
}

// ---------------------------------------------------------------------------
// Copies and removal

void CWebForm::ResetUniqueName()
{
    // Layers are forms only in the editor and have no form name of their own.
    if (!PageItem || GetClassInfo() != wxCLASSINFO(CWebForm))
        return;
    // The form renames itself just when one before it in the page's list has the same name, so the
    // earliest holder keeps it. Names of later forms are collected as well, so that the number
    // chosen does not collide with them.
    const wxString own = GetFormName();
    std::vector<wxString> names;
    bool earlier = true;
    bool taken = false;
    for (const CZelvanObject* object : PageItem->Page.Objects)
    {
        if (object == this)
        {
            earlier = false;
            continue;
        }
        // The exact class is compared, so derived classes are passed over; this also makes the
        // cast below valid.
        if (!object || object->GetClassInfo() != wxCLASSINFO(CWebForm))
            continue;
        const wxString name = static_cast<const CWebForm*>(object)->GetFormName();
        names.push_back(name);
        taken = taken || (earlier && name == own);
    }
    if (taken)
        FormName = wxString::Format("%s%zu", own, FirstFreeNumberedName(own, names, false));
}

CZelvanObject* CWebForm::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    CWebForm* copy = new CWebForm(Rect);
    CloneBaseMembers(copy);
    // The IDs are copied as they are, so the copy starts out naming the same members as the
    // original.
    copy->MemberIds = MemberIds;
    copy->HiddenFields = HiddenFields;
    // The copy shares the original's name; ResetUniqueName is what tells them apart.
    copy->FormName = FormName;
    copy->EncodingType = EncodingType;
    copy->Action = Action;
    copy->Method = Method;
    copy->BackgroundImage = BackgroundImage;
    copy->EnableFormProcessor = EnableFormProcessor;
    copy->EmailAddress = EmailAddress;
    copy->Message = Message;
    copy->Subject = Subject;
    copy->SuccessPage = SuccessPage;
    copy->ErrorPage = ErrorPage;
    copy->BorderWidth = BorderWidth;
    copy->BorderColor = BorderColor;
    copy->UploadFilesToFolder = UploadFilesToFolder;
    copy->Csv = Csv;
    copy->CsvFileName = CsvFileName;
    copy->UploadFolder = UploadFolder;
    copy->Overflow = Overflow;
    copy->ReservedText = ReservedText;
    copy->Repeat = Repeat;
    copy->HorizontalAlignment = HorizontalAlignment;
    copy->VerticalAlignment = VerticalAlignment;
    copy->MySQLDatabase = MySQLDatabase;
    copy->MySQLPassword = MySQLPassword;
    copy->MySQLServer = MySQLServer;
    copy->MySQLTable = MySQLTable;
    copy->MySQLUserName = MySQLUserName;
    copy->MySQL = MySQL;
    copy->AcceptCharset = AcceptCharset;
    copy->EmailCC = EmailCC;
    copy->EmailBCC = EmailBCC;
    copy->CsvSeparator = CsvSeparator;
    copy->AutoResponder = AutoResponder;
    copy->AutoResponderFrom = AutoResponderFrom;
    copy->AutoResponderMessage = AutoResponderMessage;
    copy->AutoResponderSubject = AutoResponderSubject;
    copy->WebStorageType = WebStorageType;
    copy->WebStorage = WebStorage;
    copy->Target = Target;
    copy->UploadMaxFileSize = UploadMaxFileSize;
    copy->KeepUploadFileNames = KeepUploadFileNames;
    copy->Events = Events;
    return PlaceClone(copy, document, item);
}

// Deletes the form at the end, so it must have been created with new, and the caller must not use
// the pointer afterwards. Without a document or page the members are left alone and just the form
// goes.
void CWebForm::Remove(CZelvanPageItem* item)
{
    CZelvanDoc* doc = Document;
    if (doc && item)
    {
        // A ContainerID of -1 means the form lies in no other. Otherwise the outer form has to
        // forget this ID, or its list would name an object that no longer exists.
        if (ContainerID != -1)
        {
            CZelvanObject* container = doc->GetObjectFromID(item, ContainerID);
            if (container && container != this && container->IsKindOf(wxCLASSINFO(CWebForm)))
                static_cast<CWebForm*>(container)->RemoveObject(ObjectID);
        }
        // Off the page before the members are looked at: a damaged list that
        // names this form, directly or through another form, finds it no
        // more, so nothing is entered or deleted twice.
        CZelvanObjectList& objects = item->Page.Objects;
        if (std::find(objects.begin(), objects.end(), this) != objects.end())
            doc->Remove(item, this);
    }
    while (!MemberIds.IsEmpty())
    {
        const int id = MemberIds[0];
        // The ID leaves the list before its object is touched, so every pass shortens the list and
        // the loop ends even when an ID finds nothing.
        MemberIds.RemoveAt(0);
        CZelvanObject* member = doc && item ? doc->GetObjectFromID(item, id) : nullptr;
        if (!member || member == this)
            continue;
        doc->Remove(item, member);
        // The member has left this form already; it must not look for it.
        member->ContainerID = -1;
        member->Remove(item);
    }
    delete this;
}

// ---------------------------------------------------------------------------
// The record

bool CWebForm::Serialize(wxSerialize& archive)
{
    // Reading and writing share one sequence of fields, so its order is the file format: moving or
    // inserting an item makes existing records unreadable. Later additions belong at the end,
    // behind a version test.
    if (!CZelvanObject::Serialize(archive))
        return false;
    const bool storing = archive.IsStoring();
    auto item = [&](auto& value) { archive.Transfer(value); };

    if (storing)
    {
        archive.WriteInt(int(MemberIds.GetCount()));
        for (int id : MemberIds)
            archive.WriteInt(id);
    }
    else
    {
        MemberIds.Clear();
        int count = 0;
        if (!archive.ReadInt(count))
            return false;
        // Each id is a tagged int of five bytes at least.
        if (count < 0 || !archive.CheckCount(wxUint32(count), 5, wxSerialize::MaxArrayCount))
        {
            archive.LogError(wxSerialize::ErrorIllegal, wxSerialize::MsgRecordSize);
            return false;
        }
        for (int i = 0; i < count; ++i)
        {
            int id = 0;
            if (!archive.ReadInt(id))
                return false;
            MemberIds.Add(id);
        }
    }
    SerializeStringArray(archive, HiddenFields);
    item(FormName);
    if (!storing)
        FormName = WebFormCleanName(FormName);
    item(EncodingType);
    item(Action);
    item(Method);
    SerializeObjectFileName(archive, Document, BackgroundImage);
    item(EnableFormProcessor);
    item(EmailAddress);
    item(Message);
    item(Subject);
    item(SuccessPage);
    item(ErrorPage);
    item(BorderWidth);
    // A border wider than the inspector sets would overflow the members'
    // layout and the wrapper's size.
    if (!storing)
        BorderWidth = std::clamp(BorderWidth, 0, WebFormMaxBorderWidth);
    SerializeColor(archive, BorderColor);
    item(UploadFilesToFolder);
    item(Csv);
    item(CsvFileName);
    item(UploadFolder);
    item(Overflow);
    item(ReservedText);
    item(Repeat);
    item(HorizontalAlignment);
    item(VerticalAlignment);
    item(MySQLDatabase);
    item(MySQLPassword);
    item(MySQLServer);
    item(MySQLTable);
    item(MySQLUserName);
    item(MySQL);
    item(AcceptCharset);
    item(EmailCC);
    item(EmailBCC);
    // Older records end before these fields, which then keep the values they had before reading.
    // Writing always includes them.
    if (storing || GetArchiveBodyVersion(archive) >= BodyVersionFormStorageTarget)
    {
        item(CsvSeparator);
        item(AutoResponder);
        item(AutoResponderFrom);
        item(AutoResponderMessage);
        item(AutoResponderSubject);
        item(WebStorageType);
        item(WebStorage);
        item(Target);
        item(UploadMaxFileSize);
        item(KeepUploadFileNames);
    }
    // A background loaded earlier may belong to another file name than the one just read.
    if (!storing)
        FormBackgroundCache = wxImage();
    // Failures of the single items above are not tested one by one; they show up here.
    return archive.IsOk();
}

void CWebForm::SerializeFileContents(wxSerialize& archive)
{
    SerializeObjectFileContents(archive, Document, BackgroundImage);
}

// Hands over the password and blanks it in the object. The caller has to keep the array and pass
// it to RestoreTemplateSecrets, or the form loses its password.
wxArrayString CWebForm::TakeTemplateSecrets()
{
    wxArrayString secrets;
    secrets.Add(MySQLPassword);
    MySQLPassword.clear();
    return secrets;
}

void CWebForm::RestoreTemplateSecrets(const wxArrayString& secrets)
{
    // Relies on the position that TakeTemplateSecrets gave the password. An empty array leaves the
    // current one alone.
    if (!secrets.empty())
        MySQLPassword = secrets[0];
}

// ---------------------------------------------------------------------------
// Border styles

int CWebForm::BorderIndexFromFormStyle(int formStyle)
{
    // The form's styles 0 to 7 become border indexes 1 to 8, and anything else means no border.
    // The default style 2 gives index 3.
    if (formStyle < 0 || formStyle > 7)
        return CBorder::StyleNone;
    return formStyle + 1;
}

int CWebForm::BorderIndexFromTextStyle(int textStyleBorder)
{
    // Text styles count one higher than the border indexes, so 1 to 9 become 0 to 8: a text
    // style's 4 and a form's 2 both give index 3.
    if (textStyleBorder < 1 || textStyleBorder > 9)
        return CBorder::StyleNone;
    return textStyleBorder - 1;
}

int CWebForm::GetFormBorderIndex()
{
    // A text style with a border of its own overrides the form's. Its 0 means that it sets none,
    // and the form's BorderStyle then applies.
    if (const CStyle* style = FindTextStyle())
        if (style->BorderStyle != 0)
            return BorderIndexFromTextStyle(style->BorderStyle);
    return BorderIndexFromFormStyle(BorderStyle);
}

bool HasTabIndex(CZelvanObject* object)
{
    // A null object gives false. IsKindOf accepts derived classes too, unlike the exact comparison
    // in ResetUniqueName.
    return object
           && (object->IsKindOf(wxCLASSINFO(CWebButton)) || object->IsKindOf(wxCLASSINFO(CWebCombobox))
               || object->IsKindOf(wxCLASSINFO(CWebEditbox)) || object->IsKindOf(wxCLASSINFO(CWebFileUpload))
               || object->IsKindOf(wxCLASSINFO(CWebTextArea)));
}

// The form wizard, opened by the program around the model.
bool CWebForm::RunWizard(CZelvanView* view)
{
    // The view is stored before the wizard starts; a null one leaves the current View in place.
    if (view)
        View = view;
    // RunFormWizard is a hook that may be unset, and the result is then false, as when the wizard
    // itself returns false.
    return CPropertyDialogs::RunFormWizard && CPropertyDialogs::RunFormWizard(*this);
}
