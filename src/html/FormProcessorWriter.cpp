#include "html/FormProcessorWriter.h"

#include "foundation/HtmlFunctions.h"
#include "html/HtmlGenerator.h"

#include <cmath>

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

// "      $name = '<escaped value>';"
wxString FormProcessorSetting(const wxString& variable, const wxString& value)
{
    return "      $" + variable + " = '" + EscapePhpString(value, PhpQuote::Single) + "';";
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
            << "   function IsRefusedUpload($name)"
            << "   {"
            << "      return $name == '' || preg_match('/\\.(php[0-9]*|phtml|phar|pht|phps|inc|cgi|fcgi|pl|py|rb|asp|aspx|jsp|sh|shtml|htaccess|htpasswd|ini|user\\.ini)(\\.|$)/iD', $name) === 1;"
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
        php << "   function WriteToFile($data)"
            << "   {"
            << "      $csvFile = \"" + EscapePhpString(g.m_csvFileName, PhpQuote::Double) + "\";"
            << "      $handle = fopen($csvFile, 'a') or die(\"can't open file\");"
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
        php << "      $upload_folder = \"" + EscapePhpString(g.m_uploadFolder, PhpQuote::Double) + "\";"
            << "      $upload_folder = \"http://\" . $_SERVER['HTTP_HOST'] . rtrim(dirname($_SERVER['SCRIPT_NAME']), '/').\"/\".$upload_folder;"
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
            php << "            $upload_DstName[$i] = $prefix . \"_\" . str_replace(\" \", \"_\", SafeFileName($val['name']));";
        php << "            $upload_SrcName[$i] = $val['name'];"
            << "            $upload_Size[$i] = ($val['size']);"
            << "            $upload_Temp[$i] = ($val['tmp_name']);"
            << "            $upload_Type[$i] = ($val['type']);"
            << "            $upload_Link[$i] = \"$upload_folder/\" . rawurlencode($upload_DstName[$i]);"
            << "            $upload_fieldname[$i] = $key;"
            << "            $upload_fieldname_final[$i] = ucwords(str_replace(\"_\", \" \", $key));"
            << "            $fieldvalue[$i] = $upload_Link[$i];"
            << "            if ($upload_Size[$i] >= $max_filesize)"
            << "            {"
            << "               $error .= \"The size of \" . htmlspecialchars($key) . \" (file: \" . htmlspecialchars($upload_SrcName[$i]) . \") is bigger than the allowed \" . $max_filesize/1024 . \" Kbytes!\\n\";"
            << "            }"
            << "            if (IsRefusedUpload(basename(str_replace(\"\\\\\", \"/\", $val['name']))) or IsRefusedUpload($upload_DstName[$i]))"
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
        php << "      $uploadfolder = basename($upload_folder);"
            << "      for ($i = 0; $i < count($upload_DstName); $i++)"
            << "      {"
            << "         $uploadFile = $uploadfolder . \"/\" . $upload_DstName[$i];"
            << "         if (!is_dir(dirname($uploadFile)))"
            << "         {"
            << "            RecursiveMkdir(dirname($uploadFile));"
            << "         }"
            << "         else"
            << "         {"
            << "            chmod(dirname($uploadFile), 0755);"
            << "         }"
            << "         move_uploaded_file($upload_Temp[$i] , $uploadFile);"
            << "         chmod($uploadFile, 0644);"
            << "      }"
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
            << "               $logdata .= $value;";
    php << "            }"
        << "            else"
        << "            {"
        << "               $message .= ucwords(str_replace(\"_\", \" \", $key)) . \" : \" . implode(\",\", array_filter($value, 'is_string')) . $eol;";
    if (g.m_writeCsv)
        php << "               $logdata .= implode(\"|\", array_filter($value, 'is_string'));";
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
        << "      $body .= 'Content-Type: text/plain; charset=" + EscapePhpString(charset, PhpQuote::Single) + "'.$eol;"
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
            << "      $autoresponder_header .= 'Content-Type: text/plain; charset=" + EscapePhpString(charset, PhpQuote::Single) + "'.$eol;"
            << "      $autoresponder_header .= 'Content-Transfer-Encoding: 8bit'.$eol;"
            << "      $autoresponder_header .= 'X-Mailer: PHP v'.phpversion().$eol;"
            << "      mail($mailfrom, $autoresponder_subject, $autoresponder_message, $autoresponder_header);";
    }

    // 20. MySQL through mysqli: identifiers quoted, column names only from
    // field names that are plain identifiers, values bound.
    if (g.m_useMySql)
    {
        php << "      $search = array(\"!\", \"$\", \"%\", \"&\", \"/\", \"\\x00\", \"^\", \"\\x1a\", \"-\", \"\\\"\", \" \", \"\\\\\", \"\\0\", \"\\x0B\", \"\\t\", \"\\n\", \"\\r\", \"(\", \")\", \"=\", \"?\", \"`\", \"*\", \"'\", \":\", \";\", \">\", \"<\", \"{\", \"}\", \"[\", \"]\", \"@\", \"|\", \"<\", \"+\", \"#\", \".\", \"+\", \",\");"
            << "      $replace = array(\"ae\", \"Ae\", \"oe\", \"Oe\", \"ue\", \"Ue\", \"ss\");"
            << "      $form_data = array();"
            << "      foreach($_POST as $name=>$value)"
            << "      {"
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
