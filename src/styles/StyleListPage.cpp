/*
 * Builds the list, buttons and preview area of a style page and turns their events into calls of
 * the page's virtual methods. The event table ties the control IDs to handlers, which pass on to
 * AddItem, EditItem, RemoveItem and UpdatePreview of the derived class. A derived page calls
 * CreateControls once its preview exists; before that m_pList is null, and the row helpers here
 * use it unchecked.
 */
#include "styles/StyleListPage.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxBEGIN_EVENT_TABLE(CStyleListPage, wxPanel)
    EVT_BUTTON(CStyleListPage::ID_STYLES_ADD, CStyleListPage::OnAddClick)
    EVT_BUTTON(CStyleListPage::ID_STYLES_EDIT, CStyleListPage::OnEditClick)
    EVT_BUTTON(CStyleListPage::ID_STYLES_REMOVE, CStyleListPage::OnDeleteClick)
    EVT_BUTTON(CStyleListPage::ID_STYLES_COPY, CStyleListPage::OnCopyClick)
    EVT_LIST_ITEM_SELECTED(CStyleListPage::ID_STYLES_LIST, CStyleListPage::OnStylesSelected)
    EVT_LIST_DELETE_ITEM(CStyleListPage::ID_STYLES_LIST, CStyleListPage::OnListDeleteItem)
wxEND_EVENT_TABLE()

CStyleListPage::CStyleListPage(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style)
{
    // Button clicks stay inside the page.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
}

void CStyleListPage::CreateControls(const wxString& heading, wxWindow* preview)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    // Proportion 1 gives the list row the spare height when the page grows; the caption and the
    // preview keep theirs.
    top->Add(listRow, 1, wxEXPAND | wxALL, 5);
    m_pList = new wxListCtrl(this, ID_STYLES_LIST, wxDefaultPosition, ConvertDialogToPixels(wxSize(250, 200)),
                             wxLC_REPORT | wxLC_SINGLE_SEL);
    m_pList->AppendColumn(heading);
    listRow->Add(m_pList, 1, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    listRow->Add(buttons, 0, wxALL, 5);
    const struct
    {
        int id;
        wxString text;
    } buttonTexts[] = {{ID_STYLES_ADD, _("&Add...")},
                       {ID_STYLES_EDIT, _("&Edit...")},
                       {ID_STYLES_COPY, _("&Copy...")},
                       {ID_STYLES_REMOVE, _("&Remove")}};
    // The ID given to each button is what the event table matches, so a new button needs an entry
    // there as well.
    for (const auto& b : buttonTexts)
        buttons->Add(new wxButton(this, b.id, b.text), 0, wxEXPAND | wxALL, 5);

    top->Add(new wxStaticText(this, wxID_STATIC, _("Preview:")), 0, wxALL, 5);
    m_pPreview = preview;
    top->Add(preview, 0, wxEXPAND | wxALL, 5);
    // Takes the page's minimum size from the sizer, so it comes after everything has been added.
    top->SetSizeHints(this);
}

wxString CStyleListPage::ProposeName() const
{
    // With the rows "Style1" and "style3", style1 counts as taken and "style2" is returned. The
    // loop ends because n rows can block at most n names.
    for (int n = 1;; ++n)
    {
        const wxString name = wxString::Format("style%d", n);
        bool taken = false;
        for (int row = 0; row < m_pList->GetItemCount() && !taken; ++row)
            taken = m_pList->GetItemText(row).IsSameAs(name, false);
        if (!taken)
            return name;
    }
}

wxColour CStyleListPage::GetTransparentBackgroundColor() const
{
    wxColour colour = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    // Only a page sitting directly in a wxNotebook can get a themed colour; with another parent,
    // or an invalid colour, the button face stays.
    if (auto* book = wxDynamicCast(GetParent(), wxNotebook))
    {
        const wxColour themed = book->GetThemeBackgroundColour();
        if (themed.IsOk())
            colour = themed;
    }
    return colour;
}

int CStyleListPage::GetSelectedRow() const
{
    // Starting from -1 includes row 0 in the search.
    return static_cast<int>(m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void CStyleListPage::SelectOnly(int row)
{
    for (long i = 0; i < m_pList->GetItemCount(); ++i)
        m_pList->SetItemState(i, 0, wxLIST_STATE_SELECTED);
    m_pList->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // A row just appended is at the end of the list and may lie below the visible part.
    m_pList->EnsureVisible(row);
}

void CStyleListPage::OnAddClick(wxCommandEvent&)
{
    AddItem(false);
}

void CStyleListPage::OnEditClick(wxCommandEvent&)
{
    EditItem();
}

void CStyleListPage::OnDeleteClick(wxCommandEvent&)
{
    RemoveItem();
}

void CStyleListPage::OnCopyClick(wxCommandEvent&)
{
    AddItem(true);
}

void CStyleListPage::OnStylesSelected(wxListEvent& event)
{
    UpdatePreview(static_cast<int>(event.GetIndex()));
    // Skip lets the event go on to other handlers.
    event.Skip();
}

void CStyleListPage::OnListDeleteItem(wxListEvent& event)
{
    event.Skip();
}
