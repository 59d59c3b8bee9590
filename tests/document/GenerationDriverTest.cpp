/*
 * Builds small documents, runs the page generation of CZelvanDoc on them and checks what reaches
 * the HTML generator and what state the pages are left in. CRecordingDoc hands out recording
 * generators whose SaveHTML copies the objects' state and then calls the test's OnSave hook, which
 * therefore has to be set before generating. The copies matter because a page with a master frame
 * is composed by changing live objects that are put back afterwards. MasterFrameTest builds on
 * GenerationDriverTest with such a pair of pages and compares their serialised bytes before and
 * after a run.
 */
#include "DocTestSupport.h"
#include "PageTestSupport.h"
#include "support/TestSupport.h"

#include "app/ZelvanApp.h"
#include "document/PublishProblemLog.h"
#include "document/ZelvanDoc.h"
#include "html/HtmlGenerator.h"
#include "objects/containers/WebContentPlaceHolder.h"
#include "objects/containers/WebEmbeddedPage.h"
#include "objects/feeds/WebFilePublisher.h"
#include "objects/forms/WebForm.h"
#include "objects/text/WebHtml.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

namespace
{
// What one object looked like when the generator was handed it.
struct SeenObject
{
    // After the generation this serves as an identity to compare with. The markup objects made for
    // a placeholder exist for the generation alone, so their pointers must not be followed later.
    CZelvanObject* Object;
    wxRect Rect;
    int ObjectID;
    CZelvanPageItem* PageItem;
    wxString ClassName;
    wxString HTML; // of a snippet
};

// A generator that writes nothing and keeps what it was handed.
class CRecordingGenerator : public CHtmlGenerator
{
public:
    using Hook = std::function<void(CRecordingGenerator&, CZelvanObjectList&)>;

    explicit CRecordingGenerator(Hook hook) : m_hook(std::move(hook)) {}

    // The recording is finished before the hook runs, so a hook can read Seen, and a hook that
    // throws still leaves the file name and mode recorded.
    void SaveHTML(CZelvanPageItem* item, CZelvanObjectList& objects, const wxString& fileName,
                  int mode) override
    {
        Item = item;
        FileName = fileName;
        Mode = mode;
        for (CZelvanObject* object : objects)
        {
            // The initialisers follow the member order of SeenObject; HTML starts empty and is
            // filled below for snippets.
            SeenObject seen{object, object->Rect, object->ObjectID, object->PageItem,
                            object->GetClassInfo()->GetClassName(), wxString()};
            // The kind is tested first because HTML exists in CWebHtml and the static_cast itself
            // checks nothing.
            if (object->IsKindOf(wxCLASSINFO(CWebHtml)))
                seen.HTML = static_cast<CWebHtml*>(object)->HTML;
            Seen.push_back(seen);
        }
        if (m_hook)
            m_hook(*this, objects);
    }

    CZelvanPageItem* Item = nullptr;
    wxString FileName;
    int Mode = -1;
    std::vector<SeenObject> Seen;

private:
    Hook m_hook;
};

// A document whose pages are handed to recording generators. The hook runs
// while the generator is alive, inside SaveHTML.
class CRecordingDoc : public CZelvanDoc
{
public:
    using Hook = std::function<void(CRecordingGenerator&, CZelvanObjectList&)>;

    // The caller receives a raw pointer and nothing here deletes it. The lambda holds this
    // document's address, so the document has to outlive the generator.
    CHtmlGenerator* CreateHtmlGenerator() override
    {
        ++Created;
        return new CRecordingGenerator([this](CRecordingGenerator& generator, CZelvanObjectList& objects) {
            Files.push_back(generator.FileName);
            Modes.push_back(generator.Mode);
            Generators.push_back(&generator);
            // OnSave is looked up at save time, so a test may replace it between generations. It
            // runs after the lists are filled, and an empty hook is skipped.
            if (OnSave)
                OnSave(generator, objects);
        });
    }

    Hook OnSave;
    int Created = 0;
    // Files and Modes grow over several generations in the order pages are written; a test that
    // wants one run alone clears them first.
    std::vector<wxString> Files;
    std::vector<int> Modes;
    std::vector<const CHtmlGenerator*> Generators; // addresses only
};
} // namespace

namespace
{
// Registers the page-object kinds these tests put on pages (so that pages
// can be written to bytes) while it lives.
class GenerationKinds
{
public:
    GenerationKinds()
    {
        CObjectKindRegistry& registry = CObjectKindRegistry::Get();
        // The base kind is registered if it is missing, and without Add, so the destructor leaves
        // it in the registry.
        if (!registry.FindByClassName("CZelvanObject"))
            registry.Register(MakeObjectKind<CZelvanObject>(NoToolID, "Unknown", 0, nullptr));
        Add(MakeObjectKind<CWebHtml>(NoToolID, "Html", 0, nullptr));
        Add(MakeObjectKind<CWebContentPlaceHolder>(NoToolID, "ContentPlaceHolder", 0, nullptr));
        Add(MakeObjectKind<CWebForm>(NoToolID, "Form", 0, nullptr));
    }
    ~GenerationKinds()
    {
        for (const wxString& name : m_added)
            CObjectKindRegistry::Get().Unregister(name);
    }

private:
    // Only kinds that Register accepted are remembered. A kind that was there before is therefore
    // not taken out of the shared registry by the destructor.
    void Add(const CObjectKind& kind)
    {
        if (CObjectKindRegistry::Get().Register(kind))
            m_added.push_back(kind.ClassName);
    }
    std::vector<wxString> m_added;
};

class GenerationDriverTest : public ::testing::Test
{
protected:
    // Without a parent the page goes to the top level, which AddPage takes as id -1. The id it
    // returns is looked up at once to get the item.
    CZelvanPageItem* Page(const wxString& name, CZelvanPageItem* parent = nullptr)
    {
        wxString text = name;
        return doc.FindPageID(doc.AddPage(text, parent ? parent->PageID : -1));
    }
    CZelvanPageItem* Folder(const wxString& name, CZelvanPageItem* parent = nullptr)
    {
        wxString text = name;
        return doc.FindPageID(doc.AddFolder(text, parent ? parent->PageID : -1));
    }
    // The object belongs to the document's page from here on. A test that takes it off again with
    // Remove has to delete it itself, as the tests without a placeholder do.
    template <class Kind>
    Kind* Put(CZelvanPageItem* item, const wxRect& rect)
    {
        Kind* object = new Kind(rect);
        doc.Add(item, object);
        return object;
    }
    static wxString Link(CZelvanPageItem* item)
    {
        return wxString::Format("smartlink://page%05d", item->PageID);
    }
    // Generates one item alone (mode 0, no preview) into the output folder.
    void Generate(CZelvanPageItem* item, int mode = 0)
    {
        wxString folder = out.Path();
        // The first false keeps the walk out of the item's children, the second turns preview off,
        // and the last null means no master filter.
        doc.GeneratePage(nullptr, item, false, mode, folder, false, nullptr);
    }

