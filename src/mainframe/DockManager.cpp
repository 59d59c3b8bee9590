/*
 * Decides at each paint of the managed window whether the docks need drawing. OnPaint passes its
 * DC to PanesCoverPaint, which turns cairo's clip into a pixel region and subtracts the docked
 * panes; an empty remainder is just counted, anything else goes to Repaint. A clip that can't be
 * read counts as not covered.
 */
#include "mainframe/DockManager.h"

#include <wx/dcclient.h>
#include <wx/region.h>

#include <cairo.h>

#include <cmath>

#include "platform/MaskBlend.h"

wxBEGIN_EVENT_TABLE(CDockManager, wxAuiManager)
    EVT_PAINT(CDockManager::OnPaint)
wxEND_EVENT_TABLE()

bool CDockManager::PanesCoverPaint(wxDC& dc) const
{
    wxWindow* frame = GetManagedWindow();
    // Pane windows sit in the client area; with it moved, compare nothing.
    if (!frame || frame->GetClientAreaOrigin() != wxPoint(0, 0))
        return false;
    cairo_t* cr = CMaskBlend::CairoOf(dc);
    if (!cr)
        return false;
    // Fails when the clip can't be expressed as rectangles; the list has to be destroyed in that
    // case too.
    cairo_rectangle_list_t* clips = cairo_copy_clip_rectangle_list(cr);
    wxRegion painted;
    const bool listed = clips->status == CAIRO_STATUS_SUCCESS;
    if (listed)
        for (int i = 0; i < clips->num_rectangles; ++i)
        {
            // Every pixel the rectangle touches.
            const cairo_rectangle_t& clip = clips->rectangles[i];
            // Rounds outwards: x 10.4 with width 5.2 covers pixels 10 to 15, a width of 6.
            const int left = static_cast<int>(std::floor(clip.x));
            const int top = static_cast<int>(std::floor(clip.y));
            painted.Union(wxRect(left, top, static_cast<int>(std::ceil(clip.x + clip.width)) - left,
                                 static_cast<int>(std::ceil(clip.y + clip.height)) - top));
        }
    cairo_rectangle_list_destroy(clips);
    if (!listed)
        return false;
    const wxAuiPaneInfoArray& panes = const_cast<CDockManager*>(this)->GetAllPanes();
    for (size_t i = 0; i < panes.GetCount() && !painted.IsEmpty(); ++i)
    {
        const wxAuiPaneInfo& pane = panes.Item(i);
        // The parent check keeps the rectangles in the frame's own client coordinates.
        if (pane.IsShown() && pane.IsDocked() && pane.window && pane.window->GetParent() == frame &&
            pane.window->IsShown())
            painted.Subtract(pane.window->GetRect());
    }
    return painted.IsEmpty();
}

void CDockManager::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(GetManagedWindow());
    if (PanesCoverPaint(dc))
        ++m_paintsLeftToPanes;
    else
        Repaint(&dc);
}
