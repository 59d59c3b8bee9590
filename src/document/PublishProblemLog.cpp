/*
 * Turns errors and warnings logged during a run into lines that carry the current page and object.
 * The collector installs itself as the wxLog target, DoLogRecord sorts messages by level, and
 * AddTo builds the lines. The scope classes reach the collector through g_active, swap in their
 * own name and put the earlier one back, so scopes must end in reverse order of their start.
 */
#include "document/PublishProblemLog.h"

#include <wx/intl.h>
#include <wx/thread.h>

namespace
{
CPublishProblemLog* g_active = nullptr;
} // namespace

CPublishProblemLog::CPublishProblemLog()
{
    m_previousTarget = wxLog::SetActiveTarget(this);
    g_active = this;
}

// The flush has to come before the target is put back, since queued messages go to whichever
// target is active.
CPublishProblemLog::~CPublishProblemLog()
{
    // Messages worker threads left behind still belong to this run.
    if (wxThread::IsMain())
        wxLog::FlushActive();
    if (g_active == this)
        g_active = nullptr;
    wxLog::SetActiveTarget(m_previousTarget);
}

CPublishProblemLog* CPublishProblemLog::Active()
{
    return g_active;
}

void CPublishProblemLog::Add(const wxString& message)
{
    AddTo(m_problems, message);
}

void CPublishProblemLog::AddTo(wxArrayString& list, const wxString& message) const
{
    wxString text = message;
    text.Trim();
    // A message of nothing but whitespace leaves no line.
    if (text.empty())
        return;
    wxString line;
    if (!m_page.empty() && !m_object.empty())
        line = wxString::Format(_("Page \"%s\", object \"%s\": %s"), m_page, m_object, text);
    else if (!m_page.empty())
        line = wxString::Format(_("Page \"%s\": %s"), m_page, text);
    else
        line = text;
    // The same message twice for one object says nothing more.
    if (list.empty() || list.Last() != line)
        list.Add(line);
}

void CPublishProblemLog::DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info)
{
    // In wxLog a lower level is more serious, so fatal errors count as problems too.
    if (level <= wxLOG_Error)
    {
        Add(message);
        return;
    }
    if (level == wxLOG_Warning)
    {
        AddTo(m_warnings, message);
        return;
    }
    if (m_previousTarget)
        m_previousTarget->LogRecord(level, message, info);
}

CPublishProblemLog::PageScope::PageScope(const wxString& page)
{
    if (g_active)
    {
        m_previous = g_active->m_page;
        g_active->m_page = page;
    }
}

CPublishProblemLog::PageScope::~PageScope()
{
    if (g_active)
        g_active->m_page = m_previous;
}

CPublishProblemLog::ObjectScope::ObjectScope(const wxString& object) : m_start(0)
{
    if (g_active)
    {
        m_previous = g_active->m_object;
        g_active->m_object = object;
        m_start = g_active->m_problems.GetCount();
    }
}

CPublishProblemLog::ObjectScope::~ObjectScope()
{
    if (!g_active)
        return;
    // Worker messages wait in a queue until the main thread flushes it; flushing before the name
    // changes files them under this object.
    if (wxThread::IsMain())
        wxLog::FlushActive();
    g_active->m_object = m_previous;
}

bool CPublishProblemLog::ObjectScope::Reported() const
{
    if (!g_active)
        return false;
    if (wxThread::IsMain())
        wxLog::FlushActive();
    return g_active->m_problems.GetCount() > m_start;
}
