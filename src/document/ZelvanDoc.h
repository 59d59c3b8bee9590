#pragma once

#include <wx/colour.h>
#include <wx/docview.h>
#include <wx/gdicmn.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/string.h>

#include "document/ZelvanPageItem.h"
#include "foundation/FileVersions.h"
#include "foundation/HyperLinkStyle.h"
#include "foundation/Style.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CHtmlGenerator;
class CXmlDocument;
class CXmlElement;
class CZelvanView;
class CZelvanObject;
class wxBitmap;
class wxChoice;
class wxDC;
class wxColourData;
class wxMenu;
class wxSerialize;
class wxTreeCtrl;
class wxTreeItemId;

// The open site: the page tree, the link and text styles, the site settings
// and the custom colours, the project file that holds them, and the one
// place where page objects get their ids and names.
class CZelvanDoc : public wxDocument
{
public:
    CZelvanDoc();
    ~CZelvanDoc() override;

    // --- Toolkit document steps -------------------------------------------

    bool SaveAs() override;
    // Writes the project record: an archive (version 1, empty header) over
    // the stream holding the document record.
    virtual wxOutputStream& SaveObject(wxOutputStream& stream);
    // Reads the project record. A record that cannot be read whole leaves
    // the site as it was before the call.
    virtual wxInputStream& LoadObject(wxInputStream& stream);
    // The toolkit's standard-stream forms are not used: DoSaveDocument and
    // DoOpenDocument go through the forms above.
    using wxDocument::SaveObject;
    using wxDocument::LoadObject;
    bool OnSaveDocument(const wxString& path) override;
    bool OnOpenDocument(const wxString& path) override;
    bool OnNewDocument() override;
    bool OnCloseDocument() override;
    bool DeleteContents() override;

    // Writes the project record to the file through a temporary file that
    // replaces it only after the whole record was written. File name,
    // ProjectPath and the modified flag are left alone. A failure is logged
    // with the file's name and the file is untouched.
    bool DoSaveDocument(const wxString& path) override;
    // Reads the project file; ProjectPath is then the file read, and the
    // file names in it are made absolute against its folder (a name missing
    // there but present in the folder the file was saved in, as for a
    // backup, is taken from there). A file that cannot be read whole is
    // refused with an error naming the file; the site stays as it was.
    bool DoOpenDocument(const wxString& path) override;

    // The save-as step after the file dialog: adds ".zlv" when the chosen
    // file's own name has no extension, saves, renames the document and
    // adds a project file to the recent files. False for an empty name or a
    // failed save.
    bool SaveAsFile(wxString name);

    // --- Modified -----------------------------------------------------------

    // Whether a save would write something the last save (or the opening,
    // or the new site) did not. The one place that decides it, from the
    // project record in its parts: the site's own part (the tree, the
    // settings, the styles: everything but the pages' records) is written
    // and compared with the part saved, so that a change there is seen
    // however it was made and whatever undo does; a page in the state of
    // its undo history it was saved in is unchanged, and a page in another
    // state has its record written (once for each state) and compared with
    // the record saved, so that a change reported that changed nothing, or
    // an undo back to the bytes saved, is no change. Marked changes
    // (Modify(true)) count until the next save.
    bool IsModified() const override;
    // true: a change no undo step holds (the site tree, styles, settings);
    // the site stays modified until it is saved. false: the site as it is
    // now is the one saved (after a save, an open or a new site).
    void Modify(bool modified) override;
    // Brings the title's modified mark in line with IsModified; called when
    // a change is complete.
    void UpdateModifiedMark();
    // False while the site's own part of the project record is written for
    // IsModified: the nodes then leave their pages' records out.
    bool WritesPageRecords() const { return !m_writingSitePart; }

    // --- Project record ---------------------------------------------------

    // Writes the document record, or reads it. Reading replaces the site
    // only when the whole record was read; otherwise the site stays as it
    // was (a body version newer than this program's included) and false is
    // returned. True when the whole record was written or read.
    bool Serialize(wxSerialize& archive);

