#pragma once

#include "document/ZelvanObject.h"
#include "foundation/BubbleStyle.h"

// Multi-line form input. Holds the validation settings that the validation
// dialog edits.
class CWebTextArea : public CZelvanObject
{
public:
    CWebTextArea();
    explicit CWebTextArea(const wxRect& rect);

    wxString GetName() override;
    int GetImageIndex() override;

    void CommonConstruct();

    // Validation settings.
    int dataType;                   // 0 to 16
    bool allowLetters;
    bool allowDigits;
    bool allowWhitespace;
    bool allowOther;
    wxString otherCharacters;
    int validationReserved;
    bool required;
    wxString maximumLength;         // as typed
    wxString minimumLength;         // as typed
    int numberCompare1;             // 0 to 6
    int numberCompare2;             // 0 to 6
    wxString numberValue2;
    wxString numberValue1;
    wxString errorText;
    int validationMode;             // 0 classic, 1 real-time bubble, 2 HTML5
    wxString ajaxUrl;
    wxString customExpression;
    int matchObjectId;              // -1 for none
    wxString matchErrorText;
    CBubbleStyle bubbleStyle;

private:
    wxDECLARE_DYNAMIC_CLASS(CWebTextArea);
};
