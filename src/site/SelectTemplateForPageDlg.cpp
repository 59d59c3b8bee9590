/*
 * Lets the user pick one page of a template, with each list filled from the choice in the one
 * before it. A new category refills the template list and then the page thumbnails; a new template
 * refills the thumbnails. To show them, the template is loaded into a throwaway document whose
 * tree is walked depth first. Choosing a thumbnail stores the page's id and enables OK.
 */
#include "site/SelectTemplateForPageDlg.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/SafePath.h"
#include "imagingdialogs/wxThumbnailCtrl.h"
#include "site/SaveAsTemplateDlg.h"
#include "site/wxPageThumbnailItem.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <memory>

wxIMPLEMENT_DYNAMIC_CLASS(CSelectTemplateForPageDlg, CZelvanDialog);

CSelectTemplateForPageDlg::CSelectTemplateForPageDlg()
    : m_nPageID(-1)
    , m_pCategories(nullptr)
    , m_pTemplates(nullptr)
    , m_pPages(nullptr)
    , m_pOK(nullptr)
{
}

// Delegating gives the pointers and m_nPageID their start values before Create runs, so whatever
// Create calls finds them set.
CSelectTemplateForPageDlg::CSelectTemplateForPageDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                     const wxPoint& pos, const wxSize& size, long style)
    : CSelectTemplateForPageDlg()
{
    Create(parent, id, caption, pos, size, style);
}

