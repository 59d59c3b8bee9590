/*
 * Keeps a flat list of rows in step with a set of groups that own the tool items. Adding,
 * expanding, collapsing and deleting go through wxItemContainer's Append, Insert and Delete, which
 * end in the Do... methods that edit m_arrRowText and m_arrRowData together. Each group remembers
 * its header's row, so code that inserts or removes rows must also move the headers further down.
 * Drawing, hit handling and tool lookup all go back from a row to its group and item by that
 * arithmetic. Selection is remembered by tool id, because row numbers change.
 */
#include "mainframe/wxToolBox.h"

#include <wx/mstream.h>

#include "dialogs/CommandIds.h"

const char wxToolBoxNameStr[] = "toolBox";

namespace
{
// Pixels of exactly this grey become transparent in the XPM and image icons.
const wxColour MaskColour(192, 192, 192);

// Freezes the control while its rows change; at the end the rows are
// painted once.
class RowChange
{
public:
    explicit RowChange(wxVListBox* list) : m_list(list) { m_list->Freeze(); }
    ~RowChange()
    {
        // Freezes nest: only when the outermost one ends is the refresh made here. UpdateCount
        // skips its own refresh while frozen, so this one has to make up for it.
        m_list->Thaw();
        if (!m_list->IsFrozen())
            m_list->RefreshAll();
    }

private:
    wxVListBox* m_list;
};
} // namespace

wxToolBox::wxToolBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, int n,
                     const wxString choices[], long style, const wxValidator& validator, const wxString& name)
    : m_bSelecting(false)
{
    // Called from the constructor body, so the row methods it reaches through Append are those of
    // this class.
    Create(parent, id, pos, size, n, choices, style, validator, name);
}

wxToolBox::~wxToolBox()
{
    // Client objects are the container's to delete; the rows' own pointers
    // are the groups, which are not.
    if (GetClientDataType() == wxClientData_Object)
    {
        for (void*& data : m_arrRowData)
        {
            delete static_cast<wxClientData*>(data);
            data = nullptr;
        }
    }
    m_arrGroups.clear();
    m_arrRowText.clear();
    m_arrRowData.clear();
}

bool wxToolBox::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, int n,
                       const wxString choices[], long style, const wxValidator& validator, const wxString& name)
{
    if (!wxToolBoxBase::Create(parent, id, pos, size, style, name))
        return false;
    // The choices become rows without a group: their client data is null, so GetRowKind reports
    // RowNone and DrawRow paints nothing for them.
    SetValidator(validator);
    for (int i = 0; i < n; ++i)
        Append(choices[i]);
    return true;
}

int wxToolBox::AddGroup(const wxString& name)
{
    if (GetGroup(name))
        return -1;
    auto group = std::make_unique<wxToolBoxGroup>();
    group->m_strName = name.Upper();
    // Rows keep this raw pointer. It stays valid when m_arrGroups grows, because the vector moves
    // only the unique_ptrs and not the groups.
    wxToolBoxGroup* added = group.get();
    m_arrGroups.push_back(std::move(group));
    RowChange change(this);
    // The header's row is known only after Append returns; the freeze holds back painting until it
    // is stored.
    added->m_nRow = Append(name, static_cast<void*>(added));
    return added->m_nRow;
}

wxToolBoxGroup* wxToolBox::GetGroup(const wxString& name) const
{
    for (const std::unique_ptr<wxToolBoxGroup>& group : m_arrGroups)
    {
        if (group->m_strName.IsSameAs(name, false))
            return group.get();
    }
    return nullptr;
}

int wxToolBox::AddItem(const wxString& group, const wxString& text, const char* const* xpm, int toolId)
{
    const wxImage image(xpm);
    wxBitmap bitmap(image);
    // The bitmap takes ownership of the mask.
    if (bitmap.IsOk())
        bitmap.SetMask(new wxMask(wxBitmap(xpm), MaskColour));
    return AddItemWithBitmap(group, text, bitmap, toolId);
}

