#pragma once

#include "foundation/ZelvanDialog.h"

#include <wx/intl.h>

class CZelvanView;
class wxListCtrl;
class wxStaticText;

// "Page Weight": every file that the current page needs, with its size and
// its download time at a chosen connection speed, and the total. The opener
// generates the page into a work folder, sets the folder and calls
// OnInitDialog, which measures the files and deletes them again.
class CPageWeightDlg : public CZelvanDialog
{
public:
    enum
    {
        ID_FILE_LIST = 10537,
        ID_SPEED = 10538
    };

    CPageWeightDlg();
    CPageWeightDlg(wxWindow* parent, int id = 10509, const wxString& title = _("Page Weight"),
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    void CreateControls() override;
    // Measures the folder, then deletes it.
    void OnInitDialog();
    // Lists every file below the folder (hidden ones too) and returns the
    // sum of their sizes.
    wxULongLong_t FindFiles(const wxString& folder);
    void OnSpeedSelected(wxCommandEvent& event);

    // The page-weight command: generates the view's current page with all
    // its files into the private "~pageweight" work folder (also a page
    // marked not to be published) and shows the report. Nothing without a
    // view showing a page.
    static void ShowForView(wxWindow* parent, CZelvanView* view);

    // The number of connection speeds and the label of one.
    static constexpr int SpeedCount = 18;
    static const char* SpeedLabel(int index);

    wxListCtrl* m_pFileList;
    wxULongLong_t m_nTotalSize;
    wxString m_strFolder;
    wxStaticText* m_pEstimateLabel;
    wxStaticText* m_pTotalSizeLabel;
    int m_nSpeedIndex;

private:
    void Init();

    wxDECLARE_DYNAMIC_CLASS(CPageWeightDlg);
    wxDECLARE_EVENT_TABLE();
};

// The time that size units of bitsPerUnit bits take at the connection speed
// of the index, as "hh:mm:ss" (hours do not wrap); halves of a second round
// up.
wxString ComputeDownloadTime(wxULongLong_t size, int bitsPerUnit, int speedIndex);
