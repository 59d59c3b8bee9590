// The HTML row's dialog.

#include "objects/text/HtmlDialogAdapter.h"

#include "dialogs/HtmlDlg.h"
#include "document/DocumentHost.h"
#include "objects/text/HtmlProperty.h"

bool wxHtmlDialogAdapter::DoShowDialog(wxPropertyGrid*, wxPGProperty*)
{
    if (!GetDocumentHost().GetDialogParent())
        return false;
    // The editor shows the code itself; the row shows it with its escapes.
    wxString code = wxHtmlProperty::FromRowText(m_html);
    if (!EditHtmlText(code))
        return false;
    m_html = wxHtmlProperty::ToRowText(code);
    SetValue(wxVariant(m_html, wxString()));
    return true;
}
