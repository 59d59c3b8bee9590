#pragma once

#include <wx/aui/framemanager.h>
#include <wx/docview.h>
#include <wx/treebase.h>

#include <map>
#include <optional>

#include "document/DocumentHost.h"
#include "dialogs/FrameHost.h"
#include "editor/EditorHost.h"
#include "mainframe/DockManager.h"
#include "mainframe/ZelvanAddOn.h"

class CObjectManagerDlg;
class CRulerWindow;
class CSiteManagerDlg;
class CZelvanApp;
class CZelvanCanvas;
class CZelvanDoc;
class CZelvanObject;
class CZelvanPageItem;
class CZelvanView;
class wxAuiToolBar;
class wxAuiToolBarEvent;
class wxMenu;
class wxAuiZelvanToolBar;
class wxBoxSizer;
class wxChoice;
class wxComboBox;
class wxConfigBase;
class wxPGProperty;
class wxPropertyGridEvent;
class wxPropertyGridManager;
class wxPropertyGridPage;
class wxTimer;
class wxTimerEvent;
class wxToolBar;
class wxToolBox;
class wxTreeCtrl;
class wxTreeEvent;

// The program's one top-level window: menu bar, toolbars, status bar and the
// docking panes around the rulers and the page canvas. While it exists it
// is the host the site model and the editor talk to.
class CMainFrame : public wxDocParentFrame, public CDocumentHost, public CEditorHost, public CFrameHost
{
public:
    CMainFrame(wxDocManager* manager, wxFrame* parent, wxWindowID id, const wxString& title,
               const wxPoint& pos, const wxSize& size, long style);
    // Saves the pane layout under "/State".
    ~CMainFrame() override;

    // A new canvas for the view inside parent, scrolled to the origin.
    CZelvanCanvas* CreateCanvas(wxView* view, wxWindow* parent);
    // The view attached to the canvas, or null.
    CZelvanView* GetActiveZelvanView();

    // Format > Style (ids 12130 to 12146): gives the text edited in place
    // the character style of the submenu item at position id - 12130.
    void OnFormatStyle(wxCommandEvent& event);
    // Enabled while a text is edited in place.
    void OnUpdateFormatStyle(wxUpdateUIEvent& event);

    // Parts of the construction, each in a file of its own.
    // Builds a whole new menu bar (again after a change of language); the
    // recent files move to its File menu.
    void CreateMenuBar();
    void CreateMainToolBar();
    void CreateToolBox();

    // Refills File > Preview in Browser from the browser list in "/Preview".
    void RefreshBrowserMenu();

    // Installed extensions: the package of a tool id (empty for none); a
    // package placed in the extensions folder, added to the Toolbox with the
    // next free id, or made afresh under its own id when it has a tool
    // already (false when it gets none: it cannot be read, or every
    // extension tool id is taken, which the user is told); a removed
    // package, taken out of the Toolbox.
    wxString GetAddOnPath(int toolId) const;
    bool InstallExtension(const wxString& path);
    void RemoveExtension(const wxString& path);
    // The "extensions" folder of the user data folder.
    static wxString GetExtensionsFolder();

    // Makes the Toolbox highlight the current tool when it shows another.
    void UpdateToolboxSelection();
    // Whether a tool id places something: the select, rotate and polygon
    // tools, and an object tool whose kind is registered.
    static bool IsToolAvailable(int toolId);

    // --- The property inspector ---------------------------------------------

