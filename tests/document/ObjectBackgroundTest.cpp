// The CSS declarations of an object's background for every fill mode.

#include "DocTestSupport.h"
#include "support/TestSupport.h"

#include "app/ZelvanApp.h"
#include "foundation/GradientColor.h"
#include "foundation/wxSerialize.h"

#include <wx/mstream.h>

namespace
{
// Sets the settings the background reads and puts them back afterwards.
struct ObjectBackground : ::testing::Test
{
    // The old settings are saved before the first change, and a null app ends the setup earlier,
    // so TearDown never writes back values that were not read.
    void SetUp() override
    {
        REQUIRE_DISPLAY();
        app = GetZelvanApp();
        ASSERT_NE(app, nullptr);
        oldTypes = app->m_arrFileTypes;
        oldGradients = app->m_arrGradients;
        oldCss3 = app->UseCSS3Gradients;
        oldExternal = app->ExternalStyleSheet;
        app->m_arrFileTypes.Clear();
        // Each entry reads extension|folder: a .jpg is addressed below images/, while an extension
        // without an entry, such as gif, gets no folder.
        app->m_arrFileTypes.Add("jpg|images");
        app->m_arrFileTypes.Add("png|images");
        app->m_arrGradients.Empty();
        app->UseCSS3Gradients = false;
        app->ExternalStyleSheet = false;

        // Page name and object name form the generated file's name, index_Box_bkgrnd.png.
        item.Name = "index";
        object.PageItem = &item;
        object.Name = "Box";
        object.Rect = wxRect(0, 0, 100, 50);
        object.BackgroundColor = wxColour(255, 255, 255);
        object.GradientColor = wxColour(0, 0, 255);
    }
    // GoogleTest calls this even when SetUp stopped early, so app can still be null here.
    void TearDown() override
    {
        if (!app)
            return;
        app->m_arrFileTypes = oldTypes;
        app->m_arrGradients = oldGradients;
        app->UseCSS3Gradients = oldCss3;
        app->ExternalStyleSheet = oldExternal;
    }

    // Puts the address in as given, so callers pass it already percent-encoded. The order and the
    // CRLF endings count, because the tests compare whole strings.
    static wxString Image(const wxString& address, const char* repeat, const char* position)
    {
        return "   background-image: url(" + address + ");\r\n   background-repeat: " + repeat
               + ";\r\n   background-position: " + position + ";\r\n";
    }

    CZelvanApp* app = nullptr;
    wxArrayString oldTypes;
    CArrayGradientColor oldGradients;
    bool oldCss3 = false;
    bool oldExternal = false;
    CZelvanPageItem item;
    CZelvanObject object;
};

const wxString WhiteBackground = "   background-color: #FFFFFF;\r\n";
} // namespace

TEST_F(ObjectBackground, SolidTransparentAndImage)
{
    // 0x0C checks that a small channel keeps its leading zero: #12AB0C.
    object.BackgroundColor = wxColour(0x12, 0xAB, 0x0C);
    object.BackgroundMode = 0;
    // An image and its colour flag are set although the mode is not an image: modes 0 and 2 must
    // ignore both.
    object.ImageWithColor = true;
    object.BackgroundImage = "/p/back.jpg";
    EXPECT_EQ(object.GetBackgroundHTML(), "   background-color: #12AB0C;\r\n");

    object.BackgroundMode = 2;
    EXPECT_EQ(object.GetBackgroundHTML(), "   background-color: transparent;\r\n");

    object.BackgroundMode = 1;
    object.ImageWithColor = false;
    object.BackgroundImage.clear();
    EXPECT_EQ(object.GetBackgroundHTML(), "");
}

