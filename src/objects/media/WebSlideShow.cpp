// The slide show on the canvas: its record, its copy, sizing to the first
// image and the design picture.

#include "objects/media/WebSlideShow.h"

#include "document/ObjectFileRecord.h"
#include "document/ObjectKindRegistry.h"
#include "document/PageView.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanImage.h"
#include "document/ZelvanPageItem.h"
#include "foundation/ArchiveVersion.h"
#include "foundation/BitmapFunctions.h"
#include "foundation/Border.h"
#include "foundation/FileVersions.h"
#include "foundation/Geometry.h"
#include "foundation/PictureHeader.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"
#include "foundation/ArchivedBounds.h"
#include "foundation/wxSerialize.h"
#include "objects/images/WebImage.h"
#include "objects/media/MediaFiles.h"

#include <wx/dc.h>
#include <wx/intl.h>

namespace
{
// A new slide show asks for its images; cancelled, it stays without any.
bool WebSlideShowFirstUse(CZelvanObject* object, CZelvanView* /*view*/)
{
    // wxDynamicCast gives null for a null object as well as for one of another class, so both
    // leave with false and nothing is changed.
    auto* show = wxDynamicCast(object, CWebSlideShow);
    if (!show)
        return false;
    // The paths are added one at a time, so the first one also loads the picture and sizes the
    // object, while the others are only appended. An empty answer runs no pass and still returns
    // true.
    for (const wxString& path : AskForImageFiles())
        show->Initialize(path);
    return true;
}

// The text "SlideShow" and the number 31 are the same values that GetName and GetImageIndex
// return; look at both places when changing either.
CObjectKind WebSlideShowKind()
{
    CObjectKind kind = MakeObjectKind<CWebSlideShow>(16031, "SlideShow", 31, WebSlideShowFirstUse);
    kind.ReleaseFirst = true;
    return kind;
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CWebSlideShow, CZelvanObject);

namespace
{
// Constructed during static initialisation, so WebSlideShowKind runs before main and must not need
// a running application.
const CObjectKindRegistrar s_webSlideShowKind(WebSlideShowKind());
} // namespace

bool (*CWebSlideShow::EditImages)(CZelvanDoc* doc, CZelvanPageItem* item, wxArrayString& images,
                                  wxArrayString& links, wxArrayString& titles) = nullptr;

CWebSlideShow::CWebSlideShow()
{
    CommonConstruct();
}

CWebSlideShow::CWebSlideShow(const wxRect& rect)
    : CZelvanObject(rect)
{
    CommonConstruct();
}

CWebSlideShow::~CWebSlideShow() = default;

// Both constructors end here. The int fields have no initialisers in the class, so a new field
// must get its start value here or it stays indeterminate. The values also serve as fallbacks: a
// record too old to hold Easing, Speed and Spacing leaves a newly built object at 0, 3 and 5.
void CWebSlideShow::CommonConstruct()
{
    FirstImage = wxBitmap();
    Delay = 3;
    Effect = 0;
    Type = SlideShowSequence;
    EffectLength = 2;
    Easing = 0;
    Speed = 3;
    Spacing = 5;
    LightboxStyle = "fancybox";
    LightboxSettings.clear();
    HitHandle = 0;
    Images.Clear();
    Links.Clear();
    Titles.Clear();
    BorderStyle = 3;
    BorderWidth = 0;
    BorderColor = wxColour(0, 0, 0);
    HorizontalAlign = 0;
    VerticalAlign = 0;
    OuterHTMLOnly = true;
}

wxString CWebSlideShow::GetName()
{
    return "SlideShow";
}

int CWebSlideShow::GetImageIndex()
{
    return 31;
}

// Appends one entry to each of the three lists so that they stay parallel; "|" is a link entry
// with both link and target empty.
void CWebSlideShow::Initialize(const wxString& file)
{
    Images.Add(file);
    Links.Add("|");
    Titles.Add(wxString());
    if (Images.GetCount() == 1)
    {
        // Loading has to come before sizing, because ResizeRectTracker reads FirstImage and does
        // nothing while it holds no picture.
        ReloadFirstImage();
        ResizeRectTracker();
        Invalidate();
        AssetsModified = true;
    }
    else if (!IsURL(file))
        ReportDamagedPicture(FileNameMakeLocal(file));
    Invalidate();
}

void CWebSlideShow::TakeImages(const wxArrayString& images, const wxArrayString& links, const wxArrayString& titles)
{
    // Must be read before Images is replaced. Going from no images to three sizes the object;
    // going from two to three leaves its size alone.
    const bool firstPictures = Images.IsEmpty();
    Images = images;
    Links = links;
    Titles = titles;
    EqualizeLists();
    // ReloadFirstImage keeps the old bitmap when the new file cannot be read or is a web address,
    // so without this reset the canvas would go on showing a picture that may no longer be in the
    // list.
    FirstImage = wxBitmap();
    ReloadFirstImage();
    if (firstPictures)
        ResizeRectTracker();
    AssetsModified = true;
    Invalidate();
}

// Images sets the length and is not touched itself. With 3 images, 1 link and 5 titles, two "|"
// entries are added to Links, and the two titles from index 3 on are removed.
void CWebSlideShow::EqualizeLists()
{
    const size_t count = Images.GetCount();
    while (Links.GetCount() < count)
        Links.Add("|");
    while (Titles.GetCount() < count)
        Titles.Add(wxString());
    // RemoveAt needs an index inside the array, and count is one only while the list is longer
    // than Images.
    if (Links.GetCount() > count)
        Links.RemoveAt(count, Links.GetCount() - count);
    if (Titles.GetCount() > count)
        Titles.RemoveAt(count, Titles.GetCount() - count);
}

// ---------------------------------------------------------------------------
// Assets and links

int CWebSlideShow::GetAssetCount()
{
    return static_cast<int>(Images.GetCount()) + GetAssetCountEx();
}

// The images take the first indexes and the extra assets follow, renumbered from 0: with 3 images,
// index 4 asks GetAssetFileNameEx for 1. SetAssetFileName divides the indexes the same way.
wxString CWebSlideShow::GetAssetFileName(int index)
{
    const int images = static_cast<int>(Images.GetCount());
    if (index < 0)
        return wxString();
    return index < images ? Images[index] : GetAssetFileNameEx(index - images);
}

void CWebSlideShow::SetAssetFileName(int index, wxString& file)
{
    const int images = static_cast<int>(Images.GetCount());
    if (index < 0)
        return;
    if (index < images)
        Images[index] = file;
    else
        SetAssetFileNameEx(index - images, file);
    AssetsModified = true;
    // Drops the loaded picture, so the next Draw loads it again from the path now in the list.
    FreeMemory();
}

void CWebSlideShow::GetPreloadImages(wxArrayString& /*images*/)
{
}

int CWebSlideShow::GetURLCount()
{
    return static_cast<int>(Links.GetCount());
}

wxString CWebSlideShow::GetURL(int index)
{
    if (index < 0 || index >= GetURLCount())
        return wxString();
    return SplitText(Links[index], 0);
}

void CWebSlideShow::SetURL(int index, wxString& url)
{
    if (index < 0 || index >= GetURLCount())
        return;
    // Only the part before the separator is replaced. The old target is split out and passed
    // through EscapeItemField like the new link, then the two are joined again.
    Links[index] = EscapeItemField(url) + "|" + EscapeItemField(SplitText(Links[index], 1));
}

wxString CWebSlideShow::GetCustomStyle()
{
    return wxString();
}

bool CWebSlideShow::UseDIV()
{
    return false;
}

void CWebSlideShow::FreeMemory()
{
    FirstImage = wxBitmap();
    CZelvanObject::FreeMemory();
}

// ---------------------------------------------------------------------------
// The record

namespace
{
// Image paths relative to the project file of doc (storing), or back into
// full paths with "/" separators; web addresses stay as they are.
void SlideShowConvertFileNames(CZelvanDoc* doc, bool storing, wxArrayString& list)
{
    // The entries are changed in place through the reference, so a caller that needs its full
    // paths afterwards has to pass a copy.
    for (wxString& file : list)
    {
        if (IsURL(file))
            continue;
        if (storing)
        {
            if (doc)
                file = doc->GetRelativePath(file);
            continue;
        }
        // The separators are changed even without a document. An empty entry stays empty instead
        // of being resolved to a path.
        file.Replace("\\", "/");
        if (doc && !file.empty())
            file = doc->GetAbsolutePath(file);
    }
}
} // namespace

void CWebSlideShow::SerializeFileNamesHelper(bool storing, wxArrayString& list)
{
    SlideShowConvertFileNames(Document, storing, list);
}

void CWebSlideShow::SerializeFileNames(wxSerialize& archive)
{
    // The archive's document decides what the paths are relative to; the object's own is used only
    // when the archive has none. SerializeFileNamesHelper, in contrast, uses the object's own.
    CZelvanDoc* doc = archive.Document ? archive.Document : Document;
    if (archive.IsStoring())
    {
        // Converted on a copy, so that Images keeps its full paths in memory after a save.
        wxArrayString stored = Images;
        SlideShowConvertFileNames(doc, true, stored);
        SerializeStringArray(archive, stored);
        return;
    }
    // Read into a local list first: a failed read returns before Images is assigned, and the old
    // list stays.
    wxArrayString read;
    SerializeStringArray(archive, read);
    if (!archive.IsOk())
        return;
    SlideShowConvertFileNames(doc, false, read);
    Images = read;
}

// The storing branch and the reading branch must name the fields in the same order, because the
// record is read back by position. A new field belongs at the end, with a version check on
// reading, and also in CommonConstruct and Clone.
bool CWebSlideShow::Serialize(wxSerialize& archive)
{
    if (!CZelvanObject::Serialize(archive))
        return false;
    if (archive.IsStoring())
    {
        archive << Delay << Effect << Type << EffectLength << BorderWidth;
        SerializeColor(archive, BorderColor);
        archive << LightboxStyle;
        SerializeFileNames(archive);
        SerializeStringArray(archive, Links);
        SerializeStringArray(archive, Titles);
        archive << Easing << Speed << Spacing << LightboxSettings;
        return archive.IsOk();
    }
    TransferBounded(archive, Delay, 0, MaxArchivedDelay);
    archive >> Effect >> Type;
    TransferBounded(archive, EffectLength, 0, MaxArchivedDelay);
    TransferBounded(archive, BorderWidth, 0, MaxArchivedSpacing);
    SerializeColor(archive, BorderColor);
    archive >> LightboxStyle;
    SerializeFileNames(archive);
    SerializeStringArray(archive, Links);
    SerializeStringArray(archive, Titles);
    // Older records end before these four fields, which then keep the values the object already
    // had.
    if (GetArchiveBodyVersion(archive) >= BodyVersionSlideShowConveyerBelt)
    {
        archive >> Easing;
        TransferBounded(archive, Speed, 0, MaxArchivedDelay);
        TransferBounded(archive, Spacing, 0, MaxArchivedSpacing);
        archive >> LightboxSettings;
    }
    // Every image has a link and a title, whatever the record held.
    EqualizeLists();
    // The bitmap may belong to the previous list; Draw loads the new one when it is first needed.
    FirstImage = wxBitmap();
    return archive.IsOk();
}

void CWebSlideShow::SerializeFileContents(wxSerialize& archive)
{
    // Makes one call per image in list order, so when reading, Serialize must already have filled
    // Images.
    for (wxString& file : Images)
        SerializeObjectFileContents(archive, Document, file);
}

// FirstImage and HitHandle are not copied here: the constructor leaves the bitmap empty, and the
// copy loads its own picture when first drawn.
CZelvanObject* CWebSlideShow::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    auto* copy = new CWebSlideShow(Rect);
    CloneBaseMembers(copy);
    copy->Delay = Delay;
    copy->Images = Images;
    copy->Links = Links;
    copy->Titles = Titles;
    copy->Effect = Effect;
    copy->LightboxSettings = LightboxSettings;
    copy->Easing = Easing;
    copy->Speed = Speed;
    copy->Spacing = Spacing;
    copy->Type = Type;
    copy->EffectLength = EffectLength;
    copy->LightboxStyle = LightboxStyle;
    return PlaceClone(copy, document, item);
}

