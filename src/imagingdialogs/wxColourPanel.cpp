/*
 * Shows a popup with a grid of named colours and a "More Colors" button, and hands the chosen
 * colour to the one owner that opened it: a picker, a property or a tool bar. Popup records the
 * owner, mouse motion keeps the hovered cell for DrawPanel, and OnMouseDown closes the panel,
 * settles the colour and passes it on. Closing without a choice goes through DismissAndNotify,
 * which runs Dismiss and then OnDismiss, where the property or the tool bar gets the panel back.
 * Hit testing and drawing share the same cell constants and must stay in step.
 */
#include "imagingdialogs/wxColourPanel.h"

#include <wx/app.h>
#include <wx/colordlg.h>
#include <wx/dcbuffer.h>
#include <wx/display.h>
#include <wx/settings.h>

#include "document/ColourPropertyZqe.h"
#include "imagingdialogs/wxColourPicker.h"
#include "imagingdialogs/wxColourPanelOwner.h"

wxBEGIN_EVENT_TABLE(wxColourPanel, wxPopupTransientWindow)
    EVT_PAINT(wxColourPanel::OnPaint)
    EVT_MOTION(wxColourPanel::OnMouseMotion)
    EVT_LEAVE_WINDOW(wxColourPanel::OnMouseLeave)
    EVT_LEFT_DOWN(wxColourPanel::OnMouseDown)
    EVT_MOUSE_CAPTURE_LOST(wxColourPanel::OnMouseCaptureLost)
wxEND_EVENT_TABLE()

wxColourElement wxColourPanel::ms_colorTable[wxColourPanel::ColourCount];

