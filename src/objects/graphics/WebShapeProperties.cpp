// The shape's custom-HTML dialog.

#include "objects/graphics/WebShape.h"

#include "dialogs/ObjectHtmlDlg.h"

void CWebShape::OnEditHTML()
{
    CObjectHtmlDlg::EditImageObjectHtml(*this, InsideAnchorHTML, !Link.empty());
}
