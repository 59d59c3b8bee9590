#pragma once

#include <wx/string.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

// The damage checks' verdicts kept between sessions in a small file. A
// verdict holds for the file as it was checked: its full path, the pixel
// bound of the check, its size, its modification time and the hash of its
// bytes under the store's own random seed (CContentHash). A file changed
// in any of these is checked anew; the hash tells a file replaced by
// another of the same size and time, which the times alone do not.
// The file is outside input: one over MaxFileBytes, of another form (or of
// the rules of another version of the picture readers), with
// counts that do not add up or a checksum that does not match is ignored
// whole, and the store starts empty with a new seed. It is written through
// a temporary file renamed over it, which replaces a link there rather than
// following it, and read only when it is a regular file, never through a link.
class CPictureVerdictStore
{
public:
    static constexpr size_t Capacity = 8192;
    static constexpr size_t MaxPathBytes = 4096;
    static constexpr unsigned long long MaxFileBytes = 8ull << 20;

    struct Key
    {
        wxString Path;
        long long MaxPixels = 0;
        unsigned long long Size = 0;
        long long Modified = 0; // nanoseconds
        std::uint64_t Hash = 0;
    };

    struct Verdict
    {
        bool Damaged = false;
        bool Refused = false;
    };

    // Reads file when it holds a store, else starts empty.
    explicit CPictureVerdictStore(const wxString& file);
    CPictureVerdictStore(const CPictureVerdictStore&) = delete;
    CPictureVerdictStore& operator=(const CPictureVerdictStore&) = delete;

    const wxString& File() const { return m_file; }
    // The seed the hashes of the keys are made with.
    std::uint64_t Seed() const { return m_seed; }
    // The verdicts held.
    size_t Count() const;

    // True, with verdict set, when a verdict is held for exactly this key.
    bool Find(const Key& key, Verdict& verdict);
    void Keep(const Key& key, const Verdict& verdict);
    // Writes the verdicts when they changed since read or written; the
    // folder is made if need be. False when the write failed.
    bool Save();

    // The store the damage checks use (none: they keep their verdicts for
    // the session only).
    static void Install(std::shared_ptr<CPictureVerdictStore> store);
    static std::shared_ptr<CPictureVerdictStore> Installed();

private:
    struct Entry
    {
        unsigned long long Size = 0;
        long long Modified = 0;
        std::uint64_t Hash = 0;
        Verdict Found;
        unsigned long long Used = 0;
    };
    using Name = std::pair<wxString, long long>;

    bool Read();
    std::vector<unsigned char> Bytes() const;

    const wxString m_file;
    mutable std::mutex m_mutex;
    std::uint64_t m_seed = 0;
    std::map<Name, Entry> m_entries;
    unsigned long long m_clock = 0;
    bool m_changed = false;
};
