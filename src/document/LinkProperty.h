#pragma once

#include <wx/propgrid/props.h>

class CZelvanDoc;
class CZelvanPageItem;

// Link row: holds a link string, shows a page link as the page's relative
// address, and edits the link in the link dialog.
class wxLinkProperty : public wxStringProperty
{
public:
    wxLinkProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                   const wxString& value = wxEmptyString);

    const wxPGEditor* DoGetEditorClass() const override;
    wxString ValueToString(wxVariant& value, int argFlags = 0) const override;
    wxPGEditorDialogAdapter* GetEditorDialog() const override;

    CZelvanDoc* Document;        // not owned
    CZelvanPageItem* PageItem;   // not owned
    bool UrlOnly;                // the link dialog offers addresses only
};
