// Link strings of page objects: smart links, "file://" links and their
// copies in the published site.
#include "document/ZelvanObject.h"

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

#include "document/DocumentSettings.h"
#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/SafePath.h"
#include "foundation/UrlFunctions.h"
#include "platform/AtomicFileWriter.h"

#include <cstdlib>

namespace
{
const wxString SmartLinkPrefix = "smartlink://";
const wxString FilePrefix = "file://";
const wxString PageKeyword = "smartlink://page";
// The page keyword and its five id digits.
constexpr size_t PageLinkLength = 21;

// One path segment as it goes into an address: percent-encoded, with the
// apostrophe encoded as well so that the address also fits a JavaScript
// string literal and an unquoted CSS url().
wxString EncodeSegment(const wxString& segment)
{
    wxString encoded = URLEncode(segment);
    encoded.Replace("'", "%27");
    return encoded;
}

// Every segment of a relative folder path encoded; "." and ".." stay.
wxString EncodeFolderPath(const wxString& path)
{
    wxString result;
    size_t start = 0;
    while (start < path.length())
    {
        size_t slash = path.find('/', start);
        const bool last = slash == wxString::npos;
        if (last)
            slash = path.length();
        const wxString segment = path.substr(start, slash - start);
        result << ((segment == "." || segment == "..") ? segment : EncodeSegment(segment));
        if (!last)
            result << "/";
        start = slash + 1;
    }
    return result;
}

// The address of target as seen from the page of current.
wxString RelativeAddress(CZelvanDoc* doc, CZelvanPageItem* target, CZelvanPageItem* current, bool encode)
{
    wxString folder = "./" + doc->GetPageItemFolder(target, current);
    folder.Replace("././", "./");
    wxString name = target->Name;
    if (!target->IsFile)
        name << "." << target->Page.FileExtension;
    if (encode)
        return EncodeFolderPath(folder) + EncodeSegment(name);
    return folder + name;
}

// The siblings of item: its parent's children, or the top level.
const CArrayPageItem* Siblings(CZelvanDoc* doc, CZelvanPageItem* item)
{
    CZelvanPageItem* parent = doc->GetParentItem(item);
    if (!parent)
        return nullptr;
    return parent == item ? &doc->PageItems : &parent->Items;
}

CZelvanPageItem* Neighbour(CZelvanDoc* doc, CZelvanPageItem* item, int step)
{
    if (!item)
        return nullptr;
    const CArrayPageItem* siblings = Siblings(doc, item);
    if (!siblings)
        return nullptr;
    for (size_t i = 0; i < siblings->size(); ++i)
    {
        if ((*siblings)[i] != item)
            continue;
        const long next = static_cast<long>(i) + step;
        if (next < 0 || next >= static_cast<long>(siblings->size()))
            return nullptr;
        return (*siblings)[static_cast<size_t>(next)];
    }
    return nullptr;
}

// Resolves the first smart-link keyword the link contains, as seen from
// current. Page addresses are percent-encoded when encode is set (for pages),
// left readable otherwise (for dialogs).
wxString ResolveSmartLink(const wxString& link, CZelvanDoc* doc, CZelvanPageItem* current, bool encode)
{
    wxString result = link;
    if (!result.Contains(SmartLinkPrefix))
        return result;

    static const char* const scripts[][2] = {
        {"smartlink://back", "javascript:history.back()"},
        {"smartlink://close", "javascript:window.open('','_parent','');window.close()"},
        {"smartlink://print", "javascript:window.print()"},
        {"smartlink://reload", "javascript:window.location.reload()"},
    };

    wxString search;
    CZelvanPageItem* target = nullptr;
    if (result.Contains("smartlink://parent"))
    {
        search = "smartlink://parent";
        if (doc && current)
            target = doc->GetParentItem(current);
    }
    else if (result.Contains("smartlink://child"))
    {
        search = "smartlink://child";
        if (current && !current->Items.empty())
            target = current->Items.front();
    }
    else if (result.Contains("smartlink://next"))
    {
        search = "smartlink://next";
        if (doc)
            target = Neighbour(doc, current, 1);
    }
    else if (result.Contains("smartlink://previous"))
    {
        search = "smartlink://previous";
        if (doc)
            target = Neighbour(doc, current, -1);
    }
    else
    {
        for (const auto& form : scripts)
        {
            if (result.Contains(form[0]))
            {
                result.Replace(form[0], form[1]);
                return result;
            }
        }
        const int at = result.Find(PageKeyword);
        if (at == wxNOT_FOUND)
            return result;
        search = result.Mid(static_cast<size_t>(at), PageLinkLength);
        long id = -1;
        const wxString digits = search.Mid(PageKeyword.length());
        if (doc && digits.length() == 5 && digits.ToLong(&id, 10) && id >= 0)
            target = doc->FindPageID(static_cast<int>(id));
    }

    const wxString replacement = target ? RelativeAddress(doc, target, current, encode) : wxString("#");
    result.Replace(search, replacement);
    return result;
}

// The file part of a "file://" address as it goes into a page.
wxString PublishedFileAddress(const wxString& address)
{
    wxString result = "./";
    const wxString subFolder = CZelvanObject::GetSafePublishSubFolder(address);
    if (!subFolder.empty())
        result << subFolder << "/";
    const int slash = address.Find('/', true);
    result << EncodeSegment(address.Mid(static_cast<size_t>(slash + 1)));
    return result;
}
} // namespace

