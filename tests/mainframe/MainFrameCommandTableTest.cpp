/*
 * Checks the main frame's command table: which menu items are enabled, which ids reach a handler,
 * and what the commands do to tools, panes, settings, the text editor and the objects of the shown
 * page. Tests ask for an item's state through UpdateUi and run it through Command, whose result
 * says whether a handler took it. A disabled item can still have a handler, so the two answers are
 * checked apart. The fixture puts back the application settings and the current tool after each
 * test, because both are shared by the whole program. Commands that open a modal dialog run inside
 * wxTEST_DIALOG with a small class that answers it.
 */
#include "mainframe/MainFrameFixture.h"
#include "html/HtmlRichTextCtrl.h"
#include "site/SelectTemplateDlg.h"
#include "support/TestSupport.h"

#include "app/ZelvanApp.h"
#include "dialogs/EditBrowserListDlg.h"
#include "dialogs/GuideSettingsDlg.h"
#include "editor/BaseTool.h"
#include "document/GuideLine.h"
#include "editor/RulerWindow.h"
#include "editor/ZelvanCanvas.h"
#include "extensions/ExtensionManager.h"
#include "dialogs/CommandIds.h"
#include "mainframe/wxToolBox.h"
#include "objectdialogs/text/InsertRowColumnDlg.h"
#include "publish/PageWeightDlg.h"
#include "site/SiteMapDlg.h"

#include <wx/filedlg.h>
#include <wx/generic/aboutdlgg.h>
#include <wx/menu.h>
#include <wx/propdlg.h>
#include <wx/testing.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/textdlg.h>

#include <set>
#include <vector>

