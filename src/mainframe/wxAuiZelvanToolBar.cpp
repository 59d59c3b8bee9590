/*
 * Opens a colour panel under either colour tool and keeps the toolbar's own state in step with it.
 * A press in OnLeftDown creates or reuses the panel and stores the tool's id in m_nColourToolId;
 * SetColour reads that id to decide whether a pick changes the text or the background colour.
 * DestroyPopup ends the cycle by clearing panel and id, so a pick has to arrive before it.
 * Separately, UpdateWindowUI replaces the base toolbar's idle pass with one that repaints single
 * tools.
 */
#include "mainframe/wxAuiZelvanToolBar.h"

#include <wx/app.h>

#include "editor/ZelvanCanvas.h"
#include "html/HtmlRichTextCtrl.h"
#include "imagingdialogs/wxColourPanel.h"
#include "dialogs/CommandIds.h"
#include "mainframe/MainFrame.h"

wxIMPLEMENT_CLASS(wxAuiZelvanToolBar, wxAuiToolBar);

namespace
{
bool FormatBarColourPanelOpen(const wxWindow* window)
{
    // The cast gives null for a null window or another kind of window, and the answer is then
    // false.
    auto* toolbar = dynamic_cast<const wxAuiZelvanToolBar*>(window);
    return toolbar && toolbar->IsColorPanelVisible();
}

// The text being edited asks the format bar through this before Escape ends it.
const bool FormatBarColourPanelHookFilled = []
{
    // The lambda runs while static objects are initialised; the bool exists only to trigger it.
    // The text control thus needs no knowledge of this toolbar class.
    CHtmlRichTextCtrl::ColourPanelOpen = &FormatBarColourPanelOpen;
    return true;
}();
} // namespace

// The second press of a quick pair arrives as a double click instead of a left-down, so both
// events need the same handler.
wxBEGIN_EVENT_TABLE(wxAuiZelvanToolBar, wxAuiToolBar)
    EVT_LEFT_DCLICK(wxAuiZelvanToolBar::OnLeftDown)
    EVT_LEFT_DOWN(wxAuiZelvanToolBar::OnLeftDown)
wxEND_EVENT_TABLE()

wxAuiZelvanToolBar::wxAuiZelvanToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style)
    : wxAuiToolBar(parent, id, pos, size, style)
    , m_pColourPanel(nullptr)
    , m_nColourToolId(0)
{
}

wxAuiZelvanToolBar::~wxAuiZelvanToolBar()
{
    // The panel is a child and goes with the toolbar; it must not call back.
    if (m_pColourPanel)
    {
        m_pColourPanel->ForgetOwner();
        m_pColourPanel->Dismiss();
    }
}

wxPoint wxAuiZelvanToolBar::PlaceColourPanel(const wxPoint& anchor, const wxRect& display, int toolbarTop,
                                             const wxSize& panel)
{
    return wxColourPanel::PlacePanel(anchor, display, toolbarTop, anchor.x, panel);
}

void wxAuiZelvanToolBar::OnLeftDown(wxMouseEvent& event)
{
    // The base class runs first because it sets m_dragging and m_actionItem, which the checks
    // below read.
    wxAuiToolBar::OnLeftDown(event);
    if (m_dragging || !m_actionItem)
        return;
    const int id = m_actionItem->GetId();
    if (id != ID_FORMAT_TEXT_COLOR && id != ID_FORMAT_BACKGROUND_COLOR)
        return;

    const wxRect tool = GetToolRect(id);
    // The last pixel row of the tool, in screen coordinates: a tool at y 2 with height 22 gives
    // client y 23.
    const wxPoint anchor = ClientToScreen(wxPoint(tool.x, tool.y + tool.height - 1));
    const wxSize size(wxColourPanel::Width, wxColourPanel::Height);
    // DestroyPopup clears the pointer, so a panel found here is still open and is moved to the
    // pressed tool.
    if (!m_pColourPanel)
    {
        m_pColourPanel = new wxColourPanel(this);
        m_pColourPanel->SetClientSize(size);
    }
    const wxPoint place = PlaceColourPanel(anchor, wxColourPanel::DisplayAround(anchor),
                                           ClientToScreen(wxPoint(0, 0)).y, size);
    // Stored before the panel opens, since SetColour and HideColorPanel depend on it.
    m_nColourToolId = id;

    // The colours of the text edited in place (black on white otherwise).
    wxColour colour;
    CMainFrame* frame = GetMainFrame();
    if (frame && frame->m_pCanvas)
        colour = id == ID_FORMAT_BACKGROUND_COLOR ? frame->m_pCanvas->GetBackgroundColor()
                                                  : frame->m_pCanvas->GetTextColor();
    m_pColourPanel->SetColour(colour);
    m_pColourPanel->Move(place);
    // The panel takes the mouse from here on.
    if (HasCapture())
        ReleaseMouse();
    m_pColourPanel->Popup(wxGetTopLevelParent(this), this);

    // Drawn pressed while the panel is open; the release sends no command.
    SetToolSticky(id, true);
    // The base class handles the button release through the action item; with none left it has
    // nothing to send.
    m_actionItem = nullptr;
    m_actionPos = wxPoint(-1, -1);
    SetPressedItem(nullptr);
    Refresh(false);
}

