// Site templates: the whole site in one file with every local file its pages
// and objects use packed behind the site record.

#include "document/ZelvanDoc.h"

#include "document/DocumentHost.h"
#include "document/DocumentSettings.h"
#include "document/ObjectFileRecord.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "document/PageView.h"
#include "foundation/PictureHandler.h"
#include "foundation/SafePath.h"
#include "foundation/UrlFunctions.h"
#include "foundation/wxSerialize.h"
#include "platform/AtomicFileWriter.h"
#include "platform/FileCopy.h"
#include "platform/WorkFolder.h"

#include <wx/ffile.h>
#include <wx/wfstream.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The secrets taken out of the objects while a template is written.
using TakenSecrets = std::vector<std::pair<CZelvanObject*, wxArrayString>>;

void TakeSecrets(CArrayPageItem& items, TakenSecrets& taken)
{
    for (CZelvanPageItem* item : items)
    {
        for (CZelvanObject* object : item->Page.Objects)
        {
            wxArrayString secrets = object->TakeTemplateSecrets();
            if (!secrets.empty())
                taken.emplace_back(object, secrets);
        }
        TakeSecrets(item->Items, taken);
    }
}

// The local file names of one part of the site: visit answers false for a
// name that is to be cleared.
using NameGroup = std::function<void(const CZelvanObject::LocalFileVisit& visit)>;

// Every local file name of the pages below, a group at a time, in the order
// of the embedded files: per page item, depth first, its linked file, its
// page's assets and the pictures of its Set Image events, then each object's
// names (CZelvanObject::VisitLocalFiles), then the items below.
void WalkPageFiles(CArrayPageItem& items, const std::function<void(const NameGroup&)>& group)
{
    for (CZelvanPageItem* item : items)
    {
        group([item](const CZelvanObject::LocalFileVisit& visit) {
            if (item->IsFile && !visit(item->FilePath))
                item->FilePath.clear();
            CZelvanPage& page = item->Page;
            for (int index = 0; index < page.GetAssetCount(); ++index)
            {
                wxString file = page.GetAssetFileName(index);
                const wxString before = file;
                if (!visit(file))
                    file.clear();
                if (file != before)
                    page.SetAssetFileName(index, file);
            }
            for (CEventEx& event : page.Events)
            {
                if (event.Action == CEventEx::ActionSetImage && !visit(event.Value))
                    event.Value.clear();
            }
        });
        for (CZelvanObject* object : item->Page.Objects)
        {
            if (object)
                group([object](const CZelvanObject::LocalFileVisit& visit) { object->VisitLocalFiles(visit); });
        }
        WalkPageFiles(item->Items, group);
    }
}

// The whole site's names: the pages', then the styles' background pictures
// as one group.
void WalkSiteFiles(CArrayPageItem& items, CArrayStyle& styles, const std::function<void(const NameGroup&)>& group)
{
    WalkPageFiles(items, group);
    group([&styles](const CZelvanObject::LocalFileVisit& visit) {
        for (CStyle& style : styles)
        {
            if (!visit(style.BackgroundImage))
                style.BackgroundImage.clear();
        }
    });
}

// The names of each group as they stand.
std::vector<std::vector<wxString>> SiteFileNames(CArrayPageItem& items, CArrayStyle& styles)
{
    std::vector<std::vector<wxString>> names;
    WalkSiteFiles(items, styles, [&names](const NameGroup& group) {
        names.emplace_back();
        group([&names](wxString& file) {
            names.back().push_back(file);
            return true;
        });
    });
    return names;
}

// The section of the other local files behind the embedded files: this
// marker, its version, then per group the number of names and one tag per
// name: NoFile (kept as it is), PackedFile (an embedded-file entry follows)
// or the number, from 1, of an earlier entry holding the same file. A
// template written without it ends after the embedded files.
const wxString LocalFilesMarker = "Local files";
constexpr int LocalFilesVersion = 1;
constexpr int NoFile = -1;
constexpr int PackedFile = 0;

// A name whose file a template can carry: a full local path (a relative
// one would be read against whatever folder the program runs in).
bool IsPackableName(const wxString& name)
{
    return !name.empty() && !IsURL(name) && wxFileName(name).IsAbsolute();
}

