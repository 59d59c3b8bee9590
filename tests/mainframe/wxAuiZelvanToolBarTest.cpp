// The format toolbar's idle pass: a tool whose state changed repaints its own
// rectangle, a control enables itself without the toolbar being painted, and
// an unchanged toolbar is not painted at all.

#include "support/PaintRecorder.h"
#include "support/TestSupport.h"

#include "mainframe/wxAuiZelvanToolBar.h"

#include <wx/aui/framemanager.h>
#include <wx/choice.h>
#include <wx/frame.h>

namespace
{
// A UI update event carries the id of the tool or control it asks about, so a frame handler bound
// with one of these ids answers for that one alone.
constexpr int ZelvanToolBarBold = 24001;
constexpr int ZelvanToolBarItalic = 24002;
constexpr int ZelvanToolBarChoice = 24003;
} // namespace

TEST(wxAuiZelvanToolBarTest, AnIdlePassRepaintsOnlyTheToolsThatChanged)
{
    REQUIRE_DISPLAY();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "toolbar", wxPoint(40, 40), wxSize(600, 200));
    auto* toolbar = new wxAuiZelvanToolBar(frame, wxID_ANY, wxDefaultPosition, wxSize(500, 32), wxAUI_TB_NO_AUTORESIZE);
    const wxBitmap picture(16, 16);
    toolbar->AddTool(ZelvanToolBarBold, "Bold", picture, wxEmptyString, wxITEM_CHECK);
    toolbar->AddTool(ZelvanToolBarItalic, "Italic", picture, wxEmptyString, wxITEM_CHECK);
    auto* choice = new wxChoice(toolbar, ZelvanToolBarChoice, wxDefaultPosition, wxSize(120, -1));
    toolbar->AddControl(choice);
    toolbar->Realize();
    // The handlers below hold these by reference: a case changes a tool by assigning a variable
    // and running another idle pass.
    bool boldEnabled = true, boldChecked = false, choiceEnabled = true;
    frame->Bind(wxEVT_UPDATE_UI, [&](wxUpdateUIEvent& event) { event.Enable(boldEnabled); event.Check(boldChecked); },
                ZelvanToolBarBold);
    // Italic gets the same answer on each pass, so paint in its rectangle would show up as paint
    // outside Bold's.
    frame->Bind(wxEVT_UPDATE_UI, [&](wxUpdateUIEvent& event) { event.Enable(true); }, ZelvanToolBarItalic);
    frame->Bind(wxEVT_UPDATE_UI, [&](wxUpdateUIEvent& event) { event.Enable(choiceEnabled); }, ZelvanToolBarChoice);
    frame->Show();
    // Showing the frame and the first state updates cause paints of their own; these rounds use
    // them up before the recorder starts counting.
    for (int i = 0; i < 5; ++i)
    {
        wxTheApp->Yield(true);
        toolbar->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
        toolbar->Update();
    }
    PaintRecorder recorder(toolbar);
    const wxRect bold = toolbar->GetToolRect(ZelvanToolBarBold);
    // The rows build on each other, since each pass starts from the state the row before left. The
    // third goes from disabled and unchecked to enabled and checked, so Bold is painted; the
    // fourth alters the choice alone, so it is not.
    const struct
    {
        const char* change;
        bool boldEnabled, boldChecked, choiceEnabled;
        bool painted;  // the bold tool's rectangle, and nothing else
    } cases[] = {
        {"nothing", true, false, true, false},
        {"bold disabled", false, false, true, true},
        {"bold enabled and checked", true, true, true, true},
        {"the choice disabled", true, true, false, false},
        {"the choice enabled", true, true, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        boldEnabled = c.boldEnabled;
        boldChecked = c.boldChecked;
        choiceEnabled = c.choiceEnabled;
        recorder.Clear();
        toolbar->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
        // Update carries out pending paints at once, so they are counted before the checks.
        toolbar->Update();
        const int state = toolbar->FindTool(ZelvanToolBarBold)->GetState();
        EXPECT_EQ((state & wxAUI_BUTTON_STATE_DISABLED) == 0, c.boldEnabled);
        EXPECT_EQ((state & wxAUI_BUTTON_STATE_CHECKED) != 0, c.boldChecked);
        EXPECT_EQ(choice->IsThisEnabled(), c.choiceEnabled);
        EXPECT_EQ(recorder.paints > 0, c.painted);
        EXPECT_TRUE(recorder.PaintedOutside(bold).IsEmpty());
    }
    // Destroy only schedules a top-level window's deletion; the yield lets it happen while the
    // captured variables still exist.
    frame->Destroy();
    wxTheApp->Yield(true);
}