namespace
{
// Settings the commands switch, put back after each test.
class AppSettings
{
public:
    // Without an application object there is nothing to save, and the destructor then skips the
    // restoring as well.
    AppSettings() : m_app(GetZelvanApp())
    {
        if (m_app)
            m_saved = Take(*m_app);
    }
    ~AppSettings()
    {
        if (m_app)
            Put(*m_app, m_saved);
    }

private:
    // Take fills these fields by position, so their order has to match its list. A new setting has
    // to be added here, in Take and in Put.
    struct Values
    {
        bool grid, snap, rulers, guides, outlines;
        int scope;
    };
    static Values Take(const CZelvanApp& app)
    {
        return {app.ShowGrid, app.SnapToGrid, app.ShowRulers, app.ShowRulerGuides, app.ShowOutlines, app.PreviewScope};
    }
    static void Put(CZelvanApp& app, const Values& values)
    {
        app.ShowGrid = values.grid;
        app.SnapToGrid = values.snap;
        app.ShowRulers = values.rulers;
        app.ShowRulerGuides = values.guides;
        app.ShowOutlines = values.outlines;
        app.PreviewScope = values.scope;
    }
    CZelvanApp* m_app;
    Values m_saved{};
};

// The settings are saved when the fixture is built, before the test body runs, and put back when
// it is destroyed, after TearDown.
class MainFrameCommandTest : public MainFrameTest
{
protected:
    void TearDown() override
    {
        // Tests leave other tools current, such as an extension or an image tool, and the static
        // would carry them into the next test.
        CBaseTool::g_toolType = 16000;
        MainFrameTest::TearDown();
    }
    AppSettings m_settings;
};

// Cancels the dialogs of the two import commands.
class CancelImportFile : public wxExpectModalBase<wxFileDialog>
{
protected:
    int OnInvoked(wxFileDialog*) const override { return wxID_CANCEL; }
};
class CancelImportAddress : public wxExpectModalBase<wxTextEntryDialog>
{
protected:
    int OnInvoked(wxTextEntryDialog*) const override { return wxID_CANCEL; }
};
// Cancels the template chooser.
class CancelTemplateChooser : public wxExpectModalBase<CSelectTemplateDlg>
{
protected:
    int OnInvoked(CSelectTemplateDlg*) const override { return wxID_CANCEL; }
};

// Cancels the guide settings dialog.
class CancelGuideSettings : public wxExpectModalBase<CGuideSettingsDlg>
{
protected:
    int OnInvoked(CGuideSettingsDlg*) const override { return wxID_CANCEL; }
};

// Ends a modal dialog of type T with the given answer.
template <class T>
class AnswerCommandDialog : public wxExpectModalBase<T>
{
public:
    // For dialogs that need no input: the answer is returned as if the matching button had been
    // pressed.
    explicit AnswerCommandDialog(int answer) : m_answer(answer) {}

protected:
    int OnInvoked(T*) const override { return m_answer; }

private:
    int m_answer;
};

// The commands on the text edited in place (Styles is always enabled; the
// list items and Increase Indent have no update handler).
bool IsTextFormatCommand(int id)
{
    // The ranges also take in ids that no menu shows, so callers that walk over ids have to check
    // that a menu carries them.
    return id == 18100 || id == 12148 || id == 12194 || id == 12204 || id == 12229 || (id >= 12167 && id <= 12173) ||
           (id >= 12210 && id <= 12213) || id == 12277 || id == 12278 || (id >= 12282 && id <= 12292);
}

class CancelEditBrowserList : public wxExpectModalBase<CEditBrowserListDlg>
{
protected:
    int OnInvoked(CEditBrowserListDlg*) const override { return wxID_CANCEL; }
};

// Passes itself as the second template argument so that Optional() returns a copy of this class.
// With the default, the copy would be a plain wxExpectModal and this OnInvoked would be lost.
class CancelSiteMap : public wxExpectModalBase<CSiteMapDlg, CancelSiteMap>
{
protected:
    int OnInvoked(CSiteMapDlg*) const override { return wxID_CANCEL; }
};

// Names itself as the expectation type for the same reason as the site map's class: Optional() has
// to keep this OnInvoked.
class ClosePageWeight : public wxExpectModalBase<CPageWeightDlg, ClosePageWeight>
{
protected:
    int OnInvoked(CPageWeightDlg*) const override { return wxID_OK; }
};

// Commands that are bound and disabled only while no text is edited, no
// page is shown or nothing is selected.
// The Table menu: enabled while one table is selected.
bool IsTableCommand(int id)
{
    return id == 12178 || id == 12179 || (id >= 12183 && id <= 12185) || id == 12187 || id == 12189 || id == 12236 ||
           id == 12237;
}

// Used as the expected result of running a disabled item: true means that a handler takes the
// command even while the item is disabled, false that nothing is bound to it. A new command that
// starts disabled but has a handler has to be listed here.
bool WaitsForState(int id)
{
    return (id >= 12130 && id <= 12146) || (id >= 12265 && id <= 12271) || id == 12197 || (id >= 12205 && id <= 12207) ||
           id == 12238 || id == 12239 || id == 5038 || id == 12013 || id == 12014 || (id >= 12198 && id <= 12201) ||
           id == 12153 || id == 12166 || (id >= 5031 && id <= 5033) || id == 12215 || id == 12244 || id == 12263 ||
           (id >= 12000 && id <= 12012) || IsTextFormatCommand(id) || IsTableCommand(id) ||
           (id >= ID_IMAGE_TOOL_FIRST && id <= ID_IMAGE_TOOL_LAST);
}

// Walks over the items of the menu bar with no object selected and no text edited. Items that open
// a dialog or start a program get their own branch; the rest are simply run. The ids found
// disabled are collected and then struck off against the expected lists, so the test fails both
// when an expected id is enabled and when an unexpected one is disabled.
TEST_F(MainFrameCommandTest, EveryMenuItemReachesItsHandlerOrStaysDisabled)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    std::vector<const wxMenuItem*> items;
    for (size_t i = 0; i < frame->GetMenuBar()->GetMenuCount(); ++i)
        CollectItems(frame->GetMenuBar()->GetMenu(i), items);

