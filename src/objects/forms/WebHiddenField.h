#pragma once

#include "document/ZelvanObject.h"

// A hidden field while the form wizard's control list holds it: a name and a
// value that finishing the wizard turns into an entry of the form's hidden
// fields. Never added to a page, stored or drawn.
class CWebHiddenField : public CZelvanObject
{
public:
    CWebHiddenField();
    ~CWebHiddenField() override;

    wxString GetName() override;
    int GetImageIndex() override;

    wxString FieldName;
    wxString FieldValue;

private:
    wxDECLARE_DYNAMIC_CLASS(CWebHiddenField);
};
