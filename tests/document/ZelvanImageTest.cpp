/*
 * Tests the picture holder, which loads a picture from a file or a web address, saves it in a
 * format chosen by extension and draws it scaled from a cache. Each test gets its own temporary
 * HOME, so that downloads land in an import folder inside it and no test sees another's files. Web
 * addresses are served by a local server whose request count tells a fetch from the use of a local
 * copy. The drawing tests paint into a bitmap in memory and check both the holder's cache and the
 * pixels. The scaling of a part is also checked alone, byte by byte, against the toolkit.
 */
#include "support/LocalHttpServer.h"
#include "support/LogCapture.h"
#include "support/PictureBytes.h"
#include "support/TestSupport.h"

#include "document/ZelvanImage.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/utils.h>

#include <cstring>
#include <string>

namespace
{
// A temporary folder that is removed again, used as HOME so that the
// "import" folder of the user data folder lies inside it.
class TemporaryHome
{
public:
    TemporaryHome()
    {
        // CreateTempFileName also creates an empty file of that name. It has to go before a folder
        // can take its place.
        m_path = wxFileName::CreateTempFileName("orvelle-home");
        wxRemoveFile(m_path);
        wxFileName::Mkdir(m_path, 0700, wxPATH_MKDIR_FULL);
        // The result tells an unset HOME from an empty one, so that the destructor can restore
        // either state.
        m_hadHome = wxGetEnv("HOME", &m_savedHome);
        wxSetEnv("HOME", m_path);
    }
    // Puts HOME back first and then removes the folder with all that the test left in it, pictures
    // and downloads included.
    ~TemporaryHome()
    {
        if (m_hadHome)
            wxSetEnv("HOME", m_savedHome);
        else
            wxUnsetEnv("HOME");
        wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
    }
    const wxString& Path() const { return m_path; }

private:
    wxString m_path;
    wxString m_savedHome;
    bool m_hadHome = false;
};

// The toolkit keeps its image handlers in one list for the whole process, so they are registered
// just when one of the three needed here is missing. Without them neither saving nor loading
// pictures would work.
void EnsureImageHandlers()
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG) || !wxImage::FindHandler(wxBITMAP_TYPE_JPEG)
        || !wxImage::FindHandler(wxBITMAP_TYPE_GIF))
        wxInitAllImageHandlers();
}

// The picture has no alpha channel and no mask; tests that need one add it themselves.
wxImage SolidImage(int width, int height, unsigned char r, unsigned char g, unsigned char b)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), r, g, b);
    return image;
}

// Encodes the picture in memory, giving the bytes a server route can send as its body.
std::string PngBytes(const wxImage& image)
{
    wxMemoryOutputStream out;
    image.SaveFile(out, wxBITMAP_TYPE_PNG);
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

// Returns exactly count bytes, or an empty string if the file cannot be opened or is shorter. A
// failed read therefore cannot match an expected signature.
std::string FileStart(const wxString& path, size_t count)
{
    wxFFile file(path, "rb");
    std::string bytes(count, '\0');
    if (!file.IsOpened() || file.Read(&bytes[0], count) != count)
        return std::string();
    return bytes;
}

class ZelvanImageTest : public ::testing::Test
{
protected:
    // The temporary HOME is a member and so is already in place here, which lets the picture
    // folder be made inside it.
    void SetUp() override
    {
        EnsureImageHandlers();
        m_folder = m_home.Path() + "/pictures";
        wxFileName::Mkdir(m_folder, 0700, wxPATH_MKDIR_FULL);
    }

    // Writes to the picture folder and returns the full path. Writing a name again replaces the
    // file, which the tests use to repair a broken picture.
    wxString WritePng(const wxString& name, const wxImage& image)
    {
        const wxString path = m_folder + "/" + name;
        image.SaveFile(path, wxBITMAP_TYPE_PNG);
        return path;
    }

    // The test framework builds a new fixture for each test, so each one starts with a fresh HOME
    // and no import folder.
    TemporaryHome m_home;
    wxString m_folder;
};
} // namespace

