/*
 * Moves an object's file names and packed files through an archive, and clears local names that
 * incoming objects may not keep. The two serialize functions leave the work to a document,
 * preferring the archive's over the owner. The Drop functions put each name they reach to
 * KeepOwnLocalFile, which changes it in place and asks the caller's check about full paths.
 */
#include "document/ObjectFileRecord.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "foundation/SafePath.h"
#include "foundation/UrlFunctions.h"
#include "foundation/wxSerialize.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

void SerializeObjectFileName(wxSerialize& archive, CZelvanDoc* owner, wxString& path)
{
    CZelvanDoc* doc = archive.Document ? archive.Document : owner;
    if (doc)
        doc->SerializeFileName(archive, path);
    else if (archive.IsStoring())
        archive << path;
    else
        archive >> path;
}

void SerializeObjectFileContents(wxSerialize& archive, CZelvanDoc* owner, wxString& path)
{
    CZelvanDoc* doc = archive.Document ? archive.Document : owner;
    // Nothing is written or read without a document, so both sides must agree on having one or the
    // records after this one go out of step.
    if (!doc)
        return;
    if (archive.IsStoring())
    {
        doc->StoreFile(archive, path);
        return;
    }
    const wxString unpacked = doc->LoadFile(archive);
    if (!unpacked.empty())
        path = unpacked;
}

namespace
{
// A real web address, not a local name that merely contains one.
bool IsWebAddressName(const wxString& name)
{
    const wxString start = name.Left(8).Lower();
    return start.StartsWith("http://") || start.StartsWith("https://");
}
} // namespace

bool KeepOwnLocalFile(wxString& name, const LocalFileCheck& check)
{
    if (name.empty() || IsWebAddressName(name))
        return true;
    // A relative name would be read against whatever folder the program
    // happens to run in.
    if (wxFileName(name).IsAbsolute() && check && check(name))
        return true;
    wxLogWarning(_("The file \"%s\" is left out: a template or pasted objects may name only files they carry "
                   "or files of the site's own folder."),
                 name);
    name.clear();
    return false;
}

void DropForeignEventFiles(CArrayOfEvents& events, const LocalFileCheck& check)
{
    for (CEventEx& event : events)
    {
        // Only for this action is Value treated as a file name; the values of other actions stay
        // untouched. The result can be ignored because a refused name is already cleared.
        if (event.Action == CEventEx::ActionSetImage)
            KeepOwnLocalFile(event.Value, check);
    }
}

void DropForeignLocalFiles(CZelvanObject& object, const LocalFileCheck& check)
{
    // The answer goes back to VisitLocalFiles, so that it can empty a refused link whole.
    object.VisitLocalFiles([&check](wxString& file) { return KeepOwnLocalFile(file, check); });
}

wxString GetSiteFileFolder(const CZelvanDoc& doc)
{
    if (doc.ProjectPath.empty())
        return wxString();
    const wxFileName project(doc.ProjectPath);
    // GetName leaves out the extension: for a project file "shop.xyz" in "/sites" the parts joined
    // are "/sites" and "shop".
    return SafeJoinPath(project.GetPath(), project.GetName());
}
