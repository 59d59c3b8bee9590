/*
 * Gives page objects their common behaviour: default state, the record in the project file, the
 * local files they refer to, colours taken from containers, and selecting, moving and resizing in
 * the editor. Many methods are empty answers for other kinds to replace. The geometry rests on
 * Rect, which is stored unturned, with Angle applied afterwards about its centre; handles are
 * found on the unturned rectangle and then turned, and a dragged point is turned back before use.
 * Resizing ends in MoveTo, which repaints and marks the document. Containers are looked up by ID
 * through the document, so walks up the chain are bounded against loops.
 */
#include "document/ZelvanObject.h"

#include "document/DocumentHost.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>

#include "document/ObjectKindRegistry.h"
#include "document/PageView.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanImage.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/ArchivedBounds.h"
#include "foundation/FileVersions.h"
#include "foundation/Geometry.h"
#include "foundation/PictureHeader.h"
#include "foundation/SafePath.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"
#include "foundation/wxSerialize.h"
#include "platform/AtomicFileWriter.h"


#include <algorithm>
#include <atomic>
#include <climits>
#include <functional>
#include <string_view>

wxIMPLEMENT_DYNAMIC_CLASS(CZelvanObject, wxObject);

// The base kind can be created by its class name; no tool places it.
REGISTER_OBJECT_KIND(CZelvanObject, NoToolID, "Unknown", 0, nullptr);

