#pragma once

#include <wx/string.h>

// The program's private work area: one folder per user inside the system's
// temporary folder, readable only by its owner (mode 0700), and inside it one
// folder for each running copy of the program, so that two copies never
// write into each other's preview or publish output. Preview, publish and
// page-weight output, downloads and exported images all go below the running
// copy's folder, and removal of work files never leaves it.
class CWorkFolder
{
public:
    // This running copy's private folder, made on first use: a fresh
    // "run-<pid>-XXXXXX" inside the user's folder. Empty when none could be
    // made; that is logged.
    static wxString GetRoot();

    // The user's private folder that holds the running copies' folders
    // ("orvelle-<uid>" in the temporary folder, or a fresh unique folder when
    // that name is taken by something unsafe). Empty when none could be made.
    static wxString GetUserRoot();

    // Removes this running copy's folder with everything in it; the next
    // GetRoot makes a new one. Called when the program ends.
    static void RemoveRoot();

    // A work folder or file directly below the root ("~preview",
    // "~publish", "zqe_xmz.zip"); nothing is created. Empty when the name is
    // not a single safe component or there is no root.
    static wxString GetPath(const wxString& name);

    // Makes parent/name as a private folder, or accepts an existing one
    // only when it is a real folder (not a symbolic link) owned by this user
    // with no access for group or others. Otherwise a fresh folder
    // parent/name-XXXXXX is made with mkdtemp. Returns its path, or empty.
    static wxString MakePrivateFolder(const wxString& parent, const wxString& name);

    // Always makes a new private folder parent/prefix-XXXXXX with mkdtemp.
    // Returns its path, or empty.
    static wxString MakeFreshFolder(const wxString& parent, const wxString& prefix);

    // Deletes the folder at path with everything in it, without following
    // any symbolic link: a link is removed, never what it points to. Refuses
    // (false) unless path lies strictly below root, is a real folder, and no
    // folder on the way from root to it is a link. Stops at the first entry
    // that cannot be deleted.
    static bool RemoveTree(const wxString& path, const wxString& root);
};
