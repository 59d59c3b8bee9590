// The photo gallery on the canvas: its record, its copy, the table's layout
// and the design picture.

#include "objects/media/WebPhotoGallery.h"

#include "document/ObjectKindRegistry.h"
#include "document/PageView.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/BitmapFunctions.h"
#include "foundation/Border.h"
#include "foundation/Geometry.h"
#include "foundation/PictureHeader.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"
#include "foundation/ArchivedBounds.h"
#include "foundation/wxSerialize.h"
#include "imaging/ImagingSettings.h"
#include "objects/media/GalleryImageList.h"
#include "objects/media/MediaFiles.h"
#include "objects/media/PhotoGalleryImagesProperty.h"
#include "platform/TextMeasurer.h"

#include <wx/dc.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
// Fields a gallery's image record keeps: file and title.
constexpr int GalleryImageFields = 2;
// Longest side of a design bitmap; the canvas never shows a thumbnail larger.
constexpr int GalleryDesignSide = 320;

// A new gallery asks for its pictures; cancelled, it stays without images.
bool WebPhotoGalleryFirstUse(CZelvanObject* object, CZelvanView* view)
{
    // An object of another class is refused with false. For a gallery the answer is true even when
    // the file dialog gave no paths, so a cancelled dialog still leaves the new object on the
    // page.
    auto* gallery = wxDynamicCast(object, CWebPhotoGallery);
    if (!gallery)
        return false;
    for (const wxString& path : AskForImageFiles())
    {
        // The order of the fields matters: field 0 is read back as the file and field 1 as the
        // title. The first title is the file's name without folder or extension, so
        // "photos/beach.jpg" starts as "beach".
        wxArrayString fields;
        fields.Add(path);
        fields.Add(wxFileName(path).GetName());
        gallery->Images.Add(CGalleryImageList::Join(fields));
    }
    CPageView* shown = CPageView::Of(view);
    // The page's font is taken only when it has both a name and a size above zero. Otherwise the
    // gallery is handed its own values again, which changes nothing but still runs the Invalidate
    // inside Initialize.
    CZelvanPageItem* item = shown ? shown->GetPageItem() : nullptr;
    if (item && !item->Page.FontName.empty() && item->Page.FontSize > 0)
        gallery->Initialize(item->Page.FontName, item->Page.FontSize);
    else
        gallery->Initialize(gallery->FontName, gallery->FontSize);
    return true;
}

// Shift of a picture of size `part` inside `whole` by an alignment.
int GalleryAlignShift(int alignment, int whole, int part)
{
    // With whole 100 and part 61, alignment 2 gives 39, alignment 1 gives 50 - 30 = 20, since each
    // half is rounded down by itself, and other values give 0. A part larger than the whole gives
    // a negative shift.
    if (alignment == 2)
        return whole - part;
    if (alignment == 1)
        return whole / 2 - part / 2;
    return 0;
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CWebPhotoGallery, CZelvanObject);

namespace
{
// The pictures are asked for once the mouse is released.
CObjectKind WebPhotoGalleryKind()
{
    // The name and the 34 are the same values that GetName and GetImageIndex return.
    CObjectKind kind = MakeObjectKind<CWebPhotoGallery>(16026, "PhotoGallery", 34, WebPhotoGalleryFirstUse);
    kind.ReleaseFirst = true;
    return kind;
}

// The constructor of this static object hands the kind over during static initialization; no
// function in this file has to be called for it.
const CObjectKindRegistrar s_webPhotoGalleryKind(WebPhotoGalleryKind());
} // namespace

const char* const CWebPhotoGallery::DefaultStyle = "Default";

CWebPhotoGallery::CWebPhotoGallery()
{
    CommonConstruct();
}

CWebPhotoGallery::CWebPhotoGallery(const wxRect& rect)
    : CZelvanObject(rect)
{
    CommonConstruct();
}

CWebPhotoGallery::~CWebPhotoGallery() = default;

