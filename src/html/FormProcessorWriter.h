#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class CHtmlGenerator;
class CWebForm;

// Writes the PHP form processor that stands at the top of a page whose form
// uses the built-in processor: on a POST it checks the sender's address,
// stores or attaches the uploads, mails the fields, sends the automatic
// reply, appends a CSV line, stores the submission in MySQL and redirects to
// the success page; on an error it shows the error page. Without success or
// error page it shows pages of its own.
//
// The script runs on the visitor-facing server, so every setting goes into
// it as an escaped PHP string, and visitor input is checked before it reaches
// a mail header, a file name, an SQL statement or the error page. It relies
// on no server configuration: what it keeps is out of the visitors' reach
// on any server that runs PHP, uploads are stored under one extension from
// its allow-list, and every folder it makes has an empty index. What the
// server cut (upload_max_filesize, post_max_size) or the script could not
// store is named in the owner's mail, which still goes, and the visitor sees
// the error page; no PHP warning reaches the visitor.
class CFormProcessorWriter
{
public:
    // One form's processor settings, named as the generator names them.
    struct Settings
    {
        wxString m_mailTo;
        wxString m_mailSubject;
        wxString m_mailMessage;
        wxString m_successUrl;
        wxString m_errorUrl;
        wxString m_mailCharset;
        wxString m_characterSet;       // the page's
        bool m_uploadFiles = false;
        bool m_writeCsv = false;
        wxString m_csvFileName;
        wxString m_uploadFolder;
        bool m_keepUploadNames = false;
        wxString m_uploadMaxFileSize;
        int m_csvSeparator = 0;
        bool m_useMySql = false;
        wxString m_mySqlDatabase;
        wxString m_mySqlPassword;
        wxString m_mySqlServer;
        wxString m_mySqlTable;
        wxString m_mySqlUserName;
        wxString m_mailCc;
        wxString m_mailBcc;
        bool m_autoResponder = false;
        wxString m_autoResponderFrom;
        wxString m_autoResponderMessage;
        wxString m_autoResponderSubject;
        wxArrayString m_formFields;
        wxArrayString m_processorPostNames;
    };

    // The form's settings, its pages resolved to published addresses.
    static Settings SettingsOf(CWebForm& form);

    // Copies one form's processor settings between the generator and a
    // Settings, which name them alike (not the page's character set, fields
    // or post names).
    template <typename From, typename To>
    static void CopyFormSettings(const From& from, To& to)
    {
        to.m_mailTo = from.m_mailTo;
        to.m_mailSubject = from.m_mailSubject;
        to.m_mailMessage = from.m_mailMessage;
        to.m_successUrl = from.m_successUrl;
        to.m_errorUrl = from.m_errorUrl;
        to.m_mailCharset = from.m_mailCharset;
        to.m_uploadFiles = from.m_uploadFiles;
        to.m_writeCsv = from.m_writeCsv;
        to.m_csvFileName = from.m_csvFileName;
        to.m_uploadFolder = from.m_uploadFolder;
        to.m_keepUploadNames = from.m_keepUploadNames;
        to.m_uploadMaxFileSize = from.m_uploadMaxFileSize;
        to.m_csvSeparator = from.m_csvSeparator;
        to.m_useMySql = from.m_useMySql;
        to.m_mySqlDatabase = from.m_mySqlDatabase;
        to.m_mySqlPassword = from.m_mySqlPassword;
        to.m_mySqlServer = from.m_mySqlServer;
        to.m_mySqlTable = from.m_mySqlTable;
        to.m_mySqlUserName = from.m_mySqlUserName;
        to.m_mailCc = from.m_mailCc;
        to.m_mailBcc = from.m_mailBcc;
        to.m_autoResponder = from.m_autoResponder;
        to.m_autoResponderFrom = from.m_autoResponderFrom;
        to.m_autoResponderMessage = from.m_autoResponderMessage;
        to.m_autoResponderSubject = from.m_autoResponderSubject;
    }

    // The upload limit in bytes for the form's "UploadMaxFileSize" text
    // (kilobytes as typed): 1024000 when it is empty or not a positive
    // number.
    static long long MaxFileSizeBytes(const wxString& uploadMaxFileSize);

    // The PHP block from the generator's form-processor settings, every line
    // ending in CR LF. uploadMaxFileSize is the form's upload limit text, the
    // generator's m_uploadMaxFileSize when empty; the limit is fixed in the
    // script, never taken from the request.
    // A page with several processor forms (the generator's
    // m_processorForms) gets a block for each, which takes only the posts
    // that name its form and mails, stores and answers with that form's
    // settings.
    static wxString GetPhp(const CHtmlGenerator& generator, const wxString& uploadMaxFileSize = wxString());

    // Adds to keys, each once, the POST keys under which PHP receives the
    // named controls (input, select, textarea, button) of a form's markup.
    // Only these fields get database columns.
    static void AddFieldKeys(const wxString& formHtml, wxArrayString& keys);

    // The key under which PHP files a posted field of that name: leading
    // blanks dropped, an array's part from its "[" dropped, blanks and dots
    // made "_".
    static wxString PostKey(const wxString& fieldName);

    // The folder inside the page's folder that receives stored uploads: the
    // last component of the setting, "upload" when that is empty, "." or
    // "..".
    static wxString UploadFolderName(const wxString& setting);

    // True when the CSV setting is the form's default (or empty): the
    // submissions then go into a PHP file that ends every request for it at
    // its first line, in a folder under an unguessable name, beside the
    // site's document root where PHP may write there, else beside the page.
    static bool IsDefaultCsvFile(const wxString& setting);

private:
    static wxString GetPhp(const Settings& settings, const wxString& uploadMaxFileSize);
};
