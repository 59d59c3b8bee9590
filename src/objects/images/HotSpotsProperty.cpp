#include "objects/images/HotSpotsProperty.h"

#include "dialogs/HotSpotsDlg.h"
#include "document/DocumentHost.h"

#include <wx/intl.h>
#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxHotSpotsProperty, wxCollectionProperty, TextCtrlAndButton)

wxHotSpotsProperty::wxHotSpotsProperty(const wxString& label, const wxString& name)
    : wxCollectionProperty(label, name)
    , m_doc(Document)
    , m_pageItem(PageItem)
{
}

bool wxHotSpotsProperty::EditCollection()
{
    CHotSpotsDlg dialog(GetDocumentHost().GetDialogParent(), 11191, _("Hot spots"), wxDefaultPosition,
                        wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.m_doc = m_doc;
    dialog.m_pageItem = m_pageItem;
    dialog.m_hotSpots = m_hotSpots;
    dialog.Centre(wxBOTH);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.OnOK();
    m_hotSpots = dialog.m_hotSpots;
    return true;
}
