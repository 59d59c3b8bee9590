// The feed's rows in the property inspector: their order and first values,
// "LogoImage" shown only for the custom logo, the language and character
// set mapped both ways, every row reaching the feed and its files, and the
// "Head Lines" row's button.

#include "objects/feeds/RssFeedTestSupport.h"
#include "support/ControlEvents.h"

#include "objectdialogs/feeds/RssFeedAddHeadlineDlg.h"
#include "objectdialogs/feeds/RssFeedItemsDlg.h"
#include "objects/feeds/RssFeedItemsProperty.h"

#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/propgrid/manager.h>
#include <wx/testing.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace feed_test;

namespace
{
// Drives the feed's inspector rows in a real property grid, without a user. Populate fills the
// grid from a feed, Row finds a row by name, and a change then takes one of two ways: Apply sets
// the value and hands the row straight to the feed, while PressButton goes through the row's
// editor button and listens for the grid's change event. A dialog opened by that button is
// answered by FeedRowAnswer. Rows hold what the feed had when Populate ran, so it has to run
// before any row is used and again after a test has set the feed's fields directly.
struct FeedInspector
{
    FeedInspector()
        : frame(new wxFrame(nullptr, wxID_ANY, "inspector", wxDefaultPosition, wxSize(400, 700)))
        , manager(new wxPropertyGridManager(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 700)))
    {
        manager->AddPage("Properties");
        frame->Show();
    }
    // The manager is a child of the frame and goes with it, so it is not deleted separately.
    ~FeedInspector() { frame->Destroy(); }

    void Populate(CWebRssFeed& feed)
    {
        // Clearing deletes the old rows, so a pointer from an earlier Row call must not be used
        // after this.
        manager->GetPage(0)->Clear();
        feed.PopulatePropertyGrid(manager->GetPage(0));
    }
    wxPropertyGrid* Grid() { return manager->GetGrid(); }
    wxPGProperty* Row(const char* name) { return Grid()->GetPropertyByName(name); }
    std::vector<std::string> RowsOf(const char* category)
    {
        // Names come in child order and hidden rows are included, as no flag is looked at. A
        // category that is not in the grid gives an empty list.
        std::vector<std::string> rows;
        if (wxPGProperty* parent = Row(category))
            for (unsigned i = 0; i < parent->GetChildCount(); ++i)
                rows.push_back(parent->Item(i)->GetName().ToStdString());
        return rows;
    }
    // Sets a row's value and applies it to the feed.
    bool Apply(CWebRssFeed& feed, const char* name, const wxVariant& value)
    {
        wxPGProperty* row = Row(name);
        EXPECT_NE(row, nullptr) << name;
        if (!row)
            return false;
        // Setting the value on the property itself sends no change event, so the feed learns of it
        // only through the ApplyValue call below.
        row->SetValue(value);
        return feed.ApplyValue(row);
    }
    // Selects the row so that the grid creates its editor, then sends a button event to the
    // editor's second control, as a click would. The answer is true when at least one
    // wxEVT_PG_CHANGED arrived meanwhile; a cancelled dialog has to leave the count at 0.
    bool PressButton(wxPGProperty* row)
    {
        int changes = 0;
        const auto count = [&changes](wxPropertyGridEvent& event) {
            ++changes;
            // Skipping lets other handlers of the event still run.
            event.Skip();
        };
        manager->Bind(wxEVT_PG_CHANGED, count);
        Grid()->SelectProperty(row, true);
        wxWindow* button = Grid()->GetEditorControlSecondary();
        EXPECT_NE(button, nullptr);
        if (button)
        {
            wxCommandEvent click(wxEVT_BUTTON, button->GetId());
            click.SetEventObject(button);
            button->GetEventHandler()->ProcessEvent(click);
        }
        // The handler refers to the local counter, so it must be gone before the method returns.
        // It is kept in a named variable because Unbind has to be given the same functor as Bind.
        manager->Unbind(wxEVT_PG_CHANGED, count);
        return changes > 0;
    }

