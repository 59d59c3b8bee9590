// Drawing helpers the object kinds share: background images, placeholder
// icons, the text style's effective values, the fill effect and the box
// shadow.
#include "document/ZelvanObject.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/thread.h>

#include "document/DocumentSettings.h"
#include "document/FillEffect.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanImage.h"
#include "document/ZelvanPageItem.h"
#include "foundation/Geometry.h"
#include "foundation/PictureHeader.h"
#include "foundation/PictureWriter.h"
#include "foundation/SafePath.h"
#include "foundation/ShadowBlur.h"
#include "foundation/Style.h"
#include "imaging/ImagingSettings.h"
#include "foundation/KeptList.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace
{
// Paints what the object kinds have in common and writes generated fills as PNG pictures. The
// getters prefer the values of the style FindTextStyle returns and fall back on the object's own
// fields. Fills run from CZelvanObject::DrawFillEffect through the free DrawFillEffect to
// CFillEffect::Painter, with small finished pictures kept per thread for reuse;
// GenerateBackgroundImage sends a fill down the same path into a bitmap. BackgroundBitmap and
// BoxShadowBitmap are kept in the object between paints.
wxColour OrBlack(const wxColour& colour)
{
    return colour.IsOk() ? colour : wxColour(0, 0, 0);
}

// The first tile's left (or top) edge for an alignment along one axis.
int TileStart(int alignment, int start, int length, int tile, bool repeats)
{
    // With start 10, length 100 and tile 30, alignment 2 begins at 79, so the tile ends at 109,
    // the clip edge used by DrawBackgroundImageEx. When the axis repeats, it steps back through 49
    // and 19 to -11, so that tiling forward from there covers the start edge and still lands on
    // 79. The tile > 0 test keeps the loop from running forever.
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

// The image is the caller's cache: the file is read only while the image is not valid, so a caller
// that changes the file must also clear the image. Repeat and the two alignments are taken from
// the object's fields, which is why DrawBackgroundStyle swaps them around its call.
void CZelvanObject::DrawBackgroundImageEx(wxDC* dc, wxRect& rect, wxImage& image, wxString& file)
{
    if (!image.IsOk())
    {
        BackgroundBitmap.reset();
        if (LoadBoundedPicture(image, FileNameMakeLocal(file)))
        {
            // The Blit below does not use masks, so a mask is turned into alpha first; otherwise
            // masked pixels would be painted.
            if (image.HasMask() && !image.HasAlpha())
                image.InitAlpha();
            BackgroundBitmap = std::make_unique<wxBitmap>(image);
        }
    }
    // A null dc still gets the image loaded; it just paints nothing.
    if (!image.IsOk() || !dc)
        return;
    // The caller may pass an image that is already loaded while no bitmap has been made from it
    // yet.
    if (!BackgroundBitmap || !BackgroundBitmap->IsOk())
        BackgroundBitmap = std::make_unique<wxBitmap>(image);
    const int bw = BackgroundBitmap->GetWidth();
    const int bh = BackgroundBitmap->GetHeight();
    if (bw <= 0 || bh <= 0)
        return;

    const int x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    // Repeat 0 tiles both ways, 1 sideways, 2 downwards and 3 not at all. An axis that does not
    // repeat keeps its aligned start, so index 0 on that axis is the aligned tile itself.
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
            // Repeat 1 keeps the first row, 2 the first column and 3 the single first tile; the
            // loops still walk the other positions and skip them.
            const bool draw = Repeat == 0 || (Repeat == 1 && j == 0) || (Repeat == 2 && i == 0)
                              || (Repeat == 3 && i == 0 && j == 0);
            if (!draw)
                continue;
            // A tile that starts before the rectangle is cut, and the source offset moves by the
            // same amount: with x 10, c -11 and bw 30, dx is 10, dw is 9 and reading starts at
            // column 21.
            const int dx = std::max(c, x), dy = std::max(r, y);
            const int dw = std::min(c + bw, clipRight) - dx;
            const int dh = std::min(r + bh, clipBottom) - dy;
            if (dw > 0 && dh > 0)
                dc->Blit(dx, dy, dw, dh, &source, dx - c, dy - r, wxCOPY, false);
        }
    }
}

