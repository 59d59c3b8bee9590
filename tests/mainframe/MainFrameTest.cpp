/*
 * Drives a real main window and checks what it shows, keeps and passes on: its default panes and
 * bars, the layout and settings carried from one start to the next, and the way styles, page
 * objects and custom colours reach its controls. Each test opens a frame through the fixture, acts
 * on it by settings, menu events or its members, and reads the outcome back from the live widgets.
 * Tests of remembered state close the frame and open a second one, since the layout is written on
 * closing and read on opening. Settings therefore have to be written before the frame that should
 * obey them is opened.
 */
#include "mainframe/MainFrameFixture.h"
#include "html/HtmlRichTextCtrl.h"
#include "support/TestSupport.h"

#include "dialogs/Configuration.h"
#include "document/ColourPropertyEx.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "editor/RulerWindow.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"
#include "dialogs/CommandIds.h"
#include "mainframe/MainFrame.h"
#include "mainframe/ObjectManagerDlg.h"
#include "site/SiteManagerDlg.h"
#include "objects/forms/WebForm.h"

#include <wx/aui/framemanager.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/docview.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/propgrid/manager.h>
#include <wx/statusbr.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/stdpaths.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include <glib.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// No setting is written first, so the values below are the frame's defaults; the tests of saved
// layouts count on them as their starting point.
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
    // In wxWidgets a negative field width is a share of the free space, so the message field takes
    // what the five fixed fields leave.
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
    // The positions order panes within one dock: on the right the site manager (0) comes before
    // the inspector (1), on the left the toolbox (0) before the object manager (1), which exists
    // but starts hidden.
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
        // For an unknown name GetPane returns a shared empty pane instead of failing, so IsOk has
        // to be asserted before the other fields mean anything.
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
    // IsOk tells a pane that is there but hidden from one that was never added.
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
    // The canvas and its rulers exist before any site is shown, so code that asks for the active
    // view must expect null.
    EXPECT_EQ(frame->GetActiveZelvanView(), nullptr);
    EXPECT_EQ(frame->m_pHorzRuler->m_nOrientation, wxHORIZONTAL);
    EXPECT_EQ(frame->m_pVertRuler->m_nOrientation, wxVERTICAL);
    EXPECT_TRUE(frame->m_pHorzRuler->IsShown());
    EXPECT_TRUE(frame->m_pVertRuler->IsShown());

    // Closing has to clear the global pointer too; otherwise later callers would get a frame that
    // is gone.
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
    // Hiding the ruler windows is not the whole job: the first item of their sizer must be hidden
    // as well, so that the layout reserves no room for it.
    EXPECT_FALSE(frame->m_pRulerSizer->GetItem(size_t(0))->IsShown());
}

TEST_F(MainFrameTest, LayoutIsSavedOnCloseAndRestoredAtNextStart)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    // Both changes differ from the defaults, hidden and docked left, so a second start that merely
    // fell back to the defaults would fail below.
    frame->m_auiManager.GetPane("ObjectManager").Show();
    frame->m_auiManager.GetPane("ToolBox").Right();
    frame->m_auiManager.Update();
    CloseFrame();

    // Every saved layout string starts with its pane's own name, for example "name=ToolBox;" under
    // "/State/ToolBox".
    for (const char* name : CMainFrame::LayoutPaneNames)
        EXPECT_TRUE(ReadSetting(wxString("/State/") + name).StartsWith(wxString("name=") + name + ";"))
            << name;

    frame = OpenFrame();
    EXPECT_TRUE(frame->m_auiManager.GetPane("ObjectManager").IsShown());
    EXPECT_EQ(frame->m_auiManager.GetPane("ToolBox").dock_direction, wxAUI_DOCK_RIGHT);
    EXPECT_FALSE(frame->m_auiManager.GetPane("ImageToolbar").IsShown());
}

