/*
 * Checks the PHP form processor that CFormProcessorWriter builds from a CHtmlGenerator's settings,
 * mostly by searching the generated text for exact lines. A test fills a generator with common
 * settings, changes the few it is about and asks for the script again, so what differs follows
 * from those few. The helpers for upload limits, field keys, folder names and CSV names are also
 * called directly with tables of input and result. Where PHP is installed, generated scripts and
 * whole saved pages go through its syntax check, which parses them without running them.
 */
#include "html/FormProcessorWriter.h"

#include "html/HtmlGenerator.h"
#include "support/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/ScratchEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace
{
// Copies the UTF-8 bytes into a string of their own, so that offsets and lengths in the tests
// count bytes and the temporary buffer is not needed afterwards.
std::string FormPhpUtf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// Gives texts to the optional parts too (CSV, uploads, database, automatic reply) but leaves their
// switches alone, so a test can show that a text by itself turns nothing on. Copy addresses and
// the mail charset are not filled in; a test that needs them sets them.
void FillFormProcessor(CHtmlGenerator& g)
{
    g.m_useFormProcessor = true;
    g.m_mailTo = "owner@example.com";
    g.m_mailSubject = "Form";
    g.m_mailMessage = "Values submitted:";
    g.m_successUrl = "./success.html";
    g.m_errorUrl = "./error.html";
    g.m_csvFileName = "form.csv";
    g.m_uploadFolder = "upload";
    g.m_mySqlServer = "localhost";
    g.m_mySqlDatabase = "site";
    g.m_mySqlTable = "form";
    g.m_mySqlUserName = "user";
    g.m_mySqlPassword = "secret";
    g.m_autoResponderFrom = "owner@example.com";
    g.m_autoResponderSubject = "Thanks";
    g.m_autoResponderMessage = "We got it.";
}

// Matches anywhere in the script, byte for byte. The expected texts therefore carry their
// indentation and CR LF, which ties them to whole lines at the right depth.
bool FormPhpHas(const std::string& php, const std::string& line)
{
    return php.find(line) != std::string::npos;
}
}

TEST(FormProcessorWriter, StartAndEndAreExact)
{
    CHtmlGenerator g;
    FillFormProcessor(g);
    const std::string php = FormPhpUtf8(CFormProcessorWriter::GetPhp(g));
    // 48 is the length of the expected start: 7 bytes for the opening tag's line, 35 for the
    // function's and 6 for the brace's.
    EXPECT_EQ(php.substr(0, 48), std::string("<?php\r\n   function ValidateEmail($email)\r\n   {\r\n"));
    const std::string end = "      if (count($lost) > 0)\r\n      {\r\n         ErrorPage($error_url, $lost_text, $lost_status);\r\n"
                            "      }\r\n      SuccessPage($success_url);\r\n   }\r\n?>\r\n";
    // Must stop the test here: for a shorter script the unsigned subtraction below would wrap
    // round and substr would throw.
    ASSERT_GE(php.size(), end.size());
    EXPECT_EQ(php.substr(php.size() - end.size()), end);
    // Searched as one piece, so a line added, lost or moved between these fails the test. The
    // limit at its end, 1024000, is what a script gets when no kilobytes are passed to GetPhp.
    EXPECT_TRUE(FormPhpHas(php,
        "   if($_SERVER['REQUEST_METHOD'] == 'POST')\r\n"
        "   {\r\n"
        "      $mailto = 'owner@example.com';\r\n"
        "      $mailfrom = isset($_POST['email']) ? (is_string($_POST['email']) ? $_POST['email'] : '') : $mailto;\r\n"
        "      $subject = 'Form';\r\n"
        "      $message = 'Values submitted:';\r\n"
        "      $success_url = './success.html';\r\n"
        "      $error_url = './error.html';\r\n"
        "      $error = '';\r\n"
        "      $lost = array();\r\n"
        "      $lost_text = '';\r\n"
        "      $lost_status = 413;\r\n"
        "      $eol = \"\\n\";\r\n"
        "      $charset = PostedCharset();\r\n"
        "      if ($charset != 'UTF-8' && function_exists('iconv'))\r\n"
        "      {\r\n"
        "         $converted = @iconv('UTF-8', $charset . '//TRANSLIT', $message);\r\n"
        "         $message = is_string($converted) ? $converted : $message;\r\n"
        "      }\r\n"
        "      $max_filesize = 1024000;\r\n"));
    // Every line ends in CR LF; no bare LF.
    for (size_t at = php.find('\n'); at != std::string::npos; at = php.find('\n', at + 1))
        ASSERT_EQ(php[at - 1], '\r') << at;
}

