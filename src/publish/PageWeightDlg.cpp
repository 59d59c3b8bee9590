/*
 * Generates one page into a work folder, lists the resulting files with their sizes, and estimates
 * how long they take to download at a chosen speed. ShowForView drives the sequence: empty the
 * folder, generate, fill the dialog, show it. The files are deleted as soon as they have been
 * measured, so everything shown later comes from the byte counts kept in the list rows and in the
 * total. Choosing another speed only recomputes times from those counts.
 */
#include "publish/PageWeightDlg.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanView.h"
#include "foundation/Geometry.h"
#include "foundation/UrlFunctions.h"
#include "platform/WorkFolder.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <sys/stat.h>

wxIMPLEMENT_DYNAMIC_CLASS(CPageWeightDlg, CZelvanDialog);

wxBEGIN_EVENT_TABLE(CPageWeightDlg, CZelvanDialog)
    EVT_COMBOBOX(CPageWeightDlg::ID_SPEED, CPageWeightDlg::OnSpeedSelected)
wxEND_EVENT_TABLE()

namespace
{
struct PageWeightSpeed
{
    const char* label;
    unsigned long bitsPerSecond;
};

// The position in this table is the speed index used by the combo box, SpeedLabel and
// ComputeDownloadTime, so a new entry must keep labels and rates together and agree with
// SpeedCount.
const PageWeightSpeed g_PageWeightSpeeds[CPageWeightDlg::SpeedCount] = {
    {"9.6 Kbps", 9600},
    {"14.4 Kbps", 14400},
    {"28.8 Kbps", 28800},
    {"33.6 Kbps", 33600},
    {"56 Kbps", 56000},
    {"64 Kbps (ISDN)", 64000},
    {"128 Kbps (ISDN-2)", 128000},
    {"256 Kbps", 256000},
    {"512 Kbps", 512000},
    {"1.024 Mbps", 1024000},
    {"1.544 Mbps (DS1, T1)", 1544000},
    {"2.048 Mbps (E1)", 2048000},
    {"10 Mbps (10Base-T)", 10000000},
    {"25.6 Mbps (ATM25)", 25600000},
    {"34 Mbps (E3)", 34000000},
    {"45 Mbps (DS3, T3)", 45000000},
    {"51 Mbps (OC1)", 51000000},
    {"100 Mbps (100Base-T)", 100000000},
};

// Units step by 1024, with one decimal: 1536 bytes read as 1.5 KB. A size of zero gives the "Not
// available" text.
wxString PageWeightSizeText(wxULongLong_t size)
{
    return wxFileName::GetHumanReadableSize(wxULongLong(size), _("Not available"), 1, wxSIZE_CONV_TRADITIONAL);
}
} // namespace

wxString ComputeDownloadTime(wxULongLong_t size, int bitsPerUnit, int speedIndex)
{
    // An index outside the table falls back to the slowest speed, which also covers the -1 of a
    // combo box without a selection.
    if (speedIndex < 0 || speedIndex >= CPageWeightDlg::SpeedCount)
        speedIndex = 0;
    // In 64 bits and floating point, so that no size wraps.
    const double bits = static_cast<double>(size) * bitsPerUnit;
    const double exact = bits / static_cast<double>(g_PageWeightSpeeds[speedIndex].bitsPerSecond);
    // Adding 0.5 before the cut rounds to the nearest second. At 9600 bits per second, 599 bytes
    // of 8 bits round down to 0 seconds and 600 bytes round up to 1.
    const unsigned long long seconds = static_cast<unsigned long long>(exact + 0.5);
    const unsigned long long minutes = seconds / 60;
    const unsigned long long hours = minutes / 60;
    // Hours are not wrapped into days, and two digits are only the minimum width. 5,000,000 bytes
    // at 9600 bits per second take 4167 seconds, shown as 01:09:27.
    return wxString::Format("%02llu:%02llu:%02llu", hours, minutes % 60, seconds % 60);
}

