// New sites and pages made from the templates of the user's library.
#include "mainframe/MainFrame.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/treectrl.h>

#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/BaseTool.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"
#include "site/SelectTemplateDlg.h"
#include "site/SelectTemplateForPageDlg.h"

#include <memory>

namespace
{
// Shared by both template choosers, so that they can be resized and closed in the same way.
constexpr long TemplateDialogStyle = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL;
} // namespace

// Suggests the template's own name without folder or extension, so a template file "shop.zlv"
// offers "shop", and starts in the folder used last. A cancelled dialog gives an empty path, which
// passes through CompleteNewSitePath unchanged.
wxString CMainFrame::AskNewSitePath(const wxString& templatePath)
{
    wxDocManager* manager = GetDocumentManager();
    wxString path = wxFileSelector(_("Save Web Site As"), manager ? manager->GetLastDirectory() : wxString(),
                                   wxFileName(templatePath).GetName(), "zlv",
                                   wxString("Orvelle") + _(" Files (*.zlv)|*.zlv|All Files (*.*)|*.*||"),
                                   wxFD_SAVE | wxFD_OVERWRITE_PROMPT, nullptr);
    return CompleteNewSitePath(path);
}

// Adds the extension to a name without a dot: "my.sites/shop" becomes "my.sites/shop.zlv", while
// "shop.old" stays as typed. The check for an existing target also counts folders and links, even
// a link whose target is gone. An empty result means that the user cancelled or refused to
// replace, and callers must then write nothing.
wxString CMainFrame::CompleteNewSitePath(wxString path)
{
    if (path.empty())
        return path;
    // Only the file's own name decides; a dot in a folder name does not.
    if (wxFileNameFromPath(path).Find('.') == wxNOT_FOUND)
    {
        path << ".zlv";
        // The file dialog asked about the name as typed, not about this one.
        if (wxFileName::Exists(path, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW) &&
            wxMessageBox(wxString::Format(_("%s already exists.\nDo you want to replace it?"), path),
                         _("Save Web Site As"), wxYES_NO | wxICON_WARNING, this) != wxYES)
            return wxString();
    }
    return path;
}

void CMainFrame::OnFileNewFromTemplate(wxCommandEvent&)
{
    wxString templatePath;
    {
        // The block closes the chooser before the file dialog opens, so the path is copied out of
        // it first.
        CSelectTemplateDlg gallery(this, 10021, _("Template Chooser"), wxDefaultPosition, wxDefaultSize,
                                   TemplateDialogStyle);
        if (gallery.ShowModal() != wxID_OK)
            return;
        templatePath = gallery.m_strTemplatePath;
    }
    if (templatePath.empty() || !wxFileName::FileExists(templatePath))
        return;
    const wxString path = AskNewSitePath(templatePath);
    if (!path.empty())
        NewSiteFromTemplate(templatePath, path);
}

// Expects a complete path whose replacement is already agreed, since nothing is asked here. True
// means that the finished site was saved.
bool CMainFrame::NewSiteFromTemplate(const wxString& templatePath, const wxString& path)
{
    wxDocManager* manager = GetDocumentManager();
    // With wxDOC_NEW the manager starts an empty document and does not read a file that may
    // already be at the path.
    auto* doc = manager ? wxDynamicCast(manager->CreateDocument(path, wxDOC_NEW), CZelvanDoc) : nullptr;
    if (!doc)
        return false;
    doc->OnSaveDocument(path);
    doc->SetTitle(wxFileNameFromPath(path));
    doc->SetFilename(path, true);
    if (!doc->LoadFromTemplate(templatePath))
        return false;
    // Has to follow the load, which brings in the names to be reset.
    doc->ResetUniqueNames(nullptr);
    // The files the template brought live in the program's own data folder:
    // the new site takes copies beside its project file, whatever the
    // setting for later saves says, so that moving the site keeps them.
    doc->ProjectPath = path;
    doc->CopyImages(nullptr);
    // Saved again after the copying, so that the project file holds the template's content; the
    // save above came before the load.
    if (!doc->OnSaveDocument(path))
        return false;
    // Reached only after a successful save. The folder remembered here is where AskNewSitePath
    // starts next time.
    manager->AddFileToHistory(path);
    manager->SetLastDirectory(wxPathOnly(path));
    return true;
}

void CMainFrame::OnPageFromTemplate(wxCommandEvent&)
{
    CZelvanDoc* doc = GetShownDocument();
    wxTreeCtrl* tree = SiteTree();
    if (!doc || !tree || !tree->GetRootItem().IsOk())
        return;
    wxString templatePath;
    // Stays -1 until the dialog supplies the page chosen within the template.
    int pageID = -1;
    {
        CSelectTemplateForPageDlg dialog(this, 10036, _("New Page from Template"), wxDefaultPosition,
                                         wxDefaultSize, TemplateDialogStyle);
        if (dialog.ShowModal() != wxID_OK)
            return;
        templatePath = dialog.m_strTemplatePath;
        pageID = dialog.m_nPageID;
    }
    if (templatePath.empty() || !wxFileName::FileExists(templatePath))
        return;

    // The template is read into a document of its own that touches no window.
    auto source = std::make_unique<CZelvanDoc>();
    source->TemporaryDocument = true;
    source->DeleteContents();
    source->SetTitle(wxFileNameFromPath(templatePath));
    source->SetFilename(templatePath, false);
    if (!source->LoadFromTemplate(templatePath))
        return;
    // A template without that page, or an item that is not a page, ends here, before the open site
    // has been changed.
    CZelvanPageItem* original = source->FindPageID(pageID);
    if (!original || !original->IsPage())
        return;

    // The template page keeps its name unless the site already has one so named; then the site
    // supplies an unused name.
    wxString name = doc->FindPageName(original->Name) ? doc->GetUniquePageName() : original->Name;
    CZelvanPageItem* item = doc->FindPageID(doc->AddPage(name, -1));
    if (!item)
        return;
    // Set before the assignment, so that the page already names its new document and item while
    // the content is copied in. The source document is destroyed when this method returns.
    item->Page.ParentDocument = doc;
    item->Page.PageItem = item;
    item->Page = original->Page;
    item->Page.ResetUniqueNames();
    // Taken from the item after the copy, so that it matches the name given above even where that
    // differs from the template's.
    item->Page.ReservedText = item->Name;
    doc->SetModified(item);

    const wxTreeItemId entry = AppendTreeItem(tree->GetRootItem(), item);
    // Opened before the active view is fetched below, so that the objects are handled in the view
    // of the new page.
    OpenPage(item);
    tree->SelectItem(entry);

    CZelvanView* view = GetActiveZelvanView();
    if (m_pCanvas && view)
    {
        if (CBaseTool* tool = CBaseTool::FindTool(CBaseTool::g_toolType))
        {
            // Each copied object is passed through the current tool's form check first; overlaps
            // are checked once, after the whole page has been gone through.
            for (CZelvanObject* object : item->Page.Objects)
                tool->IntersectForm(view, object);
        }
        m_pCanvas->CheckObjectOverlaps();
    }
}
