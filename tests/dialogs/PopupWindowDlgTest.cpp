// The popup window settings: which control carries which value, and where
// the controls stand.
#include "support/TestSupport.h"

#include "dialogs/DialogTestSupport.h"
#include "dialogs/PopupWindowDlg.h"

#include <wx/app.h>

#include <wx/checkbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <memory>

namespace
{
// The control created right after the label, inside the group boxes.
wxWindow* PopupControlAfter(wxDialog& dialog, const wxString& label)
{
    // The text boxes have no label of their own, so they are found by position. Child lists keep
    // the order of creation, and the child after the text "&Left:" is its box. Labels are compared
    // with the ampersand, which GetLabel keeps. Null means that no box has the label or that
    // nothing follows it.
    for (wxWindow* box : dialog.GetChildren())
    {
        if (!wxDynamicCast(box, wxStaticBox))
            continue;
        const wxWindowList& children = box->GetChildren();
        for (auto it = children.begin(); it != children.end(); ++it)
        {
            if (wxDynamicCast(*it, wxStaticText) && (*it)->GetLabel() == label)
                return ++it == children.end() ? nullptr : *it;
        }
    }
    return nullptr;
}

// A check box carries its own label, so no neighbour is needed here.
wxCheckBox* PopupCheckBox(wxDialog& dialog, const wxString& label)
{
    for (wxWindow* box : dialog.GetChildren())
        for (wxWindow* child : box->GetChildren())
            if (auto* check = wxDynamicCast(child, wxCheckBox); check && check->GetLabel() == label)
                return check;
    return nullptr;
}
} // namespace

TEST(PopupWindowSettings, EachTextBoxCarriesItsOwnValue)
{
    REQUIRE_DISPLAY();
    struct Case
    {
        const char* label;
        // A pointer to the member lets one table drive both the writing before the dialog is shown
        // and the reading after OK.
        wxString CPopupWindowDlg::*member;
        const char* typed;
    };
    // The typed values include a word, a percentage and markup characters: the boxes must hand
    // back what was typed, without turning it into numbers or escaping it.
    const Case cases[] = {{"&Left:", &CPopupWindowDlg::m_strLeft, "10"},
                          {"&Top:", &CPopupWindowDlg::m_strTop, "auto"},
                          {"&Width:", &CPopupWindowDlg::m_strWidth, "50%"},
                          {"&Height:", &CPopupWindowDlg::m_strHeight, "<b>&\"x\""}};

    CPopupWindowDlg dialog(nullptr, 10033, "Popup Window Settings");
    // Each member gets a different text, so two boxes bound to each other's members would be
    // noticed.
    for (const Case& c : cases)
        dialog.*(c.member) = wxString("in ") + c.label;
    ShowValues(&dialog);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        auto* text = wxDynamicCast(PopupControlAfter(dialog, c.label), wxTextCtrl);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetValue(), wxString("in ") + c.label);
        // The expected width is 50 dialog units, converted by the dialog itself because the size
        // of a unit depends on its font.
        EXPECT_EQ(text->GetSize().x, dialog.ConvertDialogToPixels(wxSize(50, -1)).x);
        text->SetValue(c.typed);
    }
    // OK is pressed once, after all four boxes were filled, so the values are checked in a loop of
    // their own.
    Press(&dialog, wxID_OK);
    for (const Case& c : cases)
        EXPECT_EQ(dialog.*(c.member), c.typed) << c.label;

    // Cancel keeps the members whatever the boxes show.
    ShowValues(&dialog);
    wxDynamicCast(PopupControlAfter(dialog, "&Left:"), wxTextCtrl)->SetValue("999");
    Press(&dialog, wxID_CANCEL);
    // The value from the earlier OK, not the 999 left in the box.
    EXPECT_EQ(dialog.m_strLeft, "10");
}

TEST(PopupWindowSettings, ControlsStandInTheirGrids)
{
    REQUIRE_DISPLAY();
    CPopupWindowDlg dialog(nullptr, 10033, "Popup Window Settings");
    EXPECT_EQ(dialog.GetId(), 10033);
    // Keeps command events of the controls from travelling on to the dialog's parent.
    EXPECT_TRUE(dialog.HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
    // The dialog is shown and pending events are handled first, so that the positions are read
    // after the layout.
    dialog.Show();
    wxYield();

    // For a label such as "&Left:" this gives the place of the text box after it, not of the
    // label. Screen coordinates are used because the controls have different parents. The point
    // (-1, -1) stands for a control that was not found.
    auto at = [&](const wxString& label) {
        wxWindow* window = PopupCheckBox(dialog, label);
        if (!window)
            window = PopupControlAfter(dialog, label);
        return window ? window->GetScreenPosition() : wxPoint(-1, -1);
    };
    // Pairs on one row: first left of second. Pairs in one column: first
    // above second.
    struct Pair
    {
        const char* first;
        const char* second;
        bool sameRow;
    };
    const Pair pairs[] = {{"&Left:", "&Width:", true},     {"&Top:", "&Height:", true},
                          {"&Left:", "&Top:", false},      {"&Width:", "&Height:", false},
                          {"&Menu Bar", "&Status Bar", true}, {"Scroll&bars", "T&ool Bar", true},
                          {"Lo&cation Bar", "&Resizable", true}, {"&Menu Bar", "Scroll&bars", false},
                          {"Scroll&bars", "Lo&cation Bar", false}, {"&Status Bar", "T&ool Bar", false},
                          {"T&ool Bar", "&Resizable", false}};
    for (const Pair& p : pairs)
    {
        SCOPED_TRACE(wxString(p.first) + " / " + p.second);
        const wxPoint a = at(p.first);
        const wxPoint b = at(p.second);
        ASSERT_NE(a, wxPoint(-1, -1));
        ASSERT_NE(b, wxPoint(-1, -1));
        if (p.sameRow)
        {
            // Two pixels of difference are allowed, as controls in one row or column need not line
            // up exactly.
            EXPECT_NEAR(a.y, b.y, 2);
            EXPECT_LT(a.x, b.x);
        }
        else
        {
            EXPECT_NEAR(a.x, b.x, 2);
            EXPECT_LT(a.y, b.y);
        }
    }
    // The options box stands under the size box.
    EXPECT_LT(at("&Height:").y, at("&Menu Bar").y);
    EXPECT_NE(dialog.FindWindow(wxID_OK), nullptr);
    EXPECT_NE(dialog.FindWindow(wxID_CANCEL), nullptr);
}

TEST(PopupWindowSettings, DefaultConstructionMakesNoWindowAndEmptyTexts)
{
    // No display is asked for, since neither way of construction used here creates a window.
    CPopupWindowDlg dialog;
    EXPECT_FALSE(dialog.GetHandle());
    for (const wxString* text : {&dialog.m_strLeft, &dialog.m_strTop, &dialog.m_strWidth, &dialog.m_strHeight})
        EXPECT_TRUE(text->empty());

    // It can be made by its class name, as a dialog.
    std::unique_ptr<wxObject> byName(wxCreateDynamicObject("CPopupWindowDlg"));
    // wxWidgets gives null for a class name it does not know. The caller owns the new object,
    // hence the unique_ptr.
    ASSERT_NE(byName, nullptr);
    EXPECT_TRUE(byName->IsKindOf(wxCLASSINFO(wxDialog)));
    EXPECT_NE(dynamic_cast<CPopupWindowDlg*>(byName.get()), nullptr);
}