// True when the stream has been read to its end.
bool AtEndOfStream(wxInputStream& stream)
{
    const wxFileOffset length = stream.GetLength();
    return length != wxInvalidOffset && stream.TellI() == length;
}

// Files of a template are unpacked into a folder named after the reading
// document's title without its extension, cut to a length that leaves room
// for a number.
constexpr size_t MaxTemplateFolderNameLength = 64;

wxString TemplateFolderName(wxString title)
{
    const int dot = title.Find('.', true);
    if (dot != wxNOT_FOUND)
        title.Truncate(static_cast<size_t>(dot));
    title.Truncate(MaxTemplateFolderNameLength);
    return IsSafePathComponent(title) ? title : wxString("unnamed");
}

// Numbered names are tried up to this number.
constexpr int MaxNumberedName = 100000;

// root/name through the path helper. Empty when it refuses the name; then
// taken tells whether that is for a link there (the helper refuses a link
// that leads out of root, or nowhere), a name to pass by.
wxString JoinFolderName(const wxString& root, const wxString& name, bool& taken)
{
    taken = false;
    const wxString folder = SafeJoinPath(root, name);
    if (!folder.empty() || !IsSafePathComponent(name))
        return folder;
    struct stat status;
    const wxString plain = (root.EndsWith("/") ? root : root + "/") + name;
    taken = lstat(plain.fn_str(), &status) == 0 && S_ISLNK(status.st_mode);
    return wxString();
}

// A folder made new below root: base, or the first free "<base>_<n>".
// mkdir never follows a link: a name taken by anything is passed by.
wxString MakeFreshFolder(const wxString& root, const wxString& base)
{
    if (!MakeSureDirectoryPathExists(root))
        return wxString();
    for (int number = 0; number <= MaxNumberedName; ++number)
    {
        bool taken = false;
        const wxString folder =
            JoinFolderName(root, number == 0 ? base : base + wxString::Format("_%d", number), taken);
        if (folder.empty() && taken)
            continue;
        if (folder.empty())
            return wxString();
        if (mkdir(folder.fn_str(), 0777) == 0)
            return folder;
        if (errno != EEXIST)
            return wxString();
    }
    return wxString();
}

// The folder of a template's files below root, made when missing; a
// numbered fresh one when that name is taken by anything but a folder (a
// file, or a link wherever it leads).
wxString MakeTemplateFolder(const wxString& root, const wxString& base)
{
    if (!MakeSureDirectoryPathExists(root))
        return wxString();
    bool taken = false;
    const wxString folder = JoinFolderName(root, base, taken);
    if (folder.empty())
        return taken ? MakeFreshFolder(root, base) : wxString();
    if (mkdir(folder.fn_str(), 0777) == 0)
        return folder;
    struct stat status;
    if (errno == EEXIST && lstat(folder.fn_str(), &status) == 0 && S_ISDIR(status.st_mode))
        return folder;
    return MakeFreshFolder(root, base);
}

enum class NewFile
{
    Written,
    Taken,  // the name exists already; nothing was written
    Failed,
};

// Writes the bytes to a file that does not exist yet: whole into a
// temporary file beside it first, then linked under the name, which fails
// rather than replace a file made there meanwhile. Where the file system
// has no links, the temporary file is renamed to the name while it is free.
NewFile WriteNewFile(const wxString& path, const wxMemoryBuffer& data)
{
    static std::atomic<unsigned> counter{0};
    const wxString temporary = wxFileName(path).GetPath()
                               + wxString::Format("/.unpack-%ld-%u", static_cast<long>(getpid()), counter++);
    wxLogNull quiet;
    wxRemoveFile(temporary);
    if (!CAtomicFileWriter::WriteFile(temporary, data.GetData(), data.GetDataLen(), 0666))
    {
        wxRemoveFile(temporary);
        return NewFile::Failed;
    }
    NewFile result = NewFile::Written;
    if (link(temporary.fn_str(), path.fn_str()) != 0)
    {
        struct stat status;
        if (errno == EEXIST)
            result = NewFile::Taken;
        else if (lstat(path.fn_str(), &status) == 0)
            result = NewFile::Taken;
        else if (errno != ENOENT || rename(temporary.fn_str(), path.fn_str()) != 0)
            result = NewFile::Failed;
    }
    unlink(temporary.fn_str());
    return result;
}

