/*
 * Turns the outcome of one stale page file into a translated log line naming its path; the reason
 * appears only for a failure.
 */
#include "transfer/StalePageFile.h"

#include <wx/intl.h>

wxString CStalePageFile::GetLogLine(const wxString& reason) const
{
    switch (Result)
    {
    case Outcome::Removed:
        return wxString::Format(_("Removed '%s': this page is now published under another name."), Path);
    case Outcome::Kept:
        return wxString::Format(_("Kept '%s': it is no longer the file this program published there."), Path);
    case Outcome::Failed:
        return wxString::Format(_("Unable to remove '%s': %s"), Path, reason);
    // Both fall through to the empty string.
    case Outcome::Pending:
    case Outcome::Gone:
        break;
    }
    return wxString();
}
