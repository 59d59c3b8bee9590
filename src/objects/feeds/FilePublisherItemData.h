#pragma once

#include <wx/string.h>
#include <wx/treebase.h>

// What a row of the file publisher's tree stands for: one file item without
// its children, which are the row's children.
class CFilePublisherItemData : public wxTreeItemData
{
public:
    CFilePublisherItemData(const wxString& name, const wxString& fileName, bool isFolder);

    wxString Name;
    wxString FileName;  // the source file; empty for a folder
    bool IsFolder;
};
