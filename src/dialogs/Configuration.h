#pragma once

#include <wx/string.h>

#include <memory>

class wxFileConfig;

// The per-user configuration file, which holds every setting of the program.

// Application and vendor name under which the settings are kept.
extern const char ConfigurationAppName[];    // "Orvelle"
extern const char ConfigurationVendorName[]; // "Corvane Software Solutions"

// The per-user data folder: ".Orvelle" in the home folder, where the
// configuration file and the user's own data live. Nothing is created.
wxString GetConfigurationFolder();

// Path of the per-user configuration file: "Orvelle.conf" in the user data
// folder (".Orvelle" in the home folder), which is where the toolkit keeps the
// file of the application "Orvelle" that uses a subfolder of its own.
wxString GetConfigurationPath();

// Opens the configuration file at path (the per-user one when path is empty),
// creating its folder (mode 0700) and the file when they are missing. The file
// is readable and writable by its owner only (mode 0600), also when it existed
// with wider permissions, and keeps that mode on every save; the toolkit saves
// through a temporary file renamed over the old one. The file is written when
// the object is flushed or destroyed. A file that cannot be made private is
// reported as a warning and opened all the same.
std::unique_ptr<wxFileConfig> OpenConfiguration(const wxString& path = wxString());
