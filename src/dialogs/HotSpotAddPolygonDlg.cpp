/*
 * Edits the corners, title and link of a polygon hotspot. OnInitDialog copies m_points into the
 * list as decimal text, the buttons then change only that list, and OnOK parses the cells back
 * into m_points. The window must be created before OnInitDialog, because CreateControls makes the
 * list that it fills. Row order is the order of the corners, and Add puts a new one last.
 */
#include "dialogs/HotSpotAddPolygonDlg.h"

#include "dialogs/HotSpotAddPointDlg.h"
#include "foundation/DialogFunctions.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

#include <algorithm>
#include <climits>

namespace
{
// Edit and Remove have the same numbers as in the hotspot list dialog that can open this one; the
// handlers here do not skip the event, so a click ends in this dialog.
enum
{
    PolygonDlgIdPoints = 11105,
    PolygonDlgIdAdd = 11151,
    PolygonDlgIdEdit = 11000,
    PolygonDlgIdRemove = 11152
};

// Leading blanks, an optional sign, then digits up to the first other
// character; no digits give 0. Values beyond int are clamped.
int ParsePolygonCell(const wxString& text)
{
    size_t i = 0;
    while (i < text.length() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.length() && (text[i] == '-' || text[i] == '+'))
    {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        value = value * 10 + (text[i].GetValue() - '0');
        // Clamping after each digit keeps the next multiplication far inside long long. The limit
        // is one above INT_MAX, 2147483648, so that its negative is exactly INT_MIN:
        // "-99999999999" gives -2147483648, while the same digits without a sign are cut to
        // 2147483647 below.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<int>(value);
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CHotSpotAddPolygonDlg, CZelvanDialog);

wxBEGIN_EVENT_TABLE(CHotSpotAddPolygonDlg, CZelvanDialog)
    EVT_BUTTON(PolygonDlgIdAdd, CHotSpotAddPolygonDlg::OnAddClick)
    EVT_BUTTON(PolygonDlgIdEdit, CHotSpotAddPolygonDlg::OnEditClick)
    EVT_BUTTON(PolygonDlgIdRemove, CHotSpotAddPolygonDlg::OnRemoveClick)
wxEND_EVENT_TABLE()

CHotSpotAddPolygonDlg::CHotSpotAddPolygonDlg()
    : m_pointList(nullptr)
    , m_url(m_link.m_url)
    , m_target(m_link.m_target)
    , m_doc(m_link.m_doc)
    , m_pageItem(m_link.m_pageItem)
{
}

CHotSpotAddPolygonDlg::CHotSpotAddPolygonDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                             const wxPoint& pos, const wxSize& size, long style)
    : CHotSpotAddPolygonDlg()
{
    Create(parent, id, caption, pos, size, style);
}

void CHotSpotAddPolygonDlg::CreateControls()
{
    const auto width = [this](int units) { return wxSize(ConvertDialogToPixels(wxSize(units, -1)).x, -1); };

    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(mainSizer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    mainSizer->Add(inner, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* general = new wxStaticBoxSizer(wxVERTICAL, this, _("General"));
    inner->Add(general, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    wxWindow* box = general->GetStaticBox();

    auto* pointRow = new wxBoxSizer(wxHORIZONTAL);
    general->Add(pointRow, 0, wxEXPAND);
    pointRow->Add(new wxStaticText(box, wxID_STATIC, _("Coordinates:"), wxDefaultPosition, width(50)), 0,
                  wxRIGHT | wxTOP | wxBOTTOM, 5);
    // Without wxLC_SINGLE_SEL several rows can be selected at once; Edit and Remove then act on
    // the topmost one.
    m_pointList = new wxListCtrl(box, PolygonDlgIdPoints, wxDefaultPosition, ConvertDialogToPixels(wxSize(200, 100)),
                                 wxLC_REPORT);
    m_pointList->AppendColumn(_("X"), wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE_USEHEADER);
    m_pointList->AppendColumn(_("Y"), wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE_USEHEADER);
    // Wide enough for any coordinate, not only the header.
    const int numberWidth = m_pointList->GetTextExtent("-99999").x + 12;
    for (int column = 0; column < 2; ++column)
        m_pointList->SetColumnWidth(column, std::max(m_pointList->GetColumnWidth(column), numberWidth));
    pointRow->Add(m_pointList, 0, wxALL, 5);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    pointRow->Add(buttons, 0);
    buttons->Add(new wxButton(box, PolygonDlgIdAdd, _("&Add...")), 0, wxEXPAND | wxLEFT | wxTOP | wxBOTTOM, 5);
    buttons->Add(new wxButton(box, PolygonDlgIdEdit, _("&Edit...")), 0, wxEXPAND | wxLEFT | wxTOP | wxBOTTOM, 5);
    buttons->Add(new wxButton(box, PolygonDlgIdRemove, _("&Remove...")), 0, wxEXPAND | wxLEFT | wxTOP | wxBOTTOM,
                 5);

    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    general->Add(titleRow, 0, wxEXPAND);
    titleRow->Add(new wxStaticText(box, wxID_STATIC, _("Title:"), wxDefaultPosition, width(50)), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 5);
    titleRow->Add(new wxTextCtrl(box, 11032, wxEmptyString, wxDefaultPosition, width(250), 0,
                                 wxGenericValidator(&m_title)),
                  1, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_link.CreateControls(this, inner, false, 250);
    AddStandardButtons(this, mainSizer, wxLEFT | wxRIGHT | wxBOTTOM);
}

void CHotSpotAddPolygonDlg::OnInitDialog()
{
    m_pointList->DeleteAllItems();
    // Corners past MaxPoints are not listed, and since OnOK rebuilds the array from the list they
    // are not in its result either.
    const size_t count = std::min<size_t>(m_points.GetCount(), static_cast<size_t>(MaxPoints));
    for (size_t i = 0; i < count; ++i)
        AppendPoint(m_points[i].x, m_points[i].y);
    m_link.OnInitDialog();
}

void CHotSpotAddPolygonDlg::OnOK()
{
    // Emptied first, as Add appends; without it the old corners would stay in front of the edited
    // ones.
    m_points.Empty();
    const int rows = m_pointList->GetItemCount();
    for (long row = 0; row < rows; ++row)
        m_points.Add(wxPoint(CellValue(row, 0), CellValue(row, 1)));
    m_link.OnOK();
}

void CHotSpotAddPolygonDlg::OnAddClick(wxCommandEvent& /*event*/)
{
    // At the limit the click does nothing; the check comes before the point dialog opens, so that
    // no typed values are lost.
    if (m_pointList->GetItemCount() >= MaxPoints)
        return;
    CHotSpotAddPointDlg dialog(this, 10016, _("Add Point"));
    dialog.Centre(wxBOTH);
    if (dialog.ShowModal() != wxID_OK)
        return;
    AppendPoint(dialog.m_x, dialog.m_y);
}

void CHotSpotAddPolygonDlg::OnEditClick(wxCommandEvent& /*event*/)
{
    const long row = FirstSelectedRow();
    if (row < 0)
        return;
    CHotSpotAddPointDlg dialog(this, 10016, _("Add Point"));
    // The fields are filled before ShowModal, so that the dialog opens with the row's present
    // numbers instead of 0,0.
    dialog.m_x = CellValue(row, 0);
    dialog.m_y = CellValue(row, 1);
    dialog.Centre(wxBOTH);
    dialog.SetTitle(_("Edit Point"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The row number is still valid here, because the point dialog is modal and the user cannot
    // change the list while it is open.
    m_pointList->SetItem(row, 0, wxString::Format("%d", dialog.m_x));
    m_pointList->SetItem(row, 1, wxString::Format("%d", dialog.m_y));
}

void CHotSpotAddPolygonDlg::OnRemoveClick(wxCommandEvent& /*event*/)
{
    const long row = FirstSelectedRow();
    if (row >= 0)
        m_pointList->DeleteItem(row);
}

void CHotSpotAddPolygonDlg::AppendPoint(int x, int y)
{
    // The item's own text is column 0, so X goes in with the insert, and the index returned is
    // needed to set Y in column 1.
    const long row = m_pointList->InsertItem(m_pointList->GetItemCount(), wxString::Format("%d", x));
    m_pointList->SetItem(row, 1, wxString::Format("%d", y));
}

long CHotSpotAddPolygonDlg::FirstSelectedRow() const
{
    return m_pointList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

int CHotSpotAddPolygonDlg::CellValue(long row, int column) const
{
    // Cells are written with %d, so the parser gives back the same number, for example -15 from
    // "-15".
    return ParsePolygonCell(m_pointList->GetItemText(row, column));
}
