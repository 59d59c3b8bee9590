#pragma once

#include "document/CollectionProperty.h"
#include "foundation/HotSpot.h"

// "HotSpots" row of an image map: shows "(Collection)"; its button edits the
// row's own copy of the hotspots in the hotspot list dialog. After OK the
// row reports a change and the image map takes the list over.
class wxHotSpotsProperty : public wxCollectionProperty
{
    WX_PG_DECLARE_PROPERTY_CLASS(wxHotSpotsProperty)
public:
    wxHotSpotsProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL);

    CArrayHotSpot m_hotSpots;
    CZelvanDoc*& m_doc;
    CZelvanPageItem*& m_pageItem;

    // The hotspot list dialog over a copy of spots, centred on its parent or
    // on the screen. True when confirmed; spots then holds the edited list.
    // The dialogs fill it in; while unset nothing is edited.
    static bool (*EditHotSpots)(CZelvanDoc* doc, CZelvanPageItem* item, CArrayHotSpot& spots, bool centreOnScreen);

protected:
    // True when the dialog was confirmed; the row's list is then replaced.
    bool EditCollection() override;
};
