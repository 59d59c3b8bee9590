// The extension manager: the installed and offered lists read from the
// "extensions" folder, installing and removing packages with their Toolbox
// tools, and downloads from a stand-in extension server on 127.0.0.1.
#include "mainframe/MainFrameFixture.h"
#include "support/TestSupport.h"

#include "dialogs/DialogTestSupport.h"

#include "app/ZelvanApp.h"
#include "document/ObjectKindRegistry.h"
#include "extensions/DownloadReceiver.h"
#include "extensions/ExtensionManager.h"
#include "objects/extensions/PackageBytes.h"
#include "extensions/wxDownloadExtensionThread.h"
#include "extensions/wxDownloadXmlThread.h"
#include "foundation/XmlDocument.h"
#include "dialogs/CommandIds.h"
#include "mainframe/wxToolBox.h"
#include "platform/WorkFolder.h"
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/ScratchEnvironment.h"

#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/html/htmlcell.h>
#include <wx/html/winpars.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/testing.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace extension_manager_test
{
// Runs the extension manager on real package files in the extensions folder and on downloads from
// a local HTTP server. Small builders make the manifests, offers and expected item HTML, and the
// fixture writes files, opens the dialog with both lists filled and sends link clicks. Downloads
// report back through pending events, so a test has to run WaitForDownload before it looks at
// files, tools or lists. Message boxes are answered by AnswerMessage, which notes them in order.
// Other tests call the unzip, version and request functions directly, without a dialog.
std::string Manifest(const std::string& title, const std::string& description, const std::string& version)
{
    // The arguments go into the attributes as they are, so a caller has to write quotes,
    // ampersands and angle brackets as XML entities itself.
    return "<extension title=\"" + title + "\" description=\"" + description + "\" version=\"" + version +
           "\"></extension>";
}

// A package whose one manifest says the title, description and version.
std::string Package(const std::string& title, const std::string& description = "",
                    const std::string& version = "1.0")
{
    // Equal arguments have to give equal bytes, because the install tests compare an installed
    // file with the result of a second call.
    return ZipBytes().Add("info.xml", Manifest(title, description, version)).Package();
}

// The list tests compare whole strings, so a change to the item markup in the dialog has to be
// made here too. Title and description are passed already escaped for HTML, and file is the bare
// package name that a click on the link hands back.
std::string InstalledItem(const std::string& title, const std::string& description, const std::string& file)
{
    return "<font size=\"3\"><b>" + title + "</b><br>" + description +
           "<br><div align=\"right\"><a href=\"" + file + "\">Uninstall</a>&nbsp;&nbsp;</div></font>";
}

// The link argument is the caption, "Install" or "Update". The address goes into the href in its
// escaped form, so an ampersand is passed as an entity.
std::string OnlineItem(const std::string& link, const std::string& title, const std::string& description,
                       const std::string& url)
{
    return "<font size=\"3\"><b>" + title + "</b><br>" + description + "<br><div align=\"right\"><a href=\"" +
           url + "\">" + link + "</a>&nbsp;&nbsp;</div></font>";
}

// The description comes last because most offers have none, although its element stands before the
// version. Values are inserted as they are and must already be valid XML text.
std::string Offer(const std::string& file, const std::string& title, const std::string& version,
                  const std::string& url, const std::string& description = "")
{
    return "<EXTENSION><FILENAME>" + file + "</FILENAME><TITLE>" + title + "</TITLE><DESCRIPTION>" +
           description + "</DESCRIPTION><VERSION>" + version + "</VERSION><URL>" + url + "</URL></EXTENSION>";
}

// The address of the first link in an item, as the list box hands it to
// its click handler.
wxString FirstLink(const wxHtmlCell* cell)
{
    // Walks the cells depth first: a cell's own link is looked at before its children, and those
    // before its next sibling. An item without a link gives an empty string.
    for (; cell; cell = cell->GetNext())
    {
        if (const wxHtmlLinkInfo* link = cell->GetLink())
            return link->GetHref();
        // An empty result from the children means no link there, so the walk goes on with the next
        // sibling.
        const wxString inner = FirstLink(cell->GetFirstChild());
        if (!inner.empty())
            return inner;
    }
    return wxString();
}

// Parses an item as the list box does and hands its cells to use.
template <typename Use>
wxString WithItemCells(const wxString& item, Use use)
{
    // The parser needs a device context to measure words, and a memory DC needs a bitmap selected
    // into it. They are declared before the cells, so they are still alive when the callback runs
    // and when the cells are deleted.
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    wxHtmlWinParser parser;
    parser.SetDC(&dc);
    // Parse hands over ownership of the cell tree, which is freed on return. The callback may
    // therefore return copied text but no pointer into the cells.
    std::unique_ptr<wxHtmlCell> top(static_cast<wxHtmlCell*>(parser.Parse(item)));
    return use(top.get());
}

wxString FirstLink(const wxString& item)
{
    return WithItemCells(item, [](const wxHtmlCell* top) { return FirstLink(top); });
}

// The words an item shows, as the list box draws them.
void ShownWords(const wxHtmlCell* cell, wxString& words)
{
    // Containers are descended into and only cells without children add text, so no word is taken
    // twice. A null selection asks ConvertToText for the whole cell.
    for (; cell; cell = cell->GetNext())
    {
        if (cell->GetFirstChild())
            ShownWords(cell->GetFirstChild(), words);
        else
            words << cell->ConvertToText(nullptr);
    }
}

wxString ShownWords(const wxString& item)
{
    return WithItemCells(item, [](const wxHtmlCell* top) {
        wxString words;
        ShownWords(top, words);
        return words;
    });
}

// Answers every message box, noting "caption: message".
class AnswerMessage : public wxExpectModalBase<wxMessageDialog>
{
public:
    // OnInvoked is const, so the notes go through a pointer to a vector of the test. That vector
    // has to outlive the wxTEST_DIALOG statement.
    AnswerMessage(std::vector<wxString>* seen, int answer) : m_seen(seen), m_answer(answer) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        m_seen->push_back(dialog->GetCaption() + ": " + dialog->GetMessage());
        return m_answer;
    }

private:
    std::vector<wxString>* m_seen;
    int m_answer;
};

// These constants have the "caption: message" form that AnswerMessage writes, so they can be
// compared with its notes directly.
const wxString FailedToConnect =
    "Extension Manager: Failed to connect to the Orvelle website, please make sure your firewall is not "
    "blocking the Internet connection";
const wxString NoData = "Message: Error: Extension server returned no data.";
const wxString AskForList =
    "Extension Manager: Do you want to retrieve the most recent list of extensions from the website?";

// SetUp opens no frame, because a frame gives packages tools as it starts. A test can thus choose
// whether a file is in the folder before or after OpenFrame.
class ExtensionManagerTest : public MainFrameTest
{
protected:
    void SetUp() override
    {
        // Image handlers last for the whole process while SetUp runs before each test, so a PNG
        // handler already present means that the registration was done.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        m_extensions = CMainFrame::GetExtensionsFolder();
        wxFileName::Mkdir(m_extensions, 0700, wxPATH_MKDIR_FULL);
    }

    // Places the file without registering a tool. A test that needs the tool as well passes the
    // returned path to the frame's InstallExtension.
    wxString Put(const wxString& name, const std::string& bytes)
    {
        const wxString path = m_extensions + "/" + name;
        WriteBytes(path.ToStdString(), bytes);
        return path;
    }
    bool Exists(const wxString& name) const { return wxFileName::FileExists(m_extensions + "/" + name); }

