// The image on the canvas: the design picture with its border, shadow and
// reflection, the parts it covers, moving, resizing and cropping, and the
// stencil, transparent colour and watermark applied in memory.

#include "objects/images/WebImage.h"

#include <wx/arrstr.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/pen.h>
#include <wx/settings.h>

#include "document/ZelvanDoc.h"
#include "foundation/Border.h"
#include "foundation/Geometry.h"
#include "foundation/PictureHeader.h"
#include "foundation/SafePath.h"
#include "foundation/ShadowBlur.h"
#include "foundation/UrlFunctions.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
// The rectangle with its corners in ascending order.
wxRect WebImageNormalized(const wxRect& rect)
{
    wxRect result(rect);
    NormalizeRect(result);
    return result;
}

// The rectangle inset by b on every side (corners included).
wxRect WebImageInset(const wxRect& rect, int b)
{
    // This wxRect constructor takes both corners as inside the rectangle, hence the -1 on the far
    // side. With x 10, width 100 and b 5 the corners are 15 and 104, which makes a width of 90.
    return wxRect(wxPoint(rect.x + b, rect.y + b),
                  wxPoint(rect.x + rect.width - 1 - b, rect.y + rect.height - 1 - b));
}

// The room a placeholder's message keeps from each side of its box.
constexpr int WebImagePlaceholderMargin = 4;

// The text in lines no wider than width, broken between words; a word wider
// than that is broken between its characters.
wxString WebImageWrappedText(wxDC& dc, const wxString& text, int width)
{
    wxString wrapped;
    wxString line;
    const auto fits = [&](const wxString& tried) { return dc.GetTextExtent(tried).x <= width; };
    // Puts a line break before each finished line except the first, and empties the current line
    // so that the next word starts a new one.
    const auto endLine = [&] {
        if (!wrapped.empty())
            wrapped << '\n';
        wrapped << line;
        line.clear();
    };
    // The '\0' switches off wxSplit's escape character, so a backslash in a translated message or
    // a file name stays in the text.
    for (const wxString& word : wxSplit(text, ' ', '\0'))
    {
        if (line.empty() ? fits(word) : fits(line + ' ' + word))
        {
            line << (line.empty() ? "" : " ") << word;
            continue;
        }
        // The word does not fit behind what the line holds, so that line is closed first. What is
        // left of a broken word stays in the line, and the next word may still join it.
        if (!line.empty())
            endLine();
        for (wxUniChar character : word)
        {
            // A line takes at least one character even when that character is wider than the box,
            // so a box with no room at all still gets through the text.
            if (!line.empty() && !fits(line + character))
                endLine();
            line << character;
        }
    }
    if (!line.empty() || wrapped.empty())
        endLine();
    return wrapped;
}
} // namespace

void CWebImage::FadeRows(CImageEx& picture, double step)
{
    wxImage& image = picture.Image;
    if (!image.IsOk() || !image.HasAlpha())
        return;
    unsigned char* alpha = image.GetAlpha();
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    // Row 0 becomes fully transparent and the alpha grows towards the last row. A caller that
    // wants the strongest row on top has to flip the picture after the fade, not before.
    for (int y = 0; y < height; ++y)
    {
        const double factor = y * step / 255.0;
        unsigned char* row = alpha + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x)
            row[x] = static_cast<unsigned char>(std::clamp(Round(row[x] * factor), 0, 255));
    }
}

// ---------------------------------------------------------------------------
// The design picture

