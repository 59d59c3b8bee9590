/*
 * Shows the template library as a thumbnail gallery for choosing a template, and installs, renames
 * and deletes templates on disk. Categories, folders and listings come from the static functions
 * of CSaveAsTemplateDlg, so entry 0 of the box is the library folder here too. Two pieces of state
 * are kept apart: m_strTemplatePath is the choice, set on selection, while m_ContextItem is the
 * gallery index that delete and rename act on, set when the context menu is requested. The disk is
 * changed first and the gallery follows only when that succeeded.
 */
#include "site/SelectTemplateDlg.h"

#include "document/ZelvanDoc.h"
#include "foundation/SafePath.h"
#include "foundation/UrlFunctions.h"
#include "imagingdialogs/wxThumbnailCtrl.h"
#include "platform/AtomicFileWriter.h"
#include "site/SaveAsTemplateDlg.h"
#include "site/wxTemplateThumbnailItem.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>

wxIMPLEMENT_DYNAMIC_CLASS(CSelectTemplateDlg, CZelvanDialog);

// InstallId is listed twice because the button and the menu entry send different event types to
// the same handler. The menu commands arrive here because the dialog itself pops up the menu.
wxBEGIN_EVENT_TABLE(CSelectTemplateDlg, CZelvanDialog)
    EVT_COMBOBOX(CSelectTemplateDlg::CategoryId, CSelectTemplateDlg::OnCategorySelected)
    EVT_MENU(wxID_NEW, CSelectTemplateDlg::OnNewClick)
    EVT_BUTTON(CSelectTemplateDlg::InstallId, CSelectTemplateDlg::OnInstallClick)
    EVT_MENU(CSelectTemplateDlg::InstallId, CSelectTemplateDlg::OnInstallClick)
    EVT_CONTEXT_MENU(CSelectTemplateDlg::OnContextMenu)
    EVT_MENU(wxID_DELETE, CSelectTemplateDlg::OnDelete)
    EVT_MENU(wxID_EDIT, CSelectTemplateDlg::OnRename)
wxEND_EVENT_TABLE()

namespace
{
// What an archive entry installs as: its file name without folders, when
// that is a single name ending in ".zlvt" or ".jpg"; empty otherwise.
wxString GalleryArchiveEntryName(const wxString& entryName)
{
    // Backslashes are turned into slashes first, so that folders written either way are cut off.
    // "themes\blue/Shop.ZLVT" gives "Shop.ZLVT": only the copy of the extension is lowered for the
    // comparison, and the name keeps its case. "readme.txt" gives an empty string.
    wxString name = entryName;
    name.Replace("\\", "/");
    name = name.AfterLast('/');
    if (!IsSafePathComponent(name))
        return wxString();
    const wxString extension = wxFileName(name).GetExt().Lower();
    return extension == "zlvt" || extension == "jpg" ? name : wxString();
}

// Copies the entry's data to its end, refusing more than the bound and a
// damaged entry; the file is replaced only when the whole entry was copied.
bool GalleryCopyEntry(wxZipInputStream& zip, const wxString& target)
{
    CAtomicFileWriter writer(target);
    if (!writer.IsOpen())
        return false;
    // The buffer is static and so shared by all calls, which means this function must not run on
    // two threads at once.
    static char buffer[1024];
    size_t total = 0;
    while (!zip.Eof())
    {
        zip.Read(buffer, sizeof(buffer));
        const size_t read = zip.LastRead();
        // Nothing read can mean the end or an error; the stream state checked after the loop tells
        // them apart.
        if (read == 0)
            break;
        // Counts the bytes actually unpacked and not a size stated in the archive. The test comes
        // before the write, so the block that passes the bound is not written, while a total
        // exactly at the bound is accepted.
        total += read;
        if (total > CSelectTemplateDlg::MaxInstalledEntryBytes || !writer.Write(buffer, read))
            return false;
    }
    // wxSTREAM_EOF is the normal state after the last byte. Any other error leaves before Commit.
    if (zip.GetLastError() != wxSTREAM_NO_ERROR && zip.GetLastError() != wxSTREAM_EOF)
        return false;
    return writer.Commit();
}
} // namespace

// A context item of -1 means that no gallery item is meant.
CSelectTemplateDlg::CSelectTemplateDlg()
    : m_ContextItem(-1)
    , m_pCategories(nullptr)
    , m_pTemplates(nullptr)
    , m_pChoose(nullptr)
{
}

CSelectTemplateDlg::CSelectTemplateDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                       const wxPoint& pos, const wxSize& size, long style)
    : CSelectTemplateDlg()
{
    Create(parent, id, caption, pos, size, style);
}

