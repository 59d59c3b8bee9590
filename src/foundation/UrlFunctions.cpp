/*
 * Reads and rewrites link addresses in HTML, escapes and unescapes them, and moves files and bytes
 * between disk, memory and the network. Reading and replacing a link share FindQuotedLink, so an
 * index means the same link to both. ExtractURL unwraps popup calls before GetLinkedFile looks for
 * a file address, and SafeAddress judges an address by the scheme AddressScheme finds. File work
 * is handed to the platform helpers, and failures are reported by return value or, in
 * ExtractResourceFile, not at all.
 */
#include "foundation/UrlFunctions.h"

#include "foundation/SafePath.h"
#include "foundation/StringFunctions.h"
#include "platform/AtomicFileWriter.h"
#include "platform/FileCopy.h"
#include "platform/HttpClient.h"
#include "platform/WorkFolder.h"

#include <wx/buffer.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mimetype.h>

#include <cerrno>
#include <memory>
#include <string>

#include <unistd.h>

namespace
{
const wxString LinkStart = "<a href=";
const wxString QuotedLinkStart = "<a href=\"";
const wxString PopupStart = "javascript:popupwnd(";
const wxString FileScheme = "file://";

// Finds the quoted link with that index: open is the first character of its
// address, close its closing quotation mark (npos when missing).
bool FindQuotedLink(const wxString& html, int index, size_t& open, size_t& close)
{
    if (index < 0)
        return false;
    size_t start = 0;
    for (int i = 0; i <= index; ++i)
    {
        const size_t link = html.find(QuotedLinkStart, start);
        if (link == wxString::npos)
            return false;
        open = link + QuotedLinkStart.length();
        close = html.find('"', open);
        // An earlier link needs its closing quotation mark, as the next search starts there; only
        // the requested link may lack one, and close is then npos.
        if (i < index)
        {
            if (close == wxString::npos)
                return false;
            start = close;
        }
    }
    return true;
}

// Only ASCII characters qualify. "/", ":" and "?" are not among them, so URLEncode suits one part
// of an address and not a whole one.
bool IsUnreserved(wxUint32 c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '!' ||
           c == '\'' || c == '*' || c == '-' || c == '.' || c == '_' || c == '~';
}

void AppendEscape(wxString& out, unsigned byte)
{
    out += wxString::Format("%%%02X", byte & 0xFF);
}
} // namespace

// Matches anywhere in the text, not just at its start, and in any letter case.
bool IsURL(const wxString& text)
{
    const wxString lower = text.Lower();
    return lower.Contains("http://") || lower.Contains("https://");
}

// Removes the folder and returns the file name with its extension.
wxString StripFileName(const wxString& path)
{
    return wxFileName(path).GetFullName();
}

int GetURLCount(const wxString& html)
{
    int count = 0;
    size_t position = 0;
    for (;;)
    {
        const size_t link = html.find(LinkStart, position);
        if (link == wxString::npos)
            break;
        // A link counts only when its tag is closed; a tag without ">" ends the count.
        const size_t end = html.find('>', link);
        if (end == wxString::npos)
            break;
        ++count;
        position = end;
    }
    return count;
}

wxString GetURL(const wxString& html, int index)
{
    size_t open = 0;
    size_t close = 0;
    if (!FindQuotedLink(html, index, open, close))
        return wxString();
    return close == wxString::npos ? html.Mid(open) : html.Mid(open, close - open);
}

void SetURL(wxString& html, int index, const wxString& address)
{
    size_t open = 0;
    size_t close = 0;
    if (!FindQuotedLink(html, index, open, close))
        return;
    // The rest begins with the closing quotation mark, which is thereby kept. Without one,
    // everything after the opening mark is replaced.
    const wxString rest = close == wxString::npos ? wxString() : html.Mid(close);
    html = html.Left(open) + address + rest;
}

