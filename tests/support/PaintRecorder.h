#pragma once

// Counts a window's paints and gathers the area they covered, for tests of
// what a change repaints.

#include <wx/event.h>
#include <wx/region.h>
#include <wx/weakref.h>
#include <wx/window.h>

class PaintRecorder
{
public:
    explicit PaintRecorder(wxWindow* window)
        : m_window(window)
    {
        window->Bind(wxEVT_PAINT, &PaintRecorder::OnPaint, this);
    }
    ~PaintRecorder()
    {
        // The window may have gone first.
        if (m_window)
            m_window->Unbind(wxEVT_PAINT, &PaintRecorder::OnPaint, this);
    }
    PaintRecorder(const PaintRecorder&) = delete;
    PaintRecorder& operator=(const PaintRecorder&) = delete;

    void Clear()
    {
        paints = 0;
        painted.Clear();
    }
    // What the paints covered outside area.
    wxRegion PaintedOutside(const wxRect& area) const
    {
        wxRegion outside(painted);
        outside.Subtract(area);
        return outside;
    }

    int paints = 0;
    wxRegion painted;

private:
    void OnPaint(wxPaintEvent& event)
    {
        ++paints;
        painted.Union(m_window->GetUpdateRegion());
        event.Skip();
    }

    wxWeakRef<wxWindow> m_window;
};
