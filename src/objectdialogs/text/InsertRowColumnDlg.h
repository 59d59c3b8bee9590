#pragma once

#include "foundation/ZelvanDialog.h"

class wxRadioButton;
class wxStaticText;

// Asks how many rows or columns to insert into a table and on which side of
// the current cell. The opener reads the three fields after OK.
class CInsertRowColumnDlg : public CZelvanDialog
{
public:
    CInsertRowColumnDlg();
    CInsertRowColumnDlg(wxWindow* parent, wxWindowID id = wxID_ANY,
                        const wxString& caption = wxEmptyString,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    void CreateControls() override;

    void OnColumnsSelected(wxCommandEvent& event);
    void OnRowsSelected(wxCommandEvent& event);

    int m_count;
    bool m_columns;     // true: columns; false: rows
    bool m_before;      // true: left of (above) the selection

    wxStaticText* m_countLabel;
    wxRadioButton* m_firstPosition;
    wxRadioButton* m_secondPosition;

private:
    wxDECLARE_DYNAMIC_CLASS(CInsertRowColumnDlg);
    wxDECLARE_EVENT_TABLE();
};
