#pragma once

#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/string.h>

#include <utility>
#include <vector>

// The markers of a text's list items as the browser draws the lists the
// page's writer makes of them: the items grouped into lists, each list
// typed by the item that opens it and counted from 1, and each marker set
// outside its item in the font of the text's base style: for an unordered
// list a disc, inside another list a circle, inside two or more a square;
// for an ordered one the number and ". ", ending where the item's content
// starts. The toolkit's own bullets are not drawn.
class CListMarkers
{
public:
    // A list item of the buffer and its list.
    struct Item
    {
        wxRichTextParagraph* Paragraph = nullptr;
        long Outer = 0;      // the margins of the lists around its list (tenths of a mm)
        long Margin = 0;     // its list's own margin (tenths of a mm)
        int Content = 0;     // where its content starts from the paragraph's left, as published (pixels)
        wxString Type;       // its list's type: empty for an unordered list
        int Number = 0;      // its place in its list, from 1
        int Depth = 0;       // how many lists its list is in
    };
    // The buffer's list items, in order, as the page's writer opens their
    // lists (the paragraphs' attributes as they are stored).
    static std::vector<Item> Find(wxRichTextBuffer& buffer);

    // What the browser writes before the suffix for the number in a list of
    // the type: "7", "g", "G", "vii", "VII" (outside the range a type has,
    // the number itself).
    static wxString CounterText(int number, const wxString& type);

    // The marker font and colour: the base style's face and size, upright
    // and of normal weight, as the page's font block gives them.
    void SetBase(const wxRichTextAttr& base);
    // The page's font of the markers (and of the lists' items) for a base
    // style.
    static wxFont MarkerFont(const wxRichTextAttr& base);
    // Draws the markers of the items, laid out as they are now, moved by
    // offset. A number is drawn through dc.DrawText at the nearest whole
    // pixel; Place then tells where it goes in fractions.
    void Draw(wxDC& dc, const std::vector<Item>& items, const wxPoint& offset);
    // The x of a number being drawn by Draw at y; false for any other text.
    bool Place(const wxString& text, int y, std::vector<std::pair<size_t, double>>& parts) const;

    // The box of an unordered list's disc, circle or square for a font
    // whose ascent (as the browser rounds it) is given, for content starting
    // at x with the first line's baseline at baseline.
    static wxRect SymbolBox(int ascent, int x, int baseline);

private:
    wxFont m_font;
    wxColour m_colour = *wxBLACK;
    // The number being drawn: its text, the y it is drawn at, its x.
    wxString m_text;
    int m_y = 0;
    double m_x = 0;
    bool m_drawing = false;
};
