#pragma once

#include <wx/aui/auibar.h>

#include "dialogs/NamedTool.h"
#include "imagingdialogs/wxColourPanelOwner.h"

class wxColourPanel;

// The format toolbar: a docking toolbar whose two colour tools (text colour
// 12170, background colour 12194) open a colour panel under the tool
// instead of sending their command.
class wxAuiZelvanToolBar : public wxAuiToolBar, public wxColourPanelOwner
{
public:
    wxAuiZelvanToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style);
    ~wxAuiZelvanToolBar() override;

    // A press (a double click counts as one) on an enabled colour tool opens
    // its panel; releasing the button then sends no command.
    void OnLeftDown(wxMouseEvent& event);
    // Closes the colour state: the panel goes, both colour tools are drawn
    // released, and no tool is open.
    void DestroyPopup() override;
    // True when the event's position lies on the colour tool whose panel is
    // open.
    bool HideColorPanel(wxMouseEvent& event) override;
    bool IsColorPanelVisible() const;
    // Applies a colour picked in the panel to the text edited in place.
    void SetColour(wxColour colour) override;

    // Where a panel of the given size goes for a tool whose bottom-left
    // corner is anchor (screen coordinates): below and right of it, unless
    // it would leave the display and there is room above the toolbar (whose
    // top is toolbarTop) or left of the anchor.
    static wxPoint PlaceColourPanel(const wxPoint& anchor, const wxRect& display, int toolbarTop,
                                    const wxSize& panel);

    // The idle pass asks each tool's state: a button whose state changed
    // repaints its own rectangle, a control enables itself and repaints
    // alone; the rest of the toolbar is not painted again.
    void UpdateWindowUI(long flags = wxUPDATE_UI_NONE) override;

    wxColourPanel* m_pColourPanel;  // the open panel, or null; a child window
    int m_nColourToolId;            // the tool whose panel is open, or 0

private:
    wxDECLARE_CLASS(wxAuiZelvanToolBar);
    wxDECLARE_EVENT_TABLE();
};
