// Preview in a browser and the publish steps: private work folders, the
// generated pages and the browser started with an argument list.

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanView.h"
#include "platform/ProcessLauncher.h"
#include "platform/WorkFolder.h"

#include "dialogs/Configuration.h"
#include "app/ZelvanApp.h"
#include "objects/media/WebFlash.h"
#include "objects/text/WebText.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"
#include "DocTestSupport.h"

#include <wx/evtloop.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace
{
// A document with a view showing one of its pages.
struct ViewedSite
{
    ViewedSite() : view(new CZelvanView)
    {
        view->SetDocument(&doc);
    }
    ~ViewedSite()
    {
        // Taken out of the list directly: removing the last view through the
        // document would make the document delete itself.
        doc.Modify(false);
        doc.GetViews().DeleteObject(view);
        view->SetDocument(nullptr);
        delete view;
    }

    CZelvanPageItem* AddPage(const wxString& name, int parent = -1)
    {
        wxString pageName = name;
        return doc.FindPageID(doc.AddPage(pageName, parent));
    }

    CZelvanDoc doc;
    CZelvanView* view;
};

// A stand-in browser: a script that writes its arguments, one a line, to
// "args.txt" beside it.
class StandInBrowser
{
public:
    StandInBrowser()
    {
        const wxString folder = m_folder / "my browser";
        wxFileName::Mkdir(folder, 0700);
        m_script = folder + "/browser.sh";
        m_output = folder + "/args.txt";
        const std::string text = "#!/bin/sh\nout=\"$(dirname \"$0\")/args.txt\"\n"
                                 "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$out.part\" && "
                                 "mv \"$out.part\" \"$out\"\n";
        WriteFileBytes(m_script, Bytes(text.begin(), text.end()));
        chmod(m_script.fn_str(), 0700);
    }

    wxString Command() const { return "\"" + m_script + "\" --new-window"; }

    // The arguments the script was started with; empty when it did not run
    // within the time.
    wxArrayString WaitForArguments(int milliseconds = 60000) const
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (!wxFileExists(m_output) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        wxArrayString lines;
        if (wxFileExists(m_output))
        {
            const Bytes bytes = ReadFileBytes(m_output);
            lines = wxSplit(wxString::FromUTF8(reinterpret_cast<const char*>(bytes.data()), bytes.size()), '\n', 0);
            if (!lines.empty() && lines.Last().empty())
                lines.RemoveAt(lines.size() - 1);
        }
        return lines;
    }

private:
    TempFolder m_folder;
    wxString m_script;
    wxString m_output;
};

// Settings the preview reads, put back afterwards.
class PreviewSettings
{
public:
    PreviewSettings() : m_app(GetZelvanApp())
    {
        if (m_app)
        {
            m_scope = m_app->PreviewScope;
            m_remove = m_app->RemovePreviewFiles;
            m_php = m_app->PreviewRemovePHP;
        }
    }
    ~PreviewSettings()
    {
        if (m_app)
        {
            m_app->PreviewScope = m_scope;
            m_app->RemovePreviewFiles = m_remove;
            m_app->PreviewRemovePHP = m_php;
        }
    }
    void Set(int scope, bool removePhp)
    {
        m_app->PreviewScope = scope;
        m_app->RemovePreviewFiles = true;
        m_app->PreviewRemovePHP = removePhp;
    }

private:
    CZelvanApp* m_app;
    int m_scope = 0;
    bool m_remove = true;
    bool m_php = true;
};

// Sets PATH for the scope and puts it back.
class PathScope
{
public:
    explicit PathScope(const wxString& path)
    {
        wxGetEnv("PATH", &m_old);
        wxSetEnv("PATH", path);
    }
    ~PathScope() { wxSetEnv("PATH", m_old); }

private:
    wxString m_old;
};

void ConfigureBrowser(int index, const wxString& command)
{
    std::unique_ptr<wxFileConfig> config = OpenConfiguration();
    ASSERT_TRUE(config);
    config->Write(wxString::Format("/Preview/Browser%d/Command", index), command);
    config->Flush();
}

// The errors logged once a program started for the preview has ended and
// been reported (events handled meanwhile); generous for a busy machine.
wxArrayString WaitForErrors(const LogCapture& log)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (log.Errors().empty() && std::chrono::steady_clock::now() < end)
    {
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return log.Errors();
}

// A log that notes how many errors it held when it was last shown to the
// user (flushed).
class ShownLog : public LogCapture
{
public:
    void Flush() override
    {
        shownErrors = Errors().size();
        LogCapture::Flush();
    }
    size_t shownErrors = 0;
};

// Waits for an error while the main loop runs as it does in the program
// between the user's actions: the end of a started program is handled,
// and no user event follows it.
wxArrayString WaitForErrorsInMainLoop(const LogCapture& log)
{
    wxEventLoop loop;
    wxEventLoopActivator active(&loop);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (log.Errors().empty() && std::chrono::steady_clock::now() < end)
    {
        loop.DispatchTimeout(10);
        // The child's end arrives as a signal, handled as the loop does
        // when it wakes for it.
        wxTheApp->CheckSignal();
    }
    return log.Errors();
}
}  // namespace