bool CWebImage::LoadWorkingImage()
{
    // The steps below all work on the picture in memory and build on each other: effects first,
    // then the stencil and the transparent colour, then the watermark. On failure none of them
    // runs.
    if (!WorkingImage.LoadImage(FileName))
        return false;
    // Effects run on the window thread: those that would take the work past
    // the bound on this picture are skipped, with one message.
    EffectWork = 0;
    wxString skipped;
    for (CEffect& effect : Effects)
    {
        // The size is read again for each effect because an earlier one, such as a crop, can
        // change it, and the work is counted on the picture the effect will really get.
        const wxSize size(WorkingImage.Image.GetWidth(), WorkingImage.Image.GetHeight());
        const long long work = effect.GetWork(size);
        // Only this effect is left out: the loop goes on, so a cheaper one later in the list can
        // still be applied. The skipped effect stays in Effects.
        if (EffectWork + work > MaxEffectDrawingWork)
        {
            skipped << (skipped.empty() ? "\"" : ", \"") << effect.GetName() << "\"";
            continue;
        }
        EffectWork += work;
        // Nothing is recorded here: the effect comes from Effects already, and adding to that list
        // while the loop walks it would repeat effects and upset the iteration.
        ApplyEffect(effect, false);
    }
    if (!skipped.empty())
        wxLogWarning(_("The image \"%s\" is shown without the effects %s: on this picture they would take too long."),
                     Name, skipped);
    // The stencil comes after the effects because it is scaled to the picture's final size; a crop
    // replayed later would cut the mask as well.
    ApplyStencil();
    ApplyWaterMark();
    // The reflection is made from the working picture, so it has to be built again after each
    // load.
    ReflectionDirty = true;
    return true;
}

wxString CWebImage::MissingPictureText(const wxString& file)
{
    const wxString path = FileNameMakeLocal(file);
    if (!path.empty() && wxFileName::FileExists(path))
    {
        // Reading a broken file may log errors. This runs while the canvas is being drawn, so they
        // are silenced until the end of the block and only the returned text tells the user.
        wxLogNull quiet;
        wxFFileInputStream stream(path);
        CPictureHeader header;
        // Reading the header is enough to know the size, so an oversized picture is recognised
        // without being decoded.
        if (stream.IsOk() && header.Read(stream) && !header.IsPaintable())
            return _("Image too large");
        if (IsDamagedPicture(path))
            return DamagedPictureText(StripFileName(path));
    }
    return _("Image not found");
}

void CWebImage::Draw(wxDC* dc)
{
    if (!dc)
        return;
    // Rect may have its corners swapped, so drawing works on a normalized copy and leaves Rect as
    // it is.
    wxRect rect = WebImageNormalized(Rect);
    if (FileName.empty())
    {
        DrawPlaceholder(dc, rect, _("Please select an image"));
        return;
    }
    // The picture is loaded on first need, also after FreeMemory has dropped it. While the file
    // cannot be loaded, each drawing tries again and then falls back to the placeholder.
    if (!WorkingImage.IsLoaded())
        LoadWorkingImage();
    if (!WorkingImage.IsLoaded())
    {
        DrawPlaceholder(dc, rect, MissingPictureText(FileName));
        return;
    }
    // DrawImage takes its rectangle by reference and may shrink it by the border, so the full box
    // is kept for what is drawn after it.
    const wxRect outer = rect;
    DrawImage(dc, rect);
    // Only an upright picture gets its border here. A turned one has it inside RotatedImage, where
    // DrawImage added it before turning.
    if (ReservedText.empty() && BorderWidth > 0 && Angle == 0)
    {
        CBorder border;
        border.SetWidth(std::min(GetFrameWidth(), std::max(outer.width, outer.height)));
        border.SetColor(BorderColor);
        border.SetRadius(BorderRadius);
        border.SetStyle(BorderStyle == 0 ? CBorder::StyleSolid : BorderStyle);
        border.DrawOnBox(dc, outer);
    }
    if (CropMode)
    {
        dc->SetBrush(*wxTRANSPARENT_BRUSH);
        dc->SetPen(wxPen(wxColour(255, 128, 128), 1, wxPENSTYLE_SOLID));
        dc->DrawRectangle(CropRect);
    }
}

