// The polygon's custom-HTML dialog.

#include "objects/graphics/DrawPolygon.h"

#include "dialogs/ObjectHtmlDlg.h"

void CDrawPolygon::OnEditHTML()
{
    CObjectHtmlDlg::EditImageObjectHtml(*this, AnchorHtml, !Link.empty());
}
