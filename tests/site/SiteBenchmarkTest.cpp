// Timings of a large site in the Site Manager and of a full template
// gallery. Run by hand:
//   ui_tests --gtest_also_run_disabled_tests --gtest_filter='SiteBenchmark*'

#include "site/SelectTemplateDlg.h"
#include "site/SiteManagerDlg.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "imagingdialogs/wxThumbnailCtrl.h"
#include "site/SaveAsTemplateDlg.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/stopwatch.h>
#include <wx/treectrl.h>

#include <cstdio>

namespace
{
// Looks at the direct children only and returns an invalid id when none has the label. The folders
// sought here all lie directly under the root, so their pages need not be searched.
wxTreeItemId FindBenchmarkEntry(wxTreeCtrl* tree, const wxTreeItemId& parent, const wxString& label)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk(); child = tree->GetNextChild(parent, cookie))
        if (tree->GetItemText(child) == label)
            return child;
    return wxTreeItemId();
}
} // namespace

TEST(SiteBenchmark, DISABLED_TwoThousandPagesInFolders)
{
    REQUIRE_DISPLAY();
    // Four folders of 500 pages, every tenth page with two sub-pages.
    CZelvanDoc doc;
    // Folders are added from 3 down to 0 and pages from 499 downwards, so the names stand in
    // descending order and the sort has real work to do.
    for (int f = 3; f >= 0; --f)
    {
        wxString folderName = wxString::Format("folder%d", f);
        const int folder = doc.AddFolder(folderName, -1);
        // Counts pages and sub-pages together, while p counts pages only.
        int made = 0;
        for (int p = 0; made < 500; ++p)
        {
            wxString name = wxString::Format("f%dp%03d", f, 499 - p);
            const int page = doc.AddPage(name, folder);
            ++made;
            // Adds the pair only if both still fit. Ten pages make 12 entries, so 41 rounds give
            // 492; page 410 and its pair make 495, and five more pages reach exactly 500.
            if (p % 10 == 0 && made + 2 <= 500)
            {
                for (int s = 0; s < 2; ++s)
                {
                    wxString sub = wxString::Format("f%dp%03ds%d", f, 499 - p, s);
                    doc.AddPage(sub, page);
                    ++made;
                }
            }
        }
    }
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(300, 800));
    auto* pane = new CSiteManagerDlg(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    wxTreeCtrl* tree = pane->m_pTree;
    frame->Show();

    wxStopWatch watch;
    const wxTreeItemId root = tree->AddRoot("big.zlv", CSiteManagerDlg::PictureSite);
    doc.ShowPages(tree, nullptr, root);
    tree->ExpandAll();
    const long fill = watch.Time();
    // Four folders of 500 entries plus the folders themselves; the root is not counted.
    ASSERT_EQ(tree->GetChildrenCount(root, true), 2004u);
    pane->m_Document = &doc;

    wxTreeItemId folder = FindBenchmarkEntry(tree, root, "folder2");
    wxTreeItemId target = FindBenchmarkEntry(tree, root, "folder0");
    wxTreeItemId previous;
    // Start() sets the watch back to zero, so the lookups above are not part of the time of the
    // move.
    watch.Start();
    const wxTreeItemId moved = pane->MoveTreeBranch(folder, target, previous, true, true);
    ASSERT_TRUE(moved.IsOk());
    // The time covers both halves of a move: the branch in the tree and the document taking over
    // the new shape.
    ASSERT_TRUE(doc.ApplyMovedPages(tree));
    const long move = watch.Time();
    // folder2 now lies inside folder0, which leaves three of the four top-level entries.
    EXPECT_EQ(doc.PageItems.size(), 3u);

    watch.Start();
    wxTreeItemId sorted = FindBenchmarkEntry(tree, root, "folder1");
    pane->SortItem(sorted, true);
    ASSERT_TRUE(doc.ApplyMovedPages(tree));
    const long sort = watch.Time();
    std::printf("site of 2004 entries: fill %ld ms, move a folder of 500 pages %ld ms, sort 500 pages %ld ms\n",
                fill, move, sort);
    // Empties the tree while doc still exists, since the entries refer to its pages. Destroy()
    // only queues the frame for deletion, which may come after doc is gone.
    tree->DeleteAllItems();
    frame->Destroy();
}

TEST(SiteBenchmark, DISABLED_ThirtyTemplatesWithAndWithoutPreviews)
{
    REQUIRE_DISPLAY();
    ScratchFolder home;
    // HOME is changed before the library folder is asked for, so that a path derived from it lies
    // in the scratch folder and not in the user's own.
    EnvOverride variable("HOME", home.Path().c_str());
    const wxString library = CSaveAsTemplateDlg::GetLibraryFolder();
    // The scratch folder starts without the library's parent folders, so the whole path is made.
    ASSERT_TRUE(wxFileName::Mkdir(library, 0700, wxPATH_MKDIR_FULL));
    // DirName takes the whole path as a folder, so the two calls below strip its last two levels:
    // "/x/tests/data" becomes "/x".
    wxFileName shipped = wxFileName::DirName(ORVELLE_TEST_DATA_DIR);
    shipped.RemoveLastDir();
    shipped.RemoveLastDir();
    const wxString source = shipped.GetPath() + "/resources/templates/Simple site.zlvt";
    // Copies of one template under the names t00 to t29 give 30 separate entries.
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(wxCopyFile(source, wxString::Format("%s/t%02d.zlvt", library, i)));
    wxStopWatch watch;
    long without = 0;
    {
        CSelectTemplateDlg gallery(nullptr);
        // Read right after the constructor, before the gallery is counted or destroyed.
        without = watch.Time();
        EXPECT_EQ(gallery.m_pTemplates->GetCount(), 30);
    }
    watch.Start();
    {
        CSelectTemplateDlg gallery(nullptr);
        EXPECT_EQ(gallery.m_pTemplates->GetCount(), 30);
    }
    // Read after the block, so this time also holds the count and the gallery's destruction.
    const long with = watch.Time();
    std::printf("30 templates: listed without previews %ld ms, with previews %ld ms\n", without, with);
}
