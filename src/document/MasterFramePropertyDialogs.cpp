// The master frame row's button opens the page picker.

#include "document/MasterFrameProperty.h"

#include "document/DocumentHost.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "site/SelectPageDlg.h"

#include <wx/intl.h>
#include <wx/propgrid/propgrid.h>

bool wxMasterFrameProperty::OnEvent(wxPropertyGrid* propgrid, wxWindow* /*primary*/, wxEvent& event)
{
    if (!propgrid->IsMainButtonEvent(event))
        return false;

    CSelectPageDlg dialog(GetDocumentHost().GetDialogParent(), 10107, _("Select  Page"));
    dialog.m_Document = Document;
    dialog.m_AllowFolders = false;
    // The row's own page is given to the picker as the item to leave out.
    dialog.m_ExcludeItem = PageItem;

    const wxString current = GetValue().GetString();
    if (current.Contains("smartlink://page"))
    {
        int id = 0;
        // The five characters after the first sixteen; no digit reads as 0.
        const wxString digits = current.Mid(16, 5);
        for (size_t i = 0; i < digits.length() && digits[i] >= '0' && digits[i] <= '9'; ++i)
            id = id * 10 + static_cast<int>(digits[i].GetValue() - '0');
        // Without a matching page the picker starts with no selection and no page name.
        CZelvanPageItem* item = Document ? Document->FindPageID(id) : nullptr;
        dialog.m_SelectedItem = item;
        if (item)
            dialog.m_PageName = item->Name;
    }

    dialog.Centre(wxBOTH);
    // Called by hand, after the members are filled and before the dialog is shown.
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // OK without a selected page leaves the value as it is but still returns true.
    if (dialog.m_SelectedItem)
    {
        // The id is padded to five digits, the width read above.
        wxVariant link = wxString::Format("smartlink://page%05d", dialog.m_SelectedItem->PageID);
        SetValueInEvent(link);
    }
    return true;
}
