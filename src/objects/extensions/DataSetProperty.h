#pragma once

#include "document/CollectionProperty.h"

class CXmlDocument;
class CXmlElement;

// Data-set row of an extension object: shows "(Collection)"; its button
// edits the row's own data-set text in the data-set dialog, with columns
// from the descriptor's PROPERTY element. After OK the row reports a change
// and the object takes the text over.
class wxDataSetProperty : public wxCollectionProperty
{
    WX_PG_DECLARE_PROPERTY_CLASS(wxDataSetProperty)
public:
    wxDataSetProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL);

    CXmlDocument* m_descriptor;   // not owned
    CXmlElement* m_definition;    // the PROPERTY element, not owned
    wxString m_listText;

    // The data-set dialog over text. True when it was confirmed; text then
    // holds the edited rows.
    // The dialogs fill it in; while unset nothing is edited.
    static bool (*EditDataSet)(CZelvanDoc* doc, CZelvanPageItem* item, CXmlDocument* descriptor,
                            CXmlElement* definition, wxString& text);

protected:
    bool EditCollection() override;
};
