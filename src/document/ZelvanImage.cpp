#include "document/ZelvanImage.h"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/filename.h>

#include "document/DocumentSettings.h"
#include "foundation/SafePath.h"
#include "foundation/UrlFunctions.h"
#include "platform/HttpClient.h"

namespace
{
// The path in the import folder that a web address is kept under, fetched
// when it is not there yet; empty when the address names no usable file or
// cannot be fetched.
wxString FetchIntoImportFolder(const wxString& address)
{
    const wxString folder = GetImportFolder();
    if (!MakeSureDirectoryPathExists(folder))
        return wxString();
    // The file name comes from outside: it must stay one name inside the folder.
    const wxString local = SafeJoinPath(folder, StripFileName(address));
    if (local.empty())
        return wxString();
    if (wxFileName::FileExists(local))
        return local;
    CHttpClient client;
    if (!client.GetToFile(address, local))
        return wxString();
    return local;
}
} // namespace

wxString GetImportFolder()
{
    wxFileName folder(CDocumentSettings::UserDataFolder ? CDocumentSettings::UserDataFolder() : wxString(),
                      wxEmptyString);
    folder.AppendDir("import");
    return folder.GetPath();
}

wxString FileNameMakeLocal(const wxString& name)
{
    if (!IsURL(name))
        return name;
    const wxString local = FetchIntoImportFolder(name);
    return local.empty() ? name : local;
}

CZelvanImage::CZelvanImage()
    : CacheRect(0, 0, 0, 0)
{
}

CZelvanImage::~CZelvanImage()
{
    CachedBitmap.reset();
}

bool CZelvanImage::LoadImage(wxString& name)
{
    if (name.empty() || name == FailedName)
        return false;
    UnloadImage();
    DisplayName = StripFileName(name);

    wxString path = name;
    if (IsURL(name))
    {
        path = FetchIntoImportFolder(name);
        if (path.empty())
        {
            FailedName = name;
            return false;
        }
    }
    if (Image.Load(path, wxBITMAP_TYPE_ANY))
        return true;
    FailedName = name;
    return false;
}

void CZelvanImage::UnloadImage()
{
    CachedBitmap.reset();
    Image.Destroy();
    FailedName.clear();
}

bool CZelvanImage::IsLoaded()
{
    return Image.IsValid();
}

bool CZelvanImage::SaveImage(wxString& fileName)
{
    const wxString extension = wxFileName(fileName).GetExt().Lower();
    wxBitmapType type = wxBITMAP_TYPE_PNG;
    if (extension == "jpg")
        type = wxBITMAP_TYPE_JPEG;
    else if (extension == "gif")
        type = wxBITMAP_TYPE_GIF;
    return Image.Save(fileName, type);
}

void CZelvanImage::Draw(wxDC* dc, const wxRect& rect, const wxRect&)
{
    if (!Image.IsValid() || rect.width <= 0 || rect.height <= 0)
        return;
    if (!CachedBitmap || CacheRect.width != rect.width || CacheRect.height != rect.height)
    {
        CachedBitmap.reset();
        if (Image.Image.HasMask() && !Image.Image.HasAlpha())
            Image.Image.InitAlpha();
        const wxImage scaled = Image.Image.Scale(rect.width, rect.height, wxIMAGE_QUALITY_NORMAL);
        CachedBitmap = std::make_unique<wxBitmap>(scaled);
        CacheRect = rect;
    }
    if (dc && CachedBitmap->IsOk())
        dc->DrawBitmap(*CachedBitmap, rect.x, rect.y, false);
}

void CZelvanImage::ResetCache()
{
    CachedBitmap.reset();
}
