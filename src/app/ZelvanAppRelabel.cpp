// Relabelling the main window after a change of the interface language.
#include "app/ZelvanApp.h"

#include <wx/choice.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include "document/ZelvanDoc.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"
#include "mainframe/MainFrame.h"

void CZelvanApp::ReloadLanguage()
{
    LoadLanguage();
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;

    frame->CreateMenuBar();

    // Labels only; the tooltips stay.
    if (wxToolBar* toolbar = frame->m_pMainToolBar)
    {
        for (int id : gs_toolbar_toolid)
        {
            wxToolBarToolBase* tool = toolbar->FindById(id);
            const wxString label = GetToolBarLabel(id);
            if (tool && !label.empty())
                tool->SetLabel(label);
        }
        toolbar->Realize();
        toolbar->SetWindowStyle(toolbar->GetWindowStyle());
        // The toolkit moves the buttons that no longer fit under its overflow
        // arrow, but shows the arrow itself only when the toolbar is laid out
        // once more: set a label again once the first layout is done.
        toolbar->InvalidateBestSize();
        toolbar->CallAfter([toolbar] {
            if (wxToolBarToolBase* last = toolbar->GetToolByPos(static_cast<int>(toolbar->GetToolsCount()) - 1))
            {
                const wxString label = last->GetLabel();
                last->SetLabel(label + " ");
                last->SetLabel(label);
            }
        });
    }

    if (frame->m_pToolBox)
        frame->RelabelToolBox();

    // The new captions show at once.
    const struct
    {
        const char* pane;
        const char* caption;
    } captions[] = {{"ToolBox", wxTRANSLATE("Toolbox")},
                    {"SiteManager", wxTRANSLATE("Site Manager")},
                    {"ObjectManager", wxTRANSLATE("Object Manager")},
                    {"Properties", wxTRANSLATE("Property Inspector")}};
    for (const auto& entry : captions)
    {
        wxAuiPaneInfo& pane = frame->m_auiManager.GetPane(entry.pane);
        if (pane.IsOk())
            pane.Caption(wxGetTranslation(entry.caption));
    }
    frame->m_auiManager.Update();

    if (CZelvanCanvas* canvas = frame->m_pCanvas)
    {
        CZelvanView* view = canvas->m_pView;
        if (auto* doc = view ? wxDynamicCast(view->GetDocument(), CZelvanDoc) : nullptr)
            doc->InitStyleMenu();
        // The style box's first entry is the interface's "(None)"; the rest
        // are the site's own style names.
        wxChoice* styles = frame->m_pStyleChoice;
        if (styles && !styles->IsEmpty())
        {
            const int selected = styles->GetSelection();
            styles->SetString(0, _("(None)"));
            styles->SetSelection(selected);
        }
        frame->m_pPropertyObject = nullptr;
        frame->PropertyGridUpdateSelection(view);
    }

    // The status line's first field was set when the frame was made. Set
    // after the inspector's rows: dropping a selected row empties the line.
    if (frame->GetStatusBar())
        frame->SetStatusText(_("Ready"), 0);
}
