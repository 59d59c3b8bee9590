// The RSS feed published: the feed file with its channel and items newest
// first, the logo picture, and the copies of the pictures and enclosures.

#include "objects/feeds/WebRssFeed.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/mstream.h>

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/NetworkTextFunctions.h"
#include "foundation/PictureHandler.h"
#include "foundation/SafePath.h"
#include "foundation/UrlFunctions.h"
#include "foundation/XmlDocument.h"
#include "platform/AtomicFileWriter.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace
{
// Media types of the enclosures podcasts and feeds carry, asked before the
// platform's database, which may not know them.
const struct
{
    const char* extension;
    const char* type;
} RssFeedMediaTypes[] = {
    {"mp3", "audio/mpeg"},      {"m4a", "audio/mp4"},   {"aac", "audio/aac"},        {"ogg", "audio/ogg"},
    {"oga", "audio/ogg"},       {"opus", "audio/ogg"},  {"wav", "audio/wav"},        {"flac", "audio/flac"},
    {"mp4", "video/mp4"},       {"m4v", "video/mp4"},   {"mov", "video/quicktime"},  {"webm", "video/webm"},
    {"ogv", "video/ogg"},       {"avi", "video/x-msvideo"}, {"pdf", "application/pdf"}, {"epub", "application/epub+zip"},
    {"zip", "application/zip"}, {"jpg", "image/jpeg"},  {"jpeg", "image/jpeg"},      {"png", "image/png"},
    {"gif", "image/gif"},       {"webp", "image/webp"}, {"svg", "image/svg+xml"},    {"txt", "text/plain"},
};

// Characters XML 1.0 allows in a document.
bool RssFeedIsXmlChar(wxUniChar::value_type c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

// Whether a headline's link leads anywhere: not empty and more than the
// bare scheme a headline without a page keeps.
bool RssFeedIsLink(const wxString& link)
{
    const wxString lower = link.Lower();
    return !link.empty() && lower != "http://" && lower != "https://";
}

// The text without the characters XML forbids (no reference can carry them).
wxString RssFeedXmlText(const wxString& text)
{
    wxString clean;
    clean.reserve(text.length());
    for (wxUniChar ch : text)
    {
        if (RssFeedIsXmlChar(ch.GetValue()))
            clean += ch;
    }
    return clean;
}

// An encoding name the declaration can carry: a letter, then letters,
// digits, ".", "_" and "-".
bool RssFeedIsEncodingName(const wxString& name)
{
    if (name.empty() || name.length() > 64)
        return false;
    for (size_t i = 0; i < name.length(); ++i)
    {
        const wxUniChar::value_type c = name[i].GetValue();
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!letter && (i == 0 || !other))
            return false;
    }
    return true;
}

// An address for an attribute: spaces, control characters and everything
// outside ASCII percent-encoded as UTF-8, so that the bytes mean the same in
// whatever encoding the feed declares.
wxString RssFeedAsciiAddress(const wxString& address)
{
    wxString out;
    for (wxUniChar ch : address)
    {
        const wxUniChar::value_type c = ch.GetValue();
        if (c > 0x20 && c < 0x7F)
        {
            out += ch;
            continue;
        }
        // A copy of the bytes: the buffer of a temporary string's utf8_str()
        // goes with the string.
        const std::string bytes = wxString(ch).utf8_string();
        for (const char byte : bytes)
            out << wxString::Format("%%%02X", static_cast<unsigned char>(byte));
    }
    return out;
}

// One path segment as it goes into an address.
wxString RssFeedSegment(const wxString& segment)
{
    wxString encoded = URLEncode(segment);
    encoded.Replace("'", "%27");
    return encoded;
}

// The segments of a folder path ("a/b/"), encoded.
std::vector<wxString> RssFeedFolderSegments(const wxString& folder)
{
    std::vector<wxString> segments;
    wxString path = folder;
    path.Replace("\\", "/");
    size_t start = 0;
    while (start < path.length())
    {
        size_t slash = path.find('/', start);
        if (slash == wxString::npos)
            slash = path.length();
        const wxString segment = path.substr(start, slash - start);
        if (!segment.empty() && segment != ".")
            segments.push_back(RssFeedSegment(segment));
        start = slash + 1;
    }
    return segments;
}

// The site address (ending in "/"), the folder's segments and the relative
// path ("sub/page.html", "../page.html") joined, the ".." steps taken.
wxString RssFeedAbsolute(const wxString& site, std::vector<wxString> folder, const wxString& relative)
{
    wxString rest = relative;
    for (;;)
    {
        if (rest.StartsWith("./"))
            rest = rest.Mid(2);
        else if (rest.StartsWith("../") && !folder.empty())
        {
            folder.pop_back();
            rest = rest.Mid(3);
        }
        else
            break;
    }
    wxString address = site;
    for (const wxString& segment : folder)
        address << segment << "/";
    return address + rest;
}

// Orders dates; an invalid date counts as the oldest.
long long RssFeedDateKey(const wxDateTime& date)
{
    return date.IsValid() ? date.GetValue().GetValue() : LLONG_MIN;
}

wxString RssFeedMediaType(const wxString& file)
{
    const wxString extension = wxFileName(file).GetExt().Lower();
    for (const auto& entry : RssFeedMediaTypes)
    {
        if (extension == entry.extension)
            return entry.type;
    }
    wxString type;
    GetContentTypeFromFileName(file, type);
    return type.empty() ? wxString("application/octet-stream") : type;
}

// The size of a file that exists and holds something; 0 otherwise.
wxULongLong RssFeedFileSize(const wxString& path)
{
    if (path.empty() || IsURL(path) || !wxFileName::FileExists(path))
        return 0;
    const wxULongLong size = wxFileName::GetSize(path);
    return size == wxInvalidSize ? wxULongLong(0) : size;
}

// An enclosure the feed can offer: a file that holds something and whose
// name can be published.
bool RssFeedHasEnclosure(const wxString& path)
{
    return RssFeedFileSize(path) > 0 && IsSafePathComponent(StripFileName(path));
}

// The folder a file goes into: the output folder, or its publish subfolder
// there (made when missing). Empty when it cannot be made.
wxString RssFeedTargetFolder(const wxString& outputFolder, const wxString& fileName)
{
    const wxString subFolder = CZelvanObject::GetSafePublishSubFolder(fileName);
    const wxString folder = subFolder.empty() ? outputFolder : SafeJoinPath(outputFolder, subFolder);
    if (folder.empty() || !MakeSureDirectoryPathExists(folder))
        return wxString();
    return folder;
}

// Copies a local file into the folder under its own name.
bool RssFeedCopyInto(const wxString& folder, const wxString& source)
{
    const wxString target = folder.empty() ? wxString() : SafeJoinPath(folder, StripFileName(source));
    return !target.empty() && CAtomicFileWriter::CopyFile(source, target);
}
} // namespace

