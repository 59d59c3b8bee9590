// The navigation bar's button pictures: found, loaded for the canvas, drawn
// on the canvas and rendered to button files.

#include "objects/menus/WebNavigationBar.h"

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/intl.h>

#include <algorithm>
#include <memory>

#include "foundation/BitmapFunctions.h"
#include "foundation/Geometry.h"
#include "foundation/PictureHeader.h"
#include "foundation/SafePath.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"
#include "imaging/ImagingSettings.h"
#include "imaging/PngEncoder.h"
#include "objects/menus/WebMenuBar.h"

namespace
{
// Largest side of a rendered button: the size comes from the object's
// rectangle, which a file may set to anything.
constexpr int NavigationBarMaxButtonSide = 8192;
// Font sizes beyond this are drawn at this size.
constexpr int NavigationBarMaxFontSize = 1000;
// Buttons further than this from the bar's corner are not drawn.
constexpr long long NavigationBarMaxDrawOffset = 65536;

// Values other than 1 and 2 fall back to left.
int NavigationBarAlignment(int alignment)
{
    if (alignment == 1)
        return wxALIGN_CENTER_HORIZONTAL;
    if (alignment == 2)
        return wxALIGN_RIGHT;
    return wxALIGN_LEFT;
}

// Loads a picture with an alpha channel (a mask becomes one); false when
// the path is empty or the picture cannot be read.
bool NavigationBarLoadPicture(const wxString& path, wxImage& picture)
{
    if (path.empty() || !LoadBoundedPicture(picture, path))
        return false;
    // InitAlpha may only be called on an image that has no alpha channel yet.
    if (!picture.HasAlpha())
        picture.InitAlpha();
    return true;
}
// Copies the top-left width x height block of the source, pixels and alpha,
// to (x, y) of the target, clipped to the target.
void NavigationBarCopyBlock(wxImage& target, const wxImage& source, int x, int y, int width, int height)
{
    // Stops at the smaller of the requested height and the source's, so a block larger than the
    // source is cut to it.
    for (int row = 0; row < height && row < source.GetHeight(); ++row)
    {
        // Rows outside the target are skipped and do not end the loop, because with a negative y
        // later rows can still fall inside.
        const int ty = y + row;
        if (ty < 0 || ty >= target.GetHeight())
            continue;
        for (int column = 0; column < width && column < source.GetWidth(); ++column)
        {
            const int tx = x + column;
            if (tx < 0 || tx >= target.GetWidth())
                continue;
            // Pixels replace those of the target, alpha included. Nothing is blended, so a clear
            // spot in the source leaves a clear spot in the target.
            target.SetRGB(tx, ty, source.GetRed(column, row), source.GetGreen(column, row), source.GetBlue(column, row));
            target.SetAlpha(tx, ty, source.HasAlpha() ? source.GetAlpha(column, row) : wxIMAGE_ALPHA_OPAQUE);
        }
    }
}

// Draws the caption anti-aliased inside the cell: on a clear layer of its
// own, laid over the picture afterwards, so that the picture's pixels pass
// through no premultiplied surface and keep their exact values.
void NavigationBarDrawCaption(wxImage& canvas, const wxString& caption, const wxRect& cell, const wxFont& font,
                              const wxColour& colour, int alignment)
{
    // An image of zero width or height would not be valid, so an empty cell ends here as well.
    if (caption.empty() || cell.width <= 0 || cell.height <= 0)
        return;
    wxImage layer(cell.width, cell.height);
    layer.InitAlpha();
    // InitAlpha starts an image without a mask as opaque, so the layer has to be cleared by hand.
    std::fill(layer.GetAlpha(), layer.GetAlpha() + static_cast<size_t>(cell.width) * cell.height,
              wxIMAGE_ALPHA_TRANSPARENT);
    {
        // The context writes its drawing back to the image when it is destroyed, so this block
        // must close before the layer is read below.
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(layer));
        if (!gc)
            return;
        gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
        gc->SetFont(font, colour);
        wxDouble textWidth = 0;
        wxDouble textHeight = 0;
        gc->GetTextExtent(caption, &textWidth, &textHeight);
        // In a cell 100 wide, a text 60 wide starts at 0, 20 or 40 for left, centred and right. A
        // centred text wider than the cell gets a negative start and loses both ends at the
        // layer's edge.
        wxDouble x = 0;
        if (alignment == 1)
            x = (cell.width - textWidth) / 2;
        else if (alignment == 2)
            x = cell.width - textWidth;
        gc->DrawText(caption, x, (cell.height - textHeight) / 2);
    }
    // The layer over the canvas ("over" with straight alpha).
    for (int y = 0; y < cell.height; ++y)
    {
        for (int x = 0; x < cell.width; ++x)
        {
            const int top = layer.GetAlpha(x, y);
            const int tx = cell.x + x;
            const int ty = cell.y + y;
            // Skipping clear layer pixels also keeps alpha above 0, so the division in mix is
            // never by zero.
            if (top == 0 || tx < 0 || ty < 0 || tx >= canvas.GetWidth() || ty >= canvas.GetHeight())
                continue;
            // With top 128 over an opaque pixel, below is 127 and alpha 255; white text on black
            // then gives (255 * 128 + 127) / 255 = 128. Adding alpha / 2 rounds to the nearest
            // value.
            const int below = canvas.GetAlpha(tx, ty) * (255 - top) / 255;
            const int alpha = top + below;
            auto mix = [&](int upper, int lower) { return (upper * top + lower * below + alpha / 2) / alpha; };
            canvas.SetRGB(tx, ty, static_cast<unsigned char>(mix(layer.GetRed(x, y), canvas.GetRed(tx, ty))),
                          static_cast<unsigned char>(mix(layer.GetGreen(x, y), canvas.GetGreen(tx, ty))),
                          static_cast<unsigned char>(mix(layer.GetBlue(x, y), canvas.GetBlue(tx, ty))));
            canvas.SetAlpha(tx, ty, static_cast<unsigned char>(alpha));
        }
    }
}
} // namespace

