// The media kinds' rows in the property inspector: the media player's rows
// per type as one table, what its rows store, the Flash movie's and the
// video-site player's rows, and the Flash variables row's dialog.

#include "editor/EditorTestSite.h"

#include "document/EventsProperty.h"
#include "objects/FormDialogTestSupport.h"
#include "objectdialogs/forms/AddFieldDlg.h"
#include "document/ReadOnlyTextButtonEditor.h"
#include "objects/media/FlashVariableProperty.h"
#include "objectdialogs/media/FlashVariablesDlg.h"
#include "objects/media/WebAudioVideo.h"
#include "objects/media/WebFlash.h"
#include "objects/media/WebYouTube.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/manager.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace
{
using MediaRows = std::vector<std::string>;

// Stands in for the editor's inspector: an object fills a real property grid with its rows, a test
// changes a row and the object takes the value over through ApplyValue. Row pointers are good only
// until the next Populate, which clears the page.
struct MediaInspector
{
    // Members are initialised in the order they are declared, so frame must stay declared before
    // manager, which takes it as its parent.
    MediaInspector()
        : frame(new wxFrame(nullptr, wxID_ANY, "inspector", wxDefaultPosition, wxSize(400, 700)))
        , manager(new wxPropertyGridManager(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 700)))
    {
        // Populate works on page 0, so one page has to exist before its first call.
        manager->AddPage("Properties");
        frame->Show();
    }
    // The manager is a child window of the frame and goes with it; deleting it here as well would
    // free it twice.
    ~MediaInspector() { frame->Destroy(); }

    void Populate(CZelvanObject& object)
    {
        // Rows are looked up by name, so the old ones must go before an object adds the same names
        // again. This lets a test populate twice and read what the object holds now.
        manager->GetPage(0)->Clear();
        object.PopulatePropertyGrid(manager->GetPage(0));
    }
    wxPropertyGrid* Grid() { return manager->GetGrid(); }
    wxPGProperty* Row(const char* name) { return Grid()->GetPropertyByName(name); }
    // Returns void because ASSERT_NE needs that. A missing row ends this call with a failure, but
    // the calling test runs on.
    void Change(CZelvanObject& object, const char* name, const wxVariant& value)
    {
        wxPGProperty* row = Row(name);
        ASSERT_NE(row, nullptr) << name;
        // Setting the value from code sends no change event, so the object learns of it only
        // through the ApplyValue call that follows.
        row->SetValue(value);
        object.ApplyValue(row);
    }
    // The shown rows of the category, or "(hidden)" for a hidden category.
    MediaRows Shown(const char* category)
    {
        // A category that does not exist gives an empty list, which differs from the "(hidden)"
        // entry of one that exists but is not shown.
        MediaRows rows;
        wxPGProperty* parent = Row(category);
        if (!parent)
            return rows;
        if (parent->HasFlag(wxPG_PROP_HIDDEN))
            return MediaRows{"(hidden)"};
        for (unsigned i = 0; i < parent->GetChildCount(); ++i)
            if (!parent->Item(i)->HasFlag(wxPG_PROP_HIDDEN))
                rows.push_back(parent->Item(i)->GetName().ToStdString());
        return rows;
    }
    // Names the rows whether they are shown or hidden, so a test can tell that a row exists even
    // while the current type hides it.
    MediaRows All(const char* category)
    {
        MediaRows rows;
        if (wxPGProperty* parent = Row(category))
            for (unsigned i = 0; i < parent->GetChildCount(); ++i)
                rows.push_back(parent->Item(i)->GetName().ToStdString());
        return rows;
    }

    wxFrame* frame;
    wxPropertyGridManager* manager;
};

// The order counts, since the lists are compared element by element: ControlSpacing stands before
// ControlBarColor here because the category has it there.
const MediaRows MediaStyleRows = {"BackgroundColor", "ButtonColor", "ControlSpacing", "ControlBarColor",
                                  "ControlBarHeight", "DescriptionColor", "GradientColor", "SliderColor",
                                  "SliderHeight", "SliderTrackerColor", "TimeColor", "TitleColor",
                                  "TotalTimeColor", "VolumeLength"};
} // namespace

