// The photo album on the canvas: its record, its copy and its design
// picture.

#include "objects/media/WebPhotoAlbum.h"

#include "document/ObjectFileRecord.h"
#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/Border.h"
#include "foundation/Geometry.h"
#include "foundation/PictureHeader.h"
#include "foundation/ArchivedBounds.h"
#include "foundation/wxSerialize.h"
#include "imaging/ImagingSettings.h"
#include "objects/media/GalleryImageList.h"
#include "objects/media/GalleryPublishing.h"
#include "objects/media/PhotoGalleryImagesProperty.h"

#include <wx/dc.h>
#include <wx/intl.h>
#include <wx/settings.h>

#include <algorithm>

namespace
{
// Fields an album's image record keeps: file, title and description.
constexpr int AlbumImageFields = 3;

wxFont AlbumFont(const wxString& face, int points, bool bold, bool italic, bool underline)
{
    const int size = CImagingSettings::ScaleFont ? CImagingSettings::ScaleFont(points) : points;
    wxFont font(wxFontInfo(std::max(1, size)).FaceName(face).Family(wxFONTFAMILY_DEFAULT));
    font.SetStyle(italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
    font.SetWeight(bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    font.SetUnderlined(underline);
    return font;
}

// Draws text centred across the top of the box; the box moves down by the
// height of "XyZ" and the gap.
void AlbumCentredLine(wxDC* dc, const wxString& text, wxRect& box, int gap)
{
    const wxSize extent = dc->GetTextExtent(text);
    dc->DrawText(text, box.x + (box.width - extent.x) / 2, box.y);
    box.y += dc->GetTextExtent("XyZ").y + gap;
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CWebPhotoAlbum, CZelvanObject);

REGISTER_OBJECT_KIND(CWebPhotoAlbum, 16025, "PhotoAlbum", 45, nullptr);

CWebPhotoAlbum::CWebPhotoAlbum()
{
    CommonConstruct();
}

CWebPhotoAlbum::CWebPhotoAlbum(const wxRect& rect)
    : CZelvanObject(rect)
{
    CommonConstruct();
}

CWebPhotoAlbum::~CWebPhotoAlbum() = default;

void CWebPhotoAlbum::CommonConstruct()
{
    Images.Clear();
    Columns = 3;
    Rows = 3;
    ThumbnailWidth = 100;
    ThumbnailHeight = 100;
    LargeImageWidth = 320;
    LargeImageHeight = 240;
    ShowFrameBorder = true;
    Type = 1;
    AlbumTitle = _("Untitled Album");
    AlbumDescription = _("Welcome to my photoalbum");
    PrefixThumbNails = "small_";
    PrefixLargeImages = "large_";
    LinkColor = *wxBLACK;
    LinkHoverColor = wxColour(215, 215, 215);
    LabelPrevious = _("Previous");
    LabelPage = _("Page:");
    LabelNextImage = _("Next Image");
    LabelNext = _("Next");
    LabelPreviousImage = _("Previous Image");
    LabelReturnToIndex = _("Index");
    ImageFormat = 0;
    CellPadding = 10;
    CellSpacing = 2;
    FontName = "Arial";
    TitleTextColor = *wxBLACK;
    TitleReservedColor = wxNullColour;
    TitleFontSize = 14;
    TitleBold = true;
    TitleItalic = false;
    TitleUnderline = false;
    DescriptionTextColor = *wxBLACK;
    DescriptionReservedColor = wxNullColour;
    DescriptionFontSize = 10;
    DescriptionBold = false;
    DescriptionItalic = false;
    DescriptionUnderline = false;
    BackgroundColor = *wxWHITE;
    BackgroundImage.clear();
    BorderStyle = 3;
    BorderWidth = 1;
    BorderColor = wxColour(215, 215, 215);
    HideOpacity = true;
    OuterHTMLOnly = true;
}

wxString CWebPhotoAlbum::GetName()
{
    return "PhotoAlbum";
}

int CWebPhotoAlbum::GetImageIndex()
{
    return 45;
}

bool CWebPhotoAlbum::UseDIV()
{
    return false;
}

int CWebPhotoAlbum::GetRows() const
{
    return std::max(1, Rows);
}

int CWebPhotoAlbum::GetColumns() const
{
    return std::max(1, Columns);
}

int CWebPhotoAlbum::GetAssetCount()
{
    return static_cast<int>(Images.GetCount());
}

wxString CWebPhotoAlbum::GetAssetFileName(int index)
{
    if (index < 0 || index >= GetAssetCount())
        return wxString();
    return CGalleryImageList::Field(Images[index], 0);
}

void CWebPhotoAlbum::SetAssetFileName(int index, wxString& file)
{
    if (index < 0 || index >= GetAssetCount())
        return;
    Images[index] = CGalleryImageList::WithFile(Images[index], file, AlbumImageFields);
    AssetsModified = true;
    FreeMemory();
}

void CWebPhotoAlbum::MoveTo(wxRect const& rect, CZelvanView* view)
{
    wxRect moved = rect;
    CZelvanObject::MoveTo(moved, view);
}

// ---------------------------------------------------------------------------
// The record

bool CWebPhotoAlbum::Serialize(wxSerialize& archive)
{
    if (!CZelvanObject::Serialize(archive))
        return false;
    const bool storing = archive.IsStoring();
    auto text = [&archive, storing](wxString& value) { storing ? (void)(archive << value) : (void)(archive >> value); };
    auto number = [&archive, storing](int& value) { storing ? (void)(archive << value) : (void)(archive >> value); };
    auto flag = [&archive, storing](bool& value) { storing ? (void)(archive << value) : (void)(archive >> value); };
    auto bounded = [&archive](int& value, int low, int high) { TransferBounded(archive, value, low, high); };
    text(FontName);
    SerializeColor(archive, TitleTextColor);
    SerializeColor(archive, TitleReservedColor);
    bounded(TitleFontSize, 0, MaxArchivedFontSize);
    flag(TitleBold);
    flag(TitleItalic);
    flag(TitleUnderline);
    SerializeColor(archive, DescriptionTextColor);
    SerializeColor(archive, DescriptionReservedColor);
    bounded(DescriptionFontSize, 0, MaxArchivedFontSize);
    flag(DescriptionBold);
    flag(DescriptionItalic);
    flag(DescriptionUnderline);
    text(AlbumTitle);
    text(AlbumDescription);
    SerializeColor(archive, BackgroundColor);
    SerializeObjectFileName(archive, Document, BackgroundImage);
    SerializeColor(archive, LinkColor);
    SerializeColor(archive, LinkHoverColor);
    SerializeColor(archive, BorderColor);
    bounded(Columns, 0, MaxArchivedGridCount);
    bounded(Rows, 0, MaxArchivedGridCount);
    CGalleryImageList::Serialize(archive, Document, Images, AlbumImageFields);
    for (int* side : {&ThumbnailWidth, &ThumbnailHeight, &LargeImageWidth, &LargeImageHeight})
        bounded(*side, 0, MaxArchivedCoordinate);
    bounded(CellPadding, 0, MaxArchivedSpacing);
    bounded(CellSpacing, 0, MaxArchivedSpacing);
    text(PrefixThumbNails);
    text(PrefixLargeImages);
    number(Type);
    text(LabelPrevious);
    text(LabelPage);
    text(LabelNextImage);
    text(LabelNext);
    text(LabelPreviousImage);
    text(LabelReturnToIndex);
    number(ImageFormat);
    flag(ShowFrameBorder);
    if (!storing)
        BackgroundPicture.Destroy();
    return archive.IsOk();
}

void CWebPhotoAlbum::SerializeFileContents(wxSerialize& archive)
{
    CGalleryImageList::SerializeFileContents(archive, Document, Images, AlbumImageFields);
}

CZelvanObject* CWebPhotoAlbum::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    auto* copy = new CWebPhotoAlbum(Rect);
    CloneBaseMembers(copy);
    copy->FontName = FontName;
    copy->TitleTextColor = TitleTextColor;
    copy->TitleReservedColor = TitleReservedColor;
    copy->TitleFontSize = TitleFontSize;
    copy->TitleBold = TitleBold;
    copy->TitleItalic = TitleItalic;
    copy->TitleUnderline = TitleUnderline;
    copy->DescriptionTextColor = DescriptionTextColor;
    copy->DescriptionReservedColor = DescriptionReservedColor;
    copy->DescriptionFontSize = DescriptionFontSize;
    copy->DescriptionBold = DescriptionBold;
    copy->DescriptionItalic = DescriptionItalic;
    copy->DescriptionUnderline = DescriptionUnderline;
    copy->AlbumTitle = AlbumTitle;
    copy->AlbumDescription = AlbumDescription;
    copy->LinkColor = LinkColor;
    copy->LinkHoverColor = LinkHoverColor;
    copy->ShowFrameBorder = ShowFrameBorder;
    copy->Columns = Columns;
    copy->Rows = Rows;
    copy->Images = Images;
    copy->ThumbnailWidth = ThumbnailWidth;
    copy->ThumbnailHeight = ThumbnailHeight;
    copy->LargeImageWidth = LargeImageWidth;
    copy->LargeImageHeight = LargeImageHeight;
    copy->CellPadding = CellPadding;
    copy->CellSpacing = CellSpacing;
    copy->PrefixThumbNails = PrefixThumbNails;
    copy->PrefixLargeImages = PrefixLargeImages;
    copy->Type = Type;
    copy->LabelPrevious = LabelPrevious;
    copy->LabelPage = LabelPage;
    copy->LabelNextImage = LabelNextImage;
    copy->LabelNext = LabelNext;
    copy->LabelPreviousImage = LabelPreviousImage;
    copy->LabelReturnToIndex = LabelReturnToIndex;
    copy->ImageFormat = ImageFormat;
    return PlaceClone(copy, document, item);
}

// ---------------------------------------------------------------------------
// Drawing

void CWebPhotoAlbum::Draw(wxDC* dc)
{
    wxRect rect = Rect;
    NormalizeRect(rect);
    const int width = GetBorderWidth();
    if (ShowFrameBorder && GetBorderStyle() != 0 && width > 0)
    {
        CBorder border;
        border.SetWidth(width);
        border.SetColor(GetBorderColor());
        border.SetStyle(GetBorderStyle());
        border.Draw(dc, rect);
        rect.x += width;
        rect.y += width;
        rect.width -= 2 * width + 1;
        rect.height -= 2 * width + 1;
    }
    if (rect.width <= 0 || rect.height <= 0)
        return;
    wxDCClipper clip(*dc, rect);
    if (!DrawBackgroundStyle(dc, rect) && BackgroundMode != 2)
    {
        if (!BackgroundImage.empty())
            DrawBackgroundImageEx(dc, rect, BackgroundPicture, BackgroundImage);
        else
        {
            dc->SetBrush(wxBrush(GetBackgroundColor()));
            dc->SetPen(*wxTRANSPARENT_PEN);
            dc->DrawRectangle(rect);
        }
    }
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
    wxRect content(rect.x + 10, rect.y + 20, rect.width - scrollBar - 20, rect.height - 10);
    const wxFont title = AlbumFont(FontName, TitleFontSize, TitleBold, TitleItalic, TitleUnderline);
    const wxFont description =
        AlbumFont(FontName, DescriptionFontSize, DescriptionBold, DescriptionItalic, DescriptionUnderline);
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc->SetFont(title);
    dc->SetTextForeground(TitleTextColor);
    AlbumCentredLine(dc, AlbumTitle, content, 10);
    dc->SetFont(description);
    dc->SetTextForeground(DescriptionTextColor);
    AlbumCentredLine(dc, AlbumDescription, content, 6);

    // A damaged record's zero columns or rows are mended where they show.
    Columns = GetColumns();
    Rows = GetRows();
    const long long wide = static_cast<long long>(Columns) * (2 * CellPadding + ThumbnailWidth) +
                           static_cast<long long>(Columns + 1) * CellSpacing;
    const int tableWidth = static_cast<int>(std::max(-100000LL, std::min(wide, 100000LL)));
    const int offset = tableWidth < content.width ? content.width / 2 - tableWidth / 2 : 0;
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    // The first page's thumbnails, each framed in its cell; an album without
    // images shows no cell, as its page does. Only the cells inside the box
    // are drawn, so that a record's huge grid costs nothing.
    const long long images = static_cast<long long>(Images.GetCount());
    const int stepX = std::max(1, CellSpacing + 2 * CellPadding + ThumbnailWidth);
    const int stepY = std::max(1, CellSpacing + 2 * CellPadding + ThumbnailHeight);
    const int shownColumns = std::min(Columns, rect.width / stepX + 2);
    const int shownRows = std::min(Rows, rect.height / stepY + 2);
    for (int r = 0; r < shownRows; ++r)
        for (int c = 0; c < shownColumns; ++c)
        {
            const long long index = static_cast<long long>(r) * Columns + c;
            if (index >= images)
                break;
            const int x = content.x + offset + CellSpacing + CellPadding +
                          c * (CellSpacing + 2 * CellPadding + ThumbnailWidth);
            const int y = content.y + CellSpacing + CellPadding + r * (CellSpacing + 2 * CellPadding + ThumbnailHeight);
            dc->SetPen(wxPen(BorderColor, 1, wxPENSTYLE_SOLID));
            dc->SetBrush(*wxTRANSPARENT_BRUSH);
            dc->DrawRectangle(x - CellPadding, y - CellPadding, ThumbnailWidth + 2 * CellPadding,
                              ThumbnailHeight + 2 * CellPadding);
            const wxBitmap picture = GetThumbnailPicture(static_cast<int>(index));
            if (picture.IsOk())
                dc->DrawBitmap(picture, x + (ThumbnailWidth - picture.GetWidth()) / 2,
                               y + (ThumbnailHeight - picture.GetHeight()) / 2, true);
        }
    content.y += (Rows + 1) * CellSpacing + Rows * (2 * CellPadding + ThumbnailHeight);
    content.x += offset;
    content.width = tableWidth;
    AlbumCentredLine(dc, LabelPage + " [1][2][3]", content, 0);
}

wxBitmap CWebPhotoAlbum::GetThumbnailPicture(int index)
{
    if (index < 0 || index >= static_cast<int>(Images.GetCount()) || ThumbnailWidth <= 0 || ThumbnailHeight <= 0)
        return wxBitmap();
    const wxString file = CGalleryImageList::Field(Images[index], 0);
    const wxString key = wxString::Format("%s|%d|%d", file, ThumbnailWidth, ThumbnailHeight);
    const auto found = ThumbnailPictures.find(key);
    if (found != ThumbnailPictures.end())
        return found->second;
    wxBitmap picture;
    wxImage image;
    if (!file.empty() && LoadBoundedPicture(image, file) && image.IsOk())
    {
        // Fitted into the thumbnail's box as the published thumbnail is.
        const wxSize size = CGalleryPublishing::FitInBox(image.GetSize(), ThumbnailWidth, ThumbnailHeight);
        if (size.x > 0 && size.y > 0 && size.x <= 4096 && size.y <= 4096)
            picture = wxBitmap(size == image.GetSize() ? image : image.Scale(size.x, size.y, wxIMAGE_QUALITY_NORMAL));
    }
    ThumbnailPictures[key] = picture;
    return picture;
}

// ---------------------------------------------------------------------------
// Editing

void CWebPhotoAlbum::OnEditProperties()
{
    wxArrayString edited = Images;
    if (!wxPhotoGalleryImagesProperty::EditImages(edited, true))
        return;
    Images = edited;
    Invalidate();
    if (Document)
        Document->SetModified(PageItem);
    if (PageItem)
        PageItem->Page.CheckPoint();
}