void CSelectTemplateForPageDlg::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* categoryRow = new wxBoxSizer(wxHORIZONTAL);
    categoryRow->Add(new wxStaticText(this, wxID_STATIC, _("Choose a template for your webpage:")), 0,
                     wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_pCategories = new wxComboBox(this, CategoryId, wxEmptyString, wxDefaultPosition,
                                   ConvertDialogToPixels(wxSize(150, -1)), 0, nullptr, wxCB_READONLY | wxCB_DROPDOWN);
    m_pCategories->Append(_("Default"));
    categoryRow->Add(m_pCategories, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    sizer->Add(categoryRow, 0, wxALL, 5);

    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    m_pTemplates = new wxListBox(this, TemplatesId, wxDefaultPosition, ConvertDialogToPixels(wxSize(150, 250)), 0,
                                 nullptr, wxLB_SINGLE | wxBORDER_SIMPLE);
    lists->Add(m_pTemplates, 0, wxEXPAND | wxALL, 5);
    m_pPages = new wxThumbnailCtrl(this, PagesId, wxDefaultPosition, ConvertDialogToPixels(wxSize(300, 250)),
                                   wxVSCROLL | wxHSCROLL | wxBORDER_SIMPLE | wxTH_TEXT_LABEL | wxTH_IMAGE_LABEL);
    lists->Add(m_pPages, 1, wxEXPAND | wxALL, 5);
    sizer->Add(lists, 1, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_pOK = new wxButton(this, wxID_OK, _("OK"));
    m_pOK->Disable();
    buttons->Add(m_pOK, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizer(sizer);

    Bind(wxEVT_COMBOBOX, &CSelectTemplateForPageDlg::OnCategorySelected, this, CategoryId);
    Bind(wxEVT_LISTBOX, &CSelectTemplateForPageDlg::OnTemplatesSelected, this, TemplatesId);
    m_pPages->Bind(wxEVT_COMMAND_THUMBNAIL_ITEM_SELECTED, &CSelectTemplateForPageDlg::OnTemplatePagesSelected,
                   this);

    ShowCategories();
    // Selecting from code sends no wxEVT_COMBOBOX, so the lists are filled by hand. ShowTemplates
    // reads this selection and therefore has to come after it.
    m_pCategories->SetSelection(0);
    ShowTemplates();
}

void CSelectTemplateForPageDlg::ShowCategories()
{
    CSaveAsTemplateDlg::ListCategories(m_pCategories);
}

void CSelectTemplateForPageDlg::ShowTemplates()
{
    if (m_pCategories->GetSelection() == wxNOT_FOUND)
        return;
    wxBusyCursor busy;
    m_pTemplates->Clear();
    for (const wxString& name : CSaveAsTemplateDlg::ListTemplates(CSaveAsTemplateDlg::CategoryFolder(m_pCategories)))
        m_pTemplates->Append(name);
    if (m_pTemplates->GetCount() > 0)
        m_pTemplates->SetSelection(0);
    // SetSelection raises no wxEVT_LISTBOX either, so the pages of the template just selected are
    // requested directly.
    ShowPages();
}

// Loads the selected template into a document that lives only for the inner block. The thumbnails
// therefore take over a name, an id and a bitmap, but no pointer into the document's tree.
void CSelectTemplateForPageDlg::ShowPages()
{
    const int selection = m_pTemplates->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    m_pPages->Clear();
    wxBusyCursor busy;
    const wxString folder = CSaveAsTemplateDlg::CategoryFolder(m_pCategories);
    // The list shows names without extension: "contact" becomes "contact.zlvt" in the category's
    // folder. An empty path or an absent file ends the method below, with the page list already
    // cleared.
    m_strTemplatePath = SafeJoinPath(folder, m_pTemplates->GetString(static_cast<unsigned>(selection)) + ".zlvt");
    if (m_strTemplatePath.empty() || !wxFileName::FileExists(m_strTemplatePath))
        return;

    // Frozen to spare a repaint for each thumbnail. wxWidgets counts Freeze calls, so nothing may
    // return before the matching Thaw.
    m_pPages->Freeze();
    {
        auto doc = std::make_unique<CZelvanDoc>();
        doc->TemporaryDocument = true;
        doc->ScratchReading = true;
        doc->DeleteContents();
        doc->SetTitle(wxFileName(m_strTemplatePath).GetFullName());
        doc->SetFilename(m_strTemplatePath, false);
        if (doc->LoadFromTemplate(m_strTemplatePath))
        {
            for (CZelvanPageItem* item : doc->PageItems)
            {
                if (item->IsPage())
                    AppendPage(*doc, item, true);
                // Entries that aren't pages are descended into as well, so pages below them show
                // up too. Only top-level pages get a reflection: for Home with a child About, Home
                // is appended with one, then About without.
                ShowPages(*doc, item);
            }
        }
    }
    m_pPages->Thaw();
}

void CSelectTemplateForPageDlg::ShowPages(CZelvanDoc& doc, CZelvanPageItem* item)
{
    for (CZelvanPageItem* child : item->Items)
    {
        if (child->IsPage())
            AppendPage(doc, child, false);
        ShowPages(doc, child);
    }
}

void CSelectTemplateForPageDlg::AppendPage(CZelvanDoc& doc, CZelvanPageItem* item, bool reflection)
{
    auto* thumbnail = new wxPageThumbnailItem;
    thumbnail->SetFilename(item->Name);
    thumbnail->m_pageID = item->PageID;
    const wxSize box = m_pPages->GetThumbnailImageSize();
    // The reflection is built from the bitmap and so needs a successful drawing. Without one the
    // page is still appended under its name and can be chosen.
    if (doc.GetDocumentThumbnail(thumbnail->m_thumbnail, box.x, box.y, item) && reflection)
        thumbnail->CreateReflection(thumbnail->m_thumbnail.ConvertToImage());
    m_pPages->Append(thumbnail);
}

void CSelectTemplateForPageDlg::OnCategorySelected(wxCommandEvent& event)
{
    ShowTemplates();
    event.Skip();
}

void CSelectTemplateForPageDlg::OnTemplatesSelected(wxCommandEvent& event)
{
    ShowPages();
    event.Skip();
}

void CSelectTemplateForPageDlg::OnTemplatePagesSelected(wxThumbnailEvent& event)
{
    // Index -1 means no item, and the cast gives null for an item that isn't a page thumbnail;
    // both leave the earlier choice as it is.
    auto* item = event.GetIndex() != -1 ? dynamic_cast<wxPageThumbnailItem*>(m_pPages->GetItem(event.GetIndex()))
                                        : nullptr;
    if (item)
    {
        m_nPageID = item->m_pageID;
        m_pOK->Enable();
    }
    event.Skip();
}
