// The image list dialog, opened from the row's button and from the gallery
// and the album.

#include "objects/media/PhotoGalleryImagesProperty.h"

#include "document/DocumentHost.h"
#include "objectdialogs/media/PhotoGalleryImagesDlg.h"

#include <wx/intl.h>

namespace
{
bool PhotoGalleryEditImages(wxArrayString& images, bool showDescription)
{
    CPhotoGalleryImagesDlg dialog(GetDocumentHost().GetDialogParent(), 10126, _("Images"), wxDefaultPosition,
                                  wxDefaultSize,
                                  wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.m_ShowDescription = showDescription;
    dialog.m_Images = images;
    dialog.Centre(wxBOTH);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.OnOK();
    images = dialog.m_Images;
    return true;
}

// The images rows and the gallery's and album's edit commands open this dialog.
const bool PhotoGalleryEditImagesInstalled = []
{
    wxPhotoGalleryImagesProperty::EditImages = &PhotoGalleryEditImages;
    return true;
}();
} // namespace
