// The select tool: selecting, rubber band, moving with grid and guide
// snapping, resizing by the eight handles, guides and double clicks.

#include "document/GuideLine.h"
#include "objects/forms/WebForm.h"
#include "foundation/Geometry.h"

#include "ToolTestSupport.h"

#include <wx/msgdlg.h>
#include <wx/testing.h>

namespace
{
// An object that counts the editors opened on it.
class CSelectTestObject : public CZelvanObject
{
public:
    CSelectTestObject() = default;
    explicit CSelectTestObject(const wxRect& rect) : CZelvanObject(rect) {}
    void OnOpen(CZelvanView*) override { ++Opened; }
    void OnEditProperties() override { ++PropertiesOpened; }
    void OnEditHTML() override { ++HtmlOpened; }
    int Opened = 0;
    int PropertiesOpened = 0;
    int HtmlOpened = 0;

private:
    wxDECLARE_DYNAMIC_CLASS(CSelectTestObject);
};

// Answers the locked-object warning and keeps its text.
class SelectToolWarning : public wxExpectModalBase<wxMessageDialog>
{
public:
    explicit SelectToolWarning(wxString* seen) : m_seen(seen) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        *m_seen = dialog->GetTitle() + "|" + dialog->GetMessage();
        return wxID_OK;
    }

private:
    wxString* m_seen;
};
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CSelectTestObject, CZelvanObject);

using SelectTool = ToolTest;

TEST_F(SelectTool, ClickShiftAndCommandPressesBuildTheSelection)
{
    CZelvanObject* a = AddObject(wxRect(10, 10, 50, 50));
    CZelvanObject* b = AddObject(wxRect(100, 10, 50, 50));
    CZelvanObject* c = AddObject(wxRect(200, 10, 50, 50));

    Press(wxPoint(20, 20));
    Release(wxPoint(20, 20));
    EXPECT_EQ(Selection(), (std::vector<CZelvanObject*>{a}));
    // Shift adds in the order of selecting, and takes a selected one out.
    Press(wxPoint(210, 20), KeysShift);
    Release(wxPoint(210, 20), KeysShift);
    Press(wxPoint(110, 20), KeysShift);
    Release(wxPoint(110, 20), KeysShift);
    EXPECT_EQ(Selection(), (std::vector<CZelvanObject*>{a, c, b}));
    Press(wxPoint(20, 20), KeysShift);
    EXPECT_EQ(Selection(), (std::vector<CZelvanObject*>{c, b}));
    // The drag that follows moves what is then selected.
    Move(wxPoint(25, 30), KeysShift);
    Release(wxPoint(25, 30), KeysShift);
    EXPECT_EQ(a->Rect, wxRect(10, 10, 50, 50));
    EXPECT_EQ(b->Rect, wxRect(105, 20, 50, 50));
    EXPECT_EQ(c->Rect, wxRect(205, 20, 50, 50));

    // Command on a selected object moves the selection.
    Press(wxPoint(120, 30), KeysCommand);
    EXPECT_EQ(selectMode, SelectModeMove);
    Move(wxPoint(121, 30), KeysCommand);
    Release(wxPoint(121, 30), KeysCommand);
    EXPECT_EQ(b->Rect.x, 106);
    EXPECT_EQ(c->Rect.x, 206);
    // Command on an unselected object starts a rubber band instead.
    Press(wxPoint(20, 20), KeysCommand);
    EXPECT_EQ(selectMode, SelectModeRubberBand);
    EXPECT_TRUE(Selection().empty());
    Release(wxPoint(20, 20), KeysCommand);
    EXPECT_EQ(a->Rect, wxRect(10, 10, 50, 50));
}

