#pragma once

#include <wx/string.h>

#include <cstddef>

class wxMemoryBuffer;

class CHttpClient;

// Helpers for link strings, file names, folders, support files and
// downloads, used by every object kind and the document.

// True when the text holds "http://" or "https://" anywhere, in any case.
bool IsURL(const wxString& text);

// The file name with its extension, without the folder part.
wxString StripFileName(const wxString& path);

// Links written as <a href=...> in rich-text HTML. GetURLCount counts every
// "<a href=" followed by a ">"; GetURL and SetURL see only those whose
// address is quoted ("<a href=\""). An index with no such link gives an
// empty address, and SetURL then leaves the text as it was.
int GetURLCount(const wxString& html);
wxString GetURL(const wxString& html, int index);
void SetURL(wxString& html, int index, const wxString& address);

// Percent-encodes everything but letters, digits and ! ' * - . _ ~; a
// character outside ASCII becomes the escapes of its UTF-8 bytes ("%XX",
// upper-case hexadecimal).
wxString URLEncode(const wxString& text);
// The reverse of URLEncode: every "%XX" escape becomes its byte and the bytes
// are read as UTF-8; a text whose bytes are no UTF-8 comes back unchanged.
wxString URLDecode(const wxString& text);

// The scheme of an address as a browser reads it, in lower case with its
// ":" ("javascript:"): tabs and line breaks anywhere are dropped, and so are
// control characters and blanks in front. Empty when no ":" ends a scheme
// (a relative address).
wxString AddressScheme(const wxString& address);
// The address as a page writes it where a whole address goes: one that
// would run script or show a document of its own in the page's stead
// (javascript:, vbscript:, data:) becomes "about:blank"; the fixed
// addresses of the program's own links (back, close, print, reload) stay.
wxString SafeAddress(const wxString& address);

// The address of a popup-window link ("javascript:popupwnd(" with eleven
// arguments); any other link unchanged.
wxString ExtractURL(const wxString& link);

// The name with everything after its last "." replaced by extension (no
// dot); a name whose last path component has no "." comes back unchanged.
wxString ChangeFileExtension(const wxString& fileName, const wxString& extension);

// The local path of a "file://" link (also inside a popup link), or empty.
wxString GetLinkedFile(const wxString& link);
// Sets the link to "file://" followed by the path.
void UpdateLinkedFile(wxString& link, const wxString& path);

// Sets contentType to the MIME type the platform's MIME database gives the
// file's extension ("application/octet-stream" when the type has none);
// leaves it unchanged when the extension is unknown.
void GetContentTypeFromFileName(const wxString& fileName, wxString& contentType);

// Creates the folder with every missing parent (mode 0777 before the
// process mask); true when it exists afterwards.
bool MakeSureDirectoryPathExists(const wxString& path);

// Reads the whole file into bytes (replacing what they held); false when
// it is missing, cannot be read or is larger than maxBytes. Logs nothing.
bool ReadWholeFile(const wxString& path, wxMemoryBuffer& bytes, size_t maxBytes);

// Deletes a work folder with everything in it. Only folders inside the
// program's private work folder are touched (see CWorkFolder); symbolic
// links inside are removed, never followed. False when the path has six
// characters or fewer, is not a folder there, or an entry cannot be deleted
// (what was deleted before stays deleted).
bool RecursiveEmptyDirectory(wxString path);

// Writes size bytes at data as the file name in folder, replacing an
// existing file only once the whole block is written. Reports nothing: a
// file that cannot be written is missing.
void ExtractResourceFile(const wxString& name, const wxString& folder, const void* data, unsigned long size);

// Fetches the resource (a path on the client's server, or a whole http or
// https address) and saves its body to the file. False when no answer came,
// the server answered with an error status, the time-out or size limit of
// the client was hit, or the file could not be written; the file is then
// left as it was and no partial file remains.
bool DoHttpRequestToFile(CHttpClient& client, const wxString& path, const wxString& file);
