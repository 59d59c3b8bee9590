// The polygon in a published page: its picture, rendered into a transparent
// image of the object's size and written as PNG or GIF, and the img element
// that shows it.

#include "objects/graphics/DrawPolygon.h"

#include "document/ZelvanDoc.h"
#include "foundation/Geometry.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/PictureWriter.h"
#include "foundation/ShadowBlur.h"
#include "objects/graphics/PublishedPicture.h"

#include <wx/graphics.h>
#include <wx/image.h>

// Has to run before ImageName is used. Both the page code and the file writing call it, so that
// the img element and the file agree on the name.
void CDrawPolygon::VerifyImageName()
{
    VerifyPictureName(*this, ImageName, PublishAsPng);
}

bool CDrawPolygon::IncludePngFix()
{
    return true;
}

bool CDrawPolygon::IncludePopupScript()
{
    // The test is case-sensitive and looks for the call anywhere in the link.
    return Link.Contains("javascript:popupwnd(");
}

bool CDrawPolygon::UseDIV()
{
    return true;
}

// With innerOnly, the user's HTML before, after and inside the tag and the custom style are left
// out.
wxString CDrawPolygon::GetHTMLCode(bool innerOnly)
{
    // A copy is normalized, so building the page doesn't alter the object.
    wxRect position = Rect;
    NormalizeRect(position);
    wxString html;
    if (!innerOnly)
        html << BeforeTagHTML;
    // The same name the published picture gets.
    VerifyImageName();
    const wxString events = GetEventsHTML();
    html << PictureAnchorStart(*this, Link, LinkTarget, LinkTitle, events, AnchorHtml, innerOnly);
    html << "<img src=\"" << PictureSource(*this, ImageName) << "\" id=\"" << ToSafeAttribute(Name) << "\" alt=\""
         << ToSafeAttribute(AlternateText);
    // Each piece begins with the quote that closes the attribute before it, so this one can be
    // left out without unbalancing the tag.
    if (LinkTitle.empty())
        html << "\" title=\"" << ToSafeAttribute(AlternateText);
    html << "\" style=\"border-width:0;width:" << wxString::Format("%d", position.width) << "px;height:"
         << wxString::Format("%d", position.height) << "px;";
    if (!innerOnly)
        html << CustomStyleHTML;
    html << "\"";
    if (!innerOnly && !InsideTagHTML.empty())
        html << " " << InsideTagHTML;
    html << ">";
    if (!Link.empty() || !events.empty())
        html << "</a>";
    if (!innerOnly)
        html << AfterTagHTML;
    return html;
}

bool CDrawPolygon::CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified)
{
    VerifyImageName();
    // Save is handed over as a callback, which gets the path to write to.
    return PublishObjectPicture(*this, outputFolder, onlyModified, true, Link, ImageName,
                                [this](const wxString& path) { return Save(path); });
}

// Returns false without writing anything when there is no picture, such as for a polygon without
// points.
bool CDrawPolygon::Save(const wxString& path)
{
    const wxImage picture = RenderPicture();
    if (!picture.IsOk())
        return false;
    return CPictureWriter::WriteFile(path, picture, PublishAsPng ? wxBITMAP_TYPE_PNG : wxBITMAP_TYPE_GIF);
}
