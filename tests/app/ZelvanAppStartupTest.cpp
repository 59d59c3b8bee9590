/*
 * Walks through the program's start in a private home folder: settings, user folders, templates,
 * language, document manager, main window and the first site. The later steps build on the earlier
 * ones, so the tests call them in the program's order. Tests that open the main window also take
 * it down, by destroying the frame, letting the toolkit process its events and then calling
 * OnExit. One test reads the kernel's count of bytes read, to show that a project named at start
 * is read just once.
 */
#include <wx/file.h>
#include "AppTestSupport.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanView.h"
#include "support/LogCapture.h"

#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include "objects/text/WebText.h"

#include <fstream>
#include <string>

namespace
{
// Bytes this process has read through read calls so far (the kernel's
// count); -1 when it cannot be told.
long long StartupBytesRead()
{
    // This file exists on Linux only; elsewhere the stream fails to open, the loop never runs and
    // the result is -1.
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    // Each line is a key and a number parted by a blank, so the colon stays with the key and has
    // to be part of the comparison.
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return -1;
}

// The start's steps up to the main window.
void StartToTheMainFrame(CZelvanApp& app)
{
    // The caller has to undo these steps itself: destroy the frame, let the events run, then call
    // OnExit.
    app.LoadConfig();
    app.InitToolkitServices();
    app.CreateUserDataFolders();
    app.CreateDocManager();
    app.CreateMainFrame();
}
} // namespace

using ZelvanAppStartup = AppTest;

TEST_F(ZelvanAppStartup, FirstStartMakesTheUserFolders)
{
    CZelvanApp& app = App();
    // Clearing the folder set by the fixture forces the program to work it out from the home
    // folder again.
    app.m_strUserDataDir.clear();
    app.LoadConfig();
    app.CreateUserDataFolders();

    EXPECT_EQ(app.m_strUserDataDir, m_home + "/.Orvelle");
    // The empty entry checks the data folder itself.
    for (const char* folder : {"", "/templates", "/extensions"})
        EXPECT_TRUE(wxFileName::DirExists(app.m_strUserDataDir + folder)) << folder;
    EXPECT_TRUE(wxFileName::FileExists(app.m_strUserDataDir + "/Orvelle.conf"));
}

TEST_F(ZelvanAppStartup, ShippedTemplatesAreCopiedOnce)
{
    CZelvanApp& app = App();
    app.CreateUserDataFolders();
    const wxString shipped = m_resources + "/templates";
    const wxString user = app.m_strUserDataDir + "/templates";
    WriteFile(shipped + "/Business.zlvt", "shipped business");
    WriteFile(shipped + "/Blog.zlvt", "shipped blog");
    WriteFile(shipped + "/notes.txt", "not a template");
    WriteFile(shipped + "/more/Deep.zlvt", "in a subfolder");
    // Same name as a shipped template but other content, so an overwritten file would be noticed.
    WriteFile(user + "/Business.zlvt", "the user's own");

    // With the setting off, nothing may be copied, not even a template the user lacks.
    app.CopyShippedTemplates = false;
    app.CopyTemplates();
    EXPECT_FALSE(wxFileName::FileExists(user + "/Blog.zlvt"));

    app.CopyShippedTemplates = true;
    app.CopyTemplates();
    EXPECT_EQ(ReadFile(user + "/Blog.zlvt"), "shipped blog");
    EXPECT_EQ(ReadFile(user + "/Business.zlvt"), "the user's own");
    EXPECT_FALSE(wxFileName::FileExists(user + "/notes.txt"));
    // Exists is true for a file as well as a folder, so this rules out any trace of the subfolder;
    // the next check rules out its template being copied flat.
    EXPECT_FALSE(wxFileName::Exists(user + "/more"));
    EXPECT_FALSE(wxFileName::FileExists(user + "/Deep.zlvt"));

    // Deleted by the user: the next start brings it back.
    wxRemoveFile(user + "/Business.zlvt");
    // What counts is whether the user has a file of that name now; no earlier copy is remembered.
    app.CopyTemplates();
    EXPECT_EQ(ReadFile(user + "/Business.zlvt"), "shipped business");

    // No shipped templates folder: nothing happens.
    wxFileName::Rmdir(shipped, wxPATH_RMDIR_RECURSIVE);
    app.CopyTemplates();
}

