#pragma once

#include <wx/propgrid/editors.h>

// Shows the link dialog for the link row's button.
class wxLinkDialogAdapter : public wxPGEditorDialogAdapter
{
public:
    wxLinkDialogAdapter();

    // False without a page view in the main window, or on Cancel; on OK
    // the dialog's link becomes Link and the adapter's value.
    bool DoShowDialog(wxPropertyGrid* propGrid, wxPGProperty* property) override;

    wxString Link;
    bool UrlOnly;
};
