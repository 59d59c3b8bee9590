// An object's own code is edited in the object HTML dialog.

#include "document/ZelvanObject.h"

#include "document/PropertyDialogs.h"
#include "document/ZelvanDoc.h"

void CZelvanObject::OnEditHTML()
{
    if (!CPropertyDialogs::EditObjectHtml)
        return;
    CPropertyDialogs::ObjectHtml texts;
    texts.Mode = 0;
    texts.Html = GetHTMLCode(true);
    texts.BeforeTag = BeforeTagHTML;
    texts.InsideTag = InsideTagHTML;
    texts.AfterTag = AfterTagHTML;
    texts.CellOrAnchor = AfterTagHTML;
    texts.CustomStyle = CustomStyleHTML;
    texts.HideExtras = OuterHTMLOnly;
    if (!CPropertyDialogs::EditObjectHtml(texts))
        return;
    BeforeTagHTML = texts.BeforeTag;
    InsideTagHTML = texts.InsideTag;
    AfterTagHTML = texts.AfterTag;
    CustomStyleHTML = texts.CustomStyle;
    if (Document)
        Document->SetModified(PageItem);
}
