// The main frame's command table: binds command ids to the frame's handlers.
// Within one event type the first matching entry wins.
#include "mainframe/MainFrame.h"

#include <wx/aui/auibar.h>
#include <wx/propgrid/propgrid.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include "mainframe/CommandIds.h"

// Routes the frame's menu, toolbar, tree, list, property grid, timer and idle events to CMainFrame
// methods through one static table. A command often has two entries: a command entry that runs it
// and an update entry that lets a handler enable or check its item. The two are looked up
// separately, so their order relative to each other does not matter. Several commands share one
// update handler, as ID_PROPERTIES and ID_OBJECT_HTML do with OnUpdateCopy. The two macros add
// update entries only and leave the command itself unbound.
#define NOT_AVAILABLE(id) EVT_UPDATE_UI(id, CMainFrame::OnUpdateNotAvailable)
// Both ends belong to the range, and it matches by number: an id later placed between first and
// last is caught as well. These entries stand at the end of the table, so an update entry higher
// up for the same id wins over them. When a command gets its operation, give it a command entry
// and take its id out of here, splitting the range if it lies in the middle of one.
#define NOT_AVAILABLE_RANGE(first, last) EVT_UPDATE_UI_RANGE(first, last, CMainFrame::OnUpdateNotAvailable)

// Range entries rely on the numbering in CommandIds.h. ID_INSERT_SYMBOL_BULLET to
// ID_INSERT_SYMBOL_YEN must enclose the other symbol ids, or some of them lose their update
// handler; the tool, align and style ranges depend on their ids in the same way. The wxID_ANY
// entries take an event whatever its id: list-box and tree selections travel up from child
// windows, so an unhandled one from another panel arrives here too, and timers owned by the frame
// share OnTimer. What no entry matches, or a handler skips, goes on to the table of
// wxDocParentFrame.
wxBEGIN_EVENT_TABLE(CMainFrame, wxDocParentFrame)
    // Site file, preview and publish.
    EVT_MENU(ID_FILE_SAVE_AS_TEMPLATE, CMainFrame::OnFileSaveAsTemplate)
    EVT_MENU(ID_PREVIEW_DEFAULT_BROWSER, CMainFrame::OnPreviewInBrowser)
    EVT_MENU_RANGE(ID_PREVIEW_BROWSER_FIRST, ID_PREVIEW_BROWSER_LAST, CMainFrame::OnPreviewInBrowser)
    EVT_MENU(ID_PREVIEW_ENTIRE_WEBSITE, CMainFrame::OnPreviewEntireWebsite)
    EVT_UPDATE_UI(ID_PREVIEW_ENTIRE_WEBSITE, CMainFrame::OnUpdatePreviewEntireWebsite)
    EVT_MENU(ID_FILE_PUBLISH, CMainFrame::OnFilePublish)
    EVT_MENU(ID_IMPORT_HTML, CMainFrame::OnImportHtml)
    EVT_MENU(ID_IMPORT_PAGE, CMainFrame::OnImportPage)

    // View.
    EVT_MENU(ID_VIEW_TOOLBAR, CMainFrame::OnViewToolbar)
    EVT_UPDATE_UI(ID_VIEW_TOOLBAR, CMainFrame::OnUpdateViewToolbar)
    EVT_MENU(ID_VIEW_FORMAT_TOOLS, CMainFrame::OnViewFormatTools)
    EVT_UPDATE_UI(ID_VIEW_FORMAT_TOOLS, CMainFrame::OnUpdateViewFormatTools)
    EVT_MENU(ID_VIEW_TOOLBOX, CMainFrame::OnViewToolbox)
    EVT_UPDATE_UI(ID_VIEW_TOOLBOX, CMainFrame::OnUpdateViewToolbox)
    EVT_MENU(ID_VIEW_SITE_MANAGER, CMainFrame::OnViewSiteManager)
    EVT_UPDATE_UI(ID_VIEW_SITE_MANAGER, CMainFrame::OnUpdateViewSiteManager)
    EVT_MENU(ID_VIEW_OBJECT_MANAGER, CMainFrame::OnViewObjectManager)
    EVT_UPDATE_UI(ID_VIEW_OBJECT_MANAGER, CMainFrame::OnUpdateViewObjectManager)
    EVT_MENU(ID_VIEW_PROPERTY_MANAGER, CMainFrame::OnViewPropertyManager)
    EVT_UPDATE_UI(ID_VIEW_PROPERTY_MANAGER, CMainFrame::OnUpdateViewPropertyManager)
    EVT_MENU(ID_VIEW_GRID, CMainFrame::OnViewGrid)
    EVT_UPDATE_UI(ID_VIEW_GRID, CMainFrame::OnUpdateViewGrid)
    EVT_MENU(ID_VIEW_SNAP_TO_GRID, CMainFrame::OnViewSnapToGrid)
    EVT_UPDATE_UI(ID_VIEW_SNAP_TO_GRID, CMainFrame::OnUpdateViewSnapToGrid)
    EVT_MENU(ID_VIEW_RULERS, CMainFrame::OnViewRulers)
    EVT_UPDATE_UI(ID_VIEW_RULERS, CMainFrame::OnUpdateViewRulers)
    EVT_MENU(ID_VIEW_RULER_GUIDES, CMainFrame::OnViewRulerGuides)
    EVT_UPDATE_UI(ID_VIEW_RULER_GUIDES, CMainFrame::OnUpdateViewRulerGuides)
    EVT_MENU(ID_VIEW_OBJECT_OUTLINES, CMainFrame::OnViewObjectOutlines)
    EVT_UPDATE_UI(ID_VIEW_OBJECT_OUTLINES, CMainFrame::OnUpdateViewObjectOutlines)

    // Edit.
    EVT_MENU(wxID_CUT, CMainFrame::OnCut)
    EVT_UPDATE_UI(wxID_CUT, CMainFrame::OnUpdateCut)
    EVT_MENU(wxID_COPY, CMainFrame::OnCopy)
    EVT_UPDATE_UI(wxID_COPY, CMainFrame::OnUpdateCopy)
    EVT_MENU(wxID_PASTE, CMainFrame::OnPaste)
    EVT_UPDATE_UI(wxID_PASTE, CMainFrame::OnUpdatePaste)
    EVT_MENU(wxID_SELECTALL, CMainFrame::OnSelectAll)
    EVT_MENU(wxID_DELETE, CMainFrame::OnDelete)
    EVT_UPDATE_UI(wxID_DELETE, CMainFrame::OnUpdateDelete)
    EVT_MENU(ID_EDIT_UNDO, CMainFrame::OnUndo)
    EVT_UPDATE_UI(ID_EDIT_UNDO, CMainFrame::OnUpdateUndo)
    EVT_MENU(ID_EDIT_REDO, CMainFrame::OnRedo)
    EVT_UPDATE_UI(ID_EDIT_REDO, CMainFrame::OnUpdateRedo)
    EVT_MENU(ID_EDIT_LOCK, CMainFrame::OnLock)
    EVT_UPDATE_UI(ID_EDIT_LOCK, CMainFrame::OnUpdateLock)
    EVT_MENU(ID_EDIT_LOCK_ALL, CMainFrame::OnLockAll)
    EVT_UPDATE_UI(ID_EDIT_LOCK_ALL, CMainFrame::OnUpdateLockAll)
    EVT_MENU(ID_EDIT_UNLOCK_ALL, CMainFrame::OnUnlockAll)
    EVT_UPDATE_UI(ID_EDIT_UNLOCK_ALL, CMainFrame::OnUpdateUnlockAll)
    EVT_MENU(ID_PROPERTIES, CMainFrame::OnProperties)
    EVT_UPDATE_UI(ID_PROPERTIES, CMainFrame::OnUpdateCopy)
    EVT_MENU(ID_OBJECT_HTML, CMainFrame::OnObjectHtml)
    EVT_UPDATE_UI(ID_OBJECT_HTML, CMainFrame::OnUpdateCopy)

    // Page and site.
    EVT_MENU(ID_PAGE_PROPERTIES, CMainFrame::OnPageProperties)
    EVT_MENU(ID_SITE_PROPERTIES, CMainFrame::OnSiteProperties)
    EVT_MENU(ID_PAGE_ADD, CMainFrame::OnPageAdd)
    EVT_MENU(ID_PAGE_CLONE, CMainFrame::OnPageClone)
    EVT_MENU(ID_PAGE_REMOVE, CMainFrame::OnPageRemove)
    EVT_MENU(ID_PAGE_HTML, CMainFrame::OnPageHtml)
    EVT_MENU(ID_PAGE_RENAME, CMainFrame::OnPageRename)
    EVT_TREE_SEL_CHANGED(wxID_ANY, CMainFrame::OnSiteManagerChanged)

    // Insert.
    EVT_MENU_RANGE(ID_TOOL_SELECT, ID_TOOL_LAST, CMainFrame::OnToolboxSelect)
    EVT_UPDATE_UI_RANGE(ID_TOOL_SELECT, ID_TOOL_LAST, CMainFrame::OnUpdateToolboxSelect)
    EVT_MENU(ID_INSERT_SYMBOL_BULLET, CMainFrame::OnInsertSymbolBullet)
    EVT_MENU(ID_INSERT_SYMBOL_COPYRIGHT, CMainFrame::OnInsertSymbolCopyright)
    EVT_MENU(ID_INSERT_SYMBOL_REGISTERED, CMainFrame::OnInsertSymbolRegistered)
    EVT_MENU(ID_INSERT_SYMBOL_TRADEMARK, CMainFrame::OnInsertSymbolTrademark)
    EVT_MENU(ID_INSERT_SYMBOL_EURO, CMainFrame::OnInsertSymbolEuroSign)
    EVT_MENU(ID_INSERT_SYMBOL_POUND, CMainFrame::OnInsertSymbolPoundSign)
    EVT_MENU(ID_INSERT_SYMBOL_YEN, CMainFrame::OnInsertSymbolYenSign)
    EVT_UPDATE_UI_RANGE(ID_INSERT_SYMBOL_BULLET, ID_INSERT_SYMBOL_YEN, CMainFrame::OnUpdateInsertSymbol)
    EVT_MENU(ID_INSERT_SYMBOL, CMainFrame::OnInsertSymbol)
    EVT_UPDATE_UI(ID_INSERT_SYMBOL, CMainFrame::OnUpdateInsertSymbol)

    // Arrange.
    EVT_MENU_RANGE(ID_ALIGN_LEFTS, ID_ALIGN_CENTERS, CMainFrame::OnAlign)
    EVT_UPDATE_UI_RANGE(ID_ALIGN_LEFTS, ID_ALIGN_CENTERS, CMainFrame::OnUpdateAlign)
    EVT_MENU(ID_ALIGN_VERTICAL, CMainFrame::OnAlignVertical)
    EVT_MENU(ID_ALIGN_HORIZONTAL, CMainFrame::OnAlignHorizontal)
    EVT_UPDATE_UI_RANGE(ID_ALIGN_VERTICAL, ID_ALIGN_HORIZONTAL, CMainFrame::OnUpdateCopy)
    EVT_MENU_RANGE(ID_ALIGN_SPACE_ACROSS, ID_ALIGN_SPACE_DOWN, CMainFrame::OnAlignSpace)
    EVT_UPDATE_UI_RANGE(ID_ALIGN_SPACE_ACROSS, ID_ALIGN_SPACE_DOWN, CMainFrame::OnUpdateAlign)
    EVT_MENU(ID_ALIGN_MOVE_TO_FRONT, CMainFrame::OnAlignMoveToFront)
    EVT_MENU(ID_ALIGN_MOVE_TO_BACK, CMainFrame::OnAlignMoveToBack)
    EVT_MENU(ID_ALIGN_MOVE_FORWARD, CMainFrame::OnAlignMoveForward)
    EVT_MENU(ID_ALIGN_MOVE_BACK, CMainFrame::OnAlignMoveBack)
    EVT_UPDATE_UI_RANGE(ID_ALIGN_MOVE_TO_FRONT, ID_ALIGN_MOVE_BACK, CMainFrame::OnUpdateCopy)
    EVT_MENU(ID_ALIGN_GROUP, CMainFrame::OnAlignGroup)
    EVT_UPDATE_UI(ID_ALIGN_GROUP, CMainFrame::OnUpdateGroup)
    EVT_MENU(ID_ALIGN_UNGROUP, CMainFrame::OnAlignUngroup)
    EVT_UPDATE_UI(ID_ALIGN_UNGROUP, CMainFrame::OnUpdateUngroup)
    EVT_MENU(ID_RESTORE_ORIGINAL_SIZE, CMainFrame::OnRestoreOriginalSize)
    EVT_UPDATE_UI(ID_RESTORE_ORIGINAL_SIZE, CMainFrame::OnUpdateRestoreOriginalSize)
    EVT_MENU(ID_SET_TAB_ORDER, CMainFrame::OnSetTabOrder)
    EVT_UPDATE_UI(ID_SET_TAB_ORDER, CMainFrame::OnUpdateSetTabOrder)
    EVT_MENU(ID_ARRANGE_EDIT_POINTS, CMainFrame::OnArrangeEditPoints)
    EVT_UPDATE_UI(ID_ARRANGE_EDIT_POINTS, CMainFrame::OnUpdateArrangeEditPoints)
    EVT_MENU(ID_ADD_HORIZONTAL_RULER_GUIDE, CMainFrame::OnAddHorizontalRulerGuide)
    EVT_MENU(ID_ADD_VERTICAL_RULER_GUIDE, CMainFrame::OnAddVerticalRulerGuide)
    EVT_MENU(ID_CLEAR_ALL_RULER_GUIDES, CMainFrame::OnClearAllRulerGuides)
    EVT_MENU(ID_FORMAT_RULER_GUIDES, CMainFrame::OnFormatRulerGuides)
    EVT_MENU(ID_ALIGN_GUIDE_SETTINGS, CMainFrame::OnAlignGuideSettings)

    // Format.
    EVT_MENU_RANGE(ID_TEXT_STYLE_FIRST, ID_TEXT_STYLE_LAST, CMainFrame::OnFormatStyle)
    EVT_UPDATE_UI_RANGE(ID_TEXT_STYLE_FIRST, ID_TEXT_STYLE_LAST, CMainFrame::OnUpdateFormatStyle)
    EVT_CHOICE(ID_FORMAT_STYLES_CHOICE, CMainFrame::OnFormatStylesSelected)
    EVT_CHOICE(ID_FORMAT_FONT_CHOICE, CMainFrame::OnFormatFontSelected)
    EVT_CHOICE(ID_FORMAT_SIZE_CHOICE, CMainFrame::OnFormatSizeSelected)

    // The image toolbar's effects drop-down.
    EVT_AUITOOLBAR_TOOL_DROPDOWN(ID_IMAGE_EFFECTS_DROPDOWN, CMainFrame::OnDropDownToolbarItem)

    // The format choices follow the caret; the status bar the selection.
    EVT_IDLE(CMainFrame::OnIdle)

    // The property inspector.
    EVT_PG_CHANGED(ID_PROPERTY_GRID, CMainFrame::OnPropertyGridChange)
    EVT_PG_RIGHT_CLICK(ID_PROPERTY_GRID, CMainFrame::OnPropertyGridRightClick)

    // The Toolbox (a list-box selection from any window).
    EVT_LISTBOX(wxID_ANY, CMainFrame::OnToolBoxChange)

    // Help, automatic backup, preferences and reports.
    EVT_MENU(wxID_ABOUT, CMainFrame::OnAbout)
    EVT_MENU(wxID_HELP, CMainFrame::OnHelp)
    EVT_MENU(ID_HELP_ONLINE_SUPPORT, CMainFrame::OnHelpOnlineSupport)
    EVT_MENU(ID_HELP_VISIT_WEBSITE, CMainFrame::OnHelpVisitWebsite)
    EVT_TIMER(wxID_ANY, CMainFrame::OnTimer)
    EVT_MENU(wxID_PREFERENCES, CMainFrame::OnToolsOptions)
    EVT_MENU(ID_ERROR_REPORTS, CMainFrame::OnErrorReports)
    EVT_MENU(ID_OBJECT_ARRANGE_OBJECTS, CMainFrame::OnObjectArrangeObjects)
    EVT_UPDATE_UI(ID_OBJECT_ARRANGE_OBJECTS, CMainFrame::OnUpdateObjectArrangeObjects)

    // Commands whose operation is not there yet.
    NOT_AVAILABLE(ID_EXTENSION_MANAGER)
    NOT_AVAILABLE(ID_FILE_NEW_FROM_TEMPLATE)
    NOT_AVAILABLE(ID_PREVIEW_EDIT_BROWSERS)
    NOT_AVAILABLE(ID_PAGE_FROM_TEMPLATE)
    NOT_AVAILABLE(ID_SITE_MAP)
    NOT_AVAILABLE(ID_PAGE_WEIGHT)
    NOT_AVAILABLE(ID_INSERT_LINK)
    NOT_AVAILABLE(ID_FORMAT_FONTS)
    NOT_AVAILABLE(ID_FORMAT_STYLES)
    NOT_AVAILABLE_RANGE(ID_FORMAT_BOLD, ID_FORMAT_RIGHT)
    NOT_AVAILABLE_RANGE(ID_FORMAT_STRIKETHROUGH, ID_FORMAT_JUSTIFY)
    NOT_AVAILABLE(ID_FORMAT_BACKGROUND_COLOR)
    NOT_AVAILABLE(ID_FORMAT_REMOVE_FORMATTING)
    NOT_AVAILABLE(ID_FORMAT_REMOVE_LINK)
    NOT_AVAILABLE_RANGE(ID_FORMAT_UNORDERED_LIST, ID_FORMAT_CLEAR_LIST_FORMATTING)
    NOT_AVAILABLE_RANGE(ID_LINE_SPACING_FIRST, ID_LINE_SPACING_LAST)
    NOT_AVAILABLE_RANGE(ID_IMAGE_TOOL_FIRST, ID_IMAGE_TOOL_LAST)
    NOT_AVAILABLE(ID_TABLE_INSERT_ROWS_OR_COLUMNS)
    NOT_AVAILABLE(ID_TABLE_MERGE_CELLS)
    NOT_AVAILABLE(ID_TABLE_SPLIT_CELLS)
    NOT_AVAILABLE(ID_TABLE_DELETE_COLUMN)
    NOT_AVAILABLE(ID_TABLE_DELETE_ROW)
    NOT_AVAILABLE(ID_TABLE_COLUMN_WIDTH)
    NOT_AVAILABLE(ID_TABLE_ROW_HEIGHT)
    NOT_AVAILABLE(ID_TABLE_HTML)
    NOT_AVAILABLE(ID_TABLE_CELL_HTML)
wxEND_EVENT_TABLE()
