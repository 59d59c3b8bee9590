// The Preferences sheet, opened by its command and filled through the
// toolkit's modal-dialog hooks.
#include "mainframe/MainFrameFixture.h"
#include "mainframe/PreferencesTestSupport.h"
#include "support/FileTypesScope.h"
#include "support/TestSupport.h"

#include "foundation/StringFunctions.h"

#include <wx/aui/aui.h>
#include <wx/timer.h>

#include <string>
#include <vector>

namespace
{
// The settings the sheet edits, kept and put back.
class SheetSettings
{
public:
    // Runs when the fixture is constructed, before SetUp overwrites the settings, so the copy
    // holds what the application had before the test.
    SheetSettings() : m_app(wxGetApp()), m_saved(Take(m_app)) {}
    // Runs when the fixture is destroyed, so the old values return even after an ASSERT has ended
    // the test body early.
    ~SheetSettings() { Put(m_app, m_saved); }

    // A plain copy of the settings, one field for each of the 21 keys that the OK test reads back.
    struct Values
    {
        bool pngFix, css3, externalCss, externalJs, globalCss, pageNameInId;
        int timeout;
        bool logging;
        wxString prefix;
        bool usePageName;
        int scope;
        bool removePreview, removePhp;
        wxString backupFolder;
        int maxBackups;
        bool webSafe;
        wxString language;
        bool assets, docking, contextMenu;
        int autoBackup;
    };
    static Values Take(const CZelvanApp& a)
    {
        // The list fills Values by position, so its order must match the field order. Neighbouring
        // fields are often of the same type, so two swapped entries would still compile and would
        // put settings back into the wrong members.
        return {a.IncludePngFix,   a.UseCSS3Gradients, a.ExternalStyleSheet, a.ExternalJavaScript,
                a.ExternalGlobalStyleSheet, a.IncludePageNameInID, a.PublishTimeout, a.EnableLogging,
                a.ImagesPrefix,    a.UsePageName,      a.PreviewScope,       a.RemovePreviewFiles,
                a.PreviewRemovePHP, a.BackupFolder,    a.MaxBackups,         a.WebSafeFonts,
                a.Language,        a.EnableAssetManagement, a.EnableDocking, a.EnableContextMenu,
                a.AutoBackup};
    }
    // The counterpart of Take. A setting added to Values has to be added in both, or the sheet's
    // change to it would leak into later tests. It assigns the application's members only and
    // writes nothing to the configuration.
    static void Put(CZelvanApp& a, const Values& v)
    {
        a.IncludePngFix = v.pngFix;
        a.UseCSS3Gradients = v.css3;
        a.ExternalStyleSheet = v.externalCss;
        a.ExternalJavaScript = v.externalJs;
        a.ExternalGlobalStyleSheet = v.globalCss;
        a.IncludePageNameInID = v.pageNameInId;
        a.PublishTimeout = v.timeout;
        a.EnableLogging = v.logging;
        a.ImagesPrefix = v.prefix;
        a.UsePageName = v.usePageName;
        a.PreviewScope = v.scope;
        a.RemovePreviewFiles = v.removePreview;
        a.PreviewRemovePHP = v.removePhp;
        a.BackupFolder = v.backupFolder;
        a.MaxBackups = v.maxBackups;
        a.WebSafeFonts = v.webSafe;
        a.Language = v.language;
        a.EnableAssetManagement = v.assets;
        a.EnableDocking = v.docking;
        a.EnableContextMenu = v.contextMenu;
        a.AutoBackup = v.autoBackup;
    }

private:
    // Must stay declared before m_saved: members are initialised in declaration order, and m_saved
    // is filled by reading through this reference.
    CZelvanApp& m_app;
    Values m_saved;
};

// Gives each test a known set of preferences and three file types, and puts the settings back
// afterwards.
class PreferencesSheetTest : public MainFrameTest
{
protected:
    void SetUp() override
    {
        CZelvanApp& app = wxGetApp();
        // Every switch starts the other way round from what the test sets.
        app.IncludePngFix = true;
        app.UseCSS3Gradients = false;
        app.ExternalStyleSheet = true;
        app.ExternalJavaScript = false;
        app.ExternalGlobalStyleSheet = false;
        app.IncludePageNameInID = true;
        // The values that are not switches also differ from what the OK test enters (15 becomes
        // 42, "img" becomes "pic"), so a control that is not stored shows up. Language is the
        // exception and stays "English".
        app.PublishTimeout = 15;
        app.EnableLogging = false;
        app.ImagesPrefix = "img";
        app.UsePageName = true;
        app.PreviewScope = 0;
        app.RemovePreviewFiles = false;
        app.PreviewRemovePHP = true;
        app.BackupFolder = "/old/backups";
        app.MaxBackups = 5;
        app.WebSafeFonts = true;
        app.Language = "English";
        app.EnableAssetManagement = false;
        app.EnableDocking = true;
        app.EnableContextMenu = false;
        app.AutoBackup = 0;
    }