void CSelectTemplateDlg::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* categoryRow = new wxBoxSizer(wxHORIZONTAL);
    categoryRow->Add(new wxStaticText(this, wxID_STATIC, _("Category:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_pCategories = new wxComboBox(this, CategoryId, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                   wxCB_READONLY | wxCB_DROPDOWN);
    m_pCategories->Append(_("Default"));
    categoryRow->Add(m_pCategories, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    sizer->Add(categoryRow, 0, wxALL, 5);

    m_pTemplates = new wxThumbnailCtrl(this, GalleryId, wxDefaultPosition, ConvertDialogToPixels(wxSize(400, 300)),
                                       wxVSCROLL | wxHSCROLL | wxBORDER_SIMPLE | wxTH_TEXT_LABEL | wxTH_IMAGE_LABEL);
    sizer->Add(m_pTemplates, 1, wxEXPAND | wxALL, 5);
    m_pTemplates->Bind(wxEVT_COMMAND_THUMBNAIL_ITEM_SELECTED, &CSelectTemplateDlg::OnTemplatesSelected, this);
    m_pTemplates->Bind(wxEVT_COMMAND_THUMBNAIL_RIGHT_CLICK, &CSelectTemplateDlg::OnRightClick, this);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, InstallId, _("&Install...")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_pChoose = new wxButton(this, wxID_OK, _("Choose"));
    // The button stays disabled until OnTemplatesSelected has stored a path, so it cannot confirm
    // the dialog before a template was selected.
    m_pChoose->Disable();
    buttons->Add(m_pChoose, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizer(sizer);

    ShowCategories();
    // ShowCategories leaves the box without a selection, and ShowTemplates would return at once
    // without one.
    m_pCategories->SetSelection(0);
    ShowTemplates();
}

void CSelectTemplateDlg::ShowCategories()
{
    CSaveAsTemplateDlg::ListCategories(m_pCategories);
}

void CSelectTemplateDlg::ShowTemplates()
{
    if (m_pCategories->GetSelection() == wxNOT_FOUND)
        return;
    wxBusyCursor busy;
    m_pTemplates->Clear();
    // Holds back repainting while the items are added. Freeze and Thaw must stay paired, so no
    // return may be put between them.
    m_pTemplates->Freeze();
    const wxString folder = CSaveAsTemplateDlg::CategoryFolder(m_pCategories);
    // ListTemplates returns bare names, so the folder and the extension are put back to get the
    // full path that each item keeps.
    for (const wxString& name : CSaveAsTemplateDlg::ListTemplates(folder))
        m_pTemplates->Append(new wxTemplateThumbnailItem(wxFileName(folder, name, "zlvt").GetFullPath()));
    m_pTemplates->Thaw();
}

// Without a selected category an installation goes to the library folder instead of failing.
wxString CSelectTemplateDlg::GetDestinationFolder() const
{
    const wxString folder = CSaveAsTemplateDlg::CategoryFolder(m_pCategories);
    return folder.empty() ? CSaveAsTemplateDlg::GetLibraryFolder() : folder;
}

void CSelectTemplateDlg::OnCategorySelected(wxCommandEvent& event)
{
    ShowTemplates();
    event.Skip();
}

void CSelectTemplateDlg::OnNewClick(wxCommandEvent&)
{
    // Selecting the new category from code sends no event, so the gallery is refilled here.
    if (CSaveAsTemplateDlg::AddCategory(this, m_pCategories))
        ShowTemplates();
}

void CSelectTemplateDlg::OnInstallClick(wxCommandEvent&)
{
    wxFileDialog dialog(this, _("Select a template"), wxEmptyString, wxEmptyString,
                        _("Templates (*.zlvt)|*.zlvt|Zip Files (*.zip)|*.zip||"), wxFD_OPEN);
    if (dialog.ShowModal() == wxID_OK)
        InstallTemplate(dialog.GetPath());
}

void CSelectTemplateDlg::InstallTemplate(const wxString& path)
{
    const wxString folder = GetDestinationFolder();
    // The extension alone decides how the file is handled, and lowering it makes "Shop.ZIP" count
    // as a zip file.
    const wxString extension = wxFileName(path).GetExt().Lower();
    const wxString caption = _("Install Template");

    if (extension == "zlvt")
    {
        // The target always gets the lower-case extension: "Shop.ZLVT" is installed as
        // "Shop.zlvt", which fits the pattern ListTemplates searches for.
        const wxString target = SafeJoinPath(folder, wxFileName(path).GetName() + ".zlvt");
        bool copied = false;
        {
            // The message below says what went wrong.
            wxLogNull quiet;
            // The order matters: an empty target stops before a folder is made, and the folder
            // must exist before the copy is written into it.
            copied = !target.empty() && MakeSureDirectoryPathExists(folder) &&
                     CAtomicFileWriter::CopyFile(path, target);
        }
        if (!copied)
        {
            wxMessageBox(_("Failed to install template!"), caption, wxOK | wxICON_ERROR, this);
            return;
        }
        // A preview of the template replaced would show the old one.
        const wxString preview = CZelvanDoc::GetTemplatePreviewPath(target);
        if (wxFileName::FileExists(preview))
            wxRemoveFile(preview);
        m_pTemplates->Append(new wxTemplateThumbnailItem(target));
        wxMessageBox(_("Successfully installed") + "\r\n\r\n" + target, caption, wxOK | wxICON_INFORMATION, this);
    }
    else if (extension == "zip")
    {
        // One file written is enough for success, even if other entries were skipped. The whole
        // gallery is reloaded because an archive can bring several templates.
        if (InstallArchive(path, folder) > 0)
        {
            ShowTemplates();
            wxMessageBox(_("Successfully installed"), caption, wxOK | wxICON_INFORMATION, this);
        }
        else
        {
            wxMessageBox(_("Failed to unzip template!"), caption, wxOK | wxICON_INFORMATION, this);
        }
    }
    else
    {
        wxMessageBox(_("Unknown file type"), caption, wxOK | wxICON_INFORMATION, this);
    }
}

// Returns how many files were written, pictures included; 0 also stands for an archive that could
// not be opened or a folder that could not be made.
int CSelectTemplateDlg::InstallArchive(const wxString& path, const wxString& folder)
{
    wxLogNull quiet;
    wxFFileInputStream file(path, "rb");
    if (!file.IsOk() || !MakeSureDirectoryPathExists(folder))
        return 0;
    // The zip stream only refers to the file stream, which therefore has to be declared first and
    // outlive it.
    wxZipInputStream zip(file, wxConvUTF8);
    int written = 0;
    int seen = 0;
    // GetNextEntry hands over ownership of each entry, hence the unique_ptr. The counter rises for
    // skipped entries and folders as well, so the limit bounds the entries looked at and not just
    // the files written.
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry && seen < MaxArchiveEntries;
         entry.reset(zip.GetNextEntry()), ++seen)
    {
        if (entry->IsDir())
            continue;
        // Folders inside the archive are flattened. "a/Shop.zlvt" and "b/Shop.zlvt" share one
        // target, so the later one replaces the earlier, and both are counted.
        const wxString name = GalleryArchiveEntryName(entry->GetName(wxPATH_UNIX));
        const wxString target = name.empty() ? wxString() : SafeJoinPath(folder, name);
        if (target.empty())
            continue;
        // The zip stream delivers the data of the entry last fetched, so the copy has to happen
        // before the loop moves on. An entry that fails is left out and the next one is tried.
        if (GalleryCopyEntry(zip, target))
            ++written;
    }
    return written;
}

void CSelectTemplateDlg::OnTemplatesSelected(wxThumbnailEvent& event)
{
    // An event without an item leaves the earlier choice and the button as they are.
    wxThumbnailItem* item = event.GetIndex() != -1 ? m_pTemplates->GetItem(event.GetIndex()) : nullptr;
    if (!item)
    {
        event.Skip();
        return;
    }
    m_strTemplatePath = item->GetFilename();
    m_pChoose->Enable();
}

void CSelectTemplateDlg::OnRightClick(wxThumbnailEvent& event)
{
    m_ContextItem = event.GetIndex();
    // The gallery reports a right click with its own event type, so it is repackaged as a context
    // menu request. The mouse position is in screen coordinates, as OnContextMenu expects.
    wxContextMenuEvent request(wxEVT_CONTEXT_MENU, GetId(), wxGetMousePosition());
    request.SetEventObject(this);
    OnContextMenu(request);
}

void CSelectTemplateDlg::OnContextMenu(wxContextMenuEvent& event)
{
    wxPoint point = event.GetPosition();
    // A request from the keyboard carries wxDefaultPosition; the middle of the dialog is used
    // then, (200, 150) for a client area of 400 by 300. From here on the point is relative to the
    // dialog, which PopupMenu needs, while the hit test needs it relative to the gallery.
    point = point == wxDefaultPosition ? wxPoint(GetClientSize().x / 2, GetClientSize().y / 2) : ScreenToClient(point);
    int index = -1;
    const wxPoint inGallery = m_pTemplates->ScreenToClient(ClientToScreen(point));
    // Where no item is hit, no menu appears and m_ContextItem keeps its value.
    if (!m_pTemplates->HitTest(inGallery, index))
        return;
    // The commands act on the item under the menu, not on the selection.
    m_ContextItem = index;
    wxMenu menu;
    menu.Append(wxID_DELETE, _("Delete"));
    menu.Append(wxID_EDIT, _("Rename..."));
    menu.AppendSeparator();
    menu.Append(wxID_NEW, _("Create new category..."));
    menu.AppendSeparator();
    menu.Append(InstallId, _("Install new template..."));
    // PopupMenu returns only after the menu is closed, so the menu can live on the stack.
    PopupMenu(&menu, point);
}

void CSelectTemplateDlg::OnDelete(wxCommandEvent&)
{
    DeleteTemplate();
}

void CSelectTemplateDlg::OnRename(wxCommandEvent&)
{
    RenameTemplate();
}

void CSelectTemplateDlg::DeleteTemplate()
{
    if (wxMessageBox(_("Are you sure you want to delete the selected template"), _("Confirm Delete"),
                     wxYES_NO | wxICON_WARNING) != wxYES)
        return;
    const int index = m_ContextItem;
    wxThumbnailItem* item = m_pTemplates->GetItem(index);
    if (!item)
        return;
    const wxString path = item->GetFilename();
    {
        wxLogNull quiet;
        // The template is removed before its preview, so a failure here leaves the preview and the
        // gallery item in place.
        if (!wxRemoveFile(path))
            return;
        const wxString preview = CZelvanDoc::GetTemplatePreviewPath(path);
        if (wxFileName::FileExists(preview))
            wxRemoveFile(preview);
    }
    m_pTemplates->Delete(index);
    // After the deletion the old index would refer to the item that moved up into its place.
    m_ContextItem = -1;
}

void CSelectTemplateDlg::RenameTemplate()
{
    wxThumbnailItem* item = m_pTemplates->GetItem(m_ContextItem);
    if (!item)
        return;
    const wxFileName old(item->GetFilename());
    const wxString name = wxGetTextFromUser(_("Rename Template"), _("Name"), old.GetName(), this);
    // An unchanged name ends here, as otherwise the file would be found to exist and the user
    // asked about overwriting it with itself.
    if (name.empty() || name == old.GetName() || !CSaveAsTemplateDlg::CheckName(this, name, _("Rename Template")))
        return;
    // The user edits only the base name; folder and extension are kept, so "Shop.zlvt" renamed to
    // "Store" becomes "Store.zlvt" in the same folder.
    const wxString target = SafeJoinPath(old.GetPath(), name + (old.HasExt() ? "." + old.GetExt() : wxString()));
    if (target.empty())
        return;
    // Looks for any kind of entry, including a folder or a link whose target is missing, and not
    // just for a regular file.
    if (wxFileName::Exists(target, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW))
    {
        wxString question =
            _("A template with the name '%s' already exists.\nAre you sure you want to overwrite this template?");
        question.Replace("%s", name);
        if (wxMessageBox(question, _("Rename Template"), wxYES_NO | wxICON_WARNING) != wxYES)
            return;
    }
    {
        wxLogNull quiet;
        // The last argument allows replacing an existing file, which the user has agreed to by
        // now. On failure the gallery and the previews stay unchanged.
        if (!wxRenameFile(old.GetFullPath(), target, true))
            return;
        const wxString oldPreview = CZelvanDoc::GetTemplatePreviewPath(old.GetFullPath());
        const wxString newPreview = CZelvanDoc::GetTemplatePreviewPath(target);
        // An existing preview moves along with its template. If there is none, a preview already
        // at the new name belongs to the template just replaced and would show the wrong picture,
        // so it is removed.
        if (wxFileName::FileExists(oldPreview))
            wxRenameFile(oldPreview, newPreview, true);
        else if (wxFileName::FileExists(newPreview))
            wxRemoveFile(newPreview);
    }
    const int renamed = m_ContextItem;
    item->SetFilename(target);
    // The template replaced leaves the gallery.
    for (int i = m_pTemplates->GetCount(); i-- > 0;)
    {
        // Counting down keeps the indexes still to be visited valid after a deletion. With
        // "Store", "Blue" and "Shop", renaming item 2 to "Store" skips 2, deletes 0 and lowers
        // m_ContextItem from 2 to 1, where the renamed item now is.
        if (i != renamed && m_pTemplates->GetItem(i)->GetFilename() == target)
        {
            m_pTemplates->Delete(i);
            if (i < m_ContextItem)
                --m_ContextItem;
        }
    }
    m_pTemplates->Refresh();
}
