/*
 * Edits the rows of a data set by keeping a report list and an XML document in step, with each
 * list row carrying a pointer to its element. OnInitDialog parses the text into m_dataSet and
 * builds columns and rows from it; adding, editing and removing change the document and the list
 * together; OnOK writes the elements back as text in list order. The pointers in the rows are
 * plain addresses, so an element may be deleted only when its row goes too or is never read again.
 * m_elementNames and m_columnTypes run in parallel, one entry per list column.
 */
#include "objectdialogs/extensions/DataSetDlg.h"

#include "document/ZelvanObject.h"
#include "objectdialogs/extensions/DataSetAddItemDlg.h"
#include "objects/extensions/WebAddon.h"
#include "objects/extensions/WebAddonRows.h"
#include "foundation/StringFunctions.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include <vector>

namespace
{
const CItemListDlg::ListIds DataSetIds = {11027, 11151, 11000, 11152, wxID_NONE, wxID_NONE};
const int DataSetRemoveAllId = 11053;
const int DataSetMoveUpId = 11054;
const int DataSetMoveDownId = 11055;

// A copy of source and its subtree, appended to parent.
void DataSetCopyElement(CXmlDocument& document, CXmlElement* parent, const CXmlElement* source, int depth)
{
    CXmlElement* copy = document.AddElement(parent, source->m_name);
    copy->m_text = source->m_text;
    const wxArrayString& names = source->GetAttributeNames();
    const wxArrayString& values = source->GetAttributeValues();
    for (size_t i = 0; i < names.size() && i < values.size(); ++i)
        copy->SetAttribute(names[i], values[i]);
    // This bounds the recursion. An element at the maximum depth is still copied with its text and
    // attributes, but its children are not.
    if (depth >= CXmlDocument::MaxDepth)
        return;
    for (size_t i = 0; i < source->GetChildCount(); ++i)
        DataSetCopyElement(document, copy, source->GetChild(i), depth + 1);
}
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CDataSetDlg, CItemListDlg);

CDataSetDlg::CDataSetDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CDataSetDlg::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    wxBoxSizer* buttons = AddItemList(outer, DataSetIds, wxArrayString(), wxALL);
    // Several rows can be selected at once, which RemoveItem relies on when it collects the
    // selected rows.
    m_pList->SetSingleStyle(wxLC_SINGLE_SEL, false);
    const wxSize listSize = ConvertDialogToPixels(wxSize(280, 187));
    m_pList->SetMinSize(listSize);
    m_pList->SetSize(listSize);
    if (auto* edit = wxDynamicCast(FindWindow(DataSetIds.edit), wxButton))
        edit->SetLabel(_("Edit..."));

    const struct
    {
        int id;
        const char* label;
        // Typed for this class so that one table can hold both its own handler and those inherited
        // from CItemListDlg; a pointer to a base member converts to a pointer to a derived member.
        void (CDataSetDlg::*handler)(wxCommandEvent&);
    } more[] = {
        {DataSetRemoveAllId, "Re&move All", &CDataSetDlg::OnRemoveAllClick},
        {DataSetMoveUpId, "Move &Up", &CItemListDlg::OnMoveUpClick},
        {DataSetMoveDownId, "Move &Down", &CItemListDlg::OnMoveDownClick},
    };
    for (const auto& entry : more)
    {
        // The table holds plain literals, so the label is translated here, when the button is
        // made.
        buttons->Add(new wxButton(this, entry.id, wxGetTranslation(entry.label)), 0, wxEXPAND | wxALL, 5);
        Bind(wxEVT_BUTTON, entry.handler, this, entry.id);
    }
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxEXPAND | wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxEXPAND | wxALL, 5);
}

// Gives one text per column in column order. A column without a matching child yields an empty
// cell instead of being skipped, since otherwise the later values would move one column to the
// left.
wxArrayString CDataSetDlg::CellTexts(CXmlElement* item)
{
    wxArrayString cells;
    for (size_t column = 0; column < m_elementNames.size(); ++column)
    {
        const CXmlElement* value = CWebAddon::FindChild(item, m_elementNames[column]);
        wxString text = value ? CXmlElement::UnescapeXML(value->m_text) : wxString();
        if (m_columnTypes[column] == 8)
            text = GetDisplayURL(text, m_doc, m_pageItem);
        cells.Add(text);
    }
    return cells;
}

