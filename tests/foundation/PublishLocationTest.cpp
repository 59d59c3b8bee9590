/*
 * Saves publish locations to configuration groups and reads them back, checking that the password
 * goes to a separate store and that the configuration file stays private. Text or a sample object
 * passes through Read or Write, and the result is compared as fields, as raw file text or as a
 * store lookup. Where the file on disk matters, an inner block destroys the configuration before
 * the file is inspected. Password checks depend on using the same in-memory store throughout a
 * test, because a second store knows nothing of the first one's passwords.
 */
#include "support/ScratchEnvironment.h"
#include "foundation/PublishLocation.h"

#include "dialogs/Configuration.h"
#include "platform/SecretStore.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace
{

// Gives the permission bits of a path. If stat fails the result is octal 01000, a bit outside the
// 0777 mask, so a missing file can't match an expected mode by accident.
unsigned ModeOf(const fs::path& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 01000;
}

// A configuration read from the given text, written nowhere.
std::unique_ptr<wxFileConfig> ConfigFromText(const std::string& text)
{
    // The configuration parses the stream while it is being constructed, so the stream may be a
    // local that ends with this function.
    wxStringInputStream in(wxString::FromUTF8(text));
    return std::make_unique<wxFileConfig>(in);
}

// A password store that finds no session bus, so it keeps the passwords in
// its memory; the user's own bus and keyring are never reached.
std::unique_ptr<CSecretStore> MemoryStore()
{
    // Both overrides are locals declared ahead of the store, so they are in force while it is
    // built and while IsAvailable is asked.
    EnvOverride bus("DBUS_SESSION_BUS_ADDRESS", nullptr);
    EnvOverride runtime("XDG_RUNTIME_DIR", "/nonexistent/orvelle-test-runtime");
    auto store = std::make_unique<CSecretStore>(CPublishLocation::PasswordSchemaName);
    // An EXPECT, because the ASSERT macros return without a value and don't compile in a function
    // that returns something.
    EXPECT_FALSE(store->IsAvailable());
    return store;
}

// Type, Passive, URL and the text fields all differ from what a fresh object holds, and the port
// differs from the 21 that Read falls back to. A field that is lost on the way therefore shows up
// as a difference.
CPublishLocation SampleLocation()
{
    CPublishLocation location;
    location.Type = 1;
    location.Name = "Main site";
    location.Host = "ftp.example.org";
    location.UserName = "alice";
    // Holds a non-ASCII letter as its two UTF-8 bytes, spaces, and the characters =, ; and #,
    // which can carry meaning in configuration text. Any step that trims, escapes or re-encodes
    // the password breaks the comparison.
    location.Password = wxString::FromUTF8("s3cr\xC3\xA9t = ;#x");
    location.Folder = "/htdocs/www";
    location.Port = 2121;
    location.Passive = false;
    location.URL = "https://www.example.org/";
    return location;
}

// Compares field by field with non-fatal checks, so one run reports every field that differs. A
// field added to the class needs a line here and a non-default value in SampleLocation, or its
// loss goes unnoticed.
void ExpectEqual(const CPublishLocation& actual, const CPublishLocation& expected)
{
    EXPECT_EQ(actual.Type, expected.Type);
    EXPECT_EQ(actual.Host, expected.Host);
    EXPECT_EQ(actual.Folder, expected.Folder);
    EXPECT_EQ(actual.Name, expected.Name);
    EXPECT_EQ(actual.Password, expected.Password);
    EXPECT_EQ(actual.UserName, expected.UserName);
    EXPECT_EQ(actual.Port, expected.Port);
    EXPECT_EQ(actual.Passive, expected.Passive);
    EXPECT_EQ(actual.URL, expected.URL);
}
} // namespace

