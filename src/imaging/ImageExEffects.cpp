// The compositing effects of the image class and the small drawing helpers
// they share.
#include "imaging/ImageEx.h"

#include "foundation/Geometry.h"
#include "foundation/ShadowBlur.h"
#include "imaging/ImageTexture.h"
#include "imaging/ImagingSettings.h"
#include "imaging/wxImageAlpha.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
// The largest watermark font size drawn, in points.
constexpr int MaxWaterMarkPoints = 4096;

// A line whose ends are computed beyond the range of int lies outside every
// picture, and is dropped like any other line that leaves it.
void EffectLine(wxImage& image, long long x1, long long y1, long long x2, long long y2, const wxColour& colour)
{
    // The range is symmetric, so the smallest int itself already counts as outside. Checking the
    // long long values here makes the casts below exact; a narrowed value could otherwise wrap
    // round and land inside the picture.
    auto fits = [](long long v) { return v >= -0x7FFFFFFFLL && v <= 0x7FFFFFFFLL; };
    if (fits(x1) && fits(y1) && fits(x2) && fits(y2))
        DrawLine(image, wxPoint(static_cast<int>(x1), static_cast<int>(y1)), wxPoint(static_cast<int>(x2), static_cast<int>(y2)),
                 colour);
}

// The same for a rectangle: one beyond int cannot meet a picture.
void EffectRect(wxImage& image, long long x, long long y, long long w, long long h, bool fill, const wxColour& colour)
{
    auto fits = [](long long v) { return v >= -0x7FFFFFFFLL && v <= 0x7FFFFFFFLL; };
    // The far edges x + w and y + h are tested as well, since wxRect works them out in int when it
    // is clipped. Each term has passed on its own by then, so the sums cannot overflow long long.
    if (fits(x) && fits(y) && fits(w) && fits(h) && fits(x + w) && fits(y + h))
        DrawRect(image, wxRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)), fill,
                 colour);
}
} // namespace

// Areas without a positive width and height are refused before wxRect is asked, and out keeps its
// old value on that path. Touching edges do not count as meeting. Example: (-5, 0, 10, 10) against
// (0, 0, 100, 100) gives (0, 0, 5, 10).
bool ClipArea(const wxRect& a, const wxRect& b, wxRect& out)
{
    if (a.width <= 0 || a.height <= 0 || b.width <= 0 || b.height <= 0 || !a.Intersects(b))
        return false;
    out = a.Intersect(b);
    return out.width > 0 && out.height > 0;
}

// Integer line stepping: the longer axis advances by one pixel each turn and err collects the
// shorter distance, moving the other axis once it exceeds the longer one. Example: (0, 0) to (4,
// 2) starts with err 2 and sets (0,0), (1,0), (2,1), (3,1), (4,2).
void DrawLine(wxImage& image, wxPoint from, wxPoint to, wxColour colour)
{
    if (!image.IsOk())
        return;
    const int w = image.GetWidth(), h = image.GetHeight();
    // Both ends are tested before a pixel is written, so a line is never clipped. Callers that
    // want a partly visible shape must cut it themselves, as the filled branch of DrawRect does.
    if (from.x < 0 || from.y < 0 || from.x >= w || from.y >= h || to.x < 0 || to.y < 0 || to.x >= w || to.y >= h)
        return;
    unsigned char* data = image.GetData();
    const unsigned char r = colour.Red(), g = colour.Green(), b = colour.Blue();
    auto set = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h)
            return;
        // Rows are packed at three bytes per pixel. The widening to size_t comes before the
        // multiplication so that large pictures do not overflow int.
        unsigned char* p = data + (static_cast<size_t>(y) * w + x) * 3;
        p[0] = r;
        p[1] = g;
        p[2] = b;
    };
    const int dx = to.x - from.x, dy = to.y - from.y;
    const int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
    const int ax = std::abs(dx), ay = std::abs(dy);
    int px = from.x, py = from.y;
    // Flat lines are walked along x here. Steep, diagonal and single-point lines skip this block
    // and start at the set call below it.
    if (ay < ax)
    {
        int err = ax / 2;
        do
        {
            set(px, py);
            err += ay;
            if (err > ax)
            {
                py += sy;
                err -= ax;
            }
            px += sx;
        } while (px != to.x);
    }
    set(px, py);
    // Ends horizontal lines, single points and the flat lines finished above. Without it the loop
    // below would run on with py already at its goal: for a horizontal line sy is 0, so the loop
    // would never stop.
    if (py == to.y)
        return;
    int err = ay / 2;
    do
    {
        err += ax;
        if (err > ay)
        {
            px += sx;
            err -= ay;
        }
        py += sy;
        set(px, py);
    } while (py != to.y);
}