// Builds three scripts: one with the optional parts off, one with them on, and one from that
// second generator after two more changes.
TEST(FormProcessorWriter, OptionalPartsFollowTheirSettings)
{
    CHtmlGenerator plain;
    FillFormProcessor(plain);
    const std::string without = FormPhpUtf8(CFormProcessorWriter::GetPhp(plain));
    // Each of these belongs to an optional part, so finding one means that the part was written
    // although its setting is off or empty.
    for (const char* absent : {"$mailcc", "$mailbcc", "Cc: ", "Bcc: ", "RecursiveMkdir", "WriteToFile",
                               "mysqli", "$autoresponder", "$prefix", "$upload_folder"})
        EXPECT_FALSE(FormPhpHas(without, absent)) << absent;
    // With no charset set, the mail's Content-Type takes the one the script works out for the
    // post, and the list of labels is built from an empty text.
    EXPECT_TRUE(FormPhpHas(without, "      $body .= 'Content-Type: text/plain; charset='.$charset.$eol;\r\n"));
    EXPECT_TRUE(FormPhpHas(without, "      $labels = preg_split('/[\\s,]+/', trim(''));\r\n"));
    EXPECT_TRUE(FormPhpHas(without, "      $charset = '';\r\n"));
    // Uploads are not stored here, so the script attaches them in base64; the variant that stores
    // them must lack this line.
    EXPECT_TRUE(FormPhpHas(without, "                $body .= 'Content-Transfer-Encoding: base64'.$eol;\r\n"));

    CHtmlGenerator full;
    FillFormProcessor(full);
    full.m_mailCc = "cc@example.com";
    full.m_mailBcc = "bcc@example.com";
    full.m_uploadFiles = full.m_writeCsv = full.m_useMySql = full.m_autoResponder = true;
    // 1 makes the separator ';', and 2, set further down, makes it '|'.
    full.m_csvSeparator = 1;
    full.m_mailCharset = "UTF-8";
    // The typed 250 kilobytes are expected below as 250 * 1024 = 256000 bytes.
    const std::string with = FormPhpUtf8(CFormProcessorWriter::GetPhp(full, "250"));
    // Among the CSV lines is the one that turns a posted ';' into a space, since it would
    // otherwise read as a column separator.
    for (const char* present : {
             "      $mailcc = 'cc@example.com';\r\n      $mailbcc = 'bcc@example.com';\r\n      $subject",
             "      $header .= 'Cc: '.$mailcc.$eol;\r\n      $header .= 'Bcc: '.$mailbcc.$eol;\r\n",
             "      $mysql_server = 'localhost';\r\n      $mysql_database = 'site';\r\n"
             "      $mysql_table = 'form';\r\n      $mysql_username = 'user';\r\n      $mysql_password = 'secret';\r\n",
             "      $autoresponder_from = 'owner@example.com';\r\n      $autoresponder_subject = 'Thanks';\r\n"
             "      $autoresponder_message = 'We got it.';\r\n",
             "      $max_filesize = 256000;\r\n",
             "      $upload_folder = \"upload\";\r\n",
             "      $prefix = bin2hex(random_bytes(16));\r\n",
             "      $csvFile = \"form.csv\";\r\n",
             "      $logtime = CsvField(date(\"Y-m-d H:i:s\")) . ';';\r\n",
             "            $logdata .= ';';\r\n",
             "               $value = str_replace(\";\", \" \", $value);\r\n",
             "      $labels = preg_split('/[\\s,]+/', trim('UTF-8'));\r\n",
             "      $autoresponder_header .= 'Content-Type: text/plain; charset=UTF-8'.$eol;\r\n",
             "      $upload_ready = count($upload_DstName) > 0 && MakeFolder($uploadfolder, 0755);\r\n"})
        EXPECT_TRUE(FormPhpHas(with, present)) << present;
    // Stored uploads are linked, never attached (base64 stays for the
    // headers' encoded words).
    EXPECT_FALSE(FormPhpHas(with, "Content-Transfer-Encoding: base64"));
    EXPECT_FALSE(FormPhpHas(with, "base64_encode(file_get_contents("));
    EXPECT_FALSE(FormPhpHas(with, "0777"));

    // Keeping the visitors' file names takes the random prefix away, so the random part moves into
    // a folder name, as checked below.
    full.m_keepUploadNames = true;
    full.m_csvSeparator = 2;
    const std::string kept = FormPhpUtf8(CFormProcessorWriter::GetPhp(full));
    EXPECT_FALSE(FormPhpHas(kept, "$prefix"));
    EXPECT_TRUE(FormPhpHas(kept, "            $upload_DstName[$i] = StoredUploadName(SafeFileName($val['name']));\r\n"));
    EXPECT_TRUE(FormPhpHas(kept, "      $logtime = CsvField(date(\"Y-m-d H:i:s\")) . '|';\r\n"));
    // A kept name goes into a folder of the submission's own.
    EXPECT_TRUE(FormPhpHas(kept, "      $upload_own = bin2hex(random_bytes(16));\r\n"
                                 "      $upload_ready = $upload_ready && MakeFolder($uploadfolder . '/' . $upload_own, 0755);\r\n"
                                 "      $uploadfolder .= '/' . $upload_own;\r\n"
                                 "      $upload_url .= '/' . $upload_own;\r\n"));
}

