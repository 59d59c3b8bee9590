/*
 * Draws the text around a thumbnail's picture and manages the lifetime of a grid's items. The base
 * item draws no picture and loads nothing, so Draw and Load return false until a derived class
 * overrides them. DrawBackground takes its margin, font and style bits from the control.
 */
#include "imagingdialogs/wxThumbnailItem.h"

#include "imagingdialogs/wxThumbnailCtrl.h"

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/filename.h>

#include <algorithm>

wxIMPLEMENT_CLASS(wxThumbnailItem, wxObject);

bool wxThumbnailItem::Draw(wxDC&, wxThumbnailCtrl*, const wxRect&, int)
{
    return false;
}

bool wxThumbnailItem::Load(wxThumbnailCtrl*, bool)
{
    return false;
}

bool wxThumbnailItem::DrawBackground(wxDC& dc, wxThumbnailCtrl* ctrl, const wxRect& rect, const wxRect& imageRect,
                                     int state, int /*index*/)
{
    wxString name = wxFileName(m_path).GetFullName();
    if (name.empty() || !ctrl)
        return true;
    const int margin = ctrl->GetThumbnailMargin();
    // Height of the strip above and below a centred picture: a 120 high cell with a 90 high
    // picture leaves 15.
    const int around = (rect.height - imageRect.height) / 2;
    dc.SetFont(ctrl->GetFont());
    dc.SetBackgroundMode(wxTRANSPARENT);

    if (ctrl->HasFlag(wxTH_TEXT_LABEL))
    {
        // Searches from the end, so "a.b.jpg" becomes "a.b".
        const int dot = name.Find('.', true);
        if (dot != wxNOT_FOUND)
            name.Truncate(static_cast<size_t>(dot));
        const wxRect clip(rect.x + margin, rect.y + rect.height - around, rect.width - 2 * margin, around + margin);
        wxDCClipper clipper(dc, clip);
        dc.SetTextForeground(*wxWHITE);
        const int width = dc.GetTextExtent(name).x;
        // A name wider than the strip starts at its left edge and loses its end: 100 in 80 would
        // otherwise start at -10.
        const int x = std::max(clip.x, clip.x + (clip.width - width) / 2);
        dc.DrawText(name, x, clip.y);
    }
    if (ctrl->HasFlag(wxTH_EXTENSION_LABEL))
    {
        const wxString extension = wxFileName(name).GetExt().Upper();
        if (extension.empty())
            return true;
        const wxRect clip(rect.x + margin, rect.y + margin, rect.width - 2 * margin, around - 2 * margin);
        wxDCClipper clipper(dc, clip);
        dc.SetTextForeground((state & wxTHUMBNAIL_SELECTED) ? *wxWHITE : ctrl->m_extensionColour);
        dc.DrawText(extension, clip.x, clip.y);
    }
    return true;
}

void wxThumbnailItemArray::RemoveAt(size_t index, size_t count)
{
    if (index >= m_items.size())
        return;
    // Clamps the range to the array: with 5 items, index 3 and count 4 delete items 3 and 4.
    const size_t end = std::min(m_items.size(), index + count);
    for (size_t i = index; i < end; ++i)
        delete m_items[i];
    m_items.erase(m_items.begin() + index, m_items.begin() + end);
}

void wxThumbnailItemArray::Clear()
{
    for (wxThumbnailItem* item : m_items)
        delete item;
    m_items.clear();
}
