#include "support/TestSupport.h"

#include "app/Configuration.h"
#include "editor/RulerWindow.h"
#include "editor/ZelvanCanvas.h"
#include "mainframe/CommandIds.h"
#include "mainframe/MainFrame.h"

#include <wx/aui/framemanager.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/propgrid/manager.h>
#include <wx/statusbr.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <cstdlib>
#include <string>

namespace
{
// A fresh home folder for the test, so that the configuration file is
// private to it; the previous HOME comes back afterwards.
class TemporaryHome
{
public:
    TemporaryHome()
    {
        std::string pattern = (wxFileName::GetTempDir() + "/orvelle-mainframe-XXXXXX").ToStdString();
        m_path = mkdtemp(pattern.data());
        m_hadHome = wxGetEnv("HOME", &m_oldHome);
        wxSetEnv("HOME", m_path);
    }
    ~TemporaryHome()
    {
        if (m_hadHome)
            wxSetEnv("HOME", m_oldHome);
        else
            wxUnsetEnv("HOME");
        wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
    }

private:
    wxString m_path;
    wxString m_oldHome;
    bool m_hadHome = false;
};

class MainFrameTest : public ::testing::Test
{
protected:
    void TearDown() override { CloseFrame(); }

    CMainFrame* OpenFrame()
    {
        m_frame = new CMainFrame(&m_manager, nullptr, wxID_ANY, "Orvelle", wxPoint(0, 0), wxDefaultSize,
                                 wxDEFAULT_FRAME_STYLE);
        return m_frame;
    }
    // Closes the frame the way the user does and lets the toolkit destroy it.
    void CloseFrame()
    {
        if (!m_frame)
            return;
        m_frame->Close(true);
        for (int i = 0; i < 10 && GetMainFrame(); ++i)
            wxTheApp->ProcessIdle();
        EXPECT_EQ(GetMainFrame(), nullptr);
        m_frame = nullptr;
    }
    static void WriteSetting(const wxString& key, const wxString& value)
    {
        auto config = OpenConfiguration();
        config->Write(key, value);
    }
    static wxString ReadSetting(const wxString& key)
    {
        auto config = OpenConfiguration();
        return config->Read(key, wxString());
    }

    TemporaryHome m_home;
    wxDocManager m_manager;
    CMainFrame* m_frame = nullptr;
};

TEST_F(MainFrameTest, FirstStartBuildsMenusStatusBarAndPanes)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    EXPECT_EQ(GetMainFrame(), frame);
    EXPECT_EQ(frame->GetName(), "frame");

    ASSERT_NE(frame->GetMenuBar(), nullptr);
    EXPECT_NE(frame->GetMenuBar()->FindMenu("&File"), wxNOT_FOUND);
    EXPECT_NE(frame->GetMenuBar()->FindItem(wxID_EXIT), nullptr);

    wxStatusBar* statusBar = frame->GetStatusBar();
    ASSERT_NE(statusBar, nullptr);
    EXPECT_EQ(statusBar->GetName(), "status_line");
    ASSERT_EQ(statusBar->GetFieldsCount(), 6);
    EXPECT_EQ(statusBar->GetStatusText(0), "Ready");
    EXPECT_EQ(statusBar->GetStatusWidth(0), -1);
    EXPECT_EQ(statusBar->GetStatusWidth(1), 100);
    for (int field = 2; field < 6; ++field)
        EXPECT_GT(statusBar->GetStatusWidth(field), 0) << field;

    struct PaneCase
    {
        const char* name;
        wxString caption;
        int direction;
        int position;
        bool shown;
    };
    const PaneCase panes[] = {
        {"SiteManager", "Site Manager", wxAUI_DOCK_RIGHT, 0, true},
        {"ToolBox", "Toolbox", wxAUI_DOCK_LEFT, 0, true},
        {"Properties", "Property Inspector", wxAUI_DOCK_RIGHT, 1, true},
        {"ObjectManager", "Object Manager", wxAUI_DOCK_LEFT, 1, false},
    };
    for (const PaneCase& expected : panes)
    {
        SCOPED_TRACE(expected.name);
        const wxAuiPaneInfo& pane = frame->m_auiManager.GetPane(expected.name);
        ASSERT_TRUE(pane.IsOk());
        EXPECT_EQ(pane.caption, expected.caption);
        EXPECT_EQ(pane.dock_direction, expected.direction);
        EXPECT_EQ(pane.dock_layer, 1);
        EXPECT_EQ(pane.dock_pos, expected.position);
        EXPECT_EQ(pane.IsShown(), expected.shown);
        EXPECT_FALSE(pane.HasCloseButton());
        EXPECT_FALSE(pane.IsFloatable()); // "EnableDocking" is off by default
        EXPECT_TRUE(pane.HasCaption());
    }
    EXPECT_TRUE(frame->m_auiManager.GetPane("FormatToolbar").IsShown());
    EXPECT_TRUE(frame->m_auiManager.GetPane("ImageToolbar").IsOk());
    EXPECT_FALSE(frame->m_auiManager.GetPane("ImageToolbar").IsShown());
    EXPECT_EQ(frame->m_auiManager.GetFlags(), 203u);

    // The property inspector has exactly one page, "Properties".
    ASSERT_NE(frame->m_pPropertyGrid, nullptr);
    EXPECT_EQ(frame->m_pPropertyGrid->GetId(), ID_PROPERTY_GRID);
    ASSERT_EQ(frame->m_pPropertyGrid->GetPageCount(), 1u);
    EXPECT_EQ(frame->m_pPropertyGrid->GetPageName(0), "Properties");
    EXPECT_EQ(frame->m_pPropertyGrid->GetGrid()->GetSelectionBackgroundColour(), wxColour(111, 166, 222));

