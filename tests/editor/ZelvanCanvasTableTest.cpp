// The Table menu's commands on the canvas, sent by id: when they are
// enabled, what they ask, and that each change of the table marks the site
// modified and is one undo step.

#include "dialogs/ObjectHtmlDlg.h"
#include "editor/BaseTool.h"
#include "editor/EditorTestSite.h"
#include "objectdialogs/text/InsertRowColumnDlg.h"
#include "objects/text/WebTable.h"
#include "objects/text/WebTableCell.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <wx/numdlg.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <functional>

namespace
{
// A 2 by 2 table (and a plain box) on a shown page.
class TableCanvasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_DISPLAY();
        savedTool = CBaseTool::g_toolType;
        CBaseTool::g_toolType = 16000;
        table = site.Add(new CWebTable(wxRect(20, 30, 200, 80)));
        ASSERT_TRUE(table->Initialize());
        table->InitializePageItem();
        table->View = site.view;
        box = site.Add(new CZelvanObject(wxRect(300, 30, 40, 40)));
        // The checkpoint comes after the table is laid out, and the modified and ObjectsMoved
        // flags are cleared last. A test thus starts with nothing pending, and a later undo step
        // or raised flag comes from the command it sent.
        site.Page().CheckPoint();
        site.doc.Modify(false);
        site.doc.ObjectsMoved = false;
    }
    void TearDown() override { CBaseTool::g_toolType = savedTool; }

    // Fills m_selection directly rather than calling the view's Select, so what that call does on
    // the canvas, such as ending its modes, does not happen here. The selected cells inside the
    // table are separate and are set with SelectCell.
    void Select(std::initializer_list<CZelvanObject*> objects)
    {
        site.view->m_selection.Clear();
        for (CZelvanObject* object : objects)
            site.view->m_selection.Append(object);
    }
    // Returns whether a handler took the event, not whether the table changed: deleting the only
    // column still gives true. A dialog the command opens runs inside this call, which is why
    // those calls are wrapped in wxTEST_DIALOG.
    bool Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(site.canvas);
        return site.canvas->GetEventHandler()->ProcessEvent(event);
    }
    // A fresh wxUpdateUIEvent reads as disabled, so an id without a handler gives false as well.
    bool Enabled(int id)
    {
        wxUpdateUIEvent event(id);
        event.SetEventObject(site.canvas);
        site.canvas->GetEventHandler()->ProcessEvent(event);
        return event.GetEnabled();
    }
    size_t UndoSteps() { return site.Page().UndoList.size(); }
    // The table on the page after an undo reloaded it.
    CWebTable* PageTable()
    {
        for (CZelvanObject* object : site.Page().Objects)
            if (auto* found = wxDynamicCast(object, CWebTable))
                return found;
        return nullptr;
    }
    // Undo replaces the objects of the page. After this the table member must not be used; fetch
    // the current one with PageTable.
    void Undo()
    {
        wxCommandEvent event(wxEVT_MENU, wxID_UNDO);
        site.canvas->OnUndo(event);
    }

    EditorTestSite site{true};
    CWebTable* table = nullptr;
    CZelvanObject* box = nullptr;
    int savedTool = 0;
};

const int TableCanvasCommandIds[] = {12183, 12236, 12237, 12185, 12184, 12178, 12179, 12187, 12189};

// Answers the insert dialog with the controls set as a user would.
class TableCanvasInsertAnswer : public wxExpectModalBase<CInsertRowColumnDlg>
{
public:
    // The count is text so that entries such as 0 and -5 pass through the dialog's own control.
    // OnInvoked is const, so the title is handed back through the optional caption pointer.
    TableCanvasInsertAnswer(int answer, bool rows, const wxString& count, bool second, wxString* caption = nullptr)
        : m_answer(answer), m_rows(rows), m_count(count), m_second(second), m_caption(caption)
    {
    }

protected:
    int OnInvoked(CInsertRowColumnDlg* dialog) const override
    {
        if (m_caption)
            *m_caption = dialog->GetTitle();
        // ShowModal is intercepted and its event loop never runs, so the transfers are made here.
        // Loading the defaults must come first, or it would overwrite the choices made below.
        // Reading the controls back happens for OK only, as Cancel must leave the dialog's values
        // alone.
        dialog->TransferDataToWindow();
        wxDynamicCast(dialog->FindWindow(m_rows ? 11168 : 11167), wxRadioButton)->SetValue(true);
        wxDynamicCast(dialog->FindWindow(m_second ? 11034 : 11033), wxRadioButton)->SetValue(true);
        wxDynamicCast(dialog->FindWindow(11169), wxTextCtrl)->ChangeValue(m_count);
        if (m_answer == wxID_OK)
            EXPECT_TRUE(dialog->TransferDataFromWindow());
        return m_answer;
    }

private:
    int m_answer;
    bool m_rows;
    wxString m_count;
    bool m_second;
    wxString* m_caption;
};

