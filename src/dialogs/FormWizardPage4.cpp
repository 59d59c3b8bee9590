/*
 * Edits where a form sends its data, with the page's members standing between the controls and the
 * CWebForm. When the page is shown, ReadForm loads the members and they go to the controls; when
 * it is left, the controls go back to the members and WriteForm stores them. Validators carry the
 * plain fields, while the action mode and the two page links are carried by hand.
 * FormActionChanged has to run after a change of the action mode, as it decides which controls are
 * usable. Without a target form nothing is read or written.
 */
#include "dialogs/FormWizardPage4.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

#include "dialogs/FormWizard.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "foundation/UrlFunctions.h"
#include "objects/forms/WebForm.h"
#include "site/SelectPageDlg.h"

namespace
{
enum
{
    ID_FORMWIZARD4_NAME = 11091,
    ID_FORMWIZARD4_ACTION = 11035,
    ID_FORMWIZARD4_ADDRESS_LABEL = 11041,
    ID_FORMWIZARD4_ADDRESS = 11012,
    ID_FORMWIZARD4_SUBJECT_LABEL = 11042,
    ID_FORMWIZARD4_SUBJECT = 11181,
    ID_FORMWIZARD4_METHOD = 11092,
    ID_FORMWIZARD4_ENCODING = 11048,
    ID_FORMWIZARD4_SUCCESS_LABEL = 11043,
    ID_FORMWIZARD4_SUCCESS = 11028,
    ID_FORMWIZARD4_SUCCESS_BUTTON = 11090,
    ID_FORMWIZARD4_ERROR_LABEL = 11044,
    ID_FORMWIZARD4_ERROR = 11029,
    ID_FORMWIZARD4_ERROR_BUTTON = 11003,
    ID_FORMWIZARD4_PAGEDLG = 10107
};

// The action of a form that posts to the built-in processor on its own page.
const char* const FormWizard4ProcessorAction = "<?php echo basename(__FILE__); ?>";
// ReadForm splits a mail link at this text and WriteForm joins it with the same text, so both must
// go on using one constant.
const char* const FormWizard4Subject = "?subject=";
const char* const FormWizard4Multipart = "multipart/form-data";
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CFormWizardPage4, wxWizardPageSimple);

wxBEGIN_EVENT_TABLE(CFormWizardPage4, wxWizardPageSimple)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, CFormWizardPage4::OnPageChanging)
    EVT_WIZARD_PAGE_CHANGED(wxID_ANY, CFormWizardPage4::OnPageChanged)
    EVT_CHOICE(ID_FORMWIZARD4_ACTION, CFormWizardPage4::OnActionSelected)
    EVT_BUTTON(ID_FORMWIZARD4_SUCCESS_BUTTON, CFormWizardPage4::OnSelectSuccessUrlClick)
    EVT_BUTTON(ID_FORMWIZARD4_ERROR_BUTTON, CFormWizardPage4::OnSelectErrorUrlClick)
wxEND_EVENT_TABLE()

CFormWizardPage4::CFormWizardPage4() = default;

CFormWizardPage4::CFormWizardPage4(wxWizard* parent)
{
    Create(parent);
}

// Creates the window first, since the controls need it as their parent; if that fails, no controls
// are made and the member pointers stay null.
bool CFormWizardPage4::Create(wxWizard* parent)
{
    if (!wxWizardPageSimple::Create(parent))
        return false;
    CreateControls();
    if (GetSizer())
        GetSizer()->Fit(this);
    return true;
}

