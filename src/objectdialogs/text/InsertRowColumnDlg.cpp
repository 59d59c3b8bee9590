/*
 * Asks how many rows or columns to insert and on which side of the selection. One radio pair picks
 * the kind, the other the side; choosing a kind only relabels the count and the side buttons, so
 * the side already picked stays. Validators tie the controls to m_columns, m_count and m_before,
 * where m_before means left for columns and above for rows.
 */
#include "objectdialogs/text/InsertRowColumnDlg.h"

#include "foundation/DialogFunctions.h"

#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

namespace
{
enum
{
    ID_INSERT_ROWCOL_LABEL = 5105,
    ID_INSERT_ROWCOL_COLUMNS = 11167,
    ID_INSERT_ROWCOL_ROWS = 11168,
    ID_INSERT_ROWCOL_COUNT_LABEL = 11039,
    ID_INSERT_ROWCOL_COUNT = 11169,
    ID_INSERT_ROWCOL_FIRST = 11033,
    ID_INSERT_ROWCOL_SECOND = 11034
};

// Room the window manager takes beside the title: margins and the close
// button.
constexpr int TitleBarButtonsWidth = 96;

// After a relabel: the dialog grows when a label no longer fits.
void InsertRowColumnFit(wxWindow* dialog)
{
    if (!dialog->GetSizer())
        return;
    dialog->Layout();
    const wxSize needed = dialog->GetSizer()->GetMinSize();
    const wxSize client = dialog->GetClientSize();
    // Only growth is handled: with enough height, a client width of 260 and 290 needed refits the
    // dialog, while 240 needed leaves it as it is.
    if (needed.x > client.x || needed.y > client.y)
    {
        dialog->GetSizer()->SetSizeHints(dialog);
        dialog->Layout();
    }
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CInsertRowColumnDlg, CZelvanDialog);

wxBEGIN_EVENT_TABLE(CInsertRowColumnDlg, CZelvanDialog)
    EVT_RADIOBUTTON(ID_INSERT_ROWCOL_COLUMNS, CInsertRowColumnDlg::OnColumnsSelected)
    EVT_RADIOBUTTON(ID_INSERT_ROWCOL_ROWS, CInsertRowColumnDlg::OnRowsSelected)
wxEND_EVENT_TABLE()

CInsertRowColumnDlg::CInsertRowColumnDlg()
    : m_count(1), m_columns(true), m_before(true), m_countLabel(nullptr), m_firstPosition(nullptr),
      m_secondPosition(nullptr)
{
}

CInsertRowColumnDlg::CInsertRowColumnDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                         const wxPoint& pos, const wxSize& size, long style)
    : CInsertRowColumnDlg()
{
    Create(parent, id, caption, pos, size, style);
}

void CInsertRowColumnDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* kindRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(kindRow, 0, wxEXPAND | wxALL, 5);
    kindRow->Add(new wxStaticText(this, ID_INSERT_ROWCOL_LABEL, _("Insert:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* columns = new wxRadioButton(this, ID_INSERT_ROWCOL_COLUMNS, _("&Columns"), wxDefaultPosition,
                                      wxDefaultSize, wxRB_GROUP);
    columns->SetValue(true);
    kindRow->Add(columns, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* rows = new wxRadioButton(this, ID_INSERT_ROWCOL_ROWS, _("&Rows"));
    rows->SetValue(false);
    kindRow->Add(rows, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* countRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(countRow, 0, wxEXPAND | wxALL, 5);
    m_countLabel = new wxStaticText(this, ID_INSERT_ROWCOL_COUNT_LABEL, _("&Number of columns:"), wxDefaultPosition,
                                    wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    countRow->Add(m_countLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* count = new wxTextCtrl(this, ID_INSERT_ROWCOL_COUNT, wxEmptyString, wxDefaultPosition, wxSize(40, -1));
    countRow->Add(count, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* positions = new wxBoxSizer(wxVERTICAL);
    top->Add(positions, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    // wxRB_GROUP starts a second group here. Without it all four radio buttons would exclude each
    // other, and picking a side would clear the chosen kind.
    m_firstPosition = new wxRadioButton(this, ID_INSERT_ROWCOL_FIRST, _("&Left of selection"), wxDefaultPosition,
                                        wxDefaultSize, wxRB_GROUP);
    m_firstPosition->SetValue(true);
    positions->Add(m_firstPosition, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
    m_secondPosition = new wxRadioButton(this, ID_INSERT_ROWCOL_SECOND, _("Righ&t selection"));
    m_secondPosition->SetValue(false);
    positions->Add(m_secondPosition, 0, wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 1, wxEXPAND);
    AddStandardButtons(this, buttons, wxALL);

    // The dialog is at least as wide as its title with the title bar's
    // buttons, so that the window manager does not cut the title.
    wxFont titleFont = GetFont();
    titleFont.SetWeight(wxFONTWEIGHT_BOLD);
    int title = 0;
    GetTextExtent(GetTitle(), &title, nullptr, nullptr, nullptr, &titleFont);
    // A title 130 pixels wide in bold gives a minimum of 130 + 96 = 226; -1 leaves the height to
    // the contents. GetMinSize in InsertRowColumnFit counts this width too, so a relabel can't
    // undercut it.
    top->SetMinSize(wxSize(title + TitleBarButtonsWidth, -1));

    SetSizer(top);

    // When data is transferred to the window, the field values replace the defaults set above. The
    // "Rows" button and the second side button have no validator: on reading back they are the
    // false case of m_columns and m_before.
    columns->SetValidator(wxGenericValidator(&m_columns));
    count->SetValidator(wxGenericValidator(&m_count));
    m_firstPosition->SetValidator(wxGenericValidator(&m_before));
}

void CInsertRowColumnDlg::OnColumnsSelected(wxCommandEvent& event)
{
    m_countLabel->SetLabel(_("&Number of Columns:"));
    m_firstPosition->SetLabel(_("&Left of selection"));
    m_secondPosition->SetLabel(_("Righ&t selection"));
    // All three labels change before the fit, so the dialog is measured once, with the final
    // texts.
    InsertRowColumnFit(this);
    event.Skip();
}

void CInsertRowColumnDlg::OnRowsSelected(wxCommandEvent& event)
{
    m_countLabel->SetLabel(_("&Number of Rows:"));
    // The first button still stands for m_before: a user who picked "Right" and then switches to
    // rows finds "Below" picked.
    m_firstPosition->SetLabel(_("&Above selection"));
    m_secondPosition->SetLabel(_("&Below selection"));
    InsertRowColumnFit(this);
    // Skip lets handlers further along the chain see the event as well.
    event.Skip();
}