TEST_F(SelectTool, RubberBandSelectsWhatItCovers)
{
    CZelvanObject* a = AddObject(wxRect(10, 10, 50, 50));
    CZelvanObject* b = AddObject(wxRect(100, 10, 50, 50));
    CZelvanObject* c = AddObject(wxRect(200, 200, 50, 50));
    m_view.Select(c, false);

    // A press on the empty page clears the selection and starts a band.
    Press(wxPoint(5, 5));
    EXPECT_TRUE(Selection().empty());
    EXPECT_EQ(selectMode, SelectModeRubberBand);
    EXPECT_EQ(m_view.m_rcNetSelect, wxRect(5, 5, 0, 0));
    Move(wxPoint(120, 40));
    EXPECT_EQ(m_view.m_rcNetSelect, wxRect(5, 5, 116, 36));
    Release(wxPoint(120, 40));
    EXPECT_TRUE(m_view.m_rcNetSelect.IsEmpty());
    EXPECT_EQ(selectMode, SelectModeNone);
    EXPECT_TRUE(m_view.IsSelected(a));
    EXPECT_TRUE(m_view.IsSelected(b));
    EXPECT_FALSE(m_view.IsSelected(c));
    EXPECT_EQ(a->Rect, wxRect(10, 10, 50, 50));

    // With Shift the band keeps the selection while dragging, but its
    // release selects exactly what it covers.
    Press(wxPoint(190, 190), KeysShift);
    EXPECT_EQ(Selection().size(), 2u);
    Move(wxPoint(260, 260), KeysShift);
    Release(wxPoint(260, 260), KeysShift);
    EXPECT_EQ(Selection(), (std::vector<CZelvanObject*>{c}));
}

TEST_F(SelectTool, MovesStopAtThePageOrigin)
{
    CZelvanObject* a = AddObject(wxRect(30, 40, 50, 50));
    CZelvanObject* b = AddObject(wxRect(100, 10, 50, 50));
    m_view.Select(a, false);
    m_view.Select(b, true);
    // 50 left and 30 up would put a at x -20 and b at y -20: the step is
    // shortened for the whole selection.
    Press(wxPoint(110, 20));
    Move(wxPoint(60, -10));
    Release(wxPoint(60, -10));
    EXPECT_EQ(a->Rect, wxRect(0, 30, 50, 50));
    EXPECT_EQ(b->Rect, wxRect(70, 0, 50, 50));
    EXPECT_TRUE(m_doc.IsModified());
}

TEST_F(SelectTool, LockedObjectsAreSelectedButNeverMovedOrResized)
{
    CZelvanObject* locked = AddObject(wxRect(100, 100, 50, 40));
    locked->Locked = true;
    Drag(wxPoint(110, 110), wxPoint(150, 150));
    EXPECT_TRUE(m_view.IsSelected(locked));
    EXPECT_EQ(locked->Rect, wxRect(100, 100, 50, 40));
    const wxPoint corner = locked->GetHandle(5);
    Drag(corner, corner + wxPoint(30, 30));
    EXPECT_EQ(locked->Rect, wxRect(100, 100, 50, 40));
}

