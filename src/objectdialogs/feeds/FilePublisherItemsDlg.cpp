/*
 * Lets the user arrange files and folders in a tree and converts between that tree and the nested
 * Items array. OnInitDialog builds the rows from Items, the buttons and dragging change only the
 * tree, and OnOK builds Items anew from it, so a caller that skips OnOK keeps the old array. Each
 * row owns a CFilePublisherItemData with the values that are saved; the row's label is only a copy
 * of the name for display. The commands need the root row as a place to add to, so OnInitDialog
 * has to run before them.
 */
#include "objectdialogs/feeds/FilePublisherItemsDlg.h"

#include "foundation/DialogFunctions.h"
#include "foundation/SafePath.h"
#include "objects/feeds/FilePublisherItemData.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/dir.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

namespace
{
// These are positions in the image list that CreateControls fills, so the order of the two Add
// calls there must match them.
constexpr int FilePublisherFolderImage = 0;
constexpr int FilePublisherFileImage = 1;
// Deeper folders on disk are not added.
constexpr int FilePublisherMaxFolderDepth = 64;
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CFilePublisherItemsDlg, CZelvanDialog);

wxBEGIN_EVENT_TABLE(CFilePublisherItemsDlg, CZelvanDialog)
    EVT_BUTTON(AddFilesId, CFilePublisherItemsDlg::OnAddFile)
    EVT_BUTTON(AddFolderId, CFilePublisherItemsDlg::OnAddFile2)
    EVT_BUTTON(NewFolderId, CFilePublisherItemsDlg::OnAddFolder)
    EVT_BUTTON(PropertiesId, CFilePublisherItemsDlg::OnProperties)
    EVT_BUTTON(RemoveId, CFilePublisherItemsDlg::OnRemove)
    EVT_BUTTON(RemoveAllId, CFilePublisherItemsDlg::OnRemoveAll)
    EVT_TREE_BEGIN_DRAG(TreeId, CFilePublisherItemsDlg::OnBeginDrag)
    EVT_TREE_END_DRAG(TreeId, CFilePublisherItemsDlg::OnEndDrag)
wxEND_EVENT_TABLE()

CFilePublisherItemsDlg::CFilePublisherItemsDlg()
    : m_tree(nullptr)
    , m_dragging(false)
{
}

// Delegating to the default constructor gives m_tree and m_dragging their values before Create
// runs, so nothing set during Create is overwritten afterwards.
CFilePublisherItemsDlg::CFilePublisherItemsDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                               const wxPoint& pos, const wxSize& size, long style)
    : CFilePublisherItemsDlg()
{
    Create(parent, id, caption, pos, size, style);
}

