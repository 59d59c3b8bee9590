// A user who chooses German gets a German program: the menu bar, the
// toolbars' labels and tips, the Toolbox, the status bar and the dialogs
// show no English text, with the shipped catalogue compiled as the build
// compiles it. Each text is compared with the one the English program shows
// in the same place; the few that read the same in both languages are listed.
#include "mainframe/MainFrameFixture.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include "app/ZelvanApp.h"
#include "dialogs/CommandIds.h"
#include "document/ObjectKindRegistry.h"
#include "html/HtmlRichTextCtrl.h"
#include "mainframe/wxToolBox.h"
#include "mainframe/wxToolBoxGroup.h"
#include "objects/media/WebPhotoGallery.h"

#include <wx/aui/auibar.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/propgrid/manager.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <dlfcn.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Texts that read the same in German as in English (compared without
// mnemonics, accelerators and a trailing colon or ellipsis).
const char* const SameInBothLanguages[] = {
    // names and terms German keeps
    "OK", "HTML", "Name", "Status", "Flash", "PayPal", "FTP", "URL", "Link", "Links", "Logo", "Polygon",
    "reCAPTCHA", "YouTube", "Euro", "Yen", "Copyright", "JavaScript", "CSS", "PHP", "AJAX", "Sitemap", "Radius",
    "Position", "Standard", "Symbol", "Text", "Filter", "Horizontal", "Vertikal", "Comic", "Sepia", "Laplace",
    "Sobel", "Median", "Gold", "Orvelle", "X", "Y", "x", "y", "Host", "Design", "Details", "Version", "Navigation",
    "Smart Link",
    // the languages to choose from, named as the toolkit names them
    "English", "German",
    // the colour channels' orders
    "RGB -> RBG", "RGB -> BRG", "RGB -> BGR", "RGB -> GRB", "RGB -> GBR",
    // form encodings, as HTML names them
    "application/x-www-form-urlencoded", "multipart/form-data", "text/plain", "GET", "POST",
    // labels the program shows untranslated on purpose: the text menu's style
    // and spacing submenus, the style manager's one page
    "Line Spacing", "Style", "Link Styles"};

// A text as the user reads it: no mnemonic, no accelerator, no trailing
// colon or ellipsis.
wxString Shown(const wxString& label)
{
    wxString text = wxMenuItem::GetLabelText(label);
    text.Trim().Trim(false);
    while (text.EndsWith(":") || text.EndsWith("."))
        text.RemoveLast();
    return text.Trim();
}

bool HasLetters(const wxString& text)
{
    for (wxUniChar c : text)
        if (wxIsalpha(c))
            return true;
    return false;
}

bool SameInBoth(const wxString& text)
{
    const wxString shown = Shown(text);
    // Numbers with their units ("56 Kbps"), and names of link targets
    // ("_blank") as HTML has them.
    if (!HasLetters(shown) || wxIsdigit(shown[0]) || shown.StartsWith("_"))
        return true;
    for (const char* same : SameInBothLanguages)
        if (shown.IsSameAs(same, false))
            return true;
    return false;
}

// Where a text is shown and the text.
using Texts = std::vector<std::pair<std::string, wxString>>;

void Add(Texts& texts, const std::string& where, const wxString& text)
{
    if (!text.empty())
        texts.emplace_back(where, text);
}

void CollectMenu(const wxMenu* menu, const std::string& where, Texts& texts)
{
    size_t index = 0;
    for (const wxMenuItem* item : menu->GetMenuItems())
    {
        const std::string place = where + "/" + std::to_string(index++);
        if (item->IsSeparator())
            continue;
        Add(texts, place + " item", item->GetItemLabel());
        Add(texts, place + " help", item->GetHelp());
        if (item->IsSubMenu())
            CollectMenu(item->GetSubMenu(), place, texts);
    }
}

