#pragma once

#include <wx/string.h>

class CZelvanDoc;
class CZelvanObject;
class CZelvanPageItem;
class CZelvanView;
class wxWindow;

// What the site model asks of the windows that show it: the inspector, the
// Object Manager and the style list. The main frame implements it; without
// a frame (tests, publishing from the command line) the model talks to a
// quiet host whose every call does nothing.
class CDocumentHost
{
public:
    virtual ~CDocumentHost();

    // Shows in the inspector the rows of the canvas's selection; with
    // rebuild the rows are filled again even when the object shown is the
    // same (its data has changed).
    virtual void RefreshInspector(bool rebuild);
    // Commits a value half typed in the inspector.
    virtual void CancelInspectorEdit();
    // The object is about to be deleted: nothing may keep pointing at it.
    virtual void ForgetObject(CZelvanObject* object);
    // Writes the object's position and size, or the page's size, into the
    // rows the inspector shows.
    virtual void SynchronizeObjectSize(CZelvanObject* object);
    virtual void SynchronizePageSize(CZelvanPageItem* item);
    // Rebuilds the Object Manager's list of the open page's objects.
    virtual void UpdateObjectManager();
    // Rebuilds the style list and the style menu from the document's styles,
    // or only the style menu.
    virtual void RebuildStyleList(CZelvanDoc& doc);
    virtual void RebuildStyleMenu(CZelvanDoc& doc);
    // Rebuilds the site tree from the document's pages.
    virtual void RebuildSiteTree(CZelvanDoc& doc);
    // The document is about to delete its pages: the site tree and the
    // canvas let go of them. Once closed, the Object Manager and the
    // inspector are emptied too.
    virtual void SiteClosing(CZelvanDoc& doc);
    virtual void SiteClosed(CZelvanDoc& doc);
    // The site has been read from a file or written to one.
    virtual void SiteStored(CZelvanDoc& doc);

    // The window that owns the model's dialogs; null shows them without one.
    virtual wxWindow* GetDialogParent();
    // The view that shows the open site on the canvas, or null.
    virtual CZelvanView* GetShownView();
    // The package file of the extension tool with that id; empty for none.
    virtual wxString GetExtensionPackage(int toolId);
};

// The host the model talks to: the one installed, else the quiet host.
CDocumentHost& GetDocumentHost();
// Installs a host (null goes back to the quiet host). A host that goes away
// while installed must remove itself.
void SetDocumentHost(CDocumentHost* host);
