// The shared writer of generated pictures: the bytes of each format, GIF
// through a palette with its transparent pixels, and files written whole.

#include "foundation/PictureWriter.h"

#include "support/PictureBytes.h"
#include "support/PixelProbe.h"
#include "support/ScratchEnvironment.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
std::string WrittenPictureBytes(const wxMemoryOutputStream& stream)
{
    std::string bytes(stream.GetLength(), '\0');
    stream.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

std::string WrittenPictureFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A picture of many colours with a transparent left column.
wxImage ManyColourPicture(int width, int height)
{
    wxImage image(width, height);
    image.InitAlpha();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            image.SetRGB(x, y, static_cast<unsigned char>(x * 7), static_cast<unsigned char>(y * 5),
                         static_cast<unsigned char>((x + y) * 3));
            image.SetAlpha(x, y, x == 0 ? 0 : (x == 1 ? 127 : 255));
        }
    return image;
}

wxImage DecodePictureBytes(const std::string& bytes, wxBitmapType type)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return wxImage(in, type);
}
} // namespace

TEST(PictureWriter, EncodesEachFormat)
{
    PictureBytes::EnsureImageHandlers();
    const wxImage picture = ManyColourPicture(40, 30);

    // PNG: exactly the toolkit's own bytes, alpha kept.
    wxMemoryOutputStream png, own;
    ASSERT_TRUE(CPictureWriter::Encode(picture, wxBITMAP_TYPE_PNG, png));
    ASSERT_TRUE(picture.SaveFile(own, wxBITMAP_TYPE_PNG));
    EXPECT_EQ(WrittenPictureBytes(png), WrittenPictureBytes(own));

    // JPEG: the alpha channel is dropped, the picture is unchanged.
    wxMemoryOutputStream jpeg;
    ASSERT_TRUE(CPictureWriter::Encode(picture, wxBITMAP_TYPE_JPEG, jpeg));
    EXPECT_EQ(WrittenPictureBytes(jpeg).substr(0, 3), std::string("\xFF\xD8\xFF", 3));
    EXPECT_TRUE(picture.HasAlpha());

    // GIF: reduced through a palette; alpha below 128 is the mask colour.
    wxMemoryOutputStream gif;
    ASSERT_TRUE(CPictureWriter::Encode(picture, wxBITMAP_TYPE_GIF, gif));
    EXPECT_EQ(WrittenPictureBytes(gif).substr(0, 4), "GIF8");
    const wxImage back = DecodePictureBytes(WrittenPictureBytes(gif), wxBITMAP_TYPE_GIF);
    ASSERT_TRUE(back.IsOk());
    EXPECT_EQ(back.GetSize(), wxSize(40, 30));
    for (int y = 0; y < 30; y += 7)
    {
        EXPECT_TRUE(back.IsTransparent(0, y));
        EXPECT_TRUE(back.IsTransparent(1, y));
        EXPECT_FALSE(back.IsTransparent(2, y));
        EXPECT_FALSE(back.IsTransparent(39, y));
    }
    // A few colours survive, within the quantizer's steps; a picture
    // without an alpha channel has no mask.
    wxImage few(4, 1);
    few.SetRGB(0, 0, 255, 0, 0);
    few.SetRGB(1, 0, 0, 255, 0);
    few.SetRGB(2, 0, 0, 0, 255);
    few.SetRGB(3, 0, 255, 0, 255); // the first mask candidate, without a mask
    wxMemoryOutputStream fewGif;
    ASSERT_TRUE(CPictureWriter::Encode(few, wxBITMAP_TYPE_GIF, fewGif));
    const wxImage fewBack = DecodePictureBytes(WrittenPictureBytes(fewGif), wxBITMAP_TYPE_GIF);
    ASSERT_TRUE(fewBack.IsOk());
    EXPECT_TRUE(ColourNear(PixelAt(fewBack, 0, 0), wxColour(255, 0, 0), 4));
    EXPECT_TRUE(ColourNear(PixelAt(fewBack, 1, 0), wxColour(0, 255, 0), 4));
    EXPECT_TRUE(ColourNear(PixelAt(fewBack, 2, 0), wxColour(0, 0, 255), 4));
    EXPECT_TRUE(ColourNear(PixelAt(fewBack, 3, 0), wxColour(255, 0, 255), 4));
    EXPECT_FALSE(fewBack.HasMask());

    wxMemoryOutputStream none;
    EXPECT_FALSE(CPictureWriter::Encode(wxImage(), wxBITMAP_TYPE_PNG, none));
    EXPECT_FALSE(CPictureWriter::Encode(wxImage(), wxBITMAP_TYPE_GIF, none));
}

TEST(PictureWriter, WritesWholeFilesOrNothing)
{
    PictureBytes::EnsureImageHandlers();
    ScratchFolder folder;
    const std::filesystem::path target = folder / "pic.png";
    {
        std::ofstream old(target, std::ios::binary);
        old << "old picture";
    }
    // A picture that cannot be encoded leaves the file as it was, and no
    // temporary file behind.
    EXPECT_FALSE(CPictureWriter::WriteFile(folder.W("pic.png"), wxImage(), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(WrittenPictureFile(target), "old picture");
    EXPECT_EQ(folder.Count(), 1u);

    const wxImage picture = ManyColourPicture(10, 8);
    ASSERT_TRUE(CPictureWriter::WriteFile(folder.W("pic.png"), picture, wxBITMAP_TYPE_PNG));
    wxMemoryOutputStream own;
    ASSERT_TRUE(picture.SaveFile(own, wxBITMAP_TYPE_PNG));
    EXPECT_EQ(WrittenPictureFile(target), WrittenPictureBytes(own));
    EXPECT_EQ(folder.Count(), 1u);

    // A folder that does not exist, or a folder in the file's place: false.
    wxLogNull quiet;
    EXPECT_FALSE(CPictureWriter::WriteFile(folder.W("missing/pic.png"), picture, wxBITMAP_TYPE_PNG));
    std::filesystem::create_directory(folder / "taken.gif");
    EXPECT_FALSE(CPictureWriter::WriteFile(folder.W("taken.gif"), picture, wxBITMAP_TYPE_GIF));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.gif"));
    EXPECT_FALSE(CPictureWriter::WriteFile(wxString(), picture, wxBITMAP_TYPE_PNG));
}
