/*
 * Keeps form membership and the drop highlight in step with an object, leaving the choice of form
 * to CFormMembership. HighlightForm only marks the candidate, while IntersectForm has the object
 * placed.
 */
#include "editor/BaseTool.h"

// Form membership of moved objects: the rule of CFormMembership, asked for
// the object being dragged or resized.

#include "document/DocumentHost.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"
#include "objects/forms/FormMembership.h"
#include "objects/forms/WebForm.h"

void CBaseTool::IntersectForm(CZelvanView* view, CZelvanObject* obj)
{
    if (!view || !obj || !view->m_pPageItem)
        return;
    if (CFormMembership::Place(view->m_pPageItem->Page, *obj))
        GetDocumentHost().UpdateObjectManager();
}

bool CBaseTool::HighlightForm(CZelvanView* view, CZelvanObject* obj)
{
    if (!view || !obj || !view->m_pPageItem)
        return false;
    CWebForm* holder = CFormMembership::HolderOf(view->m_pPageItem->Page, *obj);
    // A hidden holder counts as none: the result is false and the loop clears the highlight of the
    // visible forms.
    if (holder && !holder->IsVisible())
        holder = nullptr;
    for (CZelvanObject* object : view->m_pPageItem->Page.Objects)
    {
        auto* form = wxDynamicCast(object, CWebForm);
        if (!form || form == obj || !form->IsVisible())
            continue;
        const bool highlight = form == holder;
        // Only forms whose state flips are redrawn: when the holder changes from one visible form
        // to another, just those two are invalidated.
        if (form->Highlight == highlight)
            continue;
        form->Highlight = highlight;
        view->InvalObj(form);
    }
    return holder != nullptr;
}
