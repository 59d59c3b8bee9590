/*
 * Supplies document tests with scratch folders, raw file bytes, hand-built archive items, a test
 * object kind and a populated sample site. SaveToBytes and LoadFromBytes run a document through a
 * real archive in memory, while ArchiveEncoder produces items without that class, so one can check
 * the other. TempFolder, DocTestKinds and SettingsScope act through their lifetime: the
 * constructor makes the change and the destructor takes it back. They must therefore outlive the
 * work that depends on them.
 */
#include "DocTestSupport.h"

#include "app/ZelvanApp.h"
#include "document/ObjectKindRegistry.h"
#include "foundation/wxSerialize.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

wxIMPLEMENT_DYNAMIC_CLASS(CDocTestObject, CZelvanObject);

TempFolder::TempFolder()
{
    wxString pattern = wxFileName::GetTempDir() + "/orvelle-doc-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the buffer
    // then holds the real path.
    std::string buffer = pattern.ToStdString();
    if (mkdtemp(buffer.data()))
        m_path = wxString(buffer);
    EXPECT_FALSE(m_path.empty()) << "cannot make a temporary folder";
}

TempFolder::~TempFolder()
{
    // An empty path means creation failed; it must never reach a recursive delete.
    if (!m_path.empty())
        wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
}

Bytes ReadFileBytes(const wxString& path)
{
    Bytes bytes;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return bytes;
    bytes.resize(static_cast<size_t>(file.Length()));
    // A short read is reported as no bytes at all. Callers cannot tell a missing, unreadable or
    // empty file apart by the result.
    if (!bytes.empty() && file.Read(bytes.data(), bytes.size()) != bytes.size())
        bytes.clear();
    return bytes;
}

bool WriteFileBytes(const wxString& path, const Bytes& bytes)
{
    wxFFile file(path, "wb");
    // Close is part of the answer because buffered data may fail to reach the disk only at that
    // point.
    return file.IsOpened() && file.Write(bytes.data(), bytes.size()) == bytes.size() && file.Close();
}

std::vector<std::string> FolderEntries(const wxString& path)
{
    std::vector<std::string> names;
    wxDir dir(path);
    if (!dir.IsOpened())
        return names;
    wxString name;
    // Hidden entries are listed too, so stray dot files show up; "." and ".." are left out because
    // wxDIR_DOTDOT is not given.
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
        names.push_back(name.ToStdString());
    std::sort(names.begin(), names.end());
    return names;
}

Bytes SaveToBytes(CZelvanDoc& doc, bool* ok)
{
    wxMemoryOutputStream stream;
    bool written = false;
    {
        // The inner block ends the archive before the stream's buffer is read, so nothing it still
        // holds can be missed.
        wxSerialize archive(stream);
        written = doc.Serialize(archive) && archive.IsOk();
    }
    if (ok)
        *ok = written;
    // The buffer may be larger than what was written; the current position marks the end of the
    // real data.
    const wxStreamBuffer* buffer = stream.GetOutputStreamBuffer();
    const auto* start = static_cast<const std::uint8_t*>(buffer->GetBufferStart());
    return Bytes(start, start + buffer->GetIntPosition());
}

bool LoadFromBytes(CZelvanDoc& doc, const Bytes& bytes)
{
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    wxSerialize archive(stream);
    return doc.Serialize(archive);
}

ArchiveEncoder& ArchiveEncoder::Preamble()
{
    // These two numbers go in bare, without the type byte that items carry.
    Raw32(0);
    Raw32(1);
    return *this;
}

ArchiveEncoder& ArchiveEncoder::Int(int value)
{
    // Type byte, size, then four bytes with the highest first: Int(258) gives 'i', 4, 0, 0, 1, 2.
    // Negative values go out in two's complement, so -1 is four bytes of 255.
    m_bytes.push_back('i');
    m_bytes.push_back(4);
    Raw32(static_cast<std::uint32_t>(value));
    return *this;
}

