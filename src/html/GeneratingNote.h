#pragma once

#include <wx/string.h>

class wxWindow;

// The busy note shown over the main window while a page is written. Pages
// written one after another share one note, which shows each page's text
// in turn, at most once a frame, and closes when the program next handles
// its events: making and closing a window, or painting it, for every page
// took longer than writing the pages.
class CGeneratingNote
{
public:
    // Shows text over parent, in the note already open if there is one.
    static void Show(const wxString& text, wxWindow* parent);
    // The note's window while it is open, and the text of the page being
    // written; the window takes it at most once a frame (and when the
    // program next handles its events), ShownText is what it holds.
    static wxWindow* Window();
    static wxString Text();
    static wxString ShownText();
    // Closes the note now.
    static void Close();
};
