// The arrowed line's custom-HTML dialog.

#include "objects/graphics/DrawLine.h"

#include "objects/graphics/WebShape.h"
#include "objects/images/ImageObjectHtml.h"

void CDrawLine::OnEditHTML()
{
    // A line has no anchor HTML of its own: the anchor field shows the
    // after-tag HTML and is not taken back.
    wxString anchor = AfterTagHTML;
    EditImageObjectHtml(*this, anchor, !Link.empty());
}
