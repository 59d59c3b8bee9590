// The arrange dialog on a form's members: moving rows, and the canvas
// command that opens it and stores the order.
#include "dialogs/ArrangeObjectsDlg.h"
#include "editor/EditorTestSite.h"
#include "objects/forms/WebCombobox.h"
#include "objects/forms/WebEditbox.h"
#include "objects/forms/WebForm.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <wx/listctrl.h>
#include <wx/testing.h>

#include <functional>
#include <string>

namespace
{
// A form with the members A (an edit box, at the back), B (a combo box) and
// C (a plain object).
struct ArrangeSite : EditorTestSite
{
    // The form is created first because Member() adds each object through it. The members then go
    // in as A, B, C, and the tests count on that order: index 0 is the back, so A starts in row 0
    // and C in row 2.
    ArrangeSite()
    {
        form = Add(new CWebForm(wxRect(0, 0, 300, 200)));
        form->Name = "Form1";
        a = Member(new CWebEditbox(wxRect(10, 10, 50, 20)), "A");
        b = Member(new CWebCombobox(wxRect(10, 40, 50, 20)), "B");
        c = Member(new CZelvanObject(wxRect(10, 70, 50, 20)), "C");
    }
    // Adds the object to the site and registers it with the form by id, not by pointer, so the
    // form's order is a list of ObjectID values. Call it only once form is set.
    CZelvanObject* Member(CZelvanObject* object, const char* name)
    {
        Add(object);
        object->Name = name;
        form->AddObject(object->ObjectID);
        return object;
    }
    CWebForm* form;
    CZelvanObject* a;
    CZelvanObject* b;
    CZelvanObject* c;
};

// Each row as "name:icon", and the selected row marked with "*".
std::string ArrangeRows(CArrangeObjectsDlg& dialog)
{
    std::string rows;
    wxListCtrl* list = dialog.m_pListCtrl;
    for (long row = 0; row < list->GetItemCount(); ++row)
    {
        wxListItem item;
        item.SetId(row);
        // GetItem() fills in only what the mask asks for, and the state also needs its own state
        // mask. Without either, the "*" for the selected row could not be relied on.
        item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_IMAGE | wxLIST_MASK_STATE);
        item.SetStateMask(wxLIST_STATE_SELECTED);
        list->GetItem(item);
        // The text is empty only before the first row, since even a row with no name adds at least
        // ":0".
        if (!rows.empty())
            rows += ",";
        rows += std::string(item.GetText().utf8_str()) + ":" + std::to_string(item.GetImage());
        if (item.GetState() & wxLIST_STATE_SELECTED)
            rows += "*";
    }
    return rows;
}

// Builds the text ArrangeRows() should give for one object, taking the icon from the object itself
// so that the tests need no fixed icon numbers.
std::string ArrangeLabel(CZelvanObject* object, bool selected = false)
{
    return std::string(object->Name.utf8_str()) + ":" + std::to_string(object->GetImageIndex()) + (selected ? "*" : "");
}

// Sends the button event straight to the dialog's handlers. ProcessEvent() returns after they have
// run, so the rows can be checked right away.
void ArrangeClick(CArrangeObjectsDlg& dialog, int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(dialog.FindWindow(id));
    dialog.GetEventHandler()->ProcessEvent(event);
}

// Stands in for the user while wxTEST_DIALOG is active: when the dialog is about to go modal, the
// steps run on it and the answer becomes the result of ShowModal().
class DriveArrange : public wxExpectModalBase<CArrangeObjectsDlg>
{
public:
    DriveArrange(std::function<void(CArrangeObjectsDlg*)> steps, int answer) : m_steps(std::move(steps)), m_answer(answer) {}

protected:
    int OnInvoked(CArrangeObjectsDlg* dialog) const override
    {
        m_steps(dialog);
        return m_answer;
    }

private:
    std::function<void(CArrangeObjectsDlg*)> m_steps;
    int m_answer;
};
} // namespace

