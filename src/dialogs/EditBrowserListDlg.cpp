/*
 * Edits the preview browsers as rows of name and command, with the list control as the only
 * working copy. OnInitDialog loads the rows from the configuration file, the three buttons change
 * rows only, and OnOK writes them all back and then tells the frame. EditBrowserList runs these
 * steps in the order they need. Since nothing reaches the file before OnOK, leaving with Cancel
 * drops every change.
 */
#include "dialogs/EditBrowserListDlg.h"

#include "dialogs/Configuration.h"
#include "dialogs/AddBrowserDlg.h"
#include "dialogs/FrameHost.h"

#include <wx/button.h>
#include <wx/fileconf.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(CEditBrowserListDlg, CZelvanDialog);

wxBEGIN_EVENT_TABLE(CEditBrowserListDlg, CZelvanDialog)
    EVT_BUTTON(CEditBrowserListDlg::ID_ADD, CEditBrowserListDlg::OnAddClick)
    EVT_BUTTON(CEditBrowserListDlg::ID_EDIT, CEditBrowserListDlg::OnEditClick)
    EVT_BUTTON(CEditBrowserListDlg::ID_REMOVE, CEditBrowserListDlg::OnRemoveClick)
wxEND_EVENT_TABLE()

CEditBrowserListDlg::CEditBrowserListDlg() = default;

CEditBrowserListDlg::CEditBrowserListDlg(wxWindow* parent, wxWindowID id, const wxString& title,
                                         const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, title, pos, size, style);
}

void CEditBrowserListDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 1, wxEXPAND | wxALL, 5);
    m_pBrowserList = new wxListCtrl(this, ID_BROWSER_LIST, wxDefaultPosition,
                                    ConvertDialogToPixels(wxSize(220, 150)), wxLC_REPORT | wxLC_SINGLE_SEL);
    m_pBrowserList->InsertColumn(0, _("Name"));
    m_pBrowserList->InsertColumn(1, _("Command"));
    row->Add(m_pBrowserList, 1, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    row->Add(buttons, 0, wxALL, 5);
    buttons->Add(new wxButton(this, ID_ADD, _("&Add...")), 0, wxEXPAND | wxBOTTOM, 5);
    buttons->Add(new wxButton(this, ID_EDIT, _("&Edit...")), 0, wxEXPAND | wxBOTTOM, 5);
    buttons->Add(new wxButton(this, ID_REMOVE, _("&Remove")), 0, wxEXPAND | wxBOTTOM, 5);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    top->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    bottom->AddStretchSpacer();
    bottom->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 5);
    bottom->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALL, 5);
}

// InsertItem fills only the first column and returns the new row's index, which the second call
// needs to set the command.
void CEditBrowserListDlg::AppendRow(const wxString& name, const wxString& command)
{
    const long row = m_pBrowserList->InsertItem(m_pBrowserList->GetItemCount(), name);
    m_pBrowserList->SetItem(row, 1, command);
}

long CEditBrowserListDlg::GetSelectedRow() const
{
    // Starting at -1 makes the search include row 0. The result is -1 when no row is selected,
    // which the callers test for.
    return m_pBrowserList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void CEditBrowserListDlg::OnInitDialog()
{
    std::unique_ptr<wxFileConfig> config = OpenConfiguration();
    // The path is set first because both "Count" and the number of groups below are taken relative
    // to it.
    config->SetPath("/Preview");
    // A count read from the file is bounded by the groups it holds.
    const long count = std::min<long>(config->ReadLong("Count", 0), static_cast<long>(config->GetNumberOfGroups()));
    // A stored count of 5 with only three groups present gives 3 rows, Browser0 to Browser2. A
    // negative count gives none.
    for (long i = 0; i < count; ++i)
    {
        config->SetPath(wxString::Format("/Preview/Browser%ld", i));
        AppendRow(config->Read("Name", wxString()), config->Read("Command", wxString()));
    }
    // Fitting to the contents would leave hardly any width when there are no rows, so an empty
    // list is sized by its headers.
    const int width = count != 0 ? wxLIST_AUTOSIZE : wxLIST_AUTOSIZE_USEHEADER;
    m_pBrowserList->SetColumnWidth(0, width);
    m_pBrowserList->SetColumnWidth(1, width);
}

void CEditBrowserListDlg::OnOK()
{
    {
        std::unique_ptr<wxFileConfig> config = OpenConfiguration();
        config->SetPath("/Preview");
        const int count = m_pBrowserList->GetItemCount();
        // The count decides how many groups are loaded next time. If the list shrinks from three
        // rows to two, the group Browser2 stays in the file, but with a count of 2 it is not read.
        config->Write("Count", static_cast<long>(count));
        for (int i = 0; i < count; ++i)
        {
            // Groups are numbered by row, so after a removal the later browsers move down one
            // number and no gap arises.
            config->SetPath(wxString::Format("/Preview/Browser%d", i));
            config->Write("Name", m_pBrowserList->GetItemText(i, 0));
            config->Write("Command", m_pBrowserList->GetItemText(i, 1));
        }
        // The file is written here, and the inner block then closes the configuration before the
        // frame is told, so whoever opens the file in response finds the new list.
        config->Flush();
    }
    GetFrameHost().BrowserListChanged();
}

void CEditBrowserListDlg::OnAddClick(wxCommandEvent&)
{
    CAddBrowserDlg dialog(this, 10028, _("Add Browser"));
    dialog.Centre(wxBOTH);
    if (dialog.ShowModal() == wxID_OK)
        AppendRow(dialog.m_strName, dialog.m_strCommand);
}

void CEditBrowserListDlg::OnEditClick(wxCommandEvent&)
{
    const long row = GetSelectedRow();
    if (row < 0)
        return;
    // Adding and editing share one dialog class. It is created with the title for adding, which is
    // replaced before it is shown.
    CAddBrowserDlg dialog(this, 10028, _("Add Browser"));
    dialog.m_strName = m_pBrowserList->GetItemText(row, 0);
    dialog.m_strCommand = m_pBrowserList->GetItemText(row, 1);
    dialog.Centre(wxBOTH);
    dialog.SetTitle(_("Edit Browser"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The row index is still valid, because the modal dialog kept the user from changing the list
    // meanwhile.
    m_pBrowserList->SetItem(row, 0, dialog.m_strName);
    m_pBrowserList->SetItem(row, 1, dialog.m_strCommand);
}

void CEditBrowserListDlg::OnRemoveClick(wxCommandEvent&)
{
    const long row = GetSelectedRow();
    // Only the row goes. The stored entry is dealt with when OnOK rewrites the list.
    if (row >= 0)
        m_pBrowserList->DeleteItem(row);
}

void CEditBrowserListDlg::EditBrowserList(wxWindow* parent)
{
    CEditBrowserListDlg dialog(parent);
    dialog.OnInitDialog();
    if (dialog.ShowModal() == wxID_OK)
        dialog.OnOK();
}
