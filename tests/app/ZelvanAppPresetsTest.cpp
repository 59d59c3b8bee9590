/*
 * Drives the application object's preset loading: gradient files are written into the user data
 * and resources folders, loaded, and compared with the array in memory, while file types make the
 * round trip through the configuration file. The publish sub folder tests fill the file type list
 * by hand, so they depend on no stored settings. Loading is a separate call after each change on
 * disk, because the checks look at the arrays and not at the files.
 */
#include "AppTestSupport.h"

#include "dialogs/Configuration.h"

#include <wx/fileconf.h>
#include <wx/filename.h>

#include <vector>

namespace
{
wxString GradientFile(const wxString& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<gradient_styles>\r\n" + body + "</gradient_styles>\r\n";
}

// Gives one "name(count)" per preset in array order. Trim drops the last blank, so a single preset
// reads "Sky(2)" and a preset without a name reads "(1)".
wxString Names(const CZelvanApp& app)
{
    wxString names;
    for (const CGradientColor& preset : app.m_arrGradients)
        names << preset.m_name << "(" << preset.m_count << ") ";
    return names.Trim();
}
} // namespace

using ZelvanAppPresets = AppTest;

TEST_F(ZelvanAppPresets, GradientFilesAndFallback)
{
    const wxString twoStops = "<gradient name=\"Sky\"><color value=\"#0000FF\" position=\"0.00\"></color>"
                              "<color value=\"#FFFFFF\" position=\"1.00\"></color></gradient>";
    // The user file decides as soon as it exists, even when it yields nothing; the built-in
    // BlackWhite then steps in, not the shipped file. Element names match in any case ("GRADIENT",
    // "Color"), and a gradient without a name attribute is kept, with its stop element left out of
    // the count.
    const struct
    {
        const char* what;
        const char* user;    // null: no file
        wxString shipped;    // empty: no file
        const char* names;
    } cases[] = {
        {"no file anywhere", nullptr, "", "BlackWhite(2)"},
        {"shipped file", nullptr, GradientFile(twoStops), "Sky(2)"},
        {"user file hides the shipped one", "<gradient_styles><GRADIENT name=\"Mine\"><Color value=\"red\" "
                                            "position=\"0.5\"></Color></GRADIENT></gradient_styles>",
         GradientFile(twoStops), "Mine(1)"},
        {"user file without presets hides the shipped one too", "<gradient_styles></gradient_styles>",
         GradientFile(twoStops), "BlackWhite(2)"},
        {"other elements skipped", nullptr,
         GradientFile("<style name=\"X\"></style><gradient><stop value=\"#000000\"></stop>"
                      "<color value=\"#00FF00\" position=\"0.25\"></color></gradient>"),
         "(1)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // All cases share one pair of folders. Without the removal, the user file of an earlier
        // case would still hide the shipped file of a later one.
        wxRemoveFile(App().m_strUserDataDir + "/gradients.dat");
        wxRemoveFile(m_resources + "/gradients.dat");
        if (c.user)
            WriteFile(App().m_strUserDataDir + "/gradients.dat", c.user);
        if (!c.shipped.empty())
            WriteFile(m_resources + "/gradients.dat", c.shipped);
        // Loading has to replace what the previous case left in the array, or the names would pile
        // up from case to case.
        App().LoadGradients();
        EXPECT_EQ(Names(App()), c.names);
    }
}

TEST_F(ZelvanAppPresets, GradientStopsAreParsedAndCapped)
{
    wxString body = "<gradient name=\"Many\">";
    // Twenty stops, more than a preset holds. Stop 15 becomes "#960000" at "0.75", which is red
    // 150 and is checked below as one of those kept.
    for (int i = 0; i < 20; ++i)
        body << wxString::Format("<color value=\"#%02X0000\" position=\"0.%02d\"></color>", i * 10, i * 5);
    // Unreadable values do not drop a stop: a bad colour stays as an invalid wxColour and "abc"
    // counts as 0.0. A number is read up to the first character that does not fit, so " 0.75x"
    // gives 0.75.
    body << "</gradient><gradient name=\"Odd\"><color value=\"nonsense\" position=\"abc\"></color>"
            "<color value=\"rgb(1, 2, 3)\" position=\" 0.75x\"></color></gradient>";
    WriteFile(m_resources + "/gradients.dat", GradientFile(body));
    App().LoadGradients();

    ASSERT_EQ(App().m_arrGradients.GetCount(), 2u);
    const CGradientColor& many = App().m_arrGradients[0];
    EXPECT_EQ(many.m_count, CGradientColor::MaxStops);
    EXPECT_EQ(many.m_colors[15], wxColour(150, 0, 0));
    EXPECT_DOUBLE_EQ(many.m_positions[15], 0.75);

    const CGradientColor& odd = App().m_arrGradients[1];
    ASSERT_EQ(odd.m_count, 2);
    EXPECT_FALSE(odd.m_colors[0].IsOk());
    EXPECT_DOUBLE_EQ(odd.m_positions[0], 0.0);
    EXPECT_EQ(odd.m_colors[1], wxColour(1, 2, 3));
    EXPECT_DOUBLE_EQ(odd.m_positions[1], 0.75);
}

TEST_F(ZelvanAppPresets, ShippedPresetsLoad)
{
    // The real file is copied to where the program looks for it, so it takes the same path through
    // LoadGradients as the small files above.
    ASSERT_TRUE(wxCopyFile(SourceResources() + "/gradients.dat", m_resources + "/gradients.dat"));
    App().LoadGradients();
    ASSERT_GE(App().m_arrGradients.GetCount(), 3u);
    // The first place matters, because a lookup by an unknown name falls back to the first preset.
    EXPECT_EQ(App().m_arrGradients[0].m_name, "BlackWhite");
    for (const CGradientColor& preset : App().m_arrGradients)
    {
        EXPECT_GE(preset.m_count, 2) << preset.m_name;
        for (int i = 0; i < preset.m_count; ++i)
        {
            EXPECT_TRUE(preset.m_colors[i].IsOk()) << preset.m_name;
            EXPECT_GE(preset.m_positions[i], 0.0);
            EXPECT_LE(preset.m_positions[i], 1.0);
        }
    }
}

TEST_F(ZelvanAppPresets, GradientLookupByName)
{
    WriteFile(m_resources + "/gradients.dat",
              GradientFile("<gradient name=\"First\"><color value=\"#000000\" position=\"0\"></color></gradient>"
                           "<gradient name=\"Sunset\"><color value=\"#FF0000\" position=\"0\"></color></gradient>"));
    CZelvanApp& app = App();
    app.LoadGradients();
    // Names match in any case; an unknown or empty name gives the first preset instead of nothing.
    const struct
    {
        const char* name;
        const char* found;
    } cases[] = {{"Sunset", "Sunset"}, {"sUNSET", "Sunset"}, {"First", "First"}, {"Unknown", "First"}, {"", "First"}};
    for (const auto& c : cases)
    {
        CGradientColor* preset = app.GetGradientColor(c.name);
        ASSERT_NE(preset, nullptr) << c.name;
        EXPECT_EQ(preset->m_name, c.found) << c.name;
    }
    // The pointer leads into the array, so it must not be deleted by the caller or kept once the
    // array is emptied or loaded again.
    EXPECT_EQ(app.GetGradientColor("Sunset"), &app.m_arrGradients[1]); // owned by the array

    // With no first preset to fall back to, null is the only answer left, so callers have to
    // expect it.
    app.m_arrGradients.Empty();
    EXPECT_EQ(app.GetGradientColor("First"), nullptr);
}

TEST_F(ZelvanAppPresets, FileTypesLoadAndStore)
{
    CZelvanApp& app = App();
    const wxArrayString defaults = [] {
        wxArrayString list;
        for (const char* entry : {"bmp|images", "jpg|images", "gif|images", "png|images", "js|js"})
            list.Add(entry);
        return list;
    }();

    app.LoadFileTypes(); // nothing stored
    EXPECT_EQ(app.m_arrFileTypes, defaults);

    {
        // The block ends the configuration object's life, which writes its changes to disk before
        // LoadFileTypes reads them.
        std::unique_ptr<wxFileConfig> config = OpenConfiguration();
        config->Write("/FileTypes/Count", 0L);
        config->Write("/FileTypes/Type0", "doc|docs");
    }
    app.LoadFileTypes(); // a zero count gives the defaults even with entries
    EXPECT_EQ(app.m_arrFileTypes, defaults);

    // Stores the five defaults as Type0 to Type4, so that the shorter list stored next has older
    // keys to leave behind.
    app.StoreFileTypes();
    app.m_arrFileTypes.Clear();
    app.m_arrFileTypes.Add("pdf|files");
    // An empty entry takes up a place in the list and has to come back as one.
    app.m_arrFileTypes.Add("");
    app.StoreFileTypes(); // two entries after five
    {
        std::unique_ptr<wxFileConfig> config = OpenConfiguration();
        EXPECT_EQ(config->ReadLong("/FileTypes/Count", -1), 2);
        EXPECT_EQ(config->Read("/FileTypes/Type4"), "js|js"); // left behind, never read
    }
    app.m_arrFileTypes.Clear();
    app.LoadFileTypes();
    ASSERT_EQ(app.m_arrFileTypes.GetCount(), 2u);
    EXPECT_EQ(app.m_arrFileTypes[0], "pdf|files");
    EXPECT_EQ(app.m_arrFileTypes[1], "");

    // A damaged count makes no more entries than the keys that exist.
    OpenConfiguration()->Write("/FileTypes/Count", 2000000000L);
    // Type0 and Type1 come from the second store and Type2 to Type4 from the first, so reading
    // ends after five entries, whatever the count says.
    app.LoadFileTypes();
    EXPECT_EQ(app.m_arrFileTypes.GetCount(), 5u);
}

TEST_F(ZelvanAppPresets, PublishSubFolderByExtension)
{
    CZelvanApp& app = App();
    // The text after the last dot decides, in any case: "archive.tar.gz" is looked up as "gz",
    // which is not in this list. A dot in a folder name does not start an extension, so
    // "/some.dir/file" has none.
    const struct
    {
        const char* file;
        const char* folder;
    } defaults[] = {
        {"photo.jpg", "images"},  {"photo.JPG", "images"},       {"/home/u/site/a.png", "images"},
        {"script.js", "js"},      {"clip.mp4", ""},              {"README", ""},
        {"/some.dir/file", ""},   {"archive.tar.gz", ""},        {"", ""},
        {"icon.Bmp", "images"},
    };
    app.m_arrFileTypes.Clear();
    for (const char* entry : {"bmp|images", "jpg|images", "gif|images", "png|images", "js|js"})
        app.m_arrFileTypes.Add(entry);
    for (const auto& c : defaults)
        EXPECT_EQ(app.GetPublishSubFolder(c.file), c.folder) << c.file;

    app.m_arrFileTypes.Clear();
    // An entry counts only with exactly two parts, so "mp3" and "ogg|a|b" give no folder. A
    // backslash makes the bar part of the text, giving "sound|track", and the folder comes back in
    // lower case, "Media" as "media".
    for (const char* entry : {"PNG|Media", "mp3", "ogg|a|b", "wav|sound\\|track", "", "gz|packed"})
        app.m_arrFileTypes.Add(entry);
    const struct
    {
        const char* file;
        const char* folder;
    } custom[] = {
        {"a.png", "media"}, {"a.mp3", ""}, {"a.ogg", ""}, {"a.wav", "sound|track"}, {"archive.tar.gz", "packed"},
    };
    for (const auto& c : custom)
        EXPECT_EQ(app.GetPublishSubFolder(c.file), c.folder) << c.file;
}
