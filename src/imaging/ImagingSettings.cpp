/*
 * Defines the two application hooks, which start out null.
 */
#include "imaging/ImagingSettings.h"

wxString (*CImagingSettings::ResourcesFolder)() = nullptr;
int (*CImagingSettings::ScaleFont)(int size) = nullptr;
