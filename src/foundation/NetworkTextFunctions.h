#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

// Text converters for the network side: remote folder listings and HTTP dates.

// Reads one line of a Unix long-form folder listing ("drwxr-xr-x 2 owner group
// 4096 Mar 5 12:34 name"). The permissions come out as a number whose
// hexadecimal digits read like the octal mode (rwxr-xr-x gives 0x755). A date
// that gives a time of day falls in the current year; a date that cannot be
// read gives the current moment. Symbolic links are listed as folders, named
// without their target. The name keeps its own runs of blanks. A line of
// fewer than nine fields is its own name, its blanks collapsed.
void ParseFileInfo(const wxString& line, wxString& name, bool& isFolder,
                   unsigned long& permissions, long& size, wxDateTime& modified);

// The moment as an HTTP date in UTC, "Tue, 05 Mar 2024 12:34:56 GMT"; the
// empty text for an invalid moment.
void SystemTimeToHttpDate(const wxDateTime& moment, wxString& text);
