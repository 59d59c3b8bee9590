#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/object.h>
#include <wx/string.h>

#include <cstdint>

// A drawing surface of 32-bit pixels with real alpha: bytes red, green, blue,
// alpha in memory order, not premultiplied. Drawing blends by alpha with
// integer formulas. A handle to shared data: copies share pixels, pen and font.
// Every pixel written is clipped to the surface.
class wxImageAlpha : public wxObject
{
public:
    wxImageAlpha();
    wxImageAlpha(int width, int height, bool clear = true);
    explicit wxImageAlpha(const wxImage& image);
    ~wxImageAlpha() override;

    // New data of the size (pen opaque white, the GUI font); all bytes 0 when
    // clear. False, leaving the handle without data, when the size is not
    // positive, beyond MaxPaintPixels, or cannot be allocated.
    bool Create(int width, int height, bool clear = true);
    bool IsOk() const;
    int GetWidth() const;
    int GetHeight() const;
    std::uint32_t* GetDataRGBA() const;

    // false: every byte 0; true: every pixel the pen exactly.
    void Clear(bool usePen);
    void SetPen(const wxColour& pen);
    void SetFont(const wxFont& font);
    wxColour GetPen() const;
    wxFont GetFont() const;

    // The part of the surface as an RGB image (alpha dropped); an empty image
    // when the rectangle misses the surface.
    wxImage ConvertToImage(const wxRect& rect) const;
    wxImage ConvertToImage() const;

    bool ClipArea(const wxRect& a, const wxRect& b, wxRect& out) const;
    // Draws the source at (x, y) within clip (this surface's coordinates):
    // copied unchanged, or blended by its alpha.
    void DrawImage(const wxImageAlpha& source, int x, int y, const wxRect& clip, bool copy);
    void DrawRect(const wxRect& rect, bool fill);
    void DrawLine(wxPoint from, wxPoint to);
    void DrawText(const wxString& text, int x, int y);
    wxSize GetTextSize(const wxString& text) const;
    // Text coloured from the brush image under it, opacity scaled by the pen's alpha.
    void DrawTextBrushed(const wxString& text, int x, int y, wxImage& brush);

protected:
    wxObjectRefData* CreateRefData() const override;
    wxObjectRefData* CloneRefData(const wxObjectRefData* data) const override;

private:
    // Blends the pen into the pixel when it lies on the surface.
    void BlendPixel(int x, int y);
    // The text as white-on-black coverage of its extent; false when nothing is drawn.
    bool RenderTextCoverage(const wxString& text, wxImage& coverage) const;

    wxDECLARE_DYNAMIC_CLASS(wxImageAlpha);
};
