// The main toolbar and the two formatting toolbar panes of the main frame.
#include "mainframe/MainFrame.h"

#include <wx/artprov.h>
#include <wx/aui/auibar.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/fontenum.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/toolbar.h>

#include "app/ZelvanApp.h"
#include "foundation/ColorFunctions.h"
#include "dialogs/CommandIds.h"
#include "mainframe/wxAuiZelvanToolBar.h"

#include <map>
#include <memory>
#include <vector>

namespace
{
// The settings shared by the format and image toolbar panes: fixed in the
// top dock, one above the other so that only one is shown at a time.
wxAuiPaneInfo ToolbarPaneInfo(const wxString& name, wxAuiToolBar* toolbar)
{
    // Name() is the key that ActivateToolbar() later looks the pane up by, so it must match the
    // text used there. The minimum size is the toolbar's client size at this moment, which is why
    // both calls come after the toolbar's Realize(). The pane starts shown, and a caller that
    // wants it hidden must hide it after adding it.
    return wxAuiPaneInfo().Name(name).ToolbarPane().Gripper(false).PaneBorder(false).DockFixed()
        .Top().LeftDockable(false).RightDockable(false).Row(0).Position(0)
        .MinSize(toolbar->GetClientSize()).Show();
}

// The bold font of the plain tiles, one per picture size: a font of a given
// pixel height is found by measuring text again and again, so once a size.
class TileFonts
{
public:
    // Makes the font on the first request for a size and hands out the stored one afterwards. The
    // reference points into the map, whose nodes do not move when other sizes are added, so it
    // stays good as long as this object lives.
    const wxFont& For(int size)
    {
        auto found = m_fonts.find(size);
        if (found == m_fonts.end())
        {
            wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
            // A width of 0 leaves the character width to the platform. The height is nine
            // sixteenths of the picture in whole pixels: 18 for a 32 pixel tile and 9 for a 16
            // pixel one.
            font.SetPixelSize(wxSize(0, size * 9 / 16));
            font.MakeBold();
            found = m_fonts.emplace(size, font).first;
        }
        return found->second;
    }

private:
    std::map<int, wxFont> m_fonts;
};

// A square tool picture of the given size: the art providers' picture for
// the id, else a plain tile carrying the short text.
wxBitmap ToolBarPicture(const wxArtID& art, int size, const wxString& glyph, TileFonts& fonts)
{
    // The size is only a request to the art providers. A picture that comes back in another size
    // is rescaled below, so each button of a bar gets a picture of the same size.
    wxBitmap picture = wxArtProvider::GetBitmap(art, wxART_TOOLBAR, wxSize(size, size));
    if (picture.IsOk() && (picture.GetWidth() != size || picture.GetHeight() != size))
        picture = wxBitmap(picture.ConvertToImage().Rescale(size, size, wxIMAGE_QUALITY_HIGH));
    if (picture.IsOk())
        return picture;

    // Reached only when no provider knows the id. The tile is drawn from scratch, so a button
    // without art still shows its short text instead of an empty place.
    wxBitmap tile(size, size, 32);
    wxMemoryDC dc(tile);
    dc.SetBackground(wxBrush(wxColour(240, 240, 240)));
    dc.Clear();
    dc.SetPen(wxPen(wxColour(110, 120, 135)));
    dc.SetBrush(wxBrush(wxColour(225, 232, 242)));
    // The corner radius grows with the tile, about 5.3 pixels at size 32 and 2.7 at size 16.
    dc.DrawRoundedRectangle(0, 0, size, size, size / 6.0);
    dc.SetFont(fonts.For(size));
    dc.SetTextForeground(wxColour(40, 50, 70));
    dc.DrawLabel(glyph, wxRect(0, 0, size, size), wxALIGN_CENTER);
    // The bitmap has to leave the device context before it is returned, because a bitmap still
    // selected into one must not be used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return tile;
}

// The picture of each main toolbar button, in the order of the button ids
// in gs_toolbar_toolid.
struct MainToolBarPicture
{
    const char* art;
    const char* glyph;
};

// The fifteen buttons; a separator follows positions 2, 5 and 7, and the
// stretchable space position 9, so that the view toggles sit at the right.
const MainToolBarPicture MainToolBarPictures[] = {
    {wxART_NEW, "N"},
    {wxART_FILE_OPEN, "O"},
    {wxART_FILE_SAVE, "S"},
    {wxART_CUT, "X"},
    {wxART_COPY, "C"},
    {wxART_PASTE, "V"},
    {wxART_UNDO, "U"},
    {wxART_REDO, "R"},
    {"document-print-preview", "Pv"},
    {"network-transmit", "Pb"},
    {"preferences-desktop-font", "F"},
    {"orvelle-rulers", "Ru"},
    {"applications-graphics", "Tb"},
    {"network-workgroup", "Si"},
    {"document-properties", "In"},
};
// Only the number of entries is checked here. The order is not, so a button added or moved in one
// table has to be added or moved at the same position in the other, or it will carry a neighbour's
// picture.
static_assert(WXSIZEOF(MainToolBarPictures) == WXSIZEOF(gs_toolbar_toolid),
              "one picture for each main toolbar button");

// One row of the format toolbar. The label is kept untranslated, since wxTRANSLATE only marks it
// for the catalogue; the lookup happens when the toolbar is built and the language is known.
struct FormatToolBarTool
{
    int id;
    const char* label;
    const char* art;
    const char* glyph;
    // wxITEM_CHECK is for tools that show a state, such as bold or an alignment, and wxITEM_NORMAL
    // for those that only act.
    wxItemKind kind;
    bool separatorBefore;
};

// The tools appear in this order after the style, font and size boxes. The first row asks for a
// separator so that Bold stands apart from the size box.
const FormatToolBarTool FormatToolBarTools[] = {
    {ID_FORMAT_BOLD, wxTRANSLATE("Bold"), "format-text-bold", "B", wxITEM_CHECK, true},
    {ID_FORMAT_ITALIC, wxTRANSLATE("Italic"), "format-text-italic", "I", wxITEM_CHECK, false},
    {ID_FORMAT_UNDERLINE, wxTRANSLATE("Underline"), "format-text-underline", "U", wxITEM_CHECK, false},
    {ID_FORMAT_TEXT_COLOR, wxTRANSLATE("Text Color"), "format-text-color", "A", wxITEM_NORMAL, true},
    {ID_FORMAT_BACKGROUND_COLOR, wxTRANSLATE("Background Color"), "format-fill-color", "Bg", wxITEM_NORMAL,
     false},
    {ID_FORMAT_LEFT, wxTRANSLATE("Align Left"), "format-justify-left", "L", wxITEM_CHECK, true},
    {ID_FORMAT_CENTER, wxTRANSLATE("Align Center"), "format-justify-center", "C", wxITEM_CHECK, false},
    {ID_FORMAT_RIGHT, wxTRANSLATE("Align Right"), "format-justify-right", "R", wxITEM_CHECK, false},
    {ID_FORMAT_JUSTIFY, wxTRANSLATE("Align Justify"), "format-justify-fill", "J", wxITEM_CHECK, false},
    {ID_FORMAT_UNORDERED_LIST, wxTRANSLATE("Unordered List"), "view-list-bullet", "*", wxITEM_NORMAL, true},
    {ID_FORMAT_ORDERED_LIST, wxTRANSLATE("Ordered List"), "view-list-ordered", "1", wxITEM_NORMAL, false},
    {ID_FORMAT_DECREASE_INDENT, wxTRANSLATE("Decrease Indent"), "format-indent-less", "<", wxITEM_NORMAL, true},
    {ID_FORMAT_INCREASE_INDENT, wxTRANSLATE("Increase Indent"), "format-indent-more", ">", wxITEM_NORMAL, false},
};

// Each entry must be a bare whole number. SynchronizeFormatChoices() looks for the caret's size as
// plain digits, so "12 pt" would not be found for 12 points. The order matters too:
// CreateMainToolBar() selects position 4, which is "10".
const char* const FontSizeEntries[26] = {"6",  "7",  "8",  "9",  "10", "11", "12", "13", "14",
                                         "15", "16", "18", "20", "22", "24", "26", "28", "32",
                                         "36", "40", "48", "56", "64", "72", "80", "96"};

// Like a format toolbar row but without an item kind, as none of these tools is given one.
struct ImageToolBarTool
{
    int id;
    const char* label;
    const char* art;
    const char* glyph;
    bool separatorBefore;
};

const ImageToolBarTool ImageToolBarTools[] = {
    {12026, wxTRANSLATE("Rotate Left 90 degrees"), "object-rotate-left", "<", false},
    {12027, wxTRANSLATE("Rotate Right 90 degrees"), "object-rotate-right", ">", false},
    {12028, wxTRANSLATE("Flip Horizontal"), "object-flip-horizontal", "H", false},
    {12029, wxTRANSLATE("Flip Vertical"), "object-flip-vertical", "V", false},
    {12022, wxTRANSLATE("More Contrast"), "orvelle-more-contrast", "C+", true},
    {12023, wxTRANSLATE("Less Contrast"), "orvelle-less-contrast", "C-", false},
    {12024, wxTRANSLATE("More Brightness"), "orvelle-more-brightness", "B+", false},
    {12025, wxTRANSLATE("Less Brightness"), "orvelle-less-brightness", "B-", false},
    {12062, wxTRANSLATE("Hue/Saturation"), "orvelle-hue-saturation", "Hs", true},
    {12055, wxTRANSLATE("Crop"), "orvelle-crop", "Cr", true},
    {12052, wxTRANSLATE("Resample"), "orvelle-resample", "Rs", false},
    {12054, wxTRANSLATE("Slice"), "orvelle-slice", "Sl", false},
    {12061, wxTRANSLATE("Stencil"), "orvelle-stencil", "St", true},
    {12095, wxTRANSLATE("Watermark"), "orvelle-watermark", "W", true},
    {ID_IMAGE_EFFECTS_DROPDOWN, wxTRANSLATE("Image Effects"), "orvelle-effects", "Fx", true},
};

// A menu tree written as a flat list. A row with id 0 starts a submenu, the rows after it belong
// to that submenu, and -1 returns to the menu around it. Each 0 therefore needs its own -1, and
// groups may nest, as "Swap Color Channels" does inside "Colors".
struct ImageEffectsEntry
{
    int id;  // 0 opens a submenu, -1 closes it
    const char* label;
};

// The effects drop-down: seven groups, "Colors" holding the channel swaps.
const ImageEffectsEntry ImageEffectsEntries[] = {
    {0, wxTRANSLATE("Artistic")},
    {12099, wxTRANSLATE("Aquarelle...")}, {12101, wxTRANSLATE("Comic")}, {12106, wxTRANSLATE("Flame")},
    {12093, wxTRANSLATE("Glow...")}, {12090, wxTRANSLATE("Impressionism...")},
    {12092, wxTRANSLATE("Neon Glow...")}, {12069, wxTRANSLATE("Old Photo...")},
    {12073, wxTRANSLATE("Pencil")}, {12072, wxTRANSLATE("Psychedelic...")}, {12051, wxTRANSLATE("Sepia")},
    {12074, wxTRANSLATE("Sketch...")}, {12075, wxTRANSLATE("Solarize...")}, {12060, wxTRANSLATE("Splash...")},
    {12098, wxTRANSLATE("Thermique")},
    {-1, nullptr},
    {0, wxTRANSLATE("Colors")},
    {12048, wxTRANSLATE("Colorize...")}, {12031, wxTRANSLATE("GrayScale")},
    {12081, wxTRANSLATE("Invert Luminance")}, {12049, wxTRANSLATE("Negative")},
    {0, wxTRANSLATE("Swap Color Channels")},
    {12076, wxTRANSLATE("RGB -> RBG")}, {12077, wxTRANSLATE("RGB -> BRG")}, {12078, wxTRANSLATE("RGB -> BGR")},
    {12079, wxTRANSLATE("RGB -> GRB")}, {12080, wxTRANSLATE("RGB -> GBR")},
    {-1, nullptr},
    {12065, wxTRANSLATE("Gold...")}, {12066, wxTRANSLATE("Ice...")}, {12064, wxTRANSLATE("Metallic...")},
    {12084, wxTRANSLATE("Replace Color...")},
    {-1, nullptr},
    {0, wxTRANSLATE("Convolve")},
    {12034, wxTRANSLATE("Blur")}, {12041, wxTRANSLATE("Blur More")}, {12091, wxTRANSLATE("Gaussian Blur...")},
    {12071, wxTRANSLATE("Motion Blur...")}, {12035, wxTRANSLATE("Soften")}, {12102, wxTRANSLATE("Diffuse...")},
    {12036, wxTRANSLATE("Sharpen")}, {12070, wxTRANSLATE("Sharpen More")},
    {-1, nullptr},
    {0, wxTRANSLATE("Distort")},
    {12046, wxTRANSLATE("Cylinder")}, {12063, wxTRANSLATE("Fish Eye...")}, {12043, wxTRANSLATE("Pinch")},
    {12044, wxTRANSLATE("Punch")}, {12082, wxTRANSLATE("Ripple...")}, {12045, wxTRANSLATE("Twirl")},
    {12088, wxTRANSLATE("Water Reflection...")},
    {-1, nullptr},
    {0, wxTRANSLATE("Edge")},
    {12032, wxTRANSLATE("Edge Linear")}, {12038, wxTRANSLATE("Edge Non Linear")}, {12037, wxTRANSLATE("Erode")},
    {12089, wxTRANSLATE("Laplace")}, {12083, wxTRANSLATE("Sobel")},
    {-1, nullptr},
    {0, wxTRANSLATE("Noise")},
    {12047, wxTRANSLATE("Jitter")}, {12040, wxTRANSLATE("Median")}, {12039, wxTRANSLATE("Noise")},
    {-1, nullptr},
    {0, wxTRANSLATE("Other")},
    {12033, wxTRANSLATE("Emboss")}, {12103, wxTRANSLATE("Emboss More")}, {12104, wxTRANSLATE("Engrave")},
    {12105, wxTRANSLATE("Engrave More")}, {12107, wxTRANSLATE("Buttonize...")},
    {12059, wxTRANSLATE("Inner Bevel Frame...")}, {12087, wxTRANSLATE("Mosaic Tiles...")},
    {12056, wxTRANSLATE("Pixelate...")}, {12108, wxTRANSLATE("Reflection...")},
    {12058, wxTRANSLATE("Soft Edges...")}, {12068, wxTRANSLATE("Split..")},
    {-1, nullptr},
};

// Makes an empty choice box in the small font with a fixed width and the platform's own height.
// The parent must be the toolbar that the box is then added to.
wxChoice* SmallChoice(wxWindow* parent, wxWindowID id, int width)
{
    auto* choice = new wxChoice(parent, id, wxDefaultPosition, wxSize(width, -1), 0, nullptr, 0);
    choice->SetFont(*wxSMALL_FONT);
    return choice;
}
} // namespace

