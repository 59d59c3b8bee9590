// The colour row's panel: popped up from the row's button, let go of when
// it closes or the row goes. The panel itself is the window layer's.

#include "document/ColourPropertyZqe.h"

#include <wx/propgrid/propgrid.h>

void (*wxColourPropertyZqe::PopUpPanel)(wxColourPropertyZqe&, wxWindow*) = nullptr;
void (*wxColourPropertyZqe::ClosePanel)(wxColourPanel*, bool) = nullptr;
void (*wxColourPropertyZqe::DestroyPanel)(wxColourPanel*) = nullptr;

wxColourPropertyZqe::~wxColourPropertyZqe()
{
    if (m_panel)
    {
        wxColourPanel* panel = m_panel;
        m_panel.Release();
        if (ClosePanel)
            ClosePanel(panel, false);
    }
}

bool wxColourPropertyZqe::OnEvent(wxPropertyGrid* propgrid, wxWindow* window, wxEvent& event)
{
    if (!propgrid || !window || !propgrid->IsMainButtonEvent(event))
        return wxColourPropertyEx::OnEvent(propgrid, window, event);
    if (!PopUpPanel)
        return false;

    if (m_panel)
    {
        wxColourPanel* stale = m_panel;
        m_panel.Release();
        if (ClosePanel)
            ClosePanel(stale, true);
    }
    PopUpPanel(*this, window);
    return true;
}

void wxColourPropertyZqe::ReleasePanel(wxColourPanel* panel)
{
    if (!panel || panel != m_panel)
        return;
    m_panel.Release();
    if (DestroyPanel)
        DestroyPanel(panel);
}