    // The editing area: the centre pane holds the rulers and the canvas.
    ASSERT_NE(frame->m_pCanvas, nullptr);
    wxWindow* panel = frame->m_pCanvas->GetParent();
    EXPECT_EQ(panel->GetId(), ID_EDIT_PANEL);
    EXPECT_TRUE(frame->m_auiManager.GetPane(panel).IsOk());
    EXPECT_EQ(frame->m_auiManager.GetPane(panel).dock_direction, wxAUI_DOCK_CENTER);
    EXPECT_EQ(frame->m_pCanvas->GetBackgroundColour(), *wxWHITE);
    EXPECT_EQ(frame->m_pCanvas->GetVirtualSize(), wxSize(1000, 1000));
    EXPECT_EQ(frame->GetActiveZelvanView(), nullptr);
    EXPECT_EQ(frame->m_pHorzRuler->m_nOrientation, wxHORIZONTAL);
    EXPECT_EQ(frame->m_pVertRuler->m_nOrientation, wxVERTICAL);
    EXPECT_TRUE(frame->m_pHorzRuler->IsShown());
    EXPECT_TRUE(frame->m_pVertRuler->IsShown());

    CloseFrame();
    EXPECT_EQ(GetMainFrame(), nullptr);
}

TEST_F(MainFrameTest, RulersHiddenWhenSettingIsOff)
{
    REQUIRE_DISPLAY();
    WriteSetting("/ShowRulers", "0");
    CMainFrame* frame = OpenFrame();
    EXPECT_FALSE(frame->m_pHorzRuler->IsShown());
    EXPECT_FALSE(frame->m_pVertRuler->IsShown());
    EXPECT_FALSE(frame->m_pRulerSizer->GetItem(size_t(0))->IsShown());
}

TEST_F(MainFrameTest, LayoutIsSavedOnCloseAndRestoredAtNextStart)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    frame->m_auiManager.GetPane("ObjectManager").Show();
    frame->m_auiManager.GetPane("ToolBox").Right();
    frame->m_auiManager.Update();
    CloseFrame();

    for (const char* name : CMainFrame::LayoutPaneNames)
        EXPECT_TRUE(ReadSetting(wxString("/State/") + name).StartsWith(wxString("name=") + name + ";"))
            << name;

    frame = OpenFrame();
    EXPECT_TRUE(frame->m_auiManager.GetPane("ObjectManager").IsShown());
    EXPECT_EQ(frame->m_auiManager.GetPane("ToolBox").dock_direction, wxAUI_DOCK_RIGHT);
    EXPECT_FALSE(frame->m_auiManager.GetPane("ImageToolbar").IsShown());
}

TEST_F(MainFrameTest, FloatabilityFollowsEnableDocking)
{
    REQUIRE_DISPLAY();
    for (const bool enable : {false, true})
    {
        SCOPED_TRACE(enable);
        // A layout saved while the panes could float, and the opposite.
        CMainFrame* frame = OpenFrame();
        for (const char* name : {"ToolBox", "SiteManager", "ObjectManager", "Properties"})
            frame->m_auiManager.GetPane(name).Floatable(!enable);
        CloseFrame();

        WriteSetting("/EnableDocking", enable ? "1" : "0");
        frame = OpenFrame();
        for (const char* name : {"ToolBox", "SiteManager", "ObjectManager", "Properties"})
            EXPECT_EQ(frame->m_auiManager.GetPane(name).IsFloatable(), enable) << name;
        CloseFrame();
    }
}

TEST_F(MainFrameTest, SavedTextDoesNotRenameAPane)
{
    REQUIRE_DISPLAY();
    WriteSetting("/State/Properties", "name=Other;caption=Inspector;state=0;dir=4;layer=1;row=0;pos=2");
    CMainFrame* frame = OpenFrame();
    const wxAuiPaneInfo& pane = frame->m_auiManager.GetPane("Properties");
    ASSERT_TRUE(pane.IsOk());
    EXPECT_EQ(pane.caption, "Inspector");
    EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_LEFT);
    CloseFrame();
    EXPECT_TRUE(ReadSetting("/State/Properties").StartsWith("name=Properties;"));
}

TEST_F(MainFrameTest, ScreenshotOfTheShownFrame)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    frame->Show();
    if (frame->GetSize().GetWidth() < 1000)
        frame->SetSize(0, 0, 1280, 800); // no window manager to maximise it
    frame->m_auiManager.Update();
    for (int i = 0; i < 50; ++i)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    frame->Refresh();
    frame->Update();
    wxTheApp->Yield(true);

    const wxRect rect = frame->GetScreenRect();
    ASSERT_GT(rect.width, 0);
    wxBitmap bitmap(rect.width, rect.height, 24);
    {
        wxScreenDC screen;
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    const wxFileName folder(wxStandardPaths::Get().GetExecutablePath());
    const wxString path = folder.GetPath() + "/artefacts/mainframe.png";
    wxFileName::Mkdir(folder.GetPath() + "/artefacts", 0755, wxPATH_MKDIR_FULL);
    EXPECT_TRUE(bitmap.SaveFile(path, wxBITMAP_TYPE_PNG));
    EXPECT_TRUE(wxFileName::FileExists(path));
}
} // namespace
