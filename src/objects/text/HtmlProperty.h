#pragma once

#include <wx/propgrid/props.h>

// The "HTML" row of a snippet: a one-line text with a button that opens the
// snippet editor. Line breaks show as "\n" and backslashes doubled, so that
// any text survives a round trip through the row.
class wxHtmlProperty : public wxStringProperty
{
    WX_PG_DECLARE_PROPERTY_CLASS(wxHtmlProperty)
public:
    wxHtmlProperty(const wxString& label = wxPG_LABEL, const wxString& name = wxPG_LABEL,
                   const wxString& value = wxString());
    ~wxHtmlProperty() override;

    // The editor (a text field and a button) comes with the class macros.
    wxPGEditorDialogAdapter* GetEditorDialog() const override;

    // The row text of a code: backslash as "\\", line feed as "\n",
    // carriage return as "\r".
    static wxString ToRowText(const wxString& code);
    // The code of a row text: "\\", "\n" and "\r" decoded; any other
    // backslash is kept as it stands.
    static wxString FromRowText(const wxString& text);
};
