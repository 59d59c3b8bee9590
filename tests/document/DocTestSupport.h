#pragma once

// Helpers shared by the document, project-file, page-tree and lifecycle
// tests: temporary folders, file bytes, an independent encoder of archive
// items, a page-object kind with one file of its own, and a scope that
// points the application settings at a temporary folder.

#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// A fresh folder in the system's temporary folder, deleted with everything
// in it when the object goes.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const wxString& Path() const { return m_path; }
    // Path + "/" + name.
    wxString operator/(const wxString& name) const { return m_path + "/" + name; }

private:
    wxString m_path;
};

Bytes ReadFileBytes(const wxString& path);
bool WriteFileBytes(const wxString& path, const Bytes& bytes);
// Names of the entries of a folder, sorted.
std::vector<std::string> FolderEntries(const wxString& path);

// The document record as the program writes it, in memory.
Bytes SaveToBytes(CZelvanDoc& doc, bool* ok = nullptr);
// Reads bytes into the document; the document's answer.
bool LoadFromBytes(CZelvanDoc& doc, const Bytes& bytes);

// Archive items built independently of the archive class.
class ArchiveEncoder
{
public:
    ArchiveEncoder& Preamble();            // empty header, version 1
    ArchiveEncoder& Int(int value);
    ArchiveEncoder& Bool(bool value);
    ArchiveEncoder& String(const std::u16string& text);
    ArchiveEncoder& Colour(const wxColour& colour);
    ArchiveEncoder& Raw(const Bytes& bytes);

    const Bytes& Get() const { return m_bytes; }

private:
    void Raw32(std::uint32_t value);

    Bytes m_bytes;
};

// The bytes of one string item.
Bytes StringItem(const std::u16string& text);
// Replaces the first occurrence of from by to; false when from is missing.
bool ReplaceFirst(Bytes& bytes, const Bytes& from, const Bytes& to);

// A page-object kind whose GetName answers TypeName and that keeps one user
// file (asset 0) in its record through the document's SerializeFileName.
class CDocTestObject : public CZelvanObject
{
public:
    CDocTestObject() = default;
    explicit CDocTestObject(const wxRect& rect) : CZelvanObject(rect) {}

    wxString GetName() override { return TypeName; }
    int GetAssetCount() override { return 1; }
    wxString GetAssetFileName(int index) override { return index == 0 ? Picture : wxString(); }
    void SetAssetFileName(int index, wxString& file) override
    {
        if (index == 0)
            Picture = file;
    }
    void SetFillColor(wxColour& colour) override { Fill = colour; }
    bool Serialize(wxSerialize& archive) override;

    wxString TypeName = "Text"; // runtime
    wxColour Fill;              // runtime: the last SetFillColor
    wxString Picture;           // stored after the base record

private:
    wxDECLARE_DYNAMIC_CLASS(CDocTestObject);
};

// Registers CDocTestObject (and the base kind when nobody has) while it
// lives.
class DocTestKinds
{
public:
    DocTestKinds();
    ~DocTestKinds();

private:
    bool m_registered = false;
};

// Points HOME and, when the application object runs, its backup folder at
// a temporary folder, and sets the settings the document reads; everything
// is put back afterwards.
class SettingsScope
{
public:
    SettingsScope();
    ~SettingsScope();

    void SetMaxBackups(int value);
    void SetEnableAssetManagement(bool value);
    void SetIncludePageNameInID(bool value);
    // The folder backups go to.
    wxString BackupFolder() const;

private:
    TempFolder m_home;
    wxString m_oldHome;
    bool m_hadHome = false;
    int m_oldMaxBackups = 5;
    bool m_oldAssets = true;
    bool m_oldPageName = false;
    wxString m_oldBackupFolder;
};

// A site of nested folders, pages, styles, custom colours and test objects
// (some with a picture below the project folder, one with a web address).
void BuildSampleSite(CZelvanDoc& doc, const wxString& projectPath);

