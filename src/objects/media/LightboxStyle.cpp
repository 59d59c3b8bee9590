/*
 * Finds the lightbox styles on disk and turns a chosen one into page text and copied files. The
 * methods that take a style go through StyleFolder and give up when it returns an empty path.
 * GetLightboxHeaderHTML and CopyLightboxFiles walk the style with the same listing, one folder
 * level deep, so that the addresses in the page match the files copied; change the two together.
 * GetInitScript and GetRelText take their text from lightbox.ini, which is itself not copied to
 * the site.
 */
#include "objects/media/LightboxStyle.h"

#include "foundation/HtmlFunctions.h"
#include "foundation/SafePath.h"
#include "foundation/UrlFunctions.h"
#include "imaging/ImagingSettings.h"
#include "platform/AtomicFileWriter.h"

#include <wx/dir.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/mstream.h>

namespace
{
// Largest lightbox.ini read; the shipped ones are a few lines.
constexpr size_t LightboxIniMaxBytes = 64 * 1024;

// The names of a folder's entries of one kind (wxDIR_FILES or wxDIR_DIRS),
// names beginning with "." left out, sorted so that pages come out the same
// on every file system.
wxArrayString LightboxEntries(const wxString& folder, int kind, const wxString& pattern = wxEmptyString)
{
    wxArrayString names;
    wxDir dir;
    // A missing folder is caught before wxDir::Open, which would log an error for it; callers just
    // get an empty list.
    if (folder.empty() || !wxDirExists(folder) || !dir.Open(folder))
        return names;
    wxString name;
    for (bool more = dir.GetFirst(&name, pattern, kind); more; more = dir.GetNext(&name))
        if (!name.StartsWith("."))
            names.Add(name);
    names.Sort();
    return names;
}

// The head line of one file (folder: its path inside the site, "/" ended),
// or nothing for a file that is neither a script nor a style sheet.
wxString LightboxHeadLine(const wxString& folder, const wxString& fileName)
{
    // The name is encoded for an address first and escaped for the attribute second; the other way
    // round, the escapes themselves would be encoded. The folder must arrive already encoded, as
    // it is only escaped here.
    const wxString address = ToSafeAttribute(folder + URLEncode(fileName));
    // Both tests look anywhere in the name and heed case, and the script test comes first:
    // "box.css.js" gets one script line and no style-sheet line.
    if (fileName.Contains(".js"))
        return "<script type=\"text/javascript\" src=\"./" + address + "\"></script>\r\n";
    if (fileName.Contains(".css"))
        return "<link rel=\"stylesheet\" href=\"./" + address + "\" type=\"text/css\">\r\n";
    return wxString();
}
} // namespace

wxString CLightboxStyle::GetStylesFolder()
{
    // ResourcesFolder is a hook that may be unset; that counts as having no shipped data.
    const wxString resources = CImagingSettings::ResourcesFolder ? CImagingSettings::ResourcesFolder() : wxString();
    return resources.empty() ? wxString() : SafeResourcePath(resources, "lightbox");
}

wxString CLightboxStyle::StyleFolder(const wxString& style)
{
    const wxString folder = GetStylesFolder();
    if (folder.empty())
        return wxString();
    const wxString path = SafeResourcePath(folder, style);
    // The folder must exist, so an unknown style name ends as an empty path here and not as a
    // failed read later.
    return !path.empty() && wxDirExists(path) ? path : wxString();
}

wxArrayString CLightboxStyle::GetLightboxStyles()
{
    return SubFolders(GetStylesFolder());
}

wxArrayString CLightboxStyle::SubFolders(const wxString& folder)
{
    return LightboxEntries(folder, wxDIR_DIRS);
}

bool CLightboxStyle::ReadLightboxIni(const wxString& style, const wxString& group, const wxString& key,
                                     wxString& value)
{
    // Cleared first, so that after a false return the caller does not hold an old value.
    value.clear();
    const wxString folder = StyleFolder(style);
    wxMemoryBuffer bytes;
    // Read whole with a size limit, so an oversized file is not parsed.
    if (folder.empty() || !ReadWholeFile(folder + "/lightbox.ini", bytes, LightboxIniMaxBytes))
        return false;
    wxMemoryInputStream stream(bytes.GetData(), bytes.GetDataLen());
    wxFileConfig config(stream, wxConvAuto());
    // Must come before Read: wxFileConfig would otherwise treat a "$ID" in the text as an
    // environment variable, and the placeholder would be at risk.
    config.SetExpandEnvVars(false);
    config.SetPath(group);
    value = config.Read(key, wxString());
    return true;
}

wxString CLightboxStyle::GetLightboxHeaderHTML(const wxString& style)
{
    const wxString folder = StyleFolder(style);
    if (folder.empty())
        return wxString();
    wxString html;
    // Files at the top of the style come before those in its folders, and each group is sorted.
    // Browsers run such script lines in page order, so a file name can decide what loads first.
    for (const wxString& file : LightboxEntries(folder, wxDIR_FILES))
        html += LightboxHeadLine(URLEncode(style) + "/", file);
    for (const wxString& sub : LightboxEntries(folder, wxDIR_DIRS))
        for (const wxString& file : LightboxEntries(folder + "/" + sub, wxDIR_FILES, "*.*"))
            html += LightboxHeadLine(URLEncode(style) + "/" + URLEncode(sub) + "/", file);
    return html;
}

bool CLightboxStyle::CopyLightboxFiles(const wxString& style, const wxString& outputFolder)
{
    const wxString folder = StyleFolder(style);
    // An unknown style and a path that cannot be joined both leave target empty and fail in the
    // test below, before anything is written.
    const wxString target = folder.empty() ? wxString() : SafeJoinPath(outputFolder, style);
    if (target.empty() || !MakeSureDirectoryPathExists(target))
        return false;
    bool ok = true;
    for (const wxString& file : LightboxEntries(folder, wxDIR_FILES))
        if (file != "lightbox.ini")
            ok = CAtomicFileWriter::CopyFile(folder + "/" + file, target + "/" + file) && ok;
    for (const wxString& sub : LightboxEntries(folder, wxDIR_DIRS))
    {
        const wxString subTarget = target + "/" + sub;
        if (!MakeSureDirectoryPathExists(subTarget))
        {
            // Only this folder's files are passed over; the remaining folders are still copied.
            ok = false;
            continue;
        }
        for (const wxString& file : LightboxEntries(folder + "/" + sub, wxDIR_FILES, "*.*"))
            ok = CAtomicFileWriter::CopyFile(folder + "/" + sub + "/" + file, subTarget + "/" + file) && ok;
    }
    return ok;
}

wxString CLightboxStyle::GetInitScript(const wxString& style, const wxString& name)
{
    wxString script;
    // A missing key still reads as success, so the result is then a bare line end; only an
    // unreadable file gives an empty string.
    if (!ReadLightboxIni(style, "/init", "script", script))
        return wxString();
    // The name lands inside a quoted script string, where a quote or backslash in it would
    // otherwise end or change the string.
    script.Replace("$ID$", EscapeJavaScriptString(name));
    return script + "\r\n";
}

wxString CLightboxStyle::GetRelText(const wxString& style, const wxString& name)
{
    wxString rel;
    if (!ReadLightboxIni(style, "/attribute", "rel", rel))
        return wxString();
    // The name goes in unescaped, unlike in GetInitScript: "box[$ID$]" with the name Gallery1
    // gives "box[Gallery1]". A caller that writes this into an attribute has to escape it.
    rel.Replace("$ID$", name);
    return rel;
}
