#pragma once

#include <wx/dialog.h>

#include "foundation/EventEx.h"

class CAddEventDlg;
class CZelvanDoc;
class CZelvanPageItem;
class wxListCtrl;

// The "Events" dialog: the event actions of an object or a page, one row
// each. Rows carry copies of the records; the opener's list changes only
// through OnOK.
class CEventsDlg : public wxDialog
{
public:
    CEventsDlg();
    CEventsDlg(wxWindow* parent, wxWindowID id = 10032, const wxString& caption = wxEmptyString,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    // Deletes the rows' records.
    ~CEventsDlg() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);
    void CreateControls();

    // One row per event of m_arrEvents.
    void OnInitDialog();
    // Rebuilds m_arrEvents from the rows in row order.
    void OnOK();
    // Appends the event names for the object type and the page's document
    // type to the add-event dialog's names.
    void AddEvents(CAddEventDlg& dialog);

    void OnAddClick(wxCommandEvent& event);
    void OnEditClick(wxCommandEvent& event);
    void OnRemoveClick(wxCommandEvent& event);

    wxListCtrl* m_pList;
    CArrayOfEvents m_arrEvents;
    CZelvanDoc* m_pDocument;        // not owned
    CZelvanPageItem* m_pPageItem;   // not owned
    int m_nObjectType;              // tool id of the object kind; 16000 for a page

private:
    // Appends a row owning record.
    void AppendRow(CEventEx* record);
    // Writes the record's event, action and target into the row.
    void SetRowTexts(long row, const CEventEx& record);
    CEventEx* RowRecord(long row) const;
    long SelectedRow() const;
    void DeleteRows();

    wxDECLARE_DYNAMIC_CLASS(CEventsDlg);
    wxDECLARE_EVENT_TABLE();
};
