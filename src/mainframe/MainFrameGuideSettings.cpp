// The main frame's "Guide Settings" command.
#include "mainframe/MainFrame.h"

#include "dialogs/Configuration.h"
#include "app/ZelvanApp.h"
#include "dialogs/GuideSettingsDlg.h"

#include <wx/fileconf.h>

// Edits the grid, guide and snap settings in a modal dialog. The values go from the application
// object into the dialog and, on OK, back into that object, then into the configuration file, and
// at last the canvas is repainted. Any other way out returns before anything has changed.
void CMainFrame::OnAlignGuideSettings(wxCommandEvent&)
{
    CZelvanApp* app = GetZelvanApp();
    if (!app)
        return;
    CGuideSettingsDlg dialog(this, wxID_ANY, _("Guide Settings"), wxDefaultPosition, wxDefaultSize,
                             wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    dialog.m_bShowGrid = app->ShowGrid;
    dialog.m_nHorzSpace = app->HorzSpace;
    dialog.m_nVertSpace = app->VertSpace;
    dialog.m_bShowTableCellOutlines = app->ShowTableCellOutlines;
    dialog.m_bShowRulerGuides = app->ShowRulerGuides;
    dialog.m_bSnapToGrid = app->SnapToGrid;
    dialog.m_bSnapToGuideLines = app->SnapToGuideLines;
    dialog.m_bRulerGuidesOnTop = app->RulerGuidesOnTop;
    dialog.m_bGridOnTop = app->GridOnTop;
    dialog.m_colGuide = app->GuideColor;
    dialog.m_colGrid = app->GridColor;
    // Comes after the assignments above, so that the dialog is set up from the application's
    // values.
    dialog.OnInitDialog();
    if (dialog.ShowModal() != wxID_OK)
        return;

    app->ShowGrid = dialog.m_bShowGrid;
    // Spacing of 3 or less is raised to 4, which also rules out zero and negative steps: 0 and 3
    // become 4, while 4 and 10 stay.
    app->HorzSpace = dialog.m_nHorzSpace <= 3 ? 4 : dialog.m_nHorzSpace;
    app->VertSpace = dialog.m_nVertSpace <= 3 ? 4 : dialog.m_nVertSpace;
    app->ShowTableCellOutlines = dialog.m_bShowTableCellOutlines;
    app->ShowRulerGuides = dialog.m_bShowRulerGuides;
    app->SnapToGrid = dialog.m_bSnapToGrid;
    app->SnapToGuideLines = dialog.m_bSnapToGuideLines;
    app->RulerGuidesOnTop = dialog.m_bRulerGuidesOnTop;
    app->GridOnTop = dialog.m_bGridOnTop;
    app->GuideColor = dialog.m_colGuide;
    app->GridColor = dialog.m_colGrid;

    // Saved from the application object, not the dialog, so the file gets the adjusted spacing: an
    // entry of 2 is stored as 4.
    std::unique_ptr<wxFileConfig> config = OpenConfiguration();
    config->Write("/HorzSpace", app->HorzSpace);
    config->Write("/VertSpace", app->VertSpace);
    config->Write("/ShowGrid", app->ShowGrid);
    config->Write("/SnapToGrid", app->SnapToGrid);
    config->Write("/ShowTableCellOutlines", app->ShowTableCellOutlines);
    config->Write("/ShowRulerGuides", app->ShowRulerGuides);
    config->Write("/SnapToGuideLines", app->SnapToGuideLines);
    config->Write("/RulerGuidesOnTop", app->RulerGuidesOnTop);
    config->Write("/GridOnTop", app->GridOnTop);
    // GetRGB packs the colour into one number with red in the lowest byte: red 255, green 128,
    // blue 0 gives 255 + 128 * 256 = 33023. Code that reads it back must use the same order.
    config->Write("/GridColor", static_cast<long>(app->GridColor.GetRGB()));
    config->Write("/GuideColor", static_cast<long>(app->GuideColor.GetRGB()));
    // Writes the file now instead of waiting for config to be destroyed.
    config->Flush();
    RepaintCanvas();
}
