/*
 * Exercises CZelvanPage from construction through storage, assignment and queries. Storage tests
 * turn a page into bytes with WritePage, sometimes patch those bytes with ReplaceBytes, and load
 * them with ReadPage, so the byte layout itself is under test as well as the values. Assignment
 * tests copy one page onto another, first standing alone and then inside a CZelvanDoc, which then
 * takes part in placing the cloned objects. The last tests ask pages about their objects, events,
 * assets and embedded pages. The fixture supplies the document, whose project path decides how
 * file names are stored.
 */
#include "PageTestSupport.h"

#include "app/ZelvanApp.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/ArchivedBounds.h"
#include "objects/containers/WebEmbeddedPage.h"
#include "objects/forms/WebRecaptcha.h"
#include "objects/menus/WebTextMenu.h"
#include "objects/text/WebText.h"
#include "support/LogCapture.h"
#include "support/TestSupport.h"

#include <climits>
#include <memory>

// The record stores each object's class name and reading creates the object from that name, so the
// class needs wxWidgets run-time class information. The macro defines static data, so it must
// appear in just one source file.
wxIMPLEMENT_DYNAMIC_CLASS(CPageTestObject, CZelvanObject);

namespace
{
// GoogleTest builds a new fixture for each test, so pages added to the document or kinds
// unregistered through m_kinds in one test do not reach the next through these members.
class ZelvanPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_doc = std::make_unique<CZelvanDoc>();
        // The folder part matters: FillPage puts its images below the same folder, so
        // /tmp/orvelle-page-test/img/bg.png is written as img/bg.png.
        m_doc->ProjectPath = "/tmp/orvelle-page-test/site.zlv";
    }

    // Declared before m_doc, so it is destroyed after the document. One test unregisters the kinds
    // early to make writing fail.
    PageTestKinds m_kinds;
    std::unique_ptr<CZelvanDoc> m_doc;
};

// Fields other than these three keep their CEventEx defaults; a caller that needs a script sets it
// on the event afterwards.
CEventEx MakePageEvent(const wxString& name, int action, const wxString& target)
{
    CEventEx event;
    event.Event = name;
    event.Action = action;
    event.Target = target;
    return event;
}

// A page with something in every kind of field.
void FillPage(CZelvanPage& page)
{
    // Values differ from the constructor's defaults, so a field that is lost on the way shows up
    // as a difference instead of matching by chance.
    page.Title = "Welcome";
    page.BackgroundColor = wxColour(10, 20, 30);
    page.LinkColorHover = wxColour(1, 2, 3);
    page.UnderlineMode = 2;
    page.BackgroundImage = "/tmp/orvelle-page-test/img/bg.png";
    page.FavoritesIcon = "/tmp/orvelle-page-test/favicon.ico";
    page.PageSize = wxSize(1200, 900);
    page.AutomaticPageSize = false;
    page.HtmlHead = "<meta name=\"x\">";
    page.HtmlInsideBody = "onload=\"init()\"";
    page.HtmlAfterBody = "<div>after</div>";
    page.HtmlBeforeBodyEnd = "<script>end()</script>";
    page.HtmlStartOfPage = "<?php session_start(); ?>";
    page.HtmlEndOfPage = "<!-- end -->";
    page.Keywords = "one, two";
    page.ExcludeFromSiteMap = true;
    page.ReservedText = "index";
    // The milliseconds are set too, so a record that kept whole seconds only would fail the
    // comparison of LastChanged after reading.
    page.LastChanged = wxDateTime(15, wxDateTime::Mar, 2021, 10, 20, 30, 400);
    page.MasterFrame = "smartlink://page00003";
    page.OverflowY = 4;
    page.Guides.Add(CGuideLine(true, 120, false));
    page.Guides.Add(CGuideLine(false, 640, true));
    page.Events.Add(MakePageEvent("onload", CEventEx::ActionShow, "Banner"));
    page.Events.Add(MakePageEvent("onunload", CEventEx::ActionJavascript, ""));
    // The script is set on the element already in the array, which is why this line must directly
    // follow the Add of the onunload event.
    page.Events.Last().Script = "bye();";

    page.Objects.push_back(MakeObject("Box1", wxRect(10, 20, 100, 50), 0));
    page.Objects.push_back(MakeObject("Box2", wxRect(200, 20, 80, 80), 1));
    // back() is Box2 here. This event belongs to an object, not to the page, so the round trip
    // also covers events nested inside an object's data.
    page.Objects.back()->Events.Add(MakePageEvent("onclick", CEventEx::ActionHide, "Box1"));
    // A derived kind with a field of its own. Extra survives only if the record names the derived
    // class and both writing and reading go through its own serialization.
    auto* custom = new CPageTestObject(wxRect(5, 5, 30, 30));
    custom->Name = "Custom1";
    custom->ObjectID = 2;
    custom->Extra = "kept";
    page.Objects.push_back(custom);
}
} // namespace

