// The main frame's commands that format the text edited in place, the idle
// work that keeps the format choices and the status bar up to date, and the
// symbol dialog.
#include "mainframe/MainFrame.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/fontenum.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/richtext/richtextsymboldlg.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include "dialogs/Configuration.h"
#include "app/ZelvanApp.h"
#include "document/ZelvanDoc.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"
#include "foundation/ColorFunctions.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/StringFunctions.h"
#include "html/HtmlRichTextCtrl.h"
#include "platform/LockKeys.h"
#include "dialogs/CommandIds.h"

#include <cstdlib>

static_assert(ID_TEXT_STYLE_FIRST == CZelvanDoc::StyleMenuFirstId && ID_TEXT_STYLE_LAST == CZelvanDoc::StyleMenuLastId,
              "the Style submenu's ids are the range the frame answers");

namespace
{
// Sizes a user may type into the size box, in points.
constexpr long MinTypedFontSize = 1;
constexpr long MaxTypedFontSize = 999;
// The size the box shows for text without a size of its own.
constexpr int DefaultShownFontSize = 10;

const char* const NumLockIndicators[2] = {"", "NUM"};
const char* const CapsLockIndicators[2] = {"", "CAP"};

// The range the font and size operate on: the selection, else the one
// character at the caret.
wxRichTextRange TextFormatRangeAtCaret(wxRichTextCtrl* editor, long caret)
{
    if (editor->HasSelection())
        return editor->GetSelectionRange();
    return wxRichTextRange(caret, caret + 1);
}

// A choice follows the caret only while the user can see it and is not
// working in it.
bool TextFormatChoiceFollows(wxChoice* choice)
{
    return choice && choice->IsShownOnScreen() && wxWindow::FindFocus() != choice;
}

void TextFormatSelect(wxChoice* choice, int entry)
{
    if (entry != wxNOT_FOUND && entry != choice->GetSelection())
        choice->SetSelection(entry);
}
} // namespace

void CMainFrame::OnTextCommand(wxCommandEvent& event)
{
    // Handled by the canvas alone: the event must not climb back up here.
    if (m_pCanvas)
        m_pCanvas->GetEventHandler()->ProcessEventLocally(event);
}

void CMainFrame::OnUpdateTextCommand(wxUpdateUIEvent& event)
{
    if (m_pCanvas)
        m_pCanvas->GetEventHandler()->ProcessEventLocally(event);
    else
        event.Enable(false);
}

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

void CMainFrame::OnFormatStylesSelected(wxCommandEvent& event)
{
    event.Skip();
    if (!m_pCanvas || !m_pCanvas->InEditMode() || !m_pStyleChoice)
        return;
    const int entry = m_pStyleChoice->GetSelection();
    if (entry == wxNOT_FOUND)
        return;
    ApplyTextStyle(m_pStyleChoice->GetString(entry));
}

