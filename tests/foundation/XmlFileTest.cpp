// XML documents and whole text files on disk: loading, storing, failures and limits.
#include "foundation/XmlDocument.h"
#include "foundation/XmlFile.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <wx/convauto.h>
#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filename.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Gives the raw bytes, with no decoding or line end conversion, so tests can spell out \r\n and
// UTF-8 sequences. A file that cannot be opened yields an empty string, the same as an empty file.
std::string ReadBytes(const wxString& path)
{
    wxFile file(path);
    std::string bytes;
    if (!file.IsOpened())
        return bytes;
    bytes.resize(static_cast<size_t>(file.Length()));
    if (!bytes.empty())
        file.Read(&bytes[0], bytes.size());
    return bytes;
}

// Creates the file or truncates an existing one. A failed ASSERT returns from this helper, not
// from the calling test, which carries on.
void WriteBytes(const wxString& path, const std::string& bytes)
{
    wxFile file(path, wxFile::write);
    ASSERT_TRUE(file.IsOpened());
    ASSERT_EQ(file.Write(bytes.data(), bytes.size()), bytes.size());
}

wxArrayString FilesIn(const wxString& folder)
{
    wxArrayString names;
    // Without wxDIR_DIRS the search stays out of subfolders. The names come back as full paths,
    // and hidden files are included so that a leftover temporary file shows up.
    wxDir::GetAllFiles(folder, &names, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    names.Sort();
    return names;
}

// A fresh folder per test, removed afterwards.
class XmlFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const wxString base = wxFileName::CreateTempFileName(
            wxFileName::GetTempDir() + wxFileName::GetPathSeparator() + "xmltest");
        // CreateTempFileName reserves its unique name by creating a file, which has to go before a
        // folder can take the same path.
        wxRemoveFile(base);
        ASSERT_TRUE(wxFileName::Mkdir(base, 0700));
        // Set once the folder exists. If SetUp fails earlier, the name stays empty and TearDown,
        // which still runs, removes nothing.
        m_folder = base;
    }
    void TearDown() override
    {
        if (!m_folder.empty())
        {
            // Deleting entries needs write and search permission on the folder, so a test that
            // changed its mode cannot block the cleanup.
            chmod(m_folder.fn_str(), 0700);
            wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE);
        }
    }
    wxString Path(const wxString& name) const
    {
        return m_folder + wxFileName::GetPathSeparator() + name;
    }

    wxString m_folder;
};

// Lowers the largest file this process may write, and lets a write past it
// fail with an error instead of a signal.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The signal is ignored before the limit drops, because the default action of SIGXFSZ ends
        // the process. Once ignored, an oversized write returns an error.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        // Lowers the soft limit alone. An unprivileged process cannot raise a lowered hard limit
        // again, and the destructor has to restore the old value.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // Undone in reverse order, so that the default signal action is not back while the low
        // limit still applies.
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_previous;
    void (*m_previousHandler)(int);
};
} // namespace