TEST_F(ZelvanImageTest, LoadsAFileAndRemembersAFailedName)
{
    CZelvanImage holder;
    EXPECT_FALSE(holder.IsLoaded());
    wxString empty;
    EXPECT_FALSE(holder.LoadImage(empty));

    wxString good = WritePng("pic.png", SolidImage(4, 3, 255, 0, 0));
    ASSERT_TRUE(holder.LoadImage(good));
    EXPECT_TRUE(holder.IsLoaded());
    EXPECT_EQ(holder.DisplayName, "pic.png");
    EXPECT_EQ(holder.Image.GetWidth(), 4);
    EXPECT_EQ(holder.Image.GetHeight(), 3);

    // A missing file fails and leaves the holder empty.
    wxString later = m_folder + "/later.png";
    // The holder still has pic.png at this point, so the failed load also has to drop the earlier
    // picture.
    EXPECT_FALSE(holder.LoadImage(later));
    EXPECT_FALSE(holder.IsLoaded());
    EXPECT_EQ(holder.FailedName, later);
    // The display name follows the name asked for, even though the load failed.
    EXPECT_EQ(holder.DisplayName, "later.png");

    // The same name is not tried again, even once the file exists...
    WritePng("later.png", SolidImage(2, 2, 0, 255, 0));
    // The file is now a valid picture, so a false result can come just from the remembered name.
    EXPECT_FALSE(holder.LoadImage(later));
    // ...until another name was loaded,
    ASSERT_TRUE(holder.LoadImage(good));
    // Loading pic.png in between cleared the remembered failure, so the file is looked at again
    // and found.
    EXPECT_TRUE(holder.LoadImage(later));

    // or the holder was unloaded.
    wxString broken = WritePng("broken.png", SolidImage(2, 2, 0, 0, 0));
    {
        // Opening with "wb" empties the valid PNG before the text goes in, and the end of the
        // block closes the file so that the text is on disk before the load.
        wxFFile file(broken, "wb");
        file.Write(wxString("not a picture"));
    }
    EXPECT_FALSE(holder.LoadImage(broken));
    EXPECT_FALSE(holder.LoadImage(broken));
    // Unloading also forgets the failed name, so the repaired file below loads without another
    // name in between.
    holder.UnloadImage();
    EXPECT_TRUE(holder.FailedName.empty());
    WritePng("broken.png", SolidImage(2, 2, 0, 0, 0));
    EXPECT_TRUE(holder.LoadImage(broken));
}