// The width the user gives the right dock by its sash is the panes' width
// at the next start.
TEST_F(MainFrameTest, TheRightPanesKeepTheirWidthAtTheNextStart)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    // The same size is set again after the restart, so the two widths are measured in equal
    // windows.
    frame->SetSize(1500, 1000);
    frame->m_auiManager.Update();
    const int before = frame->m_pPropertyGrid->GetSize().x;
    // The sash moved: the dock's size is the one thing that changes.
    wxString layout = frame->m_auiManager.SavePerspective();
    // The key reads direction, layer and row: direction 2 is wxAUI_DOCK_RIGHT, and layer 1, row 0
    // is where the site manager and the inspector share a dock.
    const int at = layout.Find("dock_size(2,1,0)=");
    ASSERT_NE(at, wxNOT_FOUND) << layout;
    // An entry runs up to the next bar. Only the number is replaced and the bar stays, as Mid
    // starts at it: with a grid 250 wide the entry becomes "dock_size(2,1,0)=370|".
    const int end = layout.find('|', static_cast<size_t>(at));
    layout = layout.Left(static_cast<size_t>(at)) + wxString::Format("dock_size(2,1,0)=%d", before + 120) +
             layout.Mid(static_cast<size_t>(end));
    // The second argument makes the manager lay the panes out at once, so the new width can be
    // read on the next line.
    ASSERT_TRUE(frame->m_auiManager.LoadPerspective(layout, true));
    const int widened = frame->m_pPropertyGrid->GetSize().x;
    // Proves that the dock really grew, or the comparison after the restart could pass with the
    // default width. The grid need not match the dock's size to the pixel, hence the slack of 20.
    ASSERT_GE(widened, before + 100);
    CloseFrame();

    frame = OpenFrame();
    frame->SetSize(1500, 1000);
    frame->m_auiManager.Update();
    // Compared with the width measured before closing, not with the number put into the layout.
    // Both panes are checked because they fill the same dock.
    EXPECT_EQ(frame->m_pPropertyGrid->GetSize().x, widened);
    EXPECT_EQ(frame->m_pSiteManager->GetSize().x, widened);
}

TEST_F(MainFrameTest, FloatabilityFollowsEnableDocking)
{
    REQUIRE_DISPLAY();
    for (const bool enable : {false, true})
    {
        SCOPED_TRACE(enable);
        // A layout saved while the panes could float, and the opposite.
        CMainFrame* frame = OpenFrame();
        // The saved layout is made to contradict the setting: with enable false the panes are
        // saved as floatable and must come back fixed, and with enable true the reverse. Only a
        // setting that overrides the saved layout passes both rounds.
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
    // The text carries a foreign name and caption along with a usable place: direction 4 is the
    // left dock, while the inspector's default is the right one.
    WriteSetting("/State/Properties", "name=Other;caption=Inspector;state=0;dir=4;layer=1;row=0;pos=2");
    CMainFrame* frame = OpenFrame();
    const wxAuiPaneInfo& pane = frame->m_auiManager.GetPane("Properties");
    ASSERT_TRUE(pane.IsOk());
    // Nor does it give it a caption: the pane's is in the language in use.
    EXPECT_EQ(pane.caption, "Property Inspector");
    // The left dock shows that the saved text was read and applied, so the name and caption above
    // were overruled rather than the whole entry being dropped.
    EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_LEFT);
    CloseFrame();
    // Closing writes the pane's own name back, which replaces the foreign one in the settings.
    EXPECT_TRUE(ReadSetting("/State/Properties").StartsWith("name=Properties;"));
}

// Leaves a picture of the window for people to look at. Its content is compared with nothing; the
// test fails only if the window has no width or the file cannot be written.
TEST_F(MainFrameTest, ScreenshotOfTheShownFrame)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    frame->Show();
    if (frame->GetSize().GetWidth() < 1000)
        frame->SetSize(0, 0, 1280, 800); // no window manager to maximise it
    frame->m_auiManager.Update();
    // Gives the toolkit about half a second, 50 rounds of 10 ms, to map, size and paint the
    // window, which it does through events and not within Show.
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
        // The inner scope ends the memory DC before the bitmap is saved, because a bitmap should
        // not be used elsewhere while it is selected into a DC.
        wxScreenDC screen;
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    // The picture goes beside the test program, whatever the working directory is.
    const wxFileName folder(wxStandardPaths::Get().GetExecutablePath());
    const wxString path = folder.GetPath() + "/artefacts/mainframe.png";
    wxFileName::Mkdir(folder.GetPath() + "/artefacts", 0755, wxPATH_MKDIR_FULL);
    EXPECT_TRUE(bitmap.SaveFile(path, wxBITMAP_TYPE_PNG));
    EXPECT_TRUE(wxFileName::FileExists(path));
}
// Collects the critical messages and warnings that GTK and GLib log while it
// lives.
class GtkMessages
{
public:
    // Registers one handler per domain and hands GLib the address of this object, so the object
    // must stay where it is until its destructor has run.
    GtkMessages()
    {
        for (const char* domain : Domains)
            m_handlers.push_back(g_log_set_handler(
                domain, GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING), &GtkMessages::Note, this));
    }
    ~GtkMessages()
    {
        // GLib removes a handler by domain and id together; the ids were stored in the order of
        // Domains, so the same index fits both arrays. Without the removal GLib would go on
        // calling Note with a dead object.
        for (size_t i = 0; i < m_handlers.size(); ++i)
            g_log_remove_handler(Domains[i], m_handlers[i]);
    }
    const std::vector<std::string>& Messages() const { return m_messages; }

