/*
 * Switches a GTK 3 scrolled window from overlay scroll bars to ones with their own space, and
 * answers whether it did.
 */
#include "platform/ClassicScrollBars.h"

#include <wx/window.h>

#include <dlfcn.h>

bool CClassicScrollBars::Apply(wxWindow* window)
{
#ifdef __WXGTK3__
    // Looked up in the toolkit the program already runs on, whose headers
    // the build does not use.
    using TypeOf = unsigned long (*)();
    using IsA = int (*)(void*, unsigned long);
    using SetOverlay = void (*)(void*, int);
    // Each lookup runs once, on the first call, and a null result is kept too.
    static const auto scrolledType = reinterpret_cast<TypeOf>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_get_type"));
    static const auto isA = reinterpret_cast<IsA>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
    static const auto setOverlay =
        reinterpret_cast<SetOverlay>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_set_overlay_scrolling"));
    void* widget = window ? window->GetHandle() : nullptr;
    // The null checks come first because scrolledType is called in the last test. That test keeps
    // other kinds of widget from the setter.
    if (!scrolledType || !isA || !setOverlay || !widget || !isA(widget, scrolledType()))
        return false;
    setOverlay(widget, 0);
    return true;
#else
    (void)window;
    return false;
#endif
}
