/*
 * Holds an image object's settings, reads and writes them as a record, copies them and takes in a
 * new picture file. FileName names the source; WorkingImage is loaded from it, and the shadow,
 * reflection and turned pictures are kept beside it. Code that changes the source or the angle
 * sets RefreshCache and ReflectionDirty so that these are made again, and AssetsModified so that
 * the picture is published again. The object's size comes from the loaded picture plus the frame,
 * so loading has to come before sizing.
 */
#include "objects/images/WebImage.h"

#include "document/FilePropertyEx.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include "document/DocumentHost.h"
#include "document/ObjectFileRecord.h"
#include "document/ObjectKindRegistry.h"
#include "document/PageView.h"
#include "document/ZelvanDoc.h"
#include "foundation/Geometry.h"
#include "foundation/PictureHeader.h"
#include "foundation/ObjectArray.h"
#include "foundation/ShadowBlur.h"
#include "foundation/UrlFunctions.h"
#include "foundation/ArchivedBounds.h"
#include "foundation/wxSerialize.h"

#include <wx/window.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(CWebImage, CZelvanObject);

REGISTER_OBJECT_KIND(CWebImage, 16003, "Image", 3, ChoosePictureOnFirstUse<CWebImage>);

CWebImage::CWebImage()
{
    CommonConstruct();
}

CWebImage::CWebImage(const wxRect& rect)
    : CZelvanObject(rect)
{
    CommonConstruct();
}

CWebImage::~CWebImage() = default;

// Both constructors end here, so a default set here holds for objects made with or without a
// rectangle.
void CWebImage::CommonConstruct()
{
    ReservedValue1 = 1;
    ReservedValue2 = 0;
    ReservedValue3 = 0;
    HorizontalAlign = 0;
    VerticalAlign = 0;
    BorderWidth = 0;
    LastHitHandle = 0;
    BorderColor = wxColour(0, 0, 0);
    Rotatable = true;
    CropMode = false;
    CropRect = wxRect(0, 0, 0, 0);
    ReflectionAmount = 50;
    ReflectionEnabled = false;
    // Set from the start, as no reflection has been made yet.
    ReflectionDirty = true;
    ShadowBlur = 10;
    ShadowOpacity = 100;
    Opacity = 100;
    ShadowEnabled = false;
    TransparentColor = wxNullColour;
    WaterMarkType = 0;
    WaterMarkText = _("Your text here");
    WaterMarkOpacity = 255;
    WaterMarkColor = wxColour(0, 0, 0);
    WaterMarkFontSize = 20;
    WaterMarkFontName = "Arial";
    WaterMarkBold = true;
    WaterMarkStyleFlag = false;
    WaterMarkItalic = false;
    WaterMarkHorizontalAlignment = 1;
    WaterMarkHorizontalOffset = 0;
    WaterMarkVerticalAlignment = 1;
    WaterMarkVerticalOffset = 0;
    WaterMarkRepeat = false;
    ReservedSwitch = 0;
    ReservedValue4 = 10;
}

wxString CWebImage::GetName() { return "Image"; }
int CWebImage::GetImageIndex() { return 3; }

void CWebImage::SetAngle(int angle)
{
    Angle = NormalizeAngle(angle);
    // The drawn picture, the reflection and the published file all depend on the angle, so all
    // three are marked out of date.
    RefreshCache = true;
    ReflectionDirty = true;
    AssetsModified = true;
}

// Asset 0 is the picture. A link to a local file adds that file as asset 1, and the two methods
// below use the same numbering.
int CWebImage::GetAssetCount()
{
    return Link.Contains("file://") ? 2 : 1;
}

wxString CWebImage::GetAssetFileName(int index)
{
    return index == 1 ? GetLinkedFile(Link) : FileName;
}

// For index 1 the file is replaced inside Link; any other index replaces the picture. Loaded
// pictures are dropped in both cases.
void CWebImage::SetAssetFileName(int index, wxString& file)
{
    if (index == 1)
        UpdateLinkedFile(Link, file);
    else
        FileName = file;
    FreeMemory();
    AssetsModified = true;
}