private:
    // GLib calls a plain function, so this is static and gets its object back through the user
    // data. A log domain may be null, which must not reach std::string.
    static void Note(const gchar* domain, GLogLevelFlags, const gchar* message, gpointer self)
    {
        static_cast<GtkMessages*>(self)->m_messages.push_back(std::string(domain ? domain : "") + ": " + message);
    }

    static constexpr const char* Domains[] = {"Gtk", "Gdk", "GLib", "GLib-GObject"};
    std::vector<guint> m_handlers;
    std::vector<std::string> m_messages;
};

TEST_F(MainFrameTest, ConstructionLogsNoGtkCritical)
{
    REQUIRE_DISPLAY();
    // Declared before the frame is opened, so that messages logged during construction are caught.
    GtkMessages messages;
    CMainFrame* frame = OpenFrame();
    frame->Show();
    frame->m_auiManager.Update();
    wxTheApp->Yield(true);
    // The inspector still has its description box below the grid.
    EXPECT_TRUE(frame->m_pPropertyGrid->HasFlag(wxPG_DESCRIPTION));
    EXPECT_TRUE(frame->m_pPropertyGrid->HasFlag(wxPG_SPLITTER_AUTO_CENTER));
    // The manager's description box consists of two static texts, a title and a body, which are
    // its direct children; both must be visible.
    int texts = 0;
    for (wxWindow* child : frame->m_pPropertyGrid->GetChildren())
        if (child->IsKindOf(wxCLASSINFO(wxStaticText)) && child->IsShown())
            ++texts;
    EXPECT_EQ(texts, 2);
    EXPECT_LT(frame->m_pPropertyGrid->GetGrid()->GetSize().GetHeight(),
              frame->m_pPropertyGrid->GetClientSize().GetHeight());
    // The frame is closed before the check so that messages from its destruction count as well.
    CloseFrame();
    // Calling front on an empty vector would be undefined, but GoogleTest evaluates the streamed
    // part only on failure, when there is a message.
    EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front();
}

// Gives the frame the format toolbar's style list and the Style submenu.
void AddStyleTargets(CMainFrame* frame)
{
    // The list is a child of the frame, which destroys it. The submenu below belongs to the menu
    // bar once it is appended, so tests must delete neither.
    frame->m_pStyleChoice = new wxChoice(frame, 12147, wxDefaultPosition, wxSize(150, -1));
    frame->m_pStyleMenu = new wxMenu;
    // A placeholder under the first style id: a build has to remove it, since the expected menus
    // start with a style at 12130.
    frame->m_pStyleMenu->Append(12130, "None");
    frame->GetMenuBar()->Append(frame->m_pStyleMenu, "Style");
}

std::vector<std::pair<int, wxString>> MenuItems(const wxMenu* menu)
{
    std::vector<std::pair<int, wxString>> items;
    for (const wxMenuItem* item : menu->GetMenuItems())
        items.emplace_back(item->GetId(), item->GetItemLabelText());
    return items;
}

TEST_F(MainFrameTest, DocumentFillsTheStyleListAndSubmenu)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    {
        // Without the format toolbar's list nothing is built, not even the sheet.
        frame->m_pStyleChoice = nullptr;
        CZelvanDoc doc;
        EXPECT_EQ(doc.StyleSheet.GetCharacterStyleCount(), 0u);
    }
    // Has to come before the document is made, because its constructor already fills the list and
    // the submenu.
    AddStyleTargets(frame);
    CZelvanDoc doc;
    // Seven styles and the leading "(None)". The submenu has no such entry, so list index 1 and id
    // 12130 both stand for the first style.
    ASSERT_EQ(frame->m_pStyleChoice->GetCount(), 8u);
    EXPECT_EQ(frame->m_pStyleChoice->GetString(0), "(None)");
    EXPECT_EQ(frame->m_pStyleChoice->GetString(1), "Heading 1 <h1>");
    EXPECT_EQ(frame->m_pStyleChoice->GetSelection(), 0);
    const std::vector<std::pair<int, wxString>> expected = {
        {12130, "Heading 1 <h1>"}, {12131, "Heading 2 <h2>"}, {12132, "Heading 3 <h3>"}, {12133, "Heading 4 <h4>"},
        {12134, "Heading 5 <h5>"}, {12135, "Heading 6 <h6>"}, {12136, "CustomStyle"}};
    EXPECT_EQ(MenuItems(frame->m_pStyleMenu), expected);
    EXPECT_EQ(doc.StyleSheet.GetCharacterStyleCount(), 7u);

    // A rebuild after the styles changed replaces every entry.
    doc.Styles.RemoveAt(0);
    doc.CreateRichTextStyleSheet();
    EXPECT_EQ(frame->m_pStyleChoice->GetCount(), 7u);
    EXPECT_EQ(frame->m_pStyleMenu->GetMenuItemCount(), 6u);
    EXPECT_EQ(frame->m_pStyleMenu->FindItemByPosition(0)->GetItemLabelText(), "Heading 2 <h2>");
}

