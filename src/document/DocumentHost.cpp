/*
 * Keeps the one installed host and supplies do-nothing defaults for its calls. The defaults make
 * the base class usable as the quiet host and let a derived host override just what it needs.
 */
#include "document/DocumentHost.h"

namespace
{
// Not owned; null selects the quiet host.
CDocumentHost* g_host = nullptr;
} // namespace

CDocumentHost::~CDocumentHost()
{
    // Destroying a host that is not the installed one leaves the installed one in place.
    if (g_host == this)
        g_host = nullptr;
}

void CDocumentHost::RefreshInspector(bool) {}
void CDocumentHost::CancelInspectorEdit() {}
void CDocumentHost::ForgetObject(CZelvanObject*) {}
void CDocumentHost::SynchronizeObjectSize(CZelvanObject*) {}
void CDocumentHost::SynchronizePageSize(CZelvanPageItem*) {}
void CDocumentHost::UpdateObjectManager() {}
void CDocumentHost::RebuildStyleList(CZelvanDoc&) {}
void CDocumentHost::RebuildStyleMenu(CZelvanDoc&) {}
void CDocumentHost::RebuildSiteTree(CZelvanDoc&) {}
void CDocumentHost::SiteClosing(CZelvanDoc&) {}
void CDocumentHost::SiteClosed(CZelvanDoc&) {}

void CDocumentHost::SiteStored(CZelvanDoc&) {}

wxWindow* CDocumentHost::GetDialogParent()
{
    return nullptr;
}

CZelvanView* CDocumentHost::GetShownView()
{
    return nullptr;
}

wxString CDocumentHost::GetExtensionPackage(int)
{
    return wxString();
}

CDocumentHost& GetDocumentHost()
{
    // Built on first use, so it is ready even for calls made during static initialisation.
    static CDocumentHost quiet;
    return g_host ? *g_host : quiet;
}

void SetDocumentHost(CDocumentHost* host)
{
    g_host = host;
}