TEST(PreviewPublishTest, PreviewStartsTheConfiguredBrowserWithAFileUrl)
{
    REQUIRE_DISPLAY();
    SettingsScope settings;
    PreviewSettings preview;
    preview.Set(0, true);
    StandInBrowser browser;
    ConfigureBrowser(2, browser.Command());

    ViewedSite site;
    site.AddPage("index");
    CZelvanPageItem* page = site.AddPage("about us");
    page->Page.DontPublish = true;
    site.view->m_pPageItem = page;

    site.doc.OnFilePreviewInBrowser(12158);

    const wxString folder = CWorkFolder::GetPath("~preview");
    ASSERT_FALSE(folder.empty());
    const wxString address = folder + "/about us.html";
    const wxArrayString arguments = browser.WaitForArguments();
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_EQ(arguments[0], "--new-window");
    EXPECT_EQ(arguments[1], CProcessLauncher::FileUrlFromPath(address));
    EXPECT_TRUE(arguments[1].StartsWith("file:///"));
    EXPECT_TRUE(arguments[1].EndsWith("/~preview/about%20us.html"));

    // The page marked not to publish was previewed and stays marked; the
    // current-page scope wrote nothing else.
    EXPECT_TRUE(wxFileExists(address));
    EXPECT_FALSE(wxFileExists(folder + "/index.html"));
    EXPECT_TRUE(page->Page.DontPublish);
    EXPECT_EQ(page->Page.FileExtension, "html");

    // The work folder is private.
    struct stat info{};
    ASSERT_EQ(lstat(folder.fn_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 077, 0u);
}

TEST(PreviewPublishTest, WholeSitePreviewRemovesOldFilesAndOpensThePageAsHtml)
{
    REQUIRE_DISPLAY();
    SettingsScope settings;
    PreviewSettings preview;
    preview.Set(1, true);
    StandInBrowser browser;
    ConfigureBrowser(0, browser.Command());

    ViewedSite site;
    CZelvanPageItem* shop = site.AddPage("shop");
    shop->Page.FileExtension = "php";
    wxString folderName = "docs";
    const int docs = site.doc.AddFolder(folderName, -1);
    site.AddPage("guide", docs);
    site.view->m_pPageItem = shop;

    const wxString folder = CWorkFolder::GetPath("~preview");
    {
        // No such browser, and none installed: nothing starts, and the user
        // is told.
        TempFolder bin;
        PathScope onlyBin(bin.Path());
        LogCapture log;
        site.doc.OnFilePreviewInBrowser(12155 - 1);
        EXPECT_EQ(log.Errors().size(), 1u);
    }
    ASSERT_TRUE(wxFileName::DirExists(folder));
    ASSERT_TRUE(WriteFileBytes(folder + "/stale.html", {1}));

    site.doc.OnFilePreviewInBrowser(12156);
    const wxArrayString arguments = browser.WaitForArguments();
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_EQ(arguments[1], CProcessLauncher::FileUrlFromPath(folder + "/shop.html"));
    EXPECT_FALSE(wxFileExists(folder + "/stale.html"));
    EXPECT_TRUE(wxFileExists(folder + "/shop.html"));
    EXPECT_TRUE(wxFileExists(folder + "/docs/guide.html"));
    EXPECT_EQ(shop->Page.FileExtension, "php");
}

TEST(PreviewPublishTest, ABrowserThatCannotBeStartedIsReported)
{
    REQUIRE_DISPLAY();
    SettingsScope settings;
    PreviewSettings preview;
    preview.Set(0, true);
    ConfigureBrowser(0, "orvelle-no-such-browser --new-window");
    ViewedSite site;
    site.view->m_pPageItem = site.AddPage("index");
    const wxString failed = "The browser could not be started to show the preview of \""
        + CWorkFolder::GetPath("~preview") + "/index.html\".\n\n";
    // No browser is installed: nothing to fall back to.
    TempFolder bin;
    PathScope onlyBin(bin.Path());

    struct Case
    {
        const char* what;
        int command;
        long hookAnswer;  // -1: no hook
        wxString reason;
    };
    const std::vector<Case> cases = {
        {"a configured browser that is not installed", 12156, -1,
         "The program \"orvelle-no-such-browser\" was not found."},
        {"a browser entry without a command", 12155 + 5, -1, "No program to start was given."},
        {"the default browser's opener cannot start", 12155, 0, "The program \"xdg-open\" could not be started."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.hookAnswer >= 0)
            CProcessLauncher::SetStartHookForTesting([&c](const wxArrayString&) { return c.hookAnswer; });
        LogCapture log;
        site.doc.OnFilePreviewInBrowser(c.command);
        CProcessLauncher::SetStartHookForTesting(nullptr);
        const wxArrayString errors = log.Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], failed + c.reason);
    }

    // The default browser's opener starts but finds no browser: reported
    // once it has ended.
    const wxString opener = bin / "xdg-open";
    const std::string script = "#!/bin/sh\nexit 3\n";
    ASSERT_TRUE(WriteFileBytes(opener, Bytes(script.begin(), script.end())));
    chmod(opener.fn_str(), 0700);
    LogCapture log;
    site.doc.OnFilePreviewInBrowser(12155);
    const wxArrayString errors = WaitForErrors(log);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], failed + "No application is set up to open this kind of file.");
}

