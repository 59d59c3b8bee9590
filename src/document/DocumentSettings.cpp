/*
 * Defines the hooks through which the site model reads, and in two cases stores, program settings.
 * They hold functions rather than values, so a reader gets the answer at the time of its call.
 */
#include "document/DocumentSettings.h"

wxString (*CDocumentSettings::UserDataFolder)() = nullptr;
bool (*CDocumentSettings::IncludePngFix)() = nullptr;
bool (*CDocumentSettings::IncludePageNameInID)() = nullptr;

// A null hook differs from a hook that answers 0 or false: with MaxBackups unset there is no
// number at all, and the reader must bring its own default.
int (*CDocumentSettings::MaxBackups)() = nullptr;
wxString (*CDocumentSettings::BackupFolder)() = nullptr;
bool (*CDocumentSettings::EnableAssetManagement)() = nullptr;
int (*CDocumentSettings::PreviewScope)() = nullptr;
// Separate from the reading hook above, so one being set does not prove that the other is.
void (*CDocumentSettings::SetPreviewScope)(int) = nullptr;
bool (*CDocumentSettings::RemovePreviewFiles)() = nullptr;
bool (*CDocumentSettings::PreviewRemovePHP)() = nullptr;
wxString (*CDocumentSettings::PreviewBrowserCommand)(int) = nullptr;
int (*CDocumentSettings::FilesToPublish)() = nullptr;
void (*CDocumentSettings::SetFilesToPublish)(int) = nullptr;
bool (*CDocumentSettings::ExternalStyleSheet)() = nullptr;
bool (*CDocumentSettings::ExternalGlobalStyleSheet)() = nullptr;
bool (*CDocumentSettings::ExternalJavaScript)() = nullptr;
bool (*CDocumentSettings::UsePageName)() = nullptr;
wxString (*CDocumentSettings::ImagesPrefix)() = nullptr;
bool (*CDocumentSettings::UseCSS3Gradients)() = nullptr;
wxString (*CDocumentSettings::PublishSubFolder)(const wxString&) = nullptr;
wxArrayString (*CDocumentSettings::GradientPresetNames)() = nullptr;
// Two pointers need care here: the hook itself and the colour it returns.
CGradientColor* (*CDocumentSettings::GetGradientColor)(const wxString&) = nullptr;
wxString (*CDocumentSettings::ExtensionsFolder)() = nullptr;
wxString (*CDocumentSettings::DefaultText)() = nullptr;
bool (*CDocumentSettings::ShowOutlines)() = nullptr;
bool (*CDocumentSettings::ShowTableCellOutlines)() = nullptr;
bool (*CDocumentSettings::WebSafeFonts)() = nullptr;
wxString (*CDocumentSettings::BlogFeedAddress)() = nullptr;
