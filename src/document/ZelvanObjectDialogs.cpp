// An object's own code is edited in the object HTML dialog.

#include "document/ZelvanObject.h"

#include "dialogs/ObjectHtmlDlg.h"
#include "document/ZelvanDoc.h"

#include <wx/app.h>
#include <wx/intl.h>

void CZelvanObject::OnEditHTML()
{
    wxString html = GetHTMLCode(true);
    wxString beforeTag = BeforeTagHTML;
    wxString insideTag = InsideTagHTML;
    wxString afterTag = AfterTagHTML;
    wxString cellOrAnchor = AfterTagHTML;
    wxString customStyle = CustomStyleHTML;
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    CObjectHtmlDlg dialog(parent, 0, html, beforeTag, insideTag, afterTag, cellOrAnchor,
                          customStyle, OuterHTMLOnly, false, 10145, _("Object HTML"));
    dialog.UpdateHtml();
    if (dialog.ShowModal() == wxID_OK)
    {
        BeforeTagHTML = dialog.m_beforeTag;
        InsideTagHTML = dialog.m_insideTag;
        AfterTagHTML = dialog.m_afterTag;
        CustomStyleHTML = dialog.m_customStyle;
        if (Document)
            Document->SetModified(PageItem);
    }
}
