#include "editor/ZelvanCanvas.h"

#include <wx/dcclient.h>
#include <wx/fileconf.h>
#include <wx/richtext/richtextctrl.h>

#include "app/Configuration.h"
#include "app/ZelvanApp.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanView.h"

#include <algorithm>

CZelvanCanvas::CZelvanCanvas(CZelvanView* view, wxWindow* parent, const wxPoint& position,
                             const wxSize& size, long style)
    : wxScrolledWindow(parent, wxID_ANY, position, size, style)
    , m_pView(view)
    , m_pEditor(nullptr)
{
    SetScrollRate(1, 1);
    Bind(wxEVT_PAINT, &CZelvanCanvas::OnPaint, this);
}

bool CZelvanCanvas::InEditMode() const
{
    return m_pEditor && m_pEditor->IsShown();
}

CZelvanDoc* CZelvanCanvas::GetDocument() const
{
    return m_pView ? wxDynamicCast(m_pView->GetDocument(), CZelvanDoc) : nullptr;
}

void CZelvanCanvas::OnPreviewInBrowser(wxCommandEvent& event)
{
    if (CZelvanDoc* doc = GetDocument())
        doc->OnFilePreviewInBrowser(event.GetId());
}

void CZelvanCanvas::OnFilePublish(wxCommandEvent&)
{
    if (CZelvanDoc* doc = GetDocument())
        doc->OnFilePublish();
}

void CZelvanCanvas::OnFileSaveAsTemplate(wxCommandEvent&)
{
    if (CZelvanDoc* doc = GetDocument())
        doc->OnFileSaveAsTemplate();
}

void CZelvanCanvas::OnPreviewEntireWebsite(wxCommandEvent&)
{
    CZelvanApp* app = GetZelvanApp();
    if (!app)
        return;
    app->PreviewScope = app->PreviewScope == 0 ? 1 : 0;
    OpenConfiguration()->Write("/PreviewScope", app->PreviewScope);
}

void CZelvanCanvas::OnUpdatePreviewEntireWebsite(wxUpdateUIEvent& event)
{
    const CZelvanApp* app = GetZelvanApp();
    event.Check(app && app->PreviewScope != 0);
}

void CZelvanCanvas::CheckObjectOverlaps()
{
    ValidatePageSize();
}

void CZelvanCanvas::ValidatePageSize()
{
    if (!m_pView || !m_pView->m_pPageItem)
        return;
    CZelvanPage& page = m_pView->m_pPageItem->Page;
    if (!page.AutomaticPageSize)
        return;
    int width = CZelvanPage::DefaultPageWidth;
    int height = CZelvanPage::DefaultPageHeight;
    for (CZelvanObject* object : page.Objects)
    {
        if (!object)
            continue;
        const wxRect& rect = object->Rect;
        width = std::max(width, rect.x + rect.width);
        height = std::max(height, rect.y + rect.height);
    }
    page.PageSize = wxSize(width, height);
}

void CZelvanCanvas::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    DoPrepareDC(dc);
    if (m_pView)
        m_pView->OnDraw(&dc);
}
