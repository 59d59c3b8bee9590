// The program's picture handlers stand in for the toolkit's: every way the
// toolkit loads a picture (a stream, a file, a text's picture, the
// clipboard's bitmap) reaches the bounded decoders, kinds a browser does not
// show have no decoder at all, sound pictures load as the toolkit's own
// decoders gave them, and saving still writes the toolkit's bytes.

#include "foundation/PictureHandler.h"
#include "foundation/PictureWriter.h"

#include "support/JpegBytes.h"
#include "support/PictureBytes.h"
#include "support/ProcessMemory.h"
#include "support/ScratchEnvironment.h"
#include "support/TestSupport.h"

#include <wx/dataobj.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/imagbmp.h>
#include <wx/imaggif.h>
#include <wx/imagjpeg.h>
#include <wx/imagpng.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sstream.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace PictureBytes;

namespace
{
// An empty stream gives an empty string, and CopyTo is not called for it.
std::string PictureStreamBytes(wxMemoryOutputStream& out)
{
    std::string bytes(out.GetLength(), '\0');
    if (!bytes.empty())
        out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// Lists the handlers in the order they are registered. A handler that is not a CPictureHandler
// appears as wxBITMAP_TYPE_INVALID, so a toolkit handler for PNG cannot pass for the program's
// own.
std::vector<wxBitmapType> RegisteredTypes()
{
    std::vector<wxBitmapType> types;
    for (wxList::compatibility_iterator node = wxImage::GetHandlers().GetFirst(); node; node = node->GetNext())
    {
        auto* handler = static_cast<wxImageHandler*>(node->GetData());
        types.push_back(dynamic_cast<CPictureHandler*>(handler) ? handler->GetType() : wxBITMAP_TYPE_INVALID);
    }
    return types;
}

// The picture as a text holds it: its bytes, as the text's record stores
// them (in hexadecimal), and its kind.
bool MakeTextPicture(wxRichTextImageBlock& block, const std::string& bytes, wxBitmapType type)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    // The bytes are taken as unsigned because a negative char would index before the digits. Each
    // gives two digits, high half first: 0x1F becomes "1F".
    for (unsigned char byte : bytes)
    {
        hex += digits[byte >> 4];
        hex += digits[byte & 0x0F];
    }
    wxStringInputStream stream(wxString::FromAscii(hex.c_str()));
    // The length passed is the number of digits, twice the number of bytes. The bytes are only
    // stored here, not decoded, so this succeeds for broken pictures too.
    return block.ReadHex(stream, static_cast<int>(hex.size()), type);
}

// Each pixel as it shows: a mask colour made transparent, the colour of a
// transparent pixel not counted.
::testing::AssertionResult SameShownPixels(wxImage a, wxImage b)
{
    if (a.GetSize() != b.GetSize())
        return ::testing::AssertionFailure() << "sizes differ";
    // One decoder may give a mask where the other gives alpha. InitAlpha turns a mask into alpha
    // and makes a picture without one opaque, so that both can be compared by alpha alone.
    for (wxImage* image : {&a, &b})
        if (!image->HasAlpha())
            image->InitAlpha();
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
        {
            if (a.GetAlpha(x, y) != b.GetAlpha(x, y))
                return ::testing::AssertionFailure() << "alpha differs at " << x << ", " << y;
            if (a.GetAlpha(x, y) != 0
                && (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y)
                    || a.GetBlue(x, y) != b.GetBlue(x, y)))
                return ::testing::AssertionFailure() << "colour differs at " << x << ", " << y;
        }
    return ::testing::AssertionSuccess();
}

// Makes a picture whose neighbouring pixels differ, the same on each run. Values above 255 wrap:
// at x = 22 the red is 286 - 256 = 30.
wxImage Gradient(int width, int height)
{
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(x * 13), static_cast<unsigned char>(y * 19),
                         static_cast<unsigned char>(x * y));
    return image;
}

