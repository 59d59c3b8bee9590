/*
 * Keeps the editor's side of a roll-over: its registration, stored record, copies, canvas picture
 * and inspector rows. InitialImage names the picture on the canvas and DesignImage caches it; Draw
 * fills the cache through LoadDesignImage, and FreeMemory empties it. Because a filled cache is
 * reused without comparing names, code that changes InitialImage must unload DesignImage too.
 * ResizeRectTracker depends on a loaded picture, so it comes after loading. HitTest leaves its
 * result in LastHitHandle, which MoveTo reads to decide whether a drag keeps the picture's
 * proportions.
 */
#include "objects/images/WebRollOver.h"

#include <wx/dc.h>
#include <wx/intl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>

#include "document/SpinRowEditor.h"
#include "document/DocumentHost.h"
#include "document/FilePropertyEx.h"
#include "document/ObjectFileRecord.h"
#include "document/ObjectKindRegistry.h"
#include "document/PageView.h"
#include "document/PropertyRows.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "foundation/Geometry.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"
#include "foundation/wxSerialize.h"
#include "objects/images/WebImage.h"

#include <cstdlib>

// Lets wxWidgets create the object by class name, which needs the default constructor.
wxIMPLEMENT_DYNAMIC_CLASS(CWebRollOver, CZelvanObject);

namespace
{
// The name and the 30 are repeated in GetName and GetImageIndex, so change them together.
CObjectKind WebRollOverKind()
{
    CObjectKind kind = MakeObjectKind<CWebRollOver>(16022, "RollOver", 30, ChoosePictureOnFirstUse<CWebRollOver>);
    kind.ReleaseFirst = true;
    return kind;
}

// Constructed during static initialization, so nothing has to call WebRollOverKind explicitly.
const CObjectKindRegistrar s_webRollOverKind(WebRollOverKind());

// Takes the help text untranslated and looks it up at run time. The grid owns the row once it is
// appended; the returned pointer is only for setting further attributes. Rows built with
// wxPG_LABEL take their name from the translated label, so the help is attached through GetName
// instead of a fixed string.
wxPGProperty* WebRollOverAppend(wxPropertyGridPage* page, wxPGProperty* parent, wxPGProperty* row,
                                const char* help)
{
    page->AppendIn(parent, row);
    page->SetPropertyHelpString(row->GetName(), wxGetTranslation(help));
    return row;
}
} // namespace

CWebRollOver::CWebRollOver()
{
    CommonConstruct();
}

CWebRollOver::CWebRollOver(const wxRect& rect)
    : CZelvanObject(rect)
{
    CommonConstruct();
}

CWebRollOver::~CWebRollOver() = default;

// Both constructors come through here, because the numeric members have no initializers of their
// own. The strings start empty by themselves.
void CWebRollOver::CommonConstruct()
{
    ReservedValue1 = 1;
    LastHitHandle = 0;
    Animation = AnimationNone;
    // Has no effect while Animation is AnimationNone, whose script shows and hides the pictures
    // without a time.
    AnimationDuration = 500;
    HorizontalAlign = 0;
    VerticalAlign = 0;
    // The Object HTML dialog offers the HTML before and after the tag only.
    OuterHTMLOnly = true;
}

wxString CWebRollOver::GetName() { return "RollOver"; }
int CWebRollOver::GetImageIndex() { return 30; }

int CWebRollOver::GetAssetCount()
{
    return Link.Contains("file://") ? 3 : 2;
}

wxString CWebRollOver::GetAssetFileName(int index)
{
    if (index == 0)
        return InitialImage;
    if (index == 1)
        return MouseOverImage;
    return GetLinkedFile(Link);
}

void CWebRollOver::SetAssetFileName(int index, wxString& file)
{
    if (index == 0)
        InitialImage = file;
    else if (index == 1)
        MouseOverImage = file;
    else
        UpdateLinkedFile(Link, file);
    // Makes CopyObjectSpecificFiles copy the files again even when it is asked for modified
    // objects only.
    AssetsModified = true;
    // Drops the cached picture; otherwise LoadDesignImage would find it loaded and the canvas
    // would keep showing the old file.
    FreeMemory();
}

void CWebRollOver::GetPreloadImages(wxArrayString& images)
{
    if (!MouseOverImage.empty())
        images.Add(StripFileName(MouseOverImage));
}

// Link is the only address, so GetURL and SetURL ignore their index.
int CWebRollOver::GetURLCount() { return 1; }
wxString CWebRollOver::GetURL(int) { return Link; }
void CWebRollOver::SetURL(int, wxString& url) { Link = url; }

void CWebRollOver::IncludeResource(wxArrayString& resources)
{
    AddIfUnique(resources, "jquery-1.7.2.min.js");
    // Only a zoom with a duration calls show and hide with the 'scale' effect, which is part of
    // jQuery UI. With a duration of 0 the script uses plain show and hide, and jQuery alone is
    // enough.
    if (Animation == AnimationZoom && AnimationDuration != 0)
    {
        AddIfUnique(resources, "jquery.effects.core.min.js");
        AddIfUnique(resources, "jquery.effects.scale.min.js");
    }
}