namespace
{
// Containers nest only a few levels; a longer chain can only come from a
// damaged file that makes objects contain each other.
constexpr int MaxContainerDepth = 64;

// Depth of GetDocumentBackgroundColor calls in progress, so that a damaged
// chain of transparent containers cannot recurse without end.
int g_backgroundColorDepth = 0;

// A record may hold a negative width or height. The geometry works on this copy with its sides put
// in order, so the stored rectangle stays as it is.
wxRect Normalized(const wxRect& rect)
{
    wxRect result(rect);
    NormalizeRect(result);
    return result;
}

// The four corners of the stored rectangle, turned back by the angle about
// its centre (x + w/2, y + h/2).
void GetTurnedCorners(const wxRect& rect, int angle, wxPoint corners[4])
{
    const int x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    // The right and bottom corners are the last pixels inside: x 10 with width 100 gives 109.
    corners[0] = wxPoint(x, y);
    corners[1] = wxPoint(x + w - 1, y);
    corners[2] = wxPoint(x + w - 1, y + h - 1);
    corners[3] = wxPoint(x, y + h - 1);
    RotatePoints(corners, 4, wxPoint(x + w / 2, y + h / 2), -angle);
}

// Bounding box of the turned corners; the search starts from 32767 for the
// smallest and 0 for the largest values.
wxRect BoundsOfTurnedCorners(const wxRect& rect, int angle)
{
    wxPoint corners[4];
    GetTurnedCorners(rect, angle, corners);
    int minX = 32767, minY = 32767, maxX = 0, maxY = 0;
    for (const wxPoint& p : corners)
    {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // A wxRect made from two points includes both, so corners at 10 and 109 give a width of 100,
    // which matches the w - 1 used for the corners.
    return wxRect(wxPoint(minX, minY), wxPoint(maxX, maxY));
}

// The container the object names, when the document finds it.
CZelvanObject* FindContainer(CZelvanObject* object)
{
    // An ID of -1 means the object is in no container. An object that names itself is treated the
    // same way; loops over several objects are left to the callers, which count their depth.
    if (object->ContainerID == -1 || !object->Document || !object->PageItem)
        return nullptr;
    CZelvanObject* container = object->Document->GetObjectFromID(object->PageItem, object->ContainerID);
    return container == object ? nullptr : container;
}
// The site subfolder that files of this name's extension are published into.
// An object's name becomes its element's id and part of the selectors and
// scripts that address it: a name read from a record is held to the
// characters the inspector's row lets through (a blank stays, as the page
// name a name may start with can have one) and to a length no page needs.
constexpr size_t MaxObjectNameLength = 255;

void HoldObjectName(wxString& name)
{
    if (name.length() > MaxObjectNameLength)
        name.Truncate(MaxObjectNameLength);
    static const wxString refused = "'/<>?\\|*:";
    for (wxString::iterator it = name.begin(); it != name.end(); ++it)
    {
        // Control characters, including those from 0x80 to 0x9F, and the refused signs are
        // replaced one for one, so "a/b" becomes "a_b" and the length stays the same.
        const wxUint32 code = (*it).GetValue();
        if (code < 32 || code == 127 || (code >= 0x80 && code < 0xA0) || refused.Find(*it) != wxNOT_FOUND)
            *it = '_';
    }
}

wxString PublishSubFolder(const wxString& fileName)
{
    return CZelvanObject::GetSafePublishSubFolder(fileName);
}
} // namespace

wxStockCursor HandleCursorType(int handle, int angle)
{
    if (angle != 0)
    {
        // Handles are numbered clockwise from the top-left corner, so each turn of about 45
        // degrees moves a handle on by one step. The order of the tests matters: once the positive
        // sectors are ruled out, "angle >= -74" stands for -30 to -74 alone. Those angles take
        // seven steps forward, which is the same as one step back.
        int steps;
        if (angle >= -29 && angle <= 29)
            steps = 0;
        else if (angle >= 30 && angle <= 74)
            steps = 1;
        else if (angle >= 75 && angle <= 119)
            steps = 2;
        else if (angle >= 120 && angle <= 164)
            steps = 3;
        else if (angle >= 165)
            steps = 4;
        else if (angle >= -74)
            steps = 7;
        else if (angle >= -119)
            steps = 6;
        else if (angle >= -164)
            steps = 5;
        else
            steps = 4;
        if (handle >= 1 && handle <= 8)
        {
            // Handle 2, the top middle, at 90 degrees moves two steps to 4 and gets the left-right
            // cursor. Handle 7 at -45 degrees gives 14, which wraps to 6, the up-down cursor.
            handle += steps;
            while (handle > 8)
                handle -= 8;
        }
    }
    switch (handle)
    {
    case 1:
    case 5:
        return wxCURSOR_SIZENWSE;
    case 2:
    case 6:
        return wxCURSOR_SIZENS;
    case 3:
    case 7:
        return wxCURSOR_SIZENESW;
    case 4:
    case 8:
        return wxCURSOR_SIZEWE;
    default:
        return wxCURSOR_NONE;
    }
}

CZelvanObject::CZelvanObject()
    : Rect(0, 0, 0, 0)
{
    CommonConstruct();
}

CZelvanObject::CZelvanObject(const wxRect& rect)
    : Rect(rect)
{
    CommonConstruct();
}

CZelvanObject::~CZelvanObject()
{
    // The host is told first, while the object is still whole.
    GetDocumentHost().ForgetObject(this);
    LogoBitmap.reset();
    BackgroundBitmap.reset();
    BackgroundImageCache.reset();
    BoxShadowBitmap.reset();
    Events.Empty();
}

// Both constructors call this after setting Rect, which is why Rect is not touched here. Fields
// that an older record lacks keep the values set here when a new object is read, so changing a
// default also changes how old files look.
void CZelvanObject::CommonConstruct()
{
    TakeNewRevision();
    LogoWidth = 0;
    LogoHeight = 0;
    LogoBitmap.reset();
    BackgroundBitmap.reset();
    BackgroundImageCache.reset();
    Document = nullptr;
    View = nullptr;
    PageItem = nullptr;
    BackgroundColor = wxColour(255, 255, 255);
    BackgroundImage.clear();
    TextColor = wxColour();
    GradientColor = wxColour(255, 255, 255);
    GradientName = wxS("Aqua");
    ObjectID = -1;
    // FindContainer and Remove test for this value to see that there is no container.
    ContainerID = -1;
    GroupID = -1;
    ReservedValue = -1;
    Name.clear();
    Locked = false;
    InPlaceEditing = false;
    RefreshCache = true;
    HideSize = false;
    HideOpacity = false;
    Rotatable = false;
    TransparentBackground = true;
    OuterHTMLOnly = false;
    Visible = true;
    IgnoreShadowOffset = false;
    NoEmbeddedFiles = false;
    AssetsModified = false;
    FilesModified = false;
    AfterTagHTML.clear();
    InsideTagHTML.clear();
    BeforeTagHTML.clear();
    TabIndex.clear();
    Angle = 0;
    Opacity = 100;
    HorizontalAlign = -1;
    VerticalAlign = -1;
    ImageWithColor = false;
    BackgroundMode = 0;
    Repeat = 0;
    HorizontalAlignment = 0;
    VerticalAlignment = 0;
    ShadowOffsetX = 0;
    ShadowOffsetY = 0;
    ShadowOpacity = 50;
    ShadowColor = wxColour(0, 0, 0);
    Style.clear();
    BorderStyle = 0;
    BorderWidth = 0;
    GradientStyle = 0;
    BorderRadius = 0;
    BorderColor = wxColour();
    PatternStyle = 0;
    CustomStyleHTML.clear();
    BoxShadowBlur = 0;
    BoxShadowOffsetX = 0;
    BoxShadowOffsetY = 0;
    BoxShadowColor = wxColour(0, 0, 0);
    Resizing = false;
    Events.Empty();
    BoxShadowBitmap.reset();
}

// ---------------------------------------------------------------------------
// Simple answers of the base kind

wxString CZelvanObject::GetName() { return "Unknown"; }
int CZelvanObject::GetImageIndex() { return 0; }

// Only the value and the refresh flag change: no view is told, and the angle is not held to the
// range that Serialize applies when reading.
void CZelvanObject::SetAngle(int angle)
{
    Angle = angle;
    RefreshCache = true;
}

int CZelvanObject::GetHorizontalAlign() { return HorizontalAlign; }
int CZelvanObject::GetVerticalAlign() { return VerticalAlign; }
void CZelvanObject::SetHorizontalAlign(int align) { HorizontalAlign = align; }
void CZelvanObject::SetVerticalAlign(int align) { VerticalAlign = align; }
int CZelvanObject::GetOpacity() { return Opacity; }

void CZelvanObject::SetModifiedAssets(bool modified)
{
    AssetsModified = modified;
    FilesModified = modified;
}

int CZelvanObject::GetAssetCount() { return 0; }
wxString CZelvanObject::GetAssetFileName(int) { return wxString(); }
void CZelvanObject::SetAssetFileName(int, wxString&) {}
void CZelvanObject::GetPreloadImages(wxArrayString&) {}
int CZelvanObject::GetURLCount() { return 0; }
wxString CZelvanObject::GetURL(int) { return wxString(); }
void CZelvanObject::SetURL(int, wxString&) {}

// Hands the local files the object refers to over to the visitor, which may put another path into
// the string or return false to have the reference dropped. Links are handled first, then the
// published files, the background image and the pictures that events set.
void CZelvanObject::VisitLocalFiles(const LocalFileVisit& visit)
{
    // Links first: an asset that is a link's file goes with its link.
    const int links = GetURLCount();
    for (int index = 0; index < links; ++index)
    {
        const wxString link = GetURL(index);
        if (!link.Contains("file://"))
            continue;
        // Publishing copies the file after the first "file://".
        wxString file = GetLinkedFile(link);
        if (file.empty())
            continue;
        const wxString before = file;
        if (!visit(file))
        {
            // SetURL takes its text by non-const reference, so even an empty link needs a named
            // string.
            wxString none;
            SetURL(index, none);
        }
        else if (file != before)
        {
            // Another file in its place; the rest of the link stays.
            wxString changed = link;
            // The last argument limits the replacement to the first occurrence, which is the file
            // the visitor was shown.
            changed.Replace("file://" + before, "file://" + file, false);
            SetURL(index, changed);
        }
    }
    VisitPublishedFiles(visit);
    // Unlike links, the background image and the event pictures are passed on without a check for
    // empty, so a visitor has to cope with an empty name.
    if (!visit(BackgroundImage))
        BackgroundImage.clear();
    for (CEventEx& event : Events)
    {
        if (event.Action == CEventEx::ActionSetImage && !visit(event.Value))
            event.Value.clear();
    }
}

void CZelvanObject::VisitPublishedFiles(const LocalFileVisit& visit)
{
    // The count changes as linked files go.
    for (int index = 0; index < GetAssetCount(); ++index)
    {
        wxString file = GetAssetFileName(index);
        const wxString before = file;
        if (!visit(file))
            file.clear();
        // Written back only when the visitor changed it, so a visit that merely looks at the files
        // leaves the object alone.
        if (file != before)
            SetAssetFileName(index, file);
    }
}

// Adds to whatever the list already holds, so a caller can gather the style names of many objects
// in one list without duplicates.
void CZelvanObject::GetStyles(wxArrayString& list)
{
    if (!Style.empty())
        AddIfUnique(list, Style);
    for (const CEventEx& event : Events)
    {
        if (event.Action == CEventEx::ActionSetStyle)
            AddIfUnique(list, event.Value);
    }
}

wxString CZelvanObject::GetCustomStyle() { return wxString(); }
void CZelvanObject::SetResizing(bool resizing) { Resizing = resizing; }
bool CZelvanObject::InDropArea(wxRect&) { return false; }
void CZelvanObject::IncludeResource(wxArrayString&) {}
wxString CZelvanObject::GetTheme() { return wxString(); }
void CZelvanObject::SetFillColor(wxColour&) {}

wxColour CZelvanObject::GetFillColor()
{
    // In this mode the object takes the colour behind it. A container in the same mode passes the
    // question on to its own container, and the depth count in GetDocumentBackgroundColor ends the
    // chain if it loops.
    if (BackgroundMode == 2)
        return GetDocumentBackgroundColor();
    return BackgroundColor;
}

void CZelvanObject::Draw(wxDC*) {}

void CZelvanObject::OnOpen(CZelvanView*) { OnEditProperties(); }
void CZelvanObject::OnEditProperties() {}
void CZelvanObject::OnEditClose(wxRichTextBuffer&) {}

// Makes a plain base object, so a kind with members of its own has to supply its own Clone. The
// IDs and the name are written after Add, so that those of the source win over anything set while
// adding. With a null document the copy is placed nowhere and belongs to the caller.
CZelvanObject* CZelvanObject::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    CZelvanObject* copy = new CZelvanObject(Rect);
    CloneBaseMembers(copy);
    if (document)
        document->Add(item, copy);
    copy->ObjectID = ObjectID;
    copy->ContainerID = ContainerID;
    copy->Name = Name;
    return copy;
}

