// The main frame's command handlers: the current tool, the commands that go
// through the canvas, symbols and the empty handlers.
#include "mainframe/MainFrame.h"

#include "dialogs/EditBrowserListDlg.h"
#include "document/ZelvanObject.h"
#include "editor/BaseTool.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"
#include "html/HtmlRichTextCtrl.h"
#include "dialogs/CommandIds.h"
#include "mainframe/wxToolBox.h"
#include "publish/PageWeightDlg.h"

// Carries out the frame's commands, largely by passing them to m_pCanvas, which may be null and is
// tested before use. The current tool is shared state in CBaseTool::g_toolType: the menu and the
// toolbox both write it, then the canvas is repainted, and UpdateToolboxSelection brings the
// toolbox into line when the change came from elsewhere. Properties and object HTML go through
// EditSoleSelection, which also refreshes the property rows. Symbols go through InsertSymbol into
// the text being edited in place.
void CMainFrame::RepaintCanvas()
{
    // A canvas can be there without a view. Then there is no OnUpdate to call and a plain refresh
    // stands in; without a canvas nothing happens.
    if (m_pCanvas && m_pCanvas->m_pView)
        m_pCanvas->m_pView->OnUpdate(nullptr, nullptr);
    else if (m_pCanvas)
        m_pCanvas->Refresh();
}

// Takes a tool chosen by command id. Whether the tool may be chosen is not tested here but in
// OnUpdateToolboxSelect, which disables the item.
void CMainFrame::OnToolboxSelect(wxCommandEvent& event)
{
    // The ids from ID_TOOL_SELECT to ID_TOOL_LAST serve as the tool types themselves, so no
    // mapping is needed; renumbering them changes the values kept in g_toolType.
    CBaseTool::g_toolType = event.GetId();
    RepaintCanvas();
    // Must follow the assignment: it compares the toolbox with g_toolType and would otherwise keep
    // the old tool highlighted.
    UpdateToolboxSelection();
}

// Closes the site by running the New command. The event goes through the frame's whole handler
// chain and is finished when ProcessWindowEvent returns, so whatever handles wxID_NEW decides what
// happens to the open site.
void CMainFrame::OnFileCloseSite(wxCommandEvent&)
{
    wxCommandEvent newSite(wxEVT_MENU, wxID_NEW);
    newSite.SetEventObject(this);
    ProcessWindowEvent(newSite);
}

// Asks the handlers of wxID_NEW for that command's state and copies it, so that closing is offered
// exactly when New is.
void CMainFrame::OnUpdateFileCloseSite(wxUpdateUIEvent& event)
{
    wxUpdateUIEvent newSite(wxID_NEW);
    newSite.SetEventObject(this);
    ProcessWindowEvent(newSite);
    // GetEnabled means something only if a handler called Enable. When none did, GetSetEnabled is
    // false and the item is enabled; after Enable(false) both sides are false and it is disabled.
    event.Enable(!newSite.GetSetEnabled() || newSite.GetEnabled());
}

void CMainFrame::OnUpdateToolboxSelect(wxUpdateUIEvent& event)
{
    // A tool whose kind is not there yet places nothing: it cannot be chosen.
    event.Enable(IsToolAvailable(event.GetId()));
    // Since the id is the tool type, at most one item of the range is checked, like a radio group.
    event.Check(event.GetId() == CBaseTool::g_toolType);
}

// Makes the tool selected in the toolbox the current one. The event is ignored and the toolbox
// asked instead, because the table sends list-box selections from other windows here too.
void CMainFrame::OnToolBoxChange(wxCommandEvent&)
{
    if (!m_pToolBox)
        return;
    const int tool = m_pToolBox->GetSelectedTool();
    // With no tool selected the current one stays in force.
    if (tool == -1)
        return;
    if (!IsToolAvailable(tool))
    {
        // Reached by the keyboard: the current tool stays highlighted.
        m_pToolBox->SelectTool(CBaseTool::g_toolType);
        return;
    }
    // No call to UpdateToolboxSelection is needed on this path: the toolbox is where the choice
    // was made and already shows it.
    CBaseTool::g_toolType = tool;
    RepaintCanvas();
}

