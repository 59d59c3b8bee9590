// The polygon tools: drawing point by point, closing on the first point,
// ending with a double click or Escape, and freehand points.

#include "editor/PolyTool.h"
#include "objects/graphics/DrawPolygon.h"

#include "ToolTestSupport.h"

#include <wx/mstream.h>

namespace
{
std::vector<wxPoint> PolyToolPoints(const CDrawPolygon* polygon)
{
    return std::vector<wxPoint>(polygon->Points.begin(), polygon->Points.begin() + polygon->PointCount);
}
} // namespace

class PolyTool : public ToolTest
{
protected:
    // The polygon on top of the page, or null.
    CDrawPolygon* Drawn() const
    {
        if (m_item->Page.Objects.empty())
            return nullptr;
        return wxDynamicCast(m_item->Page.Objects.back(), CDrawPolygon);
    }
    // A press and release at the point after the pointer came there.
    void Click(const wxPoint& at)
    {
        Hover(at);
        Press(at);
        Release(at);
    }
};

TEST_F(PolyTool, ClosingOnTheFirstPointKeepsThePointsClicked)
{
    struct Case
    {
        ToolType tool;
        int kind;
        const char* name;
    };
    const Case cases[] = {{16046, 0, "Polygon"}, {16047, 1, "Scribble"}, {16048, 2, "Curve"}, {16049, 3, "ClosedCurve"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBaseTool::g_toolType = c.tool;
        Click(wxPoint(100, 100));
        CDrawPolygon* polygon = Drawn();
        ASSERT_NE(polygon, nullptr);
        EXPECT_EQ(polygon->Kind, c.kind);
        EXPECT_EQ(polygon->GetName(), c.name);
        EXPECT_TRUE(polygon->InPlaceEditing);
        EXPECT_EQ(Selection(), (std::vector<CZelvanObject*>{polygon}));
        // The first point and a floating one a pixel to its right.
        EXPECT_EQ(PolyToolPoints(polygon), (std::vector<wxPoint>{{100, 100}, {101, 100}}));
        EXPECT_EQ(g_nDragHandle, 2);
        EXPECT_TRUE(m_canvas->HasCapture());
        // The floating point follows the mouse.
        Hover(wxPoint(200, 120));
        EXPECT_EQ(PolyToolPoints(polygon), (std::vector<wxPoint>{{100, 100}, {200, 120}}));
        Click(wxPoint(200, 120));
        Click(wxPoint(150, 200));
        EXPECT_EQ(polygon->PointCount, 4);
        EXPECT_EQ(CBaseTool::g_toolType, c.tool);
        Click(wxPoint(100, 100));
        EXPECT_EQ(PolyToolPoints(polygon), (std::vector<wxPoint>{{100, 100}, {200, 120}, {150, 200}}));
        EXPECT_FALSE(polygon->InPlaceEditing);
        EXPECT_FALSE(polygon->Resizing);
        EXPECT_EQ(CBaseTool::g_toolType, 16000);
        EXPECT_FALSE(m_canvas->HasCapture());
        // The rectangle is the points' bounds widened by the border.
        EXPECT_EQ(polygon->Rect, wxRect(99, 99, 103, 103));
        m_doc.Remove(m_item, polygon);
        CSelectTool::Get().m_trackObject = nullptr;
        delete polygon;
    }
}

TEST_F(PolyTool, ADoubleClickEndsTheDrawingWithoutTheFloatingPoint)
{
    CBaseTool::g_toolType = 16046;
    Click(wxPoint(100, 100));
    Click(wxPoint(200, 100));
    // The double click's first click adds a floating point next to the
    // third; the double click takes it away again.
    Click(wxPoint(150, 180));
    DoubleClick(wxPoint(150, 180));
    CDrawPolygon* polygon = Drawn();
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(PolyToolPoints(polygon), (std::vector<wxPoint>{{100, 100}, {200, 100}, {150, 180}}));
    EXPECT_FALSE(polygon->InPlaceEditing);
    EXPECT_EQ(CBaseTool::g_toolType, 16000);
    EXPECT_FALSE(m_canvas->HasCapture());
    EXPECT_EQ(static_cast<CPolyTool*>(CBaseTool::FindTool(16046))->m_polygon, nullptr);

    // The page with the drawn polygon saves, and reads back with its points.
    wxMemoryOutputStream out;
    m_doc.SaveObject(out);
    ASSERT_GT(out.GetSize(), 0u);
    std::vector<char> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    CZelvanDoc reopened;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    reopened.LoadObject(in);
    ASSERT_FALSE(reopened.PageItems.empty());
    CDrawPolygon* read = nullptr;
    for (CZelvanObject* object : reopened.PageItems[0]->Page.Objects)
        if (auto* found = wxDynamicCast(object, CDrawPolygon))
            read = found;
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(PolyToolPoints(read), PolyToolPoints(polygon));
    EXPECT_EQ(read->ImageName, polygon->ImageName);
}

TEST_F(PolyTool, APolygonOfOnePointIsRemoved)
{
    CZelvanObject* other = AddObject(wxRect(300, 300, 20, 20));
    CBaseTool::g_toolType = 16047;
    Click(wxPoint(100, 100));
    ASSERT_NE(Drawn(), nullptr);
    Press(wxPoint(100, 100));
    Release(wxPoint(100, 100));
    EXPECT_EQ(std::vector<CZelvanObject*>(m_item->Page.Objects.begin(), m_item->Page.Objects.end()),
              (std::vector<CZelvanObject*>{other}));
    EXPECT_TRUE(Selection().empty());
    EXPECT_EQ(CBaseTool::g_toolType, 16000);
    EXPECT_FALSE(m_canvas->HasCapture());
}

TEST_F(PolyTool, EveryMoveWithTheButtonHeldAddsAPoint)
{
    // A scribble's stroke ends with the release; the other tools go on
    // drawing point by point.
    struct Case
    {
        ToolType tool;
        bool endsOnRelease;
    };
    for (const Case& c : {Case{16046, false}, Case{16047, true}})
    {
        SCOPED_TRACE(c.tool);
        CBaseTool::g_toolType = c.tool;
        Press(wxPoint(50, 50));
        const std::vector<wxPoint> path = {{55, 52}, {60, 55}, {60, 55}, {66, 60}, {70, 70}};
        for (const wxPoint& at : path)
            Move(at);
        Release(wxPoint(70, 70));
        CDrawPolygon* polygon = Drawn();
        ASSERT_NE(polygon, nullptr);
        // The floating point stays; a point equal to the last one is not added.
        EXPECT_EQ(PolyToolPoints(polygon),
                  (std::vector<wxPoint>{{50, 50}, {51, 50}, {55, 52}, {60, 55}, {66, 60}, {70, 70}}));
        EXPECT_EQ(polygon->InPlaceEditing, !c.endsOnRelease);
        EXPECT_EQ(CBaseTool::g_toolType, c.endsOnRelease ? 16000 : c.tool);
        EXPECT_EQ(m_canvas->HasCapture(), !c.endsOnRelease);
        auto* tool = static_cast<CPolyTool*>(CBaseTool::FindTool(c.tool));
        EXPECT_EQ(tool->m_polygon == nullptr, c.endsOnRelease);
        if (m_canvas->HasCapture())
            m_canvas->ReleaseMouse();
        tool->OnCancel();
        m_doc.Remove(m_item, polygon);
        CSelectTool::Get().m_trackObject = nullptr;
        delete polygon;
    }
}

TEST_F(PolyTool, AScribbleStrokeEndsOnReleaseAndALaterClickStartsANewOne)
{
    CBaseTool::g_toolType = 16047;
    Press(wxPoint(50, 50));
    Move(wxPoint(60, 60));
    Move(wxPoint(70, 65));
    Release(wxPoint(70, 65));
    CDrawPolygon* stroke = Drawn();
    ASSERT_NE(stroke, nullptr);
    const std::vector<wxPoint> drawn = PolyToolPoints(stroke);
    // The select tool is current: a later press far away selects or
    // deselects, it adds nothing to the stroke.
    EXPECT_EQ(CBaseTool::g_toolType, 16000);
    Press(wxPoint(600, 400));
    Release(wxPoint(600, 400));
    EXPECT_EQ(PolyToolPoints(stroke), drawn);
    EXPECT_EQ(m_item->Page.Objects.size(), 1u);
}

TEST_F(PolyTool, APressOutsideTheCanvasAddsNoPoint)
{
    const wxSize client = m_canvas->GetClientSize();
    ASSERT_GT(client.x, 300);
    const wxPoint outside[] = {{client.x + 200, 100}, {-150, 120}, {100, client.y + 40}};
    for (ToolType type : {16046, 16047, 16048, 16049})
    {
        for (const wxPoint& away : outside)
        {
            SCOPED_TRACE(testing::Message() << type << " " << away.x << "," << away.y);
            CBaseTool::g_toolType = type;
            // Nothing drawn yet: a press outside starts nothing.
            Press(away);
            Release(away);
            EXPECT_EQ(Drawn(), nullptr);
            EXPECT_FALSE(m_canvas->HasCapture());

            Click(wxPoint(100, 100));
            Click(wxPoint(200, 120));
            CDrawPolygon* polygon = Drawn();
            ASSERT_NE(polygon, nullptr);
            // While drawing the canvas holds the mouse, so a press meant for
            // another window (the inspector) reaches it: the drawing ends
            // with the points placed so far.
            Hover(away);
            Press(away);
            Release(away);
            EXPECT_EQ(PolyToolPoints(polygon), (std::vector<wxPoint>{{100, 100}, {200, 120}}));
            EXPECT_FALSE(polygon->InPlaceEditing);
            EXPECT_EQ(CBaseTool::g_toolType, 16000);
            EXPECT_FALSE(m_canvas->HasCapture());
            EXPECT_EQ(static_cast<CPolyTool*>(CBaseTool::FindTool(type))->m_polygon, nullptr);
            m_doc.Remove(m_item, polygon);
            CSelectTool::Get().m_trackObject = nullptr;
            delete polygon;
        }
    }
}

TEST_F(PolyTool, EscapeKeepsTheFloatingPointWhereTheMouseLeftIt)
{
    CBaseTool::g_toolType = 16046;
    Click(wxPoint(100, 100));
    Click(wxPoint(200, 100));
    Hover(wxPoint(180, 160));
    if (m_canvas->HasCapture())
        m_canvas->ReleaseMouse();
    CBaseTool::FindTool(16046)->OnCancel();
    CDrawPolygon* polygon = Drawn();
    ASSERT_NE(polygon, nullptr);
    const std::vector<wxPoint> kept = {{100, 100}, {200, 100}, {180, 160}};
    EXPECT_EQ(PolyToolPoints(polygon), kept);
    EXPECT_FALSE(polygon->InPlaceEditing);
    EXPECT_EQ(CBaseTool::g_toolType, 16000);
    // Later moves with a polygon tool current leave the polygon alone.
    CBaseTool::g_toolType = 16046;
    Hover(wxPoint(300, 300));
    EXPECT_EQ(PolyToolPoints(polygon), kept);
}

TEST_F(PolyTool, CommandClickRemovesAPointOfAPolygonBeingEdited)
{
    auto* polygon = new CDrawPolygon(wxRect(0, 0, 0, 0));
    m_doc.Add(m_item, polygon);
    wxMouseEvent none = MouseEvent(wxEVT_MOTION, wxPoint(), KeysNone, false);
    for (const wxPoint& at : {wxPoint(100, 100), wxPoint(200, 100), wxPoint(200, 200), wxPoint(100, 200)})
        polygon->AddPoint(at, &m_view, none);
    polygon->InPlaceEditing = true;
    m_view.Select(polygon, false);
    // A plain press on a point starts dragging it.
    Press(wxPoint(200, 100));
    EXPECT_EQ(g_nDragHandle, 2);
    Move(wxPoint(220, 90));
    Release(wxPoint(220, 90));
    EXPECT_EQ(PolyToolPoints(polygon),
              (std::vector<wxPoint>{{100, 100}, {220, 90}, {200, 200}, {100, 200}}));
    // With Command the point goes; a polygon of three keeps its points.
    Press(wxPoint(220, 90), KeysCommand);
    Release(wxPoint(220, 90), KeysCommand);
    EXPECT_EQ(PolyToolPoints(polygon), (std::vector<wxPoint>{{100, 100}, {200, 200}, {100, 200}}));
    Press(wxPoint(200, 200), KeysCommand);
    Release(wxPoint(200, 200), KeysCommand);
    EXPECT_EQ(polygon->PointCount, 3);
}

TEST_F(PolyTool, APolygonTakenAwayWhileDrawingEndsTheDrawing)
{
    struct Case
    {
        const char* what;
        int next;     // 0 press, 1 move, 2 double click, 3 cancel
    };
    const Case cases[] = {{"press", 0}, {"move", 1}, {"double click", 2}, {"cancel", 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CBaseTool::g_toolType = 16046;
        Click(wxPoint(100, 100));
        Click(wxPoint(150, 100));
        CDrawPolygon* drawn = Drawn();
        ASSERT_NE(drawn, nullptr);
        // As an undo does: the page loses the polygon.
        m_doc.Remove(m_item, drawn);
        CSelectTool::Get().m_trackObject = nullptr;
        delete drawn;
        ASSERT_TRUE(m_item->Page.Objects.empty());
        switch (c.next)
        {
        case 0:
            Press(wxPoint(200, 200));
            // A new drawing starts there.
            ASSERT_NE(Drawn(), nullptr);
            EXPECT_EQ(PolyToolPoints(Drawn()), (std::vector<wxPoint>{{200, 200}, {201, 200}}));
            CBaseTool::FindTool(16046)->OnCancel();
            break;
        case 1:
            Move(wxPoint(200, 200));
            EXPECT_FALSE(m_canvas->HasCapture());
            CBaseTool::FindTool(16046)->OnCancel();
            break;
        case 2:
            // With no drawing left the double click does nothing more.
            DoubleClick(wxPoint(200, 200));
            EXPECT_FALSE(m_canvas->HasCapture());
            CBaseTool::g_toolType = 16000;
            break;
        default:
            CBaseTool::FindTool(16046)->OnCancel();
            break;
        }
        EXPECT_EQ(static_cast<CPolyTool*>(CBaseTool::FindTool(16046))->m_polygon, nullptr);
        EXPECT_EQ(CBaseTool::g_toolType, 16000);
        if (m_canvas->HasCapture())
            m_canvas->ReleaseMouse();
        while (CDrawPolygon* left = Drawn())
        {
            m_doc.Remove(m_item, left);
            CSelectTool::Get().m_trackObject = nullptr;
            delete left;
        }
    }
}
