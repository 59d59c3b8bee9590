// The colour row's panel: popped up from the row's button, let go of when
// it closes or the row goes.

#include "document/ColourPropertyZqe.h"

#include <wx/app.h>
#include <wx/propgrid/propgrid.h>

#include "imagingdialogs/wxColourPanel.h"

wxColourPropertyZqe::~wxColourPropertyZqe()
{
    if (m_panel)
    {
        wxColourPanel* panel = m_panel;
        m_panel = nullptr;
        panel->ForgetOwner();
        panel->Dismiss();
        wxTheApp->ScheduleForDestruction(panel);
    }
}

bool wxColourPropertyZqe::OnEvent(wxPropertyGrid* propgrid, wxWindow* window, wxEvent& event)
{
    if (!propgrid || !window || !propgrid->IsMainButtonEvent(event))
        return wxColourPropertyEx::OnEvent(propgrid, window, event);

    const wxPoint anchor = window->ClientToScreen(wxPoint(0, window->GetSize().y));
    if (m_panel)
    {
        wxColourPanel* stale = m_panel;
        m_panel = nullptr;
        stale->ForgetOwner();
        stale->Dismiss();
        stale->Destroy();
    }
    auto* panel = new wxColourPanel(window);
    m_panel = panel;
    panel->SetClientSize(wxColourPanel::Width, wxColourPanel::Height);
    const wxPoint top = window->ClientToScreen(wxPoint(0, 0));
    const wxPoint place = wxColourPanel::PlacePanel(anchor, wxColourPanel::DisplayAround(anchor), top.y,
                                                    top.x + window->GetSize().x);
    panel->SetColour(GetColour());
    panel->Move(place, wxSIZE_NO_ADJUSTMENTS);
    panel->Popup(wxGetTopLevelParent(window), this);
    return true;
}

void wxColourPropertyZqe::ReleasePanel(wxColourPanel* panel)
{
    if (!panel || panel != m_panel)
        return;
    m_panel = nullptr;
    wxTheApp->ScheduleForDestruction(panel);
}