// The rows shown for each type, switched in place from one type to the next
// and back, with the values of the other types kept.
TEST(MediaInspector, MediaPlayerRowsPerType)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* player = site.Add(new CWebAudioVideo(wxRect(10, 10, 320, 240)));
    MediaInspector inspector;
    inspector.Populate(*player);
    const struct
    {
        int type;
        MediaRows misc;
        bool style;
        bool events;
        // The LogoWidth expected once the type is set: 100 for types 1 and 2, 48 for the others.
        int pictureWidth;
    } cases[] = {
        {0,
         {"Type", "AutoStart", "Filename", "Loop", "Image", "Title", "Description", "ShowInfoButton",
          "ShowFullscreenButton", "ShowScaleButton", "ShowVolumeControls", "ShowTime", "ShowLargePlayButton",
          "Volume"},
         true, false, 48},
        {1, {"Type", "AutoStart", "Controller", "Filename", "Hide", "Loop"}, false, false, 100},
        {2, {"Type", "AutoStart", "Console", "Controls", "Filename", "Loop"}, false, false, 100},
        {3, {"Type", "AutoStart", "Filename", "Hide", "Loop"}, false, false, 48},
        {4,
         {"Type", "AutoStart", "Filename", "Loop", "Preload", "ShowControls", "AlternativeFormat1",
          "AlternativeFormat2"},
         false, true, 48},
        {5,
         {"Type", "AutoStart", "Filename", "Loop", "Preload", "MuteAudio", "ShowControls", "Poster",
          "AlternativeFormat1", "AlternativeFormat2"},
         false, true, 48},
        {0,
         {"Type", "AutoStart", "Filename", "Loop", "Image", "Title", "Description", "ShowInfoButton",
          "ShowFullscreenButton", "ShowScaleButton", "ShowVolumeControls", "ShowTime", "ShowLargePlayButton",
          "Volume"},
         true, false, 48},
    };
    // The parentheses around the braced list keep its commas from splitting the macro's arguments.
    EXPECT_EQ(inspector.Shown("General"), (MediaRows{"(ID)", "Position", "Size"}));
    EXPECT_EQ(inspector.All("Style"), MediaStyleRows);
    // The category's name ends in a space, which sets it apart from its own row "Events"; without
    // the space the lookup would ask for the row instead.
    EXPECT_EQ(inspector.All("Events "), MediaRows{"Events"});
    // Set before the loop, so the text has to outlast types 1 to 5, none of which lists Title,
    // before type 0 comes round again.
    inspector.Change(*player, "Title", wxVariant("kept"));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        // Cleared in each round, so that the flag checked below can only come from this change of
        // type.
        player->AssetsModified = false;
        // The cast selects the long constructor of wxVariant; a plain int would be ambiguous
        // between long, bool and double.
        inspector.Change(*player, "Type", wxVariant(long(c.type)));
        EXPECT_EQ(player->Type, c.type);
        EXPECT_TRUE(player->AssetsModified) << "a new type writes its files again";
        EXPECT_EQ(player->LogoWidth, c.pictureWidth);
        EXPECT_EQ(inspector.Shown("Misc"), c.misc);
        EXPECT_EQ(inspector.Shown("Style"), c.style ? MediaStyleRows : MediaRows{"(hidden)"});
        EXPECT_EQ(inspector.Shown("Events "), c.events ? MediaRows{"Events"} : MediaRows{"(hidden)"});
    }
    // The grid was not populated again, so this is the same row after all the switches; the
    // object's own field is checked beside it.
    EXPECT_EQ(inspector.Row("Title")->GetValueAsString(), "kept");
    EXPECT_EQ(player->Title, "kept");
    auto* events = wxDynamicCast(inspector.Row("Events"), wxEventsProperty);
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->ObjectType, 16019);
    EXPECT_EQ(events->Object, player);
}

