// The form wizard's pages: where Next and Back go for each start choice, the
// template applied on the control list page, the control list's commands,
// the settings page read and written for each action mode, and the finish
// step's layout.

#include "dialogs/FormWizardTestSupport.h"

#include "dialogs/DialogTestSupport.h"

#include "document/ZelvanPageItem.h"
#include "foundation/StringFunctions.h"
#include "imagingdialogs/wxPreviewBox.h"
#include "objectdialogs/forms/AddFieldDlg.h"
#include "objects/forms/WebButton.h"
#include "objects/forms/WebEditbox.h"
#include "objects/forms/WebHiddenField.h"
#include "objects/forms/WebLabel.h"
#include "objects/text/WebHtml.h"
#include "objects/text/WebText.h"
#include "platform/TextMeasurer.h"
#include "site/SelectPageDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

namespace
{
class FormWizard : public FormWizardSite
{
protected:
    // The rows of the control list as "type|label" texts, from the list shown.
    static std::vector<std::string> Listed(CFormWizardPage3* page)
    {
        std::vector<std::string> rows;
        for (int row = 0; row < page->m_controlList->GetItemCount(); ++row)
            rows.push_back((page->m_controlList->GetItemText(row, 0) + "|" + page->m_controlList->GetItemText(row, 1))
                               .utf8_string());
        EXPECT_EQ(rows.size(), page->m_rows.size());
        return rows;
    }
    static void Select(CFormWizardPage3* page, long row)
    {
        page->m_controlList->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    // The page-changed and page-changing events the wizard sends the page.
    static void Show(CFormWizard& wizard, wxWizardPage* page)
    {
        wxWizardEvent event(wxEVT_WIZARD_PAGE_CHANGED, wizard.GetId(), true, page);
        page->GetEventHandler()->ProcessEvent(event);
    }
    static void Leave(CFormWizard& wizard, wxWizardPage* page)
    {
        wxWizardEvent event(wxEVT_WIZARD_PAGE_CHANGING, wizard.GetId(), true, page);
        page->GetEventHandler()->ProcessEvent(event);
    }
    std::vector<CZelvanObject*> PageObjects() const
    {
        return std::vector<CZelvanObject*>(m_item->Page.Objects.begin(), m_item->Page.Objects.end());
    }
};
} // namespace

TEST_F(FormWizard, NextAndBackFollowTheStartChoice)
{
    const struct
    {
        int choice;
        std::string forward;   // pages shown by Next from page 1
        std::string back;      // then by Back from the finish page
    } cases[] = {
        {0, "1234F", "4321"},
        {1, "134F", "4321"},
        {2, "1F", "4321"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.choice);
        std::string forward, back;
        EXPECT_FALSE(RunWizard([&](CFormWizard* wizard) {
            WizardStartChoice(wizard, c.choice);
            forward += WizardPageName(wizard);
            while (WizardPageName(wizard) != 'F')
            {
                WizardNext(wizard);
                forward += WizardPageName(wizard);
            }
            while (WizardPageName(wizard) != '1')
            {
                WizardBack(wizard);
                back += WizardPageName(wizard);
            }
            return WizardCancel(wizard);
        }));
        EXPECT_EQ(forward, c.forward);
        EXPECT_EQ(back, c.back);
    }
    // Blank and finished: the form stays as drawn, with the preset action
    // (the runs above left the settings page, which wrote into the form).
    m_form->Action = "mailto:yourname@yourdomain.com";
    const std::vector<CZelvanObject*> before = PageObjects();
    EXPECT_TRUE(RunWizard([](CFormWizard* wizard) {
        WizardStartChoice(wizard, 2);
        WizardNext(wizard);
        return WizardFinish(wizard);
    }));
    EXPECT_EQ(PageObjects(), before);
    EXPECT_EQ(m_form->Rect, wxRect(20, 30, 150, 60));
    EXPECT_EQ(m_form->Action, "mailto:yourname@yourdomain.com");
    EXPECT_TRUE(m_form->MemberIds.IsEmpty());
}

TEST_F(FormWizard, APickedTemplateIsAppliedOnceWhenTheControlListIsNextShown)
{
    EXPECT_FALSE(RunWizard([&](CFormWizard* wizard) {
        CFormWizardPage3* list = wizard->m_page3;
        // From a template without a pick: an empty list.
        WizardNext(wizard);
        WizardNext(wizard);
        EXPECT_TRUE(Listed(list).empty());
        // A pick, then back to the start and on with the wizard: applied.
        WizardBack(wizard);
        WizardPickTemplate(wizard, "Twin", 1);
        EXPECT_EQ(wizard->m_page2->m_chosenTitle, "Twin");
        WizardBack(wizard);
        WizardStartChoice(wizard, 1);
        WizardNext(wizard);
        EXPECT_EQ(WizardPageName(wizard), '3');
        EXPECT_EQ(Listed(list), (std::vector<std::string>{"Editbox|First twin"}));
        EXPECT_TRUE(wizard->m_page2->m_chosenTitle.empty());
        EXPECT_EQ(m_form->FormName, "first");
        EXPECT_EQ(m_form->Method, 1);
        // Back and forward without a new pick keeps the user's edits.
        Select(list, 0);
        ClickButton(list, 11045);
        WizardBack(wizard);
        WizardNext(wizard);
        EXPECT_TRUE(Listed(list).empty());
        // A new pick replaces the list and the processing code.
        WizardBack(wizard);
        WizardPickTemplate(wizard, "Everything");
        WizardNext(wizard);
        const std::vector<std::string> applied = Listed(list);
        EXPECT_EQ(applied.size(), 12u);
        EXPECT_EQ(applied.empty() ? std::string() : applied[0], "Label|Größe & Farbe");
        EXPECT_EQ(list->m_processingCode, wxString::FromUTF8("<?php echo 'zwei: Grüße'; ?>"));
        EXPECT_EQ(m_form->Action, "<?php echo basename(__FILE__); ?>");
        return WizardCancel(wizard);
    }));
}

TEST_F(FormWizard, ThePreviewShowsThePickedTemplateOnly)
{
    FormWizardImageHandlers();
    EXPECT_FALSE(RunWizard([&](CFormWizard* wizard) {
        WizardNext(wizard);
        wxPreviewBox* box = wizard->m_page2->m_previewBox;
        EXPECT_EQ(box->GetSize(), wxSize(200, 200));
        const struct
        {
            const char* title;
            bool shown;
            wxSize size;
        } cases[] = {
            {"Q & A", true, {198, 49}},   // wider than the box: the box's width less 2
            {"twin", true, {49, 198}},    // taller: the box's height less 2
            // No picture: the box is emptied rather than showing the last one.
            {"Everything", false, {}},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.title);
            WizardPickTemplate(wizard, wxString::FromUTF8(c.title));
            EXPECT_EQ(box->GetBitmap().IsOk(), c.shown);
            if (c.shown)
                EXPECT_EQ(box->GetBitmap().GetSize(), c.size);
        }
        return WizardCancel(wizard);
    }));
}

