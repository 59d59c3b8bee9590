#include "html/GeneratingNote.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <wx/app.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

// Pages written one after another show their names in one note over the
// main window, which goes when the program next handles its events; a note
// whose window goes with the main window is closed.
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
        EXPECT_TRUE(CGeneratingNote::IsOpen());
        EXPECT_EQ(CGeneratingNote::Text(), shown[i]);
        EXPECT_EQ(wxTopLevelWindows.size(), windows + 1);
    }
    wxTheApp->ProcessPendingEvents();
    EXPECT_FALSE(CGeneratingNote::IsOpen());

    // A note open when its main window goes is closed with it.
    ASSERT_TRUE(doc.GeneratePage(nullptr, pages[0], false, 0, folder, false, nullptr));
    ASSERT_TRUE(CGeneratingNote::IsOpen());
    wxTheApp->SetTopWindow(formerTop);
    delete top;
    EXPECT_FALSE(CGeneratingNote::IsOpen());
    wxTheApp->ProcessPendingEvents();
    EXPECT_FALSE(CGeneratingNote::IsOpen());
    EXPECT_TRUE(wxFileExists(folder + "three.php"));
}
