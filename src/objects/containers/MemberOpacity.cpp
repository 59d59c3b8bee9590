/*
 * Fades an object's drawing by collecting it in a cairo group and painting that group once at the
 * object's opacity. Builds without GTK3 run the drawing at full strength.
 */
#include "objects/containers/MemberOpacity.h"

#include <wx/dc.h>
#include <wx/gdicmn.h>
#include <wx/graphics.h>

#include "document/ZelvanObject.h"

#ifdef __WXGTK3__
#include <cairo.h>
#endif

#include <algorithm>

double CMemberOpacity::Shown(CZelvanObject& object)
{
    // A percentage of 40 gives 0.4, while 130 is held to 100 and gives 1.
    const int percent = object.UseDIV() ? object.GetOpacity() : (object.HideOpacity ? 100 : object.Opacity);
    return std::clamp(percent, 0, 100) / 100.0;
}

void CMemberOpacity::Draw(CZelvanObject& object, wxDC& dc)
{
    Blend(dc, Shown(object), nullptr, [&] { object.Draw(&dc); });
}

void CMemberOpacity::Blend(wxDC& dc, double opacity, const wxRect* area, const std::function<void()>& draw)
{
#ifdef __WXGTK3__
    wxGraphicsContext* context = opacity < 1 ? dc.GetGraphicsContext() : nullptr;
    if (auto* target = context ? static_cast<cairo_t*>(context->GetNativeContext()) : nullptr)
    {
        cairo_save(target);
        if (area)
        {
            cairo_rectangle(target, area->x, area->y, area->width, area->height);
            cairo_clip(target);
        }
        // Grouping makes overlapping shapes fade as one picture instead of showing through each
        // other.
        cairo_push_group(target);
        draw();
        cairo_pop_group_to_source(target);
        cairo_paint_with_alpha(target, opacity);
        cairo_restore(target);
        return;
    }
#endif
    draw();
}