// The number prompt of the width and height commands.
struct TableCanvasNumberAccess : wxNumberEntryDialog
{
    // m_value is protected in wxNumberEntryDialog. Naming it through a derived class is allowed
    // and yields a pointer to a member of the base, so it can be applied to the plain dialog
    // without a cast.
    static long& Value(wxNumberEntryDialog* dialog) { return dialog->*(&TableCanvasNumberAccess::m_value); }
};

class TableCanvasNumberAnswer : public wxExpectModalBase<wxNumberEntryDialog>
{
public:
    TableCanvasNumberAnswer(long answer, wxString* title) : m_answer(answer), m_title(title) {}

protected:
    int OnInvoked(wxNumberEntryDialog* dialog) const override
    {
        *m_title = dialog->GetTitle();
        // GetValue returns this member once the prompt has closed, so the number control itself is
        // bypassed.
        TableCanvasNumberAccess::Value(dialog) = m_answer;
        return wxID_OK;
    }

private:
    long m_answer;
    wxString* m_title;
};

class TableCanvasHtmlAnswer : public wxExpectModalBase<CObjectHtmlDlg>
{
public:
    TableCanvasHtmlAnswer(int answer, int* mode) : m_answer(answer), m_mode(mode) {}

protected:
    int OnInvoked(CObjectHtmlDlg* dialog) const override
    {
        *m_mode = dialog->m_mode;
        // Filled in for Cancel as well, so a command that ignored the answer would be caught
        // writing these texts into the table.
        dialog->m_beforeTag = "<!--before-->";
        dialog->m_cellOrAnchor = "<b>in</b>";
        return m_answer;
    }

private:
    int m_answer;
    int* m_mode;
};
} // namespace

TEST_F(TableCanvasTest, CommandsAreEnabledOnlyForOneSelectedTable)
{
    for (int id : TableCanvasCommandIds)
        EXPECT_FALSE(Enabled(id)) << "nothing selected " << id;
    Select({box});
    for (int id : TableCanvasCommandIds)
        EXPECT_FALSE(Enabled(id)) << "another object " << id;
    Select({table, box});
    for (int id : TableCanvasCommandIds)
        EXPECT_FALSE(Enabled(id)) << "two objects " << id;
    EXPECT_EQ(site.canvas->GetSelectedTable(), nullptr);

    Select({table});
    EXPECT_EQ(site.canvas->GetSelectedTable(), table);
    for (int id : {12183, 12185, 12184, 12178, 12179, 12187, 12189})
        EXPECT_TRUE(Enabled(id)) << id;
    // Merge needs two selected cells of one row, split exactly one.
    EXPECT_FALSE(Enabled(12236));
    EXPECT_FALSE(Enabled(12237));
    // SelectCell takes column, row and whether to add to the selection. (0, 0) and (1, 0) are
    // neighbours in one row and allow a merge; (0, 1) with (1, 0) differ in row and do not.
    table->SelectCell(0, 0, false);
    EXPECT_FALSE(Enabled(12236));
    EXPECT_TRUE(Enabled(12237));
    table->SelectCell(1, 0, true);
    EXPECT_TRUE(Enabled(12236));
    EXPECT_FALSE(Enabled(12237));
    table->SelectCell(0, 1, false);
    table->SelectCell(1, 0, true);
    EXPECT_FALSE(Enabled(12236)) << "cells of two rows";
}

// The first insert takes 2 columns to 4, the second 2 rows to 3, each as a step of its own. One
// undo then takes back the row alone, leaving 4 by 2.
TEST_F(TableCanvasTest, InsertAsksAndInsertsBesideTheCurrentCellAsOneUndoStep)
{
    Select({table});
    table->SelectCell(0, 0, false);
    const size_t steps = UndoSteps();
    wxString caption;
    bool handled = false;
    wxTEST_DIALOG(handled = Command(12183), TableCanvasInsertAnswer(wxID_OK, false, "2", true, &caption));
    EXPECT_TRUE(handled);
    EXPECT_EQ(caption, "Insert Rows or Columns");
    EXPECT_EQ(table->m_columns, 4);
    EXPECT_EQ(table->m_rows, 2);
    EXPECT_TRUE(site.doc.IsModified());
    EXPECT_EQ(UndoSteps(), steps + 1);
    // The table's own resize is part of that step.
    EXPECT_FALSE(site.doc.ObjectsMoved);

    wxTEST_DIALOG(Command(12183), TableCanvasInsertAnswer(wxID_OK, true, "1", false));
    EXPECT_EQ(table->m_columns, 4);
    EXPECT_EQ(table->m_rows, 3);
    EXPECT_EQ(UndoSteps(), steps + 2);

    Undo();
    CWebTable* restored = PageTable();
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->m_columns, 4);
    EXPECT_EQ(restored->m_rows, 2);
}