void DrawLine(wxImage& image, int x1, int y1, int x2, int y2, wxColour colour)
{
    DrawLine(image, wxPoint(x1, y1), wxPoint(x2, y2), colour);
}

void DrawRect(wxImage& image, const wxRect& rect, bool fill, wxColour colour)
{
    if (!image.IsOk())
        return;
    if (fill)
    {
        // SetRGB only ever gets the part inside the image; a rectangle that misses the picture
        // changes nothing.
        wxRect area;
        if (ClipArea(rect, wxRect(0, 0, image.GetWidth(), image.GetHeight()), area))
            image.SetRGB(area, colour.Red(), colour.Green(), colour.Blue());
        return;
    }
    // Widened because x + w - 1 may exceed int for extreme rectangles; EffectLine then drops such
    // sides. The four sides are kept or dropped one by one: a rectangle hanging over the right
    // border loses its top, bottom and right sides but still shows the left one.
    const long long x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    EffectLine(image, x, y, x + w - 1, y, colour);
    EffectLine(image, x, y + h - 1, x + w - 1, y + h - 1, colour);
    EffectLine(image, x, y + 1, x, y + h - 2, colour);
    EffectLine(image, x + w - 1, y + 1, x + w - 1, y + h - 2, colour);
}

// The weights are 1 for the centre, 3 for each diagonal and 4 for each direct neighbour, 29 in
// total, so an even area keeps its value and the result fits a byte. Being in place, a cell uses
// the already blurred values above and to its left. The outermost cells are read but not changed,
// and maps under 3 x 3 stay as they are. The result is 0 in every case.
int BlurArray(unsigned char** columns, int width, int height)
{
    if (!columns || height < 3 || width < 3)
        return 0;
    for (int y = 1; y <= height - 2; ++y)
    {
        for (int x = 1; x <= width - 2; ++x)
        {
            const unsigned diagonal = columns[x - 1][y - 1] + columns[x + 1][y - 1] + columns[x - 1][y + 1] + columns[x + 1][y + 1];
            const unsigned edge = columns[x][y - 1] + columns[x][y + 1] + columns[x - 1][y] + columns[x + 1][y];
            columns[x][y] = static_cast<unsigned char>((columns[x][y] + 3 * diagonal + 4 * edge) / 29u);
        }
    }
    return 0;
}