// The generic validators hold pointers to this page's members, and data moves only when
// TransferDataToWindow or TransferDataFromWindow is called. The action list and the two URL boxes
// have no validator, so the handlers fill them.
void CFormWizardPage4::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(new wxStaticText(this, wxID_STATIC, _("Where should the data be sent to?")), 0, wxALL, 5);

    // Two columns, label and control, so each label call must be followed by one item for the
    // second column or the later rows shift.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    top->Add(grid, 1, wxEXPAND);
    auto label = [&](int id, const wxString& text) {
        auto* shown = new wxStaticText(this, id, text);
        grid->Add(shown, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        return shown;
    };

    label(wxID_STATIC, _("Form &name:"));
    grid->Add(new wxTextCtrl(this, ID_FORMWIZARD4_NAME, wxEmptyString, wxDefaultPosition, wxSize(100, -1), 0,
                             wxGenericValidator(&m_formName)),
              0, wxALL, 5);

    label(wxID_STATIC, _("Form &action:"));
    // The position of a text is its action mode, so the order must match the enum: 0 is NoAction
    // and 3 is FormProcessor.
    const wxString actions[] = {_("No action"), _("Submit data to an email address (not recommended!)"),
                                _("Submit data to a script on an external website"),
                                _("Use built-in PHP form processor to send the data to an email address")};
    m_actionList = new wxChoice(this, ID_FORMWIZARD4_ACTION, wxDefaultPosition, wxSize(247, -1), 4, actions);
    grid->Add(m_actionList, 0, wxEXPAND | wxALL, 5);

    m_addressLabel = label(ID_FORMWIZARD4_ADDRESS_LABEL, _("Email a&ddress:"));
    m_addressText = new wxTextCtrl(this, ID_FORMWIZARD4_ADDRESS, wxEmptyString, wxDefaultPosition, wxSize(247, -1),
                                   0, wxGenericValidator(&m_address));
    grid->Add(m_addressText, 0, wxEXPAND | wxALL, 5);

    m_subjectLabel = label(ID_FORMWIZARD4_SUBJECT_LABEL, _("&Subject:"));
    m_subjectText = new wxTextCtrl(this, ID_FORMWIZARD4_SUBJECT, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                   wxGenericValidator(&m_subject));
    grid->Add(m_subjectText, 0, wxEXPAND | wxALL, 5);

    label(wxID_STATIC, _("&Method:"));
    // The validator stores the position as a number: m_method is 0 for POST and 1 for GET.
    const wxString methods[] = {"POST", "GET"};
    m_methodList = new wxChoice(this, ID_FORMWIZARD4_METHOD, wxDefaultPosition, wxDefaultSize, 2, methods, 0,
                                wxGenericValidator(&m_method));
    grid->Add(m_methodList, 0, wxALL, 5);

    label(wxID_STATIC, _("&Encoding type:"));
    const wxString encodings[] = {"application/x-www-form-urlencoded", FormWizard4Multipart, "text/plain"};
    // An editable box whose validator carries the text, so an encoding type outside the three
    // offered can be shown and kept.
    m_encodingBox = new wxComboBox(this, ID_FORMWIZARD4_ENCODING, wxEmptyString, wxDefaultPosition, wxSize(247, -1),
                                   3, encodings, wxCB_DROPDOWN, wxGenericValidator(&m_encodingType));
    grid->Add(m_encodingBox, 0, wxEXPAND | wxALL, 5);

    auto linkRow = [&](int labelId, const wxString& text, int textId, int buttonId, wxStaticText*& shownLabel,
                       wxTextCtrl*& shownText, wxButton*& button) {
        shownLabel = label(labelId, text);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        grid->Add(row, 0, wxEXPAND);
        // Read-only because it shows the resolved address, while the member keeps the smart link;
        // typed text would have no way back into the member.
        shownText = new wxTextCtrl(this, textId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
        row->Add(shownText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        button = new wxButton(this, buttonId, _("Select..."));
        row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };
    linkRow(ID_FORMWIZARD4_SUCCESS_LABEL, _("Success URL:"), ID_FORMWIZARD4_SUCCESS, ID_FORMWIZARD4_SUCCESS_BUTTON,
            m_successLabel, m_successText, m_successButton);
    linkRow(ID_FORMWIZARD4_ERROR_LABEL, _("Error URL:"), ID_FORMWIZARD4_ERROR, ID_FORMWIZARD4_ERROR_BUTTON,
            m_errorLabel, m_errorText, m_errorButton);

    // SetSelection sends no event, so the controls have to be brought into line with the mode by
    // the call below.
    m_actionList->SetSelection(m_actionMode);
    FormActionChanged();
}

void CFormWizardPage4::FormActionChanged()
{
    const int mode = m_actionMode;
    const bool mail = mode == MailLink || mode == FormProcessor;
    // The address serves three modes: it is the mail address for MailLink and FormProcessor and
    // the URL for ExternalScript.
    m_addressLabel->Enable(mode != NoAction);
    m_addressText->Enable(mode != NoAction);
    m_subjectLabel->Enable(mail);
    m_subjectText->Enable(mail);
    m_methodList->Enable(mode == NoAction || mode == ExternalScript);
    m_encodingBox->Enable(mode != FormProcessor);
    // With NoAction the label keeps its last text, as the field is disabled anyway.
    if (mail)
        m_addressLabel->SetLabel(_("Email a&ddress:"));
    else if (mode == ExternalScript)
        m_addressLabel->SetLabel(_("URL:"));
    if (mode == FormProcessor)
    {
        // Members and controls are both set. With the members alone, the next
        // TransferDataFromWindow would bring the old choices back from the controls.
        m_method = 0;
        m_encodingType = FormWizard4Multipart;
        m_methodList->SetSelection(0);
        m_encodingBox->SetValue(m_encodingType);
    }
    // The casts give the list's elements one common type, which the loop over a braced list needs.
    for (wxWindow* window : {static_cast<wxWindow*>(m_successLabel), static_cast<wxWindow*>(m_successText),
                             static_cast<wxWindow*>(m_successButton), static_cast<wxWindow*>(m_errorLabel),
                             static_cast<wxWindow*>(m_errorText), static_cast<wxWindow*>(m_errorButton)})
        window->Enable(mode == FormProcessor);
}

// Null when the parent is not a CFormWizard or no form has been set; callers have to check.
CWebForm* CFormWizardPage4::TargetForm() const
{
    auto* wizard = wxDynamicCast(GetParent(), CFormWizard);
    return wizard ? wizard->m_targetForm : nullptr;
}

wxString CFormWizardPage4::ResolveLink(const wxString& link) const
{
    CWebForm* form = TargetForm();
    if (!form)
        return link;
    // A temporary object takes on the form's document and page, so that the link is resolved as
    // seen from that page.
    CZelvanObject resolver;
    resolver.Document = form->Document;
    resolver.PageItem = form->PageItem;
    return resolver.GetURLFromSmartLink(link);
}

void CFormWizardPage4::ReadForm(CWebForm& form)
{
    m_formName = form.FormName;
    m_method = form.Method;
    m_encodingType = form.EncodingType;
    const wxString& action = form.Action;
    const int mailto = action.Find("mailto:");
    if (mailto != wxNOT_FOUND)
    {
        m_address = action.Mid(static_cast<size_t>(mailto) + 7);
        const int subject = m_address.Find(FormWizard4Subject);
        if (subject != wxNOT_FOUND)
        {
            // From "mailto:NAME?subject=Hi" the address is first "NAME?subject=Hi" with the mark
            // found at 4. The subject starts at 4 + 9 = 13, which gives "Hi", and cutting at 4
            // leaves "NAME". The subject has to be copied out before the cut.
            m_subject = URLDecode(m_address.Mid(static_cast<size_t>(subject) + wxStrlen(FormWizard4Subject)));
            m_address.Truncate(static_cast<size_t>(subject));
        }
    }
    else if (action.empty())
        m_actionMode = NoAction;
    else if (action == FormWizard4ProcessorAction)
    {
        m_actionMode = FormProcessor;
        // The action holds only the processor's PHP expression, so the address, subject and pages
        // come from fields of their own.
        m_address = form.EmailAddress;
        m_subject = form.Subject;
        m_successPage = form.SuccessPage;
        m_errorPage = form.ErrorPage;
    }
    else
    {
        m_actionMode = ExternalScript;
        // An action that matches none of the cases above is taken whole as the URL.
        m_address = action;
    }
}

// Uses the members as they are, so TransferDataFromWindow must have run before. The success and
// error pages are written only for the processor; in the other modes the form keeps the ones it
// had.
void CFormWizardPage4::WriteForm(CWebForm& form)
{
    form.FormName = m_formName;
    form.Method = m_method;
    form.EncodingType = m_encodingType;
    if (m_actionMode == FormProcessor)
    {
        form.EnableFormProcessor = true;
        form.EmailAddress = m_address;
        form.Subject = m_subject;
        form.Action = FormWizard4ProcessorAction;
        form.SuccessPage = m_successPage;
        form.ErrorPage = m_errorPage;
        return;
    }
    // Left on, the processor would post the form to itself whatever its
    // action says.
    form.EnableFormProcessor = false;
    if (m_actionMode == NoAction)
        form.Action.clear();
    else if (m_actionMode == MailLink)
    {
        form.Action = "mailto:" + m_address;
        // An empty subject adds nothing to the link. Otherwise it is encoded, since a character
        // such as & would end the subject early; ReadForm decodes it.
        if (!m_subject.empty())
            form.Action += FormWizard4Subject + URLEncode(m_subject);
    }
    else
        form.Action = m_address;
}

void CFormWizardPage4::OnPageChanged(wxWizardEvent& event)
{
    if (CWebForm* form = TargetForm(); form && event.GetPage() == this)
    {
        // The order matters: the members are loaded, the validators copy them to the controls, and
        // the unvalidated controls follow by hand. FormActionChanged comes last because it may
        // replace the method and encoding just shown.
        ReadForm(*form);
        TransferDataToWindow();
        m_actionList->SetSelection(m_actionMode);
        m_successText->ChangeValue(ResolveLink(m_successPage));
        m_errorText->ChangeValue(ResolveLink(m_errorPage));
        FormActionChanged();
    }
    event.Skip();
}

void CFormWizardPage4::OnPageChanging(wxWizardEvent& event)
{
    if (CWebForm* form = TargetForm(); form && event.GetPage() == this)
    {
        // Without this, WriteForm would store the values from before the user's edits. The action
        // mode is already up to date through OnActionSelected.
        TransferDataFromWindow();
        WriteForm(*form);
    }
    event.Skip();
}

void CFormWizardPage4::OnActionSelected(wxCommandEvent& event)
{
    m_actionMode = m_actionList->GetSelection();
    FormActionChanged();
    event.Skip();
}

// Changes the link only when the dialog ends with OK and a page is selected; otherwise both link
// and text box stay as they were.
void CFormWizardPage4::SelectPage(wxString& link, wxTextCtrl* shown)
{
    CWebForm* form = TargetForm();
    CSelectPageDlg dialog(this, ID_FORMWIZARD4_PAGEDLG, _("Select Page"), wxDefaultPosition, wxDefaultSize,
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER
                              | wxTAB_TRAVERSAL);
    dialog.m_Document = form ? form->Document : nullptr;
    if (link.Contains("/"))
        dialog.m_PageName = link.AfterLast('/');
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK || !dialog.m_SelectedItem)
        return;
    // The link holds the page's number padded to five digits, so PageID 12 gives "page00012". The
    // text box gets the resolved form instead.
    link = wxString::Format("smartlink://page%05d", dialog.m_SelectedItem->PageID);
    shown->ChangeValue(ResolveLink(link));
}

void CFormWizardPage4::OnSelectSuccessUrlClick(wxCommandEvent& event)
{
    SelectPage(m_successPage, m_successText);
    event.Skip();
}

void CFormWizardPage4::OnSelectErrorUrlClick(wxCommandEvent& event)
{
    SelectPage(m_errorPage, m_errorText);
    event.Skip();
}
