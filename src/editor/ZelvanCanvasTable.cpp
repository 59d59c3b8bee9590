// The Table menu's commands: each finds the one selected table and asks it
// to do the work. The table marks the site modified and takes one undo
// checkpoint for every change it makes.

#include "editor/ZelvanCanvas.h"

#include "document/ZelvanDoc.h"
#include "editor/ZelvanView.h"
#include "objects/text/WebTable.h"


// Connects the Table menu's ids to handlers and runs them on the selected table. BindTableCommands
// has to be called before the ids it lists reach this canvas. A cell or size command goes through
// RunTableCommand, which looks the table up with GetSelectedTable and hands it to a small
// function; the table HTML command takes the object dialog's way instead. The update handlers use
// the same lookup, so an item is greyed while there is no table to work on. The state shared with
// the mouse handling is the document's ObjectsMoved flag.
void CZelvanCanvas::BindTableCommands()
{
    const struct
    {
        int id;
        void (CZelvanCanvas::*command)(wxCommandEvent&);
        void (CZelvanCanvas::*update)(wxUpdateUIEvent&);
    } tableCommands[] = {
        {12183, &CZelvanCanvas::OnTableInsertRowsOrColumns, &CZelvanCanvas::OnUpdateTableInsertRowsOrColumns},
        {12236, &CZelvanCanvas::OnTableMergeCells, &CZelvanCanvas::OnUpdateTableMergeCells},
        {12237, &CZelvanCanvas::OnTableSplitCells, &CZelvanCanvas::OnUpdateTableSplitCells},
        {12185, &CZelvanCanvas::OnTableDeleteColumn, &CZelvanCanvas::OnUpdateTableDeleteColumn},
        {12184, &CZelvanCanvas::OnTableDeleteRow, &CZelvanCanvas::OnUpdateTableDeleteRow},
        {12178, &CZelvanCanvas::OnTableColumnWidth, &CZelvanCanvas::OnUpdateTableColumnWidth},
        {12179, &CZelvanCanvas::OnTableRowHeight, &CZelvanCanvas::OnUpdateTableRowHeight},
        {12187, &CZelvanCanvas::OnTableHTML, &CZelvanCanvas::OnUpdateTableHTML},
        {12189, &CZelvanCanvas::OnTableCellHTML, &CZelvanCanvas::OnUpdateTableCellHTML},
    };
    // Both handlers of a row are bound without a test for null, so a new row needs a command and
    // an update handler.
    for (const auto& entry : tableCommands)
    {
        Bind(wxEVT_MENU, entry.command, this, entry.id);
        Bind(wxEVT_UPDATE_UI, entry.update, this, entry.id);
    }
}

CWebTable* CZelvanCanvas::GetSelectedTable() const
{
    if (!m_pView || m_pView->m_selection.GetCount() != 1)
        return nullptr;
    // The cast gives null for a selected object of another class, so callers test one pointer for
    // both "not one object" and "not a table".
    return wxDynamicCast(m_pView->m_selection.GetFirst()->GetData(), CWebTable);
}

void CZelvanCanvas::RunTableCommand(const std::function<void(CWebTable*)>& command)
{
    CWebTable* table = GetSelectedTable();
    if (!table)
        return;
    CZelvanDoc* doc = GetDocument();
    // Read before the command runs, because the command may set the flag itself. A move that was
    // already waiting for its undo step keeps its flag and is recorded at the next mouse up.
    const bool movePending = doc && doc->ObjectsMoved;
    command(table);
    // A table that changed has marked the site modified and taken its undo
    // checkpoint; its own resizing needs no second one at the next mouse up.
    if (doc && !movePending)
        doc->ObjectsMoved = false;
}

void CZelvanCanvas::OnTableMergeCells(wxCommandEvent&)
{
    RunTableCommand([](CWebTable* table) { table->Merge(); });
}

void CZelvanCanvas::OnTableSplitCells(wxCommandEvent&)
{
    RunTableCommand([](CWebTable* table) { table->Split(); });
}

void CZelvanCanvas::OnTableDeleteColumn(wxCommandEvent&)
{
    // The edit in place ends first, so the table is looked up and changed as the ended edit leaves
    // it.
    KillEditFocus();
    RunTableCommand([](CWebTable* table) { table->DeleteColumn(-1); });
}

void CZelvanCanvas::OnTableDeleteRow(wxCommandEvent&)
{
    KillEditFocus();
    RunTableCommand([](CWebTable* table) { table->DeleteRow(-1); });
}

void CZelvanCanvas::OnTableColumnWidth(wxCommandEvent&)
{
    KillEditFocus();
    RunTableCommand([](CWebTable* table) { table->OnSize(true); });
}

void CZelvanCanvas::OnTableRowHeight(wxCommandEvent&)
{
    KillEditFocus();
    RunTableCommand([](CWebTable* table) { table->OnSize(false); });
}

void CZelvanCanvas::OnTableHTML(wxCommandEvent& event)
{
    // Shares the object HTML command, which also wants the select tool to be current and records
    // the change by comparing the page before and after.
    OnObjectHtml(event);
}

void CZelvanCanvas::OnTableCellHTML(wxCommandEvent&)
{
    KillEditFocus();
    RunTableCommand([](CWebTable* table) { table->OnEditCellHTML(); });
}

void CZelvanCanvas::OnUpdateTableMergeCells(wxUpdateUIEvent& event)
{
    CWebTable* table = GetSelectedTable();
    event.Enable(table && table->CanMerge());
}

void CZelvanCanvas::OnUpdateTableSplitCells(wxUpdateUIEvent& event)
{
    CWebTable* table = GetSelectedTable();
    event.Enable(table && table->CanSplit());
}

void CZelvanCanvas::OnUpdateTableInsertRowsOrColumns(wxUpdateUIEvent& event)
{
    event.Enable(GetSelectedTable() != nullptr);
}

void CZelvanCanvas::OnUpdateTableDeleteColumn(wxUpdateUIEvent& event)
{
    // Needs one selected table and nothing more; which cell is current is not asked here.
    OnUpdateTableInsertRowsOrColumns(event);
}

void CZelvanCanvas::OnUpdateTableDeleteRow(wxUpdateUIEvent& event)
{
    OnUpdateTableInsertRowsOrColumns(event);
}

void CZelvanCanvas::OnUpdateTableColumnWidth(wxUpdateUIEvent& event)
{
    OnUpdateTableInsertRowsOrColumns(event);
}

void CZelvanCanvas::OnUpdateTableRowHeight(wxUpdateUIEvent& event)
{
    OnUpdateTableInsertRowsOrColumns(event);
}

void CZelvanCanvas::OnUpdateTableHTML(wxUpdateUIEvent& event)
{
    OnUpdateTableInsertRowsOrColumns(event);
}

void CZelvanCanvas::OnUpdateTableCellHTML(wxUpdateUIEvent& event)
{
    OnUpdateTableInsertRowsOrColumns(event);
}