TEST_F(ZelvanPageTest, NewPageHasTheDocumentedDefaults)
{
    // Taken before the page is constructed, so LastChanged can be checked against it. The later
    // check allows one second of slack for clocks read at different precision.
    const wxDateTime before = wxDateTime::Now();
    CZelvanPage page;

    EXPECT_EQ(page.PageItem, nullptr);
    EXPECT_EQ(page.ParentDocument, nullptr);
    EXPECT_EQ(page.UnderlineMode, 1);
    EXPECT_EQ(page.LinkColorVisited, wxColour(128, 0, 128));
    EXPECT_EQ(page.LinkColor, wxColour(0, 0, 255));
    EXPECT_EQ(page.LinkColorActive, wxColour(255, 0, 0));
    EXPECT_EQ(page.LinkColorHover, wxColour(0, 0, 255));
    EXPECT_EQ(page.DefaultTextColor, wxColour(0, 0, 0));
    EXPECT_EQ(page.BackgroundColor, wxColour(255, 255, 255));
    EXPECT_EQ(page.Title, "Untitled Page");
    EXPECT_EQ(page.GradientColor, wxColour(255, 255, 255));
    EXPECT_EQ(page.PageSize, wxSize(994, 768));
    EXPECT_TRUE(page.AutomaticPageSize);
    EXPECT_EQ(page.FontName, "Arial");
    EXPECT_EQ(page.FontSize, 10);
    EXPECT_EQ(page.BackgroundSoundLoop, -1);
    EXPECT_EQ(page.FileExtension, "html");
    EXPECT_EQ(page.Generator, "Orvelle - https://www.orvelle.org");
    EXPECT_EQ(page.RecordVersion, 168);
    EXPECT_EQ(page.CharacterSet, "ISO-8859-1");
    EXPECT_EQ(page.SiteMapPriority, 5);
    EXPECT_EQ(page.SiteMapChangeFrequency, 4);
    EXPECT_EQ(page.DocumentType, 1);
    EXPECT_EQ(page.BackgroundMode, 0);
    EXPECT_EQ(page.Robots, 0);
    EXPECT_EQ(page.Delay, 0);
    EXPECT_FALSE(page.ExcludeFromSiteMap);
    EXPECT_FALSE(page.HtmlModified);
    EXPECT_FALSE(page.EnableMasterFrame);
    EXPECT_TRUE(page.ReservedText.empty());
    EXPECT_TRUE(page.HtmlHead.empty());
    EXPECT_TRUE(page.Objects.empty());
    EXPECT_TRUE(page.Guides.IsEmpty());
    EXPECT_TRUE(page.Events.IsEmpty());
    EXPECT_TRUE(page.LastChanged.IsValid());
    EXPECT_FALSE(page.LastChanged.IsEarlierThan(before - wxTimeSpan::Seconds(1)));
    EXPECT_TRUE(page.UndoList.empty());
    EXPECT_TRUE(page.RedoList.empty());

    // A guide made without arguments has position -1, which keeps it apart from a guide placed at
    // 0.
    const CGuideLine guide;
    EXPECT_TRUE(guide.Horizontal);
    EXPECT_EQ(guide.Position, -1);
    EXPECT_FALSE(guide.Locked);
}