// The last step of a clone whose object and members the caller has already made: CloneBaseMembers
// is not called here. Beyond what Clone does, it carries over the group and the lock. As there,
// the values follow Add so that they are the last ones written.
CZelvanObject* CZelvanObject::PlaceClone(CZelvanObject* copy, CZelvanDoc* document, CZelvanPageItem* item)
{
    if (document)
        document->Add(item, copy);
    copy->ObjectID = ObjectID;
    copy->ContainerID = ContainerID;
    copy->Name = Name;
    copy->Visible = Visible;
    copy->GroupID = GroupID;
    copy->Locked = Locked;
    return copy;
}

// Takes the object out of its container and then deletes it, so it must have been made with new
// and the caller must not use the pointer afterwards. The page's Objects list is not touched here.
void CZelvanObject::Remove(CZelvanPageItem* item)
{
    if (ContainerID != -1 && Document && item)
    {
        CZelvanObject* container = Document->GetObjectFromID(item, ContainerID);
        if (container && container != this)
            container->RemoveObject(ObjectID);
    }
    delete this;
}

void CZelvanObject::OnLButtonDown(CZelvanView*, wxMouseEvent&, const wxPoint&) {}
void CZelvanObject::OnLButtonUp(CZelvanView*, wxMouseEvent&, const wxPoint&) {}
void CZelvanObject::OnMouseMove(CZelvanView*, wxMouseEvent&, const wxPoint&) {}

bool CZelvanObject::IncludeEventAction(int action)
{
    for (const CEventEx& event : Events)
    {
        if (event.Action == action)
            return true;
    }
    return false;
}

bool CZelvanObject::CopyObjectSpecificEventFiles(wxString& outputFolder)
{
    bool ok = true;
    for (const CEventEx& event : Events)
    {
        // An event without a picture (one a template could not keep) has
        // nothing to copy.
        if (event.Action != CEventEx::ActionSetImage || event.Value.empty() || IsURL(event.Value))
            continue;
        const wxString subFolder = PrepareImagesFolder(outputFolder, event.Value);
        // This path has to name the same folder that PrepareImagesFolder has just made sure of,
        // which is why it is built from the subfolder that call returned.
        wxFileName target(outputFolder, wxEmptyString);
        if (!subFolder.empty())
            target.AppendDir(subFolder);
        target.SetFullName(StripFileName(event.Value));
        if (target.GetFullName().empty() || !CAtomicFileWriter::CopyFile(event.Value, target.GetFullPath()))
        {
            // The loop goes on after a failure, so one missing picture does not keep the others
            // from being copied; the result still tells the caller that something failed.
            wxLogError(_("The file \"%s\" could not be copied into the site."), event.Value);
            ok = false;
        }
    }
    return ok;
}

bool CZelvanObject::IncludePngFix() { return false; }
bool CZelvanObject::IncludeSwfObject() { return false; }