    // Declaration order matters: kinds is built before doc and destroyed after it, so the kinds
    // stay registered for as long as the document and its objects exist.
    GenerationKinds kinds;
    CRecordingDoc doc;
    TempFolder out;
};

// Fills the page with values that differ from one another where the field allows it, so that two
// settings handed over in each other's place show up as a mismatch.
TEST_F(GenerationDriverTest, PageSettingsAreHandedOver)
{
    CZelvanPageItem* item = Page("about");
    CZelvanPage& page = item->Page;
    page.Title = "About us";
    page.BackgroundMode = 1;
    page.BackgroundColor = wxColour(1, 2, 3);
    page.BackgroundImage = "/img/back.png";
    page.Repeat = 2;
    page.HorizontalAlignment = 1;
    page.VerticalAlignment = 2;
    page.BackgroundAttachment = 1;
    page.GradientColor = wxColour(4, 5, 6);
    page.GradientStyle = 1;
    page.DocumentType = 3;
    page.LinkColor = wxColour(10, 0, 0);
    page.LinkColorVisited = wxColour(20, 0, 0);
    page.LinkColorActive = wxColour(30, 0, 0);
    page.LinkColorHover = wxColour(40, 0, 0);
    page.UnderlineMode = 2;
    page.DefaultTextColor = wxColour(50, 0, 0);
    page.BackgroundSound = "/snd/loop.mp3";
    page.BackgroundSoundLoop = 3;
    page.CenterInBrowserWindow = true;
    page.CenterVertically = true;
    page.PageContainer = true;
    // With the automatic size off, the stored 640 by 480 has to arrive unchanged; the next test
    // covers the computed size.
    page.AutomaticPageSize = false;
    page.PageSize = wxSize(640, 480);
    page.CharacterSet = "UTF-8";
    page.PageLanguage = "de";
    page.DisableImageToolbar = true;
    page.FavoritesIcon = "/img/fav.ico";
    page.IncludeByteOrderMark = true;
    page.Author = "Ann";
    page.Description = "Desc";
    page.Keywords = "k1, k2";
    page.Generator = "Gen";
    page.Categories = "Cat";
    page.UserDefined = "<meta name=\"x\" content=\"y\">";
    page.Robots = 4;
    page.RevisitAfter = 5;
    page.ExpiresAfter = "2";
    page.OverflowX = 3;
    page.OverflowY = 4;
    CEventEx event;
    event.Event = "onload";
    event.Action = 13;
    page.Events.Add(event);

    // The settings are gathered as name and text pairs while the generator is alive, then compared
    // outside the hook, where a mismatch can be reported by name.
    std::vector<std::pair<std::string, wxString>> seen;
    doc.OnSave = [&](CRecordingGenerator& g, CZelvanObjectList&) {
        auto add = [&](const char* name, const wxString& value) { seen.emplace_back(name, value); };
        // Taking a long lets bools, ints and enums pass through one format that matches %ld.
        auto num = [](long value) { return wxString::Format("%ld", value); };
        add("title", g.m_title);
        add("backgroundMode", num(g.m_backgroundMode));
        add("backgroundColor", g.m_pageBackgroundColor.GetAsString(wxC2S_HTML_SYNTAX));
        add("backgroundImage", g.m_pageBackgroundImage);
        add("repeat", num(g.m_backgroundRepeat));
        add("horz", num(g.m_backgroundHorzAlign));
        add("vert", num(g.m_backgroundVertAlign));
        add("attachment", num(g.m_backgroundAttachment));
        add("gradientColor", g.m_gradientColor.GetAsString(wxC2S_HTML_SYNTAX));
        add("gradientStyle", num(g.m_gradientStyle));
        add("documentType", num(g.m_documentType));
        add("link", g.m_linkColor.GetAsString(wxC2S_HTML_SYNTAX));
        add("visited", g.m_visitedLinkColor.GetAsString(wxC2S_HTML_SYNTAX));
        add("active", g.m_activeLinkColor.GetAsString(wxC2S_HTML_SYNTAX));
        add("hover", g.m_hoverLinkColor.GetAsString(wxC2S_HTML_SYNTAX));
        add("underline", num(g.m_underlineMode));
        add("text", g.m_textColor.GetAsString(wxC2S_HTML_SYNTAX));
        add("sound", g.m_backgroundSound);
        add("soundLoop", num(g.m_backgroundSoundLoop));
        // Three flags share one number, a decimal digit each, so all three set gives 111 and a
        // missing one shows by its place.
        add("layout", num(g.m_centerInBrowser * 100 + g.m_centerVertically * 10 + g.m_fixedContainer));
        // Width and height share one number: 640 * 10000 + 480 = 6400480.
        add("size", num(g.m_pageWidth * 10000 + g.m_pageHeight));
        add("charset", g.m_characterSet);
        add("language", g.m_pageLanguage);
        add("noToolbar", num(g.m_noImageToolbar));
        add("favicon", g.m_favoritesIcon);
        add("bom", num(g.m_includeBOM));
        add("meta", g.m_author + "|" + g.m_description + "|" + g.m_keywords + "|" + g.m_generator + "|"
                        + g.m_categories + "|" + g.m_userDefinedMeta);
        // Robots 4 and a revisit of 5 give 45; the overflow pair below is packed the same way, 3
        // and 4 giving 34.
        add("robots", num(g.m_robots * 10 + g.m_revisitAfter));
        add("expires", g.m_expiresAfter);
        add("overflow", num(g.m_overflowX * 10 + g.m_overflowY));
        add("events", num(static_cast<long>(g.m_pageEvents.GetCount())));
        add("jquery", num(g.m_includeJQuery));
        add("redirect", g.m_redirectUrl);
        add("formProcessor", num(g.m_useFormProcessor));
        add("copyBackground", num(g.m_copyBackgroundImage));
        add("removePHP", num(g.m_removePHP));
    };
    Generate(item);

    // The entries stand in the order of the add calls above, since the two lists are compared
    // index by index. The last ones are not set on the page: no redirect, no form processor, the
    // background image copied and PHP kept.
    const std::vector<std::pair<std::string, wxString>> expected = {
        {"title", "About us"}, {"backgroundMode", "1"}, {"backgroundColor", "#010203"},
        {"backgroundImage", "/img/back.png"}, {"repeat", "2"}, {"horz", "1"}, {"vert", "2"},
        {"attachment", "1"}, {"gradientColor", "#040506"}, {"gradientStyle", "1"},
        {"documentType", "3"}, {"link", "#0A0000"}, {"visited", "#140000"}, {"active", "#1E0000"},
        {"hover", "#280000"}, {"underline", "2"}, {"text", "#320000"}, {"sound", "/snd/loop.mp3"},
        {"soundLoop", "3"}, {"layout", "111"}, {"size", "6400480"}, {"charset", "UTF-8"},
        {"language", "de"}, {"noToolbar", "1"}, {"favicon", "/img/fav.ico"}, {"bom", "1"},
        {"meta", "Ann|Desc|k1, k2|Gen|Cat|<meta name=\"x\" content=\"y\">"}, {"robots", "45"},
        {"expires", "2"}, {"overflow", "34"}, {"events", "1"}, {"jquery", "1"}, {"redirect", ""},
        {"formProcessor", "0"}, {"copyBackground", "1"}, {"removePHP", "0"},
    };
    // An assertion, because the loop indexes seen by the length of expected. It also stops the
    // test if the hook did not run.
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(seen[i].first, expected[i].first);
        EXPECT_EQ(seen[i].second, expected[i].second) << expected[i].first;
    }
    ASSERT_EQ(doc.Files.size(), 1u);
    EXPECT_EQ(doc.Files[0], out / "about.html");
    EXPECT_EQ(page.FileExtension, "html");
}