namespace
{
// A placeholder picture decoded from its built-in text, with its mask.
wxBitmap DecodeLogo(const char** xpm, const wxColour& mask)
{
    wxBitmap bitmap(xpm);
    // White stands for no mask here. The bitmap takes ownership of the new mask.
    if (bitmap.IsOk() && mask != wxColour(255, 255, 255))
        bitmap.SetMask(new wxMask(bitmap, mask));
    return bitmap;
}
} // namespace

// Objects are made by the thousand when a site opens or a page is undone:
// each built-in picture is decoded once on the window thread and shared
// (the toolkit's bitmaps share their data). The cache lives until the
// program ends and is never torn down after the toolkit.
void CZelvanObject::LoadLogo(const char** xpm, wxColour mask)
{
    // The old logo is dropped before anything can fail, so a null or undecodable picture leaves no
    // logo and a size of 0, and DrawLogo then draws nothing.
    LogoBitmap.reset();
    LogoWidth = 0;
    LogoHeight = 0;
    if (!xpm)
        return;
    wxBitmap bitmap;
    // The map has no lock, so only the main thread touches it; another thread decodes a bitmap of
    // its own and shares no data with it.
    if (wxThread::IsMain())
    {
        static auto* decoded = new std::map<std::pair<const char**, wxUint32>, wxBitmap>();
        // The key holds the address of the picture text, not its content, so the array must stay
        // in place and unchanged for as long as the program runs.
        const auto key = std::make_pair(xpm, static_cast<wxUint32>(mask.GetRGB()));
        auto found = decoded->find(key);
        if (found == decoded->end())
            found = decoded->emplace(key, DecodeLogo(xpm, mask)).first;
        bitmap = found->second;
    }
    else
        bitmap = DecodeLogo(xpm, mask);
    if (!bitmap.IsOk())
        return;
    LogoBitmap = std::make_unique<wxBitmap>(bitmap);
    LogoWidth = LogoBitmap->GetWidth();
    LogoHeight = LogoBitmap->GetHeight();
}

void CZelvanObject::DrawLogo(wxDC* dc, bool box)
{
    if (!dc || !LogoBitmap || !LogoBitmap->IsOk())
        return;
    // Rect may have a negative size. The copy is turned the right way round, x 100 with width -40
    // becoming x 60 with width 40, and Rect itself stays as it is.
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
    // The logo is shrunk to fit but not enlarged, each axis by itself, so its proportions can
    // change.
    const int width = std::min(r.width, LogoWidth);
    const int height = std::min(r.height, LogoHeight);
    if (width <= 0 || height <= 0)
        return;
    wxBitmap drawn = *LogoBitmap;
    if (width != LogoWidth || height != LogoHeight)
        drawn = wxBitmap(LogoBitmap->ConvertToImage().Scale(width, height, wxIMAGE_QUALITY_NORMAL));
    // Centring uses the unscaled size, and max() holds the logo at the rectangle's edge. With x 10
    // and width 100, a 32 pixel logo lands at 44; with width 20 the sum gives 4, and the logo,
    // scaled to 20, starts at 10.
    dc->DrawBitmap(drawn, std::max(r.x, r.x + r.width / 2 - LogoWidth / 2),
                   std::max(r.y, r.y + r.height / 2 - LogoHeight / 2), true);
}

int CZelvanObject::GetBorderStyle()
{
    // The style's codes are one higher than the object's: 2 becomes 1 and 3 becomes 2, while 0 and
    // 1 both become 0.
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
    // A style without a background colour shows the document's colour, not the object's own
    // BackgroundColor.
    if (const CStyle* style = FindTextStyle())
        return style->BackgroundColor.IsOk() ? style->BackgroundColor : GetDocumentBackgroundColor();
    return BackgroundColor;
}

wxFont* CZelvanObject::GetStyleFont()
{
    const CStyle* style = FindTextStyle();
    if (!style)
        return nullptr;
    std::function<int(int)> scale;
    if (CImagingSettings::ScaleFont)
        scale = CImagingSettings::ScaleFont;
    // The caller owns the returned font and must delete it; null means there is no text style.
    // Without a ScaleFont hook, GetFont receives an empty function.
    return style->GetFont(scale).release();
}

