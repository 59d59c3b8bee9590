// The file publisher: its record, its copy, its canvas box and the copying
// of its tree into the published site.

#include "objects/feeds/WebFilePublisher.h"
#include "objects/text/WebHtml.h"

#include <wx/dc.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/settings.h>

#include <cerrno>

#include "document/ObjectKindRegistry.h"
#include "document/PublishProblemLog.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/ObjectArray.h"
#include "foundation/PathCheckRun.h"
#include "foundation/SafePath.h"
#include "foundation/UrlFunctions.h"
#include "foundation/wxSerialize.h"
#include "platform/FileCopy.h"
#include "objects/feeds/FilePublisherProperty.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebFilePublisher, CZelvanObject);

REGISTER_OBJECT_KIND(CWebFilePublisher, 16030, "FilePublisher", 29, nullptr);

namespace
{
// Deeper trees are not copied.
constexpr int FilePublisherMaxDepth = 64;
} // namespace

CWebFilePublisher::CWebFilePublisher()
{
    CommonConstruct();
}

CWebFilePublisher::CWebFilePublisher(const wxRect& rect)
    : CZelvanObject(rect)
{
    CommonConstruct();
}

// NoAssets has no initializer in the class, so each constructor has to come through here before
// anything reads it.
void CWebFilePublisher::CommonConstruct()
{
    NoAssets = false;
    HorizontalAlign = 0;
    VerticalAlign = 0;
    HideOpacity = true;
}

wxString CWebFilePublisher::GetName() { return "FilePublisher"; }
int CWebFilePublisher::GetImageIndex() { return 29; }
bool CWebFilePublisher::UseDIV() { return false; }
wxString CWebFilePublisher::GetHTMLCode(bool) { return wxString(); }
void CWebFilePublisher::OnEditHTML() {}
void CWebFilePublisher::SerializeFileContents(wxSerialize&) {}

void CWebFilePublisher::SetModifiedAssets(bool modified)
{
    AssetsModified = modified;
}

// ---------------------------------------------------------------------------
// The record

bool CWebFilePublisher::Serialize(wxSerialize& archive)
{
    if (!CZelvanObject::Serialize(archive))
        return false;
    // The source paths are stored relative to the project.
    if (!archive.Document)
        archive.Document = Document;
    // Storing and loading must name the same fields in the same order, after the base record and
    // before the tree.
    if (archive.IsStoring())
        archive << Description << NoAssets;
    else
        archive >> Description >> NoAssets;
    if (!archive.IsOk())
        return false;
    // Loading goes into a separate array, so a tree that fails to read leaves Files untouched.
    // When storing, this array stays empty and the loop below adds nothing. Loaded items are
    // appended to what Files already holds.
    CArrayFileItem read;
    if (!SerializeObjectArray(archive, archive.IsStoring() ? Files : read))
        return false;
    for (const CFileItem& item : read)
        Files.Add(item);
    return archive.IsOk();
}

// Copies this class's own fields one by one; a field added to the class has to be added here too,
// or the copy loses it. PlaceClone finishes the copy.
CZelvanObject* CWebFilePublisher::Clone(CZelvanDoc* document, CZelvanPageItem* item)
{
    auto* copy = new CWebFilePublisher(Rect);
    copy->BeforeTagHTML = BeforeTagHTML;
    copy->InsideTagHTML = InsideTagHTML;
    copy->AfterTagHTML = AfterTagHTML;
    copy->NoAssets = NoAssets;
    copy->Files = Files;
    copy->Description = Description;
    return PlaceClone(copy, document, item);
}

// ---------------------------------------------------------------------------
// Files

void CWebFilePublisher::GetAssetCount(const CFileItem& item, int& count)
{
    // Only the item's own count depends on IsFolder. The descent does not, because a file item may
    // have children as well.
    if (!item.IsFolder)
        ++count;
    for (const CFileItem& child : item.Items)
        GetAssetCount(child, count);
}

int CWebFilePublisher::GetAssetCount()
{
    // NoAssets only hides the count. GetAssetFileName and SetAssetFileName still resolve an index
    // while it is set.
    if (NoAssets)
        return 0;
    int count = 0;
    for (const CFileItem& item : Files)
        GetAssetCount(item, count);
    return count;
}