void CZelvanObject::DrawBackgroundImage(wxDC* dc, wxRect& rect, wxImage& image, wxBitmap* bitmap, wxString& file)
{
    // The caller's bitmap is left alone (it may still be in use); a bitmap of
    // the freshly loaded image is drawn instead.
    bool loaded = false;
    if (!image.IsOk())
    {
        if (!LoadBoundedPicture(image, FileNameMakeLocal(file)))
            return;
        if (image.HasMask() && !image.HasAlpha())
            image.InitAlpha();
        loaded = true;
    }
    // A call without a device still leaves the loaded picture in image for the caller.
    if (!dc)
        return;
    wxBitmap drawn = (!loaded && bitmap && bitmap->IsOk()) ? *bitmap : wxBitmap(image);
    if (!drawn.IsOk())
        return;
    // The picture is drawn at its own size from the top-left corner, and the clipping cuts off
    // what reaches beyond the rectangle.
    wxDCClipper clip(*dc, rect);
    dc->DrawBitmap(drawn, rect.x, rect.y, false);
}

bool CZelvanObject::IncludePopupScript() { return false; }
bool CZelvanObject::UseDIV() { return true; }

// ---------------------------------------------------------------------------
// The object record

bool CZelvanObject::Serialize(wxSerialize& archive)
{
    // The record carries no field names, so writing and reading must go through the fields in
    // exactly the same order; a field moved on one side shifts everything after it.
    // BackgroundImage, BorderWidth and TextColor, among others, are not part of this base record.
    if (archive.IsStoring())
    {
        archive << ObjectID << ContainerID << GroupID;
        archive << Rect.x << Rect.y << Rect.width << Rect.height;
        SerializeColor(archive, BackgroundColor);
        archive << TransparentBackground << HorizontalAlign << VerticalAlign;
        archive << AfterTagHTML << InsideTagHTML << BeforeTagHTML;
        archive << Locked << Name << Visible << Angle;
        SerializeObjectArray(archive, Events);
        archive << AssetsModified << FilesModified << Style << BorderStyle << ReservedValue;
        archive << TabIndex << BackgroundMode << Repeat << HorizontalAlignment << VerticalAlignment;
        archive << NoEmbeddedFiles;
        archive << CustomStyleHTML << Opacity << BorderRadius;
        archive << BoxShadowBlur << BoxShadowOffsetX << BoxShadowOffsetY;
        SerializeColor(archive, BoxShadowColor);
        SerializeColor(archive, GradientColor);
        archive << GradientName << GradientStyle << ImageWithColor;
        return archive.IsOk();
    }

    // Without a document in the archive, the object keeps the one it has.
    if (archive.Document)
        Document = archive.Document;
    archive >> ObjectID >> ContainerID >> GroupID;
    for (int* side : {&Rect.x, &Rect.y, &Rect.width, &Rect.height})
        TransferBounded(archive, *side, -MaxArchivedCoordinate, MaxArchivedCoordinate);
    SerializeColor(archive, BackgroundColor);
    archive >> TransparentBackground >> HorizontalAlign >> VerticalAlign;
    archive >> AfterTagHTML >> InsideTagHTML >> BeforeTagHTML;
    archive >> Locked >> Name >> Visible;
    // Turned once or less either way: an angle is negated and turned into
    // sines, which a value near the ends of int overflows.
    TransferBounded(archive, Angle, -360, 360);
    // The count is bounded and reading stops at the first broken record.
    if (!SerializeObjectArray(archive, Events))
        return false;
    archive >> AssetsModified >> FilesModified >> Style >> BorderStyle >> ReservedValue;
    archive >> TabIndex >> BackgroundMode >> Repeat >> HorizontalAlignment >> VerticalAlignment;
    archive >> NoEmbeddedFiles;
    // Older records end with NoEmbeddedFiles. Reading on would take bytes of whatever follows, so
    // the fields below keep their present values, such as an opacity of 100 in a new object. A
    // field added to the record later needs a version test of its own.
    if (GetArchiveBodyVersion(archive) >= BodyVersionObjectBaseExtras)
    {
        archive >> CustomStyleHTML >> Opacity;
        TransferBounded(archive, BorderRadius, 0, MaxArchivedSpacing);
        TransferBounded(archive, BoxShadowBlur, 0, MaxArchivedBlur);
        TransferBounded(archive, BoxShadowOffsetX, -MaxArchivedSpacing, MaxArchivedSpacing);
        TransferBounded(archive, BoxShadowOffsetY, -MaxArchivedSpacing, MaxArchivedSpacing);
        SerializeColor(archive, BoxShadowColor);
        SerializeColor(archive, GradientColor);
        archive >> GradientName >> GradientStyle >> ImageWithColor;
    }
    HoldObjectName(Name);
    return archive.IsOk();
}

void CZelvanObject::SerializeFileContents(wxSerialize&) {}

wxRect CZelvanObject::GetPosition() { return Rect; }
wxRect CZelvanObject::GetRealRect() { return GetPosition(); }

CZelvanObject::ShadowSettings CZelvanObject::GetShadowSettings()
{
    // A style that is found supplies the whole shadow, even when it has none; its values are not
    // mixed with the object's own.
    if (const CStyle* style = FindTextStyle())
        return {style->ShadowBlur, style->ShadowOffsetX, style->ShadowOffsetY, style->ShadowColor};
    return {BoxShadowBlur, BoxShadowOffsetX, BoxShadowOffsetY, BoxShadowColor};
}

int CZelvanObject::GetExtraSpace()
{
    const ShadowSettings shadow = GetShadowSettings();
    if (shadow.IsNone())
        return 0;
    // Room for the larger of the two offsets plus one and a half times the blur: offsets 4 and 6
    // with blur 10 give 6 + 15 = 21.
    return std::max(shadow.OffsetX, shadow.OffsetY) + Round(shadow.Blur * 1.5);
}

