/*
 * Provides a text row with a button, and the pair of conversions that keep a snippet of several
 * lines on one; the dialog adapter decodes before editing and encodes afterwards.
 */
#include "objects/text/HtmlProperty.h"

#include "objects/text/HtmlDialogAdapter.h"

#include <wx/propgrid/editors.h>
#include <wx/propgrid/propgrid.h>

wxPG_IMPLEMENT_PROPERTY_CLASS(wxHtmlProperty, wxStringProperty, TextCtrlAndButton)

wxHtmlProperty::wxHtmlProperty(const wxString& label, const wxString& name, const wxString& value)
    : wxStringProperty(label, name, value)
{
}

wxHtmlProperty::~wxHtmlProperty() = default;

wxPGEditorDialogAdapter* wxHtmlProperty::GetEditorDialog() const
{
    // The caller owns the new adapter and deletes it.
    return new wxHtmlDialogAdapter(GetValueAsString());
}

wxString wxHtmlProperty::ToRowText(const wxString& code)
{
    wxString text;
    text.reserve(code.length() + 16);
    for (const wxUniChar c : code)
    {
        // Doubling keeps a backslash typed before an "n" distinct from an encoded line feed.
        if (c == '\\')
            text << "\\\\";
        else if (c == '\n')
            text << "\\n";
        else if (c == '\r')
            text << "\\r";
        else
            text << c;
    }
    return text;
}

wxString wxHtmlProperty::FromRowText(const wxString& text)
{
    wxString code;
    code.reserve(text.length());
    for (auto it = text.begin(); it != text.end(); ++it)
    {
        const wxUniChar c = *it;
        auto next = it + 1;
        // A backslash that ends the text has no partner and is kept.
        if (c == '\\' && next != text.end())
        {
            const wxUniChar n = *next;
            if (n == 'n' || n == 'r' || n == '\\')
            {
                code << (n == 'n' ? wxUniChar('\n') : n == 'r' ? wxUniChar('\r') : wxUniChar('\\'));
                // Skips the partner, so "\\n" decodes to a backslash and an "n", not a line feed.
                it = next;
                continue;
            }
        }
        code << c;
    }
    return code;
}
