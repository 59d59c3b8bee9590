#pragma once

#include <wx/string.h>

class CZelvanPageItem;
class wxCommandEvent;

// What the dialogs ask of the main window: its site commands, its browser
// menu, its extensions. The main frame implements it; without a frame
// (tests, a dialog on its own) the dialogs talk to a quiet host whose every
// call does nothing.
class CFrameHost
{
public:
    virtual ~CFrameHost();

    // The site tree's commands, run as the main window's menu runs them.
    virtual void AddSitePage(wxCommandEvent& event);
    virtual void AddSiteFolder();
    virtual void AddSiteFile();
    virtual void CloneSitePage(wxCommandEvent& event);
    virtual void RemoveSitePage(wxCommandEvent& event);
    // Whether the site tree's selection may be removed.
    virtual bool CanRemoveSitePage();
    // A page has been renamed: the Object Manager shows the new name when
    // the page is the one on the canvas.
    virtual void SitePageRenamed(CZelvanPageItem* page, const wxString& name);

    // The list of preview browsers has changed.
    virtual void BrowserListChanged();

    // Registers the extension package at path in the Toolbox; false when it
    // is not one. Without a frame there is nothing to register in: true.
    virtual bool RegisterExtension(const wxString& path);
    // Takes the extension package at path out of the Toolbox.
    virtual void UnregisterExtension(const wxString& path);
};

// The host the dialogs talk to: the one installed, else the quiet host.
CFrameHost& GetFrameHost();
// Installs a host (null goes back to the quiet host). A host that goes away
// while installed must remove itself.
void SetFrameHost(CFrameHost* host);