namespace
{
// The panel's cells: origin of the grid, size of a cell, and the
// "More Colors" button's top.
constexpr int ColourPanelGridOrigin = 3;
constexpr int ColourPanelCellSize = 18;
// The last pixel line of the grid: ten rows of 18 from 3 on cover 3 to 182.
constexpr int ColourPanelGridBottom = 182;
constexpr int ColourPanelButtonTop = 186;

struct ColourPanelNamedColour
{
    unsigned char red, green, blue;
    const char* name;
};

// Row by row; the first column runs from black to white, the others group
// hues. No two entries share a colour.
const ColourPanelNamedColour ColourPanelNamedColours[wxColourPanel::ColourCount] = {
    {0, 0, 0, "Black"},
    {25, 25, 112, "Midnight Blue"},
    {75, 0, 130, "Indigo"},
    {128, 0, 128, "Purple"},
    {128, 0, 0, "Maroon"},
    {165, 42, 42, "Brown"},
    {188, 143, 143, "Rosy Brown"},
    {189, 183, 107, "Dark Khaki"},
    {46, 139, 87, "Sea Green"},
    {0, 100, 0, "Dark Green"},
    {112, 128, 144, "Slate Gray"},
    {0, 139, 139, "Dark Cyan"},
    {255, 20, 147, "Deep Pink"},
    {199, 21, 133, "Medium Violet Red"},
    {47, 79, 79, "Dark Slate Gray"},
    {0, 0, 128, "Navy"},
    {72, 61, 139, "Dark Slate Blue"},
    {139, 0, 139, "Dark Magenta"},
    {139, 0, 0, "Dark Red"},
    {178, 34, 34, "Firebrick"},
    {222, 184, 135, "Burly Wood"},
    {240, 230, 140, "Khaki"},
    {60, 179, 113, "Medium Sea Green"},
    {0, 128, 128, "Teal"},
    {119, 136, 153, "Light Slate Gray"},
    {32, 178, 170, "Light Sea Green"},
    {255, 105, 180, "Hot Pink"},
    {219, 112, 147, "Pale Violet Red"},
    {105, 105, 105, "Dim Gray"},
    {0, 0, 139, "Dark Blue"},
    {106, 90, 205, "Slate Blue"},
    {138, 43, 226, "Blue Violet"},
    {139, 69, 19, "Saddle Brown"},
    {205, 92, 92, "Indian Red"},
    {245, 222, 179, "Wheat"},
    {238, 232, 170, "Pale Goldenrod"},
    {50, 205, 50, "Lime Green"},
    {85, 107, 47, "Dark Olive Green"},
    {95, 158, 160, "Cadet Blue"},
    {0, 206, 209, "Dark Turquoise"},
    {254, 0, 254, "Fuchsia"},
    {240, 128, 128, "Light Coral"},
    {128, 128, 128, "Gray"},
    {0, 0, 205, "Medium Blue"},
    {123, 104, 238, "Medium Slate Blue"},
    {148, 0, 211, "Dark Violet"},
    {160, 82, 45, "Sienna"},
    {220, 20, 60, "Crimson"},
    {255, 222, 173, "Navajo White"},
    {255, 255, 224, "Light Yellow"},
    {144, 238, 144, "Light Green"},
    {128, 128, 0, "Olive"},
    {70, 130, 180, "Steel Blue"},
    {102, 205, 170, "Medium Aquamarine"},
    {255, 0, 255, "Magenta"},
    {233, 150, 122, "Dark Salmon"},
    {169, 169, 169, "Dark Gray"},
    {0, 0, 255, "Blue"},
    {147, 112, 219, "Medium Purple"},
    {153, 50, 204, "Dark Orchid"},
    {210, 105, 30, "Chocolate"},
    {255, 0, 0, "Red"},
    {255, 218, 185, "Peach Puff"},
    {250, 250, 210, "Light Goldenrod Yellow"},
    {152, 251, 152, "Pale Green"},
    {107, 142, 35, "Olive Drab"},
    {100, 149, 237, "Cornflower Blue"},
    {72, 209, 204, "Medium Turquoise"},
    {255, 182, 193, "Light Pink"},
    {210, 180, 140, "Tan"},
    {192, 192, 192, "Silver"},
    {65, 105, 225, "Royal Blue"},
    {216, 191, 216, "Thistle"},
    {186, 85, 211, "Medium Orchid"},
    {205, 133, 63, "Peru"},
    {255, 69, 0, "Orange Red"},
    {255, 228, 181, "Moccasin"},
    {255, 250, 205, "Lemon Chiffon"},
    {0, 255, 127, "Spring Green"},
    {0, 128, 0, "Green"},
    {176, 196, 222, "Light Steel Blue"},
    {64, 224, 208, "Turquoise"},
    {255, 228, 225, "Misty Rose"},
    {255, 165, 0, "Orange"},
    {211, 211, 211, "Light Gray"},
    {30, 144, 255, "Dodger Blue"},
    {230, 230, 250, "Lavender"},
    {218, 112, 214, "Orchid"},
    {184, 134, 11, "Dark Goldenrod"},
    {255, 99, 71, "Tomato"},
    {255, 228, 196, "Bisque"},
    {253, 245, 230, "Old Lace"},
    {0, 255, 0, "Lime"},
    {34, 139, 34, "Forest Green"},
    {173, 216, 230, "Light Blue"},
    {127, 255, 212, "Aquamarine"},
    {255, 239, 213, "Papaya Whip"},
    {255, 215, 0, "Gold"},
    {220, 220, 220, "Gainsboro"},
    {0, 191, 255, "Deep Sky Blue"},
    {240, 248, 255, "Alice Blue"},
    {238, 130, 238, "Violet"},
    {218, 165, 32, "Goldenrod"},
    {255, 127, 80, "Coral"},
    {255, 235, 205, "Blanched Almond"},
    {250, 240, 230, "Linen"},
    {124, 252, 0, "Lawn Green"},
    {143, 188, 143, "Dark Sea Green"},
    {176, 224, 230, "Powder Blue"},
    {175, 238, 238, "Pale Turquoise"},
    {255, 240, 245, "Lavender Blush"},
    {255, 255, 0, "Yellow"},
    {245, 245, 245, "White Smoke"},
    {135, 206, 250, "Light Sky Blue"},
    {240, 255, 240, "Honeydew"},
    {221, 160, 221, "Plum"},
    {255, 140, 0, "Dark Orange"},
    {250, 128, 114, "Salmon"},
    {255, 248, 220, "Cornsilk"},
    {255, 250, 250, "Snow"},
    {127, 255, 0, "Chartreuse"},
    {154, 205, 50, "Yellow Green"},
    {224, 255, 255, "Light Cyan"},
    {0, 254, 254, "Aqua"},
    {255, 250, 240, "Floral White"},
    {250, 235, 215, "Antique White"},
    {255, 255, 255, "White"},
    {135, 206, 235, "Sky Blue"},
    {245, 255, 250, "Mint Cream"},
    {255, 192, 203, "Pink"},
    {244, 164, 96, "Sandy Brown"},
    {255, 160, 122, "Light Salmon"},
    {245, 245, 220, "Beige"},
    {248, 248, 255, "Ghost White"},
    {173, 255, 47, "Green Yellow"},
    {0, 250, 154, "Medium Spring Green"},
    {240, 255, 255, "Azure"},
    {0, 255, 255, "Cyan"},
    {255, 255, 240, "Ivory"},
    {255, 245, 238, "Sea Shell"},
};

// The colour table is static and shared by all panels; this flag lets the first panel fill it and
// later ones skip the work.
bool s_initalized = false;

void FillColourPanelTable()
{
    if (s_initalized)
        return;
    for (int k = 0; k < wxColourPanel::ColourCount; ++k)
    {
        const ColourPanelNamedColour& entry = ColourPanelNamedColours[k];
        // The alpha of 255 matters, because wxColour compares alpha too and SetColour makes the
        // panel's colour opaque in the same way.
        wxColourPanel::ms_colorTable[k].m_colour = wxColour(entry.red, entry.green, entry.blue, 255);
        wxColourPanel::ms_colorTable[k].m_name = wxString::FromUTF8(entry.name);
    }
    s_initalized = true;
}
} // namespace

