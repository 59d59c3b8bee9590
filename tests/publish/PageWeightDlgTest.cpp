// The page weight report: download times at the connection speeds, the
// files of a measured folder, and the command that generates the page.

#include "publish/PageWeightDlg.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanView.h"
#include "platform/WorkFolder.h"
#include "PublishTestSupport.h"

#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/testing.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

namespace
{
namespace fsw = std::filesystem;

TEST(PageWeight, ComputeDownloadTimeAtTheSpeeds)
{
    struct Case
    {
        wxULongLong_t size;
        int speed;
        const char* shown;
    };
    // Sizes are bytes, taken as 8 bits each. 12000 bytes are 96000 bits, 10 seconds at 9600 bits
    // per second; 600 bytes take exactly half a second. 536870911 * 8 = 4294967288 still fits 32
    // bits and gives 447392 seconds, or 124:16:32.
    const Case cases[] = {
        {12000, 0, "00:00:10"},
        // Half a second rounds up, less than half down.
        {600, 0, "00:00:01"},
        {599, 0, "00:00:00"},
        {4440000, 0, "01:01:40"},
        {12500000, 17, "00:00:01"},
        {0, 5, "00:00:00"},
        {56000 / 8 * 61, 4, "00:01:01"},
        // The largest 32-bit bit count; hours do not wrap.
        {536870911, 0, "124:16:32"},
        // Beyond 32 bits nothing wraps either.
        {1073741824ULL, 0, "248:33:05"},
        {5000000000ULL, 17, "00:06:40"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.size) + " at " + CPageWeightDlg::SpeedLabel(test.speed));
        EXPECT_EQ(ComputeDownloadTime(test.size, 8, test.speed), test.shown);
    }
    // The cases above rely on these two positions in the list of speeds.
    EXPECT_STREQ(CPageWeightDlg::SpeedLabel(0), "9.6 Kbps");
    EXPECT_STREQ(CPageWeightDlg::SpeedLabel(17), "100 Mbps (100Base-T)");
}

// Makes the missing parent folders too. The temporary stream closes at the end of its statement,
// so the full size is on disk on return.
void PutWeighedFile(const fsw::path& path, size_t size)
{
    fsw::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << std::string(size, 'w');
}

// Gives each row as "name|size|time". A multiset makes the order of the rows irrelevant and still
// counts equal rows separately.
std::multiset<std::string> WeighedRows(const CPageWeightDlg& dialog)
{
    std::multiset<std::string> rows;
    for (long row = 0; row < dialog.m_pFileList->GetItemCount(); ++row)
        rows.insert((dialog.m_pFileList->GetItemText(row, 0) + "|" + dialog.m_pFileList->GetItemText(row, 1) +
                     "|" + dialog.m_pFileList->GetItemText(row, 2))
                        .utf8_string());
    return rows;
}

TEST(PageWeight, MeasuresEveryFileAndDeletesTheFolder)
{
    const wxString root = CWorkFolder::GetRoot();
    // The process id keeps test runs at the same time out of each other's folder.
    const wxString folder = CWorkFolder::MakePrivateFolder(root, wxString::Format("pw-test-%ld", wxGetProcessId()));
    ASSERT_FALSE(folder.empty());
    const fsw::path base = folder.utf8_string();
    PutWeighedFile(base / "empty.txt", 0);
    PutWeighedFile(base / "one" / "same.png", 2000);
    PutWeighedFile(base / "two" / "same.png", 10);
    PutWeighedFile(base / ".hidden", 1024);
    // A link inside leads outside: it is neither counted nor followed.
    ScratchFolder outside("orvelle-pw-outside");
    // Following either link would add 50000 bytes to the total.
    PutWeighedFile(outside.Path() / "big.bin", 50000);
    fsw::create_symlink(outside.Path() / "big.bin", base / "link.bin");
    fsw::create_directory_symlink(outside.Path(), base / "linked");

    auto dialog = std::make_unique<CPageWeightDlg>(nullptr);
    dialog->m_strFolder = folder;
    dialog->OnInitDialog();
    // At 9600 bits per second 2000 bytes take 1.67 seconds, shown as 2, and 1024 bytes take 0.85,
    // shown as 1. Rows carry the bare file name, so the two same.png files differ by size alone.
    EXPECT_EQ(WeighedRows(*dialog),
              (std::multiset<std::string>{"empty.txt|Not available|00:00:00", "same.png|2.0 KB|00:00:02",
                                          "same.png|10 B|00:00:00", ".hidden|1.0 KB|00:00:01"}));
    // 0 + 2000 + 10 + 1024 = 3034 bytes, which is 2.96 KB and 2.53 seconds; both are rounded up in
    // the labels.
    EXPECT_EQ(dialog->m_nTotalSize, 3034u);
    EXPECT_EQ(dialog->m_pTotalSizeLabel->GetLabel(), "3.0 KB");
    EXPECT_EQ(dialog->m_pEstimateLabel->GetLabel(), "00:00:03");
    EXPECT_FALSE(fsw::exists(base));
    // Deleting the folder must remove the links themselves, not what they point to.
    EXPECT_TRUE(fsw::exists(outside.Path() / "big.bin"));

    // Another speed recomputes every time from the sizes kept.
    auto* speed = wxDynamicCast(dialog->FindWindow(CPageWeightDlg::ID_SPEED), wxComboBox);
    ASSERT_NE(speed, nullptr);
    // SetSelection sends no event, so the test raises the one a user's choice would send.
    speed->SetSelection(4);
    wxCommandEvent event(wxEVT_COMBOBOX, CPageWeightDlg::ID_SPEED);
    event.SetInt(4);
    event.SetEventObject(speed);
    speed->GetEventHandler()->ProcessEvent(event);
    // The folder is gone by now, so nothing can be measured again. At 56000 bits per second even
    // the total, 24272 bits, takes 0.43 seconds and rounds to zero.
    EXPECT_EQ(WeighedRows(*dialog),
              (std::multiset<std::string>{"empty.txt|Not available|00:00:00", "same.png|2.0 KB|00:00:00",
                                          "same.png|10 B|00:00:00", ".hidden|1.0 KB|00:00:00"}));
    EXPECT_EQ(dialog->m_pEstimateLabel->GetLabel(), "00:00:00");
    EXPECT_EQ(dialog->m_pTotalSizeLabel->GetLabel(), "3.0 KB");
}