// Rows below a water line are replaced by a rippled mirror image of the rows above it, with alpha
// falling with depth. Up to distance 50 the line moves down inside the picture's own height; from
// 51 on the canvas itself grows and the line stays at its middle.
bool CImageEx::WaterReflection(int distance, int distortion, int fade, int frequency)
{
    if (!Image.IsOk())
        return false;
    distance = std::min(std::max(distance, 0), 100);
    frequency = std::min(std::max(frequency, 1), 100);
    const int w = Image.GetWidth(), h = Image.GetHeight();
    wxImage source;
    int h2 = h;
    if (distance >= 51)
    {
        // Example: for a height of 200, distance 51 gives 200 rows and distance 100 gives 396. The
        // product is formed in long long, and the size is checked before memory is taken for it.
        h2 = static_cast<int>((2LL * distance - 2) * h / 100);
        if (!IsPaintableSize(w, h2))
            return false;
        source = Image.Copy();
        source.Resize(wxSize(w, h2), wxPoint(0, 0));
        // A second copy is pasted from the picture's last row downwards to fill the added rows.
        // Reading from a separate copy keeps the rows being read apart from those being
        // overwritten.
        const wxImage repeated = source.Copy();
        source.Paste(repeated, 0, h - 1);
    }
    else
        source = Image.Copy();
    if (!source.IsOk())
        return false;
    // The output starts as a full copy, so rows above the water line, and pixels for which
    // ClampBicubic writes nothing, keep their colours. Sampling reads source, which stays
    // unchanged throughout.
    wxImage output = source.Copy();
    if (!output.HasAlpha())
        output.InitAlpha();
    const double waterLine = std::min(distance, 50) * h2 / 100.0;
    // Integer division: this is 0 when the frequency exceeds the height, which is the case the
    // small replacement for f below catches.
    const int k = h2 / frequency;
    unsigned char* alpha = output.GetAlpha();
    // Only distance 0 leads here. The formulas below divide by waterLine, so this case is handled
    // apart: the first row keeps its alpha and the rest becomes transparent.
    if (waterLine == 0)
    {
        if (h2 > 1)
            std::memset(alpha + w, 0, static_cast<size_t>(w) * (h2 - 1));
    }
    else
    {
        unsigned char* from = source.GetData();
        unsigned char* to = output.GetData();
        const float amplitude = static_cast<float>(distortion) + 2;
        for (int y = 0; y < h2; ++y)
        {
            if (!(y > waterLine))
                continue;
            // The ripple's wavelength grows with the distance below the water line. With a line at
            // 100 and k = 20, row 150 gives f = 10 and row 200 gives 20.
            double f = (y - waterLine) * k / waterLine;
            if (f == 0)
                f = 0.00001;
            // Equals fade / 50 - y / waterLine, held at 0 from below. With fade 100 and the line
            // at 100, row 150 keeps half its alpha and row 200 none. Larger fades can give factors
            // above 1, hence the cap of 255 where it is applied.
            const double g = std::max(0.0, (fade / 50.0 * waterLine - y) / waterLine);
            for (int x = 0; x < w; ++x)
            {
                // The same offset shifts the sample in both directions. Since the amplitude is
                // distortion + 2, a distortion of 0 still ripples by up to two pixels.
                const float u = static_cast<float>(std::sin((x + w / 2) / f)) * amplitude;
                // Mirrors the row about the water line: with the line at 100, row 130 reads near
                // row 70. A result outside the canvas is wrapped round once to the other end.
                float yy = static_cast<float>(2 * waterLine - y) + u;
                if (yy < 0)
                    yy += h2;
                if (yy >= h2)
                    yy -= h2;
                float xx = x + u;
                // At the side borders the offset is turned the other way, so the sample falls back
                // into the picture instead of being skipped by ClampBicubic.
                if (xx < 0 || xx >= w)
                    xx = x - u;
                const size_t index = static_cast<size_t>(y) * w + x;
                ClampBicubic(w, h2, xx, yy, to + index * 3, from, w * 3);
                alpha[index] = static_cast<unsigned char>(std::min(255, static_cast<int>(alpha[index] * g)));
            }
        }
    }
    Image = output;
    return true;
}

// The canvas is doubled in height and a flipped copy with graded alpha is mixed into the new lower
// half. The copy must be taken before Expand, while the image still has its old size.
bool CImageEx::Reflection(int amount)
{
    if (!Image.IsOk())
        return false;
    const int w = Image.GetWidth(), h = Image.GetHeight();
    CImageEx mirrored;
    mirrored.Image = Image.Copy();
    // The alpha plane has to exist before its rows are filled. The ramp then replaces whatever
    // alpha the copy had.
    mirrored.AlphaInit();
    const float doubled = 2.0f * amount;
    unsigned char* alpha = mirrored.Image.GetAlpha();
    for (int y = 0; y < h; ++y)
    {
        // Limited to a byte before rounding, so that large amounts cannot wrap.
        const double exact = std::min(255.0, std::max(0.0, y * static_cast<double>(doubled) / h));
        const int value = Round(exact);
        std::memset(alpha + static_cast<size_t>(y) * w, value, static_cast<size_t>(w));
    }
    mirrored.Flip();
    if (!Expand(0, 0, 0, h, wxColour(255, 255, 255, 255)))
        return false;
    // h is still the height from before Expand, which makes it the first row of the added strip.
    Mix(mirrored, OpCopy, 0, h, true);
    return true;
}