// What a window and the windows in it show, in the order they were made:
// titles, labels, the choices of lists that the program fills, page and
// column titles, tools' labels and tips. Values the user types are left out.
void CollectWindow(wxWindow* window, const std::string& where, Texts& texts)
{
    const std::string place = where + " " + std::string(wxString(window->GetClassInfo()->GetClassName()).utf8_str());
    if (window->IsTopLevel())
        Add(texts, place + " title", window->GetLabel());
    if (dynamic_cast<wxPropertyGrid*>(window))
        return; // the inspector's rows have tests of their own
    if (dynamic_cast<wxStaticText*>(window) || dynamic_cast<wxButton*>(window) || dynamic_cast<wxCheckBox*>(window) ||
        dynamic_cast<wxRadioButton*>(window) || dynamic_cast<wxStaticBox*>(window))
        Add(texts, place + " label", window->GetLabel());
    if (auto* radio = dynamic_cast<wxRadioBox*>(window))
    {
        Add(texts, place + " label", radio->GetLabel());
        for (unsigned int i = 0; i < radio->GetCount(); ++i)
            Add(texts, place + " choice " + std::to_string(i), radio->GetString(i));
    }
    // Lists of fonts hold names, not texts.
    if (auto* choice = dynamic_cast<wxChoice*>(window); choice && choice->FindString("Arial") == wxNOT_FOUND)
        for (unsigned int i = 0; i < choice->GetCount(); ++i)
            Add(texts, place + " choice " + std::to_string(i), choice->GetString(i));
    if (auto* book = dynamic_cast<wxBookCtrlBase*>(window))
        for (size_t i = 0; i < book->GetPageCount(); ++i)
            Add(texts, place + " page " + std::to_string(i), book->GetPageText(i));
    if (auto* list = dynamic_cast<wxListCtrl*>(window); list && list->InReportView())
        for (int i = 0; i < list->GetColumnCount(); ++i)
        {
            wxListItem column;
            column.SetMask(wxLIST_MASK_TEXT);
            list->GetColumn(i, column);
            Add(texts, place + " column " + std::to_string(i), column.GetText());
        }
    if (auto* toolbar = dynamic_cast<wxToolBar*>(window))
        for (size_t i = 0; i < toolbar->GetToolsCount(); ++i)
        {
            const wxToolBarToolBase* tool = toolbar->GetToolByPos(static_cast<int>(i));
            const std::string at = place + " tool " + std::to_string(tool->GetId());
            Add(texts, at + " label", tool->GetLabel());
            Add(texts, at + " tip", tool->GetShortHelp());
            Add(texts, at + " help", tool->GetLongHelp());
        }
    if (auto* toolbar = dynamic_cast<wxAuiToolBar*>(window))
        for (int i = 0; i < toolbar->GetToolCount(); ++i)
        {
            const wxAuiToolBarItem* tool = toolbar->FindToolByIndex(i);
            const std::string at = place + " tool " + std::to_string(tool->GetId());
            Add(texts, at + " label", tool->GetLabel());
            Add(texts, at + " tip", tool->GetShortHelp());
            Add(texts, at + " help", tool->GetLongHelp());
        }
    if (auto* status = dynamic_cast<wxStatusBar*>(window))
        for (int i = 0; i < status->GetFieldsCount(); ++i)
            Add(texts, place + " field " + std::to_string(i), status->GetStatusText(i));
    size_t index = 0;
    for (wxWindow* child : window->GetChildren())
        CollectWindow(child, where + "/" + std::to_string(index++), texts);
}

// The main window's texts: the menu bar, the toolbars, the Toolbox with
// every group open, the panes' captions and everything in the window.
Texts MainWindowTexts(CMainFrame* frame)
{
    Texts texts;
    wxMenuBar* bar = frame->GetMenuBar();
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
    {
        Add(texts, "menu " + std::to_string(i), bar->GetMenuLabel(i));
        CollectMenu(bar->GetMenu(i), "menu " + std::to_string(i), texts);
    }
    wxToolBox* toolbox = frame->m_pToolBox;
    for (size_t i = 0; i < toolbox->GetGroupCount(); ++i)
    {
        const wxToolBoxGroup* group = toolbox->GetGroupAt(i);
        toolbox->Expand(group->m_strName, true);
        if (group->m_arrItems.empty() || group->m_arrItems[0]->m_nToolId >= 18000)
            continue; // the extensions' group: only the user's packages
        Add(texts, "group " + std::to_string(i), group->m_strName);
        for (const auto& item : group->m_arrItems)
            Add(texts, "tool " + std::to_string(item->m_nToolId), item->m_strText);
    }
    for (size_t i = 0; i < frame->m_auiManager.GetAllPanes().GetCount(); ++i)
    {
        const wxAuiPaneInfo& pane = frame->m_auiManager.GetAllPanes()[i];
        Add(texts, "pane " + std::string(pane.name.utf8_str()), pane.caption);
    }
    CollectWindow(frame, "frame", texts);
    return texts;
}

