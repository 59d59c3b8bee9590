#pragma once

#include <wx/arrstr.h>
#include <wx/log.h>
#include <wx/string.h>

// Collects what goes wrong while a site is generated for publishing instead
// of showing it at once: every error logged on the main thread while it
// lives (and every error worker threads left for it) becomes one line that
// names the page and the object it belongs to, followed by the message
// (which names the file and the reason). Warnings are collected the same
// way in a list of their own; they are no problems. The publish command
// lists both before anything leaves the work folder, so that no message
// window covers that list. Messages of other levels go on to the previous
// log target.
class CPublishProblemLog : public wxLog
{
public:
    // Becomes the active log target; the destructor puts the previous one
    // back. One collector at a time.
    CPublishProblemLog();
    ~CPublishProblemLog() override;

    CPublishProblemLog(const CPublishProblemLog&) = delete;
    CPublishProblemLog& operator=(const CPublishProblemLog&) = delete;

    // The collector of the run, or nullptr.
    static CPublishProblemLog* Active();

    // While one lives, the messages belong to that page (its file name).
    class PageScope
    {
    public:
        explicit PageScope(const wxString& page);
        ~PageScope();

    private:
        wxString m_previous;
    };

    // While one lives, the messages belong to that object of the page.
    class ObjectScope
    {
    public:
        explicit ObjectScope(const wxString& object);
        ~ObjectScope();
        // True when a problem was collected since the scope began (messages
        // that worker threads left for the main thread included).
        bool Reported() const;

    private:
        wxString m_previous;
        size_t m_start;
    };

    // One collected line per problem, in the order they came.
    const wxArrayString& GetProblems() const { return m_problems; }
    // One collected line per warning, in the order they came.
    const wxArrayString& GetWarnings() const { return m_warnings; }
    // Adds a problem of the current page and object.
    void Add(const wxString& message);

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info) override;

private:
    wxLog* m_previousTarget;
    wxString m_page;
    wxString m_object;
    wxArrayString m_problems;
    wxArrayString m_warnings;

    // Adds message to list as a line of the current page and object.
    void AddTo(wxArrayString& list, const wxString& message) const;
};