TEST_F(FormWizard, TheControlListAddsRemovesMovesAndRelabelsRows)
{
    CFormWizard wizard(m_frame, 10145, wxDefaultPosition);
    wizard.m_targetForm = m_form;
    CFormWizardPage3* page = wizard.m_page3;
    using Rows = std::vector<std::string>;

    // Each add lands below the selected row and is selected, so that rows
    // added one after another keep their order; push buttons and hidden
    // fields ask for no label; Cancel in either dialog adds nothing.
    wxTEST_DIALOG(page->AddControl(16005), TypeLabel("Name:"));
    EXPECT_EQ(Listed(page), (Rows{"Editbox|Name:"}));
    page->AddControl(12122);
    EXPECT_EQ(Listed(page), (Rows{"Editbox|Name:", "SubmitButton|"}));
    EXPECT_EQ(page->GetSelectedRow(), 1);
    Select(page, 0);
    wxTEST_DIALOG(page->AddControl(16008), TypeLabel("Red"));
    EXPECT_EQ(Listed(page), (Rows{"Editbox|Name:", "RadioButton|Red", "SubmitButton|"}));
    EXPECT_EQ(page->GetSelectedRow(), 1);
    wxTEST_DIALOG(page->AddControl(16006), TypeLabel("ignored", wxID_CANCEL));
    wxTEST_DIALOG(page->AddControl(12124), AnswerDialog<CAddFieldDlg>(wxID_CANCEL));
    EXPECT_EQ(Listed(page).size(), 3u);
    wxTEST_DIALOG(page->AddControl(12124), AnswerDialog<CAddFieldDlg>(wxID_OK, [](CAddFieldDlg* dialog) {
                      EXPECT_EQ(dialog->GetId(), 10041);
                      EXPECT_EQ(dialog->GetTitle(), "Add Hidden Field");
                      FirstTextBox(dialog, 0)->ChangeValue("token");
                      FirstTextBox(dialog, 1)->ChangeValue("a|b");
                  }));
    page->AddControl(12123);
    EXPECT_EQ(Listed(page), (Rows{"Editbox|Name:", "RadioButton|Red", "HiddenField|", "ResetButton|", "SubmitButton|"}));
    const auto* hidden = wxDynamicCast(page->m_rows[2].Object, CWebHiddenField);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(hidden->FieldName, "token");
    EXPECT_EQ(hidden->FieldValue, "a|b");
    const auto* reset = wxDynamicCast(page->m_rows[3].Object, CWebButton);
    EXPECT_EQ(reset->value, "Reset");
    EXPECT_EQ(reset->state, CWebButton::TypeReset);
    EXPECT_EQ(static_cast<CWebButton*>(page->m_rows[4].Object)->state, CWebButton::TypeSubmit);
    EXPECT_EQ(static_cast<CWebButton*>(page->m_rows[4].Object)->value, "Submit");
    for (const CFormControlRow& row : page->m_rows)
        EXPECT_EQ(row.Object->PageItem, m_item);

    // A radio button joins the first radio button's group; the first one
    // gets "NewGroup".
    EXPECT_EQ(static_cast<CWebButton*>(page->m_rows[1].Object)->inputName, "NewGroup");
    static_cast<CWebButton*>(page->m_rows[1].Object)->inputName = "colours";
    wxTEST_DIALOG(page->AddControl(16008), TypeLabel("Blue"));
    EXPECT_EQ(static_cast<CWebButton*>(page->m_rows[4].Object)->inputName, "colours");

    // Moves take the texts and the object along, and the selection.
    CZelvanObject* blue = page->m_rows[4].Object;
    const struct
    {
        int button;
        long selected;
        long after;       // the selection afterwards
        long blueAt;      // where the blue radio button is
    } moves[] = {
        {11153, 4, 3, 3},   // up
        {11153, 0, 0, 3},   // up on the first row: nothing
        {11154, 3, 4, 4},   // down
        {11154, 5, 5, 4},   // down on the last row: nothing
    };
    for (const auto& m : moves)
    {
        SCOPED_TRACE(m.selected);
        Select(page, m.selected);
        ClickButton(page, m.button);
        EXPECT_EQ(page->GetSelectedRow(), m.after);
        EXPECT_EQ(page->m_rows[static_cast<size_t>(m.blueAt)].Object, blue);
        EXPECT_EQ(Listed(page)[static_cast<size_t>(m.blueAt)], "RadioButton|Blue");
    }

    // Set Label changes the list's label only, on any row.
    Select(page, 2);
    wxTEST_DIALOG(ClickButton(page, 11089), TypeLabel("Secret"));
    EXPECT_EQ(Listed(page)[2], "HiddenField|Secret");
    EXPECT_EQ(page->m_rows[2].Object, hidden);
    EXPECT_EQ(hidden->FieldName, "token");

    // Remove deletes the selected row; without a selection nothing happens.
    Select(page, 0);
    ClickButton(page, 11045);
    EXPECT_EQ(Listed(page), (Rows{"RadioButton|Red", "HiddenField|Secret", "ResetButton|", "RadioButton|Blue",
                                  "SubmitButton|"}));
    page->m_controlList->SetItemState(page->GetSelectedRow(), 0, wxLIST_STATE_SELECTED);
    ClickButton(page, 11045);
    ClickButton(page, 11153);
    EXPECT_EQ(Listed(page).size(), 5u);
}

