/*
 * Paints the current page of a document on a canvas and keeps the list of selected objects.
 * OnCreate ties the view to the editor's frame and canvas, OnInitialUpdate picks a page, and
 * m_pPageItem then decides what is painted and searched. Select and Deselect compare the selected
 * areas before and after a change, so that little is repainted, and then inform the panes;
 * SelectWithinRectEx edits the list directly. Objects are held in page coordinates, which differ
 * from window coordinates by the canvas's scroll offset.
 */
#include "editor/ZelvanView.h"

#include "document/ZelvanImage.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "editor/RulerWindow.h"
#include "editor/ZelvanCanvas.h"
#include "html/HtmlRichTextCtrl.h"
#include "foundation/BitmapFunctions.h"
#include "foundation/Geometry.h"
#include "document/GuideLine.h"
#include "document/ZelvanPage.h"
#include "foundation/PictureHeader.h"
#include "foundation/ShadowBlur.h"
#include "document/ZelvanDoc.h"
#include "editor/BaseTool.h"
#include "editor/CanvasCommandIds.h"
#include "editor/EditorHost.h"

#include "document/DocumentHost.h"
#include "document/DocumentSettings.h"
#include "editor/EditorSettings.h"
#include "objects/forms/WebForm.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(CZelvanView, wxView);

namespace
{
CPageView* ZelvanPageView(CZelvanView* view)
{
    // The implicit conversion adjusts the pointer when CPageView is not the first base class,
    // which a plain reinterpretation of the address would not do.
    return view;
}
} // namespace

CZelvanView::CZelvanView()
    : m_pFrame(nullptr)
    , m_pCanvas(nullptr)
    , m_bLockSelection(false)
    , m_bSelectionOnlyUpdate(false)
    , m_pPageItem(nullptr)
    , m_pBackgroundImage(nullptr)
    , m_pBackgroundTile(nullptr)
{
    // The model reaches views through the page view; every view is made here.
    CPageView::ViewCast = &ZelvanPageView;
}

CZelvanView::~CZelvanView()
{
    // A canvas that outlives its view (a timer still pending) must not reach it.
    if (m_pCanvas && m_pCanvas->m_pView == this)
        m_pCanvas->m_pView = nullptr;
    delete m_pBackgroundImage;
    delete m_pBackgroundTile;
    // Forgets the pointers only: a wxList does not delete its contents unless told to.
    m_selection.Clear();
}

bool CZelvanView::OnCreate(wxDocument*, long)
{
    CEditorHost& host = GetEditorHost();
    wxFrame* frame = host.GetEditorFrame();
    // Without a frame the view still counts as created. It then has no canvas, which is why so
    // many methods here test m_pCanvas first.
    if (!frame)
        return true;
    m_pFrame = frame;
    SetFrame(frame);
    m_pCanvas = host.GetEditorCanvas();
    if (m_pCanvas)
        m_pCanvas->m_pView = this;
    Activate(true);
    return true;
}

bool CZelvanView::OnClose(bool)
{
    // The document is asked before anything is detached, so a refused close leaves the view
    // working as before.
    if (GetDocument() && !GetDocument()->Close())
        return false;
    // OnCreate of another view may have taken the canvas over in the meantime; its pointer must
    // not be cleared from here.
    if (m_pCanvas && m_pCanvas->m_pView == this)
        m_pCanvas->m_pView = nullptr;
    m_pCanvas = nullptr;
    // The selection and the page item point into the document being closed, so both are dropped
    // now.
    m_selection.Clear();
    m_pPageItem = nullptr;
    if (m_pFrame)
        m_pFrame->SetTitle(wxTheApp ? wxTheApp->GetAppDisplayName() : wxString());
    SetFrame(nullptr);
    m_pFrame = nullptr;
    Activate(false);
    return true;
}

CZelvanPageItem* CZelvanView::FindFirstPage(CZelvanPageItem* item)
{
    CZelvanDoc* doc = wxDynamicCast(GetDocument(), CZelvanDoc);
    if (!item && !doc)
        return nullptr;
    // Searches depth first in list order, with a null item standing for the document's top level.
    // For a folder holding page P followed by page Q, the result is P, because the folder's
    // children are tried before its next sibling.
    for (CZelvanPageItem* child : item ? item->Items : doc->PageItems)
    {
        if (!child)
            continue;
        if (child->IsPage())
            return child;
        if (CZelvanPageItem* found = FindFirstPage(child))
            return found;
    }
    return nullptr;
}

