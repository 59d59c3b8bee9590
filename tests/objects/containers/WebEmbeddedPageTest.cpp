// The master page object: its record, lookup of the master page, fitting,
// the page picker, drawing and generating the master page's objects (layer
// mode on and off, nested, unresolved), the page-level answers, pages that
// show each other, and a master page removed while shown.

#include "document/PageTestSupport.h"
#include "support/ArchiveBytes.h"
#include "support/GrowthCheck.h"
#include "support/LogCapture.h"
#include "support/RecordArchive.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include "document/ObjectKindRegistry.h"
#include "document/PropertyDialogs.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/FileVersions.h"
#include "html/HtmlGenerator.h"
#include "objects/containers/EmbeddedPageProperty.h"
#include "objects/containers/WebEmbeddedPage.h"
#include "objects/containers/WebLayer.h"
#include "objects/forms/WebButton.h"
#include "objects/forms/WebEditbox.h"
#include "objects/forms/WebForm.h"
#include "objects/forms/WebRecaptcha.h"
#include "objects/text/WebHtml.h"
#include "site/SelectPageDlg.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/propgrid/manager.h>
#include <wx/testing.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

using ArchiveBytes::ItemBytes;

namespace
{
// An object that answers every page-level question from its fields and
// writes a fragment naming the page it is bound to.
class ProbeObject : public CZelvanObject
{
public:
    explicit ProbeObject(const wxRect& rect) : CZelvanObject(rect) {}
    wxString GetHTMLCode(bool) override { return "<p>" + Name + "@" + (PageItem ? PageItem->Name : "") + "</p>"; }
    wxString GetCSS() override { return Css; }
    wxString GetHeaderHTML() override { return Header; }
    wxString GetBeforeStylesHTML() override { return BeforeStyles; }
    wxString GetDocumentReadyScript() override { return Ready; }
    wxString GetTheme() override { return Theme; }
    bool IncludePngFix() override { return PngFix; }
    bool IncludePopupScript() override { return Popup; }
    bool IncludeSwfObject() override { return Swf; }
    void IncludeResource(wxArrayString& files) override
    {
        if (!Resource.empty())
            files.Add(Resource);
    }
    void SetModifiedAssets(bool modified) override { AssetsModified = modified; }
    bool CopyObjectSpecificFiles(wxString&, bool) override
    {
        CopiedFor = PageItem;
        return true;
    }
    wxString Css, Header, BeforeStyles, Ready, Theme, Resource;
    bool PngFix = false, Popup = false, Swf = false;
    CZelvanPageItem* CopiedFor = nullptr;
};

// index shows master; master holds probes.
struct EmbedSite
{
    EmbedSite()
    {
        host = Page("index");
        master = Page("Master");
        embedded = new CWebEmbeddedPage(wxRect(0, 0, 10, 10));
        doc.Add(host, embedded);
        embedded->Name = "MasterPage1";
        embedded->PageReference = Link(master);
    }
    CZelvanPageItem* Page(const char* name)
    {
        wxString text = name;
        return doc.FindPageID(doc.AddPage(text, -1));
    }
    static wxString Link(CZelvanPageItem* item) { return wxString::Format("smartlink://page%05d", item->PageID); }
    ProbeObject* Probe(CZelvanPageItem* on, const wxRect& rect, const char* name)
    {
        auto* probe = new ProbeObject(rect);
        doc.Add(on, probe);
        probe->Name = name;
        return probe;
    }
    CWebEmbeddedPage* Embed(CZelvanPageItem* on, CZelvanPageItem* shown, const wxRect& rect = wxRect(0, 0, 10, 10))
    {
        auto* object = new CWebEmbeddedPage(rect);
        doc.Add(on, object);
        object->PageReference = Link(shown);
        return object;
    }
    // Every page's record, in tree order.
    PageBytes Project()
    {
        PageBytes all;
        for (CZelvanPageItem* item : doc.PageItems)
        {
            const PageBytes bytes = WritePage(item->Page, &doc);
            all.insert(all.end(), bytes.begin(), bytes.end());
        }
        return all;
    }
    CZelvanDoc doc;
    CZelvanPageItem* host = nullptr;
    CZelvanPageItem* master = nullptr;
    CWebEmbeddedPage* embedded = nullptr;
};

struct EmbeddedBasePart
{
    CWebEmbeddedPage& object;
    bool Serialize(wxSerialize& archive) { return object.CZelvanObject::Serialize(archive); }
};
} // namespace

TEST(WebEmbeddedPage, DefaultsKindAndRecord)
{
    CWebEmbeddedPage fresh;
    EXPECT_EQ(fresh.GetName(), "MasterPage");
    EXPECT_EQ(fresh.GetImageIndex(), 35);
    EXPECT_TRUE(fresh.MasterPageIsLayer);
    EXPECT_TRUE(fresh.HideOpacity);
    EXPECT_TRUE(fresh.OuterHTMLOnly);
    EXPECT_EQ(fresh.HorizontalAlign, 0);
    EXPECT_EQ(fresh.GetURLCount(), 1);
    EXPECT_EQ(fresh.GetURL(0), "");
    const CObjectKind* kind = CObjectKindRegistry::Get().FindByToolID(16040);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->ClassName, "CWebEmbeddedPage");

    CWebEmbeddedPage object(wxRect(1, 2, 3, 4));
    object.PageReference = "smartlink://page00007";
    object.MasterPageIsLayer = false;
    EmbeddedBasePart base{object};
    ArchiveBytes::Bytes expected = StoreRecord(base, BodyVersionCurrent);
    ArchiveBytes::Append(expected, ItemBytes().Str("smartlink://page00007").Bool(false).Get());
    const ArchiveBytes::Bytes written = StoreRecord(object, BodyVersionCurrent);
    EXPECT_EQ(written, expected);
    CWebEmbeddedPage read;
    ASSERT_TRUE(LoadRecord(written, read, BodyVersionCurrent));
    EXPECT_EQ(read.PageReference, "smartlink://page00007");
    EXPECT_FALSE(read.MasterPageIsLayer);
    EXPECT_EQ(read.ResolvedPage, nullptr);
}

