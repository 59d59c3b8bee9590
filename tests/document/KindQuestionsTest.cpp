// What the site model asks of an object's own kind, answered through the
// object's base class: every registered kind, and the master page count.

#include "document/FillEffect.h"
#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "objects/containers/WebEmbeddedPage.h"
#include "objects/forms/WebForm.h"
#include "objects/graphics/DrawLine.h"
#include "objects/graphics/DrawPolygon.h"
#include "objects/menus/WebTextMenu.h"
#include "objects/text/WebBookmark.h"
#include "objects/text/WebHtml.h"
#include "objects/text/WebMarquee.h"
#include "objects/text/WebTable.h"
#include "objects/text/WebText.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

namespace
{
// Every registered kind, and every kind with an answer of its own, answers
// as the base does when new, but for the kinds that are forms or draw
// every handle.
TEST(KindQuestions, EveryKindAnswersForItself)
{
    REQUIRE_DISPLAY();
    std::vector<std::unique_ptr<CZelvanObject>> objects;
    for (const CObjectKind* kind : CObjectKindRegistry::Get().GetKinds())
        objects.emplace_back(CObjectKindRegistry::Get().CreateObject(kind->ClassName));
    objects.emplace_back(new CWebForm());
    objects.emplace_back(new CDrawLine());
    objects.emplace_back(new CDrawPolygon());
    objects.emplace_back(new CWebEmbeddedPage());
    objects.emplace_back(new CWebHtml());
    objects.emplace_back(new CWebBookmark());
    objects.emplace_back(new CWebText());
    objects.emplace_back(new CWebMarquee());
    objects.emplace_back(new CWebTable());
    objects.emplace_back(new CWebTextMenu());
    const std::set<wxString> forms = {"CWebForm", "CWebLayer"};
    const std::set<wxString> allHandles = {"CDrawLine", "CDrawPolygon"};
    for (const std::unique_ptr<CZelvanObject>& object : objects)
    {
        ASSERT_TRUE(object);
        const wxString className = object->GetClassInfo()->GetClassName();
        SCOPED_TRACE(className.ToStdString());
        object->Name = "Object1";
        EXPECT_EQ(object->IsForm(), forms.count(className) == 1);
        EXPECT_EQ(object->DrawsAllHandles(), allHandles.count(className) == 1);
        EXPECT_FALSE(object->RemoveObject(object->ObjectID + 1));
        EXPECT_EQ(object->GetMasterPageItem(), nullptr);
        EXPECT_EQ(object->GetMasterPageID(), -1);
        wxString name = "Object1";
        EXPECT_FALSE(object->MasterPageUsesDiv(name));
        EXPECT_EQ(object->GetLinkAnchor(), "Object1");
        for (int placement = CZelvanPage::PlacementStartOfPage; placement <= CZelvanPage::PlacementEndOfPage;
             ++placement)
            EXPECT_EQ(object->GetPlacedHtml(placement), "");
    }
}

// The kinds with an answer of their own give it from their own fields.
TEST(KindQuestions, SnippetsBookmarksAndMasterPagesAnswerFromTheirFields)
{
    CWebHtml snippet(wxRect(0, 0, 10, 10));
    snippet.Type = CZelvanPage::PlacementHead;
    snippet.HTML = "<meta name=\"a\">";
    EXPECT_EQ(snippet.GetPlacedHtml(CZelvanPage::PlacementHead), "<meta name=\"a\">");
    EXPECT_EQ(snippet.GetPlacedHtml(CZelvanPage::PlacementEndOfPage), "");

    CWebBookmark bookmark(wxRect(0, 0, 10, 10));
    bookmark.Name = "Bookmark1";
    EXPECT_EQ(bookmark.GetLinkAnchor(), "Bookmark1");
    bookmark.AnchorName = "top";
    EXPECT_EQ(bookmark.GetLinkAnchor(), "top");

    struct Case
    {
        const char* reference;
        int id;
    };
    const Case cases[] = {{"smartlink://page00042", 42}, {"smartlink://page7", 7}, {"about", -1},
                          {"", -1}, {"smartlink://pagex", -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.reference);
        CWebEmbeddedPage embedded(wxRect(0, 0, 10, 10));
        embedded.PageReference = c.reference;
        EXPECT_EQ(embedded.GetMasterPageID(), c.id);
    }
}

// The model knows whether any master page object exists, however the
// objects came and went, and finds the pages that show a changed master
// page while one does.
TEST(KindQuestions, MasterPageObjectsAreCountedInAndOut)
{
    const bool before = CZelvanObject::AnyMasterPageObject();
    CZelvanDoc doc;
    wxString masterName = "master";
    wxString pageName = "page";
    CZelvanPageItem* master = doc.FindPageID(doc.AddPage(masterName, -1));
    CZelvanPageItem* item = doc.FindPageID(doc.AddPage(pageName, -1));
    ASSERT_TRUE(master && item);
    {
        auto* embedded = new CWebEmbeddedPage(wxRect(0, 0, 50, 50));
        embedded->PageReference = wxString::Format("smartlink://page%05d", master->PageID);
        doc.Add(item, embedded);
        EXPECT_TRUE(CZelvanObject::AnyMasterPageObject());
        EXPECT_TRUE(CWebEmbeddedPage::AnyExist());
        EXPECT_EQ(embedded->GetMasterPageItem(), master);
        EXPECT_TRUE(doc.HasMasterPage(master, item));

        item->Page.HtmlModified = false;
        doc.MasterPageSetModified(master, nullptr);
        EXPECT_TRUE(item->Page.HtmlModified);

        auto other = std::make_unique<CWebEmbeddedPage>();
        ASSERT_TRUE(doc.Remove(item, embedded));
        delete embedded;
        EXPECT_TRUE(CZelvanObject::AnyMasterPageObject());
    }
    if (!before)
    {
        EXPECT_FALSE(CZelvanObject::AnyMasterPageObject());
    }
}

// The shape kind paints the fills the objects' drawing asks for.
TEST(KindQuestions, TheShapeKindPaintsFills)
{
    EXPECT_NE(CFillEffect::Painter, nullptr);
}
} // namespace