void CFilePublisherItemsDlg::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 1, wxEXPAND | wxALL, 5);

    auto* intro = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(intro, 0, wxEXPAND | wxALL, 5);
    intro->Add(new wxStaticText(this, wxID_STATIC,
                                _("This component automatically uploads the specified files to your web site once "
                                  "you publish this page.\nThis can be helpful if you want to include extra files "
                                  "which are part of the page (like scripts or multimedia files).")),
               1, wxEXPAND | wxTOP | wxBOTTOM, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    inner->Add(row, 1, wxEXPAND);
    // With wxTR_SINGLE there is at most one selected row, which lets the commands use GetSelection
    // to find the row they act on.
    m_tree = new wxTreeCtrl(this, TreeId, wxDefaultPosition, ConvertDialogToPixels(wxSize(250, 200)),
                            wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_FULL_ROW_HIGHLIGHT | wxTR_SINGLE | wxBORDER_SIMPLE);
    row->Add(m_tree, 1, wxEXPAND | wxTOP | wxBOTTOM | wxLEFT, 5);
    auto* images = new wxImageList(16, 16, true, 2);
    images->Add(wxArtProvider::GetBitmap(wxART_FOLDER, wxART_OTHER, wxSize(16, 16)));
    images->Add(wxArtProvider::GetBitmap(wxART_NORMAL_FILE, wxART_OTHER, wxSize(16, 16)));
    // AssignImageList hands the list over to the tree, which deletes it; SetImageList would leave
    // that to the dialog.
    m_tree->AssignImageList(images);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    row->Add(buttons, 0, wxTOP | wxBOTTOM | wxLEFT, 5);
    buttons->Add(new wxButton(this, AddFilesId, _("Add File(s)...")), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    buttons->Add(new wxButton(this, AddFolderId, _("Add Folder...")), 0, wxEXPAND | wxALL, 5);
    buttons->Add(new wxButton(this, NewFolderId, _("New Folder...")), 0, wxEXPAND | wxALL, 5);
    buttons->Add(new wxButton(this, PropertiesId, _("Properties...")), 0, wxEXPAND | wxALL, 5);
    buttons->Add(new wxButton(this, RemoveId, _("Remove")), 0, wxEXPAND | wxALL, 5);
    buttons->Add(new wxButton(this, RemoveAllId, _("Remove All")), 0, wxEXPAND | wxALL, 5);
    buttons->Add(5, 50, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    AddStandardButtons(this, inner, 0);
    SetSizer(outer);
}

// ---------------------------------------------------------------------------
// The tree and the item array

CFilePublisherItemData* CFilePublisherItemsDlg::DataOf(const wxTreeItemId& row) const
{
    // The cast holds because AddRoot, AppendRow and MoveTreeBranch, which create the rows, each
    // attach a CFilePublisherItemData. A new way of adding rows must do the same.
    return row.IsOk() ? static_cast<CFilePublisherItemData*>(m_tree->GetItemData(row)) : nullptr;
}

void CFilePublisherItemsDlg::AddRoot()
{
    // The root is marked as a folder so that InsertionTarget accepts it as a place for new rows.
    // Its label and data are never saved, since OnOK reads only what lies below it.
    const wxTreeItemId root = m_tree->AddRoot(_("Files"), FilePublisherFolderImage, FilePublisherFolderImage,
                                              new CFilePublisherItemData(wxString(), wxString(), true));
    (void)root;
}

wxTreeItemId CFilePublisherItemsDlg::AppendRow(const wxTreeItemId& parent, const wxString& name,
                                               const wxString& fileName, bool isFolder)
{
    const int image = isFolder ? FilePublisherFolderImage : FilePublisherFileImage;
    // The tree takes ownership of the data object and deletes it together with the row. The image
    // is passed twice so that a row looks the same whether selected or not.
    return m_tree->AppendItem(parent, name, image, image, new CFilePublisherItemData(name, fileName, isFolder));
}

void CFilePublisherItemsDlg::OnInitDialog()
{
    // Starting from an empty tree lets the method run again without doubling rows.
    m_tree->DeleteAllItems();
    AddRoot();
    const wxTreeItemId root = m_tree->GetRootItem();
    // The row is created first and its id passed on, so that the nested items have a parent to go
    // under.
    for (const CFileItem& item : Items)
        ShowItems(AppendRow(root, item.Name, item.FileName, item.IsFolder), item);
    m_tree->Expand(root);
}

// Adds the items below item depth first, each under the row just made for it, so the tree takes
// the shape and order of the array.
void CFilePublisherItemsDlg::ShowItems(const wxTreeItemId& parent, const CFileItem& item)
{
    for (const CFileItem& child : item.Items)
        ShowItems(AppendRow(parent, child.Name, child.FileName, child.IsFolder), child);
}

void CFilePublisherItemsDlg::OnOK()
{
    // The root row stands for the publisher: its children are the items.
    CFileItem root;
    if (m_tree->GetRootItem().IsOk())
        AddItems(m_tree->GetRootItem(), root);
    // The whole array is replaced, so an empty tree leaves Items empty.
    Items = root.Items;
}

// Reads the rows below parent into item.Items, in tree order. A tree with a.txt and a folder docs
// holding b.pdf gives two records, the second with one record of its own.
void CFilePublisherItemsDlg::AddItems(const wxTreeItemId& parent, CFileItem& item)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = m_tree->GetFirstChild(parent, cookie); child.IsOk();
         child = m_tree->GetNextChild(parent, cookie))
    {
        const CFilePublisherItemData* data = DataOf(child);
        CFileItem record;
        record.Name = data->Name;
        record.FileName = data->FileName;
        record.IsFolder = data->IsFolder;
        // The record collects its own children before it is added, so that a complete branch goes
        // into the array.
        AddItems(child, record);
        item.Items.Add(record);
    }
}

