// The menu bar's canvas picture and its button pictures.

#include "objects/menus/WebMenuBar.h"

#include <wx/dc.h>
#include <wx/intl.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/ArchivedBounds.h"
#include "foundation/BitmapFunctions.h"
#include "foundation/Geometry.h"
#include "foundation/PictureHeader.h"
#include "foundation/SafePath.h"
#include "foundation/UrlFunctions.h"
#include "platform/AtomicFileWriter.h"
#include "platform/PageFonts.h"
#include "platform/PageTextDC.h"

namespace
{
// Largest side of a rendered button picture: the size comes from the
// object's rectangle, which a file may set to anything.
constexpr int MenuBarMaxButtonSide = 8192;

// Copies columns [from, from + count) of the source to x = to of the
// target, rows from 0, pixels and alpha, clipped to both pictures.
void MenuBarCopyColumns(wxImage& target, const wxImage& source, int from, int count, int to)
{
    // Rows beyond the shorter picture stay untouched in the target, so a button drawn from a
    // picture lower than the canvas keeps the canvas's own pixels underneath.
    const int rows = std::min(source.GetHeight(), target.GetHeight());
    for (int i = 0; i < count; ++i)
    {
        const int sx = from + i;
        const int tx = to + i;
        if (sx < 0 || sx >= source.GetWidth() || tx < 0 || tx >= target.GetWidth())
            continue;
        for (int y = 0; y < rows; ++y)
        {
            target.SetRGB(tx, y, source.GetRed(sx, y), source.GetGreen(sx, y), source.GetBlue(sx, y));
            // The target must already have an alpha channel, which SaveImage creates before it
            // calls this. A source without alpha counts as fully opaque.
            target.SetAlpha(tx, y, source.HasAlpha() ? source.GetAlpha(sx, y) : wxIMAGE_ALPHA_OPAQUE);
        }
    }
}

// A shipped button picture by its file name; false when it is no file of
// the folder or cannot be read.
bool MenuBarLoadButtonPicture(const wxString& name, wxImage& picture)
{
    const wxString folder = CWebMenuBar::GetButtonsFolder();
    // A missing folder or an empty name both end in an empty path, which the next test turns into
    // a plain false.
    const wxString path = folder.empty() || name.empty() ? wxString() : SafeResourcePath(folder, StripFileName(name));
    if (path.empty() || !LoadBoundedPicture(picture, path))
        return false;
    // The picture leaves here with an alpha channel in any case. InitAlpha also turns a mask into
    // alpha, so masked pixels become transparent ones.
    if (!picture.HasAlpha())
        picture.InitAlpha();
    return true;
}
} // namespace

void CWebMenuBar::LoadButtonImage()
{
    // The caches are emptied before anything can fail. After a failed load ButtonBitmap is not Ok,
    // which is the state DrawButtons tests before it tries the load again.
    StretchedButton = wxBitmap(1, 1);
    ButtonBitmap = wxBitmap();
    ButtonPicture = wxImage();
    if (ButtonImage[0].empty())
        return;
    const wxString folder = GetButtonsFolder();
    const wxString path = folder.empty() ? wxString() : SafeResourcePath(folder, StripFileName(ButtonImage[0]));
    if (path.empty() || !LoadBoundedPicture(ButtonPicture, path))
    {
        ButtonPicture = wxImage();
        return;
    }
    if (ButtonPicture.HasMask() && !ButtonPicture.HasAlpha())
        ButtonPicture.InitAlpha();
    ButtonBitmap = wxBitmap(ButtonPicture);
}