const char* CPageWeightDlg::SpeedLabel(int index)
{
    return index >= 0 && index < SpeedCount ? g_PageWeightSpeeds[index].label : "";
}

CPageWeightDlg::CPageWeightDlg()
{
    Init();
}

CPageWeightDlg::CPageWeightDlg(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
{
    Init();
    Create(parent, id, title, pos, size, style);
}

void CPageWeightDlg::Init()
{
    m_pFileList = nullptr;
    m_nTotalSize = 0;
    m_pEstimateLabel = nullptr;
    m_pTotalSizeLabel = nullptr;
    m_nSpeedIndex = 0;
}

void CPageWeightDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    const int labelWidth = ConvertDialogToPixels(wxSize(100, 0)).x;

    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(listRow, 1, wxEXPAND | wxALL, 5);
    m_pFileList = new wxListCtrl(this, ID_FILE_LIST, wxDefaultPosition, ConvertDialogToPixels(wxSize(400, 200)),
                                 wxLC_REPORT | wxLC_SINGLE_SEL);
    m_pFileList->InsertColumn(0, _("Filename"));
    m_pFileList->InsertColumn(1, _("Size"));
    m_pFileList->InsertColumn(2, _("Download Time"));
    listRow->Add(m_pFileList, 1, wxEXPAND | wxALL, 5);

    auto* speedRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(speedRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    speedRow->Add(new wxStaticText(this, wxID_STATIC, _("Connection speed:"), wxDefaultPosition,
                                   wxSize(labelWidth, -1)),
                  0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxArrayString speeds;
    for (const PageWeightSpeed& speed : g_PageWeightSpeeds)
        speeds.Add(speed.label);
    // The entries are added in table order and the box does not sort them, so its selection can
    // serve directly as the speed index. Entry 0 matches the index set in Init.
    auto* speedBox = new wxComboBox(this, ID_SPEED, speeds[0], wxDefaultPosition,
                                    wxSize(ConvertDialogToPixels(wxSize(90, 0)).x, -1), speeds, wxCB_READONLY);
    speedBox->SetSelection(0);
    speedRow->Add(speedBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* totalRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(totalRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    totalRow->Add(new wxStaticText(this, wxID_STATIC, _("Total size:"), wxDefaultPosition, wxSize(labelWidth, -1)),
                  0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_pTotalSizeLabel = new wxStaticText(this, wxID_STATIC, _("0 KB"));
    totalRow->Add(m_pTotalSizeLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* estimateRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(estimateRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    estimateRow->Add(new wxStaticText(this, wxID_STATIC, _("Estimate download time:"), wxDefaultPosition,
                                      wxSize(labelWidth, -1)),
                     0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_pEstimateLabel = new wxStaticText(this, wxID_STATIC, _("00:00:00"));
    estimateRow->Add(m_pEstimateLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    estimateRow->AddStretchSpacer();
    estimateRow->Add(new wxButton(this, wxID_OK, _("OK")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

// Appends a row for each file found and returns the sum of their bytes. It does not clear the
// list, so a second call would add to the rows already there. A folder that does not exist gives
// no rows and a total of 0.
wxULongLong_t CPageWeightDlg::FindFiles(const wxString& folder)
{
    wxArrayString files;
    // The search goes down into subfolders and includes hidden files, but does not enter linked
    // folders.
    if (wxFileName::DirExists(folder))
        wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN | wxDIR_NO_FOLLOW);
    wxULongLong_t total = 0;
    for (const wxString& path : files)
    {
        // Only regular files count; a link is not followed.
        struct stat entry;
        // An entry that cannot be examined is left out of both the rows and the total, so the two
        // stay in agreement.
        if (::lstat(path.fn_str(), &entry) != 0 || !S_ISREG(entry.st_mode))
            continue;
        const wxULongLong_t bytes = static_cast<wxULongLong_t>(entry.st_size);
        // The row shows the name without its folder, so files of the same name in different
        // subfolders look alike.
        const long row = m_pFileList->InsertItem(m_pFileList->GetItemCount(), wxFileName(path).GetFullName());
        m_pFileList->SetItem(row, 1, PageWeightSizeText(bytes));
        m_pFileList->SetItem(row, 2, ComputeDownloadTime(bytes, 8, m_nSpeedIndex));
        // The exact byte count stays with the row because the size text is rounded and the file
        // will be gone when OnSpeedSelected needs it.
        m_pFileList->SetItemPtrData(row, static_cast<wxUIntPtr>(bytes));
        total += bytes;
    }
    m_pFileList->SetColumnWidth(0, wxLIST_AUTOSIZE);
    m_pFileList->SetColumnWidth(1, wxLIST_AUTOSIZE);
    m_pFileList->SetColumnWidth(2, wxLIST_AUTOSIZE_USEHEADER);
    return total;
}

void CPageWeightDlg::OnInitDialog()
{
    // Measuring must come before emptying the folder; in the other order the list would be empty
    // and the total 0.
    m_nTotalSize = FindFiles(m_strFolder);
    if (!m_strFolder.empty() && wxFileName::DirExists(m_strFolder))
        RecursiveEmptyDirectory(m_strFolder);
    m_pTotalSizeLabel->SetLabel(PageWeightSizeText(m_nTotalSize));
    m_pEstimateLabel->SetLabel(ComputeDownloadTime(m_nTotalSize, 8, 0));
}

void CPageWeightDlg::OnSpeedSelected(wxCommandEvent& event)
{
    // The total time is computed from the total bytes, not by adding the rows, whose separate
    // rounding could give a different sum.
    m_nSpeedIndex = event.GetSelection();
    m_pEstimateLabel->SetLabel(ComputeDownloadTime(m_nTotalSize, 8, m_nSpeedIndex));
    for (long row = 0; row < m_pFileList->GetItemCount(); ++row)
        m_pFileList->SetItem(row, 2,
                             ComputeDownloadTime(static_cast<wxULongLong_t>(m_pFileList->GetItemData(row)), 8,
                                                 m_nSpeedIndex));
    event.Skip();
}

void CPageWeightDlg::ShowForView(wxWindow* parent, CZelvanView* view)
{
    // Without a view, a page item or a document of the expected class, the method returns before
    // touching any folder and shows nothing.
    if (!view || !view->m_pPageItem)
        return;
    CZelvanDoc* doc = wxDynamicCast(view->GetDocument(), CZelvanDoc);
    if (!doc)
        return;

    // Whatever an earlier run left is deleted first; the folder lies in the
    // private work area and is emptied without following links.
    const wxString root = CWorkFolder::GetRoot();
    const wxString previous = CWorkFolder::GetPath("~pageweight");
    if (root.empty() || previous.empty())
        return;
    if (wxFileName::DirExists(previous))
        RecursiveEmptyDirectory(previous);
    wxString folder = CWorkFolder::MakePrivateFolder(root, "~pageweight");
    if (folder.empty())
        return;

    CZelvanPageItem* item = view->m_pPageItem;
    // The flag is cleared only while the page is generated and then put back, so measuring leaves
    // the page's own setting unchanged. A return added between these steps would have to restore
    // it too.
    const bool dontPublish = item->Page.DontPublish;
    item->Page.DontPublish = false;
    // The image name session must enclose the generation, and each begin needs its matching end.
    doc->BeginImageNameSession();
    doc->GeneratePage(view, item, false, 0, folder, false, nullptr);
    doc->EndImageNameSession();
    item->Page.DontPublish = dontPublish;

    CPageWeightDlg dialog(parent);
    // The folder must be set before OnInitDialog, which reads it to fill the rows and the labels;
    // the constructor has left it empty.
    dialog.m_strFolder = folder;
    dialog.OnInitDialog();
    dialog.ShowModal();
}
