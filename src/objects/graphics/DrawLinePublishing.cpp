// The arrowed line in a published page: its picture, drawn by the line's own
// drawing into a transparent PNG or GIF, and the img element that shows it.

#include "objects/graphics/DrawLine.h"

#include <wx/graphics.h>
#include <wx/image.h>

#include "document/ZelvanDoc.h"
#include "foundation/Geometry.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/PictureWriter.h"
#include "foundation/ShadowBlur.h"
#include "foundation/UrlFunctions.h"
#include "objects/graphics/WebShape.h"
#include "objects/graphics/PublishedPicture.h"

void CDrawLine::VerifyImageName()
{
    VerifyPictureName(*this, ImageName, PngOutput);
}

// Works on a copy, so Rect keeps the sign of its width and height. The margin is added on each
// side, hence twice in the sizes: a normal rectangle (40, 50, 60, 20) with a margin of 5 gives
// (35, 45, 70, 30). GetHTMLCode and Save both size the picture from here, so the browser shows it
// unscaled.
wxRect CDrawLine::GetPosition()
{
    wxRect rect = Rect;
    NormalizeRect(rect);
    const int margin = GetMargin();
    return wxRect(rect.x - margin, rect.y - margin, rect.width + 2 * margin, rect.height + 2 * margin);
}

bool CDrawLine::UseDIV()
{
    return true;
}

bool CDrawLine::IncludePngFix()
{
    return true;
}

// The text is matched exactly, case included.
bool CDrawLine::IncludePopupScript()
{
    return Link.Contains("javascript:popupwnd(");
}

// Nests the img element in an optional anchor. With innerOnly the custom HTML pieces and the
// custom style are left out, while the link and the events stay.
wxString CDrawLine::GetHTMLCode(bool innerOnly)
{
    const wxRect position = GetPosition();
    wxString html;
    if (!innerOnly && !BeforeTagHTML.empty())
        html << BeforeTagHTML;
    // The name agrees with the format before any markup names it.
    VerifyImageName();
    const wxString events = GetEventsHTML();
    // Must follow the same two conditions as the opening tags below, or the closing tag would not
    // match. Events without a link still get an anchor, with "#" as its target, to carry them.
    const bool anchor = !Link.empty() || !events.empty();
    if (!Link.empty())
    {
        html << "<a href=\"" << ToSafeAttribute(GetRealURL(Link)) << "\"";
        if (!LinkTarget.empty())
            html << " target=\"" << ToSafeAttribute(LinkTarget) << "\"";
        if (!LinkTitle.empty())
            html << " title=\"" << ToSafeAttribute(LinkTitle) << "\"";
        if (!events.empty())
            html << " " << events;
        if (!innerOnly && !InsideAnchorHTML.empty())
            html << " " << InsideAnchorHTML;
        html << ">";
    }
    else if (!events.empty())
        html << "<a href=\"#\" " << events << ">";

    wxString name = ImageName;
    if (Document)
        name = Document->GetPreferredImageName(PageItem, name);
    // The folder the picture is written to, whatever its format.
    const wxString subFolder = GetSafePublishSubFolder(ImageName);
    const wxString alt = ToSafeAttribute(AlternateText);
    html << "<img src=\"";
    if (!subFolder.empty())
        html << subFolder << "/";
    html << URLEncode(StripFileName(name)) << "\" id=\"" << ToSafeAttribute(Name) << "\" alt=\"" << alt << "\"";
    // A link title already sits on the anchor; a title here would hide it, as browsers show the
    // innermost one.
    if (LinkTitle.empty())
        html << " title=\"" << alt << "\"";
    html << " style=\"border-width:0;width:" << position.width << "px;height:" << position.height << "px;";
    if (!innerOnly)
        html << CustomStyleHTML;
    html << "\"";
    if (!innerOnly && !InsideTagHTML.empty())
        html << " " << InsideTagHTML;
    html << ">";
    if (anchor)
        html << "</a>";
    if (!innerOnly && !AfterTagHTML.empty())
        html << AfterTagHTML;
    return html;
}

bool CDrawLine::CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified)
{
    VerifyImageName();
    return PublishObjectPicture(*this, outputFolder, onlyModified, true, Link, ImageName,
                                [this](const wxString& path) { return Save(path); });
}

bool CDrawLine::Save(const wxString& path)
{
    const wxRect position = GetPosition();
    if (!IsPaintableSize(position.width, position.height))
        return false;
    wxImage picture = TransparentImage(position.width, position.height);
    if (!picture.IsOk())
        return false;
    // Changes the colours only: wxImage keeps alpha apart, so unpainted pixels stay transparent.
    picture.SetRGB(wxRect(0, 0, position.width, position.height), 255, 255, 255);
    if (wxGraphicsContext* context = wxGraphicsContext::Create(picture))
    {
        Draw(context, true);
        // The drawing is sure to be in the image only once the context is destroyed, so this comes
        // before WriteFile.
        delete context;
    }
    return CPictureWriter::WriteFile(path, picture, PngOutput ? wxBITMAP_TYPE_PNG : wxBITMAP_TYPE_GIF);
}
