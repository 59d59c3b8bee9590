// The ruler guides dialog, driven through the toolkit's modal-dialog hooks:
// opened from the canvas command, its lists edited as the user would.

#include "dialogs/RulerGuidesHorizontalPage.h"
#include "dialogs/RulerGuidesSheet.h"
#include "dialogs/RulerGuidesVerticalPage.h"
#include "editor/EditorTestSite.h"
#include "document/GuideLine.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/numdlg.h>
#include <wx/testing.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// The number the prompt holds, read and set as the prompt's OK would.
struct RulerNumberAccess : wxNumberEntryDialog
{
    // Naming the inherited member through RulerNumberAccess passes the protected check, yet the
    // pointer it yields has the type of a wxNumberEntryDialog member. It can therefore be applied
    // to the real dialog, which is not a RulerNumberAccess, without casting it.
    static long& Value(wxNumberEntryDialog* dialog) { return dialog->*(&RulerNumberAccess::m_value); }
};

// Answers the number prompt: a value (OK) or cancel (a negative answer).
class AnswerRulerNumber : public wxExpectModalBase<wxNumberEntryDialog>
{
public:
    // Title and initial value are expectations about the prompt, not settings for it; only the
    // answer is written back.
    AnswerRulerNumber(long answer, const wxString& title, long initial) : m_answer(answer), m_title(title), m_initial(initial) {}

protected:
    int OnInvoked(wxNumberEntryDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), m_title);
        // Compared before the answer is stored, since the write below replaces the value the
        // prompt opened with.
        EXPECT_EQ(RulerNumberAccess::Value(dialog), m_initial);
        // Zero still counts as a value, so this hook can answer OK with any position from 0
        // upwards but cannot enter a negative one.
        if (m_answer < 0)
            return wxID_CANCEL;
        RulerNumberAccess::Value(dialog) = m_answer;
        return wxID_OK;
    }

private:
    long m_answer;
    wxString m_title;
    long m_initial;
};

// Runs the steps on the shown sheet, then answers OK or Cancel.
class DriveRulerSheet : public wxExpectModalBase<CRulerGuidesSheet>
{
public:
    // The steps run and finish inside the wxTEST_DIALOG statement, so lambdas may capture the
    // test's locals by reference.
    DriveRulerSheet(std::function<void(CRulerGuidesSheet*)> steps, int answer) : m_steps(std::move(steps)), m_answer(answer) {}

protected:
    int OnInvoked(CRulerGuidesSheet* sheet) const override
    {
        // Runs while the sheet's modal call is in progress, so its pages can be used here. Steps
        // may open a further prompt if they wrap it in a wxTEST_DIALOG of their own, whose hook
        // then answers it.
        m_steps(sheet);
        return m_answer;
    }

private:
    std::function<void(CRulerGuidesSheet*)> m_steps;
    int m_answer;
};

// The rows of a tab as "position:locked" texts.
std::vector<std::string> RulerRows(CRulerGuidesPage* page)
{
    // Column 0 holds the position and column 1 the lock text. Reading the visible list instead of
    // the stored guides shows edits that OK has not yet applied.
    std::vector<std::string> rows;
    for (long row = 0; row < page->m_pListCtrl->GetItemCount(); ++row)
        rows.push_back(std::string((page->m_pListCtrl->GetItemText(row, 0) + ":" +
                                    page->m_pListCtrl->GetItemText(row, 1)).utf8_str()));
    return rows;
}

void RulerClick(CRulerGuidesPage* page, int id)
{
    // ProcessEvent is synchronous: a prompt opened by the button is shown and answered before this
    // returns, which is why callers wrap the click itself in wxTEST_DIALOG.
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(page->FindWindow(id));
    page->GetEventHandler()->ProcessEvent(event);
}

void RulerSelect(CRulerGuidesPage* page, long row)
{
    // Both steps are needed: the item state is what the list reports as selected, and the event
    // makes sure the page's handler runs with this row, whether or not the control announces the
    // change itself.
    page->m_pListCtrl->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxListEvent event(wxEVT_LIST_ITEM_SELECTED, CRulerGuidesPage::ID_GUIDES_LIST);
    event.SetEventObject(page->m_pListCtrl);
    event.m_itemIndex = row;
    page->GetEventHandler()->ProcessEvent(event);
}

