#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

class wxDC;

// A decorative picture frame of eight pieces (four corners, four edges) read
// from a style folder under the shipped "gallery" folder, put around a
// rectangle on a device context (Draw) or into an image (Blend).
class CFrameStyle
{
public:
    // Piece indexes, in loading and drawing order.
    enum
    {
        PIECE_LEFT,
        PIECE_TOPLEFT,
        PIECE_TOP,
        PIECE_TOPRIGHT,
        PIECE_RIGHT,
        PIECE_BOTTOMRIGHT,
        PIECE_BOTTOM,
        PIECE_BOTTOMLEFT,
        PIECE_COUNT
    };

    CFrameStyle();
    virtual ~CFrameStyle();

    // Empties the pieces and the edge sizes; the name is kept.
    void UnloadStyle();
    // The piece file of the style (".gif", then ".jpg", then ".png"), or an
    // empty string. The style must name an existing folder of "gallery".
    wxString GetFileName(wxString& style, const wchar_t* piece);
    // Loads all eight pieces; stops at the first that fails, leaving the
    // style unloaded. Always 0: callers test m_loaded.
    int LoadStyle(wxString& style);
    // Draws the pieces stretched around the rectangle. Nothing when the
    // style is not loaded or the rectangle leaves no room for an edge.
    void Draw(wxDC* dc, wxRect& rect);
    // Pastes the pieces, the edges scaled, into the image taken as width by
    // height. Nothing when the style is not loaded or the size leaves no
    // room for an edge.
    void Blend(wxImage& image, int width, int height);

    // The "gallery" folder of the shipped data.
    static wxString GetStylesFolder();
    // The file names of the pieces, without extension, in piece order.
    static const wchar_t* const PieceNames[PIECE_COUNT];

    bool m_loaded;
    wxString m_name;
    wxBitmap m_pieces[PIECE_COUNT];
    int m_leftWidth;
    int m_topHeight;
    int m_rightWidth;
    int m_bottomHeight;
};
