// The hot spots dialog, opened from the row's button.

#include "objects/images/HotSpotsProperty.h"

#include "dialogs/HotSpotsDlg.h"
#include "document/DocumentHost.h"

#include <wx/intl.h>

namespace
{
bool ImageMapEditHotSpots(CZelvanDoc* doc, CZelvanPageItem* item, CArrayHotSpot& spots,
                          bool centreOnScreen)
{
    CHotSpotsDlg dialog(GetDocumentHost().GetDialogParent(), 11191, _("Hot spots"), wxDefaultPosition,
                        wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.m_doc = doc;
    dialog.m_pageItem = item;
    dialog.m_hotSpots = spots;
    if (centreOnScreen)
        dialog.CentreOnScreen(wxBOTH);
    else
        dialog.Centre(wxBOTH);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.OnOK();
    spots = dialog.m_hotSpots;
    return true;
}

// The "HotSpots" row and the image map's edit command open this dialog.
const bool ImageMapEditHotSpotsInstalled = []
{
    wxHotSpotsProperty::EditHotSpots = &ImageMapEditHotSpots;
    return true;
}();
} // namespace
