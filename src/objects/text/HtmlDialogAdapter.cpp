#include "objects/text/HtmlDialogAdapter.h"

wxHtmlDialogAdapter::wxHtmlDialogAdapter(const wxString& html)
    : m_html(html)
{
}

wxHtmlDialogAdapter::~wxHtmlDialogAdapter() = default;