ArchiveEncoder& ArchiveEncoder::Bool(bool value)
{
    m_bytes.push_back('b');
    m_bytes.push_back(value ? 1 : 0);
    return *this;
}

ArchiveEncoder& ArchiveEncoder::String(const std::u16string& text)
{
    return Raw(StringItem(text));
}

ArchiveEncoder& ArchiveEncoder::Colour(const wxColour& colour)
{
    // The flag says whether colour parts follow. A valid colour takes 8 bytes, 2 for the flag and
    // 2 for each part; an invalid one ends after the flag.
    Bool(colour.IsOk());
    if (colour.IsOk())
    {
        for (unsigned char part : {colour.Red(), colour.Green(), colour.Blue()})
        {
            m_bytes.push_back('c');
            m_bytes.push_back(part);
        }
    }
    return *this;
}

ArchiveEncoder& ArchiveEncoder::Raw(const Bytes& bytes)
{
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

void ArchiveEncoder::Raw32(std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        m_bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

Bytes StringItem(const std::u16string& text)
{
    Bytes bytes{'s'};
    // Counts UTF-16 units, not bytes or characters: "A" becomes 's', 0, 0, 0, 1, 0, 65, and a
    // surrogate pair counts as two.
    const auto count = static_cast<std::uint32_t>(text.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(count >> shift));
    for (char16_t unit : text)
    {
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xff));
    }
    return bytes;
}

bool ReplaceFirst(Bytes& bytes, const Bytes& from, const Bytes& to)
{
    auto it = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    if (it == bytes.end())
        return false;
    // Erasing invalidates the old iterator, so the insertion uses the one erase returns. The two
    // sequences may differ in length, and an empty one to find matches at the start.
    it = bytes.erase(it, it + static_cast<std::ptrdiff_t>(from.size()));
    bytes.insert(it, to.begin(), to.end());
    return true;
}

bool CDocTestObject::Serialize(wxSerialize& archive)
{
    if (!CZelvanObject::Serialize(archive))
        return false;
    // With a document attached, the picture goes through its file name handling; without one it is
    // stored as plain text. The base record comes first either way, and loading must follow the
    // same order.
    if (archive.Document)
        return archive.Document->SerializeFileName(archive, Picture);
    return archive.IsStoring() ? archive.WriteString(Picture) : archive.ReadString(Picture);
}

DocTestKinds::DocTestKinds()
{
    CObjectKindRegistry& registry = CObjectKindRegistry::Get();
    // The base kind is added only when absent and is left registered afterwards; m_registered
    // covers just the test kind.
    if (!registry.FindByClassName("CZelvanObject"))
        registry.Register(MakeObjectKind<CZelvanObject>(NoToolID, "Unknown", 0, nullptr));
    m_registered = registry.Register(MakeObjectKind<CDocTestObject>(NoToolID, "Text", 0, nullptr));
}

DocTestKinds::~DocTestKinds()
{
    if (m_registered)
        CObjectKindRegistry::Get().Unregister("CDocTestObject");
}

SettingsScope::SettingsScope()
{
    // The old HOME is read before it is replaced, along with whether it was set at all, so an
    // unset variable can be told from an empty one.
    m_hadHome = wxGetEnv("HOME", &m_oldHome);
    wxSetEnv("HOME", m_home.Path());
    if (CZelvanApp* app = GetZelvanApp())
    {
        m_oldMaxBackups = app->MaxBackups;
        m_oldAssets = app->EnableAssetManagement;
        m_oldPageName = app->IncludePageNameInID;
        m_oldBackupFolder = app->BackupFolder;
        // Asked for after HOME has moved; BackupFolder() expects the result in .Orvelle below the
        // temporary folder.
        app->BackupFolder = CZelvanApp::GetUserDataFolder() + "/backups";
    }
}

