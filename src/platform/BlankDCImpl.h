/*
 * Declares a wxDCImpl whose virtuals are all harmless to call, so that a derived class overrides
 * just the ones it cares about. The owning wxDC forwards each call here; setters change the
 * inherited state, and drawing calls end without effect unless overridden.
 */
#pragma once

#include <wx/dc.h>

// A device context's implementation that keeps its pens, brushes and font
// but draws nothing: the base of the contexts that only measure text or
// note what is drawn. Those override the measuring and the drawing they
// need.
class CBlankDCImpl : public wxDCImpl
{
public:
    // The owner is the wxDC that forwards to this object and deletes it with itself.
    explicit CBlankDCImpl(wxDC* owner);

    // An override of one of these setters must still store the value or call this one, or the
    // matching getter goes on returning the old one.
    void SetFont(const wxFont& font) override;
    void SetPen(const wxPen& pen) override;
    void SetBrush(const wxBrush& brush) override;
    void SetBackground(const wxBrush& brush) override;
    void SetBackgroundMode(int mode) override;
#if wxUSE_PALETTE
    void SetPalette(const wxPalette&) override;
#endif
    void SetLogicalFunction(wxRasterOperationMode function) override;

    bool CanDrawBitmap() const override;
    // Answers true although no measuring is defined here; a derived class has to supply it.
    bool CanGetTextExtent() const override;
    int GetDepth() const override;
    wxSize GetPPI() const override;

    void Clear() override;
    void DoSetClippingRegion(wxCoord, wxCoord, wxCoord, wxCoord) override;
    void DoSetDeviceClippingRegion(const wxRegion&) override;
    bool DoFloodFill(wxCoord, wxCoord, const wxColour&, wxFloodFillStyle) override;
    bool DoGetPixel(wxCoord, wxCoord, wxColour*) const override;
    void DoDrawPoint(wxCoord, wxCoord) override;
    void DoDrawLine(wxCoord, wxCoord, wxCoord, wxCoord) override;
    void DoDrawArc(wxCoord, wxCoord, wxCoord, wxCoord, wxCoord, wxCoord) override;
    void DoDrawEllipticArc(wxCoord, wxCoord, wxCoord, wxCoord, double, double) override;
    void DoDrawRectangle(wxCoord, wxCoord, wxCoord, wxCoord) override;
    void DoDrawRoundedRectangle(wxCoord, wxCoord, wxCoord, wxCoord, double) override;
    void DoDrawEllipse(wxCoord, wxCoord, wxCoord, wxCoord) override;
    void DoCrossHair(wxCoord, wxCoord) override;
    void DoDrawIcon(const wxIcon&, wxCoord, wxCoord) override;
    // A default argument is taken from the static type of the call, so this one has to agree with
    // the one in wxDCImpl, as does the fill mode of DoDrawPolygon.
    void DoDrawBitmap(const wxBitmap&, wxCoord, wxCoord, bool = false) override;
    void DoDrawText(const wxString&, wxCoord, wxCoord) override;
    void DoDrawRotatedText(const wxString&, wxCoord, wxCoord, double) override;
    bool DoBlit(wxCoord, wxCoord, wxCoord, wxCoord, wxDC*, wxCoord, wxCoord, wxRasterOperationMode, bool, wxCoord,
                wxCoord) override;
    void DoDrawLines(int, const wxPoint[], wxCoord, wxCoord) override;
    void DoDrawPolygon(int, const wxPoint[], wxCoord, wxCoord, wxPolygonFillMode = wxODDEVEN_RULE) override;
};
