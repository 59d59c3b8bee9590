// The file-type dialog: its fields move through its two text boxes as typed.
#include "extensions/AddFileTypeDlg.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <wx/textctrl.h>

// Checks that a dialog's two string members reach its text boxes and come back from them
// unchanged.
TEST(AddFileTypeDlg, FieldsMoveThroughTheTextBoxesAsTyped)
{
    REQUIRE_DISPLAY();
    CAddFileTypeDlg dialog(nullptr, 10585, "File Extension");
    EXPECT_EQ(dialog.GetName(), "dialog");
    EXPECT_TRUE(dialog.m_extension.empty());
    EXPECT_TRUE(dialog.m_folder.empty());
    auto* extension = wxDynamicCast(dialog.FindWindow(CAddFileTypeDlg::ID_FILETYPE_EXTENSION), wxTextCtrl);
    auto* folder = wxDynamicCast(dialog.FindWindow(CAddFileTypeDlg::ID_FILETYPE_FOLDER), wxTextCtrl);
    ASSERT_NE(extension, nullptr);
    ASSERT_NE(folder, nullptr);
    EXPECT_NE(dialog.FindWindow(wxID_OK), nullptr);
    EXPECT_NE(dialog.FindWindow(wxID_CANCEL), nullptr);

    dialog.m_extension = "jpg";
    dialog.m_folder = "images";
    ASSERT_TRUE(dialog.TransferDataToWindow());
    EXPECT_EQ(extension->GetValue(), "jpg");
    EXPECT_EQ(folder->GetValue(), "images");

    // Empty text, a leading dot, a slash, a bar and outer spaces all pass Validate and come back
    // as typed, so the dialog neither trims nor rejects these.
    const struct
    {
        const char* extension;
        const char* folder;
    } typed[] = {{"", ""}, {".PNG", "a/b"}, {"x|y", "  spaced  "}};
    for (const auto& t : typed)
    {
        // ChangeValue sets the text without sending a text event, unlike SetValue, so the transfer
        // calls alone move the values.
        extension->ChangeValue(t.extension);
        folder->ChangeValue(t.folder);
        ASSERT_TRUE(dialog.Validate());
        ASSERT_TRUE(dialog.TransferDataFromWindow());
        EXPECT_EQ(dialog.m_extension, t.extension);
        EXPECT_EQ(dialog.m_folder, t.folder);
    }
}
