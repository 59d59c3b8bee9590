// The permissions dialog keeps its nine boxes and its three digits in step.

#include "publish/FtpPermissionsDlg.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include <memory>

namespace
{
std::unique_ptr<CFtpPermissionsDlg> OpenPermissions(unsigned long bits)
{
    auto dialog = std::make_unique<CFtpPermissionsDlg>(nullptr);
    dialog->SetPermissions(bits);
    dialog->OnInitDialog();
    return dialog;
}

// The bits of the boxes as shown.
unsigned long BoxBits(CFtpPermissionsDlg& dialog)
{
    static const unsigned long bits[9] = {0x400, 0x200, 0x100, 0x40, 0x20, 0x10, 0x4, 0x2, 0x1};
    unsigned long value = 0;
    for (int i = 0; i < 9; ++i)
    {
        auto* box = wxDynamicCast(dialog.FindWindow(CFtpPermissionsDlg::ID_OWNER_READ + i), wxCheckBox);
        if (box && box->GetValue())
            value |= bits[i];
    }
    return value;
}

void ClickBox(CFtpPermissionsDlg& dialog, int id)
{
    auto* box = wxDynamicCast(dialog.FindWindow(id), wxCheckBox);
    ASSERT_NE(box, nullptr);
    box->SetValue(!box->GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetEventObject(box);
    event.SetInt(box->GetValue());
    box->GetEventHandler()->ProcessEvent(event);
}

TEST(FtpPermissionsDlg, BoxesWriteTheTextInUpperCaseHex)
{
    std::unique_ptr<CFtpPermissionsDlg> dialog = OpenPermissions(0x755);
    EXPECT_EQ(dialog->m_pPermissionsText->GetValue(), "755");
    EXPECT_EQ(BoxBits(*dialog), 0x755u);

    // Without owner bits the text has two digits and is not read back.
    for (int id : {CFtpPermissionsDlg::ID_OWNER_READ, CFtpPermissionsDlg::ID_OWNER_WRITE,
                   CFtpPermissionsDlg::ID_OWNER_EXECUTE})
        ClickBox(*dialog, id);
    EXPECT_EQ(dialog->m_pPermissionsText->GetValue(), "55");
    EXPECT_EQ(BoxBits(*dialog), 0x055u);
    EXPECT_EQ(dialog->GetPermissions(), 0x055u);

    // A click is never undone by the text it writes.
    ClickBox(*dialog, CFtpPermissionsDlg::ID_OWNER_WRITE);
    EXPECT_EQ(dialog->m_pPermissionsText->GetValue(), "255");
    EXPECT_EQ(BoxBits(*dialog), 0x255u);
}

TEST(FtpPermissionsDlg, ThreeTypedCharactersSetTheBoxes)
{
    struct Case
    {
        const char* text;
        unsigned long bits;
    };
    const Case cases[] = {
        {"644", 0x644},
        {"777", 0x777},
        {"000", 0x000},
        // Only the low three bits of each digit count.
        {"8AF", 0x027},
        {"FFF", 0x777},
        // The number ends at the first character that cannot go on.
        {"7x5", 0x007},
        {"xyz", 0x000},
        // Fewer or more characters leave the boxes.
        {"64", 0x751},
        {"6444", 0x751},
        {"", 0x751},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.text);
        std::unique_ptr<CFtpPermissionsDlg> dialog = OpenPermissions(0x751);
        dialog->m_pPermissionsText->SetValue(test.text);
        EXPECT_EQ(BoxBits(*dialog), test.bits);
        dialog->TransferDataFromWindow();
        EXPECT_EQ(dialog->GetPermissions(), test.bits);
    }
}
} // namespace
