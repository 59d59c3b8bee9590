#include "objects/forms/WebButton.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebButton, CZelvanObject);

CWebButton::CWebButton()
{
    Initialize();
    kind = KindPushButton;
}

CWebButton::CWebButton(const wxRect& rect, int kind)
    : CZelvanObject(rect)
{
    Initialize();
    this->kind = kind;
}

void CWebButton::Initialize()
{
    kind = KindCheckbox;
    static_cast<CFieldValidation&>(*this) = CFieldValidation();
}

wxString CWebButton::GetName()
{
    switch (kind)
    {
    case KindCheckbox:
        return "Checkbox";
    case KindRadioButton:
        return "RadioButton";
    default:
        return "Button";
    }
}

int CWebButton::GetImageIndex()
{
    switch (kind)
    {
    case KindCheckbox:
        return 9;
    case KindRadioButton:
        return 10;
    default:
        return 8;
    }
}