// Both constructors run this, so it is the one place for defaults. Clone relies on it too:
// whatever it does not copy starts from these values.
void CWebPhotoGallery::CommonConstruct()
{
    ImagesLoaded = false;
    FontName = "Arial";
    Bold = false;
    Italic = false;
    Underline = false;
    FontSize = 10;
    Thumbnails.clear();
    Images.Clear();
    ModifiedImages.Clear();
    Columns = 3;
    MaintainAspectRatio = true;
    CellPadding = 0;
    CellSpacing = 3;
    // -1 in width or height means no fixed thumbnail size. SizedRect asks for both to be above
    // zero before it treats the size as fixed.
    ThumbnailWidth = -1;
    ThumbnailHeight = -1;
    IncludeTitle = false;
    TextAlignment = 1;
    TitleAtBottom = true;
    Target = PhotoGallerySameWindow;
    TargetName.clear();
    TitleColor = *wxBLACK;
    ThumbnailAlignment = 1;
    GenerateThumbnailImages = false;
    ThumbnailPrefix = "tn_";
    FrameStyleName = DefaultStyle;
    FrameBorderColor = *wxBLACK;
    FrameBorderWidth = 0;
    LightboxStyle = "fancybox";
    VerticalAlign = 0;
    BorderStyle = 3;
    HideOpacity = true;
    OuterHTMLOnly = true;
}

wxString CWebPhotoGallery::GetName()
{
    return "PhotoGallery";
}

int CWebPhotoGallery::GetImageIndex()
{
    return 34;
}

void CWebPhotoGallery::Initialize(const wxString& fontName, int fontSize)
{
    FontSize = fontSize;
    FontName = fontName;
    Invalidate();
}

// Chooses between the two kinds of frame: a plain border built from FrameBorderWidth, or a named
// CFrameStyle. The translated word is looked up in the language in force at the call, so the
// answer for a stored name can change with that language.
bool CWebPhotoGallery::IsDefaultStyle() const
{
    // Sites written in another language kept the translated word.
    return FrameStyleName.empty() || FrameStyleName == DefaultStyle || FrameStyleName == wxGetTranslation(DefaultStyle);
}

// The target alone is not enough: with an empty LightboxStyle the gallery counts as having no
// lightbox.
bool CWebPhotoGallery::UsesLightbox() const
{
    return Target == PhotoGalleryLightbox && !LightboxStyle.empty();
}

// ---------------------------------------------------------------------------
// Assets

void CWebPhotoGallery::SetModifiedAssets(bool modified)
{
    // Setting the flag also takes a snapshot of the image list as it is now; clearing it empties
    // the snapshot. The snapshot is part of the record, so it survives saving.
    AssetsModified = modified;
    ModifiedImages = modified ? Images : wxArrayString();
}

int CWebPhotoGallery::GetAssetCount()
{
    return static_cast<int>(Images.GetCount());
}

wxString CWebPhotoGallery::GetAssetFileName(int index)
{
    if (index < 0 || index >= GetAssetCount())
        return wxString();
    return CGalleryImageList::Field(Images[index], 0);
}

void CWebPhotoGallery::SetAssetFileName(int index, wxString& file)
{
    if (index < 0 || index >= GetAssetCount())
        return;
    // Only the file of the record is given anew. The loaded bitmaps belong to the old file, so
    // FreeMemory drops them and the next Draw loads the list again.
    Images[index] = CGalleryImageList::WithFile(Images[index], file, GalleryImageFields);
    AssetsModified = true;
    FreeMemory();
}

wxString CWebPhotoGallery::GetTheme()
{
    return wxString();
}

// Thumbnails, ShownImages and ScaledThumbnails are matched by index, so they are emptied together.
// Resetting ImagesLoaded makes the next Draw call LoadImages and load the frame style again.
void CWebPhotoGallery::FreeMemory()
{
    Thumbnails.clear();
    ShownImages.clear();
    ScaledThumbnails.clear();
    ImagesLoaded = false;
    CZelvanObject::FreeMemory();
}

// ---------------------------------------------------------------------------
// The record