// Pins the file format. The numbers at the right count the fields, 72 in total; adding, dropping
// or moving one shifts what follows, and the whole comparison fails.
TEST_F(ZelvanPageTest, NewPageWritesTheExactRecord)
{
    CZelvanPage page;
    // The constructor stamps the current time, so without a fixed date the bytes would differ on
    // each run. March appears as 2 in the expected record because wxDateTime counts months from
    // zero.
    page.LastChanged = wxDateTime(15, wxDateTime::Mar, 2021, 10, 20, 30, 400);

    PageArchiveBytes expected;
    expected.Preamble()
        .Int(168).String(u"Untitled Page")                               // 1-2
        .Colour(255, 255, 255).Colour(0, 0, 0).Colour(0, 0, 255)         // 3-5
        .Colour(128, 0, 128).Colour(255, 0, 0).Colour(0, 0, 255)         // 6-8
        .Int(1).String(u"").IntPair(994, 768).String(u"Arial").Int(10)   // 9-13
        .String(u"").String(u"").String(u"")                             // 14-16
        .String(u"").String(u"").String(u"").String(u"")                 // 17-20
        .Int(0)                                                          // 21
        .String(u"").String(u"").String(u"").String(u"html")             // 22-25
        .String(u"").Int(-1).Bool(false).String(u"ISO-8859-1")           // 26-29
        .Int(0).String(u"Orvelle - https://www.orvelle.org")             // 30-31
        .Bool(false).Bool(false).String(u"").Bool(false)                 // 32-35
        .Int(0).Int(0).Int(0).Int(0).Int(0).Bool(false)                  // 36-41
        .Int(0)                                                          // 42
        .Bool(false).Bool(false).Bool(false).Bool(false)                 // 43-46
        .String(u"").Int(0).String(u"").Int(5).Int(4)                    // 47-51
        .Time(15, 2, 2021, 10, 20, 30, 400)                              // 52
        .Bool(false).Bool(false).Bool(false).String(u"").Int(0)          // 53-57
        .Colour(255, 255, 255).Int(0).Int(1).String(u"")                 // 58-61
        .Bool(false).Bool(false).Int(0).Int(0)                           // 62-65
        .String(u"").String(u"").Bool(false).Bool(false)                 // 66-69
        .Int(0).Int(0).Int(0);                                           // 70-72

    bool ok = false;
    EXPECT_EQ(WritePage(page, m_doc.get(), &ok), expected.Get());
    EXPECT_TRUE(ok);
}

TEST_F(ZelvanPageTest, SmallPageRoundTripsByteForByte)
{
    CZelvanPage page;
    FillPage(page);
    bool ok = false;
    const PageBytes written = WritePage(page, m_doc.get(), &ok);
    ASSERT_TRUE(ok);

    // File names are stored relative to the project folder.
    PageArchiveBytes relative;
    relative.String(u"img/bg.png");
    EXPECT_NE(std::search(written.begin(), written.end(), relative.Get().begin(), relative.Get().end()),
              written.end());

    // Read into a page that holds something else already: the record
    // replaces all of it.
    CZelvanPageItem item;
    // The links to the item and the document are not part of the record. They are set before
    // reading because the objects that are read take theirs from here, as the loop at the end
    // checks.
    CZelvanPage& read = item.Page;
    read.PageItem = &item;
    read.ParentDocument = m_doc.get();
    read.Title = "Old";
    read.Objects.push_back(MakeObject("Old1", wxRect(0, 0, 5, 5), 7));
    read.Guides.Add(CGuideLine(true, 1));
    read.Events.Add(MakePageEvent("onclick", 0, "Old1"));
    ASSERT_TRUE(ReadPage(read, written, m_doc.get()));

    // Writing the page again compares the fields that have no check of their own below. It cannot
    // tell whether a value landed in the right member if reading and writing swap two alike, so
    // the direct checks are needed too.
    EXPECT_EQ(WritePage(read, m_doc.get()), written);

    EXPECT_EQ(read.Title, "Welcome");
    // Reading puts the project folder back in front of the stored img/bg.png, so the page in
    // memory holds a full path again.
    EXPECT_EQ(read.BackgroundImage, "/tmp/orvelle-page-test/img/bg.png");
    EXPECT_EQ(read.FavoritesIcon, "/tmp/orvelle-page-test/favicon.ico");
    EXPECT_EQ(read.PageSize, wxSize(1200, 900));
    EXPECT_FALSE(read.AutomaticPageSize);
    EXPECT_EQ(read.HtmlStartOfPage, "<?php session_start(); ?>");
    EXPECT_EQ(read.HtmlEndOfPage, "<!-- end -->");
    EXPECT_TRUE(read.ExcludeFromSiteMap);
    EXPECT_EQ(read.LastChanged, page.LastChanged);
    EXPECT_EQ(read.PageItem, &item);
    EXPECT_EQ(read.ParentDocument, m_doc.get());

    ASSERT_EQ(read.Guides.GetCount(), 2u);
    EXPECT_EQ(read.Guides[0], CGuideLine(true, 120, false));
    EXPECT_EQ(read.Guides[1], CGuideLine(false, 640, true));
    ASSERT_EQ(read.Events.GetCount(), 2u);
    EXPECT_EQ(read.Events[0].Target, "Banner");
    EXPECT_EQ(read.Events[1].Script, "bye();");

    ASSERT_EQ(read.Objects.size(), 3u);
    EXPECT_EQ(read.Objects[0]->Name, "Box1");
    EXPECT_EQ(read.Objects[1]->Rect, wxRect(200, 20, 80, 80));
    EXPECT_EQ(read.Objects[1]->Events.GetCount(), 1u);
    // The cast gives null if reading created a plain CZelvanObject, so it proves that the class
    // name in the record chose the type.
    auto* custom = dynamic_cast<CPageTestObject*>(read.Objects[2]);
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->Extra, "kept");
    for (CZelvanObject* object : read.Objects)
    {
        EXPECT_EQ(object->PageItem, &item);
        EXPECT_EQ(object->Document, m_doc.get());
    }
}

