/*
 * Checks the View menu's toggles against the panes and toolbars they control, and what is left of
 * them after the window is closed and opened again. Each toggle is sent as a command, and the
 * pane's state is then compared with the check mark from the update event. Pane states reach the
 * settings only at close, so the tests that look at persistence must call CloseFrame before they
 * open the next frame.
 */
#include "mainframe/MainFrameFixture.h"
#include "support/TestSupport.h"

#include "dialogs/CommandIds.h"

#include <wx/toolbar.h>

TEST_F(MainFrameTest, PaneTogglesFlipThePaneAndItsLayoutIsSavedAtClose)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        int id;
        const char* pane;
    };
    const Case cases[] = {{ID_VIEW_TOOLBOX, "ToolBox"},
                          {ID_VIEW_SITE_MANAGER, "SiteManager"},
                          {ID_VIEW_OBJECT_MANAGER, "ObjectManager"},
                          {ID_VIEW_PROPERTY_MANAGER, "Properties"},
                          {ID_VIEW_FORMAT_TOOLS, "FormatToolbar"}};
    CMainFrame* frame = OpenFrame();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pane);
        // Taken before the command, so the test holds whichever state the pane starts in.
        const bool shown = frame->m_auiManager.GetPane(c.pane).IsShown();
        EXPECT_EQ(UpdateUi(frame, c.id).checked, shown);
        EXPECT_TRUE(Command(frame, c.id));
        EXPECT_EQ(frame->m_auiManager.GetPane(c.pane).IsShown(), !shown);
        EXPECT_EQ(UpdateUi(frame, c.id).checked, !shown);
        // Nothing is written until the window closes.
        EXPECT_EQ(ReadSetting(wxString("/State/") + c.pane), "");
    }
    CloseFrame();

    // Every pane's state came back with the saved layout.
    frame = OpenFrame();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pane);
        EXPECT_NE(ReadSetting(wxString("/State/") + c.pane), "");
        // Each pane was flipped once, so it must come back as the opposite of its default: the
        // ToolBox hidden, the ObjectManager shown.
        const bool shownByDefault = std::string(c.pane) != "ObjectManager";
        EXPECT_EQ(frame->m_auiManager.GetPane(c.pane).IsShown(), !shownByDefault);
        EXPECT_EQ(UpdateUi(frame, c.id).checked, !shownByDefault);
    }
}

TEST_F(MainFrameTest, MainToolbarToggleIsNotKept)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ASSERT_TRUE(frame->m_pMainToolBar->IsShown());
    EXPECT_TRUE(UpdateUi(frame, ID_VIEW_TOOLBAR).checked);
    EXPECT_TRUE(UpdateUi(frame, ID_VIEW_TOOLBAR).enabled);
    EXPECT_TRUE(Command(frame, ID_VIEW_TOOLBAR));
    EXPECT_FALSE(frame->m_pMainToolBar->IsShown());
    EXPECT_FALSE(UpdateUi(frame, ID_VIEW_TOOLBAR).checked);
    CloseFrame();
    frame = OpenFrame();
    // It was hidden when the window closed, but a new frame shows it regardless.
    EXPECT_TRUE(frame->m_pMainToolBar->IsShown());
}

TEST_F(MainFrameTest, SiteManagerShownAgainGoesFirstInItsRow)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    wxAuiManager& aui = frame->m_auiManager;
    // The user had moved both panes about.
    aui.GetPane("SiteManager").Layer(3).Position(2).Row(1);
    aui.GetPane("Properties").Layer(2).Position(0).Row(1);
    aui.Update();
    // The second toggle below is the one that shows the pane and rearranges the layout.
    Command(frame, ID_VIEW_SITE_MANAGER);  // hidden: nothing else changes
    EXPECT_FALSE(aui.GetPane("SiteManager").IsShown());
    EXPECT_EQ(aui.GetPane("Properties").dock_layer, 2);
    EXPECT_EQ(aui.GetPane("Properties").dock_pos, 0);

    Command(frame, ID_VIEW_SITE_MANAGER);
    const wxAuiPaneInfo& site = aui.GetPane("SiteManager");
    const wxAuiPaneInfo& inspector = aui.GetPane("Properties");
    EXPECT_TRUE(site.IsShown());
    // The site manager goes from layer 3, position 2 to layer 1, position 0, and the properties
    // pane from layer 2, position 0 to the place right after it.
    EXPECT_EQ(site.dock_layer, 1);
    EXPECT_EQ(site.dock_pos, 0);
    EXPECT_EQ(inspector.dock_layer, 1);
    EXPECT_EQ(inspector.dock_pos, 1);
    // Rows and directions are the user's.
    EXPECT_EQ(site.dock_row, 1);
    EXPECT_EQ(site.dock_direction, wxAUI_DOCK_RIGHT);
}

TEST_F(MainFrameTest, FormatToolsToggleOnlyTheActiveToolbar)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    wxAuiManager& aui = frame->m_auiManager;
    // Both shown by a layout from elsewhere: the toggle hides the other one.
    aui.GetPane("ImageToolbar").Show();
    // Hiding has to clear both toolbars, or the image toolbar would stay behind with the menu item
    // unchecked.
    Command(frame, ID_VIEW_FORMAT_TOOLS);
    EXPECT_FALSE(aui.GetPane("FormatToolbar").IsShown());
    EXPECT_FALSE(aui.GetPane("ImageToolbar").IsShown());
    EXPECT_FALSE(UpdateUi(frame, ID_VIEW_FORMAT_TOOLS).checked);
    Command(frame, ID_VIEW_FORMAT_TOOLS);
    EXPECT_TRUE(aui.GetPane("FormatToolbar").IsShown());
    EXPECT_FALSE(aui.GetPane("ImageToolbar").IsShown());
    // The flag is false, so the format toolbar is the active one and the only one that the second
    // toggle brings back.
    EXPECT_FALSE(frame->m_bImageToolbar);
}