TEST_F(ObjectBackground, ImageAddresses)
{
    object.BackgroundMode = 1;
    object.ImageWithColor = true;
    object.BackgroundImage = "/p/back.jpg";
    object.Repeat = 3;
    object.HorizontalAlignment = 1;
    object.VerticalAlignment = 0;
    // The example: four declarations.
    EXPECT_EQ(object.GetBackgroundHTML(),
              "   background-color: #FFFFFF;\r\n"
              "   background-image: url(images/back.jpg);\r\n"
              "   background-repeat: no-repeat;\r\n"
              "   background-position: center top;\r\n");

    object.ImageWithColor = false;
    struct Case
    {
        wxString image;
        int repeat, horizontal, vertical;
        bool external;
        const char* cssFolder;
        wxString expected;
    };
    // Repeat counts 0 to 3 as repeat, repeat-x, repeat-y and no-repeat; horizontal and vertical
    // each have three words, from 0 to 2. Values outside, 7 and 5 in the last row, add no word.
    // The ../ appears only for a local file with an external style sheet and a css folder, as the
    // address is then relative to the sheet; a web address gets no folder.
    const std::vector<Case> cases = {
        {"/p/my back (1).jpg", 0, 2, 2, false, nullptr, Image("images/my%20back%20%281%29.jpg", "repeat", "right bottom")},
        {wxString(L"/p/caf\u00e9's.gif"), 1, 0, 1, false, nullptr, Image("caf%C3%A9%27s.gif", "repeat-x", "left center")},
        {"https://example.com/a b/(x).png", 2, 0, 0, true, "css|css", Image("https://example.com/a%20b/%28x%29.png", "repeat-y", "left top")},
        {"https://example.com/</style><script>x()</script>.png", 2, 0, 0, false, nullptr,
         Image("https://example.com/%3C/style%3E%3Cscript%3Ex%28%29%3C/script%3E.png", "repeat-y", "left top")},
        {"/p/back.jpg", 3, 0, 0, true, "css|css", Image("../images/back.jpg", "no-repeat", "left top")},
        {"/p/back.jpg", 3, 0, 0, true, nullptr, Image("images/back.jpg", "no-repeat", "left top")},
        {"/p/back.jpg", 7, 5, 0, false, nullptr, Image("images/back.jpg", "", "top")},
    };
    for (const Case& c : cases)
    {
        // Built again for each row, or the css entry of one row would still be there for the next.
        app->m_arrFileTypes.Clear();
        app->m_arrFileTypes.Add("jpg|images");
        if (c.cssFolder)
            app->m_arrFileTypes.Add(c.cssFolder);
        app->ExternalStyleSheet = c.external;
        object.BackgroundImage = c.image;
        object.Repeat = c.repeat;
        object.HorizontalAlignment = c.horizontal;
        object.VerticalAlignment = c.vertical;
        EXPECT_EQ(object.GetBackgroundHTML(), c.expected) << c.image;
        // A picture of the user's keeps its repeat and position.
        EXPECT_EQ(object.Repeat, c.repeat);
    }
}

TEST_F(ObjectBackground, GeneratedFillImages)
{
    struct Case
    {
        int mode, style;
        bool withColour;
        const char* repeat;
    };
    // In mode 3 the gradient style decides the direction: style 0 repeats across, style 2 repeats
    // down and style 1 does not repeat. Style 30 in mode 3 and the rows of modes 5 and 6 repeat
    // both ways.
    const std::vector<Case> cases = {
        {3, 0, false, "repeat-x"},   {3, 1, false, "no-repeat"}, {3, 2, true, "repeat-y"},
        {4, 4, false, "repeat-x"},   {4, 13, false, "no-repeat"}, {4, 11, false, "repeat-y"},
        {3, 15, false, "no-repeat"}, {3, 21, false, "repeat-x"}, {3, 30, false, "repeat"},
        {5, 1, true, "repeat"},      {6, 4, false, "repeat"},
    };
    for (const Case& c : cases)
    {
        object.BackgroundMode = c.mode;
        object.GradientStyle = c.style;
        object.ImageWithColor = c.withColour;
        // These values would give no-repeat and right center if the object's own settings reached
        // the output, where left top is expected.
        object.Repeat = 3;
        object.HorizontalAlignment = 2;
        object.VerticalAlignment = 1;
        EXPECT_EQ(object.GetBackgroundHTML(),
                  (c.withColour ? WhiteBackground : wxString()) + Image("images/index_Box_bkgrnd.png", c.repeat, "left top"))
            << c.mode << " " << c.style;
        // The generated image's repeat is written, never stored: the
        // object's own image settings stay.
        EXPECT_EQ(object.Repeat, 3);
        EXPECT_EQ(object.HorizontalAlignment, 2);
        EXPECT_EQ(object.VerticalAlignment, 1);
    }
}