// Numbers a file before its children, with one counter shared by all levels, which the caller
// starts at 0. For a folder holding a.txt and b.txt, where b.txt has the child c.txt, followed by
// d.txt at the top level, the indexes are 0 for a.txt, 1 for b.txt, 2 for c.txt and 3 for d.txt.
// The pointer leads into the array itself, so it must not be kept across a change to the tree.
CFileItem* CWebFilePublisher::GetAsset(CArrayFileItem& items, int& counter, int index)
{
    for (CFileItem& item : items)
    {
        if (!item.IsFolder)
        {
            if (counter == index)
                return &item;
            ++counter;
        }
        if (CFileItem* found = GetAsset(item.Items, counter, index))
            return found;
    }
    return nullptr;
}

wxString CWebFilePublisher::GetAssetFileName(int index)
{
    int counter = 0;
    const CFileItem* item = GetAsset(Files, counter, index);
    return item ? item->FileName : wxString();
}

void CWebFilePublisher::SetAssetFileName(int index, wxString& file)
{
    int counter = 0;
    CFileItem* item = GetAsset(Files, counter, index);
    if (!item)
        return;
    item->FileName = file;
    // Name follows the path here, but CopyOneFile takes the published name from FileName, not from
    // Name.
    item->Name = StripFileName(file);
    AssetsModified = true;
}

// Works through one level in place. The index is stepped inside the loop because dropping an item
// changes the array under it.
void CWebFilePublisher::VisitFileItems(CArrayFileItem& items, const LocalFileVisit& visit)
{
    for (size_t index = 0; index < items.GetCount();)
    {
        CFileItem& item = items[index];
        // Children go first, so those that move up when their parent is dropped have already been
        // visited.
        VisitFileItems(item.Items, visit);
        if (item.IsFolder)
        {
            ++index;
            continue;
        }
        wxString file = item.FileName;
        // The visit may rewrite the path. The item stays only if the path was not empty before,
        // was accepted, and is not empty afterwards.
        if (!file.empty() && visit(file) && !file.empty())
        {
            if (file != item.FileName)
            {
                item.FileName = file;
                item.Name = StripFileName(file);
            }
            ++index;
            continue;
        }
        // An item that names no file is dropped; its children were
        // published beside it and stay where it was.
        CArrayFileItem children = item.Items;
        // The children are copied out beforehand, since item refers to an element that this
        // removal destroys.
        items.RemoveAt(index);
        for (size_t child = 0; child < children.GetCount(); ++child)
            items.Insert(children[child], index + child);
        // Steps over the children just moved up, so they are not visited twice. If an item at
        // index 0 with two children is dropped, the children take places 0 and 1 and the walk goes
        // on at 2.
        index += children.GetCount();
    }
}

void CWebFilePublisher::VisitPublishedFiles(const LocalFileVisit& visit)
{
    // Counted whatever NoAssets says.
    const auto countFiles = [this]() {
        int count = 0;
        for (const CFileItem& item : Files)
            GetAssetCount(item, count);
        return count;
    };
    // A dropped item shows as a smaller count and marks the assets modified; a path that was
    // merely rewritten leaves the count equal.
    const int before = countFiles();
    VisitFileItems(Files, visit);
    if (countFiles() != before)
        AssetsModified = true;
}

wxString CWebFilePublisher::DescribePlace() const
{
    const wxString page = PageItem ? PageItem->Name : wxString();
    return page.empty() ? wxString::Format(_("file publisher \"%s\""), Name)
                        : wxString::Format(_("file publisher \"%s\" on the page \"%s\""), Name, page);
}

bool CWebFilePublisher::CopyObjectSpecificFiles(wxString& outputFolder, bool)
{
    if (outputFolder.empty())
        return true;
    // What fails is this object's, also where a master page object has its
    // page's objects copy their files.
    CPublishProblemLog::ObjectScope scope(Name);
    const CPathCheckRun paths;
    bool ok = true;
    // The call stands before the && so that an earlier failure does not skip the remaining items.
    for (const CFileItem& item : Files)
        ok = CopyFiles(outputFolder, item) && ok;
    return ok;
}

