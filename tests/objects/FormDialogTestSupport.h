#pragma once

// Answers for the form dialogs under wxTEST_DIALOG. The hook returns before
// the dialog is shown, so the answer does what showing and closing would:
// the bound fields go into the controls, the test edits the controls, and on
// OK the controls go back into the fields.

#include "support/ControlEvents.h"
#include <gtest/gtest.h>

#include <wx/testing.h>

#include <functional>

template <class Dialog>
class AnswerDialog : public wxExpectModalBase<Dialog, AnswerDialog<Dialog>>
{
public:
    using Edit = std::function<void(Dialog*)>;

    explicit AnswerDialog(int answer, Edit edit = Edit())
        : m_answer(answer)
        , m_edit(std::move(edit))
    {
    }

protected:
    int OnInvoked(Dialog* dialog) const override
    {
        dialog->TransferDataToWindow();
        if (m_edit)
            m_edit(dialog);
        if (m_answer == wxID_OK)
        {
            EXPECT_TRUE(dialog->Validate());
            EXPECT_TRUE(dialog->TransferDataFromWindow());
        }
        return m_answer;
    }

private:
    int m_answer;
    Edit m_edit;
};

// Picks a choice in a read-only combo box as the user would: the selection
// changes and the selection event reaches the dialog.
template <class Control>
void PickChoice(Control* control, int index)
{
    control->SetSelection(index);
    wxCommandEvent event(wxEVT_COMBOBOX, control->GetId());
    event.SetEventObject(control);
    event.SetInt(index);
    control->GetEventHandler()->ProcessEvent(event);
}

