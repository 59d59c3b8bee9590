/*
 * Turns one element of a data set into rows of a property grid and writes changes back as they are
 * made. OnInitDialog goes from column definition to grid row, and OnPropertyGridChange goes the
 * other way, from the changed row to its definition and on to the element. The caller sets the
 * pointer fields after construction and before OnInitDialog, since neither method touches any data
 * while m_definition, m_dataSet or m_item is null. Edits go straight into m_item, so undoing them
 * on Cancel is the caller's task.
 */
#include "objectdialogs/extensions/DataSetAddItemDlg.h"

#include "objects/extensions/WebAddon.h"
#include "objects/extensions/WebAddonRows.h"
#include "foundation/DialogFunctions.h"
#include "foundation/StringFunctions.h"
#include "foundation/XmlDocument.h"

#include <wx/intl.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CDataSetAddItemDlg, CZelvanDialog);

CDataSetAddItemDlg::CDataSetAddItemDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                       const wxPoint& pos, const wxSize& size, long style)
{
    // Create is called in this body, not in a base constructor, so that a virtual call from it
    // reaches this class's CreateControls and m_grid exists once construction ends.
    Create(parent, id, caption, pos, size, style);
}

void CDataSetAddItemDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    wxPropertyGrid::RegisterAdditionalEditors();
    m_grid = new wxPropertyGrid(this, 11150, wxDefaultPosition, ConvertDialogToPixels(wxSize(288, 200)),
                                wxPG_SPLITTER_AUTO_CENTER);
    m_grid->SetMarginColour(wxColour(242, 245, 249));
    m_grid->SetCaptionBackgroundColour(wxColour(242, 245, 249));
    m_grid->SetCaptionTextColour(wxColour(98, 112, 128));
    m_grid->SetLineColour(wxColour(223, 223, 223));
    m_grid->SetSelectionBackgroundColour(wxColour(111, 166, 222));
    top->Add(m_grid, 1, wxEXPAND | wxALL, 5);
    AddStandardButtons(this, top, wxALL);
    Bind(wxEVT_PG_CHANGED, &CDataSetAddItemDlg::OnPropertyGridChange, this, 11150);
}

void CDataSetAddItemDlg::OnInitDialog()
{
    m_grid->Clear();
    m_grid->Append(new wxPropertyCategory(_("General"), wxPG_LABEL));
    if (!m_definition || !m_dataSet || !m_item)
        return;
    for (size_t i = 0; i < m_definition->GetChildCount(); ++i)
    {
        const CXmlElement* column = m_definition->GetChild(i);
        const wxString elementName = column->GetAttribute("elementname");
        // A value element is written under a plain name only.
        if (!IsAddonElementName(elementName))
            continue;
        const int type = LeadingInteger(column->GetAttribute("type"));
        wxString value;
        if (const CXmlElement* cell = CWebAddon::FindChild(m_item, elementName))
            value = CXmlElement::UnescapeXML(cell->m_text);
        else
        {
            // The default is stored as well as shown, so that the element holds a value for this
            // column even if the user never touches the row.
            value = column->GetAttribute("value");
            m_dataSet->AddElement(m_item, elementName, value);
        }
        AppendAddonRow(m_grid, column, type, column->GetAttribute("propertyname"), value,
                       column->GetAttribute("description"), m_doc, m_pageItem, AddonRowPlace::Column);
    }
}

void CDataSetAddItemDlg::OnPropertyGridChange(wxPropertyGridEvent& event)
{
    wxPGProperty* row = event.GetProperty();
    if (!row || row->GetValue().IsNull() || !m_definition || !m_dataSet || !m_item)
        return;
    const CXmlElement* column = nullptr;
    // The grid row is traced back to its column by its label, which must therefore stay equal to
    // the propertyname attribute. The search ends at the first match.
    for (size_t i = 0; i < m_definition->GetChildCount() && !column; ++i)
        if (m_definition->GetChild(i)->GetAttribute("propertyname") == row->GetLabel())
            column = m_definition->GetChild(i);
    if (!column)
        return;
    const wxString elementName = column->GetAttribute("elementname");
    if (!IsAddonElementName(elementName))
        return;
    const int type = LeadingInteger(column->GetAttribute("type"));
    m_dataSet->SetChildElementData(m_item, elementName, AddonRowText(column, type, row, AddonRowPlace::Column));
}
