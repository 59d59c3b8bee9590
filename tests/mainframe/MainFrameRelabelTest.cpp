// A change of the interface language relabels the main window at once, with
// the shipped German catalogue compiled as the build compiles it.
#include "mainframe/MainFrameFixture.h"
#include "mainframe/PreferencesTestSupport.h"
#include "support/ScratchEnvironment.h"
#include "support/PixelProbe.h"
#include "support/TestSupport.h"

#include "objects/extensions/PackageBytes.h"
#include "foundation/Style.h"
#include "dialogs/CommandIds.h"
#include "mainframe/wxToolBox.h"
#include "mainframe/wxToolBoxGroup.h"
#include "objects/media/WebFlash.h"

#include <wx/aui/aui.h>
#include <wx/choice.h>
#include <wx/propgrid/manager.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// The German catalogue installed; everything goes back to English afterwards.
class RelabelTest : public GermanCatalogueTest
{
protected:
    void Switch(const char* language)
    {
        CZelvanApp& app = wxGetApp();
        app.Language = language;
        app.ReloadLanguage();
    }

};

// Everything the change relabels, one text per line.
std::string MainWindowLabels(CMainFrame* frame)
{
    wxString text;
    wxMenuBar* bar = frame->GetMenuBar();
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        text << "menu " << bar->GetMenuLabel(i) << "\n";
    text << "item " << bar->FindItem(wxID_ABOUT)->GetItemLabel() << "\n";
    text << "item " << bar->FindItem(wxID_HELP)->GetItemLabel() << "\n";
    for (int id : gs_toolbar_toolid)
        if (wxToolBarToolBase* tool = frame->m_pMainToolBar->FindById(id))
            text << "tool " << tool->GetLabel() << " / " << tool->GetShortHelp() << "\n";
    for (size_t i = 0; i < frame->m_pToolBox->GetGroupCount(); ++i)
    {
        const wxToolBoxGroup* group = frame->m_pToolBox->GetGroupAt(i);
        text << "group " << group->m_strName << ":";
        for (const auto& item : group->m_arrItems)
            text << " " << item->m_strText;
        text << "\n";
    }
    for (const char* pane : {"ToolBox", "SiteManager", "ObjectManager", "Properties"})
        text << "pane " << frame->m_auiManager.GetPane(pane).caption << "\n";
    text << "status " << frame->GetStatusBar()->GetStatusText(0) << "\n";
    return std::string(text.utf8_str());
}

// How the toolkit lays out the main toolbar: the buttons it shows inside the
// window's width, the buttons it has moved out of sight, and whether its
// overflow arrow (which lists those) is showing.
struct ToolBarReach
{
    int shown = 0;
    int hidden = 0;
    // The right edge of the last button shown and the arrow's left edge.
    int shownEnd = 0;
    int arrowStart = 0;
    bool arrow = false;
    bool known = false;
};

struct GtkBox
{
    int x, y, width, height;
};