int CZelvanObject::GetBorderWidth()
{
    if (const CStyle* style = FindTextStyle())
    {
        // A style keeps its border width as text. Blanks are skipped, then a sign and the digits
        // are taken and the rest is ignored: " 12px" reads as 12. Text with no digits there, or
        // with a number too large for long, fails to convert and gives 0.
        long value = 0;
        const wxString text = style->BorderWidth;
        size_t i = 0;
        while (i < text.length() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        size_t end = i;
        if (end < text.length() && (text[end] == '-' || text[end] == '+'))
            ++end;
        while (end < text.length() && wxIsdigit(text[end]))
            ++end;
        if (!text.Mid(i, end - i).ToLong(&value))
            return 0;
        // Held like the widths read from a project file.
        return static_cast<int>(std::clamp<long>(value, -MaxArchivedSpacing, MaxArchivedSpacing));
    }
    return BorderWidth;
}

void CZelvanObject::ResetUniqueName() {}

void CZelvanObject::DrawOutline(wxDC* dc)
{
    if (!dc)
        return;
    dc->SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID));
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    dc->DrawRectangle(Normalized(GetPosition()));
}

wxString CZelvanObject::GetBkColor() { return wxString(); }
wxString CZelvanObject::GetBkImage() { return wxString(); }
bool CZelvanObject::CopyObjectSpecificFiles(wxString&, bool) { return true; }
wxString CZelvanObject::GetHTMLCode(bool) { return wxString(); }
wxString CZelvanObject::GetBeforeStylesHTML() { return wxString(); }
wxString CZelvanObject::GetHeaderHTML() { return wxString(); }
wxString CZelvanObject::GetValidateHTML() { return wxString(); }
wxString CZelvanObject::GetStartofPageHTML() { return wxString(); }
wxString CZelvanObject::GetCSS() { return wxString(); }
bool CZelvanObject::UseRealTimeValidation() { return false; }
wxString CZelvanObject::GetDocumentReadyScript() { return wxString(); }

// Releases the same bitmaps as the destructor but keeps the settings, so the object lives on; code
// that draws from these bitmaps must expect them to be gone.
void CZelvanObject::FreeMemory()
{
    LogoBitmap.reset();
    BackgroundBitmap.reset();
    BackgroundImageCache.reset();
    BoxShadowBitmap.reset();
}

wxColour CZelvanObject::GetDocumentBackgroundColor()
{
    // The recursion runs through GetFillColor of other objects, so the depth is kept outside any
    // one of them. At the limit the container is passed over and the page's colour ends the chain.
    if (g_backgroundColorDepth < MaxContainerDepth)
    {
        if (CZelvanObject* container = FindContainer(this))
        {
            // The count must go up and down in pairs around this call. If it were left raised,
            // later calls would reach the limit early and skip containers that are in order.
            ++g_backgroundColorDepth;
            const wxColour colour = container->GetFillColor();
            --g_backgroundColorDepth;
            return colour;
        }
    }
    if (PageItem)
        return PageItem->Page.GetBackgroundColor();
    return wxColour(255, 255, 255);
}

// ---------------------------------------------------------------------------
// Other common operations

void CZelvanObject::DestroyBoxShadow()
{
    BoxShadowBitmap.reset();
}

// One counter serves all objects, so a revision number is not shared even between two different
// objects, and a cache can compare the number alone. Being atomic, it also hands out separate
// numbers to separate threads.
void CZelvanObject::TakeNewRevision()
{
    static std::atomic<unsigned long long> last{0};
    m_revision = ++last;
}

void CZelvanObject::NoteRecord(const char* data, size_t size)
{
    // Just the size and a hash of the record are kept, not its bytes. An equal pair counts as
    // unchanged and the revision stays, so whatever was built for that revision can still be used.
    const size_t hash = std::hash<std::string_view>()(std::string_view(data, size));
    if (m_noted && m_notedSize == size && m_notedHash == hash)
        return;
    // The first record noted of an object may already differ from what it
    // was made with.
    TakeNewRevision();
    m_noted = true;
    m_notedSize = size;
    m_notedHash = hash;
}

void CZelvanObject::Invalidate()
{
    // The new number is taken before the views are told, so a view that redraws at once already
    // sees it.
    TakeNewRevision();
    if (Document)
        Document->UpdateAllViews(nullptr, nullptr);
}

// Copies the look and the HTML settings. It leaves out what ties an object to its place, such as
// Rect, the IDs, Name and Locked, and also Angle and Events; a clone that needs those has to set
// them separately.
void CZelvanObject::CloneBaseMembers(CZelvanObject* target)
{
    if (!target || target == this)
        return;
    target->HorizontalAlign = HorizontalAlign;
    target->VerticalAlign = VerticalAlign;
    target->AfterTagHTML = AfterTagHTML;
    target->InsideTagHTML = InsideTagHTML;
    target->BeforeTagHTML = BeforeTagHTML;
    target->Opacity = Opacity;
    target->BackgroundColor = BackgroundColor;
    target->BackgroundImage = BackgroundImage;
    target->Repeat = Repeat;
    target->HorizontalAlignment = HorizontalAlignment;
    target->VerticalAlignment = VerticalAlignment;
    target->BackgroundMode = BackgroundMode;
    target->GradientColor = GradientColor;
    target->PatternStyle = PatternStyle;
    target->GradientName = GradientName;
    target->GradientStyle = GradientStyle;
    target->ImageWithColor = ImageWithColor;
    target->Visible = Visible;
    target->Style = Style;
    target->TabIndex = TabIndex;
    target->TextColor = TextColor;
    target->BorderColor = BorderColor;
    target->BorderWidth = BorderWidth;
    target->BorderStyle = BorderStyle;
    target->BorderRadius = BorderRadius;
    target->CustomStyleHTML = CustomStyleHTML;
    target->BoxShadowBlur = BoxShadowBlur;
    target->BoxShadowOffsetX = BoxShadowOffsetX;
    target->BoxShadowOffsetY = BoxShadowOffsetY;
    target->BoxShadowColor = BoxShadowColor;
}

