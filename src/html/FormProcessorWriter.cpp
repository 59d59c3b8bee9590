#include "html/FormProcessorWriter.h"

#include "foundation/HtmlFunctions.h"
#include "foundation/SafePath.h"
#include "html/HtmlGenerator.h"
#include "html/HtmlParser.h"
#include "objects/forms/WebForm.h"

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

// The same for a text that may hold line breaks, which the page's CR LF line
// ends would change inside a single-quoted string: such a text goes as a
// double-quoted one with its breaks escaped.
wxString FormProcessorTextSetting(const wxString& variable, const wxString& value)
{
    if (value.find_first_of("\r\n") == wxString::npos)
        return FormProcessorSetting(variable, value);
    return "      $" + variable + " = " + FormProcessorLiteral(value, PhpQuote::Double) + ";";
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
            // The field that names the posting form is no submitted value.
            if (!key.empty() && key != CWebForm::PostedFormField && keys.Index(key, true) == wxNOT_FOUND)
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

CFormProcessorWriter::Settings CFormProcessorWriter::SettingsOf(CWebForm& form)
{
    Settings s;
    s.m_mailTo = form.EmailAddress;
    s.m_mailSubject = form.Subject;
    s.m_mailMessage = form.Message;
    s.m_successUrl = form.GetURLFromSmartLink(form.SuccessPage);
    s.m_errorUrl = form.GetURLFromSmartLink(form.ErrorPage);
    s.m_mailCharset = form.AcceptCharset;
    s.m_uploadFiles = form.UploadFilesToFolder;
    s.m_writeCsv = form.Csv;
    s.m_csvFileName = form.CsvFileName;
    s.m_uploadFolder = form.UploadFolder;
    s.m_keepUploadNames = form.KeepUploadFileNames;
    s.m_uploadMaxFileSize = form.UploadMaxFileSize;
    s.m_csvSeparator = form.CsvSeparator;
    s.m_useMySql = form.MySQL;
    s.m_mySqlDatabase = form.MySQLDatabase;
    s.m_mySqlPassword = form.MySQLPassword;
    s.m_mySqlServer = form.MySQLServer;
    s.m_mySqlTable = form.MySQLTable;
    s.m_mySqlUserName = form.MySQLUserName;
    s.m_mailCc = form.EmailCC;
    s.m_mailBcc = form.EmailBCC;
    s.m_autoResponder = form.AutoResponder;
    s.m_autoResponderFrom = form.AutoResponderFrom;
    s.m_autoResponderMessage = form.AutoResponderMessage;
    s.m_autoResponderSubject = form.AutoResponderSubject;
    return s;
}

wxString CFormProcessorWriter::GetPhp(const CHtmlGenerator& page, const wxString& uploadMaxFileSize)
{
    if (page.m_processorForms.size() < 2)
    {
        Settings s;
        CopyFormSettings(page, s);
        s.m_characterSet = page.m_characterSet;
        s.m_formFields = page.m_formFields;
        s.m_processorPostNames = page.m_processorPostNames;
        return GetPhp(s, uploadMaxFileSize);
    }

    // One block a form. Each declares its functions only when its form
    // posted, so that the blocks' functions of the same name never meet; a
    // block that ran ends the request.
    wxString php;
    for (CWebForm* form : page.m_processorForms)
    {
        Settings s = SettingsOf(*form);
        s.m_characterSet = page.m_characterSet;
        s.m_formFields = page.m_formFields;
        s.m_processorPostNames.Add(form->PostedFormName());
        const wxString block = GetPhp(s, uploadMaxFileSize);
        const wxString open = "<?php\r\n";
        const wxString close = "?>\r\n";
        const wxString name = FormProcessorLiteral(form->PostedFormName(), PhpQuote::Single);
        FormProcessorLines wrapped;
        wrapped << "<?php"
                << "if ($_SERVER['REQUEST_METHOD'] == 'POST' && (isset($_POST['" + wxString(CWebForm::PostedFormField)
                       + "']) ? $_POST['" + CWebForm::PostedFormField + "'] : '') === " + name + ")"
                << "{";
        php << wrapped.Text() << block.Mid(open.length(), block.length() - open.length() - close.length()) << "}\r\n"
            << close;
    }
    return php;
}

wxString CFormProcessorWriter::GetPhp(const Settings& g, const wxString& uploadMaxFileSize)
{
    FormProcessorLines php;
    const wxString separator = FormProcessorSeparator(g.m_csvSeparator);

    // 1. Checks of visitor input, the pages shown at the end and the
    // folders the script makes.
    php << "<?php"
        << "   function ValidateEmail($email)"
        << "   {"
        << "      $pattern = '/^([0-9a-z]([-.\\w]*[0-9a-z])*@(([0-9a-z])+([-\\w]*[0-9a-z])*\\.)+[a-z]{2,6})$/iD';"
        << "      return is_string($email) && preg_match($pattern, $email) === 1;"
        << "   }"
        << ""
        // Header text: printable ASCII that no reader takes for an encoded
        // word goes as it is, folded at blanks (CR LF and a blank, which
        // mail() keeps) into lines within 78 characters where its words
        // allow. Any other text, a line break or a word too long for a line
        // among it, goes as RFC 2047 encoded words of UTF-8 (mbstring may be
        // missing), each within 75 characters and on a line of its own,
        // never splitting a character; the reader gets the text back as it
        // was given.
        << "   function HeaderText($text)"
        << "   {"
        << "      $text = (string)$text;"
        << "      if (preg_match('/[^\\x20-\\x7E]|=\\?/', $text) !== 1)"
        << "      {"
        << "         $folded = wordwrap($text, 66, \"\\r\\n \", false);"
        << "         if (preg_match('/[^\\n]{900}/', $folded) !== 1)"
        << "         {"
        << "            return $folded;"
        << "         }"
        << "      }"
        << "      $characters = preg_split('//u', $text, -1, PREG_SPLIT_NO_EMPTY);"
        << "      if ($characters === false)"
        << "      {"
        << "         $characters = str_split($text);"
        << "      }"
        << "      $words = array();"
        << "      $word = '';"
        << "      foreach ($characters as $character)"
        << "      {"
        << "         if ($word != '' && strlen($word . $character) > 42)"
        << "         {"
        << "            $words[] = '=?UTF-8?B?' . base64_encode($word) . '?=';"
        << "            $word = '';"
        << "         }"
        << "         $word .= $character;"
        << "      }"
        << "      $words[] = '=?UTF-8?B?' . base64_encode($word) . '?=';"
        << "      return implode(\"\\r\\n \", $words);"
        << "   }"
        << ""
        << "   function SafeFileName($name)"
        << "   {"
        << "      $name = basename(str_replace(\"\\\\\", \"/\", (string)$name));"
        << "      $name = preg_replace('/[^A-Za-z0-9._ -]/', '_', $name);"
        << "      return ltrim($name, '. ');"
        << "   }"
        << ""
        // The owner's page as a file beside the script (or at the site's
        // root, or an address); empty when it cannot be read.
        << "   function PageText($url)"
        << "   {"
        << "      $url = (string)$url;"
        << "      if ($url == '')"
        << "      {"
        << "         return '';"
        << "      }"
        << "      if (preg_match('/^[a-z][a-z0-9+.-]*:/i', $url) === 1)"
        << "      {"
        << "         $text = @file_get_contents($url);"
        << "         return is_string($text) ? $text : '';"
        << "      }"
        << "      $path = rawurldecode(preg_replace('/[?#].*$/s', '', $url));"
        << "      $path = ($path != '' && $path[0] == '/') ? rtrim((string)$_SERVER['DOCUMENT_ROOT'], '/') . $path : __DIR__ . '/' . $path;"
        << "      $text = (is_file($path) && is_readable($path)) ? file_get_contents($path) : false;"
        << "      return is_string($text) ? $text : '';"
        << "   }"
        << ""
        // The encoding the browser posted in: the form's accept-charset, else
        // the page's as the browser read it (PHP's header before the meta
        // element). Browsers post "ISO-8859-1" pages as windows-1252.
        << "   function PostedCharset()"
        << "   {"
        << "      $labels = preg_split('/[\\s,]+/', trim(" + FormProcessorLiteral(g.m_mailCharset, PhpQuote::Single) + "));"
        << "      $charset = $labels[0];"
        << "      if ($charset == '')"
        << "      {"
        << "         $charset = trim((string)ini_get('default_charset'));"
        << "      }"
        << "      if ($charset == '')"
        << "      {"
        << "         $charset = " + FormProcessorLiteral(g.m_characterSet, PhpQuote::Single) + ";"
        << "      }"
        << "      if ($charset == '' || preg_match('/^(iso-?8859-1|iso_8859-1(:1987)?|latin1|l1|cp819|ibm819|us-ascii|ascii|cp1252|x-cp1252)$/iD', $charset) === 1)"
        << "      {"
        << "         return 'windows-1252';"
        << "      }"
        << "      return preg_match('/^[A-Za-z0-9][A-Za-z0-9._:-]{0,39}$/D', $charset) === 1 ? $charset : 'UTF-8';"
        << "   }"
        << ""
        // A page of the script's own, in the encoding the visitor's text
        // came in.
        << "   function OwnPage($title, $text)"
        << "   {"
        << "      $charset = PostedCharset();"
        << "      header('Content-Type: text/html; charset=' . $charset);"
        << "      echo '<!doctype html><html><head><meta charset=\"' . $charset . '\"><title>' . $title . '</title></head><body><p>' . $text . '</p></body></html>';"
        << "      exit;"
        << "   }"
        << ""
        // The error page with the (HTML-safe) error text in place of
        // "##error##", answered with the given status; a page of its own
        // when none is set or readable.
        << "   function ErrorPage($error_url, $error, $status)"
        << "   {"
        << "      http_response_code($status);"
        << "      $errorcode = PageText($error_url);"
        << "      if ($errorcode == '')"
        << "      {"
        << "         OwnPage('Error', $error);"
        << "      }"
        << "      echo str_replace('##error##', $error, $errorcode);"
        << "      exit;"
        << "   }"
        << ""
        << "   function SuccessPage($success_url)"
        << "   {"
        << "      if ($success_url == '')"
        << "      {"
        << "         OwnPage('Thank you', 'Thank you! Your message has been sent.');"
        << "      }"
        << "      header('Location: '.$success_url);"
        << "      exit;"
        << "   }"
        << ""
        // A folder of the script's own, with an empty index so that no
        // server lists it; false when it cannot be made.
        << "   function MakeFolder($path, $mode)"
        << "   {"
        << "      if (!is_dir($path))"
        << "      {"
        << "         if (!is_writable(dirname($path)))"
        << "         {"
        << "            return false;"
        << "         }"
        << "         if (@mkdir($path, $mode))"
        << "         {"
        << "            chmod($path, $mode);"
        << "         }"
        << "         else if (!is_dir($path))"
        << "         {"
        << "            return false;"
        << "         }"
        << "      }"
        << "      if (!file_exists($path . '/index.html') && is_writable($path))"
        << "      {"
        << "         file_put_contents($path . '/index.html', '');"
        << "      }"
        << "      return true;"
        << "   }"
        << ""
        // "2M" and the like as bytes.
        << "   function IniBytes($value)"
        << "   {"
        << "      $value = trim((string)$value);"
        << "      $bytes = (float)$value;"
        << "      switch (strtolower(substr($value, -1)))"
        << "      {"
        << "         case 'g': $bytes *= 1024;"
        << "         case 'm': $bytes *= 1024;"
        << "         case 'k': $bytes *= 1024;"
        << "      }"
        << "      return $bytes;"
        << "   }"
        << ""
        << "   function UploadProblem($code)"
        << "   {"
        << "      switch ($code)"
        << "      {"
        << "         case UPLOAD_ERR_INI_SIZE: return 'it is larger than the server takes (upload_max_filesize ' . ini_get('upload_max_filesize') . ')';"
        << "         case UPLOAD_ERR_FORM_SIZE: return 'it is larger than the form takes';"
        << "         case UPLOAD_ERR_PARTIAL: return 'it arrived only in part';"
        << "         default: return 'the server could not keep it (upload error ' . (int)$code . ')';"
        << "      }"
        << "   }"
        << "";

    // 2. Stored uploads: the allow-list and the names the script makes.
    if (g.m_uploadFiles)
    {
        php << "   function IsAllowedUpload($name)"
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
            // Servers act on every extension of a name ("x.var.txt"): the
            // stored name keeps only the last one.
            << "   function StoredUploadName($name)"
            << "   {"
            << "      $dot = strrpos($name, '.');"
            << "      return $dot === false ? $name : str_replace('.', '_', substr($name, 0, $dot)) . substr($name, $dot);"
            << "   }"
            << ""
            << "   function ReserveUploadName($folder, $name, $number)"
            << "   {"
            << "      for ($try = 0; $try < 20; $try++)"
            << "      {"
            << "         if ($number !== '')"
            << "         {"
            << "            $candidate = ($try == 0 ? $number : bin2hex(random_bytes(16))) . '_' . $name;"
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
        // A leading quote hides nothing: the guard looks past blanks and
        // quotes.
        php << "   function CsvValue($value)"
            << "   {"
            << "      $value = str_replace(array(\"\\r\", \"\\n\", \"" + separator + "\"), array(\"\", \" \", \" \"), (string)$value);"
            << "      if (preg_match('/^(\\t|[\\s\"]*[=+\\-@])/', $value) === 1)"
            << "      {"
            << "         $value = \"'\" . $value;"
            << "      }"
            << "      return $value;"
            << "   }"
            << ""
            // Every field is quoted, a quote in it doubled.
            << "   function CsvField($value)"
            << "   {"
            << "      return '\"' . str_replace('\"', '\"\"', $value) . '\"';"
            << "   }"
            << "";
        const bool privateCsv = IsDefaultCsvFile(g.m_csvFileName);
        if (privateCsv)
        {
            // A PHP file that ends every request for it before its first
            // line, in a folder with an empty index, a deny-all .htaccess
            // and a random name. The folder goes beside the site's document
            // root where PHP may write there; that folder may be another
            // site's root (an add-on domain), maybe one that runs no PHP and
            // hands out every file as text. So the folder's name is kept
            // in a key file whose own name is random too, found by listing
            // its folder: nothing a visitor can know names either. The key
            // names the page's folder it serves, so that the pages of
            // several folders keep their stores apart beside the site; a
            // key inside the page's folder moves with it.
            php << "   function FindKey($base)"
                << "   {"
                << "      $names = @scandir($base);"
                << "      foreach (is_array($names) ? $names : array() as $key)"
                << "      {"
                << "         if (preg_match('/^formdata_key_[0-9a-f]{32}\\.php$/D', $key) !== 1)"
                << "         {"
                << "            continue;"
                << "         }"
                << "         $text = (string)@file_get_contents($base . '/' . $key);"
                << "         if (preg_match('/^<\\?php exit; \\?\\x3e\\n(formdata_[0-9a-f]{32})\\n(.*)\\n$/sD', $text, $match) === 1 && ($base == __DIR__ || $match[2] === __DIR__))"
                << "         {"
                << "            return $match[1];"
                << "         }"
                << "      }"
                << "      return '';"
                << "   }"
                << ""
                // Written whole under another name first, so that no request
                // reads half a key.
                << "   function MakeKey($base, $name)"
                << "   {"
                << "      $text = '<?php exit; ?' . \">\\n\" . $name . \"\\n\" . __DIR__ . \"\\n\";"
                << "      $making = $base . '/formdata_making_' . bin2hex(random_bytes(16)) . '.php';"
                << "      $key = $base . '/formdata_key_' . bin2hex(random_bytes(16)) . '.php';"
                << "      if (@file_put_contents($making, $text) === strlen($text) && chmod($making, 0600) && @rename($making, $key))"
                << "      {"
                << "         return true;"
                << "      }"
                << "      @unlink($making);"
                << "      return false;"
                << "   }"
                << ""
                // The store's name that an earlier version kept under a name
                // made from the page's folder.
                << "   function OldKey($key)"
                << "   {"
                << "      $text = is_file($key) ? (string)@file_get_contents($key) : '';"
                << "      return preg_match('/^<\\?php exit; \\?\\x3e(formdata_[0-9a-f]{32})\\n/', $text, $match) === 1 ? $match[1] : '';"
                << "   }"
                << ""
                // The folder and name of the page's store; a store keeps its
                // place once made: inside the page's folder, else beside the
                // site, then the ones earlier versions named, whose keys
                // give way to random ones. '' when none can be made.
                << "   function StoreName($beside, &$base)"
                << "   {"
                << "      $places = array(__DIR__);"
                << "      if ($beside != '')"
                << "      {"
                << "         $places[] = $beside;"
                << "      }"
                << "      foreach ($places as $base)"
                << "      {"
                << "         $name = FindKey($base);"
                << "         if ($name != '')"
                << "         {"
                << "            return $name;"
                << "         }"
                << "      }"
                << "      $old_keys = array(__DIR__ => __DIR__ . '/formdata_folder.php');"
                << "      if ($beside != '')"
                << "      {"
                << "         $old_keys[$beside] = $beside . '/formdata_folder_' . md5(__DIR__) . '.php';"
                << "      }"
                << "      foreach ($old_keys as $base => $old_key)"
                << "      {"
                << "         $name = OldKey($old_key);"
                << "         if ($name != '')"
                << "         {"
                << "            if (is_writable($base) && MakeKey($base, $name))"
                << "            {"
                << "               @unlink($old_key);"
                << "            }"
                << "            return $name;"
                << "         }"
                << "      }"
                << "      $base = ($beside != '' && is_writable($beside)) ? $beside : __DIR__;"
                << "      $name = 'formdata_' . bin2hex(random_bytes(16));"
                << "      return (is_writable($base) && MakeKey($base, $name)) ? $name : '';"
                << "   }"
                << ""
                // Lines kept by earlier versions move in: the file is
                // renamed first, so that one request alone moves it.
                << "   function MoveOldData($old, $file)"
                << "   {"
                << "      if (!is_file($old))"
                << "      {"
                << "         return;"
                << "      }"
                << "      $moving = dirname($old) . '/moving_' . bin2hex(random_bytes(8));"
                << "      if (!@rename($old, $moving))"
                << "      {"
                << "         return;"
                << "      }"
                << "      $lines = (string)file_get_contents($moving);"
                << "      if (file_put_contents($file, $lines, FILE_APPEND) === strlen($lines))"
                << "      {"
                << "         unlink($moving);"
                << "      }"
                << "      else"
                << "      {"
                << "         @rename($moving, $old);"
                << "      }"
                << "   }"
                << ""
                << "   function PrivateDataFile()"
                << "   {"
                << "      $root = isset($_SERVER['DOCUMENT_ROOT']) ? realpath((string)$_SERVER['DOCUMENT_ROOT']) : false;"
                << "      $beside = '';"
                << "      if ($root !== false && dirname($root) != $root && (string)ini_get('open_basedir') == '' && strpos(__DIR__ . '/', rtrim($root, '/') . '/') === 0)"
                << "      {"
                << "         $beside = dirname($root);"
                << "      }"
                // One request at a time finds or makes the store.
                << "      $lock = @fopen(__FILE__, 'r');"
                << "      if ($lock !== false)"
                << "      {"
                << "         flock($lock, LOCK_EX);"
                << "      }"
                << "      $base = '';"
                << "      $name = StoreName($beside, $base);"
                << "      $folder = $base . '/' . $name;"
                << "      $made = $name != '' && MakeFolder($folder, 0700);"
                << "      if ($lock !== false)"
                << "      {"
                << "         flock($lock, LOCK_UN);"
                << "         fclose($lock);"
                << "      }"
                << "      if (!$made)"
                << "      {"
                << "         return '';"
                << "      }"
                << "      if (!file_exists($folder . '/.htaccess') && is_writable($folder))"
                << "      {"
                << "         file_put_contents($folder . '/.htaccess', \"<IfModule mod_authz_core.c>\\nRequire all denied\\n</IfModule>\\n<IfModule !mod_authz_core.c>\\nOrder deny,allow\\nDeny from all\\n</IfModule>\\n\");"
                << "      }"
                << "      $file = $folder . '/' . $name . '.php';"
                << "      $handle = @fopen($file, 'x');"
                << "      if ($handle !== false)"
                << "      {"
                << "         fwrite($handle, '<?php exit; ?' . \">\\n\");"
                << "         fclose($handle);"
                << "      }"
                << "      MoveOldData($folder . '/formdata.csv', $file);"
                // Earlier versions kept a plain CSV beside the site under a
                // name made from the page's folder.
                << "      if ($beside != '')"
                << "      {"
                << "         $old_folder = $beside . '/formdata_' . md5(__DIR__);"
                << "         MoveOldData($old_folder . '/formdata.csv', $file);"
                << "         if (is_dir($old_folder) && !file_exists($old_folder . '/formdata.csv'))"
                << "         {"
                << "            @unlink($old_folder . '/index.html');"
                << "            @rmdir($old_folder);"
                << "         }"
                << "      }"
                << "      return $file;"
                << "   }"
                << "";
        }
        // '' when the line is kept, else what went wrong, for the owner.
        php << "   function WriteToFile($data)"
            << "   {";
        if (privateCsv)
            php << "      $csvFile = PrivateDataFile();"
                << "      if ($csvFile == '')"
                << "      {"
                << "         return 'PHP may not make a private folder in ' . __DIR__ . ' or beside the site.';"
                << "      }";
        else
            php << "      $csvFile = " + FormProcessorLiteral(g.m_csvFileName, PhpQuote::Double) + ";";
        php << "      $handle = @fopen($csvFile, 'a');"
            << "      if ($handle === false)"
            << "      {"
            << "         $problem = error_get_last();"
            << "         return $csvFile . ': ' . ($problem ? $problem['message'] : 'it cannot be opened');"
            << "      }";
        if (privateCsv)
            php << "      chmod($csvFile, 0600);";
        php << "      $logtime = CsvField(date(\"Y-m-d H:i:s\")) . '" + separator + "';"
            << "      $written = fwrite($handle, $logtime . CsvField($_SERVER['REMOTE_ADDR']) . $data);"
            << "      fclose($handle);"
            << "      return $written === false ? $csvFile . ': the line could not be written' : '';"
            << "   }"
            << "";
    }

    // The database's refusal ends the script with a server error.
    if (g.m_useMySql)
        php << "   function DatabaseFailed($text)"
            << "   {"
            << "      http_response_code(500);"
            << "      echo $text;"
            << "      exit;"
            << "   }"
            << "";

    // 4. to 8. Settings.
    // Beside a CAPTCHA the processor takes only its forms' posts: a post
    // that names another form was never checked.
    wxString condition = "$_SERVER['REQUEST_METHOD'] == 'POST'";
    if (!g.m_processorPostNames.empty())
    {
        wxString names;
        for (const wxString& name : g.m_processorPostNames)
            names << (names.empty() ? "" : ", ") << FormProcessorLiteral(name, PhpQuote::Single);
        condition << " && in_array(isset($_POST['" << CWebForm::PostedFormField << "']) ? $_POST['"
                  << CWebForm::PostedFormField << "'] : '', array(" << names << "), true)";
    }
    php << "   if(" + condition + ")"
        << "   {"
        << FormProcessorSetting("mailto", g.m_mailTo)
        << "      $mailfrom = isset($_POST['email']) ? (is_string($_POST['email']) ? $_POST['email'] : '') : $mailto;";
    if (!g.m_mailCc.empty())
        php << FormProcessorSetting("mailcc", g.m_mailCc);
    if (!g.m_mailBcc.empty())
        php << FormProcessorSetting("mailbcc", g.m_mailBcc);
    php << FormProcessorTextSetting("subject", g.m_mailSubject)
        << FormProcessorSetting("message", g.m_mailMessage)
        << FormProcessorSetting("success_url", g.m_successUrl)
        << FormProcessorSetting("error_url", g.m_errorUrl)
        << "      $error = '';"
        // What the server cut or the script could not store: the mail says
        // so and the visitor sees the error page.
        << "      $lost = array();"
        << "      $lost_text = '';"
        // 413 while all that was lost is what the server cut for its size,
        // 500 once something could not be stored.
        << "      $lost_status = 413;";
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
            << FormProcessorTextSetting("autoresponder_subject", g.m_autoResponderSubject)
            << FormProcessorSetting("autoresponder_message", g.m_autoResponderMessage);
    }
    // The settings are this file's UTF-8; the visitor's text comes in the
    // page's encoding, which the mail names.
    php << "      $eol = \"\\n\";"
        << "      $charset = PostedCharset();"
        << "      if ($charset != 'UTF-8' && function_exists('iconv'))"
        << "      {"
        << "         $converted = @iconv('UTF-8', $charset . '//TRANSLIT', $message);"
        << "         $message = is_string($converted) ? $converted : $message;"
        << "      }"
        << wxString::Format("      $max_filesize = %lld;", MaxFileSizeBytes(uploadMaxFileSize.empty() ? g.m_uploadMaxFileSize : uploadMaxFileSize));
    if (g.m_uploadFiles)
    {
        // The folder is the setting's; the links in the mail are paths from
        // the site's root, never built from a request header.
        php << "      $upload_folder = " + FormProcessorLiteral(UploadFolderName(g.m_uploadFolder), PhpQuote::Double) + ";"
            << "      $upload_url = rtrim(str_replace(\"\\\\\", \"/\", dirname($_SERVER['SCRIPT_NAME'])), '/') . '/' . rawurlencode($upload_folder);"
            << "";
    }

    // A body over post_max_size reaches the script with no field and no
    // file at all.
    php << "      $post_limit = IniBytes(ini_get('post_max_size'));"
        << "      $post_length = isset($_SERVER['CONTENT_LENGTH']) ? (float)$_SERVER['CONTENT_LENGTH'] : 0;"
        << "      if ($post_limit > 0 && $post_length > $post_limit)"
        << "      {"
        << "         $lost[] = 'The submission of ' . $post_length . ' bytes is larger than the server takes (post_max_size ' . ini_get('post_max_size') . '): none of its fields and files arrived.';"
        << "         $lost_text .= htmlspecialchars(end($lost), ENT_QUOTES | ENT_SUBSTITUTE) . \"\\n<br>\";"
        << "      }"
        // PHP keeps the first max_input_vars fields and drops the rest
        // without a word to the script: reaching the limit counts as cut.
        << "      $input_limit = (int)ini_get('max_input_vars');"
        << "      $input_count = 0;"
        << "      array_walk_recursive($_POST, function () use (&$input_count) { $input_count++; });"
        << "      if ($input_limit > 0 && $input_count >= $input_limit)"
        << "      {"
        << "         $lost[] = 'The submission reached the ' . $input_limit . ' fields the server takes (max_input_vars): the fields after them did not arrive.';"
        << "         $lost_text .= htmlspecialchars(end($lost), ENT_QUOTES | ENT_SUBSTITUTE) . \"\\n<br>\";"
        << "      }"
        << "      foreach ($_FILES as $key => $val)"
        << "      {"
        << "         if (is_string($val['name']) and $val['name'] != '' and $val['error'] != UPLOAD_ERR_OK and $val['error'] != UPLOAD_ERR_NO_FILE)"
        << "         {"
        << "            $lost[] = 'The file ' . $val['name'] . ' (' . $key . ') did not arrive: ' . UploadProblem($val['error']) . '.';"
        << "            if ($val['error'] != UPLOAD_ERR_INI_SIZE && $val['error'] != UPLOAD_ERR_FORM_SIZE)"
        << "            {"
        << "               $lost_status = 500;"
        << "            }"
        << "            $lost_text .= htmlspecialchars(end($lost), ENT_QUOTES | ENT_SUBSTITUTE) . \"\\n<br>\";"
        << "         }"
        << "      }"
        << "";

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
            php << "      $prefix = bin2hex(random_bytes(16));"
                << "";
        php << "      $i = 0;"
            << "      $upload_DstName = array();"
            << "      $upload_SrcName = array();"
            << "      foreach ($_FILES as $key => $val)"
            << "      {"
            << "         if (is_string($val['name']) and $val['name'] != \"\" and $val['error'] == UPLOAD_ERR_OK and is_uploaded_file($val['tmp_name']) and $val['size'] > 0)"
            << "         {";
        if (g.m_keepUploadNames)
            php << "            $upload_DstName[$i] = StoredUploadName(SafeFileName($val['name']));";
        else
            php << "            $upload_DstName[$i] = StoredUploadName(str_replace(\" \", \"_\", SafeFileName($val['name'])));";
        php << "            $upload_SrcName[$i] = $val['name'];"
            << "            $upload_Size[$i] = ($val['size']);"
            << "            $upload_Temp[$i] = ($val['tmp_name']);"
            << "            $upload_Type[$i] = ($val['type']);"
            << "            $upload_fieldname[$i] = $key;"
            << "            $upload_fieldname_final[$i] = ucwords(str_replace(\"_\", \" \", $key));"
            << "            if ($upload_Size[$i] > $max_filesize)"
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
        << "      {"
        << "         ErrorPage($error_url, $error, 400);"
        << "      }"
        << "";

    // 12. Uploads moved into place; one that cannot be stored is reported,
    // the rest of the submission still goes.
    if (g.m_uploadFiles)
    {
        // Every stored name is new: an upload never replaces a stored file.
        // No address can be guessed: a kept name goes into a folder of the
        // submission's own with a random name, another name gets a random
        // prefix.
        php << "      $uploadfolder = __DIR__ . '/' . $upload_folder;"
            << "      $upload_Link = array();"
            << "      $upload_ready = count($upload_DstName) > 0 && MakeFolder($uploadfolder, 0755);";
        if (g.m_keepUploadNames)
            php << "      $upload_own = bin2hex(random_bytes(16));"
                << "      $upload_ready = $upload_ready && MakeFolder($uploadfolder . '/' . $upload_own, 0755);"
                << "      $uploadfolder .= '/' . $upload_own;"
                << "      $upload_url .= '/' . $upload_own;";
        php
            << "      for ($i = 0; $i < count($upload_DstName); $i++)"
            << "      {"
            << (g.m_keepUploadNames
                    ? wxString("         $upload_DstName[$i] = $upload_ready ? ReserveUploadName($uploadfolder, $upload_DstName[$i], '') : '';")
                    : wxString("         $upload_DstName[$i] = $upload_ready ? ReserveUploadName($uploadfolder, $upload_DstName[$i], (string)$prefix) : '';"))
            << "         $uploadFile = $uploadfolder . '/' . $upload_DstName[$i];"
            << "         if ($upload_DstName[$i] == '' || !move_uploaded_file($upload_Temp[$i], $uploadFile))"
            << "         {"
            << "            if ($upload_DstName[$i] != '' && is_file($uploadFile))"
            << "            {"
            << "               unlink($uploadFile);"
            << "            }"
            << "            $lost[] = 'The file ' . $upload_SrcName[$i] . ' could not be stored' . ($upload_ready ? '.' : ': PHP may not make or write the folder ' . $upload_folder . '.');"
            << "            $lost_status = 500;"
            << "            $lost_text .= 'The file ' . htmlspecialchars($upload_SrcName[$i], ENT_QUOTES | ENT_SUBSTITUTE) . \" could not be stored!\\n<br>\";"
            << "            $upload_Link[$i] = '(not stored)';"
            << "            continue;"
            << "         }"
            << "         chmod($uploadFile, 0644);"
            << "         $upload_Link[$i] = $upload_url . '/' . rawurlencode($upload_DstName[$i]);"
            << "      }"
            << "";
    }

    // 13. and 14. The message text and the CSV line.
    php << "      $internalfields = array (\"submit\", \"reset\", \"send\", \"captcha_code\", \"zv_form\");"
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
            << "               $logdata .= CsvField(CsvValue($value));";
    php << "            }"
        << "            else"
        << "            {"
        << "               $message .= ucwords(str_replace(\"_\", \" \", $key)) . \" : \" . implode(\",\", array_filter($value, 'is_string')) . $eol;";
    if (g.m_writeCsv)
        php << "               $logdata .= CsvField(implode(\"|\", array_map('CsvValue', array_filter($value, 'is_string'))));";
    php << "            }"
        << "         }"
        << "      }"
        << "";
    if (g.m_writeCsv)
    {
        php << "      $logdata = str_replace(\"\\r\", \"\", $logdata);"
            << "      $logdata = str_replace(\"\\n\", \" \", $logdata);"
            << "      $logdata .= \"\\r\\n\";"
            << "      $csv_problem = WriteToFile($logdata);"
            << "      if ($csv_problem != '')"
            << "      {"
            << "         $lost[] = 'The submission could not be stored in the CSV file: ' . $csv_problem;"
            << "         $lost_status = 500;"
            << "         $lost_text .= \"The submission could not be stored!\\n<br>\";"
            << "      }"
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
    php << "      if (count($lost) > 0)"
        << "      {"
        << "         $message .= \"\\nWhat could not be received or stored:\\n\" . implode(\"\\n\", $lost) . \"\\n\";"
        << "      }";

    // 16. The mail body.
    php << "      $body  = 'This is a multi-part message in MIME format.'.$eol.$eol;"
        << "      $body .= '--'.$boundary.$eol;"
        << "      $body .= 'Content-Type: text/plain; charset='.$charset.$eol;"
        << "      $body .= 'Content-Transfer-Encoding: 8bit'.$eol;"
        << "      $body .= $eol.$message.$eol;";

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
        << "      if (!mail($mailto, HeaderText($subject), $body, $header))"
        << "      {"
        << "         $error .= \"The message could not be sent!\\n<br>\";"
        << "         ErrorPage($error_url, $error . $lost_text, 500);"
        << "      }";

    // 19. The automatic reply.
    if (g.m_autoResponder)
    {
        php << "      $autoresponder_header  = 'From: '.$autoresponder_from.$eol;"
            << "      $autoresponder_header .= 'Reply-To: '.$autoresponder_from.$eol;"
            << "      $autoresponder_header .= 'MIME-Version: 1.0'.$eol;"
            << "      $autoresponder_header .= 'Content-Type: text/plain; charset=UTF-8'.$eol;"
            << "      $autoresponder_header .= 'Content-Transfer-Encoding: 8bit'.$eol;"
            << "      $autoresponder_header .= 'X-Mailer: PHP v'.phpversion().$eol;"
            << "      mail($mailfrom, HeaderText($autoresponder_subject), $autoresponder_message, $autoresponder_header);";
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
            << "      $db = @mysqli_connect($mysql_server, $mysql_username, $mysql_password, '', $mysql_port) or DatabaseFailed('Failed to connect to database server!<br>'.htmlspecialchars(mysqli_connect_error()));"
            << "      mysqli_set_charset($db, 'utf8mb4');"
            << "      $mysql_db_name = '`'.str_replace('`', '``', $mysql_database).'`';"
            << "      $mysql_table_name = '`'.str_replace('`', '``', $mysql_table).'`';"
            << "      mysqli_query($db, \"CREATE DATABASE IF NOT EXISTS $mysql_db_name\");"
            << "      mysqli_select_db($db, $mysql_database) or DatabaseFailed('Failed to select database<br>'.htmlspecialchars(mysqli_error($db)));"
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
            << "      ($stmt && mysqli_stmt_bind_param($stmt, 'ssss', $mysql_date, $mysql_time, $mysql_ip, $mysql_browser) && mysqli_stmt_execute($stmt)) or DatabaseFailed('Failed to insert data into table!<br>'.htmlspecialchars(mysqli_error($db)));"
            << "      $id = mysqli_insert_id($db);"
            << "      foreach($form_data as $name=>$value)"
            << "      {"
            << "         $stmt = mysqli_prepare($db, \"UPDATE $mysql_table_name SET `$name`=? WHERE ID=?\");"
            << "         ($stmt && mysqli_stmt_bind_param($stmt, 'si', $value, $id) && mysqli_stmt_execute($stmt)) or DatabaseFailed('Failed to update table!<br>'.htmlspecialchars(mysqli_error($db)));"
            << "      }"
            << "      mysqli_close($db);";
    }


    // 21. The success page, or the error page when something was lost.
    php << "      if (count($lost) > 0)"
        << "      {"
        << "         ErrorPage($error_url, $lost_text, $lost_status);"
        << "      }"
        << "      SuccessPage($success_url);"
        << "   }"
        << "?>";
    return php.Text();
}