// The page's size and font size are held to their ranges: the font size
// becomes that of the objects drawn on the page.
TEST_F(ZelvanPageTest, ReadingHoldsSizesAdjustsFixedFlagAndKeepsTheSecondSiteMapCopy)
{
    // One row gives the values put into the record and the values expected after reading. The two
    // exclude flags stand for the two copies of the same setting that the record holds.
    struct Case
    {
        const char* what;
        wxSize storedSize;
        int fixedFlag;
        bool firstExclude;
        bool secondExclude;
        wxSize readSize;
        bool readAutomatic;
        int storedFontSize;
        int readFontSize;
    };
    // Sizes stop at 32767: 40000 becomes 32767 while 500 stays, and 32768 is the first value over
    // the limit. Font sizes are cut at both ends, so INT_MAX gives MaxArchivedFontSize, and
    // INT_MIN and -1 give 0. Flags 1, 7 and -1 turn the automatic size off; only 0 leaves it on.
    const Case cases[] = {
        {"wide page clamped", wxSize(40000, 500), 0, false, false, wxSize(32767, 500), true, 12, 12},
        {"both dimensions clamped", wxSize(32768, 99999), 1, true, true, wxSize(32767, 32767), false, INT_MAX,
         MaxArchivedFontSize},
        {"any non-zero flag is fixed size", wxSize(800, 600), 7, false, true, wxSize(800, 600), false, INT_MIN, 0},
        {"second copy clears", wxSize(800, 600), -1, true, false, wxSize(800, 600), false, -1, 0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        CZelvanPage page;
        page.PageSize = test.storedSize;
        page.FontSize = test.storedFontSize;
        // An automatic size is stored as flag 0, which is the value the replacement below looks
        // for. X-MARK and the numbers 3, 4 and 99 are landmarks that make the two places findable
        // in the bytes.
        page.AutomaticPageSize = true;
        page.CharacterSet = "X-MARK";
        page.ExcludeFromSiteMap = test.firstExclude;
        page.OverflowX = 3;
        page.OverflowY = 4;
        page.ReservedNumber = 99;
        PageBytes bytes = WritePage(page, m_doc.get());

        // The stored fixed-size flag follows the character set; the second
        // site-map copy comes right before the last three numbers.
        ASSERT_TRUE(ReplaceBytes(bytes, PageArchiveBytes().String(u"X-MARK").Int(0).Get(),
                                 PageArchiveBytes().String(u"X-MARK").Int(test.fixedFlag).Get()));
        // Writing stores the same value in both copies, so only the second is changed here. In the
        // last row the first copy stays true and the second becomes false, and the page reads as
        // false.
        ASSERT_TRUE(ReplaceBytes(bytes, PageArchiveBytes().Bool(test.firstExclude).Int(3).Int(4).Int(99).Get(),
                                 PageArchiveBytes().Bool(test.secondExclude).Int(3).Int(4).Int(99).Get()));
        // The stored record version is not used.
        ASSERT_TRUE(ReplaceBytes(bytes, PageArchiveBytes().Int(168).Get(), PageArchiveBytes().Int(5).Get()));

        CZelvanPage read;
        ASSERT_TRUE(ReadPage(read, bytes, m_doc.get()));
        EXPECT_EQ(read.PageSize, test.readSize);
        EXPECT_EQ(read.FontSize, test.readFontSize);
        EXPECT_EQ(read.AutomaticPageSize, test.readAutomatic);
        EXPECT_EQ(read.ExcludeFromSiteMap, test.secondExclude);
        // The bytes now hold version 5, yet the page keeps the 168 it was constructed with.
        EXPECT_EQ(read.RecordVersion, 168);
    }
}

// Reading is all or nothing: a record that fails at any of the tested points must leave the page's
// properties, objects and guides untouched, and must log an error.
TEST_F(ZelvanPageTest, RecordThatCannotBeReadWholeLeavesThePageAsItWas)
{
    CZelvanPage source;
    FillPage(source);
    const PageBytes good = WritePage(source, m_doc.get());
    const PageBytes baseName = PageArchiveBytes().String(u"CZelvanObject").Get();

    struct Case
    {
        const char* what;
        PageBytes bytes;
        const char* logged; // part of the error text, or null
    };
    std::vector<Case> cases;
    // The result of ReplaceBytes is not checked here. If the name were not found, the record would
    // stay good, ReadPage would succeed and the case would fail on that.
    auto withClassName = [&](const std::u16string& name) {
        PageBytes bytes = good;
        ReplaceBytes(bytes, baseName, PageArchiveBytes().String(name).Get());
        return bytes;
    };
    cases.push_back({"unknown class name", withClassName(u"CNoSuchKind"), "CNoSuchKind"});
    // Being known to wxWidgets is not enough: the named class must also derive from CZelvanObject.
    // wxObject in the next case is a base of the page objects, so it fails the same test from the
    // other direction.
    cases.push_back({"toolkit class that is no page object", withClassName(u"CGuideLine"), "CGuideLine"});
    cases.push_back({"the toolkit's root class", withClassName(u"wxObject"), "wxObject"});
    // With null as the expected text, the case only requires that some error is logged.
    cases.push_back({"empty class name", withClassName(u""), nullptr});
    {
        PageBytes bytes = good;
        // The object count follows the keywords, so the pair is searched for together; a bare 3
        // could match elsewhere. The count goes from 3 to the largest signed 32-bit value while
        // the data still holds three objects.
        ReplaceBytes(bytes, PageArchiveBytes().String(u"one, two").Int(3).Get(),
                     PageArchiveBytes().String(u"one, two").Int(0x7fffffff).Get());
        cases.push_back({"object count far beyond the data", bytes, nullptr});
    }
    {
        PageBytes bytes = good;
        ReplaceBytes(bytes, PageArchiveBytes().String(u"one, two").Int(3).Get(),
                     PageArchiveBytes().String(u"one, two").Int(-1).Get());
        cases.push_back({"negative object count", bytes, nullptr});
    }
    // The cuts run from the first few bytes to a single missing byte at the end. In that last case
    // nearly the whole record has been read before the failure, so values must not remain in the
    // page from a partial read.
    for (size_t cut : {size_t(8), size_t(40), good.size() / 2, good.size() - 1})
        cases.push_back({"truncated record", PageBytes(good.begin(), good.begin() + cut), nullptr});

    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        CZelvanPage page;
        page.Title = "Before";
        page.PageSize = wxSize(10, 10);
        CZelvanObject* kept = MakeObject("Kept", wxRect(1, 1, 5, 5), 0);
        page.Objects.push_back(kept);
        page.Guides.Add(CGuideLine(false, 33));

        LogCapture log;
        EXPECT_FALSE(ReadPage(page, test.bytes, m_doc.get()));
        EXPECT_EQ(page.Title, "Before");
        EXPECT_EQ(page.PageSize, wxSize(10, 10));
        ASSERT_EQ(page.Objects.size(), 1u);
        // Compares pointers, so the original object must still be there; an equal copy would not
        // do.
        EXPECT_EQ(page.Objects[0], kept);
        ASSERT_EQ(page.Guides.GetCount(), 1u);
        EXPECT_EQ(page.Guides[0].Position, 33);
        EXPECT_TRUE(page.Events.IsEmpty());
        // An assertion that stops the test, because the next check reads the first error.
        ASSERT_FALSE(log.Errors().IsEmpty());
        if (test.logged)
            EXPECT_NE(log.Errors()[0].Find(test.logged), wxNOT_FOUND) << log.Errors()[0];
    }
}

