#pragma once

#include "document/ZelvanObject.h"
#include "objects/forms/FieldValidation.h"
#include "objects/forms/TextValidation.h"

// Single-line form input. Holds the validation settings that the validation
// dialog edits.
class CWebEditbox : public CZelvanObject, public CFieldValidation, public CTextValidation
{
public:
    CWebEditbox();
    explicit CWebEditbox(const wxRect& rect);

    wxString GetName() override;
    int GetImageIndex() override;

    // Resets the validation settings to their defaults.
    void CommonConstruct();

private:
    wxDECLARE_DYNAMIC_CLASS(CWebEditbox);
};
