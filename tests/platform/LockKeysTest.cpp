// The lock keys' state read from the toolkit's keymap agrees with the
// display server's, as a press of each key turns it on and off.

#include "support/TestSupport.h"

#include "platform/LockKeys.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

TEST(LockKeysTest, FollowThePressesOfEachLockKey)
{
    REQUIRE_DISPLAY();
    // A window shown: the toolkit hears the server's keyboard state.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "keys", wxPoint(20, 20), wxSize(200, 100));
    frame->Show();
    wxTheApp->Yield(true);
    const struct
    {
        const char* key;
        int code;
        bool (*shown)();
    } cases[] = {
        {"Num Lock", WXK_NUMLOCK, &CLockKeys::IsNumLockOn},
        {"Caps Lock", WXK_CAPITAL, &CLockKeys::IsCapsLockOn},
    };
    wxUIActionSimulator keyboard;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.shown(), wxGetKeyState(static_cast<wxKeyCode>(c.code)));
        for (int press = 0; press < 2; ++press)
        {
            const bool before = wxGetKeyState(static_cast<wxKeyCode>(c.code));
            keyboard.KeyDown(c.code);
            keyboard.KeyUp(c.code);
            // The server's change reaches the toolkit as an event.
            for (int i = 0; i < 50 && c.shown() == before; ++i)
            {
                wxMilliSleep(10);
                wxTheApp->Yield(true);
            }
            const bool after = wxGetKeyState(static_cast<wxKeyCode>(c.code));
            EXPECT_NE(after, before);
            EXPECT_EQ(c.shown(), after);
        }
    }
    frame->Destroy();
    wxTheApp->Yield(true);
}