// The type is never changed here, yet Controls belongs to type 2 alone, Volume to type 0 and
// Poster to type 5. Whatever type the player starts with, some of these rows are hidden and must
// store their values all the same.
TEST(MediaInspector, MediaPlayerRowsStoreTheirValues)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* player = site.Add(new CWebAudioVideo(wxRect(10, 10, 320, 240)));
    MediaInspector inspector;
    inspector.Populate(*player);
    inspector.Change(*player, "Controls", wxVariant("MyOwnPanel"));
    EXPECT_EQ(player->Controls, "MyOwnPanel");
    inspector.Change(*player, "Volume", wxVariant(3L));
    EXPECT_EQ(player->Volume, 3);
    inspector.Change(*player, "ShowTime", wxVariant(false));
    EXPECT_FALSE(player->ShowTime);
    wxVariant colour;
    // wxVariant has no constructor for a colour; the stream operator is how wxWidgets puts one in.
    colour << wxColour(1, 2, 3);
    inspector.Change(*player, "BackgroundColor", colour);
    EXPECT_EQ(player->BackgroundColor, wxColour(1, 2, 3));
    // The fill colour other code asks the object for has to follow the BackgroundColor row.
    EXPECT_EQ(player->GetFillColor(), wxColour(1, 2, 3));
    inspector.Change(*player, "GradientColor", colour);
    EXPECT_EQ(player->GradientColor, wxColour(1, 2, 3));
    player->AssetsModified = false;
    // A title names no file, so changing it must leave the flag down, while each of the five file
    // rows below has to raise it.
    inspector.Change(*player, "Title", wxVariant("t"));
    EXPECT_FALSE(player->AssetsModified);
    for (const char* file : {"Filename", "Image", "Poster", "AlternativeFormat1", "AlternativeFormat2"})
    {
        SCOPED_TRACE(file);
        player->AssetsModified = false;
        inspector.Change(*player, file, wxVariant("/m/x.ogg"));
        EXPECT_TRUE(player->AssetsModified);
    }
    // The loop gave every file row the same path; the last of them is checked for the stored value
    // too.
    EXPECT_EQ(player->AlternativeFormat2, "/m/x.ogg");
    // The ranges of the number rows.
    const struct
    {
        const char* row;
        // Both limits are inclusive: Volume accepts 0 to 10, so 11 is the first value out of
        // range.
        int minimum, maximum;
    } ranges[] = {{"Volume", 0, 10},          {"SliderHeight", 1, 99},    {"ControlBarHeight", 16, 999},
                  {"ControlSpacing", 0, 999}, {"VolumeLength", 10, 999}};
    for (const auto& r : ranges)
    {
        SCOPED_TRACE(r.row);
        wxPGProperty* row = inspector.Row(r.row);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetAttribute(wxPG_ATTR_MIN).GetLong(), r.minimum);
        EXPECT_EQ(row->GetAttribute(wxPG_ATTR_MAX).GetLong(), r.maximum);
    }
}

