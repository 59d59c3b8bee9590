#include "support/ScratchEnvironment.h"
#include "platform/SecretStore.h"

#include "dialogs/Configuration.h"
#include "foundation/PublishLocation.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

// The tests that reach a session bus run in a child process of this test
// program with an environment of their own: a private bus with a throwaway
// keyring, or no bus at all. The process shares one session bus connection,
// so only a fresh process can be sure never to reach the user's own bus.

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace
{
const char TestSchema[] = "org.orvelle.Test";
// Set in a child's environment: "service" or "fallback".
const char ChildRoleVariable[] = "ORVELLE_SECRET_STORE_CHILD";
// The scratch folder a child lives in; its home folder must lie inside.
const char ChildScratchVariable[] = "ORVELLE_SECRET_STORE_SCRATCH";

// Runs the test only inside the child process started for the role, and
// only when its home folder is a scratch folder.
#define REQUIRE_CHILD(role)                                                              \
    do {                                                                                 \
        if (!IsChild(role))                                                              \
            GTEST_SKIP() << "runs in the child process that the SecretStore tests start"; \
    } while (0)

bool IsChild(const char* role)
{
    const char* actual = std::getenv(ChildRoleVariable);
    const char* scratch = std::getenv(ChildScratchVariable);
    const char* home = std::getenv("HOME");
    return actual && std::strcmp(actual, role) == 0 && scratch && *scratch && home
           && std::strncmp(home, scratch, std::strlen(scratch)) == 0;
}


bool IsInstalled(const char* program)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':'))
    {
        if (!folder.empty() && access((fs::path(folder) / program).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

std::string SelfPath()
{
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error).string();
}

// A socket at path that takes connections and never says a word; closed
// with the object.
class SilentSocket
{
public:
    explicit SilentSocket(const fs::path& path)
    {
        m_fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
        if (m_fd < 0 || bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || listen(m_fd, 4) != 0)
        {
            if (m_fd >= 0)
                close(m_fd);
            m_fd = -1;
        }
    }
    ~SilentSocket()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    bool IsOpen() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

struct ChildResult
{
    bool finished = false;
    int exitCode = -1;
    std::string output;
};

// Runs the program with exactly this environment, its output going to a
// file, and waits for it; a child that overstays the limit is killed.
ChildResult RunChild(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                     const fs::path& outputFile, std::chrono::seconds limit)
{
    ChildResult result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);

    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& variable : environment)
        envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);

    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
    {
        result.output = std::string("cannot start ") + argv[0] + ": " + std::strerror(failed);
        return result;
    }

    const auto until = Clock::now() + limit;
    int status = 0;
    while (true)
    {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
        {
            result.finished = true;
            break;
        }
        if (done < 0 || Clock::now() > until)
        {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (result.finished && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    result.output = ReadFile(outputFile);
    return result;
}

// The environment of a child living in the scratch folder: its own home,
// configuration, data and runtime folders, no display and no session bus.
std::vector<std::string> ChildEnvironment(const ScratchFolder& scratch, const char* role)
{
    const fs::path home = scratch / "home";
    const fs::path runtime = scratch / "run";
    fs::create_directories(home);
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);

    const char* path = std::getenv("PATH");
    std::vector<std::string> environment = {
        std::string("PATH=") + (path ? path : "/usr/bin:/bin"),
        "HOME=" + home.string(),
        "XDG_RUNTIME_DIR=" + runtime.string(),
        "XDG_DATA_HOME=" + (home / ".local/share").string(),
        "XDG_CONFIG_HOME=" + (home / ".config").string(),
        "XDG_CACHE_HOME=" + (home / ".cache").string(),
        "LANG=C",
        std::string(ChildRoleVariable) + "=" + role,
        std::string(ChildScratchVariable) + "=" + scratch.Path().string(),
    };
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "LD_LIBRARY_PATH"})
    {
        if (const char* value = std::getenv(name))
            environment.push_back(std::string(name) + "=" + value);
    }
    return environment;
}

// Every test the child was to run ran and passed.
void ExpectChildPassed(const ChildResult& result, int tests)
{
    EXPECT_TRUE(result.finished) << "the child did not finish in time\n" << result.output;
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("[  PASSED  ] " + std::to_string(tests) + " test"), std::string::npos)
        << result.output;
    EXPECT_EQ(result.output.find("SKIPPED"), std::string::npos) << result.output;
}