    // True when the project file at path can be read whole; otherwise logs
    // the same error opening it would. Nothing of this document changes.
    static bool CanReadProjectFile(const wxString& path);

    // --- Styles and colours -----------------------------------------------

    // The first text style whose name equals name ignoring case, or null.
    CStyle* FindStyle(const wxString& name);

    // Rebuilds the rich-text style sheet, the format toolbar's style list and
    // the Style menu from Styles; without a main window nothing changes.
    void CreateRichTextStyleSheet();

    // Puts the colour first in CustomColors, moving the entries before its
    // old place (or all of them, the last dropping out) one place down.
    void AddCustomColor(const wxColour& colour);
    // Copies the custom colours into the colour dialog's data.
    void GetCustomColors(wxColourData& data) const;

    // --- File names relative to the project -------------------------------

    // The path made absolute against the folder of ProjectPath ("." and
    // ".." resolved, "~" expanded); empty stays empty.
    wxString GetAbsolutePath(const wxString& path) const;
    // The path relative to the folder of ProjectPath; empty paths, web
    // addresses, and every path while there is no ProjectPath, stay as they
    // are.
    wxString GetRelativePath(const wxString& path) const;
    // A file name of the user's: written relative to the project folder,
    // read back absolute ("\" taken as "/"); web addresses as they are.
    // True when the item was written or read.
    bool SerializeFileName(wxSerialize& archive, wxString& path);

    // ResetUniqueNames on the page of every node below item, depth first;
    // null: every page of the site.
    void ResetUniqueNames(CZelvanPageItem* item);

    // --- Page tree ----------------------------------------------------------

    // Depth-first pre-order search below under (its children and their
    // subtrees), or the whole tree when under is null.
    CZelvanPageItem* FindPageID(int id, CZelvanPageItem* under = nullptr);
    // The same search by Name, ignoring case.
    CZelvanPageItem* FindPageName(const wxString& name, CZelvanPageItem* under = nullptr);
    // The node a "smartlink://page" link names by its five-digit id, or null.
    CZelvanPageItem* FindPageNameFromURL(const wxString& link);
    // The parent of item. With under given: under when item is one of its
    // children, else searched in each child's subtree. With null: a
    // top-level item is its own parent. Null when item is not found.
    CZelvanPageItem* GetParentItem(CZelvanPageItem* item, CZelvanPageItem* under = nullptr);

    // The smallest page id from 0 that no node has.
    int GetUniquePageID();
    // "page" (translated) followed by the first n from 1 that names no node,
    // ignoring case.
    wxString GetUniquePageName();
    // The same with "folder".
    wxString GetUniqueFolderName();

    // Add a page or folder node below the node with the parent id (-1: the
    // top level) and return its page id, or -1 (nothing added) when no node
    // has the parent id. An empty name is replaced by a unique one and
    // handed back.
    int AddPage(wxString& name, int parentID);
    int AddFolder(wxString& name, int parentID);
    // Adds a node for a linked file and returns its page id.
    int AddFile(const wxString& path, int parentID);
    // Takes the node with the id out of the tree (searched like
    // FindPageID), deleting it with its subtree when deleteItem is set;
    // otherwise the caller owns it. False when no node has the id.
    bool DeletePage(int id, CZelvanPageItem* under, bool deleteItem);
    // Has the windows show the site's page tree again.
    void InitSiteManager();

    // The folder of item in the published site, as seen from the node
    // relativeTo ("./", "a/", "../"), or item's folder path from the site
    // root when relativeTo is null.
    wxString GetPageItemFolder(CZelvanPageItem* item, CZelvanPageItem* relativeTo);

    // True when the two file names are equal ignoring case and each one's
    // extension (from its last ".").
    static bool CompareFileName(const wxString& first, const wxString& second);

