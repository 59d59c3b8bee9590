// The news viewer's rows in the property inspector: categories and rows in
// order, the rows shown by fill mode, source and display mode, every row
// reaching its field (font sub-rows by the grid's composed names, sizes
// outside the table, typed date patterns), masked credentials, and the same
// rows found and applied under German names.

#include "objects/feeds/NewsViewerTestSupport.h"
#include "support/MemoryCatalogLoader.h"

#include "document/DocumentSettings.h"
#include "objects/feeds/RssFeedItemsProperty.h"

#include <wx/frame.h>
#include <wx/propgrid/manager.h>
#include <wx/translation.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace feed_test;
using namespace news_test;

namespace
{
// Holds a real frame with a one-page property grid, so a viewer's rows can be filled, looked up
// and changed without a user. Populate must come first, since Row, Shown and Apply work on the
// rows it leaves in the grid. Apply changes a row and then hands it to the viewer, which is how
// the tests below reach the viewer's fields.
struct ViewerInspector
{
    // The manager is created as a child of the frame, so frame has to stay declared before
    // manager: members are initialised in declaration order.
    ViewerInspector()
        : frame(new wxFrame(nullptr, wxID_ANY, "inspector", wxDefaultPosition, wxSize(400, 800)))
        , manager(new wxPropertyGridManager(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 800)))
    {
        manager->AddPage("Properties");
        frame->Show();
    }
    // Destroying the frame takes its child windows along, so the manager is not deleted here.
    ~ViewerInspector() { frame->Destroy(); }

    void Populate(CWebNewsViewer& viewer)
    {
        // The same page is filled several times by some tests; without clearing it, the rows of
        // the earlier fill would still be there.
        manager->GetPage(0)->Clear();
        viewer.PopulatePropertyGrid(manager->GetPage(0));
    }
    wxPropertyGrid* Grid() { return manager->GetGrid(); }
    // Returns null when no row has the name. A sub-row is found by its parent's name, a dot and
    // its own, as in "Title.FontSize".
    wxPGProperty* Row(const wxString& name) { return Grid()->GetPropertyByName(name); }
    // The names of a category's rows that are shown.
    std::string Shown(const wxString& category)
    {
        // Only the category's direct children are listed, in grid order with one blank between
        // them, so font sub-rows do not appear. A missing category and one with all rows hidden
        // both give an empty string.
        std::string rows;
        if (wxPGProperty* parent = Row(category))
            for (unsigned i = 0; i < parent->GetChildCount(); ++i)
                if (parent->Item(i)->IsVisible())
                    rows += (rows.empty() ? "" : " ") + Utf8(parent->Item(i)->GetName());
        return rows;
    }
    // A missing row ends this helper only, not the calling test, because the fatal assertion
    // returns from the function it stands in.
    void Apply(CWebNewsViewer& viewer, const wxString& name, const wxVariant& value)
    {
        wxPGProperty* row = Row(name);
        ASSERT_NE(row, nullptr) << name;
        // Setting the value from code raises no change event in the grid, so ApplyValue is called
        // by hand below.
        row->SetValue(value);
        // Cleared first, so that finding it set afterwards proves this one change marked the
        // viewer.
        viewer.AssetsModified = false;
        EXPECT_TRUE(viewer.ApplyValue(row));
        EXPECT_TRUE(viewer.AssetsModified) << name;
    }

    wxFrame* frame;
    wxPropertyGridManager* manager;
};

const char* const AllMisc = "Animation AnimationDuration DateFormat DataSource DisplayMode FetchMode FlickrSearchQuery "
                            "IncludeDate LinkTarget Pause SortOrder Speed Items MaxItems MySpaceFriendId TwitterAccount "
                            "TwitterConsumerKey TwitterConsumerSecret TwitterAccessToken TwitterAccessTokenSecret URL";
} // namespace

