#pragma once

#include <wx/arrstr.h>

#include "document/ZelvanObject.h"
#include "objects/forms/FieldValidation.h"

// Drop-down combo box or list box of a form. Holds its item records and the
// validation settings that its validation dialog edits.
class CWebCombobox : public CZelvanObject, public CFieldValidation
{
public:
    CWebCombobox();
    explicit CWebCombobox(const wxRect& rect);

    wxString GetName() override;
    int GetImageIndex() override;

    void CommonConstruct();

    // One record per item: text, value and "Yes" or "No" joined by "|"; a "|"
    // inside a field is written "\|".
    wxArrayString items;

    // Validation settings beyond those of every field; validationMode is 0
    // classic or 1 real-time bubble.
    bool disallowFirstChoice;

private:
    wxDECLARE_DYNAMIC_CLASS(CWebCombobox);
};