int CWebImage::GetURLCount() { return 1; }
wxString CWebImage::GetURL(int) { return Link; }
void CWebImage::SetURL(int, wxString& url) { Link = url; }

bool CWebImage::IncludePopupScript()
{
    return Link.Contains("javascript:popupwnd(");
}

bool CWebImage::UseDIV() { return true; }

// Without a name GetGeneratedImageNames lists nothing for this object until ImageName is filled
// again.
void CWebImage::ResetUniqueName()
{
    ImageName.clear();
}

void CWebImage::GetGeneratedImageNames(wxArrayString& names)
{
    if (!ImageName.empty())
        names.Add(ImageName);
}

// One and a half times the blur: the default of 10 gives 15 pixels, the largest of 100 gives 150.
int CWebImage::GetExtraSpace()
{
    return Round(GetShadowBlur() * 1.5);
}

int CWebImage::GetShadowBlur() const
{
    return std::clamp(ShadowBlur, 0, 100);
}

// Limits the offsets on use and leaves the fields as they are: a stored 150 is read as 100, a
// stored -150 as -99.
wxPoint CWebImage::GetShadowOffset() const
{
    return wxPoint(std::clamp(ShadowOffsetX, -99, 100), std::clamp(ShadowOffsetY, -99, 100));
}

// A negative width counts as no frame. The sizing code below adds this value twice, once for each
// side, so it must stay within a paintable range.
int CWebImage::GetFrameWidth() const
{
    return std::clamp(BorderWidth, 0, MaxPaintSide);
}

// Unloads the pictures but keeps FileName and every setting, so they can be made again. The two
// flags must be set with it, or stale results would count as current.
void CWebImage::FreeMemory()
{
    WorkingImage.UnloadImage();
    ShadowImage.UnloadImage();
    ReflectionImage.UnloadImage();
    RotatedImage.UnloadImage();
    RefreshCache = true;
    ReflectionDirty = true;
    CZelvanObject::FreeMemory();
}

// Switches to another file with the angle reset. The old pictures are freed before loading so that
// none of them is taken for the new one. Redrawing is left to the caller.
void CWebImage::TakePicture(const wxString& file)
{
    FileName = file;
    FreeMemory();
    Angle = 0;
    // The new picture gets the effects and the watermark as well as the
    // stencil, so that the canvas and publishing show what the list says.
    LoadWorkingImage();
    // Reads the size of the working image, so it has to follow the loading.
    ResizeRectTracker();
    AssetsModified = true;
}

// ---------------------------------------------------------------------------
// The record

