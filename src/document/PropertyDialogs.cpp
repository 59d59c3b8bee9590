/*
 * Holds the dialog hooks, which are null until filled in, and runs the "Object HTML" dialog on
 * copies of an object's texts, so that cancelling writes nothing back.
 */
#include "document/PropertyDialogs.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"

bool (*CPropertyDialogs::EditComboboxItems)(wxArrayString&) = nullptr;
bool (*CPropertyDialogs::EditEvents)(CArrayOfEvents&, CZelvanDoc*, CZelvanPageItem*, int) = nullptr;
bool (*CPropertyDialogs::EditLink)(wxString&, bool) = nullptr;
bool (*CPropertyDialogs::SelectPage)(CZelvanDoc*, CZelvanPageItem*, CZelvanPageItem*&) = nullptr;
bool (*CPropertyDialogs::EditValidation)(Validation, CZelvanObject&, CZelvanDoc*, CZelvanPageItem*) = nullptr;
bool (*CPropertyDialogs::RunFormWizard)(CZelvanObject&) = nullptr;
bool (*CPropertyDialogs::EditObjectHtml)(ObjectHtml&) = nullptr;

bool CPropertyDialogs::EditObjectHtmlOf(CZelvanObject& object, int mode, wxString& cellOrAnchor, bool hideExtras,
                                        bool skipFirstTag, bool takeStyle)
{
    if (!EditObjectHtml)
        return false;
    ObjectHtml texts;
    texts.Mode = mode;
    // The markup goes in for display only and is not copied back.
    texts.Html = object.GetHTMLCode(true);
    texts.BeforeTag = object.BeforeTagHTML;
    texts.InsideTag = object.InsideTagHTML;
    texts.AfterTag = object.AfterTagHTML;
    texts.CellOrAnchor = cellOrAnchor;
    texts.CustomStyle = object.CustomStyleHTML;
    texts.HideExtras = hideExtras;
    texts.SkipFirstTag = skipFirstTag;
    if (!EditObjectHtml(texts))
        return false;
    // Texts are not compared with the old ones, so OK marks the document modified even after no
    // edit.
    object.BeforeTagHTML = texts.BeforeTag;
    object.InsideTagHTML = texts.InsideTag;
    object.AfterTagHTML = texts.AfterTag;
    cellOrAnchor = texts.CellOrAnchor;
    // Without takeStyle a style text changed in the dialog is dropped.
    if (takeStyle)
        object.CustomStyleHTML = texts.CustomStyle;
    if (object.Document)
        object.Document->SetModified(object.PageItem);
    return true;
}
