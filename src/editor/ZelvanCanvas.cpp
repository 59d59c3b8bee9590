/*
 * Shows the page in a scrolled window and carries out the commands that act on its selection.
 * Mouse, key and menu events are bound in the constructor; a command reads the selection from the
 * view, changes the objects and then marks the document modified, takes an undo snapshot and
 * repaints, usually through PageChanged. Undo and redo go the other way: they end the special
 * modes, let the page load a snapshot and repaint what differs. While a text editor is open on the
 * canvas, select all, undo, redo, copy and delete are left to it.
 */
#include "editor/ZelvanCanvas.h"

#include <wx/dcclient.h>

#include "document/DocumentHost.h"
#include "document/DocumentSettings.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/BaseTool.h"
#include "editor/ClipboardFormatWatch.h"
#include "editor/ObjectPictureCache.h"
#include "editor/ZelvanDataObjects.h"
#include "editor/ZelvanView.h"
#include "foundation/Geometry.h"
#include "html/HtmlRichTextCtrl.h"
#include "objects/forms/WebForm.h"
#include "objects/images/WebImageMap.h"
#include "platform/ClassicScrollBars.h"

#include <wx/mstream.h>

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{
// Whether the page holds a change that its newest snapshot lacks.
bool CanvasPageDiffersFromSnapshot(CZelvanPage& page)
{
    // Without a snapshot there is nothing to compare with, and the page counts as unchanged.
    if (page.UndoList.empty())
        return false;
    // The page is stored again in memory and compared byte for byte with the newest snapshot. If
    // storing fails, no difference is reported, so the caller takes no extra step.
    wxMemoryOutputStream now;
    if (!page.Store(&now))
        return false;
    const wxStreamBuffer* current = now.GetOutputStreamBuffer();
    // The position gives the number of bytes written; the buffer itself may be larger.
    return !page.UndoList.front()->Equals(current->GetBufferStart(), current->GetIntPosition());
}

// The page's objects in drawing order, each with the area its drawing covers.
std::vector<std::pair<CZelvanObject*, wxRect>> CanvasShownObjects(const CZelvanPage& page)
{
    // The areas are worked out now because the objects may be gone once a snapshot is loaded. From
    // then on the stored pointers serve only for comparison.
    std::vector<std::pair<CZelvanObject*, wxRect>> shown;
    shown.reserve(page.Objects.size());
    for (CZelvanObject* object : page.Objects)
        if (object)
            shown.emplace_back(object, CObjectPictureCache::PaintedArea(object));
    return shown;
}

// The areas the selection's handles cover: around each selected object, and
// around all the selected members of each group together.
std::vector<wxRect> CanvasTrackerAreas(const CZelvanView& view)
{
    // Two selected members of group 4 and one ungrouped object give four areas: one for each
    // object and one around the pair.
    std::vector<wxRect> areas;
    std::vector<std::pair<int, wxRect>> groups;
    for (CZelvanObject* object : view.GetSelectedObjects())
    {
        const wxRect area = CObjectPictureCache::PaintedArea(object);
        areas.push_back(area);
        // -1 means the object belongs to no group.
        if (object->GroupID == -1)
            continue;
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [object](const auto& entry) { return entry.first == object->GroupID; });
        if (group == groups.end())
            groups.emplace_back(object->GroupID, area);
        else
            group->second.Union(area);
    }
    for (const auto& group : groups)
        areas.push_back(group.second);
    return areas;
}

// Adds to damaged the areas where the page now differs from what was shown:
// the objects gone and the objects new. False when the objects kept changed
// their drawing order (all of the page is then to be painted).
bool CanvasChangedAreas(const std::vector<std::pair<CZelvanObject*, wxRect>>& before, const CZelvanPage& page,
                        std::vector<wxRect>& damaged)
{
    // Maps each object shown before to its place in the old order. An object counts as kept when
    // the same address is still on the page.
    std::unordered_map<const CZelvanObject*, size_t> placeBefore;
    placeBefore.reserve(before.size());
    for (size_t i = 0; i < before.size(); ++i)
        placeBefore.emplace(before[i].first, i);
    std::vector<bool> stays(before.size(), false);
    size_t lastKept = 0;
    bool anyKept = false;
    for (CZelvanObject* object : page.Objects)
    {
        if (!object)
            continue;
        const auto place = placeBefore.find(object);
        if (place == placeBefore.end())
        {
            damaged.push_back(CObjectPictureCache::PaintedArea(object));
            continue;
        }
        // Kept objects must come in rising old places. If A, B, C became A, C, D, the places 0 and
        // 2 rise, D is damaged as new and B as gone; C before A gives 2 and then 0 and ends in
        // false. The damaged list may then be half filled, and the caller must not rely on it.
        if (anyKept && place->second <= lastKept)
            return false;
        anyKept = true;
        lastKept = place->second;
        stays[place->second] = true;
    }
    // Objects that went leave their old area, taken from the stored rectangle and not from the
    // object.
    for (size_t i = 0; i < before.size(); ++i)
        if (!stays[i])
            damaged.push_back(before[i].second);
    return true;
}
} // namespace