// The object is created while its kind is still registered and the kind is withdrawn before
// writing. Writing must then report failure and name the class, since a record with that name
// could not be read back.
TEST_F(ZelvanPageTest, WritingAnObjectOfAnUnregisteredKindFails)
{
    CZelvanPage page;
    page.Objects.push_back(new CPageTestObject(wxRect(0, 0, 10, 10)));
    m_kinds.Unregister();

    LogCapture log;
    // Starts as true, so the check passes only if WritePage sets it to false itself.
    bool ok = true;
    WritePage(page, m_doc.get(), &ok);
    EXPECT_FALSE(ok);
    ASSERT_FALSE(log.Errors().IsEmpty());
    EXPECT_NE(log.Errors()[0].Find("CPageTestObject"), wxNOT_FOUND);
}

// Assignment treats its parts differently: guides and events replace those of the target, while
// cloned objects are added behind the ones already there. Two objects plus three clones give five.
TEST_F(ZelvanPageTest, AssignmentCopiesPropertiesAndClonesObjectsOnTop)
{
    CZelvanPage source;
    FillPage(source);
    // One of the two fields that assignment leaves alone here. The other is ReservedText, which is
    // "index" in the source and must stay "target".
    source.ReservedFlagC = true;

    CZelvanPage target;
    target.ReservedText = "target";
    CZelvanObject* first = MakeObject("Mine1", wxRect(0, 0, 10, 10), 0);
    CZelvanObject* second = MakeObject("Mine2", wxRect(0, 0, 10, 10), 1);
    target.Objects.push_back(first);
    target.Objects.push_back(second);
    target.Guides.Add(CGuideLine(true, 5));

    target = source;

    EXPECT_EQ(target.Title, "Welcome");
    EXPECT_EQ(target.PageSize, source.PageSize);
    EXPECT_EQ(target.HtmlHead, source.HtmlHead);
    EXPECT_EQ(target.LastChanged, source.LastChanged);
    EXPECT_EQ(target.ReservedText, "target");
    EXPECT_FALSE(target.ReservedFlagC);
    // HtmlModified is false in the source, so assignment sets it itself rather than copying it.
    EXPECT_TRUE(target.HtmlModified);
    EXPECT_TRUE(target.PublishHtmlPending);
    EXPECT_TRUE(target.PublishSoundPending);

    // Two guides, not three: the target's own guide at position 5 is gone.
    ASSERT_EQ(target.Guides.GetCount(), 2u);
    EXPECT_NE(&target.Guides[0], &source.Guides[0]);
    EXPECT_EQ(target.Guides[1], source.Guides[1]);
    ASSERT_EQ(target.Events.GetCount(), 2u);
    EXPECT_EQ(target.Events[1].Script, "bye();");

    ASSERT_EQ(target.Objects.size(), 5u);
    EXPECT_EQ(target.Objects[0], first);
    EXPECT_EQ(target.Objects[1], second);
    // Clones keep the source's order and start at index 2, behind Mine1 and Mine2. The pointers
    // must differ, or two pages would share one object.
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_NE(target.Objects[2 + i], source.Objects[i]);
        EXPECT_EQ(target.Objects[2 + i]->Name, source.Objects[i]->Name);
        EXPECT_EQ(target.Objects[2 + i]->Rect, source.Objects[i]->Rect);
    }

    const size_t before = target.Objects.size();
    // Going through a reference avoids compiler warnings about self-assignment. Because assignment
    // appends clones, a page assigned to itself without a guard would grow from five objects to
    // ten.
    CZelvanPage& self = target;
    target = self;
    EXPECT_EQ(target.Objects.size(), before);
}