TEST_F(XmlFiles, StoreWritesTheFixedBytes)
{
    CXmlDocument doc;
    doc.m_root.m_name = "urlset";
    doc.m_root.SetAttribute("xmlns", "http://www.sitemaps.org/schemas/sitemap/0.9");
    CXmlElement* url = doc.AddElement(&doc.m_root, "url");
    doc.AddElement(url, "loc", "http://example.com/index.html");
    CXmlElement* note = doc.AddElement(&doc.m_root, "note");
    note->SetAttribute("by", wxString::FromUTF8("J\xC3\xBCrgen \xE2\x82\xAC"));

    const wxString path = Path("sitemap.xml");
    ASSERT_TRUE(doc.Store(path));
    // Pins the layout: CRLF line ends, one tab per level, a space before the closing bracket of a
    // tag with attributes, text on the same line as its tags, and no byte order mark.
    EXPECT_EQ(ReadBytes(path),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\" >\r\n"
              "\t<url>\r\n"
              "\t\t<loc>http://example.com/index.html</loc>\r\n"
              "\t</url>\r\n"
              "\t<note by=\"J\xC3\xBCrgen \xE2\x82\xAC\" >\r\n"
              "\t</note>\r\n"
              "</urlset>\r\n");
    // Nothing else is left in the folder.
    EXPECT_EQ(FilesIn(m_folder).size(), 1u);

    // Stored over the longer file just written, so any bytes left from the old content would show.
    // The unnamed root comes out as empty tags.
    CXmlDocument empty;
    ASSERT_TRUE(empty.Store(path));
    EXPECT_EQ(ReadBytes(path), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<>\r\n</>\r\n");
}

TEST_F(XmlFiles, RoundTripThroughAFile)
{
    CXmlDocument doc;
    doc.m_root.m_name = "FORMS";
    for (int i = 0; i < 3; ++i)
    {
        CXmlElement* form = doc.AddElement(&doc.m_root, "FORM_TEMPLATE", "",
                                           wxString::Format("title=\"Form %d\"", i));
        // The ampersand and the quotes would break the markup if written as they are, so this
        // value tests escaping on the way out and decoding on the way in.
        form->SetAttribute("action", "send.php?a=1&b=\"2\"");
        doc.SetChildElementData(form, "text", wxString::FromUTF8("Caf\xC3\xA9 <b> & more"));
        doc.AddElement(form, "empty");
    }
    const wxString path = Path("forms.dat");
    ASSERT_TRUE(doc.Store(path));

    CXmlDocument back;
    ASSERT_TRUE(back.Load(path));
    EXPECT_EQ(back.Generate(), doc.Generate());
    CXmlElement* form = back.GetFirstChild(&back.m_root);
    ASSERT_NE(form, nullptr);
    // The attribute was set as "action"; finding it as "ACTION" shows that the lookup ignores
    // case.
    EXPECT_EQ(form->GetAttribute("ACTION"), "send.php?a=1&b=\"2\"");
    EXPECT_EQ(back.GetChildElementData(form, "text"), wxString::FromUTF8("Caf\xC3\xA9 <b> & more"));
    // The stored file has line breaks, but Load drops them before keeping the raw text.
    EXPECT_EQ(back.GetRawXML().Find('\n'), wxNOT_FOUND);
}

TEST_F(XmlFiles, LoadRemovesLineBreaksAndTabsEverywhere)
{
    const wxString path = Path("in.xml");
    WriteBytes(path,
               "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<r>\r\n\t<t>line one\r\n\tline two</t>\r\n"
               "\t<v x=\"a\tb\" y=\"&#10;\"/>\r\n\t<u>caf\xC3\xA9 &#233;</u>\r\n</r>\r\n");
    CXmlDocument doc;
    ASSERT_TRUE(doc.Load(path));
    EXPECT_EQ(doc.m_root.m_name, "r");
    // The break and tab vanish with no space in their place, so "line one\r\n\tline two" joins
    // into "line oneline two".
    EXPECT_EQ(doc.GetChildElementData(&doc.m_root, "t"), "line oneline two");
    CXmlElement* v = doc.FindElement(&doc.m_root, "v");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->GetAttribute("x"), "ab");
    // Removal works on the raw text, before references are decoded, so a break written as &#10;
    // survives.
    EXPECT_EQ(v->GetAttribute("y"), "\n");
    EXPECT_EQ(doc.GetChildElementData(&doc.m_root, "u"), wxString::FromUTF8("caf\xC3\xA9 \xC3\xA9"));
}

TEST_F(XmlFiles, LoadOfMissingUnreadableOrUndecodableFiles)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.Parse("<old/>"));
    EXPECT_FALSE(doc.Load(Path("missing.xml")));
    EXPECT_FALSE(doc.Load(m_folder));

    // A UTF-16 file holding a lone surrogate cannot be decoded: empty document.
    const wxString broken = Path("broken.xml");
    // The length is explicit because the data holds zero bytes. After the FF FE mark come 003C,
    // D800 and 003E in little-endian order; D800 would need a low surrogate after it.
    WriteBytes(broken, std::string("\xFF\xFE\x3C\x00\x00\xD8\x3E\x00", 8));
    // Starts after the two failed loads above, so their messages do not count towards the single
    // error expected below.
    LogCapture log;
    // Load returns true here, so the logged error is the one sign that the content was lost.
    EXPECT_TRUE(doc.Load(broken));
    EXPECT_EQ(doc.m_root.m_name, "");
    EXPECT_EQ(doc.m_root.GetChildCount(), 0u);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "Failed to convert file \"" + broken + "\" to Unicode.");

    const wxString empty = Path("empty.xml");
    WriteBytes(empty, "");
    EXPECT_TRUE(doc.Load(empty));
    EXPECT_EQ(doc.m_root.m_name, "");
}