ToolBarReach ReachOf(wxToolBar* toolbar, int windowWidth)
{
    ToolBarReach reach;
    const auto symbol = [](const char* name) { return dlsym(RTLD_DEFAULT, name); };
    using Child = void* (*)(void*);
    using Count = int (*)(void*);
    using Nth = void* (*)(void*, int);
    using Flag = int (*)(void*);
    using Box = void (*)(void*, GtkBox*);
    using Each = void (*)(void*, void (*)(void*, void*), void*);
    const auto child = reinterpret_cast<Child>(symbol("gtk_bin_get_child"));
    const auto count = reinterpret_cast<Count>(symbol("gtk_toolbar_get_n_items"));
    const auto nth = reinterpret_cast<Nth>(symbol("gtk_toolbar_get_nth_item"));
    const auto childVisible = reinterpret_cast<Flag>(symbol("gtk_widget_get_child_visible"));
    const auto mapped = reinterpret_cast<Flag>(symbol("gtk_widget_get_mapped"));
    const auto box = reinterpret_cast<Box>(symbol("gtk_widget_get_allocation"));
    const auto forall = reinterpret_cast<Each>(symbol("gtk_container_forall"));
    if (!child || !count || !nth || !childVisible || !mapped || !box || !forall)
        return reach;
    void* bar = child(toolbar->GetHandle());
    if (!bar)
        return reach;
    std::vector<void*> items;
    for (int i = 0; i < count(bar); ++i)
        items.push_back(nth(bar, i));
    // The buttons are the items with a tool of their own.
    size_t item = 0;
    for (size_t pos = 0; pos < toolbar->GetToolsCount(); ++pos, ++item)
    {
        const wxToolBarToolBase* tool = toolbar->GetToolByPos(static_cast<int>(pos));
        if (item >= items.size() || tool->IsSeparator())
            continue;
        GtkBox at{};
        box(items[item], &at);
        if (childVisible(items[item]) && mapped(items[item]) && at.x + at.width <= windowWidth)
        {
            ++reach.shown;
            reach.shownEnd = std::max(reach.shownEnd, at.x + at.width);
        }
        else
            ++reach.hidden;
    }
    // The arrow is the toolbar's one child that is no item.
    struct Search
    {
        std::vector<void*>* items;
        Flag mapped;
        Box box;
        int windowWidth;
        bool arrow;
        int arrowStart;
    } search{&items, mapped, box, windowWidth, false, 0};
    forall(
        bar,
        [](void* widget, void* data) {
            auto* found = static_cast<Search*>(data);
            GtkBox at{};
            found->box(widget, &at);
            if (std::find(found->items->begin(), found->items->end(), widget) == found->items->end() &&
                found->mapped(widget) && at.x >= 0 && at.width > 1 && at.x + at.width <= found->windowWidth)
            {
                found->arrow = true;
                found->arrowStart = at.x;
            }
        },
        &search);
    reach.arrow = search.arrow;
    reach.arrowStart = search.arrowStart;
    reach.known = true;
    return reach;
}

// Lets the toolkit lay the window out again.
void Settle()
{
    for (int i = 0; i < 40; ++i)
    {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
}

bool HasLabelLine(const std::string& labels, const std::string& line)
{
    return ("\n" + labels).find("\n" + line + "\n") != std::string::npos;
}
} // namespace

TEST_F(RelabelTest, GermanAndBackRelabelsMenusToolbarToolboxAndPanes)
{
    CMainFrame* frame = OpenFrame();
    // The labels the window was made with: a change and back gives them again.
    const std::string english = MainWindowLabels(frame);
    const wxMenuBar* firstBar = frame->GetMenuBar();

    Switch("German");
    ASSERT_NE(wxGetApp().m_pLocale, nullptr);
    const std::string german = MainWindowLabels(frame);
    EXPECT_NE(frame->GetMenuBar(), firstBar);
    for (const char* line : {"menu &Datei", "menu &Bearbeiten", "menu E&xtras", "menu &Hilfe", "item &Über",
                             "group FORMULAR: Formular-Assistent Formularbereich Schaltfläche Kontrollkästchen "
                             "Kombinationsfeld Eingabefeld Datei-Upload Optionsfeld reCAPTCHA Textbereich",
                             "group ZEICHENWERKZEUGE: Linie Logo Polygon Kurve Geschlossene Kurve Freihand Form",
                             "pane Werkzeugkasten", "pane Website-Manager", "pane Objekt-Manager",
                             "pane Eigenschafteninspektor", "status Bereit"})
        EXPECT_TRUE(HasLabelLine(german, line)) << line << "\n" << german;
    EXPECT_NE(german.find("tool Neu / "), std::string::npos) << german;
    EXPECT_NE(german.find("tool Veröffentlichen / "), std::string::npos) << german;
    // Tooltips stay; the extensions group's heading follows the language.
    EXPECT_NE(german.find("tool Neu / Create a new web site project"), std::string::npos) << german;
    EXPECT_TRUE(HasLabelLine(german, "group ERWEITERUNGEN:")) << german;
    EXPECT_NE(german.find("item &Orvelle-Hilfe\tF1"), std::string::npos) << german;
    // The new bar's preview and style submenus are the frame's.
    EXPECT_NE(frame->m_pStyleMenu, nullptr);
    EXPECT_NE(frame->m_pBrowserMenu, nullptr);

    Switch("English");
    EXPECT_EQ(wxGetApp().m_pLocale, nullptr);
    EXPECT_EQ(MainWindowLabels(frame), english);
}