void CZelvanView::OnInitialUpdate()
{
    // A page item set before this call is kept; the search is only the fallback.
    if (!m_pPageItem)
        m_pPageItem = FindFirstPage(nullptr);
    // Has to come before SetPageSize, which schedules the object size update only while nothing is
    // selected.
    m_selection.Clear();
    if (m_pPageItem)
    {
        CZelvanPage& page = m_pPageItem->Page;
        SetPageSize(page.GetSizeInUse(), true);
        page.CheckPoint();
    }
    LoadBackground(false);
    OnUpdate(nullptr, nullptr);
    CBaseTool::g_toolType = ID_TOOL_SELECT;

    CEditorHost& host = GetEditorHost();
    // The tool display and the panes belong to the editor's current canvas, so a view on another
    // canvas leaves them alone.
    if (m_pCanvas && host.GetEditorCanvas() == m_pCanvas)
    {
        host.ShowCurrentTool();
        host.ShowSelectionInInspector(this);
        host.RefreshObjectManager();
    }
}

namespace
{
// The editor aids the view reads; the application's when there is one.
struct ViewAids
{
    bool showGrid = false;
    bool gridOnTop = false;
    int horzSpace = 10;
    int vertSpace = 10;
    wxColour gridColor = *wxBLACK;
    bool showGuides = true;
    bool guidesOnTop = false;
    wxColour guideColor = *wxBLACK;
    bool showOutlines = false;
};

ViewAids ViewAidsNow()
{
    // Starts from the defaults of ViewAids. Each setting is a hook that may be unset, so it is
    // tested before it is called and the default stays where there is none.
    ViewAids aids;
    if (CEditorSettings::ShowGrid)
        aids.showGrid = CEditorSettings::ShowGrid();
    if (CEditorSettings::GridOnTop)
        aids.gridOnTop = CEditorSettings::GridOnTop();
    if (CEditorSettings::HorzSpace)
        aids.horzSpace = CEditorSettings::HorzSpace();
    if (CEditorSettings::VertSpace)
        aids.vertSpace = CEditorSettings::VertSpace();
    if (CEditorSettings::GridColor)
        aids.gridColor = CEditorSettings::GridColor();
    if (CEditorSettings::ShowRulerGuides)
        aids.showGuides = CEditorSettings::ShowRulerGuides();
    if (CEditorSettings::RulerGuidesOnTop)
        aids.guidesOnTop = CEditorSettings::RulerGuidesOnTop();
    if (CEditorSettings::GuideColor)
        aids.guideColor = CEditorSettings::GuideColor();
    // Kinds draw outlines too: the setting is the model's.
    if (CDocumentSettings::ShowOutlines)
        aids.showOutlines = CDocumentSettings::ShowOutlines();
    return aids;
}

wxRect ViewPaintedArea(CZelvanObject* object)
{
    // OnDraw uses this area to skip objects, while InvalObj and SelectionAreas use it to ask for
    // repaints. They have to agree on it, or an object could be invalidated and then skipped.
    return CObjectPictureCache::PaintedArea(object);
}
} // namespace

CZelvanDoc* CZelvanView::GetZelvanDoc() const
{
    return wxDynamicCast(GetDocument(), CZelvanDoc);
}

CZelvanView* CZelvanView::GetZelvanView()
{
    return this;
}

CZelvanPageItem* CZelvanView::GetPageItem() const
{
    return m_pPageItem;
}

void CZelvanView::SetPageItem(CZelvanPageItem* item)
{
    m_pPageItem = item;
}

void CZelvanView::CheckObjectOverlaps()
{
    if (m_pCanvas)
        m_pCanvas->CheckObjectOverlaps();
}

wxSize CZelvanView::GetCanvasClientSize() const
{
    return m_pCanvas ? m_pCanvas->GetClientSize() : wxSize(0, 0);
}

int CZelvanView::GetMouseModifiers() const
{
    return m_pCanvas ? m_pCanvas->GetMouseModifiers() : 0;
}

void CZelvanView::KillEditFocus()
{
    if (m_pCanvas)
        m_pCanvas->KillEditFocus();
}

wxWindow* CZelvanView::TextEditorParent() const
{
    // Null while an editor is already open, since the canvas keeps track of one text editor at a
    // time.
    return m_pCanvas && !m_pCanvas->m_pEditor ? m_pCanvas : nullptr;
}

void CZelvanView::SetTextEditor(CHtmlRichTextCtrl* editor)
{
    if (!m_pCanvas)
        return;
    m_pCanvas->m_pEditor = editor;
    // The editor is a window of its own and receives the wheel events over it, so they are bound
    // to the canvas's handler. A null editor just clears the canvas's pointer.
    if (editor)
        editor->Bind(wxEVT_MOUSEWHEEL, &CZelvanCanvas::OnTextEditorWheel, m_pCanvas);
}

wxPoint CZelvanView::ScrollOffset() const
{
    return m_pCanvas ? m_pCanvas->GetScrollPosition() : wxPoint(0, 0);
}

