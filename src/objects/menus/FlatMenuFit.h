#pragma once

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <functional>

class CZelvanObject;

// Sizing shared by the flat menus that fit themselves to their content.

// The menu font at its canvas size; sizes beyond what is drawn are held at
// the largest drawn size.
wxFont MakeFlatMenuFont(int fontSize, bool bold, bool italic, bool underline, const wxString& face);

// The rectangle a menu takes when moved to rect: one narrower or lower than
// the minimum keeps the menu's own x or y and takes the minimum width or
// height.
wxRect FitFlatMenuRect(const wxRect& rect, const wxRect& own, const wxSize& minimum);

// Re-applies the menu's own rectangle through its MoveTo, with the shown
// view of its page when it has none of its own; a menu that no view shows
// is still enlarged to the minimum, asked for afterwards.
void RefitFlatMenu(CZelvanObject& menu, const std::function<wxSize()>& minimum);