TEST_F(SelectTool, GridSnapsEachObjectOnItsOwn)
{
    GetZelvanApp()->SnapToGrid = true;
    // The pointer goes from the object's corner + (5, 5) to a point that
    // snaps to the grid; the step so found moves the object, whose corner
    // then snaps again.
    struct Case
    {
        const char* what;
        wxRect start;
        wxPoint to;
        wxRect moved;
    };
    const Case cases[] = {
        {"forward: step (15, 5) to (35, 25)", {20, 20, 30, 30}, {48, 37}, {30, 20, 30, 30}},
        {"from off the grid: step (12, 8) to (35, 35)", {23, 27, 30, 30}, {41, 42}, {30, 30, 30, 30}},
        {"back: step (-25, -35) to (35, 25)", {60, 60, 30, 30}, {43, 31}, {30, 20, 30, 30}},
        {"the pointer snaps back: step (-5, -5) to (15, 15)", {20, 20, 30, 30}, {27, 28}, {10, 10, 30, 30}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CZelvanObject* object = AddObject(c.start);
        m_view.Select(nullptr, false);
        Drag(c.start.GetPosition() + wxPoint(5, 5), c.to);
        EXPECT_EQ(object->Rect, c.moved);
        m_doc.Remove(m_item, object);
        delete object;
    }

    // Two objects, each snapped to the grid by itself.
    CZelvanObject* a = AddObject(wxRect(21, 22, 30, 30));
    CZelvanObject* b = AddObject(wxRect(103, 7, 30, 30));
    m_view.Select(a, false);
    m_view.Select(b, true);
    Drag(wxPoint(25, 25), wxPoint(47, 36));
    // Step (15, 5): a to (36, 27), b to (118, 12), each then snapped.
    EXPECT_EQ(a->Rect.GetPosition(), wxPoint(30, 20));
    EXPECT_EQ(b->Rect.GetPosition(), wxPoint(110, 10));
}

TEST_F(SelectTool, AGuideHoldsTheEdgeOfOneMovedObject)
{
    m_item->Page.Guides.Add(CGuideLine(true, 105));
    CZelvanObject* object = AddObject(wxRect(50, 100, 40, 40));
    Press(wxPoint(60, 110));
    // One pixel down: the top edge, 4 pixels above the guide, snaps onto it.
    Move(wxPoint(60, 111));
    EXPECT_EQ(object->Rect.y, 105);
    // Small moves leave it there until the pointer is more than 7 pixels
    // past the guide.
    Move(wxPoint(60, 115));
    EXPECT_EQ(object->Rect.y, 105);
    Move(wxPoint(60, 118));
    EXPECT_EQ(object->Rect.y, 105);
    // 8 pixels past the point where it was caught.
    Move(wxPoint(60, 119));
    EXPECT_EQ(object->Rect.y, 113);
    Release(wxPoint(60, 119));

    // The bottom edge snaps as well; the guide lies 3 below it.
    object->Rect = wxRect(50, 62, 40, 40);
    Press(wxPoint(60, 70));
    Move(wxPoint(60, 71));
    EXPECT_EQ(object->Rect, wxRect(50, 66, 40, 40));
    Release(wxPoint(60, 71));
}

TEST_F(SelectTool, GuidesDoNotHoldSeveralObjectsOrWhenSwitchedOff)
{
    m_item->Page.Guides.Add(CGuideLine(true, 105));
    CZelvanObject* a = AddObject(wxRect(50, 100, 40, 40));
    CZelvanObject* b = AddObject(wxRect(150, 100, 40, 40));
    m_view.Select(a, false);
    m_view.Select(b, true);
    Drag(wxPoint(60, 110), wxPoint(60, 111));
    EXPECT_EQ(a->Rect.y, 101);
    EXPECT_EQ(b->Rect.y, 101);

    struct Case
    {
        bool show, snap;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}})
    {
        GetZelvanApp()->ShowRulerGuides = c.show;
        GetZelvanApp()->SnapToGuideLines = c.snap;
        a->Rect = wxRect(50, 100, 40, 40);
        m_view.Select(a, false);
        Drag(wxPoint(60, 110), wxPoint(60, 111));
        EXPECT_EQ(a->Rect.y, 101);
        wxPoint point(52, 103);
        EXPECT_FALSE(CSelectTool::SnapPoint(&m_view, &point));
        EXPECT_EQ(point, wxPoint(52, 103));
    }
}

TEST_F(SelectTool, SnapPointReachesSevenPixels)
{
    m_item->Page.Guides.Add(CGuideLine(true, 100));
    m_item->Page.Guides.Add(CGuideLine(false, 200));
    struct Case
    {
        wxPoint in, out;
        bool changed;
    };
    const Case cases[] = {{{193, 93}, {200, 100}, true},  {{207, 107}, {200, 100}, true},
                          {{192, 108}, {192, 108}, false}, {{205, 50}, {200, 50}, true},
                          {{200, 100}, {200, 100}, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.in.x << ", " << c.in.y);
        wxPoint point = c.in;
        EXPECT_EQ(CSelectTool::SnapPoint(&m_view, &point), c.changed);
        EXPECT_EQ(point, c.out);
    }
}

