// The item list dialog, opened from the bar's edit command and, through the
// "Items" row's hook, from the other flat link menus.

#include "objects/menus/WebNavigationBar.h"

#include "document/DocumentHost.h"
#include "objectdialogs/menus/NavigationBarItemsDlg.h"
#include "objects/menus/NavigationBarItemsProperty.h"

#include <wx/intl.h>

namespace
{
bool NavigationBarEditItems(CZelvanDoc* doc, CZelvanPageItem* item, wxArrayString& items, const wxString& title)
{
    CNavigationBarItemsDlg dialog(GetDocumentHost().GetDialogParent(), 10126, title,
                                  wxDefaultPosition, wxDefaultSize,
                                  wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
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

// The "Items" rows and the menus' edit commands open this dialog.
const bool NavigationBarItemsEditorInstalled = []
{
    CWebNavigationBar::EditItems = &NavigationBarEditItems;
    wxNavigationBarItemsProperty::EditItems = &NavigationBarEditItems;
    return true;
}();
} // namespace
