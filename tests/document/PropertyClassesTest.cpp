/*
 * Puts the custom property rows into a real wxPropertyGrid and checks what they show, what they
 * hold and how they take input. The tests need a display, and each builds its own Grid, whose
 * frame is destroyed with it. File rows are fed both through the cell editor and by calls from the
 * program, because the two are read differently. The events row is driven through its button, with
 * AnswerEvents standing in for the user in the modal dialog.
 */
#include "support/TestSupport.h"

#include "dialogs/EventsDlg.h"
#include "document/ColourPropertyEx.h"
#include "document/EventsProperty.h"
#include "document/FilePropertyEx.h"
#include "document/LinkProperty.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"

#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>
#include <wx/testing.h>

namespace
{
struct Grid
{
    Grid()
        : frame(new wxFrame(nullptr, wxID_ANY, "grid", wxDefaultPosition, wxSize(400, 400)))
        , grid(new wxPropertyGrid(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 400)))
    {
        frame->Show();
    }
    // Destroying the frame also destroys its child grid and the rows appended to it, so the tests
    // delete none of them.
    ~Grid() { frame->Destroy(); }
    wxFrame* frame;
    wxPropertyGrid* grid;
};

// Answers the events dialog, removing every row before OK.
class AnswerEvents : public wxExpectModalBase<CEventsDlg>
{
public:
    explicit AnswerEvents(int answer) : m_answer(answer) {}

protected:
    int OnInvoked(CEventsDlg* dialog) const override
    {
        // Row 0 is removed until the list is empty, so each turn must take a row away for the loop
        // to end. On Cancel the list is left untouched.
        while (m_answer == wxID_OK && dialog->m_pList->GetItemCount() > 0)
        {
            dialog->m_pList->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            wxCommandEvent remove;
            dialog->OnRemoveClick(remove);
        }
        return m_answer;
    }

private:
    int m_answer;
};
}

TEST(PropertyClasses, ColourFileAndLinkRowsShowTheirValues)
{
    REQUIRE_DISPLAY();
    Grid g;
    wxPGProperty* colour = g.grid->Append(new wxColourPropertyEx("c", wxPG_LABEL, wxColour()));
    wxColour held;
    // This operator takes the colour out of the variant. A row made with an unset colour holds
    // white.
    held << colour->GetValue();
    EXPECT_EQ(held, *wxWHITE);

    wxPGProperty* file = g.grid->Append(new wxFilePropertyEx("f", wxPG_LABEL, "https://example.com/"));
    EXPECT_EQ(file->GetValueAsString(), "https://example.com/");
    EXPECT_EQ(file->GetValue().GetString(), "https://example.com/");
    // For a local file the cell shows only the name while the value keeps the whole path; a web
    // address is shown in full.
    file->SetValue("/a/b/c.png");
    EXPECT_EQ(file->GetValueAsString(), "c.png");
    wxVariant typed = file->GetValue();
    // The variant goes in with the current path and comes out with the new one: "d.png" takes the
    // folder of "/a/b/c.png".
    ASSERT_TRUE(file->StringToValue(typed, "d.png"));
    EXPECT_EQ(typed.GetString(), "/a/b/d.png");

    CZelvanDoc doc;
    wxString index = "index", about = "about";
    CZelvanPageItem* home = doc.FindPageID(doc.AddPage(index, -1));
    CZelvanPageItem* target = doc.FindPageID(doc.AddPage(about, -1));
    auto* link = new wxLinkProperty("l", wxPG_LABEL, wxString::Format("smartlink://page%05d", target->PageID));
    // The stored link holds no page name, so the row needs the document to turn the number into
    // "./about.html".
    link->Document = &doc;
    link->PageItem = home;
    g.grid->Append(link);
    EXPECT_EQ(link->GetValueAsString(), "./about.html");
    EXPECT_TRUE(link->GetValue().GetString().StartsWith("smartlink://page"));
    link->SetValue("http://example.com/x");
    EXPECT_EQ(link->GetValueAsString(), "http://example.com/x");
}