// Beside a CAPTCHA the processor acts only on the posts of its forms, told
// by the name they post (none for a form that names itself in no field).
TEST(FormProcessorWriter, TakesOnlyThePostsOfItsFormsBesideACaptcha)
{
    CHtmlGenerator g;
    FillFormProcessor(g);
    // With no names listed the condition is the plain one: the script takes any POST.
    EXPECT_TRUE(FormPhpHas(FormPhpUtf8(CFormProcessorWriter::GetPhp(g)),
                           "   if($_SERVER['REQUEST_METHOD'] == 'POST')\r\n"));
    // The empty name stands for a form that posts no zv_form, because the script reads a missing
    // field as ''. The second name needs both its quote escaped and its "?>" split to stay inside
    // the PHP string.
    g.m_processorPostNames.Add("");
    g.m_processorPostNames.Add("it's?>");
    EXPECT_TRUE(FormPhpHas(FormPhpUtf8(CFormProcessorWriter::GetPhp(g)),
                           "   if($_SERVER['REQUEST_METHOD'] == 'POST' && in_array(isset($_POST['zv_form']) ? "
                           "$_POST['zv_form'] : '', array('', 'it\\'s?'.'>'), true))\r\n   {\r\n"));
}

TEST(FormProcessorWriter, UploadLimitComesFromTheTypedKilobytes)
{
    // "1.5" gives 1.5 * 1024 = 1536. Zero, negative numbers, text that is not wholly a number and
    // amounts below one byte (0.0001 * 1024 is about 0.1) fall back to 1024000. A huge number is
    // capped at 10^12 kilobytes, so the result still fits a long long.
    const struct
    {
        const char* typed;
        long long bytes;
    } cases[] = {
        {"", 1024000}, {"500", 512000}, {" 20 ", 20480}, {"1.5", 1536}, {"0", 1024000}, {"-5", 1024000},
        {"abc", 1024000}, {"12abc", 1024000}, {"nan", 1024000}, {"inf", 1024000},
        {"1e300", 1024000000000000LL}, {"0.0001", 1024000},
    };
    for (const auto& item : cases)
        EXPECT_EQ(CFormProcessorWriter::MaxFileSizeBytes(item.typed), item.bytes) << item.typed;
    CHtmlGenerator g;
    FillFormProcessor(g);
    EXPECT_TRUE(FormPhpHas(FormPhpUtf8(CFormProcessorWriter::GetPhp(g, "2")), "      $max_filesize = 2048;\r\n"));
}

