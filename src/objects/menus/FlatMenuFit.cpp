#include "objects/menus/FlatMenuFit.h"

#include <algorithm>

#include "document/DocumentHost.h"
#include "document/PageView.h"
#include "document/ZelvanObject.h"
#include "imaging/ImagingSettings.h"

namespace
{
// Fonts beyond this size are drawn and measured at it.
constexpr int FlatMenuMaxFontSize = 500;
} // namespace

wxFont MakeFlatMenuFont(int fontSize, bool bold, bool italic, bool underline, const wxString& face)
{
    const int size = std::clamp(fontSize, 1, FlatMenuMaxFontSize);
    const int points = CImagingSettings::ScaleFont ? CImagingSettings::ScaleFont(size) : size;
    return wxFont(std::max(points, 1), wxFONTFAMILY_DEFAULT, italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
                  bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, underline, face);
}

wxRect FitFlatMenuRect(const wxRect& rect, const wxRect& own, const wxSize& minimum)
{
    wxRect moved = rect;
    if (moved.width < minimum.GetWidth())
    {
        moved.x = own.x;
        moved.width = minimum.GetWidth();
    }
    if (moved.height < minimum.GetHeight())
    {
        moved.y = own.y;
        moved.height = minimum.GetHeight();
    }
    return moved;
}

void RefitFlatMenu(CZelvanObject& menu, const std::function<wxSize()>& minimum)
{
    // A menu not painted yet knows no view; the shown view of its page
    // moves it, so that the page's size follows at once.
    CZelvanView* view = menu.View;
    if (!view)
    {
        CZelvanView* shown = GetDocumentHost().GetShownView();
        const CPageView* page = CPageView::Of(shown);
        if (page && menu.PageItem && page->GetPageItem() == menu.PageItem)
            view = shown;
    }
    menu.MoveTo(menu.Rect, view);
    const wxSize size = minimum();
    menu.Rect.width = std::max(menu.Rect.width, size.GetWidth());
    menu.Rect.height = std::max(menu.Rect.height, size.GetHeight());
}
