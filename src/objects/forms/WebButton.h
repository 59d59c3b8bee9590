#pragma once

#include "document/ZelvanObject.h"
#include "foundation/BubbleStyle.h"

// Check box, radio button or push button of a form, told apart by its kind.
// Holds the validation settings of check boxes and radio buttons.
class CWebButton : public CZelvanObject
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

    // Validation settings.
    bool required;                  // selection required
    wxString errorText;
    CBubbleStyle bubbleStyle;
    int validationMode;             // 0 classic, 1 real-time bubble, 2 HTML5

private:
    wxDECLARE_DYNAMIC_CLASS(CWebButton);
};
