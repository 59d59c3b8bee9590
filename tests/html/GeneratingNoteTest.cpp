#include "html/GeneratingNote.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

// Pages written one after another show their names in one note over the
// main window, which goes when the program next handles its events; no
// dialog takes it for its parent; a note whose window goes with the main
// window is closed.
TEST(GeneratingNote, PagesWrittenInARowShareOneNoteUntilTheNextEvents)
{
    REQUIRE_DISPLAY();
    wxWindow* const formerTop = wxTheApp->GetTopWindow();
    auto* top = new wxFrame(nullptr, wxID_ANY, "Site");
    wxTheApp->SetTopWindow(top);
    top->Show();
    wxTheApp->ProcessPendingEvents();

    CZelvanDoc doc;
    wxString names[] = {"one", "two", "three"};
    CZelvanPageItem* pages[3];
    for (size_t i = 0; i < 3; ++i)
        pages[i] = doc.FindPageID(doc.AddPage(names[i], -1));
    pages[2]->Page.FileExtension = "php";
    ScratchFolder out{"orvelle-note"};
    wxString folder = out.W() + "/";
    const size_t windows = wxTopLevelWindows.size();
    const char* const shown[] = {"Generating 'one.html'...", "Generating 'two.html'...", "Generating 'three.php'..."};
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(shown[i]);
        ASSERT_TRUE(doc.GeneratePage(nullptr, pages[i], false, 0, folder, false, nullptr));
        EXPECT_NE(CGeneratingNote::Window(), nullptr);
        EXPECT_EQ(CGeneratingNote::Text(), shown[i]);
        EXPECT_EQ(wxTopLevelWindows.size(), windows + 1);
        // Sized to its text, as the toolkit's busy note is: not a frame's
        // default size.
        EXPECT_LT(CGeneratingNote::Window()->GetClientSize().GetHeight(), 150);
    }
    // The window shows the page being written at most once a frame: after
    // a frame's pause the next page is shown at once.
    wxMilliSleep(60);
    ASSERT_TRUE(doc.GeneratePage(nullptr, pages[0], false, 0, folder, false, nullptr));
    EXPECT_EQ(CGeneratingNote::Text(), "Generating 'one.html'...");
    EXPECT_EQ(CGeneratingNote::ShownText(), "Generating 'one.html'...");
    // A dialog opened while the note shows never takes it for its parent:
    // the note would take the dialog with it when it goes.
    {
        wxDialog probe(nullptr, wxID_ANY, "Probe");
        EXPECT_NE(probe.GetParentForModalDialog(CGeneratingNote::Window(), 0), CGeneratingNote::Window());
    }
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(CGeneratingNote::Window(), nullptr);

    // A note open when its main window goes is closed with it.
    ASSERT_TRUE(doc.GeneratePage(nullptr, pages[0], false, 0, folder, false, nullptr));
    ASSERT_NE(CGeneratingNote::Window(), nullptr);
    wxTheApp->SetTopWindow(formerTop);
    delete top;
    EXPECT_EQ(CGeneratingNote::Window(), nullptr);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(CGeneratingNote::Window(), nullptr);
    EXPECT_TRUE(wxFileExists(folder + "three.php"));
}