TEST_F(ZelvanAppStartup, ShippedSiteTemplateIsCopiedAndLoads)
{
    CZelvanApp& app = App();
    app.CreateUserDataFolders();
    // From here on the program takes its resources from the source tree, so the real template is
    // copied and not a made-up one.
    app.m_strResourcesDir = SourceResources();
    app.CopyShippedTemplates = true;
    app.CopyTemplates();

    const wxString shipped = SourceResources() + "/templates/Simple site.zlvt";
    const wxString copied = app.m_strUserDataDir + "/templates/Simple site.zlvt";
    ASSERT_TRUE(wxFileName::FileExists(copied));
    wxFile source(shipped);
    wxFile copy(copied);
    ASSERT_TRUE(source.IsOpened() && copy.IsOpened());
    // Without this check, two empty files would pass as a true copy.
    EXPECT_GT(source.Length(), 0);
    EXPECT_EQ(copy.Length(), source.Length());

    // The gallery reads it into a document of its own.
    CZelvanDoc doc;
    doc.TemporaryDocument = true;
    doc.SetTitle("Simple site.zlvt");
    // Collects log messages from here on, so that an error logged during a load that still
    // succeeds is noticed.
    LogCapture log;
    ASSERT_TRUE(doc.LoadFromTemplate(copied));
    EXPECT_TRUE(log.Errors().empty());
    ASSERT_EQ(doc.PageItems.size(), 3u);
    EXPECT_EQ(doc.PageItems[0]->Name, "index");
    EXPECT_EQ(doc.PageItems[1]->Name, "contact");
    EXPECT_EQ(doc.PageItems[2]->Name, "about");
    EXPECT_TRUE(doc.PageItems[2]->IsFolder);
    ASSERT_EQ(doc.PageItems[2]->Items.size(), 1u);
    EXPECT_EQ(doc.PageItems[2]->Items[0]->Name, "history");
    // The picture travels inside the template. Loading has to unpack it below the user's data
    // folder and point the page at that file, which the next check confirms.
    EXPECT_TRUE(wxFileName::FileExists(doc.PageItems[0]->Page.BackgroundImage));
    EXPECT_TRUE(doc.PageItems[0]->Page.BackgroundImage.StartsWith(app.m_strUserDataDir + "/templatedata/"));

    // ... and renders its preview from it.
    wxBitmap preview;
    EXPECT_TRUE(doc.GetDocumentThumbnail(preview, CZelvanDoc::TemplatePreviewSize, CZelvanDoc::TemplatePreviewSize));
    EXPECT_TRUE(preview.IsOk());
}

TEST_F(ZelvanAppStartup, LanguageCatalogueIsFoundByItsFolder)
{
    // The shipped German catalogue, compiled as the build does.
    const wxString po = SourceResources() + "/de/orvelle.po";
    ASSERT_TRUE(wxFileName::FileExists(po)) << po;
    ASSERT_TRUE(wxFileName::Mkdir(m_resources + "/de", 0700, wxPATH_MKDIR_FULL));
    const wxString mo = m_resources + "/de/orvelle.mo";
    // The list has to end with a null pointer, which is why there are five places for four words.
    // Places 2 and 3 are filled below with the output and input paths.
    const char* argv[] = {"msgfmt", "-o", nullptr, nullptr, nullptr};
    // The list holds bare pointers into these buffers, so they need names that live until
    // wxExecute returns; temporaries would be gone by then.
    const wxScopedCharBuffer moPath = mo.fn_str();
    const wxScopedCharBuffer poPath = po.fn_str();
    argv[2] = moPath.data();
    argv[3] = poPath.data();
    // Passing a list instead of one command line spares quoting paths with blanks. A synchronous
    // run returns the exit code, and anything but 0 stops the test, since the German cases need
    // the catalogue.
    ASSERT_EQ(wxExecute(const_cast<char**>(argv), wxEXEC_SYNC), 0) << "msgfmt";
    // A known language without a catalogue, and a folder the table does not know.
    ASSERT_TRUE(wxFileName::Mkdir(m_resources + "/fr", 0700));
    // A folder whose name is no known language must be passed over without an error, even though
    // it holds a file with the right name.
    WriteFile(m_resources + "/xx-unknown/orvelle.mo", "not a catalogue");

    CZelvanApp& app = App();
    const wxString appName = app.GetAppName();
    app.SetAppName("orvelle"); // the catalogue is named after the executable

    // English needs no catalogue, French has a folder but no file, and Klingon has neither, so no
    // locale is set up for them. German comes twice, in different case, so the second pass also
    // loads over an installed locale.
    const struct
    {
        const char* language;
        bool installed;
    } cases[] = {{"English", false}, {"english", false}, {"French", false},
                 {"Klingon", false}, {"German", true},   {"gErMaN", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.language);
        LogCapture log;
        app.Language = c.language;
        app.LoadLanguage();
        EXPECT_EQ(app.m_pLocale != nullptr, c.installed);
        EXPECT_EQ(wxGetTranslation("Reload Page"), c.installed ? "Seite neu laden" : "Reload Page");
        // The link text has to follow the language set a moment ago, so it must be translated when
        // asked for and not once at the start.
        EXPECT_EQ(GetSmartLinkDescription("smartlink://next", nullptr),
                  c.installed ? wxString::FromUTF8("Nächste Seite") : wxString("Next Page"));
        // A system locale that is missing here is no reason for a message.
        EXPECT_TRUE(log.Errors().empty());
        // In wxWidgets a smaller level is more serious, so a level above wxLOG_Warning means a
        // plain message or less.
        for (const LogCapture::Entry& entry : log.Entries())
            EXPECT_GT(entry.level, wxLOG_Warning) << entry.text;
    }

    // German is still installed here, so going back to English has to remove the locale again and
    // not just leave it alone.
    app.Language = "English";
    app.LoadLanguage();
    EXPECT_EQ(app.m_pLocale, nullptr);
    EXPECT_EQ(wxGetTranslation("Reload Page"), "Reload Page");
    app.SetAppName(appName);
}