// Nothing the script does depends on the request for its limits or on PHP
// functions that current PHP no longer has.
TEST(FormProcessorWriter, UsesNoRemovedFunctionAndNoRequestLimit)
{
    CHtmlGenerator g;
    FillFormProcessor(g);
    // The optional parts are on so that their code is in the text searched; a script without them
    // would pass for the wrong reason.
    g.m_uploadFiles = g.m_writeCsv = g.m_useMySql = g.m_autoResponder = true;
    const std::string php = FormPhpUtf8(CFormProcessorWriter::GetPhp(g));
    // The space ahead of "each" keeps the loops' "foreach" from matching, and the names with
    // "mysql_" do not match the mysqli functions, which have an i before the underscore.
    for (const char* removed : {" each (", " each(", "list (", "mysql_connect", "mysql_query", "mysql_real_escape_string",
                                "mysql_error", "TYPE=MyISAM", "$_POST['filesize']", "0777"})
        EXPECT_FALSE(FormPhpHas(php, removed)) << removed;
    // Shows that the database code really was in the script just searched.
    EXPECT_TRUE(FormPhpHas(php, "mysqli_prepare"));
}

// Covers both kinds of PHP string the writer uses: the subject goes into single quotes, the folder
// and the CSV name into double quotes, each with its own characters to escape.
TEST(FormProcessorWriter, SettingsAreEscapedAsPhpStrings)
{
    CHtmlGenerator g;
    FillFormProcessor(g);
    g.m_mailSubject = "Bob's form \\ ?> <?php echo 1; ?>";
    g.m_uploadFiles = g.m_writeCsv = true;
    g.m_uploadFolder = "up\"$HOME{$x}";
    g.m_csvFileName = "data\\\"x.csv";
    const std::string php = FormPhpUtf8(CFormProcessorWriter::GetPhp(g));
    // "?>" is split, so that the block ends only at its own end.
    EXPECT_TRUE(FormPhpHas(php, "      $subject = 'Bob\\'s form \\\\ ?'.'> <?php echo 1; ?'.'>';\r\n"));
    // Inside double quotes PHP would replace $HOME and {$x} by variables, so each dollar sign gets
    // a backslash as well as the quote.
    EXPECT_TRUE(FormPhpHas(php, "      $upload_folder = \"up\\\"\\$HOME{\\$x}\";\r\n"));
    // The setting holds one backslash and one quote; the script holds two backslashes, then a
    // backslash and the quote.
    EXPECT_TRUE(FormPhpHas(php, "      $csvFile = \"data\\\\\\\"x.csv\";\r\n"));
}