TEST(PreviewPublishTest, AnInstalledBrowserShowsThePreviewWhenTheChosenOneCannot)
{
    REQUIRE_DISPLAY();
    SettingsScope settings;
    PreviewSettings preview;
    preview.Set(0, true);
    ConfigureBrowser(0, "orvelle-no-such-browser");
    ViewedSite site;
    site.view->m_pPageItem = site.AddPage("index");
    const wxString url = CProcessLauncher::FileUrlFromPath(CWorkFolder::GetPath("~preview") + "/index.html");

    // The desktop's opener finds no browser; an installed one is on the path.
    TempFolder bin;
    const std::string opener = "#!/bin/sh\nexit 3\n";
    ASSERT_TRUE(WriteFileBytes(bin / "xdg-open", Bytes(opener.begin(), opener.end())));
    chmod((bin / "xdg-open").fn_str(), 0700);
    // The stand-in browser's script needs these.
    for (const char* tool : {"/usr/bin/dirname", "/bin/mv"})
        ASSERT_EQ(symlink(tool, (bin / wxFileName(tool).GetFullName()).fn_str()), 0);
    PathScope onlyBin(bin.Path());

    for (const int command : {12155, 12156})
    {
        SCOPED_TRACE(command);
        StandInBrowser browser;
        const std::string firefox = "#!/bin/sh\nexec " + browser.Command().BeforeLast(' ').utf8_string() + " \"$@\"\n";
        ASSERT_TRUE(WriteFileBytes(bin / "firefox", Bytes(firefox.begin(), firefox.end())));
        chmod((bin / "firefox").fn_str(), 0700);

        LogCapture log;
        site.doc.OnFilePreviewInBrowser(command);
        wxArrayString arguments;
        // Generous: a busy machine may start the browser slowly.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (arguments.empty() && std::chrono::steady_clock::now() < end)
        {
            wxTheApp->Yield(true);
            arguments = browser.WaitForArguments(10);
        }
        ASSERT_EQ(arguments.size(), 1u);
        EXPECT_EQ(arguments[0], url);
        EXPECT_TRUE(log.Errors().empty());
    }
}