bool CWebRssFeed::CompareAndSwap(CArrayHeadLine& headlines, int i)
{
    CHeadLine& first = headlines[static_cast<size_t>(i)];
    CHeadLine& second = headlines[static_cast<size_t>(i) + 1];
    if (RssFeedDateKey(first.Date) >= RssFeedDateKey(second.Date))
        return false;
    std::swap(first, second);
    return true;
}

wxString CWebRssFeed::GetPageBaseURL() const
{
    wxString base = m_link;
    if (Document && PageItem)
    {
        for (const wxString& segment : RssFeedFolderSegments(Document->GetPageItemFolder(PageItem, nullptr)))
            base << segment << "/";
    }
    return base;
}

wxString CWebRssFeed::GetItemLink(const CHeadLine& headline)
{
    const wxString resolved = GetURLFromSmartLink(headline.Link);
    if (!resolved.StartsWith("./"))
        return resolved;
    const std::vector<wxString> folder = Document && PageItem
                                             ? RssFeedFolderSegments(Document->GetPageItemFolder(PageItem, nullptr))
                                             : std::vector<wxString>();
    return RssFeedAbsolute(m_link, folder, resolved);
}

wxString CWebRssFeed::GenerateFeed()
{
    if (!m_link.EndsWith("/"))
        m_link << "/";
    const wxString base = GetPageBaseURL();

    CXmlDocument feed;
    feed.SetEncoding(RssFeedIsEncodingName(m_characterSet) ? m_characterSet : wxString());
    feed.m_root.m_name = "rss";
    CXmlElement* rss = &feed.m_root;
    rss->SetAttribute("version", "2.0");
    CXmlElement* channel = feed.AddElement(rss, "channel");
    feed.AddElement(channel, "title", RssFeedXmlText(m_title));
    feed.AddElement(channel, "description", RssFeedXmlText(m_description));
    feed.AddElement(channel, "link", RssFeedXmlText(m_link));
    const struct
    {
        const char* name;
        wxString value;
    } optional[] = {{"language", m_language},
                    {"category", m_category},
                    {"ttl", m_refreshTime != 0 ? wxString::Format("%d", m_refreshTime) : wxString()},
                    {"copyright", m_copyright},
                    {"webMaster", m_webMaster},
                    {"managingEditor", m_managingEditor}};
    for (const auto& element : optional)
    {
        if (!element.value.empty())
            feed.AddElement(channel, element.name, RssFeedXmlText(element.value));
    }
    if (!m_image.empty())
    {
        wxString url;
        if (IsURL(m_image))
        {
            url = m_image;
        }
        else
        {
            url = base;
            const wxString subFolder = GetSafePublishSubFolder(m_image);
            if (!subFolder.empty())
                url << RssFeedSegment(subFolder) << "/";
            url << RssFeedSegment(StripFileName(m_image));
            url.Replace("\\", "/");
        }
        CXmlElement* image = feed.AddElement(channel, "image");
        feed.AddElement(image, "url", RssFeedXmlText(url));
        feed.AddElement(image, "link", RssFeedXmlText(m_link));
    }

    // Newest first; equal dates keep their order in the list.
    std::vector<const CHeadLine*> ordered;
    ordered.reserve(m_headlines.GetCount());
    for (const CHeadLine& headline : m_headlines)
        ordered.push_back(&headline);
    std::stable_sort(ordered.begin(), ordered.end(), [](const CHeadLine* a, const CHeadLine* b) {
        return RssFeedDateKey(a->Date) > RssFeedDateKey(b->Date);
    });

    for (const CHeadLine* headline : ordered)
    {
        CXmlElement* item = feed.AddElement(channel, "item");
        feed.AddElement(item, "title", RssFeedXmlText(headline->Title));
        // A headline without a page has no link: an item needs only its
        // title or description.
        const wxString link = GetItemLink(*headline);
        if (RssFeedIsLink(link))
            feed.AddElement(item, "link", RssFeedXmlText(link));
        if (m_includeDate)
        {
            wxString date;
            SystemTimeToHttpDate(headline->Date, date);
            if (!date.empty())
                feed.AddElement(item, "pubDate", date);
        }
        wxString description = headline->Description;
        description.Replace("\r", "");
        description.Replace("\t", " ");
        description.Replace("\n", "<br>");
        feed.AddElement(item, "description", RssFeedXmlText(description));
        if (RssFeedHasEnclosure(headline->Enclosure))
        {
            const wxULongLong size = RssFeedFileSize(headline->Enclosure);
            CXmlElement* enclosure = feed.AddElement(item, "enclosure");
            enclosure->SetAttribute(
                "url", RssFeedXmlText(RssFeedAsciiAddress(base + RssFeedSegment(StripFileName(headline->Enclosure)))));
            enclosure->SetAttribute("length", size.ToString());
            enclosure->SetAttribute("type", RssFeedXmlText(RssFeedAsciiAddress(RssFeedMediaType(headline->Enclosure))));
        }
    }

    wxString text = feed.Generate();
    if (feed.GetEncoding().empty())
        text.Replace("<?xml version=\"1.0\" encoding=\"\"?>", "<?xml version=\"1.0\"?>", false);
    return text;
}