// Makes the toolbox show the current tool after a change made elsewhere, and leaves the selection
// untouched when it already matches.
void CMainFrame::UpdateToolboxSelection()
{
    if (m_pToolBox && m_pToolBox->GetSelectedTool() != CBaseTool::g_toolType)
        m_pToolBox->SelectTool(CBaseTool::g_toolType);
}

// Handlers that hand their event to the canvas operation of the same name;
// without a canvas the command is dropped.
#define FORWARD_TO_CANVAS(Handler, Event)   \
    void CMainFrame::Handler(Event& event) \
    {                                       \
        if (m_pCanvas)                      \
            m_pCanvas->Handler(event);      \
    }

// Each line needs a canvas method of the same name that accepts the same event type. The event is
// passed by reference, so what the canvas sets with Enable or Check reaches the menu item. An
// update event that arrives without a canvas is left unanswered, and the item keeps the state it
// had.
FORWARD_TO_CANVAS(OnSelectAll, wxCommandEvent)
FORWARD_TO_CANVAS(OnLock, wxCommandEvent)
FORWARD_TO_CANVAS(OnUpdateLock, wxUpdateUIEvent)
FORWARD_TO_CANVAS(OnLockAll, wxCommandEvent)
FORWARD_TO_CANVAS(OnUpdateLockAll, wxUpdateUIEvent)
FORWARD_TO_CANVAS(OnUnlockAll, wxCommandEvent)
FORWARD_TO_CANVAS(OnUpdateUnlockAll, wxUpdateUIEvent)
FORWARD_TO_CANVAS(OnDelete, wxCommandEvent)
FORWARD_TO_CANVAS(OnUpdateDelete, wxUpdateUIEvent)
FORWARD_TO_CANVAS(OnUndo, wxCommandEvent)
FORWARD_TO_CANVAS(OnUpdateUndo, wxUpdateUIEvent)
FORWARD_TO_CANVAS(OnRedo, wxCommandEvent)
FORWARD_TO_CANVAS(OnRestoreOriginalSize, wxCommandEvent)
FORWARD_TO_CANVAS(OnUpdateRestoreOriginalSize, wxUpdateUIEvent)
FORWARD_TO_CANVAS(OnSetTabOrder, wxCommandEvent)
FORWARD_TO_CANVAS(OnUpdateSetTabOrder, wxUpdateUIEvent)
FORWARD_TO_CANVAS(OnArrangeEditPoints, wxCommandEvent)
FORWARD_TO_CANVAS(OnUpdateArrangeEditPoints, wxUpdateUIEvent)
FORWARD_TO_CANVAS(OnUpdateRedo, wxUpdateUIEvent)
FORWARD_TO_CANVAS(OnUpdateCopy, wxUpdateUIEvent)
FORWARD_TO_CANVAS(OnCut, wxCommandEvent)
FORWARD_TO_CANVAS(OnUpdateCut, wxUpdateUIEvent)
FORWARD_TO_CANVAS(OnCopy, wxCommandEvent)
FORWARD_TO_CANVAS(OnPaste, wxCommandEvent)
FORWARD_TO_CANVAS(OnUpdatePaste, wxUpdateUIEvent)
FORWARD_TO_CANVAS(OnAlignVertical, wxCommandEvent)
FORWARD_TO_CANVAS(OnAlignHorizontal, wxCommandEvent)
FORWARD_TO_CANVAS(OnUpdateAlign, wxUpdateUIEvent)
FORWARD_TO_CANVAS(OnAlignMoveToFront, wxCommandEvent)
FORWARD_TO_CANVAS(OnAlignMoveToBack, wxCommandEvent)
FORWARD_TO_CANVAS(OnAlignMoveForward, wxCommandEvent)
FORWARD_TO_CANVAS(OnAlignMoveBack, wxCommandEvent)
FORWARD_TO_CANVAS(OnAlignGroup, wxCommandEvent)
FORWARD_TO_CANVAS(OnUpdateGroup, wxUpdateUIEvent)
FORWARD_TO_CANVAS(OnAlignUngroup, wxCommandEvent)
FORWARD_TO_CANVAS(OnUpdateUngroup, wxUpdateUIEvent)
FORWARD_TO_CANVAS(OnAddHorizontalRulerGuide, wxCommandEvent)
FORWARD_TO_CANVAS(OnAddVerticalRulerGuide, wxCommandEvent)
FORWARD_TO_CANVAS(OnClearAllRulerGuides, wxCommandEvent)
FORWARD_TO_CANVAS(OnFormatRulerGuides, wxCommandEvent)
FORWARD_TO_CANVAS(OnFileSaveAsTemplate, wxCommandEvent)
FORWARD_TO_CANVAS(OnPreviewInBrowser, wxCommandEvent)
FORWARD_TO_CANVAS(OnPreviewEntireWebsite, wxCommandEvent)
FORWARD_TO_CANVAS(OnUpdatePreviewEntireWebsite, wxUpdateUIEvent)
FORWARD_TO_CANVAS(OnFilePublish, wxCommandEvent)
FORWARD_TO_CANVAS(OnTableInsertRowsOrColumns, wxCommandEvent)
FORWARD_TO_CANVAS(OnTableMergeCells, wxCommandEvent)
FORWARD_TO_CANVAS(OnTableSplitCells, wxCommandEvent)
FORWARD_TO_CANVAS(OnTableDeleteColumn, wxCommandEvent)
FORWARD_TO_CANVAS(OnTableDeleteRow, wxCommandEvent)
FORWARD_TO_CANVAS(OnTableColumnWidth, wxCommandEvent)
FORWARD_TO_CANVAS(OnTableRowHeight, wxCommandEvent)
FORWARD_TO_CANVAS(OnTableHTML, wxCommandEvent)
FORWARD_TO_CANVAS(OnTableCellHTML, wxCommandEvent)
FORWARD_TO_CANVAS(OnUpdateTableMergeCells, wxUpdateUIEvent)
FORWARD_TO_CANVAS(OnUpdateTableSplitCells, wxUpdateUIEvent)
FORWARD_TO_CANVAS(OnUpdateTableInsertRowsOrColumns, wxUpdateUIEvent)
FORWARD_TO_CANVAS(OnUpdateTableDeleteColumn, wxUpdateUIEvent)
FORWARD_TO_CANVAS(OnUpdateTableDeleteRow, wxUpdateUIEvent)
FORWARD_TO_CANVAS(OnUpdateTableColumnWidth, wxUpdateUIEvent)
FORWARD_TO_CANVAS(OnUpdateTableRowHeight, wxUpdateUIEvent)
FORWARD_TO_CANVAS(OnUpdateTableHTML, wxUpdateUIEvent)
FORWARD_TO_CANVAS(OnUpdateTableCellHTML, wxUpdateUIEvent)

