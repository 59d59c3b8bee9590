#pragma once

#include <wx/dataobj.h>
#include <wx/longlong.h>

#include <functional>

class wxActivateEvent;

// Whether the clipboard holds one format, without asking the display server
// at every update pass. The answer is asked again when it is older than
// MaxAgeMs, when the program becomes active again (another program may have
// copied meanwhile), or after Forget(); the program's own copy says it
// through Put().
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

private:
    void OnActivateApp(wxActivateEvent& event);
    wxLongLong Now() const;

    wxDataFormat m_format;
    Clock m_clock;
    bool m_known = false;
    bool m_holds = false;
    wxLongLong m_askedAt = 0;
    int m_asks = 0;
    bool m_bound = false;
};