CSecretStore::Attributes Key(const wxString& name, const wxString& host = "ftp.example.org",
                             const wxString& user = "alice")
{
    return CSecretStore::Attributes{{"name", name}, {"host", host}, {"user", user}};
}
} // namespace

// Starts a private session bus with gnome-keyring's secret service on it
// (a throwaway login keyring in a scratch home folder) and runs the
// "SecretStoreChild.Service" tests inside it. The bus has no service folders,
// so nothing else is started on it; it and the keyring daemon end with the
// child.
TEST(SecretStore, WorksWithASecretService)
{
    if (!IsInstalled("dbus-run-session") || !IsInstalled("gnome-keyring-daemon"))
        GTEST_SKIP() << "dbus-run-session or gnome-keyring-daemon is missing (scripts/setup installs them)";
    ScratchFolder scratch("orvelle-secrets");
    ASSERT_FALSE(scratch.Path().empty());
    std::vector<std::string> environment = ChildEnvironment(scratch, "service");
    environment.push_back("TEST_KEYRING_PASSWORD=throwaway-test-keyring");

    const fs::path busConfig = scratch / "bus.conf";
    std::ofstream(busConfig)
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig>\n"
           "  <type>session</type>\n"
           "  <listen>unix:dir=" << (scratch / "run").string() << "</listen>\n"
           "  <auth>EXTERNAL</auth>\n"
           "  <policy context=\"default\">\n"
           "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
           "    <allow eavesdrop=\"true\"/>\n"
           "    <allow own=\"*\"/>\n"
           "  </policy>\n"
           "</busconfig>\n";

    // The keyring daemon reads the keyring password on its standard input.
    // It may return before its service name is on the bus (a loaded
    // machine shows it): the tests start once the name has an owner.
    const std::string script =
        "printf '%s' \"$TEST_KEYRING_PASSWORD\" | "
        "gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null 2>&1 "
        "|| { echo 'gnome-keyring-daemon did not start'; exit 97; }\n"
        "unset TEST_KEYRING_PASSWORD\n"
        "tries=0\n"
        "until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus "
        "org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'; do\n"
        "  tries=$((tries + 1))\n"
        "  [ $tries -ge 300 ] && { echo 'the secret service never took its name'; exit 98; }\n"
        "  sleep 0.1\n"
        "done\n"
        "exec \"$@\"\n";
    const ChildResult result = RunChild(
        {"dbus-run-session", "--config-file=" + busConfig.string(), "--", "/bin/sh", "-c", script, "sh",
         SelfPath(), "--gtest_filter=SecretStoreChild.Service*", "--gtest_color=no"},
        environment, scratch / "output.txt", std::chrono::seconds(120));
    ExpectChildPassed(result, 2);
}

// Runs the "SecretStoreChild.Fallback" tests in a child without a session bus.
TEST(SecretStore, FallsBackToMemoryWithoutASecretService)
{
    ScratchFolder scratch("orvelle-secrets");
    ASSERT_FALSE(scratch.Path().empty());
    const ChildResult result =
        RunChild({SelfPath(), "--gtest_filter=SecretStoreChild.Fallback*", "--gtest_color=no"},
                 ChildEnvironment(scratch, "fallback"), scratch / "output.txt", std::chrono::seconds(60));
    ExpectChildPassed(result, 1);
}

TEST(SecretStore, SessionBusAddressComesFromTheEnvironmentOrTheRuntimeFolder)
{
    ScratchFolder scratch("orvelle-secrets");
    ASSERT_FALSE(scratch.Path().empty());
    const fs::path runtime = scratch / "run dir";
    fs::create_directories(runtime);

    {
        EnvOverride bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1/bus");
        EnvOverride runtimeFolder("XDG_RUNTIME_DIR", runtime.c_str());
        EXPECT_EQ(CSecretStore::GetSessionBusAddress(), "unix:path=/run/user/1/bus");
    }

    EnvOverride bus("DBUS_SESSION_BUS_ADDRESS", nullptr);
    EnvOverride runtimeFolder("XDG_RUNTIME_DIR", runtime.c_str());
    EXPECT_TRUE(CSecretStore::GetSessionBusAddress().empty());

    // A plain file named "bus" is no bus.
    std::ofstream(runtime / "bus") << "x";
    EXPECT_TRUE(CSecretStore::GetSessionBusAddress().empty());
    fs::remove(runtime / "bus");

    SilentSocket socket(runtime / "bus");
    ASSERT_TRUE(socket.IsOpen());
    EXPECT_EQ(CSecretStore::GetSessionBusAddress(),
              wxString("unix:path=") + scratch.Path().string() + "/run%20dir/bus");

    EnvOverride noRuntimeFolder("XDG_RUNTIME_DIR", nullptr);
    EXPECT_TRUE(CSecretStore::GetSessionBusAddress().empty());
}

