// Ruler guides of the shown page: the commands and what the select tool
// asks of them.

#include "editor/ZelvanCanvas.h"

#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "document/GuideLine.h"
#include "editor/EditorSettings.h"
#include "editor/ZelvanView.h"

// Keeps the ruler guides in the page's Guides list, which each method fetches again through
// GetPage, doing nothing when there is no page. GuidelineHitTest turns a point into the index that
// GetGuideLineInfo and RemoveGuideLine take, and that index holds only until the list changes.
// Adding and clearing report the change through PageChanged; RemoveGuideLine does not call it.
void CZelvanCanvas::AddRulerGuide(bool horizontal)
{
    CZelvanPage* page = GetPage();
    if (!page)
        return;
    page->Guides.Add(CGuideLine(horizontal, 100));
    PageChanged(true);
}

void CZelvanCanvas::OnAddHorizontalRulerGuide(wxCommandEvent&)
{
    AddRulerGuide(true);
}

void CZelvanCanvas::OnAddVerticalRulerGuide(wxCommandEvent&)
{
    AddRulerGuide(false);
}

void CZelvanCanvas::OnClearAllRulerGuides(wxCommandEvent&)
{
    CZelvanPage* page = GetPage();
    if (!page)
        return;
    page->Guides.Clear();
    PageChanged(true);
}

// Gives the first guide within one unit of the point, or -1. A horizontal guide at 100 is hit by y
// from 99 to 101, whatever x is.
int CZelvanCanvas::GuidelineHitTest(wxPoint point)
{
    CZelvanPage* page = GetPage();
    // With no ShowRulerGuides setting installed, guides count as shown.
    if ((CEditorSettings::ShowRulerGuides && !CEditorSettings::ShowRulerGuides()) || !page)
        return -1;
    for (size_t i = 0; i < page->Guides.GetCount(); ++i)
    {
        const CGuideLine& guide = page->Guides[i];
        // Wide: a guide or point near the int limits must not wrap.
        const long long along = guide.Horizontal ? point.y : point.x;
        if (along - 1 <= guide.Position && guide.Position <= along + 1)
            return static_cast<int>(i);
    }
    return -1;
}

CGuideLine* CZelvanCanvas::GetGuideLineInfo(int index)
{
    CZelvanPage* page = GetPage();
    if (!page || index < 0 || static_cast<size_t>(index) >= page->Guides.GetCount())
        return nullptr;
    return &page->Guides[static_cast<size_t>(index)];
}

void CZelvanCanvas::RemoveGuideLine(int index)
{
    CZelvanPage* page = GetPage();
    if (!page || index < 0 || static_cast<size_t>(index) >= page->Guides.GetCount())
        return;
    page->Guides.RemoveAt(static_cast<size_t>(index));
}
