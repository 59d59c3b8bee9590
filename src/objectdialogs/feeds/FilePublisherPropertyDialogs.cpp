// The items dialog, opened from the row's button and from the publisher.

#include "objects/feeds/FilePublisherProperty.h"

#include "document/DocumentHost.h"
#include "objectdialogs/feeds/FilePublisherItemsDlg.h"

#include <wx/intl.h>

namespace
{
bool FilePublisherEditFiles(CArrayFileItem& files)
{
    CFilePublisherItemsDlg dialog(GetDocumentHost().GetDialogParent(), 10126, _("File Publisher"), wxDefaultPosition,
                                  wxDefaultSize,
                                  wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.Items = files;
    dialog.Centre(wxBOTH);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.OnOK();
    files = dialog.Items;
    return true;
}

// The "Files" row and the publisher's edit command open this dialog.
const bool FilePublisherEditFilesInstalled = []
{
    wxFilePublisherProperty::EditFiles = &FilePublisherEditFiles;
    return true;
}();
} // namespace
