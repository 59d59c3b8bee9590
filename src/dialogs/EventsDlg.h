#pragma once

#include "foundation/EventEx.h"
#include "foundation/ItemListDlg.h"

class CAddEventDlg;
class CZelvanDoc;
class CZelvanPageItem;

// The "Events" dialog: the event actions of an object or a page, one row
// each. Rows carry copies of the records; the opener's list changes only
// through OnOK.
class CEventsDlg : public CItemListDlg
{
public:
    CEventsDlg();
    CEventsDlg(wxWindow* parent, wxWindowID id = 10032, const wxString& caption = wxEmptyString,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    // Deletes the rows' records.
    ~CEventsDlg() override;

    void CreateControls() override;

    // One row per event of m_arrEvents.
    void OnInitDialog();
    // Rebuilds m_arrEvents from the rows in row order.
    void OnOK();
    // Appends the event names for the object type and the page's document
    // type to the add-event dialog's names.
    void AddEvents(CAddEventDlg& dialog);

    CArrayOfEvents m_arrEvents;
    CZelvanDoc* m_pDocument;        // not owned
    CZelvanPageItem* m_pPageItem;   // not owned
    int m_nObjectType;              // tool id of the object kind; 16000 for a page

protected:
    // Add and Edit open the add-event dialog; a row owns its record, so
    // Remove deletes it with the row.
    void AddItem() override;
    void EditItem(long row) override;
    void RemoveItem(long row) override;

private:
    // Appends a row owning record.
    void AppendRecord(CEventEx* record);
    // The record's event, action and target, in column order.
    static wxArrayString RowTexts(const CEventEx& record);
    CEventEx* RowRecord(long row) const;
    void DeleteRows();

    wxDECLARE_DYNAMIC_CLASS(CEventsDlg);
};