void CZelvanView::OnDraw(wxDC* dc)
{
    if (!dc || !m_pPageItem)
        return;
    CZelvanPage& page = m_pPageItem->Page;
    const ViewAids aids = ViewAidsNow();
    const wxSize virtualSize = m_pCanvas ? m_pCanvas->GetVirtualSize() : dc->GetSize();
    wxRect area(0, 0, virtualSize.x, virtualSize.y);

    // Objects wholly outside the area being repainted are not drawn.
    wxRect clip;
    dc->GetClippingBox(clip);
    // An empty clipping box is read as no clipping, and the whole virtual area is painted.
    const bool clipped = !clip.IsEmpty();

    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->SetBrush(wxBrush(page.BackgroundColor, wxBRUSHSTYLE_SOLID));
    // This fill is the lowest layer. It shows wherever the background picture or gradient does not
    // cover the page.
    dc->DrawRectangle(clipped ? clip : area);

    DrawBackground(dc);
    if (aids.showGrid && !aids.gridOnTop)
        DrawGrid(dc);
    if (aids.showGuides && !aids.guidesOnTop)
        DrawGuideLines(dc, area);

    // Each object from the picture kept of its drawing while that is valid.
    m_pictures.BeginPaint(m_pPageItem, this, dc);
    for (CZelvanObject* object : page.Objects)
    {
        if (!object)
            continue;
        // Set before the visibility test, so hidden objects get their view as well.
        object->View = this;
        if (!object->IsVisible())
            continue;
        // A ContainerID of -1 means that the object is in no container. Objects with a container
        // are not drawn by this loop; they pass through it for their outline alone.
        if (clipped && object->ContainerID == -1 && !ViewPaintedArea(object).Intersects(clip))
            continue;
        if (object->ContainerID == -1)
            m_pictures.Draw(object, dc);
        if (aids.showOutlines)
            object->DrawOutline(dc);
    }
    m_pictures.EndPaint();
    // Comes after all objects, so that the handles of a selected object are not hidden by one
    // lying above it.
    DrawTrackers(dc);

    if (aids.showGuides && aids.guidesOnTop)
        DrawGuideLines(dc, area);
    if (aids.showGrid && aids.gridOnTop)
        DrawGrid(dc);
    DrawToolFeedback(dc, area);
}

void CZelvanView::DrawTrackers(wxDC* dc)
{
    std::vector<int> groupsDrawn;
    for (wxObject* entry : m_selection)
    {
        auto* object = static_cast<CZelvanObject*>(entry);
        if (!object->IsVisible())
            continue;
        if (object->GroupID == -1)
        {
            object->DrawTracker(dc, TrackerSelected);
            continue;
        }
        // One tracker around the selected members of the group.
        if (std::find(groupsDrawn.begin(), groupsDrawn.end(), object->GroupID) != groupsDrawn.end())
            continue;
        groupsDrawn.push_back(object->GroupID);
        // The extremes give way to the first member's edges; object itself is in the selection, so
        // there is at least one. Members at (10,10) sized 20x20 and (50,30) sized 10x10 give left
        // 10, top 10, right 59 and bottom 39. Edges are inclusive, hence the + 1 below: the
        // outline is 50 wide and 30 high.
        int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
        for (wxObject* otherEntry : m_selection)
        {
            auto* other = static_cast<CZelvanObject*>(otherEntry);
            if (other->GroupID != object->GroupID)
                continue;
            const wxRect r = other->GetPosition();
            left = std::min(left, r.x);
            top = std::min(top, r.y);
            right = std::max(right, r.x + r.width - 1);
            bottom = std::max(bottom, r.y + r.height - 1);
        }
        CZelvanObject outline(wxRect(left, top, right - left + 1, bottom - top + 1));
        // The temporary object only lends its rectangle to the tracker drawing. The qualified call
        // picks the base class's version without virtual dispatch.
        outline.CZelvanObject::DrawTracker(dc, TrackerSelected);
    }
}

void CZelvanView::DrawToolFeedback(wxDC* dc, const wxRect& area)
{
    const ViewAids aids = ViewAidsNow();
    // An empty rectangle means that no selection band is being dragged.
    if (m_rcNetSelect.width > 0 && m_rcNetSelect.height > 0)
    {
        const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
        dc->SetPen(wxPen(highlight, 1, wxPENSTYLE_SOLID));
        dc->SetBrush(wxBrush(wxColour(highlight.Red(), highlight.Green(), highlight.Blue(), 75)));
        dc->DrawRectangle(m_rcNetSelect.x, m_rcNetSelect.y, m_rcNetSelect.width + 1, m_rcNetSelect.height + 1);
    }
    if (m_rcGuidePreview.width > 0 && m_rcGuidePreview.height > 0)
    {
        dc->SetPen(wxPen(aids.guideColor, 1, wxPENSTYLE_DOT));
        dc->SetBrush(*wxTRANSPARENT_BRUSH);
        // The shape of the preview gives its direction: narrower than 2 pixels means a vertical
        // guide, anything else a horizontal one. The line runs across the whole area, whatever the
        // length of the rectangle.
        if (m_rcGuidePreview.width < 2)
            dc->DrawLine(m_rcGuidePreview.x, area.y, m_rcGuidePreview.x, area.y + area.height - 1);
        else
            dc->DrawLine(area.x, m_rcGuidePreview.y, area.x + area.width - 1, m_rcGuidePreview.y);
    }
    // Either of the first two points at (0,0) means that there is no rotation to show.
    if (m_ptRotation[0] != wxPoint(0, 0) && m_ptRotation[1] != wxPoint(0, 0))
    {
        const wxPoint scroll = ScrollOffset();
        dc->SetPen(wxPen(aids.guideColor, 1, wxPENSTYLE_DOT));
        dc->SetBrush(*wxTRANSPARENT_BRUSH);
        // The scroll offset is added to each point, the same shift that ClientToDoc makes.
        dc->DrawPolygon(4, m_ptRotation, scroll.x, scroll.y, wxODDEVEN_RULE);
    }
}