bool CWebPhotoGallery::Serialize(wxSerialize& archive)
{
    // The base class's part of the record comes first. Storing and loading below must name the
    // fields in the same order and with the same types, or each field after the mismatch is read
    // from the wrong place.
    if (!CZelvanObject::Serialize(archive))
        return false;
    wxString unused;
    int unusedNumber = 0;
    if (archive.IsStoring())
    {
        archive << Columns << MaintainAspectRatio << IncludeTitle;
        SerializeColor(archive, TitleColor);
        archive << FontName << Bold << Underline << Italic << TextAlignment << FontSize << CellPadding << CellSpacing
                << ThumbnailAlignment;
        CGalleryImageList::Serialize(archive, Document, Images, GalleryImageFields);
        // The two unused strings and the unused number keep their places in the record. They are
        // written empty and zero, and what is read into them is dropped.
        archive << unused << unused << Target << unusedNumber << GenerateThumbnailImages << ThumbnailPrefix
                << TargetName << ThumbnailWidth << ThumbnailHeight << FrameStyleName;
        SerializeColor(archive, FrameBorderColor);
        archive << FrameBorderWidth << BorderStyle << TitleAtBottom;
        SerializeStringArray(archive, ModifiedImages);
        archive << LightboxStyle;
        return archive.IsOk();
    }
    TransferBounded(archive, Columns, 0, MaxArchivedGridCount);
    archive >> MaintainAspectRatio >> IncludeTitle;
    SerializeColor(archive, TitleColor);
    archive >> FontName >> Bold >> Underline >> Italic >> TextAlignment;
    TransferBounded(archive, FontSize, 0, MaxArchivedFontSize);
    // A stored size of 5 or less is replaced: 5 becomes 12, while 6 stays 6.
    if (FontSize <= 5)
        FontSize = 12;
    TransferBounded(archive, CellPadding, 0, MaxArchivedSpacing);
    TransferBounded(archive, CellSpacing, 0, MaxArchivedSpacing);
    archive >> ThumbnailAlignment;
    CGalleryImageList::Serialize(archive, Document, Images, GalleryImageFields);
    archive >> unused >> unused >> Target >> unusedNumber >> GenerateThumbnailImages >> ThumbnailPrefix >> TargetName;
    // -1: the thumbnails take the size of their cells.
    TransferBounded(archive, ThumbnailWidth, -1, MaxArchivedCoordinate);
    TransferBounded(archive, ThumbnailHeight, -1, MaxArchivedCoordinate);
    archive >> FrameStyleName;
    SerializeColor(archive, FrameBorderColor);
    TransferBounded(archive, FrameBorderWidth, 0, MaxArchivedSpacing);
    archive >> BorderStyle >> TitleAtBottom;
    SerializeStringArray(archive, ModifiedImages);
    archive >> LightboxStyle;
    // The image list and frame name have just been replaced, so bitmaps loaded for the earlier
    // ones must not be drawn.
    FreeMemory();
    return archive.IsOk();
}

void CWebPhotoGallery::SerializeFileContents(wxSerialize& archive)
{
    CGalleryImageList::SerializeFileContents(archive, Document, Images, GalleryImageFields);
}

// The copy gets the image list but not the loaded bitmaps. Its ImagesLoaded starts as false, so it
// loads its own on its first Draw. A setting added to the class needs a line here, or the copy
// keeps the constructor's default.
CZelvanObject* CWebPhotoGallery::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    auto* copy = new CWebPhotoGallery(Rect);
    CloneBaseMembers(copy);
    copy->Images = Images;
    copy->Columns = Columns;
    copy->MaintainAspectRatio = MaintainAspectRatio;
    copy->IncludeTitle = IncludeTitle;
    copy->TitleColor = TitleColor;
    copy->TitleAtBottom = TitleAtBottom;
    copy->TextAlignment = TextAlignment;
    copy->FontName = FontName;
    copy->Bold = Bold;
    copy->Italic = Italic;
    copy->Underline = Underline;
    copy->FontSize = FontSize;
    copy->CellPadding = CellPadding;
    copy->CellSpacing = CellSpacing;
    copy->ThumbnailAlignment = ThumbnailAlignment;
    copy->GenerateThumbnailImages = GenerateThumbnailImages;
    copy->ThumbnailPrefix = ThumbnailPrefix;
    copy->Target = Target;
    copy->TargetName = TargetName;
    copy->ThumbnailWidth = ThumbnailWidth;
    copy->ThumbnailHeight = ThumbnailHeight;
    copy->FrameStyleName = FrameStyleName;
    copy->FrameBorderColor = FrameBorderColor;
    copy->FrameBorderWidth = FrameBorderWidth;
    copy->BorderStyle = BorderStyle;
    copy->LightboxStyle = LightboxStyle;
    return PlaceClone(copy, document, item);
}

// ---------------------------------------------------------------------------
// Layout