bool CWebImage::Serialize(wxSerialize& archive)
{
    // The same calls read and write the record, so their order is the file format: moving, adding
    // or removing one makes existing documents unreadable.
    if (!CZelvanObject::Serialize(archive))
        return false;
    const bool storing = archive.IsStoring();
    auto item = [&](auto& value) { archive.Transfer(value); };

    SerializeObjectFileName(archive, Document, FileName);
    item(ReservedValue1);
    item(AlternateText);
    TransferBounded(archive, BorderWidth, 0, MaxArchivedSpacing);
    item(Link);
    item(LinkTarget);
    item(ReservedValue2);
    item(ReservedValue3);
    SerializeColor(archive, BorderColor);
    item(Title);
    item(InsideAnchorHTML);
    item(ImageName);
    // The count is bounded by the bytes left and reading stops at the first
    // broken record.
    if (!SerializeObjectArray(archive, Effects))
        return false;
    // Effects run on the user interface thread whenever the picture is
    // drawn or published: a list that asks for more work than any real use
    // would hold the program for hours.
    if (!storing && GetEffectListWork(Effects) > MaxEffectListWork)
    {
        // Checked on reading only. The list is emptied before returning, so that the refused
        // effects cannot run on an object that is still in use.
        wxLogError(_("The image \"%s\" has %zu effects, more work than an image may ask for."), Name,
                   Effects.GetCount());
        archive.LogError(wxSerialize::ErrorIllegal, wxSerialize::MsgRecordSize);
        Effects.Empty();
        return false;
    }
    item(ReflectionEnabled);
    // The effects' amounts, offsets and sizes are held to ranges that hold
    // every value the inspector and the watermark dialog set.
    TransferBounded(archive, ReflectionAmount, 0, 100);
    TransferBounded(archive, ShadowOffsetX, -MaxArchivedSpacing, MaxArchivedSpacing);
    TransferBounded(archive, ShadowOffsetY, -MaxArchivedSpacing, MaxArchivedSpacing);
    TransferBounded(archive, ShadowOpacity, 0, 255);
    SerializeColor(archive, ShadowColor);
    TransferBounded(archive, ShadowBlur, 0, MaxArchivedBlur);
    item(Opacity);
    item(StencilName);
    item(ShadowEnabled);
    item(ReservedText);
    SerializeColor(archive, TransparentColor);
    item(WaterMarkType);
    item(WaterMarkText);
    TransferBounded(archive, WaterMarkOpacity, 0, 255);
    SerializeColor(archive, WaterMarkColor);
    TransferBounded(archive, WaterMarkFontSize, 0, MaxArchivedFontSize);
    item(WaterMarkFontName);
    item(WaterMarkBold);
    item(WaterMarkItalic);
    item(WaterMarkStyleFlag);
    item(WaterMarkHorizontalAlignment);
    TransferBounded(archive, WaterMarkHorizontalOffset, -MaxArchivedSpacing, MaxArchivedSpacing);
    item(WaterMarkVerticalAlignment);
    TransferBounded(archive, WaterMarkVerticalOffset, -MaxArchivedSpacing, MaxArchivedSpacing);
    item(WaterMarkRepeat);
    item(LinkTitle);
    item(ReservedSwitch);
    item(ReservedValue4);
    // The single transfers above are not checked one by one; a failure in any of them shows here.
    return archive.IsOk();
}

void CWebImage::SerializeFileContents(wxSerialize& archive)
{
    SerializeObjectFileContents(archive, Document, FileName);
}

// ---------------------------------------------------------------------------
// Copies

CZelvanObject* CWebImage::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    CWebImage* copy = new CWebImage(Rect);
    CloneBaseMembers(copy);
    CopyImageMembers(copy);
    return PlaceClone(copy, document, item);
}

// Copies the settings but neither ImageName nor the loaded pictures, and sets RefreshCache so that
// the copy makes its own. A new setting has to be added here as well as in Serialize, or copies
// would lose it.
void CWebImage::CopyImageMembers(CWebImage* copy) const
{
    copy->FileName = FileName;
    copy->AlternateText = AlternateText;
    copy->BorderWidth = BorderWidth;
    copy->Link = Link;
    copy->LinkTarget = LinkTarget;
    copy->LinkTitle = LinkTitle;
    copy->BorderStyle = BorderStyle;
    copy->TransparentColor = TransparentColor;
    copy->Title = Title;
    copy->BorderColor = BorderColor;
    copy->InsideAnchorHTML = InsideAnchorHTML;
    copy->Effects = Effects;
    copy->Angle = Angle;
    copy->ReflectionEnabled = ReflectionEnabled;
    copy->ReflectionAmount = ReflectionAmount;
    copy->Opacity = Opacity;
    copy->ShadowEnabled = ShadowEnabled;
    copy->ShadowOffsetX = ShadowOffsetX;
    copy->ShadowOffsetY = ShadowOffsetY;
    copy->ShadowOpacity = ShadowOpacity;
    copy->ShadowColor = ShadowColor;
    copy->ShadowBlur = ShadowBlur;
    copy->StencilName = StencilName;
    copy->ReservedSwitch = ReservedSwitch;
    copy->ReservedValue4 = ReservedValue4;
    copy->ReservedText = ReservedText;
    copy->WaterMarkType = WaterMarkType;
    copy->WaterMarkText = WaterMarkText;
    copy->WaterMarkOpacity = WaterMarkOpacity;
    copy->WaterMarkColor = WaterMarkColor;
    copy->WaterMarkFontSize = WaterMarkFontSize;
    copy->WaterMarkFontName = WaterMarkFontName;
    copy->WaterMarkBold = WaterMarkBold;
    copy->WaterMarkItalic = WaterMarkItalic;
    copy->WaterMarkStyleFlag = WaterMarkStyleFlag;
    copy->WaterMarkHorizontalAlignment = WaterMarkHorizontalAlignment;
    copy->WaterMarkHorizontalOffset = WaterMarkHorizontalOffset;
    copy->WaterMarkVerticalAlignment = WaterMarkVerticalAlignment;
    copy->WaterMarkVerticalOffset = WaterMarkVerticalOffset;
    copy->WaterMarkRepeat = WaterMarkRepeat;
    copy->RefreshCache = true;
}