TEST_F(ZelvanImageTest, SaveChoosesTheFormatByExtension)
{
    CZelvanImage holder;
    wxString source = WritePng("pic.png", SolidImage(8, 8, 10, 200, 30));
    ASSERT_TRUE(holder.LoadImage(source));

    struct Case
    {
        const char* name;
        std::string start;
    };
    // The signatures are those of JPEG (FF D8 FF), PNG (89 and "PNG") and GIF ("GIF8"). Just jpg
    // and gif choose their own format, in upper or lower case; anything else, jpeg, bmp and a
    // missing extension included, is written as PNG.
    const Case cases[] = {
        {"out.JPG", std::string("\xFF\xD8\xFF", 3)},
        {"out.jpg", std::string("\xFF\xD8\xFF", 3)},
        {"out.jpeg", std::string("\x89PNG", 4)},
        {"out.Gif", "GIF8"},
        {"out.png", std::string("\x89PNG", 4)},
        {"out.bmp", std::string("\x89PNG", 4)},
        {"noextension", std::string("\x89PNG", 4)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        wxString path = m_folder + "/" + c.name;
        EXPECT_TRUE(holder.SaveImage(path));
        EXPECT_EQ(FileStart(path, c.start.size()), c.start);
    }

    // Transparent pixels stay transparent in a GIF.
    wxImage transparent = SolidImage(4, 4, 200, 10, 10);
    // InitAlpha makes a picture without a mask fully opaque, so after the next line the corner is
    // the one transparent pixel.
    transparent.InitAlpha();
    transparent.SetAlpha(0, 0, 0);
    holder.UnloadImage();
    // The picture is put straight into the holder, without a file. Unloading first makes sure
    // nothing of the earlier one remains.
    holder.Image.Image = transparent;
    wxString gif = m_folder + "/alpha.gif";
    ASSERT_TRUE(holder.SaveImage(gif));
    // Read back from disk, as GIF has no alpha channel and marks one palette colour as transparent
    // instead. IsTransparent covers both forms.
    wxImage back(gif, wxBITMAP_TYPE_GIF);
    ASSERT_TRUE(back.IsOk());
    EXPECT_TRUE(back.IsTransparent(0, 0));
    EXPECT_FALSE(back.IsTransparent(1, 1));

    CZelvanImage empty;
    wxString path = m_folder + "/nothing.png";
    // A holder without a picture has nothing to write and reports failure.
    EXPECT_FALSE(empty.SaveImage(path));
}

TEST_F(ZelvanImageTest, DrawScalesOnceAndReusesTheCache)
{
    REQUIRE_DISPLAY();
    CZelvanImage holder;
    wxString source = WritePng("pic.png", SolidImage(10, 10, 255, 0, 0));
    ASSERT_TRUE(holder.LoadImage(source));

    wxBitmap target(100, 100, 24);
    wxMemoryDC dc(target);
    // On a black ground the red value alone tells painted pixels (255) from untouched ones (0).
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();

    holder.Draw(&dc, wxRect(5, 5, 20, 10), wxRect());
    ASSERT_TRUE(holder.CachedBitmap);
    EXPECT_EQ(holder.CachedBitmap->GetWidth(), 20);
    EXPECT_EQ(holder.CachedBitmap->GetHeight(), 10);
    EXPECT_EQ(holder.CacheRect, wxRect(5, 5, 20, 10));
    // Kept to compare addresses: the same pointer later means that the picture was not scaled
    // again.
    const wxBitmap* cached = holder.CachedBitmap.get();

    // Another place, the same size: the same bitmap.
    holder.Draw(&dc, wxRect(50, 60, 20, 10), wxRect());
    EXPECT_EQ(holder.CachedBitmap.get(), cached);
    // Zero width: nothing drawn, the cache kept.
    holder.Draw(&dc, wxRect(0, 80, 0, 10), wxRect());
    EXPECT_EQ(holder.CachedBitmap.get(), cached);

    // The bitmap has to be released from the device before it can be converted to an image.
    dc.SelectObject(wxNullBitmap);
    const wxImage drawn = target.ConvertToImage();
    // The first rectangle covers columns 5 to 24 and rows 5 to 14, so 24, 14 is its last pixel and
    // 25, 14 lies just outside.
    EXPECT_EQ(drawn.GetRed(5, 5), 255);
    EXPECT_EQ(drawn.GetRed(24, 14), 255);
    EXPECT_EQ(drawn.GetRed(25, 14), 0);
    EXPECT_EQ(drawn.GetRed(50, 60), 255);
    EXPECT_EQ(drawn.GetRed(4, 5), 0);

    // Another size scales again; ResetCache drops the bitmap.
    dc.SelectObject(target);
    holder.Draw(&dc, wxRect(0, 0, 30, 30), wxRect());
    EXPECT_EQ(holder.CachedBitmap->GetWidth(), 30);
    holder.ResetCache();
    EXPECT_FALSE(holder.CachedBitmap);

    // A picture with a mask colour gets an alpha channel from it.
    wxImage masked = SolidImage(4, 4, 0, 0, 255);
    // One pixel gets the mask colour, and the rest stays blue.
    masked.SetRGB(0, 0, 255, 0, 255);
    masked.SetMaskColour(255, 0, 255);
    holder.UnloadImage();
    holder.Image.Image = masked;
    holder.Draw(&dc, wxRect(0, 0, 4, 4), wxRect());
    // Drawing changes the held picture itself: the masked pixel gets alpha 0 and the others 255.
    EXPECT_TRUE(holder.Image.Image.HasAlpha());
    EXPECT_EQ(holder.Image.Image.GetAlpha(0, 0), 0);
    EXPECT_EQ(holder.Image.Image.GetAlpha(1, 1), 255);

    // Nothing without a picture.
    holder.UnloadImage();
    holder.Draw(&dc, wxRect(0, 0, 4, 4), wxRect());
    EXPECT_FALSE(holder.CachedBitmap);
}

TEST_F(ZelvanImageTest, WebAddressesAreFetchedOnceIntoTheImportFolder)
{
    LocalHttpServer server;
    LocalHttpServer::Route picture;
    picture.body = PngBytes(SolidImage(6, 5, 0, 0, 255));
    server.SetRoute("/a/photo.png", picture);
    LocalHttpServer::Route garbage;
    garbage.body = "<html>not a picture</html>";
    server.SetRoute("/b/page.png", garbage);
    ASSERT_TRUE(server.Start());

    const wxString importFolder = m_home.Path() + "/.Orvelle/import";
    EXPECT_EQ(GetImportFolder(), importFolder);

    CZelvanImage holder;
    wxString first = server.Url("/a/photo.png");
    // The first load of an address stores the file in the import folder under the last part of the
    // address and then reads it from there.
    ASSERT_TRUE(holder.LoadImage(first));
    EXPECT_EQ(holder.Image.GetWidth(), 6);
    EXPECT_EQ(holder.DisplayName, "photo.png");
    EXPECT_TRUE(wxFileExists(importFolder + "/photo.png"));
    EXPECT_EQ(server.Requests().size(), 1u);

    // Another address with the same file name loads the same local copy.
    CZelvanImage second;
    // No route is set for this address, so the load can succeed just by using photo.png from the
    // import folder. The unchanged request count confirms it.
    wxString other = server.Url("/elsewhere/photo.png");
    ASSERT_TRUE(second.LoadImage(other));
    EXPECT_EQ(second.Image.GetWidth(), 6);
    EXPECT_EQ(server.Requests().size(), 1u);

    // A missing address fails, leaves no file, and is not asked for again.
    CZelvanImage missing;
    wxString absent = server.Url("/missing/none.png");
    EXPECT_FALSE(missing.LoadImage(absent));
    EXPECT_EQ(missing.FailedName, absent);
    EXPECT_FALSE(wxFileExists(importFolder + "/none.png"));
    // The count is taken after the first failure, so the check below holds however many requests
    // that failure took.
    const size_t asked = server.Requests().size();
    EXPECT_FALSE(missing.LoadImage(absent));
    EXPECT_EQ(server.Requests().size(), asked);

    // An answer that is no picture fails to load.
    CZelvanImage notPicture;
    wxString page = server.Url("/b/page.png");
    // The fetch itself works here and the decoding fails. The name remembered is the address asked
    // for, not that of the local copy.
    EXPECT_FALSE(notPicture.LoadImage(page));
    EXPECT_EQ(notPicture.FailedName, page);

    // An address whose last part is no file name is refused.
    CZelvanImage folderOnly;
    wxString slash = server.Url("/a/");
    // Nothing follows the last slash, so there is no name to store the answer under. The ".."
    // below would mean the folder above the import folder.
    EXPECT_FALSE(folderOnly.LoadImage(slash));
    wxString dots = server.Url("/a/..");
    EXPECT_FALSE(folderOnly.LoadImage(dots));
    EXPECT_FALSE(wxFileExists(m_home.Path() + "/.Orvelle/a"));
}

TEST_F(ZelvanImageTest, PicturesOverTheBoundAreRefusedFromFilesAndWebAddresses)
{
    // Whole PNG files of 8192 x 4097 pixels, one row over the bound: a few
    // kilobytes that would decode to a hundred megabytes.
    const std::string bomb = PictureBytes::BlackPng(8192, 4097);
    LocalHttpServer server;
    LocalHttpServer::Route route;
    route.body = bomb;
    server.SetRoute("/big/bomb.png", route);
    ASSERT_TRUE(server.Start());
    const wxString file = m_folder + "/bomb.png";
    ASSERT_TRUE(PictureBytes::WriteFile(file.ToStdString(), bomb));

    LogCapture log;
    // The file comes first and the address second; the warnings checked at the end are in the same
    // order.
    for (const wxString& name : {file, wxString(server.Url("/big/bomb.png"))})
    {
        SCOPED_TRACE(name.ToStdString());
        CZelvanImage holder;
        // A good picture is loaded first, so that the refusal has to clear it and not merely leave
        // an empty holder empty.
        wxString small = WritePng("small.png", SolidImage(4, 3, 255, 0, 0));
        ASSERT_TRUE(holder.LoadImage(small));
        wxString refused = name;
        EXPECT_FALSE(holder.LoadImage(refused));
        EXPECT_FALSE(holder.IsLoaded());
        EXPECT_EQ(holder.Image.GetWidth(), 0);
        EXPECT_EQ(holder.FailedName, name);
        // Drawing a refused picture draws nothing.
        holder.Draw(nullptr, wxRect(0, 0, 10, 10), wxRect());
        EXPECT_FALSE(holder.CachedBitmap);
    }
    // Just the web address reaches the server, and it does so once.
    EXPECT_EQ(server.Requests().size(), 1u);
    const wxArrayString warnings = log.Warnings();
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].Find(file), wxNOT_FOUND);
    // The warning names the downloaded copy in the import folder, while FailedName keeps the
    // address.
    EXPECT_NE(warnings[1].Find(GetImportFolder() + "/bomb.png"), wxNOT_FOUND);
}

