// The custom-HTML dialog of the shape and of the other objects published as
// a picture.

#include "objects/graphics/WebShape.h"

#include "objects/images/ImageObjectHtml.h"

void CWebShape::OnEditHTML()
{
    EditImageObjectHtml(*this, InsideAnchorHTML, !Link.empty());
}
