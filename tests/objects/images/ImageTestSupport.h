#pragma once

// Shared by the image object tests: pictures written to a scratch folder,
// application settings for publishing (file types, image names, resources)
// set for one test and restored afterwards, and a document with one page.

#include "support/PictureBytes.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include "app/ZelvanApp.h"
#include "document/ZelvanDoc.h"
#include "objects/images/WebImage.h"

#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <memory>
#include <string>

using PictureBytes::EnsureImageHandlers;

// A picture of one colour (and alpha, when alpha is below 255) written to path.
inline bool WriteTestPicture(const wxString& path, int width, int height, const wxColour& colour,
                             wxBitmapType type = wxBITMAP_TYPE_PNG, int alpha = 255)
{
    EnsureImageHandlers();
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    if (alpha < 255)
    {
        image.InitAlpha();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.SetAlpha(x, y, static_cast<unsigned char>(alpha));
    }
    return image.SaveFile(path, type);
}

// Publish folders per type, image naming and the resources folder, as the
// tests need them, put back when the scope ends.
class ImagePublishScope
{
public:
    ImagePublishScope()
    {
        m_app = GetZelvanApp();
        if (!m_app)
            return;
        m_oldTypes = m_app->m_arrFileTypes;
        m_oldUsePageName = m_app->UsePageName;
        m_oldPrefix = m_app->ImagesPrefix;
        m_oldResources = m_app->m_strResourcesDir;
        m_app->m_arrFileTypes.Clear();
        for (const char* entry : {"jpg|images", "jpeg|images", "png|images", "gif|images", "pdf|files"})
            m_app->m_arrFileTypes.Add(entry);
        m_app->UsePageName = false;
        m_app->ImagesPrefix = "img";
        m_app->m_strResourcesDir = m_resources.W();
    }
    ~ImagePublishScope()
    {
        if (!m_app)
            return;
        m_app->m_arrFileTypes = m_oldTypes;
        m_app->UsePageName = m_oldUsePageName;
        m_app->ImagesPrefix = m_oldPrefix;
        m_app->m_strResourcesDir = m_oldResources;
    }
    ImagePublishScope(const ImagePublishScope&) = delete;
    ImagePublishScope& operator=(const ImagePublishScope&) = delete;

    bool HasApp() const { return m_app != nullptr; }
    // The shipped-data folder the tests fill (stencils and the like).
    const ScratchFolder& Resources() const { return m_resources; }

private:
    CZelvanApp* m_app = nullptr;
    wxArrayString m_oldTypes;
    bool m_oldUsePageName = false;
    wxString m_oldPrefix;
    wxString m_oldResources;
    ScratchFolder m_resources{"orvelle-resources"};
};

// A document with one page and an image object on it.
struct ImageOnPage
{
    ImageOnPage(const wxRect& rect = wxRect(10, 20, 200, 100))
    {
        wxString name = "index";
        page = doc.FindPageID(doc.AddPage(name, -1));
        image = new CWebImage(rect);
        doc.Add(page, image);
    }
    CZelvanDoc doc;
    CZelvanPageItem* page = nullptr;
    CWebImage* image = nullptr; // owned by the page
};

// Loads a published picture back and says what it is.
struct PublishedPicture
{
    explicit PublishedPicture(const wxString& path)
    {
        wxFileInputStream in(path);
        if (!in.IsOk())
            return;
        unsigned char head[4] = {0, 0, 0, 0};
        in.Read(head, 4);
        isPng = head[0] == 0x89 && head[1] == 'P' && head[2] == 'N' && head[3] == 'G';
        isJpeg = head[0] == 0xFF && head[1] == 0xD8;
        image.LoadFile(path, wxBITMAP_TYPE_ANY);
    }
    bool isPng = false;
    bool isJpeg = false;
    wxImage image;
};
