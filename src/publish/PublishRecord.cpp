/*
 * Keeps a text record of the page files written at each publish location and works out from it
 * which older files a new publish leaves behind. A run goes through Load for one location key,
 * FindStale, Update with the outcome of each stale file, then Save. Load splits the file into the
 * location's entries and the lines of other locations, and Save writes both back, since the file
 * is replaced as a whole.
 */
#include "publish/PublishRecord.h"

#include "dialogs/Configuration.h"
#include "platform/AtomicFileWriter.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>
#include <wx/time.h>

#include <algorithm>
#include <functional>
#include <random>

namespace
{
const char PublishRecordFileName[] = "published-pages.txt";
const char PublishRecordHeader[] = "Orvelle published pages 1";

// A part of a line: no tab or line break that would split it.
bool PublishRecordFits(const wxString& text)
{
    return !text.empty() && text.find_first_of("\t\r\n") == wxString::npos;
}

// Six parts with tabs between them. The size is decimal and the hash has 16 hex digits with
// leading zeros, so size 1234 and hash 0xab end the line as 1234, a tab and 00000000000000ab.
wxString PublishRecordLine(const wxString& location, const CPublishRecord::Entry& entry)
{
    return wxString::Format("%s\t%s\t%d\t%s\t%llu\t%016llx", location, entry.Project, entry.PageID, entry.Path,
                            static_cast<unsigned long long>(entry.Written.GetSize()),
                            static_cast<unsigned long long>(entry.Written.GetHash()));
}

// Reads a line into its location and entry; false for a line that is not
// one of the record's.
bool PublishRecordParse(const wxString& line, wxString& location, CPublishRecord::Entry& entry)
{
    // The 0 turns off wxSplit's escape character, by default a backslash, so that Windows paths
    // come through whole.
    const wxArrayString parts = wxSplit(line, '\t', 0);
    if (parts.size() != 6)
        return false;
    long id = 0;
    unsigned long long size = 0;
    unsigned long long hash = 0;
    // The outputs are set after these checks, so a rejected line leaves location and entry
    // unchanged.
    if (!PublishRecordFits(parts[0]) || !PublishRecordFits(parts[1]) || !PublishRecordFits(parts[3]) ||
        !parts[2].ToLong(&id) || !parts[4].ToULongLong(&size) || parts[5].length() != 16 ||
        !parts[5].ToULongLong(&hash, 16))
        return false;
    location = parts[0];
    entry.Project = parts[1];
    entry.PageID = static_cast<int>(id);
    entry.Path = parts[3];
    entry.Written = CFileFingerprint::Of(size, hash);
    return true;
}

bool PublishRecordNamed(const wxArrayString& paths, const wxString& path)
{
    return std::any_of(paths.begin(), paths.end(),
                       [&path](const wxString& written) { return written.IsSameAs(path, false); });
}
} // namespace

wxString CPublishRecord::GetFilePath()
{
    return wxFileName(GetConfigurationFolder(), PublishRecordFileName).GetFullPath();
}

wxString CPublishRecord::LocalKey(const wxString& folder)
{
    return PublishRecordFits(folder) ? "file:" + folder : wxString();
}

wxString CPublishRecord::FtpKey(const wxString& host, long port, const wxString& userName, const wxString& folder)
{
    wxString remote = folder;
    // Trailing slashes are dropped so that one folder has one key: "/www//" gives "/www", while a
    // lone "/" stays.
    while (remote.length() > 1 && remote.EndsWith("/"))
        remote.RemoveLast();
    const wxString key = wxString::Format("ftp:%s@%s:%ld|%s", userName, host, port, remote);
    // The host is checked on its own because the fixed parts keep the key from being empty even
    // without a host; an empty user name or folder is accepted.
    return PublishRecordFits(key) && PublishRecordFits(host) ? key : wxString();
}

bool CPublishRecord::Load(const wxString& location)
{
    m_location = location;
    m_entries.clear();
    m_otherLines.clear();
    wxArrayString lines;
    // After false the object holds no entries and no other lines, so a Save at that point would
    // write a record without them.
    if (!ReadLines(lines))
        return false;
    for (const wxString& line : lines)
    {
        wxString lineLocation;
        Entry entry;
        // A line that does not parse goes into neither list, so the next Save leaves it out.
        if (!PublishRecordParse(line, lineLocation, entry))
            continue;
        if (lineLocation == location)
            m_entries.push_back(entry);
        else
            m_otherLines.Add(line);
    }
    return true;
}

bool CPublishRecord::ReadLines(wxArrayString& lines)
{
    lines.clear();
    const wxString path = GetFilePath();
    if (!wxFileName::FileExists(path))
        return true;
    wxLogNull noMessages;
    wxFFile file(path, "rb");
    wxString text;
    // The record holds a line a published page; one far larger is not ours.
    constexpr wxFileOffset most = 16 * 1024 * 1024;
    // More than 16777216 bytes counts as a failed read, unlike a missing file, which is an empty
    // record.
    if (!file.IsOpened() || file.Length() < 0 || file.Length() > most || !file.ReadAll(&text, wxConvUTF8))
        return false;
    // This mode skips empty tokens, so blank lines and the final line break yield nothing.
    wxStringTokenizer tokens(text, "\n", wxTOKEN_STRTOK);
    // Another header gives no lines but still true, so a later write replaces that file.
    if (!tokens.HasMoreTokens() || tokens.GetNextToken() != PublishRecordHeader)
        return true;
    while (tokens.HasMoreTokens())
        lines.Add(tokens.GetNextToken());
    return true;
}

