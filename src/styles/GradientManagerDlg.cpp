/*
 * Manages the list of saved gradients on one page: it shows their names and a preview, and adds,
 * copies, edits and removes them. Row i of the list control stands for element i of
 * m_arrGradients, and each change is made to both so that they stay in step. The array has to be
 * filled before OnInitDialog builds the rows. Edits stay in memory until OnOK writes the whole
 * array to an XML file in the user data folder.
 */
#include "styles/GradientManagerDlg.h"

#include "dialogs/WindowsSettings.h"
#include "foundation/ColorFunctions.h"
#include "foundation/XmlDocument.h"
#include "imagingdialogs/wxPreviewGradientBox.h"
#include "styles/AddGradientDlg.h"

#include <wx/filename.h>
#include <wx/listctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CGradientManagerDlg, wxPanel);

namespace
{
constexpr int GradientEditorId = 10586;
constexpr long GradientEditorStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX;
} // namespace

CGradientManagerDlg::CGradientManagerDlg(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style)
    : CStyleListPage(parent, id, pos, size, style)
{
    // Child windows need a parent, so without one neither the preview nor the list is built.
    if (!parent)
        return;
    m_pGradientPreview = new wxPreviewGradientBox(this, ID_STYLES_PREVIEW, _("Style Example"), wxDefaultPosition,
                                                  wxSize(250, 50), 0, "staticText");
    CreateControls(_("Name"), m_pGradientPreview);
}

// Appends without clearing the list first, so a second call would show the rows twice.
void CGradientManagerDlg::OnInitDialog()
{
    for (const CGradientColor& gradient : m_arrGradients)
        m_pList->InsertItem(m_pList->GetItemCount(), gradient.m_name);
    if (!m_arrGradients.IsEmpty())
        m_pList->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // Comes after the inserts, because the width is measured from the rows present.
    m_pList->SetColumnWidth(0, wxLIST_AUTOSIZE);
}

void CGradientManagerDlg::OnOK()
{
    // The hook may be unset; then, as with an empty folder name, nothing is written.
    const wxString folder = CWindowsSettings::UserDataFolder ? CWindowsSettings::UserDataFolder() : wxString();
    if (folder.empty())
        return;
    StoreGradients(m_arrGradients, wxFileName(folder, "gradients.dat").GetFullPath());
}

// Writes one "gradient" element per entry, with a "color" child for each stop in array order. The
// count is limited to the size of the stop arrays before it is used as an index.
bool CGradientManagerDlg::StoreGradients(const CArrayGradientColor& gradients, const wxString& path)
{
    CXmlDocument document;
    CXmlElement* root = &document.m_root;
    root->m_name = "gradient_styles";
    for (const CGradientColor& gradient : gradients)
    {
        CXmlElement* element = document.AddElement(root, "gradient");
        element->SetAttribute("name", gradient.m_name);
        const int count = std::min(std::max(gradient.m_count, 0), static_cast<int>(CGradientColor::MaxStops));
        for (int i = 0; i < count; ++i)
        {
            CXmlElement* stop = document.AddElement(element, "color");
            stop->SetAttribute("value", RGB2String(gradient.m_colors[i]));
            // A point whatever the interface language.
            stop->SetAttribute("position", wxString::FromCDouble(gradient.m_positions[i], 2));
        }
    }
    return document.Store(path);
}

// The editor works on its own copy, so a cancel leaves list and array untouched. Copying needs a
// valid selected row; otherwise the method returns before the editor is shown.
void CGradientManagerDlg::AddItem(bool copy)
{
    CAddGradientDlg editor(this, GradientEditorId, _("Add Gradient"), wxDefaultPosition, wxDefaultSize,
                           GradientEditorStyle);
    if (copy)
    {
        const int row = GetSelectedRow();
        if (row < 0 || static_cast<size_t>(row) >= m_arrGradients.GetCount())
            return;
        editor.m_gradient = m_arrGradients[row];
        editor.m_gradient.m_name = _("Copy of ") + m_arrGradients[row].m_name;
    }
    else
    {
        editor.m_gradient.m_name = _("New Style");
        // A new gradient needs a stop at each end; it starts out running from black to white.
        editor.m_gradient.AddColor(wxColour(0, 0, 0), 0.0);
        editor.m_gradient.AddColor(wxColour(255, 255, 255), 1.0);
    }
    editor.Centre(wxBOTH);
    editor.SetTitle(_("Add Gradient"));
    editor.OnInitDialog();
    if (editor.ShowModal() != wxID_OK)
        return;
    editor.OnOK();
    // Both sides append, so the new row number is also the new array index. The array has to grow
    // before UpdatePreview, which ignores a row beyond its end.
    const long row = m_pList->InsertItem(m_pList->GetItemCount(), editor.m_gradient.m_name);
    m_arrGradients.Add(editor.m_gradient);
    SelectOnly(static_cast<int>(row));
    UpdatePreview(static_cast<int>(row));
}

void CGradientManagerDlg::EditItem()
{
    const int row = GetSelectedRow();
    if (row < 0 || static_cast<size_t>(row) >= m_arrGradients.GetCount())
        return;
    CAddGradientDlg editor(this, GradientEditorId, _("Edit Gradient Style"), wxDefaultPosition, wxDefaultSize,
                           GradientEditorStyle);
    editor.m_gradient = m_arrGradients[row];
    editor.Centre(wxBOTH);
    editor.SetTitle(_("Edit Gradient Style"));
    editor.OnInitDialog();
    if (editor.ShowModal() != wxID_OK)
        return;
    editor.OnOK();
    // Only now, after OK, does the edited copy replace the original, in the same slot so that the
    // row number stays valid.
    m_arrGradients[row] = editor.m_gradient;
    m_pList->SetItemText(row, editor.m_gradient.m_name);
    UpdatePreview(row);
}

void CGradientManagerDlg::RemoveItem()
{
    const int row = GetSelectedRow();
    if (row < 0 || static_cast<size_t>(row) >= m_arrGradients.GetCount())
        return;
    // Deleting at the same index on both sides moves the later entries up together: after row 1
    // goes, the former row 2 is row 1 in both.
    m_pList->DeleteItem(row);
    m_arrGradients.RemoveAt(row);
}

// A row outside the array leaves the preview as it is. Assigning the gradient does not repaint the
// box, hence the Refresh.
void CGradientManagerDlg::UpdatePreview(int row)
{
    if (row < 0 || static_cast<size_t>(row) >= m_arrGradients.GetCount() || !m_pGradientPreview)
        return;
    m_pGradientPreview->m_gradient = m_arrGradients[row];
    m_pGradientPreview->Refresh(true);
}
