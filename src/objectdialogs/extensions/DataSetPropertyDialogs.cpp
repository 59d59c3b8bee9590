// The data-set dialog, opened from the row's button.

#include "objects/extensions/DataSetProperty.h"

#include "document/DocumentHost.h"
#include "objectdialogs/extensions/DataSetDlg.h"

#include <wx/intl.h>

namespace
{
// Takes text as input and output: it is loaded into the dialog and replaced only after OK, so
// Cancel returns false and leaves it as it was. OnOK has to run before m_dataSetText is read,
// because only then are the edited rows turned back into text.
bool ExtensionDataSetEdit(CZelvanDoc* doc, CZelvanPageItem* item, CXmlDocument* descriptor,
                          CXmlElement* definition, wxString& text)
{
    CDataSetDlg dialog(GetDocumentHost().GetDialogParent(), 10508, _("Dataset"), wxDefaultPosition, wxDefaultSize,
                       wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.m_doc = doc;
    dialog.m_pageItem = item;
    dialog.m_descriptor = descriptor;
    dialog.m_definition = definition;
    dialog.m_dataSetText = text;
    dialog.Centre(wxBOTH);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.OnOK();
    text = dialog.m_dataSetText;
    return true;
}

// The extension's data-set rows open this dialog.
const bool ExtensionDataSetEditInstalled = []
{
    // Runs during static initialisation, as the lambda is called at once to initialise the
    // constant.
    wxDataSetProperty::EditDataSet = &ExtensionDataSetEdit;
    return true;
}();
} // namespace
