// The text logo's picture: background, border, shadow, text and reflection,
// the same drawing on the canvas and in the published PNG.

#include "objects/graphics/WebLogo.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/graphics.h>

#include "document/ZelvanImage.h"
#include "foundation/BitmapFunctions.h"
#include "foundation/Geometry.h"
#include "foundation/PictureHeader.h"
#include "foundation/ShadowBlur.h"
#include "imaging/ImagingSettings.h"
#include "imaging/wxImageAlpha.h"
#include "objects/graphics/WebShape.h"
#include "platform/TextMeasurer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
// Font sizes and blurs come from project files; beyond these nothing more
// is drawn.
constexpr int LogoMaxPoints = 1000;
// A blur held to this gives a shadow margin of at most 15000 pixels, which LogoCoverage then
// checks against MaxPaintSide together with the text size.
constexpr int LogoMaxBlur = 10000;

// The pixel's alpha from the red channel of a coverage surface.
void LogoTakeCoverage(wxImage& image, const wxImageAlpha& surface, const wxColour& colour)
{
    // Needs an image of the surface's size that already has an alpha channel. Every pixel gets the
    // same colour and only the alpha varies, so a half covered edge pixel of value 128 becomes the
    // full colour at alpha 128.
    const std::uint32_t* pixels = surface.GetDataRGBA();
    const int count = image.GetWidth() * image.GetHeight();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    const unsigned char red = colour.Red(), green = colour.Green(), blue = colour.Blue();
    for (int i = 0; i < count; ++i)
    {
        rgb[3 * i] = red;
        rgb[3 * i + 1] = green;
        rgb[3 * i + 2] = blue;
        alpha[i] = static_cast<unsigned char>(pixels[i] & 0xFF);
    }
}

// A picture of the size with an alpha channel, drawn with the font's text
// at (margin, margin) in the pen's colour; false when it has no paintable
// size.
bool LogoCoverage(const wxString& text, const wxFont& font, const wxSize& extent, int margin, const wxColour& pen,
                  wxImage& image, wxImageAlpha& surface)
{
    // The sums are made in 64 bits and compared before they are narrowed, so a huge extent or
    // margin can't wrap round to a small size. A text of 200 x 40 with margin 6 needs 212 x 52.
    const long long width = static_cast<long long>(extent.x) + 2LL * margin;
    const long long height = static_cast<long long>(extent.y) + 2LL * margin;
    if (width > MaxPaintSide || height > MaxPaintSide
        || !IsPaintableSize(static_cast<int>(width), static_cast<int>(height)))
        return false;
    if (!surface.Create(static_cast<int>(width), static_cast<int>(height), true))
        return false;
    surface.SetPen(pen);
    surface.SetFont(font);
    surface.DrawText(text, margin, margin);
    // The pixels are left unset here; callers fill them all with LogoTakeCoverage after a true
    // result.
    image.Create(static_cast<int>(width), static_cast<int>(height), false);
    if (!image.IsOk())
        return false;
    image.InitAlpha();
    return true;
}

// Draws the picture at (x, y), only the part of it the device shows and two
// pixels around that (a device scaled by a fraction smooths the part's edges
// as it smooths the whole): a large logo's shadow is not made into a bitmap
// whole for the few pixels on screen.
void LogoDrawShown(wxDC* dc, const wxImage& picture, int x, int y)
{
    const wxRect whole(x, y, picture.GetWidth(), picture.GetHeight());
    // With a picture 1000 wide at x = -300 and a device showing 0 to 800, the part runs from -2 to
    // 700. The sub-image then starts at column 298 and is drawn at -2, so each pixel lands where
    // the whole picture would put it.
    wxRect part = ZelvanImageShownArea(*dc).Inflate(2).Intersect(whole);
    if (part.IsEmpty())
        return;
    if (part == whole)
    {
        dc->DrawBitmap(wxBitmap(picture), x, y, false);
        return;
    }
    const wxImage shown = picture.GetSubImage(wxRect(part.x - x, part.y - y, part.width, part.height));
    dc->DrawBitmap(wxBitmap(shown), part.x, part.y, false);
}
} // namespace