bool CImageEx::WaterMark(const wxString& text, int type, int hAlign, int hOffset, int vAlign, int vOffset,
                         const wxString& faceName, bool bold, bool italic, bool underline, bool repeat, int size,
                         int opacity, wxColour colour)
{
    // Tested ahead of the image, so type 0 succeeds even when no image is held. Type 1 draws
    // coloured text, type 2 fills the picture with the colour and draws the text with the image as
    // brush, and type 3 presses the text in as a texture.
    if (type == 0)
        return true;
    if (!Image.IsOk())
        return false;
    if (text.empty())
        return true;
    // ScaleFont is an optional hook; when it is not set, the size is used as given.
    const int points = CImagingSettings::ScaleFont ? CImagingSettings::ScaleFont(size) : size;
    // A size that draws nothing, or text far larger than any picture, is not laid out at all.
    if (points < 1 || points > MaxWaterMarkPoints)
        return true;
    wxFont font(points, wxFONTFAMILY_DEFAULT, italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
                bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, underline, faceName, wxFONTENCODING_DEFAULT);
    if (repeat)
        hAlign = vAlign = 0;
    const int w = Image.GetWidth(), h = Image.GetHeight();
    // copyBack writes through the alpha plane, so it must exist before any drawing is copied back.
    AlphaInit();
    wxImageAlpha surface(Image);
    if (!surface.IsOk())
        return false;
    surface.SetFont(font);
    const wxSize extent = surface.GetTextSize(text);
    const int tw = extent.x, th = extent.y;
    // Text that measures nothing draws nothing (and would divide by zero).
    if (tw <= 0 || th <= 0)
        return true;
    const bool offsets = type != 2;
    // Alignment 1 centres, 2 sets against the far side, and other values against the near side.
    // With room 200, length 50 and offset 10 the positions are 85, 140 and 10. For type 2 the
    // offset is ignored, giving 75, 150 and 0.
    auto place = [offsets](int align, int room, int length, int offset) {
        const int used = offsets ? offset : 0;
        if (align == 2)
            return room - length - used;
        if (align == 1)
            return (room - length) / 2 + used;
        return used;
    };
    const int x = place(hAlign, w, tw, hOffset), y = place(vAlign, h, th, vOffset);
    surface.SetPen(wxColour(colour.Red(), colour.Green(), colour.Blue(), static_cast<unsigned char>(opacity & 255)));

    wxString line = text;
    int lines = 1;
    if (repeat)
    {
        // Rounded, not rounded up: text 100 wide makes three copies on a width of 260, the last
        // one cut off, but two on 240, leaving 40 free. The number of lines is found the same way
        // and can be 0 for text far taller than the picture, which then draws nothing.
        const int copies = Round(static_cast<double>(w) / tw);
        if (copies >= 2)
        {
            line.clear();
            for (int i = 0; i < copies; ++i)
                line += text;
        }
        lines = Round(static_cast<double>(h) / th);
    }
    // The brushed form takes the held image as its brush, so copyBack must not run until the
    // drawing is done.
    auto drawAll = [&](bool brushed) {
        for (int j = 0; j < lines; ++j)
        {
            const int lineX = repeat ? 0 : x;
            const int lineY = repeat ? j * th : y;
            if (brushed)
                surface.DrawTextBrushed(line, lineX, lineY, Image);
            else
                surface.DrawText(line, lineX, lineY);
        }
    };
    auto copyBack = [&]() {
        const std::uint32_t* pixels = surface.GetDataRGBA();
        unsigned char* rgb = Image.GetData();
        unsigned char* alpha = Image.GetAlpha();
        const size_t count = static_cast<size_t>(w) * h;
        for (size_t i = 0; i < count; ++i)
        {
            // The surface's pixels are read byte by byte in the order red, green, blue, alpha, and
            // split into the toolkit's separate colour and alpha planes.
            const unsigned char* p = reinterpret_cast<const unsigned char*>(pixels + i);
            rgb[3 * i] = p[0];
            rgb[3 * i + 1] = p[1];
            rgb[3 * i + 2] = p[2];
            alpha[i] = p[3];
        }
    };
    if (type == 1)
    {
        drawAll(false);
        copyBack();
    }
    else if (type == 2)
    {
        surface.DrawRect(wxRect(0, 0, w, h), true);
        drawAll(true);
        copyBack();
    }
    else if (type == 3)
    {
        // White replaces the caller's colour for this type; only the opacity is kept. The surface
        // serves as the texture and is not copied back, so the image changes through the filter
        // alone.
        surface.SetPen(wxColour(255, 255, 255, static_cast<unsigned char>(opacity & 255)));
        surface.DrawRect(wxRect(0, 0, w, h), true);
        drawAll(true);
        wxImage texture = surface.ConvertToImage();
        CImageTexture filter(texture, 50);
        RunFilter(filter, false);
    }
    return true;
}

