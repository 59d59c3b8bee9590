#pragma once

#include "document/CollectionProperty.h"

#include <wx/arrstr.h>

// Image-list row of an extension object: shows "(Collection)"; its button
// edits the row's own image-list text in the image list dialog. After OK the
// row reports a change and the object takes the text over.
class wxImagesProperty : public wxCollectionProperty
{
    WX_PG_DECLARE_PROPERTY_CLASS(wxImagesProperty)
public:
    wxImagesProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL);

    wxString m_listText;

    // The lists of an image-list text: per IMAGE the FILENAME, the TITLE,
    // and the URL, "|" and the TARGET (a "|" inside them as "\|"). Empty
    // lists when the text holds no image.
    static void ReadImageList(const wxString& text, wxArrayString& files, wxArrayString& titles,
                              wxArrayString& links);
    // The image-list text of the lists: a "GALLERY" with one "IMAGE" per
    // file, each holding FILENAME, URL, TARGET and TITLE where not empty.
    static wxString WriteImageList(const wxArrayString& files, const wxArrayString& titles,
                                   const wxArrayString& links);
    // The image list dialog over text. True when it was confirmed; text then
    // holds the edited list.
    // The dialogs fill it in; while unset nothing is edited.
    static bool (*EditImages)(CZelvanDoc* doc, CZelvanPageItem* item, wxString& text);

protected:
    bool EditCollection() override;
};
