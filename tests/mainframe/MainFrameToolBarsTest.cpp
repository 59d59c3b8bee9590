/*
 * Tests the main frame's toolbars: the main toolbar, the formatting toolbar, and the image toolbar
 * that takes its place while an image is selected. Toolbars are turned into one line of text, so
 * that ids, order and separators are compared in one check. The AUI panes and m_bImageToolbar are
 * driven through ActivateToolbar, selection changes and commands, then read back, also after the
 * frame was closed and opened again. The font list depends on the app-wide WebSafeFonts flag,
 * which is set before a frame is opened or the list refilled, and put back afterwards.
 */
#include "mainframe/MainFrameFixture.h"
#include "support/TestSupport.h"

#include "app/ZelvanApp.h"
#include "foundation/ColorFunctions.h"
#include "imagingdialogs/wxColourPanel.h"
#include "dialogs/CommandIds.h"
#include "mainframe/wxAuiZelvanToolBar.h"
#include "objects/images/WebImage.h"

#include <wx/aui/auibar.h>
#include <wx/choice.h>
#include <wx/fontenum.h>
#include <wx/menu.h>
#include <wx/testing.h>
#include <wx/toolbar.h>

#include <dlfcn.h>

#include <memory>
#include <set>
#include <vector>

namespace
{
// The toolbar's items as one line: "c<id>" a control, "|" a separator, "~"
// a stretch spacer, "n<id>" a push tool, "k<id>" a check tool.
wxString AuiToolBarLayout(wxAuiToolBar* toolbar)
{
    // Three controls and a separator, for example, give "c12147 c12150 c12149 |". An item that
    // fits no branch becomes "?", so an unexpected kind makes the comparison fail instead of being
    // left out.
    wxString layout;
    for (int i = 0; i < toolbar->GetToolCount(); ++i)
    {
        wxAuiToolBarItem* item = toolbar->FindToolByIndex(i);
        if (!layout.empty())
            layout << " ";
        // A control is known by its window, so this is asked before the item kinds. The stretch
        // spacer has none of the kinds tested and is known by its proportion, asked last.
        if (item->GetWindow())
            layout << "c" << item->GetId();
        else if (item->GetKind() == wxITEM_SEPARATOR)
            layout << "|";
        else if (item->GetKind() == wxITEM_CHECK)
            layout << "k" << item->GetId();
        else if (item->GetKind() == wxITEM_NORMAL)
            layout << "n" << item->GetId();
        else if (item->GetProportion() > 0)
            layout << "~" << item->GetProportion();
        else
            layout << "?";
    }
    return layout;
}

wxArrayString ChoiceEntries(wxChoice* choice)
{
    // Keeps the order of the list, so that a comparison checks the sorting as well as the content.
    wxArrayString entries;
    for (unsigned int i = 0; i < choice->GetCount(); ++i)
        entries.Add(choice->GetString(i));
    return entries;
}

// Puts the app's flag back at the end of the scope, also when an ASSERT leaves the test early. The
// app object is shared, so a changed flag would reach later tests. It has to be created before the
// flag is changed.
class WebSafeFontsSetting
{
public:
    WebSafeFontsSetting() : m_saved(GetZelvanApp()->WebSafeFonts) {}
    ~WebSafeFontsSetting() { GetZelvanApp()->WebSafeFonts = m_saved; }

private:
    bool m_saved;
};
} // namespace