    // The document manager and the toolkit's frame handle these.
    // "Close Web Site" runs New's command (tested with the menu bar).
    const std::set<int> documentCommands = {wxID_NEW, wxID_OPEN, wxID_SAVE, wxID_SAVEAS, wxID_EXIT,
                                            ID_FILE_CLOSE_SITE};
    // A set, because the same id can stand in more than one menu and must be struck off just once.
    std::set<int> disabled;
    std::set<int> inMenus;
    for (const wxMenuItem* item : items)
    {
        inMenus.insert(item->GetId());
        const int id = item->GetId();
        if (documentCommands.count(id))
            continue;
        SCOPED_TRACE(testing::Message() << id << " " << item->GetItemLabel());
        // Read before the command runs, since running it may change the state.
        const bool enabled = UpdateUi(frame, id).enabled;
        if (id == ID_VIEW_REFRESH)
        {
            // Bound to nothing: enabled, and choosing it does nothing.
            EXPECT_TRUE(enabled);
            EXPECT_FALSE(Command(frame, id));
        }
        else if (id == ID_VIEW_TOOLBAR)
        {
            // Enabled; a second command shows the main toolbar again.
            EXPECT_TRUE(enabled);
            EXPECT_TRUE(Command(frame, id));
            // The first command hides the toolbar and the second brings it back, so later items
            // meet the frame as it was.
            EXPECT_TRUE(Command(frame, id));
            EXPECT_TRUE(frame->m_pMainToolBar->IsShown());
        }
        else if (id == ID_FILE_NEW_FROM_TEMPLATE)
        {
            // Opens the template chooser; cancelled here.
            EXPECT_TRUE(enabled);
            // wxTEST_DIALOG runs its argument as a statement, so the result of the command has to
            // come out through a variable.
            bool handled = false;
            wxTEST_DIALOG(handled = Command(frame, id), CancelTemplateChooser());
            EXPECT_TRUE(handled);
        }
        else if (id == ID_ALIGN_GUIDE_SETTINGS)
        {
            // Opens its dialog; cancelled here.
            EXPECT_TRUE(enabled);
            bool handled = false;
            wxTEST_DIALOG(handled = Command(frame, id), CancelGuideSettings());
            EXPECT_TRUE(handled);
        }
        else if (id == ID_IMPORT_HTML || id == ID_IMPORT_PAGE)
        {
            // Asks for the page; cancelled here.
            EXPECT_TRUE(enabled);
            bool handled = false;
            if (id == ID_IMPORT_HTML)
            {
                wxTEST_DIALOG(handled = Command(frame, id), CancelImportFile());
            }
            else
            {
                wxTEST_DIALOG(handled = Command(frame, id), CancelImportAddress());
            }
            EXPECT_TRUE(handled);
        }
        else if (id == wxID_HELP || id == ID_HELP_ONLINE_SUPPORT || id == ID_HELP_VISIT_WEBSITE)
        {
            // They start another program: not chosen here.
            EXPECT_TRUE(enabled);
        }
        else if (id == wxID_ABOUT || id == wxID_PREFERENCES)
        {
            // Open their dialogs; closed here.
            EXPECT_TRUE(enabled);
            bool handled = false;
            if (id == wxID_ABOUT)
            {
                wxTEST_DIALOG(handled = Command(frame, id), AnswerCommandDialog<wxGenericAboutDialog>(wxID_OK));
            }
            else
            {
                wxTEST_DIALOG(handled = Command(frame, id), AnswerCommandDialog<wxPropertySheetDialog>(wxID_CANCEL));
            }
            EXPECT_TRUE(handled);
        }
        else if (id == ID_EXTENSION_MANAGER)
        {
            // Opens the extension manager; closed here.
            EXPECT_TRUE(enabled);
            bool handled = false;
            wxTEST_DIALOG(handled = Command(frame, id), AnswerCommandDialog<CExtensionManager>(wxID_OK));
            EXPECT_TRUE(handled);
        }
        else if (id == ID_PREVIEW_EDIT_BROWSERS)
        {
            // Opens the browser list; cancelled here.
            EXPECT_TRUE(enabled);
            bool handled = false;
            wxTEST_DIALOG(handled = Command(frame, id), CancelEditBrowserList());
            EXPECT_TRUE(handled);
        }
        else if (id == ID_SITE_MAP)
        {
            // Opens its dialog when a page is on show.
            EXPECT_TRUE(enabled);
            bool handled = false;
            wxTEST_DIALOG(handled = Command(frame, id), CancelSiteMap().Optional());
            EXPECT_TRUE(handled);
        }
        else if (id == ID_PAGE_WEIGHT)
        {
            // Opens the report when a page is on show.
            EXPECT_TRUE(enabled);
            bool handled = false;
            wxTEST_DIALOG(handled = Command(frame, id), ClosePageWeight().Optional());
            EXPECT_TRUE(handled);
        }
        else if (id == ID_TABLE_INSERT_ROWS_OR_COLUMNS)
        {
            // Asks first, also without a table; cancelled here.
            EXPECT_FALSE(enabled);
            disabled.insert(id);
            bool handled = false;
            wxTEST_DIALOG(handled = Command(frame, id), AnswerCommandDialog<CInsertRowColumnDlg>(wxID_CANCEL));
            EXPECT_TRUE(handled);
        }
        else if (id >= ID_TOOL_SELECT && id <= ID_TOOL_LAST && !CMainFrame::IsToolAvailable(id))
        {
            // A tool whose kind is not there yet is disabled.
            EXPECT_FALSE(enabled);
            // The tool handler covers the whole id range, so the command is taken even for a tool
            // that is not available. The id is not put into the disabled set, which keeps it out
            // of the final comparison.
            EXPECT_TRUE(Command(frame, id));
        }
        else if (!enabled)
        {
            disabled.insert(id);
            // A disabled item is run all the same. The result tells a bound command that waits for
            // its state from one that has no handler.
            EXPECT_EQ(Command(frame, id), WaitsForState(id));
        }
        else
        {
            // An enabled item without a handler would do nothing when chosen, so it fails here.
            EXPECT_TRUE(Command(frame, id));
        }
    }
    // erase returns 1 only for an id that was found disabled. One call therefore checks the id and
    // strikes it off.
    for (int id : {12130, 12197, 12265, 12266, 12267, 12268, 12269, 12270, 12271, 12205, 12206, 12207, 12238, 12239, 5038,
                   12013, 12014, 12198, 12199, 12200, 12201, 12166, 5031, 5032, 12215, 12244, 12263})
        EXPECT_EQ(disabled.erase(id), 1u) << id;
    for (int id = 12000; id <= 12012; ++id)
        EXPECT_EQ(disabled.erase(id), 1u) << id;
    // The image tools wait for a selected image.
    for (int id = ID_IMAGE_TOOL_FIRST; id <= ID_IMAGE_TOOL_LAST; ++id)
        if (inMenus.count(id))
            EXPECT_EQ(disabled.erase(id), 1u) << id;
    for (int id : {12178, 12179, 12183, 12184, 12185, 12187, 12189, 12236, 12237})
        EXPECT_EQ(disabled.erase(id), 1u) << id;
    // The text commands are scattered over this span, so the whole span is walked and the
    // predicate picks them out.
    for (int id = 12000; id <= 18100; ++id)
        if (IsTextFormatCommand(id) && inMenus.count(id))
            EXPECT_EQ(disabled.erase(id), 1u) << id;
    // Paste follows what the clipboard holds.
    disabled.erase(wxID_PASTE);
    // Nothing else is disabled.
    EXPECT_EQ(std::vector<int>(disabled.begin(), disabled.end()), std::vector<int>());
}