TEST(ArrangeObjects, MovesCarryNameIdAndIcon)
{
    REQUIRE_DISPLAY();
    ArrangeSite site;
    // The icons must differ, or a move that swapped the names but left the icons behind would go
    // unnoticed.
    ASSERT_NE(site.a->GetImageIndex(), site.b->GetImageIndex());
    CArrangeObjectsDlg dialog(site.canvas, 10204, "Arrange Objects (z-order)");
    dialog.m_pDoc = &site.doc;
    dialog.m_pPageItem = site.item;
    // The ids have to be in place before OnInitDialog(), which fills the list from them.
    dialog.m_arrObjectIds = site.form->MemberIds;
    dialog.OnInitDialog();
    EXPECT_EQ(ArrangeRows(dialog), ArrangeLabel(site.a) + "," + ArrangeLabel(site.b) + "," + ArrangeLabel(site.c));

    // Nothing selected: nothing moves.
    ArrangeClick(dialog, CArrangeObjectsDlg::ID_ARRANGE_MOVE_UP);
    ArrangeClick(dialog, CArrangeObjectsDlg::ID_ARRANGE_MOVE_DOWN);
    EXPECT_EQ(ArrangeRows(dialog), ArrangeLabel(site.a) + "," + ArrangeLabel(site.b) + "," + ArrangeLabel(site.c));

    dialog.m_pListCtrl->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    ArrangeClick(dialog, CArrangeObjectsDlg::ID_ARRANGE_MOVE_DOWN); // last row: stays
    EXPECT_EQ(ArrangeRows(dialog), ArrangeLabel(site.a) + "," + ArrangeLabel(site.b) + "," + ArrangeLabel(site.c, true));
    // From A,B,C* the first click gives A,C*,B and the second C*,A,B. The selection travels with
    // the row, so no new selection is needed between clicks.
    ArrangeClick(dialog, CArrangeObjectsDlg::ID_ARRANGE_MOVE_UP);
    ArrangeClick(dialog, CArrangeObjectsDlg::ID_ARRANGE_MOVE_UP);
    EXPECT_EQ(ArrangeRows(dialog), ArrangeLabel(site.c, true) + "," + ArrangeLabel(site.a) + "," + ArrangeLabel(site.b));
    ArrangeClick(dialog, CArrangeObjectsDlg::ID_ARRANGE_MOVE_UP); // first row: stays
    EXPECT_EQ(ArrangeRows(dialog), ArrangeLabel(site.c, true) + "," + ArrangeLabel(site.a) + "," + ArrangeLabel(site.b));
    ArrangeClick(dialog, CArrangeObjectsDlg::ID_ARRANGE_MOVE_DOWN);
    EXPECT_EQ(ArrangeRows(dialog), ArrangeLabel(site.a) + "," + ArrangeLabel(site.c, true) + "," + ArrangeLabel(site.b));

    // ArrangeRows() shows only names and icons, so the ids are checked separately here: the final
    // rows A,C,B must come back as the ids of a, c and b.
    dialog.OnOK();
    ASSERT_EQ(dialog.m_arrObjectIds.GetCount(), 3u);
    EXPECT_EQ(dialog.m_arrObjectIds[0], site.a->ObjectID);
    EXPECT_EQ(dialog.m_arrObjectIds[1], site.c->ObjectID);
    EXPECT_EQ(dialog.m_arrObjectIds[2], site.b->ObjectID);
}

