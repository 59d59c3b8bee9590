/*
 * Checks three user interface helpers against real wxWidgets objects: a button row for dialogs,
 * menu items built from picture data, and the refresh of a property grid's editor. Each test
 * builds its own windows or menu, calls the helper and reads the result back through the toolkit's
 * getters. They need a display, which REQUIRE_DISPLAY asks for before anything is created. Windows
 * made with new are released through Destroy on the top-level window, which takes its children
 * with it.
 */
#include "foundation/DialogFunctions.h"

#include "support/TestSupport.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

// The row is inspected twice: first as sizer items with their flags, borders and proportions, then
// as real positions after a layout. The second part catches settings that look right one by one
// but do not push the buttons to the right.
TEST(AddStandardButtons, AddsCancelThenOkAtTheRight)
{
    REQUIRE_DISPLAY();
    EXPECT_EQ(wxID_OK, 5100);
    EXPECT_EQ(wxID_CANCEL, 5101);

    for (int flags : {0, static_cast<int>(wxALL), static_cast<int>(wxLEFT | wxRIGHT | wxBOTTOM)})
    {
        SCOPED_TRACE(flags);
        wxDialog* dialog = new wxDialog(nullptr, wxID_ANY, "Dialog");
        wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
        dialog->SetSizer(sizer);
        sizer->Add(new wxTextCtrl(dialog, wxID_ANY, "content"), 0, wxALL | wxEXPAND, 5);

        AddStandardButtons(dialog, sizer, flags);

        ASSERT_EQ(sizer->GetItemCount(), 2u);
        wxSizerItem* rowItem = sizer->GetItem(1);
        ASSERT_TRUE(rowItem->IsSizer());
        // The caller's flags decide which sides of the row get a border, and wxEXPAND is added
        // even when they are 0. Without it the row would be only as wide as its contents, and the
        // stretching spacer would have no room to fill.
        EXPECT_EQ(rowItem->GetFlag(), flags | wxEXPAND);
        EXPECT_EQ(rowItem->GetBorder(), 5);
        EXPECT_EQ(rowItem->GetProportion(), 0);

        wxBoxSizer* row = wxDynamicCast(rowItem->GetSizer(), wxBoxSizer);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetOrientation(), wxHORIZONTAL);
        ASSERT_EQ(row->GetItemCount(), 3u);

        // The cast picks the overload that takes an index; a bare 0 could equally be a null window
        // or sizer pointer.
        wxSizerItem* spacer = row->GetItem(size_t(0));
        ASSERT_TRUE(spacer->IsSpacer());
        EXPECT_EQ(spacer->GetSpacer(), wxSize(5, 5));
        // The spacer is the only item in the row with a proportion above 0, so it takes all the
        // spare width and moves the buttons right.
        EXPECT_EQ(spacer->GetProportion(), 1);
        EXPECT_EQ(spacer->GetFlag(), wxALL | wxALIGN_CENTER_VERTICAL);
        EXPECT_EQ(spacer->GetBorder(), 5);

        // Cancel has no left border, since the spacer already brings its own. Expected in row
        // order, so index i here belongs to sizer item i + 1, after the spacer.
        const struct
        {
            int id;
            const char* label;
            int flag;
        } buttons[] = {
            {wxID_CANCEL, "Cancel", wxRIGHT | wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL},
            {wxID_OK, "OK", wxALL | wxALIGN_CENTER_VERTICAL},
        };
        for (size_t i = 0; i < 2; ++i)
        {
            wxSizerItem* item = row->GetItem(i + 1);
            wxButton* button = wxDynamicCast(item->GetWindow(), wxButton);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->GetId(), buttons[i].id);
            EXPECT_EQ(button->GetLabel(), buttons[i].label);
            EXPECT_EQ(button->GetParent(), dialog);
            EXPECT_EQ(button->GetName(), wxButtonNameStr);
            EXPECT_EQ(item->GetFlag(), buttons[i].flag);
            EXPECT_EQ(item->GetBorder(), 5);
            EXPECT_EQ(item->GetProportion(), 0);
        }

        // Laid out wider than needed, the buttons stand at the right edge.
        dialog->SetClientSize(500, 200);
        dialog->Layout();
        wxWindow* cancel = dialog->FindWindow(wxID_CANCEL);
        wxWindow* ok = dialog->FindWindow(wxID_OK);
        ASSERT_TRUE(cancel && ok);
        // With wxALL the row's own border adds to that of the OK button, so OK ends at 500 - 5 - 5
        // = 490; with flags 0 it ends at 495. GetRight names the last pixel inside the rectangle,
        // hence the + 1.
        const int rightBorder = (flags & wxRIGHT) ? 5 : 0;
        EXPECT_EQ(ok->GetRect().GetRight() + 1, 500 - rightBorder - 5);
        // The gap of 10 is Cancel's right border of 5 plus OK's left border of 5.
        EXPECT_EQ(cancel->GetRect().GetRight() + 1 + 10, ok->GetRect().GetLeft());
        EXPECT_GT(cancel->GetRect().GetLeft(), 250);

        dialog->Destroy();
    }
}