// The tool has one home, g_toolType. Choosing a tool in a menu must set it, move the Toolbox's
// selection and tick the matching items.
TEST_F(MainFrameCommandTest, InsertMenuAndToolboxShareTheCurrentTool)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    wxMenuBar* bar = frame->GetMenuBar();
    EXPECT_TRUE(Command(frame, ID_TOOL_TABLE));
    EXPECT_EQ(CBaseTool::g_toolType, 16021);
    // IsChecked reads the state stored in the menu item, so the updates have to be carried out on
    // the menus first.
    frame->DoMenuUpdates();
    // "T&able" in the Insert menu and "&Insert Table" in the Table menu.
    int ticked = 0;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
    {
        std::vector<const wxMenuItem*> items;
        CollectItems(bar->GetMenu(i), items);
        for (const wxMenuItem* item : items)
        {
            if (item->GetId() >= 16000 && item->GetId() <= 16075)
            {
                // An item is ticked exactly when it carries the current tool, so the loop also
                // catches a tick left on another tool.
                EXPECT_EQ(item->IsChecked(), item->GetId() == 16021) << item->GetItemLabel();
                ticked += item->IsChecked();
            }
        }
    }
    EXPECT_EQ(ticked, 2);
    EXPECT_EQ(frame->m_pToolBox->GetSelectedTool(), 16021);

    // Every tool id reaches the handler, tools that make no object too.
    for (int id = 16000; id <= 16075; ++id)
    {
        EXPECT_TRUE(Command(frame, id)) << id;
        EXPECT_EQ(CBaseTool::g_toolType, id);
        EXPECT_TRUE(UpdateUi(frame, id).checked) << id;
        // Looks at a second tool to show that the tick is not given to everything: 16000, or 16001
        // when 16000 itself is being tested.
        EXPECT_FALSE(UpdateUi(frame, id == 16000 ? 16001 : 16000).checked) << id;
    }
}

