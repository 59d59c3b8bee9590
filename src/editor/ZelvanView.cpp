#include "editor/ZelvanView.h"

#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanCanvas.h"

wxIMPLEMENT_DYNAMIC_CLASS(CZelvanView, wxView);

CZelvanView::CZelvanView()
    : m_pFrame(nullptr)
    , m_pCanvas(nullptr)
    , m_pPageItem(nullptr)
{
}

CZelvanView::~CZelvanView()
{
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
