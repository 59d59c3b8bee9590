/*
 * Opens the headline list through the EditHeadlines callback, either on a property row's own list
 * or directly on an object's headlines, where the object and its site are updated as well.
 */
#include "objects/feeds/RssFeedItemsProperty.h"

#include <wx/propgrid/propgrid.h>

#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPageItem.h"

wxPG_IMPLEMENT_PROPERTY_CLASS(wxRssFeedItemsProperty, wxCollectionProperty, TextCtrlAndButton)

bool (*wxRssFeedItemsProperty::EditHeadlines)(CZelvanDoc* doc, CZelvanPageItem* item,
                                               CArrayHeadLine& headlines) = nullptr;

wxRssFeedItemsProperty::wxRssFeedItemsProperty(const wxString& label, const wxString& name)
    : wxCollectionProperty(label, name)
{
    ObjectType = 16056;
}

bool wxRssFeedItemsProperty::EditCollection()
{
    return EditHeadlines && EditHeadlines(Document, PageItem, m_headlines);
}

bool wxRssFeedItemsProperty::EditObjectHeadlines(CZelvanObject& object, CArrayHeadLine& headlines)
{
    // The dialog works on a copy, so cancelling it leaves the caller's list and the object's flags
    // as they were.
    CArrayHeadLine edited = headlines;
    if (!EditHeadlines || !EditHeadlines(object.Document, object.PageItem, edited))
        return false;
    headlines = edited;
    object.AssetsModified = true;
    object.Invalidate();
    // Document and PageItem are each checked, as either may be null.
    if (object.Document)
        object.Document->SetModified(object.PageItem);
    if (object.PageItem)
        object.PageItem->Page.CheckPoint();
    return true;
}
