/*
 * Runs the dialog that picks a category folder and a name for a template, and holds the category
 * rules that the template gallery reuses through the static functions. The combo box is the shared
 * state: entry 0 stands for the library folder itself and the later entries for its subfolders, so
 * code that builds a path depends on that order. Selecting a category refills the template list,
 * selecting a template copies its name into the name field, and OK checks the input and asks
 * before an overwrite. The dialog saves no template itself; it only makes category folders and
 * leaves its results in m_strCategory and m_strTemplateName.
 */
#include "site/SaveAsTemplateDlg.h"

#include "document/ZelvanDoc.h"
#include "foundation/DialogFunctions.h"
#include "foundation/SafePath.h"
#include "foundation/UrlFunctions.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(CSaveAsTemplateDlg, CZelvanDialog);

const wxString CSaveAsTemplateDlg::DefaultCategory = "Default";

CSaveAsTemplateDlg::CSaveAsTemplateDlg()
    : m_pCategories(nullptr)
    , m_pTemplates(nullptr)
    , m_pName(nullptr)
{
}

// Delegates to the default constructor so that the control pointers are null before Create runs.
CSaveAsTemplateDlg::CSaveAsTemplateDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                       const wxPoint& pos, const wxSize& size, long style)
    : CSaveAsTemplateDlg()
{
    Create(parent, id, caption, pos, size, style);
}

