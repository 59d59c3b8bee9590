#include "html/FormProcessorWriter.h"

#include "foundation/HtmlFunctions.h"
#include "foundation/SafePath.h"
#include "html/HtmlGenerator.h"
#include "html/HtmlParser.h"

#include <cmath>
#include <memory>

namespace
{
class FormProcessorLines
{
public:
    FormProcessorLines& operator<<(const wxString& line)
    {
        m_text += line;
        m_text += "\r\n";
        return *this;
    }
    const wxString& Text() const { return m_text; }

private:
    wxString m_text;
};

// A PHP string literal that never holds "?>": the page's later passes (the
// XHTML rewrite, the preview without PHP) end a PHP block at the first one.
wxString FormProcessorEscaped(const wxString& value, PhpQuote quote)
{
    wxString escaped = EscapePhpString(value, quote);
    escaped.Replace("?>", quote == PhpQuote::Single ? "?'.'>" : "?\\x3e");
    return escaped;
}

wxString FormProcessorLiteral(const wxString& value, PhpQuote quote)
{
    const wxString escaped = FormProcessorEscaped(value, quote);
    return quote == PhpQuote::Single ? "'" + escaped + "'" : "\"" + escaped + "\"";
}

// "      $name = '<escaped value>';"
wxString FormProcessorSetting(const wxString& variable, const wxString& value)
{
    return "      $" + variable + " = " + FormProcessorLiteral(value, PhpQuote::Single) + ";";
}

void FormProcessorCollectKeys(const CHtmlParser::CHtmlNodeCollection& nodes, wxArrayString& keys)
{
    for (size_t i = 0; i < nodes.GetCount(); ++i)
    {
        const CHtmlParser::CHtmlNode* node = nodes.Item(i);
        if (!node || node->GetType() != CHtmlParser::CHtmlNode::Element)
            continue;
        const auto* element = static_cast<const CHtmlParser::CHtmlElement*>(node);
        const wxString name = element->GetElementName().Lower();
        if (name == "input" || name == "select" || name == "textarea" || name == "button")
        {
            const wxString key = CFormProcessorWriter::PostKey(FromSafeAttribute(element->GetAttribute("name")));
            if (!key.empty() && keys.Index(key, true) == wxNOT_FOUND)
                keys.Add(key);
        }
        FormProcessorCollectKeys(element->GetChildren(), keys);
    }
}

wxString FormProcessorSeparator(int separator)
{
    switch (separator)
    {
    case 1:
        return ";";
    case 2:
        return "|";
    default:
        return ",";
    }
}

// The error exit: the error page with the (already HTML-safe) error text in
// place of "##error##".
void FormProcessorErrorExit(FormProcessorLines& php, const wxString& indent)
{
    php << indent + "$errorcode = file_get_contents($error_url);"
        << indent + "$replace = \"##error##\";"
        << indent + "$errorcode = str_replace($replace, $error, $errorcode);"
        << indent + "echo $errorcode;"
        << indent + "exit;";
}
}

long long CFormProcessorWriter::MaxFileSizeBytes(const wxString& uploadMaxFileSize)
{
    double kilobytes = 0;
    wxString typed = uploadMaxFileSize;
    typed.Trim(true).Trim(false);
    if (!typed.ToCDouble(&kilobytes) || !std::isfinite(kilobytes) || !(kilobytes > 0))
        return 1024000;
    // Beyond any upload a web server takes; keeps the number an integer.
    if (kilobytes > 1e12)
        kilobytes = 1e12;
    const long long bytes = static_cast<long long>(kilobytes * 1024);
    return bytes > 0 ? bytes : 1024000;
}

wxString CFormProcessorWriter::PostKey(const wxString& fieldName)
{
    size_t start = 0;
    while (start < fieldName.length() && fieldName[start] == ' ')
        ++start;
    wxString base = fieldName.Mid(start);
    wxString rest;
    const size_t open = base.find('[');
    if (open != wxString::npos)
    {
        // "name[...]" is an array filed under "name"; a "[" that is never
        // closed becomes "_" and the text after it is kept as it is.
        if (base.find(']', open) == wxString::npos)
            rest = "_" + base.Mid(open + 1);
        base.Truncate(open);
        if (base.empty())
            return wxString();
    }
    base.Replace(" ", "_");
    base.Replace(".", "_");
    return base + rest;
}

