/*
 * Defines the settings hooks, which start as null function pointers; a reader must test a hook
 * before calling it.
 */
#include "dialogs/WindowsSettings.h"

int (*CWindowsSettings::ScaleFont)(int) = nullptr;
wxString (*CWindowsSettings::ResourcesFolder)() = nullptr;
wxString (*CWindowsSettings::UserDataFolder)() = nullptr;
bool (*CWindowsSettings::WebSafeFonts)() = nullptr;
CArrayGradientColor* (*CWindowsSettings::GradientPresets)() = nullptr;
wxString (*CWindowsSettings::ExtensionServer)() = nullptr;
wxString (*CWindowsSettings::ExtensionsFolder)() = nullptr;