TEST_F(FormWizard, TheSettingsPageReadsAndWritesEachActionMode)
{
    CFormWizard wizard(m_frame, 10145, wxDefaultPosition);
    wizard.m_targetForm = m_form;
    CFormWizardPage4* page = wizard.m_page4;
    const wxString processor = "<?php echo basename(__FILE__); ?>";

    // First visit with the new form's mail action: the processor mode with
    // the placeholder address, POST and multipart fixed.
    Show(wizard, page);
    EXPECT_EQ(page->m_actionList->GetSelection(), 3);
    EXPECT_EQ(page->m_addressText->GetValue(), "yourname@yourdomain.com");
    EXPECT_EQ(page->m_subjectText->GetValue(), "");
    EXPECT_EQ(page->m_methodList->GetSelection(), 0);
    EXPECT_EQ(page->m_encodingBox->GetValue(), "multipart/form-data");
    EXPECT_FALSE(page->m_methodList->IsEnabled());
    EXPECT_FALSE(page->m_encodingBox->IsEnabled());
    EXPECT_TRUE(page->m_successText->IsEnabled());
    EXPECT_TRUE(page->m_errorButton->IsEnabled());

    // Each mode left with an address and a subject typed, from a form whose
    // processor was on; then read back on the next visit.
    const struct
    {
        int mode;
        const char* address;
        const char* action;
        bool processor;
        const char* label;     // the address label
        bool method, encoding, subject;
    } cases[] = {
        {0, "", "", false, "Email a&ddress:", true, true, false},
        {1, "me@example.com", "mailto:me@example.com?subject=Gr%C3%BC%C3%9Fe%20%26%20more%3F", false,
         "Email a&ddress:", false, true, true},
        {2, "https://example.com/cgi-bin/form", "https://example.com/cgi-bin/form", false, "URL:", true, true, false},
        {3, "owner@example.com", "<?php echo basename(__FILE__); ?>", true, "Email a&ddress:", false, false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mode);
        m_form->EnableFormProcessor = true;
        m_form->Action = processor;
        Show(wizard, page);
        Choose(page->m_actionList, c.mode);
        EXPECT_EQ(page->m_addressLabel->GetLabel(), c.label);
        EXPECT_EQ(page->m_methodList->IsEnabled(), c.method);
        EXPECT_EQ(page->m_encodingBox->IsEnabled(), c.encoding);
        EXPECT_EQ(page->m_subjectText->IsEnabled(), c.subject);
        page->m_addressText->ChangeValue(c.address);
        page->m_subjectText->ChangeValue(wxString::FromUTF8("Grüße & more?"));
        static_cast<wxTextCtrl*>(page->FindWindow(11091))->ChangeValue("form_" + std::to_string(c.mode));
        if (c.mode != 3)
        {
            page->m_methodList->SetSelection(1);
            page->m_encodingBox->SetValue("text/typed");
        }
        Leave(wizard, page);
        EXPECT_EQ(m_form->Action, wxString::FromUTF8(c.action));
        EXPECT_EQ(m_form->EnableFormProcessor, c.processor);
        EXPECT_EQ(m_form->FormName, "form_" + std::to_string(c.mode));
        EXPECT_EQ(m_form->Method, c.mode == 3 ? 0 : 1);
        EXPECT_EQ(m_form->EncodingType, c.mode == 3 ? "multipart/form-data" : "text/typed");
        if (c.mode == 3)
        {
            EXPECT_EQ(m_form->EmailAddress, "owner@example.com");
            EXPECT_EQ(m_form->Subject, wxString::FromUTF8("Grüße & more?"));
        }
        // Read back: a mail action keeps the mode the page had.
        if (c.mode != 1)
            page->m_actionMode = (c.mode + 1) % 4;
        page->m_subject.clear();
        Show(wizard, page);
        EXPECT_EQ(page->m_actionList->GetSelection(), c.mode);
        EXPECT_EQ(page->m_addressText->GetValue(), c.address);
        if (c.subject)
            EXPECT_EQ(page->m_subjectText->GetValue(), wxString::FromUTF8("Grüße & more?"));
    }

    // A mail link without a subject ends after the address; leaving the
    // processor for it switches the processor off.
    Choose(page->m_actionList, 1);
    page->m_subjectText->ChangeValue("");
    Leave(wizard, page);
    EXPECT_EQ(m_form->Action, "mailto:owner@example.com");
    EXPECT_FALSE(m_form->EnableFormProcessor);
}

