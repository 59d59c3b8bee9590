// The polygon's custom-HTML dialog.

#include "objects/graphics/DrawPolygon.h"

#include <wx/app.h>
#include <wx/intl.h>

#include "dialogs/ObjectHtmlDlg.h"
#include "document/ZelvanDoc.h"

void CDrawPolygon::OnEditHTML()
{
    wxString html = GetHTMLCode(true);
    wxString beforeTag = BeforeTagHTML;
    wxString insideTag = InsideTagHTML;
    wxString afterTag = AfterTagHTML;
    wxString insideAnchor = AnchorHtml;
    wxString customStyle = CustomStyleHTML;
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    CObjectHtmlDlg dialog(parent, 3, html, beforeTag, insideTag, afterTag, insideAnchor, customStyle, false, false,
                          10145, _("Object HTML"));
    dialog.m_skipFirstTag = !Link.empty();
    dialog.UpdateHtml();
    if (dialog.ShowModal() == wxID_OK)
    {
        BeforeTagHTML = dialog.m_beforeTag;
        InsideTagHTML = dialog.m_insideTag;
        AfterTagHTML = dialog.m_afterTag;
        AnchorHtml = dialog.m_cellOrAnchor;
        CustomStyleHTML = dialog.m_customStyle;
        if (Document)
            Document->SetModified(PageItem);
    }
}
