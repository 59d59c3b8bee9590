#include "mainframe/MainFrame.h"

#include <wx/aui/dockart.h>
#include <wx/confbase.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/fileconf.h>
#include <wx/panel.h>
#include <wx/propgrid/manager.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/timer.h>

#include "dialogs/Configuration.h"
#include "editor/RulerWindow.h"
#include "editor/ZelvanCanvas.h"
#include "editor/ZelvanView.h"
#include "dialogs/CommandIds.h"
#include "mainframe/ObjectManagerDlg.h"
#include "mainframe/StatusLine.h"
#include "mainframe/wxToolBox.h"
#include "platform/ClassicScrollBars.h"
#include "site/SiteManagerDlg.h"

#include <algorithm>

wxIMPLEMENT_CLASS(CMainFrame, wxDocParentFrame);

namespace
{
CMainFrame* g_mainFrame = nullptr;

// The four side panes, whose floatability follows "EnableDocking".
const char* const SidePaneNames[] = {"ToolBox", "SiteManager", "ObjectManager", "Properties"};

constexpr long SidePanelStyle = wxTAB_TRAVERSAL | 0x40;
constexpr int RulerThickness = 18;

// The frame's size when the window is not maximised, kept under "/State".
const char FrameWidthKey[] = "FrameWidth";
const char FrameHeightKey[] = "FrameHeight";
// Below this a saved size is not taken: the window would be unusable.
const wxSize MinimumFrameSize(640, 480);
} // namespace

const char* const CMainFrame::LayoutPaneNames[6] = {"FormatToolbar", "ImageToolbar", "ToolBox",
                                                    "SiteManager", "ObjectManager", "Properties"};

CMainFrame* GetMainFrame()
{
    return g_mainFrame;
}

CMainFrame::CMainFrame(wxDocManager* manager, wxFrame* parent, wxWindowID id, const wxString& title,
                       const wxPoint& pos, const wxSize& size, long style)
    : wxDocParentFrame(manager, parent, id, title, pos, size, style, "frame")
    , m_bPropertyGridBusy(false)
    , m_bClosingDocument(false)
    , m_pPropertyObject(nullptr)
    , m_pStyleMenu(nullptr)
    , m_pBrowserMenu(nullptr)
    , m_pBackupTimer(nullptr)
    , m_nBackupTicks(0)
    , m_pMainToolBar(nullptr)
    , m_pFormatToolBar(nullptr)
    , m_pImageToolBar(nullptr)
    , m_pToolBox(nullptr)
    , m_pPropertyGrid(nullptr)
    , m_pStyleChoice(nullptr)
    , m_pFontChoice(nullptr)
    , m_pSizeChoice(nullptr)
    , m_pSiteManager(nullptr)
    , m_pObjectManager(nullptr)
    , m_bImageToolbar(false)
    , m_pCanvas(nullptr)
    , m_pHorzRuler(nullptr)
    , m_pVertRuler(nullptr)
    , m_pRulerSizer(nullptr)
{
    g_mainFrame = this;
    SetDocumentHost(this);
    SetEditorHost(this);
    SetFrameHost(this);

    m_auiManager.SetManagedWindow(this);
    // Bound on the manager: it takes the window's events first.
    m_auiManager.Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& event) {
        m_defaultAttributes.reset();
        event.Skip();
    });
    m_auiManager.SetFlags(wxAUI_MGR_DEFAULT | wxAUI_MGR_ALLOW_ACTIVE_PANE);

    CreateMenuBar();
    CreateStatusLine();
    CreateMainToolBar();
    CreateToolBox();

    m_pSiteManager = new CSiteManagerDlg(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, SidePanelStyle);
    m_pObjectManager = new CObjectManagerDlg(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, SidePanelStyle);
    CreatePropertyGrid();

    m_auiManager.AddPane(m_pSiteManager, wxAuiPaneInfo().Name("SiteManager").Caption(_("Site Manager"))
                                             .Right().Layer(1).Position(0).CloseButton(false));
    m_auiManager.AddPane(m_pToolBox, wxAuiPaneInfo().Name("ToolBox").Caption(_("Toolbox"))
                                         .Left().Layer(1).Position(0).CloseButton(false));
    m_auiManager.AddPane(m_pPropertyGrid, wxAuiPaneInfo().Name("Properties").Caption(_("Property Inspector"))
                                              .Right().Layer(1).Position(1).CloseButton(false));
    m_auiManager.AddPane(m_pObjectManager, wxAuiPaneInfo().Name("ObjectManager").Caption(_("Object Manager"))
                                               .Left().Layer(1).Position(1).CloseButton(false));
    m_auiManager.GetPane("ObjectManager").Hide();

    CreateEditingArea();
    m_bPropertyGridBusy = false;
    m_bClosingDocument = false;
    m_pPropertyObject = nullptr;

    std::unique_ptr<wxFileConfig> config = OpenConfiguration();
    if (!config->ReadBool("/ShowRulers", true))
    {
        m_pRulerSizer->ShowItems(false);
        m_pVertRuler->Hide();
    }
    SetColours();
    RestoreFrameSize(*config);
    Maximize();
    RestoreLayout(*config);
    const bool floatable = config->ReadBool("/EnableDocking", false);
    for (const char* name : SidePaneNames)
        m_auiManager.GetPane(name).Floatable(floatable);
    m_auiManager.Update();
}

