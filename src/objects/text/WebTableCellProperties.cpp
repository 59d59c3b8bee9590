// The cell's code is edited in the object HTML dialog.

#include "objects/text/WebTableCell.h"

#include "document/PropertyDialogs.h"

bool CWebTableCell::EditHTML()
{
    // A cell has no style of its own to edit: only the four texts come back.
    return CPropertyDialogs::EditObjectHtmlOf(*this, 2, m_insideCellHtml, false, false, false);
}