// A failed encoding gives an empty string, which the test comparing the decoders refuses before it
// loads anything.
std::string Encoded(const wxImage& image, wxBitmapType type)
{
    wxMemoryOutputStream out;
    return CPictureWriter::Encode(image, type, out) ? PictureStreamBytes(out) : std::string();
}
} // namespace

// However often the toolkit's own handlers are added back, installing again
// leaves the program's four and nothing else.
TEST(PictureHandler, OnlyTheProgramsHandlersAreRegistered)
{
    // The comparison covers the order as well as the kinds.
    const std::vector<wxBitmapType> ours{wxBITMAP_TYPE_PNG, wxBITMAP_TYPE_JPEG, wxBITMAP_TYPE_GIF,
                                         wxBITMAP_TYPE_BMP};
    EXPECT_EQ(RegisteredTypes(), ours) << "as the program starts";
    wxInitAllImageHandlers();
    // Shows that the toolkit's handlers really were added; without this, the checks after Install
    // could pass with nothing to remove.
    EXPECT_NE(wxImage::FindHandler(wxBITMAP_TYPE_XPM), nullptr);
    CPictureHandler::Install();
    EXPECT_EQ(RegisteredTypes(), ours);
    for (wxBitmapType other : {wxBITMAP_TYPE_XPM, wxBITMAP_TYPE_TIFF, wxBITMAP_TYPE_PCX, wxBITMAP_TYPE_PNM,
                               wxBITMAP_TYPE_TGA, wxBITMAP_TYPE_IFF, wxBITMAP_TYPE_ICO, wxBITMAP_TYPE_CUR,
                               wxBITMAP_TYPE_ANI})
        EXPECT_EQ(wxImage::FindHandler(other), nullptr) << other;
}