TEST_F(ZelvanImageTest, FileNameMakeLocal)
{
    const wxString importFolder = m_home.Path() + "/.Orvelle/import";
    const wxString local = m_folder + "/pic.png";
    EXPECT_EQ(FileNameMakeLocal(local), local);
    // A local name comes back as it is, without even creating the import folder.
    EXPECT_FALSE(wxDirExists(importFolder));

    LocalHttpServer server;
    LocalHttpServer::Route picture;
    picture.body = PngBytes(SolidImage(3, 3, 1, 2, 3));
    server.SetRoute("/bg/tile.png", picture);
    ASSERT_TRUE(server.Start());

    const wxString address = server.Url("/bg/tile.png");
    EXPECT_EQ(FileNameMakeLocal(address), importFolder + "/tile.png");
    EXPECT_TRUE(wxFileExists(importFolder + "/tile.png"));
    // The second call finds the file already there and returns the same path without a new
    // request.
    EXPECT_EQ(FileNameMakeLocal(address), importFolder + "/tile.png");
    EXPECT_EQ(server.Requests().size(), 1u);

    const wxString absent = server.Url("/bg/absent.png");
    // If the fetch fails, the address itself is returned, so the caller still has a name.
    EXPECT_EQ(FileNameMakeLocal(absent), absent);
}