// Builds all three toolbars and fills the members that the other toolbar methods and the format
// handlers use. The two panes are only registered with the AUI manager here; the layout shows them
// once the manager's Update() runs, which this method does not call.
void CMainFrame::CreateMainToolBar()
{
    // The main toolbar: the frame's own, with labels under the pictures.
    m_pMainToolBar = CreateToolBar(wxTB_HORIZONTAL | wxTB_TEXT | wxBORDER_NONE, wxID_ANY, wxToolBarNameStr);
    // Set before the first tool is added, so that the bar lays its buttons out for the 32 pixel
    // pictures made below.
    m_pMainToolBar->SetToolBitmapSize(wxSize(32, 32));
    // Shared by all three toolbars, so the tiles need at most two fonts, one for size 32 and one
    // for size 16.
    TileFonts fonts;
    for (size_t i = 0; i < WXSIZEOF(MainToolBarPictures); ++i)
    {
        const int id = gs_toolbar_toolid[i];
        const wxBitmap picture = ToolBarPicture(MainToolBarPictures[i].art, 32, MainToolBarPictures[i].glyph, fonts);
        // The preview button has its texts here; the others take theirs from the application by
        // id.
        if (id == ID_PREVIEW_DEFAULT_BROWSER)
            m_pMainToolBar->AddTool(id, _("Preview"), picture, _("Preview in Browser"), wxITEM_NORMAL);
        else
            m_pMainToolBar->AddTool(id, CZelvanApp::GetToolBarLabel(id), picture, CZelvanApp::GetToolBarHint(id),
                                    wxITEM_NORMAL);
        // Positions count from 0, so the separators come after Save, Paste and Redo. The space
        // after position 9 pushes the five buttons from 10 to 14 to the right edge.
        if (i == 2 || i == 5 || i == 7)
            m_pMainToolBar->AddSeparator();
        else if (i == 9)
            m_pMainToolBar->AddStretchableSpace();
    }
    // Tools added to a toolbar are not laid out until Realize(), so it has to follow the last one.
    m_pMainToolBar->Realize();

    // The format toolbar.
    m_pFormatToolBar = new wxAuiZelvanToolBar(this, wxID_ANY, wxDefaultPosition, wxSize(2000, 32),
                                              wxAUI_TB_NO_AUTORESIZE);
    m_pStyleChoice = SmallChoice(m_pFormatToolBar, ID_FORMAT_STYLES_CHOICE, 150);
    // "None" has to stay the first entry, because SynchronizeFormatChoices() selects entry 0 when
    // the text at the caret has no style name.
    m_pStyleChoice->Append(_("None"));
    m_pStyleChoice->SetSelection(0);
    m_pFormatToolBar->AddControl(m_pStyleChoice, wxEmptyString);
    m_pFontChoice = SmallChoice(m_pFormatToolBar, ID_FORMAT_FONT_CHOICE, 210);
    // Needs m_pFontChoice to exist already, so it comes after the box is made.
    FillFontChoice();
    m_pFormatToolBar->AddControl(m_pFontChoice, wxEmptyString);
    // An editable combo box rather than a choice, so that sizes outside the list can be typed.
    // Without wxTE_PROCESS_ENTER the Enter key would raise no text-enter event for the typed size.
    m_pSizeChoice = new wxComboBox(m_pFormatToolBar, ID_FORMAT_SIZE_CHOICE, wxEmptyString, wxDefaultPosition,
                                   wxSize(75, -1), 0, nullptr, wxTE_PROCESS_ENTER);
    m_pSizeChoice->SetFont(*wxSMALL_FONT);
    for (const char* size : FontSizeEntries)
        m_pSizeChoice->Append(size);
    // Focus events do not travel up to the parent window as commands do, so the frame has to bind
    // to the box itself to learn that the user left it.
    m_pSizeChoice->Bind(wxEVT_KILL_FOCUS, &CMainFrame::OnFormatSizeKillFocus, this);
    // Entry 4 is "10", the same size that FontSizeAtCaret() reports for text without a size of its
    // own.
    m_pSizeChoice->SetSelection(4);
    m_pFormatToolBar->AddControl(m_pSizeChoice, wxEmptyString);
    for (const FormatToolBarTool& tool : FormatToolBarTools)
    {
        if (tool.separatorBefore)
            m_pFormatToolBar->AddSeparator();
        AddNamedTool(m_pFormatToolBar, tool.id, wxGetTranslation(tool.label),
                     ToolBarPicture(tool.art, 16, tool.glyph, fonts), tool.kind);
    }
    m_pFormatToolBar->AddSeparator();
    // Added directly instead of through the table because its hint, "Create a link", differs from
    // its label.
    m_pFormatToolBar->AddTool(ID_INSERT_LINK, _("Link"), ToolBarPicture("insert-link", 16, "@", fonts), wxNullBitmap,
                              wxITEM_NORMAL, _("Create a link"), wxEmptyString, nullptr);
    m_pFormatToolBar->AddStretchSpacer(1);
    m_pFormatToolBar->Realize();
    m_auiManager.AddPane(m_pFormatToolBar, ToolbarPaneInfo("FormatToolbar", m_pFormatToolBar));

    // The image toolbar, hidden until an image is selected.
    m_pImageToolBar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxSize(2000, 32),
                                       wxAUI_TB_NO_AUTORESIZE);
    for (const ImageToolBarTool& tool : ImageToolBarTools)
    {
        if (tool.separatorBefore)
            m_pImageToolBar->AddSeparator();
        AddNamedTool(m_pImageToolBar, tool.id, wxGetTranslation(tool.label),
                     ToolBarPicture(tool.art, 16, tool.glyph, fonts));
    }
    // Splits the button in two. The arrow part raises a drop-down event for
    // OnDropDownToolbarItem() and the rest raises an ordinary command; both end in
    // ShowImageEffectsMenu().
    m_pImageToolBar->SetToolDropDown(ID_IMAGE_EFFECTS_DROPDOWN, true);
    m_pImageToolBar->Realize();
    m_auiManager.AddPane(m_pImageToolBar, ToolbarPaneInfo("ImageToolbar", m_pImageToolBar));
    // ToolbarPaneInfo() marks every pane as shown, so this one is hidden after it is added. That
    // leaves exactly one of the two panes visible, the state ActivateToolbar() starts from.
    m_auiManager.GetPane("ImageToolbar").Hide();
}