void CDataSetDlg::OnInitDialog()
{
    // The rows go before DeleteContents, because their item data points into m_dataSet. Clearing
    // everything first also lets the method run again without doubling columns or rows.
    m_pList->DeleteAllItems();
    m_pList->DeleteAllColumns();
    m_elementNames.clear();
    m_columnTypes.clear();
    m_dataSet.DeleteContents();
    if (!m_definition)
        return;
    SetLabel(m_definition->GetAttribute("name"));
    for (size_t i = 0; i < m_definition->GetChildCount(); ++i)
    {
        const CXmlElement* column = m_definition->GetChild(i);
        if (!column->m_name.IsSameAs("ITEM", false))
            continue;
        m_pList->AppendColumn(column->GetAttribute("propertyname"));
        m_elementNames.Add(column->GetAttribute("elementname"));
        m_columnTypes.Add(LeadingInteger(column->GetAttribute("type")));
    }
    if (m_elementNames.empty())
        return;

    if (m_dataSet.Parse(m_dataSetText))
    {
        for (size_t i = 0; i < m_dataSet.m_root.GetChildCount(); ++i)
        {
            CXmlElement* item = m_dataSet.m_root.GetChild(i);
            if (item->m_name.IsSameAs("ITEM", false))
                AppendRow(CellTexts(item), reinterpret_cast<wxUIntPtr>(item));
        }
    }
    // Sized by the header too, so that the column titles can be read even when the data set has no
    // rows.
    for (int column = 0; column < m_pList->GetColumnCount(); ++column)
        m_pList->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
}

void CDataSetDlg::OnOK()
{
    if (m_elementNames.empty())
        return;
    // The ITEM elements follow the list's order; other children keep their
    // place ahead of them.
    std::vector<CXmlElement*> items;
    for (long row = 0; row < m_pList->GetItemCount(); ++row)
        items.push_back(reinterpret_cast<CXmlElement*>(m_pList->GetItemData(row)));
    // All elements are detached before the first is put back, so that they end up in list order.
    // With children X, A, B and the list showing B, A, the root is first left with X and then
    // becomes X, B, A.
    for (CXmlElement* item : items)
        m_dataSet.RemoveChild(&m_dataSet.m_root, item);
    for (CXmlElement* item : items)
        m_dataSet.AddChild(&m_dataSet.m_root, item);
    m_dataSet.m_root.m_name = "DATASET";
    m_dataSetText = m_dataSet.Generate();
}

bool CDataSetDlg::RunItemDialog(CXmlDocument& document, CXmlElement* item)
{
    CDataSetAddItemDlg dialog(this, 10007, _("Add Item"), wxDefaultPosition, wxDefaultSize,
                              wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.m_doc = m_doc;
    dialog.m_pageItem = m_pageItem;
    dialog.m_dataSet = &document;
    dialog.m_definition = m_definition;
    dialog.m_item = item;
    // Called after the fields are set, because it reads them to fill the grid.
    dialog.OnInitDialog();
    return dialog.ShowModal() == wxID_OK;
}

void CDataSetDlg::AddItem()
{
    if (m_elementNames.empty())
        return;
    CXmlElement* item = m_dataSet.AddElement(&m_dataSet.m_root, "ITEM");
    if (!RunItemDialog(m_dataSet, item))
    {
        m_dataSet.DeleteElement(item, &m_dataSet.m_root);
        return;
    }
    // The row is added only after OK, so that its cells show the values entered in the dialog and
    // a cancelled item never appears in the list.
    AppendRow(CellTexts(item), reinterpret_cast<wxUIntPtr>(item));
}

void CDataSetDlg::EditItem(long row)
{
    auto* item = reinterpret_cast<CXmlElement*>(m_pList->GetItemData(row));
    if (!item)
        return;
    // The dialog writes every change as it is made: it works on a copy, so
    // that Cancel leaves the row as it was.
    CXmlDocument copy;
    DataSetCopyElement(copy, &copy.m_root, item, 0);
    CXmlElement* edited = copy.m_root.GetChild(0);
    if (!RunItemDialog(copy, edited))
        return;
    // Only the children are exchanged. The element itself stays, so the pointer in the row's item
    // data remains valid.
    while (item->GetChildCount() > 0)
        m_dataSet.DeleteElement(item->GetChild(0), item);
    while (edited->GetChildCount() > 0)
    {
        CXmlElement* child = edited->GetChild(0);
        // A child is detached from copy before m_dataSet takes it, since copy is destroyed when
        // this method returns. Taking child 0 each time empties the element while keeping the
        // order of its children.
        copy.RemoveChild(edited, child);
        m_dataSet.AddChild(item, child);
    }
    SetRowTexts(row, CellTexts(item));
}

void CDataSetDlg::RemoveItem(long /*row*/)
{
    std::vector<long> rows;
    for (long row = 0; row < m_pList->GetItemCount(); ++row)
        if (m_pList->GetItemState(row, wxLIST_STATE_SELECTED) != 0)
            rows.push_back(row);
    // Elements first to last, each then found near the front; rows last to
    // first, so that the numbers stay valid.
    for (long row : rows)
        m_dataSet.DeleteElement(reinterpret_cast<CXmlElement*>(m_pList->GetItemData(row)), &m_dataSet.m_root);
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        m_pList->DeleteItem(*row);
}

void CDataSetDlg::OnRemoveAllClick(wxCommandEvent& /*event*/)
{
    // The elements are deleted while the rows can still supply their pointers; the rows, now
    // pointing to nothing, are dropped right after.
    for (long row = 0; row < m_pList->GetItemCount(); ++row)
        m_dataSet.DeleteElement(reinterpret_cast<CXmlElement*>(m_pList->GetItemData(row)), &m_dataSet.m_root);
    m_pList->DeleteAllItems();
}
