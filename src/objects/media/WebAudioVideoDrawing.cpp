// The media player on the canvas: the type's picture, or for the built-in
// player its picture area and control bar.

#include "objects/media/WebAudioVideo.h"

#include <wx/dc.h>
#include <wx/graphics.h>

#include <memory>

#include "foundation/Geometry.h"

void CWebAudioVideo::Draw(wxDC* dc)
{
    if (!dc)
        return;
    if (Type == TypeFlashPlayer)
    {
        DrawPlayer(dc);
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

void CWebAudioVideo::DrawPlayer(wxDC* dc)
{
    const int x = Rect.x, y = Rect.y, w = Rect.width, h = Rect.height;
    const int bar = ControlBarHeight, spacing = ControlSpacing;

    wxRect background = Rect;
    NormalizeRect(background);
    dc->SetBrush(wxBrush(BackgroundColor));
    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->DrawRectangle(background);

    if (w > 105 && h > bar + 105 && ShowLargePlayButton)
    {
        const int cx = (w - 105) / 2, cy = (h - 105 - bar) / 2;
        const wxPoint triangle[] = {wxPoint(x + cx + 36, y + cy + 72), wxPoint(x + cx + 36, y + cy + 32),
                                    wxPoint(x + cx + 72, y + cy + 52)};
        dc->SetBrush(*wxWHITE_BRUSH);
        dc->DrawPolygon(3, triangle);
    }
    if (h <= bar)
        return;
    const int top = y + h - 1 - bar;

    dc->SetPen(wxPen(GradientColor, 1, wxPENSTYLE_SOLID));
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    dc->DrawRectangle(x, top, w, bar);
    {
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(*dc));
        if (gc)
        {
            gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
            gc->SetPen(*wxTRANSPARENT_PEN);
            gc->SetBrush(gc->CreateLinearGradientBrush(x + 1, top + 1, x + 1, top + 1 + bar, ControlBarColor,
                                                       GradientColor));
            gc->DrawRectangle(x + 1, top + 1, w - 2, bar - 2);
        }
    }

    const int iconTop = top + 1 + (bar - 16) / 2;
    const auto icon = [&](int index, int left) {
        if (index < ControlIcons.GetImageCount())
            ControlIcons.Draw(index, *dc, left, iconTop, wxIMAGELIST_DRAW_TRANSPARENT, true);
    };
    if (w > spacing + 16)
        icon(0, x + 1 + spacing);

    int right = x + w - 2 - spacing;
    int room = w - 2 * spacing - 16;
    const auto placeRight = [&](int index) {
        icon(index, right - 16);
        right -= 16 + spacing;
        room -= 16 + spacing;
    };
    if (ShowInfoButton && room >= 17)
        placeRight(5);
    if (ShowScaleButton && room >= 17)
        placeRight(4);
    if (ShowFullscreenButton && room >= 17)
        placeRight(3);

    dc->SetPen(*wxTRANSPARENT_PEN);
    if (ShowVolumeControls && room > VolumeLength)
    {
        const int vx = right - VolumeLength;
        const int sy = top + (bar - SliderHeight) / 2;
        dc->SetBrush(wxBrush(SliderColor));
        dc->DrawRectangle(vx, sy, VolumeLength, SliderHeight);
        dc->SetBrush(wxBrush(SliderTrackerColor));
        dc->DrawRectangle(vx, sy, static_cast<int>(VolumeLength * Volume / 10.0), SliderHeight);
        right = vx - spacing;
        room -= VolumeLength + spacing;
    }
    else if (room < VolumeLength)
        return;

    if (ShowVolumeControls && room >= 17)
        placeRight(2);

    if (ShowTime && room >= 79)
    {
        const int boxTop = top + (bar - 16) / 2;
        dc->SetPen(*wxTRANSPARENT_PEN);
        dc->SetBrush(wxBrush(GradientColor));
        dc->DrawRoundedRectangle(right - 78, boxTop, 78, 16, 3);
        dc->SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial"));
        dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc->SetTextForeground(TimeColor);
        dc->DrawLabel("00:00", wxRect(right - 76, boxTop, 37, 16), wxALIGN_CENTER);
        dc->SetTextForeground(TotalTimeColor);
        dc->DrawLabel("00:00", wxRect(right - 76 + 37, boxTop, 37, 16), wxALIGN_CENTER);
        right -= 78 + spacing;
        room -= 78 + spacing;
        if (room <= 16)
            return;
    }
    else if (room < 78)
        return;

    icon(1, right - 16);
    room -= 16 + spacing;

    const int seek = room - spacing;
    if (seek > 0)
    {
        dc->SetPen(*wxTRANSPARENT_PEN);
        dc->SetBrush(wxBrush(SliderColor));
        dc->DrawRectangle(x + 2 * spacing + 17, top + (bar - SliderHeight) / 2, seek, SliderHeight);
    }
}