    // Adds a tree item (name, icon, CZelvanTreeItemData) under treeItem for
    // each child of item, recursively.
    void ShowPages(wxTreeCtrl* tree, CZelvanPageItem* item, const wxTreeItemId& treeItem);
    // Re-links the nodes shown below treeItem as the children of item (the
    // top level when item is null), in the tree control's order.
    void BuildPageItemArray(wxTreeCtrl* tree, const wxTreeItemId& treeItem, CZelvanPageItem* item);
    // Index of a node's picture in the Site Manager's image list.
    static int GetTreeImage(const CZelvanPageItem& item);
    // Takes the page tree from the site tree after a move, drop or sort: the
    // root's entries become the top level, every deeper entry a child of its
    // tree parent's node, in tree order; the site is then modified. Refused
    // (false, nothing changed) when the tree does not show every node of
    // the site exactly once.
    bool ApplyMovedPages(wxTreeCtrl* tree);
    // The site map's words for the stored positions: "always" ... "never",
    // "1.0" ... "0"; null past the end.
    static constexpr int SiteMapFrequencyCount = 7;
    static constexpr int SiteMapPriorityCount = 11;
    static const char* SiteMapFrequencyText(int index);
    static const char* SiteMapPriorityText(int index);
    // The ".jpg" preview beside a template: the same name with "jpg".
    static wxString GetTemplatePreviewPath(const wxString& templatePath);
    // Writes the thumbnail as the template's JPEG preview, replacing the
    // old one only once the whole file is written. False when it failed.
    static bool SaveTemplatePreview(const wxBitmap& thumbnail, const wxString& templatePath);

    // --- Objects of a page -------------------------------------------------

    // Puts the object on top of the item's page and gives it its document,
    // item, a fresh object id and a unique name; returns the id.
    int Add(CZelvanPageItem* item, CZelvanObject* object);
    // Takes the object off the page without deleting it; the caller owns it.
    // The document is marked modified either way. False for a null object
    // or one that was not on the page.
    bool Remove(CZelvanPageItem* item, CZelvanObject* object);
    // Reports a change. Without an item: a change of the site no undo step
    // holds (styles, settings), which keeps the site modified until it is
    // saved. With an item: a change of that page as the editor reports it
    // (after each edit, undo and redo), which the page's undo history
    // follows; a node the last save did not have, or one renamed since, is a
    // change of the site tree. Marks that page's HTML and every page that
    // embeds it as master page changed.
    void SetModified(CZelvanPageItem* item = nullptr);

    // The smallest object id from 0 unused on the item's page.
    int GetUniqueID(CZelvanPageItem* item);
    // name followed by the smallest n from 1 that no object on the page is
    // named (case counts); the page name first with IncludePageNameInID.
    wxString GetUniqueID(CZelvanPageItem* item, const wxString& name);
    // The smallest group id from 0 unused on the item's page.
    int GetUniqueGroupID(CZelvanPageItem* item);
    // The first object on the item's page with the id, or null.
    CZelvanObject* GetObjectFromID(CZelvanPageItem* item, int id);
    // The object the user means at the point of the item's page: a form's
    // field before the form, else the topmost visible object there.
    CZelvanObject* ObjectAt(CZelvanPageItem* item, const wxPoint& point);

    // True when other's page embeds item's page as its master page.
    bool HasMasterPage(CZelvanPageItem* item, CZelvanPageItem* other);
    // Marks changed every page below under (the whole site when null) that
    // embeds item's page, and refits its embedding objects.
    void MasterPageSetModified(CZelvanPageItem* item, CZelvanPageItem* under);
    // Drops the cached box shadows of the objects on item's page and below
    // (the whole site when null).
    void DestroyBoxShadows(CZelvanPageItem* item);

    // --- Saving -------------------------------------------------------------

