#pragma once

#include <wx/arrstr.h>

#include "document/ZelvanObject.h"
#include "foundation/BubbleStyle.h"

// File-selection field of a form. Holds the validation settings that its
// validation dialog edits.
class CWebFileUpload : public CZelvanObject
{
public:
    CWebFileUpload();
    explicit CWebFileUpload(const wxRect& rect);

    wxString GetName() override;
    int GetImageIndex() override;

    void CommonConstruct();

    // Validation settings.
    bool required;
    wxString errorText;
    wxArrayString allowedExtensions;    // as typed, normally without the dot
    int validationMode;                 // 0 classic, 1 real-time bubble, 2 HTML5
    CBubbleStyle bubbleStyle;

private:
    wxDECLARE_DYNAMIC_CLASS(CWebFileUpload);
};
