#pragma once

#include <wx/ctrlsub.h>
#include <wx/image.h>
#include <wx/validate.h>

#include <memory>
#include <vector>

#include "mainframe/wxToolBoxBase.h"
#include "mainframe/wxToolBoxGroup.h"

// Default window name of the Toolbox: "toolBox".
extern const char wxToolBoxNameStr[];

// The Toolbox: the object tools in collapsible groups. Each row has a text
// and a client-data pointer to the group it belongs to; a row is its group's
// header when its index is the group's m_nRow, else item (row - m_nRow - 1).
class wxToolBox : public wxWindowWithItems<wxToolBoxBase, wxItemContainer>
{
public:
    wxToolBox(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, int n = 0, const wxString choices[] = nullptr,
              long style = 0, const wxValidator& validator = wxDefaultValidator,
              const wxString& name = wxToolBoxNameStr);
    ~wxToolBox() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, int n,
                const wxString choices[], long style, const wxValidator& validator, const wxString& name);

    // A new collapsed group named in capitals; its header row index, or -1
    // when a group of that name (in any case) exists.
    int AddGroup(const wxString& name);
    // The group of that name, ignoring case; null when there is none.
    wxToolBoxGroup* GetGroup(const wxString& name) const;
    // Appends a tool to a group; the group's new item count, or -1 when the
    // group does not exist. XPM and image icons get light grey as their
    // transparent colour; a PNG keeps its own transparency.
    int AddItem(const wxString& group, const wxString& text, const char* const* xpm, int toolId);
    int AddItem(const wxString& group, const wxString& text, const wxImage& image, int toolId);
    int AddItem(const wxString& group, const wxString& text, const void* png, size_t size, int toolId);
    bool Expand(const wxString& group, bool expand) override;
    // Removes item index of the group (and its row); false when either is unknown.
    bool DeleteItem(const wxString& group, int index);
    // Relabels group index as given (no upper-casing) or the first item row
    // of the tool; items of closed groups have no row and are not found.
    // Neither repaints.
    void SetGroupText(int index, const wxString& text);
    void SetText(int toolId, const wxString& text);
    // Enables or disables every item of the tool (and repaints them); a
    // disabled tool is drawn greyed and cannot be chosen or dragged.
    void EnableTool(int toolId, bool enable);
    // False for a disabled tool; true for any other id.
    bool IsToolEnabled(int toolId) const;

    // Highlights the tool's item row; the select tool clears the highlight.
    void SelectTool(int toolId);
    // The tool of the selected item row; -1 for none, a header row, or while
    // SelectTool runs.
    int GetSelectedTool() const;

    size_t GetGroupCount() const { return m_arrGroups.size(); }
    const wxToolBoxGroup* GetGroupAt(size_t index) const { return m_arrGroups[index].get(); }

    // The item container.
    void SetSelection(int n) override { wxVListBox::SetSelection(n); }
    int GetSelection() const override { return wxVListBox::GetSelection(); }
    unsigned int GetCount() const override { return static_cast<unsigned int>(m_arrRowText.size()); }
    wxString GetString(unsigned int n) const override;
    void SetString(unsigned int n, const wxString& text) override;
    void Clear() override { wxItemContainer::Clear(); }
    bool IsEmpty() const { return m_arrRowText.empty(); }

    wxString OnGetItem(size_t row) const override;

protected:
    int DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                      wxClientDataType type) override;
    void DoClear() override;
    void DoDeleteOneItem(unsigned int n) override;
    void DoSetItemClientData(unsigned int n, void* clientData) override;
    void* DoGetItemClientData(unsigned int n) const override;

    RowKind GetRowKind(size_t row) const override;
    int GetRowToolId(size_t row) const override;
    bool IsRowEnabled(size_t row) const override;
    void ToggleRowGroup(size_t row) override;
    void DrawRow(wxDC& dc, const wxRect& rect, size_t row) const override;

private:
    int AddItemWithBitmap(const wxString& group, const wxString& text, const wxBitmap& bitmap, int toolId);
    // The group a row belongs to, or null.
    const wxToolBoxGroup* GetRowGroup(size_t row) const;
    // The item shown in a row, or null for a header or a row without group.
    wxToolBoxItem* GetRowItem(size_t row) const;
    // Adds delta to the header row of every group below the given one.
    void ShiftGroupsBelow(const wxToolBoxGroup* group, int delta);
    void UpdateCount();

    bool m_bSelecting;
    std::vector<wxString> m_arrRowText;
    std::vector<void*> m_arrRowData;
    std::vector<std::unique_ptr<wxToolBoxGroup>> m_arrGroups;
};