// Checks the size computed from the objects and the script flags. The stored 800 by 600 must be
// ignored while the automatic size is on.
TEST_F(GenerationDriverTest, AutomaticPageSizeAndFlags)
{
    CZelvanPageItem* item = Page("index");
    item->Page.AutomaticPageSize = true;
    item->Page.PageSize = wxSize(800, 600);
    CPageTestObject* object = Put<CPageTestObject>(item, wxRect(50, 20, 100, 30));
    object->Theme = "smoothness";
    CEventEx event;
    event.Event = "onload";
    event.Action = 12;
    item->Page.Events.Add(event);
    wxSize size;
    // The flags start as the opposite of what is expected, so the test fails if the hook does not
    // run.
    bool jquery = true, menu = true, effects = false;
    wxString theme;
    doc.OnSave = [&](CRecordingGenerator& g, CZelvanObjectList&) {
        size = wxSize(g.m_pageWidth, g.m_pageHeight);
        jquery = g.m_includeJQuery;
        menu = g.m_includeMenuScript;
        effects = g.m_includeEffects;
        theme = g.m_jQueryTheme;
    };
    Generate(item);
    // The object's last column is 50 + 100 - 1 = 149 and its last row 20 + 30 - 1 = 49. The height
    // is that last row, and the width is 50 more than the last column.
    EXPECT_EQ(size, wxSize(199, 49));
    EXPECT_FALSE(jquery);
    EXPECT_FALSE(menu);
    // The event's action 12 asks for effects without jQuery, while the test above expects jQuery
    // for action 13.
    EXPECT_TRUE(effects);
    EXPECT_EQ(theme, "smoothness");
}

TEST_F(GenerationDriverTest, CodeSectionsJoinPageBlocksAndSnippets)
{
    CZelvanPageItem* item = Page("index");
    CZelvanPage& page = item->Page;
    // Each row ties a placement number to the page's own block and, through a member pointer, to
    // the generator section where both texts should land.
    struct Case
    {
        int Placement;
        wxString* Block;
        wxString CHtmlGenerator::*Section;
    };
    const std::vector<Case> cases = {
        {CZelvanPage::PlacementStartOfPage, &page.HtmlStartOfPage, &CHtmlGenerator::m_htmlStartOfPage},
        {CZelvanPage::PlacementHead, &page.HtmlHead, &CHtmlGenerator::m_htmlHead},
        {CZelvanPage::PlacementInsideBody, &page.HtmlInsideBody, &CHtmlGenerator::m_htmlInsideBodyTag},
        {CZelvanPage::PlacementAfterBody, &page.HtmlAfterBody, &CHtmlGenerator::m_htmlAfterBodyTag},
        {CZelvanPage::PlacementBeforeBodyEnd, &page.HtmlBeforeBodyEnd, &CHtmlGenerator::m_htmlBeforeBodyEnd},
        {CZelvanPage::PlacementEndOfPage, &page.HtmlEndOfPage, &CHtmlGenerator::m_htmlEndOfPage},
    };
    // The placement number is written into both texts, so a snippet that lands in the wrong
    // section is recognised.
    for (const Case& c : cases)
    {
        *c.Block = wxString::Format("<page%d>", c.Placement);
        CWebHtml* snippet = Put<CWebHtml>(item, wxRect(0, 0, 10, 10));
        snippet->Type = c.Placement;
        snippet->HTML = wxString::Format("<snip%d>", c.Placement);
    }
    std::vector<wxString> sections;
    doc.OnSave = [&](CRecordingGenerator& g, CZelvanObjectList&) {
        for (const Case& c : cases)
            sections.push_back(g.*c.Section);
    };
    Generate(item);
    ASSERT_EQ(sections.size(), cases.size());
    // In each section the page's own block comes first and the snippet follows directly, with
    // nothing between them.
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(sections[i], wxString::Format("<page%d><snip%d>", cases[i].Placement, cases[i].Placement));
}

TEST_F(GenerationDriverTest, RedirectOnlyWhenEnabled)
{
    CZelvanPageItem* target = Page("about");
    CZelvanPageItem* item = Page("index");
    struct Case
    {
        bool Enabled;
        wxString URL;
        wxString Expected;
        int Delay;
    };
    // A link to a known page becomes its relative file name, a link to a missing page becomes "#",
    // and an outside address passes unchanged. With the redirect off, both address and delay are
    // left empty, although the page holds a delay of 7.
    const std::vector<Case> cases = {
        {true, Link(target), "./about.html", 7},
        {false, Link(target), "", 0},
        {true, "smartlink://page99999", "#", 7},
        {true, "http://example.com/", "http://example.com/", 7},
    };
    for (const Case& c : cases)
    {
        item->Page.EnableRedirect = c.Enabled;
        item->Page.URL = c.URL;
        item->Page.Delay = 7;
        // Neither start value appears in the table, so a generation that never reaches the hook
        // cannot pass for a disabled redirect.
        wxString url = "unset";
        int delay = -1;
        // The hook refers to this turn's locals, so it has to be replaced in each turn before
        // Generate runs.
        doc.OnSave = [&](CRecordingGenerator& g, CZelvanObjectList&) {
            url = g.m_redirectUrl;
            delay = g.m_redirectDelay;
        };
        Generate(item);
        EXPECT_EQ(url, c.Expected) << c.URL;
        EXPECT_EQ(delay, c.Delay) << c.URL;
    }
}

TEST_F(GenerationDriverTest, FormProcessorSettingsComeFromTheFirstFormUsingIt)
{
    CZelvanPageItem* done = Page("thanks");
    CZelvanPageItem* item = Page("contact");
    // This form leaves the processor off. Its address must be passed over even though it comes
    // first, while its web storage still counts.
    CWebForm* first = Put<CWebForm>(item, wxRect(0, 0, 100, 100));
    first->WebStorage = true;
    first->EmailAddress = "first@example.com";
    CWebForm* second = Put<CWebForm>(item, wxRect(0, 200, 100, 100));
    second->EnableFormProcessor = true;
    second->EmailAddress = "a@example.com";
    second->EmailCC = "cc@example.com";
    second->EmailBCC = "bcc@example.com";
    second->Subject = "Hello";
    second->Message = "Msg";
    second->SuccessPage = Link(done);
    // A link to a missing page, which has to come out as "#" like a redirect would.
    second->ErrorPage = "smartlink://page99999";
    second->AcceptCharset = "UTF-8";
    second->UploadFilesToFolder = true;
    second->UploadFolder = "up";
    second->KeepUploadFileNames = true;
    second->Csv = true;
    second->CsvFileName = "./data.csv";
    second->CsvSeparator = 2;
    second->MySQL = true;
    second->MySQLDatabase = "db";
    second->MySQLPassword = "pw";
    second->MySQLServer = "srv";
    second->MySQLTable = "tbl";
    second->MySQLUserName = "usr";
    second->AutoResponder = true;
    second->AutoResponderFrom = "from@example.com";
    second->AutoResponderMessage = "Thanks";
    second->AutoResponderSubject = "Re";

    CHtmlGenerator g;
    // The check is called directly on a plain generator; no page is generated and the recording
    // classes play no part.
    EXPECT_TRUE(doc.UseFormProcessorCheck(&item->Page, g));
    EXPECT_TRUE(g.m_useFormProcessor);
    // Any form with web storage asks for the functions its script calls.
    EXPECT_TRUE(g.m_includeWebStorage);
    EXPECT_EQ(g.m_mailTo, "a@example.com");
    // Several fields are joined and compared at once. Their values differ, so a swapped or missing
    // one changes the joined text.
    EXPECT_EQ(g.m_mailCc + g.m_mailBcc, "cc@example.combcc@example.com");
    EXPECT_EQ(g.m_mailSubject + g.m_mailMessage, "HelloMsg");
    EXPECT_EQ(g.m_successUrl, "./thanks.html");
    EXPECT_EQ(g.m_errorUrl, "#");
    EXPECT_EQ(g.m_mailCharset, "UTF-8");
    EXPECT_TRUE(g.m_uploadFiles && g.m_keepUploadNames && g.m_writeCsv && g.m_useMySql && g.m_autoResponder);
    EXPECT_EQ(g.m_uploadFolder + g.m_csvFileName, "up./data.csv");
    EXPECT_EQ(g.m_csvSeparator, 2);
    EXPECT_EQ(g.m_mySqlDatabase + g.m_mySqlPassword + g.m_mySqlServer + g.m_mySqlTable + g.m_mySqlUserName,
              "dbpwsrvtblusr");
    EXPECT_EQ(g.m_autoResponderFrom + g.m_autoResponderMessage + g.m_autoResponderSubject,
              "from@example.comThanksRe");

    // No form using the processor: nothing is taken, only web storage.
    second->EnableFormProcessor = false;
    second->WebStorage = true;
    // A fresh generator is needed, as g still carries the settings taken from the second form.
    CHtmlGenerator none;
    EXPECT_FALSE(doc.UseFormProcessorCheck(&item->Page, none));
    EXPECT_FALSE(none.m_useFormProcessor);
    EXPECT_TRUE(none.m_includeWebStorage);
    EXPECT_TRUE(none.m_mailTo.empty());
}