// Returns whether a text style exists, not whether something was painted: a style with neither
// colour nor picture still gives true.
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
        // DrawBackgroundImageEx reads these three fields, so the style's values are put in for the
        // call and the object's own put back after it. A return added in between would leave the
        // object changed.
        const int savedRepeat = Repeat;
        const int savedHorizontal = HorizontalAlignment;
        const int savedVertical = VerticalAlignment;
        // The style numbers its repeats differently: 1 is no repeat, 3 is sideways, 4 is
        // downwards, and other values tile both ways.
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
    const ShadowSettings shadow = GetShadowSettings();
    if (!dc || shadow.IsNone())
        return;
    const int blur = shadow.Blur, offsetX = shadow.OffsetX, offsetY = shadow.OffsetY;
    const wxColour colour = OrBlack(shadow.Colour);
    const int x = Rect.x, y = Rect.y, w = Rect.width, h = Rect.height;

    // Without blur the shadow is a plain shifted rectangle, and no bitmap is needed.
    if (blur == 0)
    {
        dc->SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
        dc->SetPen(*wxTRANSPARENT_PEN);
        dc->DrawRectangle(x + offsetX, y + offsetY, w, h);
        return;
    }
    if (w <= 0 || h <= 0)
        return;
    // The margin is the room the blur needs on each side. Blur 5 gives 6, so a width of 100
    // becomes 112; blur 1 gives 0; a negative blur of -4 gives -6 and shrinks the shadow to 88.
    const double margin = blur > 0 ? (blur - 1) * 1.5 : blur * 1.5;
    const int width = Round(w + 2 * margin);
    const int height = Round(h + 2 * margin);
    if (width <= 0 || height <= 0)
        return;

    // Only the size is compared, so code that changes the shadow's colour or opacity must reset
    // BoxShadowBitmap for the change to show.
    if (BoxShadowBitmap && (BoxShadowBitmap->GetWidth() != width || BoxShadowBitmap->GetHeight() != height))
        BoxShadowBitmap.reset();
    // No shadow is drawn during resizing, which spares a new blur at each size passed. The check
    // follows the reset so that a bitmap of the wrong size is already gone.
    if (Resizing)
        return;

    if (!BoxShadowBitmap)
    {
        wxImage shape = TransparentImage(width, height);
        if (!shape.IsOk())
            return;
        if (wxGraphicsContext* gc = wxGraphicsContext::Create(shape))
        {
            gc->SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
            gc->SetPen(*wxTRANSPARENT_PEN);
            if (BorderRadius != 0)
                gc->DrawRoundedRectangle(margin, margin, w, h, GetBorderRadius());
            else
                gc->DrawRectangle(margin, margin, w, h);
            // The context must be destroyed before the shape is used, since that is when its
            // drawing is sure to be in the image.
            delete gc;
        }
        BoxShadowBitmap = std::make_unique<wxBitmap>(BlurredShadow(shape, ShadowOpacity, blur, colour));
    }

    // Moves the bitmap out by the margin so the shape inside it lies at the shadow's offset: a
    // margin of 6 draws it 6 pixels further left and up. When twice the margin exceeds the
    // object's size, the bitmap is centred by its own size instead.
    int mx = static_cast<int>(margin);
    if (2 * mx > w)
        mx = (BoxShadowBitmap->GetWidth() - w) / 2;
    int my = static_cast<int>(margin);
    if (2 * my > h)
        my = (BoxShadowBitmap->GetHeight() - h) / 2;
    dc->DrawBitmap(*BoxShadowBitmap, x + offsetX - mx, y + offsetY - my, false);
}