// Top-level items have depth 0 and each step down adds one, below files as well as folders, so an
// item at depth 64 is still copied and one at 65 is refused.
bool CWebFilePublisher::CopyFiles(const wxString& target, const CFileItem& item, int depth)
{
    if (depth > FilePublisherMaxDepth)
    {
        wxLogError(_("The file publisher's folders are nested too deeply: %s"), target);
        return false;
    }
    bool ok = true;
    wxString current = target;
    if (item.IsFolder)
    {
        // An unnamed folder puts its contents into the current one.
        if (!item.Name.empty())
        {
            // An empty result means the name was refused. The folder's whole contents are then
            // skipped, rather than landing in the folder above.
            current = SafeJoinPath(target, item.Name);
            if (current.empty())
            {
                wxLogError(_("The file publisher's folder name cannot be used: %s"), item.Name);
                return false;
            }
            // An existing folder is used as it is, so two folder items of the same name share one.
            // If the folder cannot be made, the contents are still tried.
            if (!wxDirExists(current) && !wxFileName::Mkdir(current, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
                ok = false;
        }
    }
    else if (item.FileName.empty())
    {
        // A name cleared by the local-file filter: nothing to copy.
        wxLogWarning(_("An item of the %s names no file; it is left out."), DescribePlace());
    }
    else if (!CopyOneFile(target, item.FileName))
    {
        ok = false;
    }
    // For a file, current is still target, so its children land beside it.
    for (const CFileItem& child : item.Items)
        ok = CopyFiles(current, child, depth + 1) && ok;
    return ok;
}

// Tries the checks in turn and keeps the reason of the one that failed; only a finished copy
// leaves early with true.
bool CWebFilePublisher::CopyOneFile(const wxString& target, const wxString& file)
{
    // The folder was checked when it was made; a file's name is one
    // component of it, and only a link planted under that name needs the
    // whole check before it is followed.
    const wxString name = StripFileName(file);
    wxString reason;
    if (!IsSafePathComponent(name))
        reason = _("its name cannot be used in the site");
    else if (!wxFileExists(file))
        reason = _("it does not exist");
    else
    {
        // Cleared first, because a successful call need not reset errno and an old code would end
        // up in the message.
        errno = 0;
        CFileCopy::Result copied =
            CFileCopy::CopyFile(file, (target.EndsWith("/") ? target : target + "/") + name, false);
        bool usable = true;
        // The first attempt reports a link at the target instead of a finished copy. The second is
        // made only when SafeJoinPath accepts the destination.
        if (copied == CFileCopy::Result::TargetIsLink)
        {
            const wxString destination = SafeJoinPath(target, name);
            usable = !destination.empty();
            copied = usable ? CFileCopy::CopyFile(file, destination, true) : CFileCopy::Result::Failed;
        }
        if (copied == CFileCopy::Result::Copied)
            return true;
        // Read before the message is built, as the calls in between could change it. A code of 0
        // gives the message without a system text.
        const int code = errno;
        if (!usable)
            reason = _("its name cannot be used in the site");
        else
            reason = code ? wxString::Format(_("it could not be written (%s)"), wxSysErrorMsgStr(code))
                          : wxString(_("it could not be written"));
    }
    // The finished text is logged as an argument of "%s", since a percent sign in a file name
    // would otherwise be read as a format.
    const wxString message = wxString::Format(_("The file \"%s\" could not be copied: %s."), file, reason);
    // The publish report names the page and the object on every line;
    // elsewhere the message names them.
    if (CPublishProblemLog::Active())
        wxLogError("%s", message);
    else
        wxLogError("%s", wxString::Format(_("The %s: %s"), DescribePlace(), message));
    return false;
}

// ---------------------------------------------------------------------------
// The canvas

void CWebFilePublisher::Draw(wxDC* dc)
{
    // The code objects' panel: the word fits the box, the description
    // below it.
    DrawCodeObjectPanel(dc, Rect, Description, _("File Publisher"));
}

// ---------------------------------------------------------------------------
// Editing

void CWebFilePublisher::OnEditProperties()
{
    // The dialog gets a copy, so cancelling it changes neither the tree nor the modified state.
    CArrayFileItem edited = Files;
    if (!wxFilePublisherProperty::EditFiles || !wxFilePublisherProperty::EditFiles(edited))
        return;
    Files = edited;
    AssetsModified = true;
    if (Document)
        Document->SetModified(PageItem);
    if (PageItem)
        PageItem->Page.CheckPoint();
}
