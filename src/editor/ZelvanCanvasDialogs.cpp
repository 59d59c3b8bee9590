// The dialogs the canvas runs itself: ruler guides, the stacking order of a
// form's members, an image's effect values, stencil and watermark, rows or
// columns for a table, links, hotspots and the site's styles. The commands
// around them are in the other ZelvanCanvas files.

#include "editor/ZelvanCanvas.h"

#include "dialogs/ArrangeObjectsDlg.h"
#include "dialogs/HotSpotsDlg.h"
#include "dialogs/LinkDlg.h"
#include "dialogs/RulerGuidesHorizontalPage.h"
#include "dialogs/RulerGuidesSheet.h"
#include "dialogs/RulerGuidesVerticalPage.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPage.h"
#include "editor/EditorHost.h"
#include "editor/ZelvanView.h"
#include "foundation/SafePath.h"
#include "imaging/Effect.h"
#include "imagingdialogs/FilterDlg.h"
#include "imagingdialogs/WaterMarkDlg.h"
#include "objects/forms/WebForm.h"
#include "objects/images/WebImage.h"
#include "objectdialogs/text/InsertRowColumnDlg.h"
#include "objects/text/WebTable.h"
#include "styles/StyleManagerSheet.h"

#include <wx/intl.h>

void CZelvanCanvas::OnFormatRulerGuides(wxCommandEvent&)
{
    CZelvanPage* page = GetPage();
    if (!m_pView || !page)
        return;
    CRulerGuidesSheet sheet(this);
    for (size_t i = 0; i < page->Guides.GetCount(); ++i)
    {
        const CGuideLine& guide = page->Guides[i];
        (guide.Horizontal ? sheet.m_pHorizontalPage->m_arrGuides : sheet.m_pVerticalPage->m_arrGuides).Add(guide);
    }
    sheet.m_pHorizontalPage->OnInitDialog();
    sheet.m_pVerticalPage->OnInitDialog();
    if (sheet.ShowModal() != wxID_OK)
        return;
    sheet.m_pHorizontalPage->OnOK();
    sheet.m_pVerticalPage->OnOK();
    page->Guides.Clear();
    for (CRulerGuidesPage* tab : {static_cast<CRulerGuidesPage*>(sheet.m_pHorizontalPage),
                                  static_cast<CRulerGuidesPage*>(sheet.m_pVerticalPage)})
    {
        const bool horizontal = tab == sheet.m_pHorizontalPage;
        for (size_t i = 0; i < tab->m_arrGuides.GetCount(); ++i)
        {
            CGuideLine guide = tab->m_arrGuides[i];
            guide.Horizontal = horizontal;
            page->Guides.Add(guide);
        }
    }
    PageChanged(true);
}

void CZelvanCanvas::OnObjectArrangeObjects(wxCommandEvent&)
{
    const std::vector<CZelvanObject*> selection = GetSelection();
    auto* form = selection.size() == 1 ? wxDynamicCast(selection.front(), CWebForm) : nullptr;
    if (!form || !m_pView)
        return;
    CArrangeObjectsDlg dialog(this, 10204, _("Arrange Objects (z-order)"));
    dialog.m_pDoc = wxDynamicCast(m_pView->GetDocument(), CZelvanDoc);
    dialog.m_pPageItem = m_pView->m_pPageItem;
    dialog.m_arrObjectIds = form->MemberIds;
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return;
    dialog.OnOK();
    form->MemberIds = dialog.m_arrObjectIds;
}

bool CZelvanCanvas::AskImageEffectValues(CEffect& effect, CWebImage& image)
{
    CFilterDlg dialog(this, CFilterDlg::ID_FILTERDLG, _("Filter"));
    dialog.m_type = effect.Type;
    // A picture sliced already shows its slicing.
    if (effect.Type == CEffect::TypeSlice)
    {
        for (const CEffect& existing : image.Effects)
        {
            if (existing.Type != CEffect::TypeSlice)
                continue;
            dialog.m_existingEffect = true;
            dialog.m_param1 = existing.P1;
            dialog.m_param2 = existing.P2;
            break;
        }
    }
    image.Clone(dialog.m_sourceImage);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.OnOK(effect);
    return true;
}