// Rebuilds the font list from the current web-safe setting. It can be called again, since the old
// entries are cleared first.
void CMainFrame::FillFontChoice()
{
    // The web-safe families are offered whether or not they are installed:
    // the visitor's browser draws them.
    const CZelvanApp* app = GetZelvanApp();
    // Without an application object the shorter web-safe list is used.
    const bool webSafeOnly = app ? app->WebSafeFonts : true;
    // The installed fonts are enumerated only when they will be listed; otherwise an empty array
    // is passed on.
    const wxArrayString installed = webSafeOnly ? wxArrayString() : wxFontEnumerator::GetFacenames();
    m_pFontChoice->Clear();
    m_pFontChoice->Append(GetFontFaceChoices(installed, webSafeOnly));
    // This entry is a command, not a font. OnFormatFontSelected() recognises it by comparing the
    // translated text, so the wording must be identical in both places.
    if (webSafeOnly)
        m_pFontChoice->Append(_("< Display more, non web-safe fonts >"));
    // Selecting from code raises no event, so filling the list does not change the font of any
    // text.
    m_pFontChoice->SetSelection(0);
}

// Builds a fresh menu from the flat table. The caller owns the result; each submenu belongs to the
// menu it was appended to and is deleted with it.
wxMenu* CMainFrame::CreateImageEffectsMenu()
{
    auto* top = new wxMenu;
    // The chain of menus being filled, the innermost last. The top menu stays at the bottom as
    // long as the table has no more -1 rows than 0 rows, and back() relies on that.
    std::vector<wxMenu*> open{top};
    for (const ImageEffectsEntry& entry : ImageEffectsEntries)
    {
        if (entry.id == -1)
        {
            // Closes only the innermost group. After the channel swaps, for example, the stack
            // goes from top, Colors, Swap back to top, Colors, so "Gold..." lands in "Colors"
            // again.
            open.pop_back();
            continue;
        }
        if (entry.id == 0)
        {
            auto* group = new wxMenu;
            // The group is attached to its parent before it becomes the innermost menu; in the
            // other order it would be appended to itself.
            open.back()->AppendSubMenu(group, wxGetTranslation(entry.label));
            open.push_back(group);
            continue;
        }
        open.back()->Append(entry.id, wxGetTranslation(entry.label));
    }
    return top;
}

