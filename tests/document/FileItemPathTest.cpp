/*
 * Writes a CFileItem to memory under one project path and reads it back under another, checking
 * the stored bytes and the rebuilt path. Each wxSerialize needs its Document set before Serialize,
 * since that supplies the project folder.
 */
#include "support/ArchiveBytes.h"

#include "document/ZelvanDoc.h"
#include "foundation/FileItem.h"
#include "foundation/wxSerialize.h"

#include <wx/mstream.h>

#include <algorithm>

#include <gtest/gtest.h>

// A file tree's source paths follow the project file: stored relative to its
// folder, read back against the folder the project is opened from.
TEST(FileItemPaths, SourcePathIsStoredRelativeToTheProject)
{
    CZelvanDoc doc;
    doc.ProjectPath = "/home/user/sites/shop/shop.zlv";
    CFileItem item;
    item.Name = "price list.pdf";
    item.FileName = "/home/user/sites/shop/files/price list.pdf";

    wxMemoryOutputStream out;
    {
        wxSerialize ar(out);
        ar.Document = &doc;
        ASSERT_TRUE(item.Serialize(ar));
    }
    std::vector<std::uint8_t> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    // The expected text is encoded as an archive string and searched for in the stream, so the
    // test does not depend on where the item stores it.
    ArchiveBytes::Bytes relative;
    ArchiveBytes::PutString(relative, "files/price list.pdf");
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), relative.begin(), relative.end()), bytes.end());

    CZelvanDoc moved;
    moved.ProjectPath = "/media/backup/shop/shop.zlv";
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxSerialize reader(in);
    reader.Document = &moved;
    CFileItem loaded;
    ASSERT_TRUE(loaded.Serialize(reader));
    EXPECT_EQ(loaded.FileName, "/media/backup/shop/files/price list.pdf");
}