// A stored file name longer than this is damage: no file system takes a
// name of more than 255 bytes, and a long name is only work for nothing.
constexpr size_t MaxStoredFileNameLength = 1024;

// What a template file holds besides its embedded files' bytes: room kept
// for the records of the names and sizes.
constexpr unsigned long long TemplateEntryOverhead = 4096;

// A template file read as a stream (not whole into memory): only a regular
// file, through a buffer. Null when it cannot be opened.
std::unique_ptr<wxFFile> OpenTemplateFile(const wxString& path)
{
    const int fd = CFileCopy::OpenRegularFile(path);
    if (fd < 0)
        return nullptr;
    FILE* stream = fdopen(fd, "rb");
    if (!stream)
    {
        close(fd);
        return nullptr;
    }
    return std::make_unique<wxFFile>(stream);
}

// True when the file holds exactly the bytes.
bool HasBytes(const wxString& path, const wxMemoryBuffer& data)
{
    wxMemoryBuffer bytes;
    return ReadWholeFile(path, bytes, data.GetDataLen()) && bytes.GetDataLen() == data.GetDataLen() &&
           memcmp(bytes.GetData(), data.GetData(), data.GetDataLen()) == 0;
}
}  // namespace

wxString CZelvanDoc::GetTemplatePreviewPath(const wxString& templatePath)
{
    wxFileName preview(templatePath);
    preview.SetExt("jpg");
    return preview.GetFullPath();
}

bool CZelvanDoc::SaveTemplatePreview(const wxBitmap& thumbnail, const wxString& templatePath)
{
    if (!thumbnail.IsOk())
        return false;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        CPictureHandler::Install();
    wxLogNull quiet;
    wxMemoryOutputStream jpeg;
    if (!thumbnail.ConvertToImage().SaveFile(jpeg, wxBITMAP_TYPE_JPEG))
        return false;
    return CAtomicFileWriter::WriteFile(GetTemplatePreviewPath(templatePath), jpeg);
}

wxString CZelvanDoc::GetTemplateLibraryFolder()
{
    const wxString userData = CDocumentSettings::UserDataFolder ? CDocumentSettings::UserDataFolder() : wxString();
    return userData.empty() ? wxString() : userData + "/templates";
}

bool CZelvanDoc::IsDefaultTemplateCategory(const wxString& category)
{
    return category.CmpNoCase("Default") == 0;
}

wxString CZelvanDoc::GetTemplatePath(const wxString& category, const wxString& name)
{
    if (!IsSafePathComponent(name))
        return wxString();
    wxString folder = GetTemplateLibraryFolder();
    if (!IsDefaultTemplateCategory(category))
        folder = SafeJoinPath(folder, category);
    if (folder.empty())
        return wxString();
    return SafeJoinPath(folder, name + ".zlvt");
}

