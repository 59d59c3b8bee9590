// A page drawn into a thumbnail: the drawing needs a view and a canvas of its
// own, so this member sits with the editor.

#include "document/ZelvanDoc.h"

#include "document/DocumentHost.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <algorithm>
#include <memory>

namespace
{
// Pages are drawn whole before they are scaled down: a page far larger than
// any screen is drawn only up to these bounds, from its top-left corner.
constexpr int MaxThumbnailSide = 8192;
constexpr long MaxThumbnailPixels = 16L * 1024 * 1024;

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
    if (PageItems.empty())
        return false;
    if (!item)
        item = PageItems[0];
    CZelvanPage& page = item->Page;
    const wxSize size = BoundedThumbnailSize(page.CalculatePageSize());

    // The canvas needs a parent window; without the main window a hidden
    // frame of its own serves.
    wxWindow* parent = GetDocumentHost().GetDialogParent();
    wxFrame* ownParent = nullptr;
    if (!parent)
        parent = ownParent = new wxFrame(nullptr, wxID_ANY, wxEmptyString);

    auto view = std::make_unique<CZelvanView>();
    auto* canvas = new CZelvanCanvas(view.get(), parent, wxPoint(999, 999), wxSize(0, 0), 0);
    canvas->Hide();
    view->m_pCanvas = canvas;
    view->m_pPageItem = item;

    wxBitmap picture(size.x, size.y, 24);
    {
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(page.BackgroundColor.IsOk() ? page.BackgroundColor : *wxWHITE));
        dc.DrawRectangle(0, 0, size.x, size.y);
        canvas->SetClientSize(size);
        view->DrawBackground(&dc);
        canvas->SetClientSize(wxSize(0, 0));

        for (CZelvanObject* object : page.Objects)
        {
            if (!object)
                continue;
            CZelvanView* kept = object->View;
            object->View = view.get();
            object->Draw(&dc);
            object->View = kept;
        }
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

    view->m_pCanvas = nullptr;
    canvas->Destroy();
    view.reset();
    if (ownParent)
        ownParent->Destroy();
    return true;
}
