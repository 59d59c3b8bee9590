#pragma once

// Command ids the canvas and its tools handle themselves. The main window's
// other ids are in dialogs/CommandIds.h, which includes these.

// The image tools and effects (see ImageToolCommand).
constexpr int ID_IMAGE_TOOL_FIRST = 12022;
constexpr int ID_IMAGE_TOOL_LAST = 12108;

// Object tools: 16000 the select tool, then one id per object kind.
constexpr int ID_TOOL_SELECT = 16000;
constexpr int ID_TOOL_TABLE = 16021;
constexpr int ID_TOOL_POLYGON = 16046; // 16046 to 16050 are drawn point by point
constexpr int ID_TOOL_LINE = 16050;
constexpr int ID_TOOL_LAST = 16075;