    // Constructed before m_types and destroyed after it, as members go in reverse order.
    SheetSettings m_settings;
    // Each entry is an extension and its publish folder, parted by a bar: "jpg|images" sends jpg
    // files to "images".
    FileTypesScope m_types{"jpg|images", "js|scripts", "css|styles"};
};

// The check boxes' states as "1" and "0", in row order.
std::string SheetTicks(wxWindow* page)
{
    std::string ticks;
    for (wxCheckBox* box : ChildrenOfKind<wxCheckBox>(page))
        ticks += box->GetValue() ? '1' : '0';
    return ticks;
}

// Takes the same string that SheetTicks gives. SetValue sends no check box event, so handlers that
// wait for a click do not run.
void SetSheetTicks(wxWindow* page, const std::string& ticks)
{
    std::vector<wxCheckBox*> boxes = ChildrenOfKind<wxCheckBox>(page);
    // A string of the wrong length changes no box. The ASSERT leaves only this helper, so the
    // caller carries on with the failure recorded.
    ASSERT_EQ(boxes.size(), ticks.size());
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->SetValue(ticks[i] == '1');
}
} // namespace

TEST_F(PreferencesSheetTest, OkStoresEveryKeyAndTheFileTypes)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    CZelvanApp& app = wxGetApp();

    // Runs while the sheet is open. Each page is first checked against the values from SetUp, then
    // changed. A failed ASSERT in here leaves the lambda, not the test.
    const auto fill = [](wxPropertySheetDialog* sheet) {
        EXPECT_EQ(sheet->GetTitle(), "Preferences");
        wxBookCtrlBase* book = sheet->GetBookCtrl();
        ASSERT_EQ(book->GetPageCount(), 3u);
        EXPECT_EQ(book->GetSelection(), 0);
        EXPECT_EQ(book->GetPageText(0), "HTML");
        EXPECT_EQ(book->GetPageText(1), "Publish");
        EXPECT_EQ(book->GetPageText(2), "Miscellaneous");

        // HTML: rows external CSS, global CSS, external script, PNG fix,
        // page name in ids, CSS3 gradients.
        COptionsPage1* html = HtmlPage(sheet);
        ASSERT_NE(html, nullptr);
        // External CSS, PNG fix and page name in ids start true, which gives 1, 0, 0, 1, 1, 0. The
        // string set next is the exact opposite, so all six settings must change.
        EXPECT_EQ(SheetTicks(html), "100110");
        SetSheetTicks(html, "011001");

        // Publish.
        COptionsPage4* publish = PublishPage(sheet);
        ASSERT_NE(publish, nullptr);
        // Two of the four start on, UsePageName and PreviewRemovePHP; EnableLogging and
        // RemovePreviewFiles start off. "1010" below reverses all four.
        EXPECT_EQ(SheetTicks(publish), "0101");
        // The prefix cannot be typed while UsePageName is on, as SetUp leaves it. ChangeValue
        // below still fills the disabled box, and sends no text event.
        EXPECT_FALSE(publish->m_pImagesPrefixCtrl->IsEnabled());
        EXPECT_EQ(publish->m_pImagesPrefixCtrl->GetValue(), "img");
        EXPECT_EQ(FileTypeRows(publish), (std::vector<std::string>{"jpg|images", "js|scripts", "css|styles"}));
        ChildrenOfKind<wxSpinCtrl>(publish).front()->SetValue(42);
        publish->m_pImagesPrefixCtrl->ChangeValue("pic");
        ChildrenOfKind<wxChoice>(publish).front()->SetSelection(1);
        SetSheetTicks(publish, "1010");
        // Rows: "js" removed, "css" edited, one added with a bar typed in.
        SelectFileTypeRow(publish, 1);
        ClickPageButton(publish, COptionsPage4::ID_OPTIONS_FILETYPE_REMOVE);
        // Row 1 again, but another entry: with "js" gone, "css" has moved up from row 2 to row 1.
        SelectFileTypeRow(publish, 1);
        ClickPageButton(publish, COptionsPage4::ID_OPTIONS_FILETYPE_EDIT);
        ClickPageButton(publish, COptionsPage4::ID_OPTIONS_FILETYPE_ADD);
        // The list shows the typed bar as it is; only the stored entry escapes it.
        EXPECT_EQ(FileTypeRows(publish), (std::vector<std::string>{"jpg|images", "less|sheets", "a|b|odd"}));

        // Miscellaneous.
        COptionsPage5* misc = MiscPage(sheet);
        ASSERT_NE(misc, nullptr);
        EXPECT_EQ(SheetTicks(misc), "1100");
        EXPECT_EQ(misc->m_pLanguageChoice->GetStringSelection(), "English");
        ChildrenOfKind<wxTextCtrl>(misc).front()->ChangeValue("/new/backups");
        ChildrenOfKind<wxSpinCtrl>(misc).front()->SetValue(0);
        std::vector<wxChoice*> choices = ChildrenOfKind<wxChoice>(misc);
        ASSERT_EQ(choices.size(), 2u);
        EXPECT_EQ(choices[1]->GetSelection(), 0);
        // The index is the stored value: entry 3 becomes AutoBackup 3.
        choices[1]->SetSelection(3);
        SetSheetTicks(misc, "0011");
    };

    bool handled = false;
    // The hooks are used in the order the dialogs open: the sheet, then from inside fill the Edit
    // dialog and the Add dialog. Swapping the two button clicks in fill means swapping the last
    // two hooks as well.
    wxTEST_DIALOG(handled = Command(frame, wxID_PREFERENCES), DriveSheet(fill, wxID_OK),
                  TypeFileType("less", "sheets", "Edit File Type", "css"),
                  TypeFileType("a|b", "odd", "File Extension"));
    EXPECT_TRUE(handled);

    // Every key, as the configuration file holds it now.
    const struct
    {
        const char* key;
        const char* value;
    } keys[] = {{"IncludePageNameInID", "0"},  {"IncludePngFix", "0"},        {"ExternalStyleSheet", "0"},
                {"ExternalJavaScript", "1"},   {"ExternalGlobalStyleSheet", "1"}, {"UseCSS3Gradients", "1"},
                {"EnableLogging", "1"},        {"PublishTimeout", "42"},      {"ImagesPrefix", "pic"},
                {"UsePageName", "0"},          {"PreviewScope", "1"},         {"RemovePreviewFiles", "1"},
                {"PreviewRemovePHP", "0"},     {"BackupFolder", "/new/backups"}, {"MaxBackups", "0"},
                {"AutoBackup", "3"},           {"Language", "English"},       {"EnableAssetManagement", "1"},
                {"EnableDocking", "0"},        {"EnableContextMenu", "1"},    {"WebSafeFonts", "0"}};
    for (const auto& k : keys)
        EXPECT_EQ(ReadSetting(wxString("/") + k.key), k.value) << k.key;
    EXPECT_EQ(ReadSetting("/FileTypes/Count"), "3");
    EXPECT_EQ(ReadSetting("/FileTypes/Type0"), "jpg|images");
    EXPECT_EQ(ReadSetting("/FileTypes/Type1"), "less|sheets");
    // The typed bar is escaped, so the entry reads back as its two fields.
    EXPECT_EQ(ReadSetting("/FileTypes/Type2"), "a\\|b|odd");
    EXPECT_EQ(SplitText(ReadSetting("/FileTypes/Type2"), 0), "a|b");
    EXPECT_EQ(SplitText(ReadSetting("/FileTypes/Type2"), 1), "odd");

    // The application holds the same.
    EXPECT_EQ(app.PublishTimeout, 42);
    EXPECT_EQ(app.ImagesPrefix, "pic");
    EXPECT_EQ(app.BackupFolder, "/new/backups");
    EXPECT_EQ(app.AutoBackup, 3);
    EXPECT_TRUE(app.ExternalGlobalStyleSheet);
    EXPECT_FALSE(app.IncludePngFix);
    EXPECT_EQ(app.m_arrFileTypes.GetCount(), 3u);
    // The lookup uses the edited row, so the new list is in effect without a restart.
    EXPECT_EQ(app.GetPublishSubFolder("x.less"), "sheets");

    // Acting at once: the backup timer and the four side panes.
    ASSERT_NE(frame->m_pBackupTimer, nullptr);
    // OK has started the timer, since AutoBackup is now 3, with its count at zero.
    EXPECT_EQ(frame->m_nBackupTicks, 0);
    for (const char* pane : {"ToolBox", "SiteManager", "ObjectManager", "Properties"})
        EXPECT_FALSE(frame->m_auiManager.GetPane(pane).IsFloatable()) << pane;
    // Switching docking off holds the four side panes only; the toolbar can still float.
    EXPECT_TRUE(frame->m_auiManager.GetPane("FormatToolbar").IsFloatable());
}

