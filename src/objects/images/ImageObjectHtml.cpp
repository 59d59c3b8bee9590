#include "objects/images/ImageObjectHtml.h"

#include "document/PropertyDialogs.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"

bool EditImageObjectHtml(CZelvanObject& object, wxString& anchorHtml, bool linked)
{
    if (!CPropertyDialogs::EditObjectHtml)
        return false;
    CPropertyDialogs::ObjectHtml texts;
    texts.Mode = 3;
    texts.Html = object.GetHTMLCode(true);
    texts.BeforeTag = object.BeforeTagHTML;
    texts.InsideTag = object.InsideTagHTML;
    texts.AfterTag = object.AfterTagHTML;
    texts.CellOrAnchor = anchorHtml;
    texts.CustomStyle = object.CustomStyleHTML;
    texts.SkipFirstTag = linked;
    if (!CPropertyDialogs::EditObjectHtml(texts))
        return false;
    object.BeforeTagHTML = texts.BeforeTag;
    object.InsideTagHTML = texts.InsideTag;
    object.AfterTagHTML = texts.AfterTag;
    anchorHtml = texts.CellOrAnchor;
    object.CustomStyleHTML = texts.CustomStyle;
    if (object.Document)
        object.Document->SetModified(object.PageItem);
    return true;
}