wxFont CWebLogo::GetLogoFont() const
{
    // The scaling hook is optional; without it the stored size is used as it is.
    int points = CImagingSettings::ScaleFont ? CImagingSettings::ScaleFont(FontSize) : FontSize;
    // The record allows a size of 0, so the lower bound is needed to give the font at least one
    // point.
    points = std::clamp(points, 1, LogoMaxPoints);
    return wxFont(points, wxFONTFAMILY_DEFAULT, Italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
                  Bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, Underline, FontName);
}

// Measures with the same font that draws the text, so the coverage pictures fit it. Line breaks in
// the text are taken into account.
wxSize CWebLogo::MeasureText(const wxString& text) const
{
    CTextMeasurer measurer;
    return measurer.GetMultiLineTextExtent(text, GetLogoFont());
}

// The blur spreads beyond the letters, and this is the room left for it: a blur of 4 gives 6
// pixels on each side. RenderShadow and the AlignRect call in Draw must use the same margin, or
// the shadow drifts away from the text.
int CWebLogo::GetShadowMargin() const
{
    return Round(1.5 * std::clamp(ShadowBlur, 0, LogoMaxBlur));
}

void CWebLogo::DrawText(wxImage& image, const wxString& text, int margin)
{
    image = wxImage();
    wxImageAlpha surface;
    // The pen is pure red because the coverage is read back from the red channel; the real colour
    // is put in afterwards.
    if (!LogoCoverage(text, GetLogoFont(), MeasureText(text), margin, wxColour(255, 0, 0, 255), image, surface))
    {
        image = wxImage();
        return;
    }
    LogoTakeCoverage(image, surface, TextColor);
}

// Draws the text as coverage, passes it through a buffer of one value per pixel where it is
// strengthened and blurred, and writes it back in the shadow colour. ShadowPicture is left invalid
// when the size can't be painted, and Draw then skips the shadow.
void CWebLogo::RenderShadow(const wxString& text)
{
    ShadowPicture = wxImage();
    const int margin = GetShadowMargin();
    wxImageAlpha surface;
    if (!LogoCoverage(text, GetLogoFont(), MeasureText(text), margin, wxColour(255, 255, 255, 255), ShadowPicture,
                      surface))
    {
        ShadowPicture = wxImage();
        return;
    }
    LogoTakeCoverage(ShadowPicture, surface, ShadowColor);
    const int width = ShadowPicture.GetWidth();
    const int height = ShadowPicture.GetHeight();
    std::vector<std::uint32_t> buffer(static_cast<size_t>(width) * height);
    // An opacity of 50 gives a factor of 1, and the default of 100 gives 2, which makes up for the
    // strength lost by blurring.
    AlphaShr16Intensity(ShadowPicture, buffer.data(), ShadowOpacity / 50.0);
    const int blur = std::clamp(ShadowBlur, 0, LogoMaxBlur);
    // A blur of 0 or 1 leaves the shadow sharp; the default of 4 calls the blur with 5.
    if (blur >= 2)
        BlurRecursive(buffer.data(), width, height, blur + 1);
    AlphaShl16Color(ShadowPicture, buffer.data(), ShadowColor);
}

// Scales the alpha row by row before flipping the picture upside down, so the fade must grow
// downwards here to weaken downwards in the result.
void CWebLogo::RenderReflection(const wxString& text)
{
    DrawText(ReflectionPicture, text, 0);
    if (!ReflectionPicture.IsOk())
        return;
    const int width = ReflectionPicture.GetWidth();
    const int height = ReflectionPicture.GetHeight();
    unsigned char* alpha = ReflectionPicture.GetAlpha();
    const double amount = ReflectionAmount;
    for (int i = 0; i < height; ++i)
    {
        // The amount is on the 0 to 255 alpha scale. With amount 50 and height 40, a solid pixel
        // in row 0 becomes 0 and one in row 39 becomes 49. After the flip row 39 is on top, next
        // to the text.
        const double factor = (i * (amount / height)) / 255.0;
        for (int x = 0; x < width; ++x)
        {
            unsigned char& a = alpha[static_cast<size_t>(i) * width + x];
            a = static_cast<unsigned char>(std::clamp(Round(a * factor), 0, 255));
        }
    }
    ReflectionPicture = ReflectionPicture.Mirror(false);
}

