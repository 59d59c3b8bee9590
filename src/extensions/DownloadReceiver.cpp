#include "extensions/DownloadReceiver.h"

bool CDownloadReceiver::Post(int id, int result, const wxString& text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_handler)
        return false;
    wxCommandEvent* event = new wxCommandEvent(wxEVT_MENU, id);
    event->SetInt(result);
    // A deep copy, so that no string buffer is shared between threads.
    event->SetString(wxString(text.wc_str()));
    wxQueueEvent(m_handler, event);
    return true;
}

void CDownloadReceiver::Detach()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handler = nullptr;
}
