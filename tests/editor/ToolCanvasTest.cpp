// Mouse events sent through the canvas window: the canvas hands each one to
// the current tool and then puts the select tool back, takes the pending
// undo checkpoint and repaints.

#include "document/ObjectKindRegistry.h"
#include "objects/graphics/DrawPolygon.h"

#include "ToolTestSupport.h"

namespace
{
// Adds nothing to CZelvanObject except its own run-time class, whose name TearDown uses to take
// the kind out of the registry again.
class CCanvasToolTestKind : public CZelvanObject
{
public:
    // The dynamic class macro creates instances through this constructor, so it must stay even
    // though no test calls it.
    CCanvasToolTestKind() = default;
    explicit CCanvasToolTestKind(const wxRect& rect) : CZelvanObject(rect) {}

private:
    wxDECLARE_DYNAMIC_CLASS(CCanvasToolTestKind);
};
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CCanvasToolTestKind, CZelvanObject);

class ToolCanvas : public ToolTest
{
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        // A skip or a failed assertion in the base SetUp returns only from that function. Without
        // this test the code below would go on with a null m_item.
        if (IsSkipped() || HasFatalFailure())
            return;
        CObjectKindRegistry& registry = CObjectKindRegistry::Get();
        // Walks down from the highest object tool id and stops at the first one no kind has
        // claimed. Zero means none was found, so m_tool also ends the loop.
        for (int id = LastObjectToolID; id >= FirstObjectToolID && !m_tool; --id)
        {
            if (IsObjectToolID(id) && !registry.FindByToolID(id))
                m_tool = id;
        }
        ASSERT_NE(m_tool, 0);
        m_registered = registry.Register(MakeObjectKind<CCanvasToolTestKind>(m_tool, "CanvasKind", 0, nullptr));
        ASSERT_TRUE(m_registered);
        // Gives the undo list a starting entry, so that a drawing can be counted as one more.
        m_item->Page.CheckPoint();
    }
    void TearDown() override
    {
        // The base version returns early after a skipped setup, and m_registered is then still
        // false, so this is correct on that path too.
        ToolTest::TearDown();
        if (m_registered)
            CObjectKindRegistry::Get().Unregister("CCanvasToolTestKind");
    }

    // The event as the toolkit delivers it to the canvas window.
    void Send(wxEventType type, const wxPoint& at, int keys, bool leftDown)
    {
        wxMouseEvent event = MouseEvent(type, at, keys, leftDown);
        event.SetEventObject(m_canvas);
        event.SetId(m_canvas->GetId());
        // ProcessEvent runs the handlers before it returns, so a test can check the result on its
        // next line.
        m_canvas->GetEventHandler()->ProcessEvent(event);
    }
    void CanvasDrag(const wxPoint& from, const wxPoint& to, int keys = KeysNone)
    {
        Send(wxEVT_LEFT_DOWN, from, keys, true);
        Send(wxEVT_MOTION, to, keys, true);
        Send(wxEVT_LEFT_UP, to, keys, false);
    }
    size_t ObjectCount() const { return m_item->Page.Objects.size(); }

    int m_tool = 0;
    bool m_registered = false;
};