// The German labels are longer: after the change every button of the main
// toolbar can still be reached, shown in the window or under the overflow
// arrow, as in a window made in German.
TEST_F(RelabelTest, EveryToolbarButtonStaysReachableAfterTheChange)
{
    const auto open = [this] {
        CMainFrame* frame = OpenFrame();
        frame->SetSize(wxSize(1440, 900));
        frame->Show();
        Settle();
        return frame;
    };
    const auto check = [](CMainFrame* frame, const char* what) {
        const int width = frame->GetClientSize().x;
        const ToolBarReach reach = ReachOf(frame->m_pMainToolBar, width);
        if (!reach.known)
            return reach;
        EXPECT_EQ(reach.shown + reach.hidden, 15) << what;
        EXPECT_TRUE(reach.hidden == 0 || reach.arrow)
            << what << ": " << reach.hidden << " buttons out of sight, no arrow";
        if (reach.arrow)
            EXPECT_LE(reach.shownEnd, reach.arrowStart) << what << ": the arrow covers a button";
        return reach;
    };

    Switch("German");
    const ToolBarReach made = check(open(), "made in German");
    if (!made.known)
        GTEST_SKIP() << "the toolkit's layout cannot be read here";
    CloseFrame();
    Switch("English");

    CMainFrame* frame = open();
    const ToolBarReach english = check(frame, "English");
    EXPECT_EQ(english.hidden, 0);
    Switch("German");
    Settle();
    const ToolBarReach german = check(frame, "after the change");
    EXPECT_EQ(german.shown, made.shown);
    EXPECT_EQ(german.arrow, made.arrow);
    Switch("English");
    Settle();
    const ToolBarReach back = check(frame, "back in English");
    EXPECT_EQ(back.hidden, 0);
}

TEST_F(RelabelTest, ClosedGroupKeepsItsToolTexts)
{
    CMainFrame* frame = OpenFrame();
    wxToolBox* toolbox = frame->m_pToolBox;
    const wxString standard = toolbox->GetGroupAt(0)->m_strName;
    ASSERT_TRUE(toolbox->Expand(standard, false));

    Switch("German");
    EXPECT_EQ(toolbox->GetGroupAt(0)->m_strName, "STANDARD");
    ASSERT_TRUE(toolbox->Expand("Standard", true));
    EXPECT_EQ(toolbox->GetGroupAt(0)->m_arrItems[0]->m_strText, "Anchor");
    // An open group's tools follow.
    EXPECT_EQ(toolbox->GetGroupAt(6)->m_arrItems.back()->m_strText, "Diashow");
}

TEST_F(RelabelTest, StyleMenuAndInspectorAreRebuilt)
{
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    site.doc.Styles.Clear();
    CStyle heading;
    heading.Name = "Heading";
    heading.Selector = "h1";
    site.doc.Styles.Add(heading);
    CStyle note;
    note.Name = "Note";
    site.doc.Styles.Add(note);
    CZelvanObject* box = site.Add(new CZelvanObject(wxRect(10, 10, 50, 50)), "Box1");
    site.view->Select(box, false);
    frame->PropertyGridUpdateSelection(site.view);
    ASSERT_EQ(frame->m_pPropertyObject, box);
    ASSERT_NE(frame->GetPropertyPage()->GetPropertyByName("General"), nullptr);

    Switch("German");
    ASSERT_NE(frame->m_pStyleMenu, nullptr);
    ASSERT_EQ(frame->m_pStyleMenu->GetMenuItemCount(), 2u);
    EXPECT_EQ(frame->m_pStyleMenu->FindItemByPosition(0)->GetItemLabelText(), "Heading <h1>");
    EXPECT_EQ(frame->m_pStyleMenu->FindItemByPosition(0)->GetId(), 12130);
    EXPECT_EQ(frame->m_pStyleMenu->FindItemByPosition(1)->GetItemLabelText(), "Note");
    EXPECT_EQ(frame->m_pStyleMenu->FindItemByPosition(1)->GetId(), 12131);
    // The rows are built again, under their German labels, for the same
    // selection.
    EXPECT_EQ(frame->m_pPropertyObject, box);
    EXPECT_NE(frame->GetPropertyPage()->GetPropertyByName("Allgemein"), nullptr);
    EXPECT_EQ(frame->GetPropertyPage()->GetPropertyByName("General"), nullptr);
    // The format bar's style box: its first entry follows the language, the
    // style names after it and the selection stay.
    wxChoice* styles = frame->m_pStyleChoice;
    ASSERT_NE(styles, nullptr);
    ASSERT_GT(styles->GetCount(), 2u);
    styles->SetSelection(2);
    const auto entries = [styles] {
        wxString all;
        for (unsigned i = 1; i < styles->GetCount(); ++i)
            all << styles->GetString(i) << "|";
        return std::string(all.utf8_str());
    };
    const std::string names = entries();
    EXPECT_EQ(styles->GetString(0), wxString::FromUTF8("(Keine)"));
    Switch("English");
    EXPECT_EQ(styles->GetString(0), "(None)");
    EXPECT_EQ(entries(), names);
    EXPECT_EQ(styles->GetSelection(), 2);
}

