/*
 * Holds one installed host pointer, not owned, and the do-nothing defaults of the interface.
 * GetEditorHost returns a reference in either case, so callers need no null test for the host
 * itself.
 */
#include "editor/EditorHost.h"

namespace
{
CEditorHost* g_host = nullptr;
} // namespace

CEditorHost::~CEditorHost()
{
    // Only the installed host clears the pointer, so destroying one that was already replaced
    // leaves its successor in place.
    if (g_host == this)
        g_host = nullptr;
}

wxFrame* CEditorHost::GetEditorFrame()
{
    return nullptr;
}

CZelvanCanvas* CEditorHost::GetEditorCanvas()
{
    return nullptr;
}

CZelvanView* CEditorHost::GetEditorView()
{
    return nullptr;
}

void CEditorHost::ShowCurrentTool() {}
void CEditorHost::ShowSelectionInInspector(CZelvanView*) {}
void CEditorHost::ShowSelectionInObjectManager(CZelvanView*) {}
void CEditorHost::RefreshObjectManager() {}
void CEditorHost::UpdateRulers(const CRulerInfo&) {}
void CEditorHost::SelectShownPage() {}
void CEditorHost::EditPageHtml(wxCommandEvent&) {}

CEditorHost& GetEditorHost()
{
    static CEditorHost quiet;
    return g_host ? *g_host : quiet;
}

void SetEditorHost(CEditorHost* host)
{
    g_host = host;
}
