// The image list dialog, opened from the row's button.

#include "objects/extensions/ImagesProperty.h"

#include "document/DocumentHost.h"
#include "objectdialogs/media/SlideShowImagesDlg.h"

#include <wx/intl.h>

bool wxImagesProperty::EditImages(CZelvanDoc* doc, CZelvanPageItem* item, wxString& text)
{
    CSlideShowImagesDlg dialog(GetDocumentHost().GetDialogParent(), 10126, _("Images"), wxDefaultPosition,
                               wxDefaultSize,
                               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.m_pDoc = doc;
    dialog.m_pPageItem = item;
    ReadImageList(text, dialog.m_Files, dialog.m_Titles, dialog.m_Links);
    dialog.Centre(wxBOTH);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.OnOK();
    text = WriteImageList(dialog.m_Files, dialog.m_Titles, dialog.m_Links);
    return true;
}