wxString CWebNavigationBar::GetButtonsFolder()
{
    // The stock pictures are shared with CWebMenuBar, so a change of folder there applies here
    // too.
    return CWebMenuBar::GetButtonsFolder();
}

wxString CWebNavigationBar::ResolvePicture(const wxString& name)
{
    if (name.empty())
        return wxString();
    if (wxFileName(name).IsAbsolute())
        return name;
    const wxString folder = GetButtonsFolder();
    // Any folder part of a relative name is dropped before the lookup. The file need not exist, so
    // the loaders test for it themselves.
    return folder.empty() ? wxString() : SafeResourcePath(folder, StripFileName(name));
}

wxString CWebNavigationBar::GetRealPath(const wxString& name)
{
    const wxString folder = GetButtonsFolder();
    // An empty name or a missing stock folder gives an empty path, which the next line turns back
    // into the name as it came in.
    const wxString path = folder.empty() || name.empty() ? wxString() : SafeResourcePath(folder, StripFileName(name));
    return path.empty() || !wxFileExists(path) ? name : path;
}

wxFont CWebNavigationBar::GetCaptionFont() const
{
    const int size = std::clamp(FontSize, 1, NavigationBarMaxFontSize);
    // ScaleFont is an optional hook; while it is unset the size is used unscaled. Its result is
    // held to at least 1 below.
    const int points = CImagingSettings::ScaleFont ? CImagingSettings::ScaleFont(size) : size;
    return wxFont(std::max(points, 1), wxFONTFAMILY_DEFAULT, Italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
                  Bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, Underline, FontName);
}

bool CWebNavigationBar::LoadImageButton()
{
    // The widened copy was made from the previous picture, so it must not outlive it.
    StretchedNormal = wxBitmap();
    if (ImageName.empty())
        return true;
    const wxString path = ResolvePicture(ImageName);
    NormalBitmap = wxBitmap();
    wxImage picture;
    if (!path.empty() && wxFileExists(path) && LoadBoundedPicture(picture, path))
    {
        // A mask is turned into alpha, so the picture carries its transparency in one form.
        if (picture.HasMask() && !picture.HasAlpha())
            picture.InitAlpha();
        // The file is read into a local image first, so NormalImage is replaced only after a
        // successful read.
        NormalImage = picture;
        NormalBitmap = wxBitmap(NormalImage);
    }
    return true;
}

