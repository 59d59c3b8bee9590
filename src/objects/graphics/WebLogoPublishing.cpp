// The text logo in a published page: its picture as one PNG, the img
// element that shows it and the CSS of its opacity.

#include "objects/graphics/WebLogo.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "document/ZelvanDoc.h"
#include "foundation/ColorFunctions.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/ShadowBlur.h"
#include "foundation/UrlFunctions.h"
#include "imaging/PngEncoder.h"
#include "objects/graphics/PublishedPicture.h"

#include <cstdint>

#ifdef __WXGTK3__
#include <cairo.h>
#endif

namespace
{
// The bitmap's pixels, as ConvertToImage gives them: read straight from its
// drawing surface, without the toolkit's copy through a pixbuf.
wxImage LogoPixels(const wxBitmap& bitmap)
{
#ifdef __WXGTK3__
    // Only bitmaps without an alpha channel take this path. A failed check here or below falls
    // through to ConvertToImage, so the caller still gets an image.
    if (bitmap.GetDepth() == 24)
    {
        // CairoCreate hands over a context this function owns, so the early return and the
        // fallback both destroy it. The surface is only borrowed from it and must not be
        // destroyed.
        cairo_t* cr = bitmap.CairoCreate();
        cairo_surface_t* surface = cr ? cairo_get_target(cr) : nullptr;
        const int width = bitmap.GetWidth();
        const int height = bitmap.GetHeight();
        // The loop below relies on these checks: 32-bit pixels in plain memory, and as many
        // columns and rows as the wxImage it fills.
        if (surface && cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE
            && cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24
            && cairo_image_surface_get_width(surface) == width && cairo_image_surface_get_height(surface) == height)
        {
            // Drawing that cairo still holds back has to reach the memory before it is read.
            cairo_surface_flush(surface);
            const unsigned char* data = cairo_image_surface_get_data(surface);
            const int stride = cairo_image_surface_get_stride(surface);
            wxImage image(width, height, false);
            if (data && image.IsOk())
            {
                unsigned char* rgb = image.GetData();
                for (int y = 0; y < height; ++y)
                {
                    // The stride counts bytes and may be more than four times the width, so a
                    // row's address comes from it and not from the previous row's end.
                    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
                    for (int x = 0; x < width; ++x)
                    {
                        // Red, green and blue sit in bits 16 to 23, 8 to 15 and 0 to 7 of the
                        // word: 0x00D9DEE5 gives 217, 222, 229.
                        const std::uint32_t pixel = row[x];
                        *rgb++ = static_cast<unsigned char>(pixel >> 16);
                        *rgb++ = static_cast<unsigned char>(pixel >> 8);
                        *rgb++ = static_cast<unsigned char>(pixel);
                    }
                }
                cairo_destroy(cr);
                return image;
            }
        }
        if (cr)
            cairo_destroy(cr);
    }
#endif
    return bitmap.ConvertToImage();
}
} // namespace

void CWebLogo::VerifyImageName()
{
    VerifyPictureName(*this, ImageName, true);
}

// With innerOnly the link and the bare img remain; the surrounding HTML, the position style and
// InsideTagHTML are left out. The $...$ marks go out as they are, since nothing here fills them
// in.
wxString CWebLogo::GetHTMLCode(bool innerOnly)
{
    wxString html;
    if (!innerOnly && !BeforeTagHTML.empty())
        html << BeforeTagHTML;
    // Comes before ImageName is read below, as the check may change it.
    VerifyImageName();
    if (!Link.empty())
    {
        html << "<a href=\"" << ToSafeAttribute(GetRealURL(Link)) << "\"";
        if (!LinkTarget.empty())
            html << " target=\"" << ToSafeAttribute(LinkTarget) << "\"";
        if (!LinkTitle.empty())
            html << " title=\"" << ToSafeAttribute(LinkTitle) << "\"";
        html << ">";
    }
    wxString name = ImageName;
    if (Document)
        name = Document->GetPreferredImageName(PageItem, name);
    const wxString subFolder = GetSafePublishSubFolder(ImageName);
    html << "<img src=\"";
    if (!subFolder.empty())
        html << subFolder << "/";
    html << URLEncode(StripFileName(name)) << "\" id=\"" << ToSafeAttribute(Name) << "\" alt=\""
         << ToSafeAttribute(LogoText) << "\"";
    if (!innerOnly)
    {
        html << " style=\"position:absolute;left:$LEFT$px;top:$TOP$px;width:$WIDTH$px;height:$HEIGHT$px;";
        if (!Visible)
            html << "visibility:hidden;";
        html << "border-width:0;z-index:$Z_INDEX$;" << CustomStyleHTML << "\"";
        if (!InsideTagHTML.empty())
            html << " " << InsideTagHTML;
    }
    html << ">";
    if (!Link.empty())
        html << "</a>";
    if (!innerOnly && !AfterTagHTML.empty())
        html << AfterTagHTML;
    return html;
}

wxString CWebLogo::GetCSS()
{
    // Full opacity needs no rule. Otherwise the selector matches the id that GetHTMLCode writes
    // from the same Name.
    if (Opacity == 100)
        return wxString();
    wxString css;
    css << "#" << EscapeCssIdentifier(Name) << "\r\n{\r\n" << GetOpacityCSS(Opacity, false) << "}\r\n";
    return css;
}

bool CWebLogo::CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified)
{
    // The name must be settled before it is passed on; Save then serves as the callback that
    // renders the picture to the path it is given.
    VerifyImageName();
    return PublishObjectPicture(*this, outputFolder, onlyModified, false, Link, ImageName,
                                [this](const wxString& path) { return Save(path); });
}

bool CWebLogo::Save(const wxString& path)
{
    const wxRect box = Rect;
    if (!IsPaintableSize(box.width, box.height))
        return false;
    wxBitmap bitmap(box.width, box.height);
    if (!bitmap.IsOk())
        return false;
    {
        // The block ends the DC's life before LogoPixels reads the bitmap, which must no longer be
        // selected into a DC by then.
        wxMemoryDC memory(bitmap);
        // Whatever the logo leaves unpainted comes out white.
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        // Draw paints at Rect, so a logo at (120, 40) would miss the bitmap's corner. Rect is
        // moved to the origin for this one call and put back from box; a return added in between
        // would have to restore it too.
        Rect.SetPosition(wxPoint(0, 0));
        Draw(&memory);
        Rect = box;
    }
    return CPngEncoder::WriteFile(path, LogoPixels(bitmap));
}
