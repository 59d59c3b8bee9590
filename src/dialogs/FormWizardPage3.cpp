/*
 * Lets the user put together the controls of a form: add one from a popup menu, remove it, move it
 * or change its label. The rows in m_rows are the real data and the list control only mirrors
 * them, so item i of the list stands for m_rows[i]; the handlers change m_rows first and then call
 * ShowRows. A row carries a live object that has to be freed with DeleteObject when the row is
 * dropped. A template picked on CFormWizardPage2 replaces all the rows when this page is next
 * shown. The target form comes from the parent CFormWizard and may be null.
 */
#include "dialogs/FormWizardPage3.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs/FormWizard.h"
#include "dialogs/FormWizardPage2.h"
#include "dialogs/LabelDlg.h"
#include "objectdialogs/forms/AddFieldDlg.h"
#include "objects/forms/WebButton.h"
#include "objects/forms/WebForm.h"
#include "objects/forms/WebHiddenField.h"

namespace
{
enum
{
    ID_FORMWIZARD3_LIST = 11046,
    ID_FORMWIZARD3_ADD = 11151,
    ID_FORMWIZARD3_REMOVE = 11045,
    ID_FORMWIZARD3_MOVEUP = 11153,
    ID_FORMWIZARD3_MOVEDOWN = 11154,
    ID_FORMWIZARD3_SETLABEL = 11089,
    ID_FORMWIZARD3_LABELDLG = 10043,
    ID_FORMWIZARD3_FIELDDLG = 10041
};

// The add menu's entries, in its order.
const struct
{
    // wxTRANSLATE only marks the text for the catalogue; the lookup happens in OnAddClick each
    // time the menu is built.
    const char* label;
    // Both the menu command and the kind of control: OnAddMenu passes it to AddControl unchanged,
    // so an entry also needs its EVT_MENU line in the event table.
    int id;
} FormWizard3MenuItems[] = {
    {wxTRANSLATE("Checkbox"), CFormControlRow::CheckboxId},
    {wxTRANSLATE("Combobox"), CFormControlRow::ComboboxId},
    {wxTRANSLATE("Editbox"), CFormControlRow::EditboxId},
    {wxTRANSLATE("File Upload"), CFormControlRow::FileUploadId},
    {wxTRANSLATE("Hidden Field"), CFormControlRow::HiddenFieldId},
    {wxTRANSLATE("Label"), CFormControlRow::LabelId},
    {wxTRANSLATE("Radio button"), CFormControlRow::RadioButtonId},
    {wxTRANSLATE("Reset Button"), CFormControlRow::ResetButtonId},
    {wxTRANSLATE("Submit Button"), CFormControlRow::SubmitButtonId},
    {wxTRANSLATE("Text Area"), CFormControlRow::TextAreaId},
};
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CFormWizardPage3, wxWizardPageSimple);

wxBEGIN_EVENT_TABLE(CFormWizardPage3, wxWizardPageSimple)
    EVT_BUTTON(ID_FORMWIZARD3_ADD, CFormWizardPage3::OnAddClick)
    EVT_BUTTON(ID_FORMWIZARD3_REMOVE, CFormWizardPage3::OnDeleteClick)
    EVT_BUTTON(ID_FORMWIZARD3_MOVEUP, CFormWizardPage3::OnMoveupClick)
    EVT_BUTTON(ID_FORMWIZARD3_MOVEDOWN, CFormWizardPage3::OnMovedownClick)
    EVT_BUTTON(ID_FORMWIZARD3_SETLABEL, CFormWizardPage3::OnSetlabelClick)
    EVT_MENU(CFormControlRow::CheckboxId, CFormWizardPage3::OnAddMenu)
    EVT_MENU(CFormControlRow::ComboboxId, CFormWizardPage3::OnAddMenu)
    EVT_MENU(CFormControlRow::EditboxId, CFormWizardPage3::OnAddMenu)
    EVT_MENU(CFormControlRow::FileUploadId, CFormWizardPage3::OnAddMenu)
    EVT_MENU(CFormControlRow::HiddenFieldId, CFormWizardPage3::OnAddMenu)
    EVT_MENU(CFormControlRow::LabelId, CFormWizardPage3::OnAddMenu)
    EVT_MENU(CFormControlRow::RadioButtonId, CFormWizardPage3::OnAddMenu)
    EVT_MENU(CFormControlRow::ResetButtonId, CFormWizardPage3::OnAddMenu)
    EVT_MENU(CFormControlRow::SubmitButtonId, CFormWizardPage3::OnAddMenu)
    EVT_MENU(CFormControlRow::TextAreaId, CFormWizardPage3::OnAddMenu)
    EVT_WIZARD_PAGE_CHANGED(wxID_ANY, CFormWizardPage3::OnPageChanged)
wxEND_EVENT_TABLE()

CFormWizardPage3::CFormWizardPage3() = default;

CFormWizardPage3::CFormWizardPage3(wxWizard* parent)
{
    // The page must exist as a window before CreateControls can give it children.
    wxWizardPageSimple::Create(parent);
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
}

