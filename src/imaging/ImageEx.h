#pragma once

#include <wx/image.h>
#include <wx/string.h>

// The image-processing class: holds one toolkit image and works on it in
// place. An empty one (just made, or after Destroy) holds no valid image.
class CImageEx
{
public:
    CImageEx();
    virtual ~CImageEx();

    // Becomes a deep copy of the other's image when that one is valid.
    void Copy(CImageEx& other);
    // A black width x height image without alpha; true when it is valid.
    bool Create(int width, int height);
    // Drops the image; always true.
    bool Destroy();
    // Loads the file through LoadBoundedPicture (wxBITMAP_TYPE_ANY: the format
    // its header shows); true when a valid image is held afterwards.
    bool Load(const wxString& fileName, wxBitmapType type);
    // Writes the image in the format; the toolkit's result.
    bool Save(const wxString& fileName, wxBitmapType type);
    int GetWidth() const;
    int GetHeight() const;
    bool IsValid() const;

    // Scales to width x height with the toolkit's normal quality; the quality
    // argument is not used.
    bool Resample(int width, int height, int quality = 0);

    // Adds an alpha channel when there is none (opaque, mask-colour pixels
    // transparent); false without an image.
    bool AlphaInit();
    // True when an image with an alpha channel is held.
    bool AlphaIsValid() const;

    // The image held.
    wxImage Image;

private:
    bool SaveAsGif(const wxString& fileName);
};
