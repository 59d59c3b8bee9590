/*
 * Holds a node of the site tree and carries it, with its subtree and page, to or from an archive.
 * SerializeTree handles the node's own fields, then the children, then the node's page, so a
 * parent's page comes after its whole subtree in the stream. Reading must follow the same field
 * order as writing. A failure at any depth stops the walk and is passed up to Serialize.
 */
#include "document/ZelvanPageItem.h"

#include "foundation/ObjectArray.h"
#include "document/ZelvanDoc.h"
#include "foundation/wxSerialize.h"

wxIMPLEMENT_DYNAMIC_CLASS(CZelvanPageItem, wxObject);

CZelvanPageItem::CZelvanPageItem()
    : PageID(0)
    , IsFolder(false)
    , IsFile(false)
{
}

CZelvanPageItem::~CZelvanPageItem()
{
    for (CZelvanPageItem* child : Items)
        delete child;
    Items.clear();
}

wxString CZelvanPageItem::GetDisplayName() const
{
    return Name;
}

bool CZelvanPageItem::Serialize(wxSerialize& archive)
{
    return SerializeTree(archive, 0);
}

bool CZelvanPageItem::SerializeTree(wxSerialize& archive, int depth)
{
    // The starting node has depth 0, so children may nest MaxArchivedTreeDepth levels below it.
    // The bound keeps a damaged record from driving the recursion without end.
    if (depth > MaxArchivedTreeDepth)
    {
        archive.LogError(wxSerialize::ErrorIllegal, wxSerialize::MsgRecordSize);
        return false;
    }

    if (archive.IsStoring())
    {
        archive.WriteString(Name);
        archive.WriteInt(PageID);
        archive.WriteBool(IsFolder);
        archive.WriteBool(IsFile);
        archive.WriteString(FilePath);
        archive.WriteInt(static_cast<int>(Items.size()));
        for (CZelvanPageItem* child : Items)
        {
            if (!child->SerializeTree(archive, depth + 1))
                return false;
        }
    }
    else
    {
        archive.ReadString(Name);
        archive.ReadInt(PageID);
        archive.ReadBool(IsFolder);
        archive.ReadBool(IsFile);
        archive.ReadString(FilePath);
        int count = 0;
        if (!ReadArchivedCount(archive, count))
            return false;
        for (int i = 0; i < count; ++i)
        {
            CZelvanPageItem* child = new CZelvanPageItem;
            child->Page.ParentDocument = Page.ParentDocument;
            child->Page.PageItem = child;
            // The child joins Items before it is read, so a failed read still leaves it owned here
            // and freed by the destructor.
            Items.push_back(child);
            if (!child->SerializeTree(archive, depth + 1))
                return false;
        }
    }

    if (!archive.IsOk())
        return false;
    // The site's own part of the record leaves the pages out.
    if (archive.IsStoring() && archive.Document && !archive.Document->WritesPageRecords())
        return true;
    Page.PageItem = this;
    // A page that cannot be read whole may leave the archive in order (an
    // object class that is no page-object kind): its answer counts.
    const bool pageOk = Page.Serialize(archive);
    return pageOk && archive.IsOk();
}
