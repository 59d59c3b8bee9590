#pragma once

// What the fuzz targets of whole sites share: the toolkit started once, a
// private home folder (the user data folder lies below it) removed at exit,
// and a check that stops the run with a message, so that the driver and
// libFuzzer both report the input.

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/string.h>
#include <wx/utils.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

namespace fuzz
{
// Stops the run when a property the reader promises does not hold.
inline void Require(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

inline std::filesystem::path& HomeFolder()
{
    static std::filesystem::path home;
    return home;
}

// A toolkit assertion is a fault of the caller: it stops the run.
inline void AssertHandler(const wxString& file, int line, const wxString& func, const wxString& cond,
                          const wxString& msg)
{
    std::fprintf(stderr, "fuzz: toolkit assertion in %s (%s:%d): %s %s\n", static_cast<const char*>(func.utf8_str()),
                 static_cast<const char*>(file.utf8_str()), line, static_cast<const char*>(cond.utf8_str()),
                 static_cast<const char*>(msg.utf8_str()));
    std::fflush(stderr);
    std::abort();
}

// Starts the toolkit (once; the driver may have started it already), turns
// logging off and points HOME at a fresh folder in the temporary folder.
inline void StartToolkit()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    Require(wxInitialize(), "the toolkit cannot be started");
    wxLog::EnableLogging(false);
    wxSetAssertHandler(AssertHandler);

    std::string pattern = (std::filesystem::temp_directory_path() / "orvelle-fuzz-XXXXXX").string();
    Require(mkdtemp(pattern.data()) != nullptr, "no scratch folder");
    HomeFolder() = std::filesystem::canonical(pattern);
    Require(setenv("HOME", HomeFolder().c_str(), 1) == 0, "HOME cannot be set");
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(HomeFolder(), ignored);
    });
}

inline bool WriteBytes(const wxString& path, const uint8_t* data, size_t size)
{
    wxFFile file(path, "wb");
    return file.IsOpened() && file.Write(data, size) == size && file.Close();
}

// The scratch home's file of that name.
inline wxString ScratchFile(const wxString& name)
{
    return wxString(HomeFolder().string()) + "/" + name;
}

// The input as a file of that name in the scratch home, as the reader under
// test is handed it.
inline wxString InputFile(const wxString& name, const uint8_t* data, size_t size)
{
    StartToolkit();
    const wxString path = ScratchFile(name);
    Require(WriteBytes(path, data, size), "the input cannot be written");
    return path;
}
} // namespace fuzz

// libFuzzer calls this once before the first input; the driver too.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartToolkit();
    return 0;
}