// Text typed into a file row's cell is read against the file the row shows:
// a bare name names a file beside it, in its folder or its address's. A value
// the program sets, whole or pasted, is taken as it stands.
TEST(PropertyClasses, FileRowReadsTypedNamesBesideTheFileShownAndProgramValuesWhole)
{
    REQUIRE_DISPLAY();
    Grid g;
    auto* row = static_cast<wxFilePropertyEx*>(g.grid->Append(new wxFilePropertyEx("f", wxPG_LABEL, "")));
    struct Case
    {
        const char* shown;
        const char* given;
        int flags;          // -1: typed into the cell and taken with Enter
        const char* value;
    };
    // Only a bare name takes the shown folder; "art/b.png" has its own and stays whole. For an
    // address, the query and fragment are dropped before the name is joined, and a slash is added
    // where the address has no path.
    const Case cases[] = {
        {"/srv/pics/a.png", "b.png", -1, "/srv/pics/b.png"},
        {"http://example.com/img/a.png", "b.png", -1, "http://example.com/img/b.png"},
        {"https://example.com/img/a.png?v=2#top", "b b.png", -1, "https://example.com/img/b b.png"},
        {"http://example.com", "b.png", -1, "http://example.com/b.png"},
        {"http://example.com/img/a.png", "https://cdn.example.org/c.png", -1, "https://cdn.example.org/c.png"},
        {"/srv/pics/a.png", "art/b.png", -1, "art/b.png"},
        {"", "b.png", -1, "b.png"},
        {"/srv/pics/a.png", "b.png", wxPG_PROGRAMMATIC_VALUE, "b.png"},
        {"http://example.com/img/a.png", "b.png", wxPG_PROGRAMMATIC_VALUE, "b.png"},
        {"/srv/pics/a.png", "b.png", wxPG_FULL_VALUE, "b.png"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.shown) + " <- " + c.given);
        row->SetValue(wxString(c.shown));
        if (c.flags >= 0)
            row->SetValueFromString(c.given, c.flags);
        else
        {
            // Selecting the row creates its editor control, which does not exist before.
            ASSERT_TRUE(g.grid->SelectProperty(row, true));
            auto* editor = wxDynamicCast(g.grid->GetEditorControl(), wxTextCtrl);
            ASSERT_NE(editor, nullptr);
            editor->SetValue(c.given);
            // Text set by code must be marked as modified, or the commit would find nothing to
            // take.
            g.grid->EditorsValueWasModified();
            g.grid->CommitChangesFromEditor();
            // Closing the editor lets the next case start from the row's new value.
            g.grid->ClearSelection();
        }
        EXPECT_EQ(row->GetValue().GetString(), c.value);
    }
}

TEST(PropertyClasses, EventsRowReplacesThePageEventsOnlyOnOK)
{
    REQUIRE_DISPLAY();
    CZelvanDoc doc;
    wxString index = "index";
    CZelvanPageItem* item = doc.FindPageID(doc.AddPage(index, -1));
    CEventEx event;
    event.Event = "onload";
    item->Page.Events.Add(event);

    Grid g;
    auto* row = new wxEventsProperty("Events", wxPG_LABEL);
    row->PageItem = item;
    row->Document = &doc;
    row->ObjectType = 16000;
    g.grid->Append(row);
    EXPECT_EQ(row->GetValueAsString(), "(Collection)");

    auto click = [&] {
        g.grid->SelectProperty(row, true);
        wxWindow* button = g.grid->GetEditorControlSecondary();
        ASSERT_NE(button, nullptr);
        // The user must be able to press it; the text only shows.
        EXPECT_TRUE(button->IsEnabled());
        auto* text = wxDynamicCast(g.grid->GetEditorControl(), wxTextCtrl);
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->IsEditable());
        // The event is handed to the button by code and travels up to the grid, which opens the
        // dialog before this call returns.
        wxCommandEvent press(wxEVT_BUTTON, button->GetId());
        press.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(press);
    };
    // Cancel goes first while there is still an event to lose: the count stays 1, and then OK with
    // an emptied list brings it to 0.
    wxTEST_DIALOG(click(), AnswerEvents(wxID_CANCEL));
    EXPECT_EQ(item->Page.Events.GetCount(), 1u);
    wxTEST_DIALOG(click(), AnswerEvents(wxID_OK));
    EXPECT_EQ(item->Page.Events.GetCount(), 0u);
}
