// The shape in a published page: its picture, rendered with the painter and
// written as PNG or GIF, and the img element that shows it.

#include "objects/graphics/WebShape.h"

#include <wx/graphics.h>
#include <wx/image.h>

#include "document/ObjectFileRecord.h"
#include "document/ZelvanDoc.h"
#include "foundation/Geometry.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/PictureWriter.h"
#include "foundation/ShadowBlur.h"
#include "foundation/UrlFunctions.h"
#include "imaging/ImageRotation.h"
#include "imaging/PngEncoder.h"
#include "objects/graphics/PublishedPicture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// A picture of the size, white and fully transparent.
wxImage WhiteTransparent(int width, int height)
{
    // Callers tell a refused size or a failed allocation by IsOk() on the result.
    if (!IsPaintableSize(width, height))
        return wxImage();
    // Each byte written once: white, then no alpha.
    wxImage image(width, height, false);
    if (!image.IsOk())
        return image;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::memset(image.GetData(), 255, 3 * count);
    // SetAlpha without data only allocates the plane and leaves its bytes unset, so the fill with
    // zeros has to come after it.
    image.SetAlpha();
    if (!image.GetAlpha())
        return wxImage();
    std::memset(image.GetAlpha(), 0, count);
    return image;
}

// The picture centred on a transparent one of the size.
wxImage CentreOn(const wxImage& picture, int width, int height)
{
    wxImage target = WhiteTransparent(width, height);
    if (!target.IsOk() || !picture.IsOk())
        return target;
    // The offsets are negative when the picture is larger than the target. A picture 141 wide on a
    // target of 100 gives left = -20, firstX = 20 and lastX = 120, so its middle 100 columns are
    // copied.
    const int left = (width - picture.GetWidth()) / 2;
    const int top = (height - picture.GetHeight()) / 2;
    // The part of the picture inside the target, row by row.
    const int firstX = std::max(0, -left);
    const int lastX = std::min(picture.GetWidth(), width - left);
    const int firstY = std::max(0, -top);
    const int lastY = std::min(picture.GetHeight(), height - top);
    // Without this test a negative width would turn into a huge size_t count. An empty range of
    // rows needs no test, as the loop then does not run.
    if (firstX >= lastX)
        return target;
    const size_t count = static_cast<size_t>(lastX - firstX);
    const unsigned char* rgb = picture.GetData();
    const unsigned char* alpha = picture.HasAlpha() ? picture.GetAlpha() : nullptr;
    unsigned char* targetRgb = target.GetData();
    unsigned char* targetAlpha = target.GetAlpha();
    const size_t pictureWidth = static_cast<size_t>(picture.GetWidth());
    for (int y = firstY; y < lastY; ++y)
    {
        // Both are pixel indexes: times 3 they address the colour bytes, as they are the alpha
        // bytes.
        const size_t from = static_cast<size_t>(y) * pictureWidth + static_cast<size_t>(firstX);
        const size_t to = static_cast<size_t>(y + top) * static_cast<size_t>(width) + static_cast<size_t>(firstX + left);
        std::memcpy(targetRgb + 3 * to, rgb + 3 * from, 3 * count);
        if (alpha)
            std::memcpy(targetAlpha + to, alpha + from, count);
        else
            std::memset(targetAlpha + to, 255, count);
    }
    return target;
}
} // namespace

// GetHTMLCode and CopyObjectSpecificFiles both call this before they use ImageName, so the page
// and the written file agree on the name whichever runs first.
void CWebShape::VerifyImageName()
{
    VerifyPictureName(*this, ImageName, PngOutput);
}

// Item 0 is the shape and item 1 its shadow. The result encloses both, so with a shadow it can
// start left of or above the shape itself.
wxRect CWebShape::GetPosition()
{
    wxRect shape;
    GetItemRect(0, shape);
    if (!ShadowEnabled)
        return shape;
    wxRect shadow;
    GetItemRect(1, shadow);
    return shape.Union(shadow);
}

bool CWebShape::IncludePngFix()
{
    return PngOutput;
}

bool CWebShape::IncludePopupScript()
{
    return Link.Contains("javascript:popupwnd(");
}

