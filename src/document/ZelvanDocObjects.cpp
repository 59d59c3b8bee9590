#include "document/ZelvanDoc.h"

#include "app/ZelvanApp.h"
#include "document/DocumentHost.h"
#include "document/PageLinkFunctions.h"
#include "document/ZelvanObject.h"
#include "editor/ZelvanView.h"
#include "objects/containers/WebEmbeddedPage.h"
#include "objects/forms/WebForm.h"

#include <algorithm>

// The objects of the document's pages: ids, unique names and group ids,
// adding and removing, the object under a point, and master pages.

namespace
{
bool SettingIncludePageNameInID()
{
    const CZelvanApp* app = GetZelvanApp();
    return app ? app->IncludePageNameInID : false;
}

// The page a master-page object embeds, by id; -1 for other objects.
int GetEmbeddedPageID(CZelvanObject* object)
{
    auto* embedded = dynamic_cast<CWebEmbeddedPage*>(object);
    int id = -1;
    if (!embedded || !GetSmartLinkPageID(embedded->PageReference, id))
        return -1;
    return id;
}
} // namespace

int CZelvanDoc::Add(CZelvanPageItem* item, CZelvanObject* object)
{
    if (!item || !object)
        return -1;
    item->Page.Objects.push_back(object);
    SetModified(item);
    object->Document = this;
    object->PageItem = item;
    if (object->BackgroundMode == 2)
    {
        wxColour colour = item->Page.BackgroundColor;
        object->SetFillColor(colour);
    }
    object->ObjectID = GetUniqueID(item);
    object->Name = GetUniqueID(item, object->GetName());
    object->ResetUniqueName();
    GetDocumentHost().UpdateObjectManager();
    return object->ObjectID;
}

bool CZelvanDoc::Remove(CZelvanPageItem* item, CZelvanObject* object)
{
    if (!object)
        return false;
    bool found = false;
    if (item)
    {
        CZelvanObjectList& objects = item->Page.Objects;
        const auto at = std::find(objects.begin(), objects.end(), object);
        found = at != objects.end();
        if (found)
            objects.erase(at);
    }
    SetModified(item);
    if (auto* view = dynamic_cast<CZelvanView*>(GetFirstView()))
        view->Remove(object);
    GetDocumentHost().UpdateObjectManager();
    return found;
}

void CZelvanDoc::SetModified(CZelvanPageItem* item)
{
    Modify(true);
    if (item)
    {
        item->Page.SetHtmlModified(true);
        MasterPageSetModified(item, nullptr);
    }
}

int CZelvanDoc::GetUniqueID(CZelvanPageItem* item)
{
    const CZelvanObjectList& objects = item->Page.Objects;
    for (int id = 0;; ++id)
    {
        const bool used = std::any_of(objects.begin(), objects.end(),
                                      [id](CZelvanObject* object) { return object->ObjectID == id; });
        if (!used)
            return id;
    }
}

wxString CZelvanDoc::GetUniqueID(CZelvanPageItem* item, const wxString& name)
{
    const CZelvanObjectList& objects = item->Page.Objects;
    const CZelvanPageItem* nameItem = EmbeddedPageItem ? EmbeddedPageItem : item;
    const bool withPageName = SettingIncludePageNameInID();
    for (int n = 1;; ++n)
    {
        const wxString candidate = withPageName ? wxString::Format("%s%s%d", nameItem->Name, name, n)
                                                : wxString::Format("%s%d", name, n);
        const bool used = std::any_of(objects.begin(), objects.end(),
                                      [&candidate](CZelvanObject* object) { return object->Name == candidate; });
        if (!used)
            return candidate;
    }
}

int CZelvanDoc::GetUniqueGroupID(CZelvanPageItem* item)
{
    const CZelvanObjectList& objects = item->Page.Objects;
    for (int id = 0;; ++id)
    {
        const bool used = std::any_of(objects.begin(), objects.end(),
                                      [id](CZelvanObject* object) { return object->GroupID == id; });
        if (!used)
            return id;
    }
}

CZelvanObject* CZelvanDoc::GetObjectFromID(CZelvanPageItem* item, int id)
{
    for (CZelvanObject* object : item->Page.Objects)
    {
        if (object->ObjectID == id)
            return object;
    }
    return nullptr;
}

CZelvanObject* CZelvanDoc::ObjectAt(CZelvanPageItem* item, const wxPoint& point)
{
    const wxRect spot(point, wxSize(1, 1));
    auto hit = [&spot](CZelvanObject* object) { return object->Intersects(spot) && object->IsVisible(); };
    const CZelvanObjectList& objects = item->Page.Objects;

    CZelvanObject* form = nullptr;
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    {
        if (dynamic_cast<CWebForm*>(*it) && hit(*it))
        {
            form = *it;
            break;
        }
    }
    if (form)
    {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        {
            CZelvanObject* object = *it;
            if (!dynamic_cast<CWebForm*>(object) && object->ContainerID != -1 && hit(object) &&
                GetObjectFromID(item, object->ContainerID) == form)
                return object;
        }
    }
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    {
        if (hit(*it))
            return *it;
    }
    return nullptr;
}

bool CZelvanDoc::HasMasterPage(CZelvanPageItem* item, CZelvanPageItem* other)
{
    if (!item || !other || other == item)
        return false;
    for (CZelvanObject* object : other->Page.Objects)
    {
        if (GetEmbeddedPageID(object) == item->PageID)
            return true;
    }
    return false;
}

void CZelvanDoc::MasterPageSetModified(CZelvanPageItem* item, CZelvanPageItem* under)
{
    if (item == under)
        return;
    if (!under)
    {
        for (CZelvanPageItem* top : PageItems)
            MasterPageSetModified(item, top);
        return;
    }
    for (CZelvanObject* object : under->Page.Objects)
    {
        if (GetEmbeddedPageID(object) == item->PageID)
        {
            const wxRect rect = object->Rect;
            object->MoveTo(rect, object->View);
            under->Page.SetHtmlModified(true);
        }
    }
    for (CZelvanPageItem* child : under->Items)
        MasterPageSetModified(item, child);
}

void CZelvanDoc::DestroyBoxShadows(CZelvanPageItem* item)
{
    if (!item)
    {
        for (CZelvanPageItem* top : PageItems)
            DestroyBoxShadows(top);
        return;
    }
    for (CZelvanObject* object : item->Page.Objects)
        object->DestroyBoxShadow();
    for (CZelvanPageItem* child : item->Items)
        DestroyBoxShadows(child);
}
