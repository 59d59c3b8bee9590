#pragma once

#include <wx/font.h>
#include <wx/string.h>

class wxStyledTextCtrl;
class wxWindow;

// The read-only HTML preview that the custom-code dialogs show above their
// editing pages.

// A point size meant for 96 dots per inch, scaled to the screen through the
// application (unchanged without one).
int ScaledFontSize(int size);

// The font of the pages where custom code is typed.
wxFont CodeEditFont(int size);

// The HTML colouring of a preview; its background reaches every style. The
// control ends read-only.
void SetupHtmlPreview(wxStyledTextCtrl* ctrl);

// A new preview of 800 by 250 pixels with a simple border, set up as above.
wxStyledTextCtrl* CreateHtmlPreview(wxWindow* parent, int id);

// Replaces the preview's text; the control stays read-only.
void ShowHtmlPreview(wxStyledTextCtrl* ctrl, const wxString& text);