TEST(MainToolBarTextsTest, LabelsAndHintsByCommandId)
{
    struct Case
    {
        int id;
        const char* label;
        const char* hint;
    };
    // The first 15 rows stand in the order of gs_toolbar_toolid, which the loop compares by index.
    // The rows after them are ids without texts, for which both functions must return an empty
    // string.
    const Case cases[] = {
        {wxID_NEW, "New", "Create a new web site project"},
        {wxID_OPEN, "Open", "Open an existing web site project"},
        {wxID_SAVE, "Save", "Save the active web site project"},
        {wxID_CUT, "Cut", "Cut the selection and put it on the Clipboard"},
        {wxID_COPY, "Copy", "Copy the selection and put it on the Clipboard"},
        {wxID_PASTE, "Paste", "Insert Clipboard contents"},
        {12013, "Undo", "Undo the last action"},
        {12014, "Redo", "Redo the previously undone action"},
        {12155, "Preview", "Preview in browser"},
        {12177, "Publish", "Publish the web site"},
        {12174, "Fonts", "Show or hide formatting tools"},
        {12209, "Rulers", "Show or hide rulers"},
        {12220, "Toolbox", "Show or hide the toolbox"},
        {12217, "Site", "Show or hide the site manager"},
        {12120, "Inspector", "Show or hide the property inspector"},
        // Not main toolbar buttons.
        {5004, "", ""}, {12030, "", ""}, {0, "", ""}, {-1, "", ""}, {12221, "", ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CZelvanApp::GetToolBarLabel(c.id), c.label);
        EXPECT_EQ(CZelvanApp::GetToolBarHint(c.id), c.hint);
        // Stops the comparison at the rows that are not in the id table.
        if (i < 15)
            EXPECT_EQ(gs_toolbar_toolid[i], c.id);
    }
}

TEST_F(MainFrameTest, MainToolBarHasItsFifteenButtons)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    wxToolBar* toolbar = frame->m_pMainToolBar;
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(frame->GetToolBar(), toolbar);
    EXPECT_TRUE(toolbar->HasFlag(wxTB_TEXT));
    EXPECT_TRUE(toolbar->HasFlag(wxTB_HORIZONTAL));
    wxString layout;
    // Counts real buttons only; spacers and separators leave the loop before it moves, so it stays
    // the index into gs_toolbar_toolid.
    int button = 0;
    for (size_t i = 0; i < toolbar->GetToolsCount(); ++i)
    {
        const wxToolBarToolBase* tool = toolbar->GetToolByPos(static_cast<int>(i));
        if (!layout.empty())
            layout << " ";
        // Asked before IsSeparator, because wxWidgets counts a stretchable space as a separator
        // too and it would be written as "|".
        if (tool->IsStretchableSpace())
        {
            layout << "~";
            continue;
        }
        if (tool->IsSeparator())
        {
            layout << "|";
            continue;
        }
        layout << tool->GetId();
        SCOPED_TRACE(tool->GetId());
        EXPECT_EQ(tool->GetId(), gs_toolbar_toolid[button++]);
        EXPECT_EQ(tool->GetKind(), wxITEM_NORMAL);
        // The hint goes into the short help, which is the tooltip; the long help stays empty.
        EXPECT_TRUE(tool->GetLongHelp().empty());
        EXPECT_EQ(tool->GetNormalBitmap().GetSize(), wxSize(32, 32));
        EXPECT_EQ(tool->GetLabel(), CZelvanApp::GetToolBarLabel(tool->GetId()));
        // The Preview button's tooltip has a capital B; the table's not.
        if (tool->GetId() == ID_PREVIEW_DEFAULT_BROWSER)
            EXPECT_EQ(tool->GetShortHelp(), "Preview in Browser");
        else
            EXPECT_EQ(tool->GetShortHelp(), CZelvanApp::GetToolBarHint(tool->GetId()));
    }
    // Ties the numbers down as well: the standard ids come from wxWidgets, 5002 being wxID_NEW and
    // 5031 wxID_CUT.
    EXPECT_EQ(layout, "5002 5000 5003 | 5031 5032 5033 | 12013 12014 | 12155 12177 ~ 12174 12209 12220 12217 12120");
}

