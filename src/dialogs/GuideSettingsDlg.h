#pragma once

#include <wx/colour.h>

#include "foundation/ZelvanDialog.h"

class wxColourPicker;
class wxColourPickerEventEx;

// "Guide Settings": the editor's layout aids (table cell outlines, ruler
// guides and grid). Edits only its own members; the opener fills them from
// the application settings and stores them back on OK.
class CGuideSettingsDlg : public CZelvanDialog
{
public:
    enum
    {
        ID_GUIDE_GRID_COLOUR = 11094,
        ID_GUIDE_GUIDE_COLOUR = 11013,
        ID_GUIDE_SHOW_GRID = 11165,
        ID_GUIDE_HORZ_SPACE = 11182,
        ID_GUIDE_VERT_SPACE = 11183,
        ID_GUIDE_TABLE_OUTLINES = 11057,
        ID_GUIDE_SHOW_GUIDES = 11095,
        ID_GUIDE_SNAP_GRID = 11180,
        ID_GUIDE_SNAP_GUIDES = 11097,
        ID_GUIDE_GUIDES_ON_TOP = 11096
    };

    CGuideSettingsDlg() = default;
    CGuideSettingsDlg(wxWindow* parent, int id = wxID_ANY, const wxString& caption = _("Guide Settings"),
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    void CreateControls() override;

    // Puts the two colours into their pickers.
    void OnInitDialog();
    void OnGridColorSelected(wxColourPickerEventEx& event);
    void OnGuideColorSelected(wxColourPickerEventEx& event);

    wxColourPicker* m_pGridColourPicker = nullptr;
    wxColourPicker* m_pGuideColourPicker = nullptr;
    bool m_bShowGrid = false;
    int m_nHorzSpace = 0;
    int m_nVertSpace = 0;
    bool m_bShowTableCellOutlines = false;
    bool m_bShowRulerGuides = false;
    bool m_bSnapToGrid = false;
    bool m_bSnapToGuideLines = false;
    bool m_bRulerGuidesOnTop = false;
    bool m_bGridOnTop = false;
    wxColour m_colGuide;
    wxColour m_colGrid;

private:
    wxDECLARE_DYNAMIC_CLASS(CGuideSettingsDlg);
    wxDECLARE_EVENT_TABLE();
};
