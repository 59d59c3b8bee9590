#include "editor/ClipboardFormatWatch.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/event.h>
#include <wx/time.h>

CClipboardFormatWatch::CClipboardFormatWatch(const wxDataFormat& format, Clock clock)
    : m_format(format)
    , m_clock(std::move(clock))
{
    if (wxTheApp)
    {
        wxTheApp->Bind(wxEVT_ACTIVATE_APP, &CClipboardFormatWatch::OnActivateApp, this);
        m_bound = true;
    }
}

CClipboardFormatWatch::~CClipboardFormatWatch()
{
    if (m_bound && wxTheApp)
        wxTheApp->Unbind(wxEVT_ACTIVATE_APP, &CClipboardFormatWatch::OnActivateApp, this);
}

wxLongLong CClipboardFormatWatch::Now() const
{
    return m_clock ? m_clock() : wxGetUTCTimeMillis();
}

bool CClipboardFormatWatch::Holds()
{
    const wxLongLong now = Now();
    if (m_known && now >= m_askedAt && now - m_askedAt < MaxAgeMs)
        return m_holds;
    ++m_asks;
    m_holds = wxTheClipboard->IsSupported(m_format);
    m_known = true;
    m_askedAt = now;
    return m_holds;
}

void CClipboardFormatWatch::Put(bool holds)
{
    m_holds = holds;
    m_known = true;
    m_askedAt = Now();
}

void CClipboardFormatWatch::OnActivateApp(wxActivateEvent& event)
{
    if (event.GetActive())
        Forget();
    event.Skip();
}