TEST_F(FormWizard, TheSuccessAndErrorPagesArePickedFromTheSite)
{
    CFormWizard wizard(m_frame, 10145, wxDefaultPosition);
    wizard.m_targetForm = m_form;
    CFormWizardPage4* page = wizard.m_page4;
    Show(wizard, page);
    const struct
    {
        int button;
        int answer;
        bool choose;
        const char* link;
    } cases[] = {
        {11090, wxID_OK, true, "smartlink://page%05d"},
        {11003, wxID_CANCEL, true, ""},
        {11003, wxID_OK, false, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.button);
        CZelvanPageItem* thanks = m_thanks;
        wxTEST_DIALOG(ClickButton(page, c.button),
                      AnswerDialog<CSelectPageDlg>(c.answer, [&](CSelectPageDlg* dialog) {
                          EXPECT_EQ(dialog->GetId(), 10107);
                          EXPECT_EQ(dialog->GetTitle(), "Select Page");
                          EXPECT_EQ(dialog->m_Document, &m_doc);
                          if (c.choose)
                              dialog->m_SelectedItem = thanks;
                      }));
    }
    const wxString link = wxString::Format("smartlink://page%05d", m_thanks->PageID);
    EXPECT_EQ(page->m_successPage, link);
    EXPECT_EQ(page->m_errorPage, "");
    EXPECT_EQ(page->m_successText->GetValue(), "./thanks.html");
    Leave(wizard, page);
    EXPECT_EQ(m_form->SuccessPage, link);

    // The next visit shows it again, and the picker is preset with the page.
    page->m_successPage.clear();
    Show(wizard, page);
    EXPECT_EQ(page->m_successText->GetValue(), "./thanks.html");
    wxTEST_DIALOG(ClickButton(page, 11090), AnswerDialog<CSelectPageDlg>(wxID_CANCEL, [&](CSelectPageDlg* dialog) {
                      EXPECT_EQ(dialog->m_PageName, wxString::Format("page%05d", m_thanks->PageID));
                  }));
}