wxString CZelvanObject::GetSafePublishSubFolder(const wxString& fileName)
{
    if (!CDocumentSettings::PublishSubFolder)
        return wxString();
    const wxString folder = CDocumentSettings::PublishSubFolder(fileName);
    return IsSafePathComponent(folder) ? folder : wxString();
}

wxString CZelvanObject::GetURLFromSmartLink(const wxString& link)
{
    return ResolveSmartLink(link, Document, PageItem, true);
}

wxString GetSmartLinkDescription(const wxString& link, CZelvanDoc* doc)
{
    wxString result = link;

    static const char* const relative[][2] = {
        {"smartlink://parent", wxTRANSLATE("Parent Page")},
        {"smartlink://child", wxTRANSLATE("Child Page")},
        {"smartlink://next", wxTRANSLATE("Next Page")},
        {"smartlink://previous", wxTRANSLATE("Previous Page")},
        {"smartlink://back", wxTRANSLATE("History.Back")},
    };
    for (const auto& form : relative)
    {
        if (link.Contains(form[0]))
        {
            result = wxGetTranslation(form[1]);
            break;
        }
    }

    // Tested whatever the first forms gave.
    if (link.Contains("smartlink://close"))
        result = _("Close the current browser window");
    else if (link.Contains("smartlink://print"))
        result = _("Print the current Page");
    else if (link.Contains("smartlink://reload"))
        result = _("Reload Page");
    else if (link.Contains("smartlink://page"))
    {
        result = _("Page in this web site");
        if (doc)
        {
            // The five-digit page id follows the 16 characters of the form.
            const int id = std::atoi(link.Mid(16, 5).utf8_str());
            if (CZelvanPageItem* item = doc->FindPageID(id))
                result = item->Name;
        }
    }
    return result;
}

wxString GetDisplayURL(const wxString& link, CZelvanDoc* doc, CZelvanPageItem* item)
{
    const wxString address = ExtractURL(link);
    if (address.Contains(PageKeyword))
        return ResolveSmartLink(address, doc, item, false);
    return GetSmartLinkDescription(address, doc);
}

wxString CZelvanObject::GetRealURL(const wxString& link)
{
    if (!link.Contains(FilePrefix))
        return GetURLFromSmartLink(link);
    // Only the address changes; a popup-window call keeps its arguments.
    const wxString address = ExtractURL(link);
    const int at = address.Find(FilePrefix);
    if (at == wxNOT_FOUND)
        return link;
    const wxString fileAddress = address.Mid(static_cast<size_t>(at));
    wxString result = link;
    result.Replace(fileAddress, PublishedFileAddress(fileAddress));
    return result;
}