// Finds the row that new rows go under: the selected folder, the parent of a selected file, or the
// root when nothing is selected. With a.txt selected inside docs, new rows go into docs, next to
// a.txt. The result is invalid only when the tree has no root, and the callers check for that.
wxTreeItemId CFilePublisherItemsDlg::InsertionTarget() const
{
    wxTreeItemId target = m_tree->GetSelection();
    if (!target.IsOk())
        target = m_tree->GetRootItem();
    if (!target.IsOk())
        return target;
    const CFilePublisherItemData* data = DataOf(target);
    if (data && !data->IsFolder)
        target = m_tree->GetItemParent(target);
    return target;
}

// Puts a typed name to the same test that names read from disk must pass. A refusal has already
// been reported when false is returned, so the callers simply stop. They handle an empty name
// themselves and without a message.
bool CFilePublisherItemsDlg::AcceptFolderName(const wxString& name)
{
    if (IsSafePathComponent(name))
        return true;
    wxMessageDialog(this, wxString::Format(_("'%s' cannot be used as a folder name."), name), _("File Publisher"),
                    wxOK | wxICON_WARNING)
        .ShowModal();
    return false;
}

// ---------------------------------------------------------------------------
// Commands

void CFilePublisherItemsDlg::OnAddFile(wxCommandEvent&)
{
    wxFileDialog dialog(this, _("Select one or more files"), wxString(), wxString(), _("All Files (*.*)|*.*"),
                        wxFD_OPEN | wxFD_MULTIPLE);
    dialog.Centre(wxBOTH);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxTreeItemId target = InsertionTarget();
    if (!target.IsOk())
        return;
    wxArrayString paths;
    dialog.GetPaths(paths);
    // The row is named after the last part of the path, extension included, while the data keeps
    // the full path for finding the file: /site/img/logo.png is shown as logo.png.
    for (const wxString& path : paths)
        AppendRow(target, wxFileName(path).GetFullName(), path, false);
    m_tree->Expand(target);
}

