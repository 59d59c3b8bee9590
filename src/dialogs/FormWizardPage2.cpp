/*
 * Offers the titles of a template file in a list and shows the picture of the selected one.
 * LoadTemplates fills the list, and the selection handler keeps the title in m_chosenTitle and
 * asks m_templates for the preview by that title. The title, not the row number, links the list to
 * the templates.
 */
#include "dialogs/FormWizardPage2.h"

#include <wx/image.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "imagingdialogs/wxPreviewBox.h"

namespace
{
enum
{
    ID_FORMWIZARD2_TEXT = 11040,
    ID_FORMWIZARD2_TEMPLATES = 11123,
    ID_FORMWIZARD2_PREVIEW = 11056
};
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CFormWizardPage2, wxWizardPageSimple);

wxBEGIN_EVENT_TABLE(CFormWizardPage2, wxWizardPageSimple)
    EVT_LISTBOX(ID_FORMWIZARD2_TEMPLATES, CFormWizardPage2::OnFormTemplatesSelected)
wxEND_EVENT_TABLE()

CFormWizardPage2::CFormWizardPage2() = default;

CFormWizardPage2::CFormWizardPage2(wxWizard* parent)
{
    wxWizardPageSimple::Create(parent);
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
}

void CFormWizardPage2::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    top->Add(columns, 1, wxEXPAND);

    auto* left = new wxBoxSizer(wxVERTICAL);
    columns->Add(left, 1, wxEXPAND);
    left->Add(new wxStaticText(this, ID_FORMWIZARD2_TEXT, _("Select a template form:")), 0, wxALL, 5);
    // Sorting puts the titles in another order than the file may have, so a row number says
    // nothing about a template's place in it.
    m_templateList = new wxListBox(this, ID_FORMWIZARD2_TEMPLATES, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                   wxLB_SINGLE | wxLB_SORT);
    left->Add(m_templateList, 1, wxEXPAND | wxALL, 5);

    auto* right = new wxBoxSizer(wxVERTICAL);
    columns->Add(right, 0, wxEXPAND);
    right->Add(new wxStaticText(this, wxID_STATIC, _("Preview:"), wxDefaultPosition, wxSize(175, -1)), 0, wxALL, 5);
    m_previewBox = new wxPreviewBox(this, ID_FORMWIZARD2_PREVIEW, wxNullBitmap, wxDefaultPosition, wxSize(200, 200));
    right->Add(m_previewBox, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // Comes last because LoadTemplates writes into the list box, which must exist by then.
    LoadTemplates(CFormTemplateFile::GetDefaultPath());
}

void CFormWizardPage2::LoadTemplates(const wxString& path)
{
    // The old titles and the old choice go before loading, so a file that cannot be loaded leaves
    // an empty list and no chosen title.
    m_templateList->Clear();
    m_chosenTitle.clear();
    if (!m_templates.Load(path))
        return;
    for (const wxString& title : m_templates.GetTitles())
        m_templateList->Append(title);
}

void CFormWizardPage2::OnFormTemplatesSelected(wxCommandEvent& event)
{
    const int selected = m_templateList->GetSelection();
    if (selected != wxNOT_FOUND)
    {
        m_chosenTitle = m_templateList->GetString(static_cast<unsigned>(selected));
        // A template without a picture shows none, not the last one's.
        wxBitmap shown;
        wxImage picture;
        if (m_templates.GetPreview(m_chosenTitle, picture))
        {
            const wxSize box = m_previewBox->GetSize();
            const double ratio = double(picture.GetWidth()) / picture.GetHeight();
            wxSize size;
            // Fits the picture into the box less 2 pixels each way and keeps its proportions. In a
            // 200 x 200 box a 400 x 200 picture has ratio 2, above 198 / 198, and becomes 198 x
            // 99; a 100 x 200 one becomes 99 x 198. Small pictures are enlarged too.
            if (ratio > double(box.x - 2) / (box.y - 2))
                size = wxSize(box.x - 2, static_cast<int>((box.x - 2) / ratio));
            else
                size = wxSize(static_cast<int>((box.y - 2) * ratio), box.y - 2);
            // A very flat picture can round down to zero: 1000 x 2 gives 198 / 500, so a height of
            // 0. Scaling needs at least 1 pixel each way.
            shown = wxBitmap(picture.Scale(std::max(1, size.x), std::max(1, size.y), wxIMAGE_QUALITY_HIGH));
        }
        m_previewBox->SetBitmap(shown);
        m_previewBox->Refresh();
    }
    event.Skip();
}
