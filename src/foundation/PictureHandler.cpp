/*
 * Puts the program's own handlers into the toolkit's list and routes their loads through
 * LoadBoundedPicture. The PictureKinds table drives both the constructor, which takes a kind's
 * names from it, and Install, which adds one handler per row. Saving goes to a private toolkit
 * encoder that is never registered itself.
 */
#include "foundation/PictureHandler.h"

#include "foundation/PictureHeader.h"

#include <wx/imagbmp.h>
#include <wx/imaggif.h>
#include <wx/imagjpeg.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>
#include <wx/stream.h>

#include <cstring>
#include <vector>

namespace
{
struct PictureKind
{
    wxBitmapType type;
    const char* name;
    const char* extension;
    const char* mime;
};

const PictureKind PictureKinds[] = {
    {wxBITMAP_TYPE_PNG, "PNG picture", "png", "image/png"},
    {wxBITMAP_TYPE_JPEG, "JPEG picture", "jpg", "image/jpeg"},
    {wxBITMAP_TYPE_GIF, "GIF picture", "gif", "image/gif"},
    {wxBITMAP_TYPE_BMP, "BMP picture", "bmp", "image/x-bmp"},
};

// The caller owns the result. A kind without an encoder gives null, which makes SaveFile answer
// false.
wxImageHandler* MakeEncoder(wxBitmapType type)
{
    switch (type)
    {
    case wxBITMAP_TYPE_PNG: return new wxPNGHandler;
    case wxBITMAP_TYPE_JPEG: return new wxJPEGHandler;
    case wxBITMAP_TYPE_GIF: return new wxGIFHandler;
    case wxBITMAP_TYPE_BMP: return new wxBMPHandler;
    default: return nullptr;
    }
}
} // namespace

CPictureHandler::CPictureHandler(wxBitmapType type)
    : m_encoder(MakeEncoder(type))
{
    for (const PictureKind& kind : PictureKinds)
    {
        if (kind.type != type)
            continue;
        m_name = kind.name;
        m_extension = kind.extension;
        m_mime = kind.mime;
        m_type = type;
    }
    if (type == wxBITMAP_TYPE_JPEG)
    {
        m_altExtensions.Add("jpeg");
        m_altExtensions.Add("jpe");
    }
}

CPictureHandler::~CPictureHandler() = default;

// Index -1, the default, and 0 both mean the first picture; a higher one fails.
bool CPictureHandler::LoadFile(wxImage* image, wxInputStream& stream, bool, int index)
{
    // One picture per file: a GIF's first frame.
    if (!image || index > 0)
        return false;
    // The bounded load reads the header, then seeks back to the start to decode, so other streams
    // are copied into memory first.
    if (stream.IsSeekable())
        return LoadBoundedPicture(*image, stream, m_type);
    std::vector<char> bytes;
    char buffer[64 * 1024];
    // At exactly the limit the loop reads once more: no bytes means the stream fits, any byte
    // makes it too large. The excess held is at most one buffer.
    while (bytes.size() <= MaxUnseekableBytes)
    {
        stream.Read(buffer, sizeof(buffer));
        const size_t count = stream.LastRead();
        if (count == 0)
            break;
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    if (bytes.size() > MaxUnseekableBytes)
    {
        image->Destroy();
        return false;
    }
    wxMemoryInputStream memory(bytes.data(), bytes.size());
    return LoadBoundedPicture(*image, memory, m_type);
}

bool CPictureHandler::SaveFile(wxImage* image, wxOutputStream& stream, bool verbose)
{
    return m_encoder && m_encoder->SaveFile(image, stream, verbose);
}

// A short read leaves zeros in the buffer, and the count keeps them from being compared as if
// read. The GIF version is left to the header check at load.
bool CPictureHandler::DoCanRead(wxInputStream& stream)
{
    unsigned char magic[8] = {};
    stream.Read(magic, sizeof(magic));
    const size_t count = stream.LastRead();
    switch (m_type)
    {
    case wxBITMAP_TYPE_PNG: return count >= 8 && std::memcmp(magic, "\x89PNG\r\n\x1a\n", 8) == 0;
    case wxBITMAP_TYPE_JPEG: return count >= 2 && magic[0] == 0xFF && magic[1] == 0xD8;
    case wxBITMAP_TYPE_GIF: return count >= 4 && std::memcmp(magic, "GIF8", 4) == 0;
    case wxBITMAP_TYPE_BMP: return count >= 2 && magic[0] == 'B' && magic[1] == 'M';
    default: return false;
    }
}

// Names are collected before anything is removed, because RemoveHandler deletes the handler and
// its list node, which would break the walk.
void CPictureHandler::Install()
{
    std::vector<wxString> others;
    bool present[sizeof(PictureKinds) / sizeof(PictureKinds[0])] = {};
    for (wxList::compatibility_iterator node = wxImage::GetHandlers().GetFirst(); node; node = node->GetNext())
    {
        auto* handler = static_cast<wxImageHandler*>(node->GetData());
        if (!dynamic_cast<CPictureHandler*>(handler))
        {
            others.push_back(handler->GetName());
            continue;
        }
        // Kinds already served by this class are marked, so calling again adds no second handler
        // for them.
        for (size_t i = 0; i < sizeof(PictureKinds) / sizeof(PictureKinds[0]); ++i)
            present[i] = present[i] || handler->GetType() == PictureKinds[i].type;
    }
    for (const wxString& name : others)
        wxImage::RemoveHandler(name);
    // The toolkit's list takes ownership of the new handlers and deletes them on removal or
    // cleanup.
    for (size_t i = 0; i < sizeof(PictureKinds) / sizeof(PictureKinds[0]); ++i)
        if (!present[i])
            wxImage::AddHandler(new CPictureHandler(PictureKinds[i].type));
}