void CZelvanCanvas::EditImageStencil()
{
    CWebImage* image = GetSelectedImage();
    if (!image)
        return;
    CFilterDlg dialog(this, CFilterDlg::ID_FILTERDLG, _("Filter"));
    dialog.m_type = CEffect::TypeStencil;
    dialog.m_text = image->StencilName;
    image->Clone(dialog.m_sourceImage);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return;
    // Only the masks shipped with the program, or none.
    const wxString name = dialog.m_text;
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
    if (!image)
        return;
    CWaterMarkDlg dialog(this, 10315, _("Watermark"));
    dialog.m_type = image->WaterMarkType;
    dialog.m_text = image->WaterMarkText;
    dialog.m_fontName = image->WaterMarkFontName;
    dialog.m_fontSize = image->WaterMarkFontSize;
    // The dialog has one style choice for the two flags.
    dialog.m_fontStyle = (image->WaterMarkBold ? 2 : 0) + (image->WaterMarkItalic ? 1 : 0);
    dialog.m_colour = image->WaterMarkColor;
    dialog.m_opacity = image->WaterMarkOpacity;
    dialog.m_horizontalAlign = image->WaterMarkHorizontalAlignment;
    dialog.m_horizontalOffset = image->WaterMarkHorizontalOffset;
    dialog.m_verticalAlign = image->WaterMarkVerticalAlignment;
    dialog.m_verticalOffset = image->WaterMarkVerticalOffset;
    dialog.m_repeat = image->WaterMarkRepeat;
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return;
    image->WaterMarkType = dialog.m_type;
    image->WaterMarkText = dialog.m_text;
    image->WaterMarkFontName = dialog.m_fontName;
    image->WaterMarkFontSize = dialog.m_fontSize;
    image->WaterMarkBold = dialog.m_fontStyle == 2 || dialog.m_fontStyle == 3;
    image->WaterMarkItalic = dialog.m_fontStyle == 1 || dialog.m_fontStyle == 3;
    image->WaterMarkColor = dialog.m_colour;
    image->WaterMarkOpacity = dialog.m_opacity;
    image->WaterMarkHorizontalAlignment = dialog.m_horizontalAlign;
    image->WaterMarkHorizontalOffset = dialog.m_horizontalOffset;
    image->WaterMarkVerticalAlignment = dialog.m_verticalAlign;
    image->WaterMarkVerticalOffset = dialog.m_verticalOffset;
    image->WaterMarkRepeat = dialog.m_repeat;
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
    CInsertRowColumnDlg dialog(this, -1, _("Insert Rows or Columns"), wxDefaultPosition, wxDefaultSize,
                               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    dialog.Centre();
    if (dialog.ShowModal() != wxID_OK)
        return;
    RunTableCommand([&dialog](CWebTable* table) {
        if (dialog.m_columns)
            table->InsertColumns(dialog.m_count, !dialog.m_before);
        else
            table->InsertRows(dialog.m_count, !dialog.m_before);
    });
}

bool CZelvanCanvas::AskLink(bool text, wxString& link, wxString& target, wxString& styleName)
{
    CLinkDlg dialog(this, text, false, 10002, _("Link"));
    dialog.m_pDocument = GetDocument();
    dialog.m_pPageItem = m_pView ? m_pView->m_pPageItem : nullptr;
    dialog.m_strLink = link;
    dialog.m_strTarget = target;
    dialog.m_strStyleName = styleName;
    dialog.OnInitDialog();
    // Text must still be edited in place when the dialog closes.
    if (dialog.ShowModal() != wxID_OK || (text && !InEditMode()))
        return false;
    dialog.OnOK();
    link = dialog.m_strLink;
    target = dialog.m_strTarget;
    styleName = dialog.m_strStyleName;
    return true;
}

bool CZelvanCanvas::AskHotSpot(CHotSpot& spot, bool adding, bool preset)
{
    CZelvanPageItem* item = m_pView ? m_pView->m_pPageItem : nullptr;
    return CHotSpotsDlg::EditHotSpot(this, spot, adding, preset, GetDocument(), item);
}

void CZelvanCanvas::OnFormatStyles(wxCommandEvent&)
{
    CZelvanDoc* doc = GetDocument();
    if (!doc)
        return;
    wxWindow* parent = GetEditorHost().GetEditorFrame();
    if (!parent)
        parent = wxGetTopLevelParent(this);
    CStyleManagerSheet sheet(parent, doc, CStyleManagerSheet::AllPages);
    if (sheet.ShowModal() != wxID_OK)
        return;
    sheet.ApplyPages();
    doc->CreateRichTextStyleSheet();
    doc->DestroyBoxShadows(nullptr);
    if (m_pView)
        m_pView->OnUpdate(nullptr, nullptr);
}