void CZelvanView::DrawGrid(wxDC* dc)
{
    if (!dc || !m_pCanvas)
        return;
    const ViewAids aids = ViewAidsNow();
    // The lower bound of 4 also protects the divisions and the loops below, where a spacing of 0
    // would divide by zero or never advance.
    const int sx = std::max(aids.horzSpace, 4);
    const int sy = std::max(aids.vertSpace, 4);
    const wxSize virtualSize = m_pCanvas->GetVirtualSize();
    // Only the dots inside the area being repainted are drawn.
    wxRect clip;
    dc->GetClippingBox(clip);
    if (clip.IsEmpty())
        clip = wxRect(0, 0, virtualSize.x, virtualSize.y);
    // Rounds down to a multiple of the spacing, so a partial repaint hits the same dots as a full
    // one. With a spacing of 10 and a clip starting at 37, the first column is 30.
    const int firstX = std::max(0, clip.x / sx * sx);
    const int firstY = std::max(0, clip.y / sy * sy);
    const int endX = std::min(virtualSize.x, clip.x + clip.width + 1);
    const int endY = std::min(virtualSize.y, clip.y + clip.height + 1);
    dc->SetPen(wxPen(aids.gridColor, 1, wxPENSTYLE_SOLID));
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    // DrawLine leaves out its end point, so each of these short lines sets a single dot.
    for (int y = firstY; y < endY; y += sy)
        for (int x = firstX; x < endX; x += sx)
            dc->DrawLine(x, y, x + 1, y + 1);
}

void CZelvanView::DrawGuideLines(wxDC* dc, wxRect& area)
{
    if (!dc || !m_pPageItem)
        return;
    const ViewAids aids = ViewAidsNow();
    dc->SetPen(wxPen(aids.guideColor, 1, wxPENSTYLE_DOT));
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    // Guides are stored with the page as one coordinate each; the caller's area supplies the
    // length of the line.
    for (const CGuideLine& guide : m_pPageItem->Page.Guides)
    {
        if (guide.Horizontal)
            dc->DrawLine(area.x, guide.Position, area.x + area.width - 1, guide.Position);
        else
            dc->DrawLine(guide.Position, area.y, guide.Position, area.y + area.height - 1);
    }
}

void CZelvanView::OnUpdate(wxView*, wxObject*)
{
    if (!m_pCanvas)
        return;
    if (m_bSelectionOnlyUpdate)
    {
        // The earlier areas are not known here, so an empty list stands for them: the current
        // selection is repainted, and with nothing selected there is no repaint at all.
        RefreshSelectionChange({});
        return;
    }
    m_pCanvas->Refresh(true);
}

void CZelvanView::OnChangeFilename()
{
    wxDocument* doc = GetDocument();
    if (!m_pFrame || !doc)
        return;
    // A modified document gets its star inside the brackets, so one called shop ends the title
    // with [shop*].
    wxString title = "Orvelle [" + doc->GetUserReadableName();
    if (doc->IsModified())
        title += "*";
    m_pFrame->SetTitle(title + "]");
}

bool CZelvanView::IsSelected(const wxObject* object) const
{
    // Find takes a pointer to non-const but only compares it, so the cast changes nothing in the
    // object.
    return m_selection.Find(const_cast<wxObject*>(object)) != nullptr;
}

CZelvanObject* CZelvanView::GetSelected(size_t index) const
{
    if (index >= m_selection.GetCount())
        return nullptr;
    // Item() walks the list from its head; to go through the whole selection, GetSelectedObjects
    // is cheaper.
    return static_cast<CZelvanObject*>(m_selection.Item(index)->GetData());
}

std::vector<CZelvanObject*> CZelvanView::GetSelectedObjects() const
{
    // A snapshot of the pointers, so the caller may change the selection while looping over it.
    std::vector<CZelvanObject*> objects;
    objects.reserve(m_selection.GetCount());
    for (wxObject* object : m_selection)
        objects.push_back(static_cast<CZelvanObject*>(object));
    return objects;
}