CMainFrame::~CMainFrame()
{
    std::unique_ptr<wxFileConfig> config = OpenConfiguration();
    SaveLayout(*config);
    m_auiManager.UnInit();
    config.reset();

    delete m_pBackupTimer;
    m_pBackupTimer = nullptr;
    // A view outlives the window when the document manager goes later: it
    // must not reach the canvas or this frame any more.
    if (m_pCanvas && m_pCanvas->m_pView)
    {
        CZelvanView* view = m_pCanvas->m_pView;
        view->m_pCanvas = nullptr;
        view->m_pFrame = nullptr;
        view->SetFrame(nullptr);
        m_pCanvas->m_pView = nullptr;
    }
    if (g_mainFrame == this)
        g_mainFrame = nullptr;
    if (&GetDocumentHost() == this)
        SetDocumentHost(nullptr);
    if (&GetEditorHost() == this)
        SetEditorHost(nullptr);
    if (&GetFrameHost() == this)
        SetFrameHost(nullptr);
}

CZelvanCanvas* CMainFrame::CreateCanvas(wxView* view, wxWindow* parent)
{
    auto* canvas = new CZelvanCanvas(wxDynamicCast(view, CZelvanView), parent, wxPoint(0, 0),
                                     wxSize(2770, 2600), 0);
    canvas->SetScrollbars(20, 20, 50, 50);
    canvas->Scroll(0, 0);
    canvas->SetBackgroundColour(*wxWHITE);
    canvas->ClearBackground();
    return canvas;
}

CZelvanView* CMainFrame::GetActiveZelvanView()
{
    return m_pCanvas ? m_pCanvas->m_pView : nullptr;
}

void CMainFrame::CreateStatusLine()
{
    wxStatusBar* statusBar = CreateStatusBar(1, wxSTB_DEFAULT_STYLE, 0, "status_line");
    SetStatusText(_("Ready"), 0);

    wxClientDC dc(statusBar);
    dc.SetFont(statusBar->GetFont());
    const int widths[] = {-1, 100, dc.GetTextExtent("x:0000, y:0000").GetWidth(),
                          dc.GetTextExtent("w:0000, h:0000").GetWidth(),
                          dc.GetTextExtent("NUM").GetWidth(), dc.GetTextExtent("CAP").GetWidth()};
    statusBar->SetFieldsCount(6, widths);
}

wxVisualAttributes CMainFrame::GetDefaultAttributes() const
{
    if (!m_defaultAttributes)
        m_defaultAttributes = wxDocParentFrame::GetDefaultAttributes();
    return *m_defaultAttributes;
}

wxStatusBar* CMainFrame::OnCreateStatusBar(int number, long style, wxWindowID id, const wxString& name)
{
    auto* line = new CStatusLine(this, id, style, name);
    line->SetFieldsCount(number);
    return line;
}

void CMainFrame::CreatePropertyGrid()
{
    // The description box is switched on only once the manager knows its
    // size: built at the manager's first size event, the toolkit places the
    // box with a width that is not set yet, which GTK reports as a critical
    // error ("gtk_widget_set_size_request: assertion 'width >= -1' failed").
    m_pPropertyGrid = new wxPropertyGridManager(this, ID_PROPERTY_GRID, wxDefaultPosition, wxSize(300, 150),
                                                wxPG_SPLITTER_AUTO_CENTER, "wxPropertyGridManager");
    wxSizeEvent sized(m_pPropertyGrid->GetSize(), m_pPropertyGrid->GetId());
    sized.SetEventObject(m_pPropertyGrid);
    m_pPropertyGrid->GetEventHandler()->ProcessEvent(sized);
    m_pPropertyGrid->SetWindowStyleFlag(m_pPropertyGrid->GetWindowStyleFlag() | wxPG_DESCRIPTION);
    m_pPropertyGrid->Freeze();
    wxPropertyGrid* grid = m_pPropertyGrid->GetGrid();
    // The scroll bar beside the rows, not over the selected row's button.
    CClassicScrollBars::Apply(grid);
    grid->SetMarginColour(wxColour(235, 235, 235));
    grid->SetCaptionBackgroundColour(wxColour(235, 235, 235));
    grid->SetCaptionTextColour(wxColour(98, 112, 128));
    grid->SetLineColour(wxColour(223, 223, 223));
    grid->SetSelectionBackgroundColour(wxColour(111, 166, 222));
    m_pPropertyGrid->Thaw();
    m_pPropertyGrid->AddPage("Properties", wxNullBitmap);
    // A resized inspector centres its splitter again: the labels are
    // fitted once more afterwards.
    grid->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        CallAfter([this]() { FitInspectorLabels(); });
    });
}