CZelvanCanvas::CZelvanCanvas(CZelvanView* view, wxWindow* parent, const wxPoint& position,
                             const wxSize& size, long style)
    : wxScrolledWindow(parent, wxID_ANY, position, size, style)
    , m_nMouseModifiers(0)
    , m_bPasteAtPointer(false)
    , m_pPasteWatch(std::make_unique<CClipboardFormatWatch>(wxDataFormat(wxString(CZelvanDataObjects::FormatId))))
    , m_szDrop(150, 25)
    , m_bSizeSyncScheduled(false)
    , m_bCropMode(false)
    , m_pView(view)
    , m_nNextTabIndex(1)
    , m_bTabOrderMode(false)
    , m_bEditPointsMode(false)
    , m_pEditor(nullptr)
    , m_propertySyncTimer(this)
    , m_bLeftButtonDown(false)
    , m_bDraggedSinceDown(false)
{
    // One scroll unit is one pixel, so scroll positions and the virtual size are in pixels.
    SetScrollRate(1, 1);
    // Scroll bars drawn over the page fade in and out after every pointer
    // move, and each step of that repaints the whole page: they get a place
    // of their own.
    CClassicScrollBars::Apply(this);
    Bind(wxEVT_PAINT, &CZelvanCanvas::OnPaint, this);
    Bind(wxEVT_ERASE_BACKGROUND, &CZelvanCanvas::OnErase, this);
    // All scroll events end in one handler, which can then keep whatever depends on the scroll
    // position in step.
    for (const auto& type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                             wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
                             wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        Bind(type, &CZelvanCanvas::OnScroll, this);
    Bind(wxEVT_MOTION, &CZelvanCanvas::OnMouseMove, this);
    Bind(wxEVT_MOUSEWHEEL, &CZelvanCanvas::OnMouseWheel, this);
    Bind(wxEVT_LEFT_DOWN, &CZelvanCanvas::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CZelvanCanvas::OnLeftUp, this);
    Bind(wxEVT_LEFT_DCLICK, &CZelvanCanvas::OnLButtonDblClk, this);
    Bind(wxEVT_SIZE, &CZelvanCanvas::OnSize, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CZelvanCanvas::OnMouseCaptureLost, this);
    Bind(wxEVT_CONTEXT_MENU, &CZelvanCanvas::OnContextMenu, this);
    // The timer's id limits this to its own ticks; another timer on this window would not arrive
    // here.
    Bind(wxEVT_TIMER, &CZelvanCanvas::OnPropertySyncTimer, this, m_propertySyncTimer.GetId());

    // Commands of the canvas's own table (its popup menu reaches them here;
    // the main window forwards its menu's).
    Bind(wxEVT_MENU, &CZelvanCanvas::OnDelete, this, wxID_DELETE);
    // The four stacking commands have consecutive ids, which the loop over the update handlers
    // below relies on.
    Bind(wxEVT_MENU, &CZelvanCanvas::OnAlignMoveToFront, this, 12198);
    Bind(wxEVT_MENU, &CZelvanCanvas::OnAlignMoveToBack, this, 12199);
    Bind(wxEVT_MENU, &CZelvanCanvas::OnAlignMoveForward, this, 12200);
    Bind(wxEVT_MENU, &CZelvanCanvas::OnAlignMoveBack, this, 12201);
    Bind(wxEVT_MENU, &CZelvanCanvas::OnAlignGroup, this, 12238);
    Bind(wxEVT_MENU, &CZelvanCanvas::OnAlignUngroup, this, 12239);
    Bind(wxEVT_UPDATE_UI, &CZelvanCanvas::OnUpdateLock, this, 12205);
    Bind(wxEVT_UPDATE_UI, &CZelvanCanvas::OnUpdateLockAll, this, 12206);
    Bind(wxEVT_UPDATE_UI, &CZelvanCanvas::OnUpdateUnlockAll, this, 12207);
    Bind(wxEVT_UPDATE_UI, &CZelvanCanvas::OnUpdateGroup, this, 12238);
    Bind(wxEVT_UPDATE_UI, &CZelvanCanvas::OnUpdateUngroup, this, 12239);
    Bind(wxEVT_UPDATE_UI, &CZelvanCanvas::OnUpdateCopy, this, wxID_COPY);
    Bind(wxEVT_UPDATE_UI, &CZelvanCanvas::OnUpdateDelete, this, wxID_DELETE);
    // The stacking commands need a selection just as Copy does, so they share its update handler.
    for (int id = 12198; id <= 12201; ++id)
        Bind(wxEVT_UPDATE_UI, &CZelvanCanvas::OnUpdateCopy, this, id);
    Bind(wxEVT_MENU, &CZelvanCanvas::OnAddHorizontalRulerGuide, this, 12115);
    Bind(wxEVT_MENU, &CZelvanCanvas::OnAddVerticalRulerGuide, this, 12116);
    Bind(wxEVT_MENU, &CZelvanCanvas::OnClearAllRulerGuides, this, 12118);
    BindClipboardCommands();
    BindHotSpotCommands();
    Bind(wxEVT_KEY_DOWN, &CZelvanCanvas::OnKeyDown, this);
    Bind(wxEVT_MENU, &CZelvanCanvas::OnRestoreOriginalSize, this, 12215);
    Bind(wxEVT_UPDATE_UI, &CZelvanCanvas::OnUpdateRestoreOriginalSize, this, 12215);
    Bind(wxEVT_MENU, &CZelvanCanvas::OnFormatRulerGuides, this, 12117);
    Bind(wxEVT_MENU, &CZelvanCanvas::OnProperties, this, 12153);
    Bind(wxEVT_MENU, &CZelvanCanvas::OnObjectHtml, this, 12166);
    Bind(wxEVT_MENU, &CZelvanCanvas::OnPageHtml, this, 12175);
    BindTextCommands();
    BindTableCommands();
}

CZelvanCanvas::~CZelvanCanvas() = default;

// An editor that exists but is hidden does not count. When this returns true, m_pEditor is not
// null, and callers use it without a further test.
bool CZelvanCanvas::InEditMode() const
{
    return m_pEditor && m_pEditor->IsShown();
}

// Null without a view, and also when the view's document is of another class.
CZelvanDoc* CZelvanCanvas::GetDocument() const
{
    return m_pView ? wxDynamicCast(m_pView->GetDocument(), CZelvanDoc) : nullptr;
}

void CZelvanCanvas::OnPreviewInBrowser(wxCommandEvent& event)
{
    // The page shown is selected in the site manager before the document's command starts, here
    // and in the two commands that follow.
    SelectShownPageInSiteManager();
    if (CZelvanDoc* doc = GetDocument())
        doc->OnFilePreviewInBrowser(event.GetId());
}

void CZelvanCanvas::OnFilePublish(wxCommandEvent&)
{
    SelectShownPageInSiteManager();
    if (CZelvanDoc* doc = GetDocument())
        doc->OnFilePublish();
}

void CZelvanCanvas::OnFileSaveAsTemplate(wxCommandEvent&)
{
    SelectShownPageInSiteManager();
    if (CZelvanDoc* doc = GetDocument())
        doc->OnFileSaveAsTemplate();
}

// Switches the preview scope: 0 becomes 1, and any other value becomes 0. Both hooks must be set,
// since the new value depends on the old one.
void CZelvanCanvas::OnPreviewEntireWebsite(wxCommandEvent&)
{
    if (!CDocumentSettings::PreviewScope || !CDocumentSettings::SetPreviewScope)
        return;
    CDocumentSettings::SetPreviewScope(CDocumentSettings::PreviewScope() == 0 ? 1 : 0);
}

void CZelvanCanvas::OnUpdatePreviewEntireWebsite(wxUpdateUIEvent& event)
{
    event.Check(CDocumentSettings::PreviewScope && CDocumentSettings::PreviewScope() != 0);
}

// Points into the view's page item, so it is valid only while that page is shown. A result other
// than null also proves that m_pView and its page item are not null, which the callers rely on.
CZelvanPage* CZelvanCanvas::GetPage() const
{
    return m_pView && m_pView->m_pPageItem ? &m_pView->m_pPageItem->Page : nullptr;
}

std::vector<CZelvanObject*> CZelvanCanvas::GetSelection() const
{
    return m_pView ? m_pView->GetSelectedObjects() : std::vector<CZelvanObject*>();
}

// To be called after the objects have been changed, and once for a whole command: the snapshot
// records the page as it is now, and each further call would ask for another one.
void CZelvanCanvas::PageChanged(bool repaint)
{
    CZelvanPage* page = GetPage();
    if (!page)
        return;
    // Everything that reaches the saved page is unsaved work and one undo
    // step.
    if (CZelvanDoc* doc = GetDocument())
        doc->SetModified(m_pView->m_pPageItem);
    page->CheckPoint();
    if (repaint && m_pView)
        m_pView->OnUpdate(nullptr, nullptr);
}

void CZelvanCanvas::OnSelectAll(wxCommandEvent&)
{
    // While text is being edited the command selects the text and leaves the objects alone.
    if (InEditMode())
    {
        m_pEditor->SelectAll();
        return;
    }
    CZelvanPage* page = GetPage();
    if (!page)
        return;
    // A form stands for its fields (copy, move and delete take them with
    // it); selecting a field would take its form out of the selection.
    CZelvanDoc* doc = GetDocument();
    for (CZelvanObject* object : page->Objects)
    {
        // A ContainerID of -1 means no container. Only members of a form are skipped; an object in
        // another kind of container, or one that names itself, is still selected.
        CZelvanObject* container =
            object->ContainerID != -1 && doc ? doc->GetObjectFromID(m_pView->m_pPageItem, object->ContainerID) : nullptr;
        if (container && container != object && container->IsForm())
            continue;
        // True adds to the selection, so objects selected before stay selected.
        m_pView->Select(object, true);
    }
    m_pView->OnUpdate(nullptr, nullptr);
}

void CZelvanCanvas::OnLock(wxCommandEvent&)
{
    const std::vector<CZelvanObject*> selection = GetSelection();
    if (selection.empty())
        return;
    // The first selected object decides for all of them, so a mixed selection ends up uniform: if
    // the first is locked, all are unlocked.
    const bool locked = !selection.front()->Locked;
    for (CZelvanObject* object : selection)
        object->Locked = locked;
    PageChanged(false);
}

void CZelvanCanvas::OnUpdateLock(wxUpdateUIEvent& event)
{
    const std::vector<CZelvanObject*> selection = GetSelection();
    event.Enable(!selection.empty());
    if (selection.empty())
        return;
    // The label keeps its key, which a bare text would drop from the menu.
    event.SetText((selection.back()->Locked ? _("Un&lock") : _("&Lock")) + "\tCtrl+L");
}

void CZelvanCanvas::SetAllLocked(bool locked)
{
    CZelvanPage* page = GetPage();
    if (!page)
        return;
    for (CZelvanObject* object : page->Objects)
        object->Locked = locked;
    // No repaint is asked for, unlike the commands that change how objects are grouped or placed.
    PageChanged(false);
}

void CZelvanCanvas::OnLockAll(wxCommandEvent&)
{
    SetAllLocked(true);
}

void CZelvanCanvas::OnUnlockAll(wxCommandEvent&)
{
    SetAllLocked(false);
}

void CZelvanCanvas::OnUpdateLockAll(wxUpdateUIEvent& event)
{
    const CZelvanPage* page = GetPage();
    event.Enable(page && !page->Objects.empty());
}

void CZelvanCanvas::OnUpdateUnlockAll(wxUpdateUIEvent& event)
{
    OnUpdateLockAll(event);
}

void CZelvanCanvas::OnAlignGroup(wxCommandEvent&)
{
    CZelvanDoc* doc = GetDocument();
    const std::vector<CZelvanObject*> selection = GetSelection();
    if (!doc || !GetPage() || selection.empty())
        return;
    // One new id goes to the whole selection. An object holds a single GroupID, so selected
    // members leave their former groups, while members not selected keep the old id.
    const int group = doc->GetUniqueGroupID(m_pView->m_pPageItem);
    for (CZelvanObject* object : selection)
        object->GroupID = group;
    PageChanged(true);
}

void CZelvanCanvas::OnAlignUngroup(wxCommandEvent&)
{
    const std::vector<CZelvanObject*> selection = GetSelection();
    if (selection.empty())
        return;
    for (CZelvanObject* object : selection)
        object->GroupID = -1;
    PageChanged(true);
}

void CZelvanCanvas::OnUpdateGroup(wxUpdateUIEvent& event)
{
    event.Enable(GetPage() && !GetSelection().empty());
}

void CZelvanCanvas::OnUpdateUngroup(wxUpdateUIEvent& event)
{
    const std::vector<CZelvanObject*> selection = GetSelection();
    event.Enable(!selection.empty() && selection.front()->GroupID != -1);
}

void CZelvanCanvas::KillEditFocus()
{
    if (!InEditMode())
        return;
    // The members are cleared before the editor saves, so InEditMode is already false for any code
    // that runs during the save, and a nested call returns at once instead of destroying the
    // editor twice.
    CHtmlRichTextCtrl* editor = m_pEditor;
    m_pEditor = nullptr;
    m_pPlacedEditor = nullptr;
    try
    {
        // The object takes the text back; the editor goes after this event.
        editor->SaveAndDestroy();
    }
    catch (...)
    {
        // Editing ends all the same.
    }
}

namespace
{
// Moves the element at index within values as how asks; false when it stays.
template <typename List>
bool MoveInList(List& values, size_t index, CZelvanCanvas::Restack how)
{
    const size_t last = values.size() - 1;
    // Copied out before the erase, which would leave a reference pointing at another element.
    auto value = values[index];
    switch (how)
    {
    // Later elements are drawn over earlier ones, so the front is the end of the list. For A, B, C
    // and index 0, ToFront gives B, C, A and Forward gives B, A, C.
    case CZelvanCanvas::Restack::ToFront: // the end of the list
        if (index == last)
            return false;
        values.erase(values.begin() + index);
        values.push_back(value);
        return true;
    case CZelvanCanvas::Restack::ToBack: // the head of the list
        if (index == 0)
            return false;
        values.erase(values.begin() + index);
        values.insert(values.begin(), value);
        return true;
    case CZelvanCanvas::Restack::Forward: // swap with the next
        if (index == last)
            return false;
        std::swap(values[index], values[index + 1]);
        return true;
    case CZelvanCanvas::Restack::Back: // swap with the previous
        if (index == 0)
            return false;
        std::swap(values[index], values[index - 1]);
        return true;
    }
    return false;
}
} // namespace

// Restacks the first selected object only, even when several are selected. A form member is moved
// in the page's list and then within its form too, so that both orders follow the command.
void CZelvanCanvas::MoveFirstSelected(Restack how)
{
    const std::vector<CZelvanObject*> selection = GetSelection();
    CZelvanPage* page = GetPage();
    if (selection.empty() || !page)
        return;
    CZelvanObject* object = selection.front();
    auto& objects = page->Objects;
    // An object that is not in the page's own list cannot be restacked and ends the command
    // without an undo step.
    const auto at = std::find(objects.begin(), objects.end(), object);
    if (at == objects.end())
        return;
    const bool moved = MoveInList(objects, static_cast<size_t>(at - objects.begin()), how);
    // One step forward or back at the end of the list is no change; to the
    // front or back always counts as one.
    if (!moved && (how == Restack::Forward || how == Restack::Back))
        return;
    // wxDynamicCast gives null for a missing container or one that is not a form; then only the
    // page's list has changed.
    if (object->ContainerID != -1)
        if (CZelvanDoc* doc = GetDocument())
            if (auto* form = wxDynamicCast(doc->GetObjectFromID(m_pView->m_pPageItem, object->ContainerID), CWebForm))
            {
                switch (how)
                {
                case Restack::ToFront:
                    form->OnLayoutMovetoFront(object->ObjectID);
                    break;
                case Restack::ToBack:
                    form->OnLayoutMovetoBack(object->ObjectID);
                    break;
                case Restack::Forward:
                    form->OnLayoutMoveForward(object->ObjectID);
                    break;
                case Restack::Back:
                    form->OnLayoutMoveBack(object->ObjectID);
                    break;
                }
            }
    PageChanged(true);
    // The object manager is refreshed separately, after the new order is in place.
    GetDocumentHost().UpdateObjectManager();
}

void CZelvanCanvas::OnAlignMoveToFront(wxCommandEvent&)
{
    MoveFirstSelected(Restack::ToFront);
}

void CZelvanCanvas::OnAlignMoveToBack(wxCommandEvent&)
{
    MoveFirstSelected(Restack::ToBack);
}

void CZelvanCanvas::OnAlignMoveForward(wxCommandEvent&)
{
    MoveFirstSelected(Restack::Forward);
}

void CZelvanCanvas::OnAlignMoveBack(wxCommandEvent&)
{
    MoveFirstSelected(Restack::Back);
}

void CZelvanCanvas::OnDelete(wxCommandEvent& event)
{
    if (InEditMode())
    {
        // Skip lets the event go on, so that Delete reaches the text being edited.
        event.Skip();
        return;
    }
    // The tool is reset, the inspector's edit is dropped and the mouse is released before anything
    // is removed, so that no drag or open field goes on with an object that is about to disappear.
    CBaseTool::g_toolType = SelectToolID;
    GetDocumentHost().CancelInspectorEdit();
    if (HasCapture())
        ReleaseMouse();
    CZelvanDoc* doc = GetDocument();
    CZelvanPage* page = GetPage();
    if (!doc || !page)
        return;
    // The selected hotspot of an image map goes alone.
    CWebImageMap* map = GetSelectedImageMap();
    // -1 means no hotspot is selected; then the image map itself is deleted like any other object.
    if (map && map->m_selectedHotSpot != -1)
    {
        OnDeleteHotspot(event);
        return;
    }
    CZelvanPageItem* item = m_pView->m_pPageItem;
    // A form deletes its members with it: a selected member that went with
    // its form is no longer on the page and is not touched again.
    const CZelvanObjectList& onPage = item->Page.Objects;
    // GetSelection returns a copy, so removing objects does not disturb the loop. The order of the
    // tests matters: presence on the page is checked by address before Locked is read, and the
    // object's own Remove runs only after the document has let it go.
    for (CZelvanObject* object : GetSelection())
        if (std::find(onPage.begin(), onPage.end(), object) != onPage.end() && !object->Locked
            && doc->Remove(item, object))
            object->Remove(item);
    // The selection is emptied entirely, including locked objects that stayed on the page, so it
    // holds no pointer to a removed one.
    m_pView->m_selection.Clear();
    CheckObjectOverlaps();
    page->CheckPoint();
    doc->SetModified(item);
    GetDocumentHost().RefreshInspector(true);
    m_pView->OnUpdate(nullptr, nullptr);
}

void CZelvanCanvas::OnUpdateDelete(wxUpdateUIEvent& event)
{
    event.Enable(InEditMode() || (GetPage() && !m_pView->m_selection.IsEmpty()));
}

// Runs in a fixed order: end the special modes, note what is shown, clear the selection, load the
// snapshot, then bring the windows in line. The areas have to be noted before the selection is
// cleared, because they include its handles.
void CZelvanCanvas::RestoreSnapshot(bool undo)
{
    CZelvanPage* page = GetPage();
    if (!page)
        return;
    const bool cropping = m_bCropMode;
    CancelCropMode(false);
    // The page gets its document for the snapshot if it has none yet.
    if (!page->SnapshotDocument)
        page->SnapshotDocument = GetDocument();
    // Ending the tab-order mode takes no step of its own, so that Undo takes
    // back the edit before it; only numbers given in the mode that no
    // snapshot holds yet become a step, which Undo then takes back.
    const bool tabOrderMode = m_bTabOrderMode;
    // A count rather than a flag, so that a suspension already in force outside this call stays in
    // force after the decrement.
    ++page->SuspendCount;
    CancelTabOrderMode();
    --page->SuspendCount;
    if (tabOrderMode && CanvasPageDiffersFromSnapshot(*page))
        page->CheckPoint();
    const bool editingPoints = m_bEditPointsMode;
    // Like cropping and the tab-order mode, this mode changes what is seen on the page, so having
    // left it rules out the partial repaint below.
    CancelEditPointsMode();
    GetDocumentHost().CancelInspectorEdit();
    // What is shown now, to repaint only what the snapshot changes when the
    // page keeps its own properties and the order of the objects it keeps.
    const bool repaintChanges = !tabOrderMode && !cropping && !editingPoints;
    std::vector<std::pair<CZelvanObject*, wxRect>> shown;
    std::vector<wxRect> damaged;
    if (repaintChanges)
    {
        shown = CanvasShownObjects(*page);
        damaged = CanvasTrackerAreas(*m_pView);
    }
    // Compared after the load: if the virtual size has changed, repainting single areas is not
    // enough.
    const wxSize shownSize = GetVirtualSize();
    // The page's objects are rebuilt: no pointer into the old ones may stay.
    m_pView->m_selection.Clear();
    page->PageItem = m_pView->m_pPageItem;
    // A snapshot loaded changes the site as any edit does.
    const bool restored = undo ? page->Undo() : page->Redo();
    if (restored)
        if (CZelvanDoc* doc = GetDocument())
            doc->SetModified(m_pView->m_pPageItem);
    // Whether or not a snapshot was loaded, the windows follow the page.
    CheckObjectOverlaps();
    GetDocumentHost().UpdateObjectManager();
    UpdateRulers();
    // The tests run from left to right, so the areas are compared only when a partial repaint is
    // possible at all. If the order of the kept objects changed, the last test fails and the whole
    // view is updated instead.
    if (restored && repaintChanges && page->OnlyObjectsChanged() && GetVirtualSize() == shownSize
        && CanvasChangedAreas(shown, *page, damaged))
    {
        // Each area is copied because DocToClient converts it in place from page to window
        // coordinates, which RefreshRect expects.
        for (wxRect area : damaged)
        {
            m_pView->DocToClient(area);
            RefreshRect(area, true);
        }
    }
    else
        m_pView->OnUpdate(nullptr, nullptr);
    // Comes last, when the old objects are out of use and the page is complete again.
    GetDocumentHost().RefreshInspector(true);
}

void CZelvanCanvas::OnUndo(wxCommandEvent&)
{
    if (InEditMode())
    {
        // The editor has its own undo history, and the page's snapshots are not touched while it
        // is open, even when it has nothing left to undo.
        if (m_pEditor->CanUndo())
            m_pEditor->Undo();
        return;
    }
    RestoreSnapshot(true);
}

void CZelvanCanvas::OnRedo(wxCommandEvent&)
{
    if (InEditMode())
    {
        if (m_pEditor->CanRedo())
            m_pEditor->Redo();
        return;
    }
    RestoreSnapshot(false);
}

void CZelvanCanvas::OnUpdateUndo(wxUpdateUIEvent& event)
{
    CZelvanPage* page = GetPage();
    // Makes the same choice as OnUndo, so the menu item shows whether the history that would be
    // used has a step.
    event.Enable(InEditMode() ? m_pEditor->CanUndo() : page && page->CanUndo());
}

void CZelvanCanvas::OnUpdateRedo(wxUpdateUIEvent& event)
{
    CZelvanPage* page = GetPage();
    event.Enable(InEditMode() ? m_pEditor->CanRedo() : page && page->CanRedo());
}

void CZelvanCanvas::OnUpdateCopy(wxUpdateUIEvent& event)
{
    // In a text editor there must be text to copy; otherwise any selected object will do.
    event.Enable(InEditMode() ? m_pEditor->CanCopy() : m_pView && !m_pView->m_selection.IsEmpty());
}

// Common end of the align, space and centre commands, called once after all the objects have
// moved, so that one command is one undo step.
void CZelvanCanvas::GeometryChanged()
{
    PageChanged(true);
    CheckObjectOverlaps();
}

// The last selected object is the reference and stays as it is; the others take over one edge,
// size or centre line from it.
void CZelvanCanvas::OnAlign(unsigned int id)
{
    const std::vector<CZelvanObject*> selection = GetSelection();
    if (selection.size() < 2 || !GetPage())
        return;
    wxRect reference = selection.back()->Rect;
    NormalizeRect(reference);
    // The bound leaves out the last element, which is the reference.
    for (size_t i = 0; i + 1 < selection.size(); ++i)
    {
        wxRect rect = selection[i]->Rect;
        NormalizeRect(rect);
        switch (id)
        {
        case 12000: rect.x = reference.x; break;
        // Lines up the right edges: with a reference at x 100 that is 50 wide, an object 30 wide
        // moves to x 120, and both end at 150.
        case 12001: rect.x = reference.x + reference.width - rect.width; break;
        case 12002: rect.y = reference.y; break;
        case 12003: rect.y = reference.y + reference.height - rect.height; break;
        case 12004: rect.width = reference.width; break;
        case 12005: rect.height = reference.height; break;
        case 12006: rect.SetSize(reference.GetSize()); break;
        // Lines up the middles with each half rounded down: a reference at y 10 that is 41 high
        // and an object 20 high give 10 + 20 - 10 = 20.
        case 12007: rect.y = reference.y + reference.height / 2 - rect.height / 2; break;
        case 12008: rect.x = reference.x + reference.width / 2 - rect.width / 2; break;
        default: break;
        }
        selection[i]->MoveTo(rect, m_pView);
    }
    GeometryChanged();
}

// Spreads the objects between the first and the last along one axis. Both outer objects stay in
// place, so at least three are needed for one to move.
void CZelvanCanvas::OnAlignSpace(unsigned int id)
{
    std::vector<CZelvanObject*> objects = GetSelection();
    if (objects.size() < 3 || !GetPage())
        return;
    // Id 12011 spaces from left to right using x and width; any other id spaces from top to bottom
    // using y and height.
    const bool across = id == 12011;
    auto normalized = [](const CZelvanObject* object) {
        wxRect rect = object->Rect;
        NormalizeRect(rect);
        return rect;
    };
    auto start = [across](const wxRect& rect) { return across ? rect.x : rect.y; };
    auto extent = [across](const wxRect& rect) { return across ? rect.width : rect.height; };
    // Equal edges keep their selection order.
    std::stable_sort(objects.begin(), objects.end(), [&](CZelvanObject* a, CZelvanObject* b) {
        return start(normalized(a)) < start(normalized(b));
    });
    int total = 0;
    for (const CZelvanObject* object : objects)
        total += extent(normalized(object));
    const wxRect& first = objects.front()->Rect;
    const wxRect& last = objects.back()->Rect;
    // The room left between the outer edges once all extents are taken off. Widths 20, 30 and 20
    // at x 0, 25 and 100 give 100 + 20 - 1 - 70 - 0 = 49, and the gap is 49 / 2, cut to 24.
    // Objects that overlap can make the gap negative, and they are then spread with an overlap.
    const int space = start(last) + extent(last) - 1 - total - start(first);
    const int gap = static_cast<int>(static_cast<double>(space) / static_cast<double>(objects.size() - 1));
    const wxRect firstNormal = normalized(objects.front());
    // Continues the example: 0 + 20 + 24 - 1 puts the middle object at x 43.
    int next = start(firstNormal) + extent(firstNormal) + gap - 1;
    for (size_t i = 1; i + 1 < objects.size(); ++i)
    {
        wxRect rect = normalized(objects[i]);
        (across ? rect.x : rect.y) = next;
        // The rectangle is assigned directly here and does not go through MoveTo as in the other
        // align commands.
        objects[i]->Rect = rect;
        next += gap + extent(rect);
    }
    GeometryChanged();
}

void CZelvanCanvas::CentreSelection(bool vertically)
{
    const std::vector<CZelvanObject*> selection = GetSelection();
    CZelvanPage* page = GetPage();
    if (selection.empty() || !page)
        return;
    // The extreme start values are always replaced, because the selection is not empty at this
    // point.
    int low = INT_MAX;
    int high = INT_MIN;
    for (const CZelvanObject* object : selection)
    {
        wxRect rect = object->Rect;
        NormalizeRect(rect);
        low = std::min(low, vertically ? rect.y : rect.x);
        high = std::max(high, vertically ? rect.y + rect.height : rect.x + rect.width);
    }
    const int pageExtent = vertically ? page->PageSize.GetHeight() : page->PageSize.GetWidth();
    // One offset for all objects centres their common bounds and keeps their arrangement. On a
    // page 800 wide, objects spanning 100 to 300 get 400 - 100 - 100 = 200 and end up spanning 300
    // to 500.
    const int offset = pageExtent / 2 - (high - low) / 2 - low;
    for (CZelvanObject* object : selection)
    {
        wxRect rect = object->Rect;
        NormalizeRect(rect);
        (vertically ? rect.y : rect.x) += offset;
        object->MoveTo(rect, m_pView);
    }
    GeometryChanged();
}

void CZelvanCanvas::OnAlignVertical(wxCommandEvent&)
{
    CentreSelection(true);
}

void CZelvanCanvas::OnAlignHorizontal(wxCommandEvent&)
{
    CentreSelection(false);
}

void CZelvanCanvas::OnUpdateAlign(wxUpdateUIEvent& event)
{
    // Matches the minimum of two in OnAlign; OnAlignSpace tests for its third object itself.
    event.Enable(m_pView && m_pView->m_selection.GetCount() > 1);
}