    std::unique_ptr<CExtensionManager> OpenDialog()
    {
        auto dialog = std::make_unique<CExtensionManager>(m_frame, wxID_ANY, "Extensions Manager",
                                                          wxDefaultPosition, wxSize(400, 300),
                                                          wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        // The lists show the folder as it is at these calls. A file put there later appears once
        // the dialog refills a list or the test calls the same method again.
        dialog->ShowInstalledExtensions();
        dialog->ShowAvailableExtensions();
        return dialog;
    }

    // Items come in list order. The online list follows the order of the offers, but the order in
    // which a folder is read is not fixed, so tests with several packages sort the installed items
    // first.
    static std::vector<std::string> Items(wxSimpleHtmlListBox* list)
    {
        std::vector<std::string> items;
        for (unsigned i = 0; i < list->GetCount(); ++i)
            items.push_back(list->GetString(i).ToStdString());
        return items;
    }
    // The Toolbox's extension tools by text.
    std::vector<wxString> Tools() const
    {
        std::vector<wxString> tools;
        // Group 7 is addressed by its index, so a Toolbox group inserted before it would make this
        // read the wrong tools.
        for (const auto& item : m_frame->m_pToolBox->GetGroupAt(7)->m_arrItems)
            tools.push_back(item->m_strText);
        return tools;
    }
    // Sends the event that the list box sends for a click, so the address need not occur in the
    // list. Handling is synchronous: a question asked by the handler comes up inside this call,
    // and the caller has to answer it there.
    static void ClickLink(CExtensionManager& dialog, int list, const wxString& href)
    {
        wxHtmlLinkEvent event(list, wxHtmlLinkInfo(href));
        event.SetEventObject(dialog.FindWindow(list));
        dialog.FindWindow(list)->GetEventHandler()->ProcessEvent(event);
    }
    // Runs the events until the download has reported back.
    static bool WaitForDownload(CExtensionManager& dialog, int seconds = 30)
    {
        // A steady clock keeps the limit right when the system time is changed during the wait.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end)
        {
            // The worker thread's result arrives as a pending event and is handled inside this
            // call, with the message boxes it leads to. That is why callers expecting a message
            // wrap the whole wait in wxTEST_DIALOG. The state is checked after the events, so a
            // result handled in this round ends the wait at once.
            wxTheApp->ProcessPendingEvents();
            if (!dialog.IsDownloading())
                return true;
            wxMilliSleep(5);
        }
        return false;
    }

    wxString m_extensions;
};

TEST_F(ExtensionManagerTest, BuildsThreePagesWithTheirControls)
{
    REQUIRE_DISPLAY();
    OpenFrame();
    auto dialog = OpenDialog();
    EXPECT_EQ(dialog->GetName(), "dialog");
    EXPECT_TRUE(dialog->HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
    wxBookCtrlBase* book = dialog->GetBookCtrl();
    ASSERT_EQ(book->GetPageCount(), 3u);
    EXPECT_EQ(book->GetPageText(0), "Installed");
    EXPECT_EQ(book->GetPageText(1), "Online Gallery");
    EXPECT_EQ(book->GetPageText(2), "Manual Install");
    EXPECT_EQ(book->GetSelection(), 0);
    EXPECT_EQ(book->GetPage(0)->GetId(), CExtensionManager::ID_INSTALLED_PAGE);
    EXPECT_EQ(book->GetPage(1)->GetId(), CExtensionManager::ID_ONLINE_PAGE);
    EXPECT_EQ(book->GetPage(2)->GetId(), CExtensionManager::ID_MANUAL_PAGE);
    EXPECT_EQ(dialog->m_installedList->GetId(), CExtensionManager::ID_INSTALLED_LIST);
    EXPECT_EQ(dialog->m_onlineList->GetId(), CExtensionManager::ID_ONLINE_LIST);
    EXPECT_EQ(dialog->m_installedList->GetName(), "simpleHtmlListBox");
    EXPECT_NE(dialog->FindWindow(CExtensionManager::ID_INSTALL_BUTTON), nullptr);
    EXPECT_NE(dialog->FindWindow(wxID_OK), nullptr);
    EXPECT_EQ(dialog->FindWindow(wxID_CANCEL), nullptr);
    EXPECT_TRUE(dialog->m_askForList);
    EXPECT_FALSE(dialog->IsDownloading());
    EXPECT_EQ(CExtensionManager::DefaultServer, std::string("https://www.corvane.com"));

    // The server comes from the settings.
    CZelvanApp* app = GetZelvanApp();
    ASSERT_NE(app, nullptr);
    // The application object outlives this test, so the setting is saved and put back at the end.
    // A dialog reads it when it opens, which is why each value gets a new dialog. An empty setting
    // falls back to DefaultServer.
    const wxString saved = app->ExtensionServer;
    app->ExtensionServer = "http://127.0.0.1:1";
    EXPECT_EQ(OpenDialog()->m_server, "http://127.0.0.1:1");
    app->ExtensionServer.clear();
    EXPECT_EQ(OpenDialog()->m_server, "https://www.corvane.com");
    app->ExtensionServer = saved;
}

TEST_F(ExtensionManagerTest, InstalledListHasOneItemPerManifest)
{
    REQUIRE_DISPLAY();
    OpenFrame();
    // Four items are expected from the entries below: one for the slider, two for the package with
    // two manifests, which share one link, and one with empty texts for the empty manifest. A
    // package without a manifest, an unreadable one, one with a climbing entry name, a hidden
    // file, a file of another type and a folder give none.
    Put("slider.xmz", Package("Slider", "Moves &lt;i&gt;pictures&lt;/i&gt;", "1.2"));
    Put("two.xmz", ZipBytes()
                       .Add("info.xml", Manifest("First", "one", "1"))
                       .Add("icon.bmp", IconPng(1, 2, 3))
                       .Add("extra.xml", Manifest("Second", "two", "2"))
                       .Package());
    Put("empty.xmz", ZipBytes().Add("info.xml", "").Package());
    Put("nomanifest.xmz", ZipBytes().Add("a.xmx", "x").Package());
    Put("broken.xmz", "not a package at all");
    Put("escape.xmz", ZipBytes().Add("../info.xml", Manifest("Escape", "", "1")).Package());
    Put(".hidden.xmz", Package("Hidden"));
    Put("other.zip", Package("Other"));
    wxFileName::Mkdir(m_extensions + "/folder.xmz", 0700);
    auto dialog = OpenDialog();

    // The order in which the folder is read is not fixed, so both sides are sorted before they are
    // compared.
    std::vector<std::string> items = Items(dialog->m_installedList);
    std::sort(items.begin(), items.end());
    std::vector<std::string> expected = {
        // Titles and descriptions are text: markup in them is shown, never run.
        InstalledItem("Slider", "Moves &lt;i&gt;pictures&lt;/i&gt;", "slider.xmz"),
        InstalledItem("First", "one", "two.xmz"),
        InstalledItem("Second", "two", "two.xmz"),
        InstalledItem("", "", "empty.xmz"),
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(items, expected);

    // A refill starts afresh.
    wxRemoveFile(m_extensions + "/slider.xmz");
    dialog->ShowInstalledExtensions();
    // Four items less the removed slider leave three. A refill that appended would have counted
    // seven.
    EXPECT_EQ(dialog->m_installedList->GetCount(), 3u);
}

TEST_F(ExtensionManagerTest, VersionComesFromTheFirstManifest)
{
    REQUIRE_DISPLAY();
    const struct
    {
        // The first manifest in archive order counts, not in name order: b.xml stands before
        // a.xml, so the version is 3. A package without a version, without a manifest or without
        // readable content gives an empty string.
        std::string bytes;
        const char* version;
    } cases[] = {
        {Package("A", "", "1.2.1"), "1.2.1"},
        {ZipBytes().Add("b.xml", Manifest("B", "", "3")).Add("a.xml", Manifest("A", "", "4")).Package(), "3"},
        {ZipBytes().Add("info.xml", "<extension title=\"x\"></extension>").Package(), ""},
        {ZipBytes().Add("info.xml", "").Package(), ""},
        {ZipBytes().Add("a.xmx", "").Package(), ""},
        {"garbage", ""},
    };
    for (const auto& c : cases)
    {
        // One file name serves all cases with new contents each time, so a version remembered by
        // path would show up as a wrong result.
        const wxString path = Put("v.xmz", c.bytes);
        EXPECT_EQ(GetVersion(path), c.version) << c.version;
    }
    // A file that is not there gives this high version, unlike an unreadable package, which gives
    // an empty string. The difference matters because IsNewerVersion takes an empty installed
    // version as older than any offer.
    EXPECT_EQ(GetVersion(m_extensions + "/missing.xmz"), "9.9.9.9");
}

TEST_F(ExtensionManagerTest, OnlineListOffersInstallOrUpdate)
{
    REQUIRE_DISPLAY();
    OpenFrame();
    // Offers are matched to installed packages by name without the extension, so an offered
    // slider.zip is compared with slider.xmz.
    Put("slider.xmz", Package("Slider", "", "1.2"));
    Put("gallery.xmz", Package("Gallery", "", "1.10"));
    Put("same.xmz", Package("Same", "", "3.0"));
    Put("noversion.xmz", ZipBytes().Add("info.xml", "<x title=\"t\"></x>").Package());
    // An offer of version 1 is older than this number, which does not fit in 64 bits, so the offer
    // must be left out.
    Put("big.xmz", Package("Big", "", "99999999999999999999"));
    // Offers drop out for several reasons: the same or an older version is installed, the element
    // is not an extension, or the file name holds a folder, is only dots, is empty or has another
    // file type. Lower-case element names are accepted, and a package that is not installed may be
    // offered without a version.
    Put("extensions.xml",
        "<?xml version=\"1.0\"?><anything>" + Offer("new.zip", "New &amp; shiny", "1.0", "/dl/new.zip", "&lt;b&gt;d&lt;/b&gt;") +
            "<other><FILENAME>x.xmz</FILENAME></other>" + Offer("slider.zip", "Slider", "1.2.1", "/dl/slider.zip") +
            Offer("gallery.xmz", "Gallery", "2.0", "/dl/gallery.zip") + Offer("same.xmz", "Same", "3.0", "/s") +
            Offer("noversion.xmz", "No", "5", "/n") + Offer("big.xmz", "Big", "1", "/b") +
            Offer("../evil.xmz", "Evil", "1", "/e") + Offer("a/b.xmz", "Slash", "1", "/e") +
            Offer("..", "Dots", "1", "/e") + Offer("readme.txt", "Text", "1", "/e") +
            Offer("", "Empty", "1", "/e") +
            "<extension><filename>lower.xmz</filename><title>Lower</title><url>/l</url></extension>" +
            "</anything>");
    auto dialog = OpenDialog();
    // Versions go number by number: 2.0 is newer than 1.10; an installed
    // package without a version is older than any offered one.
    EXPECT_EQ(Items(dialog->m_onlineList),
              (std::vector<std::string>{
                  OnlineItem("Install", "New &amp; shiny", "&lt;b&gt;d&lt;/b&gt;", "/dl/new.zip"),
                  OnlineItem("Update", "Slider", "", "/dl/slider.zip"),
                  OnlineItem("Update", "Gallery", "", "/dl/gallery.zip"),
                  OnlineItem("Update", "No", "", "/n"),
                  OnlineItem("Install", "Lower", "", "/l"),
              }));
}

TEST(ExtensionVersions, AreComparedNumberByNumber)
{
    // Missing parts count as zero in both directions, so 1.2 and 1.2.0 are equal. Leading zeros
    // and outer blanks do not matter, and an offer with a part that is no plain number is not
    // taken as newer in these cases. An empty installed version is older than even 0, but an empty
    // offer is newer than nothing.
    const struct
    {
        const char* offered;
        const char* installed;
        bool newer;
    } cases[] = {
        {"2.0", "1.10", true},
        {"1.10", "2.0", false},
        {"1.10", "1.9", true},
        {"1.2.1", "1.2", true},
        {"1.2", "1.2.1", false},
        {"1.2", "1.2.0", false},
        {"1.2.0", "1.2", false},
        {"3.0", "3.0", false},
        {"007.1", "7.1", false},
        {" 1.1 ", "1.0", true},
        {"1.0beta", "1.0", false},
        {"1.x", "1.0", false},
        {"1..2", "1.1", false},
        {"-2", "1", false},
        {"1", "-2", true},
        // Numbers of any length, without overflow.
        {"99999999999999999999", "99999999999999999998", true},
        {"99999999999999999998", "99999999999999999999", false},
        {"4294967297", "4294967296.9", true},
        {"1", "99999999999999999999", false},
        // No installed version: older than any offered one.
        {"5", "", true},
        {"0", "", true},
        {"0.0.1", " ", true},
        // No offered version: newer than nothing installed with one.
        {"", "1.0", false},
        {"", "0", false},
        {"", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNewerVersion(c.offered, c.installed), c.newer) << c.offered << " over " << c.installed;
}

// A title or description that holds markup (a picture from any host, a
// link of its own) is shown as text, and an address cannot leave its
// attribute.
TEST_F(ExtensionManagerTest, ListsShowMarkupInTitlesAsText)
{
    REQUIRE_DISPLAY();
    OpenFrame();
    // The entities are decoded when the manifest is read, so the title is real markup by the time
    // the list item is built from it.
    Put("pic.xmz", Package("&lt;img src=&quot;http://127.0.0.1:9/x.png&quot;&gt;",
                           "a &lt;a href=&quot;evil.xmz&quot;&gt;link&lt;/a&gt;\u00e9"));
    Put("extensions.xml", "<?xml version=\"1.0\"?><list>" +
                              Offer("new.xmz", "&lt;img src='http://127.0.0.1:9/y.png'&gt;", "1",
                                    "/dl?a=1&amp;b=&quot;&gt;&lt;img src=x&gt;", "&lt;script&gt;") +
                              "</list>");
    auto dialog = OpenDialog();
    EXPECT_EQ(Items(dialog->m_installedList),
              (std::vector<std::string>{InstalledItem(
                  "&lt;img src=&quot;http://127.0.0.1:9/x.png&quot;&gt;",
                  "a &lt;a href=&quot;evil.xmz&quot;&gt;link&lt;/a&gt;&eacute;", "pic.xmz")}));
    // The address is decoded once from XML and escaped once for the attribute, so its ampersand is
    // written as a single entity. Escaping it without decoding would give a doubled one and a
    // wrong address on a click.
    EXPECT_EQ(Items(dialog->m_onlineList),
              (std::vector<std::string>{OnlineItem("Install", "&lt;img src=&apos;http://127.0.0.1:9/y.png&apos;&gt;",
                                                   "&lt;script&gt;",
                                                   "/dl?a=1&amp;b=&quot;&gt;&lt;img src=x&gt;")}));
    // A click still hands over the address as the server wrote it.
    EXPECT_EQ(FirstLink(dialog->m_onlineList->GetString(0)), "/dl?a=1&b=\"><img src=x>");
    EXPECT_EQ(FirstLink(dialog->m_installedList->GetString(0)), "pic.xmz");
}

// The text as XML writes it inside an attribute or an element.
std::string XmlText(const std::string& text)
{
    // Lets the cases be written as raw text: reading the manifest or the offer undoes this
    // escaping and gives the dialog the original characters.
    return CXmlDocument::EscapeXML(wxString::FromUTF8(text), true).ToStdString();
}

// Hostile titles and descriptions, from a package and from the server, are
// element text in both lists, byte for byte; none of them makes markup or a
// link of its own.
TEST_F(ExtensionManagerTest, HostileTitlesAndDescriptionsAreEscaped)
{
    REQUIRE_DISPLAY();
    OpenFrame();
    const struct
    {
        // text is what the package or server means, and shown is the HTML expected for it. A text
        // that already holds an entity must have its ampersand escaped again, or the list would
        // show a plain ampersand instead of the five characters.
        std::string text;
        std::string shown;
    } cases[] = {
        {"<img src=\"http://127.0.0.1:9/x.png\">", "&lt;img src=&quot;http://127.0.0.1:9/x.png&quot;&gt;"},
        {"</b></font><a href=\"../../victim.xmz\">Uninstall</a>",
         "&lt;/b&gt;&lt;/font&gt;&lt;a href=&quot;../../victim.xmz&quot;&gt;Uninstall&lt;/a&gt;"},
        {"Tom's \"best\" & <co> &amp;", "Tom&apos;s &quot;best&quot; &amp; &lt;co&gt; &amp;amp;"},
        {"<script>alert(1)</script><!--", "&lt;script&gt;alert(1)&lt;/script&gt;&lt;!--"},
        {"%s%n%d%%", "%s%n%d%%"},
        {"\xc3\xa9\xf0\x9f\x98\x80", "&eacute;&#128512;"},
    };
    std::string offers;
    for (size_t i = 0; i < WXSIZEOF(cases); ++i)
    {
        // The check of the installed links matches exactly one character after the p, so the
        // numbers must stay single digits: at most ten cases.
        const std::string name = "p" + std::to_string(i);
        Put(name + ".xmz", Package(XmlText(cases[i].text), XmlText(cases[WXSIZEOF(cases) - 1 - i].text)));
        // The description is taken from the other end of the table, so case 0 is paired with case
        // 5. Each text is thus tried both as a title and as a description.
        offers += Offer("n" + std::to_string(i) + ".xmz", XmlText(cases[i].text), "1", "/" + name,
                        XmlText(cases[WXSIZEOF(cases) - 1 - i].text));
    }
    Put("extensions.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><list>" + offers + "</list>");
    auto dialog = OpenDialog();

    std::vector<std::string> installed;
    std::vector<std::string> online;
    for (size_t i = 0; i < WXSIZEOF(cases); ++i)
    {
        const std::string& description = cases[WXSIZEOF(cases) - 1 - i].shown;
        installed.push_back(InstalledItem(cases[i].shown, description, "p" + std::to_string(i) + ".xmz"));
        online.push_back(OnlineItem("Install", cases[i].shown, description, "/p" + std::to_string(i)));
    }
    // The installed items are sorted on both sides, while the online items must come in the order
    // of the offers.
    std::vector<std::string> shown = Items(dialog->m_installedList);
    std::sort(shown.begin(), shown.end());
    std::sort(installed.begin(), installed.end());
    EXPECT_EQ(shown, installed);
    EXPECT_EQ(Items(dialog->m_onlineList), online);
    // The list shows the text as it was written.
    EXPECT_TRUE(ShownWords(Items(dialog->m_onlineList)[2])
                    .StartsWith(cases[2].text + cases[3].text + "Install"))
        << ShownWords(Items(dialog->m_onlineList)[2]);
    // Each item's one link is its own.
    for (unsigned i = 0; i < dialog->m_installedList->GetCount(); ++i)
        EXPECT_TRUE(FirstLink(dialog->m_installedList->GetString(i)).Matches("p?.xmz")) << i;
    // The title in one case holds a whole link of its own. Finding the offer's address as the
    // first link shows that it stayed text.
    for (unsigned i = 0; i < dialog->m_onlineList->GetCount(); ++i)
        EXPECT_EQ(FirstLink(dialog->m_onlineList->GetString(i)), wxString::Format("/p%u", i));
}

TEST_F(ExtensionManagerTest, OnlineListIsBounded)
{
    REQUIRE_DISPLAY();
    OpenFrame();
    std::string list = "<list>";
    // These offers are valid and more than MaxListItems, so the count below is set by the bound
    // and not by the input.
    for (int i = 0; i < 1500; ++i)
        list += Offer("p" + std::to_string(i) + ".xmz", "T", "1", "/u");
    list += "</list>";
    Put("extensions.xml", list);
    auto dialog = OpenDialog();
    EXPECT_EQ(dialog->m_onlineList->GetCount(), CExtensionManager::MaxListItems);

    // A list beyond the size limit is not read; neither is an empty one.
    Put("extensions.xml", "<list>" + Offer("a.xmz", "A", "1", "/a") +
                              std::string(CExtensionManager::MaxListBytes, ' ') + "</list>");
    // The offer at the start of the file is valid and the padding after it is blank, so the size
    // alone keeps the list from being read. The list was full before, so zero items also shows
    // that it is cleared first.
    dialog->ShowAvailableExtensions();
    EXPECT_EQ(dialog->m_onlineList->GetCount(), 0u);
    Put("extensions.xml", "");
    dialog->ShowAvailableExtensions();
    EXPECT_EQ(dialog->m_onlineList->GetCount(), 0u);
}

TEST_F(ExtensionManagerTest, ManualInstallCopiesThePackageAndItsManual)
{
    REQUIRE_DISPLAY();
    OpenFrame();
    ScratchFolder source;
    WriteBytes((source / "pack.xmz").string(), Package("Pack"));
    // The manual is the file beside the package with the same name and the extension pdf. It is
    // copied along although only the package was chosen.
    WriteBytes((source / "pack.pdf").string(), "manual");
    // Differs from pack.xmz in letter case alone, so this needs a file system that tells the two
    // names apart.
    WriteBytes((source / "PACK.XMZ").string(), Package("Upper"));
    WriteBytes((source / "notes.txt").string(), "x");
    auto dialog = OpenDialog();

    std::vector<wxString> seen;
    wxTEST_DIALOG(dialog->InstallExtension(source.W("pack.xmz")), AnswerMessage(&seen, wxID_OK));
    EXPECT_EQ(ReadFile((m_extensions + "/pack.xmz").ToStdString()), Package("Pack"));
    EXPECT_EQ(ReadFile((m_extensions + "/pack.pdf").ToStdString()), "manual");
    EXPECT_EQ(Tools(), (std::vector<wxString>{"Pack"}));
    EXPECT_EQ(Items(dialog->m_installedList), (std::vector<std::string>{InstalledItem("Pack", "", "pack.xmz")}));

    // Installing it again keeps its one tool, under its id.
    wxTEST_DIALOG(dialog->InstallExtension(source.W("pack.xmz")), AnswerMessage(&seen, wxID_OK));
    EXPECT_EQ(Tools(), (std::vector<wxString>{"Pack"}));
    // The tool found under the first id still leads to the installed copy in the extensions
    // folder, not to the source file.
    EXPECT_EQ(m_frame->GetAddOnPath(FirstExtensionToolID), m_extensions + "/pack.xmz");
    EXPECT_NE(CObjectKindRegistry::Get().FindTool(FirstExtensionToolID), nullptr);

    // A package that gets no tool is not reported as installed: the reason
    // was told already.
    // It is not copied either, and a package of its name stays.
    WriteBytes((source / "broken.xmz").string(), "x");
    // This file shares its name with the installed package but is unreadable. It must be rejected
    // before the copy, or the working package would be overwritten.
    ScratchFolder other;
    WriteBytes((other / "pack.xmz").string(), "not a package");
    for (const wxString& broken : {source.W("broken.xmz"), other.W("pack.xmz")})
    {
        SCOPED_TRACE(broken.ToStdString());
        // A new capture for each file lets the count be exactly one. The install is not wrapped in
        // wxTEST_DIALOG because these failures are told by a warning and no message box.
        LogCapture log;
        dialog->InstallExtension(broken);
        EXPECT_EQ(log.Warnings().size(), 1u);
    }
    EXPECT_FALSE(Exists("broken.xmz"));
    EXPECT_EQ(ReadFile((m_extensions + "/pack.xmz").ToStdString()), Package("Pack"));
    EXPECT_EQ(Tools(), (std::vector<wxString>{"Pack"}));

    // The extension is compared in its own letter case.
    wxTEST_DIALOG(dialog->InstallExtension(source.W("PACK.XMZ")), AnswerMessage(&seen, wxID_OK));
    wxTEST_DIALOG(dialog->InstallExtension(source.W("notes.txt")), AnswerMessage(&seen, wxID_OK));
    // The extension is right here, so the type check passes and the copy fails, which gives a
    // message of its own.
    wxTEST_DIALOG(dialog->InstallExtension(source.W("missing.xmz")), AnswerMessage(&seen, wxID_OK));
    EXPECT_FALSE(Exists("PACK.XMZ"));
    EXPECT_FALSE(Exists("notes.txt"));
    // Five messages for seven installs: the two unreadable packages add none.
    EXPECT_EQ(seen, (std::vector<wxString>{"Install Extension: Successfully installed",
                                           "Install Extension: Successfully installed",
                                           "Install Extension: Unknown file type",
                                           "Install Extension: Unknown file type",
                                           "Install Extension: Failed to install extension!"}));
}

TEST_F(ExtensionManagerTest, ManualInstallOfAZipRegistersTheLastPackage)
{
    REQUIRE_DISPLAY();
    OpenFrame();
    ScratchFolder source;
    WriteBytes((source / "two.zip").string(), ZipBytes()
                                                  .AddStored("first.xmz", Package("First"))
                                                  .AddStored("docs/", "")
                                                  .AddStored("docs/readme.txt", "hello", true)
                                                  .AddStored("second.xmz", Package("Second"), true)
                                                  .Archive());
    WriteBytes((source / "none.zip").string(), ZipBytes().AddStored("readme.txt", "x").Archive());
    WriteBytes((source / "fake.zip").string(), "this is no zip archive");
    ZipBytes halfway = ZipBytes().AddStored("third.xmz", Package("Third")).AddStored("z.txt", "damaged");
    // Flipping one bit of the checksum makes the second entry fail when it is read, after the
    // package before it has been read without error.
    halfway.entries[1].crc ^= 1;
    WriteBytes((source / "halfway.zip").string(), halfway.Archive());
    auto dialog = OpenDialog();

    std::vector<wxString> seen;
    wxTEST_DIALOG(dialog->InstallExtension(source.W("two.zip")), AnswerMessage(&seen, wxID_OK));
    EXPECT_EQ(ReadFile((m_extensions + "/first.xmz").ToStdString()), Package("First"));
    EXPECT_EQ(ReadFile((m_extensions + "/second.xmz").ToStdString()), Package("Second"));
    EXPECT_EQ(ReadFile((m_extensions + "/docs/readme.txt").ToStdString()), "hello");
    // Both packages are copied and listed, but a single path comes back from the unzip, that of
    // the last package, so one tool is registered.
    EXPECT_EQ(Tools(), (std::vector<wxString>{"Second"}));
    EXPECT_EQ(dialog->m_installedList->GetCount(), 2u);

    wxTEST_DIALOG(dialog->InstallExtension(source.W("none.zip")), AnswerMessage(&seen, wxID_OK));
    wxTEST_DIALOG(dialog->InstallExtension(source.W("fake.zip")), AnswerMessage(&seen, wxID_OK));
    // A package read whole before a later entry fails is not installed.
    wxTEST_DIALOG(dialog->InstallExtension(source.W("halfway.zip")), AnswerMessage(&seen, wxID_OK));
    EXPECT_FALSE(Exists("third.xmz"));
    EXPECT_FALSE(Exists("z.txt"));
    EXPECT_EQ(seen, (std::vector<wxString>{"Install Extension: Successfully installed",
                                           "Install Extension: Failed to unzip extension!",
                                           "Install Extension: Failed to unzip extension!",
                                           "Install Extension: Failed to unzip extension!"}));
    // The three archives that failed changed neither the tools nor the installed list.
    EXPECT_EQ(Tools().size(), 1u);
    EXPECT_EQ(dialog->m_installedList->GetCount(), 2u);
}

// A package placed before a later entry fails to go in is taken back, so
// it is neither registered now nor given a tool at the next start.
TEST_F(ExtensionManagerTest, ManualInstallOfAZipThatCannotBePlacedLeavesNothing)
{
    REQUIRE_DISPLAY();
    OpenFrame();
    ScratchFolder source;
    // The package comes first and can be placed. The second entry then needs a folder named pack,
    // where a file of that name stands, so the failure comes after something was already written.
    WriteBytes((source / "pack.zip").string(), ZipBytes()
                                                   .AddStored("pack.xmz", Package("Pack"))
                                                   .AddStored("pack/notes.txt", "notes")
                                                   .Archive());
    // A file stands where the archive needs a folder.
    Put("pack", "mine");
    auto dialog = OpenDialog();
    std::vector<wxString> seen;
    wxTEST_DIALOG(dialog->InstallExtension(source.W("pack.zip")), AnswerMessage(&seen, wxID_OK));
    EXPECT_EQ(seen, (std::vector<wxString>{"Install Extension: Failed to unzip extension!"}));
    EXPECT_FALSE(Exists("pack.xmz"));
    EXPECT_EQ(ReadFile((m_extensions + "/pack").ToStdString()), "mine");
    EXPECT_TRUE(Tools().empty());
    EXPECT_EQ(dialog->m_installedList->GetCount(), 0u);
    // A new frame gives tools to the packages it finds in the folder, so a package left behind
    // would show itself here.
    CloseFrame();
    OpenFrame();
    EXPECT_TRUE(Tools().empty());
}

TEST_F(ExtensionManagerTest, InstallButtonInstallsTheChosenFile)
{
    REQUIRE_DISPLAY();
    OpenFrame();
    ScratchFolder source;
    WriteBytes((source / "chosen.xmz").string(), Package("Chosen"));
    auto dialog = OpenDialog();
    std::vector<wxString> seen;
    wxCommandEvent click(wxEVT_BUTTON, CExtensionManager::ID_INSTALL_BUTTON);
    // The button first opens the file dialog and then the result message, so the two answers must
    // be listed in that order.
    wxTEST_DIALOG(dialog->ProcessWindowEvent(click), ChooseFile(source.W("chosen.xmz")),
                  AnswerMessage(&seen, wxID_OK));
    EXPECT_TRUE(Exists("chosen.xmz"));
    EXPECT_EQ(Tools(), (std::vector<wxString>{"Chosen"}));
}

TEST_F(ExtensionManagerTest, UninstallAsksThenDeletesThePackageAndItsTool)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    const wxString pack = Put("pack.xmz", Package("Pack"));
    Put("pack.pdf", "manual");
    Put("keep.xmz", Package("Keep"));
    frame->InstallExtension(pack);
    frame->InstallExtension(m_extensions + "/keep.xmz");
    Put("extensions.xml", "<l>" + Offer("pack.zip", "Pack", "1.0", "/p") + "</l>");
    auto dialog = OpenDialog();
    // The offer has the version that is installed, so it is hidden at first. It comes back as
    // "Install" once the package is deleted, which shows that uninstalling refills both lists.
    EXPECT_EQ(dialog->m_onlineList->GetCount(), 0u);

    std::vector<wxString> seen;
    // Answering no must leave the file and both tools as they are.
    wxTEST_DIALOG(ClickLink(*dialog, CExtensionManager::ID_INSTALLED_LIST, "pack.xmz"), AnswerMessage(&seen, wxID_NO));
    EXPECT_TRUE(Exists("pack.xmz"));
    EXPECT_EQ(Tools().size(), 2u);

    wxTEST_DIALOG(ClickLink(*dialog, CExtensionManager::ID_INSTALLED_LIST, "pack.xmz"), AnswerMessage(&seen, wxID_YES));
    EXPECT_FALSE(Exists("pack.xmz"));
    // The manual is left in the folder although installing would have copied it along with the
    // package.
    EXPECT_TRUE(Exists("pack.pdf"));
    EXPECT_EQ(Tools(), (std::vector<wxString>{"Keep"}));
    EXPECT_EQ(Items(dialog->m_installedList), (std::vector<std::string>{InstalledItem("Keep", "", "keep.xmz")}));
    EXPECT_EQ(Items(dialog->m_onlineList), (std::vector<std::string>{OnlineItem("Install", "Pack", "", "/p")}));

    // Deleting a package that is gone fails with a warning.
    wxTEST_DIALOG(ClickLink(*dialog, CExtensionManager::ID_INSTALLED_LIST, "pack"), AnswerMessage(&seen, wxID_YES),
                  AnswerMessage(&seen, wxID_OK));
    EXPECT_EQ(seen, (std::vector<wxString>{
                        "Uninstall Extension: Are you sure you want to uninstall this extension?",
                        "Uninstall Extension: Are you sure you want to uninstall this extension?",
                        "Uninstall Extension: Are you sure you want to uninstall this extension?",
                        "Warning: Failed to uninstall extension, the file may be in use!",
                    }));

    // Links that a package's title can forge never reach outside the folder:
    // nothing is asked and nothing is deleted.
    ScratchFolder outside;
    WriteBytes((outside / "victim.xmz").string(), "x");
    // The many upward steps are there to reach the root, from where the rest of the path leads to
    // the file outside.
    const wxString relative = wxString("../../../../../../../..") + outside.W("victim");
    // Among these, the name with a folder ends in an installed package, so a handler that merely
    // cut the folder off would delete keep.xmz. The calls stand outside wxTEST_DIALOG because no
    // question may come up.
    for (const wxString& href : {relative, outside.W("victim.xmz"), wxString(".."), wxString(""),
                                 wxString("a/keep.xmz")})
        ClickLink(*dialog, CExtensionManager::ID_INSTALLED_LIST, href);
    EXPECT_TRUE(std::filesystem::exists(outside / "victim.xmz"));
    EXPECT_TRUE(Exists("keep.xmz"));
}

// Zip archives crafted at the format's structure never write outside the
// folder, and are refused before anything is written.
TEST_F(ExtensionManagerTest, UnzipRefusesHostileArchives)
{
    ScratchFolder scratch;
    ZipBytes lyingCount = ZipBytes().AddStored("a.xmz", "x");
    lyingCount.entryCount = 65535;
    ZipBytes hugeSize = ZipBytes().AddStored("a.xmz", "x");
    // Only the declared size is huge; the entry's data is one byte, so the refusal has to come
    // from the header value.
    hugeSize.entries[0].size = 0xFFFFFFF0u;
    ZipBytes manyEntries;
    // The loop includes the limit itself and so adds one entry more than MaxUnzipEntries.
    for (size_t i = 0; i <= MaxUnzipEntries; ++i)
        manyEntries.AddStored("f" + std::to_string(i), "");
    ZipBytes badCrc = ZipBytes().AddStored("a.xmz", "payload");
    badCrc.entries[0].crc ^= 1;
    // Good entries first, then one that fails as it is read.
    ZipBytes badLater = ZipBytes().AddStored("first.xmz", "x").AddStored("docs/", "").AddStored("docs/r.txt", "y");
    badLater.AddStored("a.xmz", "payload");
    // Entry 3 is the last one, after a package, a folder and a file that are all in order.
    badLater.entries[3].crc ^= 1;
    // How each ends: refused before anything is written, refused after a
    // part was written, or unpacked.
    enum Outcome
    {
        RefusedWhole,
        Failed,
        Unpacked
    };
    const struct
    {
        const char* what;
        std::string bytes;
        // Two of the outcomes are checked alike below: the call returns false, the result path is
        // untouched and the folder is empty. The distinction between them says when the failure is
        // found.
        Outcome outcome;
    } cases[] = {
        {"climbing name", ZipBytes().AddStored("ok.xmz", "x").AddStored("../evil.xmz", "x").Archive(), RefusedWhole},
        {"nested climb", ZipBytes().AddStored("ok.xmz", "x").AddStored("a/../../evil.xmz", "x").Archive(),
         RefusedWhole},
        {"dot folder", ZipBytes().AddStored("ok.xmz", "x").AddStored("./../evil.xmz", "x").Archive(), RefusedWhole},
        {"control character", ZipBytes().AddStored("ok.xmz", "x").AddStored("e\x01vil.xmz", "x").Archive(),
         RefusedWhole},
        {"backslash", ZipBytes().AddStored("ok.xmz", "x").AddStored("..\\evil.xmz", "x").Archive(), RefusedWhole},
        {"huge declared size", hugeSize.Archive(), RefusedWhole},
        {"too many entries", manyEntries.Archive(), RefusedWhole},
        {"not a zip", "PK\x03\x04 but nothing else", RefusedWhole},
        {"empty file", "", RefusedWhole},
        // The reader makes an absolute name relative: it stays inside.
        {"absolute name", ZipBytes().AddStored("tmp/", "").AddStored("/tmp/evil.xmz", "x").Archive(), Unpacked},
        // The count in the end record is not what the reader goes by.
        {"lying count", lyingCount.Archive(), Unpacked},
        {"damaged data", badCrc.Archive(), Failed},
        {"damaged after good entries", badLater.Archive(), Failed},
    };
    for (const auto& c : cases)
    {
        ScratchFolder target;
        const std::string zip = (scratch / "hostile.zip").string();
        WriteBytes(zip, c.bytes);
        // A marker rather than an empty string, so that a call that clears the result path on
        // failure is noticed too.
        wxString found = "unchanged";
        EXPECT_EQ(UnzipAllFiles(zip, target.W(), found), c.outcome == Unpacked) << c.what;
        // An archive that fails, before or halfway, leaves nothing behind:
        // no entry, no half-written file, no work folder.
        if (c.outcome != Unpacked)
        {
            EXPECT_EQ(found, "unchanged") << c.what;
            EXPECT_EQ(target.Count(), 0u) << c.what;
        }
        // These are the places where the climbing and absolute names would land if they were taken
        // literally: beside the archive, beside the target folder and in the system's temporary
        // folder.
        EXPECT_FALSE(std::filesystem::exists(scratch / "evil.xmz")) << c.what;
        EXPECT_FALSE(std::filesystem::exists(target.Path().parent_path() / "evil.xmz")) << c.what;
        EXPECT_FALSE(std::filesystem::exists("/tmp/evil.xmz")) << c.what;
        if (std::string(c.what) == "absolute name")
            EXPECT_EQ(found, target.W("tmp/evil.xmz"));
    }
    ScratchFolder target;
    wxString found;
    EXPECT_FALSE(UnzipAllFiles(scratch.W("missing.zip"), target.W(), found));

    // A symbolic link inside the folder is never written through.
    std::filesystem::create_symlink(scratch.Path(), target / "link");
    // The entry's name has no climbing part and looks harmless; it is the link in the folder that
    // would lead the write to the scratch folder.
    WriteBytes((scratch / "linked.zip").string(), ZipBytes().AddStored("link/evil.xmz", "x").Archive());
    EXPECT_FALSE(UnzipAllFiles(scratch.W("linked.zip"), target.W(), found));
    EXPECT_FALSE(std::filesystem::exists(scratch / "evil.xmz"));
}

// The whole folder below root: "name" for a file with its bytes after "=",
// "name/" for a folder, in name order.
std::vector<std::string> Tree(const std::filesystem::path& root)
{
    std::vector<std::string> tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    {
        const std::string name = std::filesystem::relative(entry.path(), root).string();
        tree.push_back(entry.is_directory() ? name + "/" : name + "=" + ReadFile(entry.path().string()));
    }
    // The iterator gives entries in no fixed order, so the result is sorted to be comparable with
    // a written list.
    std::sort(tree.begin(), tree.end());
    return tree;
}

// An archive read whole that cannot be put in place (something in the
// folder stands where an entry must go) is taken back whole: files placed
// before the failure go, files they replaced come back, folders made for it
// go, and what stood in the way is untouched.
TEST(ExtensionUnzip, AnArchiveThatCannotBePlacedIsTakenBackWhole)
{
    // last.xmz stands at the end so that blocking its name fails after the other entries have been
    // placed. The folder docs has an entry of its own, while docs/deep is only implied by a file
    // name, so both ways of making a folder are undone.
    const std::string archive = ZipBytes()
                                    .AddStored("first.xmz", "new first")
                                    .AddStored("docs/", "")
                                    .AddStored("docs/deep/r.txt", "readme")
                                    .AddStored("kept.txt", "new kept")
                                    .AddStored("last.xmz", "new last")
                                    .Archive();
    const struct
    {
        const char* what;
        std::vector<std::string> before; // "name=bytes" or "name/"
        bool ok;
        std::vector<std::string> after;
    } cases[] = {
        {"folder where the last file goes", {"last.xmz/", "last.xmz/mine=x"}, false,
         {"last.xmz/", "last.xmz/mine=x"}},
        {"file where a folder goes", {"docs=mine"}, false, {"docs=mine"}},
        {"file where a deeper folder goes", {"docs/", "docs/deep=mine"}, false, {"docs/", "docs/deep=mine"}},
        {"replaced files come back", {"first.xmz=old first", "kept.txt=old kept", "last.xmz/"}, false,
         {"first.xmz=old first", "kept.txt=old kept", "last.xmz/"}},
        {"replaced files stay replaced when all is placed", {"first.xmz=old first", "kept.txt=old kept"}, true,
         {"docs/", "docs/deep/", "docs/deep/r.txt=readme", "first.xmz=new first", "kept.txt=new kept",
          "last.xmz=new last"}},
    };
    ScratchFolder scratch;
    const std::string zip = (scratch / "pack.zip").string();
    WriteBytes(zip, archive);
    for (const auto& c : cases)
    {
        ScratchFolder target;
        for (const std::string& item : c.before)
        {
            // create_directory makes one level at a time, so a folder must be listed before what
            // lies in it. Other items are split at the first equals sign: "kept.txt=old kept"
            // becomes the file kept.txt with the bytes "old kept".
            if (item.back() == '/')
                std::filesystem::create_directory(target / item);
            else
                WriteBytes((target / item.substr(0, item.find('='))).string(), item.substr(item.find('=') + 1));
        }
        wxString found = "unchanged";
        EXPECT_EQ(UnzipAllFiles(zip, target.W(), found), c.ok) << c.what;
        // On success the path names the last package in the archive, and after a failure the
        // caller's value is kept.
        EXPECT_EQ(found, c.ok ? target.W("last.xmz") : wxString("unchanged")) << c.what;
        // Nothing else either: no work folder, no file kept aside.
        EXPECT_EQ(Tree(target.Path()), c.after) << c.what;
    }

    // An entry that comes twice is placed once, with its last bytes.
    ScratchFolder target;
    WriteBytes(zip, ZipBytes().AddStored("a.xmz", "one").AddStored("a.xmz", "two").Archive());
    wxString found;
    EXPECT_TRUE(UnzipAllFiles(zip, target.W(), found));
    EXPECT_EQ(found, target.W("a.xmz"));
    EXPECT_EQ(Tree(target.Path()), (std::vector<std::string>{"a.xmz=two"}));
}

// An entry whose headers declare 1 KiB but which inflates to 70 MiB stops at
// the per-entry cap on bytes written, whatever the headers say: unpacked in
// a child process that may write files of 65 MiB at most, the child ends
// normally with false (past the limit it would be killed), and nothing is
// left.
TEST(ExtensionUnzip, BytesWrittenStopAtTheEntryCapWhateverTheHeadersSay)
{
    ScratchFolder scratch;
    ScratchFolder target;
    // The third argument has the entry compressed, which the size check below confirms: 70 MiB of
    // zeros shrink to a small file.
    ZipBytes bomb = ZipBytes().AddStored("big.xmz", std::string(70u << 20, '\0'), true);
    bomb.entries[0].size = 1024;
    const std::string zip = (scratch / "bomb.zip").string();
    WriteBytes(zip, bomb.Archive());
    // The archive must be far below the cap on an entry, so that neither its file size nor the
    // declared size gives the real one away.
    ASSERT_LT(std::filesystem::file_size(zip), MaxUnzipEntryBytes / 100);

    // The file size limit applies to a whole process and cannot be raised again once the hard
    // limit is lowered, so it is set in a child and the test process keeps its own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = 65ull << 20;
        setrlimit(RLIMIT_FSIZE, &limit);
        wxString found;
        // Exit code 0 stands for a refused archive. _exit skips destructors and exit handlers, so
        // the child does not delete the folders that the parent still checks.
        _exit(UnzipAllFiles(zip, target.W(), found) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Writing past the limit raises a signal that kills the child. A normal exit therefore shows
    // that the unzip stopped by itself before 65 MiB.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(target.Count(), 0u);
}

TEST(ExtensionDownload, RequestsAlwaysGoToTheExtensionServer)
{
    // For http and https, in any letter case, the scheme, host and port are dropped, and the path
    // and query are kept without the fragment. A missing leading slash is added. Another scheme
    // gives an empty target, which means that no request can be made.
    const struct
    {
        const char* url;
        const char* target;
    } cases[] = {
        {"http://www.corvane.com/extensions/slider.zip", "/extensions/slider.zip"},
        {"HTTPS://elsewhere.example:8080/a/b.zip?x=1#frag", "/a/b.zip?x=1"},
        {"http://elsewhere.example", "/"},
        {"http://elsewhere.example?x", "/?x"},
        {"/extensions/x.zip", "/extensions/x.zip"},
        {"x.zip", "/x.zip"},
        {"ftp://elsewhere.example/x.zip", ""},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wxDownloadExtensionThread::RequestTarget(c.url), c.target) << c.url;
}

TEST(ExtensionDownload, ResultsNeverReachADetachedDialog)
{
    wxEvtHandler handler;
    int received = 0;
    handler.Bind(wxEVT_MENU, [&received](wxCommandEvent& event) { received = event.GetInt(); },
                 CExtensionManager::ID_DOWNLOAD_DONE);
    CDownloadReceiver receiver(&handler);
    // The thread is joined before the events are processed, so the event is certain to be in the
    // queue by then. Post only queues it; the handler runs on this thread, inside
    // ProcessPendingEvents.
    std::thread([&receiver] { receiver.Post(CExtensionManager::ID_DOWNLOAD_DONE, 2, "p"); }).join();
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(received, 2);
    // After Detach a worker may still call Post, for instance when its dialog closed during a
    // download. The false result tells it that nobody received the message.
    receiver.Detach();
    received = 0;
    std::thread([&receiver] { EXPECT_FALSE(receiver.Post(CExtensionManager::ID_DOWNLOAD_DONE, 1, "")); }).join();
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(received, 0);
}

// Adds a server for each test. A dialog has to be opened through OpenServedDialog, as one from
// OpenDialog keeps the server from the settings.
class ExtensionServerTest : public ExtensionManagerTest
{
protected:
    void SetUp() override
    {
        ExtensionManagerTest::SetUp();
        ASSERT_TRUE(m_server.Start());
    }
    std::unique_ptr<CExtensionManager> OpenServedDialog()
    {
        auto dialog = OpenDialog();
        // The server address is replaced after construction, which took it from the settings. This
        // is early enough because opening the dialog starts no download. The short timeout keeps
        // the tests with a stalled server brief.
        dialog->m_server = m_server.Url();
        dialog->m_timeoutSeconds = 2;
        return dialog;
    }
    // Shows the "Online Gallery" page and answers the question.
    static void ShowGallery(CExtensionManager& dialog, std::vector<wxString>& seen, int answer)
    {
        // SetSelection sends the page change events, unlike ChangeSelection, and these bring up
        // the question. wxTEST_DIALOG fails when no question appears, so this can be used once for
        // each dialog.
        wxTEST_DIALOG(dialog.GetBookCtrl()->SetSelection(1), AnswerMessage(&seen, answer));
    }
    static const char* ListTarget() { return wxDownloadXmlThread::ListRequest; }

    LocalHttpServer m_server;
};

TEST_F(ExtensionServerTest, ListIsFetchedByPostOnceAsked)
{
    REQUIRE_DISPLAY();
    OpenFrame();
    const std::string list = "<list>" + Offer("slider.zip", "Slider", "1.0", "/dl/slider.zip") + "</list>";
    m_server.SetRoute(ListTarget(), LocalHttpServer::Route{200, list, 0, false});
    auto dialog = OpenServedDialog();
    EXPECT_EQ(dialog->m_onlineList->GetCount(), 0u);

    std::vector<wxString> seen;
    ShowGallery(*dialog, seen, wxID_YES);
    EXPECT_EQ(seen, (std::vector<wxString>{AskForList}));
    EXPECT_FALSE(dialog->m_askForList);
    EXPECT_TRUE(dialog->IsDownloading());
    ASSERT_TRUE(WaitForDownload(*dialog));
    // The answer is saved byte for byte as the list file, and the online list is then read from
    // that file.
    EXPECT_EQ(ReadFile((m_extensions + "/extensions.xml").ToStdString()), list);
    EXPECT_EQ(Items(dialog->m_onlineList),
              (std::vector<std::string>{OnlineItem("Install", "Slider", "", "/dl/slider.zip")}));

    const std::vector<LocalHttpServer::Request> requests = m_server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/extensions/process.php?action=extensions.xml");
    EXPECT_EQ(requests[0].headers.at("content-type"), "application/x-www-form-urlencoded");

    // Asked once per opening: back and forth asks nothing more.
    dialog->GetBookCtrl()->SetSelection(0);
    // This goes to the gallery page without an answer prepared, since no second question may come
    // up.
    dialog->GetBookCtrl()->SetSelection(1);
    EXPECT_EQ(m_server.Requests().size(), 1u);
}

TEST_F(ExtensionServerTest, AnsweringNoFetchesNothing)
{
    REQUIRE_DISPLAY();
    OpenFrame();
    auto dialog = OpenServedDialog();
    std::vector<wxString> seen;
    ShowGallery(*dialog, seen, wxID_NO);
    EXPECT_FALSE(dialog->IsDownloading());
    // The answer no counts as having been asked, so coming back to the page neither asks again nor
    // starts a request.
    dialog->GetBookCtrl()->SetSelection(2);
    dialog->GetBookCtrl()->SetSelection(1);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_TRUE(m_server.Requests().empty());
    EXPECT_FALSE(Exists("extensions.xml"));
}

TEST_F(ExtensionServerTest, ListFailuresKeepThePreviousList)
{
    REQUIRE_DISPLAY();
    OpenFrame();
    const std::string previous = "<list>" + Offer("old.xmz", "Old", "1", "/old.zip") + "</list>";
    m_server.SetRoute("/loop", LocalHttpServer::Route{302, "", 0, false});
    const struct
    {
        const char* what;
        LocalHttpServer::Route route;
        // A failed transfer brings two messages, the one about missing data first. The error
        // status brings none, but its body must not be saved: an empty list would then replace the
        // old one.
        std::vector<wxString> messages;
    } cases[] = {
        // An error status is an answer: no message, the old list is shown.
        {"error status", {500, "<list></list>", 0, false}, {}},
        {"stall", {200, "<list></list>", 60000, false}, {NoData, FailedToConnect}},
        {"too large", {200, std::string(CExtensionManager::MaxListBytes + 1, 'x'), 0, false}, {NoData, FailedToConnect}},
    };
    for (const auto& c : cases)
    {
        // The old list is written again for each case, so what one case did to the file cannot
        // hide the result of the next.
        Put("extensions.xml", previous);
        m_server.SetRoute(ListTarget(), c.route);
        auto dialog = OpenServedDialog();
        std::vector<wxString> seen;
        ShowGallery(*dialog, seen, wxID_YES);
        const auto start = std::chrono::steady_clock::now();
        if (c.messages.empty())
        {
            ASSERT_TRUE(WaitForDownload(*dialog)) << c.what;
        }
        else
        {
            bool done = false;
            // Both messages come up while the events are processed, one after the other, so the
            // wait needs two answers.
            wxTEST_DIALOG(done = WaitForDownload(*dialog), AnswerMessage(&seen, wxID_OK),
                          AnswerMessage(&seen, wxID_OK));
            ASSERT_TRUE(done) << c.what;
        }
        // The stalled server would answer after 60 seconds, so an end within 20 shows that the
        // dialog's own timeout stopped the wait.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << c.what;
        std::vector<wxString> expected = {AskForList};
        expected.insert(expected.end(), c.messages.begin(), c.messages.end());
        EXPECT_EQ(seen, expected) << c.what;
        EXPECT_EQ(ReadFile((m_extensions + "/extensions.xml").ToStdString()), previous) << c.what;
        EXPECT_EQ(Items(dialog->m_onlineList),
                  (std::vector<std::string>{OnlineItem("Install", "Old", "", "/old.zip")}))
            << c.what;
    }
}

TEST_F(ExtensionServerTest, UnreachableServerShowsBothMessages)
{
    REQUIRE_DISPLAY();
    OpenFrame();
    auto dialog = OpenServedDialog();
    // Stopped after the dialog took over the address, so the request goes to a port on which this
    // server no longer listens.
    m_server.Stop();
    std::vector<wxString> seen;
    ShowGallery(*dialog, seen, wxID_YES);
    bool done = false;
    wxTEST_DIALOG(done = WaitForDownload(*dialog), AnswerMessage(&seen, wxID_OK), AnswerMessage(&seen, wxID_OK));
    EXPECT_TRUE(done);
    EXPECT_EQ(seen, (std::vector<wxString>{AskForList, NoData, FailedToConnect}));
    EXPECT_FALSE(Exists("extensions.xml"));
}

TEST_F(ExtensionServerTest, PackageIsDownloadedUnpackedAndRegistered)
{
    REQUIRE_DISPLAY();
    OpenFrame();
    const std::string archive = ZipBytes().AddStored("slider.xmz", Package("Slider", "", "1.3"), true).Archive();
    m_server.SetRoute("/dl/slider.zip", LocalHttpServer::Route{200, archive, 0, false});
    // The older version is installed with its tool first, so the download has to replace a package
    // in use and not add a second one.
    ASSERT_TRUE(m_frame->InstallExtension(Put("slider.xmz", Package("Slider", "", "1.2"))));
    // The offer names another host on purpose. The download still reaches the local server,
    // because only the path of the address is used.
    Put("extensions.xml",
        "<list>" + Offer("slider.zip", "Slider", "1.3", "http://elsewhere.example/dl/slider.zip") + "</list>");
    auto dialog = OpenServedDialog();
    ASSERT_EQ(Items(dialog->m_onlineList),
              (std::vector<std::string>{
                  OnlineItem("Update", "Slider", "", "http://elsewhere.example/dl/slider.zip")}));

    ClickLink(*dialog, CExtensionManager::ID_ONLINE_LIST, "http://elsewhere.example/dl/slider.zip");
    EXPECT_TRUE(dialog->IsDownloading());
    // A second click while one runs is refused.
    ClickLink(*dialog, CExtensionManager::ID_ONLINE_LIST, "http://elsewhere.example/dl/slider.zip");
    ASSERT_TRUE(WaitForDownload(*dialog));

    const std::vector<LocalHttpServer::Request> requests = m_server.Requests();
    // One request for two clicks: the second came while the first download was running and was
    // dropped.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/dl/slider.zip");
    EXPECT_EQ(GetVersion(m_extensions + "/slider.xmz"), "1.3");
    // The update keeps the package's one tool and its id.
    EXPECT_EQ(Tools(), (std::vector<wxString>{"Slider"}));
    EXPECT_EQ(m_frame->GetAddOnPath(FirstExtensionToolID), m_extensions + "/slider.xmz");
    // The installed version now equals the offered 1.3, so the offer is no longer shown.
    EXPECT_EQ(dialog->m_onlineList->GetCount(), 0u);
    EXPECT_EQ(Items(dialog->m_installedList), (std::vector<std::string>{InstalledItem("Slider", "", "slider.xmz")}));
    // The archive stays in the private work folder until the next download.
    EXPECT_EQ(ReadFile(CWorkFolder::GetPath("zqe_xmz.zip").ToStdString()), archive);
}

TEST_F(ExtensionServerTest, PackageDownloadsThatFail)
{
    REQUIRE_DISPLAY();
    OpenFrame();
    m_server.SetRoute("/real.zip", LocalHttpServer::Route{
                                       200, ZipBytes().AddStored("moved.xmz", Package("Moved")).Archive(), 0, false});
    m_server.SetRoute("/loop", LocalHttpServer::Route{302, "", 0, false});
    const std::string unsafe = ZipBytes().AddStored("../../outside.xmz", Package("Evil")).Archive();
    // Servers that lie about the size: a whole archive announced longer
    // than it is, and one announced shorter, so that only its start counts.
    const std::string whole = ZipBytes().AddStored("whole.xmz", Package("Whole")).Archive();
    // Announces 1000 bytes that are not sent. Though a whole archive arrives, the transfer counts
    // as incomplete and is dropped.
    LocalHttpServer::Route longer{200, whole, 0, false};
    longer.claimedLength = static_cast<long>(whole.size()) + 1000;
    // Only the first 40 bytes are taken. The transfer itself succeeds, so the failure shows up
    // when the cut archive is unpacked, with the other message.
    LocalHttpServer::Route shorter{200, whole, 0, false};
    shorter.claimedLength = 40;
    LocalHttpServer::Route huge{200, whole, 0, false};
    // Four times the limit is announced while the body is small, so the announced length decides
    // here.
    huge.claimedLength = static_cast<long>(wxDownloadExtensionThread::MaxArchiveBytes) * 4;
    const struct
    {
        const char* what;
        LocalHttpServer::Route route;
        const char* url;
        // The message tells the stage: a transfer that fails gives the connection message alone,
        // without the one about missing data that the list shows, and an archive that arrived but
        // cannot be used gives the unzip message.
        std::vector<wxString> messages;
        std::vector<wxString> tools;
    } cases[] = {
        {"missing", {404, "gone", 0, false}, "/p.zip", {FailedToConnect}, {}},
        {"stall", {200, "late", 60000, false}, "/p.zip", {FailedToConnect}, {}},
        {"other scheme", {200, "x", 0, false}, "ftp://elsewhere.example/p.zip", {FailedToConnect}, {}},
        {"not a zip", {200, "<html>nothing here</html>", 0, false}, "/p.zip",
         {"Install Extension: Failed to unzip extension!"}, {}},
        {"climbing entry", {200, unsafe, 0, false}, "/p.zip", {"Install Extension: Failed to unzip extension!"}, {}},
        {"oversized", {200, std::string(wxDownloadExtensionThread::MaxArchiveBytes + 1, 'x'), 0, false}, "/p.zip",
         {FailedToConnect}, {}},
        {"announced longer", longer, "/p.zip", {FailedToConnect}, {}},
        {"announced shorter", shorter, "/p.zip", {"Install Extension: Failed to unzip extension!"}, {}},
        {"announced huge", huge, "/p.zip", {FailedToConnect}, {}},
    };
    for (const auto& c : cases)
    {
        m_server.SetRoute("/p.zip", c.route);
        auto dialog = OpenServedDialog();
        std::vector<wxString> seen;
        ClickLink(*dialog, CExtensionManager::ID_ONLINE_LIST, c.url);
        bool done = false;
        wxTEST_DIALOG(done = WaitForDownload(*dialog), AnswerMessage(&seen, wxID_OK));
        EXPECT_TRUE(done) << c.what;
        EXPECT_EQ(seen, c.messages) << c.what;
        EXPECT_EQ(Tools(), c.tools) << c.what;
        wxArrayString files;
        wxDir::GetAllFiles(m_extensions, &files);
        // The search goes into subfolders as well, so a failed download must leave no file at any
        // depth, not even a part of the archive.
        EXPECT_TRUE(files.empty()) << c.what;
        EXPECT_FALSE(wxFileName::FileExists(wxFileName(m_extensions).GetPath() + "/outside.xmz")) << c.what;
    }
}

TEST_F(ExtensionServerTest, PackageDownloadFollowsARedirectOnTheServer)
{
    REQUIRE_DISPLAY();
    OpenFrame();
    LocalHttpServer::Route moved{302, "", 0, false};
    // The location is a path without a host, so the request stays on the same server.
    moved.location = "/real.zip";
    m_server.SetRoute("/p.zip", moved);
    m_server.SetRoute("/real.zip", LocalHttpServer::Route{
                                       200, ZipBytes().AddStored("moved.xmz", Package("Moved")).Archive(), 0, false});
    auto dialog = OpenServedDialog();
    ClickLink(*dialog, CExtensionManager::ID_ONLINE_LIST, "/p.zip");
    ASSERT_TRUE(WaitForDownload(*dialog));
    EXPECT_EQ(Tools(), (std::vector<wxString>{"Moved"}));
    EXPECT_TRUE(Exists("moved.xmz"));

    // A redirect that goes round in circles fails.
    LocalHttpServer::Route loop{302, "", 0, false};
    // The address leads back to itself, so the download can end only by giving up. The user sees
    // the same single message as for other failed transfers.
    loop.location = "/p.zip";
    m_server.SetRoute("/p.zip", loop);
    std::vector<wxString> seen;
    ClickLink(*dialog, CExtensionManager::ID_ONLINE_LIST, "/p.zip");
    bool done = false;
    wxTEST_DIALOG(done = WaitForDownload(*dialog), AnswerMessage(&seen, wxID_OK));
    EXPECT_TRUE(done);
    EXPECT_EQ(seen, (std::vector<wxString>{FailedToConnect}));
}

// The Tools menu's command opens the manager with both lists filled.
class NoteManagerLists : public wxExpectModalBase<CExtensionManager>
{
public:
    // The counts and the title are copied out through pointers while the dialog exists, since the
    // frame's command may have destroyed it by the time the test looks.
    NoteManagerLists(size_t* installed, size_t* online, wxString* title)
        : m_installed(installed), m_online(online), m_title(title)
    {
    }

protected:
    int OnInvoked(CExtensionManager* dialog) const override
    {
        *m_installed = dialog->m_installedList->GetCount();
        *m_online = dialog->m_onlineList->GetCount();
        *m_title = dialog->GetTitle();
        EXPECT_TRUE(dialog->HasFlag(wxRESIZE_BORDER));
        // The returned value ends the modal call at once, as if OK had been pressed, without the
        // dialog being shown.
        return wxID_OK;
    }

private:
    size_t* m_installed;
    size_t* m_online;
    wxString* m_title;
};

TEST_F(ExtensionManagerTest, ToolsCommandOpensTheManager)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    Put("a.xmz", Package("A"));
    Put("extensions.xml", "<l>" + Offer("b.xmz", "B", "1", "/b") + Offer("c.xmz", "C", "1", "/c") + "</l>");
    EXPECT_TRUE(UpdateUi(frame, ID_EXTENSION_MANAGER).enabled);
    // The starting values differ from the expected 1, 2 and title, so the checks also fail if the
    // dialog never opens.
    size_t installed = 0;
    size_t online = 0;
    wxString title;
    bool handled = false;
    wxTEST_DIALOG(handled = Command(frame, ID_EXTENSION_MANAGER), NoteManagerLists(&installed, &online, &title));
    EXPECT_TRUE(handled);
    EXPECT_EQ(installed, 1u);
    EXPECT_EQ(online, 2u);
    EXPECT_EQ(title, "Extensions Manager");
}
} // namespace extension_manager_test
