#pragma once

#include <wx/string.h>

#include <cstddef>
#include <map>
#include <vector>

// The support files that published pages need and the program carries
// inside itself (scripts, style sheets, pictures), by file name.
class CSupportFileStore
{
public:
    // The program's one store, holding the files built into the program.
    static CSupportFileStore& Get();

    // Adds a file or replaces the one of that name.
    void Add(const wxString& name, const void* data, size_t size);
    void Remove(const wxString& name);
    // The stored bytes, or null when there is no file of that name.
    const std::vector<unsigned char>* Find(const wxString& name) const;

private:
    CSupportFileStore();

    std::map<wxString, std::vector<unsigned char>> m_files;
};
