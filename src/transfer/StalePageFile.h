#pragma once

#include "transfer/FileFingerprint.h"

#include <wx/string.h>

// A page file that an earlier publish wrote at a location and that the
// current publish no longer writes under that name. It is removed only
// while it still holds exactly what was written there.
struct CStalePageFile
{
    enum class Outcome
    {
        Pending,  // not looked at (the run failed or stopped before)
        Removed,  // deleted
        Gone,     // nothing is there any more
        Kept,     // something else is there now: not a plain file, or other bytes
        Failed    // could not be checked or deleted; tried again next time
    };

    wxString Path;                   // relative to the location, "/" separated
    CFileFingerprint Written;        // what the earlier publish wrote
    Outcome Result = Outcome::Pending;

    // The publish log's line for the result (reason: why it failed); empty
    // when there is nothing to tell.
    wxString GetLogLine(const wxString& reason) const;
};