void CZelvanObject::ReplaceFileLinks(wxString& html, bool smartLinks)
{
    const wxString keyword = smartLinks ? SmartLinkPrefix : FilePrefix;
    if (!html.Contains(keyword))
        return;

    wxString result;
    size_t position = 0;
    while (position < html.length())
    {
        const size_t at = html.find(keyword, position);
        if (at == wxString::npos)
            break;
        result << html.substr(position, at - position);
        const size_t quote = html.find('"', at);
        const size_t end = quote == wxString::npos ? html.length() : quote;
        const wxString link = html.substr(at, end - at);

        if (smartLinks)
            result << GetURLFromSmartLink(link);
        else
        {
            // The address runs to the first apostrophe (the rest of a
            // popup-window call follows it); the text is HTML, so its
            // character references are decoded before the name is encoded.
            const size_t apostrophe = link.find('\'');
            const wxString address = FromSafeAttribute(link.substr(0, apostrophe));
            result << PublishedFileAddress(address);
            if (apostrophe != wxString::npos)
                result << link.substr(apostrophe);
        }

        if (quote == wxString::npos)
        {
            position = html.length();
            break;
        }
        result << '"';
        position = quote + 1;
    }
    if (position < html.length())
        result << html.substr(position);
    html = result;
}

bool CZelvanObject::LinkedFileMissing(const wxString& link)
{
    const wxString address = ExtractURL(link);
    const int at = address.Find(FilePrefix);
    if (at == wxNOT_FOUND)
        return false;
    const wxString source = address.Mid(static_cast<size_t>(at) + FilePrefix.length());
    return StripFileName(source).empty() || !wxFileExists(source);
}

bool CZelvanObject::CopyLinkedFile(const wxString& outputFolder, const wxString& link)
{
    const wxString address = ExtractURL(link);
    const int at = address.Find(FilePrefix);
    if (at == wxNOT_FOUND)
        return true;
    const wxString source = address.Mid(static_cast<size_t>(at) + FilePrefix.length());

    wxString folder = outputFolder;
    const wxString subFolder = GetSafePublishSubFolder(source);
    if (!subFolder.empty())
        folder = SafeJoinPath(outputFolder, subFolder);
    const wxString target = folder.empty() ? wxString() : SafeJoinPath(folder, StripFileName(source));
    bool copied = false;
    if (!target.empty())
    {
        wxLogNull quiet;
        copied = MakeSureDirectoryPathExists(folder) && CAtomicFileWriter::CopyFile(source, target);
    }
    if (copied)
        return true;
    // What fails is named, so that the publish report says which file a
    // link will miss.
    if (!wxFileExists(source))
        wxLogError(_("The file \"%s\" that a link points to does not exist."), source);
    else
        wxLogError(_("The file \"%s\" that a link points to could not be copied into the site."), source);
    return false;
}

bool CZelvanObject::CopyLinkedFiles(const wxString& html, const wxString& outputFolder)
{
    bool ok = true;
    size_t position = 0;
    // Only addresses inside a tag (an attribute, a popup call in one) are
    // links: "file://" in the text itself names nothing to publish. Text
    // and attribute values carry "<" and ">" only as references, so the
    // last of the two before an address tells which it is.
    size_t scanned = 0;
    bool inTag = false;
    while (position < html.length())
    {
        const size_t at = html.find(FilePrefix, position);
        if (at == wxString::npos)
            break;
        for (; scanned < at; ++scanned)
        {
            const wxUniChar c = html[scanned];
            if (c == '<')
                inTag = true;
            else if (c == '>')
                inTag = false;
        }
        const size_t quote = html.find('"', at);
        const size_t end = quote == wxString::npos ? html.length() : quote;
        wxString link = html.substr(at, end - at);
        link = FromSafeAttribute(link.substr(0, link.find('\'')));
        if (inTag && !CopyLinkedFile(outputFolder, link))
            ok = false;
        if (quote == wxString::npos)
            break;
        position = quote + 1;
    }
    return ok;
}
