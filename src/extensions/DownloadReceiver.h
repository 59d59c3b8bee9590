#pragma once

#include <wx/event.h>
#include <wx/string.h>

#include <mutex>

// Where a download thread sends its result: the event handler of the dialog
// that started it, for as long as that dialog lives. The dialog detaches
// itself when it is destroyed, so a result that arrives later is dropped
// instead of reaching a deleted window. Shared between the dialog and its
// threads; posting is safe from any thread.
class CDownloadReceiver
{
public:
    explicit CDownloadReceiver(wxEvtHandler* handler) : m_handler(handler) {}

    CDownloadReceiver(const CDownloadReceiver&) = delete;
    CDownloadReceiver& operator=(const CDownloadReceiver&) = delete;

    // Queues a menu command event with the id, the integer and the text to
    // the handler; false when the handler has gone.
    bool Post(int id, int result, const wxString& text);

    // Stops every later Post from reaching the handler.
    void Detach();

private:
    std::mutex m_mutex;
    wxEvtHandler* m_handler;
};
