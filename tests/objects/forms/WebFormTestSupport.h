#pragma once

// Field stand-ins for the form's tests: an edit box, a button and a
// combo box that write a plain input element and, when given one, a
// validation text.

#include "objects/forms/WebButton.h"
#include "objects/forms/WebCombobox.h"
#include "objects/forms/WebEditbox.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

namespace form_test
{
template <class Field>
class Fielded : public Field
{
public:
    using Field::Field;
    wxString GetHTMLCode(bool) override { return Markup; }
    // The plain markup carries no position: the form places it in a
    // positioned div.
    bool UseDIV() override { return true; }
    wxString GetValidateHTML() override { return Validation; }
    bool UseRealTimeValidation() override { return RealTime; }
    void Draw(wxDC* dc) override
    {
        dc->SetPen(*wxTRANSPARENT_PEN);
        dc->SetBrush(wxBrush(Colour));
        dc->DrawRectangle(this->Rect);
    }
    wxString Markup;
    wxString Validation;
    bool RealTime = false;
    wxColour Colour = *wxRED;
};

using TestEditbox = Fielded<CWebEditbox>;
using TestButton = Fielded<CWebButton>;
using TestCombobox = Fielded<CWebCombobox>;
} // namespace form_test
