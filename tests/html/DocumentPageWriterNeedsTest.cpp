// What a page needs (scripts by object kind and event action, the code
// snippets of each placement), gathered in one pass over its objects: the
// generator gets what asking each question of every object gives.

#include "document/DocumentSettings.h"
#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "html/HtmlGenerator.h"
#include "objects/containers/WebEmbeddedPage.h"
#include "objects/menus/WebGoMenu.h"
#include "objects/menus/WebMenuBar.h"
#include "objects/text/WebHtml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The generator's flags and code sections as one line of text.
std::string DocumentPageWriterNeedsText(const CHtmlGenerator& g)
{
    // The order fixes each flag's place in the text, and the last test spells that text out.
    // Counted from 0, its "001000000100010" has ones at 2 (go menu), 9 (play audio) and 13
    // (effects). A flag inserted or moved here shifts the places, so those literals must change
    // with it.
    const bool flags[] = {g.m_includeMenuScript,  g.m_includePlaySound,  g.m_includeGoMenuScript, g.m_includePngFix,
                          g.m_includePopupScript, g.m_includeSwfObject,  g.m_includeShowObject,   g.m_includeMoveObject,
                          g.m_includeSetImage,    g.m_includePlayAudio,  g.m_includePauseAudio,   g.m_includeStopAudio,
                          g.m_includeSetStyle,    g.m_includeEffects,    g.m_includeJQuery};
    std::string text;
    for (bool flag : flags)
        text += flag ? '1' : '0';
    // Each section gets its own "|", even when empty, so a snippet that lands in the wrong
    // placement changes the text although the joined HTML would be the same.
    for (const wxString* section : {&g.m_htmlStartOfPage, &g.m_htmlHead, &g.m_htmlInsideBodyTag, &g.m_htmlAfterBodyTag,
                                    &g.m_htmlBeforeBodyEnd, &g.m_htmlEndOfPage})
        text += "|" + std::string(section->utf8_str());
    return text;
}

// Takes the question as a pointer to a member function, so one loop serves the PNG fix, popup and
// SWF questions. It stops at the first yes, and a page without objects answers no. The loop goes
// through the page's own list and doesn't itself open embedded pages.
bool DocumentPageWriterNeedsAnyObject(const CZelvanPage& page, bool (CZelvanObject::*ask)())
{
    for (CZelvanObject* object : page.Objects)
        if ((object->*ask)())
            return true;
    return false;
}

// An action counts as needed if an object says so or if one of the page's own events carries it.
// Objects are asked through IncludeEventAction, while the page's events are compared directly.
bool DocumentPageWriterNeedsAction(const CZelvanPage& page, int action)
{
    for (CZelvanObject* object : page.Objects)
        if (object->IncludeEventAction(action))
            return true;
    for (const CEventEx& event : page.Events)
        if (event.Action == action)
            return true;
    return false;
}