TEST(PublishLocation, DefaultsCopiesAndRunTimeClass)
{
    const CPublishLocation fresh;
    EXPECT_EQ(fresh.Type, 0);
    EXPECT_TRUE(fresh.Host.empty());
    EXPECT_TRUE(fresh.Folder.empty());
    EXPECT_TRUE(fresh.Name.empty());
    EXPECT_TRUE(fresh.Password.empty());
    EXPECT_TRUE(fresh.UserName.empty());
    EXPECT_TRUE(fresh.Passive);
    // The constructor's URL differs from what Read gives for a group without a URL key, which is
    // an empty string.
    EXPECT_EQ(fresh.URL, "http://");

    const CPublishLocation sample = SampleLocation();
    const CPublishLocation copy(sample);
    ExpectEqual(copy, sample);
    CPublishLocation assigned;
    assigned = sample;
    ExpectEqual(assigned, sample);

    // wxWidgets looks the class up by name in its run-time class table and returns null for a name
    // that isn't registered. The caller owns the new object, hence the unique_ptr.
    std::unique_ptr<wxObject> created(wxCreateDynamicObject("CPublishLocation"));
    // Must be fatal, since the checks below dereference the pointer.
    ASSERT_NE(created, nullptr);
    EXPECT_NE(dynamic_cast<CPublishLocation*>(created.get()), nullptr);
    EXPECT_STREQ(created->GetClassInfo()->GetBaseClassName1(), L"wxObject");
}

TEST(PublishLocation, WriteAndReadBackKeepThePasswordInTheStoreOnly)
{
    ScratchFolder scratch("orvelle-location");
    ASSERT_FALSE(scratch.Path().empty());
    const fs::path file = scratch / "Orvelle.conf";
    auto memory = MemoryStore();
    CSecretStore& store = *memory;
    const CPublishLocation sample = SampleLocation();

    {
        auto config = OpenConfiguration(wxString(file.string()));
        config->SetPath("/PublishLocation0");
        // False doesn't mean that nothing was saved: the file checked below holds all the other
        // fields. The result also covers whether the password found a lasting home.
        EXPECT_FALSE(sample.Write(*config, store)) << "without a service the password is held in memory";
    }
    EXPECT_EQ(ModeOf(file), 0600u);
    // Comparing the whole text fixes the order of the keys and also proves that no Password entry
    // was written under any spelling.
    EXPECT_EQ(ReadFile(file), "[PublishLocation0]\n"
                              "Type=1\n"
                              "Name=Main site\n"
                              "Host=ftp.example.org\n"
                              "UserName=alice\n"
                              "Folder=/htdocs/www\n"
                              "Port=2121\n"
                              "Passive=0\n"
                              "URL=https://www.example.org/\n");

    // A second configuration opened on the same path, so the values come from the disk and not
    // from the object that wrote them. The store is the same one, which is why the password
    // returns too.
    auto config = OpenConfiguration(wxString(file.string()));
    config->SetPath("/PublishLocation0");
    CPublishLocation read;
    EXPECT_TRUE(read.Read(*config, store));
    ExpectEqual(read, sample);

    // The password lived only in that store's memory.
    auto otherRun = MemoryStore();
    CPublishLocation again;
    again.Read(*config, *otherRun);
    EXPECT_TRUE(again.Password.empty());
    EXPECT_EQ(again.Host, sample.Host);
}

