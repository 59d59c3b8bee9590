/*
 * Defines the hooks for the grid and guide settings, null until assigned; each must be tested on
 * its own before it is called.
 */
#include "editor/EditorSettings.h"

bool (*CEditorSettings::ShowGrid)() = nullptr;
bool (*CEditorSettings::SnapToGrid)() = nullptr;
bool (*CEditorSettings::GridOnTop)() = nullptr;
int (*CEditorSettings::HorzSpace)() = nullptr;
int (*CEditorSettings::VertSpace)() = nullptr;
wxColour (*CEditorSettings::GridColor)() = nullptr;
bool (*CEditorSettings::ShowRulerGuides)() = nullptr;
bool (*CEditorSettings::SnapToGuideLines)() = nullptr;
bool (*CEditorSettings::RulerGuidesOnTop)() = nullptr;
wxColour (*CEditorSettings::GuideColor)() = nullptr;