// Bends the circle that fits the shorter side: each pixel in it takes the colour found at another
// radius on the same ray. Positive strength enlarges the middle, negative shrinks it. Pixels
// outside the circle and the alpha plane stay as they were. Strength 0 gives false, since k would
// then be a zero divisor.
bool CImageEx::FishEye(double strength)
{
    if (strength == 0 || !Image.IsOk())
        return false;
    const int w = Image.GetWidth(), h = Image.GetHeight();
    const int radius = std::min(w, h) / 2;
    const double k = strength * 0.001;
    // A picture of one pixel across has no circle to bend.
    if (radius < 1)
        return true;
    // Chosen so that the rim maps to itself, which joins the bent circle to the untouched rest
    // without a jump.
    const double scale = radius / std::log(std::fabs(k) * radius + 1);
    // A strength so small that the logarithm becomes 0 makes scale infinite, and an infinite
    // strength makes it 0. Neither can be used, so the picture is left alone.
    if (!std::isfinite(scale) || scale == 0)
        return true;
    const int cx = w / 2, cy = h / 2;
    wxImage output = Image.Copy();
    const unsigned char* from = Image.GetData();
    unsigned char* to = output.GetData();
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const double dx = x - cx, dy = y - cy;
            const double r = std::sqrt(dx * dx + dy * dy);
            if (r > radius)
                continue;
            const double theta = std::atan2(dy, dx);
            // Example with radius 100: for k = 0.01 scale is about 144.3, and radius 50 reads from
            // about 41.4; for k = -0.01 it reads from about 58.5.
            const double r2 = k > 0 ? (std::exp(r / scale) - 1) / k : std::log(-k * r + 1) * scale;
            if (!std::isfinite(r2))
                continue;
            const double px = std::trunc(std::cos(theta) * r2) + cx, py = std::trunc(std::sin(theta) * r2) + cy;
            const int sx = static_cast<int>(std::min(std::max(px, 0.0), w - 1.0));
            const int sy = static_cast<int>(std::min(std::max(py, 0.0), h - 1.0));
            const unsigned char* p = from + (static_cast<size_t>(sy) * w + sx) * 3;
            unsigned char* q = to + (static_cast<size_t>(y) * w + x) * 3;
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
        }
    }
    Image = output;
    return true;
}

