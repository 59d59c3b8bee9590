#pragma once

#include "document/CollectionProperty.h"
#include "foundation/HeadLine.h"

// "Head Lines" row of a feed: shows "(Collection)"; its button edits the
// row's own copy of the headlines in the headline list dialog. After OK the
// row reports a change and the feed takes the list over.
class wxRssFeedItemsProperty : public wxCollectionProperty
{
    WX_PG_DECLARE_PROPERTY_CLASS(wxRssFeedItemsProperty)
public:
    wxRssFeedItemsProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL);

    CArrayHeadLine m_headlines;

    // The headline list dialog over a copy of headlines. True when it was
    // confirmed; headlines then holds the edited list.
    // The dialogs fill it in; while unset nothing is edited.
    static bool (*EditHeadlines)(CZelvanDoc* doc, CZelvanPageItem* item, CArrayHeadLine& headlines);
    // The dialog over the object's headlines: after OK they are replaced,
    // the object's files marked for the next publish, the site modified and
    // one undo step taken; true then.
    static bool EditObjectHeadlines(CZelvanObject& object, CArrayHeadLine& headlines);

protected:
    // True when the dialog was confirmed; the row's list is then replaced.
    bool EditCollection() override;
};
