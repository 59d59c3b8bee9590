// The snippet editor, opened from the HTML object's edit commands.

#include "objects/text/WebHtml.h"

#include "dialogs/HtmlDlg.h"

namespace
{
const bool HtmlObjectEditorInstalled = []
{
    CWebHtml::EditHtmlText = &::EditHtmlText;
    return true;
}();
} // namespace