    // Copies the file at path into the numbered backups "<name>_NN.zlv" of
    // the backup folder, rotating them when MaxBackups is reached.
    bool BackupPreviousVersion(const wxString& path);
    // Copies every local file item's page and objects name (assets, the
    // files links point to, backgrounds, event pictures, a linked file of
    // the site tree), and those of every page below it, into the asset
    // folder beside the project file (null: the whole site), and names the
    // copies.
    bool CopyImages(CZelvanPageItem* item);
    // Copies one asset file into folder and sets name to the copy. A
    // different file of the same name there is never replaced: the copy
    // takes the first free name "<name>_<n>.<ext>". False for an empty
    // name, a web address, or a file already in place; true otherwise, also
    // when the copy failed (name then unchanged).
    bool CopyAndUpdateImageFile(const wxString& folder, wxString& name);

    // The auto-backup: writes the project record into the backup folder as
    // the title with ".zlv" replaced by "_autobackup.zlv". File name,
    // ProjectPath and the modified flag stay as they are.
    bool SaveAutoBackup();
    // The file SaveAutoBackup writes.
    wxString GetAutoBackupPath() const;

    // --- Preview, publish and generated names -------------------------------

    // Generates the shown page (or the whole site) into "~preview" and opens
    // it in a browser: 12155 the default browser, 12156 + n browser n.
    void OnFilePreviewInBrowser(int commandId);
    // The publish command: asks where and what to publish, generates it into
    // "~publish" and runs the publish to the chosen location.
    void OnFilePublish();
    // The publish steps after the dialog: takes over scope and location
    // (the site does not count as changed by publishing), empties
    // "~publish", restarts image names and generates by scope (0 the whole
    // site, 1 item alone, 2 item and below) with the files mode, then the
    // site map. Returns the folder, or empty when none could be made. What
    // could not be generated (a page, an object's file, the site map) is
    // left out of the folder and listed in GetPublishProblems.
    wxString GeneratePublishFolder(int scope, CZelvanPageItem* item, int filesMode,
                                   const wxString& locationName);
    // What the last GeneratePublishFolder left out, one line per problem
    // naming the page, the object, the file and the reason.
    const wxArrayString& GetPublishProblems() const { return m_publishProblems; }
    // What the last GeneratePublishFolder warned about, one line each; no
    // problem, but listed with them.
    const wxArrayString& GetPublishWarnings() const { return m_publishWarnings; }
    // The next "img%04d.<extension>" after ImageCounter that no object of
    // the site uses (names compared without extension); item is not used.
    wxString GetImageName(CZelvanPageItem* item, const wchar_t* extension);
    // name with the page name ("UsePageName") or "ImagesPrefix" in place of
    // "img".
    wxString GetPreferredImageName(CZelvanPageItem* item, wxString& name);
    // True when an object of the item's page or below (the whole site when
    // item is null) uses name as its generated image name.
    bool IsImageNameInUse(wxString& name, CZelvanPageItem* item);
    // The first "anchor%d" from 1 that no bookmark on the item's page has.
    wxString GetBookmarkName(CZelvanPageItem* item);
    // While a session is open GetImageName looks names up in a set built
    // once from the site instead of scanning every page for each name.
    void BeginImageNameSession();
    void EndImageNameSession();

    // --- Site templates -----------------------------------------------------