bool CPublishRecord::WriteLines(const wxArrayString& lines)
{
    wxString text = wxString(PublishRecordHeader) + "\n";
    for (const wxString& line : lines)
        text << line << "\n";
    const wxString path = GetFilePath();
    wxFileName::Mkdir(wxFileName(path).GetPath(), 0700, wxPATH_MKDIR_FULL);
    // The buffer has to live until the write is done, and its length counts bytes, not characters:
    // "é" counts as 2.
    const wxScopedCharBuffer bytes = text.utf8_str();
    return CAtomicFileWriter::WriteFile(path, bytes.data(), bytes.length(), 0600);
}

wxString CPublishRecord::UnsavedProject()
{
    // Unique among the sites of every session: the process, the moment and
    // a random part.
    static unsigned counter = 0;
    std::random_device random;
    const long long now = wxGetUTCTimeMillis().GetValue();
    // The counter separates two calls made by one process within the same millisecond.
    return wxString::Format("unsaved:%lu-%lld-%u-%08x", wxGetProcessId(), now, ++counter,
                            static_cast<unsigned>(random()));
}

// Works on the file, not on loaded objects: a record loaded earlier still has the old name and
// would write it back on Save.
bool CPublishRecord::TakeOver(const wxString& from, const wxString& to)
{
    if (!PublishRecordFits(from) || !PublishRecordFits(to) || from == to)
        return true;
    wxArrayString lines;
    if (!ReadLines(lines))
        return false;
    bool changed = false;
    for (wxString& line : lines)
    {
        wxString location;
        Entry entry;
        // Unlike in Load, a line that does not parse is kept as it stands.
        if (!PublishRecordParse(line, location, entry) || entry.Project != from)
            continue;
        entry.Project = to;
        line = PublishRecordLine(location, entry);
        changed = true;
    }
    return !changed || WriteLines(lines);
}

bool CPublishRecord::Save() const
{
    wxArrayString lines = m_otherLines;
    for (const Entry& entry : m_entries)
        lines.Add(PublishRecordLine(m_location, entry));
    return WriteLines(lines);
}

// For example, if page 7 is recorded at "about.htm" and this run wrote it to "about.html",
// "about.htm" is returned. Recorded pages that are not among the given pages are left alone, so
// publishing a few pages does not mark the files of the rest.
std::vector<CStalePageFile> CPublishRecord::FindStale(const wxString& project, const std::vector<Page>& pages,
                                                      const wxArrayString& writtenPaths) const
{
    std::vector<CStalePageFile> stale;
    if (m_location.empty() || !PublishRecordFits(project))
        return stale;
    for (const Entry& entry : m_entries)
    {
        if (entry.Project != project || PublishRecordNamed(writtenPaths, entry.Path))
            continue;
        const bool publishedNow = std::any_of(pages.begin(), pages.end(),
                                              [&entry](const Page& page) { return page.PageID == entry.PageID; });
        const bool listed = std::any_of(stale.begin(), stale.end(), [&entry](const CStalePageFile& file) {
            return file.Path.IsSameAs(entry.Path, false);
        });
        if (!publishedNow || listed)
            continue;
        CStalePageFile file;
        file.Path = entry.Path;
        file.Written = entry.Written;
        stale.push_back(file);
    }
    return stale;
}

void CPublishRecord::Update(const wxString& project, const std::vector<Page>& pages,
                            const wxArrayString& writtenPaths, const std::vector<CStalePageFile>& stale)
{
    if (m_location.empty() || !PublishRecordFits(project))
        return;
    // The order of the steps below matters: old entries at written paths go first, whatever their
    // project, and the new ones are added last. The other way round, the new entries would be
    // erased as well.
    auto forget = [this](const std::function<bool(const Entry&)>& which) {
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), which), m_entries.end());
    };
    // What stands at a written path now is what this run put there.
    forget([&writtenPaths](const Entry& entry) { return PublishRecordNamed(writtenPaths, entry.Path); });
    for (const CStalePageFile& file : stale)
    {
        // Entries with these two results stay recorded, so a later publish of the page can find
        // the file stale again.
        if (file.Result == CStalePageFile::Outcome::Pending || file.Result == CStalePageFile::Outcome::Failed)
            continue;
        forget([&](const Entry& entry) { return entry.Project == project && entry.Path == file.Path; });
    }
    for (const Page& page : pages)
    {
        if (!PublishRecordFits(page.Path))
            continue;
        Entry entry;
        entry.Project = project;
        entry.PageID = page.PageID;
        entry.Path = page.Path;
        entry.Written = page.Written;
        m_entries.push_back(entry);
    }
}
