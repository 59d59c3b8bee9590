/*
 * Editor for number rows that pairs the grid's text box with a wxSpinRowArrows strip in place of
 * the toolkit's spin button. The strip's events are left to the inherited spin editor.
 */
#include "document/SpinRowEditor.h"

#include <wx/propgrid/propgrid.h>
#include <wx/valtext.h>

#include <algorithm>

#include "document/SpinRowArrows.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxPGSpinRowEditor, wxPGSpinCtrlEditor);

wxString wxPGSpinRowEditor::GetName() const
{
    return "SpinRow";
}

wxPGWindowList wxPGSpinRowEditor::CreateControls(wxPropertyGrid* propgrid, wxPGProperty* property,
                                                 const wxPoint& pos, const wxSize& size) const
{
    // A row that is not numeric gets the text box alone, over the full width.
    if (!wxDynamicCast(property, wxNumericProperty))
        return wxPGTextCtrlEditor::CreateControls(propgrid, property, pos, size);
    const int margin = 1;
    const int arrows = wxSpinRowArrows::StripWidth(propgrid);
    // With a width of 100 and a strip of 16, the text takes 83 and the strip starts 84 from the
    // left; the floor of 1 keeps a narrow column from giving a width of zero or less.
    const wxSize textSize(std::max(size.x - arrows - margin, 1), size.y);
    wxWindow* text = wxPGTextCtrlEditor::CreateControls(propgrid, property, pos, textSize).GetPrimary();
#if wxUSE_VALIDATORS
    if (text)
        text->SetValidator(wxTextValidator(wxFILTER_NUMERIC));
#endif
    auto* strip = new wxSpinRowArrows(propgrid->GetPanel(), wxPoint(pos.x + textSize.x + margin, pos.y),
                                      wxSize(arrows, size.y));
    return wxPGWindowList(text, strip);
}

wxPGEditor* wxPGSpinRowEditor::Get()
{
    static wxPGEditor* editor = wxPropertyGrid::RegisterEditorClass(new wxPGSpinRowEditor);
    return editor;
}