    wxFrame* frame;
    wxPropertyGridManager* manager;
};

// Used with wxTEST_DIALOG, which calls OnInvoked in place of running a modal dialog of type T. The
// number the function returns becomes the result of ShowModal, so a test can work on the dialog's
// controls first and then answer wxID_OK or wxID_CANCEL.
template <typename T>
class FeedRowAnswer : public wxExpectModalBase<T>
{
public:
    explicit FeedRowAnswer(std::function<int(T*)> answer) : m_answer(std::move(answer)) {}

protected:
    int OnInvoked(T* dialog) const override { return m_answer(dialog); }

private:
    std::function<int(T*)> m_answer;
};
} // namespace

TEST(WebRssFeedInspector, RowsOfANewFeed)
{
    REQUIRE_DISPLAY();
    FeedOnPage site;
    FeedInspector inspector;
    inspector.Populate(*site.feed);

    EXPECT_EQ(inspector.RowsOf("Misc"), std::vector<std::string>({"Description", "Filename", "Head Lines",
                                                                   "IncludeDate", "Logo", "LogoImage", "Title", "URL"}));
    EXPECT_EQ(inspector.RowsOf("Optional Information"),
              std::vector<std::string>({"Category", "CharacterSet", "Copyright", "EditorEmail", "Image", "Language",
                                        "RefreshTime", "WebmasterEmail"}));
    // GetPropertyByName gives null for an unknown name, so this means that the row does not exist
    // at all, not that it is hidden.
    EXPECT_EQ(inspector.Row("Opacity"), nullptr);
    EXPECT_NE(inspector.Row("Size"), nullptr);
    EXPECT_EQ(inspector.Row("Misc")->GetHelpString(), "Miscellanious Properties.");
    EXPECT_EQ(inspector.Row("Logo")->GetValueAsString(), "Default");
    // The row was in the "Misc" list above all the same: it is created for each logo kind and only
    // its hidden flag changes.
    EXPECT_TRUE(inspector.Row("LogoImage")->HasFlag(wxPG_PROP_HIDDEN));
    EXPECT_EQ(inspector.Row("CharacterSet")->GetValueAsString(), "Unicode (UTF-8)");
    EXPECT_EQ(inspector.Row("Language")->GetValueAsString(), "None");
    EXPECT_EQ(inspector.Row("RefreshTime")->GetValue().GetLong(), 0);
    EXPECT_EQ(inspector.Row("RefreshTime")->GetAttribute(wxPG_ATTR_MAX).GetLong(), 9999);
    EXPECT_FALSE(inspector.Row("IncludeDate")->GetValue().GetBool());
    EXPECT_EQ(inspector.Row("Title")->GetValueAsString(), "RSS Feed");
    EXPECT_EQ(inspector.Row("Title")->GetHelpString(), "Specifies the name of the RSS channel.");

    auto* headlines = dynamic_cast<wxRssFeedItemsProperty*>(inspector.Row("Head Lines"));
    ASSERT_NE(headlines, nullptr);
    EXPECT_EQ(headlines->GetValueAsString(), "(Collection)");
    EXPECT_EQ(headlines->GetAttribute("Hint").GetString(), "Click the button to edit head lines");
    EXPECT_EQ(headlines->Document, &site.doc);
    EXPECT_EQ(headlines->PageItem, site.page);
    EXPECT_EQ(headlines->ObjectType, 16056);
}

