// The image tools (ids 12022 to 12108): effects on the selected image, crop
// mode, the stencil and watermark dialogs, and when each is offered.

#include "editor/ZelvanCanvas.h"

#include <wx/event.h>
#include <wx/intl.h>

#include "document/DocumentHost.h"
#include "document/ObjectKindRegistry.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "editor/BaseTool.h"
#include "editor/ZelvanView.h"
#include "foundation/SafePath.h"
#include "imaging/Effect.h"
#include "imaging/FilterDlg.h"
#include "imaging/WaterMarkDlg.h"
#include "mainframe/ImageToolCommand.h"
#include "mainframe/MainFrame.h"
#include "objects/graphics/WebShape.h"
#include "objects/images/WebImage.h"

namespace
{
constexpr int ImageToolModeID = 12053;

// What the selection holds, as far as the image tools care. Image maps are
// images with hotspots; their class is looked up by name.
CImageToolCommand::Selection ImageToolSelectionOf(const std::vector<CZelvanObject*>& selection)
{
    using Selection = CImageToolCommand::Selection;
    if (selection.size() != 1)
        return Selection::Other;
    CZelvanObject* object = selection.front();
    if (const wxClassInfo* map = wxClassInfo::FindClass("CWebImageMap"); map && object->IsKindOf(map))
        return Selection::ImageMap;
    if (wxDynamicCast(object, CWebImage))
        return Selection::Image;
    if (wxDynamicCast(object, CWebShape))
        return Selection::Shape;
    return Selection::Other;
}

// The Toolbox shows the current tool again after a command changed it.
void ImageToolShowCurrentTool(CZelvanCanvas* canvas)
{
    CMainFrame* frame = GetMainFrame();
    if (frame && frame->m_pCanvas == canvas)
        frame->UpdateToolboxSelection();
}
} // namespace

CWebImage* CZelvanCanvas::GetSelectedImage() const
{
    const std::vector<CZelvanObject*> selection = GetSelection();
    return selection.size() == 1 ? wxDynamicCast(selection.front(), CWebImage) : nullptr;
}

void CZelvanCanvas::OnImageTools(wxCommandEvent& event)
{
    using Op = CImageToolCommand::Operation;
    const CImageToolCommand command = CImageToolCommand::Find(event.GetId());
    switch (command.operation)
    {
    case Op::Effect:
        ApplyImageEffect(command.effect);
        break;
    case Op::EffectThenSize:
        RunImageEffect(command.effect, true);
        break;
    case Op::ToggleTool:
        CBaseTool::g_toolType = CBaseTool::g_toolType == ImageToolModeID ? SelectToolID : ImageToolModeID;
        ImageToolShowCurrentTool(this);
        break;
    case Op::Crop:
        ToggleImageCrop();
        break;
    case Op::EndCrop:
        CancelCropMode(false);
        break;
    case Op::Stencil:
        EditImageStencil();
        break;
    case Op::Watermark:
        EditImageWatermark();
        break;
    case Op::None:
        break;
    }
}

bool CZelvanCanvas::ApplyImageEffect(int type)
{
    return RunImageEffect(type, false);
}

bool CZelvanCanvas::RunImageEffect(int type, bool restoreSize)
{
    CancelCropMode(false);
    CancelTabOrderMode();
    CancelEditPointsMode();
    GetDocumentHost().CancelInspectorEdit();

    CWebImage* image = GetSelectedImage();
    if (!image)
        return false;
    CEffect effect;
    effect.Type = type;
    if (CEffect::HasDialog(type) && !AskImageEffectValues(effect, *image))
        return false;
    // Publishing cuts by the first slicing: an edited slicing replaces it
    // rather than joining the list behind it.
    CEffect* slicing = nullptr;
    if (type == CEffect::TypeSlice)
        for (CEffect& existing : image->Effects)
            if (existing.Type == CEffect::TypeSlice)
            {
                slicing = &existing;
                break;
            }
    if (slicing)
    {
        *slicing = effect;
        image->RefreshCache = true;
        image->AssetsModified = true;
        image->Invalidate();
    }
    else
        image->ApplyEffect(effect, true);
    // The object takes the size of its new picture in the same undo step.
    if (restoreSize)
        image->RestoreOriginalSize();
    PageChanged(false);
    // A quarter turn changes the "Angle" row, a new size the "Size" row.
    GetDocumentHost().RefreshInspector(true);
    return true;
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

void CZelvanCanvas::OnUpdateImageTools(wxUpdateUIEvent& event)
{
    event.Enable(CImageToolCommand::IsEnabled(event.GetId(), ImageToolSelectionOf(GetSelection())));
}

void CZelvanCanvas::OnUpdateImageCrop(wxUpdateUIEvent& event)
{
    const CWebImage* image = GetSelectedImage();
    event.Enable(image && CImageToolCommand::IsCropEnabled(ImageToolSelectionOf(GetSelection()), image->Angle != 0));
}

void CZelvanCanvas::ToggleImageCrop()
{
    if (m_bCropMode)
    {
        CancelCropMode(true);
        return;
    }
    // The flag stays on without a suitable image: the next Crop ends it.
    m_bCropMode = true;
    CBaseTool::g_toolType = SelectToolID;
    ImageToolShowCurrentTool(this);
    CWebImage* image = GetSelectedImage();
    if (!image || !CImageToolCommand::IsCropEnabled(ImageToolSelectionOf(GetSelection()), image->Angle != 0))
        return;
    image->EnableCropMode(true);
    if (m_pView)
        m_pView->InvalObj(image);
}

void CZelvanCanvas::CancelCropMode(bool apply)
{
    if (!m_bCropMode)
        return;
    m_bCropMode = false;
    CZelvanPage* page = GetPage();
    if (!page)
        return;
    for (CZelvanObject* object : page->Objects)
    {
        auto* image = wxDynamicCast(object, CWebImage);
        if (!image || !image->CropMode)
            continue;
        image->EnableCropMode(false);
        if (m_pView)
            m_pView->InvalObj(image);
        if (apply)
        {
            image->ApplyCropping();
            PageChanged(false);
        }
        break;
    }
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
