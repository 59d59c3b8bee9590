#pragma once

#include <wx/string.h>

#include <memory>

class CPictureVerdictStore;
class wxWindow;
class wxWindowDisabler;

// While it lives, the damage checks a publish asks for on this thread run
// on other threads, and meanwhile the busy note over parent counts the
// pictures checked ("Checking pictures (120 of 500)..."), and the windows
// are painted and answer the system: the program handles only the events of
// its windows, not the user's input, and every window but the note is
// disabled, so that nothing starts a second publish or changes the site
// while it is generated. The verdicts are kept between sessions in the
// store of storeFile, installed while it lives unless one is already.
class CPictureCheckProgress
{
public:
    CPictureCheckProgress(wxWindow* parent, const wxString& storeFile);
    ~CPictureCheckProgress();
    CPictureCheckProgress(const CPictureCheckProgress&) = delete;
    CPictureCheckProgress& operator=(const CPictureCheckProgress&) = delete;

    // The note's text while checked of total pictures are checked.
    static wxString Text(size_t checked, size_t total);

private:
    void Wait(size_t checked, size_t total);

    wxWindow* m_parent;
    std::unique_ptr<wxWindowDisabler> m_disabled;
    std::shared_ptr<CPictureVerdictStore> m_store;
};