// Each command flips its pane and the tick has to follow. The case table is run through once, so
// the panes are left in the opposite state for the steps after it.
TEST_F(MainFrameCommandTest, ViewCommandsShowAndHideThePanes)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    wxAuiManager& aui = frame->m_auiManager;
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
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pane);
        // The starting state is read and not assumed, so the case holds for panes that start shown
        // and for panes that start hidden.
        const bool shown = aui.GetPane(c.pane).IsShown();
        EXPECT_EQ(UpdateUi(frame, c.id).checked, shown);
        EXPECT_TRUE(Command(frame, c.id));
        EXPECT_EQ(aui.GetPane(c.pane).IsShown(), !shown);
        EXPECT_EQ(UpdateUi(frame, c.id).checked, !shown);
        EXPECT_TRUE(UpdateUi(frame, c.id).enabled);
    }

    // The site manager comes back first in its row, the inspector second.
    aui.GetPane("SiteManager").Position(3);
    // Both positions are set wrongly on purpose, 3 for the site manager and 0 for the inspector.
    // The command has to put them at 0 and 1.
    aui.GetPane("Properties").Position(0);
    ASSERT_FALSE(aui.GetPane("SiteManager").IsShown()); // hidden above
    Command(frame, ID_VIEW_SITE_MANAGER);
    EXPECT_TRUE(aui.GetPane("SiteManager").IsShown());
    EXPECT_EQ(aui.GetPane("SiteManager").dock_pos, 0);
    EXPECT_EQ(aui.GetPane("Properties").dock_pos, 1);
    EXPECT_EQ(aui.GetPane("Properties").dock_layer, 1);

    // With the image toolbar active, its pane is switched and the format
    // toolbar stays hidden.
    frame->m_bImageToolbar = true;
    // Shown first, so that the command has a format toolbar to hide.
    aui.GetPane("FormatToolbar").Show();
    Command(frame, ID_VIEW_FORMAT_TOOLS);
    EXPECT_FALSE(aui.GetPane("FormatToolbar").IsShown());
    EXPECT_TRUE(aui.GetPane("ImageToolbar").IsShown());
    EXPECT_TRUE(UpdateUi(frame, ID_VIEW_FORMAT_TOOLS).checked);
    frame->m_bImageToolbar = false;
}

TEST_F(MainFrameCommandTest, SettingTogglesAreWrittenAtOnce)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    CZelvanApp& app = *GetZelvanApp();
    struct Case
    {
        int id;
        // A pointer to member lets one loop set and read five different settings.
        bool CZelvanApp::*setting;
        const char* key;
    };
    const Case cases[] = {
        {ID_VIEW_GRID, &CZelvanApp::ShowGrid, "/ShowGrid"},
        {ID_VIEW_SNAP_TO_GRID, &CZelvanApp::SnapToGrid, "/SnapToGrid"},
        {ID_VIEW_RULERS, &CZelvanApp::ShowRulers, "/ShowRulers"},
        {ID_VIEW_RULER_GUIDES, &CZelvanApp::ShowRulerGuides, "/ShowRulerGuides"},
        {ID_VIEW_OBJECT_OUTLINES, &CZelvanApp::ShowOutlines, "/ShowOutlines"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        // The field is set to the opposite value first, so the command has to flip it to this one.
        // The stored values run 0, 1, 0; the second and third pass each have to overwrite what the
        // pass before wrote.
        for (const bool value : {false, true, false})
        {
            app.*c.setting = !value;
            EXPECT_EQ(UpdateUi(frame, c.id).checked, !value);
            EXPECT_TRUE(Command(frame, c.id));
            EXPECT_EQ(app.*c.setting, value);
            // Read back straight after the command, while the frame is still open, so a setting
            // that was saved only on closing would fail.
            EXPECT_EQ(ReadSetting(c.key), value ? "1" : "0");
            EXPECT_EQ(UpdateUi(frame, c.id).checked, value);
        }
    }
    // The rulers follow their setting.
    app.ShowRulers = true;
    // The setting was switched on just above, so the first command hides the rulers and the second
    // shows them again.
    Command(frame, ID_VIEW_RULERS);
    EXPECT_FALSE(frame->m_pVertRuler->IsShown());
    EXPECT_FALSE(frame->m_pHorzRuler->IsShown());
    Command(frame, ID_VIEW_RULERS);
    EXPECT_TRUE(frame->m_pVertRuler->IsShown());
    EXPECT_TRUE(frame->m_pHorzRuler->IsShown());

    // Preview Entire Web Site flips the preview scope.
    app.PreviewScope = 0;
    // The scope is a number and not a flag: 0 leaves the item unticked, 1 ticks it, and the
    // command changes one into the other.
    EXPECT_FALSE(UpdateUi(frame, ID_PREVIEW_ENTIRE_WEBSITE).checked);
    Command(frame, ID_PREVIEW_ENTIRE_WEBSITE);
    EXPECT_EQ(app.PreviewScope, 1);
    EXPECT_EQ(ReadSetting("/PreviewScope"), "1");
    EXPECT_TRUE(UpdateUi(frame, ID_PREVIEW_ENTIRE_WEBSITE).checked);
    Command(frame, ID_PREVIEW_ENTIRE_WEBSITE);
    EXPECT_EQ(app.PreviewScope, 0);
    EXPECT_EQ(ReadSetting("/PreviewScope"), "0");
}

