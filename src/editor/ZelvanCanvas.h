#pragma once

#include <wx/scrolwin.h>

class CZelvanDoc;
class CZelvanView;
class wxCommandEvent;
class wxFrame;
class wxUpdateUIEvent;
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

    // Site commands that reach the document through the canvas; each does
    // nothing while no document is shown.
    // Previews with the browser of the command id (12155 the default one,
    // 12156 + n configured browser n).
    void OnPreviewInBrowser(wxCommandEvent& event);
    void OnFilePublish(wxCommandEvent& event);
    void OnFileSaveAsTemplate(wxCommandEvent& event);
    // Flips "PreviewScope" between the current page (0) and the whole site
    // (1) and writes it at once; ticked while not 0.
    void OnPreviewEntireWebsite(wxCommandEvent& event);
    void OnUpdatePreviewEntireWebsite(wxUpdateUIEvent& event);

    CZelvanView* m_pView;              // not owned
    wxRichTextCtrl* m_pEditor;         // the in-place text editor (a child window), or null

private:
    CZelvanDoc* GetDocument() const;
    void OnPaint(wxPaintEvent& event);
};
