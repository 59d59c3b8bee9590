#pragma once

#include "foundation/EventEx.h"

#include <wx/arrstr.h>
#include <wx/string.h>

class CZelvanDoc;
class CZelvanObject;
class CZelvanPageItem;

// The dialogs the inspector's rows open from their buttons. The window layer
// fills these in when the program starts; while one is unset its row's
// button changes nothing. Each returns true when the user pressed OK and the
// value passed in was changed to the dialog's.
struct CPropertyDialogs
{
    // The items of a combo box.
    static bool (*EditComboboxItems)(wxArrayString& items);
    // The events of an object or a page (objectType as the events dialog
    // takes it).
    static bool (*EditEvents)(CArrayOfEvents& events, CZelvanDoc* document, CZelvanPageItem* pageItem,
                              int objectType);
    // A link address, picked in the link dialog of the site shown (only an
    // address when urlOnly).
    static bool (*EditLink)(wxString& link, bool urlOnly);
    // A page of the site other than exclude; selected comes in as the page
    // chosen so far (or null) and goes out as the one picked.
    static bool (*SelectPage)(CZelvanDoc* document, CZelvanPageItem* exclude, CZelvanPageItem*& selected);

    // Which validation dialog a form field opens.
    enum class Validation
    {
        Editbox,
        TextArea,
        Checkbox,
        Combobox,
        FileUpload
    };
    // The validation settings of a form field of that kind.
    static bool (*EditValidation)(Validation kind, CZelvanObject& field, CZelvanDoc* document,
                                  CZelvanPageItem* pageItem);

    // The form wizard on a form drawn with the wizard tool: true when it was
    // finished, false when it was cancelled.
    static bool (*RunFormWizard)(CZelvanObject& form);

    // The texts the "Object HTML" dialog edits, on copies. Mode as the dialog
    // takes it: 0 page objects, 2 table cells, 3 objects published as a
    // picture (cellOrAnchor is then the anchor's HTML).
    struct ObjectHtml
    {
        int Mode = 0;
        wxString Html; // the object's own markup, for the preview
        wxString BeforeTag;
        wxString InsideTag;
        wxString AfterTag;
        wxString CellOrAnchor;
        wxString CustomStyle;
        bool HideExtras = false;
        bool SkipFirstTag = false;
    };
    // The "Object HTML" dialog over the main window.
    static bool (*EditObjectHtml)(ObjectHtml& texts);

    // That dialog on an object's own texts: on OK its before, inside and
    // after texts (and its custom style when takeStyle) become the dialog's,
    // cellOrAnchor takes the dialog's cell or anchor text and the document is
    // marked modified. False when cancelled or while no dialog is installed.
    static bool EditObjectHtmlOf(CZelvanObject& object, int mode, wxString& cellOrAnchor, bool hideExtras,
                                 bool skipFirstTag, bool takeStyle);
};