// The translation lookups that found nothing while it lives: every text
// the program looked up that the catalogue lacks, whether it is shown
// through a menu, a dialog or a row.
class MissedLookups : public wxLog
{
public:
    MissedLookups()
        : m_previous(wxLog::SetActiveTarget(this))
    {
        wxLog::AddTraceMask("i18n");
    }
    ~MissedLookups() override
    {
        wxLog::RemoveTraceMask("i18n");
        wxLog::SetActiveTarget(m_previous);
    }
    const std::set<wxString>& Missed() const { return m_missed; }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override
    {
        // The toolkit's trace: (i18n) string "..." not found in locale 'de'.
        // The toolkit looks some of its own texts up in its own domain or
        // context (the names of keys), whose catalogue is the system's.
        static const wxString start = "string \"";
        static const wxString end = "\" not found in ";
        if (level == wxLOG_Trace)
        {
            if (msg.Contains("\" not found in domain '") || msg.Contains("\" not found in context '"))
                return;
            const size_t from = msg.find(start);
            const size_t to = msg.rfind(end);
            if (from != wxString::npos && to != wxString::npos && to >= from + start.length())
                m_missed.insert(msg.Mid(from + start.length(), to - from - start.length()));
            return;
        }
        if (m_previous)
            m_previous->LogRecord(level, msg, info);
    }

private:
    wxLog* m_previous;
    std::set<wxString> m_missed;
};

// The toolkit's messages about loading the catalogue, looked up as it loads.
bool IsToolkitMessage(const wxString& text)
{
    return text.Contains("catalog");
}

// Every modal dialog shown while it lives: its texts are collected and it is
// cancelled.
// The static texts under window given less width than their text needs,
// which cuts them off, as "text (width of best width)".
void CollectCutLabels(wxWindow* window, std::vector<std::string>& cut)
{
    if (dynamic_cast<wxStaticText*>(window) && window->GetSize().x < window->GetBestSize().x)
        cut.push_back(std::string(wxString::Format("\"%s\" (%d of %d)", window->GetLabel(), window->GetSize().x,
                                                   window->GetBestSize().x)
                                      .utf8_str()));
    for (wxWindow* child : window->GetChildren())
        CollectCutLabels(child, cut);
}

class DialogTexts : public wxModalDialogHook
{
public:
    DialogTexts() { Register(); }
    ~DialogTexts() override { Unregister(); }
    Texts texts;
    std::vector<std::string> cut;
    int shown = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        dialog->TransferDataToWindow();
        CollectWindow(dialog, "dialog " + std::to_string(shown++), texts);
        CollectCutLabels(dialog, cut);
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// The German catalogue installed; English comes back afterwards.
class GermanInterfaceTest : public GermanCatalogueTest
{
protected:
    void SetUp() override
    {
        GermanCatalogueTest::SetUp();
        if (!HasFatalFailure() && !IsSkipped())
            Use("English");
    }

    static void Use(const char* language)
    {
        CZelvanApp& app = wxGetApp();
        app.Language = language;
        app.LoadLanguage();
        ASSERT_EQ(app.m_pLocale != nullptr, wxString(language) != "English");
    }