TEST_F(XmlFiles, StoreReportsFailureAndKeepsTheOldFile)
{
    CXmlDocument doc;
    doc.m_root.m_name = "r";
    doc.AddElement(&doc.m_root, "item", "text");

    LogCapture log;
    // A folder that does not exist, and a "folder" that is a file.
    EXPECT_FALSE(doc.Store(Path("no-such-folder/out.xml")));
    const wxString plain = Path("plain");
    WriteBytes(plain, "x");
    EXPECT_FALSE(doc.Store(plain + "/out.xml"));
    // A folder as the target.
    ASSERT_TRUE(wxFileName::Mkdir(Path("sub")));
    EXPECT_FALSE(doc.Store(Path("sub")));
    EXPECT_TRUE(wxDirExists(Path("sub")));
    EXPECT_FALSE(log.Errors().empty());

    // A folder without write permission (root may write anyway).
    if (geteuid() != 0)
    {
        // Mode 0500 lets the owner list and enter the folder but not create files in it.
        const wxString locked = Path("locked");
        ASSERT_TRUE(wxFileName::Mkdir(locked, 0500));
        EXPECT_FALSE(doc.Store(locked + "/out.xml"));
        EXPECT_FALSE(wxFileExists(locked + "/out.xml"));
        chmod(locked.fn_str(), 0700);
    }

    // The folders "sub" and "locked" are not listed, so "plain" alone means that no failed store
    // left a partial file beside it.
    EXPECT_EQ(FilesIn(m_folder), wxArrayString(1, &plain));
}

TEST_F(XmlFiles, ShortWriteIsAFailure)
{
    const wxString path = Path("data.xml");
    WriteBytes(path, "old contents");

    CXmlDocument doc;
    doc.m_root.m_name = "r";
    // The texts alone take at least 200 * 7 = 1400 bytes, well past the 100-byte limit set below.
    for (int i = 0; i < 200; ++i)
        doc.AddElement(&doc.m_root, "item", wxString::Format("value %d", i));
    {
        LogCapture log;
        FileSizeLimit limit(100);
        EXPECT_FALSE(doc.Store(path));
    }
    // Read after the block has lifted the limit. The old text survives only if the target is left
    // alone until the new content is completely written.
    EXPECT_EQ(ReadBytes(path), "old contents");
    EXPECT_EQ(FilesIn(m_folder).size(), 1u);

    // With room again the same store succeeds.
    ASSERT_TRUE(doc.Store(path));
    EXPECT_EQ(ReadBytes(path).size(), doc.Generate().utf8_str().length());
}