TEST_F(MainFrameTest, FormatToolBarHoldsItsChoicesAndTools)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    wxAuiZelvanToolBar* toolbar = frame->m_pFormatToolBar;
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(AuiToolBarLayout(toolbar),
              "c12147 c12150 c12149 | k12167 k12168 k12169 | n12170 n12194 | k12171 k12172 k12173 k12213 | "
              "n12273 n12274 | n12277 n12276 | n18100 ~1");
    // The ids are kept as strings to fit one table with the texts, and are converted when the tool
    // is looked up.
    const char* const texts[][2] = {{"12167", "Bold"},           {"12168", "Italic"},
                                    {"12169", "Underline"},      {"12170", "Text Color"},
                                    {"12194", "Background Color"}, {"12171", "Align Left"},
                                    {"12172", "Align Center"},   {"12173", "Align Right"},
                                    {"12213", "Align Justify"},  {"12273", "Unordered List"},
                                    {"12274", "Ordered List"},   {"12277", "Decrease Indent"},
                                    {"12276", "Increase Indent"}};
    for (const auto& text : texts)
    {
        const wxAuiToolBarItem* item = toolbar->FindTool(wxAtoi(text[0]));
        // The item is read right after this, so a missing tool has to end the test.
        ASSERT_NE(item, nullptr) << text[0];
        EXPECT_EQ(item->GetLabel(), text[1]);
        EXPECT_EQ(item->GetShortHelp(), text[1]);
        EXPECT_TRUE(item->GetLongHelp().empty());
        EXPECT_EQ(item->GetBitmapBundle().GetDefaultSize(), wxSize(16, 16));
    }
    // Checked on its own because its hint differs from its label, unlike the tools in the table.
    const wxAuiToolBarItem* link = toolbar->FindTool(ID_INSERT_LINK);
    EXPECT_EQ(link->GetLabel(), "Link");
    EXPECT_EQ(link->GetShortHelp(), "Create a link");
    // The labels are set, but without this flag the toolbar does not draw them as text.
    EXPECT_FALSE(toolbar->HasFlag(wxAUI_TB_TEXT));

    // The three choices are the toolbar's controls.
    EXPECT_EQ(frame->m_pStyleChoice->GetParent(), toolbar);
    // A new frame has no styles to offer beyond this one entry.
    EXPECT_EQ(frame->m_pStyleChoice->GetCount(), 1u);
    EXPECT_EQ(frame->m_pStyleChoice->GetString(0), "None");
    EXPECT_EQ(frame->m_pStyleChoice->GetSelection(), 0);
    const char* const sizes[] = {"6",  "7",  "8",  "9",  "10", "11", "12", "13", "14", "15", "16", "18", "20",
                                 "22", "24", "26", "28", "32", "36", "40", "48", "56", "64", "72", "80", "96"};
    const wxArrayString sizeEntries = ChoiceEntries(frame->m_pSizeChoice);
    // The loop below indexes both lists, so the lengths have to agree first.
    ASSERT_EQ(sizeEntries.size(), std::size(sizes));
    for (size_t i = 0; i < std::size(sizes); ++i)
        EXPECT_EQ(sizeEntries[i], sizes[i]);
    EXPECT_EQ(frame->m_pSizeChoice->GetStringSelection(), "10");
    EXPECT_EQ(frame->m_pFontChoice->GetSelection(), 0);

    const wxAuiPaneInfo& pane = frame->m_auiManager.GetPane("FormatToolbar");
    EXPECT_TRUE(pane.IsToolbar());
    EXPECT_TRUE(pane.IsFixed());
    EXPECT_EQ(pane.dock_direction, wxAUI_DOCK_TOP);
    // A higher layer lies farther from the centre, so panes with a lower layer dock inside the
    // toolbar.
    EXPECT_EQ(pane.dock_layer, 10);
    EXPECT_EQ(pane.dock_row, 0);
    EXPECT_FALSE(pane.IsLeftDockable());
    EXPECT_FALSE(pane.IsRightDockable());
}

