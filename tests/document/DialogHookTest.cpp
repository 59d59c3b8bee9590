#include "support/TestSupport.h"

#include <gtest/gtest-spi.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

// The test main's guard against forgotten dialogs must leave room for the
// dialogs a test expects.
TEST(TestHarness, ExpectedMessageBoxIsAnswered)
{
    REQUIRE_DISPLAY();
    int answer = 0;
    wxTEST_DIALOG(answer = wxMessageBox("Save changes?", "Orvelle", wxYES_NO),
                  wxExpectModal<wxMessageDialog>(wxYES).Describe("save question"));
    EXPECT_EQ(answer, wxYES);
}

TEST(TestHarness, UnexpectedMessageBoxFailsTheTestInsteadOfWaiting)
{
    REQUIRE_DISPLAY();
    int answer = 0;
    EXPECT_NONFATAL_FAILURE(answer = wxMessageBox("Lost?", "Orvelle"), "unexpected modal dialog");
    EXPECT_EQ(answer, wxCANCEL);
}
