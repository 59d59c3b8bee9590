#include "support/LogCapture.h"

LogCapture::LogCapture()
{
    m_previous = wxLog::SetActiveTarget(this);
}

LogCapture::~LogCapture()
{
    wxLog::SetActiveTarget(m_previous);
}

wxArrayString LogCapture::Errors() const
{
    wxArrayString out;
    for (const Entry& e : m_entries)
        if (e.level == wxLOG_Error)
            out.Add(e.text);
    return out;
}

void LogCapture::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&)
{
    m_entries.push_back(Entry{level, msg});
}
