/*
 * Extends the wxWidgets colour row with a full colour dialog, reached from the button or from the
 * list's custom entry. OnEvent decides whether to ask, AskColour runs the dialog and hands the
 * result to the grid, and Init sets colour and list entry together without raising a change event.
 */
#include "document/ColourPropertyEx.h"

#include "document/DocumentHost.h"
#include "document/ZelvanDoc.h"
#include "document/PageView.h"

#include <wx/colordlg.h>
#include <wx/odcombo.h>
#include <wx/propgrid/propgrid.h>

namespace
{
// The colour row's flag for a list without the custom entry (its attribute
// "AllowCustom" off).
constexpr wxPGPropertyFlags HideCustomColourFlag = wxPG_PROP_CLASS_SPECIFIC_2;
}

wxPG_IMPLEMENT_PROPERTY_CLASS(wxColourPropertyEx, wxColourProperty, TextCtrlAndButton)

wxColourPropertyEx::wxColourPropertyEx(const wxString& label, const wxString& name, const wxColour& value)
    : wxColourProperty(label, name, value.IsOk() ? value : *wxWHITE)
{
    Init(value);
}

void wxColourPropertyEx::Init(wxColour colour)
{
    if (!colour.IsOk())
        colour = *wxWHITE;
    m_value = WXVARIANT(colour);
    int index = ColToInd(colour);
    // A colour missing from the list gives a negative index and falls back to the last entry, the
    // custom one: with 17 choices that is index 16.
    if (index < 0)
        index = static_cast<int>(m_choices.GetCount()) - 1;
    SetIndex(index);
}

bool wxColourPropertyEx::OnEvent(wxPropertyGrid* propgrid, wxWindow* /*primary*/, wxEvent& event)
{
    bool ask = false;
    if (propgrid->IsMainButtonEvent(event))
        ask = true;
    else if (event.GetEventType() == wxEVT_COMBOBOX)
    {
        // The list's new entry: GetIndex still answers the old one here.
        auto* combo = dynamic_cast<wxOwnerDrawnComboBox*>(propgrid->GetEditorControl());
        if (combo && combo->GetSelection() == GetCustomColourIndex() && !HasFlag(HideCustomColourFlag))
            ask = true;
    }
    // If the value already changed during this event, asking again would replace that change.
    if (!ask || propgrid->WasValueChangedInEvent())
        return false;
    return AskColour(propgrid);
}

bool wxColourPropertyEx::AskColour(wxPropertyGrid* propgrid)
{
    // SetValueInEvent relies on the grid collecting the value while it handles an editor event, so
    // outside of one the dialog is not shown.
    if (!propgrid->HasInternalFlag(wxPG_FL_IN_HANDLECUSTOMEDITOREVENT))
        return false;

    wxColourPropertyValue value = GetVal();
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(value.m_colour);
    // Without a view or a document the dialog still opens, preset with just the row's current
    // colour.
    CPageView* view = CPageView::Of(GetDocumentHost().GetShownView());
    if (CZelvanDoc* doc = view ? view->GetZelvanDoc() : nullptr)
        doc->GetCustomColors(data);

    wxColourDialog dialog(propgrid, &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Marks the value as a free colour rather than a named entry of the list; TranslateVal then
    // turns it into the variant the row stores.
    value.m_type = wxPG_COLOUR_CUSTOM;
    value.m_colour = dialog.GetColourData().GetColour();
    wxVariant variant = TranslateVal(value);
    SetValueInEvent(variant);
    return true;
}