// A Flash movie has no types, so a single list holds all its Misc rows, in the order the inspector
// shows them.
TEST(MediaInspector, FlashMovieRows)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* flash = site.Add(new CWebFlash(wxRect(10, 10, 320, 240)));
    MediaInspector inspector;
    inspector.Populate(*flash);
    EXPECT_EQ(inspector.Shown("General"), (MediaRows{"(ID)", "Position", "Size"}));
    EXPECT_EQ(inspector.Shown("Misc"), (MediaRows{"AllowFullScreen", "AutoStart", "DisplayMenu", "FlashVariables",
                                                  "Filename", "Loop", "Quality", "Scale", "UseSwfObject", "Version",
                                                  "WindowMode"}));
    inspector.Change(*flash, "Quality", wxVariant("Best"));
    EXPECT_EQ(flash->Quality, "Best");
    inspector.Change(*flash, "Scale", wxVariant("my scale"));
    EXPECT_EQ(flash->Scale, "my scale");
    inspector.Change(*flash, "UseSwfObject", wxVariant(true));
    // Read back through the method instead of the field, so the row is shown to reach what the
    // object answers when asked for the script.
    EXPECT_TRUE(flash->IncludeSwfObject());
    flash->AssetsModified = false;
    inspector.Change(*flash, "Filename", wxVariant("/m/a.swf"));
    EXPECT_TRUE(flash->AssetsModified);
    // The row's value is a whole string array, one "name=value" entry per element, and it replaces
    // the object's list in one go.
    wxArrayString variables;
    variables.Add("a=1");
    inspector.Change(*flash, "FlashVariables", wxVariant(variables));
    EXPECT_EQ(flash->FlashVariables, variables);
    // Its text takes no typing; its button stays usable.
    EXPECT_FALSE(inspector.Row("FlashVariables")->HasFlag(wxPG_PROP_READONLY));
    EXPECT_EQ(inspector.Row("FlashVariables")->GetEditorClass(), wxPGReadOnlyTextButtonEditor::Get());
}

// The variables row's button: Cancel keeps the list, OK hands the edited
// list to the row; the dialog lists "name=value" entries split at their
// first "=".
TEST(MediaInspector, FlashVariablesDialogThroughTheRow)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* flash = site.Add(new CWebFlash(wxRect(10, 10, 320, 240)));
    flash->FlashVariables.Add("a=1");
    flash->FlashVariables.Add("url=http://h/?x=1");
    MediaInspector inspector;
    inspector.Populate(*flash);
    auto* row = wxDynamicCast(inspector.Row("FlashVariables"), wxFlashVariableProperty);
    ASSERT_NE(row, nullptr);
    // The grid creates editor controls only for the selected row, so without this there would be
    // no secondary control, the button, to fetch.
    inspector.Grid()->SelectProperty(row, true);
    wxWindow* button = inspector.Grid()->GetEditorControlSecondary();
    ASSERT_NE(button, nullptr);
    // The click is built by hand and passed straight to OnEvent, so no event loop is needed and
    // the return value can be checked. The same event serves all three clicks.
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    {
        // wxTEST_DIALOG answers the modal dialog that opens inside the call; without it the test
        // would wait for a user. False from OnEvent means the row has no new value.
        wxTEST_DIALOG(EXPECT_FALSE(row->OnEvent(inspector.Grid(), button, click)),
                      AnswerDialog<CFlashVariablesDlg>(wxID_CANCEL, [](CFlashVariablesDlg* dialog) {
                          EXPECT_EQ(dialog->GetId(), 11038);
                          EXPECT_EQ(dialog->GetTitle(), "Flash Variables");
                          // Empties the list before cancelling, so that the two entries found
                          // afterwards prove the edit was dropped.
                          dialog->m_pList->DeleteAllItems();
                      }));
    }
    EXPECT_EQ(flash->FlashVariables.size(), 2u);
    {
        wxTEST_DIALOG(EXPECT_TRUE(row->OnEvent(inspector.Grid(), button, click)),
                      AnswerDialog<CFlashVariablesDlg>(wxID_OK, [](CFlashVariablesDlg* dialog) {
                          // Two entries again: the emptied list of the cancelled dialog did not
                          // reach the row either.
                          ASSERT_EQ(dialog->m_pList->GetItemCount(), 2);
                          EXPECT_EQ(dialog->m_pList->GetItemText(1, 0), "url");
                          EXPECT_EQ(dialog->m_pList->GetItemText(1, 1), "http://h/?x=1");
                          // Makes the list differ from the row's, leaving only the url entry, so
                          // OK has a change to report and OnEvent returns true.
                          dialog->m_pList->DeleteItem(0);
                      }));
    }
    // An event of another kind from the same button must be passed over without opening the
    // dialog.
    wxCommandEvent other(wxEVT_TEXT, button->GetId());
    EXPECT_FALSE(row->OnEvent(inspector.Grid(), button, other));
    // Without the dialog installed the button changes nothing.
    const auto installed = wxFlashVariableProperty::EditVariables;
    // EditVariables is static and so shared by every such row in the program. It has to be put
    // back below, or later tests would find no dialog; the check in between is an EXPECT, which
    // does not leave the test early.
    wxFlashVariableProperty::EditVariables = nullptr;
    EXPECT_FALSE(row->OnEvent(inspector.Grid(), button, click));
    wxFlashVariableProperty::EditVariables = installed;
}

