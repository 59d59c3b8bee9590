// The snippet editor, opened from the "HTML" row's button.

#include "objects/text/HtmlDialogAdapter.h"

#include "dialogs/HtmlDlg.h"

namespace
{
const bool HtmlRowEditorInstalled = []
{
    wxHtmlDialogAdapter::EditHtmlText = &::EditHtmlText;
    return true;
}();
} // namespace
