#pragma once

#include <wx/modalhook.h>

class wxMessageDialog;

// Sees every modal dialog the program opens. A message box that brings no
// button words of its own gets the words of the language the program shows
// ("Ja", "Nein", "Abbrechen"): the toolkit's native box would word its
// buttons by the system's locale, which may lack that language.
class CMessageBoxLabels : public wxModalDialogHook
{
public:
    // The language's words on every button the box may show, unless it has
    // words of its own.
    static void Give(wxMessageDialog& box);

protected:
    int Enter(wxDialog* dialog) override;
};
