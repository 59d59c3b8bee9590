#pragma once

#include "foundation/ZelvanDialog.h"

#include "dialogs/LinkSection.h"

class wxBoxSizer;
class wxComboBox;

// The "Link" dialog: edits one link string with its target and, for links in
// rich text, the link style. The caller sets the public fields, calls
// OnInitDialog, shows the dialog and, after OK, calls OnOK and reads the
// link, the target and the style name back. The link and target controls
// are those of CLinkSection; the fields below name the section's own.
class CLinkDlg : public CZelvanDialog
{
    CLinkSection m_section;

public:
    enum
    {
        KindWebSite = CLinkSection::KindWebSite,
        KindPage = CLinkSection::KindPage,
        KindEmail = CLinkSection::KindEmail,
        KindFile = CLinkSection::KindFile,
        KindSmartLink = CLinkSection::KindSmartLink
    };
    enum
    {
        TargetSameWindow = CLinkSection::TargetSameWindow,
        TargetNewWindow = CLinkSection::TargetNewWindow,
        TargetPopup = CLinkSection::TargetPopup,
        TargetOther = CLinkSection::TargetOther
    };

    CLinkDlg();
    CLinkDlg(wxWindow* parent, bool showLinkStyles, bool urlOnly, wxWindowID id = 10002,
             const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);

    void CreateControls() override;

    void FillBookmarks(CZelvanPageItem* item) { m_section.FillBookmarks(item); }
    // Reads m_strLink and m_strTarget into the fields and sets the controls.
    void OnInitDialog();
    // Builds the link string into m_strLink (and the target for a popup).
    void OnOK() { m_section.OnOK(); }
    void OnSelchangeType() { m_section.OnSelchangeType(); }
    CLinkSection& LinkSection() { return m_section; }

    void OnStyleSelected(wxCommandEvent& event);
    void OnModifyStyleClick(wxCommandEvent& event);

    static wxString MakePopupLink(const wxString& link, const CPopupWindowInfo& info)
    {
        return CLinkSection::MakePopupLink(link, info);
    }
    static bool ReadPopupLink(const wxString& text, wxString& link, CPopupWindowInfo& info)
    {
        return CLinkSection::ReadPopupLink(text, link, info);
    }
    static wxString GetSmartLink(int type) { return CLinkSection::GetSmartLink(type); }

    wxString& m_strLink;             // the link string edited
    wxString& m_strTarget;           // target window or frame name
    wxString& m_strDisplayText;      // what the address box shows
    CZelvanDoc*& m_pDocument;        // not owned
    CZelvanPageItem*& m_pPageItem;   // the current page; not owned
    CPopupWindowInfo& m_PopupInfo;
    int& m_nType;                    // Kind...
    int& m_nTargetType;              // Target...
    int& m_nSmartType;               // 0 parent .. 7 reload
    wxString m_strStyleName;         // link style, empty for none
    bool m_bShowLinkStyles;
    bool m_bUrlOnly;

    wxChoice*& m_pType;
    wxStaticText*& m_pUrlLabel;
    wxTextCtrl*& m_pUrl;
    wxChoice*& m_pSmartType;
    wxStaticText*& m_pBookmarkLabel;
    wxChoice*& m_pBookmarks;
    wxButton*& m_pSelect;
    wxStaticText*& m_pTargetLabel;
    wxChoice*& m_pTargetType;
    wxStaticText*& m_pValueLabel;
    wxComboBox*& m_pTarget;
    wxButton*& m_pSettings;
    wxComboBox* m_pStyles;
    wxButton* m_pModifyStyles;

private:
    // The style list: "None", then the document's link styles; selects the
    // style name's entry, ignoring case, or "None".
    void FillStyles(const wxString& none);

    wxBoxSizer* m_pMainSizer;

    wxDECLARE_DYNAMIC_CLASS(CLinkDlg);
    wxDECLARE_EVENT_TABLE();
};
