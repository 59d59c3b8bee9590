#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include "foundation/BubbleStyle.h"

class wxSerialize;

// The validation settings every checked form field has: the validation
// dialogs edit them and the validation row copies them whole between field
// and dialog.
struct CFieldValidation
{
    int validationMode = 0;         // 0 classic, 1 real-time bubble, 2 HTML5
    bool required = false;          // a check box or list: selection required
    wxString errorText;
    CBubbleStyle bubbleStyle;

    // In real-time mode, adds the plug-in's files to a page's list of
    // support files (each once).
    void IncludeRealTimeFiles(wxArrayString& resources) const;
    // Writes or reads the bubble look's thirteen values, in the order the
    // fields' records keep them.
    void SerializeBubbleStyle(wxSerialize& archive);
};