// Handles a click in tab order mode. True means that the click is used up and Select leaves both
// the mode and the selection as they are; false lets Select end the mode and select the object as
// usual. It uses m_pCanvas without a test, so the caller has to make sure there is one.
bool CZelvanView::NumberTabOrder(CZelvanObject* object)
{
    if (object->IsKindOf(wxCLASSINFO(CWebForm)))
        return true;
    if (object->ContainerID == -1)
        return false;
    CZelvanDoc* doc = GetZelvanDoc();
    auto* form = doc ? wxDynamicCast(doc->GetObjectFromID(m_pPageItem, object->ContainerID), CWebForm) : nullptr;
    // A member that takes no tab index still uses up the click, so a miss inside a form does not
    // end the mode.
    if (!HasTabIndex(object) || !form)
        return true;
    std::vector<CZelvanObject*> members;
    for (int id : form->MemberIds)
        if (CZelvanObject* member = doc->GetObjectFromID(m_pPageItem, id))
            if (HasTabIndex(member))
                members.push_back(member);
    // Numbering starts over once each member could have had a number. With three members, a
    // counter of 3 is still given out, while 4 goes back to 1.
    if (static_cast<int>(members.size()) < m_pCanvas->m_nNextTabIndex)
        m_pCanvas->m_nNextTabIndex = 1;
    object->TabIndex = wxString::Format("%d", m_pCanvas->m_nNextTabIndex++);
    // Keeps numbers unique in the form: a member that held the number just given out loses its own
    // and stays blank until it is clicked.
    for (CZelvanObject* member : members)
        if (member != object && member->TabIndex == object->TabIndex)
            member->TabIndex.clear();
    OnUpdate(nullptr, nullptr);
    return true;
}

void CZelvanView::Select(CZelvanObject* object, bool add)
{
    // While the selection is locked the call does nothing at all, not even end an edit.
    if (m_bLockSelection)
        return;
    // Ending an in-place edit gives the object its text back: the page changes.
    const bool pageChanges = m_pCanvas && m_pCanvas->InEditMode();
    // Taken before the edit ends and the list changes, since these are the places where old
    // handles have to be erased.
    const std::vector<wxRect> before = SelectionAreas();
    if (m_pCanvas)
        m_pCanvas->KillEditFocus();
    GetDocumentHost().CancelInspectorEdit();

    // Must stand before the cancel calls below, because CancelTabOrderMode would end the numbering
    // after its first click.
    if (m_pCanvas && m_pCanvas->m_bTabOrderMode && object && NumberTabOrder(object))
        return;
    if (m_pCanvas)
    {
        m_pCanvas->CancelCropMode(false);
        m_pCanvas->CancelTabOrderMode();
        m_pCanvas->CancelEditPointsMode();
    }
    GetDocumentHost().CancelInspectorEdit();

    if (!add)
        m_selection.Clear();
    // Worked out after the list may have been cleared, so a plain click on an object that is
    // already selected adds it again, while an adding click on it changes nothing.
    const bool adds = object && !IsSelected(object) && object->IsVisible();
    if (adds)
        AddToSelection(object);
    // Ending an edit can alter more than the handles, so the comparison of areas is not enough and
    // the whole canvas is repainted.
    if (pageChanges)
        OnUpdate(nullptr, nullptr);
    else
        RefreshSelectionChange(before);
    // An adding call that added nothing leaves the panes as they are. A call without add goes on
    // even for a null object, since it may have emptied the selection.
    if (!adds && add)
        return;
    // Every way through the rules ends here: the inspector never keeps the
    // rows of an object that is no longer the first selected one.
    TellPanesOfSelection();
}

std::vector<wxRect> CZelvanView::SelectionAreas() const
{
    // Each selected object (its drawing may show that it is selected) with
    // its handles; a group's one tracker around its selected members.
    std::vector<wxRect> areas;
    std::vector<int> groups;
    for (wxObject* entry : m_selection)
    {
        auto* object = static_cast<CZelvanObject*>(entry);
        areas.push_back(ViewPaintedArea(object));
        if (object->GroupID == -1 || std::find(groups.begin(), groups.end(), object->GroupID) != groups.end())
            continue;
        groups.push_back(object->GroupID);
        // Starts empty and takes the first member's rectangle as it is, so that a union with the
        // origin cannot stretch the outline.
        wxRect outline;
        for (wxObject* otherEntry : m_selection)
        {
            auto* other = static_cast<CZelvanObject*>(otherEntry);
            if (other->GroupID == object->GroupID)
                outline = outline.IsEmpty() ? other->GetPosition() : outline.Union(other->GetPosition());
        }
        // A temporary object of the group's size, so the room for its handles is worked out in the
        // same way as for a real object.
        CZelvanObject tracker(outline);
        areas.push_back(ViewPaintedArea(&tracker));
    }
    return areas;
}

