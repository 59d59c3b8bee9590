#pragma once

#include "document/ZelvanObject.h"
#include "foundation/Style.h"

// A line of text of its own while the form wizard's control list holds it;
// the text is the row's label. Never added to a page, stored or drawn.
class CWebLabel : public CZelvanObject
{
public:
    CWebLabel();
    ~CWebLabel() override;

    wxString GetName() override;
    int GetImageIndex() override;

    CStyle TextStyle;

private:
    wxDECLARE_DYNAMIC_CLASS(CWebLabel);
};
