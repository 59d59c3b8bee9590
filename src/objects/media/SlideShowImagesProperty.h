#pragma once

#include "document/CollectionProperty.h"

// "Images" row of a slide show: shows "(Collection)"; its button edits the
// slide show's images, links and titles in the image list dialog. After OK
// the lists are the object's and the row reports a change.
class wxSlideShowImagesProperty : public wxCollectionProperty
{
    WX_PG_DECLARE_PROPERTY_CLASS(wxSlideShowImagesProperty)
public:
    wxSlideShowImagesProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL);

protected:
    bool EditCollection() override;
};
