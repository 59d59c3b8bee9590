#pragma once

#include <wx/panel.h>

// The "HTML" tab of the Preferences sheet: switches of page generation,
// each check box bound to its field.
class COptionsPage1 : public wxPanel
{
public:
    COptionsPage1() = default;
    COptionsPage1(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    void CreateControls();

    bool m_bIncludePngFix = false;
    bool m_bUseCSS3Gradients = false;
    bool m_bExternalStyleSheet = false;
    bool m_bExternalJavaScript = false;
    bool m_bExternalGlobalStyleSheet = false;
    bool m_bIncludePageNameInID = false;

private:
    wxDECLARE_DYNAMIC_CLASS(COptionsPage1);
};
