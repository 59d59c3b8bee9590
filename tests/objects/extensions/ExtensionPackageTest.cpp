/*
 * Builds extension packages byte by byte, reads them back through CExtensionPackage, and checks
 * the manifest flag, title, icon and logged warning that result. Most tests shape a ZipBytes,
 * write its reversed archive into a scratch folder and read it with the fixture's single package
 * object. The block-reading test skips the file and hands a plain archive in memory to
 * ReadEntryBlocks. Accepted packages may lack parts, while refused ones must return false and log
 * a reason.
 */
#include "support/TestSupport.h"

#include "objects/extensions/ExtensionPackage.h"
#include "objects/extensions/PackageBytes.h"
#include "support/LogCapture.h"
#include "support/ScratchEnvironment.h"

#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{
class ExtensionPackageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The handler list belongs to the whole process, so one registration serves every later
        // test. IconPng needs the PNG handler to save its picture.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
    }

    // Writes the bytes as a package in the folder and reads it.
    bool Read(const std::string& bytes, const std::string& name = "test.xmz")
    {
        WriteBytes((m_folder / name).string(), bytes);
        // The same m_package serves each call, so a test that reads several packages also checks
        // that nothing remains from the one before.
        return m_package.Read(m_folder.W(name), m_folder.W());
    }
    // The one warning logged while reading, or an empty text.
    wxString Warning() const
    {
        // Texts of several warnings are joined without a separator, so an exact comparison also
        // fails when there is more than one.
        wxString text;
        for (const LogCapture::Entry& entry : m_log.Entries())
            if (entry.level == wxLOG_Warning)
                text << entry.text;
        return text;
    }

    ScratchFolder m_folder{"orvelle-extensions"};
    LogCapture m_log;
    CExtensionPackage m_package;
};

// The attribute is written "Title" here and "title" in other cases; the tests expect both to be
// found.
const char Manifest[] = "<?xml version=\"1.0\"?><extension Title=\"Clock\" version=\"1\"><item/></extension>";

TEST_F(ExtensionPackageTest, ReadsIconAndTitleFromTheTurnedRoundArchive)
{
    ZipBytes zip;
    // The descriptor comes first and has a title of its own, so the test fails if the title is
    // taken from there instead of the manifest.
    zip.Add("clock/descriptor.xmx", "<object title=\"Not this\"/>")
        .Add("clock/manifest.xml", Manifest, true)
        .Add("clock/icon.bmp", IconPng(200, 10, 20), true);
    // The archive starts with the bytes "PK", so the reversed package ends with "KP".
    std::string bytes = zip.Package();
    // The archive's signature bytes (the file's last two) are not needed.
    bytes[bytes.size() - 1] = 'x';
    bytes[bytes.size() - 2] = 'y';

    ASSERT_TRUE(Read(bytes));
    EXPECT_TRUE(m_package.m_bHasManifest);
    EXPECT_EQ(m_package.m_strTitle, "Clock");
    ASSERT_TRUE(m_package.m_icon.IsOk());
    EXPECT_EQ(m_package.m_icon.GetSize(), wxSize(16, 16));
    EXPECT_EQ(m_package.m_icon.GetRed(8, 8), 200);
    EXPECT_EQ(Warning(), "");

    // The entries are read as they come: a count in the end record that
    // lies is not relied on.
    zip.entryCount = 0xFFFF;
    // Package() builds the bytes anew, so the signature is whole again and only the count is
    // false: 65535 claimed for three entries.
    ASSERT_TRUE(Read(zip.Package()));
    EXPECT_EQ(m_package.m_strTitle, "Clock");
}

