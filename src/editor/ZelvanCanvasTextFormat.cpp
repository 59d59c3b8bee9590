// The Format commands on the text edited in place: fonts, lists, indents,
// line spacing, character styles, alignment, colours and removing
// formatting; and growing the edited object to its text.
#include "editor/ZelvanCanvas.h"

#include <wx/colordlg.h>
#include <wx/settings.h>
#include <wx/textdlg.h>
#include <wx/richtext/richtextformatdlg.h>
#include <wx/spinbutt.h>

#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "document/ZelvanPage.h"
#include "document/ZelvanPageItem.h"
#include "editor/ZelvanView.h"
#include "foundation/Geometry.h"
#include "html/HtmlRichTextCtrl.h"
#include "objects/text/WebTable.h"
#include "objects/text/WebText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

namespace
{
// The font page sizes its size arrows half as wide as the size box is
// high, narrower than GTK draws a spin button (it warns while measuring):
// they get the width GTK asks for.
void TextFormatFitSpinButtons(wxWindow* window)
{
    // Set for spin buttons directly in this window. Deeper windows keep their own flag and are
    // laid out in their own call, before this window is.
    bool resized = false;
    for (wxWindow* child : window->GetChildren())
    {
        if (auto* arrows = wxDynamicCast(child, wxSpinButton))
        {
            const wxSize best = arrows->GetBestSize();
            // Too small a minimum or too small a current size is reason enough. The minimum is
            // what gets raised, since a sizer would otherwise hand out the narrow width again.
            // With a best size of 40 by 20 and arrows now 12 by 24, the new minimum is 40 by 24.
            if (arrows->GetMinSize().x < best.x || arrows->GetSize().x < best.x)
            {
                arrows->SetMinSize(wxSize(best.x, std::max(best.y, arrows->GetSize().y)));
                resized = true;
            }
        }
        TextFormatFitSpinButtons(child);
    }
    if (resized && window->GetSizer())
        window->Layout();
    // Wider arrows can make the whole dialog need more room, so the top window is fitted to its
    // contents and its minimum size is set anew.
    if (resized)
        if (wxWindow* top = wxGetTopLevelParent(window); top && top->GetSizer())
            top->GetSizer()->SetSizeHints(top);
}

// The bindings for the editor's own events match this id, so an editor created with another one
// would not reach them.
constexpr int TextFormatEditorId = 1444;
// Style-setting flags: with undo, optimised, characters only.
constexpr int TextFormatCharacterFlags =
    wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_OPTIMIZE | wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY;

// Line spacing in tenths of a line of the items 12282 to 12291.
const int TextFormatLineSpacings[] = {2, 4, 6, 8, 10, 11, 12, 14, 15, 20};

// With nothing selected, selects the one character left of the caret.
void TextFormatSelectAtCaret(CHtmlRichTextCtrl* editor)
{
    if (editor->HasSelection())
        return;
    // The caret position is that of the character before it, and -1 at the start of the text.
    // There nothing gets selected, so callers must test HasSelection again. A caret at 4 selects 4
    // to 5, which is character 4 alone, as the end is exclusive.
    const long caret = editor->GetCaretPosition();
    if (caret >= 0)
        editor->SetSelection(caret, caret + 1);
}

// The selection, else the whole text.
wxRichTextRange TextFormatSelectionOrAll(CHtmlRichTextCtrl* editor)
{
    if (editor->HasSelection())
        return editor->GetSelectionRange();
    // The end is one past the last position, the same convention GetSelectionRange follows, so
    // callers can use either range alike.
    return wxRichTextRange(0, editor->GetLastPosition() + 1);
}

// The effects the font page shows as boxes.
constexpr int TextFormatEffectBoxes = wxTEXT_ATTR_EFFECT_STRIKETHROUGH | wxTEXT_ATTR_EFFECT_CAPITALS |
                                      wxTEXT_ATTR_EFFECT_SMALL_CAPITALS | wxTEXT_ATTR_EFFECT_SUPERSCRIPT |
                                      wxTEXT_ATTR_EFFECT_SUBSCRIPT;

// The effects that some run of the range has on.
int TextFormatEffectsOn(CHtmlRichTextCtrl* editor, const wxRichTextRange& range)
{
    int on = 0;
    // Walks the container that has the focus, paragraph by paragraph and run by run, and gathers
    // the effect bits of the runs that touch the range.
    for (wxRichTextObject* node : editor->GetFocusObject()->GetChildren())
    {
        auto* paragraph = wxDynamicCast(node, wxRichTextParagraph);
        if (!paragraph || paragraph->GetRange().IsOutside(range))
            continue;
        for (wxRichTextObject* run : paragraph->GetChildren())
        {
            if (run->GetRange().IsOutside(range))
                continue;
            // Merged with the paragraph's attributes, so that an effect set on the paragraph
            // counts for a run that does not set it itself.
            const wxRichTextAttr attributes = paragraph->GetCombinedAttributes(run->GetAttributes());
            // An effect is on when both its value bit and its flag bit are set; a flag bit without
            // the value bit means explicitly off. Flags for strikethrough and capitals with only
            // the capitals value add capitals alone.
            if (attributes.HasTextEffects())
                on |= attributes.GetTextEffects() & attributes.GetTextEffectFlags();
        }
    }
    return on;
}

// The range's attributes leave an effect out both where its runs differ
// and where none has it, and the font page shows both as undecided, so
// that a first click on the box only decides "off". An effect no run has
// is given as off; the effects so settled are returned.
int TextFormatSettleEffects(CHtmlRichTextCtrl* editor, const wxRichTextRange& range, wxRichTextAttr& attributes)
{
    const int known = attributes.HasTextEffects() ? attributes.GetTextEffectFlags() : 0;
    // What remains are the box effects that are neither known nor on anywhere. If strikethrough is
    // known and some run is superscript, then capitals, small capitals and subscript are settled,
    // while superscript stays undecided because the runs differ.
    const int settled = TextFormatEffectBoxes & ~known & ~TextFormatEffectsOn(editor, range);
    if (settled == 0)
        return 0;
    attributes.SetTextEffectFlags(known | settled);
    // With the flag bits set above, clearing the value bits is what says "off". The bits of
    // effects already known are kept.
    attributes.SetTextEffects((attributes.HasTextEffects() ? attributes.GetTextEffects() : 0) & ~settled);
    return settled;
}

// An effect settled as off and left off is no choice: it is not applied.
void TextFormatUnsettleEffects(int settled, wxRichTextAttr& attributes)
{
    if (settled == 0 || !attributes.HasTextEffects())
        return;
    // A settled effect that now has its value bit was switched on by the user and stays. With
    // capitals and subscript settled and subscript ticked, only capitals loses its flag, so
    // applying the attributes leaves capitals alone.
    const int unchanged = settled & ~attributes.GetTextEffects();
    attributes.SetTextEffectFlags(attributes.GetTextEffectFlags() & ~unchanged);
    // With no effect left to decide, the attribute as a whole is taken out, so that applying the
    // rest does not touch effects.
    if (attributes.GetTextEffectFlags() == 0)
        attributes.RemoveFlag(wxTEXT_ATTR_EFFECTS);
}

// A character style name left on the selected runs would give them the
// style's colours again when the site's style sheet is rebuilt.
void TextFormatDropStyleName(CHtmlRichTextCtrl* editor)
{
    if (!editor->HasSelection())
        return;
    wxRichTextAttr name;
    // The remove flag below takes away the attributes that are set here. The name only has to be
    // present; its text does not matter.
    name.SetCharacterStyleName(wxT("-"));
    // Runs without the undo flag, so the removal adds no undo step of its own to the command that
    // called it.
    editor->SetStyleEx(editor->GetSelectionRange(), name,
                       wxRICHTEXT_SETSTYLE_REMOVE | wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
}

// The text entered for a custom line spacing, in tenths of a line: its
// leading decimal number times ten, truncated; 0 for text that starts with
// no number or a number no spacing can have.
int TextFormatParseLineSpacing(const wxString& text)
{
    std::istringstream stream(std::string(text.utf8_str()));
    // The classic locale makes the point the decimal sign whatever the user's settings are. "1.25
    // lines" gives 12, and "1,5" gives 10, because reading stops at the comma.
    stream.imbue(std::locale::classic());
    double value = 0;
    if (!(stream >> value))
        return 0;
    const double tenths = value * 10;
    // Checked before the cast, since converting a double that does not fit into an int is
    // undefined in C++.
    if (!std::isfinite(tenths) || tenths >= static_cast<double>(std::numeric_limits<int>::max()) ||
        tenths <= static_cast<double>(std::numeric_limits<int>::min()))
        return 0;
    return static_cast<int>(tenths);
}
} // namespace

void CZelvanCanvas::BindTextCommands()
{
    Bind(wxEVT_KILLEDITFOCUS, &CZelvanCanvas::OnKillEditFocus, this, TextFormatEditorId);
    Bind(wxEVT_TEXT, &CZelvanCanvas::OnRichTextUpdate, this, TextFormatEditorId);
    // Idle time is when the editor is put back over its text after changes that send no text
    // event, such as a scrolled page.
    Bind(wxEVT_IDLE, &CZelvanCanvas::OnIdle, this);

    struct Command
    {
        int id;
        void (CZelvanCanvas::*handler)(wxCommandEvent&);
        void (CZelvanCanvas::*update)(wxUpdateUIEvent&);
    };
    const Command commands[] = {
        {12148, &CZelvanCanvas::OnFormatFonts, &CZelvanCanvas::OnUpdateFormatFonts},
        {12273, &CZelvanCanvas::OnFormatUnorderedList, nullptr},
        {12274, &CZelvanCanvas::OnFormatOrderedList, nullptr},
        {12275, &CZelvanCanvas::OnFormatBulletsAndNumbering, nullptr},
        {12276, &CZelvanCanvas::OnFormatIncreaseIndent, nullptr},
        {12277, &CZelvanCanvas::OnFormatDecreaseIndent, &CZelvanCanvas::OnUpdateFormatFonts},
        {12167, &CZelvanCanvas::OnFormatBold, &CZelvanCanvas::OnUpdateFormatBold},
        {12168, &CZelvanCanvas::OnFormatItalic, &CZelvanCanvas::OnUpdateFormatItalic},
        {12169, &CZelvanCanvas::OnFormatUnderline, &CZelvanCanvas::OnUpdateFormatUnderline},
        {12210, &CZelvanCanvas::OnFormatStrikethrough, &CZelvanCanvas::OnUpdateFormatStrikethrough},
        {12212, &CZelvanCanvas::OnFormatSuperscript, &CZelvanCanvas::OnUpdateFormatSuperscript},
        {12211, &CZelvanCanvas::OnFormatSubscript, &CZelvanCanvas::OnUpdateFormatSubscript},
        {12171, &CZelvanCanvas::OnFormatLeft, &CZelvanCanvas::OnUpdateFormatLeft},
        {12172, &CZelvanCanvas::OnFormatCenter, &CZelvanCanvas::OnUpdateFormatCenter},
        {12173, &CZelvanCanvas::OnFormatRight, &CZelvanCanvas::OnUpdateFormatRight},
        {12213, &CZelvanCanvas::OnFormatJustify, &CZelvanCanvas::OnUpdateFormatJustify},
        {12170, &CZelvanCanvas::OnFormatTextColor, &CZelvanCanvas::OnUpdateFormatColor},
        {12194, &CZelvanCanvas::OnFormatBackgroundColor, &CZelvanCanvas::OnUpdateFormatBackgroundColor},
        {12278, &CZelvanCanvas::OnFormatClearListFormatting, &CZelvanCanvas::OnUpdateRemoveFormatting},
        {12204, &CZelvanCanvas::OnFormatRemoveFormatting, &CZelvanCanvas::OnUpdateRemoveFormatting},
        {12229, &CZelvanCanvas::OnFormatRemoveLink, &CZelvanCanvas::OnUpdateFormatRemoveLink},
        {18100, &CZelvanCanvas::OnInsertLink, &CZelvanCanvas::OnUpdateInsertLink},
        {12208, &CZelvanCanvas::OnFormatStyles, &CZelvanCanvas::OnUpdateFormatStyles},
    };
    for (const Command& command : commands)
    {
        Bind(wxEVT_MENU, command.handler, this, command.id);
        // Rows without an update handler leave the item's state alone; the handlers of those rows
        // that change text test for edit mode themselves.
        if (command.update)
            Bind(wxEVT_UPDATE_UI, command.update, this, command.id);
    }
    // One handler serves the ten fixed spacings and the custom one, and tells them apart by the
    // event's id.
    Bind(wxEVT_MENU, &CZelvanCanvas::OnFormatLineSpacing, this, 12282, 12292);
    Bind(wxEVT_UPDATE_UI, &CZelvanCanvas::OnUpdateFormatFonts, this, 12282, 12292);
    // The format toolbar's style, font and size choices.
    Bind(wxEVT_UPDATE_UI, &CZelvanCanvas::OnUpdateFormatFonts, this, 12147);
    Bind(wxEVT_UPDATE_UI, &CZelvanCanvas::OnUpdateFormatFonts, this, 12149, 12150);
}

void CZelvanCanvas::OnRichTextUpdate(wxCommandEvent& event)
{
    TextObjectLayoutUpdate();
    // Called here as well because the layout update returns early when the object is already tall
    // enough, and typing may still have scrolled the editor.
    KeepTextEditorInView();
    event.Skip();
}

// Makes the edited object taller when its text no longer fits, then places the editor over the new
// area. It only grows the object; deleting text does not make it smaller here. Editors of fixed
// size are left alone.
void CZelvanCanvas::TextObjectLayoutUpdate()
{
    if (!InEditMode() || m_pEditor->m_bFixedSize || !m_pView)
        return;
    CZelvanObject* owner = m_pEditor->m_pObject;
    if (!owner)
        return;
    // Table cells carry their padding in the cell; other text has none.
    const int padding = 0;
    const int border = owner->BorderWidth;
    const int need = 2 * padding + m_pEditor->GetVirtualSize().GetHeight() + 2 * border;
    // An object exactly as high as needed still grows. With a border of 1 and text 50 high the
    // need is 52: a height of 52 becomes 54, and at 54 the same text causes no further change.
    if (owner->Rect.height > need)
        return;
    wxRect rect = owner->Rect;
    rect.height = need + 2;
    owner->MoveTo(rect, m_pView);
    // The editor lies inside the border and padding from now on.
    if (m_pPlacedEditor != m_pEditor)
    {
        // Marks the editor as already placed, with its present scroll. Otherwise
        // KeepTextEditorInView would treat it as first seen and overwrite the inset set below with
        // one measured from the editor's old place.
        m_pPlacedEditor = m_pEditor;
        m_nPlacedEditorScroll = CWebText::EditorScrolled(m_pEditor);
    }
    m_ptTextEditorInset = wxPoint(padding + border, padding + border);
    KeepTextEditorInView();
}

// Lays a growing editor over its text on the page. The first call for an editor records its inset
// within the object; later calls turn a scroll of the editor's own text into a scroll of the page.
// Each call ends by placing the editor anew, so it can be repeated at any time.
void CZelvanCanvas::KeepTextEditorInView()
{
    if (!InEditMode() || m_pEditor->m_bFixedSize || !m_pView || !m_pEditor->m_pObject)
        return;
    const int scrolled = CWebText::EditorScrolled(m_pEditor);
    // A function rather than a value, because the object's place in the window changes when the
    // page is scrolled further down.
    const auto objectArea = [this]() {
        wxRect rect = m_pEditor->m_pObject->Rect;
        NormalizeRect(rect);
        m_pView->DocToClient(rect);
        return rect;
    };
    if (m_pPlacedEditor != m_pEditor)
    {
        // First seen: the editor lies where it was opened.
        const wxRect object = objectArea();
        const wxRect editor = m_pEditor->GetRect();
        m_pPlacedEditor = m_pEditor;
        // Taking off the editor's own scroll gives the top of the whole text, not of the part in
        // view. An editor at 125 scrolled by 20 has its text top at 105; with the object at 100
        // the inset is 5.
        m_ptTextEditorInset = wxPoint(editor.x - object.x, editor.y - scrolled - object.y);
    }
    else if (scrolled != m_nPlacedEditorScroll)
    {
        int canvasUnit = 0;
        GetScrollPixelsPerUnit(nullptr, &canvasUnit);
        // A scroll unit of zero means the canvas does not scroll vertically, and the division
        // below needs a real unit.
        if (canvasUnit > 0)
        {
            const int by = scrolled - m_nPlacedEditorScroll;
            // Whole units only: down rounds towards zero, up rounds away from it, so that text
            // reached above is not left partly hidden. With a unit of 10, a change of 25 scrolls
            // down 2 units and one of -25 scrolls up 3. The -1 leaves the horizontal position as
            // it is.
            Scroll(-1, GetViewStart().y + (by >= 0 ? by / canvasUnit : -((-by + canvasUnit - 1) / canvasUnit)));
            UpdateRulers();
        }
    }
    // Measured after any scrolling above, which has moved the object within the window.
    const wxRect object = objectArea();
    const wxPoint inset = m_ptTextEditorInset;
    // The inset counts on both sides: an object 200 wide with an inset of 3 leaves 200 - 1 - 6 =
    // 193.
    const wxRect area(object.x + inset.x, object.y + inset.y, object.width - 1 - 2 * inset.x,
                      object.height - 1 - 2 * inset.y);
    CWebText::PlaceEditor(m_pEditor, area, GetClientSize());
    // Read again after placing, as the next call compares with this value. A scroll caused by the
    // placing itself must not be taken for one made in the text, or the page would move again.
    m_nPlacedEditorScroll = CWebText::EditorScrolled(m_pEditor);
}

void CZelvanCanvas::OnIdle(wxIdleEvent& event)
{
    KeepTextEditorInView();
    event.Skip();
}

void CZelvanCanvas::OnFormatFonts(wxCommandEvent&)
{
    if (!InEditMode())
        return;
    // Fixed once, so the attributes shown in the dialog and those applied afterwards concern the
    // same text.
    const wxRichTextRange range = TextFormatSelectionOrAll(m_pEditor);
    wxRichTextFormattingDialog dialog(wxRICHTEXT_FORMAT_FONT, this, _("Formatting"));
    TextFormatFitSpinButtons(&dialog);
    dialog.GetStyle(m_pEditor, range);
    // Has to come between reading the style and showing the dialog, as the boxes are filled from
    // these attributes when it opens.
    const int settled = TextFormatSettleEffects(m_pEditor, range, dialog.GetAttributes());
    // Edit mode is tested again because events are handled while the dialog is open and the edit
    // may have ended meanwhile.
    if (dialog.ShowModal() != wxID_OK || !InEditMode())
        return;
    TextFormatUnsettleEffects(settled, dialog.GetAttributes());
    m_pEditor->SetStyleEx(range, dialog.GetAttributes(), TextFormatCharacterFlags);
    TextFormatDropStyleName(m_pEditor);
    TextObjectLayoutUpdate();
}

void CZelvanCanvas::OnFormatUnorderedList(wxCommandEvent&)
{
    if (!InEditMode())
        return;
    TextFormatSelectAtCaret(m_pEditor);
    // Still nothing selected when the caret was at the start of the text; the command then does
    // nothing.
    if (!m_pEditor->HasSelection())
        return;
    // The list style of the site's sheet, under the untranslated name the
    // sheet gives it and the text stores.
    m_pEditor->SetListStyle(m_pEditor->GetSelectionRange(), "Bullet List", wxRICHTEXT_SETSTYLE_WITH_UNDO, 1, -1);
    TextObjectLayoutUpdate();
}

void CZelvanCanvas::OnFormatOrderedList(wxCommandEvent&)
{
    if (!InEditMode())
        return;
    TextFormatSelectAtCaret(m_pEditor);
    if (!m_pEditor->HasSelection())
        return;
    // Unlike bullets, numbers depend on the items before them, so the items are numbered afresh,
    // counting from 1. The -1 lets the present indentation decide the list level.
    m_pEditor->SetListStyle(m_pEditor->GetSelectionRange(), "Numbered List",
                            wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_RENUMBER, 1, -1);
    TextObjectLayoutUpdate();
}

void CZelvanCanvas::OnFormatBulletsAndNumbering(wxCommandEvent&) {}

void CZelvanCanvas::OnFormatClearListFormatting(wxCommandEvent&)
{
    // Works on a selection only; the character at the caret is not taken instead, as it is when a
    // list is made.
    if (InEditMode() && m_pEditor->HasSelection())
        m_pEditor->ClearListStyle(m_pEditor->GetSelectionRange(), wxRICHTEXT_SETSTYLE_WITH_UNDO);
}

namespace
{
// The paragraph attributes at the insertion point and the range a
// paragraph command changes: the selection, else the empty range at the
// insertion point (its paragraph). False when the attributes cannot be read.
bool TextFormatParagraphAtCaret(CHtmlRichTextCtrl* editor, wxRichTextAttr& attributes, wxRichTextRange& range)
{
    attributes.SetFlags(wxTEXT_ATTR_LEFT_INDENT);
    // The attributes come from the insertion point even when there is a selection. Paragraphs of
    // different indents in one selection therefore all end up with the same value.
    const long at = editor->GetInsertionPoint();
    if (!editor->GetStyle(at, attributes))
        return false;
    range = editor->HasSelection() ? editor->GetSelectionRange() : wxRichTextRange(at, at);
    return true;
}
} // namespace

void CZelvanCanvas::OnFormatIncreaseIndent(wxCommandEvent&)
{
    wxRichTextAttr attributes;
    wxRichTextRange range;
    if (!InEditMode() || !TextFormatParagraphAtCaret(m_pEditor, attributes, range))
        return;
    // Indents are in tenths of a millimetre, so one step is 10 mm. The second argument gives the
    // lines after the first no extra indent.
    attributes.SetLeftIndent(attributes.GetLeftIndent() + 100, 0);
    // The attributes read hold more than the indent. Narrowing the flags keeps the font and the
    // rest of the caret's style from being applied to the whole range.
    attributes.SetFlags(wxTEXT_ATTR_LEFT_INDENT);
    m_pEditor->SetStyle(range, attributes);
}

void CZelvanCanvas::OnFormatDecreaseIndent(wxCommandEvent&)
{
    wxRichTextAttr attributes;
    wxRichTextRange range;
    if (!InEditMode() || !TextFormatParagraphAtCaret(m_pEditor, attributes, range))
        return;
    // Already at the margin: returning here avoids applying a style that changes nothing.
    if (attributes.GetLeftIndent() <= 0)
        return;
    // An indent of 250 becomes 150, and one of 60 stops at 0 instead of going negative.
    attributes.SetLeftIndent(std::max(attributes.GetLeftIndent() - 100, 0L), 0);
    attributes.SetFlags(wxTEXT_ATTR_LEFT_INDENT);
    m_pEditor->SetStyle(range, attributes);
}

void CZelvanCanvas::OnFormatLineSpacing(wxCommandEvent& event)
{
    wxRichTextAttr attributes;
    wxRichTextRange range;
    if (!InEditMode() || !TextFormatParagraphAtCaret(m_pEditor, attributes, range))
        return;
    const int id = event.GetId();
    // Starts from the present spacing, so a cancelled or empty prompt for the custom value leaves
    // the spacing as it was.
    int spacing = attributes.GetLineSpacing();
    if (id >= 12282 && id <= 12291)
    {
        // The id is the index into the table, so the ids and the table's ten entries must stay in
        // step. Item 12286 picks entry 4, which is 10, a single line.
        spacing = TextFormatLineSpacings[id - 12282];
    }
    else if (id == 12292)
    {
        const wxString answer = wxGetTextFromUser(_("Line spacing:"), _("Set Line Spacing"), "1.0", this);
        if (!answer.empty())
            spacing = TextFormatParseLineSpacing(answer);
        // The prompt is modal too, so the edit may have ended before the answer arrives.
        if (!InEditMode())
            return;
    }
    else
    {
        return;
    }
    attributes.SetFlags(wxTEXT_ATTR_LINE_SPACING);
    attributes.SetLineSpacing(spacing);
    m_pEditor->SetStyle(range, attributes);
}

void CZelvanCanvas::OnFormatBold(wxCommandEvent&)
{
    if (!InEditMode())
        return;
    m_pEditor->ApplyBoldToSelection();
    // Bold text is wider and may wrap onto more lines, so the object is given the chance to grow.
    TextObjectLayoutUpdate();
}

void CZelvanCanvas::OnFormatItalic(wxCommandEvent&)
{
    if (!InEditMode())
        return;
    m_pEditor->ApplyItalicToSelection();
    TextObjectLayoutUpdate();
}

void CZelvanCanvas::OnFormatUnderline(wxCommandEvent&)
{
    if (!InEditMode())
        return;
    m_pEditor->ApplyUnderlineToSelection();
    TextObjectLayoutUpdate();
}

void CZelvanCanvas::OnFormatStrikethrough(wxCommandEvent&)
{
    // A line through the text changes neither its width nor its height, so no layout update is
    // needed.
    if (InEditMode())
        m_pEditor->ApplyStyleToSelection(wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
}

void CZelvanCanvas::OnFormatSuperscript(wxCommandEvent&)
{
    if (!InEditMode())
        return;
    m_pEditor->ApplyStyleToSelection(wxTEXT_ATTR_EFFECT_SUPERSCRIPT);
    // Raised text can change the height of its line, and with it the height the object needs.
    TextObjectLayoutUpdate();
}

void CZelvanCanvas::OnFormatSubscript(wxCommandEvent&)
{
    if (!InEditMode())
        return;
    m_pEditor->ApplyStyleToSelection(wxTEXT_ATTR_EFFECT_SUBSCRIPT);
    TextObjectLayoutUpdate();
}

void CZelvanCanvas::OnFormatLeft(wxCommandEvent&)
{
    // Alignment moves lines sideways without changing how they wrap, so the object's height is not
    // looked at.
    if (InEditMode())
        m_pEditor->ApplyAlignmentToSelection(wxTEXT_ALIGNMENT_LEFT);
}

void CZelvanCanvas::OnFormatCenter(wxCommandEvent&)
{
    if (InEditMode())
        m_pEditor->ApplyAlignmentToSelection(wxTEXT_ALIGNMENT_CENTRE);
}

void CZelvanCanvas::OnFormatRight(wxCommandEvent&)
{
    if (InEditMode())
        m_pEditor->ApplyAlignmentToSelection(wxTEXT_ALIGNMENT_RIGHT);
}

void CZelvanCanvas::OnFormatJustify(wxCommandEvent&)
{
    if (InEditMode())
        m_pEditor->ApplyAlignmentToSelection(wxTEXT_ALIGNMENT_JUSTIFIED);
}

void CZelvanCanvas::OnUpdateFormatBold(wxUpdateUIEvent& event)
{
    event.Enable(InEditMode());
    // The editor is asked only in edit mode; outside it the item is both disabled and unchecked.
    // The other style and alignment items follow the same pattern.
    event.Check(InEditMode() && m_pEditor->IsSelectionBold());
}

void CZelvanCanvas::OnUpdateFormatItalic(wxUpdateUIEvent& event)
{
    event.Enable(InEditMode());
    event.Check(InEditMode() && m_pEditor->IsSelectionItalics());
}

void CZelvanCanvas::OnUpdateFormatUnderline(wxUpdateUIEvent& event)
{
    event.Enable(InEditMode());
    event.Check(InEditMode() && m_pEditor->IsSelectionUnderlined());
}

void CZelvanCanvas::OnUpdateFormatStrikethrough(wxUpdateUIEvent& event)
{
    event.Enable(InEditMode());
    event.Check(InEditMode() && m_pEditor->IsSelectionStyle(wxTEXT_ATTR_EFFECT_STRIKETHROUGH));
}

void CZelvanCanvas::OnUpdateFormatSuperscript(wxUpdateUIEvent& event)
{
    event.Enable(InEditMode());
    event.Check(InEditMode() && m_pEditor->IsSelectionStyle(wxTEXT_ATTR_EFFECT_SUPERSCRIPT));
}

void CZelvanCanvas::OnUpdateFormatSubscript(wxUpdateUIEvent& event)
{
    event.Enable(InEditMode());
    event.Check(InEditMode() && m_pEditor->IsSelectionStyle(wxTEXT_ATTR_EFFECT_SUBSCRIPT));
}

void CZelvanCanvas::OnUpdateFormatLeft(wxUpdateUIEvent& event)
{
    event.Enable(InEditMode());
    event.Check(InEditMode() && m_pEditor->IsSelectionAligned(wxTEXT_ALIGNMENT_LEFT));
}

void CZelvanCanvas::OnUpdateFormatCenter(wxUpdateUIEvent& event)
{
    event.Enable(InEditMode());
    event.Check(InEditMode() && m_pEditor->IsSelectionAligned(wxTEXT_ALIGNMENT_CENTRE));
}

void CZelvanCanvas::OnUpdateFormatRight(wxUpdateUIEvent& event)
{
    event.Enable(InEditMode());
    event.Check(InEditMode() && m_pEditor->IsSelectionAligned(wxTEXT_ALIGNMENT_RIGHT));
}

void CZelvanCanvas::OnUpdateFormatJustify(wxUpdateUIEvent& event)
{
    event.Enable(InEditMode());
    event.Check(InEditMode() && m_pEditor->IsSelectionAligned(wxTEXT_ALIGNMENT_JUSTIFIED));
}

void CZelvanCanvas::OnUpdateFormatColor(wxUpdateUIEvent& event)
{
    event.Enable(InEditMode());
}

void CZelvanCanvas::OnUpdateFormatBackgroundColor(wxUpdateUIEvent& event)
{
    event.Enable(InEditMode());
}

void CZelvanCanvas::OnUpdateRemoveFormatting(wxUpdateUIEvent& event)
{
    event.Enable(InEditMode());
}

void CZelvanCanvas::OnUpdateFormatFonts(wxUpdateUIEvent& event)
{
    const int id = event.GetId();
    // The line spacing items stay off while a single table is selected, even when one of its cells
    // is being edited. The other ids sharing this handler depend on edit mode alone.
    if (id >= 12282 && id <= 12292 && IsRuntimeClassSelected(wxCLASSINFO(CWebTable)))
    {
        event.Enable(false);
        return;
    }
    event.Enable(InEditMode());
}

wxColour CZelvanCanvas::GetTextColor()
{
    if (InEditMode())
    {
        const wxColour colour = m_pEditor->GetTextColour();
        if (colour.IsOk())
            return colour;
    }
    // Black stands in when no text is edited or the editor has no valid colour, so the colour
    // dialog has a usable start.
    return wxColour(0, 0, 0);
}

wxColour CZelvanCanvas::GetBackgroundColor()
{
    if (InEditMode())
    {
        const wxColour colour = m_pEditor->GetBackgroundColour();
        if (colour.IsOk())
            return colour;
    }
    return wxColour(255, 255, 255);
}

void CZelvanCanvas::SetTextColor(const wxColour& colour)
{
    if (!InEditMode())
        return;
    m_pEditor->ApplyTextColourToSelection(colour);
    // Adding the colour to the site's custom colours lets the colour dialog offer it the next time
    // it opens.
    if (CZelvanDoc* doc = GetDocument())
        doc->AddCustomColor(colour);
    // Done after the colour is applied, so that a later rebuild of the style sheet does not bring
    // the style's colour back over it.
    TextFormatDropStyleName(m_pEditor);
}

void CZelvanCanvas::SetBackgroundColor(const wxColour& colour)
{
    if (!InEditMode())
        return;
    m_pEditor->ApplyBackgroundColourToSelection(colour);
    if (CZelvanDoc* doc = GetDocument())
        doc->AddCustomColor(colour);
    TextFormatDropStyleName(m_pEditor);
}

namespace
{
// The colour dialog of the text and background colour commands: the
// current colour and the site's custom colours; an invalid colour when it
// is cancelled.
wxColour TextFormatPickColour(wxWindow* parent, CZelvanDoc* doc, const wxColour& current, const wxString& title)
{
    wxColourData data;
    data.SetColour(current);
    if (doc)
        doc->GetCustomColors(data);
    wxColourDialog dialog(parent, &data);
    dialog.SetTitle(title);
    dialog.Centre();
    // Cancelling is reported as an invalid colour, which callers recognise with IsOk and then
    // leave the text unchanged.
    if (dialog.ShowModal() != wxID_OK)
        return wxColour();
    return dialog.GetColourData().GetColour();
}
} // namespace

void CZelvanCanvas::OnFormatTextColor(wxCommandEvent&)
{
    if (!InEditMode())
        return;
    const wxColour colour = TextFormatPickColour(this, GetDocument(), GetTextColor(), _("Choose the text color"));
    // SetTextColor tests edit mode itself, which covers an edit that ended while the dialog was
    // open.
    if (colour.IsOk())
        SetTextColor(colour);
}

void CZelvanCanvas::OnFormatBackgroundColor(wxCommandEvent&)
{
    if (!InEditMode())
        return;
    const wxColour colour =
        TextFormatPickColour(this, GetDocument(), GetBackgroundColor(), _("Choose the background color"));
    if (colour.IsOk())
        SetBackgroundColor(colour);
}

void CZelvanCanvas::OnFormatRemoveFormatting(wxCommandEvent&)
{
    if (!InEditMode())
        return;
    const wxRichTextRange range = TextFormatSelectionOrAll(m_pEditor);

    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    const CZelvanPage* page = GetPage();
    // A page without a font size of its own keeps the size of the system's interface font.
    if (page && page->FontSize > 0)
        font.SetPointSize(page->FontSize);
    wxRichTextAttr plain;
    // Takes over the font's weight, slant and underline as well as its size, which is what clears
    // bold, italic and underlining. It also sets the face, so the page's face name has to follow
    // it.
    plain.GetFontAttributes(font);
    // The page's font by its name, installed here or not: the visitor's
    // browser draws it. Never the system font's placeholder family.
    plain.SetFontFaceName(CWebText::DefaultFaceName(page));
    plain.SetTextColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    plain.SetAlignment(wxTEXT_ALIGNMENT_LEFT);
    plain.SetLineSpacing(wxTEXT_ATTR_LINE_SPACING_NORMAL);
    plain.SetParagraphSpacingBefore(0);
    plain.SetParagraphSpacingAfter(0);
    // Paragraph and character attributes alike, in one undo step.
    m_pEditor->SetStyleEx(range, plain, wxRICHTEXT_SETSTYLE_WITH_UNDO | wxRICHTEXT_SETSTYLE_OPTIMIZE);
    TextFormatDropStyleName(m_pEditor);
    // Plain text may be larger than what it replaces, so the object is grown if needed; smaller
    // text leaves its height as it is.
    TextObjectLayoutUpdate();
}