// Checks which of the document's text styles reach the generator when one object on the page uses
// the style "Heading".
TEST_F(GenerationDriverTest, TextAndLinkStylesChosenByUse)
{
    CZelvanPageItem* item = Page("index");
    // The document's existing styles are removed so that the expected list depends on the entries
    // added here.
    doc.Styles.Clear();
    doc.HyperLinkStyles.Clear();
    const std::vector<std::pair<wxString, wxString>> styles = {
        {"Heading", ""}, {"heading", ""}, {"Other", "HEADING"}, {"Heading:hover", ""}, {"Unused", "p"},
        {"Body", ""},
    };
    for (const auto& s : styles)
    {
        CStyle style;
        style.Name = s.first;
        style.Selector = s.second;
        doc.Styles.Add(style);
    }
    CHyperLinkStyle link;
    link.Name = "Heading";
    doc.HyperLinkStyles.Add(link);
    Put<CZelvanObject>(item, wxRect(0, 0, 10, 10))->Style = "Heading";

    wxArrayString chosen;
    // Starts at a count that cannot be expected, so an unrun hook is not mistaken for an empty
    // list.
    size_t links = 99;
    doc.OnSave = [&](CRecordingGenerator& g, CZelvanObjectList&) {
        for (size_t i = 0; i < g.m_styles.GetCount(); ++i)
            chosen.Add(g.m_styles[i].Name);
        links = g.m_linkStyles.GetCount();
    };
    Generate(item);
    // "Heading" is taken by name, "Heading:hover" as its variant, and "Other" because its selector
    // HEADING matches whatever the case. The lower-case name "heading" is left out, as are
    // "Unused" and "Body".
    EXPECT_EQ(wxJoin(chosen, ','), "Heading,Other,Heading:hover");
    EXPECT_EQ(links, 0u); // link styles follow style classes, not style names
}

TEST_F(GenerationDriverTest, TreeWalkEdgeCases)
{
    // The linked file lies outside the output folder, so finding it there later proves that it was
    // copied.
    TempFolder source;
    const wxString manual = source / "manual.pdf";
    ASSERT_TRUE(WriteFileBytes(manual, Bytes{'%', 'P', 'D', 'F'}));

    CZelvanPageItem* home = Page("home");
    // An extension written with a leading dot ends up empty, so this page is expected as plain
    // "home".
    home->Page.FileExtension = ".htm";
    CZelvanPageItem* docs = Folder("docs");
    CZelvanPageItem* file = doc.FindPageID(doc.AddFile(manual, docs->PageID));
    ASSERT_NE(file, nullptr);
    CZelvanPageItem* guide = Page("guide", docs);
    guide->Page.FileExtension = "php";
    CZelvanPageItem* hidden = Page("hidden");
    hidden->Page.DontPublish = true;
    // The child of a page that is not published is still written, and directly into the output
    // folder, as its parent is a page and not a folder.
    Page("child", hidden);

    wxString folder = out.Path();
    // Walks a copy of the top-level list, so the loop does not depend on the document's own array
    // staying untouched during the generation.
    for (CZelvanPageItem* top : CArrayPageItem(doc.PageItems))
        EXPECT_TRUE(doc.GeneratePage(nullptr, top, true, 1, folder, false, nullptr));

    // The walk goes down into docs and must hand the path back as it was, because the same
    // variable serves the next top-level item.
    EXPECT_EQ(folder, out.Path());
    const std::vector<wxString> expected = {out / "home", out / "docs/guide.php", out / "child.html"};
    EXPECT_EQ(doc.Files, expected);
    EXPECT_EQ(doc.Modes, std::vector<int>({1, 1, 1}));
    // One generator for each page written; the folder, the linked file and the unpublished page do
    // not ask for one.
    EXPECT_EQ(doc.Created, 3);
    EXPECT_TRUE(home->Page.FileExtension.empty());
    // The recording generator writes nothing, so this copy comes from the tree walk itself.
    EXPECT_EQ(ReadFileBytes(out / "docs/manual.pdf"), (Bytes{'%', 'P', 'D', 'F'}));
    EXPECT_TRUE(hidden->Page.DontPublish);
}

TEST_F(GenerationDriverTest, MasterFilterWritesOnlyPagesEmbeddingTheMaster)
{
    TempFolder source;
    const wxString manual = source / "manual.pdf";
    ASSERT_TRUE(WriteFileBytes(manual, Bytes{'%', 'P', 'D', 'F'}));

    CZelvanPageItem* master = Page("master");
    CZelvanPageItem* user = Page("user");
    // An embedded page object pointing at the master is what makes a page pass the filter.
    Put<CWebEmbeddedPage>(user, wxRect(0, 0, 100, 100))->PageReference = Link(master);
    CZelvanPageItem* other = Page("other");
    Put<CWebEmbeddedPage>(other, wxRect(0, 0, 100, 100))->PageReference = "smartlink://page99999";
    // Left empty so that a later check can tell whether the page was touched: a page that is
    // processed gets "html".
    other->Page.FileExtension.clear();
    CZelvanPageItem* below = Page("below", other);
    below->Page.FileExtension.clear();
    CZelvanPageItem* hidden = Page("hidden");
    // This page embeds the master too, but being marked as not published keeps it out.
    Put<CWebEmbeddedPage>(hidden, wxRect(0, 0, 100, 100))->PageReference = Link(master);
    hidden->Page.DontPublish = true;
    CZelvanPageItem* docs = Folder("docs");
    CZelvanPageItem* file = doc.FindPageID(doc.AddFile(manual, docs->PageID));
    ASSERT_NE(file, nullptr);

    // Each item alone: only the page that embeds the master is written; the
    // master itself, other pages, folders and linked files are passed over.
    wxString folder = out.Path();
    // Being passed over counts as success, so true is expected for every item in the list.
    for (CZelvanPageItem* item : {master, user, other, hidden, docs, file})
        EXPECT_TRUE(doc.GeneratePage(nullptr, item, false, 0, folder, false, master));
    EXPECT_EQ(doc.Files, std::vector<wxString>({out / "user.html"}));
    EXPECT_FALSE(wxDirExists(out / "docs"));
    EXPECT_FALSE(wxFileExists(out / "docs/manual.pdf"));
    EXPECT_EQ(other->Page.FileExtension, ""); // not even normalised

    // Below a page that is passed over, the children are written without
    // the filter.
    doc.Files.clear();
    EXPECT_TRUE(doc.GeneratePage(nullptr, other, true, 0, folder, false, master));
    EXPECT_EQ(doc.Files, std::vector<wxString>({out / "below.html"}));
    EXPECT_EQ(below->Page.FileExtension, "html");
    EXPECT_EQ(folder, out.Path());
}