TEST(PageWeight, AnEmptyOrMissingFolderShowsNotAvailable)
{
    auto dialog = std::make_unique<CPageWeightDlg>(nullptr);
    // Nothing creates this folder, so the dialog has to cope with a path that does not exist.
    dialog->m_strFolder = CWorkFolder::GetPath("~pageweight-missing");
    dialog->OnInitDialog();
    EXPECT_EQ(dialog->m_pFileList->GetItemCount(), 0);
    EXPECT_EQ(dialog->m_pTotalSizeLabel->GetLabel(), "Not available");
    EXPECT_EQ(dialog->m_pEstimateLabel->GetLabel(), "00:00:00");
}

// A document with a view on its page "weighed", marked not to be published.
struct WeighedSite
{
    WeighedSite() : view(new CZelvanView)
    {
        view->SetDocument(&doc);
        wxString name = "weighed";
        item = doc.FindPageID(doc.AddPage(name, -1));
        // Lets the test show that the page is generated in spite of the mark and that the mark is
        // still set afterwards.
        item->Page.DontPublish = true;
        view->m_pPageItem = item;
    }
    ~WeighedSite()
    {
        // Clears the changed state first. The view then leaves the document's list before it is
        // deleted, because doc is destroyed after this body and must not find a dangling pointer
        // there.
        doc.Modify(false);
        doc.GetViews().DeleteObject(view);
        view->SetDocument(nullptr);
        delete view;
    }

    CZelvanDoc doc;
    CZelvanView* view;
    CZelvanPageItem* item = nullptr;
};

TEST(PageWeight, TheCommandMeasuresAGeneratedPageInThePrivateWorkFolder)
{
    WeighedSite site;
    // What an earlier run left goes first.
    const wxString stale = CWorkFolder::MakePrivateFolder(CWorkFolder::GetRoot(), "~pageweight");
    ASSERT_FALSE(stale.empty());
    // This file would appear among the rows if the earlier content were kept.
    PutWeighedFile(fsw::path(stale.utf8_string()) / "stale.html", 10);

    wxString folder;
    std::multiset<std::string> names;
    // The callback stands in for the user: it copies folder and names out while the dialog is on
    // show, and its wxID_OK closes the dialog.
    wxTEST_DIALOG(CPageWeightDlg::ShowForView(nullptr, site.view),
                  ExpectDialog<CPageWeightDlg>([&](CPageWeightDlg* dialog) {
                      folder = dialog->m_strFolder;
                      for (long row = 0; row < dialog->m_pFileList->GetItemCount(); ++row)
                          names.insert(dialog->m_pFileList->GetItemText(row, 0).utf8_string());
                      EXPECT_EQ(dialog->GetTitle(), "Page Weight");
                      EXPECT_GT(dialog->m_nTotalSize, 0u);
                      return wxID_OK;
                  }));
    EXPECT_EQ(names.count("weighed.html"), 1u);
    EXPECT_EQ(names.count("stale.html"), 0u);
    EXPECT_TRUE(folder.StartsWith(CWorkFolder::GetRoot())) << folder;
    // Checked after the command has returned, since the path was taken from the dialog while it
    // was open.
    EXPECT_FALSE(wxFileName::DirExists(folder));
    EXPECT_TRUE(site.item->Page.DontPublish);

    // Without a page on show nothing happens.
    site.view->m_pPageItem = nullptr;
    // These calls stand outside wxTEST_DIALOG, so a dialog opened by mistake would have no
    // callback to close it.
    CPageWeightDlg::ShowForView(nullptr, site.view);
    CPageWeightDlg::ShowForView(nullptr, nullptr);
}
} // namespace
