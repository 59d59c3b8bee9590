// The slide menu's item dialog, opened from the row's button and the slide
// menu's edit command.

#include "objects/menus/SlideMenuItemsProperty.h"

#include "document/DocumentHost.h"
#include "objects/menus/SlideMenuItemsDlg.h"

#include <wx/intl.h>

bool wxSlideMenuItemsProperty::EditItems(CZelvanDoc* doc, CZelvanPageItem* item, CArrayMenuBarItem& items)
{
    CSlideMenuItemsDlg dialog(GetDocumentHost().GetDialogParent(), 10044, _("Slide Menu Items"), wxDefaultPosition,
                              wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.m_doc = doc;
    dialog.m_pageItem = item;
    dialog.m_items = items;
    dialog.Centre(wxBOTH);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.OnOK();
    items = dialog.m_items;
    return true;
}