// Drives the dialog without a row and without showing it modally, so the test itself calls
// OnInitDialog, which fills the list from EntryList, and OnOK, which writes it back.
TEST(MediaInspector, FlashVariablesDialogAddEditRemove)
{
    REQUIRE_DISPLAY();
    CFlashVariablesDlg dialog(nullptr, 11038, "Flash Variables");
    // The entries cover a repeated name, one without "=" and one whose name holds an escaped "=".
    for (const char* entry : {"a=1", "plain", "k\\=ey=v=al", "a=2"})
        dialog.EntryList.Add(entry);
    dialog.OnInitDialog();
    ASSERT_EQ(dialog.m_pList->GetItemCount(), 4);
    EXPECT_EQ(dialog.m_pList->GetItemText(1, 0), "plain");
    EXPECT_EQ(dialog.m_pList->GetItemText(1, 1), "");
    // A backslash before "=" makes it part of the name: the text k\=ey=v=al splits at the next "="
    // into the name k=ey and the value v=al.
    EXPECT_EQ(dialog.m_pList->GetItemText(2, 0), "k=ey");
    EXPECT_EQ(dialog.m_pList->GetItemText(2, 1), "v=al");

    const auto type = [](const wxString& name, const wxString& value, const wxString& title) {
        // Captures by copy, because the returned function runs after this call has ended and its
        // parameters are gone.
        return [=](CAddFieldDlg* pair) {
            EXPECT_EQ(pair->GetTitle(), title);
            EXPECT_EQ(pair->GetId(), 10041);
            // Control 11004 takes the name and 11149 the value.
            wxDynamicCast(pair->FindWindow(11004), wxTextCtrl)->ChangeValue(name);
            wxDynamicCast(pair->FindWindow(11149), wxTextCtrl)->ChangeValue(value);
        };
    };
    // Edit and Remove with nothing selected do nothing (a dialog would fail).
    ClickButton(&dialog, 11000);
    // Button 11000 is Edit, 11152 Remove and 11151 Add.
    ClickButton(&dialog, 11152);
    {
        // The new pair goes to the end as a fifth entry. Its value holds "=" and "&", which must
        // come through unchanged.
        wxTEST_DIALOG(ClickButton(&dialog, 11151),
                      AnswerDialog<CAddFieldDlg>(wxID_OK, type("q", "x=1&y=2", "Add Flash Variable")));
    }
    {
        // Cancel must add nothing; "lost" is missing from the final list.
        wxTEST_DIALOG(ClickButton(&dialog, 11151),
                      AnswerDialog<CAddFieldDlg>(wxID_CANCEL, type("lost", "", "Add Flash Variable")));
    }
    dialog.m_pList->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    {
        wxTEST_DIALOG(ClickButton(&dialog, 11000),
                      AnswerDialog<CAddFieldDlg>(wxID_OK, [&](CAddFieldDlg* pair) {
                          // The pair dialog has to open with the selected entry, "a" and "1",
                          // before the new texts replace them.
                          EXPECT_EQ(pair->fieldName, "a");
                          EXPECT_EQ(wxDynamicCast(pair->FindWindow(11149), wxTextCtrl)->GetValue(), "1");
                          type("b=c", "3", "Edit Flash Variable")(pair);
                      }));
    }
    // Entry 1 is "plain". The edited entry 0 was selected before, and the result below still has
    // it, so Remove takes only the newly selected one.
    dialog.m_pList->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    ClickButton(&dialog, 11152);
    dialog.OnOK();
    // Writing back escapes "=" in names only: b=c with 3 becomes b\=c=3, while q with x=1&y=2
    // becomes q=x=1&y=2. The second "a" stays, so repeated names are not merged.
    EXPECT_EQ(std::vector<wxString>(dialog.EntryList.begin(), dialog.EntryList.end()),
              (std::vector<wxString>{"b\\=c=3", "k\\=ey=v=al", "a=2", "q=x=1&y=2"}));
}

