/*
 * Reads an extension package, a zip archive stored with its bytes in reverse order, into an icon,
 * a manifest flag and a title. Read clears the members, calls ReadPackage and turns the problem
 * text it returns, if there is one, into a single warning. ReadPackage restores the archive in
 * memory and passes pictures to LoadIcon and XML to ReadTitle. Entry names are checked against the
 * root folder, but nothing is written to disk.
 */
#include "extensions/ExtensionPackage.h"

#include <wx/file.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <memory>
#include <vector>

#include "foundation/SafePath.h"
#include "foundation/XmlDocument.h"

namespace
{
// The entry's data, read in blocks of at most 1024 bytes; false when the
// entry is damaged or holds more than the limit.
bool ReadEntry(wxZipInputStream& zip, std::vector<char>& data)
{
    data.clear();
    char block[1024];
    while (true)
    {
        zip.Read(block, sizeof(block));
        const size_t got = zip.LastRead();
        data.insert(data.end(), block, block + got);
        if (data.size() > CExtensionPackage::MaxEntryBytes)
            return false;
        if (got == 0 || zip.Eof())
            break;
        if (!zip.IsOk())
            return false;
    }
    // A block of zero bytes ends the loop for a damaged entry as well as for a finished one, so
    // the stream's error tells them apart.
    return zip.GetLastError() == wxSTREAM_EOF || zip.GetLastError() == wxSTREAM_NO_ERROR;
}

unsigned ReadBigEndian(const unsigned char* p, int bytes)
{
    unsigned value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | p[i];
    return value;
}

// Starts from the last byte, the most significant one: 20 01 gives 0x0120, which is 288.
unsigned ReadLittleEndian(const unsigned char* p, int bytes)
{
    unsigned value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

// Whether the picture's header gives a size the icon may have. Only the
// formats whose size can be read from a fixed header are accepted, so that
// no picture is decoded into an allocation its bytes do not justify.
bool HasIconSize(const std::vector<char>& data)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    const size_t n = data.size();
    long width = -1;
    long height = -1;
    if (n >= 24 && ReadBigEndian(p, 4) == 0x89504E47u && ReadBigEndian(p + 12, 4) == 0x49484452u) // PNG IHDR
    {
        width = ReadBigEndian(p + 16, 4);
        height = ReadBigEndian(p + 20, 4);
    }
    else if (n >= 26 && p[0] == 'B' && p[1] == 'M')
    {
        // The header's own size tells the layout: 12 has unsigned 16-bit sides, 40 or more has
        // signed 32-bit ones.
        const unsigned header = ReadLittleEndian(p + 14, 4);
        if (header == 12)
        {
            width = ReadLittleEndian(p + 18, 2);
            height = ReadLittleEndian(p + 20, 2);
        }
        else if (header >= 40 && n >= 26)
        {
            width = static_cast<int>(ReadLittleEndian(p + 18, 4));
            const int signedHeight = static_cast<int>(ReadLittleEndian(p + 22, 4));
            // A negative height marks rows stored top down, so -32 counts as 32; INT32_MIN has no
            // positive int and becomes -1, which is refused.
            height = signedHeight == INT32_MIN ? -1 : (signedHeight < 0 ? -signedHeight : signedHeight);
        }
    }
    else if (n >= 10 && p[0] == 'G' && p[1] == 'I' && p[2] == 'F')
    {
        width = ReadLittleEndian(p + 6, 2);
        height = ReadLittleEndian(p + 8, 2);
    }
    return width > 0 && height > 0 && width <= CExtensionPackage::MaxIconSide &&
           height <= CExtensionPackage::MaxIconSide;
}

wxImage LoadIcon(const std::vector<char>& data)
{
    if (!HasIconSize(data))
        return wxImage();
    wxLogNull quiet;
    wxMemoryInputStream stream(data.data(), data.size());
    wxImage image;
    image.LoadFile(stream, wxBITMAP_TYPE_ANY);
    return image;
}

wxString ReadTitle(const std::vector<char>& data)
{
    if (data.empty())
        return wxString();
    const wxString text(data.data(), *wxConvCurrent, data.size());
    CXmlDocument document;
    document.Parse(text);
    // The reader keeps the outermost element as its root.
    return document.m_root.GetAttribute("title");
}
} // namespace

bool CExtensionPackage::Read(const wxString& path, const wxString& root)
{
    m_icon = wxImage();
    m_bHasManifest = false;
    m_strTitle.clear();
    const wxString problem = ReadPackage(path, root);
    if (problem.empty())
        return true;
    // ReadPackage fills the members entry by entry, so a failure late in the archive must undo
    // what earlier entries set.
    m_icon = wxImage();
    m_bHasManifest = false;
    m_strTitle.clear();
    // The log blocker inside ReadPackage is gone by now, so this warning gets through.
    wxLogWarning(_("The extension package \"%s\" is not shown: %s."), path, problem);
    return false;
}

wxString CExtensionPackage::ReadPackage(const wxString& path, const wxString& root)
{
    // The toolkit's own complaints about the file are replaced by the one
    // message of the caller.
    wxLogNull quiet;
    wxFile file;
    if (!file.Open(path, wxFile::read))
        return _("it cannot be opened");
    const wxFileOffset length = file.Length();
    if (length < 2)
        return _("it is too short");
    // A negative length, the sign of an error, was already refused as too short, so the cast keeps
    // the value.
    if (static_cast<unsigned long long>(length) > MaxPackageBytes)
        return _("it is too large");

    const size_t size = static_cast<size_t>(length);
    std::vector<char> bytes(size);
    if (file.Read(bytes.data(), size) != static_cast<ssize_t>(size))
        return _("it cannot be read");
    // A file ending in 04 03 and any two bytes yields an archive beginning 50 4B 03 04, the mark
    // of a zip entry.
    std::vector<char> archive(bytes.rbegin(), bytes.rend());
    bytes.clear();
    archive[0] = 'P';
    archive[1] = 'K';

    wxMemoryInputStream memory(archive.data(), archive.size());
    wxZipInputStream zip(memory, wxConvLocal);
    size_t entries = 0;
    std::vector<char> data;
    while (true)
    {
        std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
        if (!entry)
            break;
        if (++entries > MaxEntries)
            return _("it holds too many entries");
        // The names are stored backwards too: lmx.tsefinam is manifest.xml.
        const wxString stored = entry->GetName(wxPATH_NATIVE);
        wxString name;
        for (wxString::const_reverse_iterator it = stored.rbegin(); it != stored.rend(); ++it)
            name += *it;
        // This comes before the tests below, so a bad name on a folder or an ignored entry refuses
        // the whole package too.
        if (SafeJoinRelativePath(root, name).empty())
            return wxString::Format(_("the entry name \"%s\" is not allowed"), name);
        if (entry->IsDir())
            continue;
        // A later match replaces the earlier icon or title, and a name holding both .bmp and .xml
        // counts as a picture.
        const bool icon = name.Contains(".bmp");
        if (!icon && !name.Contains(".xml"))
            continue;
        if (!zip.OpenEntry(*entry) || !ReadEntry(zip, data))
            return _("an entry is damaged or too large");
        if (icon)
        {
            m_icon = LoadIcon(data);
        }
        else
        {
            m_bHasManifest = true;
            m_strTitle = ReadTitle(data);
        }
    }
    // GetNextEntry returns null at the end and on an error alike; only the regular end leaves
    // wxSTREAM_EOF.
    if (zip.GetLastError() != wxSTREAM_EOF)
        return _("it is not a readable archive");
    return wxString();
}
