#pragma once

#include "dialogs/RulerGuidesPage.h"

// The "Vertical" tab of the ruler guides dialog.
class CRulerGuidesVerticalPage : public CRulerGuidesPage
{
public:
    CRulerGuidesVerticalPage() = default;
    CRulerGuidesVerticalPage(wxWindow* parent, int id) : CRulerGuidesPage(parent, id) {}

private:
    wxDECLARE_DYNAMIC_CLASS(CRulerGuidesVerticalPage);
};