TEST_F(SelectTool, EachHandleResizesItsEdges)
{
    // Object (100, 100, 50, 40); the pointer goes from the handle's point
    // by (+10, +6). The dragged edge follows the pointer's pixel.
    struct Case
    {
        int handle;
        wxRect resized;
    };
    const Case cases[] = {{1, {110, 106, 40, 34}}, {2, {100, 106, 50, 34}}, {3, {100, 106, 59, 34}},
                          {4, {100, 100, 59, 40}}, {5, {100, 100, 59, 45}}, {6, {100, 100, 50, 45}},
                          {7, {110, 100, 40, 45}}, {8, {110, 100, 40, 40}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.handle);
        CZelvanObject* object = AddObject(wxRect(100, 100, 50, 40));
        m_view.Select(object, false);
        const wxPoint handle = object->GetHandle(c.handle);
        Press(handle);
        EXPECT_EQ(selectMode, SelectModeHandle);
        EXPECT_EQ(g_nDragHandle, c.handle);
        Move(handle + wxPoint(10, 6));
        EXPECT_EQ(object->Rect, c.resized);
        EXPECT_TRUE(object->Resizing);
        Release(handle + wxPoint(10, 6));
        EXPECT_EQ(object->Rect, c.resized);
        EXPECT_FALSE(object->Resizing);
        m_doc.Remove(m_item, object);
        delete object;
    }
}

TEST_F(SelectTool, ShiftMovesACornerAlongItsDiagonal)
{
    struct Case
    {
        int handle;
        wxPoint step;
        wxRect resized;
    };
    // Object (100, 100, 50, 40), one step from the handle's point.
    const Case cases[] = {{5, {10, 3}, {100, 100, 60, 50}},
                          {1, {-3, -10}, {90, 90, 60, 50}},
                          {3, {10, -2}, {100, 90, 60, 50}},
                          {7, {-2, 10}, {90, 100, 60, 50}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.handle);
        CZelvanObject* object = AddObject(wxRect(100, 100, 50, 40));
        m_view.Select(object, false);
        const wxPoint handle = object->GetHandle(c.handle);
        Drag(handle, handle + c.step, KeysShift);
        EXPECT_EQ(object->Rect, c.resized);
        m_doc.Remove(m_item, object);
        delete object;
    }
}

TEST_F(SelectTool, AResizeLeftOfThePageOriginIsIgnored)
{
    CZelvanObject* object = AddObject(wxRect(10, 10, 50, 40));
    m_view.Select(object, false);
    const wxPoint handle = object->GetHandle(1);
    Press(handle);
    Move(wxPoint(-5, 5));
    EXPECT_EQ(object->Rect, wxRect(10, 10, 50, 40));
    Move(wxPoint(5, 5));
    EXPECT_EQ(object->Rect, wxRect(5, 5, 55, 45));
    Release(wxPoint(5, 5));
}