TEST(PreviewPublishTest, ABrowserThatStartsButFailsAtOnceIsReported)
{
    REQUIRE_DISPLAY();
    SettingsScope settings;
    PreviewSettings preview;
    preview.Set(0, true);
    TempFolder bin;
    const wxString broken = bin / "broken-browser";
    ConfigureBrowser(0, broken);
    ViewedSite site;
    site.view->m_pPageItem = site.AddPage("index");
    const wxString failed = "The browser could not be started to show the preview of \""
        + CWorkFolder::GetPath("~preview") + "/index.html\".\n\n";

    // Every browser here starts and ends at once with a failure, as a browser
    // does that cannot open a window.
    const std::string fails = "#!/bin/sh\nexit 1\n";
    const std::string noOpener = "#!/bin/sh\nexit 3\n";
    for (const auto& [name, script] :
         std::vector<std::pair<wxString, std::string>>{{"broken-browser", fails}, {"xdg-open", noOpener}})
    {
        ASSERT_TRUE(WriteFileBytes(bin / name, Bytes(script.begin(), script.end())));
        chmod((bin / name).fn_str(), 0700);
    }
    PathScope onlyBin(bin.Path());

    struct Case
    {
        const char* what;
        int command;
        bool installed;  // an installed browser that fails too
        wxString reason;
    };
    const std::vector<Case> cases = {
        {"the chosen browser, nothing installed", 12156, false,
         "The web browser \"" + broken + "\" ended with status 1."},
        {"the default browser, the installed one fails", 12155, true,
         "The web browser \"" + bin / "firefox" + "\" ended with status 1."},
        {"the chosen browser, the installed one fails", 12156, true,
         "The web browser \"" + bin / "firefox" + "\" ended with status 1."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxRemoveFile(bin / "firefox");
        if (c.installed)
        {
            ASSERT_TRUE(WriteFileBytes(bin / "firefox", Bytes(fails.begin(), fails.end())));
            chmod((bin / "firefox").fn_str(), 0700);
        }
        ShownLog log;
        site.doc.OnFilePreviewInBrowser(c.command);
        const wxArrayString errors = WaitForErrorsInMainLoop(log);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], failed + c.reason);
        // Shown when reported, not when the user next moves the mouse.
        EXPECT_EQ(log.shownErrors, 1u);
    }
}

TEST(PreviewPublishTest, APreviewPageThatWasNotWrittenIsNamed)
{
    REQUIRE_DISPLAY();
    SettingsScope settings;
    PreviewSettings preview;
    preview.Set(0, true);
    StandInBrowser browser;
    ConfigureBrowser(0, browser.Command());
    ViewedSite site;
    // A name that cannot be written into the site.
    site.view->m_pPageItem = site.AddPage("a/b");

    LogCapture log;
    site.doc.OnFilePreviewInBrowser(12156);
    const wxArrayString errors = log.Errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.Last(), "The preview page \"" + CWorkFolder::GetPath("~preview") + "/a/b.html\" could not be generated.");
    EXPECT_TRUE(browser.WaitForArguments(300).empty());
}

TEST(PreviewPublishTest, NoViewNoPreview)
{
    SettingsScope settings;
    StandInBrowser browser;
    ConfigureBrowser(0, browser.Command());
    CZelvanDoc doc;
    wxString name = "index";
    doc.AddPage(name, -1);
    doc.OnFilePreviewInBrowser(12156);
    EXPECT_TRUE(browser.WaitForArguments(300).empty());
}

