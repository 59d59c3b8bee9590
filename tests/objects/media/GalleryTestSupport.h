#pragma once

// Shared by the photo gallery and photo album tests: a page holding the
// object, the shipped lightbox styles and frame styles in the test's
// resources folder, pictures of a known size, and reading published files.

#include "objects/images/ImageTestSupport.h"

#include "document/ZelvanDoc.h"
#include "document/ZelvanPageItem.h"
#include "objects/media/GalleryImageList.h"
#include "objects/media/WebPhotoAlbum.h"
#include "objects/media/WebPhotoGallery.h"
#include "support/ScratchEnvironment.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace gallery_test
{
// A site with the page "index" and an object of kind T on it.
template <class T>
struct OnPage
{
    explicit OnPage(const wxRect& rect)
    {
        wxString name = "index";
        page = doc.FindPageID(doc.AddPage(name, -1));
        object = new T(rect);
        doc.Add(page, object);
    }
    CZelvanDoc doc;
    CZelvanPageItem* page = nullptr;
    T* object = nullptr; // owned by the page
};

// The publish settings of ImagePublishScope, with the built lightbox styles
// and the shipped frame styles in its resources folder.
class GalleryScope : public ImagePublishScope
{
public:
    GalleryScope()
    {
        const std::filesystem::path built = ORVELLE_BUILT_RESOURCES_DIR;
        const std::filesystem::path shipped = std::filesystem::path(ORVELLE_TEST_DATA_DIR) / ".." / ".." / "resources";
        std::error_code error;
        std::filesystem::copy(built / "lightbox", Resources().Path() / "lightbox",
                              std::filesystem::copy_options::recursive, error);
        std::filesystem::copy(shipped / "gallery", Resources().Path() / "gallery",
                              std::filesystem::copy_options::recursive, error);
    }
};

inline std::string Narrow(const wxString& text)
{
    return std::string(text.utf8_str().data());
}

// An image record of the gallery (file|title) or the album (file|title|description).
inline wxString Record(const wxString& file, const wxString& title, const wxString& description = wxString(),
                       bool album = false)
{
    wxArrayString fields;
    fields.Add(file);
    fields.Add(title);
    if (album)
        fields.Add(description);
    return CGalleryImageList::Join(fields);
}
} // namespace gallery_test