wxString URLEncode(const wxString& text)
{
    wxString out;
    out.reserve(text.length() * 3);
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
    {
        const wxUint32 c = (*it).GetValue();
        if (IsUnreserved(c))
        {
            out += *it;
        }
        else if (c < 0x80)
        {
            AppendEscape(out, c);
        }
        else if (c < 0x800)
        {
            // Characters are escaped as their UTF-8 bytes. U+00E9 gives 0xC0 | 3 and 0x80 | 0x29,
            // written as "%C3%A9"; the longer forms below split off six bits at a time in the same
            // way.
            AppendEscape(out, 0xC0 | (c >> 6));
            AppendEscape(out, 0x80 | (c & 0x3F));
        }
        else if (c < 0x10000)
        {
            AppendEscape(out, 0xE0 | (c >> 12));
            AppendEscape(out, 0x80 | ((c >> 6) & 0x3F));
            AppendEscape(out, 0x80 | (c & 0x3F));
        }
        else
        {
            AppendEscape(out, 0xF0 | (c >> 18));
            AppendEscape(out, 0x80 | ((c >> 12) & 0x3F));
            AppendEscape(out, 0x80 | ((c >> 6) & 0x3F));
            AppendEscape(out, 0x80 | (c & 0x3F));
        }
    }
    return out;
}

