#pragma once

#include "foundation/ZelvanDialog.h"

class wxButton;
class wxComboBox;
class wxContextMenuEvent;
class wxThumbnailCtrl;
class wxThumbnailEvent;

// The template chooser: the categories of the user's template library and
// the templates of the chosen one as thumbnails. It installs templates and
// zip archives of them, makes categories, deletes and renames templates.
// The result is the chosen template's path.
class CSelectTemplateDlg : public CZelvanDialog
{
public:
    CSelectTemplateDlg();
    CSelectTemplateDlg(wxWindow* parent, wxWindowID id = 10021, const wxString& caption = wxEmptyString,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);

    void CreateControls() override;

    void ShowCategories();
    // Lists the selected category's templates as thumbnails.
    void ShowTemplates();
    // Installs a ".zlvt" file, or the ".zlvt" templates and ".jpg" previews
    // of a zip archive, into the selected category.
    void InstallTemplate(const wxString& path);
    // Deletes, after asking, the template the context menu was opened on.
    void DeleteTemplate();
    // Renames the template the context menu was opened on.
    void RenameTemplate();
    // The folder templates are installed into: the selected category's.
    wxString GetDestinationFolder() const;

    void OnCategorySelected(wxCommandEvent& event);
    void OnNewClick(wxCommandEvent& event);
    void OnInstallClick(wxCommandEvent& event);
    void OnTemplatesSelected(wxThumbnailEvent& event);
    void OnRightClick(wxThumbnailEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnRename(wxCommandEvent& event);

    static constexpr int CategoryId = 11136;
    static constexpr int GalleryId = 11063;
    static constexpr int InstallId = 11193;
    // Largest entry of a zip archive that is installed, and the most
    // entries of one archive that are looked at.
    static constexpr size_t MaxInstalledEntryBytes = 256u * 1024 * 1024;
    static constexpr int MaxArchiveEntries = 10000;

    wxString m_strTemplatePath;  // the chosen template; the result
    int m_ContextItem;           // the item the context menu acts on, or -1
    wxComboBox* m_pCategories;
    wxThumbnailCtrl* m_pTemplates;
    wxButton* m_pChoose;

private:
    // Installs the zip archive's entries; how many files were written.
    int InstallArchive(const wxString& path, const wxString& folder);

    wxDECLARE_DYNAMIC_CLASS(CSelectTemplateDlg);
    wxDECLARE_EVENT_TABLE();
};
