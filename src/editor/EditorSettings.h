#pragma once

class wxColour;

// The program's settings the view, the canvas and the tools read: the grid
// and the ruler guides. The application fills them in when it starts; unset,
// each reader keeps the value it has always used without the application.
class CEditorSettings
{
public:
    static bool (*ShowGrid)();
    static bool (*SnapToGrid)();
    static bool (*GridOnTop)();          // grid drawn above the objects
    static int (*HorzSpace)();           // grid spacing in pixels
    static int (*VertSpace)();
    static wxColour (*GridColor)();
    static bool (*ShowRulerGuides)();
    static bool (*SnapToGuideLines)();
    static bool (*RulerGuidesOnTop)();   // guides drawn above the objects
    static wxColour (*GuideColor)();
};