bool CZelvanDoc::SaveTemplate(const wxString& path)
{
    // A form processor's database password stays in the project but never
    // goes into a template, which is meant to be handed on.
    TakenSecrets taken;
    TakeSecrets(PageItems, taken);

    wxMemoryOutputStream record;
    bool ok;
    std::vector<wxString> leftOut;
    {
        wxSerialize archive(record);
        ok = Serialize(archive);
        if (ok)
        {
            // The embedded files together stay within what a template
            // record may hold; a file past that is left out.
            const unsigned long long written = static_cast<unsigned long long>(record.GetLength());
            m_templateRoom = 1 + (written + TemplateEntryOverhead < wxSerialize::MaxRecordBytes
                                      ? wxSerialize::MaxRecordBytes - written - TemplateEntryOverhead
                                      : 0);
            m_templateLeftOut.clear();
            m_templateEntries.clear();
            m_templatePackedFiles.clear();
            m_templatePackedBytes.clear();
            SerializeFileContents(archive, nullptr);
            StoreLocalFiles(archive);
            m_templateEntries.clear();
            m_templatePackedFiles.clear();
            m_templatePackedBytes.clear();
            m_templateRoom = 0;
            leftOut.swap(m_templateLeftOut);
        }
        ok = ok && archive.IsOk() && record.IsOk();
    }

    for (auto& entry : taken)
        entry.first->RestoreTemplateSecrets(entry.second);

    if (ok)
    {
        ok = MakeSureDirectoryPathExists(wxFileName(path).GetPath()) && CAtomicFileWriter::WriteFile(path, record);
    }
    if (!ok)
    {
        wxLogError(_("File \"%s\" could not be opened for writing."), path);
        return false;
    }

    if (!leftOut.empty())
    {
        wxString names;
        for (const wxString& file : leftOut)
            names << "\n" << file;
        wxLogWarning(_("The template \"%s\" was written without these files, which would have made it too large "
                       "to open:%s"),
                     path, names);
    }

    // The gallery rebuilds the preview from the new template.
    const wxString preview = GetTemplatePreviewPath(path);
    if (wxFileName::FileExists(preview))
        wxRemoveFile(preview);
    return true;
}

bool CZelvanDoc::LoadFromTemplate(const wxString& path)
{
    // Read as a stream from the file, one embedded file at a time: a
    // template may hold more than any one record.
    std::unique_ptr<wxFFile> file = OpenTemplateFile(path);
    if (!file)
    {
        wxLogError(_("File \"%s\" could not be opened for reading."), path);
        return false;
    }

    // The template is first read whole into a scratch document that unpacks
    // nothing; only a template that reads whole replaces this site.
    bool whole;
    {
        CZelvanDoc probe;
        probe.TemporaryDocument = true;
        probe.m_checkTemplateOnly = true;
        wxFFileInputStream stream(*file);
        wxLogNull quiet;
        whole = probe.ReadTemplate(stream);
    }
    whole = whole && file->Seek(0);
    if (!whole)
    {
        wxLogError(_("The template \"%s\" cannot be opened: the file is damaged or is not a site template."),
                   path);
        return false;
    }

    // Its files go into the template's folder, where a file of the same
    // bytes is used again and no file is ever replaced; a file that cannot
    // be written refuses the load.
    m_unpack = std::make_unique<TemplateUnpack>();
    m_unpack->FolderName = TemplateFolderName(wxFileNameFromPath(path));
    const bool read = ReadOrKeepSite([&]() {
        wxFFileInputStream stream(*file);
        return ReadTemplate(stream);
    });
    if (!read)
    {
        const wxString failedFile = m_unpack->FailedFile;
        DiscardUnpackedFiles();
        if (failedFile.empty())
            wxLogError(_("The template \"%s\" cannot be opened: the file is damaged or is not a site template."),
                       path);
        else
            wxLogError(_("The template \"%s\" cannot be opened: the file \"%s\" it holds could not be written."),
                       path, failedFile);
        return false;
    }
    // The site keeps only the files the template carries: any other local
    // name is its author's, or planted.
    std::set<wxString> carried(m_unpack->Files.begin(), m_unpack->Files.end());
    carried.insert(m_unpack->Reused.begin(), m_unpack->Reused.end());
    const LocalFileCheck isCarried = [&carried](const wxString& file) { return carried.count(file) > 0; };
    WalkSiteFiles(PageItems, Styles, [&isCarried](const NameGroup& group) {
        group([&isCarried](wxString& file) { return KeepOwnLocalFile(file, isCarried); });
    });
    m_unpack.reset();
    // The template holds its author's project path; the new site has no file
    // yet, and its names are full paths until it is saved.
    ProjectPath.clear();

    if (CPageView* view = CPageView::Of(GetFirstView()))
    {
        view->SetPageItem(nullptr);
        view->OnInitialUpdate();
    }
    return true;
}

