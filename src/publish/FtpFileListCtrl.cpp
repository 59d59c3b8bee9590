/*
 * Draws the remote file list on demand from a vector that the owner keeps. The control asks for
 * text and image by row number, and ShowRows must follow a change of the vector so that count and
 * contents agree again.
 */
#include "publish/FtpFileListCtrl.h"

#include <wx/intl.h>

CFtpFileListCtrl::CFtpFileListCtrl(wxWindow* parent, wxWindowID id, const wxSize& size,
                                   const std::vector<CFtpItemData>* rows)
    : wxListCtrl(parent, id, wxDefaultPosition, size, wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_VIRTUAL),
      m_rows(rows)
{
}

void CFtpFileListCtrl::ShowRows()
{
    SetItemCount(static_cast<long>(m_rows->size()));
    // An unchanged count can still stand for different records, so the rows are redrawn
    // explicitly.
    Refresh();
}

wxString CFtpFileListCtrl::OnGetItemText(long item, long column) const
{
    // The count may briefly be ahead of the vector while the owner removes a record.
    if (item < 0 || static_cast<size_t>(item) >= m_rows->size())
        return wxString();
    const CFtpItemData& row = (*m_rows)[static_cast<size_t>(item)];
    switch (column)
    {
    case 0:
        return row.m_strName;
    case 1:
        if (row.m_strName == "..")
            return _("[UP-DIR]");
        if (row.m_bFolder)
            return _("[SUB-DIR]");
        return wxString::Format("%lld", static_cast<long long>(row.m_nSize));
    case 2:
        return row.m_date.IsValid() ? row.m_date.FormatISODate() + " " + row.m_date.FormatISOTime() : wxString();
    default:
        return wxString();
    }
}

int CFtpFileListCtrl::OnGetItemImage(long item) const
{
    if (item < 0 || static_cast<size_t>(item) >= m_rows->size())
        return -1;
    return (*m_rows)[static_cast<size_t>(item)].m_nImage;
}
