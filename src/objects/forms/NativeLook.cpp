/*
 * Picks a window for native drawing; a null context is accepted.
 */
#include "objects/forms/NativeLook.h"

#include <wx/app.h>
#include <wx/dc.h>

wxWindow* NativeRendererWindow(wxDC* dc)
{
    if (wxWindow* window = dc ? dc->GetWindow() : nullptr)
        return window;
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}
