// The arrowed line's custom-HTML dialog.

#include "objects/graphics/DrawLine.h"

#include "objects/graphics/WebShape.h"

void CDrawLine::OnEditHTML()
{
    CWebShape::EditPictureHtml(*this, !Link.empty(), nullptr);
}