TEST(SecretStoreChild, ServiceStoresLooksUpReplacesAndRemoves)
{
    REQUIRE_CHILD("service");
    CSecretStore store(TestSchema);
    ASSERT_TRUE(store.IsAvailable());

    const wxString password = wxString::FromUTF8("p\xC3\xA4ss w\xC3\xB6rd|\"\\ \xE2\x82\xAC");
    EXPECT_TRUE(store.Store(Key("Main"), "Orvelle test", password));

    // A second store has its own service proxy and no memory of the first:
    // what it finds, the keyring holds.
    CSecretStore other(TestSchema);
    wxString found;
    EXPECT_TRUE(other.Lookup(Key("Main"), found));
    EXPECT_EQ(found, password);

    // Only the exact attributes under the same schema find it.
    const std::vector<CSecretStore::Attributes> misses = {
        Key("Other"),
        Key("Main", "ftp.example.com"),
        Key("Main", "ftp.example.org", "bob"),
        Key("Main", "ftp.example.org", ""),
    };
    for (const auto& key : misses)
    {
        found = "stale";
        EXPECT_FALSE(other.Lookup(key, found)) << key.at("host") << " " << key.at("user");
        EXPECT_TRUE(found.empty());
    }
    CSecretStore otherSchema("org.orvelle.OtherTest");
    EXPECT_FALSE(otherSchema.Lookup(Key("Main"), found));

    EXPECT_TRUE(store.Store(Key("Main"), "Orvelle test", "replaced"));
    EXPECT_TRUE(other.Lookup(Key("Main"), found));
    EXPECT_EQ(found, "replaced");

    EXPECT_TRUE(store.Remove(Key("Main")));
    EXPECT_FALSE(other.Lookup(Key("Main"), found));
    EXPECT_TRUE(store.Remove(Key("Main"))) << "removing what is not there";
    EXPECT_TRUE(store.IsAvailable());
}

TEST(SecretStoreChild, ServiceKeepsPublishLocationPasswordsOutOfThePrivateConfigurationFile)
{
    REQUIRE_CHILD("service");
    CSecretStore store(CPublishLocation::PasswordSchemaName);
    ASSERT_TRUE(store.IsAvailable());
    const wxString file = GetConfigurationPath();

    CArrayPublishLocation list;
    const wxString passwords[] = {"first-secret-1", "second-secret-2", "third-secret-3"};
    for (int i = 0; i < 3; ++i)
    {
        CPublishLocation location;
        location.Type = 1;
        location.Name = wxString::Format("Site %d", i);
        location.Host = "ftp.example.org";
        location.UserName = "alice";
        location.Password = passwords[i];
        location.Folder = "/htdocs";
        location.Port = 21;
        location.URL = "https://www.example.org/";
        list.Add(location);
    }
    auto writeList = [&] {
        auto config = OpenConfiguration();
        return CPublishLocation::WriteList(*config, list, store);
    };
    auto fileMode = [&] {
        struct stat st;
        return stat(file.fn_str(), &st) == 0 ? (st.st_mode & 0777) : 01000u;
    };

    EXPECT_TRUE(writeList());
    EXPECT_EQ(fileMode(), 0600u);
    std::string text = ReadFile(file.ToStdString());
    for (const wxString& password : passwords)
        EXPECT_EQ(text.find(password.ToStdString()), std::string::npos) << text;
    EXPECT_EQ(text.find("Password"), std::string::npos) << text;

    // Read back through a store that shares nothing with the writer.
    {
        CSecretStore reader(CPublishLocation::PasswordSchemaName);
        auto config = OpenConfiguration();
        for (int i = 0; i < 3; ++i)
        {
            config->SetPath(wxString::Format("/PublishLocation%d", i));
            CPublishLocation location;
            location.Read(*config, reader);
            EXPECT_EQ(location.Name, list[i].Name);
            EXPECT_EQ(location.Password, passwords[i]);
        }
    }

    // Delete the last location and rename the first: the groups and
    // passwords that no location uses any more go.
    list.RemoveAt(2);
    list[0].Name = "Renamed";
    EXPECT_TRUE(writeList());
    EXPECT_EQ(fileMode(), 0600u);
    text = ReadFile(file.ToStdString());
    EXPECT_EQ(text.find("[PublishLocation2]"), std::string::npos) << text;
    EXPECT_EQ(text.find("secret"), std::string::npos) << text;

    CSecretStore checker(CPublishLocation::PasswordSchemaName);
    wxString found;
    EXPECT_FALSE(checker.Lookup(Key("Site 0"), found)) << "the renamed location's old entry";
    EXPECT_FALSE(checker.Lookup(Key("Site 2"), found)) << "the deleted location's entry";
    EXPECT_TRUE(checker.Lookup(Key("Renamed"), found));
    EXPECT_EQ(found, passwords[0]);
    EXPECT_TRUE(checker.Lookup(Key("Site 1"), found));
    EXPECT_EQ(found, passwords[1]);

    // Clearing a password removes its entry; an empty list removes them all.
    list[1].Password.clear();
    EXPECT_TRUE(writeList());
    EXPECT_FALSE(checker.Lookup(Key("Site 1"), found));
    list.Empty();
    EXPECT_TRUE(writeList());
    EXPECT_FALSE(checker.Lookup(Key("Renamed"), found));
}