TEST(WebRssFeedInspector, LanguageAndCharacterSetBothWays)
{
    REQUIRE_DISPLAY();
    FeedOnPage site;
    CWebRssFeed& feed = *site.feed;
    FeedInspector inspector;
    // Each stored text goes into both fields at once, so "de" is a known language and at the same
    // time an unknown character set. "DE" and "iso-8859-1" show that letter case does not matter,
    // and "xx" that an unknown value shows as "None".
    const struct
    {
        const char* stored;
        const char* language;
        const char* set;
    } shown[] = {{"", "None", "None"}, {"de", "German (Germany)", "None"}, {"DE", "German (Germany)", "None"},
                 {"iso-8859-1", "None", "US/Western European (ISO-8859-1)"}, {"xx", "None", "None"}};
    for (const auto& s : shown)
    {
        SCOPED_TRACE(s.stored);
        feed.m_language = s.stored;
        feed.m_characterSet = s.stored;
        inspector.Populate(feed);
        const wxString language = inspector.Row("Language")->GetValueAsString();
        if (wxString(s.language) == "None")
            EXPECT_EQ(language, "None");
        else
            EXPECT_TRUE(language.StartsWith("German")) << language;
        EXPECT_EQ(inspector.Row("CharacterSet")->GetValueAsString(), s.set);
        // A value that matches no row stays until the row is changed.
        EXPECT_EQ(feed.m_characterSet, s.stored);
    }
    // Choices back into the fields.
    const long utf8 = inspector.Row("CharacterSet")->GetChoices().Index("Unicode (UTF-8)");
    // Index gives -1 when the label is missing and 0 is the "None" row, so the value has to be
    // above 0.
    ASSERT_GT(utf8, 0);
    EXPECT_TRUE(inspector.Apply(feed, "CharacterSet", utf8));
    EXPECT_EQ(feed.m_characterSet, "UTF-8");
    EXPECT_TRUE(inspector.Apply(feed, "CharacterSet", 0L));
    EXPECT_EQ(feed.m_characterSet, "");
    // Choice values are places in the list: 0 is "None", 1 is "af" and 149 is "zu". A language
    // added or removed between them moves "zu" and fails the test.
    EXPECT_TRUE(inspector.Apply(feed, "Language", 1L));
    EXPECT_EQ(feed.m_language, "af");
    EXPECT_TRUE(inspector.Apply(feed, "Language", 149L));
    EXPECT_EQ(feed.m_language, "zu");
    EXPECT_TRUE(inspector.Apply(feed, "Language", 0L));
    EXPECT_EQ(feed.m_language, "");
}

TEST(WebRssFeedInspector, EveryRowReachesTheFeedAndItsFiles)
{
    REQUIRE_DISPLAY();
    FeedOnPage site;
    CWebRssFeed& feed = *site.feed;
    FeedInspector inspector;
    inspector.Populate(feed);
    // Each entry pairs a row's new value with a check of the field it belongs to. The new values
    // differ from the ones a new feed has, so a row that does nothing is noticed.
    const struct
    {
        const char* row;
        wxVariant value;
        std::function<bool()> took;
    } rows[] = {
        {"Description", wxString("d"), [&] { return feed.m_description == "d"; }},
        {"Filename", wxString("f.xml"), [&] { return feed.m_fileName == "f.xml"; }},
        {"Title", wxString("t"), [&] { return feed.m_title == "t"; }},
        {"URL", wxString("http://u/"), [&] { return feed.m_link == "http://u/"; }},
        {"IncludeDate", true, [&] { return feed.m_includeDate; }},
        {"Category", wxString("c"), [&] { return feed.m_category == "c"; }},
        {"Copyright", wxString("r"), [&] { return feed.m_copyright == "r"; }},
        {"EditorEmail", wxString("e@x"), [&] { return feed.m_managingEditor == "e@x"; }},
        {"Image", wxString("/p/i.png"), [&] { return feed.m_image == "/p/i.png"; }},
        {"RefreshTime", 90L, [&] { return feed.m_refreshTime == 90; }},
        {"WebmasterEmail", wxString("w@x"), [&] { return feed.m_webMaster == "w@x"; }},
    };
    for (const auto& r : rows)
    {
        SCOPED_TRACE(r.row);
        // Cleared before each row, so that the flag found set afterwards comes from this row and
        // not from an earlier one.
        feed.AssetsModified = false;
        EXPECT_TRUE(inspector.Apply(feed, r.row, r.value));
        EXPECT_TRUE(r.took());
        EXPECT_TRUE(feed.AssetsModified);
    }

    // The logo rows: the custom logo shows "LogoImage"; a file chosen there
    // loads and sizes the feed; the badge again hides it.
    ScratchFolder pictures{"orvelle-feed-rows"};
    ASSERT_TRUE(WriteTestPicture(pictures.W("logo.png"), 60, 25, *wxGREEN));
    // The floor only grows the feed.
    EXPECT_TRUE(inspector.Apply(feed, "Logo", 3L));
    // The feed was 36 wide from the badge; the new logo raises the height to 32 and leaves the
    // width alone.
    EXPECT_EQ(feed.Rect.GetSize(), wxSize(36, 32));
    EXPECT_TRUE(inspector.Row("LogoImage")->HasFlag(wxPG_PROP_HIDDEN));
    EXPECT_TRUE(inspector.Apply(feed, "Logo", 4L));
    EXPECT_FALSE(inspector.Row("LogoImage")->HasFlag(wxPG_PROP_HIDDEN));
    EXPECT_TRUE(inspector.Apply(feed, "LogoImage", pictures.W("logo.png")));
    EXPECT_EQ(feed.m_logoImage, pictures.W("logo.png"));
    // The picture is 60 by 25: the width grows from 36 to 60, while the height stays at 32 because
    // 25 is less.
    EXPECT_EQ(feed.Rect.width, 60);
    EXPECT_EQ(feed.Rect.height, 32);
    EXPECT_TRUE(inspector.Apply(feed, "Logo", 0L));
    EXPECT_TRUE(inspector.Row("LogoImage")->HasFlag(wxPG_PROP_HIDDEN));
    // The logo's own width is back to the badge's 36, whatever width the feed has grown to.
    EXPECT_EQ(feed.LogoWidth, 36);
}

