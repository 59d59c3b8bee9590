// The canvas's commands that run a dialog: ruler guides, the stacking order
// of a form's members, an image's effect values, stencil and watermark, rows
// or columns for a table, links, hotspots and the site's styles. The dialogs
// are the window layer's (CCanvasDialogs); the commands around them are in
// the other ZelvanCanvas files.

#include "editor/ZelvanCanvas.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "editor/CanvasDialogs.h"
#include "editor/EditorHost.h"
#include "editor/ZelvanView.h"
#include "foundation/SafePath.h"
#include "imaging/Effect.h"
#include "objects/forms/WebForm.h"
#include "objects/images/WebImage.h"
#include "objects/text/WebTable.h"

void CZelvanCanvas::OnFormatRulerGuides(wxCommandEvent&)
{
    CZelvanPage* page = GetPage();
    if (!m_pView || !page || !CCanvasDialogs::EditRulerGuides)
        return;
    CArrayGuideLine guides = page->Guides;
    if (!CCanvasDialogs::EditRulerGuides(this, guides))
        return;
    page->Guides = guides;
    PageChanged(true);
}

void CZelvanCanvas::OnObjectArrangeObjects(wxCommandEvent&)
{
    const std::vector<CZelvanObject*> selection = GetSelection();
    auto* form = selection.size() == 1 ? wxDynamicCast(selection.front(), CWebForm) : nullptr;
    if (!form || !m_pView || !CCanvasDialogs::ArrangeObjects)
        return;
    wxArrayInt ids = form->MemberIds;
    if (!CCanvasDialogs::ArrangeObjects(this, wxDynamicCast(m_pView->GetDocument(), CZelvanDoc),
                                        m_pView->m_pPageItem, ids))
        return;
    form->MemberIds = ids;
}

bool CZelvanCanvas::AskImageEffectValues(CEffect& effect, CWebImage& image)
{
    return CCanvasDialogs::AskImageEffectValues && CCanvasDialogs::AskImageEffectValues(this, effect, image);
}

void CZelvanCanvas::EditImageStencil()
{
    CWebImage* image = GetSelectedImage();
    if (!image || !CCanvasDialogs::AskImageStencil)
        return;
    wxString name = image->StencilName;
    if (!CCanvasDialogs::AskImageStencil(this, *image, name))
        return;
    // Only the masks shipped with the program, or none.
    if (!name.empty() && SafeResourcePath(CEffect::GetStencilFolder(), name + ".png").empty())
        return;
    image->SetStencil(name);
    PageChanged(false);
    if (m_pView)
        m_pView->InvalObj(image);
}

void CZelvanCanvas::EditImageWatermark()
{
    CancelCropMode(false);
    CWebImage* image = GetSelectedImage();
    if (!image || !CCanvasDialogs::EditImageWatermark)
        return;
    if (!CCanvasDialogs::EditImageWatermark(this, *image))
        return;
    // Rendered again with the new watermark, on the canvas and when the
    // site is published.
    image->FreeMemory();
    image->AssetsModified = true;
    PageChanged(false);
    if (m_pView)
        m_pView->InvalObj(image);
}

void CZelvanCanvas::OnTableInsertRowsOrColumns(wxCommandEvent&)
{
    KillEditFocus();
    if (!CCanvasDialogs::AskRowsOrColumns)
        return;
    bool columns = false;
    int count = 1;
    bool before = false;
    if (!CCanvasDialogs::AskRowsOrColumns(this, columns, count, before))
        return;
    RunTableCommand([columns, count, before](CWebTable* table) {
        if (columns)
            table->InsertColumns(count, !before);
        else
            table->InsertRows(count, !before);
    });
}

bool CZelvanCanvas::AskLink(bool text, wxString& link, wxString& target, wxString& styleName)
{
    if (!CCanvasDialogs::AskLink)
        return false;
    wxString newLink = link;
    wxString newTarget = target;
    wxString newStyle = styleName;
    // Text must still be edited in place when the dialog closes.
    if (!CCanvasDialogs::AskLink(this, text, GetDocument(), m_pView ? m_pView->m_pPageItem : nullptr, newLink,
                                 newTarget, newStyle)
        || (text && !InEditMode()))
        return false;
    link = newLink;
    target = newTarget;
    styleName = newStyle;
    return true;
}

bool CZelvanCanvas::AskHotSpot(CHotSpot& spot, bool adding, bool preset)
{
    CZelvanPageItem* item = m_pView ? m_pView->m_pPageItem : nullptr;
    return CCanvasDialogs::AskHotSpot && CCanvasDialogs::AskHotSpot(this, spot, adding, preset, GetDocument(), item);
}

void CZelvanCanvas::OnFormatStyles(wxCommandEvent&)
{
    CZelvanDoc* doc = GetDocument();
    if (!doc || !CCanvasDialogs::ManageStyles)
        return;
    wxWindow* parent = GetEditorHost().GetEditorFrame();
    if (!parent)
        parent = wxGetTopLevelParent(this);
    if (!CCanvasDialogs::ManageStyles(parent, doc))
        return;
    doc->CreateRichTextStyleSheet();
    doc->DestroyBoxShadows(nullptr);
    if (m_pView)
        m_pView->OnUpdate(nullptr, nullptr);
}
