#pragma once

#include "dialogs/RulerGuidesPage.h"

// The "Horizontal" tab of the ruler guides dialog.
class CRulerGuidesHorizontalPage : public CRulerGuidesPage
{
public:
    CRulerGuidesHorizontalPage() = default;
    CRulerGuidesHorizontalPage(wxWindow* parent, int id) : CRulerGuidesPage(parent, id) {}

private:
    wxDECLARE_DYNAMIC_CLASS(CRulerGuidesHorizontalPage);
};