// An empty help text is replaced by the label without its ampersand and dots; the accelerator
// after the tab stays, so "&Open...\tCtrl+O" gives "Open\tCtrl+O". A given help text is used
// unchanged. The label itself keeps its ampersand, which the menu needs for keyboard access.
TEST(AppendBitmapMenu, AppendsPlainOrCheckItemsWithHelp)
{
    REQUIRE_DISPLAY();
    static const char* const xpm[] = {"1 1 1 1", "a c #C0C0C0", "a"};
    // Four bytes are no complete picture. They are enough here because the item is expected to
    // carry no bitmap, and they select the overload that takes data and a length.
    const unsigned char png[] = {0x89, 'P', 'N', 'G'};

    const struct
    {
        const char* label;
        const char* help;
        bool check;
        bool pngForm;
        const char* expectedHelp;
    } cases[] = {
        {"Page &HTML...", "", false, false, "Page HTML"},
        {"&Open...\tCtrl+O", "", false, true, "Open\tCtrl+O"},
        {"Show &Grid", "", true, false, "Show Grid"},
        {"Cu&t", "Cut the selection", false, true, "Cut the selection"},
        {"&Snap", "Snap objects", true, true, "Snap objects"},
    };

    wxMenu menu;
    menu.Append(1, "First");
    int id = 100;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        if (c.pngForm)
            AppendBitmapMenu(&menu, id, c.label, c.help, png, sizeof png, c.check);
        else
            AppendBitmapMenu(&menu, id, c.label, c.help, xpm, c.check);

        wxMenuItem* last = menu.FindItemByPosition(menu.GetMenuItemCount() - 1);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->GetId(), id);
        EXPECT_EQ(last->GetItemLabel(), wxString::FromUTF8(c.label));
        EXPECT_EQ(last->GetHelp(), wxString::FromUTF8(c.expectedHelp));
        EXPECT_EQ(last->IsCheckable(), c.check);
        EXPECT_FALSE(last->IsSubMenu());
        EXPECT_FALSE(last->GetBitmap().IsOk()) << "menu items carry no picture";
        ++id;
    }
    EXPECT_EQ(menu.GetMenuItemCount(), 1u + std::size(cases));
}

namespace
{
// A missing or non-text editor yields a marker text, so a comparison fails with a readable message
// instead of following a null pointer.
wxString EditorText(wxPropertyGrid* grid)
{
    wxTextCtrl* editor = wxDynamicCast(grid->GetEditorControl(), wxTextCtrl);
    return editor ? editor->GetValue() : wxString("(no editor)");
}
} // namespace

// The helper is given one property but refreshes the editor of the selected one, provided both
// have the same parent. The grid therefore has two levels, to try siblings at the top, siblings
// below a parent, and a pair from different branches.
TEST(wxPGPropertyFixFocus, RefreshesThePropertyAndItsSiblings)
{
    REQUIRE_DISPLAY();
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Grid", wxDefaultPosition, wxSize(400, 400));
    wxPropertyGrid* grid = new wxPropertyGrid(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 400));
    frame->Show();

    wxPGProperty* first = grid->Append(new wxStringProperty("First", "First", "one"));
    wxPGProperty* second = grid->Append(new wxStringProperty("Second", "Second", "two"));
    wxPGProperty* parent = grid->Append(new wxStringProperty("Parent", "Parent", "<composed>"));
    wxPGProperty* childA = grid->AppendIn(parent, new wxStringProperty("A", "A", "a"));
    wxPGProperty* childB = grid->AppendIn(parent, new wxStringProperty("B", "B", "b"));
    wxPGProperty* childC = grid->AppendIn(parent, new wxStringProperty("C", "C", "c"));
    grid->ExpandAll();

    const struct
    {
        const char* what;
        wxPGProperty* selected;
        wxPGProperty* given;
    } cases[] = {
        {"top-level sibling", second, first},
        {"top-level property itself", second, second},
        {"child sibling", childB, childC},
        {"child itself", childA, childA},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(grid->SelectProperty(c.selected));
        // Read afresh in each round, since earlier rounds leave their changes behind: the property
        // named Second is selected twice and starts its second round as "two-changed".
        const wxString before = EditorText(grid);
        ASSERT_EQ(before, c.selected->GetValueAsString());

        // A value set without refreshing the editor leaves the old text shown.
        c.selected->SetValue(wxVariant(before + "-changed"), nullptr, 0);
        // Proves that the editor is out of date before the call; otherwise the check after it
        // would pass even if the helper did nothing.
        ASSERT_EQ(EditorText(grid), before);

        wxPGPropertyFixFocus(c.given);
        EXPECT_EQ(EditorText(grid), before + "-changed");
    }

    // A property of another branch is not refreshed.
    ASSERT_TRUE(grid->SelectProperty(first));
    first->SetValue(wxVariant(wxString("untouched")), nullptr, 0);
    const wxString shown = EditorText(grid);
    // The selected property sits directly below the root and childA below Parent, so they are no
    // siblings and the stale text must remain.
    wxPGPropertyFixFocus(childA);
    EXPECT_EQ(EditorText(grid), shown);

    // Without a parent or a grid nothing happens.
    wxPGPropertyFixFocus(grid->GetRoot());
    // Never added to a grid, so it has neither parent nor grid, and being a local object it is
    // released at the end of the test.
    wxStringProperty loose("Loose", "Loose", "x");
    wxPGPropertyFixFocus(&loose);
    wxPGPropertyFixFocus(nullptr);

    frame->Destroy();
}