void wxAuiZelvanToolBar::DestroyPopup()
{
    if (m_pColourPanel)
    {
        // Called from the panel's own handlers: it goes once they are done.
        wxColourPanel* panel = m_pColourPanel;
        // Cleared before Dismiss, so a nested call finds no panel and cannot schedule it twice.
        m_pColourPanel = nullptr;
        panel->ForgetOwner();
        panel->Dismiss();
        wxTheApp->ScheduleForDestruction(panel);
    }
    // Both tools are released whichever was open, and this also runs when there was no panel.
    if (FindTool(ID_FORMAT_TEXT_COLOR))
        SetToolSticky(ID_FORMAT_TEXT_COLOR, false);
    if (FindTool(ID_FORMAT_BACKGROUND_COLOR))
        SetToolSticky(ID_FORMAT_BACKGROUND_COLOR, false);
    Refresh(false);
    Update();
    m_nColourToolId = 0;
}

// Hides nothing itself; it only answers whether the position, in toolbar coordinates, is on the
// open tool.
bool wxAuiZelvanToolBar::HideColorPanel(wxMouseEvent& event)
{
    const wxAuiToolBarItem* tool = FindToolByPosition(event.GetX(), event.GetY());
    return tool && m_nColourToolId != 0 && tool->GetId() == m_nColourToolId;
}

bool wxAuiZelvanToolBar::IsColorPanelVisible() const
{
    return m_pColourPanel != nullptr;
}

void wxAuiZelvanToolBar::SetColour(wxColour colour)
{
    CMainFrame* frame = GetMainFrame();
    // An invalid colour is dropped here; with a tool id of 0 neither branch below applies.
    if (!frame || !frame->m_pCanvas || !colour.IsOk())
        return;
    if (m_nColourToolId == ID_FORMAT_BACKGROUND_COLOR)
        frame->m_pCanvas->SetBackgroundColor(colour);
    else if (m_nColourToolId == ID_FORMAT_TEXT_COLOR)
        frame->m_pCanvas->SetTextColor(colour);
}

void wxAuiZelvanToolBar::UpdateWindowUI(long flags)
{
    if (flags & wxUPDATE_UI_FROMIDLE)
    {
        wxEvtHandler* handler = GetEventHandler();
        for (size_t i = 0; i < GetToolCount(); ++i)
        {
            wxAuiToolBarItem* item = FindToolByIndex(static_cast<int>(i));
            if (!item || item->GetId() == -1)
                continue;
            wxUpdateUIEvent event(item->GetId());
            event.SetEventObject(this);
            // A tool whose update event nobody handles keeps its present state.
            if (!handler->ProcessEvent(event))
                continue;
            // Changes are collected in a copy, so bits not touched here survive and the comparison
            // below shows whether a repaint is needed.
            int state = item->GetState();
            wxWindow* control = item->GetWindow();
            if (event.GetSetEnabled())
            {
                // A tool that hosts a control is enabled through the control; its state bits stay
                // as they are.
                if (control)
                {
                    if (control->IsThisEnabled() != event.GetEnabled())
                        control->Enable(event.GetEnabled());
                }
                else if (event.GetEnabled())
                    state &= ~wxAUI_BUTTON_STATE_DISABLED;
                else
                    state |= wxAUI_BUTTON_STATE_DISABLED;
            }
            if (event.GetSetChecked() && (item->GetKind() == wxITEM_CHECK || item->GetKind() == wxITEM_RADIO))
            {
                if (event.GetChecked())
                    state |= wxAUI_BUTTON_STATE_CHECKED;
                else
                    state &= ~wxAUI_BUTTON_STATE_CHECKED;
            }
            if (state == item->GetState())
                continue;
            item->SetState(state);
            RefreshRect(GetToolRect(item->GetId()));
        }
    }
    // The toolbar's own idle pass would repaint all of it for any change.
    wxControl::UpdateWindowUI(flags);
}
