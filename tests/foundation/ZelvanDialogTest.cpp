#include "support/TestSupport.h"

#include "foundation/DialogFunctions.h"
#include "foundation/ZelvanDialog.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>

namespace
{
const int SharedId = 12294;

// A frame that counts the button clicks with SharedId that reach it.
class CountingFrame : public wxFrame
{
public:
    CountingFrame()
        : wxFrame(nullptr, wxID_ANY, "Frame")
    {
        Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++clicks; }, SharedId);
    }
    int clicks = 0;
};

// A field inside a group box, and a button whose id the parent also handles.
class SampleDlg : public CZelvanDialog
{
public:
    explicit SampleDlg(wxWindow* parent) { Create(parent, wxID_ANY, "Sample", wxDefaultPosition, wxDefaultSize,
                                                  wxDEFAULT_DIALOG_STYLE); }

    void CreateControls() override
    {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Group");
        sizer->Add(group, 1, wxEXPAND | wxALL, 5);
        text = new wxTextCtrl(group->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                              wxSize(300, -1), 0, wxGenericValidator(&field));
        group->Add(text, 0, wxALL, 5);
        group->Add(new wxButton(group->GetStaticBox(), SharedId, "Settings..."), 0, wxALL, 5);
        AddStandardButtons(this, sizer, 0);
        SetSizer(sizer);
    }

    wxString field;
    wxTextCtrl* text = nullptr;
};
}

TEST(ZelvanDialog, CreatesBuildsFitsAndKeepsItsEventsToItself)
{
    REQUIRE_DISPLAY();
    auto* frame = new CountingFrame;
    {
        SampleDlg dialog(frame);
        ASSERT_NE(dialog.text, nullptr);
        EXPECT_EQ(dialog.GetName(), "dialog");
        // Fitted to the sizer, which cannot be made smaller.
        EXPECT_GE(dialog.GetClientSize().x, dialog.GetSizer()->GetMinSize().x);
        EXPECT_GE(dialog.GetClientSize().y, dialog.GetSizer()->GetMinSize().y);
        EXPECT_NE(dialog.GetMinSize(), wxDefaultSize);

        // Bound fields reach controls inside group boxes, and come back.
        dialog.field = "in";
        ASSERT_TRUE(dialog.TransferDataToWindow());
        EXPECT_EQ(dialog.text->GetValue(), "in");
        dialog.text->ChangeValue("out");
        ASSERT_TRUE(dialog.TransferDataFromWindow());
        EXPECT_EQ(dialog.field, "out");

        // A click the dialog does not handle stops at the dialog.
        wxWindow* button = dialog.FindWindow(SharedId);
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, SharedId);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(frame->clicks, 0);
    }
    frame->Destroy();
}