TEST_F(ZelvanPageTest, AssignmentInsideTheSitePlacesClonesThroughTheDocument)
{
    wxString name = "copy";
    const int id = m_doc->AddPage(name, -1);
    CZelvanPageItem* item = m_doc->FindPageID(id);
    ASSERT_NE(item, nullptr);
    CZelvanPage& page = item->Page;
    // AddPage must already have linked the page to its item and document; assignment relies on
    // these links to place the clones.
    ASSERT_EQ(page.PageItem, item);
    ASSERT_EQ(page.ParentDocument, m_doc.get());
    // Pushed straight into the list, so the document does not see the object and its links are set
    // by hand.
    page.Objects.push_back(MakeObject("Box1", wxRect(0, 0, 10, 10), 0));
    page.Objects.back()->PageItem = item;
    page.Objects.back()->Document = m_doc.get();

    CZelvanPage source;
    FillPage(source);
    page = source;

    ASSERT_EQ(page.Objects.size(), 4u);
    for (size_t i = 0; i < 3; ++i)
    {
        // Index 0 is the page's own Box1. The first clone is also called Box1, and its name and ID
        // are still expected unchanged, so placing a clone must not renumber or rename it.
        CZelvanObject* clone = page.Objects[1 + i];
        EXPECT_EQ(clone->Name, source.Objects[i]->Name);
        EXPECT_EQ(clone->ObjectID, source.Objects[i]->ObjectID);
        EXPECT_EQ(clone->PageItem, item);
        EXPECT_EQ(clone->Document, m_doc.get());
    }
}