wxColourPanel::wxColourPanel(wxWindow* parent)
    : wxPopupTransientWindow(parent, wxBORDER_NONE)
    , m_colour(*wxWHITE)
    , m_picker(nullptr)
    , m_hoverMoreColors(false)
    , m_property(nullptr)
    , m_toolBar(nullptr)
{
    // Comes first, because the entries of the table hold no valid colour until it has run.
    FillColourPanelTable();
    // wxBufferedPaintDC needs this style: the system then erases nothing and OnPaint covers the
    // whole client area.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetWindowStyle(wxBORDER_THEME);
}

wxColourPanel::~wxColourPanel()
{
    // A panel going while shown must leave no capture behind.
    if (HasCapture())
        ReleaseMouse();
}

// Drops the transparency, so that a half-transparent red still matches the opaque Red cell. An
// invalid colour stays invalid, which means that the panel holds none: no cell is marked and
// OnMouseDown has nothing to hand over unless a new colour is chosen.
void wxColourPanel::SetColour(wxColour colour)
{
    m_colour = colour.IsOk() ? wxColour(colour.Red(), colour.Green(), colour.Blue(), 255) : wxColour();
}

// Cuts the ties to the owner without closing the panel. Afterwards neither Dismiss nor OnMouseDown
// calls an owner, so this can be used when the owner goes before the panel does.
void wxColourPanel::ForgetOwner()
{
    m_picker = nullptr;
    m_property = nullptr;
    m_toolBar = nullptr;
    m_ownerColour = wxColour();
}

// Each overload sets one owner and clears the other two, since the later steps test the pointers
// in turn and act on the first one set. The picker's colour is remembered here so that Dismiss can
// give it back.
void wxColourPanel::Popup(wxWindow* focus, wxColourPicker* picker)
{
    m_picker = picker;
    m_property = nullptr;
    m_toolBar = nullptr;
    m_ownerColour = picker ? picker->GetCurColor() : wxColour();
    ShowPopup(focus);
}

void wxColourPanel::Popup(wxWindow* focus, wxColourPropertyZqe* property)
{
    m_picker = nullptr;
    m_property = property;
    m_toolBar = nullptr;
    m_ownerColour = property ? property->GetColour() : wxColour();
    ShowPopup(focus);
}

// Dismiss gives colours back to pickers and properties only, so none is read from the tool bar.
void wxColourPanel::Popup(wxWindow* focus, wxColourPanelOwner* toolBar)
{
    m_picker = nullptr;
    m_property = nullptr;
    m_toolBar = toolBar;
    ShowPopup(focus);
}

