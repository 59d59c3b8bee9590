#pragma once

#include "foundation/ZelvanDialog.h"

#include "foundation/PopupWindowInfo.h"

class CZelvanDoc;
class CZelvanPageItem;
class wxBoxSizer;
class wxButton;
class wxChoice;
class wxComboBox;
class wxStaticBoxSizer;
class wxStaticText;
class wxTextCtrl;

// The "Link" dialog: edits one link string with its target and, for links in
// rich text, the link style. The caller sets the public fields, calls
// OnInitDialog, shows the dialog and, after OK, calls OnOK and reads the
// link, the target and the style name back.
class CLinkDlg : public CZelvanDialog
{
public:
    // What the link points to (the kind list's entries).
    enum
    {
        KindWebSite = 0,
        KindPage = 1,
        KindEmail = 2,
        KindFile = 3,
        KindSmartLink = 4
    };
    // Where it opens (the target list's entries).
    enum
    {
        TargetSameWindow = 0,
        TargetNewWindow = 1,
        TargetPopup = 2,
        TargetOther = 3
    };

    CLinkDlg();
    CLinkDlg(wxWindow* parent, bool showLinkStyles, bool urlOnly, wxWindowID id = 10002,
             const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);

    void CreateControls() override;

    // The anchor list: a blank entry, then the name of every bookmark of the
    // item's page (the current page item when item is null).
    void FillBookmarks(CZelvanPageItem* item);
    // Reads m_strLink and m_strTarget into the fields and sets the controls.
    void OnInitDialog();
    // Builds the link string into m_strLink (and the target for a popup).
    void OnOK();
    // Sets the fields and controls for the kind just chosen.
    void OnSelchangeType();

    void OnTypeSelected(wxCommandEvent& event);
    void OnTargetTypeSelected(wxCommandEvent& event);
    void OnSelectClick(wxCommandEvent& event);
    void OnPopupPropertiesClick(wxCommandEvent& event);
    void OnUrlTextUpdated(wxCommandEvent& event);
    void OnStyleSelected(wxCommandEvent& event);
    void OnModifyStyleClick(wxCommandEvent& event);
    void OnBookmarksSelected(wxCommandEvent& event);

    // The popup form: "javascript:popupwnd('" + link + "','" + the six
    // features as "yes"/"no" (tool bar, menu bar, location bar, resizable,
    // scroll bars, status bar) + left, top, width, height + "')". Characters
    // of the link that would end an argument or the call early ("'", ",",
    // ")", "\" and control characters) are percent-encoded; the same
    // characters are left out of the four texts.
    static wxString MakePopupLink(const wxString& link, const CPopupWindowInfo& info);
    // Takes a popup link apart: false when it holds no popup call or its
    // arguments are not eleven (link and info are then left alone).
    static bool ReadPopupLink(const wxString& text, wxString& link, CPopupWindowInfo& info);
    // "smartlink://parent" .. "smartlink://reload" for 0 to 7, else empty.
    static wxString GetSmartLink(int type);

    wxString m_strLink;             // the link string edited
    wxString m_strTarget;           // target window or frame name
    wxString m_strDisplayText;      // what the address box shows
    CZelvanDoc* m_pDocument;        // not owned
    CZelvanPageItem* m_pPageItem;   // the current page; not owned
    CPopupWindowInfo m_PopupInfo;
    int m_nType;                    // Kind...
    int m_nTargetType;              // Target...
    int m_nSmartType;               // 0 parent .. 7 reload
    wxString m_strStyleName;        // link style, empty for none
    bool m_bShowLinkStyles;
    bool m_bUrlOnly;

    wxChoice* m_pType;
    wxStaticText* m_pUrlLabel;
    wxTextCtrl* m_pUrl;
    wxChoice* m_pSmartType;
    wxStaticText* m_pBookmarkLabel;
    wxChoice* m_pBookmarks;
    wxButton* m_pSelect;
    wxStaticText* m_pTargetLabel;
    wxChoice* m_pTargetType;
    wxStaticText* m_pValueLabel;
    wxComboBox* m_pTarget;
    wxButton* m_pSettings;
    wxComboBox* m_pStyles;
    wxButton* m_pModifyStyles;

private:
    // Enables the Settings button and the target value box for the target type.
    void EnableTargetControls();
    // Sets the link group's controls for one kind of link: on holds the
    // KindControl flags of the controls to enable or show. The Select button
    // keeps its label when selectLabel is empty.
    void ShowKindControls(int on, const wxString& urlLabel, const wxString& selectLabel = wxString());
    // Refits the dialog after controls were shown or hidden.
    void Relayout();
    // Gives the link the anchor (or cuts it off when the anchor is empty).
    void ApplyAnchor(const wxString& anchor);
    // The style list: "None", then the document's link styles; selects the
    // style name's entry, ignoring case, or "None".
    void FillStyles(const wxString& none);

    wxBoxSizer* m_pMainSizer;
    wxStaticBoxSizer* m_pTargetGroup;

    wxDECLARE_DYNAMIC_CLASS(CLinkDlg);
    wxDECLARE_EVENT_TABLE();
};