SettingsScope::~SettingsScope()
{
    // This body runs before the m_home member is destroyed, so HOME and the settings no longer
    // point at the folder when it is deleted.
    if (CZelvanApp* app = GetZelvanApp())
    {
        app->MaxBackups = m_oldMaxBackups;
        app->EnableAssetManagement = m_oldAssets;
        app->IncludePageNameInID = m_oldPageName;
        app->BackupFolder = m_oldBackupFolder;
    }
    if (m_hadHome)
        wxSetEnv("HOME", m_oldHome);
    else
        wxUnsetEnv("HOME");
}

void SettingsScope::SetMaxBackups(int value)
{
    CZelvanApp* app = GetZelvanApp();
    // A failed ASSERT leaves only this function; the test itself carries on with the setting
    // unchanged.
    ASSERT_NE(app, nullptr) << "settings need the application object";
    app->MaxBackups = value;
}

void SettingsScope::SetEnableAssetManagement(bool value)
{
    CZelvanApp* app = GetZelvanApp();
    ASSERT_NE(app, nullptr) << "settings need the application object";
    app->EnableAssetManagement = value;
}

void SettingsScope::SetIncludePageNameInID(bool value)
{
    CZelvanApp* app = GetZelvanApp();
    ASSERT_NE(app, nullptr) << "settings need the application object";
    app->IncludePageNameInID = value;
}

wxString SettingsScope::BackupFolder() const
{
    return m_home.Path() + "/.Orvelle/backups";
}

void BuildSampleSite(CZelvanDoc& doc, const wxString& projectPath)
{
    doc.ProjectPath = projectPath;
    const wxString folder = wxPathOnly(projectPath);

    // The tree built here is index and products at the top; products holds archive with old in it,
    // widgets with details below it, and manual.pdf.
    wxString name = "index";
    const int index = doc.AddPage(name, -1);
    wxString folderName = "products";
    const int products = doc.AddFolder(folderName, -1);
    wxString inner = "archive";
    const int archive = doc.AddFolder(inner, products);
    wxString pageName = "widgets";
    const int widgets = doc.AddPage(pageName, products);
    wxString old = "old";
    doc.AddPage(old, archive);
    wxString below = "details";
    doc.AddPage(below, widgets);
    doc.AddFile("/srv/files/manual.pdf", products);

    CZelvanPageItem* first = doc.FindPageID(index);
    first->Page.Title = "Welcome";
    first->Page.BackgroundImage = folder + "/img/back.png";
    for (int i = 0; i < 3; ++i)
    {
        auto* object = new CDocTestObject(wxRect(10 * i, 20 * i, 100, 50));
        // Objects 0 and 1 get p0.png and p1.png below the project folder; object 2 gets a web
        // address, so both sorts of picture path occur.
        object->Picture = i == 2 ? wxString("https://example.com/pic.png") : folder + wxString::Format("/img/p%d.png", i);
        doc.Add(first, object);
    }
    // A plain base object without a picture, so the page mixes two object kinds.
    doc.Add(first, new CZelvanObject(wxRect(5, 5, 40, 40)));
    doc.Add(doc.FindPageID(widgets), new CDocTestObject(wxRect(1, 2, 3, 4)));

    CStyle style;
    style.Name = "Note";
    style.FontName = "Verdana";
    style.FontSize = "9";
    style.TextColor = wxColour(10, 20, 30);
    doc.Styles.Add(style);

    CHyperLinkStyle link;
    link.Name = "nav";
    link.LinkColor = wxColour(1, 2, 3);
    link.HoverUnderline = true;
    doc.HyperLinkStyles.Add(link);

    doc.AddCustomColor(wxColour(200, 100, 50));
    doc.AddCustomColor(wxColour(1, 2, 3));
    doc.PublishScope = 2;
    doc.PublishLocation = "Local";
    doc.SiteURL = "https://www.example.org";
    doc.SiteMapEnabled = true;
}
