#pragma once

#include <wx/colour.h>

#include <vector>

#include "foundation/HotSpot.h"
#include "objects/images/WebImage.h"

// A picture with clickable areas (circles, rectangles and polygons) that
// are published as a client-side image map. On the canvas the areas are
// outlined over the picture; a click selects one, a move drag moves it and
// its handles reshape it. Hotspot positions are relative to the object's
// top-left corner and stay as they are when the object moves or resizes.
class CWebImageMap : public CWebImage
{
public:
    CWebImageMap();
    explicit CWebImageMap(const wxRect& rect);
    ~CWebImageMap() override;

    // Outline colour, no selection, and not rotatable.
    void CommonConstruct();

    // --- Page-object contract ---------------------------------------------

    wxString GetName() override;
    int GetImageIndex() override;
    // One link per hotspot.
    int GetURLCount() override;
    wxString GetURL(int index) override;
    void SetURL(int index, wxString& url) override;
    // The picture's 8 handles, then those of the selected hotspot: 4 for a
    // circle, 8 for a rectangle, one per polygon corner.
    int GetHandleCount() override;
    wxPoint GetHandle(int handle) override;
    wxCursor GetHandleCursor(int handle) override;
    void Draw(wxDC* dc) override;
    // The map writes its own border rule: the layout takes the border off
    // as for any object.
    int GetBorderWidth() override;
    // While the select tool moves the selection and a hotspot is selected,
    // the hotspot moves inside the picture instead of the object.
    void MoveTo(wxRect const& rect, CZelvanView* view) override;
    int HitTest(const wxPoint& point, CZelvanView* view, bool handles) override;
    void MoveHandleTo(int handle, wxPoint point, CZelvanView* view) override;
    // The hotspot list dialog.
    void OnEditProperties() override;
    CZelvanObject* Clone(CZelvanDoc* document, CZelvanPageItem* item) override;
    // Selects the first hotspot under the point (window coordinates).
    void OnLButtonDown(CZelvanView* view, wxMouseEvent& event, const wxPoint& point) override;
    bool IncludePopupScript() override;
    bool Serialize(wxSerialize& archive) override;
    void PopulatePropertyGrid(wxPropertyGridPage* page) override;
    bool ApplyValue(wxPGProperty* property) override;
    bool CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified) override;
    wxString GetHTMLCode(bool innerOnly) override;

    // --- Hotspots -------------------------------------------------------------

    // Appends a copy and repaints.
    void AddHotSpot(const CHotSpot& spot);
    // Removes the selected hotspot when the index is valid; no selection
    // afterwards in every case.
    void DeleteSelectedHotSpot();
    // The selected hotspot, or null when the index does not fit the list.
    CHotSpot* GetSelectedHotSpot();
    // Position of standard handle k (1..8) on a rectangle; (0, 0) for any
    // other number.
    static wxPoint GetHandleRectangle(const wxRect& rect, int k);
    // Whether the hotspot lies wholly inside a picture of that size (the
    // test for outlining it and for its handles).
    static bool IsInside(const CHotSpot& spot, int width, int height);

    CArrayHotSpot m_hotSpots;
    wxColour m_hotSpotColor;
    int m_selectedHotSpot; // index into m_hotSpots, or -1

private:
    // Moves the selected hotspot by (dx, dy) as far as the picture allows.
    void MoveSelectedHotSpot(int dx, int dy);
    // The new circle after dragging corner handle 9..12 to (lx, ly), relative
    // to the picture of size width × height.
    static void DragCircleCorner(CHotSpot& spot, int handle, int lx, int ly, int width, int height);
    // The polygon's corners moved by the object's position.
    std::vector<wxPoint> PagePoints(const CHotSpot& spot, const wxRect& r) const;
    // Marks the checkpoint pending and repaints.
    void HotSpotChanged();

    wxDECLARE_DYNAMIC_CLASS(CWebImageMap);
};
