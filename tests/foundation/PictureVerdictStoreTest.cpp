// The damage checks' verdicts kept between sessions: used only for the same
// file with the same bytes, read from a file that may be damaged, crafted
// or a link, written without following a link.

#include "foundation/PictureVerdictStore.h"
#include "foundation/ContentHash.h"
#include "foundation/PictureHeader.h"
#include "foundation/ShadowBlur.h"

#include "support/PictureBytes.h"
#include "support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <wx/arrstr.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace PictureBytes;

namespace
{
// Installs a store of the file for the damage checks while it lives, as a
// new session does: the answers of the session so far are forgotten.
class PictureVerdictSession
{
public:
    explicit PictureVerdictSession(const wxString& file)
        : m_store(std::make_shared<CPictureVerdictStore>(file))
    {
        ForgetDamagedPictureAnswers();
        CPictureVerdictStore::Install(m_store);
    }
    ~PictureVerdictSession()
    {
        CPictureVerdictStore::Install(nullptr);
        ForgetDamagedPictureAnswers();
    }
    CPictureVerdictStore& Store() { return *m_store; }

private:
    std::shared_ptr<CPictureVerdictStore> m_store;
};

std::string PictureVerdictTestRead(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string PictureVerdictLittleEndian(std::uint64_t value, int size)
{
    std::string bytes;
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>(value >> (8 * i));
    return bytes;
}

// A store's bytes closed with their checksum.
std::string PictureVerdictSigned(const std::string& body)
{
    CContentHash sum;
    sum.Update(body.data(), body.size());
    return body + PictureVerdictLittleEndian(sum.Digest(), 8);
}

std::string PictureVerdictEntry(const std::string& path, long long maxPixels, unsigned long long size,
                                long long modified, std::uint64_t hash, unsigned flags)
{
    return PictureVerdictLittleEndian(path.size(), 2) + path + PictureVerdictLittleEndian(maxPixels, 8) +
           PictureVerdictLittleEndian(size, 8) + PictureVerdictLittleEndian(modified, 8) +
           PictureVerdictLittleEndian(hash, 8) + PictureVerdictLittleEndian(flags, 1);
}

long long PictureVerdictModified(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return 0;
    return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

// Writes bytes over the file in place and puts its modification time back.
bool PictureVerdictRewrite(const std::string& path, const std::string& bytes)
{
    struct stat before;
    if (stat(path.c_str(), &before) != 0 || !WriteFile(path, bytes))
        return false;
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}
} // namespace

// A verdict found in one session is used in the next without decoding the
// picture again, the damaged one's as well as the sound one's.
TEST(PictureVerdictStore, NextSessionUsesTheVerdictsWithoutDecoding)
{
    ScratchFolder folder;
    const std::string png = BlackPng(16, 16);
    ASSERT_TRUE(WriteFile((folder / "sound.png").string(), png));
    ASSERT_TRUE(WriteFile((folder / "cut.png").string(), png.substr(0, 45)));
    wxArrayString pictures;
    pictures.Add(folder.W("sound.png"));
    pictures.Add(folder.W("cut.png"));
    const wxString file = folder.W("config/picture-checks");
    {
        PictureVerdictSession first(file);
        const unsigned long long decodes = DamageChecksDecoded();
        FindDamagedPictures(pictures);
        EXPECT_EQ(DamageChecksDecoded() - decodes, 2u);
        EXPECT_FALSE(IsDamagedPicture(pictures[0]));
        EXPECT_TRUE(IsDamagedPicture(pictures[1]));
    }
    PictureVerdictSession second(file);
    EXPECT_EQ(second.Store().Count(), 2u);
    const unsigned long long decodes = DamageChecksDecoded();
    FindDamagedPictures(pictures);
    EXPECT_FALSE(IsDamagedPicture(pictures[0]));
    EXPECT_TRUE(IsDamagedPicture(pictures[1]));
    EXPECT_EQ(DamageChecksDecoded(), decodes);
    // Without a store, the next session decodes again.
    CPictureVerdictStore::Install(nullptr);
    ForgetDamagedPictureAnswers();
    FindDamagedPictures(pictures);
    EXPECT_EQ(DamageChecksDecoded() - decodes, 2u);
}

// A file given other bytes of the same size, with its modification time put
// back, is checked again: in the next session (its bytes' hash differs) and
// in the same one (its status change time differs).
TEST(PictureVerdictStore, FileWithOtherBytesOfTheSameSizeAndTimeIsCheckedAgain)
{
    ScratchFolder folder;
    const std::string png = BlackPng(16, 16);
    const std::string damaged = png.substr(0, png.size() - 16) + std::string(16, 'x');
    ASSERT_EQ(damaged.size(), png.size());
    const std::string path = (folder / "picture.png").string();
    const wxString file = folder.W("picture-checks");
    for (const bool nextSession : {true, false})
    {
        SCOPED_TRACE(nextSession ? "next session" : "same session");
        ASSERT_TRUE(WriteFile(path, png));
        PictureVerdictSession session(file);
        EXPECT_FALSE(IsDamagedPicture(path));
        session.Store().Save();
        const long long modified = PictureVerdictModified(path);
        ASSERT_TRUE(PictureVerdictRewrite(path, damaged));
        ASSERT_EQ(PictureVerdictModified(path), modified);
        std::unique_ptr<PictureVerdictSession> next;
        if (nextSession)
            next = std::make_unique<PictureVerdictSession>(file);
        const unsigned long long decodes = DamageChecksDecoded();
        EXPECT_TRUE(IsDamagedPicture(path));
        EXPECT_EQ(DamageChecksDecoded() - decodes, 1u);
    }
}

// A store file that is damaged, cut short, too large, crafted or no regular
// file is ignored whole: the store starts empty, the pictures are decoded,
// and the next save writes a sound file in its place.
TEST(PictureVerdictStore, DamagedOrCraftedFileIsIgnored)
{
    ScratchFolder folder;
    const std::string png = BlackPng(16, 16);
    const std::string picture = (folder / "cut.png").string();
    ASSERT_TRUE(WriteFile(picture, png.substr(0, 45)));
    const wxString file = folder.W("picture-checks");
    std::string sound;
    {
        PictureVerdictSession session(file);
        EXPECT_TRUE(IsDamagedPicture(picture));
        ASSERT_TRUE(session.Store().Save());
        sound = PictureVerdictTestRead(file.ToStdString());
    }
    ASSERT_GT(sound.size(), 30u);
    const std::string head = sound.substr(0, 8);
    const std::string seed = sound.substr(8, 8);
    std::uint64_t seedValue = 0;
    for (int i = 7; i >= 0; --i)
        seedValue = (seedValue << 8) | static_cast<unsigned char>(seed[static_cast<size_t>(i)]);
    std::uint64_t hash = 0;
    unsigned long long size = 0;
    ASSERT_TRUE(CContentHash::OfFile(picture, seedValue, hash, size));
    const long long modified = PictureVerdictModified(picture);
    // The picture's exact key, claimed sound.
    const std::string claim = PictureVerdictEntry(picture, MaxPaintPixels, size, modified, hash, 0);
    auto crafted = [&](std::uint64_t count, const std::string& entries) {
        return PictureVerdictSigned(head + seed + PictureVerdictLittleEndian(count, 4) + entries);
    };
    // The crafted claim is trusted when whole: the cases below differ from
    // it in one way each.
    {
        ASSERT_TRUE(WriteFile(file.ToStdString(), crafted(1, claim)));
        PictureVerdictSession session(file);
        EXPECT_EQ(session.Store().Count(), 1u);
        EXPECT_FALSE(IsDamagedPicture(picture));
    }
    std::string flipped = sound;
    flipped[flipped.size() / 2] ^= 0x01;
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"cut short", sound.substr(0, sound.size() - 1)},
        {"header only", sound.substr(0, 20)},
        {"one byte changed", flipped},
        {"another form", "XRVPVC01" + sound.substr(8)},
        // Verdicts of a reader that refused what this one reads.
        {"the previous reader's verdicts",
         PictureVerdictSigned("ORVPVC01" + seed + PictureVerdictLittleEndian(1, 4) + claim)},
        {"a byte more", sound + "x"},
        {"too large", crafted(1, claim + std::string(CPictureVerdictStore::MaxFileBytes, '\0'))},
        {"more entries than it holds", crafted(2, claim)},
        {"a count over the bound", crafted(0xFFFFFFFFu, claim)},
        {"fewer entries than it holds", crafted(0, claim)},
        {"an empty name", crafted(1, PictureVerdictEntry("", MaxPaintPixels, size, modified, hash, 0))},
        {"a name over the bound", crafted(1, PictureVerdictLittleEndian(60000, 2) + std::string(60000, 'a') +
                                                 claim.substr(2 + picture.size()))},
        {"unknown flags", crafted(1, PictureVerdictEntry(picture, MaxPaintPixels, size, modified, hash, 4))},
        {"the same name twice", crafted(2, claim + claim)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFile(file.ToStdString(), c.bytes));
        {
            PictureVerdictSession session(file);
            EXPECT_EQ(session.Store().Count(), 0u);
            const unsigned long long decodes = DamageChecksDecoded();
            EXPECT_TRUE(IsDamagedPicture(picture));
            EXPECT_EQ(DamageChecksDecoded() - decodes, 1u);
            EXPECT_TRUE(session.Store().Save());
        }
        PictureVerdictSession rebuilt(file);
        EXPECT_EQ(rebuilt.Store().Count(), 1u);
    }
    // A claim for the picture that differs from its key in one field is no
    // answer for it.
    const std::vector<std::string> near = {
        PictureVerdictEntry(picture, MaxPaintPixels, size, modified, hash + 1, 0),
        PictureVerdictEntry(picture, MaxPaintPixels, size + 1, modified, hash, 0),
        PictureVerdictEntry(picture, MaxPaintPixels, size, modified + 1, hash, 0),
        PictureVerdictEntry(picture, MaxPaintPixels + 1, size, modified, hash, 0),
        PictureVerdictEntry(picture + "x", MaxPaintPixels, size, modified, hash, 0),
    };
    for (const std::string& entry : near)
    {
        SCOPED_TRACE(&entry - near.data());
        ASSERT_TRUE(WriteFile(file.ToStdString(), crafted(1, entry)));
        PictureVerdictSession session(file);
        EXPECT_EQ(session.Store().Count(), 1u);
        EXPECT_TRUE(IsDamagedPicture(picture));
    }
    // No regular file: a pipe is not waited on, a folder not read.
    ASSERT_EQ(unlink(file.fn_str()), 0);
    ASSERT_EQ(mkfifo(file.fn_str(), 0600), 0);
    {
        PictureVerdictSession session(file);
        EXPECT_EQ(session.Store().Count(), 0u);
    }
    ASSERT_EQ(unlink(file.fn_str()), 0);
    ASSERT_EQ(mkdir(file.fn_str(), 0700), 0);
    PictureVerdictSession session(file);
    EXPECT_EQ(session.Store().Count(), 0u);
    EXPECT_TRUE(IsDamagedPicture(picture));
    EXPECT_FALSE(session.Store().Save());
}

