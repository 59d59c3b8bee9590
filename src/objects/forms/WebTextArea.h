#pragma once

#include "document/ZelvanObject.h"
#include "objects/forms/FieldValidation.h"
#include "objects/forms/TextValidation.h"

// Multi-line form input. Holds the validation settings that the validation
// dialog edits.
class CWebTextArea : public CZelvanObject, public CFieldValidation, public CTextValidation
{
public:
    CWebTextArea();
    explicit CWebTextArea(const wxRect& rect);

    wxString GetName() override;
    int GetImageIndex() override;

    // Resets the validation settings to their defaults.
    void CommonConstruct();

private:
    wxDECLARE_DYNAMIC_CLASS(CWebTextArea);
};