TEST_F(MainFrameTest, FontChoiceOffersTheWebSafeFamiliesWhetherOrNotInstalled)
{
    REQUIRE_DISPLAY();
    WebSafeFontsSetting restore;
    // Has to be set before the frame is opened, since the choice is filled while the frame is
    // built.
    GetZelvanApp()->WebSafeFonts = true;
    CMainFrame* frame = OpenFrame();
    wxArrayString expected = GetWebSafeFontNames();
    // The families are sorted first and the entry that offers more is added after that, so it is
    // expected last and not in its sorted place.
    expected.Sort();
    expected.Add("< Display more, non web-safe fonts >");
    EXPECT_EQ(ChoiceEntries(frame->m_pFontChoice), expected);
    EXPECT_EQ(frame->m_pFontChoice->GetSelection(), 0);

    // Off: every installed face as well, sorted by code point, each once,
    // and no entry that offers more.
    GetZelvanApp()->WebSafeFonts = false;
    // The choice does not follow the flag by itself; this refills it in the frame that is already
    // open.
    frame->FillFontChoice();
    const wxArrayString all = ChoiceEntries(frame->m_pFontChoice);
    EXPECT_EQ(all.Index("< Display more, non web-safe fonts >"), wxNOT_FOUND);
    // The web-safe names must appear in their own spelling. For the installed faces below the case
    // is ignored, so a face that differs from a listed name in case alone counts as present.
    for (const wxString& face : GetWebSafeFontNames())
        EXPECT_NE(all.Index(face, true), wxNOT_FOUND) << face;
    for (const wxString& face : wxFontEnumerator::GetFacenames())
        EXPECT_NE(all.Index(face, false), wxNOT_FOUND) << face;
    // Requiring strictly less between neighbours checks two things at once: the order, and that no
    // name comes twice, since two equal names compare as 0.
    for (size_t i = 1; i < all.size(); ++i)
        EXPECT_LT(all[i - 1].compare(all[i]), 0) << all[i - 1] << " / " << all[i];
}

TEST_F(MainFrameTest, ImageToolBarAndItsEffectsMenu)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    EXPECT_EQ(AuiToolBarLayout(frame->m_pImageToolBar),
              "n12026 n12027 n12028 n12029 | n12022 n12023 n12024 n12025 | n12062 | n12055 n12052 n12054 | "
              "n12061 | n12095 | n12030");
    EXPECT_TRUE(frame->m_pImageToolBar->GetToolDropDown(ID_IMAGE_EFFECTS_DROPDOWN));
    EXPECT_EQ(frame->m_pImageToolBar->FindTool(12026)->GetShortHelp(), "Rotate Left 90 degrees");
    EXPECT_EQ(frame->m_pImageToolBar->FindTool(12030)->GetLabel(), "Image Effects");
    // A new frame starts with the image toolbar hidden and the flag off.
    EXPECT_FALSE(frame->m_auiManager.GetPane("ImageToolbar").IsShown());
    EXPECT_FALSE(frame->m_bImageToolbar);

    // The menu is attached to no window, so the test owns it and has to delete it.
    std::unique_ptr<wxMenu> menu(CMainFrame::CreateImageEffectsMenu());
    wxString groups;
    for (const wxMenuItem* item : menu->GetMenuItems())
    {
        EXPECT_TRUE(item->IsSubMenu());
        groups << item->GetItemLabelText() << ";";
    }
    EXPECT_EQ(groups, "Artistic;Colors;Convolve;Distort;Edge;Noise;Other;");
    std::vector<const wxMenuItem*> items;
    CollectItems(menu.get(), items);
    // The ends of the list and the ids are read below, so a wrong count stops the test here.
    ASSERT_EQ(items.size(), 61u);
    std::set<int> ids;
    for (const wxMenuItem* item : items)
    {
        EXPECT_GE(item->GetId(), ID_IMAGE_TOOL_FIRST);
        EXPECT_LE(item->GetId(), ID_IMAGE_TOOL_LAST);
        // insert reports false in second for an id that is already there, so two items with one
        // command id fail.
        EXPECT_TRUE(ids.insert(item->GetId()).second) << item->GetId();
        EXPECT_TRUE(item->GetHelp().empty());
    }
    EXPECT_EQ(items.front()->GetId(), 12099);
    EXPECT_EQ(items.back()->GetItemLabelText(), "Split..");
    // FindItem searches the submenus too, so the item is found although it lies two levels down.
    wxMenuItem* swap = menu->FindItem(12078);
    ASSERT_NE(swap, nullptr);
    EXPECT_EQ(swap->GetItemLabelText(), "RGB -> BGR");
    EXPECT_EQ(swap->GetMenu()->GetTitle(), "");
    const wxMenuItem* colors = menu->FindItemByPosition(1);
    // Reaches the same submenu by position, item 1 of the menu and item 4 inside it, and then
    // compares it with the menu that holds the item found by id.
    const wxMenuItem* channels = colors->GetSubMenu()->FindItemByPosition(4);
    EXPECT_EQ(channels->GetItemLabelText(), "Swap Color Channels");
    EXPECT_EQ(channels->GetSubMenu(), swap->GetMenu());

    // A press on the button part is the command; no menu drops down.
    wxAuiToolBarEvent press(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, ID_IMAGE_EFFECTS_DROPDOWN);
    press.SetEventObject(frame->m_pImageToolBar);
    // False stands for a press on the button itself, true for one on the arrow beside it.
    press.SetDropDownClicked(false);
    frame->ProcessWindowEvent(press);
    // The tool is sticky while its menu is open, so a tool left sticky would point to a drop-down.
    EXPECT_FALSE(frame->m_pImageToolBar->GetToolSticky(ID_IMAGE_EFFECTS_DROPDOWN));
}

