#pragma once

#include <wx/arrstr.h>

#include "document/CollectionProperty.h"

// "Images" row of a photo gallery or photo album: shows "(Collection)"; its
// button edits the row's own copy of the image list in the image list
// dialog (with descriptions for the album). After OK the row reports a
// change and the object takes the list over.
class wxPhotoGalleryImagesProperty : public wxCollectionProperty
{
    WX_PG_DECLARE_PROPERTY_CLASS(wxPhotoGalleryImagesProperty)
public:
    wxPhotoGalleryImagesProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL);

    wxArrayString m_Images;
    bool m_ShowDescription;

    // The image list dialog over images. True when it was confirmed; images
    // then holds the edited list.
    // The dialogs fill it in; while unset nothing is edited.
    static bool (*EditImages)(wxArrayString& images, bool showDescription);

protected:
    bool EditCollection() override;
};