void RulerTickLocked(CRulerGuidesPage* page, bool ticked)
{
    // SetValue changes the box without sending an event, so the click's notification has to be
    // sent by hand for the page to notice.
    page->m_pLockedCheck->SetValue(ticked);
    wxCommandEvent event(wxEVT_CHECKBOX, CRulerGuidesPage::ID_GUIDES_LOCKED);
    event.SetInt(ticked ? 1 : 0);
    event.SetEventObject(page->m_pLockedCheck);
    page->GetEventHandler()->ProcessEvent(event);
}

void RulerOpen(EditorTestSite& site)
{
    // Returns only after the sheet has closed, so results on the page can be checked straight
    // after the call.
    wxCommandEvent event(wxEVT_MENU, 12117);
    event.SetEventObject(site.canvas);
    site.canvas->GetEventHandler()->ProcessEvent(event);
}

// Takes a copy, so a list captured before the dialog stays as it was, and comparisons cover order
// as well as content.
std::vector<CGuideLine> RulerGuides(const CZelvanPage& page)
{
    return std::vector<CGuideLine>(page.Guides.begin(), page.Guides.end());
}

class RulerGuidesSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_DISPLAY();
        // The horizontal guides go in unsorted, 300 before 100, so the order found later tells
        // whether the dialog sorted them.
        site.Page().Guides.Add(CGuideLine(true, 300));
        site.Page().Guides.Add(CGuideLine(true, 100));
        site.Page().Guides.Add(CGuideLine(false, 50, true));
        site.Page().CheckPoint();
        // Counted after CheckPoint, so any difference seen later comes from the dialog and not
        // from this setup.
        snapshots = site.Page().UndoList.size();
        // Cleared last, because a modified flag left over from the setup would hide whether OK
        // sets it.
        site.doc.Modify(false);
    }

    EditorTestSite site;
    size_t snapshots = 0;
};
} // namespace

TEST_F(RulerGuidesSheetTest, TabsShowSortedGuidesAndOkStoresHorizontalThenVertical)
{
    std::vector<std::string> horizontal, vertical;
    wxTEST_DIALOG(RulerOpen(site), DriveRulerSheet(
                                       [&](CRulerGuidesSheet* sheet) {
                                           EXPECT_EQ(sheet->GetTitle(), "Ruler Guides");
                                           EXPECT_EQ(sheet->GetId(), 10035);
                                           horizontal = RulerRows(sheet->m_pHorizontalPage);
                                           vertical = RulerRows(sheet->m_pVerticalPage);
                                       },
                                       wxID_OK));
    EXPECT_EQ(horizontal, (std::vector<std::string>{"100:false", "300:false"}));
    EXPECT_EQ(vertical, (std::vector<std::string>{"50:true"}));
    // Although no row was edited, OK writes back the sorted list: 300, 100 becomes 100, 300,
    // followed by the vertical guide.
    EXPECT_EQ(RulerGuides(site.Page()),
              (std::vector<CGuideLine>{CGuideLine(true, 100), CGuideLine(true, 300), CGuideLine(false, 50, true)}));
    // Exactly one undo snapshot is added for the whole dialog, even when the user only pressed OK.
    EXPECT_EQ(site.Page().UndoList.size(), snapshots + 1);
    // Guides are saved with the page: changing them marks the site modified.
    EXPECT_TRUE(site.doc.IsModified());
}

