// The script library's picker, opened when a script object is drawn.

#include "objects/text/WebJavaScript.h"

#include "dialogs/InsertJavaScriptDlg.h"

namespace
{
const bool ScriptPickerInstalled = []
{
    CWebJavaScript::PickLibraryScript = &::PickLibraryScript;
    return true;
}();
} // namespace
