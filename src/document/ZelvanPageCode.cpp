// Custom page code gathered from HTML snippets and the automatic page size.
#include "document/ZelvanPage.h"

#include <algorithm>
#include <climits>

#include "document/ZelvanDoc.h"
#include "document/PageView.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"

wxString CZelvanPage::GetPageHtml(int placement)
{
    // A master page object gives its master page's snippets itself, through
    // the one bounded walk of master pages (depth, count and circles).
    wxString html;
    for (CZelvanObject* object : Objects)
        if (object)
            html += object->GetPlacedHtml(placement);
    return html;
}

wxSize CZelvanPage::CalculatePageSize()
{
    if (Objects.empty())
        return wxSize(10, 10);
    // Far objects (a rectangle read from a file may hold any values) would
    // overflow an int: the sums are taken wide and the size saturates.
    long long minLeft = 32767;
    long long maxRight = 10;
    long long maxBottom = 10;
    for (CZelvanObject* object : Objects)
    {
        if (!object)
            continue;
        const wxRect& rect = object->Rect;
        minLeft = std::min<long long>(minLeft, rect.x);
        maxRight = std::max<long long>(maxRight, static_cast<long long>(rect.x) + rect.width - 1);
        maxBottom = std::max<long long>(maxBottom, static_cast<long long>(rect.y) + rect.height - 1);
    }
    const auto saturate = [](long long value) {
        return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
    };
    return wxSize(saturate(minLeft + maxRight), saturate(maxBottom));
}
