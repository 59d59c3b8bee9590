/*
 * Checks the free functions for addresses, links inside HTML, percent encoding, file names,
 * folders and downloads. Most of the tests run a table of inputs through one or two functions and
 * put the failing row into the message. Those that touch the disk work in ScratchFolder objects;
 * the deletion test needs one below CWorkFolder::GetRoot() and one elsewhere, because only the
 * first may be emptied. The download test runs a local HTTP server and checks the returned value
 * together with what is left in the target folder.
 */
#include "foundation/UrlFunctions.h"

#include "platform/HttpClient.h"
#include "platform/WorkFolder.h"
#include "support/LocalHttpServer.h"
#include "support/ScratchEnvironment.h"

#include <gtest/gtest.h>
#include <wx/buffer.h>
#include <wx/mimetype.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace
{

// Binary mode keeps the bytes as they are. A missing file also reads as an empty string, so a test
// that cares about the difference has to ask fs::exists.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream is closed at the end of the statement, so the bytes can be read back on the
// next line. Existing content is replaced, and the parent folder must already exist.
void WriteFile(const fs::path& path, const std::string& text = "data")
{
    std::ofstream(path, std::ios::binary) << text;
}
} // namespace

TEST(UrlFunctions, IsURLAcceptsHttpAndHttpsInAnyCase)
{
    struct Case
    {
        const char* text;
        bool url;
    };
    // The scheme may stand anywhere in the text, so a sentence or a popup call that holds a web
    // address counts, while http:/ with one slash does not.
    const std::vector<Case> cases = {
        {"http://www.example.com", true},
        {"HTTP://WWW.EXAMPLE.COM", true},
        {"see http://example.com/page", true},
        {"https://example.com", true},
        {"HtTpS://example.com", true},
        {"javascript:popupwnd('https://example.com','no')", true},
        {"mailto:someone@example.com", false},
        {"ftp://example.com", false},
        {"file:///tmp/a.html", false},
        {"www.example.com", false},
        {"http:/example.com", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsURL(c.text), c.url) << c.text;
}

// A scheme is read as a browser reads it; the addresses that would run
// script or show a document of their own become an empty page.
TEST(UrlFunctions, SafeAddressRefusesScriptAndDataSchemes)
{
    const wxString blank = "about:blank";
    // scheme is the result expected of AddressScheme: lower case with its colon, or empty when
    // there is none. Blanks and control characters in front are skipped, and so are tabs and line
    // breaks within the name, so "java\tscr\nipt:x" still gives "javascript:". written is the
    // result expected of SafeAddress, either the address unchanged or the blank page.
    const struct
    {
        wxString address;
        wxString scheme;
        wxString written;
    } cases[] = {
        {"javascript:top.x=1", "javascript:", blank},
        {" \t\x01JavaScript:x", "javascript:", blank},
        {"java\tscr\nipt:x", "javascript:", blank},
        {"VBScript:x", "vbscript:", blank},
        // The program's own links; anything added to them is refused.
        {"javascript:history.back()", "javascript:", "javascript:history.back()"},
        {"javascript:window.print()", "javascript:", "javascript:window.print()"},
        {"javascript:history.back();x()", "javascript:", blank},
        {" javascript:history.back()", "javascript:", blank},
        {"data:text/html,<script>x()</script>", "data:", blank},
        {"DATA:image/png;base64,AAAA", "data:", blank},
        {"https://example.org/a?b=javascript:x", "https:", "https://example.org/a?b=javascript:x"},
        {"mailto:a@b.org", "mailto:", "mailto:a@b.org"},
        {"page.html#javascript:x", "", "page.html#javascript:x"},
        {"./javascript:x", "", "./javascript:x"},
        {"/a:b", "", "/a:b"},
        // Not a scheme to a browser: a blank inside, a digit first, no name.
        {"javascript :x", "", "javascript :x"},
        {"1javascript:x", "", "1javascript:x"},
        {":x", "", ":x"},
        {"", "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(AddressScheme(c.address), c.scheme);
        // The program's own links pass only when they match exactly: a single leading blank before
        // javascript:history.back() is enough to have it replaced by the blank page.
        EXPECT_EQ(SafeAddress(c.address), c.written);
    }
}

TEST(UrlFunctions, StripFileNameKeepsNameAndExtension)
{
    EXPECT_EQ(StripFileName("/home/user/site/images/photo.JPG"), "photo.JPG");
    EXPECT_EQ(StripFileName("archive.tar.gz"), "archive.tar.gz");
    // Nothing follows the last slash, so a folder path gives an empty name and not the name of the
    // folder.
    EXPECT_EQ(StripFileName("/home/user/folder/"), "");
    EXPECT_EQ(StripFileName(""), "");
}

TEST(UrlFunctions, LinksInsideHtml)
{
    const wxString html = "<p><a href=\"http://a.com\">A</a> and <a href=\"page2.html\">B</a>"
                          " and <a href=\"#top\">C</a></p>";
    struct Case
    {
        wxString html;
        int count;
        std::vector<wxString> urls; // GetURL(0), GetURL(1), ...
    };
    // GetURLCount and GetURL can disagree, so a loop up to the count must cope with an empty
    // address. With one quoted and one unquoted link the count is 2, yet GetURL finds only the
    // quoted one, at index 0 wherever it stands. A "" at the end of a row asks for an index past
    // the last address found.
    const std::vector<Case> cases = {
        {"", 0, {""}},
        {"no links here", 0, {""}},
        {html, 3, {"http://a.com", "page2.html", "#top", ""}},
        // An unquoted link is counted but not found by GetURL.
        {"<a href=\"q.html\">1</a><a href=u.html>2</a>", 2, {"q.html", ""}},
        {"<a href=u.html>1</a><a href=\"q.html\">2</a>", 2, {"q.html", ""}},
        // No ">" after the last "<a href=": that one is not counted.
        {"<a href=\"x\">x</a> <a href=\"y\"", 1, {"x", "y"}},
        // A missing closing quotation mark: the rest of the text.
        {"<a href=\"unclosed>text", 1, {"unclosed>text"}},
        // Case-sensitive.
        {"<A HREF=\"x\">x</A>", 0, {""}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(GetURLCount(c.html), c.count) << c.html;
        for (size_t i = 0; i < c.urls.size(); ++i)
            EXPECT_EQ(GetURL(c.html, static_cast<int>(i)), c.urls[i]) << c.html << " #" << i;
        // A negative index must give an empty address, also when the text holds links.
        EXPECT_EQ(GetURL(c.html, -1), "") << c.html;
    }
}

TEST(UrlFunctions, SetURLReplacesOnlyThatAddress)
{
    const wxString html = "<a href=\"one.html\">1</a><a href=\"two.html\">2</a>";
    struct Case
    {
        wxString html;
        int index;
        wxString address;
        wxString result;
    };
    // An index that matches no quoted address leaves the text as it was. In the last row the
    // closing quotation mark is missing, so everything after the opening one is replaced and no
    // mark is added.
    const std::vector<Case> cases = {
        {html, 0, "http://x.com/", "<a href=\"http://x.com/\">1</a><a href=\"two.html\">2</a>"},
        {html, 1, "", "<a href=\"one.html\">1</a><a href=\"\">2</a>"},
        {html, 2, "new", html},
        {html, -1, "new", html},
        {"<a href=u>1</a>", 0, "new", "<a href=u>1</a>"},
        {"x<a href=\"open", 0, "new", "x<a href=\"new"},
    };
    for (const Case& c : cases)
    {
        // SetURL edits its argument in place, so it gets a copy and c.html stays intact for the
        // message.
        wxString text = c.html;
        SetURL(text, c.index, c.address);
        EXPECT_EQ(text, c.result) << c.html << " #" << c.index;
    }
}

TEST(UrlFunctions, URLEncodeEscapesReservedAndUtf8)
{
    struct Case
    {
        wxString text;
        wxString encoded;
    };
    // Letters, digits and the characters - _ . ~ ! ' * stay; the other characters here become one
    // escape for each UTF-8 byte, with upper-case digits. U+20AC is the three bytes E2 82 AC and
    // so gives %E2%82%AC. A blank becomes %20, not a plus.
    const std::vector<Case> cases = {
        {"", ""},
        {"-_.~", "-_.~"},
        {"AZaz09!'*", "AZaz09!'*"},
        {" ", "%20"},
        {"\r", "%0D"},
        {"\t\n", "%09%0A"},
        {wxString(wxUniChar(0x7F)), "%7F"},
        {"\"#$%&()+,/:;<=>?@[\\]^`{|}",
         "%22%23%24%25%26%28%29%2B%2C%2F%3A%3B%3C%3D%3E%3F%40%5B%5C%5D%5E%60%7B%7C%7D"},
        {"a b/c?d=e&f", "a%20b%2Fc%3Fd%3De%26f"},
        {wxString(wxUniChar(0xE9)), "%C3%A9"},
        {wxString(wxUniChar(0x20AC)), "%E2%82%AC"},
        {wxString(wxUniChar(0x1F600)), "%F0%9F%98%80"},
        {wxString::FromUTF8("Stra\xC3\x9F" "e 1"), "Stra%C3%9Fe%201"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(URLEncode(c.text), c.encoded) << c.text;
}

TEST(UrlFunctions, URLDecodeReversesURLEncode)
{
    // The literal is split before the "e" because \x9F followed directly by it would be read as
    // one longer hexadecimal escape.
    const wxString texts[] = {"", "plain", "a b/c?d=e&f", "100% sure", wxString::FromUTF8("Gr\xC3\xBC\xC3\x9F" "e"),
                              wxString(wxUniChar(0x1F600)), "\"#$%&()+,/:;<=>?@[\\]^`{|}"};
    for (const wxString& text : texts)
        EXPECT_EQ(URLDecode(URLEncode(text)), text) << text;
    // These inputs are not what URLEncode writes. A broken escape is kept and decoding goes on
    // behind it, so "%zz%20" becomes "%zz " with a real blank at the end. "%C3" alone is the first
    // half of a two-byte character and therefore comes back undecoded.
    const struct
    {
        const char* encoded;
        const char* decoded;
    } cases[] = {
        {"a+b", "a+b"},              // a plus is no blank here
        {"%41%4a%4A", "AJJ"},        // either case of digit
        {"50%", "50%"},              // escapes cut short or not hexadecimal stay
        {"%4", "%4"},
        {"%zz%20", "%zz "},
        {"%C3", "%C3"},              // bytes that are no UTF-8: unchanged
    };
    for (const auto& c : cases)
        EXPECT_EQ(URLDecode(c.encoded), c.decoded) << c.encoded;
}

TEST(UrlFunctions, ExtractURLAndLinkedFiles)
{
    // ExtractURL takes the address out of a popupwnd call that has eleven arguments. With ten the
    // link comes back whole, and so it does when the address holds a comma, since splitting at
    // commas then gives twelve pieces.
    const wxString popup = "javascript:popupwnd('http://a.com/x.html','no','no','no','yes','yes','no','10','20','300','400')";
    const wxString popupFile = "javascript:popupwnd('file:///home/u/doc.pdf','no','no','no','yes','yes','no','10','20','300','400')";
    const wxString tenArguments = "javascript:popupwnd('http://a.com/x.html','no','no','no','yes','yes','no','10','20','300')";
    const wxString comma = "javascript:popupwnd('http://a.com/x,y.html','no','no','no','yes','yes','no','10','20','300','400')";
    struct Case
    {
        wxString link;
        wxString url;        // ExtractURL
        wxString linkedFile; // GetLinkedFile
    };
    const std::vector<Case> cases = {
        {"http://www.example.com/page.html", "http://www.example.com/page.html", ""},
        {popup, "http://a.com/x.html", ""},
        {"prefix " + popup, "http://a.com/x.html", ""},
        {tenArguments, tenArguments, ""},
        {comma, comma, ""},
        {"file:///home/u/photo.jpg", "file:///home/u/photo.jpg", "/home/u/photo.jpg"},
        {popupFile, "file:///home/u/doc.pdf", "/home/u/doc.pdf"},
        {"mailto:a@b.c", "mailto:a@b.c", ""},
        {"", "", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ExtractURL(c.link), c.url) << c.link;
        EXPECT_EQ(GetLinkedFile(c.link), c.linkedFile) << c.link;
    }

    wxString link = "http://old";
    // The whole link is replaced, including its old http scheme. The blank in the path is not
    // escaped, which lets GetLinkedFile return the same path below.
    UpdateLinkedFile(link, "/home/u/my file.png");
    EXPECT_EQ(link, "file:///home/u/my file.png");
    EXPECT_EQ(GetLinkedFile(link), "/home/u/my file.png");
}

TEST(UrlFunctions, ChangeFileExtensionReplacesTheLastOne)
{
    struct Case
    {
        const char* name;
        const char* extension;
        const char* result;
    };
    // The extension is passed without its dot and replaces what follows the last dot of the file
    // name. A name without a dot does not gain one, and an empty extension leaves the dot in
    // place.
    const std::vector<Case> cases = {
        {"page.html", "php", "page.php"},
        {"archive.tar.gz", "zip", "archive.tar.zip"},
        {"README", "txt", "README"},
        {"/site/images/photo.jpg", "png", "/site/images/photo.png"},
        {"name.", "css", "name.css"},
        {"my site.zlv", "", "my site."},
        // A "." in a folder name is not the file's extension.
        {"/home/u/my.site/page", "html", "/home/u/my.site/page"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChangeFileExtension(c.name, c.extension), c.result) << c.name;
}

TEST(UrlFunctions, ContentTypeComesFromTheMimeDatabase)
{
    // Where the machine has no MIME database these stand in; a database
    // entry, when there is one, wins and must agree.
    static const wxFileTypeInfo fallbacks[] = {
        wxFileTypeInfo("image/png", "", "", "PNG image", "png", nullptr),
        wxFileTypeInfo("text/html", "", "", "HTML page", "html", "htm", nullptr),
        wxFileTypeInfo("application/x-orvelle-test", "", "", "test", "orvtest", nullptr),
        wxFileTypeInfo(),
    };
    wxTheMimeTypesManager->AddFallbacks(fallbacks);
    // The strings are, in order, MIME type, open command, print command, description and
    // extension. The empty first one makes the extension known without giving it a type, which
    // must yield application/octet-stream.
    wxArrayString noMimeType;
    noMimeType.Add("");
    noMimeType.Add("");
    noMimeType.Add("");
    noMimeType.Add("untyped");
    noMimeType.Add("orvnotype");
    wxTheMimeTypesManager->AddFallback(wxFileTypeInfo(noMimeType));

    struct Case
    {
        const char* fileName;
        const char* type;
    };
    const std::vector<Case> cases = {
        {"/site/images/photo.png", "image/png"},
        {"index.html", "text/html"},
        {"data.orvtest", "application/x-orvelle-test"},
        {"data.orvnotype", "application/octet-stream"},
        {"data.orvunknownext", "unchanged"},
        {"Makefile", "unchanged"},
    };
    for (const Case& c : cases)
    {
        // The preset value shows that an unknown or absent extension leaves the argument
        // untouched, so a caller has to put its own default there first.
        wxString type = "unchanged";
        GetContentTypeFromFileName(c.fileName, type);
        EXPECT_EQ(type, c.type) << c.fileName;
    }
}

TEST(UrlFunctions, MakeSureDirectoryPathExistsMakesParents)
{
    ScratchFolder scratch("orvelle-url");
    EXPECT_TRUE(MakeSureDirectoryPathExists(scratch.W("a/b/c")));
    EXPECT_TRUE(fs::is_directory(scratch / "a/b/c"));
    // A folder that already exists counts as success, so callers may repeat the call.
    EXPECT_TRUE(MakeSureDirectoryPathExists(scratch.W("a/b/c")));
    WriteFile(scratch / "file");
    // A regular file stands where a parent folder would be needed, so nothing can be created below
    // it.
    EXPECT_FALSE(MakeSureDirectoryPathExists(scratch.W("file/sub")));
}

TEST(UrlFunctions, RecursiveEmptyDirectoryDeletesWorkFoldersOnly)
{
    const wxString root = CWorkFolder::GetRoot();
    // With an empty root the work folder below would not lie where deletion is allowed, so the
    // test stops before it creates anything.
    ASSERT_FALSE(root.empty());
    ScratchFolder work("orvelle-url", root.ToStdString());
    // This folder is the target of the links made below; its keep.txt must survive every call.
    ScratchFolder outside("orvelle-url");
    WriteFile(outside / "keep.txt", "keep");

    const fs::path preview = work / "~preview";
    fs::create_directories(preview / "images");
    WriteFile(preview / "index.html");
    WriteFile(preview / ".htaccess");
    WriteFile(preview / "images" / "a.png");
    // Deletion has to remove the link itself and not walk through it, or keep.txt in the other
    // folder would be lost.
    fs::create_symlink(outside.Path(), preview / "images" / "linkToFolder");
    fs::create_symlink(outside / "keep.txt", preview / "linkToFile");

    // The trailing slash is accepted, and the named folder goes along with its content, while its
    // parent stays.
    EXPECT_TRUE(RecursiveEmptyDirectory(wxString(preview.string()) + "/"));
    EXPECT_FALSE(fs::exists(preview));
    EXPECT_TRUE(fs::exists(work.Path()));
    EXPECT_EQ(Read(outside / "keep.txt"), "keep");

    // Refused: short paths, missing folders and anything outside the work root.
    EXPECT_FALSE(RecursiveEmptyDirectory("/tmp/a"));
    EXPECT_FALSE(RecursiveEmptyDirectory("abcdef"));
    EXPECT_FALSE(RecursiveEmptyDirectory(""));
    // The preview folder was deleted above, so this is the case of a missing folder.
    EXPECT_FALSE(RecursiveEmptyDirectory(wxString(preview.string())));
    EXPECT_FALSE(RecursiveEmptyDirectory(outside.W()));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
    // The path of this link lies below the work root but its target does not. A comparison of path
    // text alone would let it through, so the link has to be resolved before the decision.
    fs::create_symlink(outside.Path(), work / "escape");
    EXPECT_FALSE(RecursiveEmptyDirectory(work.W("escape")));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
}

TEST(UrlFunctions, ReadWholeFileTakesFilesUpToTheLimit)
{
    ScratchFolder folder("orvelle-url");
    // The length is given because the text holds a zero byte, at which the constructor without a
    // length would stop.
    const std::string binary("a\0b\xff", 4);
    WriteFile(folder / "four.bin", binary);
    WriteFile(folder / "empty.bin", "");
    fs::create_directory(folder / "sub");
    struct Case
    {
        const char* name;
        size_t maxBytes;
        bool ok;
        std::string bytes;
    };
    const Case cases[] = {
        {"four.bin", 4, true, binary},      // exactly at the limit
        {"four.bin", 3, false, ""},         // one byte too many
        {"empty.bin", 0, true, ""},
        {"missing.bin", 100, false, ""},
        {"sub", 100, false, ""},            // a folder is no file
        {"", 100, false, ""},
        // Files the kernel makes up call themselves regular and empty, and
        // read on: refused whatever the limit.
        {"/proc/self/pagemap", 1 << 20, false, ""},
        {"/proc/self/maps", 1 << 20, false, ""},
        {"/dev/zero", 1 << 20, false, ""},
    };
    for (const Case& c : cases)
    {
        wxMemoryBuffer bytes;
        // Old bytes in the buffer show that a successful read replaces the content and does not
        // append to it: empty.bin must leave the buffer empty.
        bytes.AppendData("old", 3);
        // Absolute names are used as they stand and others are placed in the scratch folder. An
        // empty name stays empty, so that row tests an empty path and not the folder itself.
        const wxString path = *c.name == '/' ? wxString(c.name) : *c.name ? folder.W(c.name) : wxString();
        EXPECT_EQ(ReadWholeFile(path, bytes, c.maxBytes), c.ok) << c.name << " " << c.maxBytes;
        if (c.ok)
        {
            EXPECT_EQ(std::string(static_cast<const char*>(bytes.GetData()), bytes.GetDataLen()), c.bytes)
                << c.name;
        }
    }
}

TEST(UrlFunctions, ExtractResourceFileWritesTheBytes)
{
    ScratchFolder folder("orvelle-url");
    // The zero and 0xFF bytes would expose any handling of the data as text; the length comes from
    // sizeof, not from a terminator.
    const unsigned char gif[] = {'G', 'I', 'F', '8', '9', 'a', 0x01, 0x00, 0x00, 0xFF, 0x3B};
    ExtractResourceFile("trans.gif", folder.W(), gif, sizeof(gif));
    EXPECT_EQ(Read(folder / "trans.gif"), std::string(reinterpret_cast<const char*>(gif), sizeof(gif)));

    // An existing file is replaced as a whole.
    WriteFile(folder / "pngfix.htc", "a much longer old content");
    // Three bytes go over a longer file, so writing without truncation would leave the tail of the
    // old content behind.
    ExtractResourceFile("pngfix.htc", folder.W(), "new", 3);
    EXPECT_EQ(Read(folder / "pngfix.htc"), "new");

    // The mask can be read only by setting it, so it is set to 0 and put back at once. It belongs
    // to the whole process, and a file created between the two calls would get wider permissions.
    const mode_t mask = umask(0);
    umask(mask);
    struct stat st;
    ASSERT_EQ(stat((folder / "trans.gif").c_str(), &st), 0);
    // The file must have the mode of one created in the usual way: with a mask of 022 that is
    // 0644. A temporary file made by mkstemp and then renamed would still have 0600.
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);

    // Nothing is written for a name that is not a plain file name, or into a
    // missing folder, and no temporary file is left behind.
    ExtractResourceFile("../escaped.gif", folder.W(), gif, sizeof(gif));
    ExtractResourceFile("sub/x.gif", folder.W(), gif, sizeof(gif));
    ExtractResourceFile("x.gif", folder.W("missing"), gif, sizeof(gif));
    EXPECT_FALSE(fs::exists(folder.Path().parent_path() / "escaped.gif"));
    std::vector<std::string> names = folder.Names();
    // Folders list their entries in no fixed order, so the names are sorted before the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"pngfix.htc", "trans.gif"}));
}

TEST(UrlFunctions, DoHttpRequestToFileSavesOnlySuccessfulBodies)
{
    // A proxy named in the environment could take the requests meant for the local server. Both
    // spellings are removed, for the rest of the process.
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        unsetenv(name);
    LocalHttpServer server;
    server.SetRoute("/extensions.xml", LocalHttpServer::Route{200, "<extensions/>", 0, false});
    // The body of 4096 bytes is larger than the 1024 the client accepts below, so this request
    // must fail although the server answers with 200.
    server.SetRoute("/big", LocalHttpServer::Route{200, std::string(4096, 'x'), 0, true});
    ASSERT_TRUE(server.Start());

    struct Case
    {
        std::string path;
        const char* before; // content of the file before, null for none
        bool ok;
        const char* after; // content after, null for no file
    };
    // A path alone is completed with the address given to SetServer, and a full address is used as
    // it is. The failing rows come with and without an earlier file, since a failed download must
    // neither create a file nor damage the old one.
    const std::vector<Case> cases = {
        {"/extensions.xml", nullptr, true, "<extensions/>"},
        {server.Url("/extensions.xml"), "old list", true, "<extensions/>"},
        {"/missing", nullptr, false, nullptr},
        {"/missing", "old list", false, "old list"},
        {"/big", nullptr, false, nullptr},
        {"/slow", "old list", false, "old list"},
    };
    for (const Case& c : cases)
    {
        // Each row gets a new folder, so the count of names at the end sees only what this request
        // left.
        ScratchFolder folder("orvelle-url");
        const fs::path file = folder / "extensions.xml";
        if (c.before)
            WriteFile(file, c.before);

        CHttpClient client;
        client.SetServer(server.Url());
        client.SetTimeout(1);
        client.SetMaxSize(1024);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(DoHttpRequestToFile(client, c.path, wxString(file.string())), c.ok) << c.path;
        // A stalled request has to end through the client's timeout. The bound is wide enough for
        // a busy machine and still catches a wait that goes on.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << c.path;

        if (c.after)
            EXPECT_EQ(Read(file), c.after) << c.path;
        else
            EXPECT_FALSE(fs::exists(file)) << c.path;
        // Exactly the expected file or nothing may remain, so a partial download under another
        // name would fail here too.
        EXPECT_EQ(folder.Names().size(), c.after ? 1u : 0u) << c.path;
    }
}