void CZelvanView::RefreshSelectionChange(const std::vector<wxRect>& before)
{
    if (!m_pCanvas)
        return;
    std::vector<wxRect> areas = SelectionAreas();
    // Equal lists mean the same areas in the same order, so nothing visible has changed. Selecting
    // the sole selected object again ends here without a repaint.
    if (areas == before)
        return;
    // The old areas are needed to erase handles that are gone, the new ones to draw those that
    // have appeared.
    areas.insert(areas.end(), before.begin(), before.end());
    for (wxRect area : areas)
    {
        DocToClient(area);
        m_pCanvas->RefreshRect(area, true);
    }
}

void CZelvanView::TellPanesOfSelection()
{
    // The inspector and the Object Manager follow the main window's canvas.
    CEditorHost& host = GetEditorHost();
    if (m_pCanvas && host.GetEditorCanvas() == m_pCanvas)
    {
        host.ShowSelectionInInspector(this);
        host.ShowSelectionInObjectManager(this);
    }
}

void CZelvanView::AddToSelection(CZelvanObject* object)
{
    if (object->GroupID != -1)
    {
        // The object passed in goes first, so in an empty selection it becomes the first selected
        // one, ahead of the rest of its group. Grouped objects skip the form and container rules
        // below.
        m_selection.Append(object);
        if (!m_pPageItem)
            return;
        for (CZelvanObject* other : m_pPageItem->Page.Objects)
        {
            // A member already selected (a live rubber band takes members
            // one by one) is not listed twice, or a drag would move it twice.
            if (other && other != object && other->GroupID == object->GroupID && !IsSelected(other))
                m_selection.Append(other);
        }
        return;
    }
    CZelvanDoc* doc = GetZelvanDoc();
    // A form and its members are not selected side by side: adding the form drops its members, and
    // adding a member further down drops its container.
    if (auto* form = wxDynamicCast(object, CWebForm))
    {
        if (doc)
            for (int id : form->MemberIds)
                if (CZelvanObject* member = doc->GetObjectFromID(m_pPageItem, id))
                    Unselect(member);
    }
    if (object->ContainerID != -1 && doc)
    {
        if (CZelvanObject* container = doc->GetObjectFromID(m_pPageItem, object->ContainerID))
        {
            Unselect(container);
            wxRect real = object->GetRealRect();
            // Lets a one pixel thin object touch its container by its far edge. At x 99 with width
            // 1 it misses a container starting at 100; widened to 2 it covers 99 and 100 and meets
            // it.
            if (real.width == 1)
                real.width = 2;
            if (real.height == 1)
                real.height = 2;
            // A member lying wholly outside its container is not added, although the container has
            // been unselected by now.
            if (!real.Intersects(container->Rect))
                return;
        }
    }
    m_selection.Append(object);
}

void CZelvanView::Deselect(CZelvanObject* object)
{
    const std::vector<wxRect> before = SelectionAreas();
    // An object that was not selected causes neither a repaint nor a message to the panes.
    if (!Unselect(object))
        return;
    RefreshSelectionChange(before);
    // While the selection is locked its owner tells the panes when done.
    if (!m_bLockSelection)
        TellPanesOfSelection();
}

bool CZelvanView::Unselect(CZelvanObject* object)
{
    if (!object || !IsSelected(object))
        return false;
    // Takes the entry out of the list and does not delete the object. Repainting is left to the
    // caller, since AddToSelection uses this in the middle of a larger change.
    m_selection.DeleteObject(object);
    return true;
}

void CZelvanView::Remove(CZelvanObject* object)
{
    // Changes the list alone: unlike Deselect it neither repaints nor tells the panes.
    m_selection.DeleteObject(object);
}

void CZelvanView::SelectWithinRect(wxRect rect, bool selectEnclosedForms)
{
    if (!m_pPageItem)
        return;
    ClientToDoc(rect);
    // A copy: selecting never changes the page, but stays safe if it did.
    const std::vector<CZelvanObject*> objects(m_pPageItem->Page.Objects.begin(), m_pPageItem->Page.Objects.end());
    // Goes through Select, so groups come in whole and a form gives way to its members. What was
    // selected before stays, subject to the same rules.
    for (CZelvanObject* object : objects)
        if (object && object->Intersects(rect))
            Select(object, true);
    if (selectEnclosedForms)
    {
        // In the first pass a form may have been dropped in favour of its members. This second
        // pass selects the enclosed forms again, and each of them drops its members in turn.
        for (CZelvanObject* object : objects)
            if (object && object->IsKindOf(wxCLASSINFO(CWebForm)) && object->InRect(rect))
                Select(object, true);
        return;
    }
    CZelvanDoc* doc = GetZelvanDoc();
    // The rectangle's position is its top left corner. The object found there is taken out again
    // unless it is a form.
    CZelvanObject* under = doc ? doc->ObjectAt(m_pPageItem, rect.GetPosition()) : nullptr;
    if (under && !under->IsKindOf(wxCLASSINFO(CWebForm)))
        Deselect(under);
}