TEST(WebEmbeddedPage, LookupByIdAnchorNameAndNeverTheHost)
{
    EmbedSite site;
    CZelvanPageItem* twelve = nullptr;
    // Pages up to id 12 exist.
    while (!twelve)
    {
        CZelvanPageItem* item = site.Page("p");
        item->Name = wxString::Format("Page%d", item->PageID);
        if (item->PageID == 12)
            twelve = item;
        ASSERT_LT(item->PageID, 13);
    }
    CZelvanPageItem* zero = site.doc.FindPageID(0);
    struct Case
    {
        wxString reference;
        CZelvanPageItem* expected;
    };
    const Case cases[] = {
        {"smartlink://page00012", twelve},
        {"smartlink://page00012#top", twelve},
        {"smartlink://page12", twelve},
        {"smartlink://pageabcde", zero == site.host ? nullptr : zero},
        {"mASTER", site.master},
        {"nothing", nullptr},
        {EmbedSite::Link(site.host), nullptr},
        {"INDEX", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reference);
        site.embedded->PageReference = c.reference;
        site.embedded->ResolvedPage = nullptr;
        EXPECT_EQ(site.embedded->VerifyEmbeddedPageItem(), c.expected);
    }
    // A name reference links to the page's file; an unknown one is itself.
    site.embedded->PageReference = "mASTER";
    EXPECT_EQ(site.embedded->GetURL(0), "./Master.html");
    // The document finds the host of a master page named by name too.
    EXPECT_TRUE(site.doc.HasMasterPage(site.master, site.host));
    site.host->Page.HtmlModified = false;
    site.doc.MasterPageSetModified(site.master, nullptr);
    EXPECT_TRUE(site.host->Page.HtmlModified);
    EXPECT_FALSE(site.doc.HasMasterPage(twelve, site.host));
    site.embedded->PageReference = "nothing";
    EXPECT_EQ(site.embedded->GetURL(0), "nothing");
}

TEST(WebEmbeddedPage, ARemovedMasterPageIsNoLongerReached)
{
    EmbedSite site;
    site.Probe(site.master, wxRect(0, 0, 10, 10), "Probe1");
    ASSERT_EQ(site.embedded->VerifyEmbeddedPageItem(), site.master);
    ASSERT_TRUE(site.doc.DeletePage(site.master->PageID, nullptr, true));
    site.master = nullptr;
    // The cached item is gone: everything answers as unresolved.
    EXPECT_EQ(site.embedded->VerifyEmbeddedPageItem(), nullptr);
    EXPECT_EQ(site.embedded->GetHTMLCode(false), "");
    EXPECT_EQ(site.embedded->GetCSS(), "");
    // Another page named later is taken up.
    CZelvanPageItem* again = site.Page("again");
    site.embedded->PageReference = EmbedSite::Link(again);
    EXPECT_EQ(site.embedded->VerifyEmbeddedPageItem(), again);
}

TEST(WebEmbeddedPage, FitsToTheMasterPage)
{
    EmbedSite site;
    EXPECT_EQ(site.embedded->FitToMasterPage(wxRect(30, 40, 5, 5)), wxRect(30, 40, 5, 5));
    site.Probe(site.master, wxRect(10, 20, 100, 50), "A");
    site.Probe(site.master, wxRect(200, 0, 50, 300), "B");
    EXPECT_EQ(site.embedded->FitToMasterPage(wxRect(30, 40, 7, 9)), wxRect(30, 40, 250, 300));
    // Far rectangles from a damaged file do not overflow.
    site.Probe(site.master, wxRect(0x7fffff00, 0x7fffff00, 0x7fffff00, 0x7fffff00), "C");
    const wxRect far = site.embedded->FitToMasterPage(wxRect(30, 40, 7, 9));
    EXPECT_GT(far.width, 0);
    EXPECT_GT(far.height, 0);
}

