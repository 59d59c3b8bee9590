#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// The lightbox styles shipped in the "lightbox" folder of the program's
// data: one folder per style holding its scripts, style sheets and pictures
// and a "lightbox.ini" that gives the script starting the style on a page
// ([init] script) and the rel text of each image link ([attribute] rel).
// Page objects that show their images in a lightbox (the photo gallery, the
// slide show) use it. A style name is used only when it names an existing
// folder of the styles folder. Nothing is kept between calls.
class CLightboxStyle
{
public:
    // The styles folder, or an empty string without shipped data.
    static wxString GetStylesFolder();
    // The style folders' names, sorted; empty when the folder cannot be read.
    static wxArrayString GetLightboxStyles();
    // The key's value in the group of the style's lightbox.ini ("" when the
    // group or key is missing). False when the file cannot be read.
    static bool ReadLightboxIni(const wxString& style, const wxString& group, const wxString& key, wxString& value);
    // The page-head lines of the style: a script line for each file whose
    // name holds ".js", a style-sheet line for each other file whose name
    // holds ".css", for the files at the top of the style folder and in its
    // first-level folders, with paths "./style/...".
    static wxString GetLightboxHeaderHTML(const wxString& style);
    // Copies the style's files (all but lightbox.ini, first-level folders
    // included) into outputFolder/style. False when the style is unknown or
    // a folder or file could not be written.
    static bool CopyLightboxFiles(const wxString& style, const wxString& outputFolder);

    // The [init] script with "$ID$" replaced by the object's name as the body
    // of a script string, and a line end; empty when lightbox.ini cannot be
    // read. Other placeholders stay for the caller.
    static wxString GetInitScript(const wxString& style, const wxString& name);
    // The [attribute] rel text with "$ID$" replaced by the object's name;
    // empty when lightbox.ini cannot be read. Not escaped.
    static wxString GetRelText(const wxString& style, const wxString& name);

    // The names of a folder's subfolders, names beginning with "." left out,
    // sorted; empty when it cannot be read.
    static wxArrayString SubFolders(const wxString& folder);

private:
    // The style's folder when the name is one of the styles; else empty.
    static wxString StyleFolder(const wxString& style);
};
