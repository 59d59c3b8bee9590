/*
 * Makes itself the active log target for its lifetime; records arriving meanwhile are kept in
 * order, and the queries filter that list by level.
 */
#include "support/LogCapture.h"

LogCapture::LogCapture()
{
    m_previous = wxLog::SetActiveTarget(this);
}

LogCapture::~LogCapture()
{
    // Nested captures must end in reverse order, since each puts back the target it found.
    wxLog::SetActiveTarget(m_previous);
}

namespace
{
wxArrayString AtLevel(const std::vector<LogCapture::Entry>& entries, wxLogLevel level)
{
    wxArrayString out;
    for (const LogCapture::Entry& e : entries)
        if (e.level == level)
            out.Add(e.text);
    return out;
}
} // namespace

wxArrayString LogCapture::Errors() const
{
    return AtLevel(m_entries, wxLOG_Error);
}

wxArrayString LogCapture::Warnings() const
{
    return AtLevel(m_entries, wxLOG_Warning);
}

bool LogCapture::HasError(const wxString& text) const
{
    for (const Entry& e : m_entries)
        if (e.level == wxLOG_Error && e.text.Contains(text))
            return true;
    return false;
}

void LogCapture::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&)
{
    // Nothing goes on to the previous target.
    m_entries.push_back(Entry{level, msg});
}