TEST(WebEmbeddedPage, PageLevelAnswers)
{
    EmbedSite site;
    ProbeObject* a = site.Probe(site.master, wxRect(0, 0, 10, 10), "A");
    ProbeObject* b = site.Probe(site.master, wxRect(0, 0, 10, 10), "B");
    a->Css = "a{}";
    b->Css = "b{}";
    a->Header = "<h>";
    b->Header = "<h>";
    a->BeforeStyles = "<s1>";
    b->Ready = "r();";
    b->Theme = "blue";
    a->Resource = "a.js";
    b->Swf = true;
    b->Popup = true;
    auto* snippet = new CWebHtml(wxRect(0, 0, 10, 10));
    site.doc.Add(site.master, snippet);
    snippet->Type = CZelvanPage::PlacementHead;
    snippet->HTML = "<meta>";

    CWebEmbeddedPage nowhere(wxRect(0, 0, 10, 10));
    nowhere.Document = &site.doc;
    nowhere.PageItem = site.host;
    nowhere.PageReference = "smartlink://page09999";
    struct Case
    {
        const char* what;
        std::function<wxString(CWebEmbeddedPage&)> ask;
        wxString resolved;
    };
    const auto flag = [](bool value) { return wxString(value ? "true" : "false"); };
    const Case cases[] = {
        {"css", [](CWebEmbeddedPage& o) { return o.GetCSS(); }, "a{}b{}"},
        {"header", [](CWebEmbeddedPage& o) { return o.GetHeaderHTML(); }, "<h><h>"},
        {"before styles", [](CWebEmbeddedPage& o) { return o.GetBeforeStylesHTML(); }, "<s1>"},
        {"ready", [](CWebEmbeddedPage& o) { return o.GetDocumentReadyScript(); }, "r();"},
        {"theme", [](CWebEmbeddedPage& o) { return o.GetTheme(); }, "blue"},
        {"resources",
         [](CWebEmbeddedPage& o) {
             wxArrayString files;
             o.IncludeResource(files);
             return wxJoin(files, ',');
         },
         "a.js"},
        {"swf", [&](CWebEmbeddedPage& o) { return flag(o.IncludeSwfObject()); }, "true"},
        {"popup", [&](CWebEmbeddedPage& o) { return flag(o.IncludePopupScript()); }, "true"},
        {"png fix", [&](CWebEmbeddedPage& o) { return flag(o.IncludePngFix()); }, "false"},
        {"has snippet", [&](CWebEmbeddedPage& o) { return flag(o.HasObject(wxCLASSINFO(CWebHtml))); }, "true"},
        {"has layer", [&](CWebEmbeddedPage& o) { return flag(o.HasObject(wxCLASSINFO(CWebLayer))); }, "false"},
        {"page html", [](CWebEmbeddedPage& o) { return o.GetPageHtml(CZelvanPage::PlacementHead); }, "<meta>"},
        {"div prefix",
         [&](CWebEmbeddedPage& o) {
             wxString name = "A";
             return flag(o.UseDivPrefix(name));
         },
         "true"},
        {"fragment", [](CWebEmbeddedPage& o) { return o.GetHTMLCode(true).Contains("<p>MasterPage1_A@index</p>") ? "yes" : "no"; },
         "yes"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.ask(*site.embedded), c.resolved);
        const wxString unresolved = c.ask(nowhere);
        EXPECT_TRUE(unresolved.empty() || unresolved == "false" || unresolved == "no") << unresolved;
    }
    // Its own events count before the master page's.
    EXPECT_FALSE(site.embedded->IncludeEventAction(3));
    // Assets are marked on the master page's objects, not on the object.
    site.embedded->SetModifiedAssets(true);
    EXPECT_TRUE(a->AssetsModified && b->AssetsModified);
    EXPECT_FALSE(site.embedded->AssetsModified);
}

TEST(WebEmbeddedPage, GeneratesTheMasterPageInLayerModeAndNot)
{
    EmbedSite site;
    site.embedded->Rect = wxRect(30, 40, 10, 10);
    site.embedded->BeforeTagHTML = "<before>";
    site.embedded->AfterTagHTML = "<after>";
    ProbeObject* probe = site.Probe(site.master, wxRect(5, 6, 20, 10), "Probe1");
    const PageBytes before = site.Project();

    CHtmlGenerator::ResetZIndex();
    const wxString layered = site.embedded->GetHTMLCode(false);
    EXPECT_TRUE(site.embedded->UseDIV());
    EXPECT_EQ(layered, "<before><div id=\"zv_MasterPage1_Probe1\" style=\"margin:0;padding:0;position:absolute;left:5px;top:6px;"
                       "width:20px;height:10px;text-align:left;z-index:0;\">\r\n<p>MasterPage1_Probe1@index</p></div>\r\n<after>");
    EXPECT_EQ(site.embedded->GetHTMLCode(true).Find("<before>"), wxNOT_FOUND);

    site.embedded->MasterPageIsLayer = false;
    CHtmlGenerator::ResetZIndex();
    EXPECT_FALSE(site.embedded->UseDIV());
    EXPECT_NE(site.embedded->GetHTMLCode(true).Find("left:35px;top:46px;"), wxNOT_FOUND);
    site.embedded->MasterPageIsLayer = true;

    // Files are copied for the host page; then everything is as before.
    wxString folder = "/nonexistent-out";
    EXPECT_TRUE(site.embedded->CopyObjectSpecificFiles(folder, false));
    EXPECT_EQ(probe->CopiedFor, site.host);
    EXPECT_EQ(probe->PageItem, site.master);
    EXPECT_EQ(site.doc.EmbeddedPageItem, nullptr);
    EXPECT_EQ(site.Project(), before);
}