    // Fails for every text shown in the same place in both languages that
    // does not read the same in both; the two lists must hold the same places.
    static void ExpectGerman(const Texts& english, const Texts& german, const char* what)
    {
        std::map<std::string, wxString> englishAt(english.begin(), english.end());
        ASSERT_EQ(german.size(), english.size()) << what;
        size_t compared = 0;
        for (const auto& [where, text] : german)
        {
            const auto found = englishAt.find(where);
            ASSERT_NE(found, englishAt.end()) << what << ": " << where;
            ++compared;
            if (text == found->second && !SameInBoth(text))
                ADD_FAILURE() << what << ": left English at " << where << ": \"" << text << "\"";
        }
        EXPECT_GT(compared, 0u) << what;
    }

};

// Within one menu no two items share a mnemonic.
void ExpectUniqueMnemonics(const wxMenu* menu, const wxString& where)
{
    std::map<wxUniChar, wxString> taken;
    for (const wxMenuItem* item : menu->GetMenuItems())
    {
        if (item->IsSeparator())
            continue;
        const wxString label = item->GetItemLabel().BeforeFirst('\t');
        const int at = label.Find('&');
        if (at != wxNOT_FOUND && static_cast<size_t>(at) + 1 < label.length())
        {
            const wxUniChar key = wxToupper(label[at + 1]);
            const auto [previous, added] = taken.emplace(key, label);
            EXPECT_TRUE(added) << where << ": \"" << label << "\" and \"" << previous->second << "\" share &"
                               << wxString(key);
        }
        if (item->IsSubMenu())
            ExpectUniqueMnemonics(item->GetSubMenu(), where + " > " + item->GetItemLabelText());
    }
}
} // namespace

TEST_F(GermanInterfaceTest, MenusToolbarsToolboxAndStatusBarShowNoEnglish)
{
    CMainFrame* frame = OpenFrame();
    const Texts english = MainWindowTexts(frame);
    CloseFrame();

    Use("German");
    MissedLookups missed;
    frame = OpenFrame();
    const Texts german = MainWindowTexts(frame);
    ExpectGerman(english, german, "main window");

    // A few places by name, so that a wrong pairing cannot hide them.
    wxMenuBar* bar = frame->GetMenuBar();
    std::vector<wxString> titles;
    for (const char* title :
         {"&Datei", "&Bearbeiten", "&Ansicht", "&Seite", "&Einfügen", "&Format", "&Tabelle", "A&nordnen", "E&xtras", "&Hilfe"})
        titles.push_back(wxString::FromUTF8(title));
    ASSERT_EQ(bar->GetMenuCount(), titles.size());
    for (size_t i = 0; i < titles.size(); ++i)
        EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);
    EXPECT_EQ(bar->FindItem(ID_EDIT_UNDO)->GetItemLabel(), wxString::FromUTF8("&Rückgängig\tCtrl+Z"));
    EXPECT_EQ(frame->m_pToolBox->GetGroupAt(1)->m_strName, "FORMULAR");
    EXPECT_EQ(frame->m_pMainToolBar->FindById(wxID_NEW)->GetShortHelp(), "Ein neues Website-Projekt erstellen");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Bereit");

    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        ExpectUniqueMnemonics(bar->GetMenu(i), bar->GetMenuLabel(i));
    std::set<wxUniChar> titleKeys;
    for (const wxString& title : titles)
        EXPECT_TRUE(titleKeys.insert(wxToupper(title[title.Find('&') + 1])).second) << title;

    for (const wxString& text : missed.Missed())
        if (!IsToolkitMessage(text) && !SameInBoth(text))
            ADD_FAILURE() << "looked up but not in the catalogue: \"" << text << "\"";
}

