// The view the document manager makes for a site: bound to the main
// window's canvas, showing the site's first page.

#include "mainframe/MainFrameFixture.h"

#include "editor/BaseTool.h"
#include "site/SiteManagerDlg.h"

#include <algorithm>

namespace
{
// A view of the document that is not bound to a window; taken off the
// document again before it goes, so that the document is not deleted with
// its last view.
struct LooseView
{
    explicit LooseView(CZelvanDoc& doc)
        : document(doc)
    {
        view.SetDocument(&doc);
    }
    ~LooseView()
    {
        document.GetViews().DeleteObject(&view);
        view.SetDocument(nullptr);
    }
    CZelvanDoc& document;
    CZelvanView view;
};
} // namespace

TEST(ZelvanViewPages, FirstPageIsFoundDepthFirstPastFoldersAndFiles)
{
    CZelvanDoc doc;
    LooseView loose(doc);
    EXPECT_EQ(loose.view.FindFirstPage(nullptr), nullptr);

    wxString name = "empty";
    CZelvanPageItem* empty = doc.FindPageID(doc.AddFolder(name, -1));
    name = "outer";
    const int outer = doc.AddFolder(name, -1);
    name = "inner";
    const int innerFolder = doc.AddFolder(name, outer);
    name = "deep";
    CZelvanPageItem* deep = doc.FindPageID(doc.AddPage(name, innerFolder));
    name = "top";
    CZelvanPageItem* top = doc.FindPageID(doc.AddPage(name, -1));
    ASSERT_TRUE(empty && deep && top);

    EXPECT_EQ(loose.view.FindFirstPage(nullptr), deep);
    EXPECT_EQ(loose.view.FindFirstPage(empty), nullptr);
    // A linked file is never shown as a page.
    deep->IsFile = true;
    EXPECT_EQ(loose.view.FindFirstPage(nullptr), top);
}

using ZelvanViewBinding = MainFrameTest;

TEST_F(ZelvanViewBinding, ANewSiteIsShownOnTheCanvasAndClosingUnbindsIt)
{
    REQUIRE_DISPLAY();
    CMainFrame* frame = OpenFrame();
    new wxDocTemplate(&m_manager, "Orvelle", "*.zlv", "", "zlv", "Orvelle Document", "Orvelle View",
                      wxCLASSINFO(CZelvanDoc), wxCLASSINFO(CZelvanView));
    CBaseTool::g_toolType = 16005;

    auto* doc = wxDynamicCast(m_manager.CreateDocument(wxString(), wxDOC_NEW), CZelvanDoc);
    ASSERT_NE(doc, nullptr);
    auto* view = wxDynamicCast(doc->GetFirstView(), CZelvanView);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(frame->m_pCanvas->m_pView, view);
    EXPECT_EQ(view->m_pCanvas, frame->m_pCanvas);
    ASSERT_NE(view->m_pPageItem, nullptr);
    EXPECT_EQ(view->m_pPageItem->Name, "index");
    EXPECT_EQ(view->m_pPageItem->Page.UndoList.size(), 1u);
    EXPECT_EQ(CBaseTool::g_toolType, 16000);
    // A new page sizes itself to its objects; the canvas leaves 25 pixels.
    CZelvanPage& page = view->m_pPageItem->Page;
    ASSERT_TRUE(page.AutomaticPageSize);
    // (The toolkit reports at least the visible area.)
    const wxSize wanted = page.CalculatePageSize() + wxSize(25, 25);
    const wxSize client = frame->m_pCanvas->GetClientSize();
    EXPECT_EQ(frame->m_pCanvas->GetVirtualSize(),
              wxSize(std::max(wanted.x, client.x), std::max(wanted.y, client.y)));

    // The site tree lists the page.
    wxTreeCtrl* tree = frame->m_pSiteManager->m_pTree;
    ASSERT_NE(tree, nullptr);
    wxTreeItemIdValue cookie;
    const wxTreeItemId first = tree->GetFirstChild(tree->GetRootItem(), cookie);
    ASSERT_TRUE(first.IsOk());
    EXPECT_EQ(tree->GetItemText(first), "index");

    ASSERT_TRUE(m_manager.CloseDocuments(true));
    EXPECT_EQ(frame->m_pCanvas->m_pView, nullptr);
}