bool CZelvanDoc::ReadTemplate(wxInputStream& stream)
{
    wxSerialize archive(stream);
    if (!Serialize(archive))
        return false;
    // The local names as the record gives them, before the embedded files
    // replace some.
    const std::vector<std::vector<wxString>> recordNames = SiteFileNames(PageItems, Styles);

    // The pages and objects read their entries by the template's version.
    const int keptVersion = BodyVersion;
    BodyVersion = LoadedVersion;
    m_templateEntryFailed = false;
    m_templateEntries.clear();
    m_templateEntryCarries.clear();
    SerializeFileContents(archive, nullptr);
    bool ok = archive.IsOk() && !m_templateEntryFailed;
    // A template written before the other local files were carried ends
    // here; anything after the embedded files must be their section, read
    // to the end.
    if (ok && !AtEndOfStream(stream))
        ok = LoadLocalFiles(archive, recordNames) && archive.IsOk() && !m_templateEntryFailed && AtEndOfStream(stream);
    BodyVersion = keptVersion;
    m_templateEntries.clear();
    m_templateEntryCarries.clear();
    return ok;
}

void CZelvanDoc::StoreLocalFiles(wxSerialize& archive)
{
    archive.WriteString(LocalFilesMarker);
    archive.WriteInt(LocalFilesVersion);
    // The files packed so far, by name, and their entries' numbers.
    std::map<wxString, int> packed;
    for (size_t entry = 0; entry < m_templateEntries.size(); ++entry)
    {
        if (!m_templateEntries[entry].empty())
            packed.emplace(m_templateEntries[entry], static_cast<int>(entry) + 1);
    }
    for (const std::vector<wxString>& names : SiteFileNames(PageItems, Styles))
    {
        archive.WriteInt(static_cast<int>(names.size()));
        for (const wxString& name : names)
        {
            if (!IsPackableName(name))
            {
                archive.WriteInt(NoFile);
                continue;
            }
            const auto known = packed.find(name);
            if (known != packed.end())
            {
                archive.WriteInt(known->second);
                continue;
            }
            archive.WriteInt(PackedFile);
            StoreFile(archive, name);
            if (!m_templateEntries.back().empty())
                packed.emplace(name, static_cast<int>(m_templateEntries.size()));
        }
    }
}

bool CZelvanDoc::LoadLocalFiles(wxSerialize& archive, const std::vector<std::vector<wxString>>& recordNames)
{
    wxString marker;
    int version = 0;
    if (!archive.ReadString(marker) || marker != LocalFilesMarker || !archive.ReadInt(version) ||
        version != LocalFilesVersion)
        return false;

    // Per group: each name as the record gave it, and the file carried for it.
    std::vector<std::map<wxString, wxString>> carried(recordNames.size());
    for (size_t group = 0; group < recordNames.size(); ++group)
    {
        int count = 0;
        if (!archive.ReadInt(count) || count < 0)
            return false;
        // A group of another size than the site's is only checked, and its
        // names stay as they are.
        const std::vector<wxString>& names = recordNames[group];
        const bool matches = static_cast<size_t>(count) == names.size();
        for (int index = 0; index < count; ++index)
        {
            int tag = NoFile;
            if (!archive.ReadInt(tag))
                return false;
            wxString file;
            if (tag == PackedFile)
            {
                const bool checkOnly = m_checkTemplateOnly;
                m_checkTemplateOnly = checkOnly || !matches;
                file = LoadFile(archive);
                m_checkTemplateOnly = checkOnly;
            }
            else if (tag > 0 && static_cast<size_t>(tag) <= m_templateEntries.size())
                file = m_templateEntries[static_cast<size_t>(tag) - 1];
            else if (tag != NoFile)
                return false;
            if (!archive.IsOk() || m_templateEntryFailed)
                return false;
            const wxString& name = matches ? names[static_cast<size_t>(index)] : wxString();
            if (!file.empty() && !name.empty())
                carried[group].emplace(name, file);
        }
    }

    // A name the embedded files have not replaced takes its carried file.
    size_t group = 0;
    WalkSiteFiles(PageItems, Styles, [&](const NameGroup& names) {
        const std::map<wxString, wxString>* files = group < carried.size() ? &carried[group] : nullptr;
        ++group;
        if (!files || files->empty())
            return;
        names([files](wxString& name) {
            const auto found = files->find(name);
            if (found != files->end())
                name = found->second;
            return true;
        });
    });
    return group == carried.size();
}