    // The inspector's page "Properties", or null.
    wxPropertyGridPage* GetPropertyPage();
    // Shows the rows of the view's selection (null: the canvas's view): the
    // open page's rows for an empty selection, else the first selected
    // object's, rebuilt only when that object is not the one shown.
    void PropertyGridUpdateSelection(CZelvanView* pView);
    // Widens the inspector's label column to its longest label where the
    // centred column would cut one off.
    void FitInspectorLabels();
    // Empties the inspector's rows and its help box.
    void ClearInspectorRows(wxPropertyGridPage* page);
    // A changed row goes to the object or page shown; the edit is recorded
    // as an undo step of the open page and the document is marked modified.
    void OnPropertyGridChange(wxPropertyGridEvent& event);
    // Offers Copy and Paste of the row's value.
    void OnPropertyGridRightClick(wxPropertyGridEvent& event);
    // Copy (5032) or Paste (5033) of the row's value through the clipboard;
    // a pasted value takes the path of a typed one. Other ids do nothing.
    void PropertyRowCommand(wxPGProperty* row, int id);
    // Commits a value half typed in the inspector.
    void PropertyCancelEdit();
    // Writes the object's position and size (none for kinds without a size
    // row), or the page's width and height, into the rows shown; an object
    // other than the one shown leaves the rows alone.
    void PropertySynchronizeObjectSize(CZelvanObject* pObject);
    void PropertySynchronizePageSize(CZelvanPageItem* pItem);
    // The Object Manager highlights the first selected object.
    void UpdateObjectManagerSelection(CZelvanView* pView);
    // Shows the image toolbar in place of the format toolbar, or back.
    void ActivateToolbar(bool image);
    // The arrow of "Image Effects" drops the effects menu down under it.
    void OnDropDownToolbarItem(wxAuiToolBarEvent& event);
    // The "Image Effects" button itself shows the same menu as its arrow.
    void OnImageEffectsButton(wxCommandEvent& event);
    // Pops the effects menu up under the "Image Effects" tool, the tool
    // drawn pressed while the menu is open.
    void ShowImageEffectsMenu();
    // The effects menu: seven groups of image effect commands.
    static wxMenu* CreateImageEffectsMenu();
    // Fills the font choice: the web-safe families by their CSS names, and
    // unless "WebSafeFonts" is on every installed face; sorted; with the
    // setting on, the entry that offers the other fonts comes last.
    void FillFontChoice();

    // --- The site tree -------------------------------------------------------

    // Shows the page on the canvas: the inspector shows its rows and the
    // Object Manager its objects. Nothing when it is open already.
    void OpenPage(CZelvanPageItem* pItem);
    // The tree's selection opens its page (not a folder, file or the root).
    void OnSiteManagerChanged(wxTreeEvent& event);
    // The node of a tree item, or null.
    CZelvanPageItem* GetPageItem(wxTreeItemId& item);
    // True for an invalid item and the root, else the node's flag.
    bool IsExternalFile(wxTreeItemId& item);
    bool IsFolder(wxTreeItemId& item);
    // The tree's selection other than the root while a site is shown.
    wxTreeItemId GetSelectedPage();
    // Selects the open page's entry and rebuilds the Object Manager.
    void SelectActivePageInSiteManager();
    // A nested item may go; a top-level one while another remains.
    bool CanRemove();
    // The entry of the page id, in pre-order; invalid when none.
    wxTreeItemId FindItem(int nPageId);
    // New page under the selected page or folder (else at the top), opened.
    void OnPageAdd(wxCommandEvent& event);
    // New folder under the selected folder or the root.
    void OnFolderAdd();
    // External files chosen in a file dialog, or given, go under the
    // selected page or folder; nothing is opened.
    void OnFileAdd();
    void AddExternalFiles(const wxArrayString& paths);
    // A copy of the selected page (else the open one) as its last sibling,
    // named as a new page, opened.
    void OnPageClone(wxCommandEvent& event);
    // After the user agrees, removes the selected page, folder or file (else
    // the open page) with everything below it and opens the site's first
    // page.
    void OnPageRemove(wxCommandEvent& event);
    // The HTML dialog of the selected page or file (else the open page);
    // nothing for a folder.
    void OnPageHtml(wxCommandEvent& event);
    // Renames the tree's selection while the site tree has the focus, else
    // the open page, through the site tree's rename.
    void OnPageRename(wxCommandEvent& event);

