/*
 * Holds the hooks through which the model reaches a page view. They start on functions that do
 * nothing, because Of calls ViewCast without testing it for null.
 */
#include "document/PageView.h"

#include <wx/docview.h>

namespace
{
CPageView* NoViewCast(CZelvanView*)
{
    return nullptr;
}

bool NoToolState()
{
    return false;
}

void NoDragHandle(int) {}
} // namespace

CPageView* (*CPageView::ViewCast)(CZelvanView*) = &NoViewCast;
bool (*CPageView::ToolRotates)() = &NoToolState;
bool (*CPageView::ToolMoves)() = &NoToolState;
void (*CPageView::SetDragHandle)(int) = &NoDragHandle;

CPageView::~CPageView() = default;

CPageView* CPageView::Of(CZelvanView* view)
{
    return view ? ViewCast(view) : nullptr;
}

CPageView* CPageView::Of(wxView* view)
{
    // A null view or one of another kind gives null.
    return dynamic_cast<CPageView*>(view);
}

CZelvanView* CPageView::ZelvanViewOf(wxView* view)
{
    CPageView* page = Of(view);
    return page ? page->GetZelvanView() : nullptr;
}
