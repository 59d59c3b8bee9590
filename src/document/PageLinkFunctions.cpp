/*
 * Reads page ids out of smart links and turns such links into display paths. Both functions leave
 * other text alone: one returns false with id untouched, the other returns the link itself.
 */
#include "document/PageLinkFunctions.h"

#include "document/ZelvanDoc.h"

#include <string_view>

bool GetSmartLinkPageID(const wxString& link, int& id)
{
    // Read in place: every change to a site with master pages asks this of
    // each object that shows one.
    constexpr std::wstring_view prefix = L"smartlink://page";
    const wxWX2WCbuf buffer = link.wc_str();
    const std::wstring_view text(buffer, link.length());
    const size_t at = text.find(prefix);
    if (at == std::wstring_view::npos)
        return false;
    // At most five characters are read, so the value stays below 100000: "page12.html" gives 12
    // and "page1234567" gives 12345.
    const std::wstring_view digits = text.substr(at + prefix.size(), 5);
    int value = 0;
    size_t used = 0;
    for (; used < digits.size() && digits[used] >= L'0' && digits[used] <= L'9'; ++used)
        value = value * 10 + static_cast<int>(digits[used] - L'0');
    if (used == 0)
        return false;
    id = value;
    return true;
}

wxString GetPageName(const wxString& link, CZelvanDoc* doc, CZelvanPageItem* item)
{
    CZelvanPageItem* target = doc ? doc->FindPageNameFromURL(link) : nullptr;
    if (!target)
        return link;

    // The name follows directly, so any separator must come with the folder.
    const wxString folder = doc->GetPageItemFolder(target, item);
    wxString path = folder.StartsWith("./") ? folder : "./" + folder;
    path << target->Name << "." << target->Page.FileExtension;
    return path;
}