wxFont CWebPhotoGallery::TitleFont() const
{
    // ScaleFont is a hook that may be unset; then FontSize is used as it is. The size is held to
    // at least 1, because a font of size zero or below is not valid.
    const int size = CImagingSettings::ScaleFont ? CImagingSettings::ScaleFont(FontSize) : FontSize;
    wxFont font(wxFontInfo(std::max(1, size)).FaceName(FontName).Family(wxFONTFAMILY_DEFAULT));
    font.SetStyle(Italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
    font.SetWeight(Bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    font.SetUnderlined(Underline);
    return font;
}

// One line's height, measured on a fixed sample with tall and hanging letters, so it does not
// depend on the titles themselves. Draw measures the same sample on its own context. Without
// titles or a text measurer the height is 0 and the layout keeps no room for text.
int CWebPhotoGallery::GetTitleHeight() const
{
    if (!IncludeTitle || !CTextMeasurer::IsAvailable())
        return 0;
    return CTextMeasurer::TextExtent("AaBbYyZz", TitleFont()).y;
}

void CWebPhotoGallery::FrameMargins(int& left, int& top, int& right, int& bottom) const
{
    if (IsDefaultStyle())
    {
        left = top = right = bottom = FrameBorderWidth;
        return;
    }
    // Draw loads FrameStyle, but the layout can be asked for before the first Draw or after the
    // name has changed. In that case the style is loaded into a local object, and the member,
    // which this const method may not change, stays as it was.
    const CFrameStyle* style = &FrameStyle;
    CFrameStyle loaded;
    if (FrameStyle.m_name != FrameStyleName || !FrameStyle.m_loaded)
    {
        wxString name = FrameStyleName;
        loaded.LoadStyle(name);
        style = &loaded;
    }
    left = style->m_leftWidth;
    top = style->m_topHeight;
    right = style->m_rightWidth;
    bottom = style->m_bottomHeight;
}

CWebPhotoGallery::Layout CWebPhotoGallery::GetLayout(int imageCount, int textHeight) const
{
    Layout layout;
    // Fewer pictures than columns narrow the table: 2 pictures with Columns 3 give 2 columns. No
    // pictures or Columns 0 give less than 1, and the early return avoids a division by zero;
    // callers test cols before using the rest.
    layout.cols = std::min(Columns, imageCount);
    if (layout.cols < 1)
        return layout;
    // Rounded up, so a part-filled last row counts: 7 pictures in 3 columns give 2 + 1 = 3 rows.
    layout.rows = imageCount / layout.cols + (imageCount % layout.cols ? 1 : 0);
    layout.textH = textHeight;
    FrameMargins(layout.left, layout.top, layout.right, layout.bottom);
    wxRect rect = Rect;
    NormalizeRect(rect);
    // Wide: a gallery of many pictures has many rows.
    const long long p = CellPadding;
    const long long s = CellSpacing;
    const long long cols = layout.cols;
    const long long rows = layout.rows;
    // What remains after margins, padding and the gaps, which are one more than the columns, is
    // shared equally. Width 320 with 3 columns, spacing 3 and no padding or margins gives (320 -
    // 12) / 3 = 102. SizedRect adds up the same parts, so the two must be changed together.
    layout.cellW = static_cast<int>((rect.width - cols * (layout.left + layout.right) - (cols + 1) * s - cols * 2 * p) /
                                    cols);
    layout.cellH = static_cast<int>(std::clamp<long long>(
        (rect.height - rows * 2 * p - rows * (layout.top + layout.bottom + textHeight) - (rows + 1) * s) / rows,
        INT_MIN, INT_MAX));
    // Many rows in a low rectangle can use up more than its height. The cell height then becomes
    // 0, which also makes FitPicture and ImageSpace skip the aspect ratio and its division by the
    // height.
    layout.cellH = std::max(0, layout.cellH);
    return layout;
}

// The largest size of the picture's shape that fits the cell, enlarging small pictures as well. In
// a cell of 102 by 115, a 400 by 200 picture has ratio 2, above 0.89, so the width rules and the
// result is 102 by 51. A 200 by 400 picture is ruled by the height and gets 57 by 115. Without
// MaintainAspectRatio, or with an unknown size, the whole cell is returned.
wxSize CWebPhotoGallery::FitPicture(const wxSize& picture, int cellW, int cellH) const
{
    int w = cellW;
    int h = cellH;
    if (MaintainAspectRatio && h > 0 && picture.x > 0 && picture.y > 0)
    {
        const float ratio = static_cast<float>(picture.x) / static_cast<float>(picture.y);
        if (ratio > static_cast<float>(w) / static_cast<float>(h))
            h = static_cast<int>(w / ratio);
        else
            w = static_cast<int>(h * ratio);
    }
    return wxSize(w, h);
}

// Reads the header rather than loading the whole picture. An empty name, a missing file or an
// unreadable header gives 0 by 0, which ImageSpace takes as unknown and answers with the full
// cell.
wxSize CWebPhotoGallery::PictureSize(const wxString& file)
{
    if (file.empty() || !wxFileExists(file))
        return wxSize(0, 0);
    // Silences the toolkit's log messages until the method returns, so a file that cannot be
    // opened brings up no error message.
    wxLogNull quiet;
    wxFFileInputStream stream(file);
    CPictureHeader header;
    if (!stream.IsOk() || !header.Read(stream))
        return wxSize(0, 0);
    return header.Size;
}

wxSize CWebPhotoGallery::GetImageSpace(int index)
{
    return ImageSpace(GetLayout(GetAssetCount(), GetTitleHeight()), index);
}

wxSize CWebPhotoGallery::ImageSpace(const Layout& layout, int index) const
{
    if (layout.cols < 1 || index < 0 || index >= static_cast<int>(Images.GetCount()))
        return wxSize(0, 0);
    wxSize size(layout.cellW, layout.cellH);
    if (MaintainAspectRatio && layout.cellH > 0)
    {
        const wxSize picture = PictureSize(CGalleryImageList::Field(Images[index], 0));
        if (picture.x > 0 && picture.y > 0)
            size = FitPicture(picture, layout.cellW, layout.cellH);
    }
    // Only a named frame style adds its margins to the space; the plain border is left out of it.
    // With margins of 8 on each side, a picture of 102 by 51 takes 118 by 67.
    if (!IsDefaultStyle())
    {
        size.x += layout.left + layout.right;
        size.y += layout.top + layout.bottom;
    }
    return size;
}

void CWebPhotoGallery::MoveTo(wxRect const& rect, CZelvanView* view)
{
    // The size is corrected before the base class sees it, so a rectangle too small for the table
    // is not kept on this path.
    CZelvanObject::MoveTo(SizedRect(rect), view);
}

wxRect CWebPhotoGallery::SizedRect(const wxRect& rect) const
{
    wxRect moved = rect;
    const int n = static_cast<int>(Images.GetCount());
    // At least one column, so that the row count below never divides by zero. An empty gallery has
    // one column and no rows.
    const int cols = std::max(1, std::min(Columns, n));
    const int rows = n < 1 ? 0 : n / cols + (n % cols ? 1 : 0);
    int left = 0, top = 0, right = 0, bottom = 0;
    FrameMargins(left, top, right, bottom);
    const int textH = GetTitleHeight();
    // Wide, and held to the largest side: a gallery of many pictures has
    // many rows.
    const long long p = CellPadding;
    const long long s = CellSpacing;
    const long long c = cols;
    const long long r = rows;
    const auto side = [](long long value) {
        return static_cast<int>(std::clamp<long long>(value, 0, MaxArchivedCoordinate));
    };
    // A fixed size sets the table outright and ignores the size asked for. Seven thumbnails of 100
    // by 80 in 3 columns, with spacing 3 and nothing else, give 3 * 100 + 4 * 3 = 312 by 3 * 80 +
    // 4 * 3 = 252, from which GetLayout gets cells of 100 by 80 again.
    const bool fixed = ThumbnailWidth > 0 && ThumbnailHeight > 0;
    if (fixed)
    {
        moved.width = side(c * (left + right + ThumbnailWidth + 2 * p) + (c + 1) * s);
        moved.height = side(r * (top + textH + bottom + 2 * p + ThumbnailHeight) + (r + 1) * s);
    }
    else
    {
        // Without a fixed size the rectangle is only raised to what margins, padding, spacing and
        // titles need; the pictures share whatever is beyond that.
        moved.width = std::max(moved.width, side(c * (left + right + 2 * p) + (c + 1) * s));
        moved.height = std::max(moved.height, side(r * (top + textH + bottom + 2 * p) + (r + 1) * s));
    }
    return moved;
}

// ---------------------------------------------------------------------------
// Drawing

namespace
{
// Pictures scaled for the canvas larger than this are stretched by the
// context instead.
constexpr long long GalleryMostScaledPixels = 4096LL * 4096LL;

// The picture at the size the page gives it, scaled as the browser scales
// an image: enlarged, each pixel blended from the four source pixels around
// its centre (edges held); reduced, averaged.
wxImage ScaleAsBrowser(const wxImage& picture, int width, int height)
{
    const int sw = picture.GetWidth();
    const int sh = picture.GetHeight();
    if (sw == width && sh == height)
        return picture;
    // A transparent colour (a GIF's) is transparent in the browser: it
    // becomes alpha, so that scaling lends it to no neighbour.
    wxImage source = picture;
    if (source.HasMask() && !source.HasAlpha())
    {
        // The alpha is added to a copy, so the caller's picture keeps its mask.
        source = picture.Copy();
        source.InitAlpha();
    }
    // Reduced, averaged (the toolkit weights each colour by its alpha).
    if (width < sw || height < sh)
        return source.Scale(width, height, wxIMAGE_QUALITY_BOX_AVERAGE);
    // From here neither side shrinks and at least one grows. The new image is not cleared first,
    // because the loops below write each of its pixels.
    wxImage scaled(width, height, false);
    const bool alpha = source.HasAlpha();
    if (alpha)
        scaled.InitAlpha();
    const unsigned char* from = source.GetData();
    const unsigned char* fromAlpha = alpha ? source.GetAlpha() : nullptr;
    unsigned char* to = scaled.GetData();
    unsigned char* toAlpha = alpha ? scaled.GetAlpha() : nullptr;
    const double fx = static_cast<double>(sw) / width;
    const double fy = static_cast<double>(sh) / height;
    for (int y = 0; y < height; ++y)
    {
        // Pixel centres are mapped, not corners. Two rows enlarged to four map to -0.25, 0.25,
        // 0.75 and 1.25; the first and last are held to 0 and 1, so no row outside the source is
        // read. At the last row y1 equals y0.
        const double sy = std::clamp((y + 0.5) * fy - 0.5, 0.0, sh - 1.0);
        const int y0 = static_cast<int>(sy);
        const int y1 = std::min(y0 + 1, sh - 1);
        const double wy = sy - y0;
        for (int x = 0; x < width; ++x)
        {
            const double sx = std::clamp((x + 0.5) * fx - 0.5, 0.0, sw - 1.0);
            const int x0 = static_cast<int>(sx);
            const int x1 = std::min(x0 + 1, sw - 1);
            const double wx = sx - x0;
            // Indexes count pixels, hence the factor 3 when colours are read. The order must match
            // that of the weights below, which add up to 1.
            const size_t corners[4] = {static_cast<size_t>(y0) * sw + x0, static_cast<size_t>(y0) * sw + x1,
                                       static_cast<size_t>(y1) * sw + x0, static_cast<size_t>(y1) * sw + x1};
            const double weights[4] = {(1 - wx) * (1 - wy), wx * (1 - wy), (1 - wx) * wy, wx * wy};
            // Blended by coverage, so that transparent pixels lend no colour.
            double cover = 0;
            double sum[3] = {0, 0, 0};
            for (int c = 0; c < 4; ++c)
            {
                const double a = (fromAlpha ? fromAlpha[corners[c]] / 255.0 : 1.0) * weights[c];
                cover += a;
                for (int k = 0; k < 3; ++k)
                    sum[k] += from[corners[c] * 3 + k] * a;
            }
            const size_t at = static_cast<size_t>(y) * width + x;
            // Dividing by the cover restores the colour's full strength. An opaque pixel of value
            // 200 with weight 0.25 beside transparent ones gives a sum of 50 and a cover of 0.25,
            // so the colour stays 200 and the alpha becomes 64. A cover of 0 would divide by zero
            // and is written as black, fully transparent.
            for (int k = 0; k < 3; ++k)
                to[at * 3 + k] = static_cast<unsigned char>(
                    std::clamp(cover > 0 ? std::lround(sum[k] / cover) : 0L, 0L, 255L));
            if (toAlpha)
                toAlpha[at] = static_cast<unsigned char>(std::clamp(std::lround(cover * 255), 0L, 255L));
        }
    }
    return scaled;
}
} // namespace

// A URL, or a bare name without a slash or backslash, is not an own picture, and so IsLeftOut does
// not drop it.
bool CWebPhotoGallery::IsOwnPicture(const wxString& file)
{
    return !IsURL(file) && !StripFileName(file).empty() && (file.Contains("/") || file.Contains("\\"));
}

// The reason is asked for only when the picture is the gallery's own; an empty reason means that
// it stays in the table.
bool CWebPhotoGallery::IsLeftOut(const wxString& file)
{
    return IsOwnPicture(file) && !PictureNotPublishedReason(file).empty();
}

void CWebPhotoGallery::LoadImages()
{
    // Set before any file is read, so a picture that fails to load is not tried again at each
    // drawing, only after FreeMemory or an edit.
    ImagesLoaded = true;
    Thumbnails.clear();
    ScaledThumbnails.clear();
    ShownImages.clear();
    for (size_t i = 0; i < Images.GetCount(); ++i)
    {
        // The table is laid out without what the page leaves out; a
        // damaged picture is named, as a picture the canvas loads is.
        if (IsLeftOut(CGalleryImageList::Field(Images[i], 0)))
        {
            ReportDamagedPicture(CGalleryImageList::Field(Images[i], 0));
            continue;
        }
        // ShownImages and Thumbnails must grow together, one entry for each picture not left out.
        // With picture 1 of 0, 1, 2 left out, ShownImages holds 0 and 2, so the second cell finds
        // its title in Images[2]. A picture that cannot be loaded still adds an empty bitmap and
        // keeps its cell.
        ShownImages.push_back(i);
        wxImage picture;
        wxBitmap bitmap;
        if (LoadBoundedPicture(picture, CGalleryImageList::Field(Images[i], 0)))
        {
            // The canvas needs no more than a thumbnail; the shape is kept,
            // and a transparent colour becomes alpha before any scaling. A
            // picture with alpha is averaged, which weights each colour by
            // its alpha, so that transparent pixels lend no colour.
            if (picture.HasMask() && !picture.HasAlpha())
                picture.InitAlpha();
            const int longest = std::max(picture.GetWidth(), picture.GetHeight());
            // Smaller pictures are kept as they are. One of 4000 by 3000 becomes 320 by 240; one
            // of 5000 by 10 would get a height of 0 and is held to 1.
            if (longest > GalleryDesignSide)
                picture.Rescale(std::max(1, picture.GetWidth() * GalleryDesignSide / longest),
                                std::max(1, picture.GetHeight() * GalleryDesignSide / longest),
                                picture.HasAlpha() ? wxIMAGE_QUALITY_BOX_AVERAGE : wxIMAGE_QUALITY_BILINEAR);
            bitmap = wxBitmap(picture);
        }
        Thumbnails.push_back(bitmap);
    }
}

void CWebPhotoGallery::Draw(wxDC* dc)
{
    wxRect rect = Rect;
    NormalizeRect(rect);
    if (Images.IsEmpty())
    {
        dc->SetBrush(*wxWHITE_BRUSH);
        dc->SetPen(wxPen(wxColour(201, 201, 201), 1, wxPENSTYLE_SOLID));
        dc->DrawRectangle(rect);
        dc->SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
        dc->SetTextForeground(*wxBLACK);
        dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        wxDCClipper clip(*dc, rect);
        dc->DrawLabel(_("Please select one or more images"), rect, wxALIGN_CENTER);
        return;
    }
    // Loading waits until the first drawing. The frame style is renewed in the same step, so
    // FreeMemory refreshes both.
    if (!ImagesLoaded)
    {
        LoadImages();
        FrameStyle.UnloadStyle();
        if (!IsDefaultStyle())
        {
            wxString name = FrameStyleName;
            FrameStyle.LoadStyle(name);
        }
    }
    const int count = static_cast<int>(Thumbnails.size());
    const wxFont font = TitleFont();
    dc->SetFont(font);
    dc->SetTextForeground(TitleColor);
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // The count is that of the pictures shown, not of the whole list, so pictures left out leave
    // no gaps. If none is left, cols is below 1 and the return below also keeps the loop from
    // dividing by it.
    const Layout layout = GetLayout(count, IncludeTitle ? dc->GetTextExtent("AaBbYyZz").y : 0);
    if (layout.cols < 1)
        return;
    const int p = CellPadding;
    const int s = CellSpacing;
    for (int i = 0; i < count; ++i)
    {
        const int r = i / layout.cols;
        const int c = i % layout.cols;
        // Each step is one cell with its margins, padding and one gap. With cells 102 wide,
        // spacing 3 and nothing else, the columns start at 3, 108 and 213 from the left edge.
        const wxRect cell(rect.x + layout.left + s + p + c * (layout.left + layout.right + layout.cellW + s + 2 * p),
                          rect.y + layout.top + s + p +
                              r * (layout.top + layout.bottom + layout.textH + layout.cellH + s + 2 * p),
                          layout.cellW, layout.cellH);
        wxBitmap& bitmap = Thumbnails[i];
        wxRect picture = cell;
        // Without a bitmap the picture keeps the size of the cell, so the frame is still drawn
        // around the empty place.
        if (bitmap.IsOk())
        {
            const wxSize fitted = FitPicture(wxSize(bitmap.GetWidth(), bitmap.GetHeight()), cell.width, cell.height);
            picture.SetSize(fitted);
        }
        picture.x += GalleryAlignShift(ThumbnailAlignment, cell.width, picture.width);
        picture.y += GalleryAlignShift(VerticalAlign, cell.height, picture.height);
        wxRect title = cell;
        // The title area follows the picture's fitted height here; otherwise it starts from the
        // cell's top and the title is set against its lower edge.
        if (!TitleAtBottom)
            title.y = picture.y + picture.height - 1;
        if (IsDefaultStyle() && FrameBorderWidth > 0)
        {
            CBorder border;
            border.SetWidth(FrameBorderWidth);
            border.SetColor(FrameBorderColor);
            // Style 0 draws no border, yet its width still moves the title, as GetLayout has
            // reserved that room in any case.
            if (BorderStyle != 0)
            {
                border.SetStyle(BorderStyle);
                border.Draw(dc, wxRect(picture).Inflate(FrameBorderWidth));
            }
            title.y += FrameBorderWidth;
        }
        else
        {
            wxRect framed(picture.x - layout.left, picture.y - layout.top, picture.width + layout.left + layout.right,
                          picture.height + layout.top + layout.bottom);
            FrameStyle.Draw(dc, framed);
            title.y += layout.bottom;
        }
        // A gallery too narrow for its columns can give a width of zero or less; such a picture is
        // skipped, since no image can be made at that size.
        if (bitmap.IsOk() && picture.width > 0 && picture.height > 0)
        {
            // Scaled as the browser scales it, once for each size drawn.
            if (static_cast<long long>(picture.width) * picture.height <= GalleryMostScaledPixels)
            {
                // Sized to match Thumbnails, because both are read with the same index. LoadImages
                // empties this list, so old scalings do not outlive a reload.
                if (ScaledThumbnails.size() != Thumbnails.size())
                    ScaledThumbnails.assign(Thumbnails.size(), wxBitmap());
                wxBitmap& scaled = ScaledThumbnails[i];
                if (!scaled.IsOk() || scaled.GetWidth() != picture.width || scaled.GetHeight() != picture.height)
                    scaled = wxBitmap(ScaleAsBrowser(bitmap.ConvertToImage(), picture.width, picture.height));
                DrawTransparentBitmap(dc, scaled, picture, false);
            }
            else
                DrawTransparentBitmap(dc, bitmap, picture, true);
        }
        if (IncludeTitle)
        {
            title.height = layout.textH + layout.cellH;
            int alignment = TextAlignment == 2 ? wxALIGN_RIGHT
                            : TextAlignment == 1 ? (wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL)
                                                 : (wxALIGN_LEFT | wxALIGN_TOP);
            // The vertical centring bit is removed first, so that only one vertical alignment is
            // left. With a cell height of 115 and a text height of 16 the area is 131 high, and
            // the text fills the last 16, just below the cell.
            if (TitleAtBottom)
                alignment = (alignment & ~wxALIGN_CENTER_VERTICAL) | wxALIGN_BOTTOM;
            // Keeps a long title from running into the next column; the clip ends with this block.
            wxDCClipper clip(*dc, title);
            dc->DrawLabel(CGalleryImageList::Field(Images[ShownImages[i]], 1), title, alignment);
        }
    }
}

// ---------------------------------------------------------------------------
// Editing

void CWebPhotoGallery::OnEditProperties()
{
    // The dialog works on a copy, so cancelling leaves Images and the loaded bitmaps untouched.
    // The EditImages hook may be unset, in which case nothing happens.
    wxArrayString edited = Images;
    if (!wxPhotoGalleryImagesProperty::EditImages || !wxPhotoGalleryImagesProperty::EditImages(edited, false))
        return;
    Images = edited;
    LoadImages();
    // The rectangle itself is unchanged, but going through MoveTo runs SizedRect with the new
    // number of pictures. It must therefore come after Images is replaced.
    MoveTo(Rect, View);
    Invalidate();
    if (Document)
        Document->SetModified(PageItem);
    if (PageItem)
        PageItem->Page.CheckPoint();
}
