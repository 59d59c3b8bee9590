#pragma once

#include <wx/string.h>

class CHtmlGenerator;

// Writes the PHP form processor that stands at the top of a page whose form
// uses the built-in processor: on a POST it checks the sender's address,
// stores or attaches the uploads, mails the fields, sends the automatic
// reply, appends a CSV line, stores the submission in MySQL and redirects to
// the success page; on an error it shows the error page.
//
// The script runs on the visitor-facing server, so every setting goes into
// it as an escaped PHP string, and visitor input is checked before it reaches
// a mail header, a file name, an SQL statement or the error page.
class CFormProcessorWriter
{
public:
    // The upload limit in bytes for the form's "UploadMaxFileSize" text
    // (kilobytes as typed): 1024000 when it is empty or not a positive
    // number.
    static long long MaxFileSizeBytes(const wxString& uploadMaxFileSize);

    // The PHP block from the generator's form-processor settings, every line
    // ending in CR LF. uploadMaxFileSize is the form's upload limit text, the
    // generator's m_uploadMaxFileSize when empty; the limit is fixed in the
    // script, never taken from the request.
    static wxString GetPhp(const CHtmlGenerator& generator, const wxString& uploadMaxFileSize = wxString());
};
