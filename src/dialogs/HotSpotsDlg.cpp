/*
 * Lists a set of hotspots and lets the user add, edit, remove and reorder them. OnInitDialog
 * copies m_hotSpots into m_rows, the handlers change these copies, and OnOK writes them back in
 * row order, so the opener calls OnInitDialog before showing the dialog and OnOK only when the
 * changes are to be kept. Row n of the list control stands for m_rows[n], so a change has to be
 * made to both. EditHotSpot picks the dialog for the shape, and RunHotSpotDialog moves the values
 * in and out.
 */
#include "dialogs/HotSpotsDlg.h"

#include "dialogs/HotSpotAddCircleDlg.h"
#include "dialogs/HotSpotAddPolygonDlg.h"
#include "dialogs/HotSpotAddRectangleDlg.h"
#include "document/ZelvanObject.h"
#include "foundation/DialogFunctions.h"
#include "foundation/ItemListDlg.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include <algorithm>

namespace
{
enum
{
    HotSpotsDlgIdList = 11027,
    HotSpotsDlgIdAddCircle = 12224,
    HotSpotsDlgIdAddRectangle = 12225,
    HotSpotsDlgIdAddPolygon = 11106,
    HotSpotsDlgIdEdit = 11000,
    HotSpotsDlgIdRemove = 11152,
    HotSpotsDlgIdMoveUp = 11153,
    HotSpotsDlgIdMoveDown = 11154
};

// Gives the opened dialog the record's link and title and, after OK, takes
// them back together with what copyBack reads from the dialog.
template <typename Dialog, typename CopyIn, typename CopyBack>
bool RunHotSpotDialog(Dialog& dialog, CHotSpot& spot, bool adding, bool preset, const wxString& editCaption,
                      CZelvanDoc* doc, CZelvanPageItem* item, CopyIn copyIn, CopyBack copyBack)
{
    // A new record without preset keeps the dialog's own starting values, such as radius 25 for a
    // circle, because the record's values are not copied over them. With preset set, an added
    // record shows its own values but keeps the Add caption.
    if (!adding || preset)
    {
        copyIn(dialog);
        dialog.m_url = spot.Link;
        dialog.m_target = spot.Target;
        dialog.m_title = spot.Title;
    }
    if (!adding)
        dialog.SetTitle(editCaption);
    dialog.m_doc = doc;
    dialog.m_pageItem = item;
    dialog.Centre(wxBOTH);
    // The fields above have to be set before this call: the polygon dialog fills its list from
    // m_points here, and the link section prepares itself.
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // OnOK runs before anything is read, as it rebuilds the polygon's points and lets the link
    // section finish its part. On the Cancel path above nothing has been written to spot.
    dialog.OnOK();
    copyBack(dialog);
    spot.Link = dialog.m_url;
    spot.Target = dialog.m_target;
    spot.Title = dialog.m_title;
    return true;
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CHotSpotsDlg, CZelvanDialog);

wxBEGIN_EVENT_TABLE(CHotSpotsDlg, CZelvanDialog)
    EVT_BUTTON(HotSpotsDlgIdAddCircle, CHotSpotsDlg::OnAddCircleClick)
    EVT_BUTTON(HotSpotsDlgIdAddRectangle, CHotSpotsDlg::OnAddRectangleClick)
    EVT_BUTTON(HotSpotsDlgIdAddPolygon, CHotSpotsDlg::OnAddPolygonClick)
    EVT_BUTTON(HotSpotsDlgIdEdit, CHotSpotsDlg::OnEditClick)
    EVT_BUTTON(HotSpotsDlgIdRemove, CHotSpotsDlg::OnRemoveClick)
    EVT_BUTTON(HotSpotsDlgIdMoveUp, CHotSpotsDlg::OnMoveUpClick)
    EVT_BUTTON(HotSpotsDlgIdMoveDown, CHotSpotsDlg::OnMoveDownClick)
wxEND_EVENT_TABLE()

CHotSpotsDlg::CHotSpotsDlg()
    : m_doc(nullptr)
    , m_pageItem(nullptr)
    , m_listCtrl(nullptr)
{
}

CHotSpotsDlg::CHotSpotsDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                           const wxSize& size, long style)
    : CHotSpotsDlg()
{
    Create(parent, id, caption, pos, size, style);
}