TEST(WebNewsViewerInspector, RowsOfANewViewer)
{
    REQUIRE_DISPLAY();
    ViewerInspector inspector;
    ViewerOnPage site;
    inspector.Populate(*site.viewer);
    std::vector<std::string> categories;
    // The iterator stops at categories only, so the list holds their names in page order without
    // any rows.
    for (wxPropertyGridIterator it = inspector.Grid()->GetIterator(wxPG_ITERATE_CATEGORIES); !it.AtEnd(); ++it)
        categories.push_back(Utf8((*it)->GetName()));
    EXPECT_EQ(categories, (std::vector<std::string>{"General", "Background", "Border", "Misc", "Fonts"}));
    // The colour row stays hidden until the fill mode is set to 0, which RowsBySourceAndMode does
    // at its end.
    EXPECT_EQ(inspector.Shown("Background"), "BackgroundMode");
    EXPECT_EQ(inspector.Shown("Border"), "BorderColor BorderStyle BorderWidth");
    EXPECT_EQ(inspector.Shown("Misc"), "DateFormat DataSource DisplayMode IncludeDate LinkTarget SortOrder Items MaxItems");
    EXPECT_EQ(inspector.Shown("Fonts"), "Date Description Title");
    for (const char* group : {"Date", "Description", "Title"})
    {
        wxPGProperty* parent = inspector.Row(group);
        // Fatal, because the checks below index children 0 and 5.
        ASSERT_EQ(parent->GetChildCount(), 6u);
        // The group row's combined text cannot be typed, but its sub-rows must stay editable. The
        // grid can spread the read-only flag to children, so the first one is checked as well.
        EXPECT_TRUE(parent->HasFlag(wxPG_PROP_READONLY));
        EXPECT_FALSE(parent->Item(0)->HasFlag(wxPG_PROP_READONLY));
        EXPECT_EQ(parent->Item(0)->GetName(), wxString(group) + ".Bold");
        EXPECT_EQ(parent->Item(5)->GetName(), wxString(group) + ".Underline");
    }
    EXPECT_EQ(inspector.Row("Title.FontSize")->GetValueAsString(), "10");
    EXPECT_EQ(inspector.Row("Description.FontSize")->GetValueAsString(), "8");
    EXPECT_EQ(inspector.Row("Title.FontName")->GetValueAsString(), "Arial");
    EXPECT_EQ(inspector.Row("DateFormat")->GetValueAsString(), "mm/dd/yy");
    // Not among the shown Misc rows above, yet found: a hidden row stays in the grid and keeps its
    // value.
    EXPECT_EQ(inspector.Row("FetchMode")->GetValueAsString(), "Load data using a HTTP GET request");
    EXPECT_EQ(inspector.Row("Items")->GetValueAsString(), "(Collection)");
    // The credentials are shown masked.
    site.viewer->m_dataSource = 2;
    // The source was set in the field, past the rows, so the page is filled again to follow it.
    inspector.Populate(*site.viewer);
    for (const char* secret : {"TwitterConsumerKey", "TwitterConsumerSecret", "TwitterAccessToken", "TwitterAccessTokenSecret"})
        EXPECT_TRUE(inspector.Row(secret)->GetAttribute(wxPG_STRING_PASSWORD).GetBool()) << secret;
    // The account name is no secret: its row has no password attribute at all, rather than one set
    // to false.
    EXPECT_TRUE(inspector.Row("TwitterAccount")->GetAttribute(wxPG_STRING_PASSWORD).IsNull());
}

TEST(WebNewsViewerInspector, RowsBySourceAndMode)
{
    REQUIRE_DISPLAY();
    ViewerInspector inspector;
    ViewerOnPage site;
    CWebNewsViewer& v = *site.viewer;
    inspector.Populate(v);
    // The cases run on one viewer, so each also proves that the rows of the one before are hidden
    // again. Going from {1, 0} to {2, 0}, for example, FetchMode and URL must go and the five
    // Twitter rows must come.
    const struct
    {
        int source;
        int mode;
        const char* misc;
    } cases[] = {
        {1, 0, "DateFormat DataSource DisplayMode FetchMode IncludeDate LinkTarget SortOrder MaxItems URL"},
        {2, 0, "DateFormat DataSource DisplayMode IncludeDate LinkTarget SortOrder MaxItems TwitterAccount "
               "TwitterConsumerKey TwitterConsumerSecret TwitterAccessToken TwitterAccessTokenSecret"},
        {3, 0, "DateFormat DataSource DisplayMode FlickrSearchQuery IncludeDate LinkTarget SortOrder MaxItems"},
        {4, 0, "DateFormat DataSource DisplayMode FetchMode IncludeDate LinkTarget SortOrder MaxItems MySpaceFriendId"},
        {0, 1, "DateFormat DataSource DisplayMode IncludeDate LinkTarget SortOrder Speed Items MaxItems"},
        {0, 2, "Animation AnimationDuration DateFormat DataSource DisplayMode IncludeDate LinkTarget Pause SortOrder "
               "Items MaxItems"},
        {0, 3, "DateFormat DataSource DisplayMode IncludeDate LinkTarget SortOrder Items MaxItems"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.source << "/" << c.mode);
        // Changed through the rows, as the user does.
        inspector.Apply(v, "DataSource", long(c.source));
        // The mode often equals the one already set, as with 0 in the first four cases. Apply
        // still expects ApplyValue to return true and mark the viewer.
        inspector.Apply(v, "DisplayMode", long(c.mode));
        EXPECT_EQ(v.m_dataSource, c.source);
        EXPECT_EQ(v.m_displayMode, c.mode);
        // Checked before any new fill, so ApplyValue itself has to show and hide the rows.
        EXPECT_EQ(inspector.Shown("Misc"), c.misc);
        // A fresh fill shows the same.
        inspector.Populate(v);
        EXPECT_EQ(inspector.Shown("Misc"), c.misc);
    }
    inspector.Apply(v, "BackgroundMode", long(0));
    EXPECT_EQ(inspector.Shown("Background"), "BackgroundMode BackgroundColor");
    EXPECT_EQ(wxColour(inspector.Row("BackgroundColor")->GetValue().GetAny().As<wxColour>()), *wxWHITE);
}

