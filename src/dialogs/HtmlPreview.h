#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

class wxBoxSizer;
class wxNotebook;
class wxStyledTextCtrl;
class wxWindow;

// The read-only HTML preview that the custom-code dialogs show above their
// editing pages.

// A point size meant for 96 dots per inch, scaled to the screen through the
// application (unchanged without one).
int ScaledFontSize(int size);

// The font of the pages where custom code is typed.
wxFont CodeEditFont(int size);

// The HTML colouring of every control that shows or edits HTML: a fixed-pitch
// default font, word wrap, no indicators, the lexer and its colours. A valid
// background is given to the default style before the styles are reset, so
// that every style takes it.
void SetupHtmlColouring(wxStyledTextCtrl* ctrl, const wxColour& background = wxNullColour);

// The HTML colouring of a preview; its background reaches every style. The
// control ends read-only.
void SetupHtmlPreview(wxStyledTextCtrl* ctrl);

// A new preview of 800 by 250 pixels with a simple border, set up as above.
wxStyledTextCtrl* CreateHtmlPreview(wxWindow* parent, int id);

// Replaces the preview's text; the control stays read-only.
void ShowHtmlPreview(wxStyledTextCtrl* ctrl, const wxString& text);

// The top of a custom-code dialog: the caption line, the preview and below it
// the notebook of editing pages (its font a size smaller), each taking half of
// the extra height. Returns the notebook; the preview is stored in preview.
wxNotebook* AddHtmlPreviewAndPages(wxWindow* dialog, wxBoxSizer* top, const wxString& caption, int previewId,
                                   int notebookId, wxStyledTextCtrl*& preview);

// Appends a page where custom code is typed, bound to the text member.
void AddCodePage(wxNotebook* notebook, int id, const wxString& label, wxString* member, const wxFont& font,
                 long border = 0);