// The answers each question put to every object on its own gives: one
// scan of the page per question.
std::string DocumentPageWriterNeedsAskedOneByOne(CZelvanPage& page, bool pngFixAllowed)
{
    CHtmlGenerator g;
    g.m_includeMenuScript = page.HasObject(wxClassInfo::FindClass("CWebMenuBar"));
    g.m_includeGoMenuScript = page.HasObject(wxClassInfo::FindClass("CWebGoMenu"));
    // The caller passes the setting in because this function doesn't read it. The argument must
    // match what CDocumentSettings::IncludePngFix returns while the generator is filled, or the
    // two texts can differ for a reason other than the page.
    g.m_includePngFix = pngFixAllowed && DocumentPageWriterNeedsAnyObject(page, &CZelvanObject::IncludePngFix);
    g.m_includePopupScript = DocumentPageWriterNeedsAnyObject(page, &CZelvanObject::IncludePopupScript);
    g.m_includeSwfObject = DocumentPageWriterNeedsAnyObject(page, &CZelvanObject::IncludeSwfObject);
    // Actions 0 and 1 share one script flag, as do 11 and 12 below, so either one is enough to
    // turn it on.
    g.m_includeShowObject = DocumentPageWriterNeedsAction(page, 0) || DocumentPageWriterNeedsAction(page, 1);
    g.m_includeMoveObject = DocumentPageWriterNeedsAction(page, 2);
    g.m_includeSetImage = DocumentPageWriterNeedsAction(page, 3);
    g.m_includePlayAudio = DocumentPageWriterNeedsAction(page, 5);
    g.m_includePauseAudio = DocumentPageWriterNeedsAction(page, 6);
    g.m_includeStopAudio = DocumentPageWriterNeedsAction(page, 7);
    g.m_includeSetStyle = DocumentPageWriterNeedsAction(page, 10);
    g.m_includeEffects = DocumentPageWriterNeedsAction(page, 11) || DocumentPageWriterNeedsAction(page, 12);
    g.m_includeJQuery = DocumentPageWriterNeedsAction(page, 13);
    // In each section the page's own text comes before the snippets of its objects. With "<meta
    // own>" on the page and snippets "<meta m>" and "<meta a>", the head becomes "<meta own><meta
    // m><meta a>".
    g.m_htmlStartOfPage = page.HtmlStartOfPage + page.GetPageHtml(CZelvanPage::PlacementStartOfPage);
    g.m_htmlHead = page.HtmlHead + page.GetPageHtml(CZelvanPage::PlacementHead);
    g.m_htmlInsideBodyTag = page.HtmlInsideBody + page.GetPageHtml(CZelvanPage::PlacementInsideBody);
    g.m_htmlAfterBodyTag = page.HtmlAfterBody + page.GetPageHtml(CZelvanPage::PlacementAfterBody);
    g.m_htmlBeforeBodyEnd = page.HtmlBeforeBodyEnd + page.GetPageHtml(CZelvanPage::PlacementBeforeBodyEnd);
    g.m_htmlEndOfPage = page.HtmlEndOfPage + page.GetPageHtml(CZelvanPage::PlacementEndOfPage);
    return DocumentPageWriterNeedsText(g);
}

std::string DocumentPageWriterNeedsFilled(CZelvanDoc& doc, CZelvanPageItem* item)
{
    // A fresh generator for each call, so no flag or section from an earlier fill can show up in
    // the text.
    CHtmlGenerator g;
    doc.FillPageGenerator(item, g, true);
    return DocumentPageWriterNeedsText(g);
}

CEventEx DocumentPageWriterNeedsEvent(int action)
{
    CEventEx event;
    event.Action = action;
    return event;
}

// The application's PNG fix setting, on or off for a test.
class DocumentPageWriterPngFixSetting
{
public:
    // The initializer saves the current function before the body replaces it. The setting is
    // shared by the whole program, so an object of this class should live only as long as the test
    // code that needs it.
    explicit DocumentPageWriterPngFixSetting(bool on) : m_kept(CDocumentSettings::IncludePngFix)
    {
        // The unary plus turns each lambda into a plain function pointer. Without it the two arms
        // would have different closure types and the conditional would not compile.
        CDocumentSettings::IncludePngFix = on ? +[] { return true; } : +[] { return false; };
    }
    // Restoring in the destructor also covers a failed ASSERT, which returns from the test early.
    ~DocumentPageWriterPngFixSetting() { CDocumentSettings::IncludePngFix = m_kept; }

private:
    bool (*m_kept)();
};
} // namespace

// Compares the single fill with the separate questions for each kind under both PNG fix settings.
// Actions run from -1, meaning no event, to 15, beyond 13, the highest one asked about, so actions
// without a flag are compared too. That makes 33 documents per kind and setting: one without an
// event and 16 actions in two places.
TEST(DocumentPageWriterNeeds, EveryKindAndEventActionAsAskedOneByOne)
{
    const std::vector<const CObjectKind*> kinds = CObjectKindRegistry::Get().GetKinds();
    // Guards against a registry that is empty or barely filled, with which the loops below would
    // pass after checking little or nothing.
    ASSERT_GT(kinds.size(), 40u);
    for (bool pngFix : {false, true})
    {
        const DocumentPageWriterPngFixSetting setting(pngFix);
        for (const CObjectKind* kind : kinds)
        {
            // The kind alone, then with an event of each action on it, then
            // on the page.
            for (int action = -1; action <= 15; ++action)
            {
                for (bool onPage : {false, true})
                {
                    // Without an event there is no difference between object and page, so the
                    // second round would repeat the first.
                    if (action < 0 && onPage)
                        continue;
                    // A new document for each combination keeps events and objects of earlier
                    // rounds out of the comparison.
                    CZelvanDoc doc;
                    wxString name = "page";
                    CZelvanPageItem* item = doc.FindPageID(doc.AddPage(name, -1));
                    CZelvanObject* object = kind->Create();
                    ASSERT_NE(object, nullptr) << kind->ClassName;
                    doc.Add(item, object);
                    object->Name = "o1";
                    if (action >= 0 && onPage)
                        item->Page.Events.Add(DocumentPageWriterNeedsEvent(action));
                    else if (action >= 0)
                        object->Events.Add(DocumentPageWriterNeedsEvent(action));
                    const std::string expected = DocumentPageWriterNeedsAskedOneByOne(item->Page, pngFix);
                    EXPECT_EQ(DocumentPageWriterNeedsFilled(doc, item), expected)
                        << kind->ClassName << " action " << action << (onPage ? " on the page" : " on the object")
                        << (pngFix ? ", PNG fix allowed" : "");
                }
            }
        }
    }
}

