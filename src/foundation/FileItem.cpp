/*
 * Copies and archives a tree of folders and files. Serialize starts SerializeTree at depth 0,
 * which handles one node's own fields and then calls itself for each child through
 * SerializeObjectArray. Every level reports failure upwards.
 */
#include "foundation/FileItem.h"

#include "foundation/ArchiveDocumentHooks.h"
#include "foundation/wxSerialize.h"

wxIMPLEMENT_DYNAMIC_CLASS(CFileItem, wxObject);

namespace
{
// Stored relative to the project file's folder when the archive has a
// document; as it is otherwise.
bool SerializeSourcePath(wxSerialize& archive, wxString& path)
{
    // Both the document and an installed hook are needed; without either one the path is stored
    // unchanged.
    if (archive.Document && CArchiveDocumentHooks::SerializeFileName)
        return CArchiveDocumentHooks::SerializeFileName(*archive.Document, archive, path);
    return archive.IsStoring() ? archive.WriteString(path) : archive.ReadString(path);
}
} // namespace

CFileItem::CFileItem()
    : IsFolder(false)
{
}

CFileItem::CFileItem(const CFileItem& other)
    : wxObject()
    , Name(other.Name)
    , FileName(other.FileName)
    , IsFolder(other.IsFolder)
    , Items(other.Items)
{
}

CFileItem& CFileItem::operator=(const CFileItem& other)
{
    if (this != &other)
    {
        // The source may be one of this node's descendants, which the
        // assignment of Items deletes: take its fields first.
        Name = other.Name;
        FileName = other.FileName;
        IsFolder = other.IsFolder;
        Items = other.Items;
    }
    return *this;
}

CFileItem::~CFileItem() = default;

bool CFileItem::Serialize(wxSerialize& archive)
{
    return SerializeTree(archive, 0);
}

bool CFileItem::SerializeTree(wxSerialize& archive, int depth)
{
    // Limits the recursion when writing and reading, so a damaged archive cannot exhaust the
    // stack. A node exactly at the limit is still accepted.
    if (depth > MaxArchivedTreeDepth)
    {
        archive.LogError(wxSerialize::ErrorIllegal, wxSerialize::MsgRecordSize);
        return false;
    }

    // Carries the depth along, so each child counts as one level below this node.
    auto child = [depth](CFileItem& item, wxSerialize& ar) {
        return item.SerializeTree(ar, depth + 1);
    };

    if (archive.IsStoring())
    {
        archive.WriteString(Name);
        SerializeSourcePath(archive, FileName);
        archive.WriteBool(IsFolder);
        return SerializeObjectArray(archive, Items, child);
    }

    // Earlier children go first, so a reused node does not keep them even when a read below fails.
    Items.Empty();
    // Reads in the order of writing and stops at the first failure.
    bool ok = archive.ReadString(Name) && SerializeSourcePath(archive, FileName)
              && archive.ReadBool(IsFolder);
    return ok && SerializeObjectArray(archive, Items, child);
}
