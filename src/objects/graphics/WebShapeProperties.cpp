// The custom-HTML dialog of the shape and of the other objects published as
// a picture.

#include "objects/graphics/WebShape.h"

#include <wx/app.h>
#include <wx/intl.h>

#include "dialogs/ObjectHtmlDlg.h"
#include "document/ZelvanDoc.h"

void CWebShape::OnEditHTML()
{
    EditPictureHtml(*this, !Link.empty(), &InsideAnchorHTML);
}

void CWebShape::EditPictureHtml(CZelvanObject& object, bool hasLink, wxString* anchorHtml)
{
    wxString html = object.GetHTMLCode(true);
    wxString beforeTag = object.BeforeTagHTML;
    wxString insideTag = object.InsideTagHTML;
    wxString afterTag = object.AfterTagHTML;
    wxString anchor = anchorHtml ? *anchorHtml : object.AfterTagHTML;
    wxString customStyle = object.CustomStyleHTML;
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    CObjectHtmlDlg dialog(parent, 3, html, beforeTag, insideTag, afterTag, anchor, customStyle, false, false, 10145,
                          _("Object HTML"));
    dialog.m_skipFirstTag = hasLink;
    dialog.UpdateHtml();
    if (dialog.ShowModal() == wxID_OK)
    {
        object.BeforeTagHTML = dialog.m_beforeTag;
        object.InsideTagHTML = dialog.m_insideTag;
        object.AfterTagHTML = dialog.m_afterTag;
        if (anchorHtml)
            *anchorHtml = dialog.m_cellOrAnchor;
        object.CustomStyleHTML = dialog.m_customStyle;
        if (object.Document)
            object.Document->SetModified(object.PageItem);
    }
}