TEST_F(MainFrameTest, SelectionSwapsTheFormattingToolbars)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    wxAuiManager& aui = frame->m_auiManager;
    // The first three values are the state before the call and its argument, the last two the
    // expected panes.
    struct Case
    {
        bool formatShown, imageShown, image;
        bool formatAfter, imageAfter;
    };
    // The rule behind the rows: if one of the toolbars is visible, the one asked for is visible
    // afterwards and the other is not; if both are hidden, both stay hidden. The first row starts
    // with the formatting toolbar, asks for the image toolbar and ends with that one alone.
    const Case cases[] = {
        {true, false, true, false, true},    // an image selected
        {false, true, true, false, true},    // a second image: nothing changes
        {false, true, false, true, false},   // a text object
        {true, false, false, true, false},
        {false, false, true, false, false},  // hidden by the user: stays hidden
        {false, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.formatShown << c.imageShown << c.image);
        aui.GetPane("FormatToolbar").Show(c.formatShown);
        aui.GetPane("ImageToolbar").Show(c.imageShown);
        frame->ActivateToolbar(c.image);
        // The flag follows the argument even where the panes stay hidden, which the step after the
        // loop relies on.
        EXPECT_EQ(frame->m_bImageToolbar, c.image);
        EXPECT_EQ(aui.GetPane("FormatToolbar").IsShown(), c.formatAfter);
        EXPECT_EQ(aui.GetPane("ImageToolbar").IsShown(), c.imageAfter);
    }
    // Both hidden with the image toolbar active: "Fonts" shows that one.
    frame->ActivateToolbar(true);
    EXPECT_TRUE(Command(frame, ID_VIEW_FORMAT_TOOLS));
    EXPECT_TRUE(aui.GetPane("ImageToolbar").IsShown());
    EXPECT_FALSE(aui.GetPane("FormatToolbar").IsShown());
    // The check mark stands for whichever of the two toolbars is active, here the image toolbar.
    EXPECT_TRUE(UpdateUi(frame, ID_VIEW_FORMAT_TOOLS).checked);
}