TEST(WebNewsViewerInspector, EveryRowReachesItsField)
{
    REQUIRE_DISPLAY();
    ViewerInspector inspector;
    ViewerOnPage site;
    CWebNewsViewer& v = *site.viewer;
    v.m_titleFontSize = 17;
    // Filling must not write back: the size row falls back to its first entry, while the field
    // keeps 17.
    inspector.Populate(v);
    // A size outside the table shows the first and stays until changed.
    EXPECT_EQ(inspector.Row("Title.FontSize")->GetValueAsString(), "6");
    EXPECT_EQ(v.m_titleFontSize, 17);

    // The row's value is a position in the size table, not a size: 11 stands for 18 here, and 0
    // for 6 in the German test.
    inspector.Apply(v, "Title.FontSize", long(11));  // "18"
    EXPECT_EQ(v.m_titleFontSize, 18);
    inspector.Apply(v, "Date.Bold", true);
    EXPECT_TRUE(v.m_dateBold);
    inspector.Apply(v, "Description.Italic", true);
    EXPECT_TRUE(v.m_descriptionItalic);
    inspector.Apply(v, "Title.Underline", false);
    EXPECT_FALSE(v.m_titleUnderline);
    wxVariant colour;
    // A colour is no built-in variant type, so it goes in through the stream operator.
    colour << wxColour(1, 2, 3);
    inspector.Apply(v, "Date.TextColor", colour);
    EXPECT_EQ(v.m_dateColor, wxColour(1, 2, 3));
    // The title's colour stays black, which shows that the part before the dot picks the group.
    EXPECT_EQ(v.m_titleColor, *wxBLACK);
    // Web-safe families are offered by name.
    wxPGProperty* face = inspector.Row("Description.FontName");
    const int verdana = face->GetChoices().Index("Verdana");
    // Fatal, because the position is used to read the choice's value. That value, not the
    // position, is what the row takes.
    ASSERT_NE(verdana, wxNOT_FOUND);
    inspector.Apply(v, "Description.FontName", long(face->GetChoices().GetValue(verdana)));
    EXPECT_EQ(v.m_descriptionFontName, "Verdana");
    EXPECT_EQ(v.m_titleFontName, "Arial");

    // The text fits no usual pattern, so the row has to take free text and not just listed
    // choices.
    inspector.Apply(v, "DateFormat", wxString("yyyy!"));
    EXPECT_EQ(v.m_dateFormat, "yyyy!");
    inspector.Apply(v, "DateFormat", wxString("twitter"));
    EXPECT_EQ(v.m_dateFormat, "twitter");
    // Each check reads the viewer through a reference and runs after its row is applied. The
    // source and mode keep their first values, so rows such as Pause and TwitterAccount are
    // applied while hidden. URL comes twice, because emptying it proves something only once it
    // held text.
    const struct
    {
        const char* row;
        wxVariant value;
        std::function<bool()> check;
    } rows[] = {
        {"MaxItems", long(25), [&] { return v.m_maxItems == 25; }},
        {"Pause", long(3), [&] { return v.m_pause == 3; }},
        {"Speed", long(20), [&] { return v.m_speed == 20; }},
        {"AnimationDuration", long(900), [&] { return v.m_animationDuration == 900; }},
        {"Animation", long(1), [&] { return v.m_animation == 1; }},
        {"SortOrder", long(1), [&] { return v.m_sortOrder == 1; }},
        {"FetchMode", long(2), [&] { return v.m_fetchMode == 2; }},
        {"URL", wxString("http://x.example/f.xml"), [&] { return v.m_feedUrl == "http://x.example/f.xml"; }},
        {"URL", wxString(""), [&] { return v.m_feedUrl.empty(); }},
        {"LinkTarget", wxString("_blank"), [&] { return v.m_linkTarget == "_blank"; }},
        {"FlickrSearchQuery", wxString("tags=a"), [&] { return v.m_flickrQuery == "tags=a"; }},
        {"MySpaceFriendId", wxString("5"), [&] { return v.m_blogFriendId == "5"; }},
        {"TwitterAccount", wxString("acc"), [&] { return v.m_twitterAccount == "acc"; }},
        {"TwitterConsumerKey", wxString("k"), [&] { return v.m_twitterConsumerKey == "k"; }},
        {"TwitterConsumerSecret", wxString("s"), [&] { return v.m_twitterConsumerSecret == "s"; }},
        {"TwitterAccessToken", wxString("t"), [&] { return v.m_twitterAccessToken == "t"; }},
        {"TwitterAccessTokenSecret", wxString("x"), [&] { return v.m_twitterAccessTokenSecret == "x"; }},
        {"IncludeDate", false, [&] { return !v.m_includeDate; }},
        {"BorderWidth", long(4), [&] { return v.BorderWidth == 4; }},
        {"BorderStyle", long(2), [&] { return v.BorderStyle == 2; }},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.row);
        inspector.Apply(v, r.row, r.value);
        EXPECT_TRUE(r.check());
    }
    // The headline row hands its own list over.
    auto* items = dynamic_cast<wxRssFeedItemsProperty*>(inspector.Row("Items"));
    ASSERT_NE(items, nullptr);
    items->m_headlines.Add(Headline("New", "http://n.example/", Utc(1, wxDateTime::Feb, 2020)));
    v.AssetsModified = false;
    EXPECT_TRUE(v.ApplyValue(items));
    ASSERT_EQ(v.m_headlines.GetCount(), 1u);
    EXPECT_EQ(v.m_headlines[0].Title, "New");
    EXPECT_TRUE(v.AssetsModified);
}