void wxColourPanel::ShowPopup(wxWindow*)
{
    // The panel keeps the focus itself: on GTK, focusing the owner's dialog
    // raises that dialog over the panel.
    wxPopupTransientWindow::Popup(nullptr);
    SetToolTip("Please select a color");
}

// Hides the panel and sets the owner's colour back to what it was when the panel opened. For a
// choice, OnMouseDown sets the new colour after this call, so the order of the two decides which
// one stays.
void wxColourPanel::Dismiss()
{
    SetToolTip(wxString());
    wxPopupTransientWindow::Dismiss();
    // Copied and cleared before the owner is called, so that a second Dismiss, even one started
    // from within the owner's setter, gives nothing back again.
    const wxColour owner = m_ownerColour;
    m_ownerColour = wxColour();
    if (!owner.IsOk())
        return;
    if (m_picker)
        m_picker->SetCurColor(owner);
    else if (m_property)
        m_property->SetColour(owner);
}

// Reached through DismissAndNotify, not through a plain Dismiss. A picker needs no step here.
void wxColourPanel::OnDismiss()
{
    if (m_property)
        ReleaseFromProperty();
    else if (m_toolBar)
        m_toolBar->DestroyPopup();
}

void wxColourPanel::ReleaseFromProperty()
{
    // The pointer is cleared before the call, so a nested or later release does nothing. No member
    // is used after ReleasePanel, whatever the property does with the panel.
    wxColourPropertyZqe* property = m_property;
    m_property = nullptr;
    if (property)
        property->ReleasePanel(this);
}

// Returning true tells wxPopupTransientWindow that the press has been dealt with; false leaves it
// to the default handling. Only presses outside a panel opened by a tool bar are of interest here.
bool wxColourPanel::ProcessLeftDown(wxMouseEvent& event)
{
    if (!m_toolBar)
        return false;
    const wxPoint screen = ClientToScreen(event.GetPosition());
    if (GetScreenRect().Contains(screen))
        return false;
    // A press on the tool that opened the panel only closes it, so that the
    // tool does not open it again.
    wxWindow* under = wxFindWindowAtPoint(screen);
    auto* toolBar = dynamic_cast<wxColourPanelOwner*>(under);
    if (!toolBar)
        return false;
    // The press was reported in the panel's coordinates. The copy carries the same screen point in
    // those of the tool bar, which decides by it whether to hide the panel.
    wxMouseEvent there(event);
    there.SetPosition(under->ScreenToClient(screen));
    if (!toolBar->HideColorPanel(there))
        return false;
    DismissAndNotify();
    return true;
}

void wxColourPanel::OnMouseCaptureLost(wxMouseCaptureLostEvent&)
{
    // A window that captures the mouse has to handle its loss in wxWidgets; here it closes the
    // panel as if dismissed without a choice.
    DismissAndNotify();
}

// Results are reset first, so a point that hits nothing yields an invalid colour, false and an
// empty tip. For x = 40 and y = 25, the column is 37 / 18 = 2 and the row 22 / 18 = 1, which picks
// entry Columns + 2.
void wxColourPanel::GetColourFromPoint(int x, int y, wxColour& colour, bool& moreColors, wxString& tip)
{
    colour = wxColour();
    moreColors = false;
    tip.clear();
    const wxSize size = GetClientSize();
    // Division truncates toward zero: the margins belong to the first
    // column and row.
    const int column = (x - ColourPanelGridOrigin) / ColourPanelCellSize;
    // The row is bounded through y itself in the test below: y = 182 gives 179 / 18 = 9, the last
    // row, while 183 would already give 10 and read past the table. The lines from 183 to 185
    // belong to neither the grid nor the button.
    const int row = (y - ColourPanelGridOrigin) / ColourPanelCellSize;
    if (column >= 0 && column < Columns && y >= 0 && y <= ColourPanelGridBottom)
    {
        const wxColourElement& entry = ms_colorTable[row * Columns + column];
        colour = entry.m_colour;
        tip = entry.m_name;
    }
    else if (x >= 6 && x < size.x - 6 && y >= ColourPanelButtonTop && y < size.y - 6)
    {
        moreColors = true;
        tip = _("More Colors");
    }
}