int wxToolBox::AddItem(const wxString& group, const wxString& text, const wxImage& image, int toolId)
{
    wxBitmap bitmap;
    if (image.IsOk())
    {
        bitmap = wxBitmap(image);
        bitmap.SetMask(new wxMask(wxBitmap(image), MaskColour));
    }
    return AddItemWithBitmap(group, text, bitmap, toolId);
}

int wxToolBox::AddItem(const wxString& group, const wxString& text, const void* png, size_t size, int toolId)
{
    wxMemoryInputStream stream(png, size);
    wxImage image;
    wxBitmap bitmap;
    {
        // Silences wxWidgets' log messages while decoding. Data that fails to load leaves an
        // invalid bitmap, but the item is still added; DrawItem then draws only its text.
        wxLogNull quiet;
        if (image.LoadFile(stream, wxBITMAP_TYPE_PNG))
            bitmap = wxBitmap(image);
    }
    return AddItemWithBitmap(group, text, bitmap, toolId);
}

int wxToolBox::AddItemWithBitmap(const wxString& groupName, const wxString& text, const wxBitmap& bitmap, int toolId)
{
    wxToolBoxGroup* group = GetGroup(groupName);
    if (!group)
        return -1;
    // The item is stored even while its group is closed; it gets a row only when Expand opens the
    // group.
    group->m_arrItems.push_back(std::make_unique<wxToolBoxItem>(text, bitmap, toolId));
    const int count = static_cast<int>(group->m_arrItems.size());
    if (group->m_bExpanded)
    {
        RowChange change(this);
        // With the header at row 2 and this as the third item, the row is 2 + 3 = 5, which
        // GetRowItem maps back to item index 5 - 2 - 1 = 2.
        Insert(text, group->m_nRow + count, static_cast<void*>(group));
        ShiftGroupsBelow(group, 1);
    }
    return count;
}

// Opens or closes a group by inserting or removing one row per item, then moves the headers below.
// Returns false only for an unknown group; a group already in the wanted state counts as success.
bool wxToolBox::Expand(const wxString& name, bool expand)
{
    wxToolBoxGroup* group = GetGroup(name);
    if (!group)
        return false;
    if (group->m_bExpanded == expand)
        return true;
    group->m_bExpanded = expand;
    {
        RowChange change(this);
        const int count = static_cast<int>(group->m_arrItems.size());
        if (expand)
        {
            if (count > 0)
            {
                wxArrayString texts;
                // The row texts stay empty because DrawRow takes the label from the item itself.
                texts.Add(wxString(), count);
                std::vector<void*> data(count, static_cast<void*>(group));
                Insert(texts, group->m_nRow + 1, data.data());
            }
            ShiftGroupsBelow(group, count);
        }
        else
        {
            const unsigned int row = group->m_nRow + 1;
            // The row index stays fixed, since each deletion pulls the next row up: with the
            // header at 2 and three items, row 3 is deleted three times. The next header ends the
            // loop because it carries a different group pointer.
            while (row < GetCount() && m_arrRowData[row] == group)
                Delete(row);
            ShiftGroupsBelow(group, -count);
        }
    }
    // Looks up the tool's row again. Closing its group removes the highlight but keeps
    // m_nSelectedTool, so opening the group later brings the highlight back.
    SelectTool(m_nSelectedTool);
    return true;
}

bool wxToolBox::DeleteItem(const wxString& name, int index)
{
    wxToolBoxGroup* group = GetGroup(name);
    if (!group || index < 0 || index >= static_cast<int>(group->m_arrItems.size()))
        return false;
    if (group->m_bExpanded)
    {
        RowChange change(this);
        // With the header at row 5, item 1 is row 7; a header at row 9 then moves to 8. The item
        // itself is erased last, and for a closed group that is the only step.
        const int removed = group->m_nRow + 1 + index;
        Delete(removed);
        for (const std::unique_ptr<wxToolBoxGroup>& other : m_arrGroups)
        {
            if (other->m_nRow > removed)
                --other->m_nRow;
        }
    }
    group->m_arrItems.erase(group->m_arrItems.begin() + index);
    return true;
}

void wxToolBox::SetGroupText(int index, const wxString& text)
{
    // The new text is also the name GetGroup matches from now on, so later calls must use it.
    if (index >= 0 && index < static_cast<int>(m_arrGroups.size()))
        m_arrGroups[index]->m_strName = text;
}

