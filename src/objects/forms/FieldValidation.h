#pragma once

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

    // Writes or reads the bubble look's thirteen values, in the order the
    // fields' records keep them.
    void SerializeBubbleStyle(wxSerialize& archive);
};
