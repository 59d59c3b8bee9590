#pragma once

#include <wx/propgrid/editors.h>
#include <wx/propgrid/property.h>

// Opens the snippet editor from the "HTML" row's button. It receives the
// row's text and gives back the row text of the edited code.
class wxHtmlDialogAdapter : public wxPGEditorDialogAdapter
{
public:
    explicit wxHtmlDialogAdapter(const wxString& html);
    ~wxHtmlDialogAdapter() override;

    // True when the user confirmed the editor; the adapter's value then holds
    // the new row text. False without a program window.
    bool DoShowDialog(wxPropertyGrid* grid, wxPGProperty* property) override;

    // The snippet editor over the program's window, installed by the window
    // layer: true on OK with the edited code. While unset, the button
    // changes nothing.
    static bool (*EditHtmlText)(wxString& code);

    wxString m_html;
};
