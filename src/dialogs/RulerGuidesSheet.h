#pragma once

#include <wx/propdlg.h>

class CRulerGuidesHorizontalPage;
class CRulerGuidesVerticalPage;

// The "Ruler Guides" dialog: the page's guides on a "Horizontal" and a
// "Vertical" tab above OK and Cancel. The opener passes guides in and out
// through the pages' m_arrGuides.
class CRulerGuidesSheet : public wxPropertySheetDialog
{
public:
    enum
    {
        ID_RULER_GUIDES_SHEET = 10035,
        ID_RULER_GUIDES_HORIZONTAL = 10239,
        ID_RULER_GUIDES_VERTICAL = 10233
    };

    CRulerGuidesSheet() = default;
    CRulerGuidesSheet(wxWindow* parent, int id = ID_RULER_GUIDES_SHEET, const wxString& title = _("Ruler Guides"),
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    bool Create(wxWindow* parent, int id, const wxString& title, const wxPoint& pos, const wxSize& size, long style);
    void CreateControls();

    CRulerGuidesHorizontalPage* m_pHorizontalPage = nullptr;
    CRulerGuidesVerticalPage* m_pVerticalPage = nullptr;

private:
    wxDECLARE_DYNAMIC_CLASS(CRulerGuidesSheet);
};