void CZelvanObject::DrawWarningIcon(wxDC*) {}
void CZelvanObject::DrawScrollBar(wxDC*, const wxRect&, int) {}

// Returns the name of the subfolder, not the whole path; an empty result means the file goes
// straight into the output folder. The folder and any missing parents are created here, so callers
// can write the file next.
wxString CZelvanObject::PrepareImagesFolder(wxString& outputFolder, const wxString& fileName)
{
    const wxString subFolder = PublishSubFolder(fileName);
    wxString folder = outputFolder;
    if (!subFolder.empty())
    {
        wxFileName joined(outputFolder, wxEmptyString);
        joined.AppendDir(subFolder);
        folder = joined.GetPath();
    }
    if (!folder.empty() && !wxDirExists(folder))
        wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
    return subFolder;
}

wxString CZelvanObject::PrepareGeneratedPicturePath(wxString& outputFolder, const wxString& imageName)
{
    if (imageName.empty() || outputFolder.empty())
        return wxString();
    // The subfolder is chosen by the name as given, before the document may put a preferred name
    // in its place. The empty results in this method tell the caller that there is no path to
    // write to.
    const wxString subFolder = PrepareImagesFolder(outputFolder, imageName);
    wxString name = imageName;
    if (Document)
        name = Document->GetPreferredImageName(PageItem, name);
    const wxString folder = subFolder.empty() ? outputFolder : SafeJoinPath(outputFolder, subFolder);
    // The name comes from the project file: a single name inside the folder.
    return folder.empty() ? wxString() : SafeJoinPath(folder, name);
}

bool CZelvanObject::UseDivPrefix(wxString& name)
{
    if (!PageItem)
        return false;
    for (CZelvanObject* object : PageItem->Page.Objects)
    {
        if (!object)
            continue;
        // The first hit in page order decides. An object with exactly this name answers at once,
        // yes or no, while an object that finds the name in a master page can only end the search
        // with yes.
        if (object->Name == name)
            return object->UseDIV();
        if (object->MasterPageUsesDiv(name))
            return true;
    }
    return false;
}

void CZelvanObject::SetAssetFileNameEx(int index, wxString file)
{
    int found = 0;
    const int count = GetURLCount();
    for (int j = 0; j < count; ++j)
    {
        wxString link = GetURL(j);
        if (!link.Contains("file://"))
            continue;
        if (found == index)
        {
            UpdateLinkedFile(link, file);
            SetURL(j, link);
            break;
        }
        ++found;
    }
    AssetsModified = true;
}

wxString CZelvanObject::GetAssetFileNameEx(int index)
{
    int found = 0;
    const int count = GetURLCount();
    for (int j = 0; j < count; ++j)
    {
        const wxString link = GetURL(j);
        if (!link.Contains("file://"))
            continue;
        if (found == index)
            return GetLinkedFile(link);
        ++found;
    }
    return wxString();
}

int CZelvanObject::GetAssetCountEx()
{
    int found = 0;
    const int count = GetURLCount();
    for (int j = 0; j < count; ++j)
    {
        if (GetURL(j).Contains("file://"))
            ++found;
    }
    return found;
}

void CZelvanObject::UpdateEventRefferers(wxString& oldName, wxString& newName)
{
    for (CEventEx& event : Events)
    {
        // Names are compared without regard to case, so an event aimed at "button1" follows when
        // "Button1" is renamed.
        if (event.Target.IsSameAs(oldName, false))
            event.Target = newName;
    }
}

// Null makes GetShadowSettings and GetBorderWidth use the object's own fields. That is the result
// when no style is named and also while the object has no document.
const CStyle* CZelvanObject::FindTextStyle()
{
    if (Style.empty() || !Document)
        return nullptr;
    return Document->FindStyle(Style);
}

// ---------------------------------------------------------------------------
// Geometry and selection tracking

int CZelvanObject::GetHandleCount() { return 8; }

// Handles run clockwise: 1 is the top-left corner, 3 the top right, 5 the bottom right and 7 the
// bottom left, with the even numbers in the middle of the sides. The point is that of the unturned
// rectangle; callers pass it through TurnWithObject. An unknown number gives (0, 0).
wxPoint CZelvanObject::GetHandle(int handle)
{
    const wxRect n = Normalized(Rect);
    const int L = n.x, T = n.y, W = n.width, H = n.height;
    // The middle is right for a negative width too: x 100 and width -40 give 80.
    const int cx = Rect.x + Rect.width / 2;
    const int cy = Rect.y + Rect.height / 2;
    // During editing in place the handles stand six pixels outside the rectangle. L + W + 5 is six
    // beyond the last column, L + W - 1, and so mirrors L - 6.
    if (InPlaceEditing)
    {
        switch (handle)
        {
        case 1: return wxPoint(L - 6, T - 6);
        case 2: return wxPoint(cx, T - 6);
        case 3: return wxPoint(L + W + 5, T - 6);
        case 4: return wxPoint(L + W + 5, cy);
        case 5: return wxPoint(L + W + 5, T + H + 5);
        case 6: return wxPoint(cx, T + H + 5);
        case 7: return wxPoint(L - 6, T + H + 5);
        case 8: return wxPoint(L - 6, cy);
        default: return wxPoint(0, 0);
        }
    }
    switch (handle)
    {
    case 1: return wxPoint(L, T);
    case 2: return wxPoint(cx, T);
    case 3: return wxPoint(L + W - 2, T);
    case 4: return wxPoint(L + W - 2, cy);
    case 5: return wxPoint(L + W - 2, T + H - 2);
    case 6: return wxPoint(cx, T + H - 2);
    case 7: return wxPoint(L, T + H - 2);
    case 8: return wxPoint(L, cy);
    default: return wxPoint(0, 0);
    }
}