TEST_F(ToolCanvas, DrawingReturnsToTheSelectToolUnlessShiftIsHeld)
{
    const size_t snapshots = m_item->Page.UndoList.size();
    CBaseTool::g_toolType = m_tool;
    CanvasDrag(wxPoint(30, 30), wxPoint(79, 59));
    ASSERT_EQ(ObjectCount(), 1u);
    // Both corner pixels belong to the rectangle: 79 - 30 + 1 = 50 wide and 59 - 30 + 1 = 30 high.
    EXPECT_EQ(m_item->Page.Objects.back()->Rect, wxRect(30, 30, 50, 30));
    EXPECT_EQ(CBaseTool::g_toolType, 16000);
    EXPECT_FALSE(m_canvas->HasCapture());
    // The drawing is one undo step.
    EXPECT_EQ(m_item->Page.UndoList.size(), snapshots + 1);

    // With Shift at the release the tool stays for the next object.
    CBaseTool::g_toolType = m_tool;
    CanvasDrag(wxPoint(100, 30), wxPoint(149, 59), KeysShift);
    CanvasDrag(wxPoint(200, 30), wxPoint(249, 59), KeysShift);
    EXPECT_EQ(ObjectCount(), 3u);
    EXPECT_EQ(CBaseTool::g_toolType, m_tool);

    // A plain click leaves nothing and selects what lies under it.
    Send(wxEVT_LEFT_DOWN, wxPoint(40, 40), KeysNone, true);
    // The press alone already puts a fourth object on the page; the release at the same point
    // takes it away again.
    EXPECT_EQ(ObjectCount(), 4u);
    Send(wxEVT_LEFT_UP, wxPoint(40, 40), KeysNone, false);
    EXPECT_EQ(ObjectCount(), 3u);
    // (40, 40) lies in the first rectangle only, as the other two start at x = 100 and x = 200.
    EXPECT_EQ(Selection(), (std::vector<CZelvanObject*>{m_item->Page.Objects.front()}));
    EXPECT_EQ(CBaseTool::g_toolType, 16000);
}

TEST_F(ToolCanvas, TheSelectToolMovesThroughTheCanvasAsOneUndoStep)
{
    CZelvanObject* object = AddObject(wxRect(100, 100, 40, 40));
    // Keeps the adding of the object out of the undo step that is counted below.
    m_item->Page.CheckPoint();
    const size_t snapshots = m_item->Page.UndoList.size();
    CanvasDrag(wxPoint(110, 110), wxPoint(150, 130));
    // The drag covers (40, 20), so 100, 100 becomes 140, 120. Grid snapping is off in the
    // fixture's settings, which leaves the offset exact.
    EXPECT_EQ(object->Rect, wxRect(140, 120, 40, 40));
    EXPECT_EQ(m_item->Page.UndoList.size(), snapshots + 1);
    EXPECT_FALSE(m_doc.ObjectsMoved);
    // A click on it moves nothing and takes no checkpoint.
    CanvasDrag(wxPoint(150, 130), wxPoint(150, 130));
    // (150, 130) is inside the moved rectangle, which spans 140 to 179 and 120 to 159, so this
    // press does hit the object.
    EXPECT_EQ(m_item->Page.UndoList.size(), snapshots + 1);
}

TEST_F(ToolCanvas, RotateAndPolygonToolsStayCurrentAfterARelease)
{
    CBaseTool::g_toolType = 16045;
    CanvasDrag(wxPoint(300, 300), wxPoint(320, 320));
    EXPECT_EQ(CBaseTool::g_toolType, 16045);

    // A polygon takes several clicks, so a release must not end the tool; the double click below
    // does.
    CBaseTool::g_toolType = 16048;
    Send(wxEVT_LEFT_DOWN, wxPoint(50, 50), KeysNone, true);
    Send(wxEVT_LEFT_UP, wxPoint(50, 50), KeysNone, false);
    EXPECT_EQ(CBaseTool::g_toolType, 16048);
    Send(wxEVT_MOTION, wxPoint(120, 60), KeysNone, false);
    Send(wxEVT_LEFT_DOWN, wxPoint(120, 60), KeysNone, true);
    Send(wxEVT_LEFT_UP, wxPoint(120, 60), KeysNone, false);
    Send(wxEVT_LEFT_DCLICK, wxPoint(120, 60), KeysNone, true);
    EXPECT_EQ(CBaseTool::g_toolType, 16000);
    auto* polygon = wxDynamicCast(m_item->Page.Objects.back(), CDrawPolygon);
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->Kind, CDrawPolygon::KindCurve);
    // The points are (50, 50) and (120, 60). The double click on the second one ends the shape
    // without adding a third.
    EXPECT_EQ(polygon->PointCount, 2);
    EXPECT_FALSE(m_canvas->HasCapture());
}
