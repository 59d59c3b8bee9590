#pragma once

#include "transfer/FileFingerprint.h"
#include "transfer/StalePageFile.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

// What publishing wrote at each location: for every page of a project (the
// project file's path, or the name a site without a file was given, and the
// page's id), the page files published there
// and their bytes' fingerprints. It tells a page file this program wrote
// from any other file of the same name, so that a page published under a
// new name (another extension, a new name or folder) takes its old file
// away. The record lives in "published-pages.txt" in the user data folder,
// one line a file; it holds no password.
class CPublishRecord
{
public:
    // A page file of the current publish.
    struct Page
    {
        int PageID = 0;
        wxString Path;                  // relative to the location, "/" separated
        CFileFingerprint Written;
    };
    // A page file recorded at the location.
    struct Entry
    {
        wxString Project;
        int PageID = 0;
        wxString Path;
        CFileFingerprint Written;
    };

    // The record's file in the user data folder.
    static wxString GetFilePath();
    // The key of a local location: its absolute folder; of an FTP location:
    // its user, server, port and remote folder. Empty for a location that
    // cannot be told apart in the record (a line break or tab in its parts).
    static wxString LocalKey(const wxString& folder);
    static wxString FtpKey(const wxString& host, long port, const wxString& userName, const wxString& folder);

    // Reads the entries of the location (key) from the record's file; a
    // missing file is an empty record. Lines of other locations are kept for
    // Save. False when the file is there but cannot be read.
    bool Load(const wxString& location);
    // Writes the whole file again (owner only); false on failure.
    bool Save() const;

    // The project's page files recorded for the pages published now that
    // none of the written paths names (ignoring case, as a server may):
    // the files the current publish leaves behind.
    std::vector<CStalePageFile> FindStale(const wxString& project, const std::vector<Page>& pages,
                                          const wxArrayString& writtenPaths) const;
    // After a run that wrote every file: the written paths hold new bytes,
    // the pages are recorded as written now, and the stale files that were
    // removed, are gone or are no longer this program's are forgotten.
    void Update(const wxString& project, const std::vector<Page>& pages, const wxArrayString& writtenPaths,
                const std::vector<CStalePageFile>& stale);

    const std::vector<Entry>& GetEntries() const { return m_entries; }

    // A new name for a site that has no project file yet, never given
    // before.
    static wxString UnsavedProject();
    // The site named from now has a file named to: what was recorded for
    // from, at every location, is recorded for to. False when the record's
    // file cannot be read or written.
    static bool TakeOver(const wxString& from, const wxString& to);

private:
    // The lines of the record's file after its header; a missing file, or
    // one of another kind, has none. False when it cannot be read.
    static bool ReadLines(wxArrayString& lines);
    // Writes the file again with the lines (owner only); false on failure.
    static bool WriteLines(const wxArrayString& lines);

    wxString m_location;
    std::vector<Entry> m_entries;   // of m_location
    wxArrayString m_otherLines;     // of other locations, as read
};