#undef FORWARD_TO_CANVAS

void CMainFrame::OnPageWeight(wxCommandEvent&)
{
    if (m_pCanvas)
        CPageWeightDlg::ShowForView(m_pCanvas, GetActiveZelvanView());
}

void CMainFrame::OnPreviewEditBrowsers(wxCommandEvent&)
{
    if (m_pCanvas)
        CEditBrowserListDlg::EditBrowserList(m_pCanvas);
}

// Shared body of OnProperties and OnObjectHtml; html picks the canvas dialog. It runs for exactly
// one selected object and only with the select tool: with none or two selected, or a drawing tool
// active, it returns without a message.
void CMainFrame::EditSoleSelection(bool html)
{
    CZelvanView* view = GetActiveZelvanView();
    if (!m_pCanvas || !view || view->m_selection.GetCount() != 1 || CBaseTool::g_toolType != ID_TOOL_SELECT)
        return;
    // The text edited in place goes into its object before the dialog
    // shows the object; the canvas refuses a locked object's properties.
    wxCommandEvent command(wxEVT_MENU, html ? ID_OBJECT_HTML : ID_PROPERTIES);
    if (html)
        m_pCanvas->OnObjectHtml(command);
    else
        m_pCanvas->OnProperties(command);
    // The dialog may have changed what the rows show.
    m_pPropertyObject = nullptr;
    // Clearing m_pPropertyObject has to come first, so that the update cannot take the edited
    // object for one whose rows are already current.
    PropertyGridUpdateSelection(view);
    view->OnUpdate(nullptr, nullptr);
}