// Crafted pictures are refused through every way the toolkit loads a
// picture, each load in little memory; the same ways load a sound picture.
TEST(PictureHandler, CraftedPicturesAreRefusedThroughEveryToolkitLoad)
{
    // The frame, the text controls and the pasted bitmap below need a display.
    REQUIRE_DISPLAY();
    CPictureHandler::Install();
    jpeg_bytes::Options options;
    options.width = 64;
    options.height = 48;
    options.progressive = true;
    const std::string jpeg = jpeg_bytes::Encode(options, [](int x, int y, unsigned char* p) {
        p[0] = static_cast<unsigned char>(x * 7);
        p[1] = static_cast<unsigned char>(y * 3);
        p[2] = static_cast<unsigned char>(x ^ y);
    });
    ASSERT_FALSE(jpeg.empty());
    // With 32 bits a pixel takes 4 bytes, so a row of 24 takes 96 and needs no filling up. The cut
    // case below drops 24 * 4 = 96 bytes, exactly one row.
    std::string bmp = BmpHeader(24, 16, 32);
    for (int i = 0; i < 24 * 16; ++i)
        bmp += std::string("\x10\x20\x30\x80", 4);
    struct Case
    {
        const char* name;
        std::string bytes;
        wxBitmapType type;
        // Whether every way of loading should succeed. The refused cases leave out the size, which
        // is compared only when this is true.
        bool loads;
        wxSize size;
    };
    const Case cases[] = {
        // 41 bytes: a 12 x 12 header, then a text chunk declaring 2 GB.
        {"PNG with a text chunk of 2 GB declared", PngHeader(12, 12) + BigEndian32(0x7FFFFFF0) + "tEXt",
         wxBITMAP_TYPE_PNG, false},
        {"progressive JPEG cut in its scans", jpeg.substr(0, jpeg.size() / 2), wxBITMAP_TYPE_JPEG, false},
        {"32-bit BMP cut short by a row", bmp.substr(0, bmp.size() - 24 * 4), wxBITMAP_TYPE_BMP, false},
        {"XPM", "/* XPM */\nstatic char* x[] = {\n\"1 1 1 1\",\n\"a c #FF0000\",\n\"a\"};\n", wxBITMAP_TYPE_XPM,
         false},
        {"sound PNG", BlackPng(30, 20), wxBITMAP_TYPE_PNG, true, {30, 20}},
        {"sound progressive JPEG", jpeg, wxBITMAP_TYPE_JPEG, true, {64, 48}},
        {"sound BMP", bmp, wxBITMAP_TYPE_BMP, true, {24, 16}},
    };
    ScratchFolder folder;
    wxFrame frame(nullptr, wxID_ANY, "pictures");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Refused pictures make the toolkit log errors; they are kept quiet until the end of the
        // case.
        wxLogNull quiet;
        // The same file is written anew for each case, and its name has no extension that could
        // tell the kind.
        const std::string path = folder.Path().string() + "/picture";
        ASSERT_TRUE(WriteFile(path, c.bytes));
        // Runs one way of loading on a fresh image and measures the peak memory meanwhile. A load
        // counts only when the call succeeds and the image is valid. The bound is 32 * 1024 KB, or
        // 32 MB, far below the 2 GB that the PNG case declares.
        const auto load = [&c](const std::function<bool(wxImage&)>& how) {
            wxImage image;
            bool loaded = false;
            const long grownKb = PeakGrowthKbOf([&] { loaded = how(image) && image.IsOk(); });
            EXPECT_LT(grownKb, 32 * 1024);
            EXPECT_EQ(loaded, c.loads);
            return loaded;
        };
        // With no kind given, the registered handlers are asked in turn whether they recognise the
        // bytes.
        load([&](wxImage& image) {
            wxMemoryInputStream stream(c.bytes.data(), c.bytes.size());
            return image.LoadFile(stream, wxBITMAP_TYPE_ANY);
        });
        // With the kind given, the handler is looked up by type; for XPM there is none, so the
        // load ends there.
        load([&](wxImage& image) {
            wxMemoryInputStream stream(c.bytes.data(), c.bytes.size());
            return image.LoadFile(stream, c.type);
        });
        load([&](wxImage& image) { return image.LoadFile(path, wxBITMAP_TYPE_ANY); });
        load([&](wxImage& image) {
            wxRichTextImageBlock block;
            return MakeTextPicture(block, c.bytes, c.type) && block.Load(image);
        });
        if (c.type == wxBITMAP_TYPE_PNG)
            load([&](wxImage& image) {
                // A bitmap pasted from the clipboard comes as PNG bytes.
                wxBitmapDataObject pasted;
                // Data refused here counts as not loaded, and no bitmap is asked for.
                if (!pasted.SetData(c.bytes.size(), c.bytes.data()))
                    return false;
                image = pasted.GetBitmap().ConvertToImage();
                // This does not yet mean a sound picture: the IsOk check in load still has its
                // say.
                return true;
            });

        // A text showing the picture decodes it when it is laid out, in
        // little memory.
        wxRichTextImageBlock block;
        ASSERT_TRUE(MakeTextPicture(block, c.bytes, c.type));
        auto* text = new wxRichTextCtrl(&frame, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(300, 200));
        // The measurement spans both calls, since the picture is decoded at layout and not just
        // when it is put into the text.
        const long grownKb = PeakGrowthKbOf([&] {
            text->WriteImage(block);
            text->LayoutContent();
        });
        EXPECT_LT(grownKb, 32 * 1024);
        auto* paragraph = wxDynamicCast(text->GetBuffer().GetChildren().GetFirst()->GetData(), wxRichTextParagraph);
        ASSERT_NE(paragraph, nullptr);
        wxRichTextImage* shown = nullptr;
        // Takes the first picture in the paragraph and passes over other objects, such as runs of
        // text.
        for (wxRichTextObjectList::compatibility_iterator node = paragraph->GetChildren().GetFirst(); node;
             node = node->GetNext())
            shown = shown ? shown : wxDynamicCast(node->GetData(), wxRichTextImage);
        // The picture object has to be in the text even when its bytes are refused; only what it
        // can show differs.
        ASSERT_NE(shown, nullptr);
        // The sound pictures, at most 64 by 48, fit into the control of 300 by 200, so they are
        // expected at their own size.
        if (c.loads)
            EXPECT_EQ(shown->GetImageCache().GetSize(), c.size);
        // The control belongs to the frame, which outlives the loop; destroying it here keeps
        // controls from piling up over the cases.
        text->Destroy();
    }
}

