/*
 * Loads a picture frame as eight bitmaps and lays them around a rectangle, leaving the middle
 * untouched. LoadStyle finds and reads the pieces and takes the border sizes from the four edges;
 * Draw and Blend then compute the places from those sizes and do nothing until m_loaded is set.
 * The piece names, the enum and both place tables share one index order. The two layouts differ:
 * Draw makes the right and bottom pieces one pixel larger, while Blend keeps the corners at their
 * natural size.
 */
#include "imaging/FrameStyle.h"

#include "foundation/BitmapFunctions.h"
#include "foundation/SafePath.h"
#include "imaging/ImagingSettings.h"

#include <wx/dc.h>
#include <wx/filefn.h>
#include <wx/filename.h>

// Must stay in the order of the piece enum, since LoadStyle uses one index for the name and the
// bitmap.
const wchar_t* const CFrameStyle::PieceNames[CFrameStyle::PIECE_COUNT] = {
    L"left", L"topleft", L"top", L"topright", L"right", L"bottomright", L"bottom", L"bottomleft"};

namespace
{
// Smooth scaling: box averaging when both sides shrink, else bilinear.
wxImage FrameStyleScaled(const wxImage& piece, int width, int height)
{
    // Both sides must get smaller for averaging: 20 × 20 scaled to 200 × 10 is bilinear.
    const bool shrinks = width < piece.GetWidth() && height < piece.GetHeight();
    return piece.Scale(width, height, shrinks ? wxIMAGE_QUALITY_BOX_AVERAGE : wxIMAGE_QUALITY_BILINEAR);
}
} // namespace

CFrameStyle::CFrameStyle()
    : m_loaded(false), m_leftWidth(0), m_topHeight(0), m_rightWidth(0), m_bottomHeight(0)
{
}

CFrameStyle::~CFrameStyle()
{
    UnloadStyle();
}

void CFrameStyle::UnloadStyle()
{
    for (wxBitmap& piece : m_pieces)
        piece = wxNullBitmap;
    m_leftWidth = m_topHeight = m_rightWidth = m_bottomHeight = 0;
    m_loaded = false;
}

wxString CFrameStyle::GetStylesFolder()
{
    const wxString resources = CImagingSettings::ResourcesFolder ? CImagingSettings::ResourcesFolder() : wxString();
    if (resources.empty())
        return wxString();
    return wxFileName(resources, wxEmptyString).GetPath() + "/gallery";
}

wxString CFrameStyle::GetFileName(wxString& style, const wchar_t* piece)
{
    // Missing data, an unresolved style folder and a missing piece all give an empty string, which
    // LoadStyle treats as one kind of failure.
    const wxString folder = GetStylesFolder();
    if (folder.empty())
        return wxString();
    const wxString styleFolder = SafeResourcePath(folder, style);
    if (styleFolder.empty())
        return wxString();
    for (const char* extension : {".gif", ".jpg", ".png"})
    {
        const wxString path = styleFolder + "/" + piece + extension;
        if (wxFileExists(path))
            return path;
    }
    return wxString();
}

int CFrameStyle::LoadStyle(wxString& style)
{
    // Clearing first keeps pieces of the previous style from mixing with the new one. After a
    // failure the pieces read so far remain, but m_loaded stays false and blocks their use.
    UnloadStyle();
    for (int i = 0; i < PIECE_COUNT; ++i)
    {
        const wxString path = GetFileName(style, PieceNames[i]);
        if (path.empty() || !LoadImage(m_pieces[i], path))
            return 0;
        // Only the edges set the border sizes; corner bitmaps are not measured.
        if (i == PIECE_LEFT)
            m_leftWidth = m_pieces[i].GetWidth();
        else if (i == PIECE_TOP)
            m_topHeight = m_pieces[i].GetHeight();
        else if (i == PIECE_RIGHT)
            m_rightWidth = m_pieces[i].GetWidth();
        else if (i == PIECE_BOTTOM)
            m_bottomHeight = m_pieces[i].GetHeight();
    }
    // Reached only with all eight pieces loaded, so after a failure m_name still holds the earlier
    // name.
    m_name = style;
    m_loaded = true;
    return 0;
}

void CFrameStyle::Draw(wxDC* dc, wxRect& rect)
{
    if (!m_loaded || !dc)
        return;
    const int x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    const int L = m_leftWidth, T = m_topHeight, R = m_rightWidth, B = m_bottomHeight;
    // The extra pixel goes to the right and bottom pieces. With w = 200 and L = R = 20 the middle
    // is 159 wide, and the right column starts at 179 and is 21 wide, ending exactly at 200.
    const int middleWidth = w - R - L - 1;
    const int middleHeight = h - B - T - 1;
    // A rectangle too small for the corners would stretch the edges to
    // nothing or less.
    if (middleWidth <= 0 || middleHeight <= 0)
        return;
    const wxRect places[PIECE_COUNT] = {
        wxRect(x, y + T, L, middleHeight),
        wxRect(x, y, L, T),
        wxRect(x + L, y, middleWidth, T),
        wxRect(x + w - R - 1, y, R + 1, T),
        wxRect(x + w - R - 1, y + T, R + 1, middleHeight),
        wxRect(x + w - R - 1, y + h - B - 1, R + 1, B + 1),
        wxRect(x + L, y + h - B - 1, middleWidth, B + 1),
        wxRect(x, y + h - B - 1, L, B + 1),
    };
    for (int i = 0; i < PIECE_COUNT; ++i)
    {
        wxRect place = places[i];
        DrawTransparentBitmap(dc, m_pieces[i], place, true);
    }
}

void CFrameStyle::Blend(wxImage& image, int width, int height)
{
    if (!m_loaded || !image.IsOk())
        return;
    const int W = width, H = height;
    const int L = m_leftWidth, T = m_topHeight, R = m_rightWidth, B = m_bottomHeight;
    // No extra pixel here: the same 200 with borders of 20 leaves 160, and the right column starts
    // at 180.
    const int middleWidth = W - L - R;
    const int middleHeight = H - T - B;
    if (middleWidth <= 0 || middleHeight <= 0)
        return;
    // Scaled size (0 for natural size) and position of each piece.
    struct Placement
    {
        int width, height, x, y;
    };
    // Later pieces are pasted over earlier ones, so a corner larger than the borders overlaps its
    // neighbours in this order.
    const Placement places[PIECE_COUNT] = {
        {L, middleHeight, 0, T},
        {0, 0, 0, 0},
        {middleWidth, T, L, 0},
        {0, 0, W - R, 0},
        {R, middleHeight, W - R, T},
        {0, 0, W - R, H - B},
        {middleWidth, B, L, H - B},
        {0, 0, 0, H - B},
    };
    for (int i = 0; i < PIECE_COUNT; ++i)
    {
        wxImage piece = m_pieces[i].ConvertToImage();
        // A piece that cannot be converted is left out and the others are still pasted.
        if (!piece.IsOk())
            continue;
        if (places[i].width > 0)
            piece = FrameStyleScaled(piece, places[i].width, places[i].height);
        // Blending over mixes partly transparent frame pixels with the picture instead of
        // replacing it.
        image.Paste(piece, places[i].x, places[i].y, wxIMAGE_ALPHA_BLEND_OVER);
    }
}