bool CWebRollOver::IncludePngFix()
{
    // Lower-casing first makes "PHOTO.PNG" count as well.
    return InitialImage.Lower().Contains(".png") || MouseOverImage.Lower().Contains(".png");
}

bool CWebRollOver::IncludePopupScript()
{
    return Link.Contains("javascript:popupwnd(");
}

bool CWebRollOver::UseDIV() { return false; }

void CWebRollOver::OnEditProperties() {}

// Releases only what can be loaded again: the next Draw reloads the picture from InitialImage.
void CWebRollOver::FreeMemory()
{
    DesignImage.UnloadImage();
    CZelvanObject::FreeMemory();
}

// ---------------------------------------------------------------------------
// The record

bool CWebRollOver::Serialize(wxSerialize& archive)
{
    // The base part comes first in the record, and nothing of the roll-over is transferred if it
    // fails.
    if (!CZelvanObject::Serialize(archive))
        return false;
    // The same calls serve reading and writing, so their order is the record's layout. Moving,
    // removing or inserting one would make existing records read into the wrong fields.
    auto item = [&](auto& value) { archive.Transfer(value); };
    SerializeObjectFileName(archive, Document, InitialImage);
    SerializeObjectFileName(archive, Document, MouseOverImage);
    item(ReservedValue1);
    item(Link);
    item(LinkTarget);
    item(AlternateText);
    item(Title);
    item(Animation);
    item(AnimationDuration);
    item(LinkTitle);
    return archive.IsOk();
}

// Keeps the order of the two names in Serialize: initial picture, then mouse-over picture.
void CWebRollOver::SerializeFileContents(wxSerialize& archive)
{
    SerializeObjectFileContents(archive, Document, InitialImage);
    SerializeObjectFileContents(archive, Document, MouseOverImage);
}

// ---------------------------------------------------------------------------
// Copies

CZelvanObject* CWebRollOver::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    // DesignImage and LastHitHandle are runtime state and are not copied; the copy loads its own
    // picture when it is first needed. A new stored field needs a line here as well as in
    // Serialize.
    auto* copy = new CWebRollOver(Rect);
    CloneBaseMembers(copy);
    copy->InitialImage = InitialImage;
    copy->MouseOverImage = MouseOverImage;
    copy->Link = Link;
    copy->LinkTarget = LinkTarget;
    copy->LinkTitle = LinkTitle;
    copy->AlternateText = AlternateText;
    copy->Title = Title;
    copy->Animation = Animation;
    copy->AnimationDuration = AnimationDuration;
    return PlaceClone(copy, document, item);
}

// ---------------------------------------------------------------------------
// The picture on the canvas

bool CWebRollOver::LoadDesignImage()
{
    if (DesignImage.IsLoaded())
        return true;
    // The canvas shows local files only; a web address is published as it is.
    if (InitialImage.empty() || IsURL(InitialImage))
        return false;
    return DesignImage.LoadImage(InitialImage);
}

// The order matters: LoadDesignImage reads InitialImage and returns early while a picture is
// loaded, so the name is set and the old picture unloaded first. Resizing comes last because it
// measures the new picture. If loading fails, the object keeps its present size.
void CWebRollOver::Initialize(const wxString& file)
{
    // Names that differ only in letter case are different files here.
    if (file == InitialImage)
        return;
    InitialImage = file;
    DesignImage.UnloadImage();
    LoadDesignImage();
    ResizeRectTracker();
    Invalidate();
    AssetsModified = true;
    GetDocumentHost().RefreshInspector(true);
}

void CWebRollOver::ResizeRectTracker()
{
    if (!DesignImage.IsLoaded())
        return;
    wxRect rect = Rect;
    rect.width = DesignImage.Image.GetWidth();
    rect.height = DesignImage.Image.GetHeight();
    // Without a view (not shown yet) the size is taken directly.
    if (View)
        MoveTo(rect, View);
    else
        Rect = rect;
}

// Takes effect only while the design picture is loaded; it does not load the picture itself.
void CWebRollOver::RestoreOriginalSize()
{
    ResizeRectTracker();
    Invalidate();
}

void CWebRollOver::Draw(wxDC* dc)
{
    if (!dc)
        return;
    // A copy is normalized, so drawing never alters the stored Rect.
    wxRect rect = Rect;
    NormalizeRect(rect);
    if (InitialImage.empty())
    {
        CWebImage::DrawPlaceholder(dc, rect, _("Please select an image"));
        return;
    }
    // Also taken for a web address, which LoadDesignImage does not load. A failed load is not
    // remembered, so each Draw tries again.
    if (!LoadDesignImage())
    {
        CWebImage::DrawPlaceholder(dc, rect, CWebImage::MissingPictureText(InitialImage));
        return;
    }
    DesignImage.Draw(dc, rect, rect);
}

int CWebRollOver::HitTest(const wxPoint& point, CZelvanView* view, bool handles)
{
    // Remembered because MoveTo receives only the new rectangle, not the handle being dragged.
    LastHitHandle = CZelvanObject::HitTest(point, view, handles);
    return LastHitHandle;
}

