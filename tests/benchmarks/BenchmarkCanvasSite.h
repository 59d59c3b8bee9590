#pragma once

#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"

#include <wx/app.h>
#include <wx/frame.h>

#include <memory>

// A frame of 1240 by 960 with a canvas of 1200 by 900 showing the one page
// of a document of its own through a view: the page of the given size (else
// sized by its objects), the canvas scrolling by 20 pixels over the given
// count of steps (none without). The benchmark puts its objects in and shows
// the frame.
struct BenchmarkCanvasSite
{
    explicit BenchmarkCanvasSite(const wxSize& pageSize = wxDefaultSize, const wxSize& scrollSteps = wxDefaultSize)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1240, 960));
        view = std::make_unique<CZelvanView>();
        canvas = new CZelvanCanvas(view.get(), frame, wxPoint(0, 0), wxSize(1200, 900), 0);
        if (scrollSteps != wxDefaultSize)
            canvas->SetScrollbars(20, 20, scrollSteps.x, scrollSteps.y);
        wxString name = "index";
        item = doc.FindPageID(doc.AddPage(name, -1));
        view->SetDocument(&doc);
        view->m_pCanvas = canvas;
        view->m_pPageItem = item;
        if (pageSize != wxDefaultSize)
        {
            item->Page.AutomaticPageSize = false;
            item->Page.PageSize = pageSize;
        }
    }
    ~BenchmarkCanvasSite()
    {
        canvas->m_pView = nullptr;
        view->m_pCanvas = nullptr;
        doc.Modify(false);
        doc.GetViews().DeleteObject(view.get());
        view->SetDocument(nullptr);
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    BenchmarkCanvasSite(const BenchmarkCanvasSite&) = delete;
    BenchmarkCanvasSite& operator=(const BenchmarkCanvasSite&) = delete;

    CZelvanDoc doc;
    CZelvanPageItem* item = nullptr;
    std::unique_ptr<CZelvanView> view;
    CZelvanCanvas* canvas = nullptr;
    wxFrame* frame = nullptr;
};