void wxToolBox::SetText(int toolId, const wxString& text)
{
    for (size_t row = 0; row < m_arrRowText.size(); ++row)
    {
        wxToolBoxItem* item = GetRowItem(row);
        if (item && item->m_nToolId == toolId)
        {
            item->m_strText = text;
            return;
        }
    }
}

void wxToolBox::SelectTool(int toolId)
{
    // Ignores a nested call made while the selection is being changed below.
    if (m_bSelecting)
        return;
    // Kept even if no row is found, so that Expand can highlight the tool once its row exists.
    m_nSelectedTool = toolId;
    if (toolId == ID_TOOL_SELECT)
    {
        SetSelection(wxNOT_FOUND);
        return;
    }
    m_bSelecting = true;
    int found = wxNOT_FOUND;
    for (size_t row = 0; row < m_arrRowText.size(); ++row)
    {
        wxToolBoxItem* item = GetRowItem(row);
        if (item && item->m_nToolId == toolId)
        {
            found = static_cast<int>(row);
            break;
        }
    }
    SetSelection(found);
    m_bSelecting = false;
}

int wxToolBox::GetSelectedTool() const
{
    if (m_bSelecting)
        return -1;
    const int row = GetSelection();
    if (row == wxNOT_FOUND)
        return -1;
    wxToolBoxItem* item = GetRowItem(row);
    return item ? item->m_nToolId : -1;
}

wxString wxToolBox::GetString(unsigned int n) const
{
    return n < m_arrRowText.size() ? m_arrRowText[n] : wxString();
}

void wxToolBox::SetString(unsigned int n, const wxString& text)
{
    if (n >= m_arrRowText.size())
        return;
    m_arrRowText[n] = text;
    RefreshRow(n);
}

wxString wxToolBox::OnGetItem(size_t row) const
{
    return GetString(static_cast<unsigned int>(row));
}

// Inserts texts and client data at the same positions so that both vectors stay equally long.
// Returns the index of the last new row, which Append hands on to AddGroup.
int wxToolBox::DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                             wxClientDataType type)
{
    if (pos > m_arrRowText.size() || items.IsEmpty())
        return -1;
    const unsigned int count = items.GetCount();
    for (unsigned int i = 0; i < count; ++i)
    {
        m_arrRowText.insert(m_arrRowText.begin() + pos + i, items[i]);
        m_arrRowData.insert(m_arrRowData.begin() + pos + i, clientData ? clientData[i] : nullptr);
    }
    // Shift the list's selection with the rows, so a highlighted item keeps
    // its highlight when rows open above it.
    const int selected = wxVListBox::GetSelection();
    // The count has to grow before the selection is set, as the shifted index may lie beyond the
    // old end. With row 4 selected, inserting 3 rows at 2 selects row 7, while inserting them at 5
    // leaves 4.
    UpdateCount();
    if (selected != wxNOT_FOUND)
        wxVListBox::SetSelection(selected >= static_cast<int>(pos) ? selected + static_cast<int>(count) : selected);
    return static_cast<int>(pos + count - 1);
}

void wxToolBox::DoClear()
{
    m_arrRowText.clear();
    m_arrRowData.clear();
    UpdateCount();
}

void wxToolBox::DoDeleteOneItem(unsigned int n)
{
    if (n >= m_arrRowText.size())
        return;
    const int selected = wxVListBox::GetSelection();
    m_arrRowText.erase(m_arrRowText.begin() + n);
    m_arrRowData.erase(m_arrRowData.begin() + n);
    UpdateCount();
    // Deleting the selected row clears the selection; deleting one above it moves the selection
    // up, so 4 becomes 3 when row 1 goes.
    if (selected == static_cast<int>(n))
        wxVListBox::SetSelection(wxNOT_FOUND);
    else if (selected != wxNOT_FOUND)
        wxVListBox::SetSelection(selected > static_cast<int>(n) ? selected - 1 : selected);
}

void wxToolBox::DoSetItemClientData(unsigned int n, void* clientData)
{
    if (n < m_arrRowData.size())
        m_arrRowData[n] = clientData;
}

