#include "objects/containers/MemberOpacity.h"

#include <wx/dc.h>
#include <wx/graphics.h>

#include "document/ZelvanObject.h"

#ifdef __WXGTK3__
#include <cairo.h>
#endif

#include <algorithm>

double CMemberOpacity::Shown(CZelvanObject& object)
{
    const int percent = object.UseDIV() ? object.GetOpacity() : (object.HideOpacity ? 100 : object.Opacity);
    return std::clamp(percent, 0, 100) / 100.0;
}

void CMemberOpacity::Draw(CZelvanObject& object, wxDC& dc)
{
#ifdef __WXGTK3__
    // Drawn into a group of its own, put down at the opacity, as the browser
    // blends the element.
    const double opacity = Shown(object);
    wxGraphicsContext* context = opacity < 1 ? dc.GetGraphicsContext() : nullptr;
    if (auto* target = context ? static_cast<cairo_t*>(context->GetNativeContext()) : nullptr)
    {
        cairo_save(target);
        cairo_push_group(target);
        object.Draw(&dc);
        cairo_pop_group_to_source(target);
        cairo_paint_with_alpha(target, opacity);
        cairo_restore(target);
        return;
    }
#endif
    object.Draw(&dc);
}