// An editor counts as being in use only while it is shown. Each symbol is tried with the editor
// hidden and then shown, without creating a new one.
TEST_F(MainFrameCommandTest, SymbolsAndStylesWaitForTextBeingEdited)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    auto* editor = new CHtmlRichTextCtrl(frame->m_pCanvas, wxID_ANY, "", wxPoint(0, 0), wxSize(200, 100));
    frame->m_pCanvas->m_pEditor = editor;
    struct Case
    {
        int id;
        wchar_t symbol;
    };
    const Case cases[] = {{12265, L'\u2022'}, {12266, L'\u00A9'}, {12267, L'\u00AE'}, {12268, L'\u2122'},
                          {12269, L'\u20AC'}, {12270, L'\u00A3'}, {12271, L'\u00A5'}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        editor->Hide();
        editor->Clear();
        EXPECT_FALSE(UpdateUi(frame, c.id).enabled);
        // Run although the item is disabled: the handler itself must not write into a hidden
        // editor.
        Command(frame, c.id);
        EXPECT_EQ(editor->GetValue(), "");
        editor->Show();
        EXPECT_TRUE(UpdateUi(frame, c.id).enabled);
        // Leaves the insertion point behind the letter, so the expected value also proves that the
        // symbol goes in at the insertion point and does not replace the text.
        editor->WriteText("a");
        Command(frame, c.id);
        EXPECT_EQ(editor->GetValue(), wxString("a") + c.symbol);
    }
    // The two ends of the range 12130 to 12146 stand for the whole of it, one checked with the
    // editor shown and the other with it hidden.
    EXPECT_TRUE(UpdateUi(frame, 12130).enabled);
    editor->Hide();
    EXPECT_FALSE(UpdateUi(frame, 12146).enabled);
    // The canvas forgets the editor before it is destroyed, because the frame lives on after this
    // test body.
    frame->m_pCanvas->m_pEditor = nullptr;
    editor->Destroy();
}
TEST_F(MainFrameCommandTest, ObjectCommandsActOnTheShownPage)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    CZelvanPage& page = site.item->Page;
    // The page is empty, so there is nothing to lock, unlock or group.
    for (int id : {ID_EDIT_LOCK, ID_EDIT_LOCK_ALL, ID_EDIT_UNLOCK_ALL, ID_ALIGN_GROUP, ID_ALIGN_UNGROUP})
        EXPECT_FALSE(UpdateUi(frame, id).enabled) << id;

    CZelvanObject* a = site.Add(new CZelvanObject(wxRect(0, 0, 10, 10)), "A");
    CZelvanObject* b = site.Add(new CZelvanObject(wxRect(20, 0, 10, 10)), "B");
    CZelvanObject* c = site.Add(new CZelvanObject(wxRect(40, 0, 10, 10)), "C");
    EXPECT_TRUE(UpdateUi(frame, ID_EDIT_LOCK_ALL).enabled);
    // Unlock All needs objects on the page but not a locked one: none is locked yet. Lock, in the
    // next check, needs a selection.
    EXPECT_TRUE(UpdateUi(frame, ID_EDIT_UNLOCK_ALL).enabled);
    EXPECT_FALSE(UpdateUi(frame, ID_EDIT_LOCK).enabled);
    page.MaxCount = 100;
    page.CheckPoint();
    // Taken after the setup, so the comparison near the end counts the steps of the commands
    // alone.
    const size_t snapshots = page.UndoList.size();

    // Select All, then group: one new group id, the smallest unused.
    c->GroupID = 0;
    EXPECT_TRUE(Command(frame, wxID_SELECTALL));
    EXPECT_EQ(site.view->m_selection.GetCount(), 3u);
    EXPECT_TRUE(UpdateUi(frame, ID_ALIGN_GROUP).enabled);
    // C already holds group id 0, so the smallest unused id is 1. All three objects get it, C
    // included; ungrouping then sets them to -1, which means no group.
    EXPECT_TRUE(Command(frame, ID_ALIGN_GROUP));
    for (CZelvanObject* object : {a, b, c})
        EXPECT_EQ(object->GroupID, 1);
    EXPECT_TRUE(UpdateUi(frame, ID_ALIGN_UNGROUP).enabled);
    EXPECT_TRUE(Command(frame, ID_ALIGN_UNGROUP));
    for (CZelvanObject* object : {a, b, c})
        EXPECT_EQ(object->GroupID, -1);
    // The objects are still selected, but none of them is in a group any more.
    EXPECT_FALSE(UpdateUi(frame, ID_ALIGN_UNGROUP).enabled);

    // Lock follows the first selected object and is labelled by the last.
    site.view->Select(b, false);
    site.view->Select(a, true);
    a->Locked = true;
    wxUpdateUIEvent label(ID_EDIT_LOCK);
    frame->ProcessWindowEvent(label);
    EXPECT_EQ(label.GetText(), "Un&lock\tCtrl+L");
    EXPECT_TRUE(Command(frame, ID_EDIT_LOCK));
    EXPECT_TRUE(a->Locked);
    EXPECT_TRUE(b->Locked);
    // C is not selected and must stay as it was.
    EXPECT_FALSE(c->Locked);
    site.view->Select(c, false);
    wxUpdateUIEvent unlocked(ID_EDIT_LOCK);
    frame->ProcessWindowEvent(unlocked);
    EXPECT_EQ(unlocked.GetText(), "&Lock\tCtrl+L");

    EXPECT_TRUE(Command(frame, ID_EDIT_LOCK_ALL));
    EXPECT_TRUE(a->Locked && b->Locked && c->Locked);
    EXPECT_TRUE(Command(frame, ID_EDIT_UNLOCK_ALL));
    EXPECT_FALSE(a->Locked || b->Locked || c->Locked);

    // Guides.
    EXPECT_TRUE(UpdateUi(frame, ID_ADD_HORIZONTAL_RULER_GUIDE).enabled);
    // Emptied directly and not by the command, so this leaves no checkpoint and the guides are
    // counted from zero.
    page.Guides.Clear();
    EXPECT_TRUE(Command(frame, ID_ADD_HORIZONTAL_RULER_GUIDE));
    EXPECT_TRUE(Command(frame, ID_ADD_VERTICAL_RULER_GUIDE));
    ASSERT_EQ(page.Guides.GetCount(), 2u);
    // The first argument is true for a horizontal guide, and both new guides start at 100.
    EXPECT_EQ(page.Guides[0], CGuideLine(true, 100));
    EXPECT_EQ(page.Guides[1], CGuideLine(false, 100));
    EXPECT_TRUE(Command(frame, ID_CLEAR_ALL_RULER_GUIDES));
    EXPECT_EQ(page.Guides.GetCount(), 0u);

    // Every change above left an undo checkpoint: group, ungroup, lock,
    // lock all, unlock all, two guides, clear.
    EXPECT_EQ(page.UndoList.size(), snapshots + 8);

    // Without a page the commands are dropped.
    site.view->m_selection.Clear();
    // Takes the page out of the view while the document keeps it. The selection was emptied first,
    // since its objects belong to that page.
    site.view->m_pPageItem = nullptr;
    EXPECT_FALSE(UpdateUi(frame, ID_EDIT_LOCK_ALL).enabled);
    // The commands still report that they were handled, so a missing page is met inside the
    // handler. The guide count at the end shows that nothing was added.
    EXPECT_TRUE(Command(frame, ID_ADD_HORIZONTAL_RULER_GUIDE));
    EXPECT_TRUE(Command(frame, wxID_SELECTALL));
    // The page is put back before the site is taken down.
    site.view->m_pPageItem = site.item;
    EXPECT_EQ(page.Guides.GetCount(), 0u);
}