void CFilePublisherItemsDlg::OnAddFile2(wxCommandEvent&)
{
    wxDirDialog dialog(this, _("Select a folder"), wxString(), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return;
    AddFolderFromDisk(dialog.GetPath());
}

wxTreeItemId CFilePublisherItemsDlg::AddFolderFromDisk(const wxString& path)
{
    const wxTreeItemId target = InsertionTarget();
    if (!target.IsOk())
        return target;
    const wxFileName folder = wxFileName::DirName(path);
    // DirName treats the whole path as directories, so the last one is the folder's own name:
    // /home/site/img gives img. The root of a disk has no directories and gives an empty name.
    wxString name = folder.GetDirCount() > 0 ? folder.GetDirs().Last() : wxString();
    if (!IsSafePathComponent(name))
        name = _("Folder");
    const wxTreeItemId row = AppendRow(target, name, wxString(), true);
    RecursiveAddFile(row, path);
    m_tree->Expand(row);
    // Selecting the new folder makes it the insertion target, so files added next go into it.
    m_tree->SelectItem(row);
    return row;
}

// Adds the contents of folderPath below parent, one level per call. The folder's own row already
// exists at this point, so a folder that is too deep or cannot be opened stays in the tree without
// children. That is not treated as an error: the result is true on every path.
bool CFilePublisherItemsDlg::RecursiveAddFile(const wxTreeItemId& parent, const wxString& folderPath, int depth)
{
    if (depth > FilePublisherMaxFolderDepth || !wxDirExists(folderPath))
        return true;
    wxDir dir(folderPath);
    if (!dir.IsOpened())
        return true;
    wxString entry;
    // Hidden entries are listed too, and the empty file spec matches every name.
    bool more = dir.GetFirst(&entry, wxString(), wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN | wxDIR_NO_FOLLOW);
    while (more)
    {
        // A name no folder of the site can take is left out.
        if (IsSafePathComponent(entry))
        {
            const wxString full = wxFileName(folderPath, entry).GetFullPath();
            // Asked separately because wxDirExists looks through a link and reports the folder
            // behind it. Following such links could lead back to a folder higher up and repeat its
            // contents. A link to a file is added like any other file.
            const bool link = wxFileName::Exists(full, wxFILE_EXISTS_SYMLINK | wxFILE_EXISTS_NO_FOLLOW);
            if (wxDirExists(full))
            {
                // A link to a folder is not followed.
                if (!link)
                    RecursiveAddFile(AppendRow(parent, entry, wxString(), true), full, depth + 1);
            }
            else
                AppendRow(parent, entry, full, false);
        }
        more = dir.GetNext(&entry);
    }
    return true;
}

void CFilePublisherItemsDlg::OnAddFolder(wxCommandEvent&)
{
    wxTextEntryDialog dialog(this, _("New Folder"), _("Folder"), wxString(), wxOK | wxCANCEL | wxCENTRE);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString name = dialog.GetValue();
    if (name.empty() || !AcceptFolderName(name))
        return;
    const wxTreeItemId target = InsertionTarget();
    if (!target.IsOk())
        return;
    const wxTreeItemId row = AppendRow(target, name, wxString(), true);
    // The target is opened first so that the new folder can be seen, and selecting the folder then
    // makes it the place for the next additions.
    m_tree->Expand(target);
    m_tree->SelectItem(row);
}

void CFilePublisherItemsDlg::OnProperties(wxCommandEvent&)
{
    const wxTreeItemId row = m_tree->GetSelection();
    // The root has no name or file of its own to edit, as it is not part of Items.
    if (!row.IsOk() || row == m_tree->GetRootItem())
        return;
    CFilePublisherItemData* data = DataOf(row);
    if (data->IsFolder)
    {
        wxTextEntryDialog dialog(this, _("Edit Folder"), _("Folder"), data->Name, wxOK | wxCANCEL | wxCENTRE);
        if (dialog.ShowModal() != wxID_OK)
            return;
        const wxString name = dialog.GetValue();
        if (name.empty() || !AcceptFolderName(name))
            return;
        // Both copies of the name have to change: OnOK saves the one in the data, while the tree
        // shows the label.
        data->Name = name;
        m_tree->SetItemText(row, name);
        return;
    }
    wxFileDialog dialog(this, _("Select a file"), wxString(), wxString(), _("All Files (*.*)|*.*"), wxFD_OPEN);
    dialog.Centre(wxBOTH);
    if (dialog.ShowModal() != wxID_OK)
        return;
    data->FileName = dialog.GetPath();
    // A file's name follows its path, so choosing another file also renames the row.
    data->Name = wxFileName(data->FileName).GetFullName();
    m_tree->SetItemText(row, data->Name);
}

void CFilePublisherItemsDlg::OnRemove(wxCommandEvent&)
{
    const wxTreeItemId row = m_tree->GetSelection();
    // The root cannot be removed, because the other commands need it as the last resort for adding
    // rows.
    if (!row.IsOk() || row == m_tree->GetRootItem())
        return;
    const wxString label = m_tree->GetItemText(row);
    const wxString question =
        DataOf(row)->IsFolder
            ? wxString::Format(_("Are you sure you want to remove the folder '%s' and all its contents?"), label)
            : wxString::Format(_("Are you sure you want to remove '%s'?"), label);
    wxMessageDialog ask(nullptr, question, _("File Publisher"), wxYES_NO | wxICON_QUESTION);
    if (ask.ShowModal() == wxID_NO)
        return;
    // Deleting a row also deletes the rows below it and their data objects, which is why the
    // question for a folder mentions its contents.
    m_tree->Delete(row);
}

void CFilePublisherItemsDlg::OnRemoveAll(wxCommandEvent&)
{
    wxMessageDialog ask(nullptr, _("Are you sure you want to remove all files?"), _("File Publisher"),
                        wxYES_NO | wxICON_QUESTION);
    if (ask.ShowModal() != wxID_YES)
        return;
    m_tree->DeleteAllItems();
    // The root went with the other rows and is put back at once, so that InsertionTarget still
    // finds a place for new rows.
    AddRoot();
}

// ---------------------------------------------------------------------------
// Dragging

void CFilePublisherItemsDlg::OnBeginDrag(wxTreeEvent& event)
{
    const wxTreeItemId row = event.GetItem();
    if (!row.IsOk() || row == m_tree->GetRootItem())
        return;
    m_dragItem = row;
    m_dragging = true;
    m_dropItem = wxTreeItemId();
    // A tree drag is refused unless the handler allows it, so returning early above is enough to
    // keep the root from being dragged.
    event.Allow();
}

void CFilePublisherItemsDlg::OnEndDrag(wxTreeEvent& event)
{
    if (!m_dragging)
        return;
    m_dropItem = event.GetItem();
    // Cleared before the checks below, so that a drop that changes nothing still ends the drag.
    // The drop item is invalid when the mouse is released away from any row.
    m_dragging = false;
    if (!m_dropItem.IsOk() || m_dropItem == m_dragItem)
        return;
    // The dropped row becomes the last child of the row under the mouse. The move creates a new
    // row and deletes the old one, so m_dragItem is no longer valid afterwards and the returned id
    // is selected.
    const wxTreeItemId moved = MoveTreeBranch(m_dragItem, m_dropItem, wxTreeItemId(), true, true);
    if (moved.IsOk())
        m_tree->SelectItem(moved);
}

// Moves a row with everything below it by building a copy under destination and then deleting the
// original, since the tree control has no move of its own. With append the copy goes last;
// otherwise it goes behind after, or first when after is invalid. A move onto itself returns
// source unchanged, and a refused move returns an invalid id.
wxTreeItemId CFilePublisherItemsDlg::MoveTreeBranch(const wxTreeItemId& source, const wxTreeItemId& destination,
                                                    wxTreeItemId after, bool clearAfter, bool append)
{
    if (!source.IsOk() || !destination.IsOk())
        return wxTreeItemId();
    if (source == destination)
        return source;
    if (m_tree->GetItemParent(source) == destination && clearAfter)
        after = wxTreeItemId();
    // An item cannot move into its own subtree; the root never moves.
    if (source == m_tree->GetRootItem())
        return wxTreeItemId();
    // Climbs from destination to the root looking for source. If docs holds img and docs is
    // dropped on img, the second step meets docs and the move is refused; otherwise the copy would
    // lie inside the branch that is deleted at the end.
    for (wxTreeItemId up = destination; up.IsOk(); up = m_tree->GetItemParent(up))
    {
        if (up == source)
            return wxTreeItemId();
        if (up == m_tree->GetRootItem())
            break;
    }
    const CFilePublisherItemData* data = DataOf(source);
    const wxString label = m_tree->GetItemText(source);
    const int image = m_tree->GetItemImage(source);
    // The copy needs a data object of its own, because the tree deletes the original's together
    // with the source row.
    auto* copy = new CFilePublisherItemData(data->Name, data->FileName, data->IsFolder);
    wxTreeItemId moved;
    if (append)
        moved = m_tree->AppendItem(destination, label, image, image, copy);
    else if (after.IsOk())
        moved = m_tree->InsertItem(destination, after, label, image, image, copy);
    else
        moved = m_tree->PrependItem(destination, label, image, image, copy);
    wxTreeItemIdValue cookie;
    // The first child is fetched anew on each pass, as the recursive call deletes the child it has
    // moved. Each one goes behind the last child of the new row, which keeps the order: of a, b
    // and c, a is put first, b behind a and c behind b.
    for (wxTreeItemId child = m_tree->GetFirstChild(source, cookie); child.IsOk();
         child = m_tree->GetFirstChild(source, cookie))
        MoveTreeBranch(child, moved, m_tree->GetLastChild(moved), true, false);
    // By now the source has no children left, so only the emptied row and its data are deleted.
    m_tree->Delete(source);
    return moved;
}