void CWebRollOver::MoveTo(wxRect const& rect, CZelvanView* view)
{
    // Ctrl (the Command modifier) of the mouse event that drives the drag
    // keeps the picture's proportions on the bottom-right handle.
    CPageView* shown = CPageView::Of(view);
    // Without a page view there are no modifiers to read, and the rectangle passes on with its
    // proportions unchanged.
    const bool command = shown && (shown->GetMouseModifiers() & wxMOD_CMD) != 0;
    wxRect n = rect;
    if (command && DesignImage.IsLoaded())
    {
        NormalizeRect(n);
        const int w = DesignImage.Image.GetWidth();
        const int h = DesignImage.Image.GetHeight();
        // Shrinks one side so that the result fits inside the dragged rectangle. For a 400 x 200
        // picture the ratio is 2: dragging to 300 x 200 (1.5) lowers the height to 150, while 300
        // x 100 (3) cuts the width to 200. The size tests keep both divisions away from zero.
        if (LastHitHandle == 5 && Angle == 0 && w > 0 && h > 0 && n.width > 0 && n.height > 0)
        {
            const double ratio = static_cast<double>(w) / h;
            if (ratio > static_cast<double>(n.width) / n.height)
                n.height = static_cast<int>(n.width / ratio);
            else
                n.width = static_cast<int>(n.height * ratio);
        }
    }
    CZelvanObject::MoveTo(n, view);
}

// ---------------------------------------------------------------------------
// The property inspector

void CWebRollOver::PopulatePropertyGrid(wxPropertyGridPage* page)
{
    CZelvanObject::PopulatePropertyGrid(page);
    wxPGProperty* misc = page->Append(new wxPropertyCategory(_("Misc"), wxPG_LABEL));
    page->SetPropertyHelpString(misc, _("Miscellanious Properties."));

    WebRollOverAppend(page, misc, new wxStringProperty(_("AlternateText"), wxPG_LABEL, AlternateText),
                      "The alternate text displayed when the image cannot be shown.");
    wxPGChoices choices;
    int value = 0;
    // Each label's position becomes its stored value, so the order must follow AnimationKind:
    // "Slide Up" gets 4, which is AnimationSlideUp.
    for (const char* label : {"None", "Fade", "Slide Left", "Slide Right", "Slide Up", "Slide Down"})
        choices.Add(wxGetTranslation(label), value++);
    WebRollOverAppend(page, misc, new wxEnumProperty(_("Animation"), wxPG_LABEL, choices, Animation),
                      "Specifies the animation effect on mouse over.");
    wxPGProperty* duration = WebRollOverAppend(
        page, misc, new wxIntProperty(_("AnimationDuration"), wxPG_LABEL, AnimationDuration),
        "Specifies the duration of the animation.");
    page->SetPropertyEditor(duration, wxPGSpinRowEditor::Get());
    page->SetPropertyAttribute(duration, wxPG_ATTR_MIN, 0);
    page->SetPropertyAttribute(duration, wxPG_ATTR_MAX, 9999);
    WebRollOverAppend(page, misc, wxFilePropertyEx::ForPictures(new wxFilePropertyEx(_("InitialImage"), wxPG_LABEL, InitialImage)),
                      "Specifies the filename of the initial image to be shown.");
    WebRollOverAppend(page, misc, wxFilePropertyEx::ForPictures(new wxFilePropertyEx(_("MouseOverImage"), wxPG_LABEL, MouseOverImage)),
                      "Specifies the filename of the mouseover image to be shown.");
    WebRollOverAppend(page, misc, new wxStringProperty(_("Title"), wxPG_LABEL, Title),
                      "ToolTip displayed when you move the mouse over the image.");
}

bool CWebRollOver::ApplyValue(wxPGProperty* property)
{
    // The base class gets the row first; only rows it does not accept are compared with the names
    // below.
    if (CZelvanObject::ApplyValue(property))
        return true;
    const wxString name = property->GetName();
    // A refused new name stays refused.
    if (name == "(ID)")
        return false;
    const wxVariant value = property->GetValue();
    if (IsPropertyRow(name, "InitialImage"))
    {
        // The full path (the row shows the file name only).
        const wxString file = value.GetString();
        // Committing the same file again must not reload it, because ResizeRectTracker would then
        // undo a size the user had dragged.
        if (file != InitialImage)
        {
            InitialImage = file;
            DesignImage.UnloadImage();
            LoadDesignImage();
            ResizeRectTracker();
            AssetsModified = true;
        }
    }
    else if (IsPropertyRow(name, "MouseOverImage"))
    {
        // No reload or resize is needed, since the canvas draws only the initial picture.
        MouseOverImage = value.GetString();
        AssetsModified = true;
    }
    else if (IsPropertyRow(name, "AlternateText"))
        AlternateText = property->GetValueAsString();
    else if (IsPropertyRow(name, "Title"))
        Title = property->GetValueAsString();
    else if (IsPropertyRow(name, "Animation"))
        Animation = static_cast<int>(value.GetLong());
    else if (IsPropertyRow(name, "AnimationDuration"))
        AnimationDuration = static_cast<int>(value.GetLong());
    return true;
}
