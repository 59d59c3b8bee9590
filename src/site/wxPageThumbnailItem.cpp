/*
 * Shows a ready-made page thumbnail centred in its cell, sharing the drawing and reflection
 * helpers with the template items; m_thumbnail must be set beforehand, since Load reads no file.
 */
#include "site/wxPageThumbnailItem.h"

#include "site/wxTemplateThumbnailItem.h"

#include <wx/image.h>

wxIMPLEMENT_CLASS(wxPageThumbnailItem, wxThumbnailItem);

bool wxPageThumbnailItem::Draw(wxDC& dc, wxThumbnailCtrl*, const wxRect& rect, int flags)
{
    DrawTemplateThumbnail(dc, rect, m_thumbnail, m_reflection, flags, true);
    return true;
}

bool wxPageThumbnailItem::Load(wxThumbnailCtrl*, bool force)
{
    return m_thumbnail.IsOk() && !force;
}

void wxPageThumbnailItem::CreateReflection(const wxImage& image)
{
    if (image.IsOk())
        m_reflection = MakeThumbnailReflection(image);
}
