#pragma once

#include <wx/string.h>

class wxSerialize;
struct CFieldValidation;
struct CFormFieldLook;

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

    // Writes or reads the part of an edit box's or text area's record from
    // the data type to the match text, with the field's required switch,
    // error text, read-only switch, disabled switch, access key and title
    // that the record keeps among them.
    void SerializeTextChecks(wxSerialize& archive, CFieldValidation& field, CFormFieldLook& look, bool& readOnly);
};
