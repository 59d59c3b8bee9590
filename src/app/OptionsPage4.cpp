/*
 * Lays out the publishing preferences and edits their file-type table. Simple controls are tied to
 * members by validators, while the list has no validator: OnInitDialog fills it from
 * m_arrFileTypes and OnOK writes it back. The Add, Edit and Remove handlers change list rows only,
 * so m_arrFileTypes keeps its old content until OnOK runs. The log buttons work on the log file at
 * once, whatever becomes of the other edits. The event table leads to neither OnInitDialog nor
 * OnOK, so the page's owner has to call them.
 */
#include "app/OptionsPage4.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>
#include <wx/valtext.h>

#include <algorithm>

#include "app/ZelvanApp.h"
#include "extensions/AddFileTypeDlg.h"
#include "foundation/StringFunctions.h"
#include "foundation/UrlFunctions.h"
#include "platform/ProcessLauncher.h"

wxIMPLEMENT_DYNAMIC_CLASS(COptionsPage4, wxPanel);

wxBEGIN_EVENT_TABLE(COptionsPage4, wxPanel)
    EVT_BUTTON(COptionsPage4::ID_OPTIONS_VIEW_LOG, COptionsPage4::OnViewLogClick)
    EVT_BUTTON(COptionsPage4::ID_OPTIONS_CLEAR_LOG, COptionsPage4::OnClearLogClick)
    EVT_CHECKBOX(COptionsPage4::ID_OPTIONS_USE_PAGENAME, COptionsPage4::OnUsePagenameClick)
    EVT_BUTTON(COptionsPage4::ID_OPTIONS_FILETYPE_ADD, COptionsPage4::OnAddClick)
    EVT_BUTTON(COptionsPage4::ID_OPTIONS_FILETYPE_EDIT, COptionsPage4::OnEditClick)
    EVT_BUTTON(COptionsPage4::ID_OPTIONS_FILETYPE_REMOVE, COptionsPage4::OnRemoveClick)
wxEND_EVENT_TABLE()

COptionsPage4::COptionsPage4(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool COptionsPage4::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // Makes transfer and validation include nested children, and keeps command events from
    // travelling beyond the panel.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS | wxWS_EX_VALIDATE_RECURSIVELY);
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    CreateControls();
    Centre(wxBOTH);
    return true;
}