// Takes the same steps as LoadImageButton on the hover fields, so a change to one loader belongs
// in the other.
bool CWebNavigationBar::LoadHoverImageButton()
{
    StretchedHover = wxBitmap();
    if (HoverImageName.empty())
        return true;
    const wxString path = ResolvePicture(HoverImageName);
    HoverBitmap = wxBitmap();
    wxImage picture;
    if (!path.empty() && wxFileExists(path) && LoadBoundedPicture(picture, path))
    {
        if (picture.HasMask() && !picture.HasAlpha())
            picture.InitAlpha();
        HoverImage = picture;
        HoverBitmap = wxBitmap(HoverImage);
    }
    return true;
}

void CWebNavigationBar::Draw(wxDC* dc)
{
    if (!dc)
        return;
    // A local copy is normalized, so drawing does not alter the bar's own rectangle.
    wxRect rect = Rect;
    NormalizeRect(rect);
    if (!NormalImage.IsOk())
        LoadImageButton();
    // The canvas shows the hover look only on the current page's button, so the hover picture is
    // not read otherwise.
    if (HoverCurrentPage && !HoverImage.IsOk())
        LoadHoverImageButton();

    dc->SetFont(GetCaptionFont());
    dc->SetTextForeground(TextColor);
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

    if (Items.IsEmpty())
    {
        // Published, a bar without buttons is an empty list that the
        // browser shows as nothing: the canvas marks its place only.
        dc->SetBrush(*wxTRANSPARENT_BRUSH);
        dc->SetPen(wxPen(wxColour(160, 160, 160), 1, wxPENSTYLE_SHORT_DASH));
        dc->DrawRectangle(rect);
        return;
    }

    if (!NormalImage.IsOk())
    {
        dc->SetBrush(*wxWHITE_BRUSH);
        dc->SetPen(wxPen(wxColour(201, 201, 201), 1));
        dc->DrawRectangle(rect);
        dc->SetTextForeground(*wxBLACK);
        // Keeps a message wider than the bar from running over its neighbours; the clipping ends
        // with this block.
        wxDCClipper clip(*dc, rect);
        dc->DrawLabel(_("Button image not found"), rect, wxALIGN_CENTER);
        return;
    }

    const wxSize button = GetButtonSize();
    const int w = button.x;
    const int h = button.y;
    const int alignment = NavigationBarAlignment(HorizontalAlign) | wxALIGN_CENTER_VERTICAL;
    const size_t count = Items.GetCount();
    // A row holds the buttons that fit the bar's width, each with the gap
    // after it (the last one's gap may stand out of the bar); the next row
    // starts right below it, as the page's floating buttons wrap.
    const long long across = Layout == 1 ? 1 : std::max<long long>(1, (static_cast<long long>(rect.width) + Space) /
                                                                         std::max<long long>(1, static_cast<long long>(w) + Space));
    for (size_t i = 0; i < count; ++i)
    {
        // A bar 320 wide with 100 x 30 buttons and Space 4 holds (320 + 4) / 104 = 3 in a row.
        // Button index 4 then has column 1 and row 1, and is drawn at offset 104, 30.
        const long long column = static_cast<long long>(i) % across;
        const long long row = static_cast<long long>(i) / across;
        const long long dx = Layout == 1 ? 0 : column * (static_cast<long long>(w) + Space);
        const long long dy = Layout == 1 ? row * (static_cast<long long>(h) + Space) : row * h;
        // Tested while the offsets are still 64 bits wide, so the casts to int below keep their
        // values.
        if (dx > NavigationBarMaxDrawOffset || dy > NavigationBarMaxDrawOffset)
            break;
        const wxPoint at(rect.x + static_cast<int>(dx), rect.y + static_cast<int>(dy));
        const Item item = Item::Read(Items[i]);
        const bool hover = HoverCurrentPage && IsCurrentPage(item.URL);
        wxBitmap& cached = hover ? HoverBitmap : NormalBitmap;
        if (ResizeButtons)
        {
            wxBitmap& stretched = hover ? StretchedHover : StretchedNormal;
            // A width of 0 or one above the limit skips the picture, but the caption is still
            // drawn.
            if (cached.IsOk() && w > 0 && w <= NavigationBarMaxButtonSide)
            {
                // stretched refers to the member bitmap, so the widened picture remains available
                // to the next Draw.
                RenderStretchedButton(stretched, cached, w);
                if (stretched.IsOk())
                    dc->DrawBitmap(stretched, at, false);
            }
        }
        else if (cached.IsOk())
            dc->DrawBitmap(cached, at, false);

        dc->SetTextForeground(hover ? HoverTextColor : TextColor);
        // The offsets move the clipping area along with the text, so a shifted caption is not cut
        // at the button's edge.
        const wxRect caption(at.x + CaptionOffsetX, at.y + CaptionOffsetY, w, h);
        // Destroyed at the end of each pass, so one button's clipping does not limit the next.
        wxDCClipper clip(*dc, caption);
        dc->DrawLabel(item.Text, caption, alignment);
    }
}

