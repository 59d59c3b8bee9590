// Custom page code gathered from HTML snippets, and the automatic page size.
#include "document/ZelvanPage.h"

#include <algorithm>
#include <set>

#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"
#include "objects/containers/WebEmbeddedPage.h"
#include "objects/text/WebHtml.h"

namespace
{
// Master pages may embed each other; each page is visited once per call.
wxString GatherPageHtml(CZelvanPage& page, int placement, std::set<const CZelvanPage*>& visited)
{
    wxString html;
    if (!visited.insert(&page).second)
        return html;
    for (CZelvanObject* object : page.Objects)
    {
        if (!object)
            continue;
        if (object->IsKindOf(wxCLASSINFO(CWebHtml)))
        {
            CWebHtml* snippet = static_cast<CWebHtml*>(object);
            if (snippet->Type == placement)
                html += snippet->HTML;
        }
        else if (object->IsKindOf(wxCLASSINFO(CWebEmbeddedPage)))
        {
            CZelvanPageItem* master = static_cast<CWebEmbeddedPage*>(object)->VerifyEmbeddedPageItem();
            if (master)
                html += GatherPageHtml(master->Page, placement, visited);
        }
    }
    visited.erase(&page);
    return html;
}
} // namespace

wxString CZelvanPage::GetPageHtml(int placement)
{
    std::set<const CZelvanPage*> visited;
    return GatherPageHtml(*this, placement, visited);
}

wxSize CZelvanPage::CalculatePageSize()
{
    if (Objects.empty())
        return wxSize(10, 10);
    int minLeft = 32767;
    int maxRight = 10;
    int maxBottom = 10;
    for (CZelvanObject* object : Objects)
    {
        if (!object)
            continue;
        const wxRect& rect = object->Rect;
        minLeft = std::min(minLeft, rect.x);
        maxRight = std::max(maxRight, rect.x + rect.width - 1);
        maxBottom = std::max(maxBottom, rect.y + rect.height - 1);
    }
    return wxSize(minLeft + maxRight, maxBottom);
}
