/*
 * Holds the steps shared by objects that are published as one generated picture: naming it,
 * writing it with its companion files, and building the HTML that refers to it. The name comes
 * first, since both the file path and the src derive from it and publishing fails without one.
 * Callers pass their own name string, which is changed in place, and supply the painting as a
 * callback. Nothing is kept between calls.
 */
#include "objects/graphics/PublishedPicture.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanObject.h"
#include "foundation/HtmlFunctions.h"
#include "foundation/SafePath.h"
#include "foundation/UrlFunctions.h"

bool PublishObjectPicture(CZelvanObject& object, wxString& outputFolder, bool onlyModified, bool eventFiles,
                          const wxString& link, const wxString& imageName,
                          const std::function<bool(const wxString&)>& save)
{
    // A failed copy is remembered instead of returned, so the later steps still run.
    bool ok = true;
    if (eventFiles && (!onlyModified || object.FilesModified) && !object.CopyObjectSpecificEventFiles(outputFolder))
        ok = false;
    if (onlyModified && !object.AssetsModified)
        return ok;
    if (link.Contains("file://") && !object.CopyLinkedFile(outputFolder, link))
        ok = false;
    const wxString path = object.PrepareGeneratedPicturePath(outputFolder, imageName);
    if (path.empty())
        return false;
    // save stands left of && so that it runs even after an earlier copy failed.
    return save(path) && ok;
}

wxString PictureAnchorStart(CZelvanObject& object, const wxString& link, const wxString& target,
                            const wxString& title, const wxString& events, const wxString& anchorHtml,
                            bool innerOnly)
{
    wxString html;
    if (!link.empty())
    {
        html << "<a href=\"" << ToSafeAttribute(object.GetRealURL(link)) << "\"";
        if (!target.empty())
            html << " target=\"" << ToSafeAttribute(target) << "\"";
        if (!title.empty())
            html << " title=\"" << ToSafeAttribute(title) << "\"";
        if (!events.empty())
            html << " " << events;
        if (!innerOnly && !anchorHtml.empty())
            html << " " << anchorHtml;
        html << ">";
    }
    else if (!events.empty())
        html << "<a href=\"#\" " << events << ">";
    // A non-empty result leaves the tag open, so the caller has to add the closing one.
    return html;
}

wxString PictureSource(CZelvanObject& object, const wxString& imageName)
{
    wxString name = imageName;
    if (object.Document)
        name = object.Document->GetPreferredImageName(object.PageItem, name);
    // The folder comes from imageName, the name PublishObjectPicture writes under, not from the
    // preferred name.
    const wxString subFolder = CZelvanObject::GetSafePublishSubFolder(imageName);
    wxString source;
    if (!subFolder.empty())
        source << subFolder << "/";
    source << URLEncode(StripFileName(name));
    return source;
}

void VerifyPictureName(CZelvanObject& object, wxString& imageName, bool png)
{
    // With png set, "logo3.gif" is replaced and "logo3.png" is kept.
    const bool replace = imageName.empty() || imageName.Contains(png ? ".gif" : ".png");
    if (replace && object.Document)
        imageName = object.Document->GetImageName(object.PageItem, png ? L"png" : L"gif");
}

void ResetPictureName(CZelvanObject& object, wxString& imageName, bool png)
{
    // An empty name forces a new one below; without a document it stays empty.
    imageName.clear();
    VerifyPictureName(object, imageName, png);
}

void AddPictureName(const wxString& imageName, wxArrayString& names)
{
    if (!imageName.empty())
        names.Add(imageName);
}