void CHotSpotsDlg::CreateControls()
{
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(mainSizer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    mainSizer->Add(inner, 1, wxEXPAND | wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(row, 1, wxEXPAND);

    m_listCtrl = new wxListCtrl(this, HotSpotsDlgIdList, wxDefaultPosition, wxSize(250, 200),
                                wxLC_REPORT | wxLC_SINGLE_SEL);
    m_listCtrl->AppendColumn(_("Shape"));
    m_listCtrl->AppendColumn(_("Appearance"));
    m_listCtrl->AppendColumn(_("URL"));
    CItemListDlg::FitColumns(m_listCtrl, m_columnNeeds);
    // A new size changes the room for the columns, so they are fitted again; Skip lets the
    // control's own size handling run as well.
    m_listCtrl->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        CItemListDlg::FitColumns(m_listCtrl, m_columnNeeds);
    });
    row->Add(m_listCtrl, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    row->Add(buttons, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    buttons->Add(new wxButton(this, HotSpotsDlgIdAddCircle, _("Add Circle...")), 0,
                 wxEXPAND | wxRIGHT | wxTOP | wxBOTTOM, 5);
    const std::pair<int, wxString> others[] = {{HotSpotsDlgIdAddRectangle, _("Add Rectangle...")},
                                               {HotSpotsDlgIdAddPolygon, _("Add Polygon...")},
                                               {HotSpotsDlgIdEdit, _("&Edit...")},
                                               {HotSpotsDlgIdRemove, _("&Remove")},
                                               {HotSpotsDlgIdMoveUp, _("Move &Up")},
                                               {HotSpotsDlgIdMoveDown, _("Move &Down")}};
    for (const auto& button : others)
        buttons->Add(new wxButton(this, button.first, button.second), 0, wxEXPAND | wxALL, 5);

    AddStandardButtons(this, inner, 0);
}

void CHotSpotsDlg::OnInitDialog()
{
    m_listCtrl->DeleteAllItems();
    m_rows.clear();
    // Records beyond MaxHotSpots get no row and therefore are not among those OnOK writes back.
    const size_t count = std::min<size_t>(m_hotSpots.GetCount(), static_cast<size_t>(MaxHotSpots));
    for (size_t i = 0; i < count; ++i)
        AppendRow(std::make_unique<CHotSpot>(m_hotSpots[i]));
}

void CHotSpotsDlg::OnOK()
{
    // The rows hold the full result, so the old contents go first; otherwise the old records would
    // remain in front of the new ones.
    m_hotSpots.Empty();
    for (const auto& spot : m_rows)
        m_hotSpots.Add(*spot);
}

wxString CHotSpotsDlg::ShapeText(const CHotSpot& spot)
{
    switch (spot.Shape)
    {
    case CHotSpot::ShapeCircle:
        return _("Circle");
    case CHotSpot::ShapeRectangle:
        return _("Rectangle");
    case CHotSpot::ShapePolygon:
        return _("Polygon");
    default:
        return wxString();
    }
}

wxString CHotSpotsDlg::AppearanceText(const CHotSpot& spot)
{
    switch (spot.Shape)
    {
    case CHotSpot::ShapeCircle:
        // For a circle Left and Top hold the centre, not an edge, hence x and y in the text.
        return wxString::Format(_("Radius: %d, x:%d, y:%d"), spot.Radius, spot.Left, spot.Top);
    case CHotSpot::ShapeRectangle:
        return wxString::Format(_("Left: %d, Top:%d, Width:%d, Height:%d"), spot.Left, spot.Top, spot.Width,
                                spot.Height);
    case CHotSpot::ShapePolygon:
    {
        // Points 1,2 and 3,4 first give "1,2,3,4,"; the last comma is then removed. A polygon
        // without points gives an empty text, which the check below leaves alone.
        wxString text;
        for (const wxPoint& point : spot.Points)
            text << wxString::Format("%d,%d,", point.x, point.y);
        if (!text.empty())
            text.RemoveLast();
        return text;
    }
    default:
        return wxString();
    }
}

void CHotSpotsDlg::AppendRow(std::unique_ptr<CHotSpot> spot)
{
    // The record goes in first because ShowRow reads m_rows at the new index. Both are appended
    // to, so with two rows present the new one is number 2 in each.
    m_rows.push_back(std::move(spot));
    const long row = m_listCtrl->InsertItem(m_listCtrl->GetItemCount(), wxString());
    ShowRow(row);
}

void CHotSpotsDlg::ShowRow(long row)
{
    const CHotSpot& spot = *m_rows[static_cast<size_t>(row)];
    m_listCtrl->SetItem(row, 0, ShapeText(spot));
    m_listCtrl->SetItem(row, 1, AppearanceText(spot));
    m_listCtrl->SetItem(row, 2, GetDisplayURL(spot.Link, m_doc, m_pageItem));
    // The row is measured after its texts are set and before the columns are fitted, since both
    // calls share m_columnNeeds.
    CItemListDlg::MeasureRow(m_listCtrl, row, m_columnNeeds);
    CItemListDlg::FitColumns(m_listCtrl, m_columnNeeds);
}

bool CHotSpotsDlg::EditRecord(CHotSpot& spot, bool adding)
{
    // preset is false, so a new hotspot opens with the dialog's starting values, while an edited
    // one still gets its own because adding is false.
    return EditHotSpot(this, spot, adding, false, m_doc, m_pageItem);
}

bool CHotSpotsDlg::EditHotSpot(wxWindow* parent, CHotSpot& spot, bool adding, bool preset, CZelvanDoc* doc,
                               CZelvanPageItem* item)
{
    const long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL;
    // Shape has to be set before the call, as it alone decides which dialog opens. Any other value
    // returns false, which the handlers here treat like Cancel.
    switch (spot.Shape)
    {
    case CHotSpot::ShapeCircle:
    {
        CHotSpotAddCircleDlg dialog(parent, 10013, _("Add Circle HotSpot"), wxDefaultPosition, wxDefaultSize, style);
        return RunHotSpotDialog(
            dialog, spot, adding, preset, _("Edit Circle Hotspot"), doc, item,
            [&spot](CHotSpotAddCircleDlg& d) {
                // The centre travels through Left and Top: a circle at 50,50 with radius 25 is
                // stored as Left 50, Top 50, although its left edge is at 25.
                d.m_radius = spot.Radius;
                d.m_x = spot.Left;
                d.m_y = spot.Top;
            },
            [&spot](CHotSpotAddCircleDlg& d) {
                spot.Radius = d.m_radius;
                spot.Left = d.m_x;
                spot.Top = d.m_y;
            });
    }
    case CHotSpot::ShapeRectangle:
    {
        CHotSpotAddRectangleDlg dialog(parent, 10014, _("Add Rectangle HotSpot"), wxDefaultPosition, wxDefaultSize,
                                       style);
        return RunHotSpotDialog(
            dialog, spot, adding, preset, _("Edit Rectangle Hotspot"), doc, item,
            [&spot](CHotSpotAddRectangleDlg& d) {
                d.m_left = spot.Left;
                d.m_top = spot.Top;
                d.m_width = spot.Width;
                d.m_height = spot.Height;
            },
            [&spot](CHotSpotAddRectangleDlg& d) {
                spot.Left = d.m_left;
                spot.Top = d.m_top;
                spot.Width = d.m_width;
                spot.Height = d.m_height;
            });
    }
    case CHotSpot::ShapePolygon:
    {
        CHotSpotAddPolygonDlg dialog(parent, 10015, _("Add Polygon HotSpot"), wxDefaultPosition, wxDefaultSize, style);
        return RunHotSpotDialog(
            dialog, spot, adding, preset, _("Edit Polygon Hotspot"), doc, item,
            [&spot](CHotSpotAddPolygonDlg& d) { d.m_points = spot.Points; },
            [&spot](CHotSpotAddPolygonDlg& d) { spot.Points = d.m_points; });
    }
    default:
        return false;
    }
}

void CHotSpotsDlg::OnAddCircleClick(wxCommandEvent& /*event*/)
{
    // The record is owned here until OK; if the limit is reached or the user cancels, it is freed
    // on return and no row appears.
    auto spot = std::make_unique<CHotSpot>();
    spot->Shape = CHotSpot::ShapeCircle;
    // The limit is tested first, so that at MaxHotSpots rows the dialog does not even open.
    if (m_rows.size() < static_cast<size_t>(MaxHotSpots) && EditRecord(*spot, true))
        AppendRow(std::move(spot));
}

void CHotSpotsDlg::OnAddRectangleClick(wxCommandEvent& /*event*/)
{
    auto spot = std::make_unique<CHotSpot>();
    spot->Shape = CHotSpot::ShapeRectangle;
    if (m_rows.size() < static_cast<size_t>(MaxHotSpots) && EditRecord(*spot, true))
        AppendRow(std::move(spot));
}

void CHotSpotsDlg::OnAddPolygonClick(wxCommandEvent& /*event*/)
{
    auto spot = std::make_unique<CHotSpot>();
    spot->Shape = CHotSpot::ShapePolygon;
    if (m_rows.size() < static_cast<size_t>(MaxHotSpots) && EditRecord(*spot, true))
        AppendRow(std::move(spot));
}

void CHotSpotsDlg::OnEditClick(wxCommandEvent& /*event*/)
{
    const long row = FirstSelectedRow();
    if (row < 0)
        return;
    // The dialog edits a copy, so that Cancel leaves the record as it was.
    CHotSpot edited(*m_rows[static_cast<size_t>(row)]);
    if (!EditRecord(edited, false))
        return;
    *m_rows[static_cast<size_t>(row)] = edited;
    ShowRow(row);
}

void CHotSpotsDlg::OnRemoveClick(wxCommandEvent& /*event*/)
{
    const long row = FirstSelectedRow();
    if (row < 0)
        return;
    m_rows.erase(m_rows.begin() + row);
    m_listCtrl->DeleteItem(row);
}

void CHotSpotsDlg::OnMoveUpClick(wxCommandEvent& /*event*/)
{
    const long row = FirstSelectedRow();
    // This leaves out both the first row and -1, which means that nothing is selected.
    if (row > 0)
        SwapRows(row, row - 1);
}

void CHotSpotsDlg::OnMoveDownClick(wxCommandEvent& /*event*/)
{
    const long row = FirstSelectedRow();
    // With three rows, row 2 stays put, as 2 + 1 is not below 3.
    if (row >= 0 && row + 1 < m_listCtrl->GetItemCount())
        SwapRows(row, row + 1);
}

long CHotSpotsDlg::FirstSelectedRow() const
{
    return m_listCtrl->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void CHotSpotsDlg::SwapRows(long row, long other)
{
    // Only the pointers change places; the list items stay and have their texts rewritten from the
    // records now at those positions.
    std::swap(m_rows[static_cast<size_t>(row)], m_rows[static_cast<size_t>(other)]);
    ShowRow(row);
    ShowRow(other);
    // The selection follows the moved record, so that pressing the same button again moves the
    // same record further.
    m_listCtrl->SetItemState(row, 0, wxLIST_STATE_SELECTED);
    m_listCtrl->SetItemState(other, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}
