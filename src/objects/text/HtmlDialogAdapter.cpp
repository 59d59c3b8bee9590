/*
 * Takes a snippet from its row text through the installed editor and back; cancelling, or having
 * no editor or parent window, returns false before m_html or the adapter's value changes.
 */
#include "objects/text/HtmlDialogAdapter.h"

#include "document/DocumentHost.h"
#include "objects/text/HtmlProperty.h"

bool (*wxHtmlDialogAdapter::EditHtmlText)(wxString& code) = nullptr;

wxHtmlDialogAdapter::wxHtmlDialogAdapter(const wxString& html)
    : m_html(html)
{
}

wxHtmlDialogAdapter::~wxHtmlDialogAdapter() = default;

bool wxHtmlDialogAdapter::DoShowDialog(wxPropertyGrid*, wxPGProperty*)
{
    if (!EditHtmlText || !GetDocumentHost().GetDialogParent())
        return false;
    // The editor shows the code itself; the row shows it with its escapes.
    wxString code = wxHtmlProperty::FromRowText(m_html);
    if (!EditHtmlText(code))
        return false;
    m_html = wxHtmlProperty::ToRowText(code);
    // The grid reads the result from this value, not from m_html.
    SetValue(wxVariant(m_html, wxString()));
    return true;
}
