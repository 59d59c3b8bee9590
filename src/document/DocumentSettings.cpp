#include "document/DocumentSettings.h"

wxString (*CDocumentSettings::UserDataFolder)() = nullptr;
bool (*CDocumentSettings::IncludePngFix)() = nullptr;
bool (*CDocumentSettings::IncludePageNameInID)() = nullptr;
