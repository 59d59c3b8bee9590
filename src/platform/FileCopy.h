#pragma once

#include <wx/string.h>

// Copies files inside the kernel where it can (copy_file_range, then
// sendfile), through a buffer otherwise.
class CFileCopy
{
public:
    // Opens a regular file for reading: without blocking (a named pipe
    // would wait for a writer), checked with fstat before a byte is read,
    // and refused (-1) when it is anything else (a device, a pipe, a
    // folder) or lies on a file system the kernel makes up (/proc, /sys and
    // their kind, whose files say they are empty and may never end). The
    // descriptor reads blocking again; the caller closes it. size, when
    // given, gets the file's size as it was opened.
    static int OpenRegularFile(const wxString& path, unsigned long long* size = nullptr);

    // Copies from in's current position into out at its current position,
    // up to in's end but never more than limit bytes. False on a read or
    // write error.
    static bool CopyDescriptor(int in, int out, unsigned long long limit);

    enum class Result
    {
        Copied,
        TargetIsLink, // refused: target is a symbolic link and links are not followed
        Failed,
    };

    // Copies the file at source over target (created when missing,
    // truncated otherwise), as many bytes as source held when it was opened;
    // target gets source's permission bits. A link at target is followed
    // only when followLink says so.
    static Result CopyFile(const wxString& source, const wxString& target, bool followLink);
};
