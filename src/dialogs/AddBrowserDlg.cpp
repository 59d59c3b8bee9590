/*
 * Lets the user type a browser's name and command, or pick the program from a file dialog.
 * Validators tie the two text boxes to m_strName and m_strCommand. A picked path goes from
 * OnBrowseClick to TakeChosenProgram, which has CommandForProgram escape it and then refreshes the
 * boxes from the fields.
 */
#include "dialogs/AddBrowserDlg.h"

#include "foundation/DialogFunctions.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(CAddBrowserDlg, CZelvanDialog);

wxBEGIN_EVENT_TABLE(CAddBrowserDlg, CZelvanDialog)
    EVT_BUTTON(CAddBrowserDlg::ID_BROWSE, CAddBrowserDlg::OnBrowseClick)
wxEND_EVENT_TABLE()

CAddBrowserDlg::CAddBrowserDlg() = default;

CAddBrowserDlg::CAddBrowserDlg(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
{
    Create(parent, id, title, pos, size, style);
}

void CAddBrowserDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    // Both labels get this width, so that the two text boxes start at the same left edge.
    const int labelWidth = ConvertDialogToPixels(wxSize(40, 0)).x;

    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(nameRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    nameRow->Add(new wxStaticText(this, wxID_STATIC, _("&Name:"), wxDefaultPosition, wxSize(labelWidth, -1)), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The validator keeps a pointer to the member, and the text moves only when
    // TransferDataToWindow or TransferDataFromWindow runs.
    nameRow->Add(new wxTextCtrl(this, ID_NAME, wxEmptyString, wxDefaultPosition,
                                wxSize(ConvertDialogToPixels(wxSize(200, 0)).x, -1), 0,
                                wxGenericValidator(&m_strName)),
                 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* commandRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(commandRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    commandRow->Add(new wxStaticText(this, wxID_STATIC, _("&Command:"), wxDefaultPosition, wxSize(labelWidth, -1)),
                    0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    commandRow->Add(new wxTextCtrl(this, ID_COMMAND, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                   wxGenericValidator(&m_strCommand)),
                    1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    commandRow->Add(new wxButton(this, ID_BROWSE, _("&Browse...")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // Takes up spare height, which keeps the buttons at the bottom edge.
    top->AddStretchSpacer();
    AddStandardButtons(this, top, wxALL);
}

wxString CAddBrowserDlg::CommandForProgram(const wxString& path)
{
    // The command is split like a shell line (see CProcessLauncher): every
    // character that would split or quote it is escaped with a backslash.
    wxString command;
    for (const wxUniChar ch : path)
    {
        if (ch == ' ' || ch == '\\' || ch == '"' || ch == '\'' || ch == '\t')
            command += '\\';
        command += ch;
    }
    return command;
}

void CAddBrowserDlg::TakeChosenProgram(const wxString& path)
{
    if (path.empty())
        return;
    // The transfer back rewrites both boxes, so a name just typed must reach its field first. The
    // command is set after this call, which would otherwise replace it with the box's old text.
    TransferDataFromWindow();
    m_strCommand = CommandForProgram(path);
    TransferDataToWindow();
}

void CAddBrowserDlg::OnBrowseClick(wxCommandEvent&)
{
    // Programs here seldom have an extension: all files come first.
    wxFileDialog dialog(this, _("Select browser"), wxEmptyString, wxEmptyString,
                        _("All Files (*)|*|Application Files (*.exe)|*.exe"), wxFD_OPEN);
    dialog.Centre(wxBOTH);
    if (dialog.ShowModal() != wxID_OK)
        return;
    TakeChosenProgram(dialog.GetPath());
}
