/*
 * Gives the main window's child windows and commands fixed numbers, so that menus, toolbars and
 * event handlers can refer to them by the same names. The numbers lie above the toolkit's standard
 * ids, which end at 5999. The program's commands sit between ID_COMMAND_FIRST and ID_COMMAND_LAST,
 * with a few ids kept outside that block, and some runs inside it are reserved as ranges whose
 * first and last ids both belong to them. A new id has to avoid those ranges as well as the single
 * ids, and CanvasCommandIds.h should be checked too.
 */
#pragma once

#include <wx/defs.h>

#include "editor/CanvasCommandIds.h"

// Window and command ids of the main window. Menus and toolbars also use the
// toolkit's standard ids (wxID_OPEN, wxID_NEW, wxID_SAVE, ...). The ids of the
// image tools and of the object tools are the canvas's (CanvasCommandIds.h).

// Windows of the main frame.
constexpr wxWindowID ID_VERT_RULER = 9997;
constexpr wxWindowID ID_HORZ_RULER = 9998;
constexpr wxWindowID ID_EDIT_PANEL = 9999;
// CEditBrowserListDlg gives its list control the same number. The two belong to different windows,
// so look either one up from its own parent.
constexpr wxWindowID ID_PROPERTY_GRID = 11150;

// The Object Manager's Show/Hide of the chosen object.
constexpr int ID_OBJECT_SHOW_HIDE = 11038;

// "Close Web Site": the document manager's new-site command under an id of
// its own, so that it does not inherit New's standard Ctrl+N shortcut.
constexpr int ID_FILE_CLOSE_SITE = 11990;

// Ranges of the program's commands.
constexpr int ID_COMMAND_FIRST = 12000;
// Equal to ID_LINE_SPACING_LAST, so a command added after the line spacings needs this limit
// raised too.
constexpr int ID_COMMAND_LAST = 12292;
// Room for 17 styles, 12130 to 12146. The next number is taken by ID_FORMAT_STYLES_CHOICE, so the
// range cannot grow upwards in place.
constexpr int ID_TEXT_STYLE_FIRST = 12130;  // text styles of the Style submenu
constexpr int ID_TEXT_STYLE_LAST = 12146;
// Room for nine browsers, 12156 to 12164. Both neighbours, 12155 and 12165, are in use, so a tenth
// would need the range moved.
constexpr int ID_PREVIEW_BROWSER_FIRST = 12156; // configured preview browsers
constexpr int ID_PREVIEW_BROWSER_LAST = 12164;
// Eleven ids, 12282 to 12292, at the very end of the command block.
constexpr int ID_LINE_SPACING_FIRST = 12282;
constexpr int ID_LINE_SPACING_LAST = 12292;

