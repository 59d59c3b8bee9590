// The HTML import commands: a page file from this computer, or a page at a
// web address, becomes a new top-level page of the site.
#include "mainframe/MainFrame.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/textdlg.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "html/ImportHtmlThread.h"

namespace
{
// Offered in the web address box.
const char* const ImportDefaultAddress = "https://www.example.com/";
// How often the wait dialog looks at the import while it runs.
constexpr unsigned long ImportPollMilliseconds = 50;
} // namespace

void CMainFrame::OnImportHtml(wxCommandEvent&)
{
    if (wxGetKeyState(WXK_SHIFT))
        return;
    wxFileDialog dialog(this, _("Import HTML"), wxEmptyString, wxEmptyString,
                        _("HTML Files (*.html;*.htm)|*.html;*.htm|All Files (*.*)|*.*||"), wxFD_OPEN);
    dialog.Centre();
    if (dialog.ShowModal() != wxID_OK)
        return;
    ImportHtmlStartThread(dialog.GetPath(), true);
}

void CMainFrame::OnImportPage(wxCommandEvent&)
{
    const wxString address = wxGetTextFromUser(_("Please enter the URL of the page you want to import"),
                                               _("Import HTML"), ImportDefaultAddress, this);
    if (!address.empty())
        ImportHtmlStartThread(address, false);
}

void CMainFrame::ImportHtmlStartThread(const wxString& strSource, bool bLocalFile)
{
    CZelvanPageItem* item = nullptr;
    int result = CImportHtmlThread::ResultDone;
    int added = 0;
    {
        wxBusyCursor busy;
        wxTreeCtrl* tree = SiteTree();
        CZelvanDoc* doc = GetShownDocument();
        if (!tree || !tree->GetRootItem().IsOk() || !doc)
            return;
        wxString name;
        item = doc->FindPageID(doc->AddPage(name, -1));
        if (!item)
            return;

        // The thread reads, parses and fetches; the page objects are made
        // here, on this thread, once it has ended.
        CImportHtmlThread thread(strSource, bLocalFile, doc, item);
        if (thread.Create() == wxTHREAD_NO_ERROR && thread.Run() == wxTHREAD_NO_ERROR)
        {
            {
                // Cancel, or closing the dialog, stops the import.
                wxProgressDialog wait(_("Import HTML"),
                                      _("Importing HTML page... please wait, this may take a while..."), 100, this,
                                      wxPD_APP_MODAL | wxPD_CAN_ABORT);
                while (thread.IsAlive())
                {
                    if (!wait.Pulse())
                        thread.RequestStop();
                    wxMilliSleep(ImportPollMilliseconds);
                }
            }
            thread.Wait();
            result = thread.m_nResult;
            if (result == CImportHtmlThread::ResultDone)
                added = thread.CreatePageObjects();
        }
    }

    if (result == CImportHtmlThread::ResultDownloadTooLarge)
        wxMessageBox(wxString::Format(_("The page and its files are larger than %d MB together. The import was stopped."),
                                      static_cast<int>(CImportHtmlThread::MaxDownloadBytes / (1024 * 1024))),
                     "Orvelle", wxOK | wxICON_ERROR, this);
    else if (result == CImportHtmlThread::ResultStopped)
    {
        // Stopped by the user: nothing to tell.
    }
    else if (result == CImportHtmlThread::ResultWrongFormat)
        wxMessageBox(_("The specified file has the wrong format."), "Orvelle", wxOK | wxICON_ERROR, this);
    else if (result == CImportHtmlThread::ResultOpenFailed)
        wxMessageBox(_("Failed to open the specified file."), "Orvelle", wxOK | wxICON_ERROR, this);
    else if (added == 0 && item->Page.Objects.empty())
        wxMessageBox(_("We're sorry, the parser does not understand the HTML of this page."), "Orvelle",
                     wxOK | wxICON_ERROR, this);

    wxTreeCtrl* tree = SiteTree();
    if (!tree)
        return;
    const wxTreeItemId entry = AppendTreeItem(tree->GetRootItem(), item);
    OpenPage(item);
    tree->SelectItem(entry);
}
