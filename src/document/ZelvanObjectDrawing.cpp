// Drawing helpers the object kinds share: background images, placeholder
// icons, the text style's effective values and the box shadow.
#include "document/ZelvanObject.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include "app/ZelvanApp.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanImage.h"
#include "foundation/Geometry.h"
#include "foundation/ShadowBlur.h"
#include "foundation/Style.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
wxColour OrBlack(const wxColour& colour)
{
    return colour.IsOk() ? colour : wxColour(0, 0, 0);
}

// The first tile's left (or top) edge for an alignment along one axis.
int TileStart(int alignment, int start, int length, int tile, bool repeats)
{
    int c;
    switch (alignment)
    {
    case 2:
        c = start + length - 1 - tile;
        if (repeats && tile > 0)
        {
            while (c > start)
                c -= tile;
        }
        return c;
    case 1:
        c = start + length / 2 - tile / 2;
        if (repeats && tile > 0)
        {
            while (c > start)
                c -= tile;
        }
        return c;
    case 0:
        return start;
    default:
        return 0;
    }
}
} // namespace

void CZelvanObject::DrawBackgroundImageEx(wxDC* dc, wxRect& rect, wxImage& image, wxString& file)
{
    if (!image.IsOk())
    {
        BackgroundBitmap.reset();
        const wxString local = FileNameMakeLocal(file);
        if (!local.empty() && wxFileExists(local) && image.LoadFile(local, wxBITMAP_TYPE_ANY))
        {
            if (image.HasMask() && !image.HasAlpha())
                image.InitAlpha();
            BackgroundBitmap = std::make_unique<wxBitmap>(image);
        }
    }
    if (!image.IsOk() || !dc)
        return;
    if (!BackgroundBitmap || !BackgroundBitmap->IsOk())
        BackgroundBitmap = std::make_unique<wxBitmap>(image);
    const int bw = BackgroundBitmap->GetWidth();
    const int bh = BackgroundBitmap->GetHeight();
    if (bw <= 0 || bh <= 0)
        return;

    const int x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    const int left = TileStart(HorizontalAlignment, x, w, bw, Repeat == 0 || Repeat == 1);
    const int top = TileStart(VerticalAlignment, y, h, bh, Repeat == 0 || Repeat == 2);
    // Tiles are clipped to the rectangle less its last column and row.
    const int clipRight = x + w - 1;
    const int clipBottom = y + h - 1;

    wxMemoryDC source;
    source.SelectObjectAsSource(*BackgroundBitmap);
    for (int j = 0, r = top; r < y + h - 1; ++j, r += bh)
    {
        for (int i = 0, c = left; c < x + w - 1; ++i, c += bw)
        {
            const bool draw = Repeat == 0 || (Repeat == 1 && j == 0) || (Repeat == 2 && i == 0)
                              || (Repeat == 3 && i == 0 && j == 0);
            if (!draw)
                continue;
            const int dx = std::max(c, x), dy = std::max(r, y);
            const int dw = std::min(c + bw, clipRight) - dx;
            const int dh = std::min(r + bh, clipBottom) - dy;
            if (dw > 0 && dh > 0)
                dc->Blit(dx, dy, dw, dh, &source, dx - c, dy - r, wxCOPY, false);
        }
    }
}

void CZelvanObject::LoadLogo(const char** xpm, wxColour mask)
{
    LogoBitmap.reset();
    LogoWidth = 0;
    LogoHeight = 0;
    if (!xpm)
        return;
    LogoBitmap = std::make_unique<wxBitmap>(xpm);
    if (!LogoBitmap->IsOk())
    {
        LogoBitmap.reset();
        return;
    }
    LogoWidth = LogoBitmap->GetWidth();
    LogoHeight = LogoBitmap->GetHeight();
    if (mask != wxColour(255, 255, 255))
        LogoBitmap->SetMask(new wxMask(*LogoBitmap, mask));
}

void CZelvanObject::DrawLogo(wxDC* dc, bool box)
{
    if (!dc || !LogoBitmap || !LogoBitmap->IsOk())
        return;
    wxRect r = Rect;
    if (r.width < 0)
    {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0)
    {
        r.y += r.height;
        r.height = -r.height;
    }
    if (box)
    {
        dc->SetBrush(wxBrush(wxColour(238, 238, 238), wxBRUSHSTYLE_SOLID));
        dc->SetPen(wxPen(wxColour(114, 114, 114), 1, wxPENSTYLE_SOLID));
        dc->DrawRectangle(r);
    }
    const int width = std::min(r.width, LogoWidth);
    const int height = std::min(r.height, LogoHeight);
    if (width <= 0 || height <= 0)
        return;
    wxBitmap drawn = *LogoBitmap;
    if (width != LogoWidth || height != LogoHeight)
        drawn = wxBitmap(LogoBitmap->ConvertToImage().Scale(width, height, wxIMAGE_QUALITY_NORMAL));
    dc->DrawBitmap(drawn, std::max(r.x, r.x + r.width / 2 - LogoWidth / 2),
                   std::max(r.y, r.y + r.height / 2 - LogoHeight / 2), true);
}

int CZelvanObject::GetBorderStyle()
{
    if (const CStyle* style = FindTextStyle())
        return style->BorderStyle >= 2 ? style->BorderStyle - 1 : 0;
    return BorderStyle;
}

int CZelvanObject::GetBorderRadius()
{
    if (const CStyle* style = FindTextStyle())
        return style->BorderRadius;
    return BorderRadius;
}

