// The dialogs read the application's settings through CWindowsSettings,
// installed here before the program starts.

#include "app/ZelvanApp.h"
#include "dialogs/WindowsSettings.h"

namespace
{
int DialogsScaleFont(int size)
{
    const CZelvanApp* app = GetZelvanApp();
    // Without a running application the size stays unscaled.
    return app ? app->ScaleFont(size) : size;
}

wxString DialogsResourcesFolder()
{
    const CZelvanApp* app = GetZelvanApp();
    // Needs no application object, as FindResourcesFolder works from the executable's path.
    return app ? app->m_strResourcesDir : CZelvanApp::FindResourcesFolder();
}

wxString DialogsUserDataFolder()
{
    const CZelvanApp* app = GetZelvanApp();
    return app ? app->m_strUserDataDir : wxString();
}

bool DialogsWebSafeFonts()
{
    const CZelvanApp* app = GetZelvanApp();
    return app ? app->WebSafeFonts : true;
}

CArrayGradientColor* DialogsGradientPresets()
{
    CZelvanApp* app = GetZelvanApp();
    // Points at the application's own array, so a change made through it changes the live presets;
    // callers must expect null.
    return app ? &app->m_arrGradients : nullptr;
}

wxString DialogsExtensionServer()
{
    const CZelvanApp* app = GetZelvanApp();
    return app ? app->ExtensionServer : wxString();
}

// The constant exists for its initializer, which runs during static initialization. Functions are
// installed instead of values, so each read asks the application that runs at that time.
// ExtensionsFolder needs no wrapper because GetExtensionsFolder handles a missing application
// itself.
const bool WindowsSettingsInstalled = [] {
    CWindowsSettings::ScaleFont = &DialogsScaleFont;
    CWindowsSettings::ResourcesFolder = &DialogsResourcesFolder;
    CWindowsSettings::UserDataFolder = &DialogsUserDataFolder;
    CWindowsSettings::WebSafeFonts = &DialogsWebSafeFonts;
    CWindowsSettings::GradientPresets = &DialogsGradientPresets;
    CWindowsSettings::ExtensionServer = &DialogsExtensionServer;
    CWindowsSettings::ExtensionsFolder = &CZelvanApp::GetExtensionsFolder;
    return true;
}();
} // namespace