TEST_F(SelectTool, ATurnedObjectTakesItsNewRectangleAtTheRelease)
{
    for (int handle = 1; handle <= 8; ++handle)
    {
        SCOPED_TRACE(handle);
        CZelvanObject* object = AddObject(wxRect(200, 200, 80, 60));
        object->Angle = 30;
        m_view.Select(object, false);
        const wxRect hr = object->GetHandleRect(handle, &m_view);
        const wxPoint from(hr.x + hr.width / 2, hr.y + hr.height / 2);
        const wxPoint to = from + wxPoint(12, 9);
        // What the handle drag makes of a twin.
        CZelvanObject twin(wxRect(200, 200, 80, 60));
        twin.Angle = 30;
        twin.MoveHandleTo(handle, to, &m_view);
        ASSERT_NE(twin.Rect, object->Rect);

        Press(from);
        ASSERT_EQ(g_nDragHandle, handle);
        Move(to);
        EXPECT_EQ(object->Rect, wxRect(200, 200, 80, 60));
        EXPECT_NE(m_view.m_ptRotation[0], wxPoint(0, 0));
        // The outline is the new rectangle turned about its centre.
        wxPoint corners[4] = {twin.Rect.GetTopLeft(), twin.Rect.GetTopRight(), twin.Rect.GetBottomRight(),
                              twin.Rect.GetBottomLeft()};
        RotatePoints(corners, 4, wxPoint(twin.Rect.x + twin.Rect.width / 2, twin.Rect.y + twin.Rect.height / 2), 30);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(m_view.m_ptRotation[i], corners[i]) << i;
        Release(to);
        EXPECT_EQ(object->Rect, twin.Rect);
        EXPECT_EQ(m_view.m_ptRotation[0], wxPoint(0, 0));
        EXPECT_EQ(m_view.m_ptRotation[2], wxPoint(0, 0));
        m_doc.Remove(m_item, object);
        delete object;
    }
}

TEST_F(SelectTool, DoubleClickOpensTheEditorOrWarnsOfTheLock)
{
    auto* object = new CSelectTestObject(wxRect(10, 10, 50, 50));
    m_doc.Add(m_item, object);
    Press(wxPoint(20, 20));
    Release(wxPoint(20, 20));
    DoubleClick(wxPoint(20, 20));
    EXPECT_EQ(object->Opened, 1);
    CSelectTool::Get().OnEditProperties(&m_view);
    CSelectTool::Get().OnEditHTML(&m_view);
    EXPECT_EQ(object->PropertiesOpened, 1);
    EXPECT_EQ(object->HtmlOpened, 1);

    object->Locked = true;
    wxString seen;
    wxTEST_DIALOG(DoubleClick(wxPoint(20, 20)), SelectToolWarning(&seen));
    EXPECT_EQ(seen, "Warning|This object is locked and can not be edited!");
    seen.clear();
    wxTEST_DIALOG(CSelectTool::Get().OnEditProperties(&m_view), SelectToolWarning(&seen));
    EXPECT_EQ(seen, "Warning|This object is locked and can not be edited!");
    // The HTML of a locked object is still shown.
    CSelectTool::Get().OnEditHTML(&m_view);
    EXPECT_EQ(object->Opened, 1);
    EXPECT_EQ(object->PropertiesOpened, 1);
    EXPECT_EQ(object->HtmlOpened, 2);

    // Shift takes the object under the pointer out of the selection.
    DoubleClick(wxPoint(20, 20), KeysShift);
    EXPECT_TRUE(Selection().empty());
    // Nothing opens without exactly one selected object.
    object->Locked = false;
    DoubleClick(wxPoint(20, 20));
    EXPECT_EQ(object->Opened, 1);
}