wxColour CZelvanObject::GetBorderColor()
{
    if (const CStyle* style = FindTextStyle())
        return OrBlack(style->BorderColor);
    return BorderColor;
}

wxColour CZelvanObject::GetTextColor()
{
    if (const CStyle* style = FindTextStyle())
        return OrBlack(style->TextColor);
    return TextColor;
}

wxColour CZelvanObject::GetBackgroundColor()
{
    if (const CStyle* style = FindTextStyle())
        return style->BackgroundColor.IsOk() ? style->BackgroundColor : GetDocumentBackgroundColor();
    return BackgroundColor;
}

wxFont* CZelvanObject::GetStyleFont()
{
    const CStyle* style = FindTextStyle();
    if (!style)
        return nullptr;
    CZelvanApp* app = GetZelvanApp();
    std::function<int(int)> scale;
    if (app)
        scale = [app](int size) { return app->ScaleFont(size); };
    return style->GetFont(scale).release();
}

bool CZelvanObject::DrawBackgroundStyle(wxDC* dc, wxRect& rect)
{
    const CStyle* style = FindTextStyle();
    if (!style)
        return false;
    if (dc && style->BackgroundColor.IsOk())
    {
        dc->SetBrush(wxBrush(style->BackgroundColor, wxBRUSHSTYLE_SOLID));
        dc->SetPen(*wxTRANSPARENT_PEN);
        dc->DrawRectangle(rect);
    }
    wxString file = style->BackgroundImage;
    if (!file.empty() && wxFileExists(FileNameMakeLocal(file)))
    {
        if (!BackgroundImageCache)
            BackgroundImageCache = std::make_unique<wxImage>();
        const int savedRepeat = Repeat;
        const int savedHorizontal = HorizontalAlignment;
        const int savedVertical = VerticalAlignment;
        switch (style->Repeat)
        {
        case 1: Repeat = 3; break;
        case 3: Repeat = 1; break;
        case 4: Repeat = 2; break;
        default: Repeat = 0; break;
        }
        HorizontalAlignment = style->HorizontalAlignment >= 2 ? style->HorizontalAlignment - 1 : 0;
        VerticalAlignment = style->VerticalAlignment >= 2 ? style->VerticalAlignment - 1 : 0;
        DrawBackgroundImageEx(dc, rect, *BackgroundImageCache, file);
        Repeat = savedRepeat;
        HorizontalAlignment = savedHorizontal;
        VerticalAlignment = savedVertical;
    }
    return true;
}

void CZelvanObject::DrawBoxShadow(wxDC* dc)
{
    int blur = BoxShadowBlur;
    int offsetX = BoxShadowOffsetX;
    int offsetY = BoxShadowOffsetY;
    wxColour colour = BoxShadowColor;
    if (const CStyle* style = FindTextStyle())
    {
        blur = style->ShadowBlur;
        offsetX = style->ShadowOffsetX;
        offsetY = style->ShadowOffsetY;
        colour = style->ShadowColor;
    }
    if (!dc || (blur == 0 && offsetX == 0 && offsetY == 0))
        return;
    colour = OrBlack(colour);
    const int x = Rect.x, y = Rect.y, w = Rect.width, h = Rect.height;

    if (blur == 0)
    {
        dc->SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
        dc->SetPen(*wxTRANSPARENT_PEN);
        dc->DrawRectangle(x + offsetX, y + offsetY, w, h);
        return;
    }
    if (w <= 0 || h <= 0)
        return;
    const double margin = blur > 0 ? (blur - 1) * 1.5 : blur * 1.5;
    const int width = Round(w + 2 * margin);
    const int height = Round(h + 2 * margin);
    if (width <= 0 || height <= 0)
        return;

    if (BoxShadowBitmap && (BoxShadowBitmap->GetWidth() != width || BoxShadowBitmap->GetHeight() != height))
        BoxShadowBitmap.reset();
    if (Resizing)
        return;

    if (!BoxShadowBitmap)
    {
        wxImage shape(width, height);
        shape.InitAlpha();
        std::fill(shape.GetAlpha(), shape.GetAlpha() + static_cast<size_t>(width) * height, 0);
        if (wxGraphicsContext* gc = wxGraphicsContext::Create(shape))
        {
            gc->SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
            gc->SetPen(*wxTRANSPARENT_PEN);
            if (BorderRadius != 0)
                gc->DrawRoundedRectangle(margin, margin, w, h, GetBorderRadius());
            else
                gc->DrawRectangle(margin, margin, w, h);
            delete gc;
        }
        const std::uint32_t strength = static_cast<std::uint32_t>(std::max(0, Round(ShadowOpacity / 50.0 * 65280)));
        std::vector<std::uint32_t> buffer(static_cast<size_t>(width) * height, 0);
        const unsigned char* alpha = shape.GetAlpha();
        for (size_t i = 0; i < buffer.size(); ++i)
            buffer[i] = alpha[i] != 0 ? strength : 0;
        BlurRecursive(buffer.data(), width, height, blur);
        wxImage shadow(width, height);
        AlphaShl16Color(shadow, buffer.data(), colour);
        BoxShadowBitmap = std::make_unique<wxBitmap>(shadow);
    }

    int mx = static_cast<int>(margin);
    if (2 * mx > w)
        mx = (BoxShadowBitmap->GetWidth() - w) / 2;
    int my = static_cast<int>(margin);
    if (2 * my > h)
        my = (BoxShadowBitmap->GetHeight() - h) / 2;
    dc->DrawBitmap(*BoxShadowBitmap, x + offsetX - mx, y + offsetY - my, false);
}
