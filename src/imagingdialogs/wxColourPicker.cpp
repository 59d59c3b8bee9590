/*
 * Draws a button as a colour swatch with a drop-down arrow and links it to a popup palette. A
 * click runs OnPopup, which places the panel, gives it the current colour and shows it with this
 * button as owner. SetCurColor stores a different colour, redraws the picture and then sends the
 * change event. The picture depends on the button's size, so DoSetSize rebuilds it on each resize.
 */
#include "imagingdialogs/wxColourPicker.h"

#include <wx/settings.h>
#include <wx/wupdlock.h>

#include "imagingdialogs/wxColourPanel.h"

wxBEGIN_EVENT_TABLE(wxColourPicker, wxBitmapButton)
    EVT_BUTTON(wxID_ANY, wxColourPicker::OnPopup)
wxEND_EVENT_TABLE()

wxColourPicker::wxColourPicker(wxWindow* parent, int id)
    : m_colour(*wxWHITE)
{
    // A 20 by 20 button has room for the separator and arrow only: the swatch needs a width of at
    // least 23.
    Create(parent, id, CreateColourBitmap(*wxBLACK, wxSize(20, 20), true), wxDefaultPosition, wxDefaultSize,
           wxBU_AUTODRAW, wxDefaultValidator);
#ifdef __WXGTK3__
    // The picture is the button less 5 pixels on each side: the theme's
    // wider padding would cut off the arrow.
    GTKApplyCssStyle("*{padding:2px 4px;min-width:0;min-height:0}");
#endif
    m_panel = new wxColourPanel(parent);
    m_panel->SetClientSize(wxColourPanel::Width, wxColourPanel::Height);
}

wxColourPicker::~wxColourPicker()
{
    // The panel belongs to the parent, so it may go first, which leaves the weak reference null,
    // or outlive this button, whose pointer it must then drop.
    if (m_panel && m_panel->GetOwnerPicker() == this)
        m_panel->ForgetOwner();
}

void wxColourPicker::SetCurColor(wxColour colour)
{
    // Returning here also ends the recursion when an event handler sets the same colour again.
    if (colour == m_colour)
        return;
    m_colour = colour;
    {
        wxWindowUpdateLocker freeze(this);
        SetBitmapLabel(CreateColourBitmap(m_colour, GetSize(), true));
    }
    // Sent last, so a handler that reads GetCurColor gets the new colour.
    wxColourPickerEventEx event(this, GetId(), m_colour);
    GetEventHandler()->ProcessEvent(event);
}

wxBitmap wxColourPicker::CreateColourBitmap(const wxColour& colour, const wxSize& size, bool enabled)
{
    // For a 60 by 25 button the picture is 50 by 15: swatch in columns 0 to 37, separator in 41
    // and 42, arrow in 44 to 48 from row 5 down.
    const int w = size.x;
    const int h = size.y;
    const int imageWidth = w - 10;
    const int imageHeight = h - 10;
    if (imageWidth <= 0 || imageHeight <= 0)
        return wxBitmap();

    // A magenta swatch on a magenta mask would turn transparent, so that one colour gets a grey
    // mask.
    const bool magenta = colour.IsOk() && colour.Red() == 255 && colour.Green() == 0 && colour.Blue() == 255;
    const wxColour mask = magenta ? wxColour(192, 192, 192) : wxColour(255, 0, 255);
    wxImage image(imageWidth, imageHeight, false);
    image.SetRGB(wxRect(0, 0, imageWidth, imageHeight), mask.Red(), mask.Green(), mask.Blue());
    // Clips to the image: on a button 11 pixels high the arrow would start at row -1.
    auto put = [&image, imageWidth, imageHeight](int x, int y, const wxColour& c) {
        if (x >= 0 && y >= 0 && x < imageWidth && y < imageHeight)
            image.SetRGB(x, y, c.Red(), c.Green(), c.Blue());
    };

    if (enabled && w >= 23 && colour.IsOk())
    {
        for (int x = 0; x <= w - 23; ++x)
            for (int y = 0; y <= h - 11; ++y)
            {
                const bool frame = x == 0 || x == w - 23 || y == 0 || y == h - 11;
                put(x, y, frame ? *wxBLACK : colour);
            }
    }
    if (w >= 19)
    {
        for (int y = 0; y < imageHeight; ++y)
        {
            put(w - 19, y, wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
            if (enabled)
                put(w - 18, y, wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT));
        }
    }
    if (w >= 16)
    {
        const wxColour arrow = enabled ? *wxBLACK : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
        const int top = (h - 14) / 2;
        for (int k = 0; k < 5; ++k)
            put(w - 16 + k, top, arrow);
        for (int k = 0; k < 3; ++k)
            put(w - 15 + k, top + 1, arrow);
        put(w - 14, top + 2, arrow);
    }

    wxBitmap bitmap(image);
    // Pixels left in the mask colour let the button's face show through; the bitmap takes
    // ownership of the mask.
    if (bitmap.IsOk())
        bitmap.SetMask(new wxMask(bitmap, mask));
    return bitmap;
}

void wxColourPicker::DoSetSize(int x, int y, int width, int height, int sizeFlags)
{
    wxWindowUpdateLocker freeze(this);
    wxBitmapButton::DoSetSize(x, y, width, height, sizeFlags);
    // Read back after the base call, because width and height may be defaults rather than real
    // sizes.
    const wxSize size = GetSize();
    SetBitmapLabel(CreateColourBitmap(m_colour, size, true));
    SetBitmapDisabled(CreateColourBitmap(m_colour, size, false));
}

void wxColourPicker::OnPopup(wxCommandEvent&)
{
    if (!m_panel)
        return;
    const wxPoint anchor = ClientToScreen(wxPoint(0, GetSize().y));
    const wxPoint top = ClientToScreen(wxPoint(0, 0));
    const wxPoint place = wxColourPanel::PlacePanel(anchor, wxColourPanel::DisplayAround(anchor), top.y,
                                                    top.x + GetSize().x);
    m_panel->SetColour(m_colour);
    // The position is already in screen coordinates, so no parent offset may be added.
    m_panel->Move(place, wxSIZE_NO_ADJUSTMENTS);
    m_panel->Popup(wxGetTopLevelParent(this), this);
}
