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
#include "platform/PageFonts.h"
#include "platform/PageTextDC.h"
#include "platform/PageTextPainter.h"

#include <wx/dc.h>
#include <wx/intl.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>
#include <vector>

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

// Draws one line of text centred across the width from left, its glyphs
// standing on the font's ascent below top, as the browser paints them.
void AlbumCentredLine(wxDC* dc, const wxString& text, const wxFont& font, double left, int width, int top)
{
    const double extent = text.empty() ? 0.0 : CPageTextDC::TextWidth(text, font);
    const double x = left + (width - extent) / 2;
    const int baseline = top + CPageTextDC::Metrics(font).Ascent;
    if (!text.empty() && CPageTextPainter::DrawText(*dc, text, font, x, baseline, dc->GetTextForeground()))
        return;
    dc->DrawText(text, static_cast<int>(std::lround(x)), top);
}

// The text's lines as the browser breaks a paragraph of it at the width:
// at the places a line may start, as many words as fit (a word longer than
// the width stands alone on its line), the spaces that end a line hanging.
std::vector<wxString> AlbumLines(const wxString& text, const wxFont& font, int width)
{
    std::vector<bool> opens;
    std::vector<double> widths;
    // An empty paragraph has no line.
    if (text.empty())
        return {};
    if (!CPageTextDC::LineOpenings(text, opens) || !CPageTextDC::PrefixWidths(text, font, widths))
        return {text};
    std::vector<wxString> lines;
    const size_t length = text.length();
    size_t start = 0;
    while (start < length)
    {
        const double before = start > 0 ? widths[start - 1] : 0.0;
        size_t end = 0;
        for (size_t i = start + 1; i <= length; ++i)
        {
            if (i < length && !opens[i])
                continue;
            size_t shown = i;
            while (shown > start && text[shown - 1] == ' ')
                --shown;
            const double extent = (shown > 0 ? widths[shown - 1] : 0.0) - before;
            if (end != 0 && extent > width + 1e-3)
                break;
            end = i;
        }
        if (end == 0)
            end = length;
        wxString line = text.Mid(start, end - start);
        line.Trim();
        lines.push_back(line);
        start = end;
    }
    return lines;
}

// Where the description and the table start below the body's margin, the
// title's and the description's lines and margins given: the margins
// between them collapse into the larger, an empty paragraph's with the next
// one's, and those at the body's top are dropped (the page is read in the
// browser's quirks mode).
struct AlbumParagraphTops
{
    long long Description = 0;
    long long Table = 0;
};

AlbumParagraphTops AlbumParagraphs(size_t titleLines, long long titleHeight, int titleMargin, size_t descriptionLines,
                                   long long descriptionHeight, int descriptionMargin)
{
    AlbumParagraphTops tops;
    long long y = titleHeight;
    bool atTop = titleLines == 0;
    int margin = atTop ? 0 : titleMargin;
    if (descriptionLines > 0)
    {
        y += atTop ? 0 : std::max(margin, descriptionMargin);
        tops.Description = y;
        y += descriptionHeight;
        margin = descriptionMargin;
        atTop = false;
    }
    else
    {
        tops.Description = y;
        margin = std::max(margin, descriptionMargin);
    }
    tops.Table = y + (atTop ? 0 : margin);
    return tops;
}

// A line's box as the browser stacks it: the font's ascent and descent
// with half its line gap above and the rest below, reaching higher or
// lower where letters of another face do so with theirs.
struct AlbumLineBox
{
    int Above = 0;
    int Below = 0;
};

std::vector<AlbumLineBox> AlbumLineBoxes(const std::vector<wxString>& lines, const wxFont& font)
{
    const auto box = [](const CPageTextDC::LineMetrics& m) {
        const int gap = std::max(0, m.LineGap);
        return AlbumLineBox{m.Ascent + gap / 2, m.Descent + gap - gap / 2};
    };
    const AlbumLineBox own = box(CPageTextDC::Metrics(font));
    std::vector<AlbumLineBox> boxes;
    std::vector<CPageTextDC::FaceStretch> stretches;
    for (const wxString& line : lines)
    {
        AlbumLineBox reach = own;
        if (CPageTextDC::FaceStretches(line, font, stretches))
            for (const CPageTextDC::FaceStretch& stretch : stretches)
            {
                const AlbumLineBox other = box(stretch.Metrics);
                reach.Above = std::max(reach.Above, other.Above);
                reach.Below = std::max(reach.Below, other.Below);
            }
        boxes.push_back(reach);
    }
    return boxes;
}

