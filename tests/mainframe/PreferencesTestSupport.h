#pragma once

// Driving the Preferences sheet through the toolkit's modal-dialog hooks:
// the steps run on the sheet as the user would fill it, then the sheet ends
// with the answer. Showing and OK are played as the toolkit does them:
// fields into controls first, controls into fields on OK.

#include <gtest/gtest.h>

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/propdlg.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>
#include <vector>

#include "app/OptionsPage1.h"
#include "app/OptionsPage4.h"
#include "app/OptionsPage5.h"
#include "app/ZelvanApp.h"
#include "extensions/AddFileTypeDlg.h"

// The children of a window of one kind, in the order they were made.
template <class T>
std::vector<T*> ChildrenOfKind(wxWindow* parent)
{
    std::vector<T*> found;
    for (wxWindow* child : parent->GetChildren())
        if (T* typed = dynamic_cast<T*>(child))
            found.push_back(typed);
    return found;
}

// Runs the steps on a modal dialog of type T, then ends it with the answer;
// with OK the dialog's controls go into its fields first.
template <class T>
class DriveModal : public wxExpectModalBase<T>
{
public:
    DriveModal(std::function<void(T*)> steps, int answer) : m_steps(std::move(steps)), m_answer(answer) {}

protected:
    int OnInvoked(T* dialog) const override
    {
        dialog->TransferDataToWindow();
        m_steps(dialog);
        if (m_answer == wxID_OK)
        {
            EXPECT_TRUE(dialog->Validate());
            EXPECT_TRUE(dialog->TransferDataFromWindow());
        }
        return m_answer;
    }

private:
    std::function<void(T*)> m_steps;
    int m_answer;
};

using DriveSheet = DriveModal<wxPropertySheetDialog>;

// Types an extension and a folder into the file-type dialog and presses OK.
inline DriveModal<CAddFileTypeDlg> TypeFileType(const wxString& extension, const wxString& folder,
                                                const wxString& title, const wxString& shownExtension = wxString())
{
    return DriveModal<CAddFileTypeDlg>(
        [=](CAddFileTypeDlg* dialog) {
            EXPECT_EQ(dialog->GetTitle(), title);
            auto texts = ChildrenOfKind<wxTextCtrl>(dialog);
            EXPECT_EQ(texts.size(), 2u);
            if (texts.size() != 2)
                return;
            EXPECT_EQ(texts[0]->GetValue(), shownExtension);
            texts[0]->ChangeValue(extension);
            texts[1]->ChangeValue(folder);
        },
        wxID_OK);
}

// The pages of the sheet.
inline COptionsPage1* HtmlPage(wxPropertySheetDialog* sheet)
{
    return dynamic_cast<COptionsPage1*>(sheet->GetBookCtrl()->GetPage(0));
}
inline COptionsPage4* PublishPage(wxPropertySheetDialog* sheet)
{
    return dynamic_cast<COptionsPage4*>(sheet->GetBookCtrl()->GetPage(1));
}
inline COptionsPage5* MiscPage(wxPropertySheetDialog* sheet)
{
    return dynamic_cast<COptionsPage5*>(sheet->GetBookCtrl()->GetPage(2));
}

// A button of a page clicked as the user does.
inline void ClickPageButton(wxWindow* page, int id)
{
    wxWindow* button = page->FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

// The rows of the file-type list as "extension|folder".
inline std::vector<std::string> FileTypeRows(COptionsPage4* page)
{
    std::vector<std::string> rows;
    for (long row = 0; row < page->m_pFileTypesCtrl->GetItemCount(); ++row)
        rows.push_back(std::string((page->m_pFileTypesCtrl->GetItemText(row, 0) + "|" +
                                    page->m_pFileTypesCtrl->GetItemText(row, 1)).utf8_str()));
    return rows;
}

inline void SelectFileTypeRow(COptionsPage4* page, long row)
{
    page->m_pFileTypesCtrl->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}
