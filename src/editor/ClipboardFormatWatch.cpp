/*
 * Remembers whether the clipboard offers one format, so that repeated queries need not reach the
 * clipboard. Holds() returns the kept answer until an owner change, the program's activation or
 * Forget() drops it, or until it grows too old where no signal is connected. The GTK and GDK
 * functions behind the signal are looked up by name at run time, and if one is missing the age
 * limit applies instead.
 */
#include "editor/ClipboardFormatWatch.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/event.h>
#include <wx/time.h>

#include <cstdint>

#include <dlfcn.h>

namespace
{
// The toolkit's clipboard calls, found in the running program: the toolkit
// the windows are made with is loaded, but its headers are not needed to
// build this.
struct ToolkitClipboardCalls
{
    using GetDisplay = void* (*)();
    using SupportsNotification = int (*)(void*);
    using GetClipboard = void* (*)(void*);
    using Connect = unsigned long (*)(void*, const char*, void (*)(), void*, void*, int);
    using Disconnect = void (*)(void*, unsigned long);

    GetDisplay getDisplay = nullptr;
    SupportsNotification supportsNotification = nullptr;
    GetClipboard getClipboard = nullptr;
    Connect connect = nullptr;
    Disconnect disconnect = nullptr;

    ToolkitClipboardCalls()
    {
        // dlsym searches the libraries already loaded and gives null for a name it does not find,
        // which Complete() then reports.
        getDisplay = reinterpret_cast<GetDisplay>(dlsym(RTLD_DEFAULT, "gdk_display_get_default"));
        supportsNotification = reinterpret_cast<SupportsNotification>(
            dlsym(RTLD_DEFAULT, "gdk_display_supports_selection_notification"));
        getClipboard = reinterpret_cast<GetClipboard>(dlsym(RTLD_DEFAULT, "gtk_clipboard_get"));
        connect = reinterpret_cast<Connect>(dlsym(RTLD_DEFAULT, "g_signal_connect_data"));
        disconnect = reinterpret_cast<Disconnect>(dlsym(RTLD_DEFAULT, "g_signal_handler_disconnect"));
    }
    bool Complete() const { return getDisplay && supportsNotification && getClipboard && connect && disconnect; }
};

const ToolkitClipboardCalls& ToolkitCalls()
{
    static const ToolkitClipboardCalls calls;
    return calls;
}

// The toolkit's atom of the clipboard selection (GDK_SELECTION_CLIPBOARD).
void* const ClipboardSelection = reinterpret_cast<void*>(static_cast<std::uintptr_t>(69));
} // namespace

CClipboardFormatWatch::CClipboardFormatWatch(const wxDataFormat& format, Clock clock)
    : m_format(format)
    , m_clock(std::move(clock))
{
    if (wxTheApp)
    {
        wxTheApp->Bind(wxEVT_ACTIVATE_APP, &CClipboardFormatWatch::OnActivateApp, this);
        m_bound = true;
        WatchOwner();
    }
}

void CClipboardFormatWatch::WatchOwner()
{
    const ToolkitClipboardCalls& calls = ToolkitCalls();
    if (!calls.Complete())
        return;
    void* display = calls.getDisplay();
    if (!display || !calls.supportsNotification(display))
        return;
    // GTK owns the clipboard object, so it is never released here; only the handler is
    // disconnected.
    m_clipboard = calls.getClipboard(ClipboardSelection);
    if (!m_clipboard)
        return;
    // The handler receives this object's address, which must therefore stay valid while connected.
    // An id of 0 means no connection, and Holds() then goes by age.
    m_ownerSignal = calls.connect(m_clipboard, "owner-change",
                                  reinterpret_cast<void (*)()>(&CClipboardFormatWatch::OnOwnerChange), this,
                                  nullptr, 0);
}

void CClipboardFormatWatch::OnOwnerChange(void* /*clipboard*/, void* /*event*/, void* self)
{
    static_cast<CClipboardFormatWatch*>(self)->Forget();
}

CClipboardFormatWatch::~CClipboardFormatWatch()
{
    // A handler left connected would call Forget() on a destroyed object.
    if (m_ownerSignal != 0)
        ToolkitCalls().disconnect(m_clipboard, m_ownerSignal);
    // The application object may already be gone when the watch is destroyed.
    if (m_bound && wxTheApp)
        wxTheApp->Unbind(wxEVT_ACTIVATE_APP, &CClipboardFormatWatch::OnActivateApp, this);
}

wxLongLong CClipboardFormatWatch::Now() const
{
    return m_clock ? m_clock() : wxGetUTCTimeMillis();
}

bool CClipboardFormatWatch::Holds()
{
    const wxLongLong now = Now();
    // Without a signal, an answer from time 5000 is reused at 5999 and asked again at 6000. A
    // clock set back to 4000 also asks again, as the age would be negative.
    if (m_known && (m_ownerSignal != 0 || (now >= m_askedAt && now - m_askedAt < MaxAgeMs)))
        return m_holds;
    ++m_asks;
    m_holds = wxTheClipboard->IsSupported(m_format);
    m_known = true;
    m_askedAt = now;
    return m_holds;
}

void CClipboardFormatWatch::Put(bool holds)
{
    m_holds = holds;
    m_known = true;
    // The program's own answer ages from now like an asked one, but does not add to m_asks.
    m_askedAt = Now();
}

void CClipboardFormatWatch::OnActivateApp(wxActivateEvent& event)
{
    if (event.GetActive())
        Forget();
    // Lets other handlers of the activation event run as well.
    event.Skip();
}
