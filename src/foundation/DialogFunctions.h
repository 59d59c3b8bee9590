#pragma once

#include <wx/string.h>

#include <vector>

class wxBoxSizer;
class wxMenu;
class wxPGProperty;
class wxSpinCtrl;
class wxWindow;

// Helpers for menus, dialogs built in code and property-grid rows.

// Appends a normal or check item. An empty help text becomes the label without
// its "&" and "..." marks. The picture is accepted for the callers' sake; menu
// items carry no pictures.
void AppendBitmapMenu(wxMenu* menu, int id, const wxString& label, const wxString& help,
                      const char* const* xpmIcon, bool check);
void AppendBitmapMenu(wxMenu* menu, int id, const wxString& label, const wxString& help,
                      const void* pngIcon, unsigned long pngIconSize, bool check);

// Adds the row that ends every dialog built in code: a stretching spacer, then
// "Cancel" (wxID_CANCEL) and "OK" (wxID_OK) at the right. The row is added to
// the dialog sizer with the given flags plus wxEXPAND and a border of 5.
void AddStandardButtons(wxWindow* dialog, wxBoxSizer* sizer, int flags);

// A spin control from 0 to 9999 whose validator moves field, at least
// minWidth pixels wide and never narrower than the toolkit needs for its
// arrows.
wxSpinCtrl* NewBoundSpin(wxWindow* parent, int id, int* field, int minWidth);

// Gives the labels of one column the width of the widest of their texts,
// and never less than width: a longer translation is never cut, and the
// fields beside the labels still line up.
void LineUpLabels(const std::vector<wxWindow*>& labels, int width);

// Refreshes the property and all its siblings in their grid.
void wxPGPropertyFixFocus(wxPGProperty* property);
