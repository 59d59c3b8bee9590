/*
 * The row passes its own hotspot list to the installed EditHotSpots function and returns its
 * answer, or false when none is installed.
 */
#include "objects/images/HotSpotsProperty.h"

#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxHotSpotsProperty, wxCollectionProperty, TextCtrlAndButton)

bool (*wxHotSpotsProperty::EditHotSpots)(CZelvanDoc* doc, CZelvanPageItem* item, CArrayHotSpot& spots,
                                         bool centreOnScreen) = nullptr;

// m_doc and m_pageItem are references to the inherited Document and PageItem, not copies.
wxHotSpotsProperty::wxHotSpotsProperty(const wxString& label, const wxString& name)
    : wxCollectionProperty(label, name)
    , m_doc(Document)
    , m_pageItem(PageItem)
{
}

bool wxHotSpotsProperty::EditCollection()
{
    return EditHotSpots && EditHotSpots(m_doc, m_pageItem, m_hotSpots, false);
}
