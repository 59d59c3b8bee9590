/*
 * Edits a slide show's three parallel lists in a dialog and hands them over only after OK.
 */
#include "objects/media/SlideShowImagesProperty.h"

#include "objects/media/WebSlideShow.h"

#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxSlideShowImagesProperty, wxCollectionProperty, TextCtrlAndButton)

wxSlideShowImagesProperty::wxSlideShowImagesProperty(const wxString& label, const wxString& name)
    : wxCollectionProperty(label, name)
{
    ObjectType = 16031;
}

bool wxSlideShowImagesProperty::EditCollection()
{
    // Null when Object is unset or of another class.
    auto* show = wxDynamicCast(Object, CWebSlideShow);
    if (!show || !CWebSlideShow::EditImages)
        return false;
    // The dialog works on copies, so cancelling leaves the slide show's own lists untouched.
    wxArrayString images = show->Images;
    wxArrayString links = show->Links;
    wxArrayString titles = show->Titles;
    if (!CWebSlideShow::EditImages(Document, PageItem, images, links, titles))
        return false;
    show->TakeImages(images, links, titles);
    return true;
}