// Covers the three publish modes. Mode 2 writes what is marked as pending and clears the marks,
// while modes 0 and 1 write regardless; mode 1 is shown to leave the marks standing.
TEST_F(GenerationDriverTest, ModifiedOnlyModeClearsThePendingFlags)
{
    CZelvanPageItem* item = Page("index");
    struct Case
    {
        int Mode;
        bool Pending;
        bool Write;
        bool PendingAfter;
    };
    const std::vector<Case> cases = {
        {2, true, true, false}, {2, false, false, false}, {0, false, true, false}, {1, true, true, true}};
    for (const Case& c : cases)
    {
        item->Page.PublishHtmlPending = c.Pending;
        item->Page.PublishSoundPending = c.Pending;
        // Starts as the opposite of the expected value. In the row where nothing is pending, this
        // also proves that the generator is still called, with the copying of the background image
        // turned off.
        bool write = !c.Write;
        doc.OnSave = [&](CRecordingGenerator& g, CZelvanObjectList&) { write = g.m_copyBackgroundImage; };
        Generate(item, c.Mode);
        EXPECT_EQ(write, c.Write) << c.Mode << c.Pending;
        EXPECT_EQ(item->Page.PublishHtmlPending, c.PendingAfter) << c.Mode << c.Pending;
        EXPECT_EQ(item->Page.PublishSoundPending, c.PendingAfter) << c.Mode << c.Pending;
    }
}

// In a preview with PHP removed, the page the preview was started on gets the html extension,
// while a page below it keeps its own.
TEST_F(GenerationDriverTest, PreviewWithoutPhpRenamesOnlyTheTopPage)
{
    REQUIRE_DISPLAY();
    CZelvanApp* app = GetZelvanApp();
    ASSERT_NE(app, nullptr);
    // The option lives in the application object, which outlasts this test, so its value is kept
    // and put back right after the generation.
    const bool old = app->PreviewRemovePHP;
    app->PreviewRemovePHP = true;
    CZelvanPageItem* shop = Page("shop");
    shop->Page.FileExtension = "php";
    Page("cart", shop)->Page.FileExtension = "php";
    std::vector<bool> removed;
    doc.OnSave = [&](CRecordingGenerator& g, CZelvanObjectList&) { removed.push_back(g.m_removePHP); };
    wxString folder = out.Path();
    doc.GeneratePage(nullptr, shop, true, 0, folder, true, nullptr);
    app->PreviewRemovePHP = old;
    // The child of a page lands beside it in the same folder, here as cart.php next to shop.html.
    EXPECT_EQ(doc.Files, std::vector<wxString>({out / "shop.html", out / "cart.php"}));
    EXPECT_EQ(removed, std::vector<bool>({true, false}));
    // The new extension applies to the written file; the page's own setting must stay php.
    EXPECT_EQ(shop->Page.FileExtension, "php");
}

TEST_F(GenerationDriverTest, RealGeneratorWritesThePage)
{
    // A plain document, so the generation uses the real generator and leaves a file on disk that
    // can be read back.
    CZelvanDoc plain;
    wxString name = "index";
    CZelvanPageItem* own = plain.FindPageID(plain.AddPage(name, -1));
    own->Page.Title = "A & B";
    CWebHtml* copy = new CWebHtml(wxRect(0, 0, 10, 10));
    // This placement puts the snippet where the object stands, in contrast to the page sections
    // tested above.
    copy->Type = CZelvanPage::PlacementAtObject;
    copy->HTML = "<p>hello</p>";
    plain.Add(own, copy);
    wxString folder = out.Path();
    plain.GeneratePage(nullptr, own, false, 0, folder, false, nullptr);
    // Opened in binary mode so that the \r\n line ends reach the checks below untranslated.
    wxFFile file(out / "index.html", "rb");
    ASSERT_TRUE(file.IsOpened());
    wxString text;
    ASSERT_TRUE(file.ReadAll(&text));
    // The title is text and has its ampersand escaped, while the snippet is markup and must arrive
    // as it was typed.
    EXPECT_NE(text.Find("<title>A &amp; B</title>\r\n"), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find("<p>hello</p>\r\n"), wxNOT_FOUND) << text;
}
} // namespace

namespace
{
// Sets up a master page with a header, a form, a placeholder and two objects beside and below it,
// and a content page of one object that names this master. The tests change the placeholder or the
// content and look at the composed result.
class MasterFrameTest : public GenerationDriverTest
{
protected:
    void SetUp() override
    {
        master = Page("master");
        header = Put<CZelvanObject>(master, wxRect(0, 0, 800, 50));
        // The form lies around the header, its member, as pages are written
        // from where their objects stand.
        form = Put<CWebForm>(master, wxRect(0, 0, 800, 50));
        // The membership is recorded on both sides, by the form's list of ids and by the header's
        // ContainerID. The composition renumbers objects, so both have to follow.
        form->MemberIds.Add(header->ObjectID);
        header->ContainerID = form->ObjectID;
        // The placeholder covers 400 by 300 from (100, 60). The content's object is positioned
        // from this corner.
        holder = Put<CWebContentPlaceHolder>(master, wxRect(100, 60, 400, 300));
        holder->Name = "Content1";
        // With this mode the placeholder has no background of its own, and without a border, image
        // or overflow setting no block is written around the content.
        holder->BackgroundMode = 2;
        // Starts at x = 500, just past the placeholder's last column at 499, so it has to move
        // when the content grows wider.
        right = Put<CZelvanObject>(master, wxRect(500, 60, 50, 50));
        // Starts below the placeholder's last row at 359, so it has to move when the content grows
        // taller.
        footer = Put<CZelvanObject>(master, wxRect(0, 400, 800, 40));
        content = Page("content");
        // The page takes part in a master frame through this flag together with the link on the
        // next line.
        content->Page.EnableMasterFrame = true;
        content->Page.MasterFrame = Link(master);
        own = Put<CZelvanObject>(content, wxRect(0, 0, 200, 100));
    }

    // Serialises the whole page, so that comparing two results covers fields no test names. It
    // relies on the kinds registered by the fixture.
    PageBytes Bytes(CZelvanPageItem* item)
    {
        bool ok = false;
        PageBytes bytes = WritePage(item->Page, &doc, &ok);
        EXPECT_TRUE(ok);
        return bytes;
    }

