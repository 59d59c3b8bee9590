// Arrangement commands that act on one selected object of a given kind:
// natural picture size, tab order of a form, point editing of a polygon.

#include "editor/ZelvanCanvas.h"

#include <wx/event.h>

#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "editor/ZelvanView.h"
#include "objects/containers/WebLayer.h"
#include "objects/forms/WebForm.h"
#include "objects/graphics/DrawPolygon.h"
#include "objects/images/WebImage.h"
#include "objects/images/WebRollOver.h"
#include "objects/media/WebSlideShow.h"

void CZelvanCanvas::OnRestoreOriginalSize(wxCommandEvent&)
{
    const std::vector<CZelvanObject*> selection = GetSelection();
    if (selection.size() != 1)
        return;
    if (auto* image = wxDynamicCast(selection.front(), CWebImage))
        image->RestoreOriginalSize();
    else if (auto* rollOver = wxDynamicCast(selection.front(), CWebRollOver))
        rollOver->RestoreOriginalSize();
    else if (auto* show = wxDynamicCast(selection.front(), CWebSlideShow))
        show->RestoreOriginalSize();
    else
        return;
    PageChanged(false);
}

void CZelvanCanvas::OnUpdateRestoreOriginalSize(wxUpdateUIEvent& event)
{
    event.Enable(IsRuntimeClassSelected(wxCLASSINFO(CWebImage)) ||
                 IsRuntimeClassSelected(wxCLASSINFO(CWebRollOver)) ||
                 IsRuntimeClassSelected(wxCLASSINFO(CWebSlideShow)));
}

// The form-only commands (tab order, arranging the members) act on one
// selected form; a layer is a form whose members are arranged on the canvas.
bool CZelvanCanvas::IsFormContainerSelected() const
{
    return IsRuntimeClassSelected(wxCLASSINFO(CWebForm)) && !IsRuntimeClassSelected(wxCLASSINFO(CWebLayer));
}

void CZelvanCanvas::OnSetTabOrder(wxCommandEvent&)
{
    if (!IsFormContainerSelected())
        return;
    auto* form = static_cast<CWebForm*>(GetSelection().front());
    form->TabOrder = true;
    m_bTabOrderMode = true;
    m_nNextTabIndex = 1;
    form->Invalidate();
}

void CZelvanCanvas::OnUpdateSetTabOrder(wxUpdateUIEvent& event)
{
    event.Enable(IsFormContainerSelected());
}

void CZelvanCanvas::OnUpdateObjectArrangeObjects(wxUpdateUIEvent& event)
{
    event.Enable(IsFormContainerSelected());
}

void CZelvanCanvas::OnArrangeEditPoints(wxCommandEvent&)
{
    if (!IsRuntimeClassSelected(wxCLASSINFO(CDrawPolygon)))
        return;
    CZelvanObject* polygon = GetSelection().front();
    polygon->InPlaceEditing = !polygon->InPlaceEditing;
    m_bEditPointsMode = polygon->InPlaceEditing;
    polygon->Invalidate();
}

void CZelvanCanvas::OnUpdateArrangeEditPoints(wxUpdateUIEvent& event)
{
    const bool polygon = IsRuntimeClassSelected(wxCLASSINFO(CDrawPolygon));
    event.Enable(polygon);
    event.Check(polygon && GetSelection().front()->InPlaceEditing);
}