// With innerOnly the custom HTML before, inside and after the tag is left out; the img element
// itself is written either way.
wxString CWebShape::GetHTMLCode(bool innerOnly)
{
    wxRect position = GetPosition();
    NormalizeRect(position);
    wxString html;
    if (!innerOnly && !BeforeTagHTML.empty())
        html << BeforeTagHTML;
    // PictureSource reads ImageName below, so the name has to be settled first.
    VerifyImageName();
    const wxString events = GetEventsHTML();
    html << PictureAnchorStart(*this, Link, LinkTarget, wxString(), events, InsideAnchorHTML, innerOnly);
    html << "<img src=\"" << PictureSource(*this, ImageName) << "\" id=\"" << ToSafeAttribute(Name) << "\" alt=\""
         << ToSafeAttribute(AlternateText) << "\" title=\"" << ToSafeAttribute(AlternateText)
         << "\" style=\"border-width:0;width:" << wxString::Format("%d", position.width) << "px;height:"
         << wxString::Format("%d", position.height) << "px\"";
    if (!innerOnly && !InsideTagHTML.empty())
        html << " " << InsideTagHTML;
    html << ">";
    // Events alone need the anchor too: they are handed to PictureAnchorStart and not written on
    // the img element.
    if (!Link.empty() || !events.empty())
        html << "</a>";
    if (!innerOnly && !AfterTagHTML.empty())
        html << AfterTagHTML;
    return html;
}

// PublishObjectPicture gets Save as a callback and supplies the path to write to.
bool CWebShape::CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified)
{
    VerifyImageName();
    return PublishObjectPicture(*this, outputFolder, onlyModified, true, Link, ImageName,
                                [this](const wxString& path) { return Save(path); });
}

// Draws the shape unturned, turns the finished picture if there is an angle, then writes it. Angle
// is zero only while drawing, and each way out after that puts it back.
bool CWebShape::Save(const wxString& path)
{
    if (!IsPaintableSize(Rect.width, Rect.height))
        return false;
    const int angle = Angle;
    Angle = 0;
    int width = Rect.width;
    int height = Rect.height;
    wxRect area(0, 0, Rect.width, Rect.height);
    if (ShadowEnabled)
    {
        // Measured while Angle is zero, so this is the unturned box. A shape at x 100 whose shadow
        // starts at x 90 gets area.x = 10, which leaves room for the shadow on the left.
        const wxRect all = GetPosition();
        wxRect shape;
        GetItemRect(0, shape);
        width = all.width;
        height = all.height;
        area.x = shape.x - all.x;
        area.y = shape.y - all.y;
    }
    // A turned shape's picture is turned into the box of its turned
    // rectangle: that box is checked against the bound before anything is
    // drawn or turned.
    if (angle != 0)
    {
        // The bounding box of the turned rectangle, rounded up with two pixels to spare. For 100
        // by 50 at 30 degrees the width is 86.6 + 25, which gives 112 + 2 = 114, and the height is
        // 50 + 43.3, which gives 94 + 2 = 96.
        const double radians = DegToRad(angle);
        const double cosine = std::abs(std::cos(radians));
        const double sine = std::abs(std::sin(radians));
        const double turnedWidth = std::ceil(width * cosine + height * sine) + 2;
        const double turnedHeight = std::ceil(width * sine + height * cosine) + 2;
        // The doubles are compared before the casts, because converting a value outside the range
        // of int is undefined.
        if (!(turnedWidth <= MaxPaintSide && turnedHeight <= MaxPaintSide)
            || !IsPaintableSize(static_cast<int>(turnedWidth), static_cast<int>(turnedHeight)))
        {
            Angle = angle;
            return false;
        }
    }
    wxImage picture;
    // Checked again because the shadow can make the picture larger than the Rect tested at the
    // start.
    if (IsPaintableSize(width, height))
    {
        picture = WhiteTransparent(width, height);
        if (picture.IsOk())
        {
            if (wxGraphicsContext* context = wxGraphicsContext::Create(picture))
            {
                DrawShape(context, area);
                // The drawing reaches the wxImage at the latest when the context is destroyed, so
                // this must come before the picture is turned or written.
                delete context;
            }
        }
    }
    Angle = angle;
    if (!picture.IsOk())
        return false;

    if (Angle != 0)
    {
        // Turned clockwise about the centre, then set in the published
        // rectangle's size, for GIF output as for PNG.
        const wxPoint centre(picture.GetWidth() / 2, picture.GetHeight() / 2);
        wxImage turned = CImageRotation::Rotate(picture, -DegToRad(Angle), centre);
        // Angle is restored by now, so this is the rectangle whose size GetHTMLCode writes into
        // the img element.
        const wxRect position = GetPosition();
        if (!turned.IsOk() || !IsPaintableSize(position.width, position.height))
            return false;
        picture = CentreOn(turned, position.width, position.height);
    }
    if (PngOutput)
        return CPngEncoder::WriteFile(path, picture);
    return CPictureWriter::WriteFile(path, picture, wxBITMAP_TYPE_GIF);
}

void CWebShape::SerializeFileContents(wxSerialize& archive)
{
    SerializeObjectFileContents(archive, Document, ShapeBackgroundImage);
}
