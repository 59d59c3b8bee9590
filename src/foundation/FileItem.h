#pragma once

#include <wx/object.h>
#include <wx/string.h>

#include "foundation/ObjectArray.h"

class wxSerialize;
class CFileItem;

DECLARE_OBJECT_ARRAY(CFileItem, CArrayFileItem);

// A node of a tree of folders and files copied into the published site.
// Copying copies the whole subtree.
class CFileItem : public wxObject
{
public:
    CFileItem();
    CFileItem(const CFileItem& other);
    CFileItem& operator=(const CFileItem& other);
    ~CFileItem() override;

    // Name, source path, folder flag, the number of children and each
    // child's record. True when the whole subtree was written or read.
    virtual bool Serialize(wxSerialize& archive);

    wxString Name;     // folder name, or the file's name as the tree shows it
    wxString FileName; // full path of the source file; empty for a folder
    bool IsFolder;
    CArrayFileItem Items; // children, in order

private:
    bool SerializeTree(wxSerialize& archive, int depth);

    wxDECLARE_DYNAMIC_CLASS(CFileItem);
};
