#include "editor/ZelvanView.h"

#include "document/ZelvanImage.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "editor/RulerWindow.h"
#include "editor/ZelvanCanvas.h"
#include "mainframe/MainFrame.h"

#include <wx/bitmap.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

#include <algorithm>
#include <memory>

wxIMPLEMENT_DYNAMIC_CLASS(CZelvanView, wxView);

CZelvanView::CZelvanView()
    : m_pFrame(nullptr)
    , m_pCanvas(nullptr)
    , m_pPageItem(nullptr)
    , m_pBackgroundImage(nullptr)
    , m_pBackgroundTile(nullptr)
{
}

CZelvanView::~CZelvanView()
{
    delete m_pBackgroundImage;
    delete m_pBackgroundTile;
    m_selection.Clear();
}

void CZelvanView::OnDraw(wxDC* dc)
{
    if (!dc || !m_pPageItem)
        return;
    for (CZelvanObject* object : m_pPageItem->Page.Objects)
    {
        if (!object || !object->IsVisible())
            continue;
        object->View = this;
        object->Draw(dc);
    }
    for (wxObject* selected : m_selection)
        static_cast<CZelvanObject*>(selected)->DrawTracker(dc, TrackerSelected);
}

void CZelvanView::OnUpdate(wxView*, wxObject*)
{
    if (m_pCanvas)
        m_pCanvas->Refresh(true);
}

bool CZelvanView::IsSelected(const wxObject* object) const
{
    return m_selection.Find(const_cast<wxObject*>(object)) != nullptr;
}

void CZelvanView::Select(CZelvanObject* object, bool add)
{
    if (!add)
        m_selection.Clear();
    if (object && !IsSelected(object))
        m_selection.Append(object);
}

void CZelvanView::Remove(CZelvanObject* object)
{
    m_selection.DeleteObject(object);
}

void CZelvanView::InvalObj(CZelvanObject*)
{
    if (m_pCanvas)
        m_pCanvas->Refresh(true);
}

void CZelvanView::SetPageSize(wxSize size, bool updateRulers)
{
    if (!m_pCanvas)
        return;
    const int width = std::max(size.GetWidth(), 10) + 25;
    const int height = std::max(size.GetHeight(), 10) + 25;
    m_pCanvas->SetVirtualSize(width, height);
    if (!updateRulers)
        return;
    // The rulers belong to the main window that holds this canvas.
    CMainFrame* frame = GetMainFrame();
    if (frame && frame->m_pCanvas == m_pCanvas)
    {
        if (frame->m_pHorzRuler)
            frame->m_pHorzRuler->Refresh();
        if (frame->m_pVertRuler)
            frame->m_pVertRuler->Refresh();
    }
}

bool CZelvanView::LoadBackground(bool)
{
    delete m_pBackgroundTile;
    m_pBackgroundTile = nullptr;
    delete m_pBackgroundImage;
    m_pBackgroundImage = nullptr;

    const wxString name = m_pPageItem ? m_pPageItem->Page.BackgroundImage : wxString();
    if (name.empty())
        return true;
    const wxString path = FileNameMakeLocal(name);
    if (!wxFileName::FileExists(path))
        return false;

    auto image = std::make_unique<wxImage>();
    {
        // An unreadable file only leaves the page without its background.
        wxLogNull quiet;
        if (!image->LoadFile(path, wxBITMAP_TYPE_ANY) || !image->IsOk())
            return false;
    }
    if (image->HasMask() && !image->HasAlpha())
        image->InitAlpha();
    m_pBackgroundImage = image.release();
    return true;
}
