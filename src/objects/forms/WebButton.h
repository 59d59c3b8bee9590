#pragma once

#include "document/ZelvanObject.h"
#include "objects/forms/FieldValidation.h"

// Check box, radio button or push button of a form, told apart by its kind.
// Holds the validation settings of check boxes and radio buttons.
class CWebButton : public CZelvanObject, public CFieldValidation
{
public:
    enum
    {
        KindCheckbox = 0,
        KindRadioButton = 1,
        KindPushButton = 2
    };

    // A push button.
    CWebButton();
    CWebButton(const wxRect& rect, int kind);

    wxString GetName() override;
    int GetImageIndex() override;

    void Initialize();

    int kind;

private:
    wxDECLARE_DYNAMIC_CLASS(CWebButton);
};