TEST_F(MainFrameCommandTest, InsertTicksFollowTheToolAtOnceAndTheToolboxWhenTold)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    // Gathers the ticked ids of the whole tool range, so a comparison with a one-element list also
    // proves that no second tool is ticked.
    auto ticked = [frame]() {
        std::vector<int> ids;
        for (int id = 16000; id <= 16075; ++id)
            if (UpdateUi(frame, id).checked)
                ids.push_back(id);
        return ids;
    };
    EXPECT_TRUE(Command(frame, ID_TOOL_TABLE));
    EXPECT_EQ(frame->m_pToolBox->GetSelectedTool(), ID_TOOL_TABLE);

    // Delete makes the select tool current: the Insert ticks follow at
    // once, the Toolbox only when the frame is asked to update it.
    CZelvanObject* object = site.Add(new CZelvanObject(wxRect(0, 0, 10, 10)), "A");
    site.view->Select(object, false);
    EXPECT_TRUE(Command(frame, wxID_DELETE));
    EXPECT_EQ(CBaseTool::g_toolType, ID_TOOL_SELECT);
    EXPECT_EQ(ticked(), std::vector<int>{ID_TOOL_SELECT});
    // The Toolbox keeps showing the old tool: Delete changes g_toolType without telling it.
    EXPECT_EQ(frame->m_pToolBox->GetSelectedTool(), ID_TOOL_TABLE);
    frame->UpdateToolboxSelection();
    // With the select tool current, the Toolbox reports -1, meaning that no tool is selected in
    // it.
    EXPECT_EQ(frame->m_pToolBox->GetSelectedTool(), -1);

    // Tools no Insert item carries tick none: an extension, an image tool
    // mode.
    for (int tool : {ID_EXTENSION_FIRST, ID_EXTENSION_FIRST + 99, 12053})
    {
        CBaseTool::g_toolType = tool;
        EXPECT_EQ(ticked(), std::vector<int>()) << tool;
    }
    // The tick leaves the enabled state alone.
    EXPECT_TRUE(UpdateUi(frame, 16001).enabled);
}