void CMainFrame::CreateEditingArea()
{
    auto* panel = new wxPanel(this, ID_EDIT_PANEL, wxDefaultPosition, wxSize(994, 768), wxNO_BORDER, "panel");
    panel->Hide();
    auto* column = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(column);

    m_pRulerSizer = new wxBoxSizer(wxHORIZONTAL);
    column->Add(m_pRulerSizer, 0, wxEXPAND, 5);
    m_pRulerSizer->Add(RulerThickness, RulerThickness, 0, wxALIGN_CENTER_VERTICAL, 5);
    m_pHorzRuler = new CRulerWindow(panel, ID_HORZ_RULER, wxDefaultPosition, wxSize(-1, RulerThickness),
                                    wxNO_BORDER, "panel");
    m_pHorzRuler->m_nOrientation = wxHORIZONTAL;
    m_pRulerSizer->Add(m_pHorzRuler, 1, wxALIGN_CENTER_VERTICAL, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, 1, wxEXPAND, 5);
    m_pVertRuler = new CRulerWindow(panel, ID_VERT_RULER, wxDefaultPosition, wxSize(RulerThickness, -1),
                                    wxNO_BORDER, "panel");
    m_pVertRuler->m_nOrientation = wxVERTICAL;
    row->Add(m_pVertRuler, 0, wxEXPAND, 5);
    m_pCanvas = CreateCanvas(nullptr, panel);
    row->Add(m_pCanvas, 1, wxEXPAND, 5);

    m_auiManager.AddPane(panel, wxAuiPaneInfo().CenterPane());
    panel->Show();
}

void CMainFrame::SetColours()
{
    wxAuiDockArt* art = m_auiManager.GetArtProvider();
    art->SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_TEXT_COLOUR, wxColour(255, 255, 255));
    art->SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_TEXT_COLOUR, wxColour(255, 255, 255));
    art->SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR, wxColour(207, 207, 207));
    art->SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_GRADIENT_COLOUR, wxColour(167, 167, 167));
    art->SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR, wxColour(167, 167, 167));
    art->SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_GRADIENT_COLOUR, wxColour(207, 207, 207));
    art->SetColour(wxAUI_DOCKART_BACKGROUND_COLOUR, wxColour(222, 223, 225));
    art->SetMetric(wxAUI_DOCKART_CAPTION_SIZE, 22);
}

void CMainFrame::RestoreLayout(wxConfigBase& config)
{
    config.SetPath("/State");
    for (const char* name : LayoutPaneNames)
    {
        const wxString text = config.Read(name, wxString());
        wxAuiPaneInfo& pane = m_auiManager.GetPane(name);
        if (text.empty() || !pane.IsOk())
            continue;
        // The pane keeps its name and caption whatever the text says, so
        // that it can still be found and its layout saved again, and shows
        // its caption in the language in use, not the one it was saved in.
        const wxString caption = pane.caption;
        m_auiManager.LoadPaneInfo(text, pane);
        pane.Name(name);
        pane.Caption(caption);
    }
    // Nothing is selected at start, so the format toolbar is the active one:
    // a layout saved while an image was selected shows it in the image
    // toolbar's place.
    wxAuiPaneInfo& images = m_auiManager.GetPane("ImageToolbar");
    if (images.IsOk() && images.IsShown())
    {
        images.Hide();
        m_auiManager.GetPane("FormatToolbar").Show();
    }
    m_bImageToolbar = false;
    config.SetPath("/");
}

void CMainFrame::RestoreFrameSize(wxConfigBase& config)
{
    // A new user gets most of the screen; afterwards the size saved at the
    // last close, kept on the screen.
    const int display = wxDisplay::GetFromWindow(this);
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
    wxSize size(area.width * 9 / 10, area.height * 9 / 10);
    const long width = config.ReadLong(wxString("/State/") + FrameWidthKey, 0);
    const long height = config.ReadLong(wxString("/State/") + FrameHeightKey, 0);
    if (width >= MinimumFrameSize.x && height >= MinimumFrameSize.y)
        size = wxSize(std::min<long>(width, area.width), std::min<long>(height, area.height));
    SetSize(size);
    Centre(wxBOTH);
}

void CMainFrame::SaveLayout(wxConfigBase& config)
{
    config.SetPath("/State");
    if (!IsMaximized() && !IsIconized() && !IsFullScreen())
    {
        config.Write(FrameWidthKey, static_cast<long>(GetSize().x));
        config.Write(FrameHeightKey, static_cast<long>(GetSize().y));
    }
    for (const char* name : LayoutPaneNames)
    {
        wxAuiPaneInfo& pane = m_auiManager.GetPane(name);
        if (!pane.IsOk())
            continue;
        // A docked pane is as wide as its dock, which the sash sizes and the
        // description does not hold; its best size does, and the dock takes
        // its size from it at the next start.
        if (pane.IsDocked() && pane.IsShown() && !pane.IsToolbar() && pane.window)
            pane.BestSize(pane.window->GetSize());
        const wxString text = m_auiManager.SavePaneInfo(pane);
        if (!text.empty())
            config.Write(name, text);
    }
    config.SetPath("/");
}