TEST_F(MainFrameTest, LayoutSavedWithTheImageToolbarRestoresTheFormatToolbar)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    frame->ActivateToolbar(true);
    // Without this state the rest would prove nothing, as the saved layout would already show the
    // formatting toolbar.
    ASSERT_TRUE(frame->m_auiManager.GetPane("ImageToolbar").IsShown());
    CloseFrame();

    // The old frame is gone after CloseFrame, so the pointer has to be taken anew. The new frame
    // has no selection yet and so starts with the formatting toolbar, while its being visible
    // carries over.
    frame = OpenFrame();
    EXPECT_FALSE(frame->m_bImageToolbar);
    EXPECT_TRUE(frame->m_auiManager.GetPane("FormatToolbar").IsShown());
    EXPECT_FALSE(frame->m_auiManager.GetPane("ImageToolbar").IsShown());
    EXPECT_TRUE(UpdateUi(frame, ID_VIEW_FORMAT_TOOLS).checked);
    // Hidden by the user, both stay hidden.
    Command(frame, ID_VIEW_FORMAT_TOOLS);
    // The command above hid the toolbar, and closing the frame keeps that state for the next one.
    CloseFrame();
    frame = OpenFrame();
    EXPECT_FALSE(frame->m_auiManager.GetPane("FormatToolbar").IsShown());
    EXPECT_FALSE(frame->m_auiManager.GetPane("ImageToolbar").IsShown());
}

TEST_F(MainFrameTest, ColourPanelsOpenWithTheCanvasColours)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    frame->Show();
    // The toolbar needs its final layout, as the tool rectangles are used below to place the mouse
    // press.
    wxTheApp->Yield(true);
    wxAuiZelvanToolBar* toolbar = frame->m_pFormatToolBar;
    // Disabled while no text is edited in place.
    EXPECT_FALSE(UpdateUi(frame, ID_FORMAT_TEXT_COLOR).enabled);
    EXPECT_FALSE(UpdateUi(frame, ID_FORMAT_BACKGROUND_COLOR).enabled);

    const struct
    {
        int id;
        wxColour colour;
    } cases[] = {{ID_FORMAT_TEXT_COLOR, *wxBLACK}, {ID_FORMAT_BACKGROUND_COLOR, *wxWHITE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id);
        // The tools are disabled without edited text, and a disabled tool would not react to the
        // press.
        toolbar->EnableTool(c.id, true);
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        // Three pixels inside the tool's top left corner; the tool is found by this position, not
        // by an id in the event.
        press.SetPosition(toolbar->GetToolRect(c.id).GetPosition() + wxSize(3, 3));
        toolbar->ProcessWindowEvent(press);
        // The panel is read next, so the test must not go on without one.
        ASSERT_TRUE(toolbar->IsColorPanelVisible());
        EXPECT_EQ(toolbar->m_pColourPanel->GetColour(), c.colour);
        EXPECT_EQ(toolbar->m_pColourPanel->GetParent(), toolbar);
        // Closes the panel so that the second tool opens its own; the tool must not stay pressed
        // after that.
        toolbar->DestroyPopup();
        EXPECT_FALSE(toolbar->IsColorPanelVisible());
        EXPECT_FALSE(toolbar->GetToolSticky(c.id));
        wxTheApp->ProcessIdle();
    }
}

TEST_F(MainFrameTest, BuildingTheToolbarsShowsNoMessage)
{
    REQUIRE_DISPLAY();
    // Whatever fonts are installed, no box stops the start: the hook fails
    // the test on any modal dialog.
    for (const bool webSafe : {true, false})
    {
        // Created anew in each pass, so the flag is put back after the frame of that pass was
        // closed.
        WebSafeFontsSetting restore;
        GetZelvanApp()->WebSafeFonts = webSafe;
        {
            // The hook acts for as long as it exists, and the inner braces limit that to opening
            // the frame.
            wxTestingModalHook hook(__FILE__, __LINE__, "OpenFrame");
            OpenFrame();
            hook.CheckUnmetExpectations();
        }
        // Each pass needs a new frame, because the fonts are read while it is built.
        CloseFrame();
    }
}