TEST_F(SelectTool, GuidesAreDraggedAndRemovedAtTheRulerUnlessLocked)
{
    CGuideLine* moved = nullptr;
    m_item->Page.Guides.Add(CGuideLine(true, 200));
    m_item->Page.Guides.Add(CGuideLine(false, 300));
    m_item->Page.Guides.Add(CGuideLine(true, 400, true));
    struct Case
    {
        const char* what;
        wxPoint grab, drop;
        size_t index;
        int position;        // after the drop; -1: the guide is gone
    };
    const Case cases[] = {
        {"horizontal, down", {50, 201}, {70, 250}, 0, 250},
        {"vertical, left", {299, 50}, {120, 90}, 1, 120},
        {"locked stays", {50, 400}, {50, 450}, 2, 400},
        {"locked stays at the ruler", {50, 400}, {50, 0}, 2, 400},
        {"vertical, to the ruler", {120, 90}, {0, 90}, 1, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const size_t before = m_item->Page.Guides.GetCount();
        const size_t steps = m_item->Page.UndoList.size();
        m_doc.Modify(false);
        moved = &m_item->Page.Guides[c.index];
        Hover(c.grab);
        Press(c.grab);
        EXPECT_EQ(selectMode, SelectModeGuide);
        Move(c.drop);
        if (c.position >= 0)
        {
            EXPECT_EQ(moved->Position, c.position);
        }
        Release(c.drop);
        EXPECT_EQ(CSelectTool::Get().m_guideIndex, -1);
        EXPECT_EQ(m_item->Page.UndoList.size(), steps + 1);
        // A locked guide stays: the site has nothing new to save.
        EXPECT_EQ(m_doc.IsModified(), !wxString(c.what).StartsWith("locked"));
        if (c.position < 0)
        {
            EXPECT_EQ(m_item->Page.Guides.GetCount(), before - 1);
        }
        else
        {
            EXPECT_EQ(m_item->Page.Guides[c.index].Position, c.position);
        }
    }
    EXPECT_EQ(m_item->Page.Guides.GetCount(), 2u);
}

TEST_F(SelectTool, AGuideLeftBehindIsNotDraggedByAPressOnAnObject)
{
    m_item->Page.Guides.Add(CGuideLine(false, 300));
    CZelvanObject* object = AddObject(wxRect(200, 100, 50, 50));
    m_view.Select(object, false);
    // Over the guide, then onto the selected object.
    Hover(wxPoint(300, 120));
    EXPECT_EQ(CSelectTool::Get().m_guideIndex, 0);
    Hover(wxPoint(220, 120));
    Press(wxPoint(220, 120));
    EXPECT_EQ(selectMode, SelectModeMove);
    Move(wxPoint(230, 120));
    Release(wxPoint(230, 120));
    EXPECT_EQ(object->Rect, wxRect(210, 100, 50, 50));
    EXPECT_EQ(m_item->Page.Guides[0].Position, 300);
}

TEST_F(SelectTool, AMovedObjectJoinsAndLeavesTheFormItIsDroppedOn)
{
    auto* form = new CWebForm(wxRect(300, 100, 200, 200));
    m_doc.Add(m_item, form);
    CZelvanObject* field = AddObject(wxRect(50, 50, 40, 20));
    Press(wxPoint(60, 60));
    Move(wxPoint(360, 160));
    // While it is dragged over the form, the form is highlighted.
    EXPECT_TRUE(form->Highlight);
    Release(wxPoint(360, 160));
    EXPECT_EQ(field->Rect, wxRect(350, 150, 40, 20));
    EXPECT_EQ(field->ContainerID, form->ObjectID);
    ASSERT_EQ(form->MemberIds.GetCount(), 1u);
    EXPECT_EQ(form->MemberIds[0], field->ObjectID);

    Drag(wxPoint(360, 160), wxPoint(60, 60));
    EXPECT_EQ(field->ContainerID, -1);
    EXPECT_EQ(form->MemberIds.GetCount(), 0u);
}

TEST_F(SelectTool, AnObjectTakenAwayDuringAResizeIsForgottenAtTheRelease)
{
    CZelvanObject* object = AddObject(wxRect(100, 100, 50, 40));
    m_view.Select(object, false);
    const wxPoint handle = object->GetHandle(5);
    Press(handle);
    Move(handle + wxPoint(10, 10));
    ASSERT_EQ(CSelectTool::Get().m_trackObject, object);
    // As an undo does: the page is read back without it.
    m_doc.Remove(m_item, object);
    delete object;
    Release(handle + wxPoint(10, 10));
    EXPECT_EQ(CSelectTool::Get().m_trackObject, nullptr);
    EXPECT_FALSE(m_canvas->HasCapture());
}
