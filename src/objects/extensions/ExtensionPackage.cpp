/*
 * Turns an installed package file into an icon, manifests and descriptor texts held in memory.
 * Read clears the members, lets ReadPackage fill them and clears them again if that returns a
 * reason for refusal. ReadPackage loads the whole file, reverses its bytes and walks the zip
 * entries once, using each entry's restored name to choose what its data becomes. Entry data comes
 * through ReadEntryBlocks, which passes blocks to a callback that can stop the reading.
 */
#include "objects/extensions/ExtensionPackage.h"

#include <wx/file.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <memory>
#include <vector>

#include "foundation/PictureHeader.h"
#include "foundation/SafePath.h"
#include "foundation/XmlDocument.h"

namespace
{
// The entry's data, read in blocks of at most 1024 bytes; false when the
// entry is damaged or holds more than the limit.
bool ReadEntry(wxZipInputStream& zip, std::vector<char>& data)
{
    data.clear();
    // The limit is checked against the bytes really unpacked, not a size the archive states. The
    // block is added before the test, so data may pass the limit by at most one block before the
    // entry is refused; exactly MaxEntryBytes is accepted.
    return CExtensionPackage::ReadEntryBlocks(zip, 1024, [&data](const char* block, size_t size) {
        data.insert(data.end(), block, block + size);
        return data.size() <= CExtensionPackage::MaxEntryBytes;
    });
}

// The icon, decoded only when its header shows a size an icon may have.
wxImage LoadIcon(const std::vector<char>& data)
{
    wxMemoryInputStream stream(data.data(), data.size());
    wxImage image;
    LoadBoundedPicture(image, stream, wxBITMAP_TYPE_ANY, CExtensionPackage::MaxIconSide);
    return image;
}

CExtensionPackage::Manifest ReadManifest(const std::vector<char>& data)
{
    CExtensionPackage::Manifest manifest;
    if (data.empty())
        return manifest;
    // The buffer has no terminating zero, so the length must be passed along.
    const wxString text(data.data(), *wxConvCurrent, data.size());
    CXmlDocument document;
    document.Parse(text);
    // The reader keeps the outermost element as its root.
    manifest.title = document.m_root.GetAttribute("title");
    manifest.description = document.m_root.GetAttribute("description");
    manifest.version = document.m_root.GetAttribute("version");
    return manifest;
}
} // namespace

bool CExtensionPackage::ReadEntryBlocks(wxZipInputStream& zip, size_t blockSize,
                                        const std::function<bool(const char* block, size_t size)>& take)
{
    std::vector<char> block(blockSize);
    while (true)
    {
        zip.Read(block.data(), block.size());
        // A read may deliver less than a full block, and the buffer is reused, so only the first
        // LastRead bytes belong to this round.
        const size_t got = zip.LastRead();
        if (!take(block.data(), got))
            return false;
        if (got == 0 || zip.Eof())
            break;
        if (!zip.IsOk())
            return false;
    }
    // A read of zero bytes also ends the loop, and that can mean the end or a failure; the
    // stream's last error tells them apart.
    return zip.GetLastError() == wxSTREAM_EOF || zip.GetLastError() == wxSTREAM_NO_ERROR;
}

bool CExtensionPackage::Read(const wxString& path, const wxString& root)
{
    m_icon = wxImage();
    m_bHasManifest = false;
    m_strTitle.clear();
    m_manifests.clear();
    m_descriptors.clear();
    const wxString problem = ReadPackage(path, root);
    if (problem.empty())
        return true;
    // Members are filled while the entries are walked, so a refusal at a late entry would
    // otherwise leave the results of earlier ones behind.
    m_icon = wxImage();
    m_bHasManifest = false;
    m_strTitle.clear();
    m_manifests.clear();
    m_descriptors.clear();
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
    // Two bytes are the least the signature repair below can write to. The test also catches the
    // negative length of a failed query before the cast to unsigned.
    if (length < 2)
        return _("it is too short");
    if (static_cast<unsigned long long>(length) > MaxPackageBytes)
        return _("it is too large");

    const size_t size = static_cast<size_t>(length);
    std::vector<char> bytes(size);
    if (file.Read(bytes.data(), size) != static_cast<ssize_t>(size))
        return _("it cannot be read");
    std::vector<char> archive(bytes.rbegin(), bytes.rend());
    bytes.clear();
    archive[0] = 'P';
    archive[1] = 'K';

    // The stream reads straight from archive without copying it, so archive must stay unchanged
    // and outlive zip.
    wxMemoryInputStream memory(archive.data(), archive.size());
    wxZipInputStream zip(memory, wxConvLocal);
    size_t entries = 0;
    std::vector<char> data;
    while (true)
    {
        std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
        if (!entry)
            break;
        // Folders and entries of no interest count too: the 4096th entry is accepted, the 4097th
        // refuses the package.
        if (++entries > MaxEntries)
            return _("it holds too many entries");
        const wxString stored = entry->GetName(wxPATH_NATIVE);
        wxString name;
        // For example, the stored name "pmb.noci" becomes "icon.bmp".
        for (wxString::const_reverse_iterator it = stored.rbegin(); it != stored.rend(); ++it)
            name += *it;
        // This comes before the entry is sorted by kind, so a bad name refuses the package even on
        // an entry that would be skipped.
        if (SafeJoinRelativePath(root, name).empty())
            return wxString::Format(_("the entry name \"%s\" is not allowed"), name);
        if (entry->IsDir())
            continue;
        // The tests are case-sensitive and look anywhere in the name, folders included.
        // "a.bmp.xml" is taken as an icon only, while "a.xmx.xml" is both a descriptor and a
        // manifest.
        const bool icon = name.Contains(".bmp");
        const bool descriptor = name.Contains(".xmx");
        if (!icon && !descriptor && !name.Contains(".xml"))
            continue;
        if (!zip.OpenEntry(*entry) || !ReadEntry(zip, data))
            return _("an entry is damaged or too large");
        if (descriptor)
        {
            m_descriptors.push_back(data.empty() ? wxString() : wxString(data.data(), wxConvISO8859_1, data.size()));
        }
        if (icon)
        {
            m_icon = LoadIcon(data);
        }
        else if (name.Contains(".xml"))
        {
            m_bHasManifest = true;
            m_manifests.push_back(ReadManifest(data));
            m_strTitle = m_manifests.back().title;
        }
    }
    // GetNextEntry returns null at the end of the archive and on an error alike; only the
    // end-of-file state means every entry was seen.
    if (zip.GetLastError() != wxSTREAM_EOF)
        return _("it is not a readable archive");
    return wxString();
}