TEST_F(MainFrameTest, SelectingAnImageSwapsInTheImageToolbar)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    CZelvanObject* first = site.Add(new CWebImage(wxRect(0, 0, 40, 40)), "Image1");
    CZelvanObject* second = site.Add(new CWebImage(wxRect(50, 0, 40, 40)), "Image2");
    CZelvanObject* other = site.Add(new CZelvanObject(wxRect(0, 50, 40, 40)), "Other");
    wxAuiManager& aui = frame->m_auiManager;
    struct Step
    {
        CZelvanObject* select;  // null: the selection is emptied
        bool image;
    };
    // Emptying the selection keeps the toolbar of the last object: after the second image it stays
    // the image toolbar, after the other object the formatting toolbar.
    const Step steps[] = {{first, true}, {second, true}, {nullptr, true}, {other, false}, {nullptr, false}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.select ? step.select->Name : wxString("none"));
        site.view->Select(step.select, false);
        // Selecting in the view is followed by this call, which lets the frame take over the new
        // selection and swap the toolbars.
        frame->PropertyGridUpdateSelection(site.view);
        EXPECT_EQ(frame->m_bImageToolbar, step.image);
        EXPECT_EQ(aui.GetPane("ImageToolbar").IsShown(), step.image);
        EXPECT_EQ(aui.GetPane("FormatToolbar").IsShown(), !step.image);
    }
    site.view->Select(nullptr, false);
    frame->PropertyGridUpdateSelection(site.view);
}

TEST_F(MainFrameTest, TheImageEffectsButtonItselfShowsTheEffectsMenu)
{
    REQUIRE_DISPLAY();
    using Popdown = void (*)(void*);
    // Looked up among the libraries already loaded, so the test needs no link to GTK and is
    // skipped where the function is not found.
    const auto popdown = reinterpret_cast<Popdown>(dlsym(RTLD_DEFAULT, "gtk_menu_popdown"));
    if (!popdown)
        GTEST_SKIP() << "the open menu cannot be closed here";
    CMainFrame* frame = OpenFrame();
    frame->Show();
    // The image toolbar is hidden in a new frame and has to be visible for its button to drop a
    // menu down.
    frame->ActivateToolbar(true);
    wxTheApp->Yield(true);

    // The menu that opens is read and closed again at once.
    int opened = 0;
    bool sticky = false;
    wxString firstGroup;
    // The command does not return while the menu is open, so this handler reads the menu and
    // arranges for it to close.
    frame->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        event.Skip();
        wxMenu* menu = event.GetMenu();
        // A submenu that opens has a parent and is not counted, so the count stands for the
        // effects menu itself.
        if (!menu || menu->GetParent())
            return;
        ++opened;
        // Read here because the tool is sticky only while the menu is open; after the command it
        // must be released.
        sticky = frame->m_pImageToolBar->GetToolSticky(ID_IMAGE_EFFECTS_DROPDOWN);
        if (menu->GetMenuItemCount() > 0)
            firstGroup = menu->FindItemByPosition(0)->GetItemLabelText();
        void* widget = menu->m_menu;
        // Closing is put off until the open event is done and then runs from the menu's own event
        // loop. The function and the widget are captured by value, as the handler's local
        // variables are gone by then.
        frame->CallAfter([popdown, widget]() { popdown(widget); });
    });
    EXPECT_TRUE(Command(frame, ID_IMAGE_EFFECTS_DROPDOWN));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(sticky);
    EXPECT_EQ(firstGroup, "Artistic");
    EXPECT_FALSE(frame->m_pImageToolBar->GetToolSticky(ID_IMAGE_EFFECTS_DROPDOWN));
}
