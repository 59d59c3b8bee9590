// The JavaScript object's script is picked in the script library dialog.

#include "objects/text/WebJavaScript.h"

#include "dialogs/InsertJavaScriptDlg.h"

bool CWebJavaScript::PickScript(CZelvanView* view)
{
    wxString name;
    bool useDiv = true;
    if (!PickLibraryScript(name, useDiv))
        return false;
    if (view)
        View = view;
    Initialize(name, useDiv);
    return true;
}