TEST(WebNewsViewerInspector, GermanRowNames)
{
    REQUIRE_DISPLAY();
    // Set replaces and deletes the active translations, and the end of this test leaves none, so a
    // catalogue already in use would be lost to later tests.
    if (wxTranslations::Get())
        GTEST_SKIP() << "a translation catalogue is already active";
    auto* translations = new wxTranslations;
    // The loader belongs to the translations object once set. The two escaped bytes are one letter
    // in UTF-8, and the second escape ends at the g, which is no hex digit.
    translations->SetLoader(new MemoryCatalogLoader(
        "newsrows", {{"Date", "Datum"}, {"Title", "Titel"}, {"Bold", "Fett"}, {"FontSize", "Schriftgrad"},
                     {"DataSource", "Datenquelle"}, {"Misc", "Verschiedenes"}, {"URL", "Adresse"},
                     {"Items", "Eintr\xC3\xA4ge"}, {"TextColor", "Textfarbe"}}));
    translations->SetLanguage("de");
    ASSERT_TRUE(translations->AddCatalog("newsrows"));
    wxTranslations::Set(translations);
    {
        // The inner block lets the viewer and the inspector be destroyed while the German names
        // are still active.
        ViewerInspector inspector;
        ViewerOnPage site;
        CWebNewsViewer& v = *site.viewer;
        inspector.Populate(v);
        EXPECT_NE(inspector.Row("Verschiedenes"), nullptr);
        // Both halves of a composed name are translated, parent and sub-row alike.
        ASSERT_NE(inspector.Row("Datum.Fett"), nullptr);
        // ApplyValue has to recognise the row by its translated name, or the field would stay
        // unchanged.
        inspector.Apply(v, "Datum.Fett", true);
        EXPECT_TRUE(v.m_dateBold);
        inspector.Apply(v, "Titel.Schriftgrad", long(0));
        EXPECT_EQ(v.m_titleFontSize, 6);
        wxVariant colour;
        colour << wxColour(9, 8, 7);
        inspector.Apply(v, "Titel.Textfarbe", colour);
        EXPECT_EQ(v.m_titleColor, wxColour(9, 8, 7));
        inspector.Apply(v, "Datenquelle", long(1));
        EXPECT_EQ(v.m_dataSource, 1);
        EXPECT_TRUE(inspector.Row("Adresse")->IsVisible());
        // The name is converted from UTF-8 explicitly, because a plain narrow literal is read in
        // the current locale's encoding.
        EXPECT_FALSE(inspector.Row(wxString::FromUTF8("Eintr\xC3\xA4ge"))->IsVisible());
    }
    // Deletes the German translations, so tests that run later in this process see the
    // untranslated row names again.
    wxTranslations::Set(nullptr);
}
