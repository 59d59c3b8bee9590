/*
 * Builds the editor's tool objects and supplies the default mouse behaviour behind their virtual
 * methods. Constructing a tool registers it by id, and FindTool makes sure the shared set exists
 * before it searches that registry, so the current id in g_toolType is turned into an object at
 * each lookup. A press captures the mouse and stores the point, which the release later compares
 * with its own. Function pointers of the page view are filled in during static initialisation, so
 * that the model can ask about the current tool.
 */
#include "editor/BaseTool.h"

#include "document/ObjectKindRegistry.h"
#include "document/PageView.h"
#include "editor/ObjectTool.h"
#include "editor/PolyTool.h"
#include "editor/RotateTool.h"
#include "editor/SelectTool.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"

#include <wx/event.h>

#include <memory>

int selectMode = SelectModeNone;
int g_nDragHandle = 0;
wxPoint g_lastPoint;

ToolType CBaseTool::g_toolType = SelectToolID;
wxPoint CBaseTool::g_ptDown;
wxPoint CBaseTool::g_ptLast;

namespace
{
// The tool state the model reads through the page view. Whoever changes the
// state links this file, so the answers are in place before main.
bool CurrentToolRotates()
{
    CBaseTool* tool = CBaseTool::FindTool(CBaseTool::g_toolType);
    return tool && tool->IsModeRotate();
}

bool CurrentToolMoves()
{
    // IsModeMove is static and reads selectMode alone; the lookup only adds the condition that
    // g_toolType names a registered tool.
    return CBaseTool::FindTool(CBaseTool::g_toolType) && CBaseTool::IsModeMove();
}

void CurrentToolDragHandle(int handle)
{
    if (CBaseTool* tool = CBaseTool::FindTool(CBaseTool::g_toolType))
        tool->UpdateDragHandle(handle);
}

// The comma expression makes the three assignments and then yields true; the constant exists only
// to run them during static initialisation.
const bool g_toolStateInstalled = (CPageView::ToolRotates = &CurrentToolRotates,
                                   CPageView::ToolMoves = &CurrentToolMoves,
                                   CPageView::SetDragHandle = &CurrentToolDragHandle, true);
} // namespace

namespace
{
// The static tool objects, in construction (and so registry) order.
struct BaseToolObjects
{
    CSelectTool selectTool{SelectToolID};
    CRotateTool rotationTool{16045};
    CPolyTool polyTool{16046};
    CPolyTool scribbleTool{16047};
    CPolyTool curveTool{16048};
    CPolyTool closedCurveTool{16049};
    std::vector<std::unique_ptr<CObjectTool>> objectTools;

    BaseToolObjects()
    {
        for (ToolType id = FirstObjectToolID; id <= LastExtensionToolID; ++id)
        {
            // The members above are constructed before this body runs, so if an id such as 16046
            // passed this test too, the CPolyTool registered first would stay the one FindTool
            // returns.
            if (IsObjectToolID(id))
                objectTools.push_back(std::make_unique<CObjectTool>(id));
        }
    }
};

// The set is allocated once and never deleted, so tool pointers stay valid even while other static
// objects are destroyed.
BaseToolObjects& BaseToolAll()
{
    // Built on first use, so no other static object's order matters.
    static BaseToolObjects* objects = new BaseToolObjects;
    return *objects;
}

wxWindow* BaseToolCanvas(CZelvanView* view)
{
    // Without a view there is no canvas, and the handlers then skip the capture and cursor calls
    // but still update the tool state.
    if (!view)
        return nullptr;
    return view->m_pCanvas;
}
} // namespace

// A function-local static, so the list exists by the time the first tool constructor adds itself.
std::vector<CBaseTool*>& CBaseTool::Tools()
{
    static std::vector<CBaseTool*> tools;
    return tools;
}

CBaseTool::CBaseTool(ToolType type)
    : m_toolType(type)
    , m_trackObject(nullptr)
    , m_down(false)
{
    // Ids in the registry are unique: a second tool of a taken id stays out.
    for (CBaseTool* tool : Tools())
    {
        if (tool->m_toolType == type)
            return;
    }
    Tools().push_back(this);
}

CBaseTool* CBaseTool::FindTool(ToolType type)
{
    // Fills the registry on the first call; without it that search would run over an empty list.
    BaseToolAll();
    for (CBaseTool* tool : Tools())
    {
        if (tool->m_toolType == type)
            return tool;
    }
    return nullptr;
}

CSelectTool& CSelectTool::Get()
{
    return BaseToolAll().selectTool;
}

CRotateTool& CRotateTool::Get()
{
    return BaseToolAll().rotationTool;
}

bool CBaseTool::IsModeRotate()
{
    return false;
}

void CBaseTool::OnLButtonDown(CZelvanView* view, wxMouseEvent&, const wxPoint& point)
{
    wxWindow* canvas = BaseToolCanvas(view);
    // wxWidgets stacks captures, so capturing twice would need two releases; the test keeps one
    // press to one capture.
    if (canvas && !canvas->HasCapture())
        canvas->CaptureMouse();
    m_down = true;
    g_ptDown = point;
    g_ptLast = point;
}

void CBaseTool::OnLButtonDblClk(CZelvanView*, wxMouseEvent&, const wxPoint&)
{
}

void CBaseTool::OnLButtonUp(CZelvanView* view, wxMouseEvent&, const wxPoint& point)
{
    wxWindow* canvas = BaseToolCanvas(view);
    // The capture can be lost between press and release, and ReleaseMouse must not be called
    // without it.
    if (canvas && canvas->HasCapture())
        canvas->ReleaseMouse();
    m_down = false;
    // The match is exact: pressed at (40, 60) and released there, the select tool becomes current;
    // released at (41, 60), the current tool stays.
    if (point == g_ptDown)
        g_toolType = SelectToolID;
}

void CBaseTool::OnMouseMove(CZelvanView* view, wxMouseEvent&, const wxPoint& point)
{
    g_ptLast = point;
    if (wxWindow* canvas = BaseToolCanvas(view))
        canvas->SetCursor(wxNullCursor);
}

void CBaseTool::OnEditProperties(CZelvanView*)
{
}

void CBaseTool::OnEditHTML(CZelvanView*)
{
}

void CBaseTool::OnCancel()
{
    g_toolType = SelectToolID;
}

void CBaseTool::UpdateDragHandle(int handle)
{
    g_nDragHandle = handle;
}

bool CBaseTool::IsModeMove()
{
    return selectMode == SelectModeMove;
}