    // --- What the site model asks of its host ---------------------------------
    void RefreshInspector(bool rebuild) override;
    void CancelInspectorEdit() override;
    void ForgetObject(CZelvanObject* object) override;
    void SynchronizeObjectSize(CZelvanObject* object) override;
    void SynchronizePageSize(CZelvanPageItem* item) override;
    void UpdateObjectManager() override;
    void RebuildStyleList(CZelvanDoc& doc) override;
    void RebuildStyleMenu(CZelvanDoc& doc) override;
    void RebuildSiteTree(CZelvanDoc& doc) override;
    // The site tree's root names the site's file (its title while unsaved);
    // a site saved under a new name renames the root.
    static wxString SiteTreeRootText(CZelvanDoc& doc);
    void RenameSiteTreeRoot(CZelvanDoc& doc);
    void SiteClosing(CZelvanDoc& doc) override;
    void SiteClosed(CZelvanDoc& doc) override;
    wxWindow* GetDialogParent() override;
    CZelvanView* GetShownView() override;

    // --- Command handlers (the command table binds them) -------------------

    // The current tool: the Insert menu's tools, and a click in the Toolbox.
    void OnToolboxSelect(wxCommandEvent& event);
    void OnUpdateToolboxSelect(wxUpdateUIEvent& event);
    void OnToolBoxChange(wxCommandEvent& event);

    // A new site from a template of the library, saved at a path asked
    // for; a new top-level page copied from one page of a template.
    void OnFileNewFromTemplate(wxCommandEvent& event);
    // "Close Web Site" runs the new-site command and follows its state.
    void OnFileCloseSite(wxCommandEvent& event);
    void OnUpdateFileCloseSite(wxUpdateUIEvent& event);
    void OnPageFromTemplate(wxCommandEvent& event);
    // The new site's project file, asked for with a file dialog and
    // completed by CompleteNewSitePath. Empty when cancelled.
    wxString AskNewSitePath(const wxString& templatePath);
    // ".zlv" added to an answer whose file name has no extension; a file
    // that then exists is replaced only after asking. Empty when refused.
    wxString CompleteNewSitePath(wxString path);
    // Makes the new site at path and fills it from the template; false when
    // no site was made or the template could not be read.
    bool NewSiteFromTemplate(const wxString& templatePath, const wxString& path);

    // Site file, preview and publish, through the canvas.
    void OnFileSaveAsTemplate(wxCommandEvent& event);
    void OnPreviewInBrowser(wxCommandEvent& event);
    void OnPreviewEntireWebsite(wxCommandEvent& event);
    void OnUpdatePreviewEntireWebsite(wxUpdateUIEvent& event);
    void OnFilePublish(wxCommandEvent& event);
    // The page weight report of the page on show, and the preview browser
    // list; both open on the canvas.
    void OnPageWeight(wxCommandEvent& event);
    void OnPreviewEditBrowsers(wxCommandEvent& event);

