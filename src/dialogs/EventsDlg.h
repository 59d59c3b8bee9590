#pragma once

#include <wx/dialog.h>

#include "foundation/EventEx.h"

class CZelvanDoc;
class CZelvanPageItem;
class wxListBox;

// The "Events" dialog: the events of an object or a page, one row each. This
// first version lists and removes events; adding and editing come with its
// own growth.
class CEventsDlg : public wxDialog
{
public:
    CEventsDlg(wxWindow* parent, wxWindowID id = 10032, const wxString& caption = wxEmptyString,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    // Lists m_arrEvents.
    void OnInitDialog();
    // Rebuilds m_arrEvents from the rows in row order and closes with wxID_OK.
    void OnOK(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);

    CZelvanDoc* m_pDocument;        // not owned
    CZelvanPageItem* m_pPageItem;   // not owned
    int m_nObjectType;              // tool id of the object kind; 16000 for a page
    CArrayOfEvents m_arrEvents;
    wxListBox* m_pList;

private:
    // The events of the rows, in row order.
    CArrayOfEvents m_rows;
};
