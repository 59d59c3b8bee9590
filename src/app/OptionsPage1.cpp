/*
 * Builds a panel of check boxes from a table that pairs each label with a bool member. The
 * validators carry the values both ways: TransferDataToWindow shows the members and
 * TransferDataFromWindow stores the ticks, so no event handler is needed.
 */
#include "app/OptionsPage1.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/valgen.h>

wxIMPLEMENT_DYNAMIC_CLASS(COptionsPage1, wxPanel);

COptionsPage1::COptionsPage1(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool COptionsPage1::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // Validation reaches nested child windows too, and command events stop at this panel instead
    // of going up to its parent.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS | wxWS_EX_VALIDATE_RECURSIVELY);
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    CreateControls();
    Centre(wxBOTH);
    return true;
}

void COptionsPage1::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    top->Add(inner, 0, wxEXPAND | wxALL, 5);
    auto* general = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("General")), wxVERTICAL);
    inner->Add(general, 0, wxEXPAND | wxALL, 5);

    const struct
    {
        // wxTRANSLATE only marks the text for the catalogue; the look-up happens in
        // wxGetTranslation below, in the language active when the page is built.
        const char* label;
        bool* field;
    } rows[] = {
        {wxTRANSLATE("Generate external CSS style sheets for page specific styles."), &m_bExternalStyleSheet},
        {wxTRANSLATE("Generate single CSS style sheet for global styles."), &m_bExternalGlobalStyleSheet},
        {wxTRANSLATE("Generate external JavaScript file for common code."), &m_bExternalJavaScript},
        {wxTRANSLATE("Include pngfix.htc which allows IE to properly render PNG alpha transparency."),
         &m_bIncludePngFix},
        {wxTRANSLATE("Include page name in automatically generated ID attributes."), &m_bIncludePageNameInID},
        {wxTRANSLATE("Use CSS3 gradients instead of images where possible."), &m_bUseCSS3Gradients},
    };
    for (const auto& row : rows)
    {
        // The validator keeps the member's address, so ticking a box changes the member only at
        // the next transfer.
        auto* box = new wxCheckBox(this, wxID_ANY, wxGetTranslation(row.label), wxDefaultPosition, wxDefaultSize, 0,
                                   wxGenericValidator(row.field));
        general->Add(box, 0, wxALL, 5);
    }
}