TEST_F(PreferencesSheetTest, UnchangedOkStillWritesAndDockingComesBack)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    CZelvanApp& app = wxGetApp();
    app.EnableDocking = false;
    // The panes are set by hand to match the setting, so finding them floatable later can only
    // come from the sheet's OK.
    for (const char* pane : {"ToolBox", "SiteManager", "ObjectManager", "Properties"})
        frame->m_auiManager.GetPane(pane).Floatable(false);
    app.AutoBackup = 1;
    frame->StartBackupTimer();
    // A count other than zero, so that the restart can be seen.
    frame->m_nBackupTicks = 3;

    wxTEST_DIALOG(Command(frame, wxID_PREFERENCES), DriveSheet(
                                                        [](wxPropertySheetDialog* sheet) {
                                                            // Docking, off in this test, goes on together with
                                                            // the third box; the other two keep their state.
                                                            SetSheetTicks(MiscPage(sheet), "1110");
                                                        },
                                                        wxID_OK));
    // These were not touched in the sheet, yet OK writes them. A key not yet written reads as
    // empty, as the Cancel test shows.
    EXPECT_EQ(ReadSetting("/ImagesPrefix"), "img");
    EXPECT_EQ(ReadSetting("/PublishTimeout"), "15");
    EXPECT_EQ(ReadSetting("/FileTypes/Type1"), "js|scripts");
    EXPECT_EQ(ReadSetting("/EnableDocking"), "1");
    for (const char* pane : {"ToolBox", "SiteManager", "ObjectManager", "Properties"})
        EXPECT_TRUE(frame->m_auiManager.GetPane(pane).IsFloatable()) << pane;
    // The countdown starts again.
    EXPECT_EQ(frame->m_nBackupTicks, 0);
    EXPECT_EQ(app.m_pLocale, nullptr);

    // A stored language that is not offered shows no selection and stays.
    app.Language = "Klingon";
    wxTEST_DIALOG(Command(frame, wxID_PREFERENCES), DriveSheet(
                                                        [](wxPropertySheetDialog* sheet) {
                                                            EXPECT_EQ(MiscPage(sheet)->m_pLanguageChoice->GetSelection(),
                                                                      wxNOT_FOUND);
                                                        },
                                                        wxID_OK));
    // OK must not store the empty selection over the name.
    EXPECT_EQ(app.Language, "Klingon");
    EXPECT_EQ(ReadSetting("/Language"), "Klingon");
    EXPECT_EQ(app.m_pLocale, nullptr);
}

