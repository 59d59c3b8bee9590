/*
 * Holds the one installed host and the do-nothing defaults that a real host overrides.
 */
#include "dialogs/FrameHost.h"

namespace
{
CFrameHost* g_host = nullptr;
} // namespace

CFrameHost::~CFrameHost()
{
    // Only the installed host clears the pointer, so destroying another one leaves it in place.
    if (g_host == this)
        g_host = nullptr;
}

void CFrameHost::AddSitePage(wxCommandEvent&) {}
void CFrameHost::AddSiteFolder() {}
void CFrameHost::AddSiteFile() {}
void CFrameHost::CloneSitePage(wxCommandEvent&) {}
void CFrameHost::RemoveSitePage(wxCommandEvent&) {}

bool CFrameHost::CanRemoveSitePage()
{
    return false;
}

void CFrameHost::SitePageRenamed(CZelvanPageItem*, const wxString&) {}
void CFrameHost::BrowserListChanged() {}

bool CFrameHost::RegisterExtension(const wxString&)
{
    return true;
}

void CFrameHost::UnregisterExtension(const wxString&) {}

CFrameHost& GetFrameHost()
{
    // Created on first use and kept, so the returned reference stays valid.
    static CFrameHost quiet;
    return g_host ? *g_host : quiet;
}

void SetFrameHost(CFrameHost* host)
{
    g_host = host;
}