TEST_F(XmlFiles, StoreKeepsPermissionsOfAReplacedFile)
{
    const wxString path = Path("kept.xml");
    WriteBytes(path, "old");
    // Differs from the 0644 that a new file gets under the common umask 022, so a store that
    // merely creates a new file would be noticed.
    ASSERT_EQ(chmod(path.fn_str(), 0640), 0);
    CXmlDocument doc;
    doc.m_root.m_name = "r";
    ASSERT_TRUE(doc.Store(path));
    struct stat info;
    ASSERT_EQ(stat(path.fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // A new file gets the usual permissions of a new file.
    const mode_t mask = umask(022);
    umask(mask);
    const wxString fresh = Path("fresh.xml");
    ASSERT_TRUE(doc.Store(fresh));
    ASSERT_EQ(stat(fresh.fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0666u & ~mask);
}

TEST_F(XmlFiles, HostileFilesFailCleanly)
{
    LogCapture log;

    // Builds 100000 nested elements that are never closed. The load must fail with one error
    // naming the file and leave no half-built tree.
    std::string deep = "<r>";
    for (int i = 0; i < 100000; ++i)
        deep += "<a>\n";
    const wxString deepPath = Path("deep.xml");
    WriteBytes(deepPath, deep);
    CXmlDocument doc;
    EXPECT_FALSE(doc.Load(deepPath));
    EXPECT_EQ(doc.m_root.m_name, "");
    EXPECT_EQ(doc.m_root.GetChildCount(), 0u);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.Errors()[0].Contains(deepPath));

    // A file larger than the reader takes is refused before it is read.
    const wxString hugePath = Path("huge.xml");
    {
        wxFile huge(hugePath, wxFile::write);
        ASSERT_TRUE(huge.IsOpened());
        // Seeking to the limit and writing one byte gives a length of MaxFileSize + 1, just too
        // large, without writing the bytes in between.
        ASSERT_NE(huge.Seek(wxXmlFile::MaxFileSize), wxInvalidOffset);
        ASSERT_EQ(huge.Write("x", 1), 1u);
    }
    log.Clear();
    EXPECT_FALSE(doc.Load(hugePath));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.Errors()[0].Contains(hugePath));

    log.Clear();
    wxXmlFile file(hugePath);
    EXPECT_FALSE(file.Open(wxConvUTF8));
    EXPECT_TRUE(file.m_text.empty());
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(XmlFiles, XmlFileReadsTheWholeDecodedText)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        // A reference, since converters are used through their abstract base. The converter must
        // outlive the table, which is why autoConv is declared before it.
        const wxMBConv& conv;
        bool opens;
        wxString text;
    };
    // Multibyte characters across the 4096-byte blocks.
    std::string longUtf8;
    wxString longText;
    for (int i = 0; i < 3000; ++i)
    {
        // Each round adds 2 + 3 + 2 = 7 bytes, so block ends fall at shifting places: 4096 = 585 *
        // 7 + 1 splits the first character, 12288 = 1755 * 7 + 3 the second.
        longUtf8 += "\xC3\xA9\xE2\x82\xAC\r\n";
        longText += wxString::FromUTF8("\xC3\xA9\xE2\x82\xAC\r\n");
    }
    wxConvAuto autoConv;
    // Some literals are split in two because a hex escape would otherwise swallow a following "a"
    // or "c" as another digit.
    const std::vector<Case> cases = {
        {"lines.txt", "<a>\r\nline\n\tend</a>", wxConvUTF8, true, "<a>\r\nline\n\tend</a>"},
        {"long.txt", longUtf8, wxConvUTF8, true, longText},
        {"bom.txt", std::string("\xFF\xFE" "a\0\xE9\0", 6), autoConv, true, wxString::FromUTF8("a\xC3\xA9")},
        {"empty.txt", "", wxConvUTF8, true, ""},
        // Undecodable: 5 bytes or more fail, fewer give empty text.
        {"bad5.txt", "ab\xFF\xFE" "c", wxConvUTF8, false, ""},
        {"bad4.txt", "a\xFF\xFE" "c", wxConvUTF8, true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = Path(c.name);
        WriteBytes(path, c.bytes);
        LogCapture log;
        wxXmlFile file(path);
        EXPECT_TRUE(file.Exists());
        EXPECT_EQ(file.Open(c.conv), c.opens);
        EXPECT_EQ(file.m_text, c.text);
        if (c.opens)
        {
            EXPECT_TRUE(log.Errors().empty());
            // The text stays whole in m_text, breaks included, and is not divided into the line
            // list of the base class.
            EXPECT_EQ(file.GetLineCount(), 0u);
        }
        else
        {
            ASSERT_EQ(log.Errors().size(), 1u);
            EXPECT_EQ(log.Errors()[0], "Failed to convert file \"" + path + "\" to Unicode.");
        }
    }

    // A file that reports no length is read to its end.
    wxXmlFile status("/proc/self/status");
    ASSERT_TRUE(status.Open(wxConvUTF8));
    EXPECT_TRUE(status.m_text.StartsWith("Name:"));
    EXPECT_TRUE(status.m_text.Contains("\nPid:"));

    LogCapture log;
    wxXmlFile missing(Path("missing.txt"));
    EXPECT_FALSE(missing.Exists());
    EXPECT_FALSE(missing.Open(wxConvUTF8));
    EXPECT_TRUE(missing.m_text.empty());
}