void CMainFrame::OnFormatFontSelected(wxCommandEvent& event)
{
    event.Skip();
    if (!m_pCanvas || !m_pCanvas->InEditMode() || !m_pFontChoice)
        return;
    const int entry = m_pFontChoice->GetSelection();
    if (entry == wxNOT_FOUND)
        return;
    const wxString face = m_pFontChoice->GetString(entry);
    if (face == _("< Display more, non web-safe fonts >"))
    {
        if (wxMessageBox(_("Are you sure you want to disable the option 'Display web-safe fonts only'?"),
                         "Orvelle", wxYES_NO | wxICON_QUESTION, nullptr) != wxYES)
            return;
        if (CZelvanApp* app = GetZelvanApp())
            app->WebSafeFonts = false;
        OpenConfiguration()->Write("/WebSafeFonts", false);
        m_pFontChoice->Clear();
        m_pFontChoice->Append(GetFontFaceChoices(wxFontEnumerator::GetFacenames(), false));
        m_pFontChoice->SetStringSelection("Arial");
        return;
    }

    wxRichTextCtrl* editor = m_pCanvas->m_pEditor;
    const wxRichTextRange range = TextFormatRangeAtCaret(editor, editor->GetCaretPosition());
    // The face goes in by name: a font object refuses a family that is not
    // installed here, and the web-safe families are offered all the same.
    wxRichTextAttr change;
    change.SetFontFaceName(face);
    change.SetFlags(wxTEXT_ATTR_FONT_FACE);
    editor->SetStyleEx(range, change, wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
}

void CMainFrame::OnFormatSizeSelected(wxCommandEvent& event)
{
    event.Skip();
    if (!m_pCanvas || !m_pCanvas->InEditMode() || !m_pSizeChoice)
        return;
    const int entry = m_pSizeChoice->GetSelection();
    if (entry == wxNOT_FOUND)
        return;
    const int points = std::atoi(m_pSizeChoice->GetString(entry).utf8_str());
    // Only the listed sizes are offered; anything else is not a size.
    if (points <= 0)
        return;
    ApplyFontSize(points);
}

void CMainFrame::OnFormatSizeEntered(wxCommandEvent&)
{
    // Typing goes on in the text.
    if (ApplyTypedFontSize())
        m_pCanvas->m_pEditor->SetFocus();
}

void CMainFrame::OnFormatSizeKillFocus(wxFocusEvent& event)
{
    event.Skip();
    // The focus is on its way elsewhere: a message waits until it is there.
    ApplyTypedFontSize(true);
}

bool CMainFrame::ApplyTypedFontSize(bool later)
{
    if (!m_pCanvas || !m_pCanvas->InEditMode() || !m_pSizeChoice)
        return false;
    long points = 0;
    const wxString typed = m_pSizeChoice->GetValue().Trim().Trim(false);
    if (typed.empty())
        return false;
    const int shown = FontSizeAtCaret();
    if (!typed.ToLong(&points) || points < MinTypedFontSize || points > MaxTypedFontSize)
    {
        // Sizes are whole points: the text and its style sheets keep no
        // fractions.
        m_pSizeChoice->ChangeValue(wxString::Format("%d", shown));
        const wxString message =
            wxString::Format(_("\"%s\" is not a font size. Type a whole number of points from %ld to %ld."), typed,
                             MinTypedFontSize, MaxTypedFontSize);
        auto tell = [this, message]() {
            wxMessageBox(message, _("Font Size"), wxOK | wxICON_INFORMATION, this);
        };
        if (later)
            CallAfter(tell);
        else
            tell();
        return false;
    }
    // Leaving the box without typing a new size is no edit.
    if (shown != points)
        ApplyFontSize(static_cast<int>(points));
    return true;
}

int CMainFrame::FontSizeAtCaret()
{
    wxRichTextCtrl* editor = m_pCanvas->m_pEditor;
    wxRichTextAttr style;
    editor->GetStyleForRange(TextFormatRangeAtCaret(editor, editor->GetCaretPosition()), style);
    return style.HasFontPointSize() ? style.GetFontSize() : DefaultShownFontSize;
}

void CMainFrame::ApplyFontSize(int points)
{
    wxRichTextCtrl* editor = m_pCanvas->m_pEditor;
    const wxRichTextRange range = TextFormatRangeAtCaret(editor, editor->GetCaretPosition());
    wxRichTextAttr change;
    change.SetFontPointSize(points);
    change.SetFlags(wxTEXT_ATTR_FONT_SIZE);
    editor->SetStyleEx(range, change, wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
}

void CMainFrame::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (!m_pCanvas)
        return;
    if (m_pCanvas->InEditMode())
        SynchronizeFormatChoices();
    UpdateStatusFields();
}

void CMainFrame::SynchronizeFormatChoices()
{
    wxRichTextCtrl* editor = m_pCanvas->m_pEditor;
    const long caret = editor->GetCaretPosition();

    if (TextFormatChoiceFollows(m_pFontChoice))
    {
        const long at = caret == -1 ? editor->GetLastPosition() - 1 : caret;
        wxRichTextAttr style;
        editor->GetStyleForRange(TextFormatRangeAtCaret(editor, at), style);
        if (style.HasFontFaceName())
            TextFormatSelect(m_pFontChoice, m_pFontChoice->FindString(style.GetFontFaceName(), false));
    }

    if (TextFormatChoiceFollows(m_pSizeChoice))
    {
        wxRichTextAttr style;
        editor->GetStyleForRange(TextFormatRangeAtCaret(editor, caret), style);
        const int points = style.HasFontPointSize() ? style.GetFontSize() : DefaultShownFontSize;
        const wxString size = wxString::Format("%d", points);
        const int entry = m_pSizeChoice->FindString(size, false);
        if (entry != wxNOT_FOUND)
            TextFormatSelect(m_pSizeChoice, entry);
        else if (m_pSizeChoice->GetValue() != size)
            m_pSizeChoice->ChangeValue(size); // a size that was typed
    }

    if (TextFormatChoiceFollows(m_pStyleChoice))
    {
        wxRichTextAttr style;
        editor->GetStyle(editor->GetAdjustedCaretPosition(caret), style);
        const wxString caretName = FromSafeAttribute(style.GetCharacterStyleName());
        const int selected = m_pStyleChoice->GetSelection();
        const wxString currentName =
            selected == wxNOT_FOUND ? wxString() : ExtractStyleName(m_pStyleChoice->GetString(selected));
        if (!caretName.empty() && caretName != currentName)
        {
            int found = m_pStyleChoice->FindString(caretName, false);
            static const char* const headings[] = {"h1", "h2", "h3", "h4", "h5", "h6"};
            bool heading = false;
            for (const char* name : headings)
                heading = heading || caretName == name;
            if (found == wxNOT_FOUND && heading)
            {
                // A heading style's entry is its name followed by "<hN>".
                const wxString selector = wxString::Format("<%s>", caretName);
                for (unsigned int i = 0; i < m_pStyleChoice->GetCount(); ++i)
                {
                    if (m_pStyleChoice->GetString(i).Contains(selector))
                        found = static_cast<int>(i);
                }
            }
            TextFormatSelect(m_pStyleChoice, found);
        }
        else if (caretName.empty() && selected != 0)
            m_pStyleChoice->SetSelection(0);
    }
}

void CMainFrame::UpdateStatusFields()
{
    wxStatusBar* status = GetStatusBar();
    if (!status)
        return;
    // A changed field repaints itself with the rest of the window; an
    // unchanged one is not set again (the status line skips equal texts).
    // The inspector empties the first field when a row's help goes away.
    if (status->GetStatusText(0).empty())
        status->SetStatusText(_("Ready"), 0);
    if (status->GetFieldsCount() != 6)
        return;
    status->SetStatusText(m_pCanvas->GetCurrentID(), 1);
    const wxSize size = m_pCanvas->GetCurrentSize();
    status->SetStatusText(size.x == -1 ? wxString(" ") : wxString::Format("w:%d h:%d", size.x, size.y), 2);
    const wxPoint position = m_pCanvas->GetCurrentPos();
    status->SetStatusText(wxString::Format("x:%d , y:%d", position.x, position.y), 3);
    status->SetStatusText(NumLockIndicators[CLockKeys::IsNumLockOn() ? 1 : 0], 4);
    status->SetStatusText(CapsLockIndicators[CLockKeys::IsCapsLockOn() ? 1 : 0], 5);
}

void CMainFrame::OnInsertSymbol(wxCommandEvent&)
{
    if (!m_pCanvas || !m_pCanvas->InEditMode())
        return;
    wxRichTextCtrl* editor = m_pCanvas->m_pEditor;
    wxRichTextAttr style;
    style.SetFlags(wxTEXT_ATTR_FONT);
    editor->GetStyle(editor->GetInsertionPoint(), style);
    wxString normalFont;
    if (style.HasFont() && style.GetFont().IsOk())
        normalFont = style.GetFontFaceName();

    wxSymbolPickerDialog dialog("*", wxEmptyString, normalFont, this, wxID_ANY, _("Symbols"), wxDefaultPosition,
                                wxSize(400, 300), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    if (dialog.ShowModal() != wxID_OK || !dialog.HasSelection())
        return;
    const long at = editor->GetInsertionPoint();
    editor->WriteText(dialog.GetSymbol());
    if (!dialog.GetFontName().empty())
    {
        // Only the inserted character shows in the symbol font.
        style.SetFontFaceName(dialog.GetFontName());
        editor->SetStyle(at, at + 1, style);
    }
}
