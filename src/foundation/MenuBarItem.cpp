/*
 * Copies menu items and stores or loads them as a tree. Serialize starts at the root, and
 * SerializeTree handles one item's texts, then hands its children to SerializeObjectArray, which
 * calls back into SerializeTree one level deeper.
 */
#include "foundation/MenuBarItem.h"

#include "foundation/wxSerialize.h"

wxIMPLEMENT_DYNAMIC_CLASS(CMenuBarItem, wxObject);

CMenuBarItem::CMenuBarItem() = default;

CMenuBarItem::CMenuBarItem(const CMenuBarItem& other)
    : wxObject()
    , Label(other.Label)
    , URL(other.URL)
    , Target(other.Target)
    , Extra(other.Extra)
    , Text(other.Text)
    , Items(other.Items)
{
}

CMenuBarItem& CMenuBarItem::operator=(const CMenuBarItem& other)
{
    if (this != &other)
    {
        // The source may be one of this item's descendants, which the
        // assignment of Items deletes: take its texts first.
        Label = other.Label;
        URL = other.URL;
        Target = other.Target;
        Extra = other.Extra;
        Text = other.Text;
        // Comes last because it may destroy the source; the array copies the new children before
        // it drops the old.
        Items = other.Items;
    }
    return *this;
}

CMenuBarItem::~CMenuBarItem() = default;

bool CMenuBarItem::Serialize(wxSerialize& archive)
{
    return SerializeTree(archive, 0);
}

bool CMenuBarItem::SerializeTree(wxSerialize& archive, int depth)
{
    // The root is depth 0, so depth 256 still passes and 257 fails the archive, in both
    // directions.
    if (depth > MaxArchivedTreeDepth)
    {
        archive.LogError(wxSerialize::ErrorIllegal, wxSerialize::MsgRecordSize);
        return false;
    }

    auto child = [depth](CMenuBarItem& item, wxSerialize& ar) {
        return item.SerializeTree(ar, depth + 1);
    };

    if (archive.IsStoring())
    {
        archive.WriteString(Label);
        archive.WriteString(URL);
        archive.WriteString(Target);
        archive.WriteString(Extra);
        archive.WriteString(Text);
        return SerializeObjectArray(archive, Items, child);
    }

    // Emptied before the texts are read, so a failed read leaves no old children behind.
    Items.Empty();
    bool ok = archive.ReadString(Label) && archive.ReadString(URL) && archive.ReadString(Target)
              && archive.ReadString(Extra) && archive.ReadString(Text);
    return ok && SerializeObjectArray(archive, Items, child);
}
