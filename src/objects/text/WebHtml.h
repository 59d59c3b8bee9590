#pragma once

#include "document/ZelvanObject.h"

// The HTML snippet object: text written as entered, at its own position or
// in one of the page's custom-code places.
class CWebHtml : public CZelvanObject
{
public:
    CWebHtml();
    explicit CWebHtml(const wxRect& rect);

    wxString GetName() override;
    // The snippet for a snippet placed at its position; empty otherwise.
    wxString GetHTMLCode(bool innerOnly) override;
    // Placement 1 is wrapped in a positioned box.
    bool UseDIV() override;
    // Both open the snippet editor on the HTML.
    void OnEditProperties() override;
    void OnEditHTML() override;

    wxString HTML;
    int Type;       // placement 0 to 7 (see CZelvanPage's placements)

private:
    wxDECLARE_DYNAMIC_CLASS(CWebHtml);
};
