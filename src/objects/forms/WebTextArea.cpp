#include "objects/forms/WebTextArea.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebTextArea, CZelvanObject);

CWebTextArea::CWebTextArea()
{
    CommonConstruct();
}

CWebTextArea::CWebTextArea(const wxRect& rect)
    : CZelvanObject(rect)
{
    CommonConstruct();
}

void CWebTextArea::CommonConstruct()
{
    dataType = 0;
    allowLetters = false;
    allowDigits = false;
    allowWhitespace = false;
    allowOther = false;
    otherCharacters.clear();
    validationReserved = 0;
    required = false;
    maximumLength.clear();
    minimumLength.clear();
    numberCompare1 = 0;
    numberCompare2 = 0;
    numberValue2.clear();
    numberValue1.clear();
    errorText.clear();
    validationMode = 0;
    ajaxUrl.clear();
    customExpression.clear();
    matchObjectId = -1;
    matchErrorText = "Values must be identical";
    bubbleStyle = CBubbleStyle();
}

wxString CWebTextArea::GetName()
{
    return "TextArea";
}

int CWebTextArea::GetImageIndex()
{
    return 12;
}
