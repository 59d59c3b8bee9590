// The JavaScript object's script is picked in the script library's picker.

#include "objects/text/WebJavaScript.h"

bool (*CWebJavaScript::PickLibraryScript)(wxString& name, bool& useDiv) = nullptr;

bool CWebJavaScript::PickScript(CZelvanView* view)
{
    wxString name;
    bool useDiv = true;
    if (!PickLibraryScript || !PickLibraryScript(name, useDiv))
        return false;
    if (view)
        View = view;
    Initialize(name, useDiv);
    return true;
}