// Works in two passes over the items: the first measures the captions to find the bar's edges, the
// border and background are then painted to that size, and the second pass draws the captions and
// separator lines on top. Both passes must advance by the same amounts, or captions drift away
// from the boxes measured for them.
void CWebMenuBar::Draw(wxDC* dc)
{
    if (!dc)
        return;
    wxRect rect = Rect;
    // A copy is normalized, so drawing leaves the object's own rectangle as it is.
    NormalizeRect(rect);
    // Captions in the page's font, as wide and as high as the page sets them.
    const wxFont pageFont = CPageFonts::PageFont(GetMenuFont());
    dc->SetFont(pageFont);
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

    if (Items.IsEmpty())
    {
        dc->SetClippingRegion(rect);
        dc->DrawLabel(_("Double click to add menu items"), rect, wxALIGN_CENTER);
        dc->DestroyClippingRegion();
        return;
    }

    const ItemStyle& item = Styles[GroupItem];
    dc->SetTextForeground(item.TextColor);
    // Button pictures have their own layout and use neither the padding nor the border, so this
    // mode leaves before any measuring.
    if (item.BackgroundMode == 3)
    {
        DrawButtons(dc, rect);
        return;
    }

    const Spacing& p = Padding[0];
    // The hover border's width is reserved around each caption even though the canvas shows the
    // normal state. A negative width counts as zero.
    const int h = std::max(Styles[GroupItemHover].BorderWidth, 0);
    const int b = item.BorderWidth;
    const int lineHeight = CPageTextDC::Metrics(pageFont).Height();
    int left = rect.x;
    int right = rect.x;
    int top = rect.y;
    // Starts with the height of one row: with a line height of 16, paddings of 4 and 4 and a hover
    // border of 1 that is 16 + 4 + 4 + 2 = 26. A horizontal bar keeps this height, while a
    // vertical one adds its rows to it and takes this first one off after the loop.
    int bottom = rect.y + lineHeight + p.Top + p.Bottom + 2 * h;
    if (!IsUserDefinedTheme())
    {
        --top;
        --bottom;
    }

    // Past the largest paintable side nothing more is measured or drawn, so
    // that the running edges stay within int however many entries there are.
    const auto beyond = [&rect](int x, int y) {
        return x - rect.x > MaxArchivedCoordinate || y - rect.y > MaxArchivedCoordinate;
    };
    std::vector<int> boxes;
    for (CMenuBarItem& entry : Items)
    {
        if (beyond(right, bottom))
            break;
        // The entry is a reference, so the blank is written into the item itself and stays there
        // after drawing. The second pass then meets the same label as this one.
        if (entry.Label.empty())
            entry.Label = " ";
        const bool separator = entry.Label == SeparatorLabel;
        const wxSize extent =
            separator ? wxSize()
                      : wxSize(static_cast<int>(std::lround(CPageTextDC::TextWidth(entry.Label, pageFont))), lineHeight);
        if (Layout == 1)
        {
            if (separator)
                bottom += p.Top + p.Bottom + 2 * h + 1;
            else
            {
                bottom += extent.y + p.Top + p.Bottom + 2 * h;
                right = left + std::max(right - left, extent.x + p.Left + p.Right + 3 * h);
            }
        }
        else if (separator)
            right += p.Left + p.Right + 2 * h + 5;
        else
        {
            // A caption's full advance is kept in boxes so that the second pass need not measure
            // the text again. Separators put nothing there, so boxes is indexed by caption and not
            // by item.
            const int box = p.Left + extent.x + p.Right + 2 * h;
            right += box;
            boxes.push_back(box);
        }
    }
    if (Layout == 1)
        bottom -= lineHeight + p.Top + p.Bottom + 2 * h;

    if (b > 0)
    {
        // The ring between the outer rectangle and the inner one.
        const int width = right - left;
        // The border lies outside the measured area. With b = 2 and a width of 100 the top strip
        // is 104 wide, and the inner rectangle then moves by 2 to the right and down without
        // changing its size.
        const int height = bottom - top;
        dc->SetBrush(wxBrush(item.BorderColor));
        dc->SetPen(*wxTRANSPARENT_PEN);
        dc->DrawRectangle(left, top, width + 2 * b, b);
        dc->DrawRectangle(left, top + b + height, width + 2 * b, b);
        dc->DrawRectangle(left, top + b, b, height);
        dc->DrawRectangle(left + b + width, top + b, b, height);
        left += b;
        top += b;
        right += b;
        bottom += b;
    }

    if (item.BackgroundMode != 2)
    {
        // Image mode without a file name falls through to the solid fill. Button mode has already
        // returned, so what is left here is solid or image.
        if (item.BackgroundMode == 1 && !item.BackgroundImage.empty())
        {
            wxRect area(left, top, right - left + 1, bottom - top + 1);
            HorizontalAlignment = 0;
            VerticalAlignment = 0;
            Repeat = 0;
            wxString file = item.BackgroundImage;
            DrawBackgroundImageEx(dc, area, ItemBackgroundPicture, file);
        }
        else
        {
            dc->SetBrush(wxBrush(item.BackgroundColor));
            dc->SetPen(*wxTRANSPARENT_PEN);
            dc->DrawRectangle(left, top, right - left, bottom - top);
        }
    }

    // Alignment matters only in a vertical bar, where the captions share the width of the widest
    // one. In a horizontal bar each box is as wide as its own caption and there is nothing to
    // shift.
    int flags = wxALIGN_LEFT | wxALIGN_TOP;
    if (Layout == 1 && TextAlign[0] == 1)
        flags = wxALIGN_CENTER;
    else if (Layout == 1 && TextAlign[0] == 2)
        flags = wxALIGN_RIGHT | wxALIGN_TOP;
    ++top;
    const int limit = right + 1;
    const wxPen linePen(item.TextColor, 1);
    size_t box = 0;
    for (CMenuBarItem& entry : Items)
    {
        if (beyond(left, top))
            break;
        const bool separator = entry.Label == SeparatorLabel;
        if (Layout == 1)
        {
            if (separator)
            {
                top += p.Top;
                dc->SetPen(linePen);
                dc->SetBrush(*wxTRANSPARENT_BRUSH);
                dc->DrawLine(left, top, right, top);
                top += p.Top + 1;
                continue;
            }
            const int x = left + p.Left + h;
            const int y = top + p.Top + h;
            dc->DrawLabel(entry.Label, wxRect(x, y, limit - x, bottom - y), flags);
            top += lineHeight + p.Top + p.Bottom + 2 * h;
        }
        else if (separator)
        {
            // The steps add up to the separator width of the first pass. With side paddings of 10
            // and h = 1 the line stands 10 + 1 + 2 = 13 after left, and the next entry starts 1 +
            // 10 + 3 = 14 further on: 27, the same as 10 + 10 + 2 + 5.
            const int x = left + p.Left + h + 2;
            dc->SetPen(linePen);
            dc->SetBrush(*wxTRANSPARENT_BRUSH);
            dc->DrawLine(x, top, x, bottom);
            left = x + h + p.Right + 3;
        }
        else
        {
            const int x = left + p.Left + h;
            const int y = top + p.Top + h;
            dc->DrawLabel(entry.Label, wxRect(x, y, limit - x, bottom - y), wxALIGN_LEFT | wxALIGN_TOP);
            // The test keeps the index inside boxes, which can hold fewer entries than there are
            // captions when the measuring loop stopped early.
            left += box < boxes.size() ? boxes[box++] : 0;
        }
    }
}

