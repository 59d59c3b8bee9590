#include "document/ColourPropertyZqe.h"

#include <wx/app.h>
#include <wx/propgrid/propgrid.h>

#include "imaging/wxColourPanel.h"

wxPG_IMPLEMENT_PROPERTY_CLASS(wxColourPropertyZqe, wxColourPropertyEx, TextCtrlAndButton)

wxColourPropertyZqe::wxColourPropertyZqe(const wxString& label, const wxString& name, const wxColour& value)
    : wxColourPropertyEx(label, name, value)
{
    Init(value);
    SetFlag(wxPG_PROP_NOEDITOR);
}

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

wxColour wxColourPropertyZqe::GetColour() const
{
    const wxVariant value = GetValue();
    if (value.GetType() != "wxColour")
        return wxColour();
    wxColour colour;
    colour << value;
    return colour;
}

void wxColourPropertyZqe::SetColour(wxColour colour)
{
    wxVariant variant;
    variant << colour;
    SetValue(variant, nullptr, wxPG_SETVAL_REFRESH_EDITOR);
    if (wxPropertyGrid* grid = GetGrid())
        grid->ChangePropertyValue(this, variant);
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
