#pragma once

#include <wx/log.h>
#include <wx/arrstr.h>

// Collects the toolkit's log messages while it lives, so tests can check
// what was logged and at which level. Restores the previous target after.
class LogCapture : public wxLog
{
public:
    LogCapture();
    ~LogCapture() override;

    struct Entry
    {
        wxLogLevel level;
        wxString text;
    };

    const std::vector<Entry>& Entries() const { return m_entries; }
    // Messages logged at error level, in order.
    wxArrayString Errors() const;
    // Messages logged at warning level, in order.
    wxArrayString Warnings() const;
    // True when an error message holds the text.
    bool HasError(const wxString& text) const;
    void Clear() { m_entries.clear(); }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;

private:
    wxLog* m_previous;
    std::vector<Entry> m_entries;
};