TEST_F(GermanInterfaceTest, DialogsShowNoEnglish)
{
    struct Case
    {
        const char* what;
        int command;
        bool editing;
    };
    const Case cases[] = {
        {"preferences", wxID_PREFERENCES, false},
        {"guide settings", ID_ALIGN_GUIDE_SETTINGS, false},
        {"site map", ID_SITE_MAP, false},
        {"page weight", ID_PAGE_WEIGHT, false},
        {"error reports", ID_ERROR_REPORTS, false},
        {"insert rows or columns", ID_TABLE_INSERT_ROWS_OR_COLUMNS, false},
        {"object HTML", ID_OBJECT_HTML, false},
        {"page HTML", ID_PAGE_HTML, false},
        {"browser list", ID_PREVIEW_EDIT_BROWSERS, false},
        {"ruler guides", ID_FORMAT_RULER_GUIDES, false},
        {"styles", ID_FORMAT_STYLES, false},
        {"extensions", ID_EXTENSION_MANAGER, false},
        {"publish", ID_FILE_PUBLISH, false},
        {"save as template", ID_FILE_SAVE_AS_TEMPLATE, false},
        {"link", ID_INSERT_LINK, true},
    };
    // Each dialog as the English program shows it, then as the German one.
    std::vector<Texts> shown[2];
    std::set<wxString> missedTexts;
    for (int pass = 0; pass < 2; ++pass)
    {
        Use(pass == 0 ? "English" : "German");
        std::unique_ptr<MissedLookups> missed;
        if (pass == 1)
            missed = std::make_unique<MissedLookups>();
        CMainFrame* frame = OpenFrame();
        frame->Show();
        {
            ShownSite site(frame);
            CZelvanObject* box = site.Add(new CZelvanObject(wxRect(10, 10, 80, 40)), "Box");
            wxTheApp->Yield(true);
            for (const Case& c : cases)
            {
                SCOPED_TRACE(c.what);
                site.view->Select(box, false);
                CHtmlRichTextCtrl* editor = nullptr;
                if (c.editing)
                {
                    editor = new CHtmlRichTextCtrl(frame->m_pCanvas, wxID_ANY, "words", wxPoint(10, 10),
                                                   wxSize(300, 100));
                    frame->m_pCanvas->m_pEditor = editor;
                    editor->Show();
                    editor->SelectAll();
                }
                DialogTexts dialogs;
                Command(frame, c.command);
                EXPECT_GT(dialogs.shown, 0) << "no dialog";
                // Longer words make no label lose its end.
                for (const std::string& label : dialogs.cut)
                    ADD_FAILURE() << (pass == 0 ? "English" : "German") << ": cut " << label;
                shown[pass].push_back(dialogs.texts);
                if (editor)
                {
                    frame->m_pCanvas->m_pEditor = nullptr;
                    editor->Destroy();
                }
            }
        }
        CloseFrame();
        if (missed)
            missedTexts = missed->Missed();
    }
    ASSERT_EQ(shown[0].size(), std::size(cases));
    ASSERT_EQ(shown[1].size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        ExpectGerman(shown[0][i], shown[1][i], cases[i].what);
    for (const wxString& text : missedTexts)
        if (!IsToolkitMessage(text) && !SameInBoth(text))
            ADD_FAILURE() << "looked up but not in the catalogue: \"" << text << "\"";
}

// The Toolbox's headings are in capitals however often the language
// changes, as they were when the Toolbox was made.
TEST_F(GermanInterfaceTest, ToolboxHeadingsStayInCapitalsAcrossLanguageChanges)
{
    CMainFrame* frame = OpenFrame();
    wxToolBox* toolbox = frame->m_pToolBox;
    std::vector<wxString> made;
    for (size_t i = 0; i < toolbox->GetGroupCount(); ++i)
        made.push_back(toolbox->GetGroupAt(i)->m_strName);
    ASSERT_GE(made.size(), 8u);
    EXPECT_EQ(made[0], "STANDARD");
    EXPECT_EQ(made[4], "DRAWING TOOLS");

    const struct
    {
        const char* language;
        std::vector<wxString> headings;
    } steps[] = {
        {"German", {"STANDARD", "FORMULAR", "MEDIEN", "NAVIGATION", "ZEICHENWERKZEUGE", "ERWEITERT", "EXTRAS"}},
        {"English", {"STANDARD", "FORM", "MEDIA", "NAVIGATION", "DRAWING TOOLS", "ADVANCED", "EXTRA"}},
        {"German", {"STANDARD", "FORMULAR", "MEDIEN", "NAVIGATION", "ZEICHENWERKZEUGE", "ERWEITERT", "EXTRAS"}},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.language);
        wxGetApp().Language = step.language;
        wxGetApp().ReloadLanguage();
        for (size_t i = 0; i < step.headings.size(); ++i)
            EXPECT_EQ(toolbox->GetGroupAt(i)->m_strName, step.headings[i]);
        // A heading still finds its group.
        EXPECT_TRUE(toolbox->Expand(step.headings[4], true));
    }
    // Back in English, every heading is the one the Toolbox was made with.
    wxGetApp().Language = "English";
    wxGetApp().ReloadLanguage();
    for (size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(toolbox->GetGroupAt(i)->m_strName, made[i]);
}

// List styles are kept with the text under their names: the German program
// stores the names the English one reads.
TEST_F(GermanInterfaceTest, ListStyleNamesAreNotTranslated)
{
    Use("German");
    ASSERT_EQ(wxGetTranslation("Bullet List"), wxString::FromUTF8("Aufzählung"));
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    site.doc.CreateRichTextStyleSheet();
    ASSERT_EQ(site.doc.StyleSheet.GetListStyleCount(), 2u);
    EXPECT_EQ(site.doc.StyleSheet.GetListStyle(0)->GetName(), "Bullet List");
    EXPECT_EQ(site.doc.StyleSheet.GetListStyle(1)->GetName(), "Numbered List");
}

// A row inside another row is named by both names, each translated: the
// photo gallery's font rows are found and applied under their German names.
TEST_F(GermanInterfaceTest, PhotoGalleryFontRowsApplyUnderTheirGermanNames)
{
    Use("German");
    CMainFrame* frame = OpenFrame();
    ShownSite site(frame);
    auto* gallery = static_cast<CWebPhotoGallery*>(site.Add(new CWebPhotoGallery(wxRect(10, 10, 200, 200)), "Gallery1"));
    gallery->Bold = gallery->Italic = gallery->Underline = false;
    site.view->Select(gallery, false);
    frame->PropertyGridUpdateSelection(site.view);
    ASSERT_EQ(frame->m_pPropertyObject, gallery);
    wxPropertyGrid* grid = frame->m_pPropertyGrid->GetGrid();
    for (const char* row : {"Schrift.Fett", "Schrift.Kursiv", "Schrift.Unterstrichen"})
    {
        ASSERT_NE(grid->GetPropertyByName(wxString::FromUTF8(row)), nullptr) << row;
        grid->ChangePropertyValue(wxString::FromUTF8(row), true);
    }
    EXPECT_TRUE(gallery->Bold);
    EXPECT_TRUE(gallery->Italic);
    EXPECT_TRUE(gallery->Underline);
}

// The inspector's yes/no rows read German in German and English in English,
// whether or not the system has the toolkit's German texts.
TEST_F(GermanInterfaceTest, YesNoRowsShowTheWordsOfTheLanguage)
{
    wxBoolProperty row("Flag", wxPG_LABEL, false);
    wxVariant no(false), yes(true);
    Use("German");
    EXPECT_EQ(row.ValueToString(no), "Falsch");
    EXPECT_EQ(row.ValueToString(yes), "Wahr");
    Use("English");
    EXPECT_EQ(row.ValueToString(no), "False");
    EXPECT_EQ(row.ValueToString(yes), "True");
}

// The canvas's context menu of the page and of an object of every kind.
TEST_F(GermanInterfaceTest, CanvasContextMenusShowNoEnglish)
{
    Texts shown[2];
    for (int pass = 0; pass < 2; ++pass)
    {
        Use(pass == 0 ? "English" : "German");
        CMainFrame* frame = OpenFrame();
        {
            ShownSite site(frame);
            std::vector<std::pair<wxString, CZelvanObject*>> subjects = {{"page", nullptr}};
            for (const CObjectKind* kind : CObjectKindRegistry::Get().GetKinds())
            {
                CZelvanObject* object = CObjectKindRegistry::Get().CreateObject(kind->ClassName);
                if (!object)
                    continue;
                object->Rect = wxRect(10, 10, 120, 80);
                subjects.emplace_back(kind->ClassName, site.Add(object, kind->ClassName + "1"));
            }
            ASSERT_GT(subjects.size(), 40u);
            for (const auto& [name, object] : subjects)
            {
                if (object)
                    site.view->Select(object, false);
                wxMenu menu;
                frame->m_pCanvas->FillContextMenu(menu, object);
                CollectMenu(&menu, std::string(name.utf8_str()), shown[pass]);
            }
        }
        CloseFrame();
    }
    ExpectGerman(shown[0], shown[1], "context menus");
    for (size_t i = 0; i < 2; ++i)
        EXPECT_GT(shown[i].size(), 200u);
}

namespace
{
// The text the toolkit shows on a button: the text of the label inside it,
// whatever label the button keeps for the program.
wxString ShownText(void* widget)
{
    struct List
    {
        void* data;
        List* next;
        List* prev;
    };
    const auto symbol = [](const char* name) { return dlsym(RTLD_DEFAULT, name); };
    using TypeOf = unsigned long (*)();
    using IsA = int (*)(void*, unsigned long);
    using Text = const char* (*)(void*);
    using Children = List* (*)(void*);
    using Free = void (*)(List*);
    const auto labelType = reinterpret_cast<TypeOf>(symbol("gtk_label_get_type"));
    const auto containerType = reinterpret_cast<TypeOf>(symbol("gtk_container_get_type"));
    const auto isA = reinterpret_cast<IsA>(symbol("g_type_check_instance_is_a"));
    const auto text = reinterpret_cast<Text>(symbol("gtk_label_get_text"));
    const auto children = reinterpret_cast<Children>(symbol("gtk_container_get_children"));
    const auto free = reinterpret_cast<Free>(symbol("g_list_free"));
    if (!labelType || !containerType || !isA || !text || !children || !free || !widget)
        return wxString();
    if (isA(widget, labelType()))
        return wxString::FromUTF8(text(widget));
    wxString found;
    if (isA(widget, containerType()))
    {
        List* list = children(widget);
        for (List* item = list; item && found.empty(); item = item->next)
            found = ShownText(item->data);
        free(list);
    }
    return found;
}

// The texts shown on the OK and Cancel buttons of every modal dialog while
// it lives; each dialog is cancelled.
class ShownButtons : public wxModalDialogHook
{
public:
    ShownButtons() { Register(); }
    ~ShownButtons() override { Unregister(); }
    std::vector<std::pair<wxString, wxString>> okCancel;

protected:
    int Enter(wxDialog* dialog) override
    {
        wxWindow* ok = dialog->FindWindow(wxID_OK);
        wxWindow* cancel = dialog->FindWindow(wxID_CANCEL);
        okCancel.emplace_back(ok ? ShownText(ok->GetHandle()) : "(none)",
                              cancel ? ShownText(cancel->GetHandle()) : "(none)");
        return wxID_CANCEL;
    }
};
} // namespace

// The standard buttons read in the program's language although the system
// has no locale for it: the toolkit's own sheet (Preferences) and a dialog
// with the program's OK and Cancel row.
TEST_F(GermanInterfaceTest, StandardButtonsShowTheProgramsLanguage)
{
    const struct
    {
        const char* language;
        const char* ok;
        const char* cancel;
    } languages[] = {{"English", "OK", "Cancel"}, {"German", "OK", "Abbrechen"}, {"English", "OK", "Cancel"}};
    for (const auto& language : languages)
    {
        SCOPED_TRACE(language.language);
        Use(language.language);
        CMainFrame* frame = OpenFrame();
        for (int command : {static_cast<int>(wxID_PREFERENCES), static_cast<int>(ID_ALIGN_GUIDE_SETTINGS)})
        {
            SCOPED_TRACE(command);
            ShownButtons shown;
            Command(frame, command);
            ASSERT_EQ(shown.okCancel.size(), 1u);
            EXPECT_EQ(std::string(shown.okCancel[0].first.utf8_str()), language.ok);
            EXPECT_EQ(std::string(shown.okCancel[0].second.utf8_str()), language.cancel);
        }
        CloseFrame();
    }
}
