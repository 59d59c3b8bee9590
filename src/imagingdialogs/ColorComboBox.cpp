/*
 * Keeps a colour with each entry as a client data object and draws the entry from it. AppendColour
 * creates the object, GetItemColour reads it, and the selection handler overwrites its colour in
 * place when the user picks one in the dialog, so the next drawing shows the new swatch.
 */
#include "imagingdialogs/ColorComboBox.h"

#include <wx/brush.h>
#include <wx/colordlg.h>
#include <wx/dc.h>
#include <wx/intl.h>
#include <wx/pen.h>
#include <wx/settings.h>

#include <algorithm>

wxBEGIN_EVENT_TABLE(CColorComboBox, wxOwnerDrawnComboBox)
    EVT_COMBOBOX(wxID_ANY, CColorComboBox::OnSelectionChange)
wxEND_EVENT_TABLE()

CColorComboBox::CColorComboBox(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
    : wxOwnerDrawnComboBox(parent, id, wxEmptyString, position, size, 0, nullptr, wxCB_READONLY)
{
}

int CColorComboBox::AppendColour(const wxString& text, const wxColour& colour)
{
    // The control takes ownership of the object and deletes it with the entry.
    return Append(text, new ColourData(colour));
}

wxColour CColorComboBox::GetItemColour(unsigned int item) const
{
    if (item >= GetCount())
        return wxColour();
    const auto* data = static_cast<ColourData*>(GetClientObject(item));
    return data ? data->m_colour : wxColour();
}

void CColorComboBox::OnSelectionChange(wxCommandEvent& event)
{
    const int selection = GetSelection();
    // Compared with the translated word, so the entry must be added with its text translated the
    // same way.
    if (selection != wxNOT_FOUND && GetString(selection).IsSameAs(_("Custom"), false))
    {
        auto* data = static_cast<ColourData*>(GetClientObject(selection));
        wxColourData colourData;
        colourData.SetChooseFull(true);
        if (data)
            colourData.SetColour(data->m_colour);
        wxColourDialog dialog(this, &colourData);
        if (dialog.ShowModal() == wxID_OK && data)
        {
            // Cancelling the dialog skips this and the entry keeps its colour.
            data->m_colour = dialog.GetColourData().GetColour();
            Refresh(true);
        }
    }
    // Comes after the dialog has closed, so an owner's handler that calls GetItemColour gets the
    // colour just chosen.
    event.Skip();
}

void CColorComboBox::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const
{
    if (item == wxNOT_FOUND)
        return;
    // Swatch: a square as tall as the entry less a margin, outlined in black.
    const int margin = 2;
    // A 20 pixel high entry gets a 16 pixel swatch starting 2 pixels in; the text starts at 16 + 6
    // = 22, leaving a gap of 4.
    const int side = std::max(rect.height - 2 * margin, 1);
    const wxColour colour = GetItemColour(static_cast<unsigned int>(item));
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(colour.IsOk() ? wxBrush(colour) : *wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect.x + margin, rect.y + margin, side, side);

    const bool selected = (flags & wxODCB_PAINTING_SELECTED) != 0;
    dc.SetTextForeground(wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_WINDOWTEXT));
    const wxString text = GetString(static_cast<unsigned int>(item));
    const int textY = rect.y + (rect.height - dc.GetCharHeight()) / 2;
    dc.DrawText(text, rect.x + side + 3 * margin, textY);
}

wxCoord CColorComboBox::OnMeasureItem(size_t) const
{
    return GetCharHeight() + 6;
}