// Looking at a fill's HTML leaves the object's record as it was, byte for
// byte; the published declarations are those of the generated image.
TEST_F(ObjectBackground, LookingAtAFillChangesNoSavedByte)
{
    // Saves the object to memory and returns the bytes. The inner block destroys the archive
    // before the length is read, so nothing is measured while it is still in use.
    const auto record = [this]() {
        wxMemoryOutputStream out;
        {
            wxSerialize archive(out);
            EXPECT_TRUE(object.Serialize(archive));
        }
        Bytes bytes(out.GetLength());
        out.CopyTo(bytes.data(), bytes.size());
        return bytes;
    };
    for (int mode : {3, 4, 5, 6})
    {
        object.BackgroundMode = mode;
        // Style 2 repeats down in modes 3 and 4; modes 5 and 6 give plain repeat with the same
        // value.
        object.GradientStyle = 2;
        object.Repeat = 3;
        object.HorizontalAlignment = 1;
        object.VerticalAlignment = 2;
        const Bytes before = record();
        const wxString html = object.GetBackgroundHTML();
        EXPECT_EQ(record(), before) << mode;
        EXPECT_EQ(html, Image("images/index_Box_bkgrnd.png", mode <= 4 ? "repeat-y" : "repeat", "left top")) << mode;
        // Asked again: the same answer.
        EXPECT_EQ(object.GetBackgroundHTML(), html) << mode;
    }
}

TEST_F(ObjectBackground, Css3Gradients)
{
    app->UseCSS3Gradients = true;
    object.BackgroundMode = 3;
    object.GradientStyle = 0;
    // The expected gradient, built by hand from the fixture's colours: BackgroundColor at 0.0 and
    // GradientColor at 1.0. Taking the text from GetCSS() tests which stops are chosen, not how
    // the CSS is spelled.
    CGradientColor twoStops;
    twoStops.AddColor(wxColour(255, 255, 255), 0.0);
    twoStops.AddColor(wxColour(0, 0, 255), 1.0);
    // With an empty text the next check could pass on the colour line alone.
    ASSERT_FALSE(twoStops.GetCSS(0).empty());
    EXPECT_EQ(object.GetBackgroundHTML(), WhiteBackground + twoStops.GetCSS(0));

    // Styles without a CSS form stay images.
    object.GradientStyle = 15;
    EXPECT_EQ(object.GetBackgroundHTML(), Image("images/index_Box_bkgrnd.png", "no-repeat", "left top"));

    // Multicolour: the named preset, else the first; none at all leaves the
    // colour line alone.
    object.BackgroundMode = 4;
    object.GradientStyle = 4;
    object.GradientName = "sunset";
    EXPECT_EQ(object.GetBackgroundHTML(), WhiteBackground);
    CGradientColor first;
    first.m_name = "First";
    first.AddColor(wxColour(1, 2, 3), 0.0);
    first.AddColor(wxColour(4, 5, 6), 1.0);
    CGradientColor sunset;
    sunset.m_name = "Sunset";
    sunset.AddColor(wxColour(255, 0, 0), 0.0);
    sunset.AddColor(wxColour(255, 255, 0), 0.5);
    sunset.AddColor(wxColour(0, 0, 0), 1.0);
    // Sunset goes second, so a lookup that simply took the first preset would fail. The object's
    // lower-case sunset finds it, as case is ignored.
    app->m_arrGradients.Add(first);
    app->m_arrGradients.Add(sunset);
    EXPECT_EQ(object.GetBackgroundHTML(), WhiteBackground + sunset.GetCSS(4));
    object.GradientName = "unknown";
    EXPECT_EQ(object.GetBackgroundHTML(), WhiteBackground + first.GetCSS(4));
}

// An address for an unquoted url(): what would end or break it is
// percent-encoded, the rest stays as written.
TEST(EscapeCssUrl, EncodesWhatWouldEndTheAddress)
{
    // An escape already present, %41, is kept rather than turned into %2541, and ? & = # pass
    // through. Backslash, brackets, quotes, angle brackets, blanks and control characters become
    // their byte in hex: a tab is %09, DEL %7F.
    const struct
    {
        const char* url;
        const char* escaped;
    } cases[] = {
        {"http://x.example/a\\)b c", "http://x.example/a%5C%29b%20c"},
        {"a(b)'c\"d<e>f", "a%28b%29%27c%22d%3Ce%3Ef"},
        {"a\tb\nc\x7f", "a%09b%0Ac%7F"},
        {"http://x.example/p?q=1&r=%41#top", "http://x.example/p?q=1&r=%41#top"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeCssUrl(wxString::FromUTF8(c.url)), wxString::FromUTF8(c.escaped)) << c.url;
    // Non-ASCII letters stay here, unlike in the file name caf%C3%A9%27s.gif above, so that
    // encoding is not the work of this function.
    EXPECT_EQ(EscapeCssUrl(wxString::FromUTF8("caf\xC3\xA9")), wxString::FromUTF8("caf\xC3\xA9"));
}