TEST(DocumentPageWriterNeeds, MasterPagesSnippetsAndMixedObjects)
{
    const DocumentPageWriterPngFixSetting setting(true);
    CZelvanDoc doc;
    wxString names[] = {"index", "master", "inner"};
    CZelvanPageItem* items[3];
    for (int i = 0; i < 3; ++i)
        items[i] = doc.FindPageID(doc.AddPage(names[i], -1));
    auto link = [](CZelvanPageItem* item) { return wxString::Format("smartlink://page%05d", item->PageID); };
    auto embed = [&](CZelvanPageItem* on, CZelvanPageItem* shown) {
        auto* object = new CWebEmbeddedPage(wxRect(0, 0, 10, 10));
        doc.Add(on, object);
        object->PageReference = link(shown);
    };
    auto snippet = [&](CZelvanPageItem* on, int placement, const char* html) {
        auto* object = new CWebHtml(wxRect(0, 0, 10, 10));
        doc.Add(on, object);
        object->Type = placement;
        object->HTML = html;
        return object;
    };
    // index shows master, which shows inner and index again (a circle);
    // the go menu lies two master pages down.
    embed(items[0], items[1]);
    embed(items[1], items[2]);
    // Closes the circle, so gathering has to stop at a page it is already in. The expected head
    // below holds "<meta a>" once, although index is reached again through master.
    embed(items[1], items[0]);
    doc.Add(items[2], new CWebGoMenu(wxRect(0, 0, 10, 10)));
    snippet(items[0], CZelvanPage::PlacementHead, "<meta a>");
    snippet(items[1], CZelvanPage::PlacementHead, "<meta m>");
    snippet(items[2], CZelvanPage::PlacementEndOfPage, "<!-- i -->");
    // This placement belongs to none of the six page sections, so "<p>boxed</p>" must be missing
    // from the expected text.
    snippet(items[0], CZelvanPage::PlacementAtObjectInBox, "<p>boxed</p>");
    // The snippet also carries an event: action 12 has to set the effects flag while its HTML goes
    // into the body tag section.
    snippet(items[0], CZelvanPage::PlacementInsideBody, "onload=\"x()\"")->Events.Add(DocumentPageWriterNeedsEvent(12));
    items[0]->Page.HtmlHead = "<meta own>";
    items[0]->Page.Events.Add(DocumentPageWriterNeedsEvent(5));
    // Each page in turn is the starting point, so the circle is entered from index and from
    // master, and inner is checked without any embedded page.
    for (CZelvanPageItem* item : items)
    {
        SCOPED_TRACE(std::string(item->Name.utf8_str()));
        EXPECT_EQ(DocumentPageWriterNeedsFilled(doc, item), DocumentPageWriterNeedsAskedOneByOne(item->Page, true));
    }
    // The answers themselves, for the page that shows the others: snippets
    // in list order, a master page's where its object stands.
    EXPECT_EQ(DocumentPageWriterNeedsFilled(doc, items[0]),
              "001000000100010||<meta own><meta m><meta a>|onload=\"x()\"|||<!-- i -->");

    // A menu bar on a master page seen twice over.
    doc.Add(items[2], new CWebMenuBar(wxRect(0, 0, 10, 10)));
    // The first three places are menu, play sound and go menu. The menu bar on inner turns on the
    // first, and the go menu already there keeps the third.
    EXPECT_EQ(DocumentPageWriterNeedsFilled(doc, items[0]).substr(0, 3), "101");
}