// A link planted where the store's file goes is neither read nor written
// through: the save puts a file of its own in its place.
TEST(PictureVerdictStore, LinkInPlaceOfTheFileIsNotFollowed)
{
    ScratchFolder folder;
    const std::string png = BlackPng(16, 16);
    ASSERT_TRUE(WriteFile((folder / "sound.png").string(), png));
    const wxString elsewhere = folder.W("elsewhere");
    {
        PictureVerdictSession session(elsewhere);
        EXPECT_FALSE(IsDamagedPicture(folder.W("sound.png")));
        ASSERT_TRUE(session.Store().Save());
    }
    const std::string target = PictureVerdictTestRead(elsewhere.ToStdString());
    const wxString file = folder.W("picture-checks");
    ASSERT_EQ(symlink(elsewhere.fn_str(), file.fn_str()), 0);
    {
        PictureVerdictSession session(file);
        EXPECT_EQ(session.Store().Count(), 0u);
        const unsigned long long decodes = DamageChecksDecoded();
        EXPECT_FALSE(IsDamagedPicture(folder.W("sound.png")));
        EXPECT_EQ(DamageChecksDecoded() - decodes, 1u);
        ASSERT_TRUE(session.Store().Save());
    }
    struct stat st;
    ASSERT_EQ(lstat(file.fn_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(PictureVerdictTestRead(elsewhere.ToStdString()), target);
    PictureVerdictSession next(file);
    EXPECT_EQ(next.Store().Count(), 1u);
}

// A store keeps the verdicts used most recently, up to its bound.
TEST(PictureVerdictStore, KeepsTheRecentVerdictsUpToItsBound)
{
    ScratchFolder folder;
    const wxString file = folder.W("picture-checks");
    const size_t count = CPictureVerdictStore::Capacity + 10;
    {
        CPictureVerdictStore store(file);
        for (size_t i = 0; i < count; ++i)
        {
            CPictureVerdictStore::Key key;
            key.Path = wxString::Format("/pictures/%zu.png", i);
            key.Size = i;
            store.Keep(key, CPictureVerdictStore::Verdict());
        }
        ASSERT_TRUE(store.Save());
    }
    CPictureVerdictStore store(file);
    EXPECT_EQ(store.Count(), CPictureVerdictStore::Capacity);
    CPictureVerdictStore::Verdict verdict;
    for (size_t i : {size_t(0), size_t(9), size_t(10), count - 1})
    {
        CPictureVerdictStore::Key key;
        key.Path = wxString::Format("/pictures/%zu.png", i);
        key.Size = i;
        EXPECT_EQ(store.Find(key, verdict), i >= 10) << i;
    }
}
