#pragma once

#include <wx/string.h>

// The validation settings of a text field beyond those of every field
// (CFieldValidation): data type with its options, length limits and the
// match field. Edit boxes and text areas hold them under these names, and so
// does their validation dialog.
struct CTextValidation
{
    int dataType = 0;               // 0 to 16
    bool allowLetters = false;
    bool allowDigits = false;
    bool allowWhitespace = false;
    bool allowOther = false;
    wxString otherCharacters;
    int validationReserved = 0;
    wxString maximumLength;         // as typed
    wxString minimumLength;         // as typed
    int numberCompare1 = 0;         // 0 to 6
    int numberCompare2 = 0;         // 0 to 6
    wxString numberValue2;
    wxString numberValue1;
    wxString ajaxUrl;
    wxString customExpression;
    int matchObjectId = -1;         // -1 for none
    wxString matchErrorText = "Values must be identical";
};