    // Object and guide commands, through the canvas.
    void OnSelectAll(wxCommandEvent& event);
    void OnLock(wxCommandEvent& event);
    void OnUpdateLock(wxUpdateUIEvent& event);
    void OnLockAll(wxCommandEvent& event);
    void OnUpdateLockAll(wxUpdateUIEvent& event);
    void OnUnlockAll(wxCommandEvent& event);
    void OnUpdateUnlockAll(wxUpdateUIEvent& event);
    void OnAlignGroup(wxCommandEvent& event);
    void OnUpdateGroup(wxUpdateUIEvent& event);
    void OnAlignUngroup(wxCommandEvent& event);
    void OnUpdateUngroup(wxUpdateUIEvent& event);
    void OnRestoreOriginalSize(wxCommandEvent& event);
    void OnUpdateRestoreOriginalSize(wxUpdateUIEvent& event);
    void OnSetTabOrder(wxCommandEvent& event);
    void OnUpdateSetTabOrder(wxUpdateUIEvent& event);
    void OnArrangeEditPoints(wxCommandEvent& event);
    void OnUpdateArrangeEditPoints(wxUpdateUIEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnUpdateDelete(wxUpdateUIEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnUpdateUndo(wxUpdateUIEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnUpdateRedo(wxUpdateUIEvent& event);
    void OnUpdateCopy(wxUpdateUIEvent& event);
    // Clipboard: the text edited in place, else the selected objects.
    void OnCut(wxCommandEvent& event);
    void OnUpdateCut(wxUpdateUIEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnPaste(wxCommandEvent& event);
    void OnUpdatePaste(wxUpdateUIEvent& event);
    // Alignment and spacing pass the command id to the canvas.
    void OnAlign(wxCommandEvent& event);
    void OnAlignSpace(wxCommandEvent& event);
    void OnAlignVertical(wxCommandEvent& event);
    void OnAlignHorizontal(wxCommandEvent& event);
    void OnUpdateAlign(wxUpdateUIEvent& event);
    void OnAlignMoveToFront(wxCommandEvent& event);
    void OnAlignMoveToBack(wxCommandEvent& event);
    void OnAlignMoveForward(wxCommandEvent& event);
    void OnAlignMoveBack(wxCommandEvent& event);
    // The Table menu, forwarded to the canvas.
    void OnTableInsertRowsOrColumns(wxCommandEvent& event);
    void OnTableMergeCells(wxCommandEvent& event);
    void OnTableSplitCells(wxCommandEvent& event);
    void OnTableDeleteColumn(wxCommandEvent& event);
    void OnTableDeleteRow(wxCommandEvent& event);
    void OnTableColumnWidth(wxCommandEvent& event);
    void OnTableRowHeight(wxCommandEvent& event);
    void OnTableHTML(wxCommandEvent& event);
    void OnTableCellHTML(wxCommandEvent& event);
    void OnUpdateTableMergeCells(wxUpdateUIEvent& event);
    void OnUpdateTableSplitCells(wxUpdateUIEvent& event);
    void OnUpdateTableInsertRowsOrColumns(wxUpdateUIEvent& event);
    void OnUpdateTableDeleteColumn(wxUpdateUIEvent& event);
    void OnUpdateTableDeleteRow(wxUpdateUIEvent& event);
    void OnUpdateTableColumnWidth(wxUpdateUIEvent& event);
    void OnUpdateTableRowHeight(wxUpdateUIEvent& event);
    void OnUpdateTableHTML(wxUpdateUIEvent& event);
    void OnUpdateTableCellHTML(wxUpdateUIEvent& event);
    // The properties or the HTML dialog of the one selected object while
    // the select tool is current; in-place editing ends first.
    void OnProperties(wxCommandEvent& event);
    void OnObjectHtml(wxCommandEvent& event);
    void OnAddHorizontalRulerGuide(wxCommandEvent& event);
    void OnAddVerticalRulerGuide(wxCommandEvent& event);
    void OnClearAllRulerGuides(wxCommandEvent& event);
    void OnFormatRulerGuides(wxCommandEvent& event);
    // Guide Settings: edits the grid and guide settings; OK applies and
    // stores them at once and redraws the page.
    void OnAlignGuideSettings(wxCommandEvent& event);

    // Page and site properties: nothing to do.
    void OnPageProperties(wxCommandEvent& event);
    void OnSiteProperties(wxCommandEvent& event);

    // The format toolbar's choices act on the text edited in place; the
    // idle handler keeps them showing the text at the caret and writes the
    // selection's name, size and position into the status bar.
    void OnFormatStylesSelected(wxCommandEvent& event);
    void OnFormatFontSelected(wxCommandEvent& event);
    void OnFormatSizeSelected(wxCommandEvent& event);
    void OnFormatSizeEntered(wxCommandEvent& event);
    void OnFormatSizeKillFocus(wxFocusEvent& event);
    // Gives the text being edited the size typed in the size box; false
    // (nothing changed) for text that is no size. Text that is no whole
    // number of points in range is refused with a message saying what the
    // box takes (at once, or after the focus has moved when later is set),
    // and the box shows the text's size again.
    bool ApplyTypedFontSize(bool later = false);
    // The size the box shows for the text at the caret.
    int FontSizeAtCaret();
    // Gives the text at the caret (or the selection) a font size.
    void ApplyFontSize(int points);
    void OnIdle(wxIdleEvent& event);
    // The Format commands on the text edited in place, Link and Styles, and
    // their update events, handled by the canvas.
    void OnTextCommand(wxCommandEvent& event);
    void OnUpdateTextCommand(wxUpdateUIEvent& event);

    // Symbols written into the text edited in place.
    void OnInsertSymbol(wxCommandEvent& event);
    void OnInsertSymbolBullet(wxCommandEvent& event);
    void OnInsertSymbolCopyright(wxCommandEvent& event);
    void OnInsertSymbolRegistered(wxCommandEvent& event);
    void OnInsertSymbolTrademark(wxCommandEvent& event);
    void OnInsertSymbolEuroSign(wxCommandEvent& event);
    void OnInsertSymbolPoundSign(wxCommandEvent& event);
    void OnInsertSymbolYenSign(wxCommandEvent& event);
    void OnUpdateInsertSymbol(wxUpdateUIEvent& event);

    // View toggles: panes and toolbars (ticked while shown) and the drawing
    // aids (ticked while on; written to the configuration at once).
    void OnViewToolbar(wxCommandEvent& event);
    void OnUpdateViewToolbar(wxUpdateUIEvent& event);
    void OnViewFormatTools(wxCommandEvent& event);
    void OnUpdateViewFormatTools(wxUpdateUIEvent& event);
    void OnViewToolbox(wxCommandEvent& event);
    void OnUpdateViewToolbox(wxUpdateUIEvent& event);
    void OnViewSiteManager(wxCommandEvent& event);
    void OnUpdateViewSiteManager(wxUpdateUIEvent& event);
    void OnViewObjectManager(wxCommandEvent& event);
    void OnUpdateViewObjectManager(wxUpdateUIEvent& event);
    void OnViewPropertyManager(wxCommandEvent& event);
    void OnUpdateViewPropertyManager(wxUpdateUIEvent& event);
    void OnViewGrid(wxCommandEvent& event);
    void OnUpdateViewGrid(wxUpdateUIEvent& event);
    void OnViewSnapToGrid(wxCommandEvent& event);
    void OnUpdateViewSnapToGrid(wxUpdateUIEvent& event);
    void OnViewRulers(wxCommandEvent& event);
    void OnUpdateViewRulers(wxUpdateUIEvent& event);
    void OnViewRulerGuides(wxCommandEvent& event);
    void OnUpdateViewRulerGuides(wxUpdateUIEvent& event);
    void OnViewObjectOutlines(wxCommandEvent& event);
    void OnUpdateViewObjectOutlines(wxUpdateUIEvent& event);

    // HTML import: a page file chosen in a file dialog (nothing while Shift
    // is held), or the page at a typed web address, becomes a new top-level
    // page, which is opened also when the import failed.
    void OnImportHtml(wxCommandEvent& event);
    void OnImportPage(wxCommandEvent& event);
    void ImportHtmlStartThread(const wxString& strSource, bool bLocalFile);

    // --- Extensions manager ---------------------------------------------------

    // The extension manager, modal; what it does takes effect at once.
    void OnExtensionManager(wxCommandEvent& event);
    // The package of an extension tool, for the object it places.
    wxString GetExtensionPackage(int toolId) override;

    // --- Help, automatic backup, preferences, reports ------------------------

    // The about box.
    void OnAbout(wxCommandEvent& event);
    // Opens the manual (GetManualPath) with the desktop's default
    // application; where it cannot be opened (no PDF viewer set up, or the
    // file is missing), the HTML guide in a browser.
    void OnHelp(wxCommandEvent& event);
    // The HTML guide shipped in the resources folder ("help/guide.html").
    wxString GetHtmlGuidePath();
    // The maker's support page and web site in the default browser.
    void OnHelpOnlineSupport(wxCommandEvent& event);
    void OnHelpVisitWebsite(wxCommandEvent& event);
    // The manual Help opens: the program's, from the folder of the interface
    // language when that folder holds one, else from the resources folder.
    wxString GetManualPath();
    // (Re)starts the automatic backup as "AutoBackup" says; off for 0.
    void StartBackupTimer();
    // One minute of the automatic backup: at the end of each interval the
    // shown site is written into the backup folder.
    void OnTimer(wxTimerEvent& event);
    // The Preferences sheet: OK stores its settings, writes their keys and
    // "/FileTypes", and applies the language, docking and backup choices.
    void OnToolsOptions(wxCommandEvent& event);
    // Sets the Toolbox's built-in group headings and tool texts again in the
    // current language (after a change of language).
    void RelabelToolBox();
    // The error report of the shown page.
    void OnErrorReports(wxCommandEvent& event);
    // "Sitemap Configuration" for the shown page's site: OK stores the pages'
    // frequencies and priorities, the switch and the address, with one undo
    // step; nothing without a shown page.
    void OnSiteMap(wxCommandEvent& event);
    // Arrange Objects: the canvas's form member order dialog.
    void OnObjectArrangeObjects(wxCommandEvent& event);
    void OnUpdateObjectArrangeObjects(wxUpdateUIEvent& event);
    // Image tools and effects (ids 12022 to 12108), through the canvas;
    // disabled while no canvas is shown.
    void OnImageTools(wxCommandEvent& event);
    void OnUpdateImageTools(wxUpdateUIEvent& event);
    void OnUpdateImageCrop(wxUpdateUIEvent& event);
    // A site has been read from or written to a file.
    void SiteStored(CZelvanDoc& doc) override;
    // Addresses the Help menu opens.
    static const char* const SupportAddress;
    static const char* const WebSiteAddress;

    // Names of the panes whose layout is kept under "/State", in the order
    // they are restored and saved.
    static const char* const LayoutPaneNames[6];

    // --- What the view, the canvas and the rulers ask of their host --------
    wxFrame* GetEditorFrame() override;
    CZelvanCanvas* GetEditorCanvas() override;
    CZelvanView* GetEditorView() override;
    void ShowCurrentTool() override;
    void ShowSelectionInInspector(CZelvanView* view) override;
    void ShowSelectionInObjectManager(CZelvanView* view) override;
    void RefreshObjectManager() override;
    void UpdateRulers(const CRulerInfo& info) override;
    void SelectShownPage() override;
    void EditPageHtml(wxCommandEvent& event) override;

    // CFrameHost: what the dialogs ask of the main window.
    void AddSitePage(wxCommandEvent& event) override;
    void AddSiteFolder() override;
    void AddSiteFile() override;
    void CloneSitePage(wxCommandEvent& event) override;
    void RemoveSitePage(wxCommandEvent& event) override;
    bool CanRemoveSitePage() override;
    void SitePageRenamed(CZelvanPageItem* page, const wxString& name) override;
    void BrowserListChanged() override;
    bool RegisterExtension(const wxString& path) override;
    void UnregisterExtension(const wxString& path) override;

    bool m_bPropertyGridBusy;          // the inspector is being refilled
    std::map<wxString, int> m_fittedLabelColumns; // label column fitted, by width, font and rows
    CArrayZelvanAddOn m_arrAddOns;     // installed extensions, in Toolbox order
    bool m_bClosingDocument;           // the document is closing
    CZelvanObject* m_pPropertyObject;  // shown in the inspector; not owned
    CDockManager m_auiManager;
    mutable std::optional<wxVisualAttributes> m_defaultAttributes;  // until the theme changes
    wxMenu* m_pStyleMenu;              // Format > Style
    wxMenu* m_pBrowserMenu;            // File > Preview in Browser
    wxTimer* m_pBackupTimer;           // owned; null while automatic backup is off
    int m_nBackupTicks;                // minutes since the last automatic backup
    wxToolBar* m_pMainToolBar;
    wxAuiZelvanToolBar* m_pFormatToolBar;
    wxAuiToolBar* m_pImageToolBar;
    wxToolBox* m_pToolBox;
    wxPropertyGridManager* m_pPropertyGrid;
    wxChoice* m_pStyleChoice;
    wxChoice* m_pFontChoice;
    // The size box: a listed size is chosen, any other is typed and applied
    // by Enter or by leaving the box.
    wxComboBox* m_pSizeChoice;
    CSiteManagerDlg* m_pSiteManager;
    CObjectManagerDlg* m_pObjectManager;
    bool m_bImageToolbar;              // the image toolbar replaces the format toolbar
    CZelvanCanvas* m_pCanvas;
    CRulerWindow* m_pHorzRuler;
    CRulerWindow* m_pVertRuler;
    wxBoxSizer* m_pRulerSizer;         // corner square and horizontal ruler

    // The toolkit's defaults for the window, asked once: each paint of the
    // window, or of a child window over it, reads them for its device context,
    // and the toolkit looks them up in its theme each time.
    wxVisualAttributes GetDefaultAttributes() const override;

private:
    void CreateStatusLine();
    wxStatusBar* OnCreateStatusBar(int number, long style, wxWindowID id, const wxString& name) override;
    void CreatePropertyGrid();
    void CreateEditingArea();
    void SetColours();
    void RestoreLayout(wxConfigBase& config);
    void SaveLayout(wxConfigBase& config);
    // The frame's size: the one saved at the last close, else most of the
    // screen.
    void RestoreFrameSize(wxConfigBase& config);
    // Adds a package's record and Toolbox item with that tool id; false when
    // the package is refused.
    bool AddExtension(int toolId, const wxString& path);
    // Pane toggles: flips the pane's hidden flag and updates the layout.
    void TogglePane(const char* name);
    bool IsPaneShown(const char* name);
    // Flips a drawing-aid setting of the application, writes it under key
    // and, if asked, repaints; ticks an item while the setting is on.
    void ToggleSetting(bool CZelvanApp::*setting, const char* key, bool repaint);
    void CheckSetting(wxUpdateUIEvent& event, bool CZelvanApp::*setting);
    void InsertSymbol(wchar_t symbol);
    // Idle work: the choices follow the caret; the status bar fields.
    void SynchronizeFormatChoices();
    void UpdateStatusFields();
    // Repaints the canvas through its view.
    void RepaintCanvas();
    // The object dialog of OnProperties (false) or OnObjectHtml (true).
    void EditSoleSelection(bool html);
    // Empties the inspector: no row may reach an object or page that goes.
    void EmptyInspector();
    // Applies the style named by a style list or submenu label to the text
    // edited in place.
    void ApplyTextStyle(const wxString& label);
    wxTreeCtrl* SiteTree() const;
    // The document of the canvas's view, or null.
    CZelvanDoc* GetShownDocument();
    wxTreeItemId AppendTreeItem(const wxTreeItemId& parent, CZelvanPageItem* item);
    void AppendTreeItems(const wxTreeItemId& parent, const std::vector<CZelvanPageItem*>& items);
    // Where a new page or file goes: the selection unless it is a file,
    // else the root; the parent's page id (-1 for the root).
    wxTreeItemId ParentForNewItem(int& parentId);

    wxDECLARE_CLASS(CMainFrame);
    wxDECLARE_EVENT_TABLE();
};

// The main frame, or null while none exists.
CMainFrame* GetMainFrame();
