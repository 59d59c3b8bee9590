#pragma once

#include <wx/image.h>
#include <wx/string.h>

#include <functional>
#include <vector>

class wxZipInputStream;

// What the Toolbox shows of an installed extension package (".xmz"): a zip
// archive stored with its bytes in reverse order, whose first two bytes (the
// file's last two) need not hold the signature, and whose entry names are
// stored reversed. An entry whose name contains ".bmp" is the icon (any
// image format the loader recognises by content); one whose name contains
// ".xml" is the manifest, whose outermost element's "title" attribute is
// the title. When several entries qualify, the last one decides. An entry
// whose name contains ".xmx" is an object descriptor.
class CExtensionPackage
{
public:
    // Limits on what a package may hold; beyond them the package is refused.
    static constexpr size_t MaxPackageBytes = 32 * 1024 * 1024;
    static constexpr size_t MaxEntries = 4096;
    static constexpr size_t MaxEntryBytes = 4 * 1024 * 1024; // icon or manifest, unpacked
    // An icon whose picture claims more pixels a side is not loaded.
    static constexpr int MaxIconSide = 1024;

    // Reads the package at path. False, with a logged warning naming the
    // file, when it is refused: shorter than two bytes, unreadable, beyond
    // the limits, not a readable zip archive once turned round, or holding an
    // entry whose name is not a plain relative path below root (an absolute
    // name, "..", an empty or control-character component).
    bool Read(const wxString& path, const wxString& root);

    // What the outermost element of one manifest says; empty fields for an
    // empty or malformed manifest or a missing attribute.
    struct Manifest
    {
        wxString title;
        wxString description;
        wxString version;
    };

    wxImage m_icon;        // invalid when the package has no readable icon
    bool m_bHasManifest = false;
    wxString m_strTitle;   // the manifest's title; empty without one
    std::vector<Manifest> m_manifests; // every manifest, in archive order
    // Every object descriptor (entry name containing ".xmx"), its bytes
    // taken as ISO-8859-1 text, in archive order.
    std::vector<wxString> m_descriptors;

    // Reads the open entry of the archive in blocks of blockSize bytes and
    // hands each to take (a last empty block at the end); false when the
    // entry is damaged or take returns false.
    static bool ReadEntryBlocks(wxZipInputStream& zip, size_t blockSize,
                                const std::function<bool(const char* block, size_t size)>& take);

private:
    // Reads the package; the reason it is refused, or an empty text.
    wxString ReadPackage(const wxString& path, const wxString& root);
};
