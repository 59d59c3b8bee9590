#pragma once

#include "foundation/PopupWindowInfo.h"

#include <wx/string.h>

class CZelvanDoc;
class CZelvanPageItem;
class wxButton;
class wxChoice;
class wxComboBox;
class wxCommandEvent;
class wxSizer;
class wxStaticBoxSizer;
class wxStaticText;
class wxTextCtrl;
class wxWindow;

// The "Link" and "Target Window or Frame" groups that the link dialog and
// the hotspot dialogs share: turns a link string and target into the
// controls and builds them back. The owning dialog calls CreateControls from
// its own CreateControls; the section binds its handlers on that dialog.
// The dialog's values move through validators (the dialog must validate
// recursively, as CZelvanDialog does).
class CLinkSection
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

    CLinkSection();
    // Takes the handlers off the dialog, which outlives its members.
    ~CLinkSection();
    CLinkSection(const CLinkSection&) = delete;
    CLinkSection& operator=(const CLinkSection&) = delete;

    // Adds the two groups to sizer. urlOnly offers only web addresses and
    // pages and leaves out anchors and targets; urlWidth is the address
    // box's width in dialog units.
    void CreateControls(wxWindow* dialog, wxSizer* sizer, bool urlOnly, int urlWidth);

    // The anchor list: a blank entry, then the name of every bookmark of the
    // item's page (the current page item when item is null).
    void FillBookmarks(CZelvanPageItem* item);
    // Reads m_url and m_target into the fields and sets the controls.
    void OnInitDialog();
    // Builds the link string into m_url (and the target for a popup).
    void OnOK();
    // Sets the fields and controls for the kind just chosen.
    void OnSelchangeType();

    void OnTypeSelected(wxCommandEvent& event);
    void OnTargetTypeSelected(wxCommandEvent& event);
    void OnSelectClick(wxCommandEvent& event);
    void OnPopupPropertiesClick(wxCommandEvent& event);
    void OnUrlTextUpdated(wxCommandEvent& event);
    // Gives the link the anchor just chosen (or cuts the anchor off).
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

    wxString m_url;                 // the link string edited
    wxString m_target;              // target window or frame name
    wxString m_urlText;             // what the address box shows
    CZelvanDoc* m_doc;              // not owned
    CZelvanPageItem* m_pageItem;    // the page being edited; not owned
    CPopupWindowInfo m_popupInfo;
    int m_linkType;                 // Kind...
    int m_targetType;               // Target...
    int m_smartLinkType;            // 0 parent .. 7 reload
    // An anchor of the edited page found in the link makes it a page link
    // (the link dialog); when false the kind stays as read (hotspots).
    bool m_anchorMakesPageLink;
    bool m_urlOnly;

    wxChoice* m_linkTypeCombo;
    wxStaticText* m_urlLabel;
    wxTextCtrl* m_urlCtrl;
    wxChoice* m_smartLinkCombo;
    wxStaticText* m_anchorLabel;
    wxChoice* m_anchorCombo;
    wxButton* m_selectButton;
    wxStaticText* m_targetLabel;
    wxChoice* m_targetTypeCombo;
    wxStaticText* m_valueLabel;
    wxComboBox* m_targetCombo;
    wxButton* m_settingsButton;
    wxStaticBoxSizer* m_targetGroup;

private:
    // Enables the Settings button and the target value box for the target type.
    void EnableTargetControls();
    // Sets the link group's controls for one kind of link: on holds the
    // flags of the controls to enable or show. The Select button keeps its
    // label when selectLabel is empty.
    void ShowKindControls(int on, const wxString& urlLabel, const wxString& selectLabel = wxString());
    // Refits the dialog after controls were shown or hidden.
    void Relayout();
    // Gives the link the anchor (or cuts it off when the anchor is empty).
    void ApplyAnchor(const wxString& anchor);

    wxWindow* m_dialog;
};
