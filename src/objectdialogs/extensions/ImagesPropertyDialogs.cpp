// The image list dialog, opened from the row's button.

#include "objects/extensions/ImagesProperty.h"

#include "document/DocumentHost.h"
#include "objectdialogs/media/SlideShowImagesDlg.h"

#include <wx/intl.h>

namespace
{
// Unpacks text into the dialog's files, titles and links, and packs the three lists again after
// OK. Cancel returns false before text is assigned, so the caller's value is kept. The lists must
// be filled before OnInitDialog and read only after OnOK.
bool ExtensionImagesEdit(CZelvanDoc* doc, CZelvanPageItem* item, wxString& text)
{
    CSlideShowImagesDlg dialog(GetDocumentHost().GetDialogParent(), 10126, _("Images"), wxDefaultPosition,
                               wxDefaultSize,
                               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.m_pDoc = doc;
    dialog.m_pPageItem = item;
    wxImagesProperty::ReadImageList(text, dialog.m_Files, dialog.m_Titles, dialog.m_Links);
    dialog.Centre(wxBOTH);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.OnOK();
    text = wxImagesProperty::WriteImageList(dialog.m_Files, dialog.m_Titles, dialog.m_Links);
    return true;
}

// The extension's image list rows open this dialog.
const bool ExtensionImagesEditInstalled = []
{
    // The lambda is called on the spot, so the hook is set during static initialisation.
    wxImagesProperty::EditImages = &ExtensionImagesEdit;
    return true;
}();
} // namespace