// A selected row of the inspector shows its help in the status line; the
// rows built again after the change still leave "Bereit" there.
TEST_F(RelabelTest, StatusLineReadsReadyWithARowSelected)
{
    CMainFrame* frame = OpenFrame();
    frame->Show();
    ShownSite site(frame);
    CZelvanObject* box = site.Add(new CZelvanObject(wxRect(10, 10, 50, 50)), "Box1");
    site.view->Select(box, false);
    frame->PropertyGridUpdateSelection(site.view);
    wxPropertyGrid* grid = frame->m_pPropertyGrid->GetGrid();
    wxPGProperty* row = frame->GetPropertyPage()->GetPropertyByName("Opacity");
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(grid->SelectProperty(row, true));
    ASSERT_NE(frame->GetStatusBar()->GetStatusText(0), "Ready");

    Switch("German");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Bereit");
}

// An object whose drawing holds a text of the interface (the Flash movie's
// placeholder) is drawn again in the new language, not put back from the
// picture kept of it.
TEST_F(RelabelTest, CanvasDrawsKeptObjectsAgainInTheNewLanguage)
{
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    CZelvanObject* movie = site.Add(new CWebFlash(wxRect(10, 10, 200, 100)), "Movie");
    movie->View = site.view;
    const auto paint = [&] { return PaintOnWhite(240, 140, [&](wxDC& dc) { site.view->OnDraw(&dc); }); };
    paint();
    paint();
    const wxImage english = paint();
    ASSERT_GE(site.view->m_pictures.GetReusedCount(), 1);

    Switch("German");
    const wxImage german = paint();
    EXPECT_EQ(site.view->m_pictures.GetReusedCount(), 0);
    EXPECT_NE(std::memcmp(english.GetData(), german.GetData(), 240 * 140 * 3), 0);
}

TEST_F(RelabelTest, PreferencesSheetChangesTheLanguageBeforeWriting)
{
    CMainFrame* frame = OpenFrame();
    const auto choose = [](wxPropertySheetDialog* sheet) {
        COptionsPage5* misc = MiscPage(sheet);
        ASSERT_EQ(misc->m_pLanguageChoice->GetCount(), 2u);
        EXPECT_EQ(misc->m_pLanguageChoice->GetString(1), "German");
        misc->m_pLanguageChoice->SetStringSelection("German");
    };
    wxTEST_DIALOG(Command(frame, wxID_PREFERENCES), DriveSheet(choose, wxID_OK));
    EXPECT_EQ(wxGetApp().Language, "German");
    EXPECT_EQ(ReadSetting("/Language"), "German");
    EXPECT_EQ(frame->GetMenuBar()->GetMenuLabel(0), "&Datei");
    EXPECT_EQ(frame->m_auiManager.GetPane("ToolBox").caption, "Werkzeugkasten");
}

TEST_F(RelabelTest, ExtensionsStillArriveAfterTheChange)
{
    // Started in German: the group is named in German, then in English.
    Switch("German");
    CMainFrame* frame = OpenFrame();
    const wxToolBoxGroup* extensions = frame->m_pToolBox->GetGroupAt(7);
    EXPECT_EQ(extensions->m_strName, wxString::FromUTF8("ERWEITERUNGEN"));
    Switch("English");
    EXPECT_EQ(extensions->m_strName, wxString::FromUTF8("EXTENSIONS"));

    // A package installed now still lands in that group, and leaves it.
    const wxString folder = CMainFrame::GetExtensionsFolder();
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    const wxString path = folder + "/clock.xmz";
    WriteBytes(std::string(path.utf8_str()),
               ZipBytes().Add("clock.xml", "<extension title=\"Clock\"/>").Add("o.xmx", "<object/>").Package());
    frame->InstallExtension(path);
    ASSERT_EQ(extensions->m_arrItems.size(), 1u);
    EXPECT_EQ(extensions->m_arrItems[0]->m_strText, "Clock");
    frame->RemoveExtension(path);
    EXPECT_TRUE(extensions->m_arrItems.empty());
}
