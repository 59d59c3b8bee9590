/*
 * Keeps picture verdicts in a map under path and pixel bound, and carries them between sessions in
 * a checksummed binary file. The constructor fills the map through Read or starts empty; Find and
 * Keep work on the map, and Save writes what Bytes lays out. A running counter, m_clock, stamps
 * entries as they are read, found or kept, so that order of use decides what is dropped when the
 * file would grow too large. Read and Bytes must agree on the layout field by field. Bytes takes
 * no lock itself and relies on Save holding m_mutex.
 */
#include "foundation/PictureVerdictStore.h"

#include "foundation/ContentHash.h"
#include "platform/AtomicFileWriter.h"

#include <wx/filename.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The form, and the readers' rules the verdicts were found by: a store of
// other rules is not read.
const char PictureVerdictMagic[8] = {'O', 'R', 'V', 'P', 'V', 'C', '0', '2'};
// A path's length, the bound, size, time and hash, the flags.
constexpr size_t PictureVerdictEntryBytes = 2 + 8 + 8 + 8 + 8 + 1;
// The flags are separate bits, so a verdict with both is stored as 3; Read refuses a file with any
// other bit set.
constexpr unsigned char PictureVerdictDamaged = 1;
constexpr unsigned char PictureVerdictRefused = 2;

// Lowest byte first: 0x0102 in two bytes becomes 02 01. Bytes above size are dropped, so the value
// must fit; path lengths up to 4096 fit in two.
void PictureVerdictPut(std::vector<unsigned char>& bytes, std::uint64_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Reads the bytes of a store one field at a time; a read past the end
// fails, and so does every one after it.
class PictureVerdictReader
{
public:
    PictureVerdictReader(const unsigned char* bytes, size_t size)
        : m_bytes(bytes), m_size(size)
    {
    }

    std::uint64_t Take(int size)
    {
        // m_at never passes m_size, so the subtraction cannot wrap, while adding size to m_at
        // could for a huge size.
        if (!m_ok || m_size - m_at < static_cast<size_t>(size))
        {
            m_ok = false;
            return 0;
        }
        std::uint64_t value = 0;
        // Starts from the highest byte, undoing the order PictureVerdictPut writes.
        for (int i = size - 1; i >= 0; --i)
            value = (value << 8) | m_bytes[m_at + static_cast<size_t>(i)];
        m_at += static_cast<size_t>(size);
        return value;
    }

    // The pointer leads into the caller's buffer and holds only while that buffer lives unchanged.
    const unsigned char* TakeBytes(size_t size)
    {
        if (!m_ok || m_size - m_at < size)
        {
            m_ok = false;
            return nullptr;
        }
        const unsigned char* start = m_bytes + m_at;
        m_at += size;
        return start;
    }

    bool Ok() const { return m_ok; }
    size_t Left() const { return m_size - m_at; }

private:
    const unsigned char* m_bytes;
    size_t m_size;
    size_t m_at = 0;
    bool m_ok = true;
};

std::uint64_t PictureVerdictNewSeed()
{
    std::random_device random;
    return (static_cast<std::uint64_t>(random()) << 32) ^ random();
}

// Guards the pointer only; the store behind it has its own mutex.
std::mutex g_pictureVerdictInstalledMutex;
std::shared_ptr<CPictureVerdictStore> g_pictureVerdictInstalled;
} // namespace

CPictureVerdictStore::CPictureVerdictStore(const wxString& file)
    : m_file(file)
{
    // A failed Read may already have set the seed and added entries, so both are replaced here.
    // m_clock may stay advanced, since only the order of its values counts.
    if (!Read())
    {
        m_entries.clear();
        m_seed = PictureVerdictNewSeed();
    }
}