TEST_F(TableCanvasTest, CancelOrNothingToInsertChangesNothing)
{
    Select({table});
    const size_t steps = UndoSteps();
    wxTEST_DIALOG(Command(12183), TableCanvasInsertAnswer(wxID_CANCEL, false, "3", false));
    // Counts of 0 and -5 are confirmed with OK, so it is the count and not the answer that stops
    // the insert, and neither the modified flag nor the undo list may change.
    wxTEST_DIALOG(Command(12183), TableCanvasInsertAnswer(wxID_OK, true, "0", false));
    wxTEST_DIALOG(Command(12183), TableCanvasInsertAnswer(wxID_OK, true, "-5", false));
    EXPECT_EQ(table->m_columns, 2);
    EXPECT_EQ(table->m_rows, 2);
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_FALSE(site.doc.IsModified());

    // Without a table the dialog is still shown, and then nothing happens.
    Select({box});
    wxTEST_DIALOG(Command(12183), TableCanvasInsertAnswer(wxID_OK, false, "2", false));
    EXPECT_EQ(table->m_columns, 2);
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_FALSE(site.doc.IsModified());
}

TEST_F(TableCanvasTest, MergeSplitAndDeleteAreOneUndoStepEach)
{
    Select({table});
    table->SelectCell(0, 0, false);
    table->SelectCell(1, 0, true);
    size_t steps = UndoSteps();

    EXPECT_TRUE(Command(12236));
    // m_cells is indexed by column first: after the merge the left cell spans 2 columns and its
    // right neighbour, m_cells[1][0], is hidden.
    EXPECT_EQ(table->m_cells[0][0].cell->m_colSpan, 2);
    EXPECT_FALSE(table->m_cells[1][0].visible);
    EXPECT_TRUE(site.doc.IsModified());
    // The expected count is raised in the check itself, so the next comparison starts from this
    // step.
    EXPECT_EQ(UndoSteps(), ++steps);

    table->SelectCell(0, 0, false);
    EXPECT_TRUE(Command(12237));
    EXPECT_EQ(table->m_cells[0][0].cell->m_colSpan, 1);
    EXPECT_EQ(UndoSteps(), ++steps);

    table->SelectCell(1, 1, false);
    EXPECT_TRUE(Command(12185));
    EXPECT_EQ(table->m_columns, 1);
    EXPECT_EQ(UndoSteps(), ++steps);
    EXPECT_FALSE(site.doc.ObjectsMoved);
    // The only column stays, and no step is taken for nothing.
    table->SelectCell(0, 0, false);
    EXPECT_TRUE(Command(12185));
    EXPECT_EQ(table->m_columns, 1);
    EXPECT_EQ(UndoSteps(), steps);

    EXPECT_TRUE(Command(12184));
    EXPECT_EQ(table->m_rows, 1);
    EXPECT_EQ(UndoSteps(), ++steps);

    Undo();
    ASSERT_NE(PageTable(), nullptr);
    EXPECT_EQ(PageTable()->m_rows, 2);
}

TEST_F(TableCanvasTest, WidthAndHeightAskANumberForTheSelectedCells)
{
    Select({table});
    // Column 1, row 0: the width command must act on column 1 and the height command on row 0 of
    // the same selection.
    table->SelectCell(1, 0, false);
    const size_t steps = UndoSteps();
    wxString title;
    wxTEST_DIALOG(Command(12178), TableCanvasNumberAnswer(150, &title));
    EXPECT_EQ(title, "Table Column Width");
    EXPECT_DOUBLE_EQ(table->GetColumnWidth(1), 150);
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_TRUE(site.doc.IsModified());

    wxTEST_DIALOG(Command(12179), TableCanvasNumberAnswer(70, &title));
    EXPECT_EQ(title, "Table Row Height");
    EXPECT_DOUBLE_EQ(table->GetRowHeight(0), 70);
    EXPECT_EQ(UndoSteps(), steps + 2);
    EXPECT_FALSE(site.doc.ObjectsMoved);
}

TEST_F(TableCanvasTest, CellHtmlEditsTheCurrentCellInTheCellModeOfTheDialog)
{
    Select({table});
    table->SelectCell(1, 1, false);
    const size_t steps = UndoSteps();
    int mode = -1;
    wxTEST_DIALOG(Command(12189), TableCanvasHtmlAnswer(wxID_CANCEL, &mode));
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(table->m_cells[1][1].cell->BeforeTagHTML, "");
    EXPECT_EQ(UndoSteps(), steps);
    EXPECT_FALSE(site.doc.IsModified());

    wxTEST_DIALOG(Command(12189), TableCanvasHtmlAnswer(wxID_OK, &mode));
    EXPECT_EQ(table->m_cells[1][1].cell->BeforeTagHTML, "<!--before-->");
    EXPECT_EQ(table->m_cells[1][1].cell->m_insideCellHtml, "<b>in</b>");
    // An untouched cell elsewhere in the table shows that the texts did not spread beyond the
    // current one.
    EXPECT_EQ(table->m_cells[0][0].cell->BeforeTagHTML, "");
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_TRUE(site.doc.IsModified());
}

TEST_F(TableCanvasTest, TableHtmlOpensTheObjectHtmlDialogOfTheTable)
{
    Select({table});
    int mode = -1;
    wxTEST_DIALOG(Command(12187), TableCanvasHtmlAnswer(wxID_OK, &mode));
    // The same dialog class serves both HTML commands and the mode tells them apart: 0 here for
    // the table, 2 for a cell. The text then lands in the table's own BeforeTagHTML.
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(table->BeforeTagHTML, "<!--before-->");
}