// The margin is taken off on the aligned side so that the text, not the picture's edge, meets the
// box. Take a box at x = 10, 200 wide, and a picture 112 wide with margin 6: near gives x = 4 and
// the text starts at 10; far gives x = 104 and the text ends at 210. Centred, the equal margins
// cancel out and x is 54.
void CWebLogo::AlignRect(int horizontal, int vertical, int width, int height, const wxRect& box, wxRect& result,
                         int margin)
{
    result.width = width;
    result.height = height;
    switch (horizontal)
    {
    case AlignNear: result.x = box.x - margin; break;
    case AlignFar: result.x = box.x + box.width - width + margin; break;
    default: result.x = box.x + static_cast<int>(box.width * 0.5 - width * 0.5); break;
    }
    switch (vertical)
    {
    case AlignNear: result.y = box.y - margin; break;
    case AlignFar: result.y = box.y + box.height - height + margin; break;
    default: result.y = box.y + static_cast<int>(box.height * 0.5 - height * 0.5); break;
    }
}

// An offset moves only the edge the text is aligned to. For a box from 0 to 200 and an offset of
// 10, left alignment gives 10 to 200 and right alignment 0 to 190. Centred text uses the first
// form, so it shifts by half the offset. An offset larger than the box leaves an empty width or
// height, never a negative one.
wxRect CWebLogo::GetTextBox(const wxRect& box) const
{
    // Offsets come from project files: kept within a picture's reach.
    const int dx = std::clamp(TextOffsetX, -MaxPaintSide, MaxPaintSide);
    const int dy = std::clamp(TextOffsetY, -MaxPaintSide, MaxPaintSide);
    wxRect text = box;
    if (TextAlignH != AlignFar)
        text.x += dx;
    text.width = std::max(0, text.width - dx);
    if (TextAlignV != AlignFar)
        text.y += dy;
    text.height = std::max(0, text.height - dy);
    return text;
}

void CWebLogo::DrawBackground(wxDC* dc, wxRect& box)
{
    // Used for the plain fill and also beneath an image.
    const auto solid = [&]() {
        dc->SetPen(*wxTRANSPARENT_PEN);
        dc->SetBrush(wxBrush(BackgroundColor));
        dc->DrawRectangle(box);
    };
    switch (FillKind)
    {
    case FillGradient:
    case FillPattern:
    case FillMultiColorGradient:
    {
        // The shape painter works at the origin of its own bitmap, and the result is then copied
        // to the box.
        wxBitmap bitmap(box.width, box.height);
        if (!bitmap.IsOk())
            return;
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        if (wxGraphicsContext* context = wxGraphicsContext::Create(memory))
        {
            // The shape painter, set up with the logo's fill.
            CWebShape painter;
            painter.Document = Document;
            painter.BackgroundColor = BackgroundColor;
            painter.GradientColor = GradientColor;
            // The number is handed over unchanged, so the logo's fill kinds and the shape's must
            // keep the same values.
            painter.FillKind = FillKind;
            painter.ShapePatternStyle = LogoPatternStyle;
            painter.GradientName = GradientName;
            painter.GradientStyle = GradientStyle;
            // Without a border the painter gives the fill only; DrawBorder adds the logo's own
            // afterwards.
            painter.ShapeBorderWidth = 0;
            painter.ReservedInteger = 0;
            painter.SetType(CWebShape::TypeRectangle);
            wxRect area(0, 0, box.width, box.height + 1);
            painter.DrawShape(context, area);
            // The context must go before the Blit, because pending drawing may reach the bitmap
            // only when it is destroyed.
            delete context;
        }
        dc->Blit(box.x, box.y, box.width, box.height, &memory, 0, 0, wxCOPY);
        break;
    }
    case FillImage:
        // The colour goes down first, so it shows when no image is set, when loading fails, and
        // through transparent parts.
        solid();
        if (LogoBackgroundImage.empty())
            break;
        if (ImageStyle == 0)
            DrawBackgroundImageEx(dc, box, BackgroundPicture, LogoBackgroundImage);
        else
        {
            // The decoded picture is kept between drawings until FreeMemory or loading a record
            // drops it; a failed load is tried again at the next drawing.
            if (!BackgroundPicture.IsOk())
                LoadBoundedPicture(BackgroundPicture, FileNameMakeLocal(LogoBackgroundImage));
            if (BackgroundPicture.IsOk())
                DrawBitmapScaled(dc, BackgroundPicture, box);
        }
        break;
    default:
        solid();
        break;
    }
}