    // Where each object was when the generator got it.
    std::map<CZelvanObject*, SeenObject> SeenByObject()
    {
        std::map<CZelvanObject*, SeenObject> map;
        for (const SeenObject& seen : last)
            map[seen.Object] = seen;
        return map;
    }

    void Record()
    {
        // The member ids are copied inside the hook because the form has its original ids back
        // once Generate returns.
        doc.OnSave = [this](CRecordingGenerator& g, CZelvanObjectList&) {
            last = g.Seen;
            memberIds.clear();
            for (size_t i = 0; i < form->MemberIds.GetCount(); ++i)
                memberIds.push_back(form->MemberIds[i]);
        };
    }

    CZelvanPageItem* master = nullptr;
    CZelvanPageItem* content = nullptr;
    CZelvanObject* header = nullptr;
    CWebForm* form = nullptr;
    CWebContentPlaceHolder* holder = nullptr;
    CZelvanObject* right = nullptr;
    CZelvanObject* footer = nullptr;
    CZelvanObject* own = nullptr;
    std::vector<SeenObject> last;
    std::vector<int> memberIds;
};

TEST_F(MasterFrameTest, AlignmentPlacesTheContent)
{
    Record();
    // The sums use half of the width 400 and the content's last column 199. Centred: 100 + 200 -
    // 199 / 2 = 100 + 200 - 99 = 201. Right: 100 + (400 - 199) = 301.
    const std::vector<std::pair<int, int>> cases = {{0, 100}, {1, 100 + 200 - 99}, {2, 100 + 201}};
    for (const auto& c : cases)
    {
        holder->HorizontalAlign = c.first;
        Generate(content);
        auto seen = SeenByObject();
        ASSERT_TRUE(seen.count(own));
        EXPECT_EQ(seen[own].Rect, wxRect(c.second, 60, 200, 100)) << "alignment " << c.first;
        // The object was moved for the generation alone and is back at its own place.
        EXPECT_EQ(own->Rect, wxRect(0, 0, 200, 100));
    }
}

TEST_F(MasterFrameTest, ComposesMovesAndRestores)
{
    // The last column is 500 and the last row 350, against a placeholder of 400 by 300, which
    // gives the two differences.
    own->Rect = wxRect(0, 0, 501, 351); // 100 too wide, 50 too tall
    const PageBytes masterBefore = Bytes(master);
    const PageBytes contentBefore = Bytes(content);
    const int headerId = header->ObjectID;
    const int formId = form->ObjectID;
    Record();
    Generate(content);

    ASSERT_EQ(last.size(), 5u);
    // The content takes the placeholder's position in the list, and the placeholder itself is not
    // handed over.
    const std::vector<CZelvanObject*> order = {header, form, own, right, footer};
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(last[i].Object, order[i]) << i;
    auto seen = SeenByObject();
    // What lies to the right moves by the 100 columns of overhang, and what lies below moves down
    // by the 50 rows. The header above stays.
    EXPECT_EQ(seen[right].Rect, wxRect(600, 60, 50, 50));
    EXPECT_EQ(seen[footer].Rect, wxRect(0, 450, 800, 40));
    EXPECT_EQ(seen[header].Rect, wxRect(0, 0, 800, 50));
    EXPECT_EQ(seen[own].Rect, wxRect(100, 60, 501, 351));
    // Master objects are renumbered by a fixed 25000 during the composition, which keeps their ids
    // apart from the content page's.
    EXPECT_EQ(seen[header].ObjectID, headerId + 25000);
    EXPECT_EQ(seen[form].ObjectID, formId + 25000);
    // While the page is written, the master's objects belong to the content page.
    EXPECT_EQ(seen[header].PageItem, content);
    EXPECT_EQ(seen[own].PageItem, content);
    // The form's list has to name the header by its new id, or the membership would be lost in the
    // written page.
    EXPECT_EQ(memberIds, std::vector<int>({headerId + 25000}));

    // Whatever the composition changed on either page is undone, down to the stored bytes.
    EXPECT_EQ(Bytes(master), masterBefore);
    EXPECT_EQ(Bytes(content), contentBefore);
    // Checked apart from the bytes: the page an object points back to is compared directly.
    for (CZelvanObject* object : master->Page.Objects)
        EXPECT_EQ(object->PageItem, master);
    EXPECT_EQ(form->MemberIds[0], headerId);
}

TEST_F(MasterFrameTest, RestoresWhenTheGeneratorFails)
{
    own->Rect = wxRect(0, 0, 501, 351);
    const PageBytes masterBefore = Bytes(master);
    const PageBytes contentBefore = Bytes(content);
    const int headerId = header->ObjectID;
    // Throws at the point where both pages are in their composed state, after objects were moved,
    // renumbered and handed to the content page.
    doc.OnSave = [](CRecordingGenerator&, CZelvanObjectList&) { throw std::runtime_error("disk full"); };
    // The exception must reach the caller, and the checks that follow show that both pages were
    // restored on the way out.
    EXPECT_THROW(Generate(content), std::runtime_error);
    EXPECT_EQ(Bytes(master), masterBefore);
    EXPECT_EQ(Bytes(content), contentBefore);
    EXPECT_EQ(header->PageItem, master);
    EXPECT_EQ(form->MemberIds[0], headerId);
}

TEST_F(MasterFrameTest, WrappedPlaceholderGetsItsBox)
{
    // Hidden overflow, a border and a solid background each need an element around the content, so
    // an opening and a closing snippet are added.
    holder->Overflow = CWebContentPlaceHolder::OverflowHidden;
    holder->BorderWidth = 2;
    holder->BorderStyle = 2;
    holder->BorderColor = wxColour(255, 0, 0);
    holder->BackgroundMode = 0;
    holder->BackgroundColor = wxColour(0, 255, 0);
    master->Page.BackgroundColor = wxColour(9, 9, 9);
    master->Page.PageSize = wxSize(900, 700);
    master->Page.HtmlHead = "<m>";
    content->Page.HtmlHead = "<c>";
    content->Page.Title = "Content";
    content->Page.BackgroundColor = wxColour(1, 1, 1);
    // The same event goes on both pages, to show that the two lists are joined and not merged into
    // one entry.
    CEventEx event;
    event.Event = "onload";
    master->Page.Events.Add(event);
    content->Page.Events.Add(event);

    wxString head, title, colour;
    size_t events = 0;
    wxSize size;
    doc.OnSave = [&](CRecordingGenerator& g, CZelvanObjectList&) {
        // Takes the list directly instead of through Record, as this hook also reads the
        // generator's page settings.
        last = g.Seen;
        head = g.m_htmlHead;
        title = g.m_title;
        colour = g.m_pageBackgroundColor.GetAsString(wxC2S_HTML_SYNTAX);
        events = g.m_pageEvents.GetCount();
        size = wxSize(g.m_pageWidth, g.m_pageHeight);
    };
    Generate(content);

    // Header, form, opening block, content, closing block, right object and footer make seven.
    ASSERT_EQ(last.size(), 7u);
    EXPECT_EQ(last[2].ClassName, "CWebHtml");
    // The border lies outside the CSS width, so it is subtracted on both sides: 400 - 2 * 2 = 396
    // and 300 - 2 * 2 = 296.
    EXPECT_EQ(last[2].Rect, wxRect(100, 60, 396, 296));
    EXPECT_EQ(last[2].HTML,
              "<div id=\"Content1\" style=\"position:absolute;overflow:hidden;"
              "left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;"
              "border-style:solid;border-width:2px;border-color:#FF0000;"
              "background-color:#00FF00;z-index:$Z_INDEX$\">");
    EXPECT_EQ(last[3].Object, own);
    // Inside the block, positions count from the block's corner, so the content keeps its own
    // coordinates.
    EXPECT_EQ(last[3].Rect, wxRect(0, 0, 200, 100));
    EXPECT_EQ(last[4].HTML, "</div>");
    EXPECT_EQ(last[4].Rect, wxRect(0, 0, 1, 1));
    // The content page's head code goes before the master's. The title comes from the content
    // page, while colour and size come from the master.
    EXPECT_EQ(head, "<c><m>");
    EXPECT_EQ(title, "Content");
    EXPECT_EQ(colour, "#090909");
    EXPECT_EQ(events, 2u);
    EXPECT_EQ(size, wxSize(900, 700));
    // The temporary entries are gone; the master keeps its own objects only.
    EXPECT_EQ(master->Page.Objects.size(), 5u);
}

// Element ids clash in the browser whatever their letter case: a master
// page's object named like one of the page's, in any case, gets the first
// name free in every case for the generation, and its own name back after.
TEST_F(MasterFrameTest, MasterObjectsNamedLikeThePagesInAnyCaseGetFreeNames)
{
    // Taken names are S, FOOTER and footer_1. The header "s" clashes and becomes s_1; "Footer"
    // clashes, and as its _1 form is taken too, it goes on to Footer_2.
    own->Name = "S";
    Put<CZelvanObject>(content, wxRect(0, 200, 10, 10))->Name = "FOOTER";
    Put<CZelvanObject>(content, wxRect(0, 300, 10, 10))->Name = "footer_1";
    header->Name = "s";
    footer->Name = "Footer";
    right->Name = "Right";
    std::map<CZelvanObject*, wxString> names;
    doc.OnSave = [&names](CRecordingGenerator& g, CZelvanObjectList&) {
        // Names are read from the live objects inside the hook, since SeenObject does not store
        // them and the master's are restored afterwards.
        for (const SeenObject& seen : g.Seen)
            names[seen.Object] = seen.Object->Name;
    };
    Generate(content);
    EXPECT_EQ(names[own], "S");
    EXPECT_EQ(names[header], "s_1");
    EXPECT_EQ(names[footer], "Footer_2");
    EXPECT_EQ(names[right], "Right");
    EXPECT_EQ(header->Name, "s");
    EXPECT_EQ(footer->Name, "Footer");
}

TEST_F(MasterFrameTest, WithoutPlaceholderThePageIsWrittenAlone)
{
    // Remove takes the object off the page without freeing it, so it is deleted here. The member
    // is cleared because the pointer would otherwise dangle.
    doc.Remove(master, holder);
    delete holder;
    holder = nullptr;
    Record();
    Generate(content);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].Object, own);
    // A link to a missing master has the same result as a master without a placeholder: the
    // content's object alone.
    content->Page.MasterFrame = "smartlink://page99999";
    Generate(content);
    ASSERT_EQ(last.size(), 1u);
}