wxString URLDecode(const wxString& text)
{
    auto hexValue = [](wxUint32 c) -> int {
        if (c >= '0' && c <= '9')
            return static_cast<int>(c - '0');
        if (c >= 'a' && c <= 'f')
            return static_cast<int>(c - 'a' + 10);
        if (c >= 'A' && c <= 'F')
            return static_cast<int>(c - 'A' + 10);
        return -1;
    };
    // Bytes are collected first and decoded together, because one character can span several
    // escapes: "%C3" means nothing until "%A9" follows.
    std::string bytes;
    bytes.reserve(text.length());
    const size_t length = text.length();
    for (size_t i = 0; i < length; ++i)
    {
        const wxUint32 c = text[i].GetValue();
        // A "%" without two hexadecimal digits after it is kept as an ordinary character, so
        // "100%" stays as it is. A "+" is not turned into a blank.
        if (c == '%' && i + 2 < length)
        {
            const int high = hexValue(text[i + 1].GetValue());
            const int low = hexValue(text[i + 2].GetValue());
            if (high >= 0 && low >= 0)
            {
                bytes += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        bytes += wxString(text[i]).utf8_string();
    }
    const wxString decoded = wxString::FromUTF8(bytes.data(), bytes.size());
    // FromUTF8 gives an empty text for invalid UTF-8; the input is then returned unchanged, as for
    // "%FF".
    return decoded.empty() && !bytes.empty() ? text : decoded;
}

wxString AddressScheme(const wxString& address)
{
    wxString scheme;
    for (const wxUniChar character : address)
    {
        const wxUint32 code = character.GetValue();
        // Browsers drop tabs and line breaks inside an address, so a scheme broken up by them has
        // to be recognised as well.
        if (code == '\t' || code == '\r' || code == '\n')
            continue;
        if (scheme.empty() && code <= 0x20)
            continue;
        if (code == ':')
            return scheme.empty() ? wxString() : scheme.Lower() + ":";
        // A scheme is a letter, then letters, digits, "+", "-" and ".".
        const bool letter = (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z');
        const bool other = (code >= '0' && code <= '9') || code == '+' || code == '-' || code == '.';
        // Any other character before the colon means there is no scheme: "img/a:b" gives an empty
        // text, and so does "1a:", which starts with a digit.
        if (!letter && (scheme.empty() || !other))
            return wxString();
        scheme << character;
    }
    return wxString();
}

wxString SafeAddress(const wxString& address)
{
    // The fixed addresses the program writes for its own links (back,
    // close, print, reload) do nothing else, whoever wrote them.
    static const char* const own[] = {"javascript:history.back()",
                                      "javascript:window.open('','_parent','');window.close()",
                                      "javascript:window.print()", "javascript:window.location.reload()"};
    // These need an exact match and are tested first, since the scheme test below would replace
    // them.
    for (const char* kept : own)
        if (address == kept)
            return address;
    // The scheme comes back in lower case with its colon, so plain comparisons cover every
    // spelling. Addresses without a scheme pass unchanged.
    const wxString scheme = AddressScheme(address);
    if (scheme == "javascript:" || scheme == "vbscript:" || scheme == "data:")
        return "about:blank";
    return address;
}

wxString ExtractURL(const wxString& link)
{
    const size_t popup = link.find(PopupStart);
    if (popup == wxString::npos)
        return link;
    wxArrayString arguments;
    // The popup call is recognised by exactly eleven pieces, the first being the address; Split
    // has already removed its apostrophes. With another count the whole link is returned.
    if (Split(link.Mid(popup + PopupStart.length()), ",", arguments) == 11)
        return arguments[0];
    return link;
}

wxString ChangeFileExtension(const wxString& fileName, const wxString& extension)
{
    // Only a "." in the last component: a dotted folder name is no extension.
    const size_t dot = fileName.rfind('.');
    const size_t slash = fileName.rfind('/');
    // "a.b/readme" is returned unchanged, since its dot comes before the slash. "a/b.txt" with
    // "html" gives "a/b.html"; the extension is passed without a dot.
    if (dot == wxString::npos || (slash != wxString::npos && dot < slash))
        return fileName;
    return fileName.Left(dot + 1) + extension;
}

wxString GetLinkedFile(const wxString& link)
{
    const wxString url = ExtractURL(link);
    const size_t file = url.find(FileScheme);
    if (file == wxString::npos)
        return wxString();
    return url.Mid(file + FileScheme.length());
}

// Replaces the whole link, after which GetLinkedFile returns the path.
void UpdateLinkedFile(wxString& link, const wxString& path)
{
    link = FileScheme + path;
}

// Without an extension or a known type, contentType keeps the caller's value, which can serve as a
// default. The generic type is used only when the system knows the extension but has no MIME type
// for it.
void GetContentTypeFromFileName(const wxString& fileName, wxString& contentType)
{
    const wxString extension = wxFileName(fileName).GetExt();
    if (extension.empty())
        return;
    std::unique_ptr<wxFileType> type(wxTheMimeTypesManager->GetFileTypeFromExtension(extension));
    if (!type)
        return;
    wxString mimeType;
    if (!type->GetMimeType(&mimeType) || mimeType.empty())
        mimeType = "application/octet-stream";
    contentType = mimeType;
}

// Creates missing parent folders as well; a folder that already exists counts as success.
bool MakeSureDirectoryPathExists(const wxString& path)
{
    return wxFileName::Mkdir(path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
}

bool ReadWholeFile(const wxString& path, wxMemoryBuffer& bytes, size_t maxBytes)
{
    // Opened once and checked on the open file: only a regular file, and
    // no more than the size it had then.
    unsigned long long size = 0;
    const int fd = path.empty() ? -1 : CFileCopy::OpenRegularFile(path, &size);
    if (fd < 0)
        return false;
    bool ok = size <= maxBytes;
    if (ok)
    {
        // The extra byte keeps the request above zero for an empty file. The size is at most
        // maxBytes here, so the cast loses nothing.
        char* buffer = static_cast<char*>(bytes.GetWriteBuf(static_cast<size_t>(size) + 1));
        size_t done = 0;
        while (ok && done < size)
        {
            const ssize_t count = read(fd, buffer + done, static_cast<size_t>(size) - done);
            if (count < 0 && errno == EINTR)
                continue;
            // A count of 0 means the file became shorter after it was opened, which is a failure,
            // not a short result.
            ok = count > 0;
            if (ok)
                done += static_cast<size_t>(count);
        }
        // Sets the buffer's length to what was read, or to 0 on failure. A file over maxBytes
        // never gets here and leaves the buffer untouched.
        bytes.UngetWriteBuf(ok ? done : 0);
    }
    close(fd);
    return ok;
}

bool RecursiveEmptyDirectory(wxString path)
{
    // Paths of six characters or fewer are refused, counted before trailing slashes are removed.
    if (path.length() <= 6)
        return false;
    while (path.length() > 1 && path.EndsWith("/"))
        path.RemoveLast();
    const wxString root = CWorkFolder::GetRoot();
    // Without a work folder root there is nothing to hold the deletion against, so nothing is
    // removed.
    if (root.empty())
        return false;
    return CWorkFolder::RemoveTree(path, root);
}

void ExtractResourceFile(const wxString& name, const wxString& folder, const void* data, unsigned long size)
{
    const wxString path = SafeJoinPath(folder, name);
    // An empty joined path means nothing is written; null data is accepted only with size 0.
    if (path.empty() || (size > 0 && !data))
        return;
    CAtomicFileWriter writer(path);
    // Commit is reached only after Write reports success. The caller is not told about a failure.
    if (writer.Write(data, size))
        writer.Commit();
}

bool DoHttpRequestToFile(CHttpClient& client, const wxString& path, const wxString& file)
{
    return client.GetToFile(path, file);
}
