#pragma once

#include "foundation/ZelvanDialog.h"

class CZelvanDoc;
class CZelvanPageItem;
class wxButton;
class wxComboBox;
class wxListBox;
class wxThumbnailCtrl;
class wxThumbnailEvent;

// Picks one page of an installed template: a category, a template of it
// and one of the template's pages, shown as thumbnails. The results are the
// template's path and the chosen page's id.
class CSelectTemplateForPageDlg : public CZelvanDialog
{
public:
    CSelectTemplateForPageDlg();
    CSelectTemplateForPageDlg(wxWindow* parent, wxWindowID id = 10036, const wxString& caption = wxEmptyString,
                              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                              long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);

    void CreateControls() override;

    void ShowCategories();
    // Lists the category's templates and the pages of the first.
    void ShowTemplates();
    // Lists every page of the selected template, depth first.
    void ShowPages();
    // Appends the pages below item of the template read into doc.
    void ShowPages(CZelvanDoc& doc, CZelvanPageItem* item);

    void OnCategorySelected(wxCommandEvent& event);
    void OnTemplatesSelected(wxCommandEvent& event);
    void OnTemplatePagesSelected(wxThumbnailEvent& event);

    static constexpr int CategoryId = 11136;
    static constexpr int TemplatesId = 11063;
    static constexpr int PagesId = 11138;

    wxString m_strTemplatePath;  // the template shown last; the first result
    int m_nPageID;               // the page chosen last, -1 before; the second result
    wxComboBox* m_pCategories;
    wxListBox* m_pTemplates;
    wxThumbnailCtrl* m_pPages;
    wxButton* m_pOK;

private:
    // Appends a thumbnail of the page, with a reflection when asked.
    void AppendPage(CZelvanDoc& doc, CZelvanPageItem* item, bool reflection);

    wxDECLARE_DYNAMIC_CLASS(CSelectTemplateForPageDlg);
};
