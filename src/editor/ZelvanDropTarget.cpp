/*
 * Passes text or file names dropped on the canvas to its matching handler, through one composite
 * data object that is set up once and refilled by each drop.
 */
#include "editor/ZelvanDropTarget.h"

#include <wx/dataobj.h>

#include "editor/ZelvanCanvas.h"

CZelvanDropTarget::CZelvanDropTarget(CZelvanCanvas* canvas)
    : m_canvas(canvas)
    , m_text(new wxTextDataObject)
    , m_files(new wxFileDataObject)
{
    auto* composite = new wxDataObjectComposite;
    composite->Add(m_text, true);
    composite->Add(m_files);
    SetDataObject(composite);
}

wxDragResult CZelvanDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult defaultResult)
{
    // GetData() fills the composite, so it has to succeed before the received format or the
    // contents are read.
    if (!m_canvas || !GetData())
        return wxDragNone;
    auto* composite = static_cast<wxDataObjectComposite*>(GetDataObject());
    const wxDataFormat format = composite->GetReceivedFormat();
    bool handled = false;
    if (format == wxDF_TEXT || format == wxDF_UNICODETEXT)
        handled = m_canvas->OnDrop(m_text->GetText());
    else if (format == wxDF_FILENAME)
        handled = m_canvas->OnDropFiles(x, y, m_files->GetFilenames());
    else
        return wxDragNone;
    return handled ? defaultResult : wxDragNone;
}
