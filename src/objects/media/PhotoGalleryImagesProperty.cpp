/*
 * Edits the property's own image list through a dialog hook that is set from outside.
 */
#include "objects/media/PhotoGalleryImagesProperty.h"

#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxPhotoGalleryImagesProperty, wxCollectionProperty, TextCtrlAndButton)

bool (*wxPhotoGalleryImagesProperty::EditImages)(wxArrayString& images, bool showDescription) = nullptr;

wxPhotoGalleryImagesProperty::wxPhotoGalleryImagesProperty(const wxString& label, const wxString& name)
    : wxCollectionProperty(label, name)
    , m_ShowDescription(false)
{
    ObjectType = 16026;
}

bool wxPhotoGalleryImagesProperty::EditCollection()
{
    // The hook is tested first, so an unset one gives false, as a cancelled dialog does, instead
    // of a call through a null pointer.
    return EditImages && EditImages(m_Images, m_ShowDescription);
}
