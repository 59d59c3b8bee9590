#pragma once

// Helpers of the publish tests: a private home folder with its own
// configuration file, a password store that keeps secrets in memory, files
// to publish, and modal-dialog expectations that run a lambda.

#include "dialogs/Configuration.h"
#include "foundation/PublishLocation.h"
#include "platform/SecretStore.h"
#include "platform/WorkFolder.h"
#include "publish/FtpTestServer.h"
#include "publish/PublishDlg.h"
#include "support/ScratchEnvironment.h"

#include <wx/arrstr.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/testing.h>
#include <wx/utils.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A modal dialog of type T is expected; the action plays the user and its
// result is what ShowModal returns.
template <class T>
class ExpectDialog : public wxExpectModalBase<T, ExpectDialog<T>>
{
public:
    explicit ExpectDialog(std::function<int(T*)> action) : m_action(std::move(action)) {}

protected:
    int OnInvoked(T* dialog) const override { return m_action(dialog); }

private:
    std::function<int(T*)> m_action;
};

// HOME points at a fresh folder (so the configuration file and the publish
// log are the test's own) and passwords stay in memory; all is put back
// afterwards.
class PublishEnvironment
{
public:
    PublishEnvironment()
        : m_home("orvelle-publish-home")
        , m_homeOverride("HOME", m_home.Path().c_str())
        , m_bus("DBUS_SESSION_BUS_ADDRESS", nullptr)
        , m_runtime("XDG_RUNTIME_DIR", "/nonexistent/orvelle-test-runtime")
        , m_passwords(std::make_unique<CSecretStore>(CPublishLocation::PasswordSchemaName))
    {
        CPublishDlg::SetPasswordStoreForTesting(m_passwords.get());
    }
    ~PublishEnvironment() { CPublishDlg::SetPasswordStoreForTesting(nullptr); }

    const std::filesystem::path& Home() const { return m_home.Path(); }
    CSecretStore& Passwords() { return *m_passwords; }

    std::string ConfigurationText() const { return ReadFile(GetConfigurationPath().ToStdString()); }
    bool ConfigurationExists() const { return wxFileExists(GetConfigurationPath()); }

    // Writes one setting (a path below the root) into the configuration.
    template <class V>
    void SetSetting(const wxString& key, V value)
    {
        std::unique_ptr<wxFileConfig> config = OpenConfiguration();
        config->Write(key, value);
    }
    long ReadLong(const wxString& key, long fallback)
    {
        return OpenConfiguration()->ReadLong(key, fallback);
    }

    // Stores the locations as the program does.
    void StoreLocations(const std::vector<CPublishLocation>& locations)
    {
        CArrayPublishLocation list;
        for (const CPublishLocation& location : locations)
            list.Add(location);
        std::unique_ptr<wxFileConfig> config = OpenConfiguration();
        CPublishLocation::WriteList(*config, list, *m_passwords);
    }

private:
    ScratchFolder m_home;
    EnvOverride m_homeOverride;
    EnvOverride m_bus;
    EnvOverride m_runtime;
    std::unique_ptr<CSecretStore> m_passwords;
};

// A port on 127.0.0.1 that nothing listens on.
inline int ClosedPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

inline CPublishLocation LocalLocation(const wxString& name, const wxString& folder)
{
    CPublishLocation location;
    location.Type = 0;
    location.Name = name;
    location.Folder = folder;
    location.Port = 21;
    location.URL = "http://";
    return location;
}

inline CPublishLocation FtpLocation(const wxString& name, const wxString& host, const wxString& user,
                                    const wxString& password)
{
    CPublishLocation location;
    location.Type = 1;
    location.Name = name;
    location.Host = host;
    location.UserName = user;
    location.Password = password;
    location.Folder = "/www";
    location.Port = 2121;
    location.Passive = false;
    location.URL = "http://example.org/";
    return location;
}

// An FTP server on 127.0.0.1 serving a scratch root as "publisher", and a
// location that publishes into its "/www" folder.
struct FtpStandIn
{
    explicit FtpStandIn(const std::string& prefix)
        : root{prefix + "-root"}, work{prefix + "-work"}, server(root.Path(), work.Path()),
          location(FtpLocation("Server", "127.0.0.1", "publisher", "secret"))
    {
        location.Port = server.Port();
        location.Folder = "/www";
    }

    ScratchFolder root;
    ScratchFolder work;
    FtpTestServer server;
    CPublishLocation location;
};

// Writes text into path, making the missing folders.
inline void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Every regular file below folder, as sorted relative paths.
inline std::vector<std::string> FilesBelow(const std::filesystem::path& folder)
{
    std::vector<std::string> files;
    std::error_code error;
    if (!std::filesystem::exists(folder, error))
        return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    {
        if (entry.is_regular_file())
            files.push_back(std::filesystem::relative(entry.path(), folder).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A fresh work folder of its own for one run: "~publish-test-<pid>-<n>" in
// the private work area, so that test programs running side by side do not
// share it.
inline wxString UniquePublishFolder()
{
    static int counter = 0;
    return CWorkFolder::MakePrivateFolder(CWorkFolder::GetRoot(),
                                          wxString::Format("~publish-test-%ld-%d", wxGetProcessId(), ++counter));
}

// The "~publish" work folder, made afresh and empty.
inline wxString FreshPublishFolder()
{
    const wxString root = CWorkFolder::GetRoot();
    const wxString path = CWorkFolder::GetPath("~publish");
    if (wxFileName::DirExists(path))
        CWorkFolder::RemoveTree(path, root);
    return CWorkFolder::MakePrivateFolder(root, "~publish");
}