void COptionsPage4::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    // Adds a titled box to the page and returns its sizer. The boxes stand from top to bottom in
    // the order of the calls.
    const auto group = [this, top](const wxString& title) {
        auto* box = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, title), wxHORIZONTAL);
        top->Add(box, 0, wxEXPAND | wxALL, 5);
        return box;
    };

    wxStaticBoxSizer* ftp = group(_("FTP"));
    ftp->Add(new wxStaticText(this, wxID_STATIC, _("Connection &timeout:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Made at the toolkit's own size and only then widened: GTK reports a
    // critical error for a spin field made narrower than its buttons.
    auto* timeout = new wxSpinCtrl(this, wxID_ANY, "0", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 100, 0);
    // Set after construction, because the wxSpinCtrl constructor takes no validator. The control
    // holds values from 0 to 100.
    timeout->SetValidator(wxGenericValidator(&m_nPublishTimeout));
    // The wider of the two widths wins: if 50 dialog units came to 75 pixels and the best size
    // were 120, the field would get 120. The -1 leaves the height to the toolkit.
    timeout->SetMinSize(wxSize(std::max(ConvertDialogToPixels(wxSize(50, -1)).x, timeout->GetBestSize().x), -1));
    ftp->Add(timeout, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    ftp->Add(new wxStaticText(this, wxID_STATIC, _("seconds.")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    wxStaticBoxSizer* logging = group(_("Logging"));
    logging->Add(new wxCheckBox(this, wxID_ANY, _("&Enable logging"), wxDefaultPosition, wxDefaultSize, 0,
                                wxGenericValidator(&m_bEnableLogging)),
                 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    logging->AddStretchSpacer(1);
    logging->Add(new wxButton(this, ID_OPTIONS_VIEW_LOG, _("&View Log")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    logging->Add(new wxButton(this, ID_OPTIONS_CLEAR_LOG, _("&Clear Log")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    wxStaticBoxSizer* images = group(_("Images"));
    auto* imageRows = new wxBoxSizer(wxVERTICAL);
    images->Add(imageRows, 1, wxEXPAND);
    auto* prefixRow = new wxBoxSizer(wxHORIZONTAL);
    imageRows->Add(prefixRow, 0, wxEXPAND);
    prefixRow->Add(new wxStaticText(this, wxID_STATIC, _("Image name prefix:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Kept in a member because OnInitDialog and OnUsePagenameClick enable and disable it later.
    m_pImagesPrefixCtrl = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                         wxSize(ConvertDialogToPixels(wxSize(50, -1)).x, -1), 0,
                                         wxTextValidator(wxFILTER_NONE, &m_strImagesPrefix));
    prefixRow->Add(m_pImagesPrefixCtrl, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    imageRows->Add(new wxCheckBox(this, ID_OPTIONS_USE_PAGENAME, _("Use page name for image prefix (eg. index_0001.png)."),
                                  wxDefaultPosition, wxDefaultSize, 0, wxGenericValidator(&m_bUsePageName)),
                   0, wxALL, 5);

    wxStaticBoxSizer* types = group(_("Target folder for file types"));
    // Single selection lets GetSelectedRow stand for the whole selection.
    m_pFileTypesCtrl = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 120), wxLC_REPORT | wxLC_SINGLE_SEL);
    m_pFileTypesCtrl->InsertColumn(0, _("Extension"));
    m_pFileTypesCtrl->InsertColumn(1, _("Folder"));
    types->Add(m_pFileTypesCtrl, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    types->Add(buttons, 0, wxALL, 5);
    buttons->Add(new wxButton(this, ID_OPTIONS_FILETYPE_ADD, _("&Add...")), 0, wxEXPAND | wxBOTTOM, 5);
    buttons->Add(new wxButton(this, ID_OPTIONS_FILETYPE_EDIT, _("&Edit...")), 0, wxEXPAND | wxBOTTOM, 5);
    buttons->Add(new wxButton(this, ID_OPTIONS_FILETYPE_REMOVE, _("&Remove")), 0, wxEXPAND | wxBOTTOM, 5);

    wxStaticBoxSizer* preview = group(_("Preview"));
    auto* previewRows = new wxBoxSizer(wxVERTICAL);
    preview->Add(previewRows, 1, wxEXPAND);
    auto* scopeRow = new wxBoxSizer(wxHORIZONTAL);
    previewRows->Add(scopeRow, 0, wxEXPAND);
    scopeRow->Add(new wxStaticText(this, wxID_STATIC, _("&Preview scope:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The validator stores the position in this list, 0 for the current page and 1 for the whole
    // site, so reordering the entries would change the meaning of saved values.
    wxArrayString scopes;
    scopes.Add(_("Current Page"));
    scopes.Add(_("Entire Web Site"));
    scopeRow->Add(new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(ConvertDialogToPixels(wxSize(100, -1)).x, -1),
                               scopes, 0, wxGenericValidator(&m_nPreviewScope)),
                  0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    previewRows->Add(new wxCheckBox(this, wxID_ANY, _("Remove old preview files before previewing."), wxDefaultPosition,
                                    wxDefaultSize, 0, wxGenericValidator(&m_bRemovePreviewFiles)),
                     0, wxALL, 5);
    previewRows->Add(new wxCheckBox(this, wxID_ANY, _("Remove PHP code during preview."), wxDefaultPosition,
                                    wxDefaultSize, 0, wxGenericValidator(&m_bPreviewRemovePHP)),
                     0, wxALL, 5);
}

void COptionsPage4::OnInitDialog()
{
    // Uses the member, not the check box, so m_bUsePageName must be set before this call.
    m_pImagesPrefixCtrl->Enable(!m_bUsePageName);
    // Rows are appended without clearing the list, so a second call would show each entry twice.
    // An entry "png|images" becomes a row with "png" and "images".
    for (const wxString& entry : m_arrFileTypes)
    {
        const long row = m_pFileTypesCtrl->InsertItem(m_pFileTypesCtrl->GetItemCount(), SplitText(entry, 0));
        m_pFileTypesCtrl->SetItem(row, 1, SplitText(entry, 1));
    }
    m_pFileTypesCtrl->SetColumnWidth(0, wxLIST_AUTOSIZE_USEHEADER);
    m_pFileTypesCtrl->SetColumnWidth(1, wxLIST_AUTOSIZE_USEHEADER);
}

void COptionsPage4::OnOK()
{
    // A "|" typed into a column is escaped so that the entry reads back as
    // the same two fields.
    m_arrFileTypes.Clear();
    // Rows are taken in the order shown, and neither empty nor duplicate extensions are filtered
    // out.
    for (long row = 0; row < m_pFileTypesCtrl->GetItemCount(); ++row)
        m_arrFileTypes.Add(EscapeItemField(m_pFileTypesCtrl->GetItemText(row, 0)) + "|" +
                           EscapeItemField(m_pFileTypesCtrl->GetItemText(row, 1)));
}

long COptionsPage4::GetSelectedRow() const
{
    // Starting from -1 makes the search include row 0; a search that finds nothing gives -1.
    return m_pFileTypesCtrl->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

wxString COptionsPage4::PrepareLogFile()
{
    const wxString folder = CZelvanApp::GetUserDataFolder();
    const wxString path = wxFileName(folder, "publish.txt").GetFullPath();
    if (!wxFileName::FileExists(path))
    {
        // Silences the toolkit's error messages until the end of this block; the path is returned
        // even when the file could not be made.
        wxLogNull quiet;
        if (!wxFileName::DirExists(folder))
            MakeSureDirectoryPathExists(folder);
        wxFile file;
        // The false refuses to overwrite, so a log that appeared after the check above keeps its
        // content. The file is closed when the wxFile goes out of scope.
        file.Create(path, false, wxS_DEFAULT);
    }
    return path;
}

void COptionsPage4::OnViewLogClick(wxCommandEvent&)
{
    // PrepareLogFile runs first so that the default application has a file to open even when
    // nothing was logged yet.
    CProcessLauncher::Start(CProcessLauncher::BuildDefaultApplicationArguments(PrepareLogFile()));
}

void COptionsPage4::OnClearLogClick(wxCommandEvent&)
{
    // wxMessageBox answers with wxYES, not with the wxID_YES that ShowModal would give.
    if (wxMessageBox(_("Are you sure you want to clear the contents of the log file?"), _("Clear Log"),
                     wxYES_NO | wxICON_QUESTION, nullptr) != wxYES)
        return;
    // The path is built here instead of through PrepareLogFile, which would create a missing log
    // just for it to be removed.
    const wxString path = wxFileName(CZelvanApp::GetUserDataFolder(), "publish.txt").GetFullPath();
    if (wxFileName::FileExists(path))
    {
        wxLogNull quiet;
        // Clearing deletes the file outright; PrepareLogFile makes an empty one when the log is
        // viewed next.
        wxRemoveFile(path);
    }
}

void COptionsPage4::OnUsePagenameClick(wxCommandEvent& event)
{
    // The state comes from the event because m_bUsePageName keeps its old value until the
    // validators transfer.
    m_pImagesPrefixCtrl->Enable(!event.IsChecked());
    event.Skip();
}

void COptionsPage4::OnAddClick(wxCommandEvent&)
{
    CAddFileTypeDlg dialog(this, ID_OPTIONS_FILETYPE_DIALOG, _("File Extension"));
    dialog.Centre();
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The second column can be set only once the row exists, at the index InsertItem returned.
    const long row = m_pFileTypesCtrl->InsertItem(m_pFileTypesCtrl->GetItemCount(), dialog.m_extension);
    m_pFileTypesCtrl->SetItem(row, 1, dialog.m_folder);
}

void COptionsPage4::OnEditClick(wxCommandEvent&)
{
    // Without a selection the button does nothing.
    const long row = GetSelectedRow();
    if (row < 0)
        return;
    CAddFileTypeDlg dialog(this, ID_OPTIONS_FILETYPE_DIALOG, _("File Extension"));
    // The values come from the row, not from m_arrFileTypes, so edits made since the page opened
    // are kept.
    dialog.m_extension = m_pFileTypesCtrl->GetItemText(row, 0);
    dialog.m_folder = m_pFileTypesCtrl->GetItemText(row, 1);
    dialog.Centre();
    dialog.SetTitle(_("Edit File Type"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    // Both cells are replaced in place, so the row keeps its position. A cancelled dialog has
    // returned above and leaves them as they were.
    m_pFileTypesCtrl->SetItem(row, 0, dialog.m_extension);
    m_pFileTypesCtrl->SetItem(row, 1, dialog.m_folder);
}

void COptionsPage4::OnRemoveClick(wxCommandEvent&)
{
    const long row = GetSelectedRow();
    // The check keeps the -1 for "nothing selected" away from DeleteItem.
    if (row >= 0)
        m_pFileTypesCtrl->DeleteItem(row);
}