// Draws a frame or a row of marks around the box. A positive offset moves the border inwards on
// all four sides and a negative one outwards: a 200 x 60 box with offset 5 gets a border area of
// 190 x 50.
void CWebLogo::DrawBorder(wxDC* dc, const wxRect& box)
{
    const int d = std::min(LogoBorderWidth, MaxPaintSide);
    if (d <= 0)
        return;
    const int offset = std::clamp(BorderOffset, -MaxPaintSide, MaxPaintSide);
    const int fx = box.x + offset;
    const int fy = box.y + offset;
    const int fw = box.width - 2 * offset;
    const int fh = box.height - 2 * offset;
    // r and b are the last column and row inside the border area.
    const int r = fx + fw - 1;
    const int b = fy + fh - 1;
    switch (LogoBorderStyle)
    {
    case BorderSolid:
        dc->SetPen(wxPen(LogoBorderColor, d, wxPENSTYLE_SOLID));
        dc->SetBrush(*wxTRANSPARENT_BRUSH);
        dc->DrawRectangle(fx, fy, fw, fh);
        return;
    case BorderCircle:
        // Circles are outlined with a one pixel pen, and LogoBorderWidth sets their diameter. The
        // other marks are filled without a pen so that they keep their exact size.
        dc->SetPen(wxPen(LogoBorderColor, 1, wxPENSTYLE_SOLID));
        dc->SetBrush(*wxTRANSPARENT_BRUSH);
        break;
    case BorderDisc:
    case BorderSquare:
    case BorderDash:
        dc->SetPen(*wxTRANSPARENT_PEN);
        dc->SetBrush(wxBrush(LogoBorderColor));
        break;
    default:
        return;
    }
    if (LogoBorderStyle == BorderDash)
    {
        // A dash is 3 * d long with a gap of d, and only whole dashes are drawn. With d = 2 and
        // columns 0 to 199 they start at 0, 8 and so on up to 192. The 64-bit counter keeps the
        // steps from overflowing for wide borders.
        for (long long x = fx; x < r && x + 3LL * d <= r; x += 4LL * d)
        {
            dc->DrawRectangle(static_cast<int>(x), fy, 3 * d, d);
            dc->DrawRectangle(static_cast<int>(x), b - d, 3 * d, d);
        }
        // The sides start 2 * d down, since the top row already covers the corner and a gap of d
        // follows it.
        for (long long y = fy + 2LL * d; y < b - d && y + 3LL * d <= b; y += 4LL * d)
        {
            dc->DrawRectangle(fx, static_cast<int>(y), d, 3 * d);
            dc->DrawRectangle(r - d, static_cast<int>(y), d, 3 * d);
        }
        return;
    }
    const auto mark = [&](int x, int y) {
        if (LogoBorderStyle == BorderSquare)
            dc->DrawRectangle(x, y, d, d);
        else
            dc->DrawEllipse(x, y, d, d);
    };
    // Marks and gaps are both d wide. With d = 4 and columns 0 to 199 the marks start at 0, 8 and
    // so on up to 192.
    for (long long x = fx; x < r && x + d <= r; x += 2LL * d)
    {
        mark(static_cast<int>(x), fy);
        mark(static_cast<int>(x), b - d);
    }
    for (long long y = fy + 2LL * d; y < b - d; y += 2LL * d)
    {
        mark(fx, static_cast<int>(y));
        mark(r - d, static_cast<int>(y));
    }
}

