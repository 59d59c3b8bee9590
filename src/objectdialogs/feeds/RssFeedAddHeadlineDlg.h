#pragma once

#include "foundation/ZelvanDialog.h"

class CZelvanDoc;
class CZelvanPageItem;
class wxButton;
class wxChoice;
class wxStaticText;
class wxTextCtrl;

// One headline: its subject, description and link, either a web address or
// a page of the site picked in the page picker. The opener sets doc,
// pageItem and, when editing, subject, description, link and enclosure;
// calls OnInitDialog, shows the dialog and after OK calls OnOK and reads
// them back. The enclosure passes through unchanged.
class CRssFeedAddHeadlineDlg : public CZelvanDialog
{
public:
    enum
    {
        LinkTypeWebSite = 0,
        LinkTypePage = 1
    };

    CRssFeedAddHeadlineDlg();
    CRssFeedAddHeadlineDlg(wxWindow* parent, wxWindowID id = 10034, const wxString& caption = wxEmptyString,
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                           long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

    void CreateControls() override;
    // Sets the link type and the address shown from link.
    void OnInitDialog();
    // Takes the address typed for a web link; a link the dialog could not
    // place comes back unchanged unless its text was edited.
    void OnOK();

    void OnTypeSelected(wxCommandEvent& event);
    void OnSelectClick(wxCommandEvent& event);
    // Puts the controls in the state of linkType.
    void OnSelchangeType();

    static constexpr int SubjectId = 11181;
    static constexpr int DescriptionId = 11134;
    static constexpr int LinkTypeId = 11031;
    static constexpr int UrlLabelId = 11039;
    static constexpr int UrlId = 11012;
    static constexpr int SelectId = 11047;

    CZelvanDoc* doc;                 // not owned
    CZelvanPageItem* pageItem;       // not owned
    wxString description;
    wxString subject;
    wxString link;
    int linkType;
    wxString enclosure;
    wxString displayUrl;

    wxChoice* m_linkTypeChoice;
    wxTextCtrl* m_urlText;
    wxStaticText* m_urlLabel;
    wxButton* m_selectButton;

private:
    // A link that neither a web address nor a page of the site stands for,
    // kept with the text shown for it.
    void KeepUnplacedLink(const wxString& shown);

    wxString m_keptLink;
    wxString m_keptDisplay;

    wxDECLARE_DYNAMIC_CLASS(CRssFeedAddHeadlineDlg);
};
