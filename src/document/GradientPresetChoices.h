#pragma once

#include <wx/propgrid/property.h>
#include <wx/string.h>

// The application's gradient presets as inspector choices, by their own
// names (untranslated), valued by position. selected becomes the position
// of the last preset named name, ignoring case; 0 when none is.
wxPGChoices GradientPresetChoices(const wxString& name, int& selected);