bool CImageEx::MosaicTiles(int tileSize, int jitter, int groutWidth, wxColour groutColour)
{
    // A tile needs at least one pixel (the size is a divisor).
    if (!Image.IsOk() || tileSize < 1)
        return false;
    if (jitter < 0)
        jitter = 0;
    const int w = Image.GetWidth(), h = Image.GetHeight();
    const int columns = w / tileSize, rows = h / tileSize;
    wxImage output = Image.Copy();
    // The grout is laid first and tiles are painted over it, each leaving groutWidth pixels free
    // at its left and top. Tiles skipped further down show the grout colour as well; with width 0
    // they show the original picture.
    if (groutWidth != 0)
        output.SetRGB(wxRect(0, 0, w, h), groutColour.Red(), groutColour.Green(), groutColour.Blue());
    const unsigned char* from = Image.GetData();
    const unsigned char* alpha = Image.HasAlpha() ? Image.GetAlpha() : nullptr;
    // Makes the random change symmetric: jitter 10 gives a spread of 21, so values from -10 to 10.
    // It is drawn anew for each channel, so the hue can shift too.
    const long long spread = 2LL * jitter + 1;
    const long long c = groutWidth;
    auto shade = [](const int base[3], int change) {
        return wxColour(static_cast<unsigned char>(std::min(255, std::max(0, base[0] + change))),
                        static_cast<unsigned char>(std::min(255, std::max(0, base[1] + change))),
                        static_cast<unsigned char>(std::min(255, std::max(0, base[2] + change))));
    };
    // Runs one past the whole tiles to reach a partial one at the border. On a width of 105 with
    // tiles of 10, column 10 starts at 100 and is drawn; on a width of 100 it starts outside and
    // is skipped below.
    for (int i = 0; i <= columns; ++i)
    {
        for (int j = 0; j <= rows; ++j)
        {
            const long long x0 = static_cast<long long>(i) * tileSize, y0 = static_cast<long long>(j) * tileSize;
            if (x0 >= w || y0 >= h)
                continue;
            // The pixel at a tile's top-left corner stands for the whole tile, in colour and in
            // alpha. It is read from the held image, not from output, so tiles already drawn have
            // no influence.
            const size_t index = static_cast<size_t>(y0) * w + static_cast<size_t>(x0);
            if (alpha && alpha[index] < 16)
                continue;
            int base[3];
            for (int ch = 0; ch < 3; ++ch)
                base[ch] = std::min(255, std::max(0, static_cast<int>(from[index * 3 + ch] + std::rand() % spread - jitter)));
            const long long x = x0, y = y0, s = tileSize;
            // The filled face is clipped at the picture's border, but bevel lines that leave the
            // picture are dropped whole, so partial tiles show fewer edges.
            EffectRect(output, x + c, y + c, s - c, s - c, true, shade(base, 0));
            EffectRect(output, x + c, y + c, s - c - 1, s - c - 1, false, shade(base, -30));
            EffectRect(output, x + c + 1, y + c + 1, s - c - 3, s - c - 3, false, shade(base, -20));
            EffectRect(output, x + c + 2, y + c + 2, s - c - 5, s - c - 5, false, shade(base, -10));
            // The light lines must follow the dark rings because they share pixels with them:
            // column x + c belongs to both and has to end up light. The steps 30, 20 and 10 soften
            // the bevel inwards.
            EffectLine(output, x + c, y + c, x + c, y + s - 1, shade(base, 30));
            EffectLine(output, x + c, y + s - 1, x + s - 1, y + s - 1, shade(base, 30));
            EffectLine(output, x + c + 1, y + c + 1, x + c + 1, y + s - 2, shade(base, 20));
            EffectLine(output, x + c + 1, y + s - 2, x + s - 2, y + s - 2, shade(base, 20));
            EffectLine(output, x + c + 2, y + c + 2, x + c + 2, y + s - 3, shade(base, 10));
            EffectLine(output, x + c + 2, y + s - 3, x + s - 3, y + s - 3, shade(base, 10));
        }
    }
    Image = output;
    return true;
}