// A page copied within the site (Clone Page, a page from a template) places
// its objects through the document: a CAPTCHA makes the copy a PHP page,
// whatever the original's extension says; other objects leave it as it is.
TEST_F(ZelvanPageTest, ACopiedPageWithACaptchaBecomesAPhpPage)
{
    REQUIRE_DISPLAY();
    const struct
    {
        bool captcha;
        const char* extension;
        const char* copied;
    } cases[] = {{true, "html", "php"}, {true, "php", "php"}, {false, "html", "html"}, {false, "htm", "htm"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.extension) + (c.captcha ? " with a CAPTCHA" : ""));
        wxString name = "original";
        // The four cases share one document and reuse the same page names, so pages are looked up
        // by the ID that AddPage returns, not by name.
        CZelvanPageItem* original = m_doc->FindPageID(m_doc->AddPage(name, -1));
        if (c.captcha)
            m_doc->Add(original, new CWebRecaptcha(wxRect(10, 10, 318, 129)));
        m_doc->Add(original, new CWebText(wxRect(10, 200, 100, 20)));
        // Set after the objects are added, because placing a CAPTCHA changes the extension. Set
        // earlier, the "html" case would start out as "php" and prove nothing about copying.
        original->Page.FileExtension = c.extension;

        name = "copy";
        // The pointer to the original stays in use after this second AddPage, so the document must
        // not move existing page items when it adds one.
        CZelvanPageItem* copy = m_doc->FindPageID(m_doc->AddPage(name, -1));
        copy->Page = original->Page;
        EXPECT_EQ(copy->Page.Objects.size(), c.captcha ? 2u : 1u);
        EXPECT_EQ(copy->Page.FileExtension, c.copied);
        EXPECT_EQ(original->Page.FileExtension, c.extension);
    }
}

TEST_F(ZelvanPageTest, QueriesOverTheObjects)
{
    CZelvanPage page;
    auto* plain = new CPageTestObject(wxRect(0, 0, 10, 10));
    auto* themed = new CPageTestObject(wxRect(0, 0, 10, 10));
    themed->Theme = "Blue";
    auto* last = new CPageTestObject(wxRect(0, 0, 10, 10));
    last->Theme = "Red";
    // Order matters for GetTheme: it passes over the first object, which has no theme, and returns
    // "Blue" from the second without reaching "Red".
    page.Objects = {plain, themed, last};
    EXPECT_EQ(page.GetTheme(), "Blue");

    EXPECT_TRUE(page.HasObject(wxCLASSINFO(CPageTestObject)));
    // A base class counts as a match, so asking for CZelvanObject finds the derived test objects.
    EXPECT_TRUE(page.HasObject(wxCLASSINFO(CZelvanObject)));
    EXPECT_FALSE(page.HasObject(wxCLASSINFO(CWebText)));

    // Only the actions asked about are looked for.
    const unsigned asked = 1u << CEventEx::ActionAnimate | 1u << CEventEx::ActionMove;
    EXPECT_FALSE(page.GetNeeds(asked).HasEventAction(CEventEx::ActionAnimate));
    themed->Events.Add(MakePageEvent("onclick", CEventEx::ActionAnimate, "x"));
    EXPECT_TRUE(page.GetNeeds(asked).HasEventAction(CEventEx::ActionAnimate));
    EXPECT_FALSE(page.GetNeeds(0).HasEventAction(CEventEx::ActionAnimate));
    EXPECT_FALSE(page.GetNeeds(asked).HasEventAction(CEventEx::ActionMove));
    // The page's own events count as well as those of its objects.
    page.Events.Add(MakePageEvent("onload", CEventEx::ActionMove, "x"));
    EXPECT_TRUE(page.GetNeeds(asked).HasEventAction(CEventEx::ActionMove));
    EXPECT_FALSE(page.GetNeeds(0).HasEventAction(CEventEx::ActionMove));

    // The objects ask for the PNG fix; the application setting decides.
    CZelvanApp* app = GetZelvanApp();
    // Without an application object there is no setting to consult, and the fix stays off.
    if (!app)
        EXPECT_FALSE(page.GetNeeds(0).PngFix);
    else
    {
        const bool saved = app->IncludePngFix;
        app->IncludePngFix = false;
        EXPECT_FALSE(page.GetNeeds(0).PngFix);
        app->IncludePngFix = true;
        EXPECT_TRUE(page.GetNeeds(0).PngFix);
        // The setting belongs to the application, not to the fixture, so it is put back for tests
        // that run later. The EXPECT checks above do not leave the function, so this line is
        // reached even when one fails.
        app->IncludePngFix = saved;
    }

    page.BackgroundImage = "/a/bg.png";
    page.BackgroundSound = "/a/loop.mp3";
    page.FavoritesIcon = "/a/fav.ico";
    EXPECT_EQ(page.GetAssetCount(), 3);
    EXPECT_EQ(page.GetAssetFileName(0), "/a/bg.png");
    EXPECT_EQ(page.GetAssetFileName(1), "/a/loop.mp3");
    EXPECT_EQ(page.GetAssetFileName(2), "/a/fav.ico");
    // Indexes outside 0 to 2 give an empty name, and setting index 3 below is ignored, so
    // FavoritesIcon at index 2 keeps its value.
    EXPECT_EQ(page.GetAssetFileName(3), "");
    EXPECT_EQ(page.GetAssetFileName(-1), "");
    wxString moved = "/b/bg.png";
    page.SetAssetFileName(0, moved);
    page.SetAssetFileName(3, moved);
    EXPECT_EQ(page.BackgroundImage, "/b/bg.png");
    EXPECT_EQ(page.FavoritesIcon, "/a/fav.ico");
}

