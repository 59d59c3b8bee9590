// The custom-HTML dialog of the shape and of the other objects published as
// a picture.

#include "objects/graphics/WebShape.h"

#include "dialogs/ObjectHtmlDlg.h"

void CWebShape::OnEditHTML()
{
    CObjectHtmlDlg::EditImageObjectHtml(*this, InsideAnchorHTML, !Link.empty());
}
