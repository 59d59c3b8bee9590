#pragma once

#include <wx/panel.h>

class wxListCtrl;
class wxListEvent;

// What the pages of the "Style Manager" share: a one-column list of named
// items with Add, Edit, Copy and Remove buttons beside it and a preview
// under it. Each page keeps its own items in step with the rows.
class CStyleListPage : public wxPanel
{
public:
    enum
    {
        ID_STYLES_LIST = 11072,
        ID_STYLES_ADD = 11151,
        ID_STYLES_EDIT = 11000,
        ID_STYLES_COPY = 11107,
        ID_STYLES_REMOVE = 11152,
        ID_STYLES_PREVIEW = 11056
    };

    // Adds a new item, or a copy of the selected one.
    virtual void AddItem(bool copy) = 0;
    // Edits the selected item.
    virtual void EditItem() = 0;
    // Removes the selected item.
    virtual void RemoveItem() = 0;
    // Shows a row's item in the preview; -1 for none.
    virtual void UpdatePreview(int row) = 0;

    // The first of style1, style2, ... that no row has (ignoring case).
    wxString ProposeName() const;
    // The colour behind an item without a background: the book's themed
    // page colour, else the button face.
    wxColour GetTransparentBackgroundColor() const;

    // The selected row, or -1.
    int GetSelectedRow() const;
    // Makes row the only selected row and brings it into view.
    void SelectOnly(int row);

    void OnAddClick(wxCommandEvent& event);
    void OnEditClick(wxCommandEvent& event);
    void OnDeleteClick(wxCommandEvent& event);
    void OnCopyClick(wxCommandEvent& event);
    void OnStylesSelected(wxListEvent& event);
    void OnListDeleteItem(wxListEvent& event);

    wxListCtrl* m_pList = nullptr;
    wxWindow* m_pPreview = nullptr;

protected:
    CStyleListPage(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    // Builds the list (one column with the heading), the buttons and the
    // "Preview:" caption; the preview, made by the page, goes in the last
    // row, stretched across.
    void CreateControls(const wxString& heading, wxWindow* preview);

private:
    wxDECLARE_EVENT_TABLE();
};
