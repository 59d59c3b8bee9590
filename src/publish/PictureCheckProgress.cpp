#include "publish/PictureCheckProgress.h"

#include "foundation/PictureHeader.h"
#include "foundation/PictureVerdictStore.h"
#include "html/GeneratingNote.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/intl.h>
#include <wx/utils.h>

CPictureCheckProgress::CPictureCheckProgress(wxWindow* parent, const wxString& storeFile)
    : m_parent(parent)
{
    if (!CPictureVerdictStore::Installed() && !storeFile.empty())
    {
        m_store = std::make_shared<CPictureVerdictStore>(storeFile);
        CPictureVerdictStore::Install(m_store);
    }
    SetDamagedPicturesWait([this](size_t checked, size_t total) { Wait(checked, total); });
}

CPictureCheckProgress::~CPictureCheckProgress()
{
    SetDamagedPicturesWait(DamagedPicturesWait());
    if (!m_store)
        return;
    // The verdicts of single questions asked since the last checks too.
    m_store->Save();
    if (CPictureVerdictStore::Installed() == m_store)
        CPictureVerdictStore::Install(nullptr);
}

wxString CPictureCheckProgress::Text(size_t checked, size_t total)
{
    return wxString::Format(_("Checking pictures (%d of %d)..."), static_cast<int>(checked), static_cast<int>(total));
}

void CPictureCheckProgress::Wait(size_t checked, size_t total)
{
    if (checked >= total)
    {
        m_disabled.reset();
        return;
    }
    if (!m_disabled)
        m_disabled = std::make_unique<wxWindowDisabler>();
    CGeneratingNote::Show(Text(checked, total), m_parent);
    // Only the windows' own events: painting, sizes, the system's questions.
    // The events the program posts itself (calls after, the note's close)
    // wait as the user's input does.
    if (!wxTheApp)
        return;
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
    {
        loop->YieldFor(wxEVT_CATEGORY_UI);
        return;
    }
    // Outside a running loop (as the program starts), a loop of its own,
    // active while it yields, so that the events kept for later are kept.
    wxGUIEventLoop loop;
    const wxEventLoopActivator active(&loop);
    loop.YieldFor(wxEVT_CATEGORY_UI);
}
