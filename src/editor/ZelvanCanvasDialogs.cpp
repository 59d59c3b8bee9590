#include "editor/ZelvanCanvas.h"

#include "dialogs/RulerGuidesHorizontalPage.h"
#include "dialogs/RulerGuidesSheet.h"
#include "dialogs/RulerGuidesVerticalPage.h"
#include "document/DocumentHost.h"
#include "document/ZelvanPage.h"
#include "editor/BaseTool.h"
#include "editor/ZelvanView.h"
#include "mainframe/MainFrame.h"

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
    const bool recorded = !page.UndoList.empty() && [&] {
        const wxMemoryOutputStream& top = *page.UndoList.front();
        std::string bytes(static_cast<size_t>(top.TellO()), '\0');
        top.CopyTo(bytes.data(), bytes.size());
        return bytes == after;
    }();
    if (!recorded)
        page.CheckPoint();
    if (doc)
        doc->SetModified(item);
}
} // namespace

void CZelvanCanvas::OnFormatRulerGuides(wxCommandEvent&)
{
    CZelvanPage* page = GetPage();
    if (!m_pView || !page)
        return;
    CRulerGuidesSheet sheet(this);
    for (size_t i = 0; i < page->Guides.GetCount(); ++i)
    {
        const CGuideLine& guide = page->Guides[i];
        (guide.Horizontal ? sheet.m_pHorizontalPage->m_arrGuides : sheet.m_pVerticalPage->m_arrGuides).Add(guide);
    }
    sheet.m_pHorizontalPage->OnInitDialog();
    sheet.m_pVerticalPage->OnInitDialog();
    if (sheet.ShowModal() != wxID_OK)
        return;
    sheet.m_pHorizontalPage->OnOK();
    sheet.m_pVerticalPage->OnOK();
    page->Guides.Clear();
    for (CRulerGuidesPage* tab : {static_cast<CRulerGuidesPage*>(sheet.m_pHorizontalPage),
                                  static_cast<CRulerGuidesPage*>(sheet.m_pVerticalPage)})
    {
        const bool horizontal = tab == sheet.m_pHorizontalPage;
        for (size_t i = 0; i < tab->m_arrGuides.GetCount(); ++i)
        {
            CGuideLine guide = tab->m_arrGuides[i];
            guide.Horizontal = horizontal;
            page->Guides.Add(guide);
        }
    }
    PageChanged(true);
}

void CZelvanCanvas::OnProperties(wxCommandEvent&)
{
    if (!m_pView || m_pView->m_selection.GetCount() != 1 || CBaseTool::g_toolType != SelectToolID)
        return;
    KillEditFocus();
    CZelvanPage* page = GetPage();
    if (page && !page->SnapshotDocument)
        page->SnapshotDocument = GetDocument();
    const std::string before = page ? SnapshotBytes(*page) : std::string();
    if (CBaseTool* tool = CBaseTool::FindTool(SelectToolID))
        tool->OnEditProperties(m_pView);
    if (page && GetPage() == page)
        RecordDialogEdit(*page, GetDocument(), m_pView->m_pPageItem, before);
    DialogClosed();
}

void CZelvanCanvas::OnObjectHtml(wxCommandEvent&)
{
    if (!m_pView || m_pView->m_selection.GetCount() != 1 || CBaseTool::g_toolType != SelectToolID)
        return;
    KillEditFocus();
    CZelvanPage* page = GetPage();
    if (page && !page->SnapshotDocument)
        page->SnapshotDocument = GetDocument();
    const std::string before = page ? SnapshotBytes(*page) : std::string();
    if (CBaseTool* tool = CBaseTool::FindTool(SelectToolID))
        tool->OnEditHTML(m_pView);
    if (page && GetPage() == page)
        RecordDialogEdit(*page, GetDocument(), m_pView->m_pPageItem, before);
    DialogClosed();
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
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    frame->SelectActivePageInSiteManager();
    frame->OnPageHtml(event);
}

void CZelvanCanvas::SelectShownPageInSiteManager()
{
    if (CMainFrame* frame = GetMainFrame())
        frame->SelectActivePageInSiteManager();
}