// A publish that writes a page without the master it names says so among
// its problems' warnings; a master with a placeholder says nothing.
TEST_F(MasterFrameTest, AMasterWithoutPlaceholderIsNamedInThePublishWarnings)
{
    {
        // The log is not passed to Generate; it collects what is reported while it exists. The
        // inner block ends its life before the second log is made.
        CPublishProblemLog problems;
        Generate(content);
        EXPECT_TRUE(problems.GetWarnings().empty());
    }
    doc.Remove(master, holder);
    delete holder;
    holder = nullptr;
    CPublishProblemLog problems;
    Generate(content);
    // The page is still published, so the message belongs to the warnings and the list of problems
    // stays empty.
    EXPECT_TRUE(problems.GetProblems().empty());
    ASSERT_EQ(problems.GetWarnings().size(), 1u);
    EXPECT_EQ(problems.GetWarnings()[0], "Page \"content.html\": Its master page \"master\" has no Content Place "
                                         "Holder, so the page is published without it.");
}
} // namespace

namespace
{
// The composition for a table of placeholder settings: the content block's
// opening markup (none when no block is written), its rectangle and where
// the content and the master objects to the right and below are put.
TEST_F(MasterFrameTest, CompositionCases)
{
    // Each row changes the placeholder or the content through its set function and lists the
    // rectangles expected afterwards. A block text of "-" followed by more means an overflow
    // style, which goes before the position instead of after the size.
    struct Case
    {
        const char* what;
        std::function<void(CWebContentPlaceHolder&, CZelvanObject&)> set;
        wxString block;   // the style between the size and the z-index; "-" for no block
        wxRect blockRect;
        wxRect ownRect;
        wxRect rightRect;
        wxRect footerRect;
    };
    // Where the right object and the footer stand when nothing has to move.
    const wxRect right0(500, 60, 50, 50);
    const wxRect footer0(0, 400, 800, 40);
    const Case cases[] = {
        {"new placeholder: solid white", [](CWebContentPlaceHolder& p, CZelvanObject&) { p.BackgroundMode = 0; },
         "background-color:#FFFFFF;", wxRect(100, 60, 400, 300), wxRect(0, 0, 200, 100), right0, footer0},
        {"transparent: no block, centred", [](CWebContentPlaceHolder& p, CZelvanObject&) { p.HorizontalAlign = 1; },
         "-", wxRect(), wxRect(201, 60, 200, 100), right0, footer0},
        {"border 2 solid",
         [](CWebContentPlaceHolder& p, CZelvanObject&) {
             // A border is enough for a block, although the background mode is still the
             // transparent one. Width 2 takes 4 off each dimension, and the width of 1 in the next
             // rows takes 2.
             p.BorderWidth = 2;
             p.BorderStyle = 2;
         },
         "border-style:solid;border-width:2px;border-color:#000000;", wxRect(100, 60, 396, 296),
         wxRect(0, 0, 200, 100), right0, footer0},
        {"dotted",
         [](CWebContentPlaceHolder& p, CZelvanObject&) {
             p.BorderWidth = 1;
             p.BorderStyle = 0;
         },
         "border-style:dotted;border-width:1px;border-color:#000000;", wxRect(100, 60, 398, 298),
         wxRect(0, 0, 200, 100), right0, footer0},
        {"outset",
         [](CWebContentPlaceHolder& p, CZelvanObject&) {
             p.BorderWidth = 1;
             p.BorderStyle = 7;
         },
         "border-style:outset;border-width:1px;border-color:#000000;", wxRect(100, 60, 398, 298),
         wxRect(0, 0, 200, 100), right0, footer0},
        {"hidden overflow keeps its size, nothing moves",
         [](CWebContentPlaceHolder& p, CZelvanObject& own) {
             // The content is larger than the placeholder, but hidden or scrolling overflow keeps
             // it inside, so the block stays at 400 by 300 and its neighbours stay put.
             p.Overflow = 1;
             own.Rect = wxRect(0, 0, 501, 351);
         },
         "-overflow:hidden;", wxRect(100, 60, 400, 300), wxRect(0, 0, 501, 351), right0, footer0},
        {"scroll writes auto",
         [](CWebContentPlaceHolder& p, CZelvanObject& own) {
             p.Overflow = 2;
             own.Rect = wxRect(0, 0, 501, 351);
         },
         "-overflow:auto;", wxRect(100, 60, 400, 300), wxRect(0, 0, 501, 351), right0, footer0},
        {"wider and taller without a block",
         [](CWebContentPlaceHolder& p, CZelvanObject& own) {
             // The content's last column 500 is beyond the width 400, so right alignment would
             // give a negative shift. The content starts at the placeholder's left edge and pushes
             // its neighbours.
             p.HorizontalAlign = 2;
             own.Rect = wxRect(0, 0, 501, 351);
         },
         "-", wxRect(), wxRect(100, 60, 501, 351), wxRect(600, 60, 50, 50), wxRect(0, 450, 800, 40)},
        {"wider and taller with a block",
         [](CWebContentPlaceHolder& p, CZelvanObject& own) {
             // Here the block itself grows to 500 by 350, the content's last column and row, and
             // the neighbours move by the same 100 and 50.
             p.BackgroundMode = 0;
             own.Rect = wxRect(0, 0, 501, 351);
         },
         "background-color:#FFFFFF;", wxRect(100, 60, 500, 350), wxRect(0, 0, 501, 351), wxRect(600, 60, 50, 50),
         wxRect(0, 450, 800, 40)},
        {"right: W 300, Rx 199 shifts by 101",
         [](CWebContentPlaceHolder& p, CZelvanObject&) {
             // 300 - 199 = 101, which puts the content at 100 + 101 = 201.
             p.Rect = wxRect(100, 60, 300, 300);
             p.HorizontalAlign = 2;
         },
         "-", wxRect(), wxRect(201, 60, 200, 100), right0, footer0},
        {"centre: W 100, Rx 51 shifts by 25",
         [](CWebContentPlaceHolder& p, CZelvanObject& own) {
             // Half the width is 50 and half the last column 51 is 25 in whole numbers, so the
             // shift is 50 - 25 = 25 and the content starts at 125.
             p.Rect = wxRect(100, 60, 100, 300);
             p.HorizontalAlign = 1;
             own.Rect = wxRect(0, 0, 52, 10);
         },
         "-", wxRect(), wxRect(125, 60, 52, 10), right0, footer0},
        {"hidden placeholder",
         [](CWebContentPlaceHolder& p, CZelvanObject&) {
             p.BackgroundMode = 0;
             // A hidden placeholder is still written, with its visibility set on the block that
             // holds the content.
             p.Visible = false;
         },
         "visibility:hidden;background-color:#FFFFFF;", wxRect(100, 60, 400, 300), wxRect(0, 0, 200, 100), right0,
         footer0},
        {"web image, hostile address",
         [](CWebContentPlaceHolder& p, CZelvanObject&) {
             // The quote and the space have to be percent-encoded, or the quote would end the
             // style attribute and the rest would be read as another attribute. The image alone
             // calls for a block here, as the background mode stays transparent.
             p.BackgroundImage = "http://e.org/a.png\" onclick=\"x";
             p.Repeat = 3;
             p.HorizontalAlignment = 2;
             p.VerticalAlignment = 1;
         },
         "background-image:url(http://e.org/a.png%22%20onclick=%22x);background-repeat:no-repeat;"
         "background-position:right center;",
         wxRect(100, 60, 400, 300), wxRect(0, 0, 200, 100), right0, footer0},
    };
    const PageBytes masterBefore = Bytes(master);
    const PageBytes contentBefore = Bytes(content);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The rows share one placeholder and set just what they need, so the rest is put back to
        // the starting state first.
        holder->Rect = wxRect(100, 60, 400, 300);
        holder->BackgroundMode = 2;
        holder->BorderWidth = 0;
        holder->BorderStyle = 2;
        holder->Overflow = 0;
        holder->HorizontalAlign = 0;
        holder->Visible = true;
        holder->BackgroundImage.clear();
        holder->Repeat = holder->HorizontalAlignment = holder->VerticalAlignment = 0;
        own->Rect = wxRect(0, 0, 200, 100);
        c.set(*holder, *own);
        // Taken after set has run, because the composition has to restore the row's values and not
        // the fixture's.
        const wxRect holderRect = holder->Rect;
        const wxRect ownRect = own->Rect;
        // Record installs a fresh hook, and last is overwritten by the generation that follows.
        Record();
        Generate(content);
        auto seen = SeenByObject();
        EXPECT_EQ(seen[own].Rect, c.ownRect);
        EXPECT_EQ(seen[right].Rect, c.rightRect);
        EXPECT_EQ(seen[footer].Rect, c.footerRect);
        const bool block = c.block != "-";
        // Five entries are there even without a block, which makes the indexes 2 and 4 below
        // valid.
        ASSERT_GE(last.size(), 5u);
        // Index 2 is the opening snippet when a block is written, and the content's own object
        // otherwise.
        EXPECT_EQ(last[2].ClassName, block ? "CWebHtml" : "CZelvanObject");
        if (block)
        {
            wxString style = c.block;
            wxString overflow;
            // The mark is cut off and the remaining text moves to the overflow place, leaving the
            // later part of the style empty.
            if (style.StartsWith("-"))
            {
                overflow = style.Mid(1);
                style.clear();
            }
            EXPECT_EQ(last[2].HTML, "<div id=\"Content1\" style=\"position:absolute;" + overflow
                                        + "left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;" + style
                                        + "z-index:$Z_INDEX$\">")
                << last[2].HTML.ToStdString();
            EXPECT_EQ(last[2].Rect, c.blockRect);
            EXPECT_EQ(last[4].HTML, "</div>");
        }
        EXPECT_EQ(holder->Rect, holderRect);
        EXPECT_EQ(own->Rect, ownRect);
    }
    // Every case put both pages back.
    holder->Rect = wxRect(100, 60, 400, 300);
    holder->BackgroundMode = 2;
    holder->BorderWidth = 0;
    holder->BorderStyle = 2;
    holder->Overflow = 0;
    holder->HorizontalAlign = 0;
    holder->Visible = true;
    holder->BackgroundImage.clear();
    holder->Repeat = holder->HorizontalAlignment = holder->VerticalAlignment = 0;
    own->Rect = wxRect(0, 0, 200, 100);
    EXPECT_EQ(Bytes(master), masterBefore);
    EXPECT_EQ(Bytes(content), contentBefore);
}

// A master object whose name a content object has is renamed while the page
// is composed, and has its name back afterwards.
TEST_F(MasterFrameTest, NoElementIdTwice)
{
    own->Name = "Footer";
    footer->Name = "Footer";
    holder->Name = "Content1";
    // Here the next free name is held by another object of the master page, so the search has to
    // consider both pages: Footer_1 is taken and Footer_2 is used.
    right->Name = "Footer_1";
    wxString seenFooter, seenRight;
    doc.OnSave = [&](CRecordingGenerator&, CZelvanObjectList&) {
        // Read inside the hook, as the temporary name is gone once Generate returns.
        seenFooter = footer->Name;
        seenRight = right->Name;
    };
    Generate(content);
    EXPECT_EQ(seenFooter, "Footer_2");
    // No object of the content page has this name, so it is not changed.
    EXPECT_EQ(seenRight, "Footer_1");
    EXPECT_EQ(footer->Name, "Footer");
    EXPECT_EQ(own->Name, "Footer");
}
} // namespace