// A part scaled alone is exactly that part of the whole picture scaled by
// the toolkit, alpha included, so that a part drawn beside the whole meets
// it without a seam.
TEST_F(ZelvanImageTest, APartScaledAloneMatchesTheWholeScaled)
{
    wxImage source(7, 5);
    source.InitAlpha();
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
        {
            // The values stay within a byte (at most 180, 200 and, for alpha, 64) and differ from
            // pixel to pixel, so that a part taken one row or column off would show.
            source.SetRGB(x, y, static_cast<unsigned char>(x * 30), static_cast<unsigned char>(y * 50), 7);
            source.SetAlpha(x, y, static_cast<unsigned char>(x * 10 + y));
        }
    struct Case
    {
        wxSize size;
        wxRect part;
    };
    // The cases are the whole picture, a part from the middle, a single row ending at the right
    // and bottom edges (300 + 33 = 333, 90 + 1 = 91), a reduction, and a picture stretched in
    // width but reduced in height.
    const Case cases[] = {
        {{100, 60}, {0, 0, 100, 60}}, {{100, 60}, {33, 17, 40, 20}}, {{333, 91}, {300, 90, 33, 1}},
        {{3, 2}, {1, 1, 2, 1}},       {{4096, 3}, {2040, 0, 16, 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y << " part " << c.part.x << "," << c.part.y);
        // The reference is made the costly way: the toolkit scales the whole picture, and the part
        // is cut out afterwards.
        const wxImage whole = source.Scale(c.size.x, c.size.y, wxIMAGE_QUALITY_NORMAL).GetSubImage(c.part);
        const wxImage part = ZelvanImageScalePart(source, c.size, c.part);
        ASSERT_TRUE(part.IsOk());
        // The sizes must agree before the bytes are compared, since memcmp reads as many as the
        // expected part holds.
        ASSERT_EQ(part.GetSize(), whole.GetSize());
        ASSERT_TRUE(part.HasAlpha());
        // Colour takes three bytes per pixel and alpha one, in separate buffers, so each is
        // compared by itself. Even a difference of one in rounding fails.
        EXPECT_EQ(0, memcmp(part.GetData(), whole.GetData(), static_cast<size_t>(c.part.width) * c.part.height * 3));
        EXPECT_EQ(0, memcmp(part.GetAlpha(), whole.GetAlpha(), static_cast<size_t>(c.part.width) * c.part.height));
    }
    // A part beyond the pixel bound is not made.
    EXPECT_FALSE(ZelvanImageScalePart(source, wxSize(1 << 30, 1 << 30), wxRect(0, 0, 1 << 16, 1 << 16)).IsOk());
}

// Drawn far larger than the device, only the part the device shows is
// scaled and kept.
TEST_F(ZelvanImageTest, DrawScalesOnlyThePartShown)
{
    REQUIRE_DISPLAY();
    CZelvanImage holder;
    wxString source = WritePng("big.png", SolidImage(10, 10, 0, 255, 0));
    ASSERT_TRUE(holder.LoadImage(source));
    wxBitmap target(100, 80, 24);
    wxMemoryDC dc(target);
    // The scaled picture would have 192 million pixels. It starts 50 to the left of and 40 above
    // the device, so the device shows its columns 50 to 149 and rows 40 to 119.
    holder.Draw(&dc, wxRect(-50, -40, 16000, 12000), wxRect());
    ASSERT_TRUE(holder.CachedBitmap);
    EXPECT_EQ(holder.CachedBitmap->GetWidth(), 100);
    EXPECT_EQ(holder.CachedBitmap->GetHeight(), 80);
    // The part is counted from the corner of the scaled picture and not from that of the device,
    // hence the positive 50, 40.
    EXPECT_EQ(holder.CachePart, wxRect(50, 40, 100, 80));
    // A clipped device narrows it further.
    dc.SetClippingRegion(wxRect(10, 20, 30, 5));
    // The clip leaves device columns 10 to 39 and rows 20 to 24, which are columns 60 to 89 and
    // rows 60 to 64 of the scaled picture. The rectangle is the same as before, so the cache must
    // also depend on the part shown.
    holder.Draw(&dc, wxRect(-50, -40, 16000, 12000), wxRect());
    EXPECT_EQ(holder.CachedBitmap->GetWidth(), 30);
    EXPECT_EQ(holder.CachedBitmap->GetHeight(), 5);
    dc.DestroyClippingRegion();
    dc.SelectObject(wxNullBitmap);
    // The pixel lies inside the clip, so both draws cover it.
    EXPECT_EQ(target.ConvertToImage().GetGreen(15, 22), 255);
}
