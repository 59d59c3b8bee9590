#include "mainframe/DockManager.h"

#include <wx/aui/dockart.h>
#include <wx/dcclient.h>

#include <optional>

CDockManager::CDockManager()
{
    // Bound on the manager itself: found before the manager's own paint
    // handler, which draws every part.
    Bind(wxEVT_PAINT, &CDockManager::OnPaintDamaged, this);
}

void CDockManager::OnPaintDamaged(wxPaintEvent&)
{
    if (!m_frame || !m_art)
        return;
    const wxPoint origin = m_frame->GetClientAreaOrigin();
    const wxRegion& damaged = m_frame->GetUpdateRegion();
    // A paint that touches no part draws nothing (GTK asks for no
    // validation of the damaged area).
    std::optional<wxPaintDC> dc;
    for (size_t i = 0; i < m_uiParts.GetCount(); ++i)
    {
        wxAuiDockUIPart& part = m_uiParts.Item(i);
        // Hidden panes' parts and parts that are no windows are not drawn.
        if (part.sizer_item
            && ((!part.sizer_item->IsWindow() && !part.sizer_item->IsSpacer() && !part.sizer_item->IsSizer())
                || !part.sizer_item->IsShown()))
            continue;
        wxRect area = part.rect;
        area.Offset(origin);
        if (damaged.Contains(area) == wxOutRegion)
            continue;
        if (!dc)
        {
            dc.emplace(m_frame);
            if (origin != wxPoint(0, 0))
                dc->SetDeviceOrigin(origin.x, origin.y);
        }
        DrawPart(*dc, part);
    }
}

void CDockManager::DrawPart(wxDC& dc, wxAuiDockUIPart& part)
{
    switch (part.type)
    {
    case wxAuiDockUIPart::typeDockSizer:
    case wxAuiDockUIPart::typePaneSizer:
        m_art->DrawSash(dc, m_frame, part.orientation, part.rect);
        break;
    case wxAuiDockUIPart::typeBackground:
        m_art->DrawBackground(dc, m_frame, part.orientation, part.rect);
        break;
    case wxAuiDockUIPart::typeCaption:
        m_art->DrawCaption(dc, m_frame, part.pane->caption, part.rect, *part.pane);
        break;
    case wxAuiDockUIPart::typeGripper:
        m_art->DrawGripper(dc, m_frame, part.rect, *part.pane);
        break;
    case wxAuiDockUIPart::typePaneBorder:
        m_art->DrawBorder(dc, m_frame, part.rect, *part.pane);
        break;
    case wxAuiDockUIPart::typePaneButton:
        m_art->DrawPaneButton(dc, m_frame, part.button, wxAUI_BUTTON_STATE_NORMAL, part.rect, *part.pane);
        break;
    default:
        break;
    }
}
