#include "document/PageLinkFunctions.h"

#include "document/ZelvanDoc.h"

bool GetSmartLinkPageID(const wxString& link, int& id)
{
    const wxString prefix = "smartlink://page";
    const int at = link.Find(prefix);
    if (at == wxNOT_FOUND)
        return false;
    const wxString digits = link.Mid(static_cast<size_t>(at) + prefix.length(), 5);
    int value = 0;
    size_t used = 0;
    for (; used < digits.length() && digits[used] >= '0' && digits[used] <= '9'; ++used)
        value = value * 10 + static_cast<int>(digits[used].GetValue() - '0');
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

    const wxString folder = doc->GetPageItemFolder(target, item);
    wxString path = folder.StartsWith("./") ? folder : "./" + folder;
    path << target->Name << "." << target->Page.FileExtension;
    return path;
}
