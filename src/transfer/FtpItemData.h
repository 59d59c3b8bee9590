#pragma once

#include <wx/datetime.h>
#include <wx/defs.h>
#include <wx/string.h>

// One row of the FTP file manager's remote list; lives exactly as long as
// its row.
struct CFtpItemData
{
    // The name as listed; ".." is the parent folder.
    wxString m_strName;
    // Size in bytes as listed.
    wxLongLong_t m_nSize = 0;
    wxDateTime m_date;
    // True for folders and symbolic links.
    bool m_bFolder = false;
    // 0 for a folder, 1 for a file.
    int m_nImage = 1;
    // The three Unix permission digits as three hexadecimal digits (0x755
    // for rwxr-xr-x).
    unsigned long m_nPermissions = 0;
    // A symbolic link: entered like a folder, deleted like a file.
    bool m_bLink = false;

    // A row as a listing or the manager itself gives it.
    static CFtpItemData Make(const wxString& name, wxLongLong_t size, const wxDateTime& date, bool isFolder,
                             unsigned long permissions, bool isLink)
    {
        CFtpItemData row;
        row.m_strName = name;
        row.m_nSize = size;
        row.m_date = date;
        row.m_bFolder = isFolder;
        row.m_nImage = isFolder ? 0 : 1;
        row.m_nPermissions = permissions;
        row.m_bLink = isLink;
        return row;
    }
};
