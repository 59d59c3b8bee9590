#pragma once

// Whether Num Lock and Caps Lock are on, as the toolkit's keymap last heard
// from the display server: no round trip to the server (the main window's
// status line asks at every idle pass).
class CLockKeys
{
public:
    static bool IsNumLockOn();
    static bool IsCapsLockOn();
};