void CMainFrame::OnProperties(wxCommandEvent&)
{
    EditSoleSelection(false);
}

void CMainFrame::OnObjectHtml(wxCommandEvent&)
{
    EditSoleSelection(true);
}

void CMainFrame::OnPageProperties(wxCommandEvent&)
{
}

void CMainFrame::OnSiteProperties(wxCommandEvent&)
{
}

// Writes one character into the text being edited in place; outside edit mode the symbol is
// dropped. The symbols used here lie below U+FFFF and so fit a 16-bit wchar_t, as on Windows; a
// character above that would not.
void CMainFrame::InsertSymbol(wchar_t symbol)
{
    // InEditMode is tested before m_pEditor is touched, since the editor is used only while text
    // is being edited.
    if (m_pCanvas && m_pCanvas->InEditMode())
        m_pCanvas->m_pEditor->WriteText(wxString(symbol));
}

void CMainFrame::OnInsertSymbolBullet(wxCommandEvent&)
{
    // Written as an escape, like the other symbols, so that the encoding of the source file cannot
    // change the character.
    InsertSymbol(L'\u2022');
}

void CMainFrame::OnInsertSymbolCopyright(wxCommandEvent&)
{
    InsertSymbol(L'\u00A9');
}

void CMainFrame::OnInsertSymbolRegistered(wxCommandEvent&)
{
    InsertSymbol(L'\u00AE');
}

void CMainFrame::OnInsertSymbolTrademark(wxCommandEvent&)
{
    InsertSymbol(L'\u2122');
}

void CMainFrame::OnInsertSymbolEuroSign(wxCommandEvent&)
{
    InsertSymbol(L'\u20AC');
}

void CMainFrame::OnInsertSymbolPoundSign(wxCommandEvent&)
{
    InsertSymbol(L'\u00A3');
}

void CMainFrame::OnInsertSymbolYenSign(wxCommandEvent&)
{
    InsertSymbol(L'\u00A5');
}

// Uses the same test as InsertSymbol, so a symbol command is enabled just when it would write
// something. It serves both the symbol range and ID_INSERT_SYMBOL.
void CMainFrame::OnUpdateInsertSymbol(wxUpdateUIEvent& event)
{
    event.Enable(m_pCanvas && m_pCanvas->InEditMode());
}

void CMainFrame::OnUpdateFormatStyle(wxUpdateUIEvent& event)
{
    event.Enable(m_pCanvas && m_pCanvas->InEditMode());
}

// One handler covers the range from ID_ALIGN_LEFTS to ID_ALIGN_CENTERS. The canvas gets the bare
// id instead of the event and tells the alignments apart by it.
void CMainFrame::OnAlign(wxCommandEvent& event)
{
    if (m_pCanvas)
        m_pCanvas->OnAlign(static_cast<unsigned int>(event.GetId()));
}

// Works like OnAlign, with the id telling spacing across from spacing down.
void CMainFrame::OnAlignSpace(wxCommandEvent& event)
{
    if (m_pCanvas)
        m_pCanvas->OnAlignSpace(static_cast<unsigned int>(event.GetId()));
}