void CWebImage::DrawPlaceholder(wxDC* dc, const wxRect& rect, const wxString& text)
{
    dc->SetBrush(wxBrush(*wxWHITE, wxBRUSHSTYLE_SOLID));
    dc->SetPen(wxPen(wxColour(201, 201, 201), 1, wxPENSTYLE_SOLID));
    dc->DrawRectangle(rect);
    dc->SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    dc->SetTextForeground(*wxBLACK);
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // Wrapping limits the width of the text but not its height, so the clipping keeps a long
    // message inside a low box. It is removed again below, so that later drawing on the same dc is
    // not cut.
    dc->SetClippingRegion(rect);
    // A message wider than the box goes on in lines within it.
    dc->DrawLabel(WebImageWrappedText(*dc, text, rect.width - 2 * WebImagePlaceholderMargin), rect,
                  wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
    dc->DestroyClippingRegion();
}

void CWebImage::DrawImage(wxDC* dc, wxRect& rect)
{
    const int b = GetFrameWidth();
    // P is the box of the part being drawn: first the whole object, then the picture inside its
    // border or turned, and at the end the reflection below it.
    wxRect P = rect;
    if (Angle == 0)
    {
        // RenderShadow keeps a target that already holds a picture, so the old shadow must be
        // unloaded here or it would stay after a change of size or picture.
        if (RefreshCache)
        {
            ShadowImage.UnloadImage();
            RefreshCache = false;
        }
        DrawShadow(dc, P);
        if (ReservedText.empty())
            P = WebImageInset(P, b);
        if (IsPaintableSize(P.width, P.height))
            WorkingImage.Draw(dc, P, P);
    }
    else
    {
        if (RefreshCache)
        {
            ShadowImage.UnloadImage();
            RotatedImage.UnloadImage();
            // The turned picture is made from a copy, so that resampling and turning never wear
            // down WorkingImage, which the next refresh starts from again.
            RotatedImage.Image.Copy(WorkingImage.Image);
            RotatedImage.Image.AlphaInit();
            // The picture is scaled to the room inside the border, and Expand then adds the border
            // around it. A 200 × 100 object with b 10 is resampled to 180 × 80 and grows back to
            // 200 × 100 before it is turned.
            if (b > 0)
                rect = wxRect(rect.x + b, rect.y + b, rect.width - 2 * b, rect.height - 2 * b);
            if (IsPaintableSize(rect.width, rect.height))
            {
                RotatedImage.Image.Resample(rect.width, rect.height, 0);
                if (b > 0)
                    RotatedImage.Image.Expand(b, b, b, b, BorderColor);
                // Turned onto the box the page gives it, so that it is drawn
                // unscaled.
                wxRect box;
                GetRectFromAngle(box);
                // GetRectFromAngle answers in page coordinates; taking off the object's origin
                // makes the box relative to the unturned picture.
                box.Offset(-Rect.x, -Rect.y);
                RotatedImage.Image.RotateOnto(static_cast<float>(Angle), box);
            }
            else
                RotatedImage.Image.Destroy();
            RotatedImage.ResetCache();
            RefreshCache = false;
            // With an angle the reflection is copied from RotatedImage, so it is out of date as
            // soon as that picture is rebuilt.
            ReflectionDirty = true;
        }
        // The shadow is drawn first, to lie under the picture, and while P is still the unturned
        // box: RenderShadow expects the size before turning.
        DrawShadow(dc, P);
        GetRectFromAngle(P);
        if (IsPaintableSize(P.width, P.height))
            RotatedImage.Draw(dc, P, P);
    }

    if (ReflectionAmount <= 0 || !ReflectionEnabled)
        return;
    if (ReflectionDirty)
    {
        CImageEx& source = Angle == 0 ? WorkingImage.Image : RotatedImage.Image;
        ReflectionImage.UnloadImage();
        ReflectionImage.Image.Copy(source);
        int w = ReflectionImage.Image.GetWidth();
        int h = ReflectionImage.Image.GetHeight();
        // The border belongs in the reflection too. A turned source already contains it; an
        // upright one is first scaled to its size on the page, so that the border added to it
        // keeps its true width.
        if (b > 0 && Angle == 0 && IsPaintableSize(P.width, P.height))
        {
            ReflectionImage.Image.Resample(P.width, P.height, 0);
            ReflectionImage.Image.Expand(b, b, b, b, BorderColor);
            w = ReflectionImage.Image.GetWidth();
            h = ReflectionImage.Image.GetHeight();
        }
        // The reflection uses the bottom third of the picture. With h 90 it has 30 rows, cut from
        // row 60 to row 90; a picture one pixel high gives no rows and no reflection.
        const int rows = Round(h / 3.0);
        if (rows > 0 && ReflectionImage.Image.Crop(0, Round(2 * h / 3.0), w, h))
        {
            ReflectionImage.Image.AlphaInit();
            // The step depends on the number of rows, so the fade ends at the same strength at any
            // height. With an amount of 50 and 100 rows the step is 1, and the last row keeps 99 /
            // 255 of its alpha. The flip then brings that row next to the picture.
            FadeRows(ReflectionImage.Image, 2.0 * std::min(ReflectionAmount, 100) / rows);
            ReflectionImage.Image.Flip();
        }
        else
            ReflectionImage.Image.Destroy();
        ReflectionImage.ResetCache();
        ReflectionDirty = false;
    }
    // The reflection picture includes the border, so P is widened by it before the strip is
    // placed.
    if (b > 0 && Angle == 0)
        P.Inflate(b, b);
    // The strip starts where the picture ends and has a third of its height, the same box
    // GetItemRect reports for item 2.
    P.y += P.height;
    P.height = P.height / 3;
    if (IsPaintableSize(P.width, P.height))
        ReflectionImage.Draw(dc, P, P);
}

void CWebImage::DrawShadow(wxDC* dc, wxRect& rect)
{
    if (!ShadowEnabled || ShadowOpacity == 0)
        return;
    // This builds the shadow only when ShadowImage is empty, so an ordinary redraw uses the one
    // already made.
    RenderShadow(ShadowImage, rect.width, rect.height, Angle);
    if (!ShadowImage.IsLoaded())
        return;
    const int sw = ShadowImage.Image.GetWidth();
    const int sh = ShadowImage.Image.GetHeight();
    if (Angle == 0)
    {
        // The margin the shadow picture was made with (its blur may have been
        // limited to the picture's size).
        const int e = (sw - rect.width) / 2;
        const wxPoint offset = GetShadowOffset();
        const wxRect at(rect.x + offset.x - e, rect.y + offset.y - e, sw, sh);
        ShadowImage.Draw(dc, at, at);
        return;
    }
    wxRect D;
    GetRectFromAngle(D);
    wxPoint offset = GetShadowOffset();
    // The offset is given for the upright object and turns with it, so the shadow stays on the
    // same side of the picture.
    Rotate(offset, wxPoint(0, 0), Angle);
    // The margins are half of what the shadow picture is larger than the turned box, which centres
    // the shadow on the picture before the offset moves it.
    const int dx = (sw - D.width) / 2;
    const int dy = (sh - D.height) / 2;
    wxRect at(D.x + offset.x - dx, D.y + offset.y - dy, D.width + 2 * dx, D.height + 2 * dy);
    if (at.x < 0)
        at.x = 0;
    if (IsPaintableSize(at.width, at.height))
        ShadowImage.Draw(dc, at, at);
}

void CWebImage::RenderShadow(CZelvanImage& target, int width, int height, int angle)
{
    if (width <= 0 || height <= 0)
        return;
    int blur = GetShadowBlur();
    // The blur may not be more than half of the shorter side. For a 100 × 20 picture a blur of 12
    // becomes 10, and the margin below is then 15.
    if (2 * blur > std::min(width, height))
        blur = std::min(width, height) / 2;
    if (target.IsLoaded())
        return;
    const int margin = Round(blur * 1.5);
    if (FileName.Lower().Contains(".gif"))
        WorkingImage.Image.AlphaInit();

    CImageEx& shadow = target.Image;
    if (!IsPaintableSize(width + 2 * margin, height + 2 * margin) || !shadow.Create(width, height))
        return;
    shadow.AlphaInit();
    CImageEx& source = WorkingImage.Image;
    // The shadow takes its shape from the picture's alpha, so transparent parts cast none. A
    // picture without alpha casts a full rectangle.
    if (source.AlphaIsValid())
    {
        if (source.GetWidth() == width && source.GetHeight() == height)
            shadow.AlphaCopy(source);
        else
        {
            // The alpha is scaled by taking the nearest source pixel. From a source 50 wide to a
            // width of 200, sx is 0.25 and column 199 reads column 49; the std::min calls keep
            // rounding from reaching past the last row or column.
            const float sx = static_cast<float>(source.GetWidth()) / width;
            const float sy = static_cast<float>(source.GetHeight()) / height;
            const unsigned char* from = source.Image.GetAlpha();
            unsigned char* to = shadow.Image.GetAlpha();
            const int sourceWidth = source.GetWidth();
            for (int y = 0; y < height; ++y)
            {
                const int fy = std::min(static_cast<int>(y * sy), source.GetHeight() - 1);
                for (int x = 0; x < width; ++x)
                {
                    const int fx = std::min(static_cast<int>(x * sx), sourceWidth - 1);
                    to[static_cast<size_t>(y) * width + x] = from[static_cast<size_t>(fy) * sourceWidth + fx];
                }
            }
        }
    }
    else
        shadow.Clear(wxColour(0, 0, 0, 255));
    // The blur spreads beyond the outline, so a transparent margin is added first. It is added
    // before turning, so it turns along with the shape.
    shadow.Expand(margin, margin, margin, margin, wxColour(255, 255, 255, 0));
    if (angle != 0)
        shadow.Rotate(static_cast<float>(angle));

    const int W = shadow.GetWidth();
    const int H = shadow.GetHeight();
    // Turning enlarges the picture, so the size is checked again before the buffer is allocated.
    // Destroying the picture leaves the target empty, and DrawShadow then draws nothing.
    if (!IsPaintableSize(W, H))
    {
        shadow.Destroy();
        return;
    }
    std::vector<std::uint32_t> buffer(static_cast<size_t>(W) * H);
    // The alpha, weakened by the opacity, goes into the buffer, is blurred there and comes back
    // with the shadow colour. The blur runs after turning, on the final size W × H.
    AlphaShr16Intensity(shadow.Image, buffer.data(), ShadowOpacity / 100.0);
    BlurRecursive(buffer.data(), W, H, blur);
    AlphaShl16Color(shadow.Image, buffer.data(), ShadowColor.IsOk() ? ShadowColor : *wxBLACK);
    target.ResetCache();
}

// ---------------------------------------------------------------------------
// Parts and positions

bool CWebImage::GetItemRect(int part, wxRect& rect)
{
    switch (part)
    {
    case 0:
        GetRectFromAngle(rect);
        break;
    case 1:
        // With the shadow off this item reports the picture's own box, so the union in GetRealRect
        // does not grow.
        if (!ShadowEnabled)
        {
            GetRectFromAngle(rect);
            break;
        }
        {
            const int e = GetExtraSpace();
            const wxPoint shift = GetShadowOffset();
            if (Angle == 0)
            {
                // For a Rect at x 50 with width 200, a blur of 10 and an offset of 5, e is 15 and
                // the box starts at x 40 with a width of 230.
                rect = wxRect(Rect.x + shift.x - e, Rect.y + shift.y - e, Rect.width + 2 * e, Rect.height + 2 * e);
                break;
            }
            const wxSize size = GetNewSize(Angle, Rect.width + 2 * e, Rect.height + 2 * e);
            wxRect D;
            GetRectFromAngle(D);
            wxPoint offset = shift;
            Rotate(offset, wxPoint(0, 0), Angle);
            const int dx = (size.GetWidth() - D.width) / 2;
            const int dy = (size.GetHeight() - D.height) / 2;
            rect = wxRect(D.x + offset.x - dx, D.y + offset.y - dy, D.width + 2 * dx, D.height + 2 * dy);
            // DrawShadow holds the left edge at 0 in the same way for a turned object; the two
            // have to stay in step, or the reported box would not match the drawn shadow.
            if (rect.x < 0)
                rect.x = 0;
        }
        break;
    case 2:
        GetRectFromAngle(rect);
        if (ReflectionAmount > 0 && ReflectionEnabled)
        {
            rect.y += rect.height;
            rect.height = rect.height / 3;
        }
        break;
    default:
        break;
    }
    // The division by 3 can leave a reflection with no height, for a picture two pixels high for
    // example. The false result makes GetRealRect leave that part out.
    return rect.width >= 1 && rect.height > 0;
}

wxRect CWebImage::GetRealRect()
{
    wxRect rect;
    GetItemRect(0, rect);
    wxRect part;
    if (GetItemRect(1, part))
        rect.Union(part);
    if (GetItemRect(2, part))
        rect.Union(part);
    return rect;
}

wxRect CWebImage::GetPosition()
{
    // With a shadow the position covers all parts, the reflection included. Without one it is the
    // box of the turned or upright picture alone.
    if (ShadowEnabled)
        return GetRealRect();
    if (Angle != 0)
    {
        wxRect rect;
        GetBoundingRect(rect);
        return rect;
    }
    return Rect;
}

// ---------------------------------------------------------------------------
// Moving, resizing and cropping

void CWebImage::MoveTo(wxRect const& rect, CZelvanView* view)
{
    // A move (not a resize) in crop mode moves the crop rectangle instead.
    if (CropMode && rect.width == Rect.width && rect.height == Rect.height)
    {
        // Each axis is tested on its own, so a crop rectangle that has reached one edge can still
        // slide along it. The object itself stays where it is.
        const wxRect O = WebImageNormalized(Rect);
        const int dx = rect.x - Rect.x;
        const int dy = rect.y - Rect.y;
        const int x = CropRect.x + dx;
        if (x >= O.x && x + CropRect.width - 1 <= O.x + O.width - 1)
            CropRect.x = x;
        const int y = CropRect.y + dy;
        if (y >= O.y && y + CropRect.height - 1 <= O.y + O.height - 1)
            CropRect.y = y;
        if (Document)
            Document->ObjectsMoved = true;
        Invalidate();
        return;
    }
    if (rect.width != Rect.width || rect.height != Rect.height)
    {
        // The shadow and the turned picture are made for one size, so a resize has to rebuild
        // them. A plain move leaves the caches as they are.
        RefreshCache = true;
        if (Angle != 0 || ReflectionEnabled || ShadowOffsetX != 0 || ShadowOffsetY != 0)
            AssetsModified = true;
        ReflectionDirty = true;
    }
    wxRect n = rect;
    if (WorkingImage.IsLoaded())
    {
        n = WebImageNormalized(rect);
        const int w = WorkingImage.Image.GetWidth();
        const int h = WorkingImage.Image.GetHeight();
        // Dragging handle 5 keeps the picture's proportions. A 400 × 200 picture has a ratio of 2;
        // dragged to 300 × 200, which is only 1.5, it gets the height 150. The smaller fit is
        // taken, so the result stays inside the dragged box.
        if (LastHitHandle == 5 && Angle == 0 && n.width > 0 && n.height > 0)
        {
            const double a = static_cast<double>(w) / h;
            if (a > static_cast<double>(n.width) / n.height)
                n.height = static_cast<int>(n.width / a);
            else
                n.width = static_cast<int>(n.height * a);
        }
    }
    CZelvanObject::MoveTo(n, view);
}

int CWebImage::HitTest(const wxPoint& point, CZelvanView* view, bool handles)
{
    // The handle is remembered because MoveTo is given only a rectangle and could not tell
    // otherwise which handle is being dragged.
    LastHitHandle = CZelvanObject::HitTest(point, view, handles);
    return LastHitHandle;
}

int CWebImage::GetHandleCount()
{
    return CZelvanObject::GetHandleCount();
}

wxPoint CWebImage::GetHandle(int handle)
{
    if (!CropMode)
        return CZelvanObject::GetHandle(handle);
    // The handles run clockwise from the top left corner: odd numbers are corners, even numbers
    // the middles of the sides. MoveHandleTo relies on the same numbering.
    const int cx = CropRect.x, cy = CropRect.y, cw = CropRect.width, ch = CropRect.height;
    switch (handle)
    {
    case 1: return wxPoint(cx, cy);
    case 2: return wxPoint(cx + cw / 2, cy);
    case 3: return wxPoint(cx + cw - 2, cy);
    case 4: return wxPoint(cx + cw - 2, cy + ch / 2);
    case 5: return wxPoint(cx + cw - 2, cy + ch - 2);
    case 6: return wxPoint(cx + cw / 2, cy + ch - 2);
    case 7: return wxPoint(cx, cy + ch - 2);
    case 8: return wxPoint(cx, cy + ch / 2);
    default: return wxPoint(0, 0);
    }
}

void CWebImage::MoveHandleTo(int handle, wxPoint point, CZelvanView* view)
{
    if (!CropMode)
    {
        IgnoreShadowOffset = true;
        CZelvanObject::MoveHandleTo(handle, point, view);
        IgnoreShadowOffset = false;
        return;
    }
    const wxRect O = WebImageNormalized(Rect);
    // The point is held inside the object, so the crop rectangle cannot leave the picture.
    // std::max keeps the upper limit from falling below the lower one, which std::clamp does not
    // allow, when the object has no width or height.
    const int px = std::clamp(point.x, O.x, O.x + std::max(O.width, 1) - 1);
    const int py = std::clamp(point.y, O.y, O.y + std::max(O.height, 1) - 1);
    const int cx = CropRect.x, cy = CropRect.y;
    const int right = cx + CropRect.width - 1, bottom = cy + CropRect.height - 1;
    // Each case gives two opposite corners: the dragged side follows the point and the others keep
    // their old values. An unknown handle changes nothing.
    wxPoint first, second;
    switch (handle)
    {
    case 1: first = wxPoint(px, py); second = wxPoint(right, bottom); break;
    case 2: first = wxPoint(cx, py); second = wxPoint(right, bottom); break;
    case 3: first = wxPoint(cx, py); second = wxPoint(px, bottom); break;
    case 4: first = wxPoint(cx, cy); second = wxPoint(px, bottom); break;
    case 5: first = wxPoint(cx, cy); second = wxPoint(px, py); break;
    case 6: first = wxPoint(cx, cy); second = wxPoint(right, py); break;
    case 7: first = wxPoint(px, cy); second = wxPoint(right, py); break;
    case 8: first = wxPoint(px, cy); second = wxPoint(right, bottom); break;
    default: return;
    }
    // A handle may be dragged across the opposite side, so the corners are sorted again. Both
    // corners belong to the rectangle, hence the + 1.
    const int left = std::min(first.x, second.x), top = std::min(first.y, second.y);
    CropRect = wxRect(left, top, std::max(first.x, second.x) - left + 1, std::max(first.y, second.y) - top + 1);
    if (Document)
        Document->ObjectsMoved = true;
    Invalidate();
}

void CWebImage::EnableCropMode(bool on)
{
    CropMode = on;
    if (!on)
        return;
    // Cropping starts with a tenth of the object left free on each side: a width of 205 gives dx
    // 20 and a crop width of 165. Each switch to crop mode starts from this rectangle again.
    const int dx = Rect.width * 10 / 100;
    const int dy = Rect.height * 10 / 100;
    CropRect = wxRect(Rect.x + dx, Rect.y + dy, Rect.width - 2 * dx, Rect.height - 2 * dy);
}

void CWebImage::ApplyCropping()
{
    if (!WorkingImage.IsLoaded() || Rect.width <= 0 || Rect.height <= 0)
        return;
    const int relX = CropRect.x - Rect.x;
    const int relY = CropRect.y - Rect.y;
    // The crop rectangle is in page units and the effect in picture pixels. With an 800 pixel
    // picture on a 200 wide object sx is 4, so a crop starting 20 in and 100 wide becomes P3 80
    // and P5 480.
    const double sx = static_cast<double>(WorkingImage.Image.GetWidth()) / Rect.width;
    const double sy = static_cast<double>(WorkingImage.Image.GetHeight()) / Rect.height;
    CEffect crop;
    crop.Type = CEffect::TypeCrop;
    crop.P3 = Round(relX * sx);
    crop.P4 = Round(relY * sy);
    // Crop takes the right and bottom edges as exclusive.
    crop.P5 = Round((CropRect.width + relX) * sx);
    crop.P6 = Round((CropRect.height + relY) * sy);
    // The crop is recorded as an effect, so loading the picture again repeats it and the source
    // file stays whole.
    ApplyEffect(crop, true);
    RefreshCache = true;
    ReflectionDirty = true;
    AssetsModified = true;
    // The object shrinks to the part that was kept, so that part stays at the same place and scale
    // on the page.
    MoveTo(CropRect, View);
    WorkingImage.ResetCache();
}

// ---------------------------------------------------------------------------
// Stencil, transparent colour and watermark

void CWebImage::SetStencil(const wxString& name)
{
    if (name == StencilName)
        return;
    StencilName = name;
    RefreshCache = true;
    ReflectionDirty = true;
    AssetsModified = true;
    // The old mask is already part of the working picture's alpha and cannot be taken out.
    // Dropping the pictures makes the next drawing load the file again with the new name, which is
    // why StencilName is set first.
    FreeMemory();
    Invalidate();
}

void CWebImage::ApplyStencil()
{
    if (!StencilName.empty() && WorkingImage.IsLoaded())
    {
        // The name comes from the project: it must name a shipped mask.
        const wxString path = SafeResourcePath(CEffect::GetStencilFolder(), StencilName + ".png");
        CImageEx stencil;
        if (!path.empty() && stencil.Load(path, wxBITMAP_TYPE_ANY))
        {
            // The mask is stretched to the picture's size, because its alpha is copied pixel for
            // pixel. A mask that cannot be loaded leaves the picture as it is.
            stencil.Resample(WorkingImage.Image.GetWidth(), WorkingImage.Image.GetHeight(), 0);
            WorkingImage.Image.AlphaInit();
            WorkingImage.Image.AlphaCopy(stencil);
        }
    }
    // This has to follow the stencil: AlphaCopy replaces the whole alpha channel and would bring
    // the transparent colour back.
    if (TransparentColor.IsOk())
        SetTransparentColor(TransparentColor, false);
}

void CWebImage::SetTransparentColor(const wxColour& colour, bool store)
{
    if (!colour.IsOk())
        return;
    WorkingImage.Image.AlphaInit();
    // The colour keeps its red, green and blue and only its alpha becomes 0.
    WorkingImage.Image.ReplaceColor(colour, wxColour(colour.Red(), colour.Green(), colour.Blue(), 0), 2);
    // ApplyStencil stops here: replaying a stored colour during loading must not mark the document
    // as changed.
    if (!store)
        return;
    TransparentColor = colour;
    RefreshCache = true;
    ReflectionDirty = true;
    AssetsModified = true;
    WorkingImage.ResetCache();
    Invalidate();
    if (PageItem)
        PageItem->Page.CheckPoint();
    if (Document)
        Document->SetModified(PageItem);
}

void CWebImage::ApplyWaterMark()
{
    if (WaterMarkType == 0)
        return;
    // The text is drawn into the pixels of the working picture, so changed or removed watermark
    // settings show only after the picture has been loaded again.
    WorkingImage.Image.WaterMark(WaterMarkText, WaterMarkType, WaterMarkHorizontalAlignment,
                                 WaterMarkHorizontalOffset, WaterMarkVerticalAlignment, WaterMarkVerticalOffset,
                                 WaterMarkFontName, WaterMarkBold, WaterMarkItalic, false, WaterMarkRepeat,
                                 WaterMarkFontSize, WaterMarkOpacity, WaterMarkColor);
    WorkingImage.ResetCache();
    Invalidate();
}