bool CPictureVerdictStore::Read()
{
    if (m_file.empty())
        return false;
    // Never through a link, never a device or a pipe, never more than the bound.
    const int fd = open(m_file.fn_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return false;
    // Asked of the open descriptor, not the path, so the file checked is the one read. The size is
    // bounded before any memory is taken for it.
    struct stat st;
    std::vector<unsigned char> bytes;
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
              static_cast<unsigned long long>(st.st_size) <= MaxFileBytes;
    if (ok)
    {
        bytes.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        // One read may return fewer bytes than asked, so it goes on until the buffer is full; an
        // end of file before that is a failure.
        while (ok && got < bytes.size())
        {
            const ssize_t read = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (read < 0 && errno == EINTR)
                continue;
            ok = read > 0;
            if (ok)
                got += static_cast<size_t>(read);
        }
    }
    close(fd);
    // The fixed parts take 28 bytes, the length of a store without verdicts. Anything shorter
    // would make the subtractions below wrap.
    if (!ok || bytes.size() < sizeof(PictureVerdictMagic) + 8 + 4 + 8 ||
        std::memcmp(bytes.data(), PictureVerdictMagic, sizeof(PictureVerdictMagic)) != 0)
        return false;
    // The checksum closes the file: a file cut short or damaged is not read.
    const size_t body = bytes.size() - 8;
    CContentHash sum;
    sum.Update(bytes.data(), body);
    if (PictureVerdictReader(bytes.data() + body, 8).Take(8) != sum.Digest())
        return false;
    PictureVerdictReader reader(bytes.data() + sizeof(PictureVerdictMagic), body - sizeof(PictureVerdictMagic));
    m_seed = reader.Take(8);
    const std::uint64_t count = reader.Take(4);
    // Turns away a count the remaining bytes cannot hold before the loop starts; the path bytes
    // are not counted yet, so each entry is still checked as it is read.
    if (!reader.Ok() || count > Capacity || count * PictureVerdictEntryBytes > reader.Left())
        return false;
    for (std::uint64_t i = 0; i < count; ++i)
    {
        const size_t length = static_cast<size_t>(reader.Take(2));
        if (!reader.Ok() || length == 0 || length > MaxPathBytes)
            return false;
        const unsigned char* text = reader.TakeBytes(length);
        const long long maxPixels = static_cast<long long>(reader.Take(8));
        Entry entry;
        entry.Size = reader.Take(8);
        entry.Modified = static_cast<long long>(reader.Take(8));
        entry.Hash = reader.Take(8);
        const std::uint64_t flags = reader.Take(1);
        if (!reader.Ok() || (flags & ~std::uint64_t(PictureVerdictDamaged | PictureVerdictRefused)) != 0)
            return false;
        // Bytes that are not valid UTF-8 convert to an empty string, which refuses the whole file.
        const wxString path = wxString::FromUTF8(reinterpret_cast<const char*>(text), length);
        if (path.empty())
            return false;
        entry.Found.Damaged = (flags & PictureVerdictDamaged) != 0;
        entry.Found.Refused = (flags & PictureVerdictRefused) != 0;
        // The file lists the verdicts used longest ago first.
        entry.Used = ++m_clock;
        // A path and bound listed twice refuse the file, as Bytes writes each map key once.
        if (!m_entries.emplace(Name(path, maxPixels), entry).second)
            return false;
    }
    return reader.Ok() && reader.Left() == 0;
}

size_t CPictureVerdictStore::Count() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries.size();
}

bool CPictureVerdictStore::Find(const Key& key, Verdict& verdict)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto known = m_entries.find(Name(key.Path, key.MaxPixels));
    // An entry that no longer matches is left in place; a later Keep for the same path and bound
    // overwrites it.
    if (known == m_entries.end() || known->second.Size != key.Size || known->second.Modified != key.Modified ||
        known->second.Hash != key.Hash)
        return false;
    // A hit renews the entry's place in the order but does not set m_changed, so a session of hits
    // alone writes nothing.
    known->second.Used = ++m_clock;
    verdict = known->second.Found;
    return true;
}

