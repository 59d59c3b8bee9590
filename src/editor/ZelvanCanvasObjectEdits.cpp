// Edits the canvas hands to others: the dialogs of the one selected object,
// each recorded as one undo step, and the page's HTML in the main window.

#include "editor/ZelvanCanvas.h"

#include "document/DocumentHost.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "editor/BaseTool.h"
#include "editor/EditorHost.h"
#include "editor/ZelvanView.h"

#include <wx/mstream.h>

#include <string>

namespace
{
// The page's record as an undo snapshot holds it; empty when it cannot be
// written.
std::string SnapshotBytes(CZelvanPage& page)
{
    wxMemoryOutputStream stream;
    if (!page.Store(&stream))
        return std::string();
    std::string bytes(static_cast<size_t>(stream.TellO()), '\0');
    stream.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// After an object's own dialog: a change it made to the page and left
// unrecorded becomes one undo step, and the site is marked modified.
void RecordDialogEdit(CZelvanPage& page, CZelvanDoc* doc, CZelvanPageItem* item, const std::string& before)
{
    const std::string after = SnapshotBytes(page);
    if (after.empty() || after == before)
        return;
    const bool recorded = !page.UndoList.empty() && page.UndoList.front()->Equals(after.data(), after.size());
    if (!recorded)
        page.CheckPoint();
    if (doc)
        doc->SetModified(item);
}
} // namespace

void CZelvanCanvas::EditSelectedInDialog(void (CBaseTool::*edit)(CZelvanView*))
{
    if (!m_pView || m_pView->m_selection.GetCount() != 1 || CBaseTool::g_toolType != SelectToolID)
        return;
    KillEditFocus();
    RunObjectEdit([this, edit]() {
        if (CBaseTool* tool = CBaseTool::FindTool(SelectToolID))
            (tool->*edit)(m_pView);
    });
}

void CZelvanCanvas::RunObjectEdit(const std::function<void()>& edit)
{
    CZelvanPage* page = GetPage();
    if (page && !page->SnapshotDocument)
        page->SnapshotDocument = GetDocument();
    const std::string before = page ? SnapshotBytes(*page) : std::string();
    edit();
    if (!m_pView || InEditMode())
        return;
    if (page && GetPage() == page)
        RecordDialogEdit(*page, GetDocument(), m_pView->m_pPageItem, before);
    DialogClosed();
}

void CZelvanCanvas::OnProperties(wxCommandEvent&)
{
    EditSelectedInDialog(&CBaseTool::OnEditProperties);
}

void CZelvanCanvas::OnObjectHtml(wxCommandEvent&)
{
    EditSelectedInDialog(&CBaseTool::OnEditHTML);
}

void CZelvanCanvas::DialogClosed()
{
    // What an object's dialog changed shows in the inspector's rows and on
    // the page, whichever way the dialog was opened.
    if (!m_pView)
        return;
    GetDocumentHost().RefreshInspector(true);
    m_pView->OnUpdate(nullptr, nullptr);
}

void CZelvanCanvas::OnPageHtml(wxCommandEvent& event)
{
    CEditorHost& host = GetEditorHost();
    if (!host.GetEditorFrame())
        return;
    host.SelectShownPage();
    host.EditPageHtml(event);
}

void CZelvanCanvas::SelectShownPageInSiteManager()
{
    GetEditorHost().SelectShownPage();
}
