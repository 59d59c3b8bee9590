// The item tree dialog, opened from the row's button and the menu bar's
// edit command.

#include "objects/menus/MenuBarItemsProperty.h"

#include "document/DocumentHost.h"
#include "objects/menus/MenuBarItemsDlg.h"

#include <wx/intl.h>

bool wxMenuBarItemsProperty::EditItems(CZelvanDoc* doc, CZelvanPageItem* item, CArrayMenuBarItem& items)
{
    CMenuBarItemsDlg dialog(GetDocumentHost().GetDialogParent(), 10126, _("MenuBar Items"), wxDefaultPosition,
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
