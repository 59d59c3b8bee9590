// The tool registry, the default mouse handlers and the state the tools
// share.

#include "editor/ObjectTool.h"
#include "editor/PolyTool.h"
#include "editor/RotateTool.h"
#include "editor/SelectTool.h"

#include "ToolTestSupport.h"

// Looks tools up by id and drives the mouse handlers that they share. CBaseTool::FindTool gives
// the one object registered for an id, or null, so pointers are compared to prove identity. The
// current tool is held as an id in the static g_toolType, beside the static press and last mouse
// points, while m_down belongs to the tool object. Because that state outlives a single gesture,
// tests set g_toolType before they act. The handler tests go press, move, release, and read the
// shared state between the steps.
TEST(BaseToolRegistry, EveryToolIdFindsItsOwnToolObject)
{
    enum class Expect
    {
        None,
        Select,
        Rotate,
        Poly,
        Object
    };
    struct Case
    {
        ToolType id;
        Expect kind;
    };
    // The ids sit at the edges of the ranges and gaps: 16075 is found and 16076 is not, 18099 is
    // found and 18100 is not, and 16012 and 16038 are holes inside the first range. Zero and a
    // negative id must give null too.
    const Case cases[] = {{16000, Expect::Select}, {16001, Expect::Object}, {16011, Expect::Object},
                          {16012, Expect::None},   {16038, Expect::None},   {16044, Expect::Object},
                          {16045, Expect::Rotate}, {16046, Expect::Poly},   {16049, Expect::Poly},
                          {16050, Expect::Object}, {16059, Expect::Object}, {16075, Expect::Object},
                          {16076, Expect::None},   {17999, Expect::None},   {18000, Expect::Object},
                          {18062, Expect::Object}, {18099, Expect::Object}, {18100, Expect::None},
                          {0, Expect::None},       {-16000, Expect::None}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        CBaseTool* tool = CBaseTool::FindTool(c.id);
        if (c.kind == Expect::None)
        {
            EXPECT_EQ(tool, nullptr);
            continue;
        }
        // Stops the test here on null, since the lines below dereference the tool.
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->m_toolType, c.id);
        // The rotate tool is a select tool too, so the exact kind is asked.
        EXPECT_EQ(c.kind == Expect::Select, dynamic_cast<CSelectTool*>(tool) && !dynamic_cast<CRotateTool*>(tool));
        EXPECT_EQ(c.kind == Expect::Rotate, dynamic_cast<CRotateTool*>(tool) != nullptr);
        EXPECT_EQ(c.kind == Expect::Poly, dynamic_cast<CPolyTool*>(tool) != nullptr);
        // Each kind check compares both ways, so a tool that also passed as a second kind would
        // fail.
        EXPECT_EQ(c.kind == Expect::Object, dynamic_cast<CObjectTool*>(tool) != nullptr);
        EXPECT_EQ(tool->IsModeRotate(), c.kind == Expect::Rotate);
        // Looked up again, the same object.
        EXPECT_EQ(CBaseTool::FindTool(c.id), tool);
    }

    int count = 0;
    for (ToolType id = 15000; id < 19000; ++id)
        count += CBaseTool::FindTool(id) ? 1 : 0;
    // 16000 to 16075 is 76 ids, less the holes 16012 and 16038 makes 74; 18000 to 18099 adds 100,
    // giving 174. Adding or removing a tool changes this number.
    EXPECT_EQ(count, 174);
    EXPECT_EQ(&CSelectTool::Get(), CBaseTool::FindTool(16000));
    EXPECT_EQ(&CRotateTool::Get(), CBaseTool::FindTool(16045));
}

TEST(BaseToolRegistry, ASecondToolOfATakenIdStaysOutOfTheRegistry)
{
    CBaseTool* registered = CBaseTool::FindTool(16001);
    ASSERT_NE(registered, nullptr);
    // Tool objects are never deleted, so this one lives on as well.
    static CObjectTool duplicate(16001);
    EXPECT_EQ(CBaseTool::FindTool(16001), registered);
}