// php -l on every combination of the optional parts, with awkward settings.
TEST(FormProcessorWriter, EveryVariantPassesPhpLint)
{
    const std::string php = ChildProcess::Find("php");
    if (php.empty())
        GTEST_SKIP() << "php is not installed (Debian: php-cli)";
    ScratchFolder folder("orvelle-formlint");
    int variants = 0;
    // Every combination of the five parts that change the script's shape;
    // the address, separator and awkward-text settings vary along.
    for (int mask = 0; mask < 32; ++mask)
    {
        CHtmlGenerator g;
        FillFormProcessor(g);
        // Each bit of mask switches one part. Mask 13 is 8 + 4 + 1: uploads, CSV and database on,
        // kept names and automatic reply off. 13 % 3 is 1 and 13 % 5 is 3, so it has no copy
        // addresses and separator 1, and being odd it keeps the ordinary texts.
        g.m_uploadFiles = mask & 1;
        g.m_keepUploadNames = mask & 2;
        g.m_writeCsv = mask & 4;
        g.m_useMySql = mask & 8;
        g.m_autoResponder = mask & 16;
        g.m_mailCc = (mask % 3 == 0) ? "cc@example.com" : "";
        g.m_mailBcc = (mask % 5 < 2) ? "bcc@example.com" : "";
        g.m_csvSeparator = mask % 3;
        // Even masks are the ones with uploads off; the random rounds further down put awkward
        // texts into scripts with uploads on.
        if (mask % 2 == 0)
        {
            g.m_mailSubject = "It's \"quoted\" \\ $x {$y} ?>";
            g.m_mySqlPassword = "pa'ss\\";
            g.m_uploadFolder = "a\"b$c";
            g.m_csvFileName = "c'sv\\";
            g.m_mailCharset = "UTF-8'";
            g.m_mailMessage = "Line one\r\nline two\\";
        }
        const std::filesystem::path file = folder / ("form" + std::to_string(mask) + ".php");
        // Binary mode keeps the script's own line ends, and the unnamed stream is closed before
        // php opens the file.
        std::ofstream(file, std::ios::binary) << FormPhpUtf8(CFormProcessorWriter::GetPhp(g));
        std::string output;
        EXPECT_EQ(ChildProcess::Run({php, "-l", file.string()}, output), 0) << mask << "\n" << output;
        ++variants;
    }
    EXPECT_EQ(variants, 32);

    // Settings made of the characters that end or bend a PHP string.
    std::mt19937 random(17);
    // Pieces next to each other form further cases, such as a backslash directly before a quote.
    const std::string pieces[] = {"'", "\"", "\\", "$", "{$", "?>", "<?php", "\r\n", "\n", "*/", "/*", "`", "%s",
                                  "\\'", "'.'", "#", "//", "\t", "\xc3\xa9", "a", " "};
    // The generator has a fixed seed and its numbers are used directly, so a failing round comes
    // back the same on the next run. Each call uses up twelve numbers: another call, or a setting
    // added to the list below, changes all the texts after it.
    const auto awkward = [&]() {
        std::string text;
        for (int i = 0; i < 12; ++i)
            text += pieces[random() % std::size(pieces)];
        // The accented letter is a single piece, so any joining of pieces is valid UTF-8; FromUTF8
        // returns an empty string for bytes that are not.
        return wxString::FromUTF8(text);
    };
    for (int round = 0; round < 8; ++round)
    {
        CHtmlGenerator g;
        // FillFormProcessor is not needed, as the loop below gives the generator its texts. All
        // parts are on, and odd rounds keep the upload names.
        g.m_useFormProcessor = g.m_uploadFiles = g.m_writeCsv = g.m_useMySql = g.m_autoResponder = true;
        g.m_keepUploadNames = round % 2;
        // The list holds pointers, so each assignment writes into the generator itself. A new text
        // setting that reaches the script should be added here to be tried as well.
        for (wxString* setting : {&g.m_mailTo, &g.m_mailCc, &g.m_mailBcc, &g.m_mailSubject, &g.m_mailMessage,
                                  &g.m_successUrl, &g.m_errorUrl, &g.m_csvFileName, &g.m_uploadFolder,
                                  &g.m_mailCharset, &g.m_mySqlServer, &g.m_mySqlDatabase, &g.m_mySqlTable,
                                  &g.m_mySqlUserName, &g.m_mySqlPassword, &g.m_autoResponderFrom,
                                  &g.m_autoResponderSubject, &g.m_autoResponderMessage})
            *setting = awkward();
        const std::filesystem::path file = folder / ("awkward" + std::to_string(round) + ".php");
        // The kilobytes are awkward text too, to show that what is typed there cannot break the
        // script either.
        std::ofstream(file, std::ios::binary) << FormPhpUtf8(CFormProcessorWriter::GetPhp(g, awkward()));
        std::string output;
        EXPECT_EQ(ChildProcess::Run({php, "-l", file.string()}, output), 0) << round << "\n" << output;
    }
}