// A master page's processor form or CAPTCHA works only on its own page,
// which checks and mails its posts: a page showing it leaves the master
// page object out and says so, on a PHP page as on any other; a plain form
// is shown.
TEST(WebEmbeddedPage, AMasterPageWithServerFormsIsLeftOutWithAMessage)
{
    REQUIRE_DISPLAY();
    enum Holds
    {
        PlainForm,
        ProcessorForm,
        Captcha,
        NestedCaptcha
    };
    for (const Holds holds : {PlainForm, ProcessorForm, Captcha, NestedCaptcha})
    {
        for (const char* extension : {"php", "html"})
        {
            SCOPED_TRACE(testing::Message() << holds << " " << extension);
            EmbedSite site;
            site.host->Page.FileExtension = extension;
            site.Probe(site.host, wxRect(0, 0, 10, 10), "HostProbe");
            CZelvanPageItem* holder = site.master;
            if (holds == NestedCaptcha)
            {
                holder = site.Page("Inner");
                site.Embed(site.master, holder);
            }
            site.Probe(site.master, wxRect(0, 0, 10, 10), "MasterProbe");
            if (holds == Captcha || holds == NestedCaptcha)
                site.doc.Add(holder, new CWebRecaptcha(wxRect(10, 10, 318, 129)));
            else
            {
                auto* form = new CWebForm(wxRect(10, 10, 100, 100));
                site.doc.Add(holder, form);
                form->EnableFormProcessor = holds == ProcessorForm;
            }

            const bool leftOut = holds != PlainForm;
            EXPECT_EQ(site.embedded->HoldsServerObject(), leftOut);
            ScratchFolder out("orvelle-master-forms");
            wxString folder = out.W() + "/";
            LogCapture log;
            EXPECT_EQ(site.doc.GeneratePage(nullptr, site.host, false, 0, folder, false, nullptr), !leftOut);
            std::ifstream file(out / (std::string("index.") + extension), std::ios::binary);
            const std::string page((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            EXPECT_NE(page.find("HostProbe@index"), std::string::npos);
            EXPECT_EQ(page.find("MasterProbe") != std::string::npos, !leftOut);
            const std::string errors(wxJoin(log.Errors(), '\n').utf8_str());
            EXPECT_EQ(errors.find("The master page \"MasterPage1\" on the page \"index") != std::string::npos, leftOut)
                << errors;
        }
    }
}

TEST(WebEmbeddedPage, NestedAndCircularMasterPages)
{
    EmbedSite site;
    CZelvanPageItem* inner = site.Page("inner");
    site.Probe(site.master, wxRect(0, 0, 10, 10), "Mid");
    site.Embed(site.master, inner);
    ProbeObject* deep = site.Probe(inner, wxRect(0, 0, 10, 10), "Deep");
    deep->Css = "deep{}";
    // A nested master page renders bound to the page in the middle.
    wxString html = site.embedded->GetHTMLCode(true);
    EXPECT_NE(html.Find("_Mid@index</p>"), wxNOT_FOUND) << html;
    EXPECT_NE(html.Find("_Deep@Master</p>"), wxNOT_FOUND) << html;
    EXPECT_EQ(site.embedded->GetCSS(), "deep{}");

    // index shows Master shows inner shows index and Master: each page once.
    site.Embed(inner, site.host);
    site.Embed(inner, site.master);
    const PageBytes before = site.Project();
    html = site.embedded->GetHTMLCode(true);
    EXPECT_EQ(html.Freq('@'), 2u) << html;
    EXPECT_EQ(site.embedded->GetCSS(), "deep{}");
    EXPECT_FALSE(site.embedded->HasObject(wxCLASSINFO(CWebLayer)));
    wxArrayString classes;
    site.host->Page.GetStyleClasses(classes);
    EXPECT_FALSE(site.host->Page.HasObject(wxCLASSINFO(CWebLayer)));

    // Drawn on a canvas picture, the chain ends too.
    wxBitmap picture(200, 200);
    wxMemoryDC dc(picture);
    site.embedded->Draw(&dc);
    dc.SelectObject(wxNullBitmap);
    EXPECT_EQ(site.Project(), before);
}

namespace
{
// Pages 1..levels after the host: each holds a probe and shows the next
// page through `fan` master page objects; the host shows page 1.
struct ChainSite : EmbedSite
{
    ChainSite(int levels, int fan)
    {
        CZelvanPageItem* previous = master;
        for (int level = 1; level <= levels; ++level)
        {
            CZelvanPageItem* page = level == 1 ? master : Page("p");
            page->Name = wxString::Format("Level%d", level);
            if (level > 1)
                for (int i = 0; i < fan; ++i)
                    Embed(previous, page)->Name = wxString::Format("MasterPage%d", i + 1);
            Probe(page, wxRect(0, 0, 10, 10), "Probe")->Css = "p{}";
            previous = page;
        }
    }
};
} // namespace

TEST(WebEmbeddedPage, ADeepChainIsCutAtTheDepthBoundWithAMessage)
{
    // 2,500 pages each showing the next one: no stack overflow, eight
    // levels shown, the ninth named in the message.
    ChainSite site(2500, 1);
    LogCapture log;
    const wxString html = site.embedded->GetHTMLCode(true);
    EXPECT_EQ(html.Freq('@'), 8u);
    EXPECT_NE(html.Find("_Probe@Level7</p>"), wxNOT_FOUND);
    EXPECT_EQ(html.Find("@Level8"), wxNOT_FOUND);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "The master page \"Level9\" is nested more than 8 master pages deep on the page "
                               "\"index\"; it was left out.");
    EXPECT_EQ(site.embedded->GetCSS(), "p{}p{}p{}p{}p{}p{}p{}p{}");
    EXPECT_FALSE(site.embedded->HasObject(wxCLASSINFO(CWebLayer)));
    EXPECT_FALSE(site.host->Page.HasObject(wxCLASSINFO(CWebLayer)));
    // The page is not complete: copying its files reports the failure.
    wxString folder = "/nonexistent-out";
    EXPECT_FALSE(site.embedded->CopyObjectSpecificFiles(folder, false));
    EXPECT_EQ(site.doc.EmbeddedPageItem, nullptr);

    // Drawn on the canvas the chain ends the same way.
    wxBitmap picture(50, 50);
    wxMemoryDC dc(picture);
    site.embedded->Draw(&dc);
    dc.SelectObject(wxNullBitmap);

    // A chain within the bound is whole, without a message.
    ChainSite short_(8, 1);
    log.Clear();
    EXPECT_EQ(short_.embedded->GetHTMLCode(true).Freq('@'), 8u);
    EXPECT_TRUE(short_.embedded->CopyObjectSpecificFiles(folder, false));
    EXPECT_TRUE(log.Errors().empty());
}

TEST(WebEmbeddedPage, PagesShowingTheNextTwiceAreBounded)
{
    // Each page shows the next page twice: the work doubled with every
    // level. Twice the levels now give at most about twice the markup.
    ChainSite small(6, 2);
    ChainSite large(12, 2);
    LogCapture log;
    const wxString smallHtml = small.embedded->GetHTMLCode(true);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(smallHtml.Freq('@'), 63u);
    const wxString largeHtml = large.embedded->GetHTMLCode(true);
    const size_t shown = largeHtml.Freq('@');
    EXPECT_LE(shown, 2u * 63u + 4u);
    EXPECT_LE(largeHtml.length(), smallHtml.length() * 5 / 2);
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_EQ(log.Errors().back(), "The page \"index\" shows more than 64 master pages through one master page "
                                   "object; the others were left out.");
    wxString folder = "/nonexistent-out";
    EXPECT_FALSE(large.embedded->CopyObjectSpecificFiles(folder, false));
    EXPECT_TRUE(small.embedded->CopyObjectSpecificFiles(folder, false));
}

namespace
{
// The page's markup from the first occurrence of the text to the end of
// that tag.
std::string EmbeddedPageTagAt(const std::string& page, const std::string& text)
{
    const size_t start = page.find(text);
    return start == std::string::npos ? std::string() : page.substr(start, page.find('>', start) + 1 - start);
}
} // namespace

// A master page's form that posts to an outside list service: shown through
// a master page object its field gets an element id of its own but posts
// under the name it was given. Two fields that would then post one name
// there refuse the page with a message; radio buttons share a group's name
// and fields whose own names meet stay as they were.
TEST(WebEmbeddedPage, AFieldPostingElsewhereKeepsItsName)
{
    enum Second
    {
        None,
        NamedLikeTheField,
        RadioPair,
        OwnNamesMeet
    };
    struct Case
    {
        const char* what;
        Second second;
        const char* error;
    };
    const Case cases[] = {
        {"one field", None, nullptr},
        {"a field whose own name is the first one's object name", NamedLikeTheField,
         "The fields \"EMAIL\" and \"Other\" of the form \"signup\" on the master page \"Master\" both post the "
         "name \"EMAIL\" where the form sends its data, which cannot tell them apart: each field needs a name of "
         "its own. The page \"index.html\" was not published."},
        {"radio buttons of one group", RadioPair, nullptr},
        {"fields given one name by their author", OwnNamesMeet, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EmbedSite site;
        auto* form = new CWebForm(wxRect(10, 10, 300, 100));
        site.doc.Add(site.master, form);
        form->Name = "signup";
        form->Action = "https://list.example.net/subscribe";
        const auto member = [&](CZelvanObject* field, const char* name, int top) {
            site.doc.Add(site.master, field);
            field->Name = name;
            field->Rect = wxRect(20, top, 200, 24);
            form->AddObject(field->ObjectID);
            field->ContainerID = form->ObjectID;
        };
        CWebFormField* field = nullptr;
        CWebFormField* other = nullptr;
        if (c.second == RadioPair)
        {
            field = new CWebButton(wxRect(), CWebButton::KindRadioButton);
            other = new CWebButton(wxRect(), CWebButton::KindRadioButton);
        }
        else
        {
            field = new CWebEditbox(wxRect());
            other = c.second == None ? nullptr : new CWebEditbox(wxRect());
        }
        member(field, "EMAIL", 20);
        if (other)
        {
            member(other, "Other", 60);
            other->inputName = "EMAIL";
        }
        if (c.second == OwnNamesMeet)
            field->inputName = "EMAIL";

        ScratchFolder out("orvelle-master-fields");
        wxString folder = out.W() + "/";
        LogCapture log;
        EXPECT_EQ(site.doc.GeneratePage(nullptr, site.host, false, 0, folder, false, nullptr), !c.error);
        if (c.error)
        {
            ASSERT_EQ(log.Errors().GetCount(), 1u) << wxJoin(log.Errors(), '\n');
            EXPECT_EQ(log.Errors()[0], c.error);
            EXPECT_FALSE(std::filesystem::exists(out / "index.html"));
        }
        else
        {
            EXPECT_EQ(log.Errors().GetCount() + log.Warnings().GetCount(), 0u)
                << wxJoin(log.Errors(), '\n') << wxJoin(log.Warnings(), '\n');
            std::ifstream file(out / "index.html", std::ios::binary);
            const std::string page((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            if (c.second == RadioPair)
                EXPECT_EQ(EmbeddedPageTagAt(page, "<input type=\"radio\" id=\"MasterPage1_EMAIL\""),
                          "<input type=\"radio\" id=\"MasterPage1_EMAIL\" name=\"EMAIL\" value=\"on\" "
                          "style=\"position:absolute;left:10px;top:10px;z-index:0;\">")
                    << page;
            else
                EXPECT_EQ(EmbeddedPageTagAt(page, "<input type=\"text\" id=\"MasterPage1_EMAIL\""),
                          "<input type=\"text\" id=\"MasterPage1_EMAIL\" style=\"position:absolute;left:10px;"
                          "top:10px;width:198px;height:22px;line-height:22px;z-index:0;box-sizing:content-box;\" "
                          "name=\"EMAIL\" value=\"\">")
                    << page;
        }
        // Everything is put back.
        EXPECT_EQ(field->Name, "EMAIL");
        EXPECT_EQ(field->inputName, c.second == OwnNamesMeet ? "EMAIL" : "");
        if (other)
            EXPECT_EQ(other->inputName, "EMAIL");
    }
}

TEST(WebEmbeddedPage, MasterPageObjectsArePublishedUnderNamesOfTheirOwn)
{
    // Two master page objects show one page whose object is named like one
    // of the page's own.
    EmbedSite site;
    site.Probe(site.host, wxRect(0, 0, 10, 10), "Box1");
    ProbeObject* box = site.Probe(site.master, wxRect(0, 0, 10, 10), "Box1");
    site.Probe(site.master, wxRect(0, 0, 10, 10), "Box2");
    CWebEmbeddedPage* second = site.Embed(site.host, site.master);
    second->Name = "MasterPage2";
    CEventEx event;
    event.Event = "onclick";
    event.Action = CEventEx::ActionHide;
    event.Target = "Box2";
    box->Events.Add(event);
    event.Target = "Elsewhere";
    box->Events.Add(event);
    const PageBytes before = site.Project();

    EXPECT_EQ(site.embedded->PublishedPrefix(), "MasterPage1_");
    for (CWebEmbeddedPage* shown : {site.embedded, second})
    {
        SCOPED_TRACE(shown->Name);
        const wxString prefix = shown->PublishedPrefix();
        box->Css.clear();
        const wxString html = shown->GetHTMLCode(true);
        EXPECT_NE(html.Find("<div id=\"zv_" + prefix + "Box1\""), wxNOT_FOUND) << html;
        EXPECT_NE(html.Find("<p>" + prefix + "Box2@index</p>"), wxNOT_FOUND) << html;
        EXPECT_EQ(html.Find("\"zv_Box"), wxNOT_FOUND) << html;
    }
    // Style sheets, scripts and headers are written under the same names.
    struct NameEcho : ProbeObject
    {
        explicit NameEcho(const wxRect& rect) : ProbeObject(rect) {}
        wxString GetCSS() override { return "#" + Name + "{}"; }
        wxString GetDocumentReadyScript() override { return "$('#" + Name + "')." + Events[0].Target + ";"; }
        wxString GetHeaderHTML() override { return "<h " + Name + ">"; }
        wxString GetBeforeStylesHTML() override { return "<b " + Name + ">"; }
    };
    auto* echo = new NameEcho(wxRect(0, 0, 10, 10));
    site.doc.Add(site.master, echo);
    echo->Name = "Echo";
    event.Target = "Box1";
    echo->Events.Add(event);
    EXPECT_EQ(second->GetCSS(), "#MasterPage2_Echo{}");
    EXPECT_EQ(second->GetDocumentReadyScript(), "$('#MasterPage2_Echo').MasterPage2_Box1;");
    EXPECT_EQ(second->GetHeaderHTML(), "<h MasterPage2_Echo>");
    EXPECT_EQ(second->GetBeforeStylesHTML(), "<b MasterPage2_Echo>");
    site.doc.Remove(site.master, echo);

    // An event of the page that names a master page's object acts on the
    // first copy; the names are put back afterwards.
    wxString target = "Box2";
    EXPECT_TRUE(site.embedded->UseDivPrefix(target));
    EXPECT_EQ(target, "MasterPage1_Box2");
    target = "Box9";
    EXPECT_FALSE(site.embedded->UseDivPrefix(target));
    EXPECT_EQ(target, "Box9");
    EXPECT_EQ(box->Name, "Box1");
    EXPECT_EQ(box->Events[0].Target, "Box2");
    EXPECT_EQ(box->Events[1].Target, "Elsewhere");
    EXPECT_EQ(site.Project(), before);
}

// A master page object "m" showing an object "s" on a page that holds an
// object "m_s" already, and "M_S_2" (names compare without regard to
// case, as the inspector's do): the shown
// object gets the first free name after it, in its markup, its style
// sheet, the events that name it and the page's events alike, and no id is
// written twice.
TEST(WebEmbeddedPage, AShownObjectWhoseNameIsTakenGetsAFreeOne)
{
    EmbedSite site;
    site.embedded->Name = "m";
    site.Probe(site.host, wxRect(0, 0, 10, 10), "m_s");
    site.Probe(site.host, wxRect(0, 0, 10, 10), "M_S_2");
    ProbeObject* shown = site.Probe(site.master, wxRect(0, 0, 10, 10), "s");
    ProbeObject* other = site.Probe(site.master, wxRect(0, 0, 10, 10), "t");
    shown->Css = "css";
    CEventEx event;
    event.Event = "onclick";
    event.Action = CEventEx::ActionHide;
    event.Target = "s";
    other->Events.Add(event);
    struct NameEcho : ProbeObject
    {
        explicit NameEcho(const wxRect& rect) : ProbeObject(rect) {}
        wxString GetDocumentReadyScript() override { return Name + ">" + Events[0].Target + ";"; }
    };
    auto* echo = new NameEcho(wxRect(0, 0, 10, 10));
    site.doc.Add(site.master, echo);
    echo->Name = "e";
    echo->Events.Add(event);

    const wxString html = site.embedded->GetHTMLCode(true);
    EXPECT_NE(html.Find("<div id=\"zv_m_s_3\""), wxNOT_FOUND) << html;
    EXPECT_NE(html.Find("<p>m_s_3@index</p>"), wxNOT_FOUND) << html;
    EXPECT_NE(html.Find("<p>m_t@index</p>"), wxNOT_FOUND) << html;
    EXPECT_EQ(html.Find("\"zv_m_s\""), wxNOT_FOUND) << html;
    EXPECT_EQ(site.embedded->GetDocumentReadyScript(), "m_e>m_s_3;");
    wxString target = "s";
    EXPECT_TRUE(site.embedded->UseDivPrefix(target));
    EXPECT_EQ(target, "m_s_3");
    target = "t";
    EXPECT_TRUE(site.embedded->UseDivPrefix(target));
    EXPECT_EQ(target, "m_t");
    EXPECT_EQ(shown->Name, "s");
    EXPECT_EQ(other->Events[0].Target, "s");

    // The whole page written: every id once.
    CHtmlGenerator generator;
    wxPoint origin(0, 0);
    const wxString page = generator.GetHTML(site.host, site.host->Page.Objects, origin, false);
    for (const char* id : {"zv_m_s", "zv_M_S_2", "zv_m_s_3", "zv_m_t"})
    {
        const wxString attribute = wxString("id=\"") + id + "\"";
        const int first = page.Find(attribute);
        EXPECT_NE(first, wxNOT_FOUND) << id << "\n" << page;
        if (first != wxNOT_FOUND)
            EXPECT_EQ(page.Mid(static_cast<size_t>(first) + 1).Find(attribute), wxNOT_FOUND) << id;
    }
}

// The names a master page's objects are published under, read from the
// markup in their order: the prefix and their own, or the first free
// "_<n>" after it when the name is taken on the page (names compare without
// regard to case), by an earlier shown object or by a numbered name.
TEST(WebEmbeddedPage, PublishedNamesOfShownObjects)
{
    struct Case
    {
        std::vector<const char*> host;   // the page's own objects
        std::vector<const char*> master; // the master page's, in order
        const char* published;           // what the markup shows, in order
    };
    const Case cases[] = {
        {{}, {"a", "b"}, "m_a m_b"},
        {{}, {"a", "a", "a"}, "m_a m_a_2 m_a_3"},
        {{}, {"a", "A", "a"}, "m_a m_A_2 m_a_3"},
        {{"m_a"}, {"a"}, "m_a_2"},
        {{"m_a", "M_A_2", "m_a_4"}, {"a", "a", "a"}, "m_a_3 m_a_5 m_a_6"},
        {{}, {"a", "a", "a_2"}, "m_a m_a_2 m_a_2_2"},
        {{}, {"a_2", "a", "a", "a"}, "m_a_2 m_a m_a_3 m_a_4"},
        {{"m_a_3"}, {"a", "b", "a", "a", "b"}, "m_a m_b m_a_2 m_a_4 m_b_2"},
        {{"m"}, {"", "", "_2"}, "m_ m__2 m__2_2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.published);
        EmbedSite site;
        site.embedded->Name = "m";
        for (const char* name : c.host)
            site.Probe(site.host, wxRect(0, 0, 10, 10), name);
        for (const char* name : c.master)
            site.Probe(site.master, wxRect(0, 0, 10, 10), name);
        // Asked twice: the second time from what the first worked out.
        for (int round = 0; round < 2; ++round)
        {
            wxString html = site.embedded->GetHTMLCode(true);
            wxString published;
            for (int at = html.Find("<p>"); at != wxNOT_FOUND; at = html.Find("<p>"))
            {
                const wxString rest = html.Mid(static_cast<size_t>(at) + 3);
                published << (published.empty() ? "" : " ") << rest.BeforeFirst('@');
                html.Remove(0, static_cast<size_t>(at) + 3);
            }
            EXPECT_EQ(published, c.published) << round;
        }
    }
    // The names follow a change of the page's objects between writes.
    EmbedSite site;
    site.embedded->Name = "m";
    ProbeObject* own = site.Probe(site.host, wxRect(0, 0, 10, 10), "x");
    site.Probe(site.master, wxRect(0, 0, 10, 10), "a");
    wxString target = "a";
    EXPECT_TRUE(site.embedded->UseDivPrefix(target));
    EXPECT_EQ(target, "m_a");
    own->Name = "m_a";
    target = "a";
    EXPECT_TRUE(site.embedded->UseDivPrefix(target));
    EXPECT_EQ(target, "m_a_2");
}

// Like-named objects on a master page, and as many events of the page's
// objects naming one of them: the names are worked out once, not again for
// each event, and the next number is not looked for from 2 every time.
TEST(WebEmbeddedPage, ManyLikeNamedShownObjectsAndEventsWriteInNearLinearTime)
{
    // Writes its events as a page object does.
    struct EventProbe : ProbeObject
    {
        explicit EventProbe(const wxRect& rect) : ProbeObject(rect) {}
        wxString GetHTMLCode(bool) override { return "<p " + GetEventsHTML() + ">"; }
    };
    const auto site = [](size_t count) {
        auto made = std::make_unique<EmbedSite>();
        made->embedded->Name = "m";
        CEventEx event;
        event.Event = "onclick";
        event.Action = CEventEx::ActionHide;
        event.Target = "Box";
        for (size_t i = 0; i < count; ++i)
        {
            made->Probe(made->master, wxRect(0, 0, 10, 10), "Box");
            auto* own = new EventProbe(wxRect(0, 0, 10, 10));
            made->doc.Add(made->host, own);
            own->Name = "Own";
            own->Events.Add(event);
        }
        return made;
    };
    constexpr size_t Count = 200;
    const std::unique_ptr<EmbedSite> small = site(Count);
    const std::unique_ptr<EmbedSite> large = site(2 * Count);
    wxString html;
    const GrowthTimes times = MeasureGrowth([&](bool doubled) {
        EmbedSite& written = doubled ? *large : *small;
        return ThreadSecondsOf([&] {
            CHtmlGenerator generator;
            wxPoint origin(0, 0);
            html = generator.GetHTML(written.host, written.host->Page.Objects, origin, false);
        });
    }, 5, 5.0);
    // The last object shown, and the events acting on the first copy.
    EXPECT_NE(html.Find(wxString::Format("<p>m_Box_%zu@index</p>", 2 * Count)), wxNOT_FOUND);
    EXPECT_NE(html.Find("ShowObject('zv_m_Box', 0)"), wxNOT_FOUND);
    // The page's own objects are compared with each event's name in any
    // case (a cheap walk); working the names out again for each event made
    // it grow eightfold.
    EXPECT_GROWTH_WITHIN_BOUND(times);
}

TEST(WebEmbeddedPage, DrawingShowsTheMasterPageOrThePlaceholder)
{
    REQUIRE_DISPLAY();
    EmbedSite site;
    site.embedded->Rect = wxRect(10, 10, 80, 40);
    wxBitmap picture(120, 80);
    auto draw = [&]() {
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        site.embedded->Draw(&dc);
        dc.SelectObject(wxNullBitmap);
        return picture.ConvertToImage();
    };
    // Nothing on the master page: nothing drawn.
    wxImage image = draw();
    EXPECT_EQ(image.GetRed(50, 30), 0);
    // Unresolved: the white placeholder with its grey frame.
    wxString nothing = "nothing";
    site.embedded->SetURL(0, nothing);
    image = draw();
    EXPECT_EQ(image.GetRed(12, 12), 255);
    EXPECT_EQ(image.GetRed(10, 12), 201);

    // A layer with a member is drawn at the object's place, and the layer
    // and member are back where they were afterwards.
    wxString link = EmbedSite::Link(site.master);
    site.embedded->SetURL(0, link);
    auto* layer = new CWebLayer(wxRect(0, 0, 60, 30));
    site.doc.Add(site.master, layer);
    layer->BackgroundColor = wxColour(0, 0, 255);
    ProbeObject* member = site.Probe(site.master, wxRect(20, 10, 10, 10), "M");
    layer->AddObject(member->ObjectID);
    member->ContainerID = layer->ObjectID;
    const PageBytes before = site.Project();
    image = draw();
    EXPECT_EQ(image.GetBlue(15, 15), 255);
    EXPECT_EQ(image.GetRed(15, 15), 0);
    EXPECT_EQ(layer->Rect, wxRect(0, 0, 60, 30));
    EXPECT_EQ(layer->MemberDrawingOffset, wxPoint(0, 0));
    EXPECT_EQ(site.Project(), before);
}

namespace
{
class PickMasterPage : public wxExpectModalBase<CSelectPageDlg>
{
public:
    PickMasterPage(CZelvanPageItem* item, CZelvanPageItem** excluded, int answer = wxID_OK)
        : m_item(item), m_excluded(excluded), m_answer(answer)
    {
    }

protected:
    int OnInvoked(CSelectPageDlg* dialog) const override
    {
        *m_excluded = dialog->m_ExcludeItem;
        if (m_answer == wxID_OK)
            dialog->m_SelectedItem = m_item;
        return m_answer;
    }

private:
    CZelvanPageItem* m_item;
    CZelvanPageItem** m_excluded;
    int m_answer;
};
} // namespace

TEST(WebEmbeddedPage, PagePickerRowAndEditCommand)
{
    REQUIRE_DISPLAY();
    ASSERT_NE(CPropertyDialogs::SelectPage, nullptr);
    EmbedSite site;
    site.embedded->PageReference.clear();
    CZelvanPageItem* seven = nullptr;
    while (!seven)
    {
        CZelvanPageItem* item = site.Page("p");
        if (item->PageID == 7)
            seven = item;
        ASSERT_LT(item->PageID, 8);
    }
    CZelvanPageItem* excluded = nullptr;
    wxTEST_DIALOG(site.embedded->OnEditProperties(), PickMasterPage(seven, &excluded));
    EXPECT_EQ(excluded, site.host);
    EXPECT_EQ(site.embedded->PageReference, "smartlink://page00007");
    EXPECT_EQ(site.embedded->VerifyEmbeddedPageItem(), seven);

    // OK without a page, and Cancel, keep the reference.
    wxTEST_DIALOG(site.embedded->OnEditProperties(), PickMasterPage(nullptr, &excluded));
    EXPECT_EQ(site.embedded->PageReference, "smartlink://page00007");
    wxTEST_DIALOG(site.embedded->OnEditProperties(), PickMasterPage(site.master, &excluded, wxID_CANCEL));
    EXPECT_EQ(site.embedded->PageReference, "smartlink://page00007");

    // The rows.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "rows");
    auto* manager = new wxPropertyGridManager(frame, wxID_ANY);
    wxPropertyGridPage* page = manager->AddPage("Properties");
    site.embedded->PopulatePropertyGrid(page);
    EXPECT_EQ(page->GetProperty("Opacity"), nullptr);
    wxPGProperty* layer = page->GetProperty("MasterPageIsLayer");
    ASSERT_NE(layer, nullptr);
    auto* row = wxDynamicCast(page->GetProperty("Page"), wxEmbeddedPageProperty);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->MasterPage, site.embedded);
    EXPECT_EQ(row->GetAttribute(wxPG_ATTR_HINT).GetString(), "Click the button to select a page");
    // The row names the page shown, and follows a rename.
    EXPECT_FALSE(row->IsValueUnspecified());
    EXPECT_EQ(row->GetValueAsString(), seven->Name);
    seven->Name = "renamed";
    EXPECT_EQ(row->GetValueAsString(), "renamed");
    // Without a master page the row is empty and shows its hint.
    site.embedded->PageReference.clear();
    site.embedded->ResolvedPage = nullptr;
    EXPECT_EQ(row->GetValueAsString(), "");
    page->Clear();
    site.embedded->PopulatePropertyGrid(page);
    row = wxDynamicCast(page->GetProperty("Page"), wxEmbeddedPageProperty);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->IsValueUnspecified());
    layer = page->GetProperty("MasterPageIsLayer");
    ASSERT_NE(layer, nullptr);
    layer->SetValue(false);
    EXPECT_TRUE(site.embedded->ApplyValue(layer));
    EXPECT_FALSE(site.embedded->MasterPageIsLayer);
    frame->Destroy();
}