// Puts the panel at the anchor, and flips it above or to the left when it would leave the display
// and the anchor leaves room on that side. On a display 1080 high, an anchor at y = 1000, a panel
// 216 high and aboveTop = 980 give y = 980 - 216 = 764. Without that room the panel stays at the
// anchor and may run over the edge.
wxPoint wxColourPanel::PlacePanel(const wxPoint& anchor, const wxRect& display, int aboveTop, int alignedRight,
                                  const wxSize& panel)
{
    wxPoint place = anchor;
    if (anchor.y + panel.y > display.y + display.height && anchor.y > panel.y)
        place.y = aboveTop - panel.y;
    if (anchor.x + panel.x > display.x + display.width && anchor.x > panel.x)
        place.x = alignedRight - panel.x;
    return place;
}

// The whole area of the monitor that holds the point. A point on no monitor gets the main
// display's size, starting at 0, 0.
wxRect wxColourPanel::DisplayAround(const wxPoint& point)
{
    const int display = wxDisplay::GetFromPoint(point);
    if (display == wxNOT_FOUND)
        return wxRect(wxPoint(0, 0), wxGetDisplaySize());
    return wxDisplay(static_cast<unsigned>(display)).GetGeometry();
}

void wxColourPanel::OnMouseMotion(wxMouseEvent& event)
{
    const wxColour previousColour = m_hoverColour;
    const bool previousMore = m_hoverMoreColors;
    wxString tip;
    const wxPoint at = event.GetPosition();
    GetColourFromPoint(at.x, at.y, m_hoverColour, m_hoverMoreColors, tip);
    const wxSize size = GetSize();
    if (at.x < 0 || at.y < 0 || at.x > size.x || at.y > size.y)
        return;
    // Most motion stays within one cell, so the tip and the picture are renewed only on a change.
    // Comparing colours is enough to tell cells apart, as no two share one.
    if (previousColour == m_hoverColour && previousMore == m_hoverMoreColors)
        return;
    SetToolTip(tip);
    Refresh(false);
}

void wxColourPanel::OnMouseLeave(wxMouseEvent&)
{
    // Without this the last hovered cell or the button would stay lit after the pointer has gone.
    m_hoverMoreColors = false;
    m_hoverColour = wxColour();
    Refresh(false);
}

void wxColourPanel::OnMouseDown(wxMouseEvent& event)
{
    wxColour colour;
    bool moreColors = false;
    wxString tip;
    GetColourFromPoint(event.GetX(), event.GetY(), colour, moreColors, tip);
    // The plain Dismiss skips OnDismiss, which would release the panel to its property or tool bar
    // before the colour is handed over. The release follows at the end of this method instead.
    Dismiss();

    if (moreColors)
    {
        wxColourData data;
        data.SetChooseFull(true);
        if (m_colour.IsOk())
            data.SetColour(m_colour);
        // With a picker as owner, the colour dialog is modal to the picker's own window; the other
        // owners give it no parent.
        wxColourDialog dialog(m_picker ? wxGetTopLevelParent(m_picker) : nullptr, &data);
        dialog.Centre(wxBOTH);
        // After Cancel, m_colour stays as it was and is still handed to the owner below. The same
        // holds for a press that hits neither a cell nor the button.
        if (dialog.ShowModal() == wxID_OK)
            SetColour(dialog.GetColourData().GetColour());
    }
    else if (colour.IsOk())
        m_colour = colour;

    // An owner may go while it takes the colour: each step asks again. A
    // panel that holds no colour hands nothing back.
    if (m_picker)
    {
        if (m_colour.IsOk())
            m_picker->SetCurColor(m_colour);
    }
    else if (m_property)
    {
        if (m_colour.IsOk())
            m_property->SetColour(m_colour);
        ReleaseFromProperty();
    }
    else if (m_toolBar)
    {
        if (m_colour.IsOk())
            m_toolBar->SetColour(m_colour);
        if (m_toolBar)
            m_toolBar->DestroyPopup();
    }
}

void wxColourPanel::OnPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    DrawPanel(dc);
}