void CZelvanView::SelectWithinRectEx(wxRect rect)
{
    if (!m_pPageItem)
        return;
    // From here on the selection is made to match exactly the objects that touch the rectangle.
    // The list is edited directly, so the group and container rules of Select do not apply and the
    // panes are not told.
    ClientToDoc(rect);
    const auto repaint = [this](CZelvanObject* object) {
        wxRect area = object->GetPosition();
        // Grows the rectangle by 5 pixels on each side: 100x40 becomes 110x50.
        area.Inflate(5);
        DocToClient(area);
        if (m_pCanvas)
            m_pCanvas->RefreshRect(area);
    };
    for (wxList::compatibility_iterator node = m_selection.GetFirst(); node;)
    {
        // Fetched before Erase, which destroys the node and its link to the next one.
        wxList::compatibility_iterator next = node->GetNext();
        auto* object = static_cast<CZelvanObject*>(node->GetData());
        if (!object->Intersects(rect))
        {
            m_selection.Erase(node);
            repaint(object);
        }
        node = next;
    }
    for (CZelvanObject* object : m_pPageItem->Page.Objects)
    {
        if (object && object->Intersects(rect) && !IsSelected(object))
        {
            m_selection.Append(object);
            repaint(object);
        }
    }
}

void CZelvanView::InvalObj(CZelvanObject* object)
{
    if (!m_pCanvas)
        return;
    // A null object stands for the whole canvas.
    if (!object)
    {
        m_pCanvas->Refresh(true);
        return;
    }
    wxRect area = ViewPaintedArea(object);
    DocToClient(area);
    m_pCanvas->RefreshRect(area, true);
}

void CZelvanView::ClientToDoc(wxPoint& point) const
{
    // With the canvas scrolled down by 200, the window point (10,20) is the page point (10,220).
    // DocToClient is the exact reverse; there is no scaling in either direction.
    point += ScrollOffset();
}

void CZelvanView::ClientToDoc(wxRect& rect) const
{
    rect.Offset(ScrollOffset());
}

void CZelvanView::DocToClient(wxPoint& point) const
{
    point -= ScrollOffset();
}

void CZelvanView::DocToClient(wxRect& rect) const
{
    const wxPoint offset = ScrollOffset();
    rect.Offset(-offset.x, -offset.y);
}

int CZelvanView::GetClosestGuideline(int position, bool horizontal) const
{
    if (!m_pPageItem)
        return position;
    int closest = position;
    // A guide must be nearer than this to count. When none is, the position itself comes back,
    // which looks the same as a guide lying exactly there, so the caller has to judge the
    // distance.
    long long best = 32767;
    for (const CGuideLine& guide : m_pPageItem->Page.Guides)
    {
        if (guide.Horizontal != horizontal)
            continue;
        // Computed in 64 bits because the difference of two far apart int positions may not fit an
        // int.
        const long long distance = std::llabs(static_cast<long long>(guide.Position) - position);
        // For position 100 and guides at 90 and 105 the distances are 10 and 5, so 105 wins. On a
        // tie the guide listed first is kept.
        if (distance < best)
        {
            best = distance;
            closest = guide.Position;
        }
    }
    return closest;
}

void CZelvanView::SetPageSize(wxSize size, bool updateRulers)
{
    if (!m_pCanvas)
        return;
    // A page sized by far objects (any rectangle may come from a file) must
    // not overflow the margin's sum.
    const int width = std::clamp(size.GetWidth(), 10, INT_MAX - 25) + 25;
    // A height of 600 gives 625, 0 is raised to 10 and gives 35, and the largest int is lowered
    // first, so that the sum is just INT_MAX.
    const int height = std::clamp(size.GetHeight(), 10, INT_MAX - 25) + 25;
    m_pCanvas->SetVirtualSize(width, height);
    if (updateRulers)
        m_pCanvas->UpdateRulers();
    if (m_selection.IsEmpty())
        m_pCanvas->ScheduleObjectSizeUpdate();
}

bool CZelvanView::LoadBackground(bool)
{
    // The tile is built from the picture, so the two are always dropped together.
    delete m_pBackgroundTile;
    m_pBackgroundTile = nullptr;
    delete m_pBackgroundImage;
    m_pBackgroundImage = nullptr;
    // The name is noted before loading is tried, so a failed picture is remembered as well and
    // DrawBackground does not ask for it again.
    m_strBackgroundName = m_pPageItem ? m_pPageItem->Page.BackgroundImage : wxString();
    if (!m_pPageItem || m_pPageItem->Page.BackgroundImage.empty())
        return true;

    wxImage image;
    if (!LoadBoundedPicture(image, FileNameMakeLocal(m_pPageItem->Page.BackgroundImage)))
        return false;
    // InitAlpha turns the mask into an alpha channel. The tile is drawn without using masks, so
    // transparency kept only in a mask would be lost there.
    if (image.HasMask() && !image.HasAlpha())
        image.InitAlpha();
    m_pBackgroundImage = new wxImage(image);
    return true;
}