// Unlike the other Clone this copies only the loaded picture. False means that nothing is loaded
// or that the copy failed.
bool CWebImage::Clone(CZelvanImage& target)
{
    if (!WorkingImage.Image.IsValid())
        return false;
    target.Image.Copy(WorkingImage.Image);
    return target.Image.IsValid();
}

// ---------------------------------------------------------------------------
// Choosing the picture

void CWebImage::Initialize(const wxString& file)
{
    // Names that differ only in letter case are different files here.
    if (file == FileName)
        return;
    FileName = file;
    EffectWork = 0;
    // The loader has already named a picture it refused: one message is
    // enough.
    if (!WorkingImage.LoadImage(FileName) && !PictureRefusalReported(FileName))
    {
        wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
        if (parent)
            wxMessageBox(_("Failed to load image"), _("Load Image"), wxOK | wxICON_WARNING, parent);
        else
            wxLogWarning("%s: %s", _("Failed to load image"), FileName);
    }
    if (WorkingImage.IsLoaded())
    {
        const int w = WorkingImage.Image.GetWidth();
        const int h = WorkingImage.Image.GetHeight();
        const int b = GetFrameWidth();
        // The canvas width in pixels; it stays 0, meaning no limit, when the object is in no page
        // view.
        int limit = 0;
        if (CPageView* shown = CPageView::Of(View))
            limit = shown->GetCanvasClientSize().GetWidth();
        wxRect rect = Rect;
        if (w + 2 * b <= limit || limit <= 0)
        {
            rect.width = w + 2 * b;
            rect.height = h + 2 * b;
        }
        else
        {
            // A picture wider than the canvas is set to half the canvas width with its proportions
            // kept: 1600 by 800 on a canvas of 800 becomes 400 by 400 / 2.0 = 200. The cast keeps
            // w / h from being cut to a whole number.
            rect.width = limit / 2;
            rect.height = static_cast<int>((limit / 2) / (static_cast<double>(w) / h));
        }
        Rect = rect;
        MoveTo(rect, View);
        Invalidate();
    }
    // Marked even when loading failed, since FileName has changed by then.
    AssetsModified = true;
    GetDocumentHost().RefreshInspector(true);
}

// Sets the object to the picture's own size plus the frame on both sides: 200 by 100 with a frame
// of 5 becomes 210 by 110. With nothing loaded the rectangle stays as it was.
void CWebImage::ResizeRectTracker()
{
    if (!WorkingImage.IsLoaded())
        return;
    const int b = GetFrameWidth();
    Rect.width = WorkingImage.Image.GetWidth() + 2 * b;
    Rect.height = WorkingImage.Image.GetHeight() + 2 * b;
    MoveTo(Rect, View);
}

void CWebImage::RestoreOriginalSize()
{
    ResizeRectTracker();
    // The cached picture was made for the former size.
    RefreshCache = true;
    Invalidate();
}

// Returns an empty string when the user cancels, which OnEditProperties takes as a sign to change
// nothing. The dialog may also open without a parent window.
wxString CWebImage::SelectPictureFile(const wxString& title)
{
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    return wxFileSelector(title, wxEmptyString, wxEmptyString, wxEmptyString, wxFilePropertyEx::PictureWildcard(),
                          wxFD_OPEN | wxFD_FILE_MUST_EXIST, parent);
}

void CWebImage::OnEditProperties()
{
    const wxString file = SelectPictureFile(_("Select image"));
    if (file.empty())
        return;
    // TakePicture changes the angle and size along with the file, so the object is redrawn and the
    // inspector's rows are refreshed after it.
    TakePicture(file);
    Invalidate();
    GetDocumentHost().RefreshInspector(true);
}
