/*
 * Loads a whole file into m_text in place of the line splitting of wxTextFile. The base class's
 * Open calls the overrides here to open the file, read it with the given converter and close it,
 * all on the one wxFile member. Reading collects the raw bytes first, by known length or until the
 * end, and converts them in one step.
 */
#include "foundation/XmlFile.h"

#include <wx/buffer.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <cstring>

namespace
{
constexpr size_t BlockSize = 4096;

void LogTooLarge(const wxString& path)
{
    wxLogError(_("The file \"%s\" is too large to be read."), path);
}
} // namespace

wxXmlFile::wxXmlFile(const wxString& path)
    : wxTextFile(path)
{
}

wxXmlFile::~wxXmlFile()
{
    m_xmlFile.Close();
}

bool wxXmlFile::OnExists() const
{
    return wxFile::Exists(GetName());
}

bool wxXmlFile::OnOpen(const wxString& path, wxTextBufferOpenMode mode)
{
    if (mode == ReadAccess)
        return m_xmlFile.Open(path, wxFile::read);
    return m_xmlFile.Open(path, wxFile::write, wxS_DEFAULT);
}

bool wxXmlFile::OnClose()
{
    return m_xmlFile.Close();
}

bool wxXmlFile::OnRead(const wxMBConv& conv)
{
    // Cleared first, so that a failed read leaves no text from an earlier one.
    m_text.clear();
    if (!m_xmlFile.IsOpened())
        return false;

    wxFileOffset fileLength;
    {
        // A length that cannot be found is no error here, so its log message is suppressed.
        wxLogNull noLog;
        fileLength = m_xmlFile.Length();
    }

    // Some files (under /proc, pipes) report no length or 0: those are read
    // block by block until their end.
    const bool knownLength = fileLength != wxInvalidOffset && fileLength != 0;
    if (knownLength && fileLength > MaxFileSize)
    {
        LogTooLarge(GetName());
        return false;
    }

    wxCharBuffer buffer;
    size_t size = 0;
    if (knownLength)
    {
        const size_t expected = static_cast<size_t>(fileLength);
        // The limit was checked above, so this allocates at most MaxFileSize bytes of data.
        if (!buffer.extend(expected))
            return false;
        char* data = buffer.data();
        while (size < expected)
        {
            const size_t wanted = std::min(BlockSize, expected - size);
            const ssize_t got = m_xmlFile.Read(data + size, wanted);
            if (got == wxInvalidOffset)
                return false;
            if (got == 0)
                break; // the file shrank while it was read
            // Counts the bytes really read, and only these are converted if the file turns out
            // shorter than expected.
            size += static_cast<size_t>(got);
        }
    }
    else
    {
        char block[BlockSize];
        for (;;)
        {
            const ssize_t got = m_xmlFile.Read(block, sizeof(block));
            if (got == wxInvalidOffset)
                return false;
            if (got == 0)
                break;
            // Without a known length the limit is tested here, before the buffer grows for the new
            // block.
            if (size + static_cast<size_t>(got) > static_cast<size_t>(MaxFileSize))
            {
                LogTooLarge(GetName());
                return false;
            }
            if (!buffer.extend(size + got))
                return false;
            memcpy(buffer.data() + size, block, got);
            size += static_cast<size_t>(got);
        }
    }

    // An empty file is a success with an empty m_text.
    if (size == 0)
        return true;

    // All bytes are decoded at once, so no character is split between blocks.
    const wxString text(buffer.data(), conv, size);
    // An empty result from more than 4 bytes is taken as a failed conversion; a shorter file may
    // hold just a byte order mark.
    if (size > 4 && text.empty())
    {
        wxLogError(_("Failed to convert file \"%s\" to Unicode."), GetName());
        return false;
    }
    m_text = text;
    return true;
}