TEST_F(RulerGuidesSheetTest, AddInsertsSortedAndAboveEqualPositions)
{
    // Trace of the horizontal rows: 100, 300; adding 200 gives 100, 200, 300; row 0 is locked;
    // adding 100 again puts an unlocked row above the locked one. Only the lock tells the two
    // equal positions apart.
    std::vector<std::string> rows;
    wxTEST_DIALOG(RulerOpen(site),
                  DriveRulerSheet(
                      [&](CRulerGuidesSheet* sheet) {
                          CRulerGuidesPage* page = sheet->m_pHorizontalPage;
                          // The prompt is expected to start at 100 in each of the adds, before a
                          // row is selected as well as after.
                          wxTEST_DIALOG(RulerClick(page, CRulerGuidesPage::ID_GUIDES_ADD),
                                        AnswerRulerNumber(200, "Add Ruler Guide", 100));
                          RulerSelect(page, 0);
                          RulerTickLocked(page, true);
                          wxTEST_DIALOG(RulerClick(page, CRulerGuidesPage::ID_GUIDES_ADD),
                                        AnswerRulerNumber(100, "Add Ruler Guide", 100));
                          // A cancelled prompt must leave the rows as they were, so four rows
                          // remain and not five.
                          wxTEST_DIALOG(RulerClick(page, CRulerGuidesPage::ID_GUIDES_ADD),
                                        AnswerRulerNumber(-1, "Add Ruler Guide", 100));
                          rows = RulerRows(page);
                      },
                      wxID_OK));
    EXPECT_EQ(rows, (std::vector<std::string>{"100:false", "100:true", "200:false", "300:false"}));
    EXPECT_EQ(RulerGuides(site.Page()),
              (std::vector<CGuideLine>{CGuideLine(true, 100), CGuideLine(true, 100, true), CGuideLine(true, 200),
                                       CGuideLine(true, 300), CGuideLine(false, 50, true)}));
}

TEST_F(RulerGuidesSheetTest, EditKeepsTheRowInPlaceAndOkKeepsRowOrder)
{
    wxTEST_DIALOG(RulerOpen(site),
                  DriveRulerSheet(
                      [&](CRulerGuidesSheet* sheet) {
                          CRulerGuidesPage* page = sheet->m_pHorizontalPage;
                          // Nothing selected: no prompt, nothing changes.
                          RulerClick(page, CRulerGuidesPage::ID_GUIDES_EDIT);
                          // Row 0 is the guide at 100, and the edit prompt must start from that
                          // position.
                          RulerSelect(page, 0);
                          wxTEST_DIALOG(RulerClick(page, CRulerGuidesPage::ID_GUIDES_EDIT),
                                        AnswerRulerNumber(500, "Edit Ruler Guide", 100));
                          // The edited row is not sorted again: 500 stays above 300.
                          EXPECT_EQ(RulerRows(page), (std::vector<std::string>{"500:false", "300:false"}));
                      },
                      wxID_OK));
    // OK stores the rows in list order. Sorting belongs to opening the sheet, so the page can hold
    // 500 before 300.
    EXPECT_EQ(RulerGuides(site.Page()),
              (std::vector<CGuideLine>{CGuideLine(true, 500), CGuideLine(true, 300), CGuideLine(false, 50, true)}));
}

TEST_F(RulerGuidesSheetTest, LockFollowsSelectionAndNeedsARow)
{
    wxTEST_DIALOG(RulerOpen(site),
                  DriveRulerSheet(
                      [&](CRulerGuidesSheet* sheet) {
                          CRulerGuidesPage* vertical = sheet->m_pVerticalPage;
                          // The only vertical row is 50, locked, so selecting it must tick the
                          // box; unticking then writes to that row.
                          RulerSelect(vertical, 0);
                          EXPECT_TRUE(vertical->m_pLockedCheck->GetValue());
                          RulerTickLocked(vertical, false);
                          CRulerGuidesPage* horizontal = sheet->m_pHorizontalPage;
                          // Each tab has its own selection. The row chosen on the vertical tab
                          // does not count here, so this tick has no row to change.
                          RulerTickLocked(horizontal, true);
                          EXPECT_EQ(RulerRows(horizontal), (std::vector<std::string>{"100:false", "300:false"}))
                              << "no row selected: no row changes";
                          // Row 1 is 300, unlocked. Selecting it must show its own state in the
                          // box, in spite of the tick made just before.
                          RulerSelect(horizontal, 1);
                          EXPECT_FALSE(horizontal->m_pLockedCheck->GetValue());
                          RulerTickLocked(horizontal, true);
                      },
                      wxID_OK));
    EXPECT_EQ(RulerGuides(site.Page()),
              (std::vector<CGuideLine>{CGuideLine(true, 100), CGuideLine(true, 300, true), CGuideLine(false, 50)}));
}

