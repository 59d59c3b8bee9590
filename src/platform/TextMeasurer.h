#pragma once

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>

class wxRichTextBuffer;

// Measures text and lays out rich text on a memory device context of its
// own, so that page generation and publishing need no window. Every piece of
// code that measures text for the model, generation or publishing goes
// through this class. It needs the toolkit's GUI part to be started.
class CTextMeasurer
{
public:
    CTextMeasurer();
    CTextMeasurer(const CTextMeasurer&) = delete;
    CTextMeasurer& operator=(const CTextMeasurer&) = delete;

    // False when no drawing surface could be made (no display).
    bool IsOk() const;

    // Whether the toolkit's GUI part runs, so that fonts and surfaces can be
    // made at all; a console run (a tool, a fuzz target) has none.
    static bool IsAvailable();

    // The device context to measure or lay out on; null when !IsOk().
    wxDC* GetDC() { return m_dc.get(); }

    // Width and height of one line of text in the font; 0 x 0 for an unusable
    // font or without a surface.
    wxSize GetTextExtent(const wxString& text, const wxFont& font);
    // The same for text of several lines.
    wxSize GetMultiLineTextExtent(const wxString& text, const wxFont& font);

    // Lays the buffer out in the rectangle with the toolkit's layout flags,
    // measuring as the published page does (CPageTextDC); false when the
    // toolkit's layout failed or threw.
    bool LayoutBuffer(wxRichTextBuffer& buffer, const wxRect& rect, int flags);

    // Pixels per inch the text is measured at; 96 without a surface.
    static wxSize GetPPI();

    // One-call forms, each on a fresh measurer.
    static wxSize TextExtent(const wxString& text, const wxFont& font);
    // Tenths of a millimetre in pixels at GetPPI's horizontal resolution.
    static int TenthsMMToPixels(int tenths);

private:
    bool PrepareFont(const wxFont& font);

    wxBitmap m_bitmap;
    std::unique_ptr<wxMemoryDC> m_dc;   // made only when the GUI part runs
};
