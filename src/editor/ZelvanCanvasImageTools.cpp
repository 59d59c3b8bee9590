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
#include "editor/EditorHost.h"
#include "editor/ImageToolCommand.h"
#include "editor/ZelvanView.h"
#include "imaging/Effect.h"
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
    if (GetEditorHost().GetEditorCanvas() == canvas)
        GetEditorHost().ShowCurrentTool();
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