wxCursor CZelvanObject::GetHandleCursor(int handle)
{
    const wxStockCursor type = HandleCursorType(handle, Angle);
    if (type == wxCURSOR_NONE)
        return wxCursor();
    return wxCursor(type);
}

// Takes a point of the unturned rectangle to where it appears on the page. MoveHandleTo does the
// reverse with the negated angle, so a change to the centre or the sign here has to be made there
// as well.
wxPoint CZelvanObject::TurnWithObject(const wxPoint& point)
{
    wxPoint turned(point);
    if (Angle != 0)
    {
        const wxRect n = Normalized(Rect);
        Rotate(turned, wxPoint(n.x + n.width / 2, n.y + n.height / 2), Angle);
    }
    return turned;
}

wxRect CZelvanObject::GetHandleRect(int handle, CZelvanView*)
{
    const wxPoint p = TurnWithObject(GetHandle(handle));
    return wxRect(p.x - 3, p.y - 3, 6, 6);
}

// An object shows only if it and the containers above it are visible. A chain that leads back to
// this object, or one longer than the bound, ends the walk with the answer true instead of going
// round for ever.
bool CZelvanObject::IsVisible()
{
    if (!Visible)
        return false;
    CZelvanObject* object = this;
    for (int depth = 0; depth < MaxContainerDepth; ++depth)
    {
        CZelvanObject* container = FindContainer(object);
        if (!container || container == this)
            return true;
        if (!container->Visible)
            return false;
        object = container;
    }
    return true;
}

// Answers two questions. With handles set, it gives the number of the handle under the point, or
// 0, and does not test the body; otherwise it gives 1 for a point on the object and 0 for a miss.
// Hidden objects and those being edited in place are never hit.
int CZelvanObject::HitTest(const wxPoint& point, CZelvanView* view, bool handles)
{
    if (!IsVisible() || InPlaceEditing)
        return 0;
    if (handles)
    {
        const int count = GetHandleCount();
        for (int i = 1; i <= count; ++i)
        {
            const wxRect r = GetHandleRect(i, view);
            // The last column and row of the rectangle do not count: a handle at x 50 has a
            // rectangle six wide from 47 and is hit from 47 to 51.
            if (r.x <= point.x && point.x < r.x + r.width - 1 && r.y <= point.y && point.y < r.y + r.height - 1)
                return i;
        }
        return 0;
    }
    if (Angle != 0)
    {
        wxPoint corners[4];
        GetTurnedCorners(Rect, Angle, corners);
        // The turned outline itself is tested, so a click in an empty corner of its bounding box
        // misses the object.
        return PointInPolygon(corners, 4, point, GetPosition()) ? 1 : 0;
    }
    const wxRect n = Normalized(Rect);
    return (n.x <= point.x && point.x < n.x + n.width - 1 && n.y <= point.y && point.y < n.y + n.height - 1) ? 1 : 0;
}

namespace
{
bool Overlaps(const wxRect& a, const wxRect& b)
{
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that merely touch do not overlap: one from 0 with width 10 and one starting at 10
    // give 10 - 10 = 0.
    return right - left > 0 && bottom - top > 0;
}
} // namespace

// Tests the stored rectangle without regard to the angle, whereas InRect goes through GetPosition
// and widens very thin objects.
bool CZelvanObject::Intersects(wxRect const& rect)
{
    if (!IsVisible())
        return false;
    return Overlaps(Normalized(Rect), Normalized(rect));
}

bool CZelvanObject::InRect(wxRect const& rect)
{
    if (!IsVisible())
        return false;
    wxRect position = Normalized(GetPosition());
    // A side of one pixel counts as two, so a position at x 10 with width 1 still meets a
    // rectangle that starts at 11.
    if (position.width == 1)
        position.width = 2;
    if (position.height == 1)
        position.height = 2;
    return Overlaps(position, Normalized(rect));
}

// Gives the object a new rectangle, or does nothing when it is refused; just an accepted move
// marks the document as modified. Without a page view nothing moves.
void CZelvanObject::MoveTo(wxRect const& rect, CZelvanView* zelvanView)
{
    CPageView* view = CPageView::Of(zelvanView);
    if (!view)
        return;
    // Turned objects are exempt because the stored rectangle is not where they appear: an object
    // 200 wide and 20 high, turned by 90 degrees to stand at the left edge of the page, is stored
    // at about x -90.
    if (Angle == 0
        && (rect.x < 0 || rect.y < 0 || rect.x + rect.width - 1 < 0 || rect.y + rect.height - 1 < 0))
        return;
    if (rect.width < 2 || rect.height < 2 || rect == Rect)
        return;
    // The view is told on both sides of the change, so that the area the object leaves and the
    // area it takes are both redrawn.
    view->InvalObj(this);
    Rect = rect;
    view->InvalObj(this);
    view->CheckObjectOverlaps();
    if (Document)
    {
        Document->SetModified(PageItem);
        Document->ObjectsMoved = true;
    }
}