// ---------------------------------------------------------------------------
// Size and drawing

void CWebSlideShow::ReloadFirstImage()
{
    if (Images.IsEmpty())
    {
        FirstImage = wxBitmap();
        return;
    }
    // A web address is never loaded for the canvas; a file that cannot be
    // read leaves the picture as it was.
    if (!IsURL(Images[0]))
        LoadImage(FirstImage, Images[0]);
    // The canvas shows the first picture only: a damaged one among the
    // others is named as the first is when it is loaded.
    for (size_t i = 1; i < Images.GetCount(); ++i)
        if (!IsURL(Images[i]))
            ReportDamagedPicture(FileNameMakeLocal(Images[i]));
}

void CWebSlideShow::ResizeRectTracker()
{
    if (!FirstImage.IsOk())
        return;
    // Starts from the current Rect so that the position stays and only the width and height
    // change.
    wxRect rect = Rect;
    rect.width = FirstImage.GetWidth();
    rect.height = FirstImage.GetHeight();
    if (View)
        MoveTo(rect, View);
    else
        Rect = rect;
}

void CWebSlideShow::RestoreOriginalSize()
{
    ResizeRectTracker();
    Invalidate();
}

int CWebSlideShow::HitTest(const wxPoint& point, CZelvanView* view, bool handles)
{
    // Remembered for MoveTo, which is not told which handle is being dragged.
    HitHandle = CZelvanObject::HitTest(point, view, handles);
    return HitHandle;
}