void CSaveAsTemplateDlg::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* categoryRow = new wxBoxSizer(wxHORIZONTAL);
    categoryRow->Add(new wxStaticText(this, wxID_STATIC, _("&Save in category:")), 0,
                     wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_pCategories = new wxComboBox(this, CategoryId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                   nullptr, wxCB_READONLY | wxCB_DROPDOWN);
    categoryRow->Add(m_pCategories, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    categoryRow->Add(new wxButton(this, NewCategoryId, _("Add category")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    sizer->Add(categoryRow, 0, wxEXPAND | wxALL, 5);

    // The box sorts its entries itself, so a position in it says nothing about the order
    // ListTemplates returned; OnTemplatesSelected therefore reads the text back from the box.
    m_pTemplates = new wxListBox(this, TemplatesId, wxDefaultPosition, ConvertDialogToPixels(wxSize(300, 200)),
                                 0, nullptr, wxLB_SINGLE | wxLB_SORT);
    sizer->Add(m_pTemplates, 1, wxEXPAND | wxALL, 5);

    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(new wxStaticText(this, wxID_STATIC, _("&Template name:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The validator ties the field to m_strTemplateName. Text moves between them only in
    // TransferDataToWindow and TransferDataFromWindow.
    m_pName = new wxTextCtrl(this, NameId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                             wxGenericValidator(&m_strTemplateName));
    nameRow->Add(m_pName, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    sizer->Add(nameRow, 0, wxEXPAND | wxALL, 5);

    AddStandardButtons(this, sizer, 0);
    SetSizer(sizer);

    Bind(wxEVT_COMBOBOX, &CSaveAsTemplateDlg::OnCategorySelected, this, CategoryId);
    Bind(wxEVT_BUTTON, &CSaveAsTemplateDlg::OnNewClick, this, NewCategoryId);
    Bind(wxEVT_LISTBOX, &CSaveAsTemplateDlg::OnTemplatesSelected, this, TemplatesId);
    Bind(wxEVT_BUTTON, &CSaveAsTemplateDlg::OnOkClick, this, wxID_OK);

    // The lists are filled before the dialog is fitted to them.
    ShowCategories();
    // SetSelection sends no wxEVT_COMBOBOX, so the templates have to be listed by an explicit
    // call. It must come first, because ShowTemplates does nothing without a selection.
    m_pCategories->SetSelection(0);
    ShowTemplates();
}

wxString CSaveAsTemplateDlg::GetLibraryFolder()
{
    return CZelvanDoc::GetTemplateLibraryFolder();
}

bool CSaveAsTemplateDlg::IsDefaultCategory(const wxString& category)
{
    return CZelvanDoc::IsDefaultTemplateCategory(category);
}

void CSaveAsTemplateDlg::ListCategories(wxComboBox* categories)
{
    // Clearing also drops the selection, so a caller has to select an entry afterwards. The
    // library's own entry is added before the disk is read and is there even when the folder does
    // not exist yet.
    categories->Clear();
    categories->Append(_("Default"));

    wxLogNull quiet;
    const wxString library = GetLibraryFolder();
    if (!wxDir::Exists(library))
        return;
    wxDir folder(library);
    if (!folder.IsOpened())
        return;
    wxString name;
    // Without wxDIR_DOTDOT the listing leaves out "." and "..", while hidden folders are included.
    for (bool more = folder.GetFirst(&name, wxEmptyString, wxDIR_DIRS | wxDIR_HIDDEN); more;
         more = folder.GetNext(&name))
    {
        // A folder named "Default" could not be told from the library folder
        // in the result, and a name that is no single path component cannot
        // be saved into: neither is offered.
        if (IsDefaultCategory(name) || !IsSafePathComponent(name))
            continue;
        categories->Append(name);
    }
}

void CSaveAsTemplateDlg::ShowCategories()
{
    ListCategories(m_pCategories);
}

// Entry 0 is recognised by its position, because its label is translated text and not a folder
// name. With the library at L, selection 0 gives L and a later entry "Shop" gives Shop joined to
// L.
wxString CSaveAsTemplateDlg::CategoryFolder(const wxComboBox* categories)
{
    const int selection = categories->GetSelection();
    if (selection == wxNOT_FOUND)
        return wxString();
    if (selection == 0)
        return GetLibraryFolder();
    return SafeJoinPath(GetLibraryFolder(), categories->GetString(static_cast<unsigned>(selection)));
}

wxString CSaveAsTemplateDlg::GetCategoryFolder() const
{
    return CategoryFolder(m_pCategories);
}

wxArrayString CSaveAsTemplateDlg::ListTemplates(const wxString& path)
{
    wxArrayString names;
    wxLogNull quiet;
    // An empty path is what CategoryFolder returns without a selection; it yields an empty list
    // like a missing folder.
    if (path.empty() || !wxDir::Exists(path))
        return names;
    wxDir folder(path);
    if (!folder.IsOpened())
        return names;
    wxString name;
    for (bool more = folder.GetFirst(&name, "*.zlvt", wxDIR_FILES); more; more = folder.GetNext(&name))
    {
        // GetName drops the folder and the last extension, so "Shop.v2.zlvt" is listed as
        // "Shop.v2". The check leaves out entries that lead to no file, such as a dangling link.
        const wxFileName file(path, name);
        if (file.FileExists())
            names.Add(file.GetName());
    }
    return names;
}

void CSaveAsTemplateDlg::ShowTemplates()
{
    if (m_pCategories->GetSelection() == wxNOT_FOUND)
        return;
    m_pTemplates->Clear();
    for (const wxString& name : ListTemplates(GetCategoryFolder()))
        m_pTemplates->Append(name);
}

void CSaveAsTemplateDlg::OnCategorySelected(wxCommandEvent& event)
{
    ShowTemplates();
    event.Skip();
}

bool CSaveAsTemplateDlg::CheckName(wxWindow* parent, const wxString& name, const wxString& caption)
{
    if (IsSafePathComponent(name))
        return true;
    const wxString message =
        name.empty() ? wxString(_("Please enter a name."))
                     : wxString::Format(_("'%s' cannot be used as a name: it must not be \".\" or \"..\" and "
                                          "must not contain \"/\", \"\\\" or control characters."),
                                        name);
    wxMessageBox(message, caption, wxOK | wxICON_ERROR, parent);
    return false;
}

bool CSaveAsTemplateDlg::AddCategory(wxWindow* parent, wxComboBox* categories)
{
    // Cancelling and confirming an empty field both return an empty string, so neither brings up
    // an error message.
    const wxString name = wxGetTextFromUser(_("Add Category"), _("Category"), wxEmptyString, parent);
    if (name.empty() || !CheckName(parent, name, _("Category")))
        return false;

    // Typing the default category's name makes no folder; index stays 0 and the library entry is
    // selected.
    int index = 0;
    if (!IsDefaultCategory(name))
    {
        const wxString folder = SafeJoinPath(GetLibraryFolder(), name);
        if (folder.empty() || !MakeSureDirectoryPathExists(folder))
        {
            wxMessageBox(wxString::Format(_("The category '%s' could not be created."), name),
                         _("Category"), wxOK | wxICON_ERROR, parent);
            return false;
        }
        // The search is case-sensitive and avoids a second entry for a listed name. A new name
        // goes to the end of the unsorted box, which keeps the library at entry 0.
        index = categories->FindString(name, true);
        if (index == wxNOT_FOUND)
            index = categories->Append(name);
    }
    categories->SetSelection(index);
    return true;
}

void CSaveAsTemplateDlg::OnNewClick(wxCommandEvent& /*event*/)
{
    if (AddCategory(this, m_pCategories))
        ShowTemplates();
}

void CSaveAsTemplateDlg::OnTemplatesSelected(wxCommandEvent& /*event*/)
{
    const int selection = m_pTemplates->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    m_strTemplateName = m_pTemplates->GetString(static_cast<unsigned>(selection));
    TransferDataToWindow();
}

// Returning without Skip keeps the dialog open, so each refused check lets the user correct the
// input.
void CSaveAsTemplateDlg::OnOkClick(wxCommandEvent& event)
{
    // The checks below read m_strTemplateName and not the control, so the typed text has to be
    // fetched first.
    TransferDataFromWindow();
    if (!CheckName(this, m_strTemplateName, _("Save as template")))
        return;

    const int selection = m_pCategories->GetSelection();
    if (selection != wxNOT_FOUND)
    {
        // Entry 0 is stored as the untranslated name, so the result does not change with the
        // interface language.
        m_strCategory = selection == 0 ? DefaultCategory
                                       : m_pCategories->GetString(static_cast<unsigned>(selection));
        if (selection != 0 && !CheckName(this, m_strCategory, _("Save as template")))
            return;
        // The file the document will save to, so that the question is asked
        // about that one.
        const wxString file = CZelvanDoc::GetTemplatePath(m_strCategory, m_strTemplateName);
        if (!file.empty() && wxFileName::FileExists(file))
        {
            wxString question =
                _("A template with the name '%s' already exists.\nAre you sure you want to overwrite this template?");
            // The name is put in by plain replacement, so a percent sign in it is not taken for a
            // format specifier.
            question.Replace("%s", m_strTemplateName);
            if (wxMessageBox(question, _("Save as template"), wxYES_NO | wxICON_WARNING) != wxYES)
                return;
        }
    }
    // The toolkit's own OK handling ends the dialog.
    event.Skip();
}
