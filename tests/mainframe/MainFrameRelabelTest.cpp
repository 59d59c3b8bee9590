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
    // Tooltips stay; the extensions group keeps its heading.
    EXPECT_NE(german.find("tool Neu / Create a new web site project"), std::string::npos) << german;
    EXPECT_TRUE(HasLabelLine(german, "group EXTENSIONS:")) << german;
    // The new bar's preview and style submenus are the frame's.
    EXPECT_NE(frame->m_pStyleMenu, nullptr);
    EXPECT_NE(frame->m_pBrowserMenu, nullptr);

    Switch("English");
    EXPECT_EQ(wxGetApp().m_pLocale, nullptr);
    EXPECT_EQ(MainWindowLabels(frame), english);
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
    // Started in German: the group is named in German and keeps that name.
    Switch("German");
    CMainFrame* frame = OpenFrame();
    const wxToolBoxGroup* extensions = frame->m_pToolBox->GetGroupAt(7);
    EXPECT_EQ(extensions->m_strName, wxString::FromUTF8("ERWEITERUNGEN"));
    Switch("English");
    EXPECT_EQ(extensions->m_strName, wxString::FromUTF8("ERWEITERUNGEN"));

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