// Paints from back to front: background, border, shadow, text, reflection. Save uses the same
// drawing for the published file, so a change here alters both. The cached pictures are rebuilt
// only when needed, as this runs at every repaint.
void CWebLogo::Draw(wxDC* dc)
{
    if (!dc)
        return;
    // Works on a copy, so drawing never alters the stored rectangle.
    wxRect box = Rect;
    NormalizeRect(box);
    // Sizes come from project files: a logo too large for a picture is not
    // drawn (nor published).
    if (!IsPaintableSize(box.width, box.height))
        return;

    DrawBackground(dc, box);
    DrawBorder(dc, box);

    const wxFont font = GetLogoFont();
    dc->SetFont(font);
    dc->SetTextForeground(TextColor);
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

    const wxString text = LogoText;
    // Only a changed text is noticed here. Code that changes the font, a colour, the blur or the
    // reflection amount has to set RefreshCache itself.
    if (text != LastText)
    {
        LastText = text;
        RefreshCache = true;
    }

    const wxRect textBox = GetTextBox(box);
    // Set after the background and border, which must not be cut. Shadow, text and reflection are
    // cut at the text box, offsets included.
    dc->SetClippingRegion(textBox);

    if (ShadowEnabled)
    {
        if (RefreshCache || !ShadowPicture.IsOk())
            RenderShadow(text);
        if (ShadowPicture.IsOk())
        {
            wxRect at;
            // Passing the margin puts the shadow's letters exactly under the label; the shadow
            // offsets are added only afterwards.
            AlignRect(TextAlignH, TextAlignV, ShadowPicture.GetWidth(), ShadowPicture.GetHeight(), textBox, at,
                      GetShadowMargin());
            LogoDrawShown(dc, ShadowPicture, at.x + std::clamp(TextShadowOffsetX, -MaxPaintSide, MaxPaintSide),
                          at.y + std::clamp(TextShadowOffsetY, -MaxPaintSide, MaxPaintSide));
        }
    }

    // Left and top alignment need no flag, as they are what 0 means to DrawLabel.
    int flags = 0;
    if (TextAlignH == AlignCenter)
        flags |= wxALIGN_CENTER_HORIZONTAL;
    else if (TextAlignH == AlignFar)
        flags |= wxALIGN_RIGHT;
    if (TextAlignV == AlignCenter)
        flags |= wxALIGN_CENTER_VERTICAL;
    else if (TextAlignV == AlignFar)
        flags |= wxALIGN_BOTTOM;
    dc->DrawLabel(text, wxNullBitmap, textBox, flags);

    if (ReflectionEnabled)
    {
        const wxRect reflectionBox = GetTextBox(Rect);
        if (RefreshCache || !ReflectionPicture.IsOk())
            RenderReflection(text);
        if (ReflectionPicture.IsOk())
        {
            wxRect at;
            AlignRect(TextAlignH, TextAlignV, ReflectionPicture.GetWidth(), ReflectionPicture.GetHeight(),
                      reflectionBox, at, 0);
            // Only the x from AlignRect is used; y is worked out from the text's bottom edge. For
            // centred text 28 high in a box from 0 to 60, the text spans 16 to 44 and the
            // reflection starts at 44.
            const int h = MeasureText(text).y;
            int y = 0;
            switch (TextAlignV)
            {
            case AlignNear: y = reflectionBox.y + h; break;
            // Text aligned to the bottom ends at the box's edge, so just one row of the reflection
            // falls inside the clipping unless a negative ReflectionOffset raises it.
            case AlignFar: y = reflectionBox.y + reflectionBox.height - 1; break;
            default: y = reflectionBox.y + reflectionBox.height / 2 + h / 2; break;
            }
            y += std::clamp(ReflectionOffset, -MaxPaintSide, MaxPaintSide);
            LogoDrawShown(dc, ReflectionPicture, at.x, y);
        }
    }

    // Cleared only after both pictures had their turn, so one request refreshes the shadow and the
    // reflection.
    RefreshCache = false;
    dc->DestroyClippingRegion();
}
