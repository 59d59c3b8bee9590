#pragma once

#include <wx/image.h>

#include <memory>

// The toolkit's picture handler for one kind (PNG, JPEG, GIF or BMP) as the
// program registers it: every wxImage load, wherever it comes from (a text's
// pictures, the clipboard, a file), decodes through LoadBoundedPicture and
// its limits. Saving is left to the toolkit's own encoder of the kind.
class CPictureHandler : public wxImageHandler
{
public:
    explicit CPictureHandler(wxBitmapType type);
    ~CPictureHandler() override;

    bool LoadFile(wxImage* image, wxInputStream& stream, bool verbose = true, int index = -1) override;
    bool SaveFile(wxImage* image, wxOutputStream& stream, bool verbose = true) override;

    // Makes these handlers the only ones the toolkit has: every other one
    // (its own decoders of these kinds, and of kinds a browser does not show)
    // is removed. Called again, it removes what was added since.
    static void Install();

    // A stream that cannot seek is read into memory up to this many bytes.
    static constexpr size_t MaxUnseekableBytes = 64u << 20;

protected:
    bool DoCanRead(wxInputStream& stream) override;

private:
    std::unique_ptr<wxImageHandler> m_encoder;
};