TEST_F(PreferencesSheetTest, CancelKeepsEverything)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    CZelvanApp& app = wxGetApp();
    // A copy, so changes to the application's own list would show in the comparison below.
    const wxArrayString types = app.m_arrFileTypes;

    const auto edit = [](wxPropertySheetDialog* sheet) {
        COptionsPage4* publish = PublishPage(sheet);
        // Adds "pdf" as a fourth row, then removes "jpg". The count is three again, so only
        // comparing the entries can tell the lists apart.
        ClickPageButton(publish, COptionsPage4::ID_OPTIONS_FILETYPE_ADD);
        SelectFileTypeRow(publish, 0);
        ClickPageButton(publish, COptionsPage4::ID_OPTIONS_FILETYPE_REMOVE);
        SetSheetTicks(HtmlPage(sheet), "111111");
        ChildrenOfKind<wxChoice>(MiscPage(sheet))[1]->SetSelection(2);
    };
    wxTEST_DIALOG(Command(frame, wxID_PREFERENCES), DriveSheet(edit, wxID_CANCEL),
                  TypeFileType("pdf", "docs", "File Extension"));

    EXPECT_EQ(app.m_arrFileTypes, types);
    EXPECT_FALSE(app.ExternalJavaScript);
    EXPECT_EQ(app.AutoBackup, 0);
    // Empty means the key was never written: Cancel leaves the configuration alone, not merely
    // unchanged in value.
    EXPECT_EQ(ReadSetting("/FileTypes/Count"), "");
    EXPECT_EQ(ReadSetting("/IncludePngFix"), "");
    // AutoBackup is still 0 and no OK has run, so no timer was made, although the sheet had entry
    // 2 selected.
    EXPECT_EQ(frame->m_pBackupTimer, nullptr);
}
