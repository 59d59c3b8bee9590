// The page view, through which the model and the kinds reach the page
// editor's view: every pointer the model keeps leads to the same view, the
// canvas's answers pass through it (quiet without a canvas), and the tools'
// shared state reads as the tools have it.

#include "editor/EditorTestSite.h"

#include "document/PageView.h"
#include "editor/BaseTool.h"
#include "objects/images/ImageTestSupport.h"
#include "objects/images/WebRollOver.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
// A view of another kind on the same document.
class OtherView : public wxView
{
public:
    void OnDraw(wxDC*) override {}
};

// The current tool and drag mode, put back when the test ends.
class ToolStateGuard
{
public:
    ToolStateGuard()
        : m_tool(CBaseTool::g_toolType)
        , m_mode(selectMode)
    {
    }
    ~ToolStateGuard()
    {
        CBaseTool::g_toolType = m_tool;
        selectMode = m_mode;
    }

private:
    ToolType m_tool;
    int m_mode;
};
} // namespace

TEST(PageView, EveryPointerTheModelKeepsLeadsToTheView)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    CPageView* page = site.view;

    EXPECT_EQ(CPageView::Of(site.view), page);
    EXPECT_EQ(CPageView::Of(site.doc.GetFirstView()), page);
    EXPECT_EQ(CPageView::ZelvanViewOf(site.doc.GetFirstView()), site.view);
    EXPECT_EQ(page->GetZelvanView(), site.view);
    EXPECT_EQ(page->GetZelvanDoc(), &site.doc);
    EXPECT_EQ(page->GetPageItem(), site.item);
    page->SetPageItem(nullptr);
    EXPECT_EQ(site.view->m_pPageItem, nullptr);
    page->SetPageItem(site.item);
    EXPECT_EQ(site.view->m_pPageItem, site.item);

    // Null, and a view that is not the page editor's, lead nowhere.
    EXPECT_EQ(CPageView::Of(static_cast<CZelvanView*>(nullptr)), nullptr);
    EXPECT_EQ(CPageView::Of(static_cast<wxView*>(nullptr)), nullptr);
    EXPECT_EQ(CPageView::ZelvanViewOf(nullptr), nullptr);
    OtherView other;
    EXPECT_EQ(CPageView::Of(&other), nullptr);
    EXPECT_EQ(CPageView::ZelvanViewOf(&other), nullptr);
}

TEST(PageView, TheCanvasAnswersThroughTheViewAndNothingWithoutOne)
{
    REQUIRE_DISPLAY();
    EditorTestSite site(false, wxSize(320, 240));
    CPageView* page = site.view;

    const wxSize client = site.canvas->GetClientSize();
    EXPECT_GT(client.x, 0);
    EXPECT_EQ(page->GetCanvasClientSize(), client);
    site.canvas->m_nMouseModifiers = wxMOD_CONTROL | wxMOD_SHIFT;
    EXPECT_EQ(page->GetMouseModifiers(), wxMOD_CONTROL | wxMOD_SHIFT);

    site.view->m_pCanvas = nullptr;
    EXPECT_EQ(page->GetCanvasClientSize(), wxSize(0, 0));
    EXPECT_EQ(page->GetMouseModifiers(), 0);
    page->CheckObjectOverlaps();
    page->KillEditFocus();
    page->InvalObj(nullptr);
    site.view->m_pCanvas = site.canvas;
}

TEST(PageView, ToolStateReadsAsTheToolsHaveIt)
{
    ToolStateGuard guard;
    struct Case
    {
        ToolType tool;
        int mode;
        bool rotates;
        bool moves;
    };
    const Case cases[] = {
        {SelectToolID, SelectModeNone, false, false},
        {SelectToolID, SelectModeMove, false, true},
        {SelectToolID, SelectModeHandle, false, false},
        {16045, SelectModeNone, true, false}, // the rotate tool
        {16045, SelectModeMove, true, true},
        {16046, SelectModeNone, false, false}, // a polygon tool
        {12345, SelectModeMove, false, false}, // no tool of that id
    };
    for (const Case& c : cases)
    {
        CBaseTool::g_toolType = c.tool;
        selectMode = c.mode;
        EXPECT_EQ(CPageView::ToolRotates(), c.rotates) << c.tool << " " << c.mode;
        EXPECT_EQ(CPageView::ToolMoves(), c.moves) << c.tool << " " << c.mode;
    }
}

// A kind asks the view for the canvas's modifier keys: Ctrl held on the
// bottom-right handle keeps the roll-over's picture proportions.
TEST(PageView, AKindReadsTheCanvasModifiersThroughTheView)
{
    REQUIRE_DISPLAY();
    ScratchFolder folder{"orvelle-page-view"};
    const wxString up = folder.W() + "/up.png";
    ASSERT_TRUE(WriteTestPicture(up, 40, 20, *wxRED));
    EditorTestSite site;
    auto* rollOver = site.Add(new CWebRollOver(wxRect(10, 10, 80, 60)));
    rollOver->Initialize(up);
    ASSERT_TRUE(rollOver->DesignImage.IsLoaded());
    rollOver->Rect = wxRect(10, 10, 80, 60);
    rollOver->LastHitHandle = 5;

    site.canvas->m_nMouseModifiers = wxMOD_CMD;
    rollOver->MoveTo(wxRect(10, 10, 100, 100), site.view);
    EXPECT_EQ(rollOver->Rect, wxRect(10, 10, 100, 50));

    site.canvas->m_nMouseModifiers = 0;
    rollOver->MoveTo(wxRect(10, 10, 120, 90), site.view);
    EXPECT_EQ(rollOver->Rect, wxRect(10, 10, 120, 90));
}
