// The Preferences sheet.
#include "mainframe/MainFrame.h"

#include <wx/bookctrl.h>
#include <wx/fileconf.h>
#include <wx/notebook.h>
#include <wx/propdlg.h>

#include "dialogs/Configuration.h"
#include "app/OptionsPage1.h"
#include "app/OptionsPage4.h"
#include "app/OptionsPage5.h"
#include "app/ZelvanApp.h"

// Shows the program's settings in a modal sheet of three pages and carries the accepted ones back.
// The values travel from the application object into the page members before the sheet is shown,
// and return only after OK, so Cancel leaves the settings as they were. After OK they go first to
// the application object, then to the docking panes, and last from the application object to the
// configuration. The pages are children of the book and go with the sheet, which lives on the
// stack, so their members must be read before this method returns.
void CMainFrame::OnToolsOptions(wxCommandEvent&)
{
    CZelvanApp* app = GetZelvanApp();
    if (!app)
        return;

    // Made in two steps, so that the extra style is in place before Create builds the window. The
    // pages sit inside the book, two levels below the sheet, so both the sheet and the book carry
    // the flag that lets validation and data transfer reach down to the pages' controls.
    wxPropertySheetDialog sheet;
    sheet.SetExtraStyle(sheet.GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    sheet.Create(this, wxID_ANY, _("Preferences"));
    sheet.CreateButtons(wxOK | wxCANCEL);
    // The book exists only once Create has run.
    wxBookCtrlBase* book = sheet.GetBookCtrl();
    book->SetExtraStyle(book->GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);

    auto* html = new COptionsPage1(book, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    book->AddPage(html, _("HTML"), true);
    html->m_bIncludePngFix = app->IncludePngFix;
    html->m_bUseCSS3Gradients = app->UseCSS3Gradients;
    html->m_bExternalStyleSheet = app->ExternalStyleSheet;
    html->m_bExternalJavaScript = app->ExternalJavaScript;
    html->m_bExternalGlobalStyleSheet = app->ExternalGlobalStyleSheet;
    html->m_bIncludePageNameInID = app->IncludePageNameInID;

    auto* publish = new COptionsPage4(book, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    book->AddPage(publish, _("Publish"), true);
    publish->m_nPublishTimeout = app->PublishTimeout;
    publish->m_bEnableLogging = app->EnableLogging;
    publish->m_strImagesPrefix = app->ImagesPrefix;
    publish->m_bUsePageName = app->UsePageName;
    publish->m_nPreviewScope = app->PreviewScope;
    publish->m_bRemovePreviewFiles = app->RemovePreviewFiles;
    publish->m_bPreviewRemovePHP = app->PreviewRemovePHP;
    publish->m_arrFileTypes = app->m_arrFileTypes;
    // Called by hand, and last, so that it finds the page's members already filled, the file types
    // included.
    publish->OnInitDialog();

    auto* misc = new COptionsPage5(book, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    book->AddPage(misc, _("Miscellaneous"), true);
    misc->m_strBackupFolder = app->BackupFolder;
    misc->m_nMaxBackups = app->MaxBackups;
    misc->m_bWebSafeFonts = app->WebSafeFonts;
    misc->m_strLanguage = app->Language;
    misc->m_bEnableAssetManagement = app->EnableAssetManagement;
    misc->m_bEnableDocking = app->EnableDocking;
    misc->m_bEnableContextMenu = app->EnableContextMenu;
    misc->m_nAutoBackup = app->AutoBackup;

    // A book that is not a wxNotebook, or a notebook without a themed background, gives an invalid
    // colour, and the pages then keep their own.
    auto* notebook = wxDynamicCast(book, wxNotebook);
    const wxColour background = notebook ? notebook->GetThemeBackgroundColour() : wxColour();
    if (background.IsOk())
    {
        html->SetBackgroundColour(background);
        publish->SetBackgroundColour(background);
        misc->SetBackgroundColour(background);
    }

    // Laid out after all pages are in, so that the sheet's size takes account of them.
    sheet.LayoutDialog();
    sheet.Centre(wxBOTH);
    // Each AddPage above selected the page it added, which leaves Miscellaneous in front; index 0
    // brings HTML back.
    book->SetSelection(0);
    if (sheet.ShowModal() != wxID_OK)
        return;

    app->IncludePageNameInID = html->m_bIncludePageNameInID;
    app->IncludePngFix = html->m_bIncludePngFix;
    app->ExternalStyleSheet = html->m_bExternalStyleSheet;
    app->ExternalJavaScript = html->m_bExternalJavaScript;
    app->ExternalGlobalStyleSheet = html->m_bExternalGlobalStyleSheet;
    app->UseCSS3Gradients = html->m_bUseCSS3Gradients;

    app->EnableLogging = publish->m_bEnableLogging;
    app->PublishTimeout = publish->m_nPublishTimeout;
    app->ImagesPrefix = publish->m_strImagesPrefix;
    app->UsePageName = publish->m_bUsePageName;
    app->PreviewScope = publish->m_nPreviewScope;
    app->RemovePreviewFiles = publish->m_bRemovePreviewFiles;
    app->PreviewRemovePHP = publish->m_bPreviewRemovePHP;

    // Must run before the array is read back, so that the file types are taken as OnOK leaves
    // them. They are stored by StoreFileTypes and are not among the keys written below.
    publish->OnOK();
    app->m_arrFileTypes = publish->m_arrFileTypes;
    app->StoreFileTypes();

    app->BackupFolder = misc->m_strBackupFolder;
    app->MaxBackups = misc->m_nMaxBackups;
    app->AutoBackup = misc->m_nAutoBackup;

    // A stored language that is not offered leaves the list without a
    // selection; that keeps the language in use.
    if (!misc->m_strLanguage.empty() && misc->m_strLanguage != app->Language)
    {
        // ReloadLanguage takes no argument, so the new language has to be set first. Choosing the
        // language already in use skips the reload.
        app->Language = misc->m_strLanguage;
        app->ReloadLanguage();
    }

    app->EnableAssetManagement = misc->m_bEnableAssetManagement;
    app->EnableDocking = misc->m_bEnableDocking;
    app->EnableContextMenu = misc->m_bEnableContextMenu;
    app->WebSafeFonts = misc->m_bWebSafeFonts;

    // Applies the docking setting to the open frame at once. GetPane answers an unknown name with
    // a pane that is not OK, and that one is skipped.
    for (const char* name : {"ToolBox", "SiteManager", "ObjectManager", "Properties"})
    {
        wxAuiPaneInfo& pane = m_auiManager.GetPane(name);
        if (pane.IsOk())
            pane.Floatable(app->EnableDocking);
    }

    // The values are written from the application object, not from the pages: with no language
    // selected, the one still in use is stored and not an empty string.
    std::unique_ptr<wxFileConfig> config = OpenConfiguration();
    config->Write("IncludePageNameInID", app->IncludePageNameInID);
    config->Write("IncludePngFix", app->IncludePngFix);
    config->Write("ExternalStyleSheet", app->ExternalStyleSheet);
    config->Write("ExternalJavaScript", app->ExternalJavaScript);
    config->Write("ExternalGlobalStyleSheet", app->ExternalGlobalStyleSheet);
    config->Write("UseCSS3Gradients", app->UseCSS3Gradients);
    config->Write("EnableLogging", app->EnableLogging);
    config->Write("PublishTimeout", static_cast<long>(app->PublishTimeout));
    config->Write("ImagesPrefix", app->ImagesPrefix);
    config->Write("UsePageName", app->UsePageName);
    config->Write("PreviewScope", static_cast<long>(app->PreviewScope));
    config->Write("RemovePreviewFiles", app->RemovePreviewFiles);
    config->Write("PreviewRemovePHP", app->PreviewRemovePHP);
    config->Write("BackupFolder", app->BackupFolder);
    config->Write("MaxBackups", static_cast<long>(app->MaxBackups));
    config->Write("AutoBackup", static_cast<long>(app->AutoBackup));
    config->Write("Language", app->Language);
    config->Write("EnableAssetManagement", app->EnableAssetManagement);
    config->Write("EnableDocking", app->EnableDocking);
    config->Write("EnableContextMenu", app->EnableContextMenu);
    config->Write("WebSafeFonts", app->WebSafeFonts);

    // Started only now, when the application object holds the new AutoBackup value.
    StartBackupTimer();
    // wxFileConfig collects the writes in memory and puts them in its file when it is destroyed,
    // which happens here.
    config.reset();
}
