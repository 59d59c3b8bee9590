#pragma once

#include <wx/dataobj.h>
#include <wx/longlong.h>

#include <functional>

class wxActivateEvent;

// Whether the clipboard holds one format, without asking the display server
// at every update pass. Where the display server tells when the clipboard's
// owner changes (the toolkit's owner-change signal), the answer is kept until
// it does; elsewhere it is asked again when it is older than MaxAgeMs. It is
// also asked again when the program becomes active again (another program
// may have copied meanwhile) and after Forget(); the program's own copy
// says it through Put().
class CClipboardFormatWatch
{
public:
    static constexpr long MaxAgeMs = 1000;
    using Clock = std::function<wxLongLong()>;

    explicit CClipboardFormatWatch(const wxDataFormat& format, Clock clock = Clock());
    ~CClipboardFormatWatch();
    CClipboardFormatWatch(const CClipboardFormatWatch&) = delete;
    CClipboardFormatWatch& operator=(const CClipboardFormatWatch&) = delete;

    bool Holds();
    // The program itself just put (or failed to put) the format there.
    void Put(bool holds);
    void Forget() { m_known = false; }
    // How many times the clipboard was asked.
    int GetAskCount() const { return m_asks; }
    // True when changes of the clipboard's owner are followed.
    bool FollowsOwner() const { return m_ownerSignal != 0; }

private:
    void OnActivateApp(wxActivateEvent& event);
    wxLongLong Now() const;
    // Follows the owner of the clipboard where the toolkit tells of it.
    void WatchOwner();
    static void OnOwnerChange(void* clipboard, void* event, void* self);

    wxDataFormat m_format;
    Clock m_clock;
    bool m_known = false;
    bool m_holds = false;
    wxLongLong m_askedAt = 0;
    int m_asks = 0;
    bool m_bound = false;
    // The toolkit's clipboard and the handler of its owner-change signal.
    void* m_clipboard = nullptr;
    unsigned long m_ownerSignal = 0;
};