void CMainFrame::OnDropDownToolbarItem(wxAuiToolBarEvent& event)
{
    // A press on the button part arrives as its command.
    if (!event.IsDropDownClicked())
        return;
    ShowImageEffectsMenu();
}

void CMainFrame::OnImageEffectsButton(wxCommandEvent&)
{
    ShowImageEffectsMenu();
}

// Shows the effects menu under its button. The menu is built anew for each showing, so its texts
// follow the current language.
void CMainFrame::ShowImageEffectsMenu()
{
    if (!m_pImageToolBar)
        return;
    const int id = ID_IMAGE_EFFECTS_DROPDOWN;
    // Keeps the button looking pressed while the menu is open. PopupMenu() returns only after the
    // menu has closed, so the state can be cleared right after it.
    m_pImageToolBar->SetToolSticky(id, true);
    // PopupMenu() does not take the menu over, so the pointer deletes it here, submenus included.
    std::unique_ptr<wxMenu> menu(CreateImageEffectsMenu());
    const wxRect tool = m_pImageToolBar->GetToolRect(id);
    // The lower left corner of the button, on its last pixel row so that the menu touches it. A
    // tool at y 4 with height 24 gives 27.
    const wxPoint corner(tool.x, tool.y + tool.height - 1);
    // The corner is relative to the toolbar, but the frame opens the menu and expects its own
    // client coordinates, hence the way through the screen. Since the frame opens it, the chosen
    // command also arrives at the frame.
    PopupMenu(menu.get(), ScreenToClient(m_pImageToolBar->ClientToScreen(corner)));
    m_pImageToolBar->SetToolSticky(id, false);
}

// Swaps the two formatting panes, which share one place in the dock. It is cheap to call
// repeatedly, because nothing is laid out when the wanted pane is already shown.
void CMainFrame::ActivateToolbar(bool image)
{
    // Stored before the early returns, so the frame knows which toolbar is wanted even while both
    // are hidden.
    m_bImageToolbar = image;
    wxAuiPaneInfo& format = m_auiManager.GetPane("FormatToolbar");
    wxAuiPaneInfo& images = m_auiManager.GetPane("ImageToolbar");
    // Both hidden: the user has hidden the formatting toolbar.
    if (!format.IsShown() && !images.IsShown())
        return;
    if ((image && images.IsShown()) || (!image && format.IsShown()))
        return;
    // The two calls take opposite values, so one pane is shown and the other hidden. They only
    // change the records; Update() below makes the change visible.
    format.Show(!image);
    images.Show(image);
    m_auiManager.Update();
}