    // The "Save as Template" command: asks for a category and a name, writes
    // the template there and its preview beside it.
    void OnFileSaveAsTemplate();
    // Renders the item's page (the first top-level item's when null) and
    // scales it down, keeping its aspect, to fit maxWidth by maxHeight. False,
    // with the bitmap untouched, when the site has no pages.
    bool GetDocumentThumbnail(wxBitmap& bitmap, int maxWidth, int maxHeight, CZelvanPageItem* item = nullptr);
    // Draws the item's page, its background and its objects, onto dc from
    // the page's top-left corner, size being the part drawn. Filled in by
    // the page editor; while unset no thumbnail is made.
    static void (*DrawPageThumbnail)(CZelvanPageItem& item, wxDC& dc, wxSize size);
    // The largest side of a template's ".jpg" preview, as the template
    // gallery shows it.
    static constexpr int TemplatePreviewSize = 150;
    // The template file for a category and name below the user data folder:
    // the category "Default" (any letter case) is the templates folder
    // itself. Empty when either is not a single safe name.
    static wxString GetTemplatePath(const wxString& category, const wxString& name);
    // Writes the site record, the embedded files and every other local file
    // the site names to path (a form processor's database password left
    // out) and deletes the preview ".jpg" beside it. False, with an error in the log, when the file could
    // not be written.
    bool SaveTemplate(const wxString& path);
    // Reads a template into the document, unpacking its files into the
    // folder of "templatedata" named after the template file. A file
    // unpacked there before with the same bytes is used again, so that
    // loading one template many times leaves one copy; a file is never
    // replaced. A template that cannot be read whole, or a
    // file of it that cannot be unpacked, is refused with an error naming
    // the template; the site stays as it was and nothing stays unpacked.
    bool LoadFromTemplate(const wxString& path);
    // Writes or reads the embedded-file entries of the pages below item
    // (the whole site when null), depth first.
    void SerializeFileContents(wxSerialize& archive, CZelvanPageItem* item);
    // Writes one embedded-file entry: name, size and bytes, or an empty one.
    // A file whose bytes an earlier entry of the template holds is written
    // as a reference to that entry: an empty name and minus its number.
    void StoreFile(wxSerialize& archive, const wxString& path);
    // Reads one embedded-file entry and unpacks it into the template's
    // folder of "templatedata"; returns the unpacked file's path, or empty.
    // A name used before in the same template keeps the file of the same
    // bytes, or takes the first free name "<name>_<n>.<ext>".
    wxString LoadFile(wxSerialize& archive);

    // --- Text style sheet ---------------------------------------------------

    // Rebuilds StyleSheet, the style list and the Style submenu from Styles;
    // with no style list nothing changes.
    void CreateRichTextStyleSheet(wxChoice* styleList, wxMenu* styleMenu);
    // Rebuilds only the Style submenu; without a main window nothing changes.
    void InitStyleMenu();
    void InitStyleMenu(wxMenu* styleMenu);
    // The character style name of a text style in StyleSheet.
    static wxString GetStyleSheetName(const CStyle& style);
    // Menu ids of the Style submenu: the first plus the style's index. The
    // window answers this range only (the ids after it are other commands),
    // so the submenu lists the first styles that fit; the style list shows
    // them all.
    static constexpr int StyleMenuFirstId = 12130;
    static constexpr int StyleMenuLastId = 12146;
    // Preview commands: the default browser, then configured browser n at
    // PreviewDefaultBrowserId + 1 + n.
    static constexpr int PreviewDefaultBrowserId = 12155;

    // --- Page generation and site map ---------------------------------------

    // Writes the item (and with recurse everything below it) into
    // outputFolder: folders as folders, linked files copied, pages through a
    // fresh page generator each. Mode: 0 all files, 1 HTML files only,
    // 2 modified pages only. With masterFilter only pages using that master
    // page are written. False when a page file or linked file could not be
    // written or a name in the tree cannot be a file name in the site (each
    // named in an error; the rest is still written).
    bool GeneratePage(CZelvanView* view, CZelvanPageItem* item, bool recurse, int mode,
                      wxString& outputFolder, bool preview, CZelvanPageItem* masterFilter);
    // Hands a fresh generator what the item's page is written from, without
    // its master page: page settings and needs, the custom-code sections
    // (the page's own blocks only with ownBlocks, the snippets always), the
    // site's title, theme, redirect, events, form processor, the
    // application's style-sheet settings, support files and styles.
    void FillPageGenerator(CZelvanPageItem* item, CHtmlGenerator& generator, bool ownBlocks);
    // Hands the page's form-processor settings to the generator; true when a
    // form on the page uses the processor.
    bool UseFormProcessorCheck(CZelvanPage* page, CHtmlGenerator& generator);
    // Writes the item's page inside its master page; false (nothing
    // written) when the page has no usable master page.
    bool ProcessMasterFrame(CZelvanPageItem* item, CHtmlGenerator& generator,
                            const wxString& fileName, int mode);
    // The generator each page is written with.
    virtual CHtmlGenerator* CreateHtmlGenerator();

