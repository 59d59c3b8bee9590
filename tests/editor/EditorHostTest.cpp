// The editor's host: what the view and the canvas tell the main window goes
// to the host installed, only for the main window's own canvas, and to a
// quiet host when none is installed.

#include "editor/CanvasEditSite.h"
#include "editor/EditorHost.h"
#include "editor/RulerInfo.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// A host with a canvas of its choosing that writes down every call. It does
// not remove itself: the base class does when it goes.
class CRecordingEditorHost : public CEditorHost
{
public:
    CRecordingEditorHost(wxFrame* frame, CZelvanCanvas* canvas, CZelvanView* view)
        : Frame(frame)
        , Canvas(canvas)
        , View(view)
    {
        SetEditorHost(this);
    }

    wxFrame* GetEditorFrame() override { return Frame; }
    CZelvanCanvas* GetEditorCanvas() override { return Canvas; }
    CZelvanView* GetEditorView() override { return View; }
    void ShowCurrentTool() override { Calls.push_back("tool"); }
    void ShowSelectionInInspector(CZelvanView* view) override { Calls.push_back(Named("inspector", view)); }
    void ShowSelectionInObjectManager(CZelvanView* view) override { Calls.push_back(Named("objects", view)); }
    void RefreshObjectManager() override { Calls.push_back("object list"); }
    void UpdateRulers(const CRulerInfo& info) override
    {
        Calls.push_back("rulers");
        Rulers.push_back(info);
    }
    void SelectShownPage() override { Calls.push_back("site tree"); }
    void EditPageHtml(wxCommandEvent&) override { Calls.push_back("page html"); }

    // Takes the calls written down so far.
    std::vector<std::string> Take()
    {
        std::vector<std::string> calls;
        calls.swap(Calls);
        return calls;
    }

    wxFrame* Frame;
    CZelvanCanvas* Canvas;
    CZelvanView* View;
    std::vector<std::string> Calls;
    std::vector<CRulerInfo> Rulers;

private:
    std::string Named(const char* what, CZelvanView* view) const
    {
        return std::string(what) + (view == View ? "" : " (another view)");
    }
};

using Calls = std::vector<std::string>;
} // namespace

TEST(EditorHost, WithoutAHostTheEditorAsksNothing)
{
    REQUIRE_DISPLAY();
    CanvasEditSite s;
    CEditorHost& quiet = GetEditorHost();
    EXPECT_EQ(quiet.GetEditorFrame(), nullptr);
    EXPECT_EQ(quiet.GetEditorCanvas(), nullptr);
    EXPECT_EQ(quiet.GetEditorView(), nullptr);

    // A view created without a main window stays without frame and canvas.
    CZelvanView view;
    EXPECT_TRUE(view.OnCreate(&s.site.doc, 0));
    EXPECT_EQ(view.m_pFrame, nullptr);
    EXPECT_EQ(view.m_pCanvas, nullptr);
    EXPECT_EQ(view.GetFrame(), nullptr);

    // The calls that would reach the main window do nothing.
    s.Select({s.objects[0]});
    s.site.canvas->UpdateRulersInfo(3, wxPoint(0, 0), wxPoint(5, 5));
    EXPECT_TRUE(s.Key(WXK_ESCAPE));
    wxCommandEvent html(wxEVT_MENU, 12175);
    s.site.canvas->OnPageHtml(html);

    // A host that goes while installed leaves the quiet host behind.
    {
        CRecordingEditorHost host(s.site.frame, s.site.canvas, s.site.view);
        EXPECT_EQ(&GetEditorHost(), &host);
    }
    EXPECT_EQ(&GetEditorHost(), &quiet);
    EXPECT_EQ(GetEditorHost().GetEditorCanvas(), nullptr);
}

TEST(EditorHost, OnlyTheMainWindowsCanvasTellsTheHost)
{
    REQUIRE_DISPLAY();
    for (const bool own : {true, false})
    {
        SCOPED_TRACE(own ? "the host's canvas" : "another canvas");
        CanvasEditSite s;
        CRecordingEditorHost host(s.site.frame, own ? s.site.canvas : nullptr, s.site.view);

        // Selecting shows the selection in the inspector and the Object
        // Manager, in that order.
        s.site.view->m_selection.Clear();
        s.site.view->Select(s.objects[1], false);
        EXPECT_EQ(host.Take(), own ? Calls({"inspector", "objects"}) : Calls());

        // The rulers hear the scroll position, the mouse and the page.
        s.site.canvas->UpdateRulersInfo(3, wxPoint(40, 60), wxPoint(7, 9));
        EXPECT_EQ(host.Take(), own ? Calls({"rulers"}) : Calls());
        if (own)
        {
            ASSERT_EQ(host.Rulers.size(), 1u);
            const CRulerInfo& info = host.Rulers.front();
            EXPECT_EQ(info.nType, 3);
            EXPECT_EQ(info.ptScroll, wxPoint(40, 60));
            EXPECT_EQ(info.ptCursor, wxPoint(7, 9));
            EXPECT_EQ(info.szPage, s.site.Page().PageSize);
            EXPECT_EQ(info.pPageItem, s.site.item);
        }

        // Escape goes back to the select tool, which the Toolbox shows
        // whichever canvas had the key.
        CBaseTool::g_toolType = 16021;
        EXPECT_TRUE(s.Key(WXK_ESCAPE));
        EXPECT_EQ(CBaseTool::g_toolType, 16000);
        EXPECT_EQ(host.Take(), Calls({"tool"}));

        // The page shown first brings the rulers (as often as the canvas
        // resizes), the Toolbox, the inspector and the Object Manager up to
        // date.
        s.site.view->OnInitialUpdate();
        Calls calls = host.Take();
        const auto rulers = std::count(calls.begin(), calls.end(), "rulers");
        EXPECT_EQ(rulers > 0, own);
        calls.erase(std::remove(calls.begin(), calls.end(), "rulers"), calls.end());
        EXPECT_EQ(calls, own ? Calls({"tool", "inspector", "object list"}) : Calls());
    }
}

TEST(EditorHost, PageHtmlSelectsThePageInTheSiteTreeFirst)
{
    REQUIRE_DISPLAY();
    CanvasEditSite s;
    CRecordingEditorHost host(s.site.frame, s.site.canvas, s.site.view);
    wxCommandEvent html(wxEVT_MENU, 12175);
    s.site.canvas->OnPageHtml(html);
    EXPECT_EQ(host.Take(), Calls({"site tree", "page html"}));
    s.site.canvas->SelectShownPageInSiteManager();
    EXPECT_EQ(host.Take(), Calls({"site tree"}));

    // Without a main window there is nothing to show the page's HTML in.
    host.Frame = nullptr;
    s.site.canvas->OnPageHtml(html);
    EXPECT_EQ(host.Take(), Calls());
}
