#pragma once

#include "foundation/ZelvanDialog.h"

#include "dialogs/LinkSection.h"

// One image of a slide show: its file (typed or chosen with Browse), its
// title, and the link a click on it follows with the window it opens in,
// through the shared link section. The opener sets the public fields, calls
// OnInitDialog, shows the dialog and after OK calls OnOK and reads
// m_FileName, m_Title, m_Link and m_Target back.
class CSlideShowAddImageDlg : public CZelvanDialog
{
    CLinkSection m_section;

public:
    static constexpr int FileNameId = 11060;
    static constexpr int BrowseId = 11002;
    static constexpr int TitleId = 11004;

    CSlideShowAddImageDlg();
    CSlideShowAddImageDlg(wxWindow* parent, wxWindowID id = 10011, const wxString& caption = wxEmptyString,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = wxDEFAULT_DIALOG_STYLE);

    void CreateControls() override;
    // Reads m_Link and m_Target into the link controls.
    void OnInitDialog() { m_section.OnInitDialog(); }
    // Builds the link string into m_Link (and the target for a popup).
    void OnOK() { m_section.OnOK(); }
    void FillBookmarks(CZelvanPageItem* item) { m_section.FillBookmarks(item); }
    void OnSelchangeType() { m_section.OnSelchangeType(); }
    CLinkSection& LinkSection() { return m_section; }

    // Chooses the file; what was typed meanwhile is kept.
    void OnBrowseClick(wxCommandEvent& event);

    CZelvanDoc*& m_pDoc;             // not owned
    CZelvanPageItem*& m_pPageItem;   // the slide show's page; not owned
    wxString m_FileName;
    wxString m_Title;
    wxString& m_Link;
    wxString& m_Target;
    wxString& m_URLText;             // what the address box shows
    CPopupWindowInfo& m_PopupInfo;
    int& m_LinkType;                 // CLinkSection::Kind...
    int& m_TargetType;               // CLinkSection::Target...
    int& m_SmartLinkType;            // 0 parent .. 7 reload

private:
    wxDECLARE_DYNAMIC_CLASS(CSlideShowAddImageDlg);
};