void CPictureVerdictStore::Keep(const Key& key, const Verdict& verdict)
{
    // Measured in UTF-8 bytes, as the file stores it: one longer path written out would make Read
    // refuse the whole store.
    if (key.Path.empty() || key.Path.utf8_str().length() > MaxPathBytes)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    // The map itself is not held to Capacity; Bytes trims what goes to the file.
    Entry& entry = m_entries[Name(key.Path, key.MaxPixels)];
    entry.Size = key.Size;
    entry.Modified = key.Modified;
    entry.Hash = key.Hash;
    entry.Found = verdict;
    entry.Used = ++m_clock;
    m_changed = true;
}

std::vector<unsigned char> CPictureVerdictStore::Bytes() const
{
    // The verdicts used most recently, as many as the bounds hold, written
    // oldest first.
    std::vector<std::map<Name, Entry>::const_iterator> order;
    order.reserve(m_entries.size());
    for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry)
        order.push_back(entry);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a->second.Used > b->second.Used; });
    std::vector<std::string> paths;
    size_t kept = 0;
    unsigned long long total = sizeof(PictureVerdictMagic) + 8 + 4 + 8;
    // The entry that would pass MaxFileBytes is not counted, so kept equals the number of paths.
    // With paths of 100 bytes an entry takes 135 and Capacity is reached first; with 4096 bytes it
    // takes 4131 and the file is full after 2030.
    for (; kept < order.size() && kept < Capacity; ++kept)
    {
        const wxScopedCharBuffer text = order[kept]->first.first.utf8_str();
        total += PictureVerdictEntryBytes + text.length();
        if (total > MaxFileBytes)
            break;
        paths.emplace_back(text.data(), text.length());
    }
    std::vector<unsigned char> bytes(PictureVerdictMagic, PictureVerdictMagic + sizeof(PictureVerdictMagic));
    PictureVerdictPut(bytes, m_seed, 8);
    PictureVerdictPut(bytes, kept, 4);
    // Counts down without the unsigned index passing below zero, and does nothing when kept is 0.
    for (size_t i = kept; i-- > 0;)
    {
        const Entry& entry = order[i]->second;
        PictureVerdictPut(bytes, paths[i].size(), 2);
        bytes.insert(bytes.end(), paths[i].begin(), paths[i].end());
        PictureVerdictPut(bytes, static_cast<std::uint64_t>(order[i]->first.second), 8);
        PictureVerdictPut(bytes, entry.Size, 8);
        PictureVerdictPut(bytes, static_cast<std::uint64_t>(entry.Modified), 8);
        PictureVerdictPut(bytes, entry.Hash, 8);
        PictureVerdictPut(bytes,
                          (entry.Found.Damaged ? PictureVerdictDamaged : 0) |
                              (entry.Found.Refused ? PictureVerdictRefused : 0),
                          1);
    }
    CContentHash sum;
    sum.Update(bytes.data(), bytes.size());
    PictureVerdictPut(bytes, sum.Digest(), 8);
    return bytes;
}

bool CPictureVerdictStore::Save()
{
    // Held through the write, so no Keep can slip in between Bytes and the clearing of m_changed
    // and be lost.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_changed || m_file.empty())
        return true;
    const wxFileName file(m_file);
    if (!file.DirExists() && !wxFileName::Mkdir(file.GetPath(), 0700, wxPATH_MKDIR_FULL))
        return false;
    const std::vector<unsigned char> bytes = Bytes();
    // On failure m_changed stays set, so the next Save tries again.
    if (!CAtomicFileWriter::WriteFile(m_file, bytes.data(), bytes.size(), 0600))
        return false;
    m_changed = false;
    return true;
}

void CPictureVerdictStore::Install(std::shared_ptr<CPictureVerdictStore> store)
{
    std::lock_guard<std::mutex> lock(g_pictureVerdictInstalledMutex);
    g_pictureVerdictInstalled = std::move(store);
}

// The caller shares ownership, so the store it got outlives a later Install of another.
std::shared_ptr<CPictureVerdictStore> CPictureVerdictStore::Installed()
{
    std::lock_guard<std::mutex> lock(g_pictureVerdictInstalledMutex);
    return g_pictureVerdictInstalled;
}
