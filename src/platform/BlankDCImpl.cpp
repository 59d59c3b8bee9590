/*
 * Gives a wxDC that has no device behind it: the state setters store what they are given, the
 * drawing calls do nothing, and the calls that must return something give fixed answers. Data goes
 * only one way, from a setter into a member inherited from wxDCImpl, where the getters and derived
 * classes read it.
 */
#include "platform/BlankDCImpl.h"

CBlankDCImpl::CBlankDCImpl(wxDC* owner)
    : wxDCImpl(owner)
{
    // IsOk answers from this flag. There is no device to open, so the context is usable as soon as
    // it is built.
    m_ok = true;
}

// Stored as given, an invalid font included; nothing falls back to a default here.
void CBlankDCImpl::SetFont(const wxFont& font) { m_font = font; }
void CBlankDCImpl::SetPen(const wxPen& pen) { m_pen = pen; }
void CBlankDCImpl::SetBrush(const wxBrush& brush) { m_brush = brush; }
void CBlankDCImpl::SetBackground(const wxBrush& brush) { m_backgroundBrush = brush; }
void CBlankDCImpl::SetBackgroundMode(int mode) { m_backgroundMode = mode; }
#if wxUSE_PALETTE
// The base class has this virtual only when palettes are built in, so the override needs the same
// condition.
void CBlankDCImpl::SetPalette(const wxPalette&) {}
#endif
void CBlankDCImpl::SetLogicalFunction(wxRasterOperationMode function) { m_logicalFunction = function; }

bool CBlankDCImpl::CanDrawBitmap() const { return false; }
bool CBlankDCImpl::CanGetTextExtent() const { return true; }
int CBlankDCImpl::GetDepth() const { return 24; }
// Fixed, so sizes do not depend on a screen: a caller turning 12 points into pixels by it gets 12
// * 96 / 72 = 16.
wxSize CBlankDCImpl::GetPPI() const { return wxSize(96, 96); }

void CBlankDCImpl::Clear() {}
// No clip rectangle is recorded, and the drawing calls below do not extend the bounding box
// either.
void CBlankDCImpl::DoSetClippingRegion(wxCoord, wxCoord, wxCoord, wxCoord) {}
void CBlankDCImpl::DoSetDeviceClippingRegion(const wxRegion&) {}
bool CBlankDCImpl::DoFloodFill(wxCoord, wxCoord, const wxColour&, wxFloodFillStyle) { return false; }
// False tells the caller that the colour was left unwritten.
bool CBlankDCImpl::DoGetPixel(wxCoord, wxCoord, wxColour*) const { return false; }
void CBlankDCImpl::DoDrawPoint(wxCoord, wxCoord) {}
void CBlankDCImpl::DoDrawLine(wxCoord, wxCoord, wxCoord, wxCoord) {}
void CBlankDCImpl::DoDrawArc(wxCoord, wxCoord, wxCoord, wxCoord, wxCoord, wxCoord) {}
void CBlankDCImpl::DoDrawEllipticArc(wxCoord, wxCoord, wxCoord, wxCoord, double, double) {}
void CBlankDCImpl::DoDrawRectangle(wxCoord, wxCoord, wxCoord, wxCoord) {}
void CBlankDCImpl::DoDrawRoundedRectangle(wxCoord, wxCoord, wxCoord, wxCoord, double) {}
void CBlankDCImpl::DoDrawEllipse(wxCoord, wxCoord, wxCoord, wxCoord) {}
void CBlankDCImpl::DoCrossHair(wxCoord, wxCoord) {}
void CBlankDCImpl::DoDrawIcon(const wxIcon&, wxCoord, wxCoord) {}
void CBlankDCImpl::DoDrawBitmap(const wxBitmap&, wxCoord, wxCoord, bool) {}
void CBlankDCImpl::DoDrawText(const wxString&, wxCoord, wxCoord) {}
void CBlankDCImpl::DoDrawRotatedText(const wxString&, wxCoord, wxCoord, double) {}
bool CBlankDCImpl::DoBlit(wxCoord, wxCoord, wxCoord, wxCoord, wxDC*, wxCoord, wxCoord, wxRasterOperationMode, bool,
                          wxCoord, wxCoord)
{
    return false;
}
void CBlankDCImpl::DoDrawLines(int, const wxPoint[], wxCoord, wxCoord) {}
void CBlankDCImpl::DoDrawPolygon(int, const wxPoint[], wxCoord, wxCoord, wxPolygonFillMode) {}