long long AlbumHeight(const std::vector<AlbumLineBox>& boxes)
{
    long long height = 0;
    for (const AlbumLineBox& b : boxes)
        height += b.Above + b.Below;
    return height;
}

// Each line of the paragraph centred, stacked in its box from top.
void AlbumCentredLines(wxDC* dc, const std::vector<wxString>& lines, const std::vector<AlbumLineBox>& boxes,
                       const wxFont& font, double left, int width, int top)
{
    const int ascent = CPageTextDC::Metrics(font).Ascent;
    long long y = top;
    for (size_t i = 0; i < lines.size() && i < boxes.size(); ++i)
    {
        AlbumCentredLine(dc, lines[i], font, left, width, static_cast<int>(y + boxes[i].Above - ascent));
        y += boxes[i].Above + boxes[i].Below;
    }
}

// The browser's scroll bar in the frame: a light track, an arrow at each
// end and a round-ended grey thumb as long as the shown share of the page.
constexpr int AlbumScrollBar = 15;
const wxColour AlbumScrollTrack(252, 252, 252);
const wxColour AlbumScrollThumb(139, 139, 139);

void AlbumScrollBarDraw(wxDC& dc, const wxRect& bar, bool horizontal, double shown)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(AlbumScrollTrack));
    dc.DrawRectangle(bar);
    const int length = horizontal ? bar.width : bar.height;
    const int track = length - 2 * AlbumScrollBar;
    dc.SetBrush(wxBrush(AlbumScrollThumb));
    // The arrows: small triangles pointing out of the track.
    const int mid = AlbumScrollBar / 2;
    const auto arrow = [&](int along, int direction) {
        wxPoint points[3];
        for (int i = 0; i < 3; ++i)
        {
            const int a = along + (i == 0 ? 2 * direction : -2 * direction);
            const int b = i == 0 ? 0 : (i == 1 ? -4 : 4);
            points[i] = horizontal ? wxPoint(bar.x + a, bar.y + mid + b) : wxPoint(bar.x + mid + b, bar.y + a);
        }
        dc.DrawPolygon(3, points);
    };
    arrow(mid, -1);
    arrow(length - 1 - mid, 1);
    if (track <= 0)
        return;
    const int thumb = std::clamp(static_cast<int>(std::lround(track * std::min(shown, 1.0))), 0, track);
    // The thumb stands 3 pixels in from the track's sides and ends.
    const wxRect drawn = horizontal ? wxRect(bar.x + AlbumScrollBar + 3, bar.y + 3, thumb - 6, bar.height - 6)
                                    : wxRect(bar.x + 3, bar.y + AlbumScrollBar + 3, bar.width - 6, thumb - 6);
    if (drawn.width > 0 && drawn.height > 0)
        dc.DrawRoundedRectangle(drawn, std::min(drawn.width, drawn.height) / 2.0);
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
    const bool framed = ShowFrameBorder && GetBorderStyle() != 0 && width > 0;
    if (framed)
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
    // The first index page as the browser lays it out in the frame: a body
    // margin of 8 pixels (the title's own top margin is dropped at the top
    // of the body), each paragraph a normal line in the page's font with
    // margins of its font's size, the table centred below.
    const wxFont title =
        CPageFonts::PageFont(AlbumFont(FontName, TitleFontSize, TitleBold, TitleItalic, TitleUnderline));
    const wxFont description = CPageFonts::PageFont(
        AlbumFont(FontName, DescriptionFontSize, DescriptionBold, DescriptionItalic, DescriptionUnderline));
    const CPageTextDC::LineMetrics descriptionLine = CPageTextDC::Metrics(description);
    const int titleMargin = static_cast<int>(std::lround(CPageFonts::PixelSize(TitleFontSize)));
    const int descriptionMargin = static_cast<int>(std::lround(CPageFonts::PixelSize(DescriptionFontSize)));

    // A damaged record's zero columns or rows are mended where they show.
    Columns = GetColumns();
    Rows = GetRows();
    const long long images = static_cast<long long>(Images.GetCount());
    const int cellWidth = std::max(1, ThumbnailWidth + 2 * CellPadding + 2);
    // The first index page links every index page after "Page:"; its table
    // is as wide as its first row of cells (no wider than the images it
    // holds) or that row of links, whichever is wider.
    const long long perPage = static_cast<long long>(Rows) * Columns;
    const long long pageCount = std::max(1LL, (images + perPage - 1) / perPage);
    wxString links = LabelPage;
    for (long long q = 1; q <= std::min(pageCount, 1000LL); ++q)
        links << "[" << q << "]";
    const long long cells = std::min<long long>(Columns, images);
    const long long wide = std::max(cells * cellWidth + (cells + 1) * CellSpacing,
                                    static_cast<long long>(std::ceil(CPageTextDC::TextWidth(links, description))) + 2 +
                                        2LL * CellSpacing);
    const int tableWidth = static_cast<int>(std::clamp(wide, 0LL, 100000LL));
    // Each row of cells is as high as its tallest thumbnail.
    const int shownRows = static_cast<int>(std::min<long long>(Rows, (images + Columns - 1) / Columns));
    std::vector<int> rowHeights;
    long long tableHeight = CellSpacing;
    for (int r = 0; r < shownRows && tableHeight < 100000; ++r)
    {
        int tallest = 0;
        for (int c = 0; c < Columns; ++c)
        {
            const long long index = static_cast<long long>(r) * Columns + c;
            if (index >= images)
                break;
            const wxBitmap picture = GetThumbnailPicture(static_cast<int>(index));
            tallest = std::max(tallest, picture.IsOk() ? picture.GetHeight() : ThumbnailHeight);
        }
        rowHeights.push_back(tallest + 2 * CellPadding + 2);
        tableHeight += rowHeights.back() + CellSpacing;
    }
    tableHeight += descriptionLine.Height() + 2 + CellSpacing;  // the row of page links, in its cell's padding
    // The title and the description wrap at the body's width, which the
    // scroll bars narrow: laid out without a vertical bar first, again with
    // one where the page is then taller than the frame.
    // A table wider than the body runs into the body's right margin, which
    // the frame does not scroll to.
    const long long contentWidth = 8LL + tableWidth;
    std::vector<wxString> titleLines, descriptionLines;
    std::vector<AlbumLineBox> titleBoxes, descriptionBoxes;
    long long contentHeight = 0;
    bool vertical = false;
    bool horizontal = false;
    for (int pass = 0; pass < 2; ++pass)
    {
        const int bodyWidth = std::max(0, rect.width - (vertical ? AlbumScrollBar : 0) + (framed ? 1 : 0) - 16);
        titleLines = AlbumLines(AlbumTitle, title, bodyWidth);
        descriptionLines = AlbumLines(AlbumDescription, description, bodyWidth);
        titleBoxes = AlbumLineBoxes(titleLines, title);
        descriptionBoxes = AlbumLineBoxes(descriptionLines, description);
        contentHeight = 8LL + AlbumParagraphs(titleLines.size(), AlbumHeight(titleBoxes), titleMargin,
                                              descriptionLines.size(), AlbumHeight(descriptionBoxes),
                                              descriptionMargin)
                                  .Table +
                        tableHeight + 8;
        // The frame's scroll bars, each taking room from the other's side.
        const bool wasVertical = vertical;
        vertical = contentHeight > rect.height;
        horizontal = contentWidth > rect.width + (framed ? 1 : 0) - (vertical ? AlbumScrollBar : 0);
        vertical = vertical || (horizontal && contentHeight > rect.height - AlbumScrollBar);
        if (vertical == wasVertical)
            break;
    }
    const wxRect view(rect.x, rect.y, rect.width - (vertical ? AlbumScrollBar : 0),
                      rect.height - (horizontal ? AlbumScrollBar : 0));
    // The frame's page is a pixel wider than the box drawn inside a border.
    const int body = std::max(0, view.width + (framed ? 1 : 0) - 16);

    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const AlbumParagraphTops tops = AlbumParagraphs(titleLines.size(), AlbumHeight(titleBoxes), titleMargin,
                                                    descriptionLines.size(), AlbumHeight(descriptionBoxes),
                                                    descriptionMargin);
    dc->SetFont(title);
    dc->SetTextForeground(TitleTextColor);
    AlbumCentredLines(dc, titleLines, titleBoxes, title, view.x + 8, body, view.y + 8);
    dc->SetFont(description);
    dc->SetTextForeground(DescriptionTextColor);
    AlbumCentredLines(dc, descriptionLines, descriptionBoxes, description, view.x + 8, body,
                      view.y + 8 + static_cast<int>(tops.Description));
    const int y = view.y + 8 + static_cast<int>(tops.Table);

    // The first page's thumbnails, each framed in its cell; an album without
    // images shows no cell, as its page does. Only the cells inside the box
    // are drawn, so that a record's huge grid costs nothing.
    const int left = view.x + 8 + (tableWidth < body ? (body - tableWidth) / 2 : 0);
    int top = y + CellSpacing;
    const int shownColumns = std::min(Columns, rect.width / std::max(1, cellWidth + CellSpacing) + 2);
    for (int r = 0; r < static_cast<int>(rowHeights.size()) && top < rect.GetBottom(); ++r)
    {
        for (int c = 0; c < shownColumns; ++c)
        {
            const long long index = static_cast<long long>(r) * Columns + c;
            if (index >= images)
                break;
            const wxRect cell(left + CellSpacing + c * (cellWidth + CellSpacing), top, cellWidth, rowHeights[r]);
            dc->SetPen(wxPen(BorderColor, 1, wxPENSTYLE_SOLID));
            dc->SetBrush(*wxTRANSPARENT_BRUSH);
            dc->DrawRectangle(cell);
            const wxBitmap picture = GetThumbnailPicture(static_cast<int>(index));
            if (picture.IsOk())
                dc->DrawBitmap(picture, cell.x + (cell.width - picture.GetWidth()) / 2,
                               cell.y + (cell.height - picture.GetHeight()) / 2, true);
        }
        top += rowHeights[r] + CellSpacing;
    }
    // The page links stand in a cell with a pixel of padding.
    const double tableLeft = view.x + 8 + (tableWidth < body ? (body - tableWidth) / 2.0 : 0.0);
    AlbumCentredLine(dc, links, description, tableLeft, tableWidth, top + 1 + descriptionLine.LineGap / 2);

    if (vertical)
        AlbumScrollBarDraw(*dc, wxRect(view.GetRight() + 1, rect.y, AlbumScrollBar, view.height), false,
                           static_cast<double>(view.height) / std::max<long long>(contentHeight, 1));
    if (horizontal)
        AlbumScrollBarDraw(*dc, wxRect(rect.x, view.GetBottom() + 1, view.width, AlbumScrollBar), true,
                           static_cast<double>(view.width) / std::max<long long>(contentWidth, 1));
    if (vertical && horizontal)
    {
        dc->SetPen(*wxTRANSPARENT_PEN);
        dc->SetBrush(wxBrush(AlbumScrollTrack));
        dc->DrawRectangle(view.GetRight() + 1, view.GetBottom() + 1, AlbumScrollBar, AlbumScrollBar);
    }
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
    if (!wxPhotoGalleryImagesProperty::EditImages || !wxPhotoGalleryImagesProperty::EditImages(edited, true))
        return;
    Images = edited;
    Invalidate();
    if (Document)
        Document->SetModified(PageItem);
    if (PageItem)
        PageItem->Page.CheckPoint();
}
