/*
 * Edits a flat menu's records as rows of a list control. OnInitDialog parses each record string of
 * m_items into a heap item and stores its address in the row's item data. The add, edit and remove
 * handlers work on those items, and OnOK writes them back into m_items in row order. Until OnOK
 * runs, m_items still holds the records the dialog opened with. The list control does not own the
 * items, so whatever drops a row must free its item as well.
 */
#include "objectdialogs/menus/NavigationBarItemsDlg.h"

#include "document/ZelvanObject.h"
#include "foundation/DialogFunctions.h"
#include "objectdialogs/menus/MenuBarAddItemDlg.h"
#include "objects/menus/WebNavigationBar.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include <memory>

namespace
{
const CItemListDlg::ListIds NavigationBarItemsIds = {11027, 11151, 11000, 11152, 11153, 11154};
const int NavigationBarItemEditorId = 10022;
const long NavigationBarItemEditorStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;

using NavigationBarItem = CWebNavigationBar::Item;

NavigationBarItem* RowItem(wxListCtrl* list, long row)
{
    // The cast holds because OnInitDialog and AddItem store item addresses in the rows.
    return reinterpret_cast<NavigationBarItem*>(list->GetItemData(row));
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CNavigationBarItemsDlg, CItemListDlg);

CNavigationBarItemsDlg::CNavigationBarItemsDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                               const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

CNavigationBarItemsDlg::~CNavigationBarItemsDlg()
{
    // The default constructor does not call Create, so there may be no list to empty.
    if (!m_pList)
        return;
    for (long row = 0; row < m_pList->GetItemCount(); ++row)
        delete RowItem(m_pList, row);
    // The rows go too, so that none keeps the address of a freed item.
    m_pList->DeleteAllItems();
}

void CNavigationBarItemsDlg::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxEXPAND | wxALL, 5);

    wxArrayString columns;
    columns.Add(_("Name"));
    columns.Add(_("URL"));
    wxBoxSizer* buttons = AddItemList(inner, NavigationBarItemsIds, columns, wxTOP | wxLEFT | wxRIGHT);
    buttons->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_moveUp = wxDynamicCast(FindWindow(NavigationBarItemsIds.moveUp), wxButton);
    m_moveDown = wxDynamicCast(FindWindow(NavigationBarItemsIds.moveDown), wxButton);

    AddStandardButtons(this, inner, 0);
    SetSizer(outer);
}

wxString CNavigationBarItemsDlg::GetLinkDisplay(const wxString& link) const
{
    return GetDisplayURL(link, m_doc, m_pageItem);
}

void CNavigationBarItemsDlg::OnInitDialog()
{
    for (const wxString& record : m_items)
    {
        auto* item = new NavigationBarItem(NavigationBarItem::Read(record));
        AppendRow(RowTexts(*item), reinterpret_cast<wxUIntPtr>(item));
    }
}

void CNavigationBarItemsDlg::OnOK()
{
    m_items.Clear();
    const long count = m_pList->GetItemCount();
    for (long row = 0; row < count; ++row)
    {
        if (const NavigationBarItem* item = RowItem(m_pList, row))
            m_items.Add(item->Write());
    }
}

wxString CNavigationBarItemsDlg::GetUniqueMenuName() const
{
    const long count = m_pList->GetItemCount();
    // With rows "Button 1" and "Button 3", n = 1 is taken and n = 2 gives "Button 2". The
    // comparison is case-sensitive, and count rows can block at most count numbers, so the loop
    // ends.
    for (int n = 1;; ++n)
    {
        const wxString name = wxString::Format("Button %d", n);
        bool taken = false;
        for (long row = 0; row < count && !taken; ++row)
            taken = m_pList->GetItemText(row, 0) == name;
        if (!taken)
            return name;
    }
}

bool CNavigationBarItemsDlg::EditInEditor(CWebNavigationBar::Item& item, bool adding)
{
    CMenuBarAddItemDlg dialog(this, NavigationBarItemEditorId, _("Add Menu Item"), wxDefaultPosition, wxDefaultSize,
                              NavigationBarItemEditorStyle);
    dialog.m_doc = m_doc;
    dialog.m_pageItem = m_pageItem;
    dialog.m_text = item.Text;
    dialog.m_url = item.URL;
    dialog.m_target = item.Target;
    dialog.TransferDataToWindow();
    dialog.Centre(wxBOTH);
    if (!adding)
        dialog.SetTitle(_("Edit Menu Item"));
    dialog.OnInitDialog();
    // Cancel returns before the item is touched, so EditItem can pass the row's own item.
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.OnOK();
    item.Text = dialog.m_text;
    item.URL = dialog.m_url;
    item.Target = dialog.m_target;
    item.Title = dialog.m_text;
    return true;
}

wxArrayString CNavigationBarItemsDlg::RowTexts(const CWebNavigationBar::Item& item) const
{
    wxArrayString texts;
    texts.Add(item.Text);
    texts.Add(GetLinkDisplay(item.URL));
    return texts;
}

void CNavigationBarItemsDlg::AddItem()
{
    // The unique_ptr holds the item until a row takes it over, so Cancel frees it.
    auto item = std::make_unique<NavigationBarItem>();
    item->Text = GetUniqueMenuName();
    if (!EditInEditor(*item, true))
        return;
    // The texts are built in a statement of their own: as arguments of one call, release() could
    // run before RowTexts reads the item, and *item would then dereference null.
    const wxArrayString texts = RowTexts(*item);
    const long row = AppendRow(texts, reinterpret_cast<wxUIntPtr>(item.release()));
    m_pList->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                          wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

void CNavigationBarItemsDlg::EditItem(long row)
{
    NavigationBarItem* item = RowItem(m_pList, row);
    if (item && EditInEditor(*item, false))
        SetRowTexts(row, RowTexts(*item));
}

void CNavigationBarItemsDlg::RemoveItem(long row)
{
    // The item is reached through its row, so it is freed while the index still points to that
    // row.
    delete RowItem(m_pList, row);
    m_pList->DeleteItem(row);
}
