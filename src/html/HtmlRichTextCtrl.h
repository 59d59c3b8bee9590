#pragma once

#include <wx/richtext/richtextctrl.h>

#include <memory>
#include <string>

class CZelvanObject;

// Posted by the in-place text editor to its parent when Escape ends editing.
wxDECLARE_EVENT(wxEVT_KILLEDITFOCUS, wxCommandEvent);

// The in-place editor of text objects and table cells: the toolkit's
// rich-text control with no margins, that hands Tab to its parent, ends
// editing on Escape, toggles strikethrough, superscript and subscript on the
// selection, sets its colours, widens it to a whole link, lays its lines
// out as high as the page's, and gives the edited text back to its object.
class CHtmlRichTextCtrl : public wxRichTextCtrl
{
public:
    CHtmlRichTextCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& value = wxEmptyString,
                      const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxRE_MULTILINE, const wxValidator& validator = wxDefaultValidator,
                      const wxString& name = wxTextCtrlNameStr);
    ~CHtmlRichTextCtrl() override;

    // Hands the buffer to the object's OnEditClose, then destroys the window
    // once the current event is done.
    void SaveAndDestroy();

    // Toggles the text effects bits (strikethrough, superscript or
    // subscript) on the selected characters: removed when the selection
    // already shows any of them, else set. Nothing without a selection.
    void ApplyStyleToSelection(int effects);
    // True when something is selected and the effects common to the
    // selected characters share a bit with effects.
    bool IsSelectionStyle(int effects);

    // Colour the selected characters; true and no change without a selection.
    bool ApplyTextColourToSelection(const wxColour& colour);
    bool ApplyBackgroundColourToSelection(const wxColour& colour);
    // The colours the toolkit collects for the selection.
    wxColour GetTextColour();
    wxColour GetBackgroundColour();

    // Widens the selection over the link characters on both sides of it.
    void SelectLink();

    // Cuts every text run longer than MaxRunLength into runs of at most that
    // many characters with the same attributes and properties, each ending
    // after a blank where it has one. The toolkit measures and draws a run
    // whole for each of its lines, and its text measuring overflows on a run
    // of a few hundred thousand characters, so that a long text would wrap
    // onto one line; short runs keep layout and drawing linear. With
    // keepApart (the editor, whose every layout merges equal neighbours
    // first), the text runs of a paragraph longer than MaxRunLength are also
    // marked by turns with the PieceName property, so that no two
    // neighbours are equal. True when a run was cut or marked; the ranges
    // are then up to date and the layout invalid.
    static bool SplitLongRuns(wxRichTextParagraphLayoutBox& box, bool keepApart = false);
    // Removes the marks keepApart leaves.
    static void RemovePieceMarks(wxRichTextParagraphLayoutBox& box);
    static constexpr size_t MaxRunLength = 1000;
    static const char* const PieceName;
    // True when window is a format bar whose colour panel is open: Escape
    // then stays in the text. The format bar fills it in; unset, no window is.
    static bool (*ColourPanelOpen)(const wxWindow* window);

    // Pastes, then cuts and marks the long runs.
    void Paste() override;

    // Lays the text out with each line as high, and its baseline where, the
    // page's text has them, so that the lines stand as far apart as on the
    // canvas; widths stay the editor's own, as it draws the letters.
    void DoLayoutBuffer(wxRichTextBuffer& buffer, wxDC& dc, wxRichTextDrawingContext& context, const wxRect& rect,
                        const wxRect& parentRect, int flags) override;

    // The toolkit's default font and colours, asked of the theme once: the
    // control asks for its font each time it makes a device context (to lay
    // out, find the caret or scroll), and without a font of its own each
    // answer is a walk through the theme's styles.
    wxVisualAttributes GetDefaultAttributes() const override;

    // Goes straight to the plain window's scroll bars.
    void SetScrollbar(int orientation, int position, int thumbSize, int range, bool refresh = true) override;

    void OnKillFocus(wxFocusEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    CZelvanObject* m_pObject;  // the edited object; receives the buffer when editing ends
    bool m_bFixedSize;         // the canvas does not grow the object to the text
    int m_openHeight;          // the object's height when editing began; -1 unknown
    std::string m_openText;    // the buffer's XML when editing began; empty unknown

private:
    // The style collected for the selection; false without one.
    bool GetSelectionStyle(wxRichTextAttr& attributes);
    bool ApplyToSelection(const wxRichTextAttr& attributes);

    mutable std::unique_ptr<wxVisualAttributes> m_defaultAttributes;

    wxDECLARE_EVENT_TABLE();
};
