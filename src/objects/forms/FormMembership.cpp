#include "objects/forms/FormMembership.h"

#include <algorithm>
#include <unordered_map>

#include "document/DocumentHost.h"
#include "document/PageFormPlacement.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "foundation/Geometry.h"
#include "objects/forms/WebButton.h"
#include "objects/forms/WebCombobox.h"
#include "objects/forms/WebEditbox.h"
#include "objects/forms/WebFileUpload.h"
#include "objects/forms/WebForm.h"
#include "objects/forms/WebFormField.h"
#include "objects/forms/WebRecaptcha.h"
#include "objects/forms/WebTextArea.h"

namespace
{
// Forms inside forms never nest deeper than this; a damaged file's loops
// end here.
constexpr int MembershipMaxDepth = 64;

// The page's objects by id (the first of a repeated id, as the document
// finds it) and its forms.
class CPageIndex
{
public:
    explicit CPageIndex(CZelvanPage& page)
    {
        for (CZelvanObject* object : page.Objects)
        {
            if (!object)
                continue;
            m_byId.emplace(object->ObjectID, object);
            if (auto* form = wxDynamicCast(object, CWebForm))
                m_forms.push_back(form);
        }
    }
    CZelvanObject* Find(int id) const
    {
        const auto found = m_byId.find(id);
        return found == m_byId.end() ? nullptr : found->second;
    }
    CWebForm* ContainerOf(const CZelvanObject& object) const
    {
        return object.ContainerID == -1 ? nullptr : wxDynamicCast(Find(object.ContainerID), CWebForm);
    }
    // Bottom first.
    const std::vector<CWebForm*>& Forms() const { return m_forms; }
    // Whether the form and every form around it are shown, asked once.
    bool Shown(CWebForm& form) const
    {
        const auto known = m_shown.find(&form);
        if (known != m_shown.end())
            return known->second;
        const bool shown = form.IsVisible();
        m_shown.emplace(&form, shown);
        return shown;
    }

private:
    std::unordered_map<int, CZelvanObject*> m_byId;
    std::vector<CWebForm*> m_forms;
    mutable std::unordered_map<const CWebForm*, bool> m_shown;
};

wxRect MembershipBox(CZelvanObject& object)
{
    wxRect box = object.GetRealRect();
    NormalizeRect(box);
    return box;
}

bool MembershipHolds(CWebForm& form, const wxRect& box)
{
    wxRect inside = box;
    return form.InDropArea(inside);
}

// Layers are forms only in the editor.
bool MembershipIsFormElement(const CZelvanObject& object)
{
    return object.GetClassInfo() == wxCLASSINFO(CWebForm);
}

// Whether the container may hold the object, whose box is given: form
// elements do not nest, and two containers that hold each other (the same
// rectangle) hold neither.
bool MembershipCanHold(CWebForm& container, CZelvanObject& object, const wxRect& box)
{
    if (&container == &object || (MembershipIsFormElement(container) && MembershipIsFormElement(object)))
        return false;
    if (!MembershipHolds(container, box))
        return false;
    auto* inner = wxDynamicCast(&object, CWebForm);
    return !inner || !MembershipHolds(*inner, MembershipBox(container));
}

// The form element of the list whose box the object's box shares most area
// with, of equals the later; shown tells which forms may take it.
template <typename ShownFn>
CWebForm* MembershipMostCovered(const std::vector<CWebForm*>& forms, CZelvanObject& object, ShownFn shown)
{
    const wxRect box = MembershipBox(object);
    CWebForm* best = nullptr;
    long long bestArea = 0;
    for (CWebForm* form : forms)
    {
        if (form == &object || !MembershipIsFormElement(*form) || !shown(*form))
            continue;
        const wxRect common = box.Intersect(MembershipBox(*form));
        if (common.IsEmpty())
            continue;
        const long long area = static_cast<long long>(common.width) * common.height;
        if (area >= bestArea)
        {
            best = form;
            bestArea = area;
        }
    }
    return best;
}

// The rule itself, for one object, from where the objects stand and what the
// forms hold now. Of equally inner holders, a moved object goes to the upper
// one; one that stays keeps the holder it has.
CWebForm* MembershipDecide(const CPageIndex& index, CZelvanObject& object, bool moved)
{
    CWebForm* current = index.ContainerOf(object);
    // A hidden form keeps what it holds.
    if (current && current != &object && !index.Shown(*current))
        return current;
    if (CFormMembership::IsFormObject(object))
        if (CWebForm* form =
                MembershipMostCovered(index.Forms(), object, [&index](CWebForm& at) { return index.Shown(at); }))
            return form;
    const wxRect box = MembershipBox(object);

    std::vector<CWebForm*> holding;
    const std::vector<CWebForm*>& forms = index.Forms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        if (index.Shown(**it) && MembershipCanHold(**it, object, box))
            holding.push_back(*it);
    // The innermost holder: the one most of the others hold.
    CWebForm* best = nullptr;
    int bestDepth = -1;
    for (CWebForm* form : holding)
    {
        const wxRect formBox = MembershipBox(*form);
        int depth = 0;
        for (CWebForm* other : holding)
            if (other != form && MembershipCanHold(*other, *form, formBox))
                ++depth;
        if (depth > bestDepth || (depth == bestDepth && !moved && form == current))
        {
            best = form;
            bestDepth = depth;
        }
    }
    if (best)
        return best;
    // A container that scrolls keeps what still starts on it.
    if (current && current != &object && current->Overflow != 0)
    {
        wxRect area = current->Rect;
        NormalizeRect(area);
        if (area.Contains(box.GetTopLeft()))
            return current;
    }
    return nullptr;
}

// True when the holder, through the holders the decision gives, leads back
// to the object.
template <typename HolderFn> bool MembershipLoops(CZelvanObject& object, CWebForm* holder, HolderFn holderOf)
{
    CZelvanObject* at = holder;
    for (int depth = 0; at && depth < MembershipMaxDepth; ++depth)
    {
        if (at == &object)
            return true;
        at = holderOf(*at);
    }
    return at != nullptr;
}

using MembershipDecisions = std::unordered_map<const CZelvanObject*, CWebForm*>;

// Every object of the page decided from the page as it stands, moved (when
// given) as the object being moved; no chain of holders loops, and no form
// ends up inside a form through the layers between them: the layer a form
// holds that would carry another form goes to that form's own holder.
MembershipDecisions MembershipDecideAll(const CPageIndex& index, CZelvanPage& page, const CZelvanObject* moved)
{
    MembershipDecisions decided;
    for (CZelvanObject* object : page.Objects)
        if (object)
            decided[object] = MembershipDecide(index, *object, object == moved);
    const auto holderOf = [&decided](CZelvanObject& at) -> CZelvanObject* {
        const auto found = decided.find(&at);
        return found == decided.end() ? nullptr : found->second;
    };
    for (CZelvanObject* object : page.Objects)
        if (object && MembershipLoops(*object, decided[object], holderOf))
            decided[object] = nullptr;
    // Each move takes a layer higher up its chain, so the passes end.
    bool cut = true;
    for (int pass = 0; cut && pass < MembershipMaxDepth; ++pass)
    {
        cut = false;
        for (CWebForm* form : index.Forms())
        {
            if (!MembershipIsFormElement(*form))
                continue;
            CZelvanObject* below = form;
            CZelvanObject* at = holderOf(*form);
            for (int depth = 0; at && depth < MembershipMaxDepth; ++depth)
            {
                if (MembershipIsFormElement(*at))
                {
                    decided[below] = static_cast<CWebForm*>(holderOf(*at));
                    cut = true;
                    break;
                }
                below = at;
                at = holderOf(*at);
            }
        }
    }
    return decided;
}

// Writes the decision into the object's container id and the forms' lists.
bool MembershipApply(const CPageIndex& index, CZelvanObject& object, CWebForm* holder)
{
    bool changed = false;
    // No other form lists the object.
    for (CWebForm* form : index.Forms())
        if (form != holder && form->RemoveObject(object.ObjectID))
            changed = true;
    if (!holder)
    {
        // An id that names nothing on the page is left alone.
        if (object.ContainerID == -1 || !index.Find(object.ContainerID))
            return changed;
        object.ContainerID = -1;
        return true;
    }
    if (holder->AddObject(object.ObjectID))
        changed = true;
    if (object.ContainerID != holder->ObjectID)
    {
        object.ContainerID = holder->ObjectID;
        changed = true;
    }
    return changed;
}

void MembershipScrollBars(const CPageIndex& index)
{
    for (CWebForm* form : index.Forms())
        if (form->Overflow != 0)
            form->NeedScrollBars();
}

// The site model places a page's objects through the rule here.
struct CFormMembershipInstall
{
    CFormMembershipInstall() { CPageFormPlacement::Rule = &CFormMembership::PlaceAll; }
};
const CFormMembershipInstall s_formMembershipInstall;
} // namespace

