#include "imaging/ImageEx.h"

#include "foundation/PictureHeader.h"

#include <wx/quantize.h>

CImageEx::CImageEx() = default;

CImageEx::~CImageEx() = default;

void CImageEx::Copy(CImageEx& other)
{
    if (other.Image.IsOk())
        Image = other.Image.Copy();
}

bool CImageEx::Create(int width, int height)
{
    Image.Destroy();
    if (width <= 0 || height <= 0)
        return false;
    Image.Create(width, height, true);
    return Image.IsOk();
}

bool CImageEx::Destroy()
{
    Image.Destroy();
    return true;
}

bool CImageEx::Load(const wxString& fileName, wxBitmapType type)
{
    Image.Destroy();
    wxImage loaded;
    if (LoadBoundedPicture(loaded, fileName, type))
        Image = loaded;
    return Image.IsOk();
}

bool CImageEx::Save(const wxString& fileName, wxBitmapType type)
{
    if (!Image.IsOk())
        return false;
    if (type == wxBITMAP_TYPE_GIF && !Image.HasPalette())
        return SaveAsGif(fileName);
    return Image.SaveFile(fileName, type);
}

// The toolkit writes GIF only from a picture with a palette: a copy is
// reduced to 256 colours first, keeping transparent pixels transparent.
bool CImageEx::SaveAsGif(const wxString& fileName)
{
    wxImage source = Image.Copy();
    if (source.HasAlpha())
        source.ConvertAlphaToMask();
    wxImage reduced;
    if (!wxQuantize::Quantize(source, reduced, 256, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE))
        return false;
    if (source.HasMask())
    {
        // The masked pixels all fall on one palette colour: that one is transparent.
        const unsigned char r = source.GetMaskRed(), g = source.GetMaskGreen(), b = source.GetMaskBlue();
        const unsigned char* data = source.GetData();
        const long count = static_cast<long>(source.GetWidth()) * source.GetHeight();
        for (long i = 0; i < count; ++i)
        {
            if (data[3 * i] == r && data[3 * i + 1] == g && data[3 * i + 2] == b)
            {
                const unsigned char* mapped = reduced.GetData() + 3 * i;
                reduced.SetMaskColour(mapped[0], mapped[1], mapped[2]);
                break;
            }
        }
    }
    return reduced.SaveFile(fileName, wxBITMAP_TYPE_GIF);
}

int CImageEx::GetWidth() const
{
    return Image.IsOk() ? Image.GetWidth() : 0;
}

int CImageEx::GetHeight() const
{
    return Image.IsOk() ? Image.GetHeight() : 0;
}

bool CImageEx::IsValid() const
{
    return Image.IsOk();
}

bool CImageEx::Resample(int width, int height, int)
{
    if (!Image.IsOk() || width <= 0 || height <= 0)
        return false;
    Image.Rescale(width, height, wxIMAGE_QUALITY_NORMAL);
    return Image.IsOk();
}

bool CImageEx::AlphaInit()
{
    if (!Image.IsOk())
        return false;
    if (!Image.HasAlpha())
        Image.InitAlpha();
    return true;
}

bool CImageEx::AlphaIsValid() const
{
    return Image.IsOk() && Image.HasAlpha();
}