namespace
{
// The fill painted on a transparent picture of its size, so that what the
// shape leaves unpainted (outside rounded corners, no fill) shows the target.
wxImage FillPicture(const CFillEffect& fill)
{
    wxImage picture = TransparentImage(fill.Width, fill.Height);
    if (picture.IsOk() && CFillEffect::Painter)
    {
        if (wxGraphicsContext* context = wxGraphicsContext::Create(picture))
        {
            CFillEffect::Painter(context, fill);
            // Destroying the context writes the painting back into the picture, so this has to
            // come before the return.
            delete context;
        }
    }
    return picture;
}

bool SameFillColour(const wxColour& a, const wxColour& b)
{
    // Two invalid colours count as the same; GetRGBA is reached only when both are valid.
    return a.IsOk() == b.IsOk() && (!a.IsOk() || a.GetRGBA() == b.GetRGBA());
}

// The painter's codes of the fills made from nothing but the values a kept
// picture is told by.
constexpr int FillPainterSolid = 0;
constexpr int FillPainterGradient = 3;

// The pictures of the last fills painted, for fills of a colour or a
// gradient of two with a border (a page's menu buttons share a few looks):
// drawn again from the picture instead of painted anew. Null for others.
const wxBitmap* KeptFillPicture(const CFillEffect& fill)
{
    // Pictures of up to 65536 pixels are kept: 200 by 300 qualifies, 300 by 300 does not. The 1LL
    // makes the product 64 bits wide, so large sizes cannot overflow.
    if ((fill.FillType != FillPainterSolid && fill.FillType != FillPainterGradient) || !CFillEffect::Painter ||
        !IsPaintableSize(fill.Width, fill.Height) || 1LL * fill.Width * fill.Height > 256 * 256)
        return nullptr;
    struct Kept
    {
        CFillEffect Fill;
        wxBitmap Picture;
    };
    // Each thread has its own list, so no lock is needed. The returned pointer leads into it: draw
    // from it at once and do not delete it.
    thread_local CKeptList<Kept> kept(32);
    // A new CFillEffect field that alters a solid or gradient fill must be compared here, or a
    // picture with the wrong look is reused. Document, the alignments and Repeat are left out.
    const auto same = [&fill](const Kept& k) {
        const CFillEffect& f = k.Fill;
        return f.Width == fill.Width && f.Height == fill.Height && f.FillType == fill.FillType &&
            SameFillColour(f.Colour, fill.Colour) && SameFillColour(f.GradientColour, fill.GradientColour) &&
            f.GradientStyle == fill.GradientStyle && f.PatternStyle == fill.PatternStyle &&
            f.GradientName == fill.GradientName && f.BorderWidth == fill.BorderWidth &&
            SameFillColour(f.BorderColour, fill.BorderColour) && f.BorderStyle == fill.BorderStyle &&
            f.BorderRadius == fill.BorderRadius && f.ImageFile == fill.ImageFile;
    };
    if (const Kept* k = kept.Find(same))
        return &k->Picture;
    const wxImage picture = FillPicture(fill);
    if (!picture.IsOk())
        return nullptr;
    Kept entry{fill, wxBitmap(picture)};
    // The kept entry can outlive the document, so it must not hold on to its pointer.
    entry.Fill.Document = nullptr;
    return &kept.Add(std::move(entry)).Picture;
}
} // namespace

void DrawFillEffect(wxDC* dc, CZelvanDoc* doc, wxRect& rect, int fillType, wxColour colour,
                    wxColour gradientColour, int gradientStyle, const wxString&, int patternStyle,
                    const wxString& gradientName, int borderWidth, wxColour borderColour, int borderStyle,
                    int borderRadius, const wxString& imageFile, int horizontalAlignment,
                    int verticalAlignment, int repeat)
{
    if (!dc || rect.width <= 0 || rect.height <= 0)
        return;

    CFillEffect fill;
    fill.Document = doc;
    fill.Width = rect.width;
    fill.Height = rect.height;
    fill.FillType = fillType;
    fill.Colour = colour;
    fill.GradientColour = gradientColour;
    fill.GradientStyle = gradientStyle;
    fill.PatternStyle = patternStyle;
    fill.GradientName = gradientName;
    fill.BorderWidth = borderWidth;
    // The border colour is made valid before the lookup, so an unset one and black share a kept
    // picture.
    fill.BorderColour = OrBlack(borderColour);
    fill.BorderStyle = borderStyle;
    fill.BorderRadius = borderRadius;
    fill.ImageFile = imageFile;
    fill.HorizontalAlignment = horizontalAlignment;
    fill.VerticalAlignment = verticalAlignment;
    fill.Repeat = repeat;

    if (const wxBitmap* kept = KeptFillPicture(fill))
    {
        dc->DrawBitmap(*kept, rect.x, rect.y, false);
        return;
    }
    const wxImage picture = FillPicture(fill);
    if (picture.IsOk())
        dc->DrawBitmap(wxBitmap(picture), rect.x, rect.y, false);
}

