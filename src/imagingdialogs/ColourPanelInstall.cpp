// The colour rows of the property grids pop this panel up; installed as the
// program starts.

#include "document/ColourPropertyZqe.h"
#include "imagingdialogs/wxColourPanel.h"

#include <wx/app.h>

namespace
{
// Opens the panel at the button's lower left corner in screen coordinates. PlacePanel also gets
// the button's top and right edges and the display's area to choose the final place, and the row's
// colour is set before the panel appears.
void PopUpColourPanel(wxColourPropertyZqe& row, wxWindow* button)
{
    const wxPoint anchor = button->ClientToScreen(wxPoint(0, button->GetSize().y));
    auto* panel = new wxColourPanel(button);
    row.m_panel = panel;
    panel->SetClientSize(wxColourPanel::Width, wxColourPanel::Height);
    const wxPoint top = button->ClientToScreen(wxPoint(0, 0));
    const wxPoint place = wxColourPanel::PlacePanel(anchor, wxColourPanel::DisplayAround(anchor), top.y,
                                                    top.x + button->GetSize().x);
    panel->SetColour(row.GetColour());
    panel->Move(place, wxSIZE_NO_ADJUSTMENTS);
    panel->Popup(wxGetTopLevelParent(button), &row);
}

void CloseColourPanel(wxColourPanel* panel, bool now)
{
    panel->ForgetOwner();
    panel->Dismiss();
    if (now)
        panel->Destroy();
    else
        wxTheApp->ScheduleForDestruction(panel);
}

void DestroyColourPanel(wxColourPanel* panel)
{
    wxTheApp->ScheduleForDestruction(panel);
}

// The constant exists for its initialiser, which runs during static initialisation and stores the
// three functions in the row class's pointers.
const bool ColourPanelInstalled = []
{
    wxColourPropertyZqe::PopUpPanel = &PopUpColourPanel;
    wxColourPropertyZqe::ClosePanel = &CloseColourPanel;
    wxColourPropertyZqe::DestroyPanel = &DestroyColourPanel;
    return true;
}();
} // namespace