TEST(ArrangeObjects, UnknownIdsAndEmptyLists)
{
    REQUIRE_DISPLAY();
    ArrangeSite site;
    CArrangeObjectsDlg dialog(site.canvas, 10204, "Arrange Objects (z-order)");
    dialog.m_pDoc = &site.doc;
    dialog.m_pPageItem = site.item;
    dialog.m_arrObjectIds.Add(site.b->ObjectID);
    // An id that belongs to no object on the site.
    dialog.m_arrObjectIds.Add(987654);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.GetImageIndex(987654), 0);
    // Listed with no name and the first icon, and kept.
    EXPECT_EQ(ArrangeRows(dialog), ArrangeLabel(site.b) + ",:0");
    dialog.m_pListCtrl->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    ArrangeClick(dialog, CArrangeObjectsDlg::ID_ARRANGE_MOVE_UP);
    EXPECT_EQ(ArrangeRows(dialog), ":0*," + ArrangeLabel(site.b));
    dialog.OnOK();
    ASSERT_EQ(dialog.m_arrObjectIds.GetCount(), 2u);
    // The row has no name to identify it, yet its id moved with it from index 1 to index 0.
    EXPECT_EQ(dialog.m_arrObjectIds[0], 987654);

    // m_arrObjectIds is left as constructed, so both OnInitDialog() and OnOK() run with no rows.
    CArrangeObjectsDlg empty(site.canvas, 10204, "Arrange Objects (z-order)");
    empty.m_pDoc = &site.doc;
    empty.m_pPageItem = site.item;
    empty.OnInitDialog();
    EXPECT_EQ(empty.m_pListCtrl->GetItemCount(), 0);
    empty.OnOK();
    EXPECT_TRUE(empty.m_arrObjectIds.IsEmpty());
}

TEST(ArrangeObjects, CanvasCommandStoresTheOrderOnOkOnly)
{
    REQUIRE_DISPLAY();
    ArrangeSite site;
    // A copy, so it still holds A,B,C after the command has changed the form's own array.
    const wxArrayInt original = site.form->MemberIds;
    wxCommandEvent command(wxEVT_MENU, 12264);

    // Not a form: no dialog.
    site.view->Select(site.a, false);
    wxUpdateUIEvent update(12264);
    site.canvas->OnUpdateObjectArrangeObjects(update);
    EXPECT_FALSE(update.GetEnabled());
    // Called outside wxTEST_DIALOG on purpose: nothing would answer a dialog here, so one that
    // opened would wait in its modal loop.
    site.canvas->OnObjectArrangeObjects(command);

    site.view->Select(site.form, false);
    // A fresh event, so the enabled state cannot be left over from the check above.
    wxUpdateUIEvent enabled(12264);
    site.canvas->OnUpdateObjectArrangeObjects(enabled);
    EXPECT_TRUE(enabled.GetEnabled());

    // Shared by the Cancel and OK runs below. It checks how the command set up the dialog, then
    // takes row 2 to row 0, turning A,B,C into C,A,B. The list must already be filled when these
    // steps run.
    const auto moveLastToBack = [&site](CArrangeObjectsDlg* dialog) {
        EXPECT_EQ(dialog->GetId(), 10204);
        EXPECT_EQ(dialog->GetTitle(), "Arrange Objects (z-order)");
        EXPECT_EQ(dialog->GetParent(), site.canvas);
        EXPECT_EQ(dialog->m_pDoc, &site.doc);
        EXPECT_EQ(dialog->m_pPageItem, site.item);
        dialog->m_pListCtrl->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        ArrangeClick(*dialog, CArrangeObjectsDlg::ID_ARRANGE_MOVE_UP);
        ArrangeClick(*dialog, CArrangeObjectsDlg::ID_ARRANGE_MOVE_UP);
    };
    // The rows are moved before Cancel is returned, so this shows that the moves stay in the
    // dialog until the command sees OK.
    wxTEST_DIALOG(site.canvas->OnObjectArrangeObjects(command), DriveArrange(moveLastToBack, wxID_CANCEL));
    EXPECT_EQ(site.form->MemberIds, original);

    // Cancel left the form at A,B,C, so the same steps start from the same rows and the stored
    // order becomes C,A,B.
    wxTEST_DIALOG(site.canvas->OnObjectArrangeObjects(command), DriveArrange(moveLastToBack, wxID_OK));
    ASSERT_EQ(site.form->MemberIds.GetCount(), 3u);
    EXPECT_EQ(site.form->MemberIds[0], site.c->ObjectID);
    EXPECT_EQ(site.form->MemberIds[1], site.a->ObjectID);
    EXPECT_EQ(site.form->MemberIds[2], site.b->ObjectID);
}
