// Hotspot commands of the canvas: adding a circle, rectangle or polygon to
// the selected image map, editing and deleting its selected hotspot.

#include "editor/ZelvanCanvas.h"

#include <wx/event.h>

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanView.h"
#include "foundation/Geometry.h"
#include "objects/images/WebImageMap.h"

#include <algorithm>

// Ties the hotspot menu ids to their handlers, which act on the one selected image map. The add
// commands meet in AddHotSpotShape, which builds a centred shape, passes it through AskHotSpot and
// only then gives it to the map. Editing and deleting work on the map's m_selectedHotSpot, where
// -1 means none, and the update handlers enable their menu items by that same value. Each
// completed change ends in PageChanged.
void CZelvanCanvas::BindHotSpotCommands()
{
    Bind(wxEVT_MENU, &CZelvanCanvas::OnAddCircle, this, 12224);
    Bind(wxEVT_MENU, &CZelvanCanvas::OnAddRectangle, this, 12225);
    Bind(wxEVT_MENU, &CZelvanCanvas::OnAddPolygon, this, 11106);
    Bind(wxEVT_MENU, &CZelvanCanvas::OnEditHotspot, this, 12228);
    Bind(wxEVT_MENU, &CZelvanCanvas::OnDeleteHotspot, this, 12227);
    Bind(wxEVT_UPDATE_UI, &CZelvanCanvas::OnUpdateEditHotspot, this, 12228);
    Bind(wxEVT_UPDATE_UI, &CZelvanCanvas::OnUpdateDeleteHotspot, this, 12227);
}

// Null unless the view has a page item and the selection is exactly one image map, so callers need
// only test the result.
CWebImageMap* CZelvanCanvas::GetSelectedImageMap() const
{
    if (!m_pView || !m_pView->m_pPageItem)
        return nullptr;
    const std::vector<CZelvanObject*> selection = GetSelection();
    if (selection.size() != 1)
        return nullptr;
    return wxDynamicCast(selection.front(), CWebImageMap);
}

void CZelvanCanvas::AddHotSpotShape(int shape)
{
    CWebImageMap* map = GetSelectedImageMap();
    if (!map)
        return;
    // A copy is normalized, so the map's own Rect stays as it is.
    wxRect rect = map->Rect;
    NormalizeRect(rect);
    const int W = rect.width;
    const int H = rect.height;
    // A new hotspot starts in the middle of the picture.
    CHotSpot spot;
    spot.Shape = shape;
    // Positions count from the picture's top left corner, not the page's. For a 200 by 100 picture
    // the circle gets centre 100,50 and radius 25, the rectangle 50,25 with size 100 by 50.
    switch (shape)
    {
    case CHotSpot::ShapeCircle:
        spot.Left = W / 2;
        spot.Top = H / 2;
        spot.Radius = std::min(W, H) / 4;
        break;
    case CHotSpot::ShapeRectangle:
        spot.Left = W / 2 - W / 4;
        spot.Top = H / 2 - H / 4;
        spot.Width = W / 2;
        spot.Height = H / 2;
        break;
    // The polygon starts as the corners of that same rectangle, clockwise from the top left:
    // 50,25, 150,25, 150,75 and 50,75.
    default:
    {
        const int x0 = W / 2 - W / 4;
        const int y0 = H / 2 - H / 4;
        spot.Points.Add(wxPoint(x0, y0));
        spot.Points.Add(wxPoint(x0 + W / 2, y0));
        spot.Points.Add(wxPoint(x0 + W / 2, y0 + H / 2));
        spot.Points.Add(wxPoint(x0, y0 + H / 2));
        break;
    }
    }
    // Until here the spot is only a local, so a refused or unavailable dialog leaves the map
    // untouched.
    if (!AskHotSpot(spot, true, true))
        return;
    map->AddHotSpot(spot);
    PageChanged(true);
}

void CZelvanCanvas::OnAddCircle(wxCommandEvent& /*event*/)
{
    AddHotSpotShape(CHotSpot::ShapeCircle);
}

void CZelvanCanvas::OnAddRectangle(wxCommandEvent& /*event*/)
{
    AddHotSpotShape(CHotSpot::ShapeRectangle);
}

void CZelvanCanvas::OnAddPolygon(wxCommandEvent& /*event*/)
{
    AddHotSpotShape(CHotSpot::ShapePolygon);
}

void CZelvanCanvas::OnEditHotspot(wxCommandEvent& /*event*/)
{
    CWebImageMap* map = GetSelectedImageMap();
    CHotSpot* spot = map ? map->GetSelectedHotSpot() : nullptr;
    if (!spot)
        return;
    // The dialog writes back only after OK: a cancelled edit changes nothing
    // and leaves no undo step.
    if (!AskHotSpot(*spot, false, false))
        return;
    // The dialog was given the map's own hotspot, not a copy, so there is nothing to store back.
    map->Invalidate();
    PageChanged(true);
}

void CZelvanCanvas::OnDeleteHotspot(wxCommandEvent& /*event*/)
{
    CWebImageMap* map = GetSelectedImageMap();
    if (!map || map->m_selectedHotSpot == -1)
        return;
    map->DeleteSelectedHotSpot();
    PageChanged(true);
}

void CZelvanCanvas::OnUpdateEditHotspot(wxUpdateUIEvent& event)
{
    const CWebImageMap* map = GetSelectedImageMap();
    event.Enable(map && map->m_selectedHotSpot != -1);
}

void CZelvanCanvas::OnUpdateDeleteHotspot(wxUpdateUIEvent& event)
{
    OnUpdateEditHotspot(event);
}
