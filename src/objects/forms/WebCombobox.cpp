#include "objects/forms/WebCombobox.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebCombobox, CZelvanObject);

CWebCombobox::CWebCombobox()
{
    CommonConstruct();
}

CWebCombobox::CWebCombobox(const wxRect& rect)
    : CZelvanObject(rect)
{
    CommonConstruct();
}

void CWebCombobox::CommonConstruct()
{
    items.Clear();
    disallowFirstChoice = false;
    static_cast<CFieldValidation&>(*this) = CFieldValidation();
}

wxString CWebCombobox::GetName()
{
    return "Combobox";
}

int CWebCombobox::GetImageIndex()
{
    return 13;
}
