/*
 * Puts objects on a page and takes them off again, and spreads each such change to everything that
 * depends on the page. Ids, names and group numbers are worked out from the page's current object
 * list, with no counter kept, so they are right only for the list as it stands at the call. A
 * change marks the page and then searches the whole site for objects that show this page as their
 * master page. Hit testing reads the same list from its end, so its order decides which object is
 * found.
 */
#include "document/ZelvanDoc.h"

#include "document/DocumentHost.h"
#include "document/DocumentSettings.h"
#include "document/ZelvanObject.h"
#include "foundation/StringFunctions.h"
#include "document/PageView.h"

#include <algorithm>
#include <vector>

// The objects of the document's pages: ids, unique names and group ids,
// adding and removing, the object under a point, and master pages.

namespace
{
bool SettingIncludePageNameInID()
{
    return CDocumentSettings::IncludePageNameInID && CDocumentSettings::IncludePageNameInID();
}

// Whether the object shows the page as its master page, named by id or by
// name.
bool ShowsMasterPage(CZelvanObject* object, CZelvanPageItem* item)
{
    if (!object)
        return false;
    // An id other than -1 decides alone; the page item the object names is compared only when
    // there is no id.
    const int id = object->GetMasterPageID();
    if (id != -1)
        return id == item->PageID;
    return object->GetMasterPageItem() == item;
}
} // namespace

// Returns the object's new id, or -1 when the page item or the object is null. The caller's object
// is linked as it is, not copied.
int CZelvanDoc::Add(CZelvanPageItem* item, CZelvanObject* object)
{
    if (!item || !object)
        return -1;
    item->Page.Objects.push_back(object);
    SetModified(item);
    object->Document = this;
    object->PageItem = item;
    // Mode 2 takes over the colour the page has at the moment of adding.
    if (object->BackgroundMode == 2)
    {
        wxColour colour = item->Page.BackgroundColor;
        object->SetFillColor(colour);
    }
    // The object is already in the page's list here, so the id and name it arrived with count as
    // taken too.
    object->ObjectID = GetUniqueID(item);
    object->Name = GetUniqueID(item, object->GetName());
    object->ResetUniqueName();
    // However the object arrives (drawn, pasted, on a copied page), one that
    // works on the server makes its page a PHP page.
    if (object->NeedsPhpPage())
        item->Page.FileExtension = "php";
    GetDocumentHost().UpdateObjectManager();
    return object->ObjectID;
}

// Returns whether the object was on the page. The document is marked changed and the view told to
// drop the object even when it was not found, or when there is no page item. Nothing is deleted
// here.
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
    if (CPageView* view = CPageView::Of(GetFirstView()))
        view->Remove(object);
    GetDocumentHost().UpdateObjectManager();
    return found;
}

// Without a page item the document as a whole is marked changed and no page's HTML flag is
// touched.
void CZelvanDoc::SetModified(CZelvanPageItem* item)
{
    if (!item)
    {
        Modify(true);
        return;
    }
    item->Page.ReportChange();
    item->Page.SetHtmlModified(true);
    MasterPageSetModified(item, nullptr);
    UpdateModifiedMark();
}

// The smallest number not yet taken: one pass collects what is taken, so
// adding n objects costs n times the page, not n times its square.
static int SmallestUnusedNumber(const CZelvanObjectList& objects, int CZelvanObject::*field)
{
    // With n objects at most n of the numbers 0 to n can be taken, so one slot stays free and the
    // search below always finds it. Ids 0, 1 and 3 give four slots, of which 2 is the first free.
    // Negative or larger values cannot affect the answer and are skipped.
    std::vector<bool> taken(objects.size() + 1, false);
    for (CZelvanObject* object : objects)
    {
        const int value = object->*field;
        if (value >= 0 && static_cast<size_t>(value) < taken.size())
            taken[static_cast<size_t>(value)] = true;
    }
    return static_cast<int>(std::find(taken.begin(), taken.end(), false) - taken.begin());
}

