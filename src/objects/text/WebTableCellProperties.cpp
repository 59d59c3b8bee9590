// The cell's code is edited in the object HTML dialog.

#include "objects/text/WebTableCell.h"

#include "document/PropertyDialogs.h"
#include "document/ZelvanDoc.h"

bool CWebTableCell::EditHTML()
{
    if (!CPropertyDialogs::EditObjectHtml)
        return false;
    CPropertyDialogs::ObjectHtml texts;
    texts.Mode = 2;
    texts.Html = GetHTMLCode(true);
    texts.BeforeTag = BeforeTagHTML;
    texts.InsideTag = InsideTagHTML;
    texts.AfterTag = AfterTagHTML;
    texts.CellOrAnchor = m_insideCellHtml;
    texts.CustomStyle = CustomStyleHTML;
    if (!CPropertyDialogs::EditObjectHtml(texts))
        return false;
    // A cell has no style of its own to edit: only the four texts come back.
    AfterTagHTML = texts.AfterTag;
    InsideTagHTML = texts.InsideTag;
    BeforeTagHTML = texts.BeforeTag;
    m_insideCellHtml = texts.CellOrAnchor;
    if (Document)
        Document->SetModified(PageItem);
    return true;
}
