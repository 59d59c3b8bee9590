// The headline list dialog, opened from the row's button and from the feed.

#include "objects/feeds/RssFeedItemsProperty.h"

#include "document/DocumentHost.h"
#include "objectdialogs/feeds/RssFeedItemsDlg.h"

#include <wx/intl.h>

namespace
{
bool RssFeedEditHeadlines(CZelvanDoc* doc, CZelvanPageItem* item, CArrayHeadLine& headlines)
{
    CRssFeedItemsDlg dialog(GetDocumentHost().GetDialogParent(), 10126, _("RSS Feed Headlines"), wxDefaultPosition,
                            wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    dialog.doc = doc;
    dialog.pageItem = item;
    dialog.headlines = headlines;
    dialog.Centre(wxBOTH);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.OnOK();
    headlines = dialog.headlines;
    return true;
}

// The headlines row and the feed's edit command open this dialog.
const bool RssFeedEditHeadlinesInstalled = []
{
    wxRssFeedItemsProperty::EditHeadlines = &RssFeedEditHeadlines;
    return true;
}();
} // namespace