    // Writes folder + "sitemap.xml" when SiteMapEnabled is set; false when
    // the file could not be written.
    bool GenerateSiteMap(wxString& folder);
    // Adds the "url" entries of item and everything below it; with a null
    // item the entry of the site's home address.
    void AddSiteMapEntry(CXmlDocument& document, CXmlElement* parent, CZelvanPageItem* item);

    // --- Fields -------------------------------------------------------------

    CZelvanPageItem* EmbeddedPageItem;  // the master page being generated or copied, or null
    CArrayPageItem PageItems;           // top-level nodes in order; owned
    wxString ReservedString1;
    int ImageCounter;                   // last number of a generated image name
    int BodyVersion;                    // of the record being read; current otherwise
    CArrayHyperLinkStyle HyperLinkStyles;
    CArrayStyle Styles;
    wxRichTextStyleSheet StyleSheet;    // built from Styles
    wxString ReservedString2;
    bool ReservedFlag1;
    int PublishScope;                   // 0 whole site, 1 current page, 2 current page and below
    wxString PublishLocation;           // name of the last chosen publish location
    wxString ReservedString3;
    wxString SiteURL;                   // base of the site map's addresses
    bool SiteMapEnabled;
    int ReservedNumber1;
    int ReservedNumber2;
    wxString ProjectPath;               // full path of the project file
    // While the site has no project file: the name its publishes are
    // recorded under, handed to the file when the site is first saved.
    wxString UnsavedPublishName;
    bool ReservedFlag2;
    wxString SearchIndexFileName;
    int ReservedNumber3;
    bool ReservedFlag3;
    int LoadedVersion;                  // body version of the last record read
    bool ObjectsMoved;                  // an editor move changed an object; checkpoint pending
    std::array<wxColour, 16> CustomColors;  // most recent first
    bool TemporaryDocument;             // made only to read a template
    // Reads a template only to look at it (a gallery thumbnail, the pages
    // "New Page from Template" offers): its files are unpacked into the
    // running copy's work folder and removed with the document.
    bool ScratchReading = false;

private:
    struct SavedSite;
    // What reading one template has unpacked.
    struct TemplateUnpack
    {
        wxString FolderName;                // below "templatedata": the template's name
        wxString Folder;                    // the folder unpacked into; empty before the first file
        std::vector<wxString> Files;        // written so far by this load
        std::vector<wxString> Reused;       // unpacked before with the same bytes
        std::map<wxString, int> NextNumber; // per stored name: the next number to try
        // Per stored name and hash of the bytes: the file already holding them.
        std::map<std::pair<wxString, size_t>, wxString> Written;
        wxString FailedFile;                // a file that could not be written
    };

    void DeletePageItems();
    void AddDefaultStyles();
    void SetDefaultCustomColors();
    // Takes the site out of the document into saved / puts it back.
    void TakeSite(SavedSite& saved);
    void RestoreSite(SavedSite& saved);
    bool ReadRecord(wxSerialize& archive);
    // Runs read; when it answers false, the site is put back as it was
    // before.
    bool ReadOrKeepSite(const std::function<bool()>& read);
    // Gives a new node its id and owners and hangs it below the node with
    // the parent id (-1: the top level); deletes it and returns false when
    // no node has that id.
    bool LinkNewItem(CZelvanPageItem* item, int parentID);

    // The site as it is now is the one saved: each page's state, each
    // node's name and file.
    void MarkSaved();

    // The site's own part of the project record as it is now.
    std::string SitePartRecord() const;
    // The record of a page as the project record holds it.
    std::string PageRecord(CZelvanPage& page) const;
    // The pages of the site, the tree depth first.
    std::vector<CZelvanPage*> Pages() const;

