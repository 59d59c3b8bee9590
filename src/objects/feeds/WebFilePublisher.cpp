#include "objects/feeds/WebFilePublisher.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include "foundation/SafePath.h"

wxIMPLEMENT_DYNAMIC_CLASS(CWebFilePublisher, CZelvanObject);

namespace
{
bool CopyItems(const CArrayFileItem& items, const wxString& folder, int depth)
{
    if (depth > 64)
        return false;
    bool ok = true;
    for (size_t i = 0; i < items.GetCount(); ++i)
    {
        const CFileItem& item = items[i];
        const wxString target = SafeJoinPath(folder, item.Name);
        if (target.empty())
        {
            ok = false;
            continue;
        }
        if (item.IsFolder)
        {
            if (!wxDirExists(target))
                wxFileName::Mkdir(target, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            ok = CopyItems(item.Items, target, depth + 1) && ok;
        }
        else if (!wxCopyFile(item.FileName, target, true))
            ok = false;
    }
    return ok;
}
} // namespace

CWebFilePublisher::CWebFilePublisher() = default;

CWebFilePublisher::CWebFilePublisher(const wxRect& rect)
    : CZelvanObject(rect)
{
}

wxString CWebFilePublisher::GetName()
{
    return "FilePublisher";
}

bool CWebFilePublisher::CopyObjectSpecificFiles(wxString& outputFolder, bool)
{
    if (outputFolder.empty())
        return true;
    return CopyItems(Files, outputFolder, 0);
}
