#pragma once

#include "document/CollectionProperty.h"
#include "foundation/FileItem.h"

// "Files" row of a file publisher: shows "(Collection)"; its button edits the
// row's own copy of the tree in the items dialog. After OK the row reports a
// change and the publisher takes the tree over.
class wxFilePublisherProperty : public wxCollectionProperty
{
    WX_PG_DECLARE_PROPERTY_CLASS(wxFilePublisherProperty)
public:
    wxFilePublisherProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL);

    CArrayFileItem Files;

    // The items dialog over a copy of files. True when it was confirmed;
    // files then holds the edited tree.
    // The dialogs fill it in; while unset nothing is edited.
    static bool (*EditFiles)(CArrayFileItem& files);

protected:
    bool EditCollection() override;
};
