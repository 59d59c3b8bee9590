// The item list dialog, opened from the bar's edit command.

#include "objects/menus/WebNavigationBar.h"

#include "document/DocumentHost.h"
#include "objects/menus/NavigationBarItemsDlg.h"

#include <wx/intl.h>

bool CWebNavigationBar::EditItems(CZelvanDoc* doc, CZelvanPageItem* item, wxArrayString& items)
{
    CNavigationBarItemsDlg dialog(GetDocumentHost().GetDialogParent(), 10126, _("Navigation Bar Items"),
                                  wxDefaultPosition, wxDefaultSize,
                                  wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    // The members are filled before OnInitDialog runs, so that it finds the document, page item
    // and list already set.
    dialog.m_doc = doc;
    dialog.m_pageItem = item;
    dialog.m_items = items;
    dialog.Centre(wxBOTH);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Runs before m_items is read back. The caller's list is written on this path only, so
    // cancelling leaves it untouched.
    dialog.OnOK();
    items = dialog.m_items;
    return true;
}
