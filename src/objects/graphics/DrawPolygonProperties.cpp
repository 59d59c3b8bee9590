// The polygon's custom-HTML dialog.

#include "objects/graphics/DrawPolygon.h"

#include "objects/images/ImageObjectHtml.h"

void CDrawPolygon::OnEditHTML()
{
    EditImageObjectHtml(*this, AnchorHtml, !Link.empty());
}
