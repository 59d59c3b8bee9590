// The main frame's commands that format the text edited in place.
#include "mainframe/MainFrame.h"

#include <wx/menu.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>

#include "document/ZelvanDoc.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/StringFunctions.h"
#include "mainframe/CommandIds.h"

static_assert(ID_TEXT_STYLE_FIRST == CZelvanDoc::StyleMenuFirstId && ID_TEXT_STYLE_LAST == CZelvanDoc::StyleMenuLastId,
              "the Style submenu's ids are the range the frame answers");

void CMainFrame::OnFormatStyle(wxCommandEvent& event)
{
    if (!m_pCanvas || !m_pCanvas->InEditMode() || !m_pStyleMenu)
        return;
    const int position = event.GetId() - ID_TEXT_STYLE_FIRST;
    if (position < 0 || static_cast<size_t>(position) >= m_pStyleMenu->GetMenuItemCount())
        return;
    ApplyTextStyle(m_pStyleMenu->FindItemByPosition(position)->GetItemLabelText());
}

void CMainFrame::ApplyTextStyle(const wxString& label)
{
    CZelvanView* view = GetActiveZelvanView();
    auto* doc = view ? wxDynamicCast(view->GetDocument(), CZelvanDoc) : nullptr;
    if (!doc)
        return;
    // The sheet names a style as the document's rebuild does: the label's
    // selector (or name), escaped for an attribute.
    wxRichTextStyleDefinition* style = doc->StyleSheet.FindStyle(ToSafeAttribute(ExtractStyleName(label)));
    if (!style)
        return;
    m_pCanvas->m_pEditor->ApplyStyle(style);
    m_pCanvas->m_pEditor->SetFocus();
}