TEST_F(FormWizard, FinishingLaysTheRowsIntoTheForm)
{
    // The labels are measured in the page's default font: Arial 10.
    const wxFont font(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial");
    CTextMeasurer measurer;
    auto extent = [&](const char* text) { return measurer.GetTextExtent(wxString::FromUTF8(text), font); };
    const wxSize name = extent("Name:");
    const wxSize address = extent("Your postal address:");
    const wxSize section = extent("About you, in a few words of your own choosing");
    const wxSize hiddenLabel = extent("A hidden label that is longer than the others");
    ASSERT_GT(address.x, name.x);
    ASSERT_GT(hiddenLabel.x, address.x);
    const int rowHeight = std::max(20, name.y);

    struct Row
    {
        int id;
        const char* label;
    };
    struct Placed
    {
        const char* type;   // "Text" for a label
        wxRect rect;
    };
    const int L = 20, T = 30;
    struct Case
    {
        const char* name;
        std::vector<Row> rows;
        const char* code;
        std::vector<Placed> placed;
        wxRect form;
        std::vector<const char*> hidden;
    };
    const int fieldLeft = L + address.x + 25;
    const int hiddenLeft = L + hiddenLabel.x + 25;
    const Case cases[] = {
        {"nothing", {}, "", {}, {L, T, 150, 60}, {}},
        {"processing code only", {}, "<?php /* code */ ?>", {{"Html", {L + 150 + 4, T, 105, 100}}}, {L, T, 150, 60}, {}},
        {"hidden fields only", {{12124, ""}, {12124, "x"}}, "", {}, {L, T, 150, 60}, {"f0|v\\|0", "f1|v\\|1"}},
        // Two edit boxes share the left edge of the longer label; the text
        // area widens and deepens the form; a submit button without a label
        // stands at the same edge.
        {"labels and controls",
         {{16005, "Name:"}, {16005, "Your postal address:"}, {16006, "Name:"}, {12122, ""}},
         "",
         {{"Text", {L + 10, T + 15, address.x + 10, rowHeight}},
          {"Editbox", {fieldLeft, T + 15, 200, 25}},
          {"Text", {L + 10, T + 45, address.x + 10, rowHeight}},
          {"Editbox", {fieldLeft, T + 45, 200, 25}},
          {"Text", {L + 10, T + 75, address.x + 10, rowHeight}},
          {"TextArea", {fieldLeft, T + 75, 200, 100}},
          {"Button", {fieldLeft, T + 180, 96, 25}}},
         {L, T, address.x + 25 + 200 + 20, 180 + 25 + 20},
         {}},
        // A label row's longer text neither moves the controls nor sets the
        // form's height; a wide one widens the form; an empty one leaves a
        // gap. A hidden field's label counts in the label column.
        {"label rows and a labelled hidden field",
         {{11039, "About you, in a few words of your own choosing"},
          {16005, "Name:"},
          {11039, ""},
          {12124, "A hidden label that is longer than the others"},
          {16007, "Name:"}},
         "<p>snippet</p>",
         {{"Text", {L + 10, T + 15, section.x + 10, rowHeight}},
          {"Text", {L + 10, T + 15 + rowHeight + 5, hiddenLabel.x + 10, rowHeight}},
          {"Editbox", {hiddenLeft, T + 15 + rowHeight + 5, 200, 25}},
          {"Text", {L + 10, T + 15 + rowHeight + 5 + 30 + rowHeight + 5, hiddenLabel.x + 10, rowHeight}},
          {"Checkbox", {hiddenLeft, T + 15 + rowHeight + 5 + 30 + rowHeight + 5, CWebButton::ChoiceSize, CWebButton::ChoiceSize}},
          {"Html", {L + std::max(section.x + 25, hiddenLabel.x + 25 + 200 + 20) + 4, T, 105, 100}}},
         {L, T, std::max(section.x + 25, hiddenLabel.x + 25 + 200 + 20),
          std::max(60, 15 + rowHeight + 5 + 30 + rowHeight + 5 + 20 + 20)},
         {"f3|v\\|3"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_form->Rect = wxRect(L, T, 150, 60);
        CFormWizard wizard(m_frame, 10145, wxDefaultPosition);
        wizard.m_targetForm = m_form;
        int index = 0;
        for (const Row& row : c.rows)
        {
            CFormControlRow made(row.id, wxString::FromUTF8(row.label));
            if (auto* hidden = wxDynamicCast(made.Object, CWebHiddenField))
            {
                hidden->FieldName = wxString::Format("f%d", index);
                hidden->FieldValue = wxString::Format("v|%d", index);
            }
            made.AttachTo(*m_form);
            wizard.m_page3->m_rows.push_back(made);
            ++index;
        }
        wizard.m_page3->m_processingCode = c.code;
        const size_t before = m_item->Page.Objects.size();
        wizard.OnWizardFinish();
        EXPECT_TRUE(wizard.m_page3->m_rows.empty());

        std::vector<CZelvanObject*> added(m_item->Page.Objects.begin() + static_cast<std::ptrdiff_t>(before),
                                          m_item->Page.Objects.end());
        ASSERT_EQ(added.size(), c.placed.size());
        std::vector<int> members;
        for (size_t i = 0; i < added.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(added[i]->GetName(), c.placed[i].type);
            EXPECT_EQ(added[i]->Rect, c.placed[i].rect);
            EXPECT_NE(added[i]->ObjectID, -1);
            EXPECT_FALSE(added[i]->Name.empty());
            if (auto* snippet = wxDynamicCast(added[i], CWebHtml))
            {
                EXPECT_EQ(snippet->Description, "Form Processor");
                EXPECT_EQ(snippet->Type, 2);
                EXPECT_EQ(snippet->HTML, c.code);
                EXPECT_EQ(snippet->ContainerID, -1);
                continue;
            }
            EXPECT_EQ(added[i]->ContainerID, m_form->ObjectID);
            members.push_back(added[i]->ObjectID);
        }
        EXPECT_EQ(std::vector<int>(m_form->MemberIds.begin(), m_form->MemberIds.end()), members);
        EXPECT_EQ(m_form->Rect, c.form);
        EXPECT_EQ(std::vector<wxString>(m_form->HiddenFields.begin(), m_form->HiddenFields.end()),
                  std::vector<wxString>(c.hidden.begin(), c.hidden.end()));
        // The labels carry their text.
        for (CZelvanObject* object : added)
            if (auto* text = wxDynamicCast(object, CWebText))
                EXPECT_FALSE(text->Buffer().GetText().empty());

        // Take everything back for the next case.
        for (CZelvanObject* object : added)
        {
            m_doc.Remove(m_item, object);
            delete object;
        }
        m_form->MemberIds.Clear();
        m_form->HiddenFields.Clear();
    }
}

// Enter in the label dialog presses OK: the text box hands Enter to the
// dialog and OK is its default button.
TEST_F(FormWizard, EnterInTheLabelDialogPressesOk)
{
    CFormWizard wizard(m_frame, 10145, wxDefaultPosition);
    wizard.m_targetForm = m_form;
    CFormWizardPage3* page = wizard.m_page3;
    wxTEST_DIALOG(page->AddControl(CFormControlRow::EditboxId), AnswerDialog<CLabelDlg>(wxID_CANCEL, [](CLabelDlg* dialog) {
                      EXPECT_EQ(dialog->GetDefaultItem(), dialog->FindWindow(wxID_OK));
                      wxTextCtrl* text = FirstTextBox(dialog);
                      ASSERT_NE(text, nullptr);
                      EXPECT_TRUE(text->HasFlag(wxTE_PROCESS_ENTER));
                      text->ChangeValue("Typed");
                      bool pressed = false;
                      dialog->Bind(
                          wxEVT_BUTTON,
                          [&pressed](wxCommandEvent& event) {
                              pressed = true;
                              event.Skip();
                          },
                          wxID_OK);
                      wxCommandEvent enter(wxEVT_TEXT_ENTER, text->GetId());
                      enter.SetEventObject(text);
                      enter.SetString(text->GetValue());
                      text->GetEventHandler()->ProcessEvent(enter);
                      EXPECT_TRUE(pressed);
                      // OK's work was done: the label was taken.
                      EXPECT_EQ(dialog->m_label, "Typed");
                  }));
}

// The control list's columns are as wide as their longest text.
TEST_F(FormWizard, TheControlListColumnsHoldTheirLongestText)
{
    CFormWizard wizard(m_frame, 10145, wxDefaultPosition);
    wizard.m_targetForm = m_form;
    CFormWizardPage3* page = wizard.m_page3;
    wxTEST_DIALOG(page->AddControl(CFormControlRow::FileUploadId), TypeLabel("Please attach your letter of application:"));
    wxTEST_DIALOG(page->AddControl(CFormControlRow::CheckboxId), TypeLabel("Subject"));
    page->AddControl(CFormControlRow::SubmitButtonId);
    wxListCtrl* list = page->m_controlList;
    ASSERT_EQ(list->GetItemCount(), 3);
    for (int column = 0; column < 2; ++column)
    {
        SCOPED_TRACE(column);
        wxListItem header;
        header.SetMask(wxLIST_MASK_TEXT);
        ASSERT_TRUE(list->GetColumn(column, header));
        std::vector<wxString> texts = {header.GetText()};
        for (int row = 0; row < list->GetItemCount(); ++row)
            texts.push_back(list->GetItemText(row, column));
        for (const wxString& text : texts)
            EXPECT_GE(list->GetColumnWidth(column), list->GetTextExtent(text).x + 4) << text;
    }
}