TEST_F(ExtensionPackageTest, WhatThePackageLacksIsLeftEmpty)
{
    struct Case
    {
        const char* what;
        ZipBytes zip;
        bool manifest;
        const char* title;
        bool icon;
    };
    const Case cases[] = {
        {"no manifest, no icon", ZipBytes().Add("object.xmx", "x"), false, "", false},
        {"empty manifest", ZipBytes().Add("m.xml", ""), true, "", false},
        {"manifest without title", ZipBytes().Add("m.xml", "<extension name=\"a\"/>"), true, "", false},
        {"manifest without element", ZipBytes().Add("m.xml", "just text"), true, "", false},
        {"last manifest decides", ZipBytes().Add("a.xml", Manifest).Add("b.xml", "<e title=\"Second\"/>"), true,
         "Second", false},
        {"icon that is no picture", ZipBytes().Add("icon.bmp", "not a picture"), false, "", false},
        {"icon claiming a huge size", ZipBytes().Add("icon.bmp", IconPng(1, 2, 3, 2000, 1)), false, "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Order matters a little: the case giving "Second" is followed by one expecting no
        // manifest and an empty title, which holds only if Read resets its results.
        ASSERT_TRUE(Read(c.zip.Package()));
        EXPECT_EQ(m_package.m_bHasManifest, c.manifest);
        EXPECT_EQ(m_package.m_strTitle, c.title);
        EXPECT_EQ(m_package.m_icon.IsOk(), c.icon);
    }
}

TEST_F(ExtensionPackageTest, ReadsABmpIconOfAnyLoadableFormat)
{
    wxImage image(16, 16);
    image.SetRGB(wxRect(0, 0, 16, 16), 0, 0, 255);
    wxMemoryOutputStream memory;
    ASSERT_TRUE(image.SaveFile(memory, wxBITMAP_TYPE_BMP));
    std::string bmp(memory.GetLength(), '\0');
    memory.CopyTo(bmp.data(), bmp.size());

    // The other icons hold PNG data under the same name, icon.bmp, so the format has to be found
    // from the content and not from the extension.
    ASSERT_TRUE(Read(ZipBytes().Add("icon.bmp", bmp).Package()));
    ASSERT_TRUE(m_package.m_icon.IsOk());
    EXPECT_EQ(m_package.m_icon.GetBlue(3, 3), 255);
}

TEST_F(ExtensionPackageTest, RefusesBrokenAndHostilePackagesWithAMessage)
{
    const std::string good = ZipBytes().Add("m.xml", Manifest).Add("icon.bmp", IconPng(1, 2, 3)).Package();

    ZipBytes badCrc;
    badCrc.Add("m.xml", Manifest);
    // One flipped bit in the recorded checksum is enough; the data itself stays intact.
    badCrc.entries[0].crc ^= 1;

    ZipBytes sizeTooLarge;
    sizeTooLarge.Add("m.xml", Manifest);
    // Both headers claim nearly 2 GiB, though only the short manifest follows.
    sizeTooLarge.entries[0].size = sizeTooLarge.entries[0].packedSize = 0x7FFFFFF0;

    ZipBytes hugeManifest;
    // One byte over the limit once unpacked, but deflated, so the package file itself stays small.
    hugeManifest.Add("m.xml", std::string(CExtensionPackage::MaxEntryBytes + 1, ' '), true);

    ZipBytes bomb;
    bomb.Add("icon.bmp", std::string(CExtensionPackage::MaxEntryBytes * 2, '\0'), true);

    ZipBytes manyEntries;
    // The "<=" gives MaxEntries + 1 entries, the smallest number over the limit.
    for (size_t i = 0; i <= CExtensionPackage::MaxEntries; ++i)
        manyEntries.Add("e" + std::to_string(i) + ".txt", "");

    struct Case
    {
        const char* what;
        std::string bytes;
        const char* message;
    };
    // The end record is 22 bytes long and stands first in the reversed package, so substr(22)
    // removes exactly that. Names given to Add appear in the message as the package means them;
    // "../../x.txt" stored plain is read as "txt.x/../..", which still holds parent components.
    const Case cases[] = {
        {"empty file", "", "it is too short"},
        {"one byte", "K", "it is too short"},
        {"two bytes", "KP", "it is not a readable archive"},
        {"random bytes", std::string(300, '\x5a'), "it is not a readable archive"},
        {"not turned round", Reversed(good), "it is not a readable archive"},
        {"end record cut off", good.substr(22), "it is not a readable archive"},
        {"central directory cut", good.substr(0, good.size() / 2), "it is not a readable archive"},
        {"entry data damaged", badCrc.Package(), "an entry is damaged or too large"},
        {"sizes beyond the file", sizeTooLarge.Package(), "an entry is damaged or too large"},
        {"manifest too large", hugeManifest.Package(), "an entry is damaged or too large"},
        {"icon unpacking too far", bomb.Package(), "an entry is damaged or too large"},
        {"too many entries", manyEntries.Package(), "it holds too many entries"},
        {"parent folder", ZipBytes().Add("../icon.bmp", IconPng(1, 2, 3)).Package(), "\"../icon.bmp\" is not allowed"},
        {"parent inside", ZipBytes().Add("a/../../m.xml", Manifest).Package(), "\"a/../../m.xml\" is not allowed"},
        {"empty component", ZipBytes().Add("a//m.xml", Manifest).Package(), "\"a//m.xml\" is not allowed"},
        {"backslash", ZipBytes().Add("..\\m.xml", Manifest).Package(), "is not allowed"},
        {"control character", ZipBytes().Add("m\x01.xml", Manifest).Package(), "is not allowed"},
        {"parent folder, stored plain", ZipBytes().AddStored("../../x.txt", "").Package(), "is not allowed"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Without this, a warning left from an earlier case could satisfy the checks below.
        m_log.Clear();
        EXPECT_FALSE(Read(c.bytes));
        EXPECT_TRUE(Warning().Contains(c.message)) << Warning();
        EXPECT_TRUE(Warning().Contains(m_folder.W("test.xmz"))) << Warning();
        EXPECT_FALSE(m_package.m_bHasManifest);
        EXPECT_FALSE(m_package.m_icon.IsOk());
    }
}

// An entry is read in blocks of the size asked for, stored or deflated; a
// refusal of the taker or damaged data ends the reading with false.
TEST_F(ExtensionPackageTest, EntriesAreReadInBlocks)
{
    // 2500 bytes do not divide evenly by 1024: full blocks would leave a last one of 452.
    std::string data;
    for (int i = 0; i < 2500; ++i)
        data += static_cast<char>('a' + i % 26);
    ZipBytes damaged = ZipBytes().AddStored("d", data);
    damaged.entries[0].crc ^= 1;
    const struct
    {
        const char* what;
        std::string archive;
        // Blocks are counted from 0, so 1 refuses the second; 99 is never reached with this data.
        size_t refuseAt; // the taker refuses the block of this number
        bool ok;
    } cases[] = {
        {"stored", ZipBytes().AddStored("d", data).Archive(), 99, true},
        {"deflated", ZipBytes().AddStored("d", data, true).Archive(), 99, true},
        {"empty", ZipBytes().AddStored("d", "").Archive(), 99, true},
        {"refused", ZipBytes().AddStored("d", data).Archive(), 1, false},
        {"damaged", damaged.Archive(), 99, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The stream reads the string's own memory without copying it, so the archive must outlive
        // it.
        wxMemoryInputStream stream(c.archive.data(), c.archive.size());
        wxZipInputStream zip(stream);
        std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
        ASSERT_TRUE(entry && zip.OpenEntry(*entry));
        std::string taken;
        size_t blocks = 0;
        size_t largest = 0;
        const bool ok = CExtensionPackage::ReadEntryBlocks(zip, 1024, [&](const char* block, size_t size) {
            taken.append(block, size);
            largest = std::max(largest, size);
            // The block is appended before the answer is given, so the refused one counts as
            // taken: 1024 + 1024 = 2048 bytes.
            return blocks++ != c.refuseAt;
        });
        EXPECT_EQ(ok, c.ok);
        EXPECT_LE(largest, 1024u);
        // For the damaged entry the taken bytes are left unchecked, since blocks may be handed
        // over before the checksum can be compared at the end.
        if (c.ok)
            EXPECT_EQ(taken, std::string(c.what) == "empty" ? std::string() : data);
        else if (std::string(c.what) == "refused")
            EXPECT_EQ(taken, data.substr(0, 2048));
    }
}

TEST_F(ExtensionPackageTest, RefusesAFileThatCannotBeOpened)
{
    // Calls the package directly because the fixture's Read would first create the file.
    EXPECT_FALSE(m_package.Read(m_folder.W("missing.xmz"), m_folder.W()));
    EXPECT_TRUE(Warning().Contains("it cannot be opened")) << Warning();
}
} // namespace