void* wxToolBox::DoGetItemClientData(unsigned int n) const
{
    return n < m_arrRowData.size() ? m_arrRowData[n] : nullptr;
}

void wxToolBox::UpdateCount()
{
    // Setting the count drops the list's selection.
    wxVListBox::SetItemCount(m_arrRowText.size());
    if (!IsFrozen())
        RefreshAll();
}

wxToolBoxBase::RowKind wxToolBox::GetRowKind(size_t row) const
{
    const wxToolBoxGroup* group = GetRowGroup(row);
    if (!group)
        return RowNone;
    // Tested first because GetRowItem gives null for a header too.
    if (static_cast<int>(row) == group->m_nRow)
        return RowHeader;
    return GetRowItem(row) ? RowItem : RowNone;
}

bool wxToolBox::IsRowEnabled(size_t row) const
{
    wxToolBoxItem* item = GetRowItem(row);
    // Headers and rows without an item count as enabled.
    return !item || item->m_bEnabled;
}

void wxToolBox::EnableTool(int toolId, bool enable)
{
    // Walks the groups and not the rows, so items in closed groups change as well.
    for (const std::unique_ptr<wxToolBoxGroup>& group : m_arrGroups)
        for (const auto& item : group->m_arrItems)
            if (item->m_nToolId == toolId)
                item->m_bEnabled = enable;
    RefreshAll();
}

bool wxToolBox::IsToolEnabled(int toolId) const
{
    for (const std::unique_ptr<wxToolBoxGroup>& group : m_arrGroups)
        for (const auto& item : group->m_arrItems)
            if (item->m_nToolId == toolId && !item->m_bEnabled)
                return false;
    return true;
}

int wxToolBox::GetRowToolId(size_t row) const
{
    wxToolBoxItem* item = GetRowItem(row);
    return item ? item->m_nToolId : -1;
}

void wxToolBox::ToggleRowGroup(size_t row)
{
    const wxToolBoxGroup* group = GetRowGroup(row);
    // Expand looks the group up again by name and also restores the tool highlight.
    if (group)
        Expand(group->m_strName, !group->m_bExpanded);
}

void wxToolBox::DrawRow(wxDC& dc, const wxRect& rect, size_t row) const
{
    const wxToolBoxGroup* group = GetRowGroup(row);
    if (!group)
        return;
    // Labels come from the group and item objects, not from the stored row texts.
    if (static_cast<int>(row) == group->m_nRow)
    {
        DrawGroup(dc, rect, group->m_strName, group->m_bExpanded);
        return;
    }
    if (wxToolBoxItem* item = GetRowItem(row))
        DrawItem(dc, rect, item->m_strText, item->m_pBitmap.get(), IsSelected(row), item->m_bEnabled);
}

const wxToolBoxGroup* wxToolBox::GetRowGroup(size_t row) const
{
    // Rows carry groups unless a caller stored client objects instead.
    if (GetClientDataType() == wxClientData_Object)
        return nullptr;
    return static_cast<const wxToolBoxGroup*>(DoGetItemClientData(static_cast<unsigned int>(row)));
}

wxToolBoxItem* wxToolBox::GetRowItem(size_t row) const
{
    const wxToolBoxGroup* group = GetRowGroup(row);
    // Rejects the header and rows above it before the unsigned subtraction below, which would
    // otherwise wrap round to a huge index.
    if (!group || static_cast<int>(row) <= group->m_nRow)
        return nullptr;
    const size_t index = row - group->m_nRow - 1;
    // Header at 4 and row 6 give item 1; a row past the group's last item gives null.
    return index < group->m_arrItems.size() ? group->m_arrItems[index].get() : nullptr;
}

void wxToolBox::ShiftGroupsBelow(const wxToolBoxGroup* group, int delta)
{
    for (const std::unique_ptr<wxToolBoxGroup>& other : m_arrGroups)
    {
        // The group's own header stays put. With headers at 0, 1 and 2, opening the first with
        // three items moves the others to 4 and 5; closing it with -3 moves them back.
        if (other->m_nRow > group->m_nRow)
            other->m_nRow += delta;
    }
}