void CZelvanDoc::SerializeFileContents(wxSerialize& archive, CZelvanPageItem* item)
{
    CArrayPageItem& children = item ? item->Items : PageItems;
    for (CZelvanPageItem* child : children)
    {
        if (!archive.IsOk() || m_templateEntryFailed)
            return;
        child->Page.ParentDocument = this;
        child->Page.PageItem = child;
        child->Page.SerializeFileContents(archive);
        SerializeFileContents(archive, child);
    }
}

void CZelvanDoc::StoreFile(wxSerialize& archive, const wxString& path)
{
    // A file packed before is named by its entry, whatever room is left.
    const auto packed = m_templatePackedFiles.find(path);
    if (packed != m_templatePackedFiles.end())
    {
        archive << wxString() << -packed->second;
        m_templateEntries.push_back(path);
        return;
    }

    wxMemoryBuffer bytes;
    const wxString name = wxFileName(path).GetFullName();
    // Within a template's bound, its name's record counted too.
    const unsigned long long overhead = name.length() * 2 + 64;
    const unsigned long long room = m_templateRoom == 0 ? wxSerialize::MaxRecordBytes
                                    : m_templateRoom - 1 > overhead ? m_templateRoom - 1 - overhead
                                                                    : 0;
    // Only a full local path is read: a relative one would be read against
    // whatever folder the program runs in.
    if (IsPackableName(path) && ReadWholeFile(path, bytes, std::min<unsigned long long>(room, wxSerialize::MaxRecordBytes)))
    {
        // Equal bytes under another name share the entry holding them.
        const char* data = static_cast<const char*>(bytes.GetData());
        const std::pair<size_t, size_t> key(bytes.GetDataLen(),
                                            std::hash<std::string_view>()(std::string_view(data, bytes.GetDataLen())));
        for (auto [equal, last] = m_templatePackedBytes.equal_range(key); equal != last; ++equal)
        {
            const wxString& holder = m_templateEntries[static_cast<size_t>(equal->second) - 1];
            if (HasBytes(holder, bytes))
            {
                archive << wxString() << -equal->second;
                m_templateEntries.push_back(holder);
                m_templatePackedFiles.emplace(path, equal->second);
                return;
            }
        }
        archive << name << static_cast<int>(bytes.GetDataLen());
        archive.Write(bytes);
        m_templateEntries.push_back(path);
        const int entry = static_cast<int>(m_templateEntries.size());
        m_templatePackedFiles.emplace(path, entry);
        m_templatePackedBytes.emplace(key, entry);
        if (m_templateRoom != 0)
            m_templateRoom = room - bytes.GetDataLen() + 1;
    }
    else
    {
        // A file that is there but does not fit is named to the user.
        wxStructStat status;
        if (IsPackableName(path) && wxStat(path, &status) == 0 && S_ISREG(status.st_mode)
            && static_cast<unsigned long long>(status.st_size) > room
            && std::find(m_templateLeftOut.begin(), m_templateLeftOut.end(), path) == m_templateLeftOut.end())
            m_templateLeftOut.push_back(path);
        archive << wxString() << 0;
        m_templateEntries.push_back(wxString());
    }
}

wxString CZelvanDoc::LoadFile(wxSerialize& archive)
{
    bool carries = false;
    const wxString file = ReadFileEntry(archive, carries);
    m_templateEntries.push_back(file);
    m_templateEntryCarries.push_back(carries);
    return file;
}

wxString CZelvanDoc::ReadFileEntry(wxSerialize& archive, bool& carries)
{
    carries = false;
    wxString name;
    int size = 0;
    if (!archive.ReadString(name) || !archive.ReadInt(size))
        return wxString();
    if (name.empty())
    {
        // An empty entry has no data record; a negative size names an
        // earlier entry that carries the same file. Anything else is damage.
        const long long earlier = -static_cast<long long>(size);
        if (size == 0)
            return wxString();
        if (earlier < 1 || static_cast<size_t>(earlier) > m_templateEntryCarries.size()
            || !m_templateEntryCarries[static_cast<size_t>(earlier) - 1])
        {
            m_templateEntryFailed = true;
            return wxString();
        }
        carries = true;
        return m_templateEntries[static_cast<size_t>(earlier) - 1];
    }

    wxMemoryBuffer data;
    if (!archive.Read(data))
        return wxString();
    // The stored size must be the record's; the name must be a plain file
    // name, never a path, of a length a file name can have.
    if (size < 0 || static_cast<size_t>(size) != data.GetDataLen() || name.length() > MaxStoredFileNameLength
        || !IsSafePathComponent(name))
    {
        m_templateEntryFailed = true;
        return wxString();
    }
    if (size == 0)
        return wxString();
    carries = true;
    if (m_checkTemplateOnly)
        return wxString();

    const wxString target = UnpackTemplateFile(name, data);
    if (target.empty())
        m_templateEntryFailed = true;
    return target;
}

