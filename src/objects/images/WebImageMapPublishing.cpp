// The image map in a published page: the picture naming its map, and one
// area per hotspot.

#include "objects/images/WebImageMap.h"

#include "foundation/Border.h"
#include "foundation/HtmlFunctions.h"

namespace
{
// Hotspot coordinates come from files and are shifted: the sum is formed wide.
wxString WebImageMapCoord(int value, int shift)
{
    // Adding 10 to 2147483647 as int would overflow; widened first, it prints 2147483657.
    return wxString::Format("%lld", static_cast<long long>(value) + shift);
}
} // namespace

// Goes straight to the CZelvanObject answer, where CWebImage's own version gives 0 once the border
// is no longer left to CSS.
int CWebImageMap::GetBorderWidth()
{
    return CZelvanObject::GetBorderWidth();
}

// Writes the img tag, then the map it names, with the areas in list order. With innerOnly the
// surrounding HTML, the inline style and InsideTagHTML are left out, but the map is still written
// in full.
wxString CWebImageMap::GetHTMLCode(bool innerOnly)
{
    const wxRect real = GetRealRect();
    int W = real.width;
    int H = real.height;
    if (Angle == 0 && !ReflectionEnabled && !ShadowEnabled)
    {
        // CSS draws the border outside the stated width, so the frame comes off both sides: a box
        // 104 wide with a frame of 2 is written as 100px.
        W -= 2 * GetFrameWidth();
        H -= 2 * GetFrameWidth();
    }
    // The same string goes into usemap and into the map's name; the browser joins picture and map
    // by it, and ObjectID tells the maps of several objects apart.
    const wxString mapName = wxString::Format("ImageMapImageMap%d", ObjectID);

    wxString html;
    if (!innerOnly)
        html << BeforeTagHTML;
    // A refused picture leaves its box empty, and without a picture the
    // map has nothing to name.
    if (IsRefusedPicture(FileName))
    {
        if (!innerOnly)
            html << AfterTagHTML;
        return html;
    }
    html << "<img src=\"" << GetImageSource() << "\" id=\"" << ToSafeAttribute(Name) << "\" alt=\""
         << ToSafeAttribute(AlternateText) << "\" usemap=\"#" << mapName << "\"";
    if (!Title.empty())
        html << " title=\"" << ToSafeAttribute(Title) << "\"";
    if (!innerOnly)
    {
        html << " style=\"width:" << W << "px;height:" << H << "px;";
        if (BorderWidth != 0 && !ReflectionEnabled && !ShadowEnabled && ReservedText.empty())
        {
            // An unset colour is published as black, and style 0, the Default choice, as solid.
            const wxColour colour = BorderColor.IsOk() ? BorderColor : *wxBLACK;
            html << wxString::Format("border:%dpx #%02X%02X%02X %s;", BorderWidth, colour.Red(), colour.Green(),
                                     colour.Blue(),
                                     CBorder::GetStyleName(BorderStyle == 0 ? CBorder::StyleSolid : BorderStyle));
        }
        html << "\"";
        if (!InsideTagHTML.empty())
            html << " " << InsideTagHTML;
    }
    html << ">\r\n<map name=\"" << mapName << "\">\r\n";

    // A shadow or reflection that widens the picture to the left or top
    // shifts the hotspots with it.
    wxRect picture;
    GetItemRect(0, picture);
    // With the whole box at x 90 and the picture at x 100, dx is 10, and a hotspot at 5 is
    // published at 15.
    const int dx = picture.x - real.x;
    const int dy = picture.y - real.y;
    for (const CHotSpot& spot : m_hotSpots)
    {
        wxString coords;
        switch (spot.Shape)
        {
        case CHotSpot::ShapeCircle:
            // HTML reads a circle as centre x, centre y and radius, so Left and Top are the centre
            // here. The radius is a length and is not shifted.
            html << "<area shape=\"circle\" coords=\"" << WebImageMapCoord(spot.Left, dx) << ","
                 << WebImageMapCoord(spot.Top, dy) << "," << spot.Radius << "\"";
            break;
        case CHotSpot::ShapeRectangle:
            // A rect area wants two corners rather than a size: Left 10, Width 30 and a shift of 5
            // give 15 and 45.
            html << "<area shape=\"rect\" coords=\"" << WebImageMapCoord(spot.Left, dx) << ","
                 << WebImageMapCoord(spot.Top, dy) << ","
                 << wxString::Format("%lld", static_cast<long long>(spot.Left) + dx + spot.Width) << ","
                 << wxString::Format("%lld", static_cast<long long>(spot.Top) + dy + spot.Height) << "\"";
            break;
        case CHotSpot::ShapePolygon:
            for (const wxPoint& point : spot.Points)
                coords << WebImageMapCoord(point.x, dx) << "," << WebImageMapCoord(point.y, dy) << ",";
            // The loop leaves a comma after the last point; a polygon without points has none to
            // remove.
            if (!coords.empty())
                coords.RemoveLast();
            html << "<area shape=\"polygon\" coords=\"" << coords << "\"";
            break;
        default:
            // Moves on to the next hotspot, so that the shared attributes below are not written
            // without an opening area tag.
            continue;
        }
        const wxString title = ToSafeAttribute(spot.Title);
        html << " href=\"" << ToSafeAttribute(GetRealURL(spot.Link)) << "\" target=\"" << ToSafeAttribute(spot.Target)
             << "\" alt=\"" << title << "\" title=\"" << title << "\">\r\n";
    }
    html << "</map>\r\n";
    if (!innerOnly)
        html << AfterTagHTML;
    return html;
}
