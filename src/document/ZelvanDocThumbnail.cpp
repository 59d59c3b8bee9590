// A page drawn into a thumbnail: the page editor draws it, the document
// bounds and scales it.

#include "document/ZelvanDoc.h"

#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>

void (*CZelvanDoc::DrawPageThumbnail)(CZelvanPageItem&, wxDC&, wxSize) = nullptr;

namespace
{
// Pages are drawn whole before they are scaled down: a page far larger than
// any screen is drawn only up to these bounds, from its top-left corner.
constexpr int MaxThumbnailSide = 8192;
constexpr long MaxThumbnailPixels = 16L * 1024 * 1024;
// A page without objects still fills a browser window: it is drawn this
// large, so that its thumbnail shows a page (its background, a header band)
// rather than a dot.
const wxSize EmptyPageThumbnailSize(400, 300);

wxSize BoundedThumbnailSize(wxSize size)
{
    size.x = std::clamp(size.x, 1, MaxThumbnailSide);
    size.y = std::clamp(size.y, 1, MaxThumbnailSide);
    if (static_cast<long>(size.x) * size.y > MaxThumbnailPixels)
        size.y = static_cast<int>(MaxThumbnailPixels / size.x);
    return size;
}
} // namespace

bool CZelvanDoc::GetDocumentThumbnail(wxBitmap& bitmap, int maxWidth, int maxHeight, CZelvanPageItem* item)
{
    if (PageItems.empty() || !DrawPageThumbnail)
        return false;
    if (!item)
        item = PageItems[0];
    CZelvanPage& page = item->Page;
    const wxSize size =
        BoundedThumbnailSize(page.Objects.empty() ? EmptyPageThumbnailSize : page.CalculatePageSize());

    wxBitmap picture(size.x, size.y, 24);
    {
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(page.BackgroundColor.IsOk() ? page.BackgroundColor : *wxWHITE));
        dc.DrawRectangle(0, 0, size.x, size.y);
        DrawPageThumbnail(*item, dc, size);
        dc.SelectObject(wxNullBitmap);
    }

    wxImage image = picture.ConvertToImage();
    const double sx = static_cast<double>(maxWidth) / size.x;
    const double sy = static_cast<double>(maxHeight) / size.y;
    if (sx < 1 || sy < 1)
    {
        const double scale = std::min(sx, sy);
        image.Rescale(std::max(1, static_cast<int>(size.x * scale)), std::max(1, static_cast<int>(size.y * scale)),
                      wxIMAGE_QUALITY_HIGH);
    }
    bitmap = wxBitmap(image);
    return true;
}
