#pragma once

#include <wx/object.h>
#include <wx/string.h>

#include "document/ZelvanPage.h"

#include <vector>

class CZelvanPageItem;
class wxSerialize;

// Child nodes of a page-tree node, in order; the holder owns them.
using CArrayPageItem = std::vector<CZelvanPageItem*>;

// A node of the site tree: a page, a folder or a linked external file. Every
// node, folders and files included, carries one page; only page nodes are
// edited and published. Nodes are found by their page id, unique in the
// whole tree.
class CZelvanPageItem : public wxObject
{
public:
    CZelvanPageItem();
    // Deletes every child node with its subtree.
    ~CZelvanPageItem() override;

    CZelvanPageItem(const CZelvanPageItem&) = delete;
    CZelvanPageItem& operator=(const CZelvanPageItem&) = delete;

    // Writes the node and its subtree, or reads them: name, page id, the two
    // flags, the linked file's path (as it is), the children, then the page.
    // Reading appends the children read to Items and points every page read
    // at its node and at the document of this node's page. Returns the
    // archive's IsOk.
    bool Serialize(wxSerialize& archive);

    // The label of the node in the Site Manager: its Name.
    wxString GetDisplayName() const;

    // A node is a page when it is neither a folder nor a linked file.
    bool IsPage() const { return !IsFolder && !IsFile; }

    CArrayPageItem Items;   // child nodes in order; owned
    CZelvanPage Page;       // the node's page
    wxString Name;          // page name without extension, folder name, or linked file name
    int PageID;             // unique in the tree
    bool IsFolder;
    bool IsFile;            // a linked external file
    wxString FilePath;      // path of the linked file

private:
    bool SerializeTree(wxSerialize& archive, int depth);

    wxDECLARE_DYNAMIC_CLASS(CZelvanPageItem);
};