wxString CZelvanDoc::UnpackTemplateFile(const wxString& name, const wxMemoryBuffer& data)
{
    if (!m_unpack)
        m_unpack = std::make_unique<TemplateUnpack>();
    TemplateUnpack& unpack = *m_unpack;
    if (unpack.Folder.empty())
    {
        if (ScratchReading)
        {
            // A reading only looked at keeps its files in the running
            // copy's work folder, until the document goes.
            const wxString root = CWorkFolder::GetRoot();
            if (!root.empty())
                unpack.Folder = CWorkFolder::MakeFreshFolder(root, "template");
            if (!unpack.Folder.empty())
                m_scratchFolders.push_back(unpack.Folder);
        }
        else
        {
            const wxString userData =
                CDocumentSettings::UserDataFolder ? CDocumentSettings::UserDataFolder() : wxString();
            // Without a user data folder there is nowhere to unpack to
            // (never the root of the file system).
            if (!userData.empty())
                unpack.Folder = MakeTemplateFolder(userData + "/templatedata",
                                                   unpack.FolderName.empty()
                                                       ? TemplateFolderName(GetUserReadableName())
                                                       : unpack.FolderName);
        }
        if (unpack.Folder.empty())
        {
            unpack.FailedFile = name;
            return wxString();
        }
    }

    // The same name with the same bytes shares one file, this load's or one
    // unpacked before; other bytes under a name in use take a numbered name.
    const char* bytes = static_cast<const char*>(data.GetData());
    const auto key = std::make_pair(name, std::hash<std::string_view>()(std::string_view(bytes, data.GetDataLen())));
    const auto known = unpack.Written.find(key);
    if (known != unpack.Written.end() && HasBytes(known->second, data))
        return known->second;

    int& number = unpack.NextNumber[name];
    while (number <= MaxNumberedName)
    {
        const wxString candidate = SafeJoinPath(unpack.Folder, number == 0 ? name : NumberedFileName(name, number));
        // The name is a safe one: only a link leading out of the folder is
        // refused here, and passed by.
        if (candidate.empty())
        {
            ++number;
            continue;
        }
        struct stat status;
        if (lstat(candidate.fn_str(), &status) == 0)
        {
            ++number;
            // Only a plain file of these very bytes is taken, never a link.
            if (S_ISREG(status.st_mode) && static_cast<size_t>(status.st_size) == data.GetDataLen()
                && HasBytes(candidate, data))
            {
                unpack.Reused.push_back(candidate);
                unpack.Written[key] = candidate;
                return candidate;
            }
            continue;
        }
        if (errno != ENOENT)
            break;
        switch (WriteNewFile(candidate, data))
        {
        case NewFile::Written:
            ++number;
            unpack.Files.push_back(candidate);
            unpack.Written[key] = candidate;
            return candidate;
        case NewFile::Taken:
            // Made by someone else meanwhile: left to them.
            ++number;
            continue;
        case NewFile::Failed:
            unpack.FailedFile = candidate;
            return wxString();
        }
    }
    unpack.FailedFile = name;
    return wxString();
}

void CZelvanDoc::DiscardUnpackedFiles()
{
    if (!m_unpack)
        return;
    wxLogNull quiet;
    for (const wxString& file : m_unpack->Files)
        wxRemoveFile(file);
    if (!m_unpack->Folder.empty())
        wxRmdir(m_unpack->Folder);
    m_unpack.reset();
}
