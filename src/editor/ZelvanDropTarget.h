#pragma once

#include <wx/dnd.h>

class CZelvanCanvas;
class wxFileDataObject;
class wxTextDataObject;

// The canvas's drop target: text (a Toolbox item's tool id) and file names.
class CZelvanDropTarget : public wxDropTarget
{
public:
    explicit CZelvanDropTarget(CZelvanCanvas* canvas);

    // Text goes to the canvas's OnDrop, file names to its OnDropFiles at
    // the window point; the drop is refused when the handler declines.
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult defaultResult) override;

private:
    CZelvanCanvas* m_canvas;           // not owned
    wxTextDataObject* m_text;          // owned by the composite
    wxFileDataObject* m_files;         // owned by the composite
};