void CFormProcessorWriter::AddFieldKeys(const wxString& formHtml, wxArrayString& keys)
{
    CHtmlParser parser;
    std::unique_ptr<CHtmlParser::CHtmlDocument> document(parser.Parse(formHtml));
    FormProcessorCollectKeys(document->GetNodes(), keys);
}

wxString CFormProcessorWriter::UploadFolderName(const wxString& setting)
{
    wxString name = setting;
    name.Replace("\\", "/");
    while (name.EndsWith("/"))
        name.RemoveLast();
    name = name.AfterLast('/');
    return IsSafePathComponent(name) ? name : wxString("upload");
}

bool CFormProcessorWriter::IsDefaultCsvFile(const wxString& setting)
{
    wxString name = setting;
    name.Trim(true).Trim(false);
    return name.empty() || name == "./formdata.csv" || name == "formdata.csv";
}

wxString CFormProcessorWriter::GetPhp(const CHtmlGenerator& g, const wxString& uploadMaxFileSize)
{
    FormProcessorLines php;
    const wxString separator = FormProcessorSeparator(g.m_csvSeparator);
    const wxString charset = g.m_mailCharset.empty() ? wxString("ISO-8859-1") : g.m_mailCharset;

    // 1. Checks of visitor input.
    php << "<?php"
        << "   function ValidateEmail($email)"
        << "   {"
        << "      $pattern = '/^([0-9a-z]([-.\\w]*[0-9a-z])*@(([0-9a-z])+([-\\w]*[0-9a-z])*\\.)+[a-z]{2,6})$/iD';"
        << "      return is_string($email) && preg_match($pattern, $email) === 1;"
        << "   }"
        << ""
        << "   function SafeFileName($name)"
        << "   {"
        << "      $name = basename(str_replace(\"\\\\\", \"/\", (string)$name));"
        << "      $name = preg_replace('/[^A-Za-z0-9._ -]/', '_', $name);"
        << "      return ltrim($name, '. ');"
        << "   }"
        << "";

    // 2. Folders and refused uploads.
    if (g.m_uploadFiles)
    {
        php << "   function RecursiveMkdir($path)"
            << "   {"
            << "      if (!file_exists($path))"
            << "      {"
            << "         RecursiveMkdir(dirname($path));"
            << "         mkdir($path, 0755);"
            << "      }"
            << "   }"
            << ""
            << "   function IsAllowedUpload($name)"
            << "   {"
            << "      if ($name == '' || preg_match('/[ .]$/D', $name) === 1)"
            << "      {"
            << "         return false;"
            << "      }"
            << "      if (preg_match('/\\.(php[0-9]*|phtml|phar|pht|phps|inc|cgi|fcgi|pl|py|rb|asp|aspx|jsp|sh|shtml|htaccess|htpasswd|ini|user\\.ini)(\\.|$)/iD', $name) === 1)"
            << "      {"
            << "         return false;"
            << "      }"
            << "      return preg_match('/\\.(jpe?g|png|gif|webp|bmp|tiff?|pdf|txt|docx?|xlsx?|pptx?|odt|ods|odp|rtf|zip|7z|rar|gz|tgz|tar)$/iD', $name) === 1;"
            << "   }"
            << ""
            << "   function ReserveUploadName($folder, $name, $number)"
            << "   {"
            << "      for ($try = 0; $try < 20; $try++)"
            << "      {"
            << "         if ($number !== '')"
            << "         {"
            << "            $candidate = ($try == 0 ? $number : random_int(111111, 999999)) . '_' . $name;"
            << "         }"
            << "         else if ($try == 0)"
            << "         {"
            << "            $candidate = $name;"
            << "         }"
            << "         else"
            << "         {"
            << "            $dot = strrpos($name, '.');"
            << "            $candidate = substr($name, 0, $dot) . '_' . bin2hex(random_bytes(4)) . substr($name, $dot);"
            << "         }"
            << "         $handle = @fopen($folder . '/' . $candidate, 'x');"
            << "         if ($handle !== false)"
            << "         {"
            << "            fclose($handle);"
            << "            return $candidate;"
            << "         }"
            << "      }"
            << "      return '';"
            << "   }"
            << "";
    }
    else
    {
        php << "   function SafeMimeType($type)"
            << "   {"
            << "      return (is_string($type) && preg_match('/^[a-z0-9!#$&^_.+-]+\\/[a-z0-9!#$&^_.+-]+$/iD', $type) === 1) ? $type : 'application/octet-stream';"
            << "   }"
            << "";
    }

    // 3. The CSV writer.
    if (g.m_writeCsv)
    {
        // A value that a spreadsheet would take for a formula is kept as text.
        php << "   function CsvValue($value)"
            << "   {"
            << "      $value = str_replace(array(\"\\r\", \"\\n\", \"" + separator + "\"), array(\"\", \" \", \" \"), (string)$value);"
            << "      if (preg_match('/^(\\t|\\s*[=+\\-@])/', $value) === 1)"
            << "      {"
            << "         $value = \"'\" . $value;"
            << "      }"
            << "      return $value;"
            << "   }"
            << "";
        const bool privateCsv = IsDefaultCsvFile(g.m_csvFileName);
        if (privateCsv)
        {
            // The folder's name is drawn once on the server and kept in a
            // PHP file that shows nothing when it is requested.
            php << "   function PrivateDataFolder()"
                << "   {"
                << "      $key = __DIR__ . '/formdata_folder.php';"
                << "      $name = '';"
                << "      $handle = @fopen($key, 'x');"
                << "      if ($handle !== false)"
                << "      {"
                << "         $name = 'formdata_' . bin2hex(random_bytes(16));"
                << "         fwrite($handle, '<?php exit; ?' . '>' . $name . \"\\n\");"
                << "         fclose($handle);"
                << "      }"
                << "      for ($try = 0; $try < 50 && $name == ''; $try++)"
                << "      {"
                << "         if (preg_match('/formdata_[0-9a-f]{32}/', (string)@file_get_contents($key), $match) === 1)"
                << "         {"
                << "            $name = $match[0];"
                << "         }"
                << "         else"
                << "         {"
                << "            usleep(20000);"
                << "         }"
                << "      }"
                << "      if ($name == '')"
                << "      {"
                << "         die(\"can't open file\");"
                << "      }"
                << "      $folder = __DIR__ . '/' . $name;"
                << "      if (!is_dir($folder))"
                << "      {"
                << "         @mkdir($folder, 0700);"
                << "      }"
                << "      if (!file_exists($folder . '/.htaccess'))"
                << "      {"
                << "         file_put_contents($folder . '/.htaccess', \"<IfModule mod_authz_core.c>\\nRequire all denied\\n</IfModule>\\n<IfModule !mod_authz_core.c>\\nOrder deny,allow\\nDeny from all\\n</IfModule>\\n\");"
                << "         file_put_contents($folder . '/index.html', '');"
                << "      }"
                << "      return $folder;"
                << "   }"
                << "";
        }
        php << "   function WriteToFile($data)"
            << "   {";
        if (privateCsv)
            php << "      $csvFile = PrivateDataFolder() . '/formdata.csv';";
        else
            php << "      $csvFile = " + FormProcessorLiteral(g.m_csvFileName, PhpQuote::Double) + ";";
        php << "      $handle = fopen($csvFile, 'a') or die(\"can't open file\");";
        if (privateCsv)
            php << "      chmod($csvFile, 0600);";
        php
            << "      $logtime = date(\"Y-m-d H:i:s" + separator + "\");"
            << "      fwrite($handle, $logtime);"
            << "      fwrite($handle, $_SERVER['REMOTE_ADDR']);"
            << "      fwrite($handle, $data);"
            << "      fclose($handle);"
            << "   }"
            << "";
    }

    // 4. to 8. Settings.
    php << "   if($_SERVER['REQUEST_METHOD'] == 'POST')"
        << "   {"
        << FormProcessorSetting("mailto", g.m_mailTo)
        << "      $mailfrom = isset($_POST['email']) ? (is_string($_POST['email']) ? $_POST['email'] : '') : $mailto;";
    if (!g.m_mailCc.empty())
        php << FormProcessorSetting("mailcc", g.m_mailCc);
    if (!g.m_mailBcc.empty())
        php << FormProcessorSetting("mailbcc", g.m_mailBcc);
    php << FormProcessorSetting("subject", g.m_mailSubject)
        << FormProcessorSetting("message", g.m_mailMessage)
        << FormProcessorSetting("success_url", g.m_successUrl)
        << FormProcessorSetting("error_url", g.m_errorUrl)
        << "      $error = '';";
    if (g.m_useMySql)
    {
        php << FormProcessorSetting("mysql_server", g.m_mySqlServer)
            << FormProcessorSetting("mysql_database", g.m_mySqlDatabase)
            << FormProcessorSetting("mysql_table", g.m_mySqlTable)
            << FormProcessorSetting("mysql_username", g.m_mySqlUserName)
            << FormProcessorSetting("mysql_password", g.m_mySqlPassword);
    }
    if (g.m_autoResponder)
    {
        php << FormProcessorSetting("autoresponder_from", g.m_autoResponderFrom)
            << FormProcessorSetting("autoresponder_subject", g.m_autoResponderSubject)
            << FormProcessorSetting("autoresponder_message", g.m_autoResponderMessage);
    }
    php << "      $eol = \"\\n\";"
        << wxString::Format("      $max_filesize = %lld;", MaxFileSizeBytes(uploadMaxFileSize.empty() ? g.m_uploadMaxFileSize : uploadMaxFileSize));
    if (g.m_uploadFiles)
    {
        // The folder is the setting's; the links in the mail are paths from
        // the site's root, never built from a request header.
        php << "      $upload_folder = " + FormProcessorLiteral(UploadFolderName(g.m_uploadFolder), PhpQuote::Double) + ";"
            << "      $upload_url = rtrim(str_replace(\"\\\\\", \"/\", dirname($_SERVER['SCRIPT_NAME'])), '/') . '/' . rawurlencode($upload_folder);"
            << "";
    }

    // 9. Mail header and the sender check.
    php << "      $boundary = md5(uniqid(time()));"
        << ""
        << "      $header  = 'From: '.$mailfrom.$eol;"
        << "      $header .= 'Reply-To: '.$mailfrom.$eol;";
    if (!g.m_mailCc.empty())
        php << "      $header .= 'Cc: '.$mailcc.$eol;";
    if (!g.m_mailBcc.empty())
        php << "      $header .= 'Bcc: '.$mailbcc.$eol;";
    php << "      $header .= 'MIME-Version: 1.0'.$eol;"
        << "      $header .= 'Content-Type: multipart/mixed; boundary=\"'.$boundary.'\"'.$eol;"
        << "      $header .= 'X-Mailer: PHP v'.phpversion().$eol;"
        << "      if (!ValidateEmail($mailfrom))"
        << "      {"
        << "         $error .= \"The specified email address is invalid!\\n<br>\";"
        << "      }"
        << "";

    // 10. Uploads recorded and checked.
    if (g.m_uploadFiles)
    {
        if (!g.m_keepUploadNames)
            php << "      $prefix = random_int(111111, 999999);"
                << "";
        php << "      $i = 0;"
            << "      $upload_DstName = array();"
            << "      $upload_SrcName = array();"
            << "      foreach ($_FILES as $key => $val)"
            << "      {"
            << "         if (is_string($val['name']) and $val['name'] != \"\" and $val['error'] == UPLOAD_ERR_OK and is_uploaded_file($val['tmp_name']) and $val['size'] > 0)"
            << "         {";
        if (g.m_keepUploadNames)
            php << "            $upload_DstName[$i] = SafeFileName($val['name']);";
        else
            php << "            $upload_DstName[$i] = str_replace(\" \", \"_\", SafeFileName($val['name']));";
        php << "            $upload_SrcName[$i] = $val['name'];"
            << "            $upload_Size[$i] = ($val['size']);"
            << "            $upload_Temp[$i] = ($val['tmp_name']);"
            << "            $upload_Type[$i] = ($val['type']);"
            << "            $upload_fieldname[$i] = $key;"
            << "            $upload_fieldname_final[$i] = ucwords(str_replace(\"_\", \" \", $key));"
            << "            if ($upload_Size[$i] >= $max_filesize)"
            << "            {"
            << "               $error .= \"The size of \" . htmlspecialchars($key) . \" (file: \" . htmlspecialchars($upload_SrcName[$i]) . \") is bigger than the allowed \" . $max_filesize/1024 . \" Kbytes!\\n\";"
            << "            }"
            << "            if (!IsAllowedUpload(basename(str_replace(\"\\\\\", \"/\", $val['name']))) or !IsAllowedUpload($upload_DstName[$i]))"
            << "            {"
            << "               $error .= \"The file type of \" . htmlspecialchars($key) . \" (file: \" . htmlspecialchars($upload_SrcName[$i]) . \") is not allowed!\\n\";"
            << "            }"
            << "            $i++;"
            << "         }"
            << "      }"
            << "";
    }

    // 11. The error exit, before any file is moved or mail sent.
    php << "      if (!empty($error))"
        << "      {";
    FormProcessorErrorExit(php, "         ");
    php << "      }"
        << "";

    // 12. Uploads moved into place.
    if (g.m_uploadFiles)
    {
        // Every stored name is new: an upload never replaces a stored file.
        php << "      $uploadfolder = __DIR__ . '/' . $upload_folder;"
            << "      $upload_Link = array();"
            << "      for ($i = 0; $i < count($upload_DstName); $i++)"
            << "      {"
            << "         if (!is_dir($uploadfolder))"
            << "         {"
            << "            RecursiveMkdir($uploadfolder);"
            << "         }"
            << "         else"
            << "         {"
            << "            chmod($uploadfolder, 0755);"
            << "         }"
            << (g.m_keepUploadNames ? wxString("         $upload_DstName[$i] = ReserveUploadName($uploadfolder, $upload_DstName[$i], '');")
                                    : wxString("         $upload_DstName[$i] = ReserveUploadName($uploadfolder, $upload_DstName[$i], (string)$prefix);"))
            << "         $uploadFile = $uploadfolder . '/' . $upload_DstName[$i];"
            << "         if ($upload_DstName[$i] == '' || !move_uploaded_file($upload_Temp[$i], $uploadFile))"
            << "         {"
            << "            if ($upload_DstName[$i] != '')"
            << "            {"
            << "               unlink($uploadFile);"
            << "            }"
            << "            $error .= \"The file \" . htmlspecialchars($upload_SrcName[$i]) . \" could not be stored!\\n<br>\";"
            << "            continue;"
            << "         }"
            << "         chmod($uploadFile, 0644);"
            << "         $upload_Link[$i] = $upload_url . '/' . rawurlencode($upload_DstName[$i]);"
            << "      }"
            << "      if (!empty($error))"
            << "      {";
        FormProcessorErrorExit(php, "         ");
        php << "      }"
            << "";
    }

    // 13. and 14. The message text and the CSV line.
    php << "      $internalfields = array (\"submit\", \"reset\", \"send\", \"captcha_code\");"
        << "      $message .= $eol;"
        << "      $message .= \"IP Address : \";"
        << "      $message .= $_SERVER['REMOTE_ADDR'];"
        << "      $message .= $eol;";
    if (g.m_writeCsv)
        php << "      $logdata = '';";
    php << "      foreach ($_POST as $key => $value)"
        << "      {"
        << "         if (!in_array(strtolower($key), $internalfields))"
        << "         {";
    if (g.m_writeCsv)
        php << "            $logdata .= '" + separator + "';";
    php << "            if (!is_array($value))"
        << "            {"
        << "               $message .= ucwords(str_replace(\"_\", \" \", $key)) . \" : \" . $value . $eol;";
    if (g.m_writeCsv)
        php << "               $value = str_replace(\"" + separator + "\", \" \", $value);"
            << "               $logdata .= CsvValue($value);";
    php << "            }"
        << "            else"
        << "            {"
        << "               $message .= ucwords(str_replace(\"_\", \" \", $key)) . \" : \" . implode(\",\", array_filter($value, 'is_string')) . $eol;";
    if (g.m_writeCsv)
        php << "               $logdata .= implode(\"|\", array_map('CsvValue', array_filter($value, 'is_string')));";
    php << "            }"
        << "         }"
        << "      }"
        << "";
    if (g.m_writeCsv)
    {
        php << "      $logdata = str_replace(\"\\r\", \"\", $logdata);"
            << "      $logdata = str_replace(\"\\n\", \" \", $logdata);"
            << "      $logdata .= \"\\r\\n\";"
            << "      WriteToFile($logdata);"
            << "";
    }

    // 15. Links of the stored uploads.
    if (g.m_uploadFiles)
    {
        php << "      if (count($upload_SrcName) > 0)"
            << "      {"
            << "         $message .= \"\\nThe following files have been uploaded:\\n\";"
            << "         for ($i = 0; $i < count($upload_SrcName); $i++)"
            << "         {"
            << "            $message .= $upload_SrcName[$i] . \": \" . $upload_Link[$i] . \"\\n\";"
            << "         }"
            << "      }";
    }

    // 16. The mail body.
    php << "      $body  = 'This is a multi-part message in MIME format.'.$eol.$eol;"
        << "      $body .= '--'.$boundary.$eol;"
        << "      $body .= 'Content-Type: text/plain; charset=" + FormProcessorEscaped(charset, PhpQuote::Single) + "'.$eol;"
        << "      $body .= 'Content-Transfer-Encoding: 8bit'.$eol;"
        << "      $body .= $eol.stripslashes($message).$eol;";

    // 17. Uploads as attachments.
    if (!g.m_uploadFiles)
    {
        php << "      if (!empty($_FILES))"
            << "      {"
            << "          foreach ($_FILES as $key => $value)"
            << "          {"
            << "             if (is_string($value['name']) && $value['error'] == 0 && $value['size'] <= $max_filesize && is_uploaded_file($value['tmp_name']))"
            << "             {"
            << "                $attachment_name = SafeFileName($value['name']);"
            << "                $body .= '--'.$boundary.$eol;"
            << "                $body .= 'Content-Type: '.SafeMimeType($value['type']).'; name=\"'.$attachment_name.'\"'.$eol;"
            << "                $body .= 'Content-Transfer-Encoding: base64'.$eol;"
            << "                $body .= 'Content-Disposition: attachment; filename=\"'.$attachment_name.'\"'.$eol;"
            << "                $body .= $eol.chunk_split(base64_encode(file_get_contents($value['tmp_name']))).$eol;"
            << "             }"
            << "         }"
            << "      }";
    }

    // 18. The mail; a mail the server does not take leads to the error page.
    php << "      $body .= '--'.$boundary.'--'.$eol;"
        << "      if (!mail($mailto, $subject, $body, $header))"
        << "      {"
        << "         $error .= \"The message could not be sent!\\n<br>\";";
    FormProcessorErrorExit(php, "         ");
    php << "      }";

    // 19. The automatic reply.
    if (g.m_autoResponder)
    {
        php << "      $autoresponder_header  = 'From: '.$autoresponder_from.$eol;"
            << "      $autoresponder_header .= 'Reply-To: '.$autoresponder_from.$eol;"
            << "      $autoresponder_header .= 'MIME-Version: 1.0'.$eol;"
            << "      $autoresponder_header .= 'Content-Type: text/plain; charset=" + FormProcessorEscaped(charset, PhpQuote::Single) + "'.$eol;"
            << "      $autoresponder_header .= 'Content-Transfer-Encoding: 8bit'.$eol;"
            << "      $autoresponder_header .= 'X-Mailer: PHP v'.phpversion().$eol;"
            << "      mail($mailfrom, $autoresponder_subject, $autoresponder_message, $autoresponder_header);";
    }

    // 20. MySQL through mysqli: identifiers quoted, column names only from
    // field names that are plain identifiers, values bound.
    if (g.m_useMySql)
    {
        // Columns only for the fields of the published form, never for
        // names a visitor makes up.
        wxString fields;
        for (const wxString& key : g.m_formFields)
            fields << (fields.empty() ? "" : ", ") << FormProcessorLiteral(key, PhpQuote::Single);
        php << "      $form_fields = array(" + fields + ");"
            << "      $search = array(\"!\", \"$\", \"%\", \"&\", \"/\", \"\\x00\", \"^\", \"\\x1a\", \"-\", \"\\\"\", \" \", \"\\\\\", \"\\0\", \"\\x0B\", \"\\t\", \"\\n\", \"\\r\", \"(\", \")\", \"=\", \"?\", \"`\", \"*\", \"'\", \":\", \";\", \">\", \"<\", \"{\", \"}\", \"[\", \"]\", \"@\", \"|\", \"<\", \"+\", \"#\", \".\", \"+\", \",\");"
            << "      $replace = array(\"ae\", \"Ae\", \"oe\", \"Oe\", \"ue\", \"Ue\", \"ss\");"
            << "      $form_data = array();"
            << "      foreach($_POST as $name=>$value)"
            << "      {"
            << "         if (!in_array((string)$name, $form_fields, true))"
            << "         {"
            << "            continue;"
            << "         }"
            << "         $name = str_replace($search, $replace, $name);"
            << "         $name = strtoupper($name);"
            << "         if (preg_match('/^[A-Z_][A-Z0-9_]{0,63}$/D', $name) !== 1 || in_array($name, array('ID', 'DATESTAMP', 'TIME', 'IP', 'BROWSER')))"
            << "         {"
            << "            continue;"
            << "         }"
            << "         $value = is_array($value) ? implode(\",\", array_filter($value, 'is_string')) : (string)$value;"
            << "         $form_data[$name] = function_exists('mb_substr') ? mb_substr($value, 0, 255, 'UTF-8') : substr($value, 0, 255);"
            << "      }"
            << "      mysqli_report(MYSQLI_REPORT_OFF);"
            << "      $mysql_port = null;"
            << "      if (preg_match('/^(.+):([0-9]+)$/D', $mysql_server, $mysql_match) === 1)"
            << "      {"
            << "         $mysql_server = $mysql_match[1];"
            << "         $mysql_port = (int)$mysql_match[2];"
            << "      }"
            << "      $db = mysqli_connect($mysql_server, $mysql_username, $mysql_password, '', $mysql_port) or die('Failed to connect to database server!<br>'.htmlspecialchars(mysqli_connect_error()));"
            << "      mysqli_set_charset($db, 'utf8mb4');"
            << "      $mysql_db_name = '`'.str_replace('`', '``', $mysql_database).'`';"
            << "      $mysql_table_name = '`'.str_replace('`', '``', $mysql_table).'`';"
            << "      mysqli_query($db, \"CREATE DATABASE IF NOT EXISTS $mysql_db_name\");"
            << "      mysqli_select_db($db, $mysql_database) or die('Failed to select database<br>'.htmlspecialchars(mysqli_error($db)));"
            << "      mysqli_query($db, \"CREATE TABLE IF NOT EXISTS $mysql_table_name (ID int(9) NOT NULL auto_increment, DATESTAMP DATE, TIME VARCHAR(8), IP VARCHAR(45), BROWSER TINYTEXT, PRIMARY KEY (ID)) ENGINE=MyISAM\");"
            << "      foreach($form_data as $name=>$value)"
            << "      {"
            << "         mysqli_query($db, \"ALTER TABLE $mysql_table_name ADD `$name` VARCHAR(255)\");"
            << "      }"
            << "      $mysql_date = date(\"Y-m-d\");"
            << "      $mysql_time = date(\"G:i:s\");"
            << "      $mysql_ip = $_SERVER['REMOTE_ADDR'];"
            << "      $mysql_browser = isset($_SERVER['HTTP_USER_AGENT']) ? substr($_SERVER['HTTP_USER_AGENT'], 0, 255) : '';"
            << "      $stmt = mysqli_prepare($db, \"INSERT INTO $mysql_table_name (DATESTAMP, TIME, IP, BROWSER) VALUES (?, ?, ?, ?)\");"
            << "      ($stmt && mysqli_stmt_bind_param($stmt, 'ssss', $mysql_date, $mysql_time, $mysql_ip, $mysql_browser) && mysqli_stmt_execute($stmt)) or die('Failed to insert data into table!<br>'.htmlspecialchars(mysqli_error($db)));"
            << "      $id = mysqli_insert_id($db);"
            << "      foreach($form_data as $name=>$value)"
            << "      {"
            << "         $stmt = mysqli_prepare($db, \"UPDATE $mysql_table_name SET `$name`=? WHERE ID=?\");"
            << "         ($stmt && mysqli_stmt_bind_param($stmt, 'si', $value, $id) && mysqli_stmt_execute($stmt)) or die('Failed to update table!<br>'.htmlspecialchars(mysqli_error($db)));"
            << "      }"
            << "      mysqli_close($db);";
    }

    // 21. The success page.
    php << "      header('Location: '.$success_url);"
        << "      exit;"
        << "   }"
        << "?>";
    return php.Text();
}