// Without a secret service: nothing is contacted for long, the secrets live in
// this store's memory only, and nothing is written.
TEST(SecretStoreChild, FallbackKeepsSecretsInMemory)
{
    REQUIRE_CHILD("fallback");
    const fs::path scratch = std::getenv(ChildScratchVariable);
    const fs::path home = std::getenv("HOME");
    const fs::path runtime = std::getenv("XDG_RUNTIME_DIR");
    const fs::path silentPath = scratch / "silent";
    SilentSocket silent(silentPath);
    ASSERT_TRUE(silent.IsOpen());
    const std::string silentAddress = "unix:path=" + silentPath.string();

    struct Case
    {
        const char* what;
        const char* busAddress; // DBUS_SESSION_BUS_ADDRESS; null: unset
        int connectTimeoutMs;
    };
    const std::vector<Case> cases = {
        {"no session bus at all", nullptr, CSecretStore::DefaultConnectTimeoutMs},
        {"empty session bus address", "", CSecretStore::DefaultConnectTimeoutMs},
        {"address of nothing", "unix:path=/nonexistent/orvelle-test-bus", CSecretStore::DefaultConnectTimeoutMs},
        {"address that is not one", "nonsense", CSecretStore::DefaultConnectTimeoutMs},
        {"bus that never answers", silentAddress.c_str(), 300},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EnvOverride bus("DBUS_SESSION_BUS_ADDRESS", c.busAddress);

        const auto start = Clock::now();
        CSecretStore store(TestSchema, c.connectTimeoutMs);
        EXPECT_FALSE(store.IsAvailable());
        EXPECT_FALSE(store.Store(Key("Main"), "label", "in-memory-secret"));
        wxString found;
        EXPECT_TRUE(store.Lookup(Key("Main"), found));
        EXPECT_EQ(found, "in-memory-secret");
        EXPECT_FALSE(store.Store(Key("Main"), "label", "replaced"));
        EXPECT_TRUE(store.Lookup(Key("Main"), found));
        EXPECT_EQ(found, "replaced");
        EXPECT_FALSE(store.Lookup(Key("Other"), found));
        EXPECT_TRUE(found.empty());

        // The memory belongs to the store object: another one knows nothing.
        CSecretStore other(TestSchema, c.connectTimeoutMs);
        EXPECT_FALSE(other.Lookup(Key("Main"), found));

        EXPECT_TRUE(store.Remove(Key("Main")));
        EXPECT_FALSE(store.Lookup(Key("Main"), found));
        EXPECT_FALSE(store.IsAvailable());

        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        // The bus's own 25 s would show; a busy machine gets room.
        EXPECT_LT(elapsed.count(), 2 * c.connectTimeoutMs + 10000);

        EXPECT_TRUE(fs::is_empty(home)) << "nothing is written";
        EXPECT_TRUE(fs::is_empty(runtime)) << "no bus is started";
    }
}