TEST(FormProcessorWriter, PostKeysAreWhatPhpFilesTheFieldsUnder)
{
    // PHP drops leading spaces, turns spaces and dots into underscores and cuts the name at a
    // bracket that is closed later. An unclosed bracket becomes an underscore: "open[x" gives
    // "open_x".
    const std::pair<const char*, const char*> cases[] = {
        {"email", "email"}, {"full name", "full_name"}, {"a.b c", "a_b_c"}, {"  lead", "lead"},
        {"tags[]", "tags"}, {"x[a][b]", "x"}, {"open[x", "open_x"}, {"[]", ""}, {"", ""}, {"a`b", "a`b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFormProcessorWriter::PostKey(c.first), c.second) << c.first;

    // Starts with a key already there, so the page's own "email" field must not add it twice.
    wxArrayString keys;
    keys.Add("email");
    // The names on the form, the option and the div are not fields and must not show up. The
    // upper-case tag must be read, "&amp;" decoded, the input without a name passed over and the
    // second "colour[]" left out as a repeat.
    CFormProcessorWriter::AddFieldKeys(
        "<div><form name=\"f\" action=\"x\"><INPUT type=\"text\" name=\"email\">"
        "<input name=\"full name\"><select name=\"colour[]\"><option name=\"not_a_field\">x</option></select>"
        "<textarea name=\"a&amp;b\"></textarea><button name=\"go\">Go</button><input type=\"text\">"
        "<div name=\"div_name\"></div><input type=\"hidden\" name=\"colour[]\"></form></div>",
        keys);
    EXPECT_EQ(wxJoin(keys, ','), "email,full_name,colour,a&b,go");
}

TEST(FormProcessorWriter, UploadFolderAndCsvDefaults)
{
    // Only the last part of a path is kept, split at either slash, so "a/b" gives "b". A name that
    // is empty, made of dots or holding a tab becomes "upload".
    const std::pair<const char*, const char*> folders[] = {
        {"upload", "upload"}, {"", "upload"}, {"files/", "files"}, {"a/b", "b"}, {"a\\b", "b"}, {"..", "upload"},
        {"../..", "upload"}, {".", "upload"}, {"x\ty", "upload"},
    };
    for (const auto& c : folders)
        EXPECT_EQ(CFormProcessorWriter::UploadFolderName(c.first), c.second) << c.first;
    for (const char* name : {"", "./formdata.csv", "formdata.csv", " ./formdata.csv "})
        EXPECT_TRUE(CFormProcessorWriter::IsDefaultCsvFile(name)) << name;
    // "../data/formdata.csv" has the default's file name but lies in another folder, so it counts
    // as the user's own choice.
    for (const char* name : {"form.csv", "../data/formdata.csv", "./other.csv"})
        EXPECT_FALSE(CFormProcessorWriter::IsDefaultCsvFile(name)) << name;

    CHtmlGenerator g;
    FillFormProcessor(g);
    g.m_writeCsv = true;
    // With the default name the script asks PrivateDataFile() for the path at run time, and the
    // typed path appears nowhere in it.
    g.m_csvFileName = "./formdata.csv";
    std::string php = FormPhpUtf8(CFormProcessorWriter::GetPhp(g));
    EXPECT_TRUE(FormPhpHas(php, "      $csvFile = PrivateDataFile();\r\n"));
    EXPECT_FALSE(FormPhpHas(php, "./formdata.csv"));
    // The same generator is used again: GetPhp goes by the settings as they stand at each call.
    g.m_csvFileName = "../data/form.csv";
    php = FormPhpUtf8(CFormProcessorWriter::GetPhp(g));
    EXPECT_TRUE(FormPhpHas(php, "      $csvFile = \"../data/form.csv\";\r\n"));
    EXPECT_FALSE(FormPhpHas(php, "PrivateDataFile"));
}

// The database takes columns only for the published form's own fields.
TEST(FormProcessorWriter, DatabaseColumnsComeFromTheFormsFields)
{
    CHtmlGenerator g;
    FillFormProcessor(g);
    g.m_useMySql = true;
    g.m_formFields.Add("email");
    g.m_formFields.Add("it's?>");
    const std::string php = FormPhpUtf8(CFormProcessorWriter::GetPhp(g));
    EXPECT_TRUE(FormPhpHas(php, "      $form_fields = array('email', 'it\\'s?'.'>');\r\n"));
    // PHP turns a posted name like "5" into an integer key, and the strict comparison would not
    // find that among strings; hence the cast to string.
    EXPECT_TRUE(FormPhpHas(php,
        "      foreach($_POST as $name=>$value)\r\n"
        "      {\r\n"
        "         if (!in_array((string)$name, $form_fields, true))\r\n"
        "         {\r\n"
        "            continue;\r\n"
        "         }\r\n"));
    // With no known fields the list is empty, so this loop skips every posted value.
    g.m_formFields.Clear();
    EXPECT_TRUE(FormPhpHas(FormPhpUtf8(CFormProcessorWriter::GetPhp(g)), "      $form_fields = array();\r\n"));
}

namespace
{
// Reads in binary so that CR LF can be checked. A file that cannot be opened gives an empty
// string.
std::string FormPageRead(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

// The page writer puts the block after the start-of-page text and before the
// document type; the XHTML rewrite keeps it whole, the preview without PHP
// drops all of it, whatever the settings hold.
TEST(FormProcessorWriter, PageCarriesTheBlockAtItsTop)
{
    ScratchFolder folder("orvelle-formpage");
    // Every generator gets the same settings, so the block taken from the reference is the one
    // each page should carry. Four of the texts contain "?>".
    const auto generator = [](CHtmlGenerator& g) {
        FillFormProcessor(g);
        g.m_uploadFiles = g.m_writeCsv = g.m_useMySql = g.m_autoResponder = true;
        g.m_mailSubject = "Stop?> <?php echo 'x'; ?>";
        g.m_mySqlPassword = "pw?>\\";
        g.m_uploadFolder = "up?>";
        g.m_mailCharset = "UTF-8?>";
        g.m_htmlStartOfPage = "<!--start-->";
        g.m_documentType = 3;
        g.m_title = "Contact";
    };
    CHtmlGenerator reference;
    generator(reference);
    const std::string block = FormPhpUtf8(CFormProcessorWriter::GetPhp(reference));
    // The block ends in "?>" and CR LF, four bytes, so finding the first "?>" there proves that
    // none of the settings left one earlier.
    EXPECT_EQ(block.find("?>"), block.size() - 4);

    CHtmlGenerator::ResetZIndex();
    CHtmlGenerator plain;
    generator(plain);
    plain.m_includeBOM = true;   // would come ahead of the PHP
    CZelvanObjectList none;
    plain.SaveHTML(nullptr, none, wxString((folder / "contact.php").string()), 0);
    EXPECT_FALSE(plain.m_writeFailed);
    const std::string page = FormPageRead(folder / "contact.php");
    // Matching from the page's first byte also shows that no byte order mark was written, although
    // it was asked for.
    EXPECT_EQ(page.rfind("<!--start-->" + block + "<!doctype html>\r\n<html>\r\n<head>\r\n", 0), 0u)
        << page.substr(0, 300);

    CHtmlGenerator xhtml;
    generator(xhtml);
    xhtml.m_documentType = 2;
    xhtml.SaveHTML(nullptr, none, wxString((folder / "x.php").string()), 0);
    const std::string xml = FormPageRead(folder / "x.php");
    // Asks only that the block is there unchanged, wherever the rewrite puts it.
    EXPECT_NE(xml.find(block), std::string::npos) << xml.substr(0, 300);

    CHtmlGenerator preview;
    generator(preview);
    preview.m_removePHP = true;
    preview.SaveHTML(nullptr, none, wxString((folder / "preview.html").string()), 0);
    const std::string shown = FormPageRead(folder / "preview.html");
    EXPECT_EQ(shown.find("<?php"), std::string::npos);
    EXPECT_EQ(shown.find("mysql"), std::string::npos);
    // One line end stays in the block's place. This check also fails on an empty page, which the
    // two searches above would let through.
    EXPECT_EQ(shown.rfind("<!--start-->\r\n<!doctype html>\r\n", 0), 0u) << shown.substr(0, 200);

    // Looked up only now, so that the checks above run on a machine without PHP too.
    const std::string php = ChildProcess::Find("php");
    if (php.empty())
        GTEST_SKIP() << "php is not installed (Debian: php-cli)";
    for (const char* name : {"contact.php", "x.php"})
    {
        std::string output;
        EXPECT_EQ(ChildProcess::Run({php, "-l", (folder / name).string()}, output), 0) << name << "\n" << output;
    }
}
