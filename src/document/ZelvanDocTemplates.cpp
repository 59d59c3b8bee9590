// Site templates: the whole site in one file with every local file its pages
// and objects use packed behind the site record.

#include "document/ZelvanDoc.h"

#include "app/ZelvanApp.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"
#include "foundation/SafePath.h"
#include "foundation/UrlFunctions.h"
#include "foundation/wxSerialize.h"
#include "mainframe/MainFrame.h"
#include "platform/AtomicFileWriter.h"
#include "site/SaveAsTemplateDlg.h"

#include <wx/dcmemory.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <memory>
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

// Pages are drawn whole before they are scaled down: a page far larger than
// any screen is drawn only up to these bounds, from its top-left corner.
constexpr int MaxThumbnailSide = 8192;
constexpr long MaxThumbnailPixels = 16L * 1024 * 1024;

wxSize BoundedThumbnailSize(wxSize size)
{
    size.x = std::clamp(size.x, 1, MaxThumbnailSide);
    size.y = std::clamp(size.y, 1, MaxThumbnailSide);
    if (static_cast<long>(size.x) * size.y > MaxThumbnailPixels)
        size.y = static_cast<int>(MaxThumbnailPixels / size.x);
    return size;
}

// The gallery's preview picture of a template: the same name with ".jpg".
wxString TemplatePreviewPath(const wxString& templatePath)
{
    wxFileName preview(templatePath);
    preview.SetExt("jpg");
    return preview.GetFullPath();
}

// Writes the template's ".jpg" preview as the gallery shows it. A preview
// that cannot be made is left out: the gallery renders one when it lists the
// template.
void WriteTemplatePreview(CZelvanDoc& doc, const wxString& templatePath)
{
    wxBitmap thumbnail;
    if (!doc.GetDocumentThumbnail(thumbnail, CZelvanDoc::TemplatePreviewSize, CZelvanDoc::TemplatePreviewSize))
        return;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);

    wxLogNull quiet;
    wxMemoryOutputStream jpeg;
    if (!thumbnail.ConvertToImage().SaveFile(jpeg, wxBITMAP_TYPE_JPEG))
        return;
    CAtomicFileWriter::WriteFile(TemplatePreviewPath(templatePath), jpeg);
}
}  // namespace

void CZelvanDoc::OnFileSaveAsTemplate()
{
    CSaveAsTemplateDlg dialog(GetMainFrame(), wxID_ANY, _("Save as Template"), wxDefaultPosition, wxDefaultSize,
                              wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);
    if (dialog.ShowModal() != wxID_OK)
        return;

    const wxString path = GetTemplatePath(dialog.m_strCategory, dialog.m_strTemplateName);
    if (path.empty())
    {
        wxLogError(_("The site cannot be saved as the template \"%s\" in the category \"%s\": each must be a "
                     "single name without \"/\", \"\\\" or control characters, and not \".\" or \"..\"."),
                   dialog.m_strTemplateName, dialog.m_strCategory);
        return;
    }
    if (SaveTemplate(path))
        WriteTemplatePreview(*this, path);
}

bool CZelvanDoc::GetDocumentThumbnail(wxBitmap& bitmap, int maxWidth, int maxHeight, CZelvanPageItem* item)
{
    if (PageItems.empty())
        return false;
    if (!item)
        item = PageItems[0];
    CZelvanPage& page = item->Page;
    const wxSize size = BoundedThumbnailSize(page.CalculatePageSize());

    // The canvas needs a parent window; without the main window a hidden
    // frame of its own serves.
    wxWindow* parent = GetMainFrame();
    wxFrame* ownParent = nullptr;
    if (!parent)
        parent = ownParent = new wxFrame(nullptr, wxID_ANY, wxEmptyString);

    auto view = std::make_unique<CZelvanView>();
    auto* canvas = new CZelvanCanvas(view.get(), parent, wxPoint(999, 999), wxSize(0, 0), 0);
    canvas->Hide();
    view->m_pCanvas = canvas;
    view->m_pPageItem = item;

    wxBitmap picture(size.x, size.y, 24);
    {
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(page.BackgroundColor.IsOk() ? page.BackgroundColor : *wxWHITE));
        dc.DrawRectangle(0, 0, size.x, size.y);
        canvas->SetClientSize(size);
        view->DrawBackground(&dc);
        canvas->SetClientSize(wxSize(0, 0));

        for (CZelvanObject* object : page.Objects)
        {
            if (!object)
                continue;
            CZelvanView* kept = object->View;
            object->View = view.get();
            object->Draw(&dc);
            object->View = kept;
        }
        dc.SelectObject(wxNullBitmap);
    }

    wxImage image = picture.ConvertToImage();
    const double sx = static_cast<double>(maxWidth) / size.x;
    const double sy = static_cast<double>(maxHeight) / size.y;
    if (sx < 1 || sy < 1)
    {
        const double scale = std::min(sx, sy);
        image.Rescale(std::max(1, static_cast<int>(size.x * scale)), std::max(1, static_cast<int>(size.y * scale)),
                      wxIMAGE_QUALITY_HIGH);
    }
    bitmap = wxBitmap(image);

    view->m_pCanvas = nullptr;
    canvas->Destroy();
    view.reset();
    if (ownParent)
        ownParent->Destroy();
    return true;
}

wxString CZelvanDoc::GetTemplatePath(const wxString& category, const wxString& name)
{
    if (!IsSafePathComponent(name))
        return wxString();
    wxString folder = CSaveAsTemplateDlg::GetLibraryFolder();
    if (!CSaveAsTemplateDlg::IsDefaultCategory(category))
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
    const wxString preview = TemplatePreviewPath(path);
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
    wxMemoryInputStream stream(bytes.GetData(), bytes.GetDataLen());
    if (!whole || !ReadTemplate(stream))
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