using BaseToolDefaults = ToolTest;

TEST_F(BaseToolDefaults, AClickWithoutMovementMakesTheSelectToolCurrent)
{
    // Offsets of the release from the press.
    struct Case
    {
        wxPoint offset;
        bool selectTool;
    };
    const Case cases[] = {{{0, 0}, true}, {{1, 0}, false}, {{0, -1}, false}, {{5, 5}, false}};
    CBaseTool* tool = CBaseTool::FindTool(16013);
    ASSERT_NE(tool, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
        // Set again for every case, because the case without movement leaves 16000 behind.
        CBaseTool::g_toolType = 16013;
        const wxPoint down(40, 30);
        wxMouseEvent press = MouseEvent(wxEVT_LEFT_DOWN, down, KeysNone, true);
        // The qualified call bypasses virtual dispatch, so the base handler runs even where the
        // tool's own class overrides it.
        tool->CBaseTool::OnLButtonDown(&m_view, press, down);
        EXPECT_TRUE(tool->m_down);
        EXPECT_TRUE(m_canvas->HasCapture());
        EXPECT_EQ(CBaseTool::g_ptDown, down);
        EXPECT_EQ(CBaseTool::g_ptLast, down);

        const wxPoint up = down + c.offset;
        // A move is sent even for the zero offset, so a motion event alone must not count as
        // movement; the position decides.
        wxMouseEvent move = MouseEvent(wxEVT_MOTION, up, KeysNone, true);
        tool->CBaseTool::OnMouseMove(&m_view, move, up);
        EXPECT_EQ(CBaseTool::g_ptLast, up);
        wxMouseEvent release = MouseEvent(wxEVT_LEFT_UP, up, KeysNone, false);
        tool->CBaseTool::OnLButtonUp(&m_view, release, up);
        EXPECT_FALSE(tool->m_down);
        EXPECT_FALSE(m_canvas->HasCapture());
        EXPECT_EQ(CBaseTool::g_toolType, c.selectTool ? 16000 : 16013);
    }
}

TEST_F(BaseToolDefaults, CancelAndDragHandleAndMoveMode)
{
    CBaseTool::g_toolType = 16021;
    CBaseTool::FindTool(16021)->OnCancel();
    EXPECT_EQ(CBaseTool::g_toolType, 16000);

    CBaseTool::FindTool(16000)->UpdateDragHandle(7);
    EXPECT_EQ(g_nDragHandle, 7);

    // After a move, the move mode lasts until the next press.
    CZelvanObject* object = AddObject(wxRect(100, 100, 40, 30));
    Press(wxPoint(110, 110));
    EXPECT_TRUE(CBaseTool::IsModeMove());
    Move(wxPoint(120, 115));
    Release(wxPoint(120, 115));
    // The drag went from (110, 110) to (120, 115), so the object's corner shifts by (10, 5) and
    // its size stays.
    EXPECT_EQ(object->Rect, wxRect(110, 105, 40, 30));
    EXPECT_TRUE(CBaseTool::IsModeMove());
    // This press lands clear of the object, so it starts no new move and the mode left from the
    // last one must end.
    Press(wxPoint(500, 500));
    EXPECT_FALSE(CBaseTool::IsModeMove());
    Release(wxPoint(500, 500));
}

namespace
{
// Looked up while this file's static objects are made, before main: the
// tools exist on the first lookup, whatever order the files start in.
CBaseTool* const g_baseToolAtStart = CBaseTool::FindTool(16045);
} // namespace

TEST(BaseToolRegistry, ToolsAreFoundBeforeMainStarts)
{
    ASSERT_NE(g_baseToolAtStart, nullptr);
    // The pointer taken during static initialization must still be the registered one, so the
    // tools are not made anew later.
    EXPECT_EQ(g_baseToolAtStart, CBaseTool::FindTool(16045));
    EXPECT_TRUE(g_baseToolAtStart->IsModeRotate());
}
