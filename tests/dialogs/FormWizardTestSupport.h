#pragma once

// Running the form wizard in a test: the modal run answered by a script that
// presses the wizard's buttons as the user would, a page with a form on a
// shown canvas, and the templates read from the tests' data folder.

#include "dialogs/FormWizard.h"
#include "dialogs/FormWizardFinish.h"
#include "dialogs/FormWizardPage1.h"
#include "dialogs/FormWizardPage2.h"
#include "dialogs/FormWizardPage3.h"
#include "dialogs/FormWizardPage4.h"
#include "dialogs/LabelDlg.h"
#include "editor/ToolTestSupport.h"
#include "imaging/ImagingSettings.h"
#include "objects/FormDialogTestSupport.h"
#include "objects/forms/WebForm.h"
#include "support/ControlEvents.h"

#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>

// The script answers the wizard's modal run: it presses buttons and returns
// what the run ends with (the wizard's return code after Finish or Cancel).
class DriveWizard : public wxExpectModalBase<CFormWizard, DriveWizard>
{
public:
    using Script = std::function<int(CFormWizard*)>;
    explicit DriveWizard(Script script) : m_script(std::move(script)) {}

protected:
    int OnInvoked(CFormWizard* wizard) const override { return m_script(wizard); }

private:
    Script m_script;
};

inline void WizardNext(CFormWizard* wizard)
{
    ClickButton(wizard, wxID_FORWARD);
}

inline void WizardBack(CFormWizard* wizard)
{
    ClickButton(wizard, wxID_BACKWARD);
}

// Next on the last page, or Cancel: the run's answer.
inline int WizardFinish(CFormWizard* wizard)
{
    WizardNext(wizard);
    return wizard->GetReturnCode();
}

inline int WizardCancel(CFormWizard* wizard)
{
    ClickButton(wizard, wxID_CANCEL);
    return wizard->GetReturnCode();
}

// "1" to "4" or "F" for the page shown.
inline char WizardPageName(CFormWizard* wizard)
{
    wxWizardPage* page = wizard->GetCurrentPage();
    if (page == wizard->m_page1)
        return '1';
    if (page == wizard->m_page2)
        return '2';
    if (page == wizard->m_page3)
        return '3';
    if (page == wizard->m_page4)
        return '4';
    if (page == wizard->m_finish)
        return 'F';
    return '?';
}

// Selects a start choice as a click on its radio button does.
inline void WizardStartChoice(CFormWizard* wizard, int choice)
{
    const int ids[] = {11088, 11157, 11158};
    auto* button = wxDynamicCast(wizard->m_page1->FindWindow(ids[choice]), wxRadioButton);
    ASSERT_NE(button, nullptr);
    button->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, ids[choice]);
    event.SetEventObject(button);
    event.SetInt(1);
    button->GetEventHandler()->ProcessEvent(event);
}

// Picks the template list's line with that text as a click does.
inline void WizardPickTemplate(CFormWizard* wizard, const wxString& title, int occurrence = 0)
{
    wxListBox* list = wizard->m_page2->m_templateList;
    int line = wxNOT_FOUND;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        if (list->GetString(i) == title && occurrence-- == 0)
        {
            line = static_cast<int>(i);
            break;
        }
    ASSERT_NE(line, wxNOT_FOUND) << title;
    list->SetSelection(line);
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(line);
    list->GetEventHandler()->ProcessEvent(event);
}

// The first text box of a dialog, for the label and field dialogs.
inline wxTextCtrl* FirstTextBox(wxWindow* window, int skip = 0)
{
    for (wxWindow* child : window->GetChildren())
        if (auto* text = wxDynamicCast(child, wxTextCtrl))
            if (skip-- == 0)
                return text;
    return nullptr;
}

// Answers the label dialog with the text typed (or Cancel).
inline AnswerDialog<CLabelDlg> TypeLabel(const wxString& text, int answer = wxID_OK)
{
    return AnswerDialog<CLabelDlg>(answer, [text](CLabelDlg* dialog) {
        EXPECT_EQ(dialog->GetId(), 10043);
        EXPECT_EQ(dialog->GetTitle(), "Set Control Label");
        FirstTextBox(dialog)->ChangeValue(text);
    });
}

// The picture readers the program installs when it starts.
inline void FormWizardImageHandlers()
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
}

inline wxString FormWizardFixtureFolder()
{
    return ORVELLE_TEST_DATA_DIR "/forms";
}

inline wxString FormWizardShippedFolder()
{
    return ORVELLE_TEST_DATA_DIR "/../../resources";
}

// A one-page site on a shown canvas with a form drawn at (20, 30), 150 by
// 60; the wizard reads the fixture templates.
class FormWizardSite : public ToolTest
{
protected:
    void SetUp() override
    {
        ToolTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_resources = CImagingSettings::ResourcesFolder;
        CImagingSettings::ResourcesFolder = &FormWizardFixtureFolder;
        wxString name = "thanks";
        m_thanks = m_doc.FindPageID(m_doc.AddPage(name, -1));
        m_form = new CWebForm(wxRect(20, 30, 150, 60));
        m_doc.Add(m_item, m_form);
        m_form->View = &m_view;
    }
    void TearDown() override
    {
        if (m_resources || m_form)
            CImagingSettings::ResourcesFolder = m_resources;
        ToolTest::TearDown();
    }

    // Runs a new wizard on the form with the script and the dialogs it opens
    // answered in order; finishing runs the finish step as the tool does.
    bool RunWizard(const DriveWizard::Script& script, std::vector<wxModalExpectation*> inner = {})
    {
        CFormWizard wizard(m_frame, 10145, wxDefaultPosition);
        wizard.m_targetForm = m_form;
        wxTestingModalHook hook(__FILE__, __LINE__, "RunWizard");
        DriveWizard drive(script);
        hook.AddExpectation(drive);
        for (wxModalExpectation* expectation : inner)
            hook.AddExpectation(*expectation);
        const bool finished = wizard.RunWizard(wizard.GetFirstPage());
        hook.CheckUnmetExpectations();
        if (finished)
            wizard.OnWizardFinish();
        return finished;
    }

    wxString (*m_resources)() = nullptr;
    CWebForm* m_form = nullptr;
    CZelvanPageItem* m_thanks = nullptr;
};
