#include "platform/LockKeys.h"

#include <wx/utils.h>

#include <dlfcn.h>

namespace
{
using LockKeysQuery = int (*)(void*);

// The keymap's answer to query, or -1 where the toolkit has none to give.
int LockKeysFromKeymap(LockKeysQuery query)
{
#ifdef __WXGTK3__
    // Looked up in the toolkit the program already runs on, whose headers
    // the build does not use.
    using GetDisplay = void* (*)();
    using GetKeymap = void* (*)(void*);
    static const auto display = reinterpret_cast<GetDisplay>(dlsym(RTLD_DEFAULT, "gdk_display_get_default"));
    static const auto keymapFor = reinterpret_cast<GetKeymap>(dlsym(RTLD_DEFAULT, "gdk_keymap_get_for_display"));
    void* shown = display ? display() : nullptr;
    void* keymap = shown && keymapFor ? keymapFor(shown) : nullptr;
    if (!keymap || !query)
        return -1;
    return query(keymap) ? 1 : 0;
#else
    (void)query;
    return -1;
#endif
}
} // namespace

bool CLockKeys::IsNumLockOn()
{
    static const auto query = reinterpret_cast<LockKeysQuery>(dlsym(RTLD_DEFAULT, "gdk_keymap_get_num_lock_state"));
    const int state = LockKeysFromKeymap(query);
    return state == -1 ? wxGetKeyState(WXK_NUMLOCK) : state == 1;
}

bool CLockKeys::IsCapsLockOn()
{
    static const auto query = reinterpret_cast<LockKeysQuery>(dlsym(RTLD_DEFAULT, "gdk_keymap_get_caps_lock_state"));
    const int state = LockKeysFromKeymap(query);
    return state == -1 ? wxGetKeyState(WXK_CAPITAL) : state == 1;
}
