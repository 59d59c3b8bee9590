#pragma once

#include "transfer/FtpItemData.h"

#include <wx/listctrl.h>

#include <vector>

// The FTP file manager's remote file list: a report-mode list control that
// draws the rows from records kept by the manager instead of holding copies
// of them, so that a folder of hundreds of thousands of entries shows at
// once. Columns: the name with the row's image, the size ("[UP-DIR]" for
// "..", "[SUB-DIR]" for other folders) and the date.
class CFtpFileListCtrl : public wxListCtrl
{
public:
    // The rows must outlive the control; after changing them the owner calls
    // ShowRows.
    CFtpFileListCtrl(wxWindow* parent, wxWindowID id, const wxSize& size, const std::vector<CFtpItemData>* rows);

    // Shows as many rows as there are records and draws them again.
    void ShowRows();

protected:
    wxString OnGetItemText(long item, long column) const override;
    int OnGetItemImage(long item) const override;

private:
    const std::vector<CFtpItemData>* m_rows;
};
