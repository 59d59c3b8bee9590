// The "Object HTML" command of the objects published as a picture: what it
// hands the dialog and what it takes back, for each kind.

#include "objects/images/ImageTestSupport.h"

#include "document/PropertyDialogs.h"
#include "objects/graphics/DrawLine.h"
#include "objects/graphics/DrawPolygon.h"
#include "objects/graphics/WebShape.h"
#include "objects/images/ImageObjectHtml.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Puts a stand-in for the dialog in place for the test's length.
class ObjectHtmlStandIn
{
public:
    // An empty function stands for "no dialog installed": the hook is then set to null instead of
    // to Run.
    explicit ObjectHtmlStandIn(std::function<bool(CPropertyDialogs::ObjectHtml&)> answer)
    {
        // The parameter is moved from here, so the next line has to test s_answer and not answer.
        s_answer = std::move(answer);
        CPropertyDialogs::EditObjectHtml = s_answer ? &Run : nullptr;
    }
    ~ObjectHtmlStandIn()
    {
        // The hook is put back before the answer is dropped, so it does not point to Run while
        // s_answer is empty, which would throw when called.
        CPropertyDialogs::EditObjectHtml = m_saved;
        s_answer = nullptr;
    }
    ObjectHtmlStandIn(const ObjectHtmlStandIn&) = delete;
    ObjectHtmlStandIn& operator=(const ObjectHtmlStandIn&) = delete;

private:
    static bool Run(CPropertyDialogs::ObjectHtml& texts) { return s_answer(texts); }
    static std::function<bool(CPropertyDialogs::ObjectHtml&)> s_answer;
    // Initialised before the constructor body runs, so it holds the hook as it was before being
    // replaced.
    bool (*m_saved)(CPropertyDialogs::ObjectHtml&) = CPropertyDialogs::EditObjectHtml;
};
std::function<bool(CPropertyDialogs::ObjectHtml&)> ObjectHtmlStandIn::s_answer;

// One kind: how to make it and which field the anchor slot edits (null when
// the anchor slot shows the after-tag text and is not taken back).
struct PictureKind
{
    const char* name;
    std::function<CZelvanObject*()> make;
    // Like link, it casts to the kind's own class without a check, so it may be given just objects
    // that the same entry made.
    std::function<wxString*(CZelvanObject&)> anchor;
    std::function<wxString&(CZelvanObject&)> link;
};

std::vector<PictureKind> PictureKinds()
{
    return {
        {"image", [] { return new CWebImage(wxRect(0, 0, 40, 20)); },
         [](CZelvanObject& o) { return &static_cast<CWebImage&>(o).InsideAnchorHTML; },
         [](CZelvanObject& o) -> wxString& { return static_cast<CWebImage&>(o).Link; }},
        {"shape", [] { return new CWebShape(wxRect(0, 0, 40, 20)); },
         [](CZelvanObject& o) { return &static_cast<CWebShape&>(o).InsideAnchorHTML; },
         [](CZelvanObject& o) -> wxString& { return static_cast<CWebShape&>(o).Link; }},
        {"polygon", [] { return new CDrawPolygon(wxRect(0, 0, 40, 20)); },
         [](CZelvanObject& o) { return &static_cast<CDrawPolygon&>(o).AnchorHtml; },
         [](CZelvanObject& o) -> wxString& { return static_cast<CDrawPolygon&>(o).Link; }},
        {"line", [] { return new CDrawLine(wxRect(0, 0, 40, 20)); },
         [](CZelvanObject&) { return static_cast<wxString*>(nullptr); },
         [](CZelvanObject& o) -> wxString& { return static_cast<CDrawLine&>(o).Link; }},
    };
}

struct PictureOnPage
{
    explicit PictureOnPage(const PictureKind& kind)
    {
        wxString name = "index";
        page = doc.FindPageID(doc.AddPage(name, -1));
        object = kind.make();
        doc.Add(page, object);
        object->BeforeTagHTML = "<old-before>";
        object->InsideTagHTML = "old-inside";
        object->AfterTagHTML = "<old-after>";
        object->CustomStyleHTML = "old:style;";
        if (wxString* anchor = kind.anchor(*object))
            *anchor = "old-anchor";
        // Comes last to clear any change mark left by the set-up, so that IsModified later tells
        // what OnEditHTML did.
        doc.Modify(false);
    }
    CZelvanDoc doc;
    CZelvanPageItem* page = nullptr;
    CZelvanObject* object = nullptr; // owned by the page
};
} // namespace

