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
#include "foundation/SafePath.h"
#include "foundation/UrlFunctions.h"
#include "foundation/wxSerialize.h"
#include "platform/AtomicFileWriter.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/stat.h>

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

// Clears every local file name of the pages below that the check refuses:
// linked files of the site tree, the pages' files and events, and their
// objects' files.
void DropForeignPageFiles(CArrayPageItem& items, const LocalFileCheck& check)
{
    for (CZelvanPageItem* item : items)
    {
        if (item->IsFile)
            KeepOwnLocalFile(item->FilePath, check);
        CZelvanPage& page = item->Page;
        for (int index = 0; index < page.GetAssetCount(); ++index)
        {
            wxString file = page.GetAssetFileName(index);
            if (!KeepOwnLocalFile(file, check))
                page.SetAssetFileName(index, file);
        }
        DropForeignEventFiles(page.Events, check);
        for (CZelvanObject* object : page.Objects)
            if (object)
                DropForeignLocalFiles(*object, check);
        DropForeignPageFiles(item->Items, check);
    }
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

// A folder made new below root: base, or the first free "<base>_<n>".
wxString MakeFreshFolder(const wxString& root, const wxString& base)
{
    if (!MakeSureDirectoryPathExists(root))
        return wxString();
    for (int number = 0; number <= MaxNumberedName; ++number)
    {
        const wxString folder =
            SafeJoinPath(root, number == 0 ? base : base + wxString::Format("_%d", number));
        if (folder.empty())
            return wxString();
        if (mkdir(folder.fn_str(), 0777) == 0)
            return folder;
        if (errno != EEXIST)
            return wxString();
    }
    return wxString();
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
        wxImage::AddHandler(new wxJPEGHandler);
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
    {
        wxSerialize archive(record);
        ok = Serialize(archive);
        if (ok)
            SerializeFileContents(archive, nullptr);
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

    // The gallery rebuilds the preview from the new template.
    const wxString preview = GetTemplatePreviewPath(path);
    if (wxFileName::FileExists(preview))
        wxRemoveFile(preview);
    return true;
}

bool CZelvanDoc::LoadFromTemplate(const wxString& path)
{
    wxMemoryBuffer bytes;
    if (!ReadWholeFile(path, bytes, wxSerialize::MaxRecordBytes))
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
        wxMemoryInputStream stream(bytes.GetData(), bytes.GetDataLen());
        wxLogNull quiet;
        whole = probe.ReadTemplate(stream);
    }
    if (!whole)
    {
        wxLogError(_("The template \"%s\" cannot be opened: the file is damaged or is not a site template."),
                   path);
        return false;
    }

    // Its files go into a folder of this load's own, so that no other site's
    // files are replaced; a file that cannot be written refuses the load.
    m_unpack = std::make_unique<TemplateUnpack>();
    const bool read = ReadOrKeepSite([&]() {
        wxMemoryInputStream stream(bytes.GetData(), bytes.GetDataLen());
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
    const std::set<wxString> carried(m_unpack->Files.begin(), m_unpack->Files.end());
    const LocalFileCheck isCarried = [&carried](const wxString& file) { return carried.count(file) > 0; };
    for (CStyle& style : Styles)
        KeepOwnLocalFile(style.BackgroundImage, isCarried);
    DropForeignPageFiles(PageItems, isCarried);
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

    // The pages and objects read their entries by the template's version.
    const int keptVersion = BodyVersion;
    BodyVersion = LoadedVersion;
    m_templateEntryFailed = false;
    SerializeFileContents(archive, nullptr);
    BodyVersion = keptVersion;
    return archive.IsOk() && !m_templateEntryFailed;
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
    wxMemoryBuffer bytes;
    if (ReadWholeFile(path, bytes, wxSerialize::MaxRecordBytes))
    {
        archive << wxFileName(path).GetFullName() << static_cast<int>(bytes.GetDataLen());
        archive.Write(bytes);
    }
    else
    {
        archive << wxString() << 0;
    }
}

wxString CZelvanDoc::LoadFile(wxSerialize& archive)
{
    wxString name;
    int size = 0;
    if (!archive.ReadString(name) || !archive.ReadInt(size))
        return wxString();
    if (name.empty())
    {
        // An empty entry has no data record; a size without a file is damage.
        if (size != 0)
            m_templateEntryFailed = true;
        return wxString();
    }

    wxMemoryBuffer data;
    if (!archive.Read(data))
        return wxString();
    // The stored size must be the record's; the name must be a plain file
    // name, never a path.
    if (size < 0 || static_cast<size_t>(size) != data.GetDataLen() || !IsSafePathComponent(name))
    {
        m_templateEntryFailed = true;
        return wxString();
    }
    if (size == 0 || m_checkTemplateOnly)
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
        const wxString userData = CDocumentSettings::UserDataFolder ? CDocumentSettings::UserDataFolder() : wxString();
        // Without a user data folder there is nowhere to unpack to (never
        // the root of the file system).
        if (!userData.empty())
            unpack.Folder = MakeFreshFolder(userData + "/templatedata",
                                            TemplateFolderName(GetUserReadableName()));
        if (unpack.Folder.empty())
        {
            unpack.FailedFile = name;
            return wxString();
        }
    }

    // The same name with the same bytes shares one file; other bytes under
    // a name used before take a numbered name.
    const char* bytes = static_cast<const char*>(data.GetData());
    const auto key = std::make_pair(name, std::hash<std::string_view>()(std::string_view(bytes, data.GetDataLen())));
    const auto known = unpack.Written.find(key);
    if (known != unpack.Written.end() && HasBytes(known->second, data))
        return known->second;

    int& number = unpack.NextNumber[name];
    wxString target;
    while (target.empty() && number <= MaxNumberedName)
    {
        const wxString candidate = SafeJoinPath(unpack.Folder, number == 0 ? name : NumberedFileName(name, number));
        ++number;
        if (candidate.empty())
            break;
        if (!wxFileName::Exists(candidate, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW))
            target = candidate;
    }
    if (target.empty() || !CAtomicFileWriter::WriteFile(target, data.GetData(), data.GetDataLen(), 0666))
    {
        unpack.FailedFile = target.empty() ? name : target;
        return wxString();
    }
    unpack.Files.push_back(target);
    unpack.Written[key] = target;
    return target;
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
