// The arrowed line's custom-HTML dialog.

#include "objects/graphics/DrawLine.h"

#include <wx/app.h>
#include <wx/intl.h>

#include "dialogs/ObjectHtmlDlg.h"
#include "document/ZelvanDoc.h"

void CDrawLine::OnEditHTML()
{
    wxString html = GetHTMLCode(true);
    wxString beforeTag = BeforeTagHTML;
    wxString insideTag = InsideTagHTML;
    wxString afterTag = AfterTagHTML;
    wxString anchor = AfterTagHTML;
    wxString customStyle = CustomStyleHTML;
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    CObjectHtmlDlg dialog(parent, 3, html, beforeTag, insideTag, afterTag, anchor, customStyle, false, false, 10145,
                          _("Object HTML"));
    dialog.m_skipFirstTag = !Link.empty();
    dialog.UpdateHtml();
    if (dialog.ShowModal() == wxID_OK)
    {
        AfterTagHTML = dialog.m_afterTag;
        InsideTagHTML = dialog.m_insideTag;
        BeforeTagHTML = dialog.m_beforeTag;
        CustomStyleHTML = dialog.m_customStyle;
        if (Document)
            Document->SetModified(PageItem);
    }
}