// Turns a dragged handle into a new rectangle. The point is first turned back into the unturned
// axes, the switch then moves the sides that belong to the handle, and dx and dy record how far
// they went. An unturned object takes that rectangle directly; a turned one needs the further
// steps below.
void CZelvanObject::MoveHandleTo(int handle, wxPoint point, CZelvanView* view)
{
    const int x = Rect.x, y = Rect.y, w = Rect.width, h = Rect.height;
    if (Angle != 0)
        Rotate(point, wxPoint(x + w / 2, y + h / 2), -Angle);

    const int ox = IgnoreShadowOffset ? 0 : ShadowOffsetX;
    const int oy = IgnoreShadowOffset ? 0 : ShadowOffsetY;
    // A negative shadow offset pushes only the left or top side and a positive one only the right
    // or bottom. With an offset of 5, dragging the right side puts it five pixels beyond the
    // point, while dragging the left side is not affected.
    const int minOX = std::min(ox, 0), maxOX = std::max(ox, 0);
    const int minOY = std::min(oy, 0), maxOY = std::max(oy, 0);
    const int px = point.x, py = point.y;
    const int right = x + w - 1, bottom = y + h - 1;

    // The cases build rectangles from two corners, which wxRect includes and puts in order.
    // Dragging the left side to 119 past a right edge at 109 therefore gives x 109 and width 11,
    // not a negative width.
    wxRect n = Rect;
    int dx = 0, dy = 0;
    switch (handle)
    {
    case 1:
        n = wxRect(wxPoint(px + minOX, py + minOY), wxPoint(right, bottom));
        dx = n.x - x;
        dy = n.y - y;
        break;
    case 2:
        n = wxRect(wxPoint(x, py + minOY), wxPoint(right, bottom));
        dy = n.y - y;
        break;
    case 3:
        n = wxRect(wxPoint(x, py + minOY), wxPoint(px + maxOX, bottom));
        dx = n.x + n.width - x - w;
        dy = n.y - y;
        break;
    case 4:
        n = wxRect(wxPoint(x, y), wxPoint(px + maxOX, bottom));
        dx = px + maxOX + 1 - x - w;
        break;
    case 5:
        n = wxRect(wxPoint(x, y), wxPoint(px + maxOX, py + maxOY));
        dx = n.x + n.width - x - w;
        dy = n.y + n.height - y - h;
        break;
    case 6:
        n = wxRect(wxPoint(x, y), wxPoint(right, py + maxOY));
        dy = n.y + n.height - y - h;
        break;
    case 7:
        n = wxRect(wxPoint(px + minOX, y), wxPoint(right, py + maxOY));
        dx = n.x - x;
        dy = n.y + n.height - y - h;
        break;
    case 8:
        n = wxRect(wxPoint(px + minOX, y), wxPoint(right, bottom));
        dx = n.x - x;
        break;
    default:
        break;
    }

    if (Angle == 0)
    {
        MoveTo(n, view);
        return;
    }

    // A turned object turns about its centre, so changing one side would shift the whole outline.
    // The size change is therefore split evenly over both sides, and the centre is moved by half
    // the drag, turned into page axes. For handle 4 with dx 20, hx is 10: each side goes out by
    // 10, the width grows by 20, and v carries the centre 10 along the turned axis, which holds
    // the opposite side in place.
    const int hx = Round(dx * 0.5);
    const int hy = Round(dy * 0.5);
    wxPoint v = RotateVector(wxPoint(dx, dy), -Angle);
    v = wxPoint(Round(v.x * 0.5), Round(v.y * 0.5));
    int left = x + v.x, top = y + v.y;
    int rightEdge = x + w - 1 + v.x, bottomEdge = y + h - 1 + v.y;
    // A positive dx or dy shrinks the object when a left or top side is dragged and enlarges it
    // for a right or bottom side, hence the opposite signs.
    switch (handle)
    {
    case 1: left += hx; top += hy; rightEdge -= hx; bottomEdge -= hy; break;
    case 2: top += hy; bottomEdge -= hy; break;
    case 3: left -= hx; top += hy; rightEdge += hx; bottomEdge -= hy; break;
    case 4: left -= hx; rightEdge += hx; break;
    case 5: left -= hx; top -= hy; rightEdge += hx; bottomEdge += hy; break;
    case 6: top -= hy; bottomEdge += hy; break;
    case 7: left += hx; top -= hy; rightEdge -= hx; bottomEdge += hy; break;
    case 8: left += hx; rightEdge -= hx; break;
    default: break;
    }
    MoveTo(wxRect(wxPoint(left, top), wxPoint(rightEdge, bottomEdge)), view);
}

void CZelvanObject::DrawTracker(wxDC* dc, TrackerState state)
{
    if (!dc || (state != TrackerSelected && state != TrackerActive))
        return;
    // Turning needs both the tool and the object's consent; otherwise the usual resize handles are
    // drawn.
    const bool rotateMode = CPageView::ToolRotates() && Rotatable;

    dc->SetPen(wxPen(wxColour(100, 100, 100), 1, wxPENSTYLE_SOLID));
    dc->SetBrush(wxBrush(rotateMode ? wxColour(0, 255, 0) : wxColour(255, 255, 255), wxBRUSHSTYLE_SOLID));

    const bool allHandles = DrawsAllHandles();
    const wxRect n = Normalized(Rect);
    const int count = GetHandleCount();
    for (int i = 1; i <= count; ++i)
    {
        if (!allHandles)
        {
            // On a side of 18 pixels or less, three squares of seven pixels would run into each
            // other, so the middle one is left out: 2 and 6 depend on the width, 4 and 8 on the
            // height.
            if ((i == 2 || i == 6) && n.width <= 18)
                continue;
            if ((i == 4 || i == 8) && n.height <= 18)
                continue;
        }
        const wxPoint p = TurnWithObject(GetHandle(i));
        // In rotate mode only the corners and any handles beyond the eighth are drawn, as circles;
        // the middles of the sides get none.
        if (!rotateMode)
            dc->DrawRectangle(p.x - 3, p.y - 3, 7, 7);
        else if (i == 1 || i == 3 || i == 5 || i == 7 || i > 8)
            dc->DrawEllipse(p.x - 3, p.y - 3, 7, 7);
    }
}

// At angle 0 the stored rectangle comes back unchanged, including a negative width or height.
bool CZelvanObject::GetRectFromAngle(wxRect& rect)
{
    if (Angle == 0)
        rect = Rect;
    else
        rect = BoundsOfTurnedCorners(Rect, Angle);
    return true;
}

// Goes through the corners even at angle 0, so the sides of the result are positive, unlike those
// GetRectFromAngle may give. Both methods return true in every case here.
bool CZelvanObject::GetBoundingRect(wxRect& rect)
{
    rect = BoundsOfTurnedCorners(Rect, Angle);
    return true;
}