TEST(PublishLocation, ReadTakesDefaultsForMissingKeys)
{
    struct Case
    {
        const char* what;
        // Raw lines placed under the group heading. Each entry has to end in a newline, or the
        // heading that follows would be glued to its value.
        std::string group;
        long type;
        wxString name;
        long port;
        bool passive;
        wxString url;
        wxString password;
    };
    // A missing port and one that can't be parsed both give 21, a missing Passive means true, and
    // a type of 7 is kept as it is instead of being reduced to 0 or 1.
    const std::vector<Case> cases = {
        {"empty group", "", 0, "", 21, true, "", ""},
        {"passive off", "Passive=0\n", 0, "", 21, false, "", ""},
        {"no port", "Type=1\nName=Only\nPassive=1\n", 1, "Only", 21, true, "", ""},
        {"port given", "Port=2121\n", 0, "", 2121, true, "", ""},
        {"port that is no number", "Port=abc\n", 0, "", 21, true, "", ""},
        {"any non-zero type", "Type=7\n", 7, "", 21, true, "", ""},
        {"plain password of an older file", "Name=Old\nPassword=plain\n", 0, "Old", 21, true, "", "plain"},
        {"address kept", "URL=http://\n", 0, "", 21, true, "http://", ""},
    };
    auto memory = MemoryStore();
    CSecretStore& store = *memory;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The second group has a Name of its own, so a Read that strayed out of its group would
        // return "elsewhere" where an empty name is expected.
        auto config = ConfigFromText("[PublishLocation0]\n" + c.group + "[Other]\nName=elsewhere\n");
        config->SetPath("/PublishLocation0");
        CPublishLocation location = SampleLocation(); // every field is replaced
        EXPECT_TRUE(location.Read(*config, store));
        EXPECT_EQ(location.Type, c.type);
        EXPECT_EQ(location.Name, c.name);
        EXPECT_TRUE(location.Host.empty());
        EXPECT_TRUE(location.UserName.empty());
        EXPECT_EQ(location.Password, c.password);
        EXPECT_TRUE(location.Folder.empty());
        EXPECT_EQ(location.Port, c.port);
        EXPECT_EQ(location.Passive, c.passive);
        EXPECT_EQ(location.URL, c.url);
    }

    // The store's password wins over a plain one left in the file.
    CPublishLocation old;
    old.Name = "Old";
    store.Store(old.GetPasswordKey(), "label", "from-store");
    auto config = ConfigFromText("[PublishLocation0]\nName=Old\nPassword=plain\n");
    config->SetPath("/PublishLocation0");
    CPublishLocation location;
    location.Read(*config, store);
    EXPECT_EQ(location.Password, "from-store");
}

TEST(PublishLocation, WriteMovesAPlainPasswordOutOfTheFile)
{
    auto memory = MemoryStore();
    CSecretStore& store = *memory;
    auto config = ConfigFromText("[PublishLocation0]\nName=Old\nPassword=plain\nExtra=kept\n");
    config->SetPath("/PublishLocation0");
    CPublishLocation location;
    // Read has to come before Write: it brings the plain password into the object, and Write then
    // puts it in the store and drops the entry from the file. Writing an object with an empty
    // password would remove the held one instead.
    location.Read(*config, store);
    location.Write(*config, store);

    EXPECT_FALSE(config->HasEntry("Password"));
    // An entry Write doesn't know must survive, so it may not clear the whole group before
    // writing.
    EXPECT_EQ(config->Read("Extra", wxString()), "kept");
    wxString held;
    EXPECT_TRUE(store.Lookup(location.GetPasswordKey(), held));
    EXPECT_EQ(held, "plain");

    // An empty password removes the held one.
    location.Password.clear();
    // With no password to hold, Write returns true even though the store has no service behind it.
    EXPECT_TRUE(location.Write(*config, store));
    EXPECT_FALSE(store.Lookup(location.GetPasswordKey(), held));
}

