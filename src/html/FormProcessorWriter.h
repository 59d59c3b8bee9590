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
    // The upload limit in kilobytes when the form gives none.
    static const long DefaultMaxFileSizeKb = 1000;

    // The PHP block from the generator's form-processor settings, every line
    // ending in CR LF. maxFileSizeKb is the form's upload limit ("filesize"
    // field); it is fixed in the script, never taken from the request.
    static wxString GetPhp(const CHtmlGenerator& generator, long maxFileSizeKb = DefaultMaxFileSizeKb);
};