TEST_F(ZelvanPageTest, RenamingAnObjectRenamesEventTargetsOfObjectsOnly)
{
    CZelvanPage page;
    CZelvanObject* object = MakeObject("Button1", wxRect(0, 0, 10, 10), 0);
    // Lower case on purpose for the check: "banner" must match the old name "Banner", so the
    // comparison ignores case, and the target becomes "Header".
    object->Events.Add(MakePageEvent("onclick", CEventEx::ActionHide, "banner"));
    object->Events.Add(MakePageEvent("onclick", CEventEx::ActionShow, "Other"));
    page.Objects.push_back(object);
    page.Events.Add(MakePageEvent("onload", CEventEx::ActionShow, "Banner"));

    wxString oldName = "Banner";
    wxString newName = "Header";
    page.UpdateEventRefferers(oldName, newName);
    EXPECT_EQ(object->Events[0].Target, "Header");
    EXPECT_EQ(object->Events[1].Target, "Other");
    // The page's own onload event keeps the old name even though it matches exactly;
    // UpdateEventRefferers goes through the events of the objects only.
    EXPECT_EQ(page.Events[0].Target, "Banner");
}

TEST_F(ZelvanPageTest, StyleClassesComeFromTextMenusOnceEach)
{
    CZelvanPage page;
    auto* menu = new CWebTextMenu(wxRect(0, 0, 10, 10));
    menu->Style = "nav";
    auto* again = new CWebTextMenu(wxRect(0, 0, 10, 10));
    again->Style = "nav";
    // A menu without a style must not add an empty entry. With "nav" used twice and the text
    // object giving nothing, one class remains out of four objects.
    auto* none = new CWebTextMenu(wxRect(0, 0, 10, 10));
    page.Objects = {menu, again, none, new CWebText(wxRect(0, 0, 10, 10))};

    wxArrayString classes;
    page.GetStyleClasses(classes);
    ASSERT_EQ(classes.GetCount(), 1u);
    EXPECT_EQ(classes[0], "nav");
}

TEST_F(ZelvanPageTest, MasterPagesAnswerForTheirObjectsEvenWhenTheyEmbedEachOther)
{
    wxString masterName = "master";
    wxString pageName = "page";
    CZelvanPageItem* master = m_doc->FindPageID(m_doc->AddPage(masterName, -1));
    CZelvanPageItem* item = m_doc->FindPageID(m_doc->AddPage(pageName, -1));
    ASSERT_TRUE(master && item);

    auto embed = [&](CZelvanPageItem* on, CZelvanPageItem* shown) {
        auto* embedded = new CWebEmbeddedPage(wxRect(0, 0, 50, 50));
        embedded->PageReference = wxString::Format("smartlink://page%05d", shown->PageID);
        embedded->Document = m_doc.get();
        embedded->PageItem = on;
        on->Page.Objects.push_back(embedded);
    };
    auto* menu = new CWebTextMenu(wxRect(0, 0, 10, 10));
    menu->Style = "mastermenu";
    master->Page.Objects.push_back(menu);
    embed(item, master);

    // The page itself holds just the embedded page object; the text menu is found on the master it
    // refers to.
    EXPECT_TRUE(item->Page.HasObject(wxCLASSINFO(CWebTextMenu)));
    wxArrayString classes;
    item->Page.GetStyleClasses(classes);
    ASSERT_EQ(classes.GetCount(), 1u);
    EXPECT_EQ(classes[0], "mastermenu");

    // Pages that embed each other, several times over, are looked into once.
    embed(master, item);
    embed(master, item);
    embed(item, master);
    // Neither page has a CWebText, so the search cannot stop early at a match. It has to follow
    // the whole circle, and it ends only because pages already visited are skipped.
    EXPECT_FALSE(item->Page.HasObject(wxCLASSINFO(CWebText)));
    classes.Clear();
    item->Page.GetStyleClasses(classes);
    // The array was cleared, so this counts one call alone: "mastermenu" appears once although two
    // embedded objects lead to the master.
    EXPECT_EQ(classes.GetCount(), 1u);
}
