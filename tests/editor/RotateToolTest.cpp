// The rotate tool: turning the one selected object by a handle, with
// 15-degree steps under Shift, refused where a corner would leave the page.

#include "editor/RotateTool.h"

#include "ToolTestSupport.h"

#include <cmath>

TEST(RotateToolAngle, ShiftSnapsToTheNearestFifteenDegrees)
{
    // The drag itself turns by 0 degrees here, so the start angle is the
    // angle to snap.
    struct Case
    {
        int angle;
        double snapped;
    };
    const Case cases[] = {{7, 0},      {8, 15},      {-8, -15},    {175, 180}, {190, -165},
                          {180, 180},  {-180, 180},  {-172, -165}, {-173, 180}, {360, 0},
                          {-367, 0},   {-368, -15},  {-400, -45},  {545, 180},  {-905, 180}};
    const wxPoint centre(100, 100);
    const wxPoint handle(150, 100);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.angle);
        EXPECT_DOUBLE_EQ(CRotateTool::DragAngle(centre, handle, handle, c.angle, true), c.snapped);
        EXPECT_DOUBLE_EQ(CRotateTool::DragAngle(centre, handle, handle, c.angle, false), c.angle);
    }
}

TEST(RotateToolAngle, TheDragTurnsClockwiseOnTheScreen)
{
    struct Case
    {
        wxPoint to;
        double angle;
    };
    // From the handle at (150, 100) about (100, 100).
    const Case cases[] = {{{100, 150}, 90}, {{100, 50}, -90}, {{50, 100}, 180}, {{150, 150}, 45}, {{170, 100}, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(CRotateTool::DragAngle(wxPoint(100, 100), wxPoint(150, 100), c.to, 10, false), c.angle + 10, 1e-9);
    }
}

using RotateTool = ToolTest;

namespace
{
// The centre of a handle's rectangle on the page.
wxPoint RotateToolHandleCentre(CZelvanObject* object, int handle, CZelvanView* view)
{
    const wxRect r = object->GetHandleRect(handle, view);
    return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
}
} // namespace

TEST_F(RotateTool, ADragOfAHandleTurnsTheObjectAtTheRelease)
{
    CZelvanObject* object = AddObject(wxRect(200, 200, 101, 61));
    object->Rotatable = true;
    m_view.Select(object, false);
    CBaseTool::g_toolType = 16045;
    const wxPoint centre(250, 230);
    const wxPoint handle = RotateToolHandleCentre(object, 4, &m_view);
    Press(handle);
    EXPECT_EQ(selectMode, SelectModeRotate);
    // A quarter turn clockwise: the handle's direction turned by 90 degrees.
    const wxPoint arm = handle - centre;
    const wxPoint to = centre + wxPoint(-arm.y, arm.x);
    Move(to);
    // The object waits for the release; the outline shows the turn.
    EXPECT_EQ(object->Angle, 0);
    EXPECT_EQ(m_view.m_ptRotation[0], wxPoint(280, 180));
    const size_t snapshots = m_item->Page.UndoList.size();
    m_doc.Modify(false);
    Release(to);
    EXPECT_EQ(object->Angle, 90);
    EXPECT_EQ(object->Rect, wxRect(200, 200, 101, 61));
    EXPECT_EQ(m_view.m_ptRotation[0], wxPoint(0, 0));
    EXPECT_EQ(m_item->Page.UndoList.size(), snapshots + 1);
    EXPECT_TRUE(m_doc.IsModified());
    // A drag keeps the rotate tool.
    EXPECT_EQ(CBaseTool::g_toolType, 16045);

    // With Shift the angle goes in 15-degree steps: 90 and a drag of about
    // 100 degrees make 190, which snaps to 195, shown as -165.
    const wxPoint handle2 = RotateToolHandleCentre(object, 4, &m_view);
    Press(handle2);
    ASSERT_EQ(selectMode, SelectModeRotate);
    const wxPoint arm2 = handle2 - centre;
    const double turn = 100 * std::acos(-1.0) / 180;
    const wxPoint to2 = centre + wxPoint(static_cast<int>(std::lround(arm2.x * std::cos(turn) - arm2.y * std::sin(turn))),
                                         static_cast<int>(std::lround(arm2.x * std::sin(turn) + arm2.y * std::cos(turn))));
    Move(to2, KeysShift);
    EXPECT_DOUBLE_EQ(CRotateTool::Get().m_angle, -165.0);
    Release(to2, KeysShift);
    EXPECT_EQ(object->Angle, -165);
}

TEST_F(RotateTool, AClickOnAHandleKeepsTheAngleAndEndsTheTool)
{
    CZelvanObject* object = AddObject(wxRect(200, 200, 100, 60));
    object->Rotatable = true;
    object->Angle = 30;
    m_view.Select(object, false);
    CBaseTool::g_toolType = 16045;
    const wxPoint handle = RotateToolHandleCentre(object, 1, &m_view);
    Press(handle);
    Release(handle);
    EXPECT_EQ(object->Angle, 30);
    EXPECT_EQ(CBaseTool::g_toolType, 16000);
}

TEST_F(RotateTool, ElsewhereItActsAsTheSelectToolAndStaysCurrent)
{
    CZelvanObject* object = AddObject(wxRect(200, 200, 100, 60));
    object->Rotatable = true;
    CZelvanObject* other = AddObject(wxRect(400, 200, 50, 50));
    CBaseTool::g_toolType = 16045;
    Press(wxPoint(210, 210));
    Release(wxPoint(210, 210));
    EXPECT_EQ(Selection(), (std::vector<CZelvanObject*>{object}));
    EXPECT_EQ(CBaseTool::g_toolType, 16045);
    // A move of the object inside it.
    Drag(wxPoint(220, 220), wxPoint(230, 225));
    EXPECT_EQ(object->Rect, wxRect(210, 205, 100, 60));
    EXPECT_EQ(object->Angle, 0);
    EXPECT_EQ(CBaseTool::g_toolType, 16045);
    // An object that cannot turn is resized by its handles as usual.
    m_view.Select(other, false);
    const wxPoint corner = other->GetHandle(5);
    Drag(corner, corner + wxPoint(10, 10));
    EXPECT_EQ(other->Rect, wxRect(400, 200, 59, 59));
    EXPECT_EQ(CBaseTool::g_toolType, 16045);
    EXPECT_TRUE(CBaseTool::FindTool(16045)->IsModeRotate());
}

TEST_F(RotateTool, ACornerNeverTurnsOffThePage)
{
    // A square touching the left edge: every turn short of a quarter turn
    // moves a corner to a negative x.
    CZelvanObject* object = AddObject(wxRect(0, 100, 101, 101));
    object->Rotatable = true;
    m_view.Select(object, false);
    CBaseTool::g_toolType = 16045;
    const wxPoint handle = RotateToolHandleCentre(object, 5, &m_view);
    Press(handle);
    ASSERT_EQ(selectMode, SelectModeRotate);
    Move(handle + wxPoint(-5, 20));
    EXPECT_EQ(m_view.m_ptRotation[0], wxPoint(0, 0));
    EXPECT_DOUBLE_EQ(CRotateTool::Get().m_angle, 0.0);
    Release(handle + wxPoint(-5, 20));
    EXPECT_EQ(object->Angle, 0);

    // The angle stays at the last one that kept every corner on the page.
    const wxPoint right = RotateToolHandleCentre(object, 4, &m_view);
    ASSERT_EQ(right, wxPoint(99, 150));
    Press(right);
    Move(wxPoint(50, 199));
    EXPECT_DOUBLE_EQ(CRotateTool::Get().m_angle, 90.0);
    Move(wxPoint(99, 199));
    EXPECT_DOUBLE_EQ(CRotateTool::Get().m_angle, 90.0);
    Release(wxPoint(99, 199));
    EXPECT_EQ(object->Angle, 90);
}

TEST_F(RotateTool, ALockedObjectIsNotTurned)
{
    CZelvanObject* object = AddObject(wxRect(200, 200, 100, 60));
    object->Rotatable = true;
    object->Locked = true;
    m_view.Select(object, false);
    CBaseTool::g_toolType = 16045;
    const wxPoint handle = RotateToolHandleCentre(object, 4, &m_view);
    Hover(handle);
    Drag(handle, wxPoint(250, 300));
    EXPECT_EQ(object->Angle, 0);
    EXPECT_EQ(object->Rect, wxRect(200, 200, 100, 60));
}
