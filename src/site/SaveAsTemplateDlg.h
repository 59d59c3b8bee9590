#pragma once

#include "foundation/ZelvanDialog.h"

#include <wx/arrstr.h>

class wxComboBox;
class wxListBox;
class wxTextCtrl;

// Asks in which category of the user's template library, and under which
// name, the open site is saved as a template. The category "Default" is the
// library folder itself.
class CSaveAsTemplateDlg : public CZelvanDialog
{
public:
    CSaveAsTemplateDlg();
    CSaveAsTemplateDlg(wxWindow* parent, wxWindowID id = wxID_ANY,
                       const wxString& caption = wxEmptyString,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);

    void CreateControls() override;

    // The library folder, "templates" in the user data folder.
    static wxString GetLibraryFolder();
    // The untranslated name of the library folder's own category; shown
    // translated.
    static const wxString DefaultCategory;
    // True when the category names the library folder itself.
    static bool IsDefaultCategory(const wxString& category);

    // Lists "Default" and the library's subfolders in a category box; the
    // template dialogs share it.
    static void ListCategories(wxComboBox* categories);
    // The folder of the box's selected category, or empty when none is
    // selected.
    static wxString CategoryFolder(const wxComboBox* categories);
    // Asks for a new category, makes its folder, selects it in the box;
    // false when nothing was made.
    static bool AddCategory(wxWindow* parent, wxComboBox* categories);
    // Shows why a name cannot be a category or template name; false then.
    static bool CheckName(wxWindow* parent, const wxString& name, const wxString& caption);
    // The names of a category folder's templates, in listing order.
    static wxArrayString ListTemplates(const wxString& folder);

    // Lists "Default" and the library's subfolders.
    void ShowCategories();
    // Lists the names of the selected category's templates, sorted.
    void ShowTemplates();
    // The folder of the selected category, or empty when none is selected.
    wxString GetCategoryFolder() const;

    void OnCategorySelected(wxCommandEvent& event);
    void OnNewClick(wxCommandEvent& event);
    void OnTemplatesSelected(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);

    // Results after OK: the category ("Default" for the library folder,
    // otherwise the subfolder's name) and the template name.
    wxString m_strCategory;
    wxString m_strTemplateName;

    wxComboBox* m_pCategories;
    wxListBox* m_pTemplates;
    wxTextCtrl* m_pName;

    static constexpr int CategoryId = 11136;
    static constexpr int NewCategoryId = 11137;
    static constexpr int TemplatesId = 11063;
    static constexpr int NameId = 11004;

private:
    wxDECLARE_DYNAMIC_CLASS(CSaveAsTemplateDlg);
};
