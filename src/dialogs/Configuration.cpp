#include "dialogs/Configuration.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const char ConfigurationAppName[] = "Orvelle";
const char ConfigurationVendorName[] = "Corvane Software Solutions";

namespace
{
// Creates the file when it is missing and takes group and others' access
// away; false, with errno set, when that fails.
bool MakePrivateFile(const wxString& path)
{
    const int fd = open(path.fn_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    const bool ok = fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    const int savedErrno = errno;
    close(fd);
    errno = savedErrno;
    return ok;
}
} // namespace

wxString GetConfigurationFolder()
{
    // The toolkit's per-user data folder of the application "Orvelle" on
    // this platform, independent of the name the process runs under.
    wxFileName folder = wxFileName::DirName(wxFileName::GetHomeDir());
    folder.AppendDir(".Orvelle");
    return folder.GetPath();
}

wxString GetConfigurationPath()
{
    return wxFileName(GetConfigurationFolder(), wxString(ConfigurationAppName) + ".conf").GetFullPath();
}

std::unique_ptr<wxFileConfig> OpenConfiguration(const wxString& path)
{
    const wxFileName file(path.empty() ? GetConfigurationPath() : path);

    if (!file.DirExists() && !wxFileName::Mkdir(file.GetPath(), 0700, wxPATH_MKDIR_FULL))
        wxLogWarning("Cannot create the folder of the configuration file \"%s\".", file.GetPath());
    else if (!MakePrivateFile(file.GetFullPath()))
        wxLogWarning("Cannot make the configuration file \"%s\" private: %s", file.GetFullPath(),
                     wxString(strerror(errno)));

    auto config = std::make_unique<wxFileConfig>(ConfigurationAppName, ConfigurationVendorName,
                                                 file.GetFullPath(), wxString(),
                                                 wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_SUBDIR);
    // A file made anew on saving (when this one has gone meanwhile) is private
    // as well; an existing file's mode is kept by the toolkit.
    config->SetUmask(0077);
    return config;
}