TEST(WebRssFeedInspector, HeadLinesButtonEditsACopy)
{
    REQUIRE_DISPLAY();
    FeedOnPage site;
    CWebRssFeed& feed = *site.feed;
    feed.m_headlines.Add(Headline("kept", "http://kept/", Utc(1, wxDateTime::Jan, 2020)));
    FeedInspector inspector;
    inspector.Populate(feed);
    auto* row = dynamic_cast<wxRssFeedItemsProperty*>(inspector.Row("Head Lines"));
    ASSERT_NE(row, nullptr);
    // Changing the row's list must leave the feed's list alone, otherwise Cancel could not drop
    // the edits.
    row->m_headlines[0].Title = "row's copy";
    EXPECT_EQ(feed.m_headlines[0].Title, "kept");

    // Cancel: no change reported.
    bool changed = true;
    // The flag starts as true, so only a press that really reports no change can make it false.
    wxTEST_DIALOG(changed = inspector.PressButton(row), FeedRowAnswer<CRssFeedItemsDlg>([](CRssFeedItemsDlg* d) {
                      EXPECT_EQ(d->m_pList->GetItemCount(), 1);
                      return wxID_CANCEL;
                  }));
    EXPECT_FALSE(changed);

    // OK after removing the headline: the row reports the change and the
    // feed takes the list, its files marked for the next publish.
    wxTEST_DIALOG(changed = inspector.PressButton(row), FeedRowAnswer<CRssFeedItemsDlg>([](CRssFeedItemsDlg* d) {
                      // The entry is selected before button 11152 is pressed; the list of one
                      // entry comes back empty.
                      d->m_pList->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                      ClickButton(d, 11152);
                      return wxID_OK;
                  }));
    EXPECT_TRUE(changed);
    EXPECT_EQ(row->m_headlines.GetCount(), 0u);
    // The flag is cleared after the dialog, so it is ApplyValue that has to set it again.
    feed.AssetsModified = false;
    EXPECT_TRUE(feed.ApplyValue(row));
    EXPECT_EQ(feed.m_headlines.GetCount(), 0u);
    EXPECT_TRUE(feed.AssetsModified);
}