TEST_F(ZelvanAppStartup, DocumentManagerFrameAndNewSite)
{
    CZelvanApp& app = App();
    app.LoadConfig();
    app.MeasureScreen();
    app.InitToolkitServices();
    app.CreateUserDataFolders();
    app.LoadGradients();
    app.LoadFileTypes();
    app.CopyTemplates();
    app.CreateDocManager();
    ASSERT_NE(app.m_pDocManager, nullptr);
    EXPECT_GT(app.m_nScreenPPI, 0);

    wxDocManager& manager = *app.m_pDocManager;
    // With a limit of one, opening a second site means closing the first, which is why a damaged
    // project must be found out before that happens.
    EXPECT_EQ(manager.GetMaxDocsOpen(), 1);
    ASSERT_EQ(manager.GetTemplates().GetCount(), 1u);
    // The list hands out plain wxObject pointers, hence the cast; the count checked above makes
    // sure there is a first element.
    const wxDocTemplate* docTemplate = static_cast<wxDocTemplate*>(manager.GetTemplates().GetFirst()->GetData());
    EXPECT_EQ(docTemplate->GetDescription(), "Orvelle");
    EXPECT_EQ(docTemplate->GetFileFilter(), "*.zlv");
    EXPECT_EQ(docTemplate->GetDefaultExtension(), "zlv");
    EXPECT_EQ(docTemplate->GetDocumentName(), "Orvelle Doc");
    EXPECT_EQ(docTemplate->GetViewName(), "Orvelle View");
    EXPECT_TRUE(docTemplate->IsVisible());

    // The application may already have a top window, so the new frame is recognised by the change
    // and not by being there.
    wxWindow* previousTop = app.GetTopWindow();
    app.CreateMainFrame();
    wxWindow* frame = app.GetTopWindow();
    ASSERT_NE(frame, previousTop);
    EXPECT_EQ(frame->GetLabel(), "Orvelle");
    EXPECT_TRUE(frame->IsShown());

    wxDocument* doc = manager.CreateDocument(wxEmptyString, wxDOC_NEW);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->IsKindOf(wxCLASSINFO(CZelvanDoc)));
    EXPECT_TRUE(doc->GetFirstView() && doc->GetFirstView()->IsKindOf(wxCLASSINFO(CZelvanView)));
    EXPECT_EQ(manager.GetDocuments().GetCount(), 1u);
    // A new site is neither saved nor changed, so closing it gives the toolkit no reason to ask
    // about saving.
    EXPECT_FALSE(doc->GetDocumentSaved());
    EXPECT_FALSE(doc->IsModified());
    ASSERT_EQ(static_cast<CZelvanDoc*>(doc)->PageItems.size(), 1u);

    // A project that cannot be read is refused before the open site is
    // closed: the site stays open, as it was.
    const wxString damaged = m_home + "/damaged.zlv";
    {
        // The block closes the file, so its 13 characters are on disk before the manager reads
        // them.
        wxFile file(damaged, wxFile::write);
        file.Write("not a project", 13);
    }
    EXPECT_EQ(manager.CreateDocument(damaged, wxDOC_SILENT), nullptr);
    // Had the open site been closed first, this count would be 0.
    ASSERT_EQ(manager.GetDocuments().GetCount(), 1u);
    EXPECT_EQ(manager.GetCurrentDocument(), doc);
    EXPECT_EQ(static_cast<CZelvanDoc*>(doc)->PageItems.size(), 1u);

    // Shutdown keeps the recent files in the configuration file.
    manager.AddFileToHistory("/srv/sites/shop.zlv");
    // Destroy only marks a top-level window for deletion, and idle processing then deletes it.
    // That has to happen while the document manager is still there, since OnExit removes it.
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(app.OnExit(), 0);
    EXPECT_EQ(app.m_pDocManager, nullptr);
    EXPECT_TRUE(ReadFile(m_home + "/.Orvelle/Orvelle.conf").Contains("file1=/srv/sites/shop.zlv"));
}

