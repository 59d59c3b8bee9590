// The image list dialog, opened from the slide show's edit command and from
// its "Images" row.

#include "objects/media/WebSlideShow.h"

#include "document/DocumentHost.h"
#include "objectdialogs/media/SlideShowImagesDlg.h"

#include <wx/intl.h>

namespace
{
bool SlideShowEditImages(CZelvanDoc* doc, CZelvanPageItem* item, wxArrayString& images, wxArrayString& links,
                         wxArrayString& titles)
{
    CSlideShowImagesDlg dialog(GetDocumentHost().GetDialogParent(), 10126, _("Images"), wxDefaultPosition,
                               wxDefaultSize,
                               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    dialog.m_pDoc = doc;
    dialog.m_pPageItem = item;
    dialog.m_Files = images;
    dialog.m_Links = links;
    dialog.m_Titles = titles;
    dialog.Centre(wxBOTH);
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    dialog.OnOK();
    images = dialog.m_Files;
    links = dialog.m_Links;
    titles = dialog.m_Titles;
    return true;
}

// The "Images" row and the edit command open this dialog.
const bool SlideShowImagesEditorInstalled = []
{
    CWebSlideShow::EditImages = &SlideShowEditImages;
    return true;
}();
} // namespace