int CZelvanDoc::GetUniqueID(CZelvanPageItem* item)
{
    return SmallestUnusedNumber(item->Page.Objects, &CZelvanObject::ObjectID);
}

wxString CZelvanDoc::GetUniqueID(CZelvanPageItem* item, const wxString& name)
{
    const CZelvanObjectList& objects = item->Page.Objects;
    // While a page is embedded, the prefix comes from that page, but the names to avoid are still
    // those on the given page. With the setting on, page "index" and name "Image" give
    // "indexImage" plus a number.
    const CZelvanPageItem* nameItem = EmbeddedPageItem ? EmbeddedPageItem : item;
    const wxString prefix = SettingIncludePageNameInID() ? nameItem->Name + name : name;
    std::vector<wxString> names;
    names.reserve(objects.size());
    for (CZelvanObject* object : objects)
        names.push_back(object->Name);
    const size_t n = FirstFreeNumberedName(prefix, names, false);
    return wxString::Format("%s%zu", prefix, n);
}

// Reserves nothing: a second call returns the same number until some object on the page has been
// given it.
int CZelvanDoc::GetUniqueGroupID(CZelvanPageItem* item)
{
    return SmallestUnusedNumber(item->Page.Objects, &CZelvanObject::GroupID);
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

// Looks in three steps: the last form in the list under the point, then an object inside that
// form, then whatever comes last in the list under the point. Returns null when nothing visible is
// hit.
CZelvanObject* CZelvanDoc::ObjectAt(CZelvanPageItem* item, const wxPoint& point)
{
    const wxRect spot(point, wxSize(1, 1));
    auto hit = [&spot](CZelvanObject* object) { return object->Intersects(spot) && object->IsVisible(); };
    const CZelvanObjectList& objects = item->Page.Objects;

    CZelvanObject* form = nullptr;
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    {
        if (*it && (*it)->IsForm() && hit(*it))
        {
            form = *it;
            break;
        }
    }
    if (form)
    {
        // An object inside the form wins even if it stands earlier in the list. With a button in
        // container 3 followed by the form with id 3, the last loop alone would return the form
        // and the button could not be reached. Objects in other containers are passed over.
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        {
            CZelvanObject* object = *it;
            if (!object->IsForm() && object->ContainerID != -1 && hit(object) &&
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

// Tells whether the other page shows this one directly. Its child pages and longer chains of
// master pages are not followed, and a page never counts as its own master.
bool CZelvanDoc::HasMasterPage(CZelvanPageItem* item, CZelvanPageItem* other)
{
    if (!item || !other || other == item)
        return false;
    for (CZelvanObject* object : other->Page.Objects)
    {
        if (ShowsMasterPage(object, item))
            return true;
    }
    return false;
}

// Called with no second page it starts the walk at each top entry; the calls made from there
// handle one page and then its children.
void CZelvanDoc::MasterPageSetModified(CZelvanPageItem* item, CZelvanPageItem* under)
{
    if (item == under)
        return;
    if (!under)
    {
        // Without master page objects there is nothing to look for: adding
        // pages and objects then costs the same whatever the site's size.
        if (!CZelvanObject::AnyMasterPageObject())
            return;
        for (CZelvanPageItem* top : PageItems)
            MasterPageSetModified(item, top);
        return;
    }
    for (CZelvanObject* object : under->Page.Objects)
    {
        if (ShowsMasterPage(object, item))
        {
            // The object is moved to the rectangle it already has, so the call is made for what
            // MoveTo does besides placing it.
            const wxRect rect = object->Rect;
            object->MoveTo(rect, object->View);
            under->Page.SetHtmlModified(true);
        }
    }
    for (CZelvanPageItem* child : under->Items)
        MasterPageSetModified(item, child);
}

// Null means the whole site; otherwise the page and everything below it is covered.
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