    // A change was marked (Modify(true)) since the last save.
    bool m_changedOutsideUndo = false;
    // At the last save: the site's own part of the record, and each page's
    // state and record, in the order of Pages.
    struct SavedPage
    {
        std::uint64_t State;
        std::string Record;
        // The last other state compared with the record, and whether it
        // held the same bytes.
        std::uint64_t ComparedState;
        bool ComparedSame;
    };
    std::string m_savedSitePart;
    mutable std::vector<SavedPage> m_savedPages;
    // While the site's own part is written.
    mutable bool m_writingSitePart = false;
    bool m_lastReadFailed;   // the last LoadObject refused its record
    bool m_lastReadNewer;    // ... because a newer program wrote it
    bool m_lastWriteOk;      // the last SaveObject wrote the whole record
    // While a file opened away from its own folder is read: the folder it
    // was saved in, where names missing beside the file are looked for.
    wxString m_savedProjectFolder;
    // Names in use during an image-name session (lower case, without
    // extension), or null; owned.
    std::unique_ptr<std::set<wxString>> m_imageNamesInUse;
    wxArrayString m_publishProblems;
    wxArrayString m_publishWarnings;
    // LoadFile only checks its entries and unpacks nothing.
    bool m_checkTemplateOnly = false;
    // An embedded-file entry read since the flag was cleared was damaged
    // or could not be unpacked.
    bool m_templateEntryFailed = false;
    // The files unpacked from the template being read; null before the
    // first.
    std::unique_ptr<TemplateUnpack> m_unpack;
    // Folders of the work folder that scratch readings unpacked into,
    // removed with the document.
    std::vector<wxString> m_scratchFolders;
    // While a template is written: one more than the bytes its embedded
    // files may still take (0: no bound), and the files left out.
    unsigned long long m_templateRoom = 0;
    std::vector<wxString> m_templateLeftOut;
    // Every embedded-file entry of the template being written or read, in
    // order: the file it holds (written: the packed file, read: the unpacked
    // one), empty for an empty entry. Later entries may name an earlier one.
    std::vector<wxString> m_templateEntries;
    // While a template is read: whether each entry carries a file's bytes
    // (also when only checked), the only entries a later one may name.
    std::vector<bool> m_templateEntryCarries;
    // While a template is written: the entries (numbered from 1) holding
    // bytes, by file and by size and hash of the bytes, so that a file
    // packed before, or one of equal bytes, is stored as a reference.
    std::map<wxString, int> m_templatePackedFiles;
    std::multimap<std::pair<size_t, size_t>, int> m_templatePackedBytes;
    // Behind the embedded files: every local name of the site, each packed
    // or naming an earlier entry. Reading gets the names as the site record
    // gave them (before the embedded files were read) and sets them on the
    // site; false when the section is damaged.
    void StoreLocalFiles(wxSerialize& archive);
    // LoadFile's reading and unpacking of one entry; carries tells whether
    // it holds a file's bytes or names an entry that does.
    wxString ReadFileEntry(wxSerialize& archive, bool& carries);
    bool LoadLocalFiles(wxSerialize& archive, const std::vector<std::vector<wxString>>& recordNames);
    // Writes an entry's bytes into the template's folder; the file's path,
    // or empty when it could not be written.
    wxString UnpackTemplateFile(const wxString& name, const wxMemoryBuffer& data);
    // Removes what the template being read has unpacked.
    void DiscardUnpackedFiles();
    // Reads a template's site record and embedded files from the stream;
    // false when any of it could not be read.
    bool ReadTemplate(wxInputStream& stream);

public:
    // The template library, for the model and the template dialogs alike:
    // its folder, "templates" in the user data folder (empty while that is
    // unknown), and whether a category names that folder itself ("Default",
    // any letter case).
    static wxString GetTemplateLibraryFolder();
    static bool IsDefaultTemplateCategory(const wxString& category);
    // The page's HTML as it is published from a fresh generator, without
    // the page's own six code blocks (the Page HTML dialog edits those);
    // the view is handed to the generator.
    wxString GetPageHtmlWithoutOwnBlocks(CZelvanPage& page, CZelvanView* view);

    wxDECLARE_DYNAMIC_CLASS(CZelvanDoc);
};