TEST(PreviewPublishTest, PublishGeneratesByScopeIntoAFreshPrivateFolder)
{
    REQUIRE_DISPLAY();
    SettingsScope settings;
    struct Case
    {
        int scope;
        std::vector<const char*> written;
        std::vector<const char*> absent;
    };
    const std::vector<Case> cases = {
        {0, {"index.html", "news.html", "old.html"}, {}},
        {1, {"news.html"}, {"index.html", "old.html"}},
        {2, {"news.html", "old.html"}, {"index.html"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scope);
        ViewedSite site;
        site.AddPage("index");
        CZelvanPageItem* news = site.AddPage("news");
        site.AddPage("old", news->PageID);
        site.doc.PublishScope = 1;
        site.doc.PublishLocation = "Home";
        site.doc.ImageCounter = 57;
        site.doc.Modify(false);
        site.view->m_pPageItem = news;

        const wxString expectedFolder = CWorkFolder::GetPath("~publish");
        wxFileName::Mkdir(expectedFolder, 0700, wxPATH_MKDIR_FULL);
        ASSERT_TRUE(WriteFileBytes(expectedFolder + "/stale.txt", {1}));

        const wxString folder = site.doc.GeneratePublishFolder(c.scope, news, 0, "Home");
        ASSERT_EQ(folder, expectedFolder);
        EXPECT_FALSE(wxFileExists(folder + "/stale.txt"));
        for (const char* file : c.written)
            EXPECT_TRUE(wxFileExists(folder + "/" + file)) << file;
        for (const char* file : c.absent)
            EXPECT_FALSE(wxFileExists(folder + "/" + file)) << file;
        EXPECT_EQ(site.doc.ImageCounter, 0);
        EXPECT_EQ(site.doc.PublishScope, c.scope);
        EXPECT_TRUE(site.doc.GetPublishProblems().empty());
        // Publishing does not mark the site changed, whatever the scope.
        EXPECT_FALSE(site.doc.IsModified());
    }

    // Nor does a new location, nor a failed generation; a site changed
    // before stays changed.
    for (const bool before : {false, true})
    {
        ViewedSite site;
        site.AddPage("index");
        site.doc.AddFile(CWorkFolder::GetPath("~missing") + "/gone.pdf", -1);
        site.doc.PublishScope = 0;
        site.doc.PublishLocation = "Home";
        site.doc.Modify(before);
        site.doc.GeneratePublishFolder(0, nullptr, 0, "Server");
        EXPECT_EQ(site.doc.GetPublishProblems().size(), 1u);
        EXPECT_EQ(site.doc.IsModified(), before);
        EXPECT_EQ(site.doc.PublishLocation, "Server");
    }
}

TEST(PreviewPublishTest, PublishListsWhatCouldNotBeGeneratedAndKeepsTheRest)
{
    REQUIRE_DISPLAY();
    SettingsScope settings;
    ViewedSite site;
    site.AddPage("index");
    wxString folderName = "docs";
    const int docs = site.doc.AddFolder(folderName, -1);
    // A linked file whose source is gone cannot be copied into the site.
    const wxString missing = CWorkFolder::GetPath("~missing") + "/manual.pdf";
    site.doc.AddFile(missing, docs);
    site.AddPage("guide", docs);
    site.doc.Modify(false);

    LogCapture log;
    const wxString published = site.doc.GeneratePublishFolder(0, nullptr, 0, "Home");

    // The rest of the site is there; the problem names the page, the file
    // and the reason, and nothing was shown on the way.
    ASSERT_EQ(published, CWorkFolder::GetPath("~publish"));
    EXPECT_TRUE(wxFileExists(published + "/index.html"));
    EXPECT_TRUE(wxFileExists(published + "/docs/guide.html"));
    EXPECT_FALSE(wxFileExists(published + "/docs/manual.pdf"));
    EXPECT_EQ(site.doc.GetPublishProblems(),
              wxArrayString(1, wxString::Format("Page \"docs/manual.pdf\": The file \"%s\" does not exist.", missing)));
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_FALSE(site.doc.IsModified());
}

TEST(PreviewPublishTest, RefusedNamesAndAnUnwritableSiteMapAreListedAsProblems)
{
    REQUIRE_DISPLAY();
    SettingsScope settings;
    TempFolder source;
    const wxString manual = source / "manual.pdf";
    ASSERT_TRUE(WriteFileBytes(manual, Bytes{'%', 'P', 'D', 'F'}));

    struct Case
    {
        const char* what;
        std::function<void(ViewedSite&)> plant;
        wxString named;  // what the error names
    };
    const std::vector<Case> cases = {
        {"a page that climbs out", [](ViewedSite& site) { site.AddPage("../escape"); }, "\"../escape.html\""},
        {"a page name holding a separator", [](ViewedSite& site) { site.AddPage("a/b"); }, "\"a/b.html\""},
        {"a page name holding a line break", [](ViewedSite& site) { site.AddPage("line\nbreak"); },
         "\"line\nbreak.html\""},
        {"an extension holding a separator",
         [](ViewedSite& site) { site.AddPage("news")->Page.FileExtension = "x/../../y"; }, "\"news.x/../../y\""},
        {"a folder that climbs out",
         [](ViewedSite& site) {
             wxString name = "../up";
             site.AddPage("inside", site.doc.AddFolder(name, -1));
         },
         "\"../up/\""},
        {"a linked file that climbs out",
         [&manual](ViewedSite& site) { site.doc.FindPageID(site.doc.AddFile(manual, -1))->Name = "../manual.pdf"; },
         "\"../manual.pdf\""},
        {"a page file that cannot be written",
         [](ViewedSite& site) {
             // A folder, made before the page, stands where the page must go.
             wxString name = "late.html";
             site.doc.AddFolder(name, -1);
             site.AddPage("late");
         },
         "late.html\" could not be written"},
        {"a site map that cannot be written",
         [](ViewedSite& site) {
             // A folder stands where the file must go.
             site.doc.SiteMapEnabled = true;
             wxString name = "sitemap.xml";
             site.doc.AddFolder(name, -1);
         },
         "sitemap.xml\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ViewedSite site;
        site.AddPage("index");
        c.plant(site);

        LogCapture log;
        const wxString published = site.doc.GeneratePublishFolder(0, nullptr, 0, "Home");
        ASSERT_FALSE(published.empty());
        EXPECT_TRUE(wxFileExists(published + "/index.html"));
        const wxArrayString problems = site.doc.GetPublishProblems();
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                                [&c](const wxString& problem) { return problem.Contains(c.named); }))
            << wxJoin(problems, '\n');
        EXPECT_TRUE(log.Errors().empty());
    }
}