namespace
{
// The decision for the object being moved, which reads the page whole: a
// page without forms or layers holds nothing.
CWebForm* MembershipDecideMoved(const CPageIndex& index, CZelvanPage& page, CZelvanObject& object)
{
    if (index.Forms().empty())
        return nullptr;
    return MembershipDecideAll(index, page, &object)[&object];
}
} // namespace

CWebForm* CFormMembership::HolderOf(CZelvanPage& page, CZelvanObject& object)
{
    const CPageIndex index(page);
    return MembershipDecideMoved(index, page, object);
}

bool CFormMembership::Place(CZelvanPage& page, CZelvanObject& object)
{
    const CPageIndex index(page);
    CWebForm* holder = MembershipDecideMoved(index, page, object);
    const bool changed = MembershipApply(index, object, holder);
    MembershipScrollBars(index);
    return changed;
}

bool CFormMembership::PlaceAll(CZelvanPage& page)
{
    // A page without forms whose objects name no container has nothing to
    // place: every object would be decided to no form and keep its place.
    if (std::none_of(page.Objects.begin(), page.Objects.end(), [](const CZelvanObject* object) {
            return object && (object->ContainerID != -1 || wxDynamicCast(object, CWebForm));
        }))
        return false;
    const CPageIndex index(page);
    MembershipDecisions decided = MembershipDecideAll(index, page, nullptr);
    bool changed = false;
    for (CZelvanObject* object : page.Objects)
        if (object && MembershipApply(index, *object, decided[object]))
            changed = true;
    // A list may still name an object of the page that another form holds
    // or none does.
    for (CWebForm* form : index.Forms())
        for (size_t i = form->MemberIds.GetCount(); i-- > 0;)
        {
            const CZelvanObject* member = index.Find(form->MemberIds[i]);
            if (member && member->ContainerID != form->ObjectID)
            {
                form->MemberIds.RemoveAt(i);
                changed = true;
            }
        }
    MembershipScrollBars(index);
    return changed;
}