// Builds a height map from how far each visible pixel lies from the edge of the shape, lights its
// slopes from one direction, and then darkens or brightens the picture in place. Alpha is only
// read.
bool CImageEx::Buttonize(int height, int elevation, int angle)
{
    if (!Image.IsOk())
        return false;
    const int w = Image.GetWidth(), h = Image.GetHeight();
    const unsigned char* alpha = Image.HasAlpha() ? Image.GetAlpha() : nullptr;
    // Five byte maps kept as column arrays: depth, mask, next, light, shade.
    std::vector<std::vector<unsigned char>> store(5, std::vector<unsigned char>(static_cast<size_t>(w) * h, 0));
    // These pointers lead into store and give the [x][y] column layout that BlurArray expects, so
    // store must not be resized while they are in use.
    std::vector<std::vector<unsigned char*>> maps(5, std::vector<unsigned char*>(static_cast<size_t>(w)));
    for (int m = 0; m < 5; ++m)
        for (int x = 0; x < w; ++x)
            maps[m][x] = store[m].data() + static_cast<size_t>(x) * h;
    unsigned char** depth = maps[0].data();
    unsigned char** mask = maps[1].data();
    unsigned char** next = maps[2].data();
    unsigned char** light = maps[3].data();
    unsigned char** shade = maps[4].data();
    // The two-pixel margin counts as outside the shape, which gives opaque pictures an edge too
    // and keeps the neighbour reads below within the maps.
    for (int x = 2; x <= w - 3; ++x)
        for (int y = 2; y <= h - 3; ++y)
            if (!alpha || alpha[static_cast<size_t>(y) * w + x] != 0)
                depth[x][y] = mask[x][y] = next[x][y] = 1;
    // Each pass strips one pixel ring from the mask and raises the depth of what survives. Results
    // go to next, so all pixels of a pass are judged by the same mask; writing into mask directly
    // would let one removal spread through the pass.
    for (int pass = 0; pass < height; ++pass)
    {
        bool any = false;
        for (int y = 1; y <= h - 3; ++y)
            for (int x = 1; x <= w - 3; ++x)
            {
                if (mask[x][y] && mask[x][y - 1] && mask[x - 1][y] && mask[x + 1][y] && mask[x][y + 1])
                {
                    next[x][y] = 1;
                    ++depth[x][y];
                    any = true;
                }
                else
                    next[x][y] = 0;
            }
        for (int x = 0; x < w; ++x)
            std::memcpy(mask[x], next[x], static_cast<size_t>(h));
        // Once nothing survives, further passes change nothing.
        if (!any)
            break;
    }
    // Scales the depth to a byte. With height 4 there are 5 levels: an edge pixel of depth 1
    // becomes 51, the next ring 102, and depth 5 becomes 255, the flat top.
    const long long levels = static_cast<long long>(std::max(height, 0)) + 1;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            depth[x][y] = static_cast<unsigned char>(std::min<long long>(255, depth[x][y] * 255LL / levels));
    BlurArray(depth, w, h);
    const double e = GetAngle(elevation), a = GetAngle(angle);
    // The light direction, a vector of length 1 whatever the two angles are.
    const double lx = -std::cos(e) * std::sin(a), ly = std::cos(e) * std::cos(a), lz = std::sin(e);
    for (int y = 1; y <= h - 3; ++y)
        for (int x = 1; x <= w - 3; ++x)
        {
            // Outside the shape and on the flat top there is no slope to light, so both maps stay
            // 0 there until they are blurred.
            const int v = depth[x][y];
            if (v == 0 || v == 255)
                continue;
            // The slopes are the difference between a pixel and the 1-2-1 weighted mean of the row
            // below and of the column to the right.
            const float gy = v - static_cast<float>(depth[x - 1][y + 1] + 2 * depth[x][y + 1] + depth[x + 1][y + 1]) * 0.25f;
            const float gx = v - static_cast<float>(depth[x + 1][y - 1] + 2 * depth[x + 1][y] + depth[x + 1][y + 1]) * 0.25f;
            // Dividing by the length of the surface vector keeps s within -1 to 1. Its sign picks
            // the map: 0.5 gives light 167, and -0.5 gives shade 127.
            const double s = (gx * ly + gy * lx + lz) / std::sqrt(gx * gx + gy * gy + 1.0);
            if (s > 0)
                light[x][y] = static_cast<unsigned char>(std::min(255, static_cast<int>(255 * s) + 40));
            else
                shade[x][y] = static_cast<unsigned char>(std::min(255, static_cast<int>(-255 * s)));
        }
    for (int i = 0; i < 3; ++i)
        BlurArray(light, w, h);
    for (int i = 0; i < 3; ++i)
        BlurArray(shade, w, h);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
        {
            // Fades both maps towards the flat top, undoing what the blur spread there: light 100
            // at depth 204 becomes 20, and at depth 255 nothing is left.
            light[x][y] = static_cast<unsigned char>(std::lround(light[x][y] * (255.0 - depth[x][y]) / 255.0));
            shade[x][y] = static_cast<unsigned char>(std::lround(shade[x][y] * (255.0 - depth[x][y]) / 255.0));
        }
    unsigned char* rgb = Image.GetData();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const size_t index = static_cast<size_t>(y) * w + x;
            const int d = depth[x][y];
            if ((alpha && alpha[index] == 0) || d == 0 || d == 255)
                continue;
            unsigned char* p = rgb + index * 3;
            const int q = shade[x][y], l = light[x][y];
            if (q != 0)
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<unsigned char>(std::lround(p[c] * (255.0 - q) / 255.0));
            if (l != 0)
            {
                // A scale of 256 lets the shift by 8 do the division: light 255 gives t = 256 and
                // pure white, while light 128 turns a channel of 100 into 177. It acts on the
                // already shaded value.
                const int t = static_cast<int>(l / 255.0f * 256);
                for (int c = 0; c < 3; ++c)
                    p[c] = static_cast<unsigned char>((255 * t + (256 - t) * p[c]) >> 8);
            }
        }
    return true;
}