void CZelvanView::DrawBackground(wxDC* dc)
{
    if (!dc || !m_pPageItem || !m_pCanvas)
        return;
    const CZelvanPage& page = m_pPageItem->Page;
    // Loaded once per picture name: a picture that cannot be loaded (or
    // fetched) is not tried again at every paint, and a page showing another
    // name never gets the last page's picture.
    if (page.BackgroundImage != m_strBackgroundName)
        LoadBackground(false);

    int unitX = 0, unitY = 0, startX = 0, startY = 0;
    m_pCanvas->GetScrollPixelsPerUnit(&unitX, &unitY);
    m_pCanvas->GetViewStart(&startX, &startY);
    const wxSize client = m_pCanvas->GetClientSize();
    // The part of the page now in the window, in page coordinates. A view start of 5 units at 10
    // pixels each begins at 50.
    const wxRect visible(startX * unitX, startY * unitY, client.x, client.y);

    if (m_pBackgroundImage && page.BackgroundMode == 1)
    {
        int width = m_pBackgroundImage->GetWidth();
        int height = m_pBackgroundImage->GetHeight();
        // Also needed by the divisions and loops below, which divide and step by these sizes.
        if (width <= 0 || height <= 0)
            return;
        // A small picture repeated both ways is drawn from a tile of at least
        // 250 pixels each way; a tile that would be too big to make (a thin
        // picture that is very long) is not made.
        const int columns = static_cast<int>(250.0 / width) + 1;
        // Copies are counted so that they reach past 250 pixels. A picture of 100x400 gets 3
        // columns and 1 row, which makes a tile of 300x400.
        const int rows = static_cast<int>(250.0 / height) + 1;
        const bool tiled = page.Repeat == 0 && (width < 250 || height < 250)
                           && IsPaintableSize(columns * width, rows * height);
        if (tiled)
        {
            // Made at the first paint that needs it and kept until LoadBackground drops it.
            if (!m_pBackgroundTile)
            {
                m_pBackgroundTile = new wxBitmap(columns * width, rows * height);
                const wxBitmap picture(*m_pBackgroundImage);
                wxMemoryDC tileDC(*m_pBackgroundTile);
                for (int row = 0; row < rows; ++row)
                    for (int column = 0; column < columns; ++column)
                        tileDC.DrawBitmap(picture, column * width, row * height, false);
            }
            // From here on the tile takes the place of the picture, so the alignment and the loops
            // work in whole tiles.
            width = m_pBackgroundTile->GetWidth();
            height = m_pBackgroundTile->GetHeight();
        }

        int x0 = 0;
        if (page.HorizontalAlignment == 2)
            x0 = visible.width - width - 1;
        else if (page.HorizontalAlignment == 1)
            x0 = visible.width / 2 - width / 2;
        // Going by the tests below, Repeat 0 repeats both ways, 1 only across, 2 only down and 3
        // not at all. Stepping back by whole widths keeps the alignment: centred in 1000 visible
        // pixels, a picture 300 wide starts at 350 and moves to 50, then -250.
        if (page.Repeat == 0 || page.Repeat == 1)
            while (x0 > visible.x)
                x0 -= width;
        int y0 = 0;
        if (page.VerticalAlignment == 2)
            y0 = visible.y + visible.height - height - 1;
        else if (page.VerticalAlignment == 1)
            y0 = visible.height / 2 - height / 2;
        if (page.Repeat == 0 || page.Repeat == 2)
            while (y0 > visible.y)
                y0 -= height;

        const int right = visible.x + visible.width - 1;
        const int bottom = visible.y + visible.height - 1;
        for (int y = y0; y < bottom; y += height)
        {
            // The inner loop draws before it tests its end, so a start beyond the right edge has
            // to be caught here.
            if (x0 < right)
            {
                for (int x = x0;; x += width)
                {
                    if (tiled)
                        dc->DrawBitmap(*m_pBackgroundTile, x, y, false);
                    else
                        DrawBitmapScaled(dc, *m_pBackgroundImage, wxRect(x, y, width, height));
                    // Without a repeat across, one picture per row is enough. Otherwise the row
                    // ends with the copy that reaches the right edge.
                    if (page.Repeat == 2 || page.Repeat == 3 || x + width >= right)
                        break;
                }
            }
            if (page.Repeat == 1 || page.Repeat == 3)
                break;
        }
    }
    else if (page.BackgroundMode == 2 && page.BackgroundColor != page.GradientColor)
    {
        // The gradient spans the page's full width or height rather than the window's, starting
        // with GradientColor at the left or top. Two equal colours never get here, as the plain
        // fill in OnDraw already shows them.
        if (page.GradientStyle == 0)
            dc->GradientFillLinear(wxRect(visible.x, visible.y, page.PageSize.x, visible.height), page.GradientColor,
                                   page.BackgroundColor, wxEAST);
        else
            dc->GradientFillLinear(wxRect(visible.x, visible.y, visible.width, page.PageSize.y), page.GradientColor,
                                   page.BackgroundColor, wxSOUTH);
    }
}
