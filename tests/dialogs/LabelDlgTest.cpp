/*
 * Checks the small dialog that asks for a form control's label. Each case presets m_label, lets
 * AnswerLabel act as the user inside wxTEST_DIALOG, and then compares what the box showed, the
 * result of ShowModal and the label left in the dialog.
 */
#include "support/TestSupport.h"

#include "dialogs/DialogTestSupport.h"
#include "dialogs/LabelDlg.h"

#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace
{
// Gives the first text control among the dialog's direct children, or null if there is none, which
// the caller has to check.
wxTextCtrl* LabelBox(wxDialog& dialog)
{
    for (wxWindow* child : dialog.GetChildren())
        if (auto* text = wxDynamicCast(child, wxTextCtrl))
            return text;
    return nullptr;
}

// Answers the label dialog as a user: what the box shows is recorded, the
// typed text (when given) replaces it, then the button is pressed.
class AnswerLabel : public wxExpectModalBase<CLabelDlg>
{
public:
    // The typed text and the place for the shown text belong to the caller and must outlive the
    // modal call. A null typed leaves the box alone.
    AnswerLabel(int answer, const wxString* typed, wxString& shown)
        : m_answer(answer)
        , m_typed(typed)
        , m_shown(shown)
    {
    }

protected:
    int OnInvoked(CLabelDlg* dialog) const override
    {
        // The hook steps in before the dialog is shown, so the preset is brought into the box
        // first; otherwise the text recorded below would not be it.
        ShowValues(dialog);
        wxTextCtrl* box = LabelBox(*dialog);
        EXPECT_NE(box, nullptr);
        if (box)
        {
            m_shown = box->GetValue();
            if (m_typed)
                box->SetValue(*m_typed);
        }
        Press(dialog, m_answer);
        return m_answer;
    }

private:
    int m_answer;
    const wxString* m_typed;
    wxString& m_shown;
};
} // namespace

TEST(LabelDlg, ReturnsThePresetTheTypedTextOrNothingOnCancel)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        const char* what;
        wxString preset;
        bool type;
        wxString typed;
        int answer;
        wxString expected;
    };
    const Case cases[] = {
        {"new field, OK without typing", "New Label", false, "", wxID_OK, "New Label"},
        {"editing a row, OK without typing", "E-mail:", false, "", wxID_OK, "E-mail:"},
        {"typed label", "New Label", true, wxString::FromUTF8("Jm\xc3\xa9no <b>& \"x\""), wxID_OK,
         wxString::FromUTF8("Jm\xc3\xa9no <b>& \"x\"")},
        {"empty label accepted", "New Label", true, "", wxID_OK, ""},
        {"blanks kept", "", true, "  a  ", wxID_OK, "  a  "},
        {"cancel keeps the preset", "Name:", true, "typed", wxID_CANCEL, "Name:"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CLabelDlg dialog(nullptr, wxID_ANY, "Set Control Label");
        dialog.m_label = c.preset;
        wxString shown;
        int result = 0;
        // A pointer tells typing nothing from typing an empty text: the "empty label accepted"
        // case passes the address of "", which clears the box.
        wxTEST_DIALOG(result = dialog.ShowModal(), AnswerLabel(c.answer, c.type ? &c.typed : nullptr, shown));
        EXPECT_EQ(result, c.answer);
        EXPECT_EQ(shown, c.preset);
        EXPECT_EQ(dialog.m_label, c.expected);
    }
}

TEST(LabelDlg, ExplainsTheLabel)
{
    REQUIRE_DISPLAY();
    CLabelDlg dialog(nullptr, wxID_ANY, "Set Control Label");
    EXPECT_EQ(dialog.m_label, "");
    // With this style, command events stop at the dialog instead of climbing on to its parent
    // window.
    EXPECT_TRUE(dialog.GetExtraStyle() & wxWS_EX_BLOCK_EVENTS);
    wxArrayString texts;
    for (wxWindow* child : dialog.GetChildren())
        if (auto* text = wxDynamicCast(child, wxStaticText))
            texts.Add(text->GetLabel());
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "This label will be displayed in front of the form control.");
    EXPECT_EQ(texts[1], "Label:");
    EXPECT_NE(dialog.FindWindow(wxID_OK), nullptr);
    EXPECT_NE(dialog.FindWindow(wxID_CANCEL), nullptr);
    // Created by class name as well.
    wxObject* made = wxCreateDynamicObject("CLabelDlg");
    ASSERT_NE(wxDynamicCast(made, CLabelDlg), nullptr);
    delete made;
}
