/*
 * Provides a template's thumbnail and the drawing shared with the page items. Load tries the
 * cheapest source first: the bitmap already held, then the preview file, then rendering the
 * template itself, and finally a blank box if there is no template file. A picture found this way
 * also yields the reflection, which DrawTemplateThumbnail paints directly beneath it.
 */
#include "site/wxTemplateThumbnailItem.h"

#include "document/ZelvanDoc.h"
#include "foundation/Geometry.h"
#include "foundation/PictureHeader.h"
#include "imagingdialogs/wxThumbnailCtrl.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>

#include <algorithm>
#include <memory>

wxIMPLEMENT_CLASS(wxTemplateThumbnailItem, wxThumbnailItem);

namespace
{
constexpr int ReflectionRows = 40;
constexpr double ReflectionAlphaSpan = 66.0;
} // namespace

// Takes up to 40 rows from the bottom of the image, replaces their alpha with a ramp and flips
// them, so the most opaque row ends up touching the thumbnail.
wxBitmap MakeThumbnailReflection(const wxImage& image)
{
    if (!image.IsOk())
        return wxBitmap();
    const int rows = std::min(ReflectionRows, image.GetHeight());
    wxImage strip = image.GetSubImage(wxRect(0, image.GetHeight() - rows, image.GetWidth(), rows));
    if (!strip.HasAlpha())
        strip.InitAlpha();
    // With 40 rows the step is 1.65, so alpha runs from 0 in the strip's top row to about 64 of
    // 255 in its last. A shorter image gets a steeper ramp over the same span.
    const double step = ReflectionAlphaSpan / rows;
    unsigned char* alpha = strip.GetAlpha();
    for (int y = 0; y < rows; ++y)
        std::fill_n(alpha + static_cast<size_t>(y) * strip.GetWidth(), strip.GetWidth(),
                    static_cast<unsigned char>(Round(y * step)));
    return wxBitmap(strip.Mirror(false));
}

void DrawTemplateThumbnail(wxDC& dc, const wxRect& area, const wxBitmap& thumbnail, const wxBitmap& reflection,
                           int state, bool centred)
{
    if (!thumbnail.IsOk())
        return;
    const int width = thumbnail.GetWidth();
    const int height = thumbnail.GetHeight();
    const int x = area.x + (area.width - width) / 2;
    // When not centred, the thumbnail stands on the area's bottom edge, so its reflection falls
    // below the area.
    const int y = centred ? area.y + (area.height - height) / 2 : area.y + area.height - height;
    if (state & wxTHUMBNAIL_IS_FOCUS)
    {
        dc.SetPen(wxPen(wxColour(246, 215, 86), 3));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        // The wide yellow frame goes down before the bitmap and the thin black outline after it;
        // the transparent brush keeps the outline from filling over the picture.
        dc.DrawRectangle(x - 3, y - 3, width + 6, height + 6);
        dc.DrawBitmap(thumbnail, x, y, false);
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(x - 1, y - 1, width + 2, height + 2);
    }
    else
    {
        dc.DrawBitmap(thumbnail, x, y, false);
    }
    if (reflection.IsOk())
        dc.DrawBitmap(reflection, x, y + height, false);
}

void wxTemplateThumbnailItem::CreateReflection(const wxImage& image)
{
    if (image.IsOk())
        m_reflection = MakeThumbnailReflection(image);
}

bool wxTemplateThumbnailItem::Draw(wxDC& dc, wxThumbnailCtrl*, const wxRect& rect, int flags)
{
    DrawTemplateThumbnail(dc, rect, m_thumbnail, m_reflection, flags, false);
    return true;
}

bool wxTemplateThumbnailItem::Load(wxThumbnailCtrl* ctrl, bool force)
{
    // Setting force skips only the bitmap already held; the preview file is still tried before the
    // template is rendered.
    if (m_thumbnail.IsOk() && !force)
        return true;
    const wxSize box = ctrl ? ctrl->GetThumbnailImageSize()
                            : wxSize(CZelvanDoc::TemplatePreviewSize, CZelvanDoc::TemplatePreviewSize);
    const wxString preview = CZelvanDoc::GetTemplatePreviewPath(m_path);

    wxImage image;
    bool loaded = false;
    if (wxFileName::FileExists(preview))
    {
        // Silences the toolkit's messages while reading, since an unreadable preview simply leads
        // on to rendering the template.
        wxLogNull quiet;
        loaded = LoadBoundedPicture(image, preview);
    }
    if (loaded)
    {
        const double sx = static_cast<double>(box.x) / image.GetWidth();
        const double sy = static_cast<double>(box.y) / image.GetHeight();
        // Only shrinks, by the smaller factor to keep the proportions: 400 by 300 in a 200 by 200
        // box becomes 200 by 150. The lower bound of 1 keeps a very thin picture from being scaled
        // to zero pixels.
        if (sx < 1 || sy < 1)
        {
            const double scale = std::min(sx, sy);
            image.Rescale(std::max(1, static_cast<int>(image.GetWidth() * scale)),
                          std::max(1, static_cast<int>(image.GetHeight() * scale)), wxIMAGE_QUALITY_NORMAL);
        }
        m_thumbnail = wxBitmap(image);
        CreateReflection(image);
        return true;
    }

    if (wxFileName::FileExists(m_path))
    {
        // The document exists only for this block, and both bitmaps are replaced only if it loads
        // and yields a thumbnail.
        auto doc = std::make_unique<CZelvanDoc>();
        doc->TemporaryDocument = true;
        doc->ScratchReading = true;
        doc->DeleteContents();
        doc->SetTitle(wxFileName(m_path).GetFullName());
        doc->SetFilename(m_path, false);
        wxBitmap thumbnail;
        if (doc->LoadFromTemplate(m_path) && doc->GetDocumentThumbnail(thumbnail, box.x, box.y))
        {
            m_thumbnail = thumbnail;
            CreateReflection(thumbnail.ConvertToImage());
            CZelvanDoc::SaveTemplatePreview(thumbnail, m_path);
        }
        return true;
    }

    // No template file: a white box of the full size stands in, and the reflection is dropped so
    // that an earlier one is not drawn beneath it.
    m_thumbnail = wxBitmap(box.x, box.y);
    wxMemoryDC dc(m_thumbnail);
    dc.Clear();
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(0, 0, box.x, box.y);
    dc.SelectObject(wxNullBitmap);
    m_reflection = wxBitmap();
    return false;
}