// While text is edited the text selection alone decides these commands; otherwise the selected
// objects do. The table sets the two against each other.
TEST_F(MainFrameCommandTest, SelectedTextDecidesTheObjectCommandsWhileEditing)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    CZelvanObject* a = site.Add(new CZelvanObject(wxRect(0, 0, 10, 10)), "A");
    CZelvanObject* b = site.Add(new CZelvanObject(wxRect(40, 30, 20, 20)), "B");
    // These ids share one rule for being enabled, so each case expects the same answer from the
    // whole list.
    const int copyRule[] = {12198, 12199, 12200, 12201, 12009, 12010, 12153, 12166};
    auto* editor = new CHtmlRichTextCtrl(frame->m_pCanvas, wxID_ANY, "", wxPoint(0, 0), wxSize(200, 100));
    struct Case
    {
        bool selected;  // a is selected on the canvas
        bool editing;
        bool textSelected;
        bool enabled;
    };
    // The third row is the telling one: an object is selected, yet the commands are disabled,
    // because an editor is open and no text is selected in it. In the last row selected text is
    // enough without an object.
    const Case cases[] = {
        {false, false, false, false},
        {true, false, false, true},
        {true, true, false, false},
        {true, true, true, true},
        {false, true, true, true},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.selected << test.editing << test.textSelected);
        // Selecting ends in-place editing, which would destroy the editor.
        frame->m_pCanvas->m_pEditor = nullptr;
        site.view->Select(test.selected ? a : nullptr, false);
        // Set again only after the selection is made, so that one editor serves the whole table.
        frame->m_pCanvas->m_pEditor = test.editing ? editor : nullptr;
        editor->Show(test.editing);
        // The text is set before part of it is selected, because replacing the text would drop the
        // selection.
        editor->SetValue("some text");
        if (test.textSelected)
            editor->SetSelection(0, 4);
        else
            editor->SelectNone();
        for (int id : copyRule)
            EXPECT_EQ(UpdateUi(frame, id).enabled, test.enabled) << id;
        // Delete belongs to the editor while it is shown.
        EXPECT_EQ(UpdateUi(frame, wxID_DELETE).enabled, test.editing || test.selected);
    }
    frame->m_pCanvas->m_pEditor = nullptr;
    editor->Destroy();

    // Two selected: the spacing commands are enabled and move nothing.
    site.view->Select(a, false);
    site.view->Select(b, true);
    // Spacing keeps the two outer objects in place and moves those between them. With two objects
    // there is nothing between, so the command is handled and both rectangles stay as they were.
    for (int id : {12011, 12012})
    {
        EXPECT_TRUE(UpdateUi(frame, id).enabled) << id;
        EXPECT_TRUE(Command(frame, id));
    }
    EXPECT_EQ(a->Rect, wxRect(0, 0, 10, 10));
    EXPECT_EQ(b->Rect, wxRect(40, 30, 20, 20));
}
} // namespace
