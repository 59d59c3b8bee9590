/*
 * Carries the settings and file lists of one publish into a detached thread and reports to the
 * target handler through menu command events, told apart by their ids. A stop can come from the
 * shared flag or from wxThread's own delete request.
 */
#include "publish/PublishThread.h"

wxPublishThread::wxPublishThread(const wxString& host, int port, bool passive,
                                 const wxString& userName, const wxString& password,
                                 const wxString& remoteFolder, const wxString& generatedFolder,
                                 const wxArrayString& folderList, const wxArrayString& fileList,
                                 wxEvtHandler* target)
    : wxThread(wxTHREAD_DETACHED),
      m_target(target),
      m_folderList(folderList),
      m_fileList(fileList),
      m_host(host),
      m_port(port),
      m_passive(passive),
      m_userName(userName),
      m_password(password),
      m_remoteFolder(remoteFolder),
      m_generatedFolder(generatedFolder),
      m_stopFlag(std::make_shared<std::atomic<bool>>(false))
{
    // Deep copies: the strings are handed to another thread.
    for (wxString* text : {&m_host, &m_userName, &m_password, &m_remoteFolder, &m_generatedFolder})
        *text = wxString(text->wc_str());
}

// Takes the flag and not the thread: a detached wxThread deletes itself when it ends, while the
// shared flag lives as long as someone holds it.
void wxPublishThread::RequestStop(const StopFlag& flag)
{
    if (flag)
        flag->store(true);
}

bool wxPublishThread::StopRequested()
{
    // TestDestroy has to be called from the running thread itself.
    return m_stopFlag->load() || TestDestroy();
}

void wxPublishThread::PostStatusUpdate(const wxString& text, int number)
{
    wxCommandEvent event(wxEVT_COMMAND_MENU_SELECTED, ID_PUBLISHTHREAD_STATUS);
    event.SetString(text);
    event.SetInt(number);
    // Queues a copy of the event for the target to handle later, so the target has to outlive this
    // thread.
    m_target->AddPendingEvent(event);
}

void wxPublishThread::PostProgressUpdate(int number, const wxString& text)
{
    wxCommandEvent event(wxEVT_COMMAND_MENU_SELECTED, ID_PUBLISHTHREAD_PROGRESS);
    event.SetInt(number);
    event.SetString(text);
    m_target->AddPendingEvent(event);
}

wxThread::ExitCode wxPublishThread::Entry()
{
    PostProgressUpdate(-1, wxEmptyString);
    return 0;
}
