/*
 * Runs one folder listing from login to sorted rows on a worker thread. Entry collects the raw
 * lines, closes the connection, and only then parses them into the shared result. A failed step
 * leaves its reply in the result's error, and the done event is still posted unless a stop was
 * requested.
 */
#include "transfer/ListingThread.h"

#include "foundation/NetworkTextFunctions.h"
#include "platform/FtpClient.h"

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>

namespace
{
// "total 12": the block count some servers put before a listing.
bool IsListingTotalLine(const wxString& line)
{
    wxString rest;
    if (!line.StartsWith("total ", &rest))
        return false;
    rest.Trim(true).Trim(false);
    // "total 12" leaves "12" and is skipped; "total 12 files" leaves a non-digit and is kept as a
    // row.
    return !rest.empty() && rest.find_first_not_of("0123456789") == wxString::npos;
}

} // namespace

// The strings are cloned so that the worker shares no string buffer with the creator's thread.
wxListingThread::wxListingThread(const wxString& host, int port, bool passive, const wxString& userName,
                                 const wxString& password, const wxString& folder, bool isTop, Order order,
                                 const std::shared_ptr<TargetLink>& target, int number)
    : wxThread(wxTHREAD_DETACHED),
      m_strHost(host.Clone()),
      m_nPort(port),
      m_bPassive(passive),
      m_strUserName(userName.Clone()),
      m_strPassword(password.Clone()),
      m_strFolder(folder.Clone()),
      m_bTop(isTop),
      m_order(std::move(order)),
      m_target(target),
      m_nNumber(number)
{
}

wxThread::ExitCode wxListingThread::Entry()
{
    wxLogNull noLog;
    const std::shared_ptr<Result> result = m_result;
    auto stopped = [result] { return result->stop.load(); };

    CFtpClient ftp;
    ftp.SetPassive(m_bPassive);
    ftp.SetTimeout(m_timeout);
    ftp.SetCancelCheck(stopped);
    wxArrayString lines;
    if (!ftp.Connect(m_strHost, static_cast<unsigned short>(m_nPort), m_strUserName, m_strPassword) ||
        !ftp.ChDir(m_strFolder))
    {
        result->error = ftp.GetLastResult();
    }
    else if (!ftp.List(lines) || lines.empty())
    {
        // A second empty answer counts as an empty folder: the error is set only when this call
        // fails.
        if (!ftp.List(lines))
            result->error = ftp.GetLastResult();
    }
    ftp.Close();

    const wxDateTime now = wxDateTime::Now();
    bool hasParent = false;
    for (size_t i = 0; i < lines.size() && !stopped(); ++i)
    {
        const wxString& line = lines[i];
        if (IsListingTotalLine(line))
            continue;
        wxString name;
        bool isFolder = false;
        unsigned long permissions = 0;
        long size = 0;
        wxDateTime date = now;
        ParseFileInfo(line, name, isFolder, permissions, size, date);
        if (name == "." || name.empty())
            continue;
        if (name == "..")
            hasParent = true;
        result->rows.push_back(CFtpItemData::Make(name, size, date, isFolder, permissions, line.StartsWith("l")));
    }
    // Servers seldom list "..": every folder but the top gets one, so that
    // the user can go up.
    if (!hasParent && !m_bTop)
        result->rows.push_back(CFtpItemData::Make("..", 0, now, true, 0, false));
    // Rows the order treats as equal keep the server's sequence; without an order, an added ".."
    // stays last.
    if (m_order && !stopped())
        std::stable_sort(result->rows.begin(), result->rows.end(), m_order);

    // Posting comes last because the receiver reads the rows once the event arrives.
    if (!stopped() && m_target)
        m_target->Post(ID_LISTINGTHREAD_DONE, m_nNumber, wxEmptyString);
    return 0;
}