void CWebSlideShow::MoveTo(wxRect const& rect, CZelvanView* view)
{
    // Ctrl (the Command modifier) of the mouse event that drives the drag.
    CPageView* shown = CPageView::Of(view);
    const bool command = shown && (shown->GetMouseModifiers() & wxMOD_CMD) != 0;
    wxRect fitted = rect;
    // The size checks keep the divisions below from dividing by zero, and a rotated object is
    // resized freely.
    if (command && FirstImage.IsOk() && HitHandle == 5 && Angle == 0 && rect.width > 0 && rect.height > 0)
    {
        // The picture is fitted inside the dragged rectangle, so one side only shrinks. For a
        // 400x200 picture the ratio is 2: a 300x300 drag becomes 300x150, and a 300x100 drag
        // becomes 200x100.
        const double ratio = static_cast<double>(FirstImage.GetWidth()) / FirstImage.GetHeight();
        if (ratio > static_cast<double>(rect.width) / rect.height)
            fitted.height = static_cast<int>(rect.width / ratio);
        else
            fitted.width = static_cast<int>(rect.height * ratio);
    }
    CZelvanObject::MoveTo(fitted, view);
}

void CWebSlideShow::Draw(wxDC* dc)
{
    if (!dc)
        return;
    // Works on a copy, so that normalising and the border inset leave the object's own Rect
    // unchanged.
    wxRect rect = Rect;
    NormalizeRect(rect);
    DrawBoxShadow(dc);
    const int width = GetBorderWidth();
    if (width > 0)
    {
        CBorder border;
        border.SetWidth(width);
        border.SetColor(GetBorderColor());
        border.SetStyle(GetBorderStyle() == 0 ? CBorder::StyleSolid : GetBorderStyle());
        border.Draw(dc, rect);
        rect.x += width;
        rect.y += width;
        // The inset covers both borders and one more pixel: 200 wide with a border of 5 leaves
        // 189. A small object can end at zero or below, which is checked before the bitmap is
        // drawn.
        rect.width -= 2 * width + 1;
        rect.height -= 2 * width + 1;
    }
    if (Images.IsEmpty())
    {
        CWebImage::DrawPlaceholder(dc, rect, _("Please select one or more images"));
        return;
    }
    // Loads on demand after FreeMemory, Serialize or Clone left no bitmap. An unreadable first
    // file is tried again at each drawing.
    if (!FirstImage.IsOk())
        ReloadFirstImage();
    // A loaded picture without room inside the border draws nothing; the placeholder is for a
    // first image with no bitmap, such as a web address.
    if (FirstImage.IsOk() && rect.width > 0 && rect.height > 0)
        DrawTransparentBitmap(dc, FirstImage, rect, true);
    else if (!FirstImage.IsOk())
        CWebImage::DrawPlaceholder(dc, rect, CWebImage::MissingPictureText(Images[0]));
}

// ---------------------------------------------------------------------------
// Editing

void CWebSlideShow::OnEditProperties()
{
    // The dialog edits copies, so cancelling leaves the object's lists as they were.
    wxArrayString images = Images;
    wxArrayString links = Links;
    wxArrayString titles = Titles;
    if (!EditImages || !EditImages(Document, PageItem, images, links, titles))
        return;
    // The new lists are in place before the document is marked as modified and CheckPoint runs, so
    // both find the object in its new state.
    TakeImages(images, links, titles);
    if (Document)
        Document->SetModified(PageItem);
    if (PageItem)
        PageItem->Page.CheckPoint();
}