std::vector<CZelvanObject*> CFormMembership::MovedAlone(CZelvanPage& page,
                                                        const std::vector<CZelvanObject*>& selection)
{
    const CPageIndex index(page);
    std::vector<CZelvanObject*> moved;
    moved.reserve(selection.size());
    for (CZelvanObject* object : selection)
    {
        bool carried = false;
        CZelvanObject* at = object ? index.ContainerOf(*object) : nullptr;
        for (int depth = 0; at && at != object && depth < MembershipMaxDepth; ++depth)
        {
            if (std::find(selection.begin(), selection.end(), at) != selection.end())
            {
                carried = true;
                break;
            }
            at = index.ContainerOf(*at);
        }
        if (object && !carried)
            moved.push_back(object);
    }
    return moved;
}

bool CFormMembership::IsFormObject(const CZelvanObject& object)
{
    return dynamic_cast<const CWebFormField*>(&object) || wxDynamicCast(&object, CWebRecaptcha);
}

bool CFormMembership::VisitorFills(const CZelvanObject& object)
{
    if (const auto* button = wxDynamicCast(&object, CWebButton))
        return button->kind != CWebButton::KindPushButton;
    return wxDynamicCast(&object, CWebEditbox) || wxDynamicCast(&object, CWebTextArea)
        || wxDynamicCast(&object, CWebCombobox) || wxDynamicCast(&object, CWebFileUpload);
}

CFormMembership::Scope::Scope(CZelvanPage& page)
{
    for (CZelvanObject* object : page.Objects)
    {
        if (!object)
            continue;
        m_containers.emplace_back(object, object->ContainerID);
        if (auto* form = wxDynamicCast(object, CWebForm))
            m_members.emplace_back(form, form->MemberIds);
    }
    PlaceAll(page);
}

CFormMembership::Scope::~Scope()
{
    for (const auto& [object, container] : m_containers)
        object->ContainerID = container;
    for (const auto& [form, members] : m_members)
        form->MemberIds = members;
}
