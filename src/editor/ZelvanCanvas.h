#pragma once

#include <wx/scrolwin.h>

class CZelvanView;
class wxFrame;
class wxRichTextCtrl;

// The editing window the view draws the page on.
class CZelvanCanvas : public wxScrolledWindow
{
public:
    CZelvanCanvas(CZelvanView* view, wxWindow* parent, const wxPoint& position,
                  const wxSize& size, long style);

    // Called once after an object's rectangle changed: re-fits the page to
    // its objects.
    void CheckObjectOverlaps();
    // While the shown page sizes itself to its objects, sets its size to the
    // objects' largest right and bottom edges, at least 994 by 768.
    void ValidatePageSize();

    // True while the in-place text editor exists and is shown.
    bool InEditMode() const;

    CZelvanView* m_pView;              // not owned
    wxRichTextCtrl* m_pEditor;         // the in-place text editor (a child window), or null

private:
    void OnPaint(wxPaintEvent& event);
};