// The loop is written out because ClearRows also refills the list through m_controlList, which is
// null on a page made by the default constructor.
CFormWizardPage3::~CFormWizardPage3()
{
    for (CFormControlRow& row : m_rows)
        row.DeleteObject();
}

void CFormWizardPage3::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(new wxStaticText(this, wxID_STATIC, _("Add controls to the form:")), 0, wxALL, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 1, wxEXPAND);
    // Single selection, so GetSelectedRow can stop at the first selected item it finds.
    m_controlList = new wxListCtrl(this, ID_FORMWIZARD3_LIST, wxPoint(8, 24), wxSize(245, 129),
                                   wxLC_REPORT | wxLC_SINGLE_SEL);
    m_controlList->AppendColumn(_("Control"), wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE_USEHEADER);
    m_controlList->AppendColumn(_("Label"), wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE_USEHEADER);
    row->Add(m_controlList, 1, wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, 5);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    row->Add(buttons, 0, wxALL, 5);
    const struct
    {
        int id;
        wxString text;
    } entries[] = {{ID_FORMWIZARD3_ADD, _("&Add...")},
                   {ID_FORMWIZARD3_REMOVE, _("&Remove")},
                   {ID_FORMWIZARD3_MOVEUP, _("Move &Up")},
                   {ID_FORMWIZARD3_MOVEDOWN, _("Move &Down")},
                   {ID_FORMWIZARD3_SETLABEL, _("&Set Label...")}};
    for (const auto& entry : entries)
    {
        auto* button = new wxButton(this, entry.id, entry.text);
        buttons->Add(button, 0, wxEXPAND | wxALL, 5);
        // Only this button is remembered, as OnAddClick needs its position to place the menu.
        if (entry.id == ID_FORMWIZARD3_ADD)
            m_addButton = button;
    }
}