// Sound pictures of each kind load through the program's handlers as the
// toolkit's own decoders gave them, pixel for pixel as they show.
TEST(PictureHandler, SoundPicturesLoadAsTheToolkitsDecodersGaveThem)
{
    CPictureHandler::Install();
    const wxImage colour = Gradient(23, 17);
    wxImage withAlpha = colour.Copy();
    withAlpha.InitAlpha();
    // Row 4 runs from 0 to 22 * 11 = 242, so it holds a fully transparent pixel and many partly
    // transparent ones; the other rows stay opaque.
    for (int x = 0; x < 23; ++x)
        withAlpha.SetAlpha(x, 4, static_cast<unsigned char>(x * 11));
    wxImage cutOut = colour.Copy();
    cutOut.InitAlpha();
    // Every second pixel of row 6 is fully transparent and the rest are opaque. With no values in
    // between, the same picture serves for GIF, which has no partial transparency.
    for (int x = 0; x < 23; x += 2)
        cutOut.SetAlpha(x, 6, 0);
    wxImage grey = colour.ConvertToGreyscale();
    // Asks the PNG encoder for a grey file; equal colour values alone would not say so.
    grey.SetOption(wxIMAGE_OPTION_PNG_FORMAT, wxPNG_TYPE_GREY);
    jpeg_bytes::Options options;
    options.width = 40;
    options.height = 24;
    const auto fill = [](int x, int y, unsigned char* p) {
        p[0] = static_cast<unsigned char>(x * 6);
        p[1] = static_cast<unsigned char>(y * 10);
        p[2] = static_cast<unsigned char>(x * y);
    };
    const std::string baseline = jpeg_bytes::Encode(options, fill);
    // The options carry over from one picture to the next: the grey JPEG below is progressive too,
    // with one component instead of colour.
    options.progressive = true;
    const std::string progressive = jpeg_bytes::Encode(options, fill);
    options.components = 1;
    const std::string greyJpeg = jpeg_bytes::Encode(options, fill);
    wxImage palette = colour.Copy();
    ASSERT_TRUE(CPictureWriter::ReduceToPalette(palette));

    struct Case
    {
        const char* name;
        std::string bytes;
        wxBitmapType type;
    };
    const Case cases[] = {
        {"PNG, colour", Encoded(colour, wxBITMAP_TYPE_PNG), wxBITMAP_TYPE_PNG},
        {"PNG with alpha", Encoded(withAlpha, wxBITMAP_TYPE_PNG), wxBITMAP_TYPE_PNG},
        {"PNG with pixels cut out", Encoded(cutOut, wxBITMAP_TYPE_PNG), wxBITMAP_TYPE_PNG},
        {"PNG, grey", Encoded(grey, wxBITMAP_TYPE_PNG), wxBITMAP_TYPE_PNG},
        {"PNG of a black picture", BlackPng(9, 5), wxBITMAP_TYPE_PNG},
        {"JPEG", baseline, wxBITMAP_TYPE_JPEG},
        {"progressive JPEG", progressive, wxBITMAP_TYPE_JPEG},
        {"grey JPEG", greyJpeg, wxBITMAP_TYPE_JPEG},
        {"GIF", Encoded(colour, wxBITMAP_TYPE_GIF), wxBITMAP_TYPE_GIF},
        {"GIF with transparency", Encoded(cutOut, wxBITMAP_TYPE_GIF), wxBITMAP_TYPE_GIF},
        {"BMP", Encoded(colour, wxBITMAP_TYPE_BMP), wxBITMAP_TYPE_BMP},
        {"BMP with a palette", Encoded(palette, wxBITMAP_TYPE_BMP), wxBITMAP_TYPE_BMP},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        // The toolkit's decoder is made directly and never registered, so the expected picture
        // does not pass through the program's handlers. BMP is the one kind left for the default
        // branch.
        std::unique_ptr<wxImageHandler> toolkit;
        switch (c.type)
        {
        case wxBITMAP_TYPE_PNG: toolkit = std::make_unique<wxPNGHandler>(); break;
        case wxBITMAP_TYPE_JPEG: toolkit = std::make_unique<wxJPEGHandler>(); break;
        case wxBITMAP_TYPE_GIF: toolkit = std::make_unique<wxGIFHandler>(); break;
        default: toolkit = std::make_unique<wxBMPHandler>(); break;
        }
        wxImage expected;
        {
            wxMemoryInputStream stream(c.bytes.data(), c.bytes.size());
            // The false turns off messages, and 0 asks for the first picture in the stream.
            ASSERT_TRUE(toolkit->LoadFile(&expected, stream, false, 0));
        }
        wxImage loaded;
        // A stream of its own, because the toolkit's decoder has already read from the other one.
        wxMemoryInputStream stream(c.bytes.data(), c.bytes.size());
        ASSERT_TRUE(loaded.LoadFile(stream, wxBITMAP_TYPE_ANY));
        EXPECT_TRUE(SameShownPixels(loaded, expected));
    }
}

