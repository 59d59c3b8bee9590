#pragma once

#include <wx/intl.h>

#include "foundation/PublishLocation.h"
#include "foundation/ZelvanDialog.h"

class CSecretStore;
class CZelvanDoc;
class CZelvanPageItem;
class wxButton;
class wxChoice;
class wxListCtrl;
class wxListEvent;
class wxTextCtrl;

// "Publish Web Site": the user picks a publish location from the list kept in
// the configuration file, what to publish (the whole site, the selected page,
// or the page with its sub pages) and which files. Adding, editing, copying
// and deleting locations store the whole list at once.
class CPublishDlg : public CZelvanDialog
{
public:
    enum
    {
        ID_LOCATIONS = 11081,
        ID_ADD,
        ID_EDIT,
        ID_COPY,
        ID_DELETE,
        ID_EXPLORE,
        ID_PUBLISH_TYPE,
        ID_PAGE,
        ID_SELECT,
        ID_FILES
    };

    CPublishDlg();
    CPublishDlg(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& caption = _("Publish Web Site"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~CPublishDlg() override;

    void Init();
    // Builds the controls and fills the list from the configuration.
    void CreateControls() override;

    // Selects the remembered location and sets up the page row; called by
    // the opener after setting the members.
    void OnInitDialog();

    // The location list in the configuration file.
    bool LoadPublishLocations();
    bool StorePublishLocations();

    // Index of the selected row, or -1.
    long GetSelectedRow() const;
    // The location a row carries.
    CPublishLocation* GetRowLocation(long row) const;

    // The folder the preset local location publishes to: a folder named
    // after the site (the project's name without its extension) in the
    // user's documents folder.
    static wxString GetPresetFolder(const CZelvanDoc* document);

    // The store the FTP passwords go to and come from; the program's store
    // unless set before the dialog is built (tests).
    static void SetPasswordStoreForTesting(CSecretStore* store);

    CPublishLocation m_PublishLocation;     // after Publish: the chosen location
    wxString m_strLocationName;             // in: location to preselect; out: the chosen one
    int m_nPublishType;                     // 0 whole site, 1 page only, 2 page and sub pages
    int m_nFilesToPublish;                  // 0 all files, 1 HTML files only
    CArrayPublishLocation m_PublishLocations;
    CZelvanDoc* m_pDocument;                // not owned
    CZelvanPageItem* m_pPageItem;           // not owned; may be null

    wxListCtrl* m_pLocationList;
    wxChoice* m_pFilesChoice;
    wxTextCtrl* m_pPageText;
    wxButton* m_pSelectButton;
    wxChoice* m_pPublishTypeChoice;

    // Handlers, public so that tests can drive them.
    void OnAdd(wxCommandEvent& event);
    void OnEdit(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnExploreClick(wxCommandEvent& event);
    void OnPublishTypeSelected(wxCommandEvent& event);
    void OnSelectClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);

private:
    void OnListDeleteItem(wxListEvent& event);

    // Appends a row holding a copy of the location; returns its index.
    long AppendRow(const CPublishLocation& location);
    void UpdateRow(long row);
    void SelectOnly(long row);
    // Rebuilds the location list from the rows and stores it.
    void SynchronizeData();
    // Opens the location dialog on the fields of location; true on OK, with
    // the fields taken over.
    bool EditLocation(CPublishLocation& location, const wxString& title, const wxString* name);
    CSecretStore& GetPasswordStore() const;

    static CSecretStore* s_pTestPasswordStore;
    // The list shows the preset location, not a stored one.
    bool m_bPresetRow;

    wxDECLARE_DYNAMIC_CLASS(CPublishDlg);
    wxDECLARE_EVENT_TABLE();
};