TEST_F(MainFrameTest, DocumentMadeAsideLeavesTheShownSitesStyles)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    AddStyleTargets(frame);
    ShownSite site(frame);
    // A single style of its own tells the shown site's list, two entries long, from the eight
    // entries that a new document would bring.
    site.doc.Styles.Clear();
    CStyle own;
    own.Name = "Own";
    site.doc.Styles.Add(own);
    site.doc.CreateRichTextStyleSheet();
    ASSERT_EQ(frame->m_pStyleChoice->GetCount(), 2u);

    // A document made to check a file or read a template, while the canvas
    // shows the site.
    CZelvanDoc aside;
    // The flag can be set only once the constructor has run, so the counts below cover two chances
    // to overwrite the list: construction and the explicit rebuild.
    aside.TemporaryDocument = true;
    aside.CreateRichTextStyleSheet();
    EXPECT_EQ(frame->m_pStyleChoice->GetCount(), 2u);
    EXPECT_EQ(frame->m_pStyleChoice->GetString(1), "Own");
    EXPECT_EQ(MenuItems(frame->m_pStyleMenu), (std::vector<std::pair<int, wxString>>{{12130, "Own"}}));
}

TEST_F(MainFrameTest, StyleCommandStylesTheTextEditedInPlace)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    AddStyleTargets(frame);
    ShownSite site(frame);
    CStyle quoted;
    // Quotes and an ampersand show that the style is known to the editor under its escaped name.
    // Added after the seven default styles, it gets id 12137.
    quoted.Name = "Say \"hi\" & go";
    site.doc.Styles.Add(quoted);
    site.doc.CreateRichTextStyleSheet();
    ASSERT_EQ(frame->m_pStyleMenu->GetMenuItemCount(), 8u);

    auto* editor = new CHtmlRichTextCtrl(frame->m_pCanvas, wxID_ANY, "", wxPoint(0, 0), wxSize(200, 100));
    editor->WriteText("Hello");
    // The style command looks for the text being edited through this pointer.
    frame->m_pCanvas->m_pEditor = editor;
    auto styleAt = [editor](long position) {
        wxRichTextAttr attributes;
        editor->GetStyle(position, attributes);
        return attributes.GetCharacterStyleName();
    };
    auto command = [frame](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    };

    struct Case
    {
        int id;
        bool editorShown;
        wxString expected;
    };
    // The rows run in order on the same text, so each starts with the style the last one left. The
    // third and fourth expect the second's name because they must change nothing: 12140 would be
    // position 10 in a menu of eight. The last row shows that commands work again afterwards.
    const Case cases[] = {
        {12131, true, "h2"},
        {12137, true, "Say &quot;hi&quot; &amp; go"},
        {12130, false, "Say &quot;hi&quot; &amp; go"}, // no text is edited
        {12140, true, "Say &quot;hi&quot; &amp; go"},  // no item at that position
        {12130, true, "h1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        // A hidden editor stands for no editing in progress, even though the canvas still points
        // to it.
        editor->Show(c.editorShown);
        editor->SelectAll();
        command(c.id);
        EXPECT_EQ(styleAt(1), c.expected);
    }
    // Cleared before the editor is destroyed, so that the canvas keeps no pointer to a dead
    // window.
    frame->m_pCanvas->m_pEditor = nullptr;
    editor->Destroy();
}

