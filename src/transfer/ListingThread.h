#pragma once

#include "transfer/FtpItemData.h"
#include "transfer/PublishThread.h"

#include <wx/string.h>
#include <wx/thread.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// The event id the listing thread posts (wxEVT_COMMAND_MENU_SELECTED) when
// its result is ready; the integer is the number its creator gave it.
enum
{
    ID_LISTINGTHREAD_DONE = 997
};

// Detached worker that lists one remote folder for the FTP file manager over
// an FTP connection of its own, then deletes itself: it logs in, enters the
// folder, fetches the long listing (asked once more when it comes back empty
// or refused), turns every line into a row record and puts the records in
// the order given, so that the window only has to show them. A folder other
// than the top one gets a ".." row when the server lists none.
//
// It touches no window: it fills its shared result and then posts
// ID_LISTINGTHREAD_DONE through the manager's target link. A stop request
// ends it early; it then posts nothing.
class wxListingThread : public wxThread
{
public:
    using TargetLink = wxPublishThread::TargetLink;
    using Order = std::function<bool(const CFtpItemData&, const CFtpItemData&)>;

    // Shared by the worker and the manager; stays valid after the worker has
    // deleted itself.
    struct Result
    {
        std::atomic<bool> stop{false};
        // Written by the worker before the done event; read after it.
        std::vector<CFtpItemData> rows;
        // Why the listing failed (the server's reply); empty on success.
        wxString error;
    };

    // The folder is entered as given; isTop says whether it is the server's
    // top folder "/". number comes back with the done event.
    wxListingThread(const wxString& host, int port, bool passive, const wxString& userName,
                    const wxString& password, const wxString& folder, bool isTop, Order order,
                    const std::shared_ptr<TargetLink>& target, int number);

    std::shared_ptr<Result> GetResult() const { return m_result; }

    // Longest wait of each step of the connection, in seconds.
    void SetTimeout(long seconds) { m_timeout = seconds; }

protected:
    ExitCode Entry() override;

private:
    wxString m_strHost;
    int m_nPort;
    bool m_bPassive;
    wxString m_strUserName;
    wxString m_strPassword;
    wxString m_strFolder;
    bool m_bTop;
    Order m_order;
    std::shared_ptr<TargetLink> m_target;
    int m_nNumber;
    long m_timeout = 60;
    std::shared_ptr<Result> m_result = std::make_shared<Result>();
};
