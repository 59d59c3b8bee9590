// The cell's code is edited in the object HTML dialog.

#include "objects/text/WebTableCell.h"

#include <wx/intl.h>

#include "dialogs/ObjectHtmlDlg.h"
#include "document/DocumentHost.h"
#include "document/ZelvanDoc.h"

bool CWebTableCell::EditHTML()
{
    wxString html = GetHTMLCode(true);
    wxString beforeTag = BeforeTagHTML;
    wxString insideTag = InsideTagHTML;
    wxString afterTag = AfterTagHTML;
    wxString insideCell = m_insideCellHtml;
    wxString customStyle = CustomStyleHTML;
    CObjectHtmlDlg dialog(GetDocumentHost().GetDialogParent(), 2, html, beforeTag, insideTag, afterTag, insideCell,
                          customStyle, false, false, 10145, _("Object HTML"), wxDefaultPosition, wxDefaultSize,
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER);
    dialog.UpdateHtml();
    if (dialog.ShowModal() != wxID_OK)
        return false;
    AfterTagHTML = dialog.m_afterTag;
    InsideTagHTML = dialog.m_insideTag;
    BeforeTagHTML = dialog.m_beforeTag;
    m_insideCellHtml = dialog.m_cellOrAnchor;
    if (Document)
        Document->SetModified(PageItem);
    return true;
}