TEST(MediaInspector, VideoSitePlayerRows)
{
    REQUIRE_DISPLAY();
    EditorTestSite site;
    auto* player = site.Add(new CWebYouTube(wxRect(10, 10, 320, 240)));
    MediaInspector inspector;
    inspector.Populate(*player);
    EXPECT_EQ(inspector.Shown("General"), (MediaRows{"(ID)", "Position", "Size"}));
    EXPECT_EQ(inspector.Shown("Misc"),
              (MediaRows{"AllowFullScreen", "AutoHideControls", "AutoStart", "HighQuality", "Loop",
                         "ShowRelatedVideos", "SupportHTML5", "URL", "UseModestBranding", "Version", "WindowMode"}));
    EXPECT_EQ(inspector.Shown("Style"),
              (MediaRows{"BorderColor", "ControlBarColor", "ProgressBar", "ShowBorder", "Theme"}));
    // The player derives from CWebFlash and inherits its fields, but rows that make sense only for
    // a movie must not be offered.
    for (const char* flashOnly : {"Filename", "Quality", "Scale", "FlashVariables", "DisplayMenu", "UseSwfObject"})
        EXPECT_EQ(inspector.Row(flashOnly), nullptr) << flashOnly;

    inspector.Change(*player, "URL", wxVariant("https://youtu.be/abc"));
    EXPECT_EQ(player->URL, "https://youtu.be/abc");
    inspector.Change(*player, "Theme", wxVariant(2L));
    inspector.Change(*player, "ProgressBar", wxVariant(1L));
    inspector.Change(*player, "AutoHideControls", wxVariant(false));
    inspector.Change(*player, "WindowMode", wxVariant("my mode"));
    inspector.Change(*player, "Version", wxVariant(""));
    inspector.Change(*player, "AllowFullScreen", wxVariant(true));
    inspector.Change(*player, "AutoStart", wxVariant(false));
    inspector.Change(*player, "Loop", wxVariant(true));
    // The rows show up in the frame's address: Loop as loop=1, AutoHideControls off as autohide=0,
    // AllowFullScreen as fs=1 and the allowfullscreen attribute, and the space in "my mode" as
    // %20. The id abc comes from the short address. Each "&" is written as &amp; because the
    // address stands in an HTML attribute.
    EXPECT_EQ(player->GetHTMLCode(true).ToStdString(),
              "<iframe width=\"320\" height=\"240\" src=\"https://www.youtube.com/embed/abc?rel=1&amp;loop=1&amp;"
              "autohide=0&amp;fs=1&amp;color1=0xb1b1b1&amp;color2=0xcfcfcf&amp;color=white&amp;wmode=my%20mode\" "
              "frameborder=\"0\" allowfullscreen></iframe>\r\n");
    // The player declares an AutoStart of its own that hides the inherited one, so only the
    // qualified name reaches the base's field. The row set the player's to false and left this one
    // true.
    EXPECT_TRUE(player->CWebFlash::AutoStart) << "the movie's own switch is not the player's";
    // Writing the page leaves the address as it was typed.
    inspector.Populate(*player);
    // Populating again reads the object afresh, so a URL rewritten by GetHTMLCode would show here.
    EXPECT_EQ(inspector.Row("URL")->GetValueAsString(), "https://youtu.be/abc");
}