TEST_F(RulerGuidesSheetTest, RemoveAllThenOkEmptiesThePageAndUndoBringsThemBack)
{
    // Holds the stored order 300, 100, 50, not the sorted order the tabs show, so undo has to
    // restore the list exactly as it was.
    const std::vector<CGuideLine> before = RulerGuides(site.Page());
    wxTEST_DIALOG(RulerOpen(site), DriveRulerSheet(
                                       [&](CRulerGuidesSheet* sheet) {
                                           // Row 1 in the sorted tab is 300, although 300 was the
                                           // first guide added.
                                           RulerSelect(sheet->m_pHorizontalPage, 1);
                                           RulerClick(sheet->m_pHorizontalPage, CRulerGuidesPage::ID_GUIDES_REMOVE);
                                           EXPECT_EQ(RulerRows(sheet->m_pHorizontalPage),
                                                     (std::vector<std::string>{"100:false"}));
                                           RulerClick(sheet->m_pHorizontalPage, CRulerGuidesPage::ID_GUIDES_REMOVE_ALL);
                                           RulerClick(sheet->m_pVerticalPage, CRulerGuidesPage::ID_GUIDES_REMOVE_ALL);
                                       },
                                       wxID_OK));
    EXPECT_TRUE(site.Page().Guides.IsEmpty());
    wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
    site.canvas->OnUndo(undo);
    EXPECT_EQ(RulerGuides(site.Page()), before);
}

TEST_F(RulerGuidesSheetTest, CancelLeavesThePageAlone)
{
    const std::vector<CGuideLine> before = RulerGuides(site.Page());
    wxTEST_DIALOG(RulerOpen(site), DriveRulerSheet(
                                       [&](CRulerGuidesSheet* sheet) {
                                           // Both lists are emptied in the dialog only; the page's
                                           // guides must not follow until OK.
                                           RulerClick(sheet->m_pHorizontalPage, CRulerGuidesPage::ID_GUIDES_REMOVE_ALL);
                                           RulerClick(sheet->m_pVerticalPage, CRulerGuidesPage::ID_GUIDES_REMOVE_ALL);
                                       },
                                       wxID_CANCEL));
    EXPECT_EQ(RulerGuides(site.Page()), before);
    // Cancel must not leave an undo step either, or the next undo would appear to do nothing.
    EXPECT_EQ(site.Page().UndoList.size(), snapshots);
}

TEST_F(RulerGuidesSheetTest, WithoutAPageNoDialogOpens)
{
    // With no page item in the view, the command has nothing to edit and must return without a
    // dialog.
    site.view->m_pPageItem = nullptr;
    RulerOpen(site); // a dialog shown here would fail the test: no hook expects one
    // Read through site.item, which still holds the page after the view's pointer was cleared.
    EXPECT_EQ(site.item->Page.Guides.GetCount(), 3u);
}

TEST_F(RulerGuidesSheetTest, PositionsFromTheFileOutsideThePromptRangeSurviveOk)
{
    site.Page().Guides.Clear();
    // The smallest int is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // in an int. The list is already in the order OK stores, horizontal ascending and then
    // vertical, so input and result can be compared directly.
    const std::vector<CGuideLine> extremes{CGuideLine(true, -2147483647 - 1), CGuideLine(true, -1),
                                           CGuideLine(true, 2147483647), CGuideLine(false, 0, true)};
    for (const CGuideLine& guide : extremes)
        site.Page().Guides.Add(guide);
    std::vector<std::string> rows;
    wxTEST_DIALOG(RulerOpen(site), DriveRulerSheet(
                                       [&](CRulerGuidesSheet* sheet) { rows = RulerRows(sheet->m_pHorizontalPage); },
                                       wxID_OK));
    // Positions are shown in full, neither clamped nor wrapped, including those below zero.
    EXPECT_EQ(rows, (std::vector<std::string>{"-2147483648:false", "-1:false", "2147483647:false"}));
    EXPECT_EQ(RulerGuides(site.Page()), extremes);
}
