/*
 * Passes the text checks and the field's shared settings through the archive one by one. The order
 * of the calls is the stored layout, so moving, adding or dropping one shifts every value after
 * it.
 */
#include "objects/forms/TextValidation.h"

#include "foundation/wxSerialize.h"
#include "objects/forms/FieldValidation.h"
#include "objects/forms/FormFieldLook.h"

void CTextValidation::SerializeTextChecks(wxSerialize& archive, CFieldValidation& field, CFormFieldLook& look,
                                          bool& readOnly)
{
    auto item = [&](auto& value) { archive.Transfer(value); };
    bool obsolete = false;
    item(dataType);
    item(allowLetters);
    item(allowDigits);
    item(allowWhitespace);
    item(allowOther);
    item(otherCharacters);
    item(validationReserved);
    item(maximumLength);
    item(minimumLength);
    item(numberCompare1);
    item(numberCompare2);
    item(numberValue2);
    item(numberValue1);
    item(field.required);
    item(field.errorText);
    item(obsolete);
    // The transfer may have changed the variable, so it is reset before it fills its second slot.
    obsolete = false;
    item(readOnly);
    item(look.disabled);
    item(look.accessKey);
    item(look.title);
    item(obsolete);
    item(ajaxUrl);
    item(customExpression);
    item(matchObjectId);
    item(matchErrorText);
}
