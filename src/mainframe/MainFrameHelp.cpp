// The Help menu: the manual, the maker's web pages and the about box.
#include "mainframe/MainFrame.h"

#include <wx/aboutdlg.h>
#include <wx/generic/aboutdlgg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/weakref.h>

#include "app/ZelvanApp.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"
#include "objects/extensions/WebAddon.h"
#include "foundation/SafePath.h"
#include "platform/ProcessLauncher.h"

const char* const CMainFrame::SupportAddress = "https://www.corvane.com/support/forum";
const char* const CMainFrame::WebSiteAddress = "https://www.corvane.com/";

namespace
{
const char HelpVersionText[] = "0.1";
const char HelpLicenceText[] =
    "Orvelle is licensed, not sold, to you for use under the terms of this agreement.\n\n"
    "You may install and use the program on the computers you use yourself, and you may "
    "publish the web sites you make with it without any further licence or fee.\n\n"
    "You may not sell, rent or lend the program itself, and you may not remove or alter "
    "its notices.\n\n"
    "The program is provided \"as is\", without warranty of any kind. In no event shall "
    "Corvane Software Solutions be liable for any damages arising from its use.";
// Says that the manual could not be opened, and why; and, when the HTML
// guide was tried instead, why no browser showed it.
void ShowManualFailure(wxWindow* parent, const wxString& manual, const wxString& reason,
                       const wxString& guide = wxString(), const wxString& guideReason = wxString())
{
    wxString text = wxString::Format(_("The user guide could not be opened.\n\n%s\n\n%s"), reason, manual);
    if (!guide.empty())
        text << "\n\n"
             << wxString::Format(_("Its web page could not be shown in a web browser either.\n\n%s\n\n%s"),
                                 guideReason, guide);
    wxMessageBox(text, _("Help"), wxOK | wxICON_ERROR, parent);
}
} // namespace

void CMainFrame::OnAbout(wxCommandEvent&)
{
    wxAboutDialogInfo info;
    info.SetName("Orvelle");
    info.SetVersion(HelpVersionText);
    info.SetCopyright(_("(C) 2026 the Orvelle development team"));
    info.AddDeveloper("Corvane Software Solutions");
    info.SetLicence(HelpLicenceText);
    info.SetWebSite(WebSiteAddress);
    // Shown modally, as on every platform.
    wxGenericAboutDialog dialog(info, this);
    dialog.ShowModal();
}

wxString CMainFrame::GetManualPath()
{
    const CZelvanApp* app = GetZelvanApp();
    const wxString appName = wxTheApp ? wxTheApp->GetAppName() : wxString("orvelle");
    wxString folder = app ? app->m_strResourcesDir : wxString();
    if (app && app->Language != "English")
    {
        // The first folder of the language wins, whether or not it holds a
        // manual; without one the manual of the resources folder is used.
        const wxString language = CZelvanApp::FindLanguageFolder(folder, app->Language);
        if (!language.empty())
        {
            const wxString candidate = folder + wxFILE_SEP_PATH + language;
            if (wxFileName(candidate, appName, "pdf").FileExists())
                folder = candidate;
        }
    }
    wxString manual = wxFileName(folder, appName, "pdf").GetFullPath();

    // A selected extension object's package may bring its own manual.
    CZelvanView* view = m_pCanvas ? m_pCanvas->m_pView : nullptr;
    if (view && !view->m_selection.IsEmpty())
    {
        const CWebAddon* addon = wxDynamicCast(view->m_selection.GetFirst()->GetData(), CWebAddon);
        if (addon)
        {
            wxString package = addon->m_packagePath;
            package.Replace("\\", "/");
            wxFileName name(package.AfterLast('/'));
            name.SetExt("pdf");
            const wxString own = SafeJoinPath(CZelvanApp::GetExtensionsFolder(), name.GetFullName());
            if (!own.empty() && wxFileName::FileExists(own))
                manual = own;
        }
    }
    return manual;
}

wxString CMainFrame::GetHtmlGuidePath()
{
    const CZelvanApp* app = GetZelvanApp();
    const wxString folder = app ? app->m_strResourcesDir : wxString();
    return wxFileName(folder + wxFILE_SEP_PATH + "help", "guide", "html").GetFullPath();
}

void CMainFrame::OnHelp(wxCommandEvent&)
{
    const wxString manual = GetManualPath();
    const wxString guide = GetHtmlGuidePath();
    // The opener may fail after this handler has returned; the frame may be
    // gone by then.
    wxWeakRef<wxWindow> frame(this);
    // The HTML guide in the default browser, else in an installed one; the
    // manual's own failure is told when neither opens.
    auto openGuide = [frame, manual, guide](const wxString& reason) {
        if (!wxFileName::FileExists(guide))
        {
            if (frame)
                ShowManualFailure(frame, manual, reason);
            return;
        }
        auto failed = [frame, manual, reason, guide](const wxString& why) {
            if (frame)
                ShowManualFailure(frame, manual, reason, guide, why);
        };
        const wxString url = CProcessLauncher::FileUrlFromPath(guide);
        // An installed browser that cannot show the page either ends in
        // the message too.
        auto fallback = [url, failed](const wxString&) {
            if (!CProcessLauncher::OpenInInstalledBrowser(url, failed))
                failed(CProcessLauncher::GetLastFailure());
        };
        if (!CProcessLauncher::OpenInDefaultBrowser(url, fallback))
            fallback(CProcessLauncher::GetLastFailure());
    };
    if (!wxFileName::FileExists(manual))
    {
        openGuide(_("The file is missing."));
        return;
    }
    const bool started = CProcessLauncher::OpenWithDefaultApplication(manual, [frame, openGuide](const wxString& reason) {
        if (frame)
            openGuide(reason);
    });
    if (!started)
        openGuide(CProcessLauncher::GetLastFailure());
}

void CMainFrame::OnHelpOnlineSupport(wxCommandEvent&)
{
    CProcessLauncher::OpenInDefaultBrowser(SupportAddress);
}

void CMainFrame::OnHelpVisitWebsite(wxCommandEvent&)
{
    CProcessLauncher::OpenInDefaultBrowser(WebSiteAddress);
}
