#pragma once

#include <wx/defs.h>

// Window and command ids of the main window. Menus and toolbars also use the
// toolkit's standard ids (wxID_OPEN, wxID_NEW, wxID_SAVE, ...).

// Windows of the main frame.
constexpr wxWindowID ID_VERT_RULER = 9997;
constexpr wxWindowID ID_HORZ_RULER = 9998;
constexpr wxWindowID ID_EDIT_PANEL = 9999;
constexpr wxWindowID ID_PROPERTY_GRID = 11150;

// Ranges of the program's commands.
constexpr int ID_COMMAND_FIRST = 12000;
constexpr int ID_COMMAND_LAST = 12292;
constexpr int ID_IMAGE_TOOL_FIRST = 12022;  // image tools and effects
constexpr int ID_IMAGE_TOOL_LAST = 12108;
constexpr int ID_TEXT_STYLE_FIRST = 12130;  // text styles of the Style submenu
constexpr int ID_TEXT_STYLE_LAST = 12146;
constexpr int ID_PREVIEW_BROWSER_FIRST = 12156; // configured preview browsers
constexpr int ID_PREVIEW_BROWSER_LAST = 12164;
constexpr int ID_LINE_SPACING_FIRST = 12282;
constexpr int ID_LINE_SPACING_LAST = 12292;

// Object tools: 16000 the select tool, then one id per object kind.
constexpr int ID_TOOL_SELECT = 16000;
constexpr int ID_TOOL_LAST = 16075;
// Installed extension n is tool ID_EXTENSION_FIRST + n.
constexpr int ID_EXTENSION_FIRST = 18000;
constexpr int ID_INSERT_LINK = 18100;