bool GenerateBackgroundImage(wxString& path, int width, int height, int fillType, wxColour colour,
                             wxColour gradientColour, int gradientStyle, const wxString&, int patternStyle,
                             const wxString& gradientName)
{
    if (!IsPaintableSize(width, height) || path.empty())
        return false;
    // The bitmap has 24 bits and no alpha, so parts the fill leaves transparent come out white
    // from the Clear below.
    wxBitmap bitmap(width, height, 24);
    if (!bitmap.IsOk())
        return false;
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        wxRect rect(0, 0, width, height);
        DrawFillEffect(&dc, nullptr, rect, fillType, colour, gradientColour, gradientStyle, wxEmptyString,
                       patternStyle, gradientName, 0, wxColour(), 0, 0, wxEmptyString, 0, 0, 0);
        // The bitmap must be released from the dc before it is converted to an image.
        dc.SelectObject(wxNullBitmap);
    }
    const wxImage image = bitmap.ConvertToImage();
    // Log messages are silenced while writing; a failure reaches the caller only as false.
    wxLogNull quiet;
    return CPictureWriter::WriteFile(path, image, wxBITMAP_TYPE_PNG);
}

void CZelvanObject::DrawFillEffect(wxDC* dc, wxRect& rect)
{
    int borderWidth = 0;
    wxColour borderColour;
    int borderStyle = 0;
    int borderRadius = 0;
    // The border goes into the fill only when the corners are rounded; with a radius of 0 the fill
    // is painted with border width 0.
    if (BorderRadius >= 1)
    {
        borderWidth = BorderWidth;
        borderColour = BorderColor;
        borderStyle = BorderStyle;
        borderRadius = BorderRadius;
    }
    // An image-mode object shows its background image inside the border.
    const wxString imageFile = BackgroundMode == 1 ? BackgroundImage : wxString();
    ::DrawFillEffect(dc, Document, rect, BackgroundMode, BackgroundColor, GradientColor, GradientStyle,
                     wxEmptyString, 0, GradientName, borderWidth, borderColour, borderStyle, borderRadius,
                     imageFile, HorizontalAlignment, VerticalAlignment, Repeat);
}

// Returns true also when no picture is needed, which is the case for modes outside 3 to 6 and for
// gradients written as CSS. False means an unusable file name or a picture that could not be made
// or written.
bool CZelvanObject::GenerateBackgroundImage(wxString& outputFolder)
{
    if (BackgroundMode < 3 || BackgroundMode > 6)
        return true;
    const bool gradient = BackgroundMode == 3 || BackgroundMode == 4;
    const bool css3Gradients = CDocumentSettings::UseCSS3Gradients && CDocumentSettings::UseCSS3Gradients();
    if (gradient && css3Gradients && !(GradientStyle >= 14 && GradientStyle <= 19))
        return true;

    // Page and object names come from the project: the file name must stay
    // one name inside the output folder.
    const wxString fileName = GetBackgroundFileName();
    if (!IsSafePathComponent(fileName))
        return false;
    const wxString subFolder = PrepareImagesFolder(outputFolder, fileName);
    wxFileName target(outputFolder, wxEmptyString);
    if (!subFolder.empty())
        target.AppendDir(subFolder);
    target.SetFullName(fileName);
    wxString path = target.GetFullPath();

    int width = Rect.width;
    int height = Rect.height;
    // Mode 5 is written as a 40 by 40 tile, which GetBackgroundHTML repeats both ways.
    if (BackgroundMode == 5)
    {
        width = 40;
        height = 40;
    }
    else if (gradient)
    {
        // A gradient running along one axis needs just a strip: for a 200 by 300 object, style 0
        // is written 1 by 300 and style 2 is written 200 by 1. These cases must match the repeat
        // choice in GetBackgroundHTML, or the strip will not fill the object.
        switch (GradientStyle)
        {
        case 0: case 4: case 8: case 9: case 20: case 21: case 22: case 23:
            width = 1;
            break;
        case 2: case 6: case 10: case 11:
            height = 1;
            break;
        default:
            break;
        }
    }
    return ::GenerateBackgroundImage(path, width, height, BackgroundMode, BackgroundColor, GradientColor,
                                     GradientStyle, wxEmptyString, PatternStyle, GradientName);
}