// Saving through the registered handlers writes what the toolkit's own
// encoders write, byte for byte, and what is written loads again.
TEST(PictureHandler, SavingWritesTheToolkitsBytes)
{
    CPictureHandler::Install();
    wxImage picture = Gradient(31, 9);
    picture.InitAlpha();
    // One partly transparent pixel is enough to make the alpha part of the saved PNG matter.
    picture.SetAlpha(3, 3, 40);
    wxImage opaque = Gradient(31, 9);
    wxImage palette = opaque.Copy();
    // GIF holds at most 256 colours, while this gradient has 31 * 9 = 279 pixels, each of a
    // different colour, so it is reduced first.
    ASSERT_TRUE(CPictureWriter::ReduceToPalette(palette));
    struct Case
    {
        wxBitmapType type;
        wxImage image;
        // Not owned: it points to one of the handlers below, which are declared before the cases
        // and so outlive them.
        wxImageHandler* toolkit;
    };
    wxPNGHandler png;
    wxJPEGHandler jpeg;
    wxGIFHandler gif;
    wxBMPHandler bmp;
    const Case cases[] = {
        {wxBITMAP_TYPE_PNG, picture, &png},
        {wxBITMAP_TYPE_JPEG, opaque, &jpeg},
        {wxBITMAP_TYPE_GIF, palette, &gif},
        {wxBITMAP_TYPE_BMP, opaque, &bmp},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        wxImage image = c.image.Copy();
        wxMemoryOutputStream saved;
        ASSERT_TRUE(image.SaveFile(saved, c.type));
        // The handler takes a picture it may change, while the case is const, so each encoder gets
        // its own copy of the same pixels.
        wxImage again = c.image.Copy();
        wxMemoryOutputStream expected;
        ASSERT_TRUE(c.toolkit->SaveFile(&again, expected, false));
        const std::string bytes = PictureStreamBytes(saved);
        EXPECT_EQ(bytes, PictureStreamBytes(expected));
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        wxImage loaded;
        EXPECT_TRUE(loaded.LoadFile(stream, c.type));
        // Only the size is compared, since JPEG does not give back the exact pixels.
        EXPECT_EQ(loaded.GetSize(), c.image.GetSize());
    }
}