// ---------------------------------------------------------------------------
// Button files

wxImage CWebNavigationBar::RenderButton(const wxString& caption, int width, int height, bool hover)
{
    // Checked before the sizes are doubled below, so a canvas side is at most 16384.
    if (width <= 0 || height <= 0 || width > NavigationBarMaxButtonSide || height > NavigationBarMaxButtonSide)
        return wxImage();
    const bool twoAcross = Animation == 2 || Animation == 3;
    const bool twoDown = Animation == 4 || Animation == 5;
    // The sliding looks keep both cells in one file: a 100 x 30 button becomes 200 x 30 for
    // Animation 2 or 3, and 100 x 60 for 4 or 5.
    wxImage canvas(twoAcross ? 2 * width : width, twoDown ? 2 * height : height);
    canvas.SetRGB(wxRect(0, 0, canvas.GetWidth(), canvas.GetHeight()), 255, 255, 255);
    canvas.InitAlpha();
    std::fill(canvas.GetAlpha(), canvas.GetAlpha() + static_cast<size_t>(canvas.GetWidth()) * canvas.GetHeight(),
              wxIMAGE_ALPHA_TRANSPARENT);

    const wxFont font = GetCaptionFont();
    const int alignment = std::clamp(HorizontalAlign, 0, 2);
    // Draws one look with its corner at (x0, y0). The picture is read from its file, not from the
    // canvas images, and if that fails the cell gets the caption alone.
    auto drawCell = [&](int x0, int y0, bool hoverLook) {
        int w = width;
        int h = height;
        wxImage picture;
        if (NavigationBarLoadPicture(ResolvePicture(hoverLook ? HoverImageName : ImageName), picture))
        {
            if (ResizeButtons)
            {
                const wxImage stretched = StretchButtonImage(picture, w);
                if (stretched.IsOk())
                    NavigationBarCopyBlock(canvas, stretched, x0, y0, w, std::min(h, stretched.GetHeight()));
            }
            else
            {
                // The cell shrinks to the picture: with 120 asked for and a picture 100 wide, the
                // caption is aligned within 100.
                w = std::min(w, picture.GetWidth());
                h = std::min(h, picture.GetHeight());
                NavigationBarCopyBlock(canvas, picture, x0, y0, w, h);
            }
        }
        NavigationBarDrawCaption(canvas, caption, wxRect(x0, y0, w, h), font,
                                 hoverLook ? HoverTextColor : TextColor, alignment);
    };

    // The first cell lies where the slide starts. For Animation 3 and width 100 it is at x 100,
    // with the hover cell at 0; for Animation 2 the two change places. Animation 4 and 5 do the
    // same downwards.
    const int x0 = Animation == 3 ? width : 0;
    const int y0 = Animation == 5 ? height : 0;
    // Without a sliding look this is the only cell, and hover chooses its look. The sliding looks
    // add the hover cell below.
    drawCell(x0, y0, hover);
    if (Animation == 2)
        drawCell(width, 0, true);
    else if (Animation == 3)
        drawCell(0, 0, true);
    else if (Animation == 4)
        drawCell(0, height, true);
    else if (Animation == 5)
        drawCell(0, 0, true);
    return canvas;
}

bool CWebNavigationBar::SaveImage(const wxString& path, const wxString& caption, int width, int height, bool hover)
{
    const wxImage button = RenderButton(caption, width, height, hover);
    // The tests run from left to right, so nothing is written unless a button was rendered and a
    // path was given.
    return button.IsOk() && !path.empty() && CPngEncoder::WriteFile(path, button);
}