void CWebMenuBar::DrawButtons(wxDC* dc, const wxRect& rect)
{
    // The picture is loaded on the first drawing that needs it. Without a usable one nothing is
    // drawn.
    if (!ButtonBitmap.IsOk())
        LoadButtonImage();
    if (!ButtonBitmap.IsOk() || Items.IsEmpty())
        return;

    const int count = static_cast<int>(Items.GetCount());
    const int height = ButtonBitmap.GetHeight();
    // Items is not empty here, so the division is defined. It rounds down: 500 pixels for 3 items
    // give 166 each and leave 2 uncovered at the right. The height comes from the picture, not
    // from the rectangle.
    const int width = Layout == 1 ? rect.width : rect.width / count;
    ButtonSize = wxSize(width, height);
    if (width <= 0 || width > MenuBarMaxButtonSide)
        return;

    int alignment = wxALIGN_LEFT;
    if (TextAlign[0] == 1)
        alignment = wxALIGN_CENTER_HORIZONTAL;
    else if (TextAlign[0] == 2)
        alignment = wxALIGN_RIGHT;
    for (int i = 0; i < count; ++i)
    {
        RenderStretchedButton(StretchedButton, ButtonBitmap, width);
        const wxPoint at = Layout == 1 ? wxPoint(rect.x, rect.y + i * height) : wxPoint(rect.x + i * width, rect.y);
        if (StretchedButton.IsOk())
            dc->DrawBitmap(StretchedButton, at, false);
        CMenuBarItem& entry = Items[i];
        if (entry.Label.empty())
            entry.Label = " ";
        dc->DrawLabel(entry.Label, wxRect(at, wxSize(width, height)), alignment | wxALIGN_CENTER_VERTICAL);
    }
}

void CWebMenuBar::SaveImage(const wxString& path, int width, int height, bool hover, bool save)
{
    // Cleared first, so that after a refused size a caller finds an invalid image and not the
    // picture of an earlier call.
    LastSavedImage = wxImage();
    if (width <= 0 || height <= 0 || width > MenuBarMaxButtonSide || height > MenuBarMaxButtonSide)
        return;

    wxImage canvas(width, height);
    canvas.SetRGB(wxRect(0, 0, width, height), 255, 255, 255);
    canvas.InitAlpha();
    // The canvas starts fully transparent. Where the source does not reach, or when it cannot be
    // loaded, it stays that way.
    std::fill(canvas.GetAlpha(), canvas.GetAlpha() + static_cast<size_t>(width) * height, 0);

    wxImage source;
    if (MenuBarLoadButtonPicture(ButtonImage[hover ? 1 : 0], source))
    {
        const int sw = source.GetWidth();
        const int d = Round(sw * 0.5);
        // Is 1 when halving an odd width was rounded up. A width of 7 with d = 4 then copies
        // columns 0 to 3 on the left and 3 to 6 on the right, sharing the middle one; a width of 8
        // copies 0 to 3 and 4 to 7.
        const int odd = d != sw / 2 ? 1 : 0;
        MenuBarCopyColumns(canvas, source, 0, d, 0);
        MenuBarCopyColumns(canvas, source, d - odd, d, width - d);
        // The gap between the two ends is filled by repeating four columns from the middle of the
        // source, so the ends keep their shape unscaled. When the button is no wider than both
        // halves together the loop does not run.
        for (int x = d; x < width - d; x += 4)
            MenuBarCopyColumns(canvas, source, d - 2, 4, x);
    }
    LastSavedImage = canvas;
    if (!save)
        return;

    // The PNG is encoded in memory first, so a failed encoding never reaches the file at path.
    wxMemoryOutputStream bytes;
    if (canvas.SaveFile(bytes, wxBITMAP_TYPE_PNG))
        CAtomicFileWriter::WriteFile(path, bytes);
}