// Files the kernel makes up call themselves regular and empty, and the page
// map reads on for gigabytes: named wherever publishing copies a file (an
// event's picture, a file of the site tree, a linked background, a media
// file), each is refused before a byte is read, named among the problems,
// and the rest of the site is published.
TEST(PreviewPublishTest, FilesTheKernelMakesUpAreRefusedWhereverASiteNamesThem)
{
    REQUIRE_DISPLAY();
    SettingsScope settings;
    struct Case
    {
        const char* what;
        std::function<void(ViewedSite&, CZelvanPageItem*, const wxString&)> plant;
    };
    const std::vector<Case> cases = {
        {"an event's picture",
         [](ViewedSite&, CZelvanPageItem* index, const wxString& file) {
             CEventEx event;
             event.Event = "onload";
             event.Action = CEventEx::ActionSetImage;
             event.Target = "Pic";
             event.Value = file;
             index->Page.Events.Add(event);
         }},
        {"a file of the site tree", [](ViewedSite& site, CZelvanPageItem*, const wxString& file) {
             site.doc.AddFile(file, -1);
         }},
        {"a text's background",
         [](ViewedSite& site, CZelvanPageItem* index, const wxString& file) {
             auto* text = new CWebText(wxRect(0, 0, 100, 40));
             text->BackgroundImage = file;
             site.doc.Add(index, text);
         }},
        {"a media file",
         [](ViewedSite& site, CZelvanPageItem* index, const wxString& file) {
             auto* flash = new CWebFlash(wxRect(0, 0, 100, 40));
             flash->Filename = file;
             site.doc.Add(index, flash);
         }},
    };
    for (const Case& c : cases)
        for (const wxString file : {"/proc/self/pagemap", "/proc/self/maps"})
        {
            SCOPED_TRACE(std::string(c.what) + " " + file.ToStdString());
            ViewedSite site;
            CZelvanPageItem* index = site.AddPage("index");
            c.plant(site, index, file);
            EXPECT_EQ(RunOnNoRegularFile([&]() {
                          LogCapture log;
                          const wxString published = site.doc.GeneratePublishFolder(0, nullptr, 0, "Home");
                          const wxArrayString problems = site.doc.GetPublishProblems();
                          return !published.empty() && wxFileExists(published + "/index.html") &&
                                 std::any_of(problems.begin(), problems.end(), [&file](const wxString& problem) {
                                     return problem.Contains("\"" + file + "\"");
                                 });
                      }),
                      1)
                << "0: not published or the file not named, 2: bytes read and written, -1: stopped";
        }
}