// Commands of the main window.
constexpr int ID_ALIGN_LEFTS = 12000;        // 12000 to 12008: align and size
constexpr int ID_ALIGN_RIGHTS = 12001;
constexpr int ID_ALIGN_TOPS = 12002;
constexpr int ID_ALIGN_BOTTOMS = 12003;
constexpr int ID_ALIGN_SAME_WIDTH = 12004;
constexpr int ID_ALIGN_SAME_HEIGHT = 12005;
constexpr int ID_ALIGN_SAME_SIZE = 12006;
constexpr int ID_ALIGN_MIDDLES = 12007;
constexpr int ID_ALIGN_CENTERS = 12008;
// This id and the next three come after the run 12000 to 12008, so code that handles that run as a
// range does not reach them.
constexpr int ID_ALIGN_VERTICAL = 12009;
constexpr int ID_ALIGN_HORIZONTAL = 12010;
constexpr int ID_ALIGN_SPACE_ACROSS = 12011;
constexpr int ID_ALIGN_SPACE_DOWN = 12012;
constexpr int ID_EDIT_UNDO = 12013;
constexpr int ID_EDIT_REDO = 12014;
constexpr int ID_PAGE_ADD = 12015;
// 12016 is skipped. A gap in this list does not prove that a number is free, because the canvas's
// ids are defined in a header of their own.
constexpr int ID_PAGE_REMOVE = 12017;
constexpr int ID_PAGE_RENAME = 12018;
constexpr int ID_PAGE_PROPERTIES = 12019;
constexpr int ID_PAGE_CLONE = 12020;
constexpr int ID_PREVIEW_EDIT_BROWSERS = 12021;
constexpr int ID_IMAGE_EFFECTS_DROPDOWN = 12030;
constexpr int ID_IMAGE_CROP = 12055;
constexpr int ID_PREVIEW_ENTIRE_WEBSITE = 12110;
constexpr int ID_SITE_PROPERTIES = 12111;
constexpr int ID_VIEW_OBJECT_MANAGER = 12112;
constexpr int ID_ADD_HORIZONTAL_RULER_GUIDE = 12115;
constexpr int ID_ADD_VERTICAL_RULER_GUIDE = 12116;
constexpr int ID_FORMAT_RULER_GUIDES = 12117;
constexpr int ID_CLEAR_ALL_RULER_GUIDES = 12118;
constexpr int ID_SITE_MAP = 12119;
constexpr int ID_VIEW_PROPERTY_MANAGER = 12120;
constexpr int ID_PAGE_WEIGHT = 12121;
constexpr int ID_IMPORT_PAGE = 12125;
constexpr int ID_VIEW_RULER_GUIDES = 12126;
constexpr int ID_VIEW_REFRESH = 12127;
constexpr int ID_PAGE_FROM_TEMPLATE = 12128;
// Lies just past the text style range: the choice control itself is not one of the styles.
constexpr int ID_FORMAT_STYLES_CHOICE = 12147;
constexpr int ID_FORMAT_FONTS = 12148;
constexpr int ID_FORMAT_SIZE_CHOICE = 12149;
constexpr int ID_FORMAT_FONT_CHOICE = 12150;
constexpr int ID_VIEW_GRID = 12152;
constexpr int ID_PROPERTIES = 12153;
constexpr int ID_HELP_VISIT_WEBSITE = 12154;
// One below ID_PREVIEW_BROWSER_FIRST, so the default browser is not part of the configured
// browsers' range and needs handling of its own.
constexpr int ID_PREVIEW_DEFAULT_BROWSER = 12155;
// The first id after the preview browser range.
constexpr int ID_ALIGN_GUIDE_SETTINGS = 12165;
constexpr int ID_OBJECT_HTML = 12166;
constexpr int ID_FORMAT_BOLD = 12167;
constexpr int ID_FORMAT_ITALIC = 12168;
constexpr int ID_FORMAT_UNDERLINE = 12169;
constexpr int ID_FORMAT_TEXT_COLOR = 12170;
constexpr int ID_FORMAT_LEFT = 12171;
constexpr int ID_FORMAT_CENTER = 12172;
constexpr int ID_FORMAT_RIGHT = 12173;
constexpr int ID_VIEW_FORMAT_TOOLS = 12174;
constexpr int ID_PAGE_HTML = 12175;
constexpr int ID_VIEW_OBJECT_OUTLINES = 12176;
constexpr int ID_FILE_PUBLISH = 12177;
constexpr int ID_TABLE_COLUMN_WIDTH = 12178;
constexpr int ID_TABLE_ROW_HEIGHT = 12179;
constexpr int ID_TABLE_INSERT_ROWS_OR_COLUMNS = 12183;
constexpr int ID_TABLE_DELETE_ROW = 12184;
constexpr int ID_TABLE_DELETE_COLUMN = 12185;
constexpr int ID_TABLE_HTML = 12187;
constexpr int ID_TABLE_CELL_HTML = 12189;
constexpr int ID_IMPORT_HTML = 12191;
constexpr int ID_FILE_NEW_FROM_TEMPLATE = 12192;
constexpr int ID_FILE_SAVE_AS_TEMPLATE = 12193;
constexpr int ID_FORMAT_BACKGROUND_COLOR = 12194;
constexpr int ID_HELP_ONLINE_SUPPORT = 12196;
constexpr int ID_INSERT_SYMBOL = 12197;
constexpr int ID_ALIGN_MOVE_TO_FRONT = 12198;
constexpr int ID_ALIGN_MOVE_TO_BACK = 12199;
constexpr int ID_ALIGN_MOVE_FORWARD = 12200;
constexpr int ID_ALIGN_MOVE_BACK = 12201;
constexpr int ID_FORMAT_REMOVE_FORMATTING = 12204;
constexpr int ID_EDIT_LOCK = 12205;
constexpr int ID_EDIT_LOCK_ALL = 12206;
constexpr int ID_EDIT_UNLOCK_ALL = 12207;
constexpr int ID_FORMAT_STYLES = 12208;
constexpr int ID_VIEW_RULERS = 12209;
constexpr int ID_FORMAT_STRIKETHROUGH = 12210;
constexpr int ID_FORMAT_SUBSCRIPT = 12211;
constexpr int ID_FORMAT_SUPERSCRIPT = 12212;
constexpr int ID_FORMAT_JUSTIFY = 12213;
constexpr int ID_RESTORE_ORIGINAL_SIZE = 12215;
constexpr int ID_VIEW_SITE_MANAGER = 12217;
constexpr int ID_VIEW_TOOLBOX = 12220;
constexpr int ID_VIEW_TOOLBAR = 12221;
constexpr int ID_VIEW_SNAP_TO_GRID = 12222;
constexpr int ID_FORMAT_REMOVE_LINK = 12229;
constexpr int ID_FOLDER_ADD = 12230;         // the site tree's own commands
constexpr int ID_FOLDER_REMOVE = 12232;
constexpr int ID_FOLDER_RENAME = 12233;
constexpr int ID_TABLE_MERGE_CELLS = 12236;
constexpr int ID_TABLE_SPLIT_CELLS = 12237;
constexpr int ID_ALIGN_GROUP = 12238;
constexpr int ID_ALIGN_UNGROUP = 12239;
constexpr int ID_SET_TAB_ORDER = 12244;
constexpr int ID_ARRANGE_EDIT_POINTS = 12263;
constexpr int ID_OBJECT_ARRANGE_OBJECTS = 12264;
// The seven symbols from here to ID_INSERT_SYMBOL_YEN have consecutive ids, 12265 to 12271, apart
// from the general ID_INSERT_SYMBOL at 12197.
constexpr int ID_INSERT_SYMBOL_BULLET = 12265;
constexpr int ID_INSERT_SYMBOL_COPYRIGHT = 12266;
constexpr int ID_INSERT_SYMBOL_REGISTERED = 12267;
constexpr int ID_INSERT_SYMBOL_TRADEMARK = 12268;
constexpr int ID_INSERT_SYMBOL_EURO = 12269;
constexpr int ID_INSERT_SYMBOL_POUND = 12270;
constexpr int ID_INSERT_SYMBOL_YEN = 12271;
constexpr int ID_EXTERNAL_FILE_ADD = 12272;  // the site tree's own command
constexpr int ID_FORMAT_UNORDERED_LIST = 12273;
constexpr int ID_FORMAT_ORDERED_LIST = 12274;
constexpr int ID_FORMAT_BULLETS_AND_NUMBERING = 12275;
constexpr int ID_FORMAT_INCREASE_INDENT = 12276;
constexpr int ID_FORMAT_DECREASE_INDENT = 12277;
constexpr int ID_FORMAT_CLEAR_LIST_FORMATTING = 12278;
constexpr int ID_EXTENSION_MANAGER = 12279;
// Only 12281 lies between this id and the line spacing range.
constexpr int ID_ERROR_REPORTS = 12280;

// Installed extension n is tool ID_EXTENSION_FIRST + n.
constexpr int ID_EXTENSION_FIRST = 18000;
// Extension 100 would get 18000 + 100 = 18100, this very id, so extension numbers have to stay
// within 0 to 99. Like the extensions, this command lies outside ID_COMMAND_FIRST to
// ID_COMMAND_LAST, and a test against that block does not cover it.
constexpr int ID_INSERT_LINK = 18100;
