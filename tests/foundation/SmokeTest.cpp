/*
 * Opens a titled wxWidgets frame, checks its title and destroys it.
 */
#include "support/TestSupport.h"
#include <wx/frame.h>

TEST(Toolkit, FrameOpensOnDisplay)
{
    REQUIRE_DISPLAY();
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Orvelle");
    EXPECT_EQ(frame->GetTitle(), "Orvelle");
    frame->Destroy();
}