TEST(PublishLocation, WriteListRemovesTheGroupsOfDeletedLocations)
{
    ScratchFolder scratch("orvelle-location");
    ASSERT_FALSE(scratch.Path().empty());
    const fs::path file = scratch / "Orvelle.conf";
    auto memory = MemoryStore();
    CSecretStore& store = *memory;

    CArrayPublishLocation list;
    for (int i = 0; i < 3; ++i)
    {
        CPublishLocation location;
        location.Name = wxString::Format("Site %d", i);
        location.Folder = wxString::Format("/srv/site%d", i);
        location.Password = wxString::Format("pw%d", i);
        list.Add(location);
    }
    {
        auto config = OpenConfiguration(wxString(file.string()));
        config->Write("/Publish/FilesToPublish", 1L);
        // This group has a number with a leading zero, a form WriteList doesn't produce, and has
        // to go. The next one merely begins with the same letters and has to stay.
        config->Write("/PublishLocation01/Name", "stray");
        config->Write("/PublishLocationsExtra/Name", "not a location group");
        // WriteList moves between groups, so the current path is set to an unrelated one to show
        // that it is restored.
        config->SetPath("/Preview");
        EXPECT_FALSE(CPublishLocation::WriteList(*config, list, store)) << "passwords only in memory";
        EXPECT_EQ(config->GetPath(), "/Preview");
        // The fallback of -1 tells a missing Count apart from a stored 0.
        EXPECT_EQ(config->ReadLong("/PublishLocations/Count", -1), 3);
        EXPECT_FALSE(config->HasGroup("/PublishLocation01"));
    }

    // Site 2 moves from index 2 to index 1, so the next WriteList must overwrite group 1 with it
    // and delete group 2, which no longer has a location.
    list.RemoveAt(1);
    {
        auto config = OpenConfiguration(wxString(file.string()));
        CPublishLocation::WriteList(*config, list, store);
    }
    auto config = OpenConfiguration(wxString(file.string()));
    EXPECT_EQ(config->ReadLong("/PublishLocations/Count", -1), 2);
    EXPECT_TRUE(config->HasGroup("/PublishLocation0"));
    EXPECT_TRUE(config->HasGroup("/PublishLocation1"));
    EXPECT_FALSE(config->HasGroup("/PublishLocation2"));
    EXPECT_EQ(config->Read("/PublishLocation1/Name", wxString()), "Site 2");
    EXPECT_EQ(config->ReadLong("/Publish/FilesToPublish", 0), 1);
    EXPECT_TRUE(config->HasGroup("/PublishLocationsExtra"));

    // The deleted location's password is gone; the others' remain.
    CPublishLocation deleted;
    // The name alone is set, as in the lookup of an older password above.
    deleted.Name = "Site 1";
    wxString held;
    EXPECT_FALSE(store.Lookup(deleted.GetPasswordKey(), held));
    // Site 2 is now in another group than when its password was first stored, and the password
    // must still be found.
    for (const CPublishLocation& location : list)
    {
        EXPECT_TRUE(store.Lookup(location.GetPasswordKey(), held));
        EXPECT_EQ(held, location.Password);
    }
    // None of the names, folders or other entries written here contains "pw", so a match could
    // come only from a leaked password.
    EXPECT_EQ(ReadFile(file).find("pw"), std::string::npos);

    // An empty list still writes a Count of 0 and removes the remaining groups.
    list.Empty();
    CPublishLocation::WriteList(*config, list, store);
    EXPECT_EQ(config->ReadLong("/PublishLocations/Count", -1), 0);
    EXPECT_FALSE(config->HasGroup("/PublishLocation0"));
    EXPECT_FALSE(config->HasGroup("/PublishLocation1"));
}

TEST(Configuration, FileIsPrivateAndLivesInTheUserDataFolder)
{
    ScratchFolder scratch("orvelle-location");
    ASSERT_FALSE(scratch.Path().empty());
    const fs::path home = scratch / "home";
    fs::create_directories(home);
    // Points the home folder into the scratch folder, so the default path is worked out without
    // touching the user's own configuration.
    EnvOverride homeFolder("HOME", home.c_str());

    const fs::path expected = home / ".Orvelle" / "Orvelle.conf";
    EXPECT_EQ(GetConfigurationPath(), wxString(expected.string()));
    {
        // The .Orvelle folder doesn't exist yet. Both modes are checked before anything is
        // written, so folder and file must be private from the moment of opening.
        auto config = OpenConfiguration();
        EXPECT_EQ(ModeOf(home / ".Orvelle"), 0700u);
        EXPECT_EQ(ModeOf(expected), 0600u);
        config->Write("/Test/Value", 5L);
    }
    EXPECT_EQ(ModeOf(expected), 0600u);
    EXPECT_EQ(ReadFile(expected), "[Test]\nValue=5\n");

    // An existing file open to others is made private, and stays so after
    // a save replaces it.
    const fs::path wide = scratch / "wide.conf";
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the mode changes.
    std::ofstream(wide) << "[Old]\nKey=1\n";
    // Sets the mode outright, so the result doesn't depend on the umask of the test run.
    fs::permissions(wide, fs::perms(0644), fs::perm_options::replace);
    {
        auto config = OpenConfiguration(wxString(wide.string()));
        EXPECT_EQ(ModeOf(wide), 0600u);
        EXPECT_EQ(config->ReadLong("/Old/Key", 0), 1);
        config->Write("/Old/Key", 2L);
    }
    EXPECT_EQ(ModeOf(wide), 0600u);
    EXPECT_EQ(ReadFile(wide), "[Old]\nKey=2\n");
}
