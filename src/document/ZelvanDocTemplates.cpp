// Site templates: the whole site in one file with every local file its pages
// and objects use packed behind the site record.

#include "document/ZelvanDoc.h"

#include "app/ZelvanApp.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanView.h"
#include "foundation/SafePath.h"
#include "foundation/UrlFunctions.h"
#include "foundation/wxSerialize.h"
#include "platform/AtomicFileWriter.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <climits>
#include <utility>
#include <vector>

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

// Reads a whole file into memory; false when it cannot be read or is too
// large for one archive record.
bool ReadWholeFile(const wxString& path, wxMemoryBuffer& bytes)
{
    wxLogNull quiet;
    wxFFile file;
    if (path.empty() || !wxFileName::FileExists(path) || !file.Open(path, "rb"))
        return false;
    const wxFileOffset length = file.Length();
    if (length < 0 || length > INT_MAX || static_cast<wxULongLong_t>(length) > wxSerialize::MaxRecordBytes)
        return false;
    const size_t size = static_cast<size_t>(length);
    if (file.Read(bytes.GetWriteBuf(size + 1), size) != size || file.Error())
        return false;
    bytes.UngetWriteBuf(size);
    return true;
}
}  // namespace

wxString CZelvanDoc::GetTemplatePath(const wxString& category, const wxString& name)
{
    wxString folder = CZelvanApp::GetUserDataFolder() + "/templates";
    if (category.CmpNoCase(_("Default")) != 0 && category.CmpNoCase("Default") != 0)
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
        const wxStreamBuffer* buffer = record.GetOutputStreamBuffer();
        ok = MakeSureDirectoryPathExists(wxFileName(path).GetPath())
             && CAtomicFileWriter::WriteFile(path, buffer->GetBufferStart(),
                                             static_cast<size_t>(buffer->GetIntPosition()));
    }
    if (!ok)
    {
        wxLogError(_("File \"%s\" could not be opened for writing."), path);
        return false;
    }

    // The gallery rebuilds the preview from the new template.
    wxFileName preview(path);
    preview.SetExt("jpg");
    if (preview.FileExists())
        wxRemoveFile(preview.GetFullPath());
    return true;
}

bool CZelvanDoc::LoadFromTemplate(const wxString& path)
{
    wxMemoryBuffer bytes;
    if (!ReadWholeFile(path, bytes))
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

    wxMemoryInputStream stream(bytes.GetData(), bytes.GetDataLen());
    if (!ReadTemplate(stream))
    {
        wxLogError(_("The template \"%s\" cannot be opened: the file is damaged or is not a site template."),
                   path);
        return false;
    }

    if (CZelvanView* view = wxDynamicCast(GetFirstView(), CZelvanView))
    {
        view->m_pPageItem = nullptr;
        view->OnUpdate(nullptr, nullptr);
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
    if (ReadWholeFile(path, bytes))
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

    wxString title = GetUserReadableName();
    const int dot = title.Find('.', true);
    if (dot != wxNOT_FOUND)
        title.Truncate(static_cast<size_t>(dot));
    const wxString root = CZelvanApp::GetUserDataFolder() + "/templatedata";
    if (!MakeSureDirectoryPathExists(root))
        return wxString();
    const wxString folder = SafeJoinPath(root, title);
    if (folder.empty() || !MakeSureDirectoryPathExists(folder))
        return wxString();
    const wxString target = SafeJoinPath(folder, name);
    if (target.empty())
        return wxString();
    CAtomicFileWriter::WriteFile(target, data.GetData(), data.GetDataLen(), 0666);
    return target;
}
