// The damage checks of a publish: the note counts the pictures while they
// are checked, the windows are painted but take no input meanwhile, and
// the verdicts are kept for the next session.

#include "publish/PictureCheckProgress.h"

#include "foundation/PictureHeader.h"
#include "foundation/PictureVerdictStore.h"
#include "html/GeneratingNote.h"

#include "support/PictureBytes.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

TEST(PictureCheckProgress, WindowsArePaintedButTakeNoInputWhileTheNoteCounts)
{
    REQUIRE_DISPLAY();
    CPictureVerdictStore::Install(nullptr);
    ForgetDamagedPictureAnswers();
    ScratchFolder folder;
    wxArrayString pictures;
    for (int i = 0; i < 6; ++i)
    {
        pictures.Add(folder.W("picture-" + std::to_string(i) + ".png"));
        ASSERT_TRUE(PictureBytes::WriteFile(pictures.Last().ToStdString(), PictureBytes::BlackPng(8 + i, 8)));
    }
    const wxString store = folder.W("config/picture-checks");
    auto* top = new wxFrame(nullptr, wxID_ANY, "Site", wxDefaultPosition, wxSize(300, 200));
    auto* panel = new wxPanel(top);
    int keys = 0;
    panel->Bind(wxEVT_CHAR, [&keys](wxKeyEvent&) { ++keys; });
    bool checking = false;
    int paints = 0;
    bool enabled = true;
    wxString note;
    std::atomic<bool> painted(false);
    panel->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        event.Skip();
        ++paints;
        if (!checking || painted)
            return;
        enabled = top->IsEnabled();
        note = CGeneratingNote::Text();
        painted = true;
    });
    top->Show();
    for (wxStopWatch watch; paints == 0 && watch.Time() < 5000; wxMilliSleep(5))
        wxYield();
    ASSERT_GT(paints, 0);

    // The checks wait until the window was painted while they ran.
    SetDamageCheckDecodeHook([&painted](const wxString&) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!painted && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    {
        const CPictureCheckProgress checks(top, store);
        // A key the user typed waits until the checks end.
        wxKeyEvent key(wxEVT_CHAR);
        key.SetEventObject(panel);
        panel->GetEventHandler()->AddPendingEvent(key);
        panel->Refresh();
        checking = true;
        FindDamagedPictures(pictures);
        checking = false;
        EXPECT_TRUE(painted);
        EXPECT_FALSE(enabled);
        EXPECT_TRUE(note.StartsWith("Checking pictures (")) << note;
        EXPECT_TRUE(note.EndsWith(" of 6)...")) << note;
        EXPECT_EQ(keys, 0);
        EXPECT_TRUE(top->IsEnabled());
    }
    SetDamageCheckDecodeHook(DamageCheckDecodeHook());
    // The store went with the publish; its verdicts stay in its file.
    EXPECT_EQ(CPictureVerdictStore::Installed(), nullptr);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(CPictureVerdictStore(store).Count(), 6u);
    CPictureVerdictStore::Install(nullptr);
    ForgetDamagedPictureAnswers();
    delete top;
}
