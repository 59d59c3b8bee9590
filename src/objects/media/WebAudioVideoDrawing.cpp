// The media player on the canvas: the type's picture, or for the built-in
// player (a Flash movie) the marked place of plug-in content.

#include "objects/media/WebAudioVideo.h"

#include <wx/dc.h>

#include "foundation/Geometry.h"
#include "objects/media/WebFlash.h"

void CWebAudioVideo::Draw(wxDC* dc)
{
    if (!dc)
        return;
    if (Type == TypeFlashPlayer)
    {
        wxRect place = Rect;
        NormalizeRect(place);
        CWebFlash::DrawPluginPlace(dc, place);
        return;
    }
    const wxColour line = Type == TypeRealPlayer ? wxColour(0, 0, 0) : wxColour(114, 114, 114);
    dc->SetBrush(wxBrush(Type == TypeRealPlayer ? wxColour(0, 0, 0) : wxColour(255, 255, 255)));
    dc->SetPen(wxPen(line, 1, wxPENSTYLE_SOLID));
    dc->DrawRectangle(Rect.x, Rect.y, Rect.width, Rect.height);
    wxRect clip = Rect;
    NormalizeRect(clip);
    wxDCClipper clipper(*dc, clip);
    DrawLogo(dc, false);
}
