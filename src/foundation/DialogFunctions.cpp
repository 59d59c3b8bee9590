/*
 * Small builders for menus, dialogs and property grids that create toolkit objects and hand them
 * to their parent menu, window or sizer. Both menu functions end in one shared helper, and the
 * remaining functions are independent of each other.
 */
#include "foundation/DialogFunctions.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/valgen.h>

#include <algorithm>

namespace
{
void AppendMenuItem(wxMenu* menu, int id, const wxString& label, const wxString& help, bool check)
{
    if (!menu)
        return;
    wxString helpText = help;
    if (helpText.empty())
    {
        // A label such as "&Save as..." gives the help text "Save as".
        helpText = label;
        helpText.Replace("&", wxEmptyString);
        helpText.Replace("...", wxEmptyString);
    }
    menu->Append(new wxMenuItem(menu, id, label, helpText, check ? wxITEM_CHECK : wxITEM_NORMAL));
}
} // namespace

void AppendBitmapMenu(wxMenu* menu, int id, const wxString& label, const wxString& help,
                      const char* const* /*xpmIcon*/, bool check)
{
    AppendMenuItem(menu, id, label, help, check);
}

void AppendBitmapMenu(wxMenu* menu, int id, const wxString& label, const wxString& help,
                      const void* /*pngIcon*/, unsigned long /*pngIconSize*/, bool check)
{
    AppendMenuItem(menu, id, label, help, check);
}

wxSpinCtrl* NewBoundSpin(wxWindow* parent, int id, int* field, int minWidth)
{
    auto* spin = new wxSpinCtrl(parent, id, "0", wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 9999, 0);
    spin->SetInitialSize(wxSize(std::max(minWidth, spin->GetBestSize().x), -1));
    // The validator keeps the pointer, so the field must outlive the control. Values move only
    // when the window transfers its data.
    spin->SetValidator(wxGenericValidator(field));
    return spin;
}

void LineUpLabels(const std::vector<wxWindow*>& labels, int width)
{
    // The widest text must be known before any label is sized: a width of 80 with texts of 60 and
    // 95 gives 95 to all.
    for (const wxWindow* label : labels)
        width = std::max(width, label->GetBestSize().x);
    for (wxWindow* label : labels)
        label->SetInitialSize(wxSize(width, label->GetMinSize().y));
}

void AddStandardButtons(wxWindow* dialog, wxBoxSizer* sizer, int flags)
{
    if (!dialog || !sizer)
        return;
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, flags | wxEXPAND, 5);

    // Proportion 1 gives the spacer all spare width, which pushes the buttons to the right.
    row->Add(5, 5, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);

    wxButton* cancel = new wxButton(dialog, wxID_CANCEL, _("Cancel"));
    row->Add(cancel, 0, wxRIGHT | wxTOP | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 5);

    // With the standard identifier, wxDialog's default handling validates and transfers the fields
    // before closing.
    wxButton* ok = new wxButton(dialog, wxID_OK, _("OK"));
    row->Add(ok, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
}

void wxPGPropertyFixFocus(wxPGProperty* property)
{
    if (!property)
        return;
    wxPGProperty* parent = property->GetParent();
    wxPropertyGrid* grid = property->GetGrid();
    // A property that is not attached to a grid has nothing to redraw.
    if (!parent || !grid)
        return;
    for (unsigned int i = 0; i < parent->GetChildCount(); ++i)
        grid->RefreshProperty(parent->Item(i));
}
