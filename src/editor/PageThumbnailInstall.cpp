// The document's thumbnails are drawn through a view and a canvas of their
// own; installed as the program starts.

#include "document/DocumentHost.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"

#include <wx/dc.h>
#include <wx/frame.h>

#include <memory>

namespace
{
void DrawThumbnailThroughView(CZelvanPageItem& item, wxDC& dc, wxSize size)
{
    // The canvas needs a parent window; without the main window a hidden
    // frame of its own serves.
    wxWindow* parent = GetDocumentHost().GetDialogParent();
    wxFrame* ownParent = nullptr;
    if (!parent)
        parent = ownParent = new wxFrame(nullptr, wxID_ANY, wxEmptyString);

    auto view = std::make_unique<CZelvanView>();
    auto* canvas = new CZelvanCanvas(view.get(), parent, wxPoint(999, 999), wxSize(0, 0), 0);
    canvas->Hide();
    view->m_pCanvas = canvas;
    view->m_pPageItem = &item;

    canvas->SetClientSize(size);
    view->DrawBackground(&dc);
    canvas->SetClientSize(wxSize(0, 0));
    for (CZelvanObject* object : item.Page.Objects)
    {
        if (!object)
            continue;
        CZelvanView* kept = object->View;
        object->View = view.get();
        object->Draw(&dc);
        object->View = kept;
    }

    view->m_pCanvas = nullptr;
    canvas->Destroy();
    view.reset();
    if (ownParent)
        ownParent->Destroy();
}

const bool PageThumbnailInstalled = []
{
    CZelvanDoc::DrawPageThumbnail = &DrawThumbnailThroughView;
    return true;
}();
} // namespace
