#include "editor/BaseTool.h"

// Form membership of moved objects: a page object belongs to the form (or
// layer) whose drop area holds it.

#include "document/DocumentHost.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"
#include "objects/forms/WebForm.h"

#include <vector>

namespace
{
// The visible forms of the view's page, topmost first, the object itself left
// out.
std::vector<CWebForm*> FormsFromTop(CZelvanView* view, CZelvanObject* object)
{
    std::vector<CWebForm*> forms;
    if (!view || !view->m_pPageItem)
        return forms;
    const CZelvanObjectList& objects = view->m_pPageItem->Page.Objects;
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    {
        auto* form = wxDynamicCast(*it, CWebForm);
        if (form && form != object && form->IsVisible())
            forms.push_back(form);
    }
    return forms;
}
} // namespace

void CBaseTool::IntersectForm(CZelvanView* view, CZelvanObject* obj)
{
    if (!view || !obj || !view->m_pPageItem)
        return;
    CZelvanDoc* doc = view->GetZelvanDoc();
    CZelvanPageItem* item = view->m_pPageItem;
    wxRect real = obj->GetRealRect();
    for (CWebForm* form : FormsFromTop(view, obj))
    {
        if (!form->InDropArea(real))
            continue;
        if (obj->ContainerID != -1 && doc)
        {
            auto* old = wxDynamicCast(doc->GetObjectFromID(item, obj->ContainerID), CWebForm);
            if (old && old != form)
                old->RemoveObject(obj->ObjectID);
        }
        const bool added = form->AddObject(obj->ObjectID);
        obj->ContainerID = form->ObjectID;
        if (added)
            GetDocumentHost().UpdateObjectManager();
        return;
    }
    if (obj->ContainerID == -1 || !doc)
        return;
    CZelvanObject* container = doc->GetObjectFromID(item, obj->ContainerID);
    if (!container)
        return;
    auto* form = wxDynamicCast(container, CWebForm);
    if (form && form->Overflow != 0 && form->Rect.Contains(real.GetTopLeft()))
    {
        // A form that scrolls keeps what still starts inside it.
        form->NeedScrollBars();
        return;
    }
    const bool removed = form && form->RemoveObject(obj->ObjectID);
    obj->ContainerID = -1;
    if (removed)
        GetDocumentHost().UpdateObjectManager();
}

bool CBaseTool::HighlightForm(CZelvanView* view, CZelvanObject* obj)
{
    if (!view || !obj)
        return false;
    wxRect real = obj->GetRealRect();
    for (CWebForm* form : FormsFromTop(view, obj))
    {
        if (form->InDropArea(real))
        {
            if (view->m_pCanvas)
                view->m_pCanvas->FormHighlightOff();
            form->Highlight = true;
            view->InvalObj(form);
            return true;
        }
        form->Highlight = false;
        if (form->Overflow != 0 && form->Rect.Contains(real.GetTopLeft()) && obj->ContainerID != -1)
        {
            if (view->m_pCanvas)
                view->m_pCanvas->FormHighlightOff();
            form->Highlight = true;
        }
        view->InvalObj(form);
    }
    return false;
}