TEST_F(MainFrameTest, ObjectManagerListsThePageAndFollowsARename)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    CZelvanObject* title = site.Add(new CZelvanObject(wxRect(0, 0, 100, 30)), "Title");
    auto* form = static_cast<CWebForm*>(site.Add(new CWebForm(wxRect(0, 40, 300, 200)), "Form1"));
    CZelvanObject* field = site.Add(new CZelvanObject(wxRect(10, 50, 100, 20)), "Field1");
    // Containment is recorded on both sides: the field names its form and the form lists the
    // field. The tree then shows it as "Form1[Field1]", with brackets around children and commas
    // between siblings.
    field->ContainerID = form->ObjectID;
    form->AddObject(field->ObjectID);
    CObjectManagerDlg* manager = frame->m_pObjectManager;
    wxTreeCtrl* tree = manager->m_pTree;

    // Hidden pane: the tree is left alone.
    manager->Refresh(true);
    EXPECT_FALSE(tree->GetRootItem().IsOk());

    frame->m_auiManager.GetPane("ObjectManager").Show();
    frame->m_auiManager.Update();
    manager->Refresh(true);
    ASSERT_TRUE(tree->GetRootItem().IsOk());
    EXPECT_EQ(tree->GetItemText(tree->GetRootItem()), "index");
    EXPECT_EQ(TreeText(tree, tree->GetRootItem()), "Title,Form1[Field1]");

    // Renaming through the inspector's "(ID)" row shows the new name at once
    // and keeps the entry selected. Choosing the entry selects the object,
    // and the inspector shows its rows.
    manager->SelectObject(title);
    ASSERT_EQ(frame->m_pPropertyObject, title);
    frame->m_pPropertyGrid->GetGrid()->ChangePropertyValue("(ID)", "Main title");
    // The name typed is not stored as it is: the space becomes an underscore.
    EXPECT_EQ(title->Name, "Main_title");
    // No Refresh is called in between, so the rename itself must have updated the tree.
    EXPECT_EQ(TreeText(tree, tree->GetRootItem()), "Main_title,Form1[Field1]");
    ASSERT_TRUE(tree->GetSelection().IsOk());
    EXPECT_EQ(tree->GetItemText(tree->GetSelection()), "Main_title");

    // While the document closes the tree is not rebuilt.
    frame->m_bClosingDocument = true;
    site.Add(new CZelvanObject(wxRect(0, 300, 10, 10)), "Late");
    manager->Refresh(true);
    EXPECT_EQ(TreeText(tree, tree->GetRootItem()), "Main_title,Form1[Field1]");
    frame->m_bClosingDocument = false;
    manager->Refresh(true);
    // The same call now finds the object added meanwhile; the flag held back the rebuild, not the
    // object.
    EXPECT_EQ(TreeText(tree, tree->GetRootItem()), "Main_title,Form1[Field1],Late");

    // Empties the inspector while the site whose object it shows is still alive.
    frame->m_pPropertyGrid->GetPage(0)->Clear();
}
// Notes the custom colours the colour dialog opens with, and cancels it.
class NoteCustomColours : public wxExpectModalBase<wxColourDialog>
{
public:
    // OnInvoked is const, so the colours go out through a pointer; the caller's vector must
    // outlive the dialog.
    explicit NoteCustomColours(std::vector<wxColour>* colours) : m_colours(colours) {}

protected:
    int OnInvoked(wxColourDialog* dialog) const override
    {
        for (int i = 0; i < 16; ++i)
            m_colours->push_back(dialog->GetColourData().GetCustomColour(i));
        return wxID_CANCEL;
    }

private:
    std::vector<wxColour>* m_colours;
};

TEST_F(MainFrameTest, ColourDialogOffersTheShownSitesCustomColours)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    // Each slot gets a colour of its own, slot 5 for instance (5, 10, 15), so shifted or swapped
    // slots are noticed.
    for (int i = 0; i < 16; ++i)
        site.doc.CustomColors[i] = wxColour(i, 2 * i, 3 * i);

    wxPropertyGrid* grid = frame->m_pPropertyGrid->GetGrid();
    wxPGProperty* row =
        frame->m_pPropertyGrid->GetPage(0)->Append(new wxColourPropertyEx("Colour", wxPG_LABEL, *wxRED));
    // The grid creates a row's editor controls only when the row is selected; the secondary one is
    // the button that opens the dialog.
    grid->SelectProperty(row, true);
    wxWindow* button = grid->GetEditorControlSecondary();
    ASSERT_NE(button, nullptr);
    std::vector<wxColour> colours;
    wxTEST_DIALOG(
        {
            wxCommandEvent click(wxEVT_BUTTON, button->GetId());
            click.SetEventObject(button);
            button->GetEventHandler()->ProcessEvent(click);
        },
        NoteCustomColours(&colours));
    // Exactly 16 also means that the dialog opened once: none would leave the vector empty, and
    // two would give 32.
    ASSERT_EQ(colours.size(), 16u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(colours[i], wxColour(i, 2 * i, 3 * i)) << i;
    frame->m_pPropertyGrid->GetPage(0)->Clear();
}
} // namespace