bool CWebRssFeed::CopyObjectSpecificFiles(wxString& outputFolder, bool onlyModified)
{
    if (onlyModified && !AssetsModified)
        return true;
    if (outputFolder.empty())
        return true;
    bool ok = true;

    const wxString logoFolder = RssFeedTargetFolder(outputFolder, "x.png");
    if (const char** xpm = GetLogoXpm(m_logoKind))
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            CPictureHandler::Install();
        const wxImage logo(xpm);
        wxMemoryOutputStream bytes;
        const wxString target = logoFolder.empty() ? wxString() : SafeJoinPath(logoFolder, GetLogoFileName(m_logoKind));
        if (target.empty() || !logo.IsOk() || !logo.SaveFile(bytes, wxBITMAP_TYPE_PNG)
            || !CAtomicFileWriter::WriteFile(target, bytes))
            ok = false;
    }

    const wxString text = GenerateFeed();
    const wxScopedCharBuffer feed = text.utf8_str();
    const wxString feedPath = SafeJoinPath(outputFolder, GetFeedFileName());
    if (feedPath.empty() || feed.length() == 0 || !CAtomicFileWriter::WriteFile(feedPath, feed.data(), feed.length()))
        ok = false;

    if (!m_image.empty() && !IsURL(m_image))
        ok = RssFeedCopyInto(RssFeedTargetFolder(outputFolder, m_image), m_image) && ok;
    for (const CHeadLine& headline : m_headlines)
    {
        // An enclosure whose name cannot be published fails the run.
        if (RssFeedFileSize(headline.Enclosure) > 0)
            ok = RssFeedHasEnclosure(headline.Enclosure) && RssFeedCopyInto(outputFolder, headline.Enclosure) && ok;
    }
    if (!m_logoImage.empty() && !IsURL(m_logoImage))
        ok = RssFeedCopyInto(RssFeedTargetFolder(outputFolder, m_logoImage), m_logoImage) && ok;
    return ok;
}