// OK: the dialog gets the object's texts in mode 3, the anchor slot and
// whether the object is linked; the texts come back and the site is modified.
TEST(ImageObjectHtml, EveryPictureKindHandsItsTextsAndTakesThemBack)
{
    // Fixes the publishing settings for the whole test, since the markup of each picture is
    // generated below.
    ImagePublishScope scope;
    for (const PictureKind& kind : PictureKinds())
    {
        for (const bool linked : {false, true})
        {
            SCOPED_TRACE(std::string(kind.name) + (linked ? " linked" : " unlinked"));
            PictureOnPage site(kind);
            CZelvanObject& object = *site.object;
            if (linked)
                kind.link(object) = "http://example.com/";
            CPropertyDialogs::ObjectHtml shown;
            // The texts are copied before they are overwritten, so one call checks both
            // directions. Returning true stands for OK.
            ObjectHtmlStandIn standIn([&](CPropertyDialogs::ObjectHtml& texts) {
                shown = texts;
                texts.BeforeTag = "<b>";
                texts.InsideTag = "data-a=\"1\"";
                texts.AfterTag = "</b>";
                texts.CellOrAnchor = "rel=\"x\"";
                texts.CustomStyle = "color:red;";
                return true;
            });
            object.OnEditHTML();

            wxString* anchor = kind.anchor(object);
            EXPECT_EQ(shown.Mode, 3);
            // The dialog got its markup before the edit, while this call builds it after the new
            // texts are stored. They match only if GetHTMLCode(true) gives the same result with
            // the old and the new texts.
            EXPECT_EQ(shown.Html, object.GetHTMLCode(true));
            EXPECT_EQ(shown.BeforeTag, "<old-before>");
            EXPECT_EQ(shown.InsideTag, "old-inside");
            EXPECT_EQ(shown.AfterTag, "<old-after>");
            // A line has no anchor field, so its slot repeats the after-tag text.
            EXPECT_EQ(shown.CellOrAnchor, anchor ? "old-anchor" : "<old-after>");
            EXPECT_EQ(shown.CustomStyle, "old:style;");
            EXPECT_FALSE(shown.HideExtras);
            EXPECT_EQ(shown.SkipFirstTag, linked);

            EXPECT_EQ(object.BeforeTagHTML, "<b>");
            EXPECT_EQ(object.InsideTagHTML, "data-a=\"1\"");
            // For a line this also shows that the slot was ignored: the text typed there, rel="x",
            // must not replace "</b>".
            EXPECT_EQ(object.AfterTagHTML, "</b>");
            EXPECT_EQ(object.CustomStyleHTML, "color:red;");
            if (anchor)
                EXPECT_EQ(*anchor, "rel=\"x\"");
            EXPECT_TRUE(site.doc.IsModified());
        }
    }
}

// Cancelled, or with no dialog installed, nothing changes and the site is
// not modified.
TEST(ImageObjectHtml, CancelOrNoDialogChangesNothing)
{
    ImagePublishScope scope;
    for (const PictureKind& kind : PictureKinds())
    {
        for (const bool installed : {true, false})
        {
            SCOPED_TRACE(std::string(kind.name) + (installed ? " cancelled" : " no dialog"));
            PictureOnPage site(kind);
            CZelvanObject& object = *site.object;
            int opened = 0;
            std::function<bool(CPropertyDialogs::ObjectHtml&)> answer;
            if (installed)
                answer = [&](CPropertyDialogs::ObjectHtml& texts) {
                    ++opened;
                    // Texts are changed before the refusal, so the checks below fail if OnEditHTML
                    // takes them back without looking at the result.
                    texts.BeforeTag = "<typed>";
                    texts.CellOrAnchor = "typed";
                    return false;
                };
            ObjectHtmlStandIn standIn(answer);
            object.OnEditHTML();

            // Proves that the cancelled run did reach the dialog, so its unchanged texts are not
            // due to a call that did nothing.
            EXPECT_EQ(opened, installed ? 1 : 0);
            EXPECT_EQ(object.BeforeTagHTML, "<old-before>");
            EXPECT_EQ(object.AfterTagHTML, "<old-after>");
            if (wxString* anchor = kind.anchor(object))
                EXPECT_EQ(*anchor, "old-anchor");
            EXPECT_FALSE(site.doc.IsModified());
        }
    }
}