long CFormWizardPage3::GetSelectedRow() const
{
    // Starting from -1 includes item 0 in the search. The result is -1 when nothing is selected,
    // which the callers' range checks turn away.
    return m_controlList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

// Rebuilds the whole list from m_rows. That loses the old selection, so callers pass the row to
// select next, or -1 for none. It has to follow a change to m_rows, or the indexes of the list and
// the vector no longer agree.
void CFormWizardPage3::ShowRows(long selected)
{
    m_controlList->DeleteAllItems();
    for (size_t i = 0; i < m_rows.size(); ++i)
    {
        const long row = m_controlList->InsertItem(static_cast<long>(i), m_rows[i].TypeName);
        m_controlList->SetItem(row, 1, m_rows[i].Label);
    }
    // Each column as wide as its longest text or its header, whichever is
    // wider.
    for (int column = 0; column < m_controlList->GetColumnCount(); ++column)
    {
        m_controlList->SetColumnWidth(column, wxLIST_AUTOSIZE);
        const int content = m_controlList->GetColumnWidth(column);
        // If the texts need 140 pixels and this call gives 60, the width goes back to 140; if the
        // texts need only 30, it stays at 60.
        m_controlList->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
        if (m_controlList->GetColumnWidth(column) < content)
            m_controlList->SetColumnWidth(column, content);
    }
    if (selected >= 0 && selected < m_controlList->GetItemCount())
        m_controlList->SetItemState(selected, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                    wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

void CFormWizardPage3::ClearRows()
{
    // The objects go first: clear() drops the rows through which DeleteObject reaches them.
    for (CFormControlRow& row : m_rows)
        row.DeleteObject();
    m_rows.clear();
    ShowRows(-1);
}

void CFormWizardPage3::OnAddClick(wxCommandEvent& event)
{
    wxMenu menu;
    for (const auto& item : FormWizard3MenuItems)
        menu.Append(item.id, wxGetTranslation(item.label));
    // GetRect is relative to the page, as PopupMenu expects, so the menu opens at the button's
    // lower left corner. PopupMenu returns only when the menu has closed, so a local wxMenu lives
    // long enough.
    const wxRect button = m_addButton->GetRect();
    PopupMenu(&menu, wxPoint(button.GetLeft(), button.GetBottom()));
    event.Skip();
}

void CFormWizardPage3::OnAddMenu(wxCommandEvent& event)
{
    AddControl(event.GetId());
}

// Works in stages that can still be given up: ask for the label, make the object, ask for what
// this kind needs. Only then is the row attached to the form and inserted, so a cancelled dialog
// leaves both the form and m_rows as they were.
void CFormWizardPage3::AddControl(int id)
{
    auto* wizard = wxDynamicCast(GetParent(), CFormWizard);
    CLabelDlg labelDialog(this, ID_FORMWIZARD3_LABELDLG, _("Set Control Label"));
    // These three kinds skip the dialog, and the row gets the label that the dialog object was
    // constructed with.
    if (id != CFormControlRow::SubmitButtonId && id != CFormControlRow::ResetButtonId
        && id != CFormControlRow::HiddenFieldId)
    {
        labelDialog.m_label = _("New Label");
        labelDialog.Centre();
        if (labelDialog.ShowModal() != wxID_OK)
            return;
    }
    CFormControlRow row(id, labelDialog.m_label);
    if (!row.Object)
        return;
    if (id == CFormControlRow::ResetButtonId)
        static_cast<CWebButton*>(row.Object)->value = _("Reset");
    else if (id == CFormControlRow::RadioButtonId)
    {
        // A new radio button joins the group of the first one in the list.
        wxString group = _("NewGroup");
        // Browsers treat radio buttons with the same input name as one group. If the list holds
        // group A and further down group B, the new button gets A; without a radio button in the
        // list it keeps the default name.
        for (const CFormControlRow& other : m_rows)
            if (other.GetId() == CFormControlRow::RadioButtonId)
            {
                group = static_cast<CWebButton*>(other.Object)->inputName;
                break;
            }
        static_cast<CWebButton*>(row.Object)->inputName = group;
    }
    else if (id == CFormControlRow::HiddenFieldId)
    {
        CAddFieldDlg fieldDialog(this, ID_FORMWIZARD3_FIELDDLG, _("Add Hidden Field"));
        fieldDialog.Centre();
        if (fieldDialog.ShowModal() != wxID_OK)
        {
            // The row is not in m_rows yet, so neither ClearRows nor the destructor would reach
            // this object.
            row.DeleteObject();
            return;
        }
        auto* hidden = static_cast<CWebHiddenField*>(row.Object);
        hidden->FieldName = fieldDialog.fieldName;
        hidden->FieldValue = fieldDialog.fieldValue;
    }
    if (wizard && wizard->m_targetForm)
        row.AttachTo(*wizard->m_targetForm);
    // Below the selected row, else below the last one; the new row is
    // selected, so that rows added one after another keep their order.
    const long selected = GetSelectedRow();
    // With four rows and row 1 selected, the new row becomes row 2 and the old rows 2 and 3 move
    // down. With nothing selected, selected is -1 and the new row becomes row 4, the last.
    const size_t at = selected >= 0 && selected < static_cast<long>(m_rows.size()) ? static_cast<size_t>(selected) + 1
                                                                                     : m_rows.size();
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(at), row);
    ShowRows(static_cast<long>(at));
}

void CFormWizardPage3::OnDeleteClick(wxCommandEvent& event)
{
    const long selected = GetSelectedRow();
    if (selected >= 0 && selected < static_cast<long>(m_rows.size()))
    {
        // The object is freed while the row can still reach it, then the row is erased. Nothing is
        // selected afterwards, so another click on the button does nothing until a row is picked.
        m_rows[static_cast<size_t>(selected)].DeleteObject();
        m_rows.erase(m_rows.begin() + selected);
        ShowRows(-1);
    }
    event.Skip();
}

// Both indexes must be valid; the two callers check that. The selection goes to the row's new
// place, so repeated clicks keep moving the same control.
void CFormWizardPage3::SwapRows(long from, long to)
{
    std::swap(m_rows[static_cast<size_t>(from)], m_rows[static_cast<size_t>(to)]);
    ShowRows(to);
}

void CFormWizardPage3::OnMoveupClick(wxCommandEvent& event)
{
    const long selected = GetSelectedRow();
    // Row 0 has nothing above it, hence the test for more than 0.
    if (selected > 0 && selected < static_cast<long>(m_rows.size()))
        SwapRows(selected, selected - 1);
    event.Skip();
}

void CFormWizardPage3::OnMovedownClick(wxCommandEvent& event)
{
    const long selected = GetSelectedRow();
    // With three rows, row 2 stays where it is, as 3 < 3 is false.
    if (selected >= 0 && selected + 1 < static_cast<long>(m_rows.size()))
        SwapRows(selected, selected + 1);
    event.Skip();
}

void CFormWizardPage3::OnSetlabelClick(wxCommandEvent& event)
{
    const long selected = GetSelectedRow();
    if (selected >= 0 && selected < static_cast<long>(m_rows.size()))
    {
        CLabelDlg dialog(this, ID_FORMWIZARD3_LABELDLG, _("Set Control Label"));
        dialog.m_label = m_rows[static_cast<size_t>(selected)].Label;
        dialog.Centre();
        if (dialog.ShowModal() == wxID_OK)
        {
            // Only the label kept in the row changes, and only on OK; the row's object is not
            // touched.
            m_rows[static_cast<size_t>(selected)].Label = dialog.m_label;
            ShowRows(selected);
        }
    }
    event.Skip();
}

// Clearing the title at the end makes a picked template apply once: coming back to this page
// without a new pick keeps the user's edits. Without a target form the list is left empty.
void CFormWizardPage3::OnPageChanged(wxWizardEvent& event)
{
    auto* wizard = wxDynamicCast(GetParent(), CFormWizard);
    CFormWizardPage2* templates = wizard ? wizard->m_page2 : nullptr;
    if (templates && !templates->m_chosenTitle.empty() && event.GetPage() == this)
    {
        // The old objects must be freed before Apply is given m_rows to work on.
        ClearRows();
        m_processingCode.clear();
        if (wizard->m_targetForm)
            templates->m_templates.Apply(templates->m_chosenTitle, *wizard->m_targetForm, m_rows, m_processingCode);
        ShowRows(-1);
        templates->m_chosenTitle.clear();
    }
    event.Skip();
}