TEST_F(ZelvanAppStartup, ProjectNamedOnTheCommandLineIsOpened)
{
    CZelvanApp& app = App();
    // Gives this test a manager and a frame as at a real start, but with no site open yet.
    StartToTheMainFrame(app);
    wxWindow* frame = app.GetTopWindow();
    wxDocManager& manager = *app.m_pDocManager;

    // A site of two pages, saved.
    const wxString project = m_home + "/sites/shop.zlv";
    ASSERT_TRUE(wxFileName::Mkdir(m_home + "/sites", 0700, wxPATH_MKDIR_FULL));
    {
        auto* doc = static_cast<CZelvanDoc*>(manager.CreateDocument(wxEmptyString, wxDOC_NEW));
        ASSERT_NE(doc, nullptr);
        wxString name = "products";
        // The position -1 puts the page at the top level behind the index page, where the checks
        // below look for it as PageItems[1].
        doc->AddPage(name, -1);
        ASSERT_TRUE(doc->OnSaveDocument(project));
        // Closes without asking, so the cases below begin with no site open.
        ASSERT_TRUE(manager.CloseDocuments(true));
    }
    const wxString damaged = m_home + "/sites/damaged.zlv";
    WriteFile(damaged, "not a project");

    // One start of the program. The expected error is only a part of the message, and bytes
    // carries an argument that cannot be turned into text; rows that leave it out get an empty
    // string.
    struct Case
    {
        wxArrayString arguments;
        wxString cwd;
        wxString opened;      // the file of the site shown; empty for a new site
        wxString error;       // a part of the error, when one is expected
        std::string bytes;    // the first argument as given, where it is not text
    };
    auto args = [](std::initializer_list<wxString> list) {
        wxArrayString arguments;
        for (const wxString& a : list)
            arguments.push_back(a);
        return arguments;
    };
    // No argument and an empty one both give a new site. "shop.zlv" started in the sites folder
    // has to come back as the full project path, and a damaged or missing file gives a new site
    // plus an error naming that path. In the last row the byte that is not UTF-8 appears in the
    // message as "\xE9".
    const Case cases[] = {
        {args({}), "", "", ""},
        {args({""}), "", "", ""},
        {args({project}), "", project, ""},
        // A name relative to the folder the program starts in; later
        // arguments are not looked at.
        {args({"shop.zlv", "damaged.zlv"}), m_home + "/sites", project, ""},
        {args({"damaged.zlv"}), m_home + "/sites", "", "\"" + damaged + "\" cannot be opened"},
        {args({"missing.zlv"}), m_home + "/sites", "", m_home + "/sites/missing.zlv"},
        // A name that is not UTF-8, which the toolkit leaves out of the
        // arguments: said in the window, with its bytes.
        {args({}), "", "", "\"/tmp/caf\\xE9.zlv\" cannot be opened", "/tmp/caf\xe9.zlv"},
    };
    // The working folder belongs to the whole process, so it is put back right after each start,
    // ahead of the first check that could end the test.
    const wxString oldCwd = wxGetCwd();
    for (const Case& c : cases)
    {
        // An empty list has no element 0, so such a case gets a fixed label.
        SCOPED_TRACE(c.arguments.empty() ? wxString("(none)") : c.arguments[0]);
        if (!c.cwd.empty())
            wxSetWorkingDirectory(c.cwd);
        LogCapture log;
        // A document comes back in every case, as a file that cannot be opened is replaced by a
        // new site.
        wxDocument* doc = app.OpenStartSite(c.arguments, c.bytes);
        wxSetWorkingDirectory(oldCwd);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(manager.GetDocuments().GetCount(), 1u);
        EXPECT_EQ(manager.GetCurrentDocument(), doc);
        auto* site = static_cast<CZelvanDoc*>(doc);
        if (c.opened.empty())
        {
            EXPECT_FALSE(doc->GetDocumentSaved());
            // A new site may have no file name or a provisional one, but not one that looks like a
            // saved project.
            EXPECT_TRUE(doc->GetFilename().empty() || !doc->GetFilename().EndsWith(".zlv")) << doc->GetFilename();
            EXPECT_EQ(site->PageItems.size(), 1u);
        }
        else
        {
            EXPECT_EQ(doc->GetFilename(), c.opened);
            EXPECT_EQ(site->ProjectPath, c.opened);
            ASSERT_EQ(site->PageItems.size(), 2u);
            EXPECT_EQ(site->PageItems[1]->Name, "products");
        }
        // The message after the check is built only when it fails, and then there is an error to
        // show, so the index is valid.
        if (c.error.empty())
            EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
        else
        {
            // One message, naming the file and why it was not opened.
            ASSERT_EQ(log.Errors().size(), 1u);
            EXPECT_NE(log.Errors()[0].Find(c.error), wxNOT_FOUND) << log.Errors()[0];
            EXPECT_NE(log.Errors()[0].Find("cannot be opened"), wxNOT_FOUND) << log.Errors()[0];
        }
        // Each case has to begin without an open site, as a real start does.
        ASSERT_TRUE(manager.CloseDocuments(true));
    }

    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(app.OnExit(), 0);
}