// Paints in layers: background, marks of the chosen and hovered cells, the button, and the
// swatches last, so that each mark shows as a frame around its swatch.
void wxColourPanel::DrawPanel(wxDC& dc)
{
    const wxSize size = GetClientSize();
    const wxColour menu = wxSystemSettings::GetColour(wxSYS_COLOUR_MENU);
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    // About four fifths menu colour and one fifth highlight. The weights 207 and 48 add up to 255,
    // so the result stays within a byte: 240 and 120 give (49680 + 5760) / 256 = 216.
    const wxColour tint((menu.Red() * 207 + highlight.Red() * 48) / 256,
                        (menu.Green() * 207 + highlight.Green() * 48) / 256,
                        (menu.Blue() * 207 + highlight.Blue() * 48) / 256, 255);

    dc.SetPen(wxPen(shadow, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(menu));
    // Clear fills with the background brush, not with the current brush, so both are set.
    dc.SetBackground(wxBrush(menu));
    dc.Clear();
    dc.DrawRectangle(0, 0, size.x, size.y);

    bool found = false;
    for (int c = 0; c < Columns; ++c)
        for (int r = 0; r < Rows; ++r)
        {
            const wxColour& entry = ms_colorTable[r * Columns + c].m_colour;
            const wxPoint cell(ColourPanelGridOrigin + ColourPanelCellSize * c,
                               ColourPanelGridOrigin + ColourPanelCellSize * r);
            // At most one cell matches, because near twins differ in the table: Fuchsia is 254, 0,
            // 254 and Magenta 255, 0, 255.
            if (m_colour.IsOk() && entry == m_colour)
            {
                dc.SetBrush(wxBrush(tint));
                dc.SetPen(wxPen(highlight, 1, wxPENSTYLE_SOLID));
                dc.DrawRectangle(cell.x, cell.y, ColourPanelCellSize, ColourPanelCellSize);
                found = true;
            }
            // Tested after the chosen colour, so on a cell that is both, the stronger hover mark
            // covers the tint.
            if (m_hoverColour.IsOk() && entry == m_hoverColour)
            {
                dc.SetBrush(wxBrush(highlight));
                dc.SetPen(wxPen(highlight, 1, wxPENSTYLE_SOLID));
                dc.DrawRectangle(cell.x, cell.y, ColourPanelCellSize, ColourPanelCellSize);
            }
        }

    // Leaves 6 pixels at the left, right and bottom: 192 is the button's top, 186, plus the lower
    // margin. GetColourFromPoint tests the same rectangle.
    const wxRect button(6, ColourPanelButtonTop, size.x - 12, size.y - 192);
    if (m_hoverMoreColors)
    {
        dc.SetBrush(wxBrush(highlight));
        dc.SetPen(wxPen(highlight, 1, wxPENSTYLE_SOLID));
        dc.DrawRectangle(button);
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
    }
    else if (!found)
    {
        // When no cell carries the panel's colour, the button is tinted in its place, as for a
        // colour mixed in the dialog. This also happens when the panel holds no colour.
        dc.SetBrush(wxBrush(tint));
        dc.SetPen(wxPen(highlight, 1, wxPENSTYLE_SOLID));
        dc.DrawRectangle(button);
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_MENUTEXT));
    }
    else
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_MENUTEXT));

    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const wxString label = _("More Colors");
    const wxSize text = dc.GetTextExtent(label);
    // Centred in the button: with a client height of 216 the button is 24 high, and a text 14 high
    // starts at 186 + 5 = 191.
    dc.DrawText(label, (size.x - text.x) / 2, ColourPanelButtonTop + (size.y - 192 - text.y) / 2);

    dc.SetPen(wxPen(shadow, 1, wxPENSTYLE_SOLID));
    for (int c = 0; c < Columns; ++c)
        for (int r = 0; r < Rows; ++r)
        {
            dc.SetBrush(wxBrush(ms_colorTable[r * Columns + c].m_colour));
            // A swatch of 12 starts 3 pixels inside its cell of 18, which leaves 3 pixels on each
            // side for the mark beneath it.
            dc.DrawRectangle(6 + ColourPanelCellSize * c, 6 + ColourPanelCellSize * r, 12, 12);
        }
}
