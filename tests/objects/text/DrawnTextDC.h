#pragma once

// A device context for the text tests that keeps what text is drawn where,
// in which font, and measures as the page does.

#include "platform/BlankDCImpl.h"
#include "platform/PageTextDC.h"

#include <wx/dc.h>
#include <wx/font.h>
#include <wx/string.h>

#include <vector>

namespace text_test
{
// A device context that keeps what text is drawn where, in which font;
// its fonts' ascent is the page's, so a text drawn at y has its box of
// ascent and descent from y down.
class DrawnTextImpl : public CBlankDCImpl
{
public:
    struct Drawn
    {
        wxString text;
        wxFont font;
        int x, y;
    };
    explicit DrawnTextImpl(wxDC* owner)
        : CBlankDCImpl(owner)
    {
    }
    std::vector<Drawn> drawn;

    bool CanDrawBitmap() const override { return true; }
    void DoGetSize(int* w, int* h) const override { *w = *h = 4000; }
    void DoGetSizeMM(int* w, int* h) const override { *w = *h = 1000; }
    wxCoord GetCharHeight() const override { return CPageTextDC::Metrics(m_font).Height(); }
    wxCoord GetCharWidth() const override { return 8; }
    void DoGetFontMetrics(int* height, int* ascent, int* descent, int* internalLeading, int* externalLeading,
                          int* averageWidth) const override
    {
        const CPageTextDC::LineMetrics m = CPageTextDC::Metrics(m_font);
        int* const out[] = {height, ascent, descent, internalLeading, externalLeading, averageWidth};
        const int values[] = {m.Height(), m.Ascent, m.Descent, 0, 0, 8};
        for (int i = 0; i < 6; ++i)
            if (out[i])
                *out[i] = values[i];
    }
    void DoGetTextExtent(const wxString& string, wxCoord* x, wxCoord* y, wxCoord* descent = nullptr,
                         wxCoord* externalLeading = nullptr, const wxFont* theFont = nullptr) const override
    {
        CPageTextDC page;
        page.GetTextExtent(string, x, y, descent, externalLeading, theFont ? theFont : &m_font);
    }
    bool DoGetPartialTextExtents(const wxString& text, wxArrayInt& widths) const override
    {
        CPageTextDC page;
        page.SetFont(m_font);
        return page.GetPartialTextExtents(text, widths);
    }
    void DoDrawText(const wxString& text, wxCoord x, wxCoord y) override { drawn.push_back(Drawn{text, m_font, x, y}); }
    void DestroyClippingRegion() override {}
};

class DrawnTextDC : public wxDC
{
public:
    DrawnTextDC()
        : wxDC(new DrawnTextImpl(this))
    {
    }
    const std::vector<DrawnTextImpl::Drawn>& Drawn() const
    {
        return static_cast<const DrawnTextImpl*>(GetImpl())->drawn;
    }
};
} // namespace text_test
