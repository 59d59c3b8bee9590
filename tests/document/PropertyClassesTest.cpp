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
    held << colour->GetValue();
    EXPECT_EQ(held, *wxWHITE);

    wxPGProperty* file = g.grid->Append(new wxFilePropertyEx("f", wxPG_LABEL, "https://example.com/"));
    EXPECT_EQ(file->GetValueAsString(), "https://example.com/");
    EXPECT_EQ(file->GetValue().GetString(), "https://example.com/");
    file->SetValue("/a/b/c.png");
    EXPECT_EQ(file->GetValueAsString(), "c.png");
    wxVariant typed = file->GetValue();
    ASSERT_TRUE(file->StringToValue(typed, "d.png"));
    EXPECT_EQ(typed.GetString(), "/a/b/d.png");

    CZelvanDoc doc;
    wxString index = "index", about = "about";
    CZelvanPageItem* home = doc.FindPageID(doc.AddPage(index, -1));
    CZelvanPageItem* target = doc.FindPageID(doc.AddPage(about, -1));
    auto* link = new wxLinkProperty("l", wxPG_LABEL, wxString::Format("smartlink://page%05d", target->PageID));
    link->Document = &doc;
    link->PageItem = home;
    g.grid->Append(link);
    EXPECT_EQ(link->GetValueAsString(), "./about.html");
    EXPECT_TRUE(link->GetValue().GetString().StartsWith("smartlink://page"));
    link->SetValue("http://example.com/x");
    EXPECT_EQ(link->GetValueAsString(), "http://example.com/x");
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
        wxCommandEvent press(wxEVT_BUTTON, button->GetId());
        press.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(press);
    };
    wxTEST_DIALOG(click(), AnswerEvents(wxID_CANCEL));
    EXPECT_EQ(item->Page.Events.GetCount(), 1u);
    wxTEST_DIALOG(click(), AnswerEvents(wxID_OK));
    EXPECT_EQ(item->Page.Events.GetCount(), 0u);
}
