#pragma once

#include <wx/arrstr.h>

#include "document/ZelvanObject.h"
#include "objects/forms/FieldValidation.h"

// File-selection field of a form. Holds the validation settings that its
// validation dialog edits.
class CWebFileUpload : public CZelvanObject, public CFieldValidation
{
public:
    CWebFileUpload();
    explicit CWebFileUpload(const wxRect& rect);

    wxString GetName() override;
    int GetImageIndex() override;

    void CommonConstruct();

    // Validation settings beyond those of every field.
    wxArrayString allowedExtensions;    // as typed, normally without the dot

private:
    wxDECLARE_DYNAMIC_CLASS(CWebFileUpload);
};