// With no site open, a project named at start is read once: there is no
// open site for a trial reading to keep.
TEST_F(ZelvanAppStartup, ProjectNamedAtStartIsReadOnce)
{
    CZelvanApp& app = App();
    StartToTheMainFrame(app);
    wxWindow* frame = app.GetTopWindow();
    wxDocManager& manager = *app.m_pDocManager;

    // A site of some size: its reading outweighs the settings' files.
    const wxString project = m_home + "/large.zlv";
    {
        // Built outside the document manager and gone at the end of the block, so the manager
        // still has no open site when the project is named.
        CZelvanDoc doc;
        for (int p = 0; p < 20; ++p)
        {
            // AddPage gives back the new page's ID, which FindPageID turns into the page the texts
            // are placed on.
            wxString name = wxString::Format("page%d", p + 1);
            CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
            // Twenty pages with ten texts each make 200 objects. They start 40 apart and are 36
            // high, so they do not overlap.
            for (int i = 0; i < 10; ++i)
            {
                auto* text = new CWebText(wxRect(10, 10 + i * 40, 500, 36));
                doc.Add(item, text);
                text->SetInitialText(wxString::Format("Paragraph %d of page %d", i + 1, p + 1), &doc, item);
            }
        }
        ASSERT_TRUE(doc.DoSaveDocument(project));
    }
    const long long size = wxFileName::GetSize(project).GetValue();
    // The limit below allows half the file's size for other reading, so the file has to be large
    // enough for that to cover the settings and the like.
    ASSERT_GT(size, 100000);
    ASSERT_GE(StartupBytesRead(), 0) << "/proc/self/io";

    // Taken after the project was built and saved, so that work is not counted.
    const long long before = StartupBytesRead();
    wxArrayString arguments;
    arguments.push_back(project);
    wxDocument* doc = app.OpenStartSite(arguments);
    const long long read = StartupBytesRead() - before;
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetFilename(), project);
    EXPECT_EQ(static_cast<CZelvanDoc*>(doc)->PageItems.size(), 20u);
    // At least the file's size proves that the counter saw the reading. Less than one and a half
    // times rules out a second one: for 200000 bytes the limit is 300000, while two readings would
    // take 400000.
    EXPECT_GE(read, size);
    EXPECT_LT(read, size + size / 2) << "the project of " << size << " bytes was read more than once";

    // Another project opened over it is still tried first: a damaged one
    // leaves the open site as it was.
    const wxString damaged = m_home + "/damaged.zlv";
    WriteFile(damaged, "not a project");
    {
        LogCapture log;
        EXPECT_EQ(manager.CreateDocument(damaged, wxDOC_SILENT), nullptr);
        // One failed opening gives one message: the trial reading reports the damage and nothing
        // repeats it.
        EXPECT_EQ(log.Errors().size(), 1u);
    }
    // The large site has to be the very same document as before, not one read again after the
    // failure.
    ASSERT_EQ(manager.GetDocuments().GetCount(), 1u);
    EXPECT_EQ(manager.GetCurrentDocument(), doc);

    ASSERT_TRUE(manager.CloseDocuments(true));
    // The frame goes before OnExit, with both event calls in between, so that it is really deleted
    // while the manager still exists.
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    EXPECT_EQ(app.OnExit(), 0);
}
